// The ITF balance to regularise, the ITAN return and its annex, and the loss on derivatives:
// each opens or closes its boxes, and the ITAN answers discard the monthly ITAN rows that no
// longer apply.
#include <initializer_list>
#include <string>

#include "declaracion_en_curso.h"
#include "modelo.h"
#include "preguntas_regimen.h"
#include "puerto_trabajo.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {

using C = Control;

namespace {

// An assistant's box open: enabled, cyan.
void AbreAsistente(Modelo& m, int casilla) {
  m.SetEnabled(casilla, true);
  m.SetFondo(casilla, Fondo::Cian);
}

// The ITAN use check boxes disabled, then unticked ("Gasto" first), each change running its
// handler.
void CierraUsoItan(Modelo& m) {
  m.SetEnabled(C::chkItanPagos, 0, false);
  m.SetEnabled(C::chkItanPagos, 1, false);
  m.SetCheck(C::chkItanPagos, 0, 0);
  m.SetCheck(C::chkItanPagos, 1, 0);
}

// The working ITAN rows of the assistants of the given types (7: box 126, 9: box 131).
void BorraFilasItan(Controlador& c, std::initializer_list<const char*> tipos) {
  std::vector<SeleccionFilas> filas;
  for (const char* tipo : tipos)
    filas.push_back({"ACTA", c.form.ClaveTrabajo(c.m.sRuc), {{"TIPO_ASIST", jet::Value(tipo)}}});
  c.trabajo.Borra(filas);
}

}  // namespace

void OptITF_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  CambioRespuesta(c);
  if (indice == 1) {
    const bool sinRectificar = m.OpcionSel(C::OptRectifica, 0);
    const bool rectificaItf = m.Check(C::ChkITF) == 1 && m.OpcionSel(C::OptRectifica, 1);
    if (!sinRectificar && !rectificaItf) return;
    m.SetEnabled(C::SSTab1, 6, true);
    for (int n : {155, 156, 163, 164, 143, 181}) Abre(m, n);
    return;
  }
  const bool conPagos = !vb::Trim(m.Texto(155)).empty() || !vb::Trim(m.Texto(156)).empty();
  for (int n : {155, 156, 157, 158, 159, 160, 163, 164, 143}) VaciaYCierra(m, n);
  for (int n : {161, 565, 165}) m.SetTexto(n, "");
  VaciaYCierra(m, 181);
  if (conPagos && m.OpcionSel(C::OptRectifica, 0)) c.vista.PunteroEspera(false);
  m.SetEnabled(C::SSTab1, 6, false);
}

void OptItan_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  CambioRespuesta(c);
  if (indice == 1) {
    m.SetEnabled(C::Label1, 68, true);
    m.SetEnabled(C::OptItanAnexo, 0, true);
    m.SetEnabled(C::OptItanAnexo, 1, true);
    AbreAsistente(m, 126);
    AbreAsistente(m, 131);
    return;
  }
  m.SetEnabled(C::Label1, 68, false);
  m.SetEnabled(C::OptItanAnexo, 0, false);
  m.SetEnabled(C::OptItanAnexo, 1, false);
  m.QuitaOpcion(C::OptItanAnexo);
  CierraUsoItan(m);
  VaciaYCierra(m, 279);
  BorraFilasItan(c, {"7", "9"});
  VaciaYCierra(m, 126);
  VaciaYCierra(m, 131);
}

void OptItanAnexo_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  CambioRespuesta(c);
  if (indice == 1) {
    CierraYVacia(m, 279);
    m.SetEnabled(C::Label1, 67, true);
    m.SetEnabled(C::chkItanPagos, 0, true);
    m.SetEnabled(C::chkItanPagos, 1, true);
    BorraFilasItan(c, {"9"});
    VaciaYCierra(m, 131);
    return;
  }
  Abre(m, 279);
  m.SetEnabled(C::Label1, 67, false);
  CierraUsoItan(m);
  BorraFilasItan(c, {"7"});
  VaciaYCierra(m, 126);
  AbreAsistente(m, 131);
}

void optIns_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  CambioRespuesta(c);
  if (indice == 1) {
    m.SetEnabled(C::fraArrPer, true);
    return;
  }
  m.QuitaOpcion(C::optSistema);
  m.SetEnabled(C::fraArrPer, false);
}

}  // namespace declaracion
