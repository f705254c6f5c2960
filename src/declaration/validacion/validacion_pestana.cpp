// The identification-tab check: the questions of the identification tab must be answered
// before the user works on the other tabs. The first rule that fails is shown in a message box,
// with its tab and sub-tab brought to the front and the focus where the user has to act.
#include "modal_host.h"
#include "validacion_reglas.h"

namespace declaracion::validacion {
namespace {

using P = Control;
using T = Control;

// Where the focus goes: a box, a named control (a text of the view when `texto` is set), or
// nowhere new; some only while they take the focus.
struct Foco {
  // 0 means no box. PonFoco tests the box first, so it wins over a control when both are set.
  int casilla = 0;
  std::string_view control = {};
  // The key by which the view is asked whether the control is enabled. Without it, siHabilitado
  // has no effect on a named control.
  std::optional<Control> texto = std::nullopt;
  // When set, a disabled target leaves the focus where it was.
  bool siHabilitado = false;
};

// Used mostly where a question as a whole is open and no single box takes the answer; the focus
// then goes to CmdCancelar.
constexpr Foco kSalir{0, "CmdCancelar"};
// With neither box nor control set, PonFoco changes nothing.
constexpr Foco kSinCambio{};

Foco Casilla(int n, bool siHabilitada = false) { return {n, {}, std::nullopt, siHabilitada}; }
// Both key and name are needed: the model records the focus by name, while the view answers by
// key. The two have to stand for the same control.
Foco Texto(T t, std::string_view nombre, bool siHabilitado = false) { return {0, nombre, t, siHabilitado}; }

// Joins a rule to the place where its answer is given, so that ValidaContForm1 can treat the whole
// table alike, with no case for a single rule.
struct ReglaPestana {
  Regla regla;
  int subPestana;  // of SSTab2; -1 none
  Foco foco;
};

// On a hidden sub-tab the user could not answer, so R23 to R25 are skipped with it.
bool PestanaMineria(Corrida& c) { return c.m.TabVisible(Control::SSTab2, 2); }
// Income tax is not tested here, unlike in the Afecto of the identification rules;
// ValidaAlEntrarPestana tests it before it calls ValidaContForm1.
bool Afecto(Corrida& c) { return !c.Sel(P::OptInafectacion, 1); }
bool PestanaAmazonia(Corrida& c) { return c.m.TabVisible(Control::SSTab2, 3); }
bool RegimenAmazonia(Corrida& c) {
  return PestanaAmazonia(c) && (c.Sel(P::OptLeyAmazonia, 1) || c.Sel(P::OptUbicAmazonia, 1));
}
// The registry data is asked for only once a zone is chosen. Until then R35 is the rule that
// speaks, and R36 to R41 are out of scope.
bool ConZona(Corrida& c) { return RegimenAmazonia(c) && c.Sel(P::OptDomFiscal, 1) && !c.SinRespuesta(P::OptZona); }
// The first 11 characters of the list text hold the contributor's number, and blanks there mean
// that none is chosen. This counts only with iAccion at 0, the same case in which R5 looks at
// sPuedeRegistrar.
bool SinContribuyente(Corrida& c) {
  return c.m.iAccion == 0 && vb::Trim(vb::Left(c.Txt(T::CmbRuc), 11)).empty();
}
// Nothing is trimmed, so a text of blanks counts as filled here, while R51 to R55 of the
// identification rules trim before they test.
bool VaciaTexto(Corrida& c, T t) { return c.Txt(t).empty(); }

// The order is part of the behaviour, as ValidaContForm1 stops at the first failure. A question
// stands before its details: R8 asks for the answer, R9 and R10 for the legal base that a yes
// requires. The sub-tabs come in the order 1, 2, 4, 3. The codes belong to this table alone: R26
// is about the reorganisation here and about box 228 in the identification rules.
const ReglaPestana kReglas[] = {
    {{"R1", nullptr, SinContribuyente, "Debe seleccionar un Contribuyente."}, -1, Texto(T::CmbRuc, "CmbRuc")},
    {{"R2", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptITF); },
      "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero en efectivo o "
      "Medios de Pago."},
     -1,
     kSinCambio},
    {{"R3", nullptr,
      [](Corrida& c) {
        // The number is optional, so an empty text passes; only 1 to 5 characters fail.
        const std::size_t largo = vb::Len(c.Txt(T::TxtTelefono));
        return largo >= 1 && largo <= 5;
      },
      "Ingrese su número de teléfono o un número de referencia."},
     -1,
     Texto(T::TxtTelefono, "TxtTelefono")},
    {{"R4", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptPlan); }, "Seleccione el Plan Contable utilizado."},
     -1,
     kSalir},
    {{"R5", nullptr, [](Corrida& c) { return c.m.iAccion == 0 && c.m.sPuedeRegistrar == "N"; },
      "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija otro "
      "contribuyente."},
     -1,
     Texto(T::CmbRuc, "CmbRuc")},
    {{"R6", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptActEco); }, {},
      [](Corrida& c) {
        return "Indique si ha obtenido ingresos al 31 de diciembre del " + c.Periodo() +
               " iguales o superiores a S/. 1'750,000 (500 UIT) y se encuentra obligado a declarar el Balance de "
               "Comprobación según la Resolución que aprueba el presente formulario.";
      }},
     -1,
     kSalir},
    {{"R7", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptDomiciliado); },
      "Indique la condición de domicilio."},
     1,
     kSalir},
    {{"R8", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptTipoCont) && c.OpcionHab(P::OptTipoCont, 1); },
      "Indique si está exonerado totalmente del Impuesto a la Renta por alguna norma legal."},
     1,
     kSalir},
    {{"R9", nullptr,
      [](Corrida& c) { return c.Sel(P::OptTipoCont, 1) && vb::Trim(c.Txt(T::cboBaseLegalExonera)).empty(); },
      "Seleccione la base legal."},
     1,
     Texto(T::cboBaseLegalExonera, "cboBaseLegalExonera")},
    {{"R10", nullptr, [](Corrida& c) { return c.Sel(P::OptTipoCont, 1) && c.EnBlanco(216) && c.Habilitada(216); },
      "Especifique Otros tipos de base legal."},
     1,
     Casilla(216)},
    {{"R11", nullptr,
      [](Corrida& c) { return c.SinRespuesta(P::OptInafectacion) && c.OpcionHab(P::OptInafectacion, 1); },
      "Está Inafecto al Impuesto a la Renta por alguna norma legal."},
     1,
     kSalir},
    {{"R12", nullptr,
      [](Corrida& c) { return c.Sel(P::OptInafectacion, 1) && vb::Trim(c.Txt(T::cboBaseLegalInafecta)).empty(); },
      "Seleccione la base legal."},
     1,
     Texto(T::cboBaseLegalInafecta, "cboBaseLegalInafecta")},
    {{"R13", nullptr,
      [](Corrida& c) { return c.Sel(P::OptInafectacion, 1) && c.EnBlanco(222) && c.Habilitada(222); },
      "Especifique Otros tipos de base legal."},
     1,
     Casilla(222)},
    {{"R14", nullptr,
      [](Corrida& c) { return c.SinRespuesta(P::OptDonaciones) && c.OpcionHab(P::OptDonaciones, 0); },
      "Debe seleccionar si está deduciendo gastos por concepto de donaciones según lo dispuesto en el literal x) del "
      "artículo 37° del TUO del Impuesto a la Renta."},
     1,
     kSalir},
    {{"R15", nullptr, [](Corrida& c) { return c.Sel(P::OptDonaciones, 1) && c.EnBlanco(227) && c.Habilitada(227); },
      "Registre información de detalle de Donaciones."},
     1,
     Casilla(227)},
    {{"R16", nullptr,
      [](Corrida& c) { return c.SinRespuesta(P::OptConvEstab) && c.OpcionHab(P::OptConvEstab, 0); },
      "Indique si tiene o no convenio de estabilidad."},
     1,
     kSalir},
    {{"R17", nullptr,
      [](Corrida& c) {
        const std::size_t largo = vb::Len(c.Texto(224));
        return c.Sel(P::OptConvEstab, 1) && (c.EnBlanco(224) || largo < 8 || largo > 10);
      },
      "Registre correctamente el número de orden del formulario con el que comunicó el Convenio de Estabilidad."},
     1,
     Casilla(224)},
    {{"R18", nullptr,
      [](Corrida& c) { return c.SinRespuesta(P::OptContMonExt) && c.OpcionHab(P::OptContMonExt, 0); },
      "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera."},
     1,
     kSalir},
    {{"R19", nullptr,
      [](Corrida& c) { return c.SinRespuesta(P::OptDecPagMonExt) && c.OpcionHab(P::OptDecPagMonExt, 2); },
      "Indique si está autorizado a presentar sus Declaraciones de Tributos en Moneda Extranjera."},
     1,
     kSalir},
    {{"R20", nullptr,
      [](Corrida& c) { return c.SinRespuesta(P::OptBeneficiosTrib) && c.OpcionHab(P::OptBeneficiosTrib, 0); },
      "Indique si esta acogido o no a Beneficios Tributarios"},
     1,
     kSalir},
    {{"R21", nullptr,
      [](Corrida& c) { return c.Sel(P::OptBeneficiosTrib, 1) && c.m.ComboTexto(Control::cboBeneficiosTrib).empty(); },
      "Selecciones el rubro del beneficio."},
     1,
     {0, "cboBeneficiosTrib"}},
    {{"R22", nullptr,
      [](Corrida& c) {
        // An empty list text is left to R21, which stands before this rule. Here only code 9, cut
        // from the last ten characters, asks for box 201.
        const std::string& rubro = c.m.ComboTexto(Control::cboBeneficiosTrib);
        return c.Sel(P::OptBeneficiosTrib, 1) && !rubro.empty() && vb::Trim(vb::Right(rubro, 10)) == "9" &&
               c.EnBlanco(201) && c.Habilitada(201);
      },
      "Especifique Otros rubros del beneficio."},
     1,
     Casilla(201)},
    {{"R23", PestanaMineria,
      [](Corrida& c) { return c.SinRespuesta(P::OptHidrocarburos) && c.SinRespuesta(P::OptMineria); },
      "Indique si tiene concesiones mineras o hidrocarburos."},
     2,
     kSalir},
    {{"R24", PestanaMineria,
      [](Corrida& c) { return c.Sel(P::OptHidrocarburos, 1) && (c.Vacia(275) || c.Vacia(276) || c.Vacia(277)); },
      "Registre información en las casillas 275, 276 y 277."},
     2,
     Casilla(275)},
    {{"R25", PestanaMineria, [](Corrida& c) { return c.Sel(P::OptMineria, 1) && c.Vacia(228); },
      "Registre información en la casillas 228."},
     2,
     Casilla(228)},
    {{"R26", Afecto,
      [](Corrida& c) { return c.SinRespuesta(P::OptReorganizacion) && c.OpcionHab(P::OptReorganizacion, 0); }, {},
      [](Corrida& c) {
        return "Indicar si ha participado en un proceso de reorganización de sociedades durante el ejercicio " +
               c.Periodo() + ".";
      }},
     4,
     kSalir},
    {{"R27", Afecto,
      [](Corrida& c) { return c.Sel(P::OptReorganizacion, 1) && VaciaTexto(c, T::cboTipoReorganizacion); },
      "Debe seleccionar el tipo de Reorganización"},
     4,
     Texto(T::cboTipoReorganizacion, "cboTipoReorganizacion", true)},
    {{"R28", Afecto, [](Corrida& c) { return c.Sel(P::OptReorganizacion, 1) && FechaReorganizacionMal(c); },
      "Registre la fecha de reorganización correctamente."},
     4,
     Texto(T::mkeFechaReorganiza, "mkeFechaReorganiza", true)},
    {{"R29", Afecto, [](Corrida& c) { return c.Sel(P::OptReorganizacion, 1) && c.Vacia(278); },
      "Registre las empresas participantes en la reorganización."},
     4,
     Casilla(278, true)},
    {{"R30", Afecto, [](Corrida& c) { return c.SinRespuesta(P::OptItan) && c.OpcionHab(P::OptItan, 0); },
      "Indicar si presentado el Formulario Virtual - GVX 903 del Impuesto Temporal a los Activos Netos - ITAN."},
     4,
     kSalir},
    {{"R31", Afecto, [](Corrida& c) { return c.SinRespuesta(P::OptItanAnexo) && c.OpcionHab(P::OptItanAnexo, 0); },
      "Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal a los Activos Netos - ITAN ( D.S.N° "
      "025-2005 EF)."},
     4,
     kSalir},
    {{"R32", Afecto,
      [](Corrida& c) {
        // Fails only when neither use is ticked; one of them, or both, answers the question.
        return c.Sel(P::OptItanAnexo, 1) && c.m.Check(Control::chkItanPagos, 0) != 1 &&
               c.m.Check(Control::chkItanPagos, 1) != 1;
      },
      "Registre como son utilizados los pagos por concepto de Impuesto Temporal a los Activos Netos - ITAN."},
     4,
     kSalir},
    // From here on only the Amazon sub-tab is asked about: hidden, the check has passed.
    {{"R33", PestanaAmazonia,
      [](Corrida& c) {
        // A disabled frame cannot be answered, and requiring it would hold the user on this tab
        // with no way to satisfy the rule.
        return c.v.vista.MarcoHabilitado(MarcoAmazonia::LeyAmazonia) && c.SinRespuesta(P::OptLeyAmazonia);
      },
      "Señale si tiene acogimiento a la ley de amazonía."},
     3,
     kSalir},
    {{"R34", PestanaAmazonia,
      [](Corrida& c) {
        return c.v.vista.MarcoHabilitado(MarcoAmazonia::UbicAmazonia) && c.SinRespuesta(P::OptUbicAmazonia);
      },
      "Señale si esta ubicado en la amazonía."},
     3,
     kSalir},
    {{"R35", RegimenAmazonia, [](Corrida& c) { return c.Sel(P::OptDomFiscal, 1) && c.SinRespuesta(P::OptZona); },
      "Señale la zona a la que corresponde su domicilio."},
     3,
     kSalir},
    {{"R36", ConZona, [](Corrida& c) { return VaciaTexto(c, T::TxtUbigeo); },
      "Señale el ubigeo al que corresponde su zona."},
     3,
     {0, "CmdZona1"}},
    {{"R37", ConZona, [](Corrida& c) { return VaciaTexto(c, T::TxtOfReg); }, "Ingrese la oficina registral."},
     3,
     Texto(T::TxtOfReg, "TxtOfReg")},
    {{"R38", ConZona, [](Corrida& c) { return VaciaTexto(c, T::TxtFicha); }, "Ingrese el tomo o ficha."},
     3,
     Texto(T::TxtFicha, "TxtFicha")},
    {{"R39", ConZona, [](Corrida& c) { return VaciaTexto(c, T::TxtFolio); }, "Ingrese el folio."},
     3,
     Texto(T::TxtFolio, "TxtFolio")},
    {{"R40", ConZona, [](Corrida& c) { return VaciaTexto(c, T::TxtAsiento); }, "Ingrese el asiento."},
     3,
     Texto(T::TxtAsiento, "TxtAsiento")},
    {{"R41", ConZona, [](Corrida& c) { return VaciaTexto(c, T::TxtActFijAmazonia); }, {},
      [](Corrida& c) { return "Monto de activos fijos al 31/12/" + c.Periodo() + " ubicados en la Amazonia."; }},
     3,
     Texto(T::TxtActFijAmazonia, "TxtActFijAmazonia")},
    {{"R42", [](Corrida& c) { return RegimenAmazonia(c) && !c.Sel(P::OptDomFiscal, 1); },
      [](Corrida& c) { return c.SinRespuesta(P::OptDomFiscal); },
      "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el lugar donde tiene su "
      "administración y contabilidad."},
     3,
     kSalir},
};

// Records the target in the model. When it sets one, just one of focoCasilla and focoControl is
// left filled.
void PonFoco(Corrida& c, const Foco& foco) {
  Modelo& m = c.v.f.m;
  if (foco.casilla != 0) {
    // The earlier focus stays, but the rule has still failed and its message has been shown.
    if (foco.siHabilitado && !m.TxtValor(foco.casilla).enabled) return;
    m.focoCasilla = foco.casilla;
    // Box and control name are alternatives, so a name left from an earlier focus must not stand
    // beside the new box.
    m.focoControl.clear();
  } else if (!foco.control.empty()) {
    // Only a target with a view key can be asked whether it is enabled. One given by name alone,
    // such as CmdZona1, takes the focus without a test.
    if (foco.siHabilitado && foco.texto && !c.v.vista.Habilitado(*foco.texto)) return;
    m.focoCasilla = 0;
    m.focoControl = std::string(foco.control);
  }
}

}  // namespace

}  // namespace declaracion::validacion

namespace declaracion {

// Returns true when no rule in scope fails. Otherwise only the first failure is dealt with, in the
// order tabs, message, focus, and the result is false; the later rules are not evaluated, so the
// user corrects one thing at a time.
bool ValidaContForm1(Validador& v) {
  validacion::Corrida c(v, true);
  Modelo& m = v.f.m;
  for (const validacion::ReglaPestana& r : validacion::kReglas) {
    // A null scope means that the rule applies. The scope is tested first, so a condition may
    // count on what its scope has established.
    if (r.regla.aplica && !r.regla.aplica(c)) continue;
    if (!r.regla.falla(c)) continue;
    {
      // The guard has a block of its own so that it ends before the message box opens; a second
      // one covers the focus change afterwards.
      Modelo::Evento evento(m);
      m.SetTab(Control::SSTab1, 0);
      // With -1 the sub-tab on show stays as it is.
      if (r.subPestana >= 0) m.SetTab(Control::SSTab2, r.subPestana);
    }
    ui::MsgBox(r.regla.Texto(c), ui::vbCritical, v.titulo);
    // The focus is set once the message box is closed, so the user returns straight to the chosen
    // place.
    Modelo::Evento evento(m);
    validacion::PonFoco(c, r.foco);
    return false;
  }
  return true;
}

// Tab 0 is where the answers are given, so nothing is asked while it is the current one, nor when
// income tax is out of scope. On a failure ValidaContForm1 has already brought tab 0 back to the
// front, and the caller gets false.
bool ValidaAlEntrarPestana(Validador& v) {
  if (v.f.m.Tab(Control::SSTab1) == 0 || !RentaEnAlcance(v.f.m)) return true;
  return ValidaContForm1(v);
}

}  // namespace declaracion
