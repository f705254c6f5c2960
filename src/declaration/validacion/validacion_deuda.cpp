// The last rules of the whole-declaration check: box 113, the determination of the debt, the
// complementary information (legal representative, accountant, the yes/no questions with the
// registers a "Si" needs, disabled staff, derivatives, partners, vehicles), the ITF payments,
// the limits of the amounts to pay, and the final document checks of the listing mode.
#include <cmath>
#include <string>
#include <vector>

#include "codigos_tabla.h"
#include "modal_host.h"
#include "registros_anexo.h"
#include "validacion_reglas.h"

namespace declaracion::validacion {
namespace {

using P = Control;

bool Renta(Corrida& c) { return c.Renta(); }
bool Itf(Corrida& c) { return c.Itf(); }
bool Afecto(Corrida& c) { return !c.Sel(P::OptInafectacion, 1); }
// Nothing is cached here: each call asks the data port again, including the calls made while a
// message is built.
long Filas(Corrida& c, std::string_view datos) { return c.v.datos.Registros(datos, c.v.f.clave); }

// A locked box 113 is not demanded, since the user could not type into it.
const Regla kImpuesto[] = {
    {"R1", [](Corrida& c) { return !c.Sel(P::OptHidrocarburos, 1) && !c.Sel(P::OptMineria, 1); },
     [](Corrida& c) { return c.EnBlanco(113) && !c.m.TxtValor(113).locked; },
     "Impuesto a la Renta : Debe ingresar valor en la casilla 113"},
};

// R2 and R3 are waived when OptInafectacion is 1. R4 does not look at that option but requires box
// 181 to be enabled, so a blank box that takes no input is not reported.
const Regla kFormaPago[] = {
    {"R2", Afecto, [](Corrida& c) { return c.m.formapago != "C" && c.m.formapago != "E"; },
     "Determinación de la Deuda : Indique la forma de pago."},
    {"R3", [](Corrida& c) { return c.Renta() && Afecto(c); }, [](Corrida& c) { return c.EnBlanco(180); },
     "Determinación de la Deuda : Ingrese el importe a pagar (casilla 180)"},
    {"R4", [](Corrida& c) { return c.Itf() && c.Habilitada(181); }, [](Corrida& c) { return c.EnBlanco(181); },
     "Determinación de la Deuda : Ingrese el importe a pagar (casilla 181)"},
};

// Some datum of the accountant was given (a zone code "26" alone does not count).
bool HayContador(Corrida& c) {
  // Boxes 211 and 212 count here only when both are filled, so either one alone does not trigger
  // R7 or R8. Box 208 is enough by itself, and so is box 209 with any code but "26".
  return (!c.EnBlanco(209) && vb::Trim(c.Texto(209)) != "26") || !c.EnBlanco(208) ||
         (!c.EnBlanco(211) && !c.EnBlanco(212));
}

// R5 needs both boxes, so one blank is enough to break it. R7 and R8 share the HayContador gate:
// with only box 208 filled both fail, while a zone code such as "15" alone breaks R8 only. R6
// tests the magnitude of box 138, so a balance of either sign calls for box 137.
const Regla kRepresentante[] = {
    {"R5", nullptr, [](Corrida& c) { return c.EnBlanco(225) || c.EnBlanco(226); },
     "Información Complementaria : Ingrese los datos del Representante Legal"},
    {"R6", [](Corrida& c) { return std::fabs(c.Monto(138)) > 0; }, [](Corrida& c) { return c.EnBlanco(137); },
     "Determinación de la Deuda : Tiene saldo a favor, indique la opción en la casilla 137"},
    {"R7", HayContador, [](Corrida& c) { return c.EnBlanco(209); },
     "Información Complementaria : Debe ingresar el código de la zona de colegiatura del contador"},
    {"R8", HayContador, [](Corrida& c) { return c.EnBlanco(211) && c.EnBlanco(212); },
     "Información Complementaria : Debe Ingresar el Nro. C.P.C. o el Nro. C.M.A. del contador"},
    {"R9", [](Corrida& c) { return !c.Vacia(478); }, [](Corrida& c) { return c.Vacia(477); },
     "Estados Financieros-Estado de Ganancias y Pérdidas : Si ingresa información en las casilla 478 debe ingresar "
     "también la casilla 477."},
};

template <int Tab>
bool SubPestana(Corrida& c) {
  // The tab number is a template argument so that the test can stand in the rule table as a plain
  // function.
  return c.v.vista.PestanaHabilitada(Control::SSTab4, Tab);
}
// A question left unanswered.
template <Control Q>
bool SinContestar(Corrida& c) {
  return c.SinRespuesta(Q);
}

// The checks of each annex register (registros_anexo.h), in the table's order: its question
// unanswered, then "Si" without rows, while its sub-tab is enabled.
template <std::size_t I>
const RegistroAnexo& Registro() {
  // The index is a position in RegistrosAnexo, so each function built on it follows the table's
  // order. Moving an entry moves its question, data and messages together.
  return RegistrosAnexo()[I];
}
template <std::size_t I>
bool EnSuSubPestana(Corrida& c) {
  return c.v.vista.PestanaHabilitada(Control::SSTab4, Registro<I>().comprobacion.subpestana);
}
template <std::size_t I>
bool SinContestarRegistro(Corrida& c) {
  return c.SinRespuesta(Registro<I>().pregunta);
}
template <std::size_t I>
bool SiSinFilas(Corrida& c) {
  // The rows are counted only after the answer is found to be "Si"; any other answer costs no
  // query.
  return c.Sel(Registro<I>().pregunta, 1) && Filas(c, Registro<I>().datos) == 0;
}
std::string ConPeriodo(Corrida& c, const TextoConPeriodo& t) {
  return std::string(t.antes) + c.Periodo() + std::string(t.despues);
}
template <std::size_t I>
std::string MensajeSinContestar(Corrida& c) {
  return ConPeriodo(c, Registro<I>().comprobacion.sinContestar);
}
template <std::size_t I>
std::string MensajeSinFilas(Corrida& c) {
  return ConPeriodo(c, Registro<I>().comprobacion.siSinFilas);
}

// Builds the register rules once, two per register, and returns a view of a static vector that
// outlives every caller. Both vectors are filled from the same table with the same filter, which
// is what keeps each name beside its rule.
std::span<const Regla> ReglasRegistros() {
  // The rules' names, kept for as long as the rules (a rule holds a view of its name).
  static const std::vector<std::string> kIds = [] {
    std::vector<std::string> ids;
    for (const RegistroAnexo& r : RegistrosAnexo()) {
      // A negative sub-tab marks a register without these two rules. The loop that builds the
      // rules must skip the same entries, or the names would shift against them.
      if (r.comprobacion.subpestana < 0) continue;
      // The register's number names the unanswered-question rule and the next number the rule
      // about rows: numero 10 gives R10 and R11.
      ids.push_back("R" + std::to_string(r.comprobacion.numero));
      ids.push_back("R" + std::to_string(r.comprobacion.numero + 1));
    }
    return ids;
  }();
  // kIds is complete before this starts and is not changed afterwards. Growing it while rules hold
  // views of its strings could move them and leave the views dangling.
  static const std::vector<Regla> kReglas = [] {
    std::vector<Regla> reglas;
    PorCadaRegistro([&]<std::size_t I>(std::integral_constant<std::size_t, I>) {
      if (Registro<I>().comprobacion.subpestana < 0) return;
      // The current size of reglas is the index of the rule being added, because the argument is
      // evaluated before the insertion: 0 for the first rule, 1 for the second.
      reglas.push_back({kIds[reglas.size()], EnSuSubPestana<I>, SinContestarRegistro<I>, {}, MensajeSinContestar<I>});
      reglas.push_back({kIds[reglas.size()], EnSuSubPestana<I>, SiSinFilas<I>, {}, MensajeSinFilas<I>});
    });
    return reglas;
  }();
  return kReglas;
}

// Both numeric limits are inclusive: 100 percent and 100 partners pass, and 101 of either fails.
// R27 asks for the second answer only when optIns is 1.
const Regla kGenerales[] = {
    {"R26", [](Corrida& c) { return !c.EnBlanco(291); }, [](Corrida& c) { return c.Numero(291) > 100; },
     "Información complementaria - Información General : El porcentaje del personal con discapacidad no debe ser "
     "mayor a 100%. "},
    {"R27", [](Corrida& c) { return c.Sel(P::optIns, 1); }, SinContestar<P::optSistema>, {},
     [](Corrida& c) {
       return "Información complementaria - Información General : Si ha  marcado que ha obtenido Pérdida del "
              "ejercicio por instrumentos financieros derivados con fines distintos a los de cobertura debe "
              "seleccionar el arrastre de pérdidas del ejercicio " +
              c.Periodo() + ".";
     }},
    {"R28", nullptr, [](Corrida& c) { return Filas(c, "dtaSocios") > 100; }, {},
     [](Corrida& c) {
       return "Información complementaria - Socios :  Solo deben registrarse los 100 principales socios. Estan "
              "registrados " +
              vb::Str(static_cast<double>(Filas(c, "dtaSocios")));
     }},
};

// How many vehicles the previous year's net income allows: bands of 3200, 16100, 24200 and
// 32300 tax units of that year, each bound in the lower band.
int LimiteVehiculos(Corrida& c) {
  // Must run before sUitPeriodo is read, because it loads the unit of the year before the period:
  // for 2010 it asks for 2009.
  CargaUitPeriodo(c.v, vb::NumberText(vb::Val(c.Periodo()) - 1));
  // An empty unit reads as 0 and makes every bound 0, so any positive income then falls through to
  // 5.
  const double u = vb::Val(c.v.sUitPeriodo);
  // Text that gives no number counts as 0 and lands in the lowest band, with one vehicle.
  const double ingresos = vb::ToNumber(vb::Format(vb::Trim(c.Texto(876)), "###############")).value_or(0);
  // With a unit of 3500 the first bound is 11,200,000: that exact income allows 1 vehicle and one
  // more allows 2. The tests must stay in ascending order, as each relies on the earlier ones
  // having failed.
  if (ingresos <= 3200 * u) return 1;
  if (ingresos <= 16100 * u) return 2;
  if (ingresos <= 24200 * u) return 3;
  if (ingresos <= 32300 * u) return 4;
  return 5;
}

bool Vehiculos(Corrida& c) { return SubPestana<4>(c) && c.Sel(P::optAutos, 1); }
// Val reads the leading number of the text, so a box without one counts as 0 assigned vehicles.
double Asignados(Corrida& c) { return vb::Val(vb::Trim(c.Texto(877))); }
long FilasVehiculos(Corrida& c) { return Filas(c, "dtaVehiculos"); }

// R30 with R31, and R32 with R33, split on whether box 876 or 877 is blank, so a blank box gives
// the request to fill it and not a comparison as well. R33 and R34 can fail together: 3 in box 877
// with no rows breaks both.
const Regla kVehiculosYSocios[] = {
    {"R29", SubPestana<4>, SinContestar<P::optAutos>,
     "Información Complementaria - Identificación de Vehículos : Indique si realizará nueva identificación de "
     "vehículos."},
    {"R30", Vehiculos, [](Corrida& c) { return c.EnBlanco(876); },
     "Información Complementaria - Identificación de Vehículos : Debe ingresar los Ingresos Netos Anuales del "
     "ejercicio anterior."},
    {"R31", [](Corrida& c) { return Vehiculos(c) && !c.EnBlanco(876); },
     [](Corrida& c) { return FilasVehiculos(c) > LimiteVehiculos(c); }, {},
     [](Corrida& c) {
       // The limit is worked out again for the text, from the same box and tax unit that the
       // predicate used.
       return "Información Complementaria - Identificación de Vehículos: Debe ingresar como máximo el detalle de " +
              vb::Str(LimiteVehiculos(c)) +
              " vehículos A2,A3 y A4 asignados a actividades de dirección, representación y administración ";
     }},
    {"R32", Vehiculos, [](Corrida& c) { return c.EnBlanco(877); },
     "Información Complementaria - Identificación de Vehículos: Debe ingresar el total de vehículos asignados a "
     "actividades de dirección, representación y administración."},
    {"R33", [](Corrida& c) { return Vehiculos(c) && !c.EnBlanco(877); },
     [](Corrida& c) { return Asignados(c) != static_cast<double>(FilasVehiculos(c)); },
     "Información Complementaria - Identificación de Vehículos : El total de vehículos asignados a actividades de "
     "dirección, representación y administración debe ser igual al total de registros ingresados."},
    {"R34", Vehiculos, [](Corrida& c) { return Asignados(c) > 0 && FilasVehiculos(c) == 0; },
     "Información Complementaria - Identificación de Vehículos : Debe ingresar detalle de vehículos."},
    {"R35", [](Corrida& c) { return c.ruc.starts_with("20"); },
     [](Corrida& c) { return Filas(c, "dtaSocios") == 0; },
     "Información Complementaria : Debe consignar información de los principales socios, asociados, "
     "participacionistas y otros."},
    {"R36", nullptr,
     [](Corrida& c) {
       // With no sum there is nothing to compare and the rule holds. Otherwise the sum is rounded
       // to two decimals first, which absorbs floating-point residue: 99.996 becomes 100.00 and
       // passes, while three partners at 33.33 give 99.99 and fail.
       const std::optional<double> suma = c.v.datos.SumaPorcentajes(c.Clave());
       return suma && vb::Val(vb::Format(vb::Val(vb::NumberText(*suma)), "####0.00")) != 100;
     },
     "Información Complementaria : El Porcentaje de participación sobre el capital debe ser 100% en información de "
     "los principales socios, asociados, participacionistas y otros."},
};

// The ITF payments: the first of the three that fails is the only one recorded.
bool PagosItf(Corrida& c) { return c.Sel(P::OptITF, 1) && c.Itf(); }

// Each gate requires the boxes tested by the earlier rules to be filled, and that keeps the three
// exclusive. With box 155 blank R37 fails and the gates of R38 and R39 are closed.
const Regla kItf[] = {
    {"R37", PagosItf, [](Corrida& c) { return c.EnBlanco(155); },
     "ITF: Debe ingresar Monto total de pagos realizados en el ejercicio gravable (Cas 155)."},
    {"R38", [](Corrida& c) { return PagosItf(c) && !c.EnBlanco(155); }, [](Corrida& c) { return c.EnBlanco(156); },
     "ITF: Debe Ingresar Monto de pagos realiz. en el ejercicio gravable - utilizando dinero en efectivo o Medios de "
     "Pago (Cas 156)."},
    {"R39", [](Corrida& c) { return PagosItf(c) && !c.EnBlanco(155) && !c.EnBlanco(156); },
     [](Corrida& c) { return std::fabs(c.Monto(156)) > std::fabs(c.Monto(155)); },
     "ITF: El monto ingresado en la casilla 156 no puede ser mayor que la casilla 155."},
};

// Paying exactly the balance is allowed; only a larger amount fails. Each tax has its own gate, so
// a declaration covering both is checked on both.
const Regla kLimites[] = {
    {"R40", Renta, [](Corrida& c) { return c.Monto(180) > c.Monto(146); },
     "Determinación de la deuda: El  importe a pagar (casilla 180) , no puede ser mayor al saldo de la deuda "
     "tributaria (casilla 146)."},
    {"R41", Itf, [](Corrida& c) { return c.Monto(181) > c.Monto(165); },
     "Determinación de la deuda: El  importe a pagar (casilla 181) , no puede ser mayor al saldo de la deuda "
     "tributaria (casilla 165)."},
};

// A null gate leaves the decision to the conditions of the section's own rules. ReglasRegistros is
// called while this table is being initialized, so RegistrosAnexo must already be usable at that
// point.
const Seccion kSecciones[] = {
    {Renta, kImpuesto},
    {nullptr, kFormaPago},
    {Renta, kRepresentante},
    {[](Corrida& c) { return c.v.vista.PestanaHabilitada(Control::SSTab1, 5); }, ReglasRegistros()},
    {nullptr, kGenerales},
    {Renta, kVehiculosYSocios},
    {nullptr, kItf},
    {nullptr, kLimites},
};

// The number has to pass both the RUC check and the document check for type "06"; failing either
// one makes it invalid.
bool RucNoValido(std::string_view texto) {
  return !Util().ValidaRuc(vb::Trim(texto)) || !codigos_tabla::NumeroDocValido("06", texto);
}

}  // namespace

std::span<const Seccion> SeccionesDeuda() { return kSecciones; }

// Reports only the first problem found, the accountant's RUC before the representative's document.
// On success it returns true without touching tabs or focus.
bool DocumentosValidos(Corrida& c) {
  Modelo& m = c.v.f.m;
  // The first two characters of the combo's text are the document type code compared below.
  const std::string tipo = vb::Left(m.ComboTexto(Control::cboTipDocRepLegal), 2);
  std::string_view mensaje;
  // Box 226 is the target of both representative checks; only the accountant's branch replaces it.
  int casilla = 226;
  bool soloHabilitada = false;  // the focus goes there only while the box takes it
  if (!c.EnBlanco(208) && RucNoValido(c.Texto(208))) {
    mensaje = "El RUC del Contador no es Válido.";
    casilla = 208;
  } else if (tipo == "06" && !c.EnBlanco(226) && RucNoValido(c.Texto(226))) {
    mensaje = "El RUC no es Válido.";
  } else if (tipo == "01" && vb::Len(c.Texto(226)) != 8) {
    // Unlike the RUC branches, this one has no test for a blank box: an empty number has length 0
    // and is rejected. Surrounding spaces count towards the 8 as well.
    mensaje = "El DNI o LE debe ser de 8 dígitos.";
    soloHabilitada = true;
  } else {
    return true;
  }
  {
    // The tabs are changed before the message, so the user sees the page it refers to. The block
    // ends this Evento before the modal box opens.
    Modelo::Evento evento(m);
    m.SetTab(Control::SSTab1, 5);
    m.SetTab(Control::SSTab4, 0);
  }
  ui::MsgBox(mensaje, ui::vbCritical, c.v.titulo);
  // A wrong RUC moves the focus unconditionally; a wrong DNI moves it only if box 226 is enabled.
  if (!soloHabilitada || m.TxtValor(casilla).enabled) {
    Modelo::Evento evento(m);
    // The box and the control name are alternative focus targets, so setting one goes with
    // clearing the other.
    m.focoCasilla = casilla;
    m.focoControl.clear();
  }
  return false;
}

}  // namespace declaracion::validacion
