// The loss carry-forward system, foreign-currency accounting, the two transfer-pricing
// questions and the reorganisation of companies.
#include <string>
#include <tuple>

#include "cadena.h"
#include "declaracion_en_curso.h"
#include "modal_host.h"
#include "modelo.h"
#include "preguntas_regimen.h"
#include "puerto_trabajo.h"

namespace declaracion {

using C = Control;

namespace {

// Unselects the button when it is the selected one.
void Quita(Modelo& m, Control arreglo, int indice) {
  if (m.OpcionSel(arreglo, indice)) m.QuitaOpcion(arreglo);
}

// The transfer-pricing follow-up questions opened or closed (closed: each button disabled,
// then unselected).
void Seguimiento(Modelo& m, bool abre) {
  for (const auto& [marco, etiqueta, arreglo] : {std::tuple{C::fraDeclaracionJurada, 35, C::optPTDesJurInf},
                                                 std::tuple{C::fraEstudioTecnico, 71, C::optPTEstudioTec}}) {
    m.SetEnabled(marco, abre);
    m.SetEnabled(C::Label1, etiqueta, abre);
    for (int i = 0; i <= 2; ++i) {
      m.SetEnabled(arreglo, i, abre);
      if (!abre) Quita(m, arreglo, i);
    }
  }
}

}  // namespace

void OptArrastre2005_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  m.SetRespuesta(880, indice == 1 ? "1" : "0");
  CambioRespuesta(c);
  // The notice is for the user's choice: a declaration being loaded shows none.
  if (m.Visible(C::OptArrastre2005, 0) && !m.bCargando)
    ui::MsgBox(std::string("Usted está optando por el sistema de arrastre ") +
                   (m.OpcionSel(C::OptArrastre2005, 0) ? "A" : "B"),
               ui::vbOKOnly | ui::vbInformation, kTituloFrm911);
}

void OptContMonExt_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  CambioRespuesta(c);
  if (indice == 1) {
    m.SetEnabled(C::OptDecPagMonExt, 2, true);
    m.SetEnabled(C::OptDecPagMonExt, 1, true);
    return;
  }
  m.SetEnabled(C::OptDecPagMonExt, 2, false);
  m.SetEnabled(C::OptDecPagMonExt, 1, false);
  Quita(m, C::OptDecPagMonExt, 2);
  Quita(m, C::OptDecPagMonExt, 1);
}

void OptPTransaccPaisesNBI_Click(Controlador& c, int indice) {
  Seguimiento(c.m, indice == 0 && c.m.OpcionSel(C::OptPTransfRealizo, 1));
}

void OptPTransfRealizo_Click(Controlador& c, int indice) {
  Seguimiento(c.m, indice == 1 && c.m.OpcionSel(C::OptPTransaccPaisesNBI, 0));
}

void OptReorganizacion_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  if (indice == 1) {
    m.SetEnabled(278, true);
    m.SetFondo(278, Fondo::Cian);
    m.SetEnabled(C::mkeFechaReorganiza, true);
    m.SetFondo(C::mkeFechaReorganiza, Fondo::Blanco);
    m.SetEnabled(C::cboTipoReorganizacion, true);
    m.SetFondo(C::cboTipoReorganizacion, Fondo::Blanco);
    for (int l : {63, 64, 65}) m.SetEnabled(C::Label1, l, true);
    CambioRespuesta(c);
    return;
  }
  m.SetEnabled(278, false);
  m.SetTexto(278, "");
  m.SetFondo(278, Fondo::Boton);
  // Only the open declaration's rows: another program of the family may hold a declaration of
  // its own in the same working table.
  c.trabajo.Borra({{"F909DETVAR", c.form.ClaveTrabajo(m.sRuc), {{"casilla", jet::Value("278")}},
                    esquema::Copia::Trabajo}});
  m.SetEnabled(C::mkeFechaReorganiza, false);
  m.SetFondo(C::mkeFechaReorganiza, Fondo::Boton);
  m.SetTextoControl(C::mkeFechaReorganiza, "__/__/____");
  m.SetEnabled(C::cboTipoReorganizacion, false);
  m.SetFondo(C::cboTipoReorganizacion, Fondo::Boton);
  LimpiaCombo(c, C::cboTipoReorganizacion);
  for (int l : {63, 64, 65}) m.SetEnabled(C::Label1, l, false);
  CambioRespuesta(c);
}

}  // namespace declaracion
