// The Amazon regime: the two qualifying questions (the Amazon law by main activity, and a
// trading company located in the Amazon), which exclude each other and open the regime's
// entries; the zone, whose change discards the location code; and the location picker.
#include "calculos.h"
#include "declaracion_en_curso.h"
#include "preguntas.h"
#include "shared_state.h"

namespace declaracion {
namespace {

using C = Control;

constexpr Control kRegistro[] = {C::TxtOfReg, C::TxtFicha, C::TxtFolio, C::TxtAsiento};

// The regime's frames, its fiscal-domicile question (unanswered) and the zone (unanswered,
// closed until the fiscal domicile is answered Si, without a location button).
void FramesRegimen(Modelo& m, bool on) {
  for (Control marco : {C::Frame20, C::Frame28, C::Frame22, C::Frame23}) m.SetEnabled(marco, on);
  m.SetEnabled(C::Label1, 13, on);
  QuitaYHabilita(m, C::OptDomFiscal, on);
  m.QuitaOpcion(C::OptZona);
  m.SetEnabled(C::CmdZona1, false);
  m.SetEnabled(C::OptZona, 0, false);
  m.SetEnabled(C::OptZona, 1, false);
}

// The registry and fixed-asset entries opened (their texts stay) or closed and emptied.
void EntradasRegimen(Modelo& m, bool on) {
  for (int e : {14, 20, 18, 19, 22}) m.SetEnabled(C::Label1, e, on);
  for (Control texto : kRegistro) {
    AbreControl(m, texto, on);
    if (!on) m.SetTextoControl(texto, "");
  }
  m.SetEnabled(C::Label1, 24, on);
  m.SetEnabled(C::Label1, 23, on);
  AbreControl(m, C::TxtActFijAmazonia, on);
  if (!on) m.SetTextoControl(C::TxtActFijAmazonia, "");
}

// The location code emptied (its text box's change empties the form's code too).
void VaciaUbigeo(Modelo& m) {
  m.sUbigeo.clear();
  m.SetTextoControl(C::TxtUbigeo, "");
}

}  // namespace

void OptLeyAmazonia_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  m.SetRespuesta(810, "");
  if (indice == 0) {
    m.SetRespuesta(810, "0");
    m.SetEnabled(C::Frame21, true);
    m.SetEnabled(C::Label1, 17, true);
    m.SetEnabled(C::OptUbicAmazonia, 0, true);
    m.SetEnabled(C::OptUbicAmazonia, 1, true);
    VaciaUbigeo(m);  // also while loading
    FramesRegimen(m, false);
    EntradasRegimen(m, false);
    m.AlgunCambio = true;
    // A frontier industry is not located in the Amazon either.
    if (CodigoCombo(m, C::cboBeneficiosTrib) == "3") {
      m.SeleccionaOpcion(C::OptUbicAmazonia, 0);
      m.SetEnabled(C::OptUbicAmazonia, 0, false);
      m.SetEnabled(C::OptUbicAmazonia, 1, false);
    }
  } else if (indice == 1) {
    m.SetRespuesta(810, "1");
    m.SetEnabled(C::Frame21, false);
    m.SetEnabled(C::Label1, 17, false);
    QuitaYHabilita(m, C::OptUbicAmazonia, false);
    FramesRegimen(m, true);
    if (!m.bCargando) m.SetTextoControl(C::TxtUbigeo, "");
    EntradasRegimen(m, true);
    m.AlgunCambio = true;
  }
  Calcula113(c);
}

void OptUbicAmazonia_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  m.SetRespuesta(809, "");
  if (indice == 1) {
    m.SetRespuesta(809, "1");
    QuitaYHabilita(m, C::OptLeyAmazonia, false);
    m.SetEnabled(C::Label1, 12, false);
    m.SetEnabled(C::Frame19, false);
    FramesRegimen(m, true);
    if (!m.bCargando) m.SetTextoControl(C::TxtUbigeo, "");
    EntradasRegimen(m, true);
    m.AlgunCambio = true;
  } else if (indice == 0) {
    // The regime's entries stay as they are.
    m.SetRespuesta(809, "0");
    m.SetEnabled(C::OptLeyAmazonia, 0, true);
    m.SetEnabled(C::OptLeyAmazonia, 1, true);
    m.SetEnabled(C::Label1, 12, true);
    m.SetEnabled(C::Frame19, true);
    m.AlgunCambio = true;
  }
  Calcula113(c);
}

// A change of zone discards the location code; the first choice of a zone, or the zone the
// answer already holds (as loading selects it), keeps it.
void OptZona_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  if (indice == 0) {
    if (m.Respuesta(811) == "1") m.sUbigeo.clear();
    m.SetRespuesta(811, "0");
  } else if (indice == 1) {
    if (m.Respuesta(811) == "0") m.sUbigeo.clear();
    m.SetRespuesta(811, "1");
  }
  m.SetTextoControl(C::TxtUbigeo, m.sUbigeo);
  m.SetEnabled(C::CmdZona1, true);
  // The zone is part of the declaration: choosing one is a change to save.
  if (!m.bCargando) m.AlgunCambio = true;
  Calcula113(c);
  if (!m.bCargando) RefrescarPor(c.f);
}

// The picker, restricted to the chosen zone; it writes the accepted code into the form's code,
// and the form's activation when it closes shows it in TxtUbigeo. Cancelled, nothing changes.
void CmdZona1_Click(Controlador& c, int) {
  Modelo& m = c.m;
  const std::string zona = m.OpcionSel(C::OptZona, 0) ? "1" : m.OpcionSel(C::OptZona, 1) ? "2" : "";
  c.vista.MuestraUbigeo("Ubigeo Zona " + zona, zona, m.sUbigeo);
}

}  // namespace declaracion
