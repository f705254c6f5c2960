/*
 * Carries a choice in a check box or combo over to the boxes that depend on it. The handlers work
 * on the model alone, except the ITAN click, which also deletes rows through the controller's
 * working port.
 */
#include "itan_documento_zona.h"

#include <string>

#include "declaracion_en_curso.h"
#include "edicion_casillas.h"
#include "puerto_trabajo.h"
#include "reglas_casillas.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {

void chkItanPagos_Click(Controlador& c, int) {
  Modelo& m = c.m;
  if (m.Check(Control::chkItanPagos, 1) == 1) {
    m.SetEnabled(126, true);
    m.SetFondo(126, Fondo::Cian);
    return;
  }
  if (m.bCargando) {
    Cierra(m, 126);
    return;
  }
  c.trabajo.Borra({{"ACTA", c.form.ClaveTrabajo(m.sRuc), {{"TIPO_ASIST", jet::Value("7")}}}});
  VaciaYCierra(m, 126);
}

void cboTipDocRepLegal_Click(Modelo& m) {
  const std::string tipo = vb::Left(m.ComboTexto(Control::cboTipDocRepLegal), 2);
  if (tipo != m.TextoControl(Control::lblocul) && !m.bCargando) m.SetTexto(226, "");
  // Must follow the comparison above: lblocul still holds the previous type there, and written
  // earlier it would equal the new one, so box 226 would keep the old document's number.
  m.SetTextoControl(Control::lblocul, tipo);
  m.SetTexto(225, tipo);
  m.SetMaxLength(226, LargoDocumento(m));
  m.AlgunCambio = true;
}

void CmbZona_Click(Modelo& m) {
  m.SetTexto(209, vb::Right(m.ComboTexto(Control::CmbZona), 2));
  m.AlgunCambio = true;
}

void CmbZona_KeyPress(const std::function<void()>& enterComoTab, int tecla) {
  if (tecla == 13 && enterComoTab) enterComoTab();
}

}  // namespace declaracion
