#include "pestanas.h"

#include <string_view>

#include "anexos.h"
#include "calculos.h"
#include "cadena.h"
#include "declaracion_en_curso.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "reglas_casillas.h"
#include "shared_state.h"
#include "tabla_codigos.h"
#include "validacion.h"
#include "vb.h"

namespace declaracion {
namespace {

using C = Control;

// ---- Help topics ----

// SSTab3's tabs 0 and 1 follow the chart of accounts (below); SSTab4 gets its topics through
// its GotFocus; SSTab6 and SSTab7 have one topic each, whatever the tab.
const AyudaPestana kAyudas[] = {
    {C::SSTab1, 0, 1043, 1043}, {C::SSTab1, 1, 1034, 1034}, {C::SSTab1, 2, 1045, 1045},
    {C::SSTab1, 3, 1032, 1032}, {C::SSTab1, 4, 1033, 1033}, {C::SSTab1, 5, 1047, 1047},
    {C::SSTab1, 6, 1046, 0},    {C::SSTab3, 2, 1037, 1037}, {C::SSTab3, 3, 1036, 1036},
    {C::SSTab3, 4, 1039, 1039}, {C::SSTab3, 5, 1039, 1039}, {C::SSTab4, 0, 0, 1049},
    {C::SSTab4, 1, 0, 1054},    {C::SSTab4, 2, 0, 1052},    {C::SSTab4, 3, 0, 1042},
    {C::SSTab4, 4, 0, 1044},    {C::SSTab4, 5, 0, 1048},    {C::SSTab4, 6, 0, 1031},
    {C::SSTab4, 7, 0, 1050},    {C::SSTab4, 8, 0, 1051},    {C::SSTab4, 9, 0, 1053},
};

constexpr int kAyudaSSTab6 = 1050;
constexpr int kAyudaSSTab7 = 1051;
constexpr int kAyudaSSTab2 = 1043;
// A sent declaration's SSTab4, after CargaNoDomiciliados.
constexpr int kAyudaGeneralEnviada = 1038;
constexpr int kAyudaNoDomiciliadosEnviada = 1036;

constexpr std::string_view kMensajeConsolidada =
    "La información ingresada es consolidada sólo para efectos de la presentación y no para la determinación del "
    "Impuesto";
constexpr std::string_view kMensajeAjustada = "Debe ingresar la información ajustada por inflación";

bool PlanRevisado(const Modelo& m) { return m.OpcionSel(C::OptPlan, 1); }

// SSTab3's assets (tab 0) and liabilities (tab 1) topics by chart.
int AyudaEstados(const Modelo& m, int tab) {
  if (tab == 0) return PlanRevisado(m) ? 1035 : 1055;
  return PlanRevisado(m) ? 1040 : 1056;
}

void Ayuda(Modelo& m, int id) {
  if (id != 0) m.HelpContextID = id;
}

void FocoCasilla(Modelo& m, int casilla) {
  m.focoCasilla = casilla;
  m.focoControl.clear();
}

void FocoControl(Modelo& m, std::string nombre) {
  m.focoCasilla = 0;
  m.focoControl = std::move(nombre);
}

// cmdNoDomic(0) no longer the default button.
void SinBotonDefecto(Modelo& m) {
  if (m.botonDefecto == kNoDomicNuevo) m.botonDefecto.clear();
}

// A new declaration's chart of accounts, once chosen, is locked when the user moves on.
void BloqueaPlan(Modelo& m) {
  if (m.iAccion != 0 || m.Opcion(C::OptPlan) < 0) return;
  m.SetEnabled(C::FraPlan, false);
  m.SetEnabled(C::OptPlan, 1, false);
  m.SetEnabled(C::OptPlan, 2, false);
}

// The hourglass while a handler works, the normal pointer whichever way it ends.
class Espera {
 public:
  explicit Espera(PuertoVista& v) : v_(v) { v_.PunteroEspera(true); }
  ~Espera() { v_.PunteroEspera(false); }
  Espera(const Espera&) = delete;
  Espera& operator=(const Espera&) = delete;

 private:
  PuertoVista& v_;
};

// ---- Debt tab ----

void Blanca(Modelo& m, int n) {
  m.SetEnabled(n, true);
  m.SetFondo(n, Fondo::Blanco);
}

void Cerrada(Modelo& m, int n, bool vaciar) {
  if (vaciar) m.SetTexto(n, "");
  m.SetEnabled(n, false);
  m.SetFondo(n, Fondo::Boton);
}

// Box 137 opens unless the declaration rectifies without the income-tax concept.
void Abre137(Modelo& m) {
  if (!m.OpcionSel(C::OptRectifica, 1) || m.Check(C::ChkRenta) == 1) Blanca(m, 137);
}

void ReglasDeuda(Controlador& c) {
  Modelo& m = c.m;
  Calcular505_138y139(c.f);
  if (m.OpcionSel(C::OptMineria, 1)) {
    if (m.V(138) != 0) Abre137(m);
    else Cerrada(m, 137, true);
    m.SetEnabled(145, false);
    if (!m.bCargando) m.SetTexto(145, "");
    Blanca(m, 141);
    m.SetFondo(145, Fondo::Boton);
  } else if (m.V(139) > 0) {
    Cerrada(m, 137, true);
    if (m.OpcionSel(C::OptRectifica, 0) || m.Check(C::ChkRenta) == 1) {
      Blanca(m, 141);
      Blanca(m, 145);
    }
  } else {
    if (m.Texto(138) == "0" && m.Texto(139) == "0") Cerrada(m, 137, true);
    else Abre137(m);
    if (m.OpcionSel(C::OptHidrocarburos, 1)) {
      Cerrada(m, 145, !m.bCargando);
      Blanca(m, 141);
    } else {
      Cerrada(m, 141, !m.bCargando);
      Cerrada(m, 145, !m.bCargando);
    }
  }
  for (int n : {137, 141, 144, 145}) {
    if (m.TxtValor(n).enabled) {
      FocoCasilla(m, n);
      break;
    }
  }
}

// ---- Lists bound on entry ----

void EnlazaBalance(Controlador& c) {
  jet::Database* db = c.form.BaseDatos();
  if (!db) return;
  ControlDatos& dta = c.form.Datos().dtaBalanceAPP;
  try {
    // The open declaration's own working rows (a new one's before its taxpayer under the form's
    // own key): the table holds those of every declaration open in the family's programs.
    RefrescaGrilla(*db, "TMPF917BALANCE", c.form.ClaveBalance(), dta);
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTituloFrm911);
  }
}

// ---- The handlers ----

void SSTab1_Click(Controlador& c, int tab) {
  if (const AyudaPestana* a = BuscaAyuda(C::SSTab1, tab)) Ayuda(c.m, a->porClick);
  if (tab != 0) BloqueaPlan(c.m);
}

void SSTab1_GotFocus(Controlador& c, int) {
  Modelo& m = c.m;
  Espera espera(c.vista);
  SinBotonDefecto(m);
  if (!m.bPrimeraVez) {
    Calcular126(c.f, 126);
    Calcular505_138y139(c.f);
  }
  m.bPrimeraVez = false;

  if (m.Tab(C::SSTab1) == 0) {
    m.SetFrameVisible(C::frame1, 1, PlanRevisado(m));
    m.SetFrameVisible(C::frame1, 9, !PlanRevisado(m));
    m.SetFrameVisible(C::frame1, 2, true);
    m.SetFrameVisible(C::frame1, 4, true);
    Ayuda(m, 1043);
    return;
  }

  BloqueaPlan(m);
  // The check selects tab 0 when it fails; its Click runs then, and nothing more here.
  if (RentaEnAlcance(m) && c.validaContForm1 && !c.validaContForm1()) return;

  switch (m.Tab(C::SSTab1)) {
    case 1: {
      const bool revisado = PlanRevisado(m);
      m.SetFrameVisible(C::frame1, 1, revisado);
      m.SetFrameVisible(C::frame1, 6, revisado);
      m.SetFrameVisible(C::frame1, 5, !revisado);
      m.SetFrameVisible(C::frame1, 9, !revisado);
      m.SetFrameVisible(C::frame1, 7, true);
      FocoCasilla(m, revisado ? 300 : 359);
      Ayuda(m, 1034);
      FocoControl(m, "SSTab3");
      c.Dispara(C::SSTab3, Evento::GotFocus);
      EnlazaBalance(c);
      break;
    }
    case 2:
      m.SetFrameVisible(C::frame1, 2, true);
      FocoCasilla(m, 103);
      Ayuda(m, 1045);
      break;
    case 3:
      if (m.FrameVisible(C::frame1, 3) && m.TxtValor(123).enabled) FocoCasilla(m, 123);
      Ayuda(m, 1032);
      break;
    case 4:
      ReglasDeuda(c);
      Ayuda(m, 1033);
      break;
    case 5:
      Ayuda(m, 1047);
      FocoControl(m, "SSTab4");
      c.Dispara(C::SSTab4, Evento::GotFocus);
      if (m.Enabled(C::TxtNombreA)) FocoControl(m, "TxtNombreA");
      break;
    default:
      break;
  }
}

void SSTab2_Click(Controlador& c, int tab) {
  if (tab != 0) BloqueaPlan(c.m);
}

void SSTab2_GotFocus(Controlador& c, int) {
  Ayuda(c.m, kAyudaSSTab2);
  if (c.m.Tab(C::SSTab2) != 0) BloqueaPlan(c.m);
}

void SSTab3_Click(Controlador& c, int tab) {
  if (tab == 0 || tab == 1) Ayuda(c.m, AyudaEstados(c.m, tab));
  else if (const AyudaPestana* a = BuscaAyuda(C::SSTab3, tab)) Ayuda(c.m, a->porClick);
}

void SSTab3_GotFocus(Controlador& c, int) {
  Modelo& m = c.m;
  const int tab = m.Tab(C::SSTab3);
  const bool regimen = m.OpcionSel(C::OptMineria, 1) || m.OpcionSel(C::OptHidrocarburos, 1);
  if (!m.bHistorico && tab >= 0 && tab <= 3 && regimen) ui::MsgBox(kMensajeConsolidada, ui::vbInformation, kTituloFrm911);
  if (tab == 0) {
    if (m.FrameVisible(C::frame1, 1)) {
      if (m.TxtValor(300).enabled) FocoCasilla(m, 300);
      Ayuda(m, AyudaEstados(m, 0));
    } else if (m.FrameVisible(C::frame1, 9)) {
      if (m.TxtValor(359).enabled) FocoCasilla(m, 359);
      Ayuda(m, AyudaEstados(m, 0));
    }
  } else if (tab == 1) {
    if (m.FrameVisible(C::frame1, 6)) {
      FocoCasilla(m, 331);
      Ayuda(m, AyudaEstados(m, 1));
    } else if (m.FrameVisible(C::frame1, 5)) {
      FocoCasilla(m, 401);
      Ayuda(m, AyudaEstados(m, 1));
    }
  } else {
    if (tab == 2) FocoCasilla(m, 461);
    if (const AyudaPestana* a = BuscaAyuda(C::SSTab3, tab)) Ayuda(m, a->porFoco);
  }
  if (!m.bHistorico && m.OpcionSel(C::OptConvEstab, 1) && m.OpcionSel(C::OptContMonExt, 0))
    ui::MsgBox(kMensajeAjustada, ui::vbExclamation, kTituloFrm911);
}

void SSTab4_GotFocus(Controlador& c, int) {
  Modelo& m = c.m;
  SinBotonDefecto(m);
  const int tab = m.Tab(C::SSTab4);
  if (tab == 0 && m.Enabled(C::TxtNombreA)) FocoControl(m, "TxtNombreA");
  if (tab == 3) {
    EnlazaNoDomiciliados(c);
    m.botonDefecto = kNoDomicNuevo;
  }
  if (const AyudaPestana* a = BuscaAyuda(C::SSTab4, tab)) Ayuda(m, a->porFoco);
}

void SSTab4_Click(Controlador& c, int tab) {
  SSTab4_GotFocus(c, tab);
  if (c.m.bHistorico) CargaNoDomiciliados(c);
}

const EnlaceEvento kPestanas[] = {
    {C::SSTab1, Evento::Click, SSTab1_Click},
    {C::SSTab1, Evento::GotFocus, SSTab1_GotFocus},
    {C::SSTab2, Evento::Click, SSTab2_Click},
    {C::SSTab2, Evento::GotFocus, SSTab2_GotFocus},
    {C::SSTab3, Evento::Click, SSTab3_Click},
    {C::SSTab3, Evento::GotFocus, SSTab3_GotFocus},
    {C::SSTab4, Evento::Click, SSTab4_Click},
    {C::SSTab4, Evento::GotFocus, SSTab4_GotFocus},
    {C::SSTab6, Evento::Click, [](Controlador& c, int) { Ayuda(c.m, kAyudaSSTab6); }},
    {C::SSTab7, Evento::Click, [](Controlador& c, int) { Ayuda(c.m, kAyudaSSTab7); }},
};

}  // namespace

const AyudaPestana* BuscaAyuda(Control pestanas, int tab) {
  for (const AyudaPestana& a : kAyudas)
    if (a.pestanas == pestanas && a.tab == tab) return &a;
  return nullptr;
}

void EnlazaNoDomiciliados(Controlador& c) {
  jet::Database* db = c.form.BaseDatos();
  if (!db) return;
  const esquema::ClaveDeclaracion clave = ClaveNoDomiciliados(c);
  const std::string tabla = clave.Tabla("F909NODOMIC");
  auto [donde, condiciones] = clave.Donde("A");
  // The country's name: the first 30 characters of its row in code table 976, if any; looked up
  // for the rows of the windows read, not for every row the order sorts.
  auto [pais, valores] = esquema::TablaCodigos(*db, "976").ColumnaCorte("A.cod_pais", {1, 30});
  const std::string filas = " WHERE " + donde + " AND A.SEMANA = 0";
  const std::string sql =
      "SELECT A.Beneficiario, A.cod_pais, A.direccion, A.tipo_doc, A.nro_doc, A.No_retencion, A.retencion, "
      "A.mto_retenido, " + pais + " AS PAIS FROM " + tabla + " AS A" + filas + " ORDER BY A.Beneficiario";
  valores.insert(valores.end(), condiciones.begin(), condiciones.end());
  ControlDatos& dta = c.form.Datos().dtaNoDomiciliados;
  // Bound to these rows already: the notices have kept the list and its total as the rows are.
  if (dta.Vigente(*db, sql, valores)) return;
  dta.AlLeer(nullptr);
  // The rows are counted over the key alone, with the key's values.
  const std::string cuenta = "SELECT count(*) FROM " + tabla + " AS A" + filas;
  // The first rows, their count and their total as the connection remembers them: entering the
  // tab again after the form let them go (a closing and an opening of the declaration) reads
  // them again only when the table (or the code table) may have changed since, here or in
  // another program.
  try {
    dta.SetRecordSource(*db, sql, std::move(valores), cuenta, std::move(condiciones));
    dta.Refresh(jet::QueryModel::Primera::Recordada);
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTituloFrm911);
    return;
  }
  // The list has just counted the same rows (the key's, of week 0) the total adds.
  TotalNoSujeto(c, clave, dta.RecordCount(), true);
  // A notice that reads the list again reads its total with it.
  dta.AlLeer([&c, clave, &dta] { TotalNoSujeto(c, clave, dta.RecordCount()); });
  // The rows are read for the first time here, after the window laid out its grids: the list
  // shows them now, on its first row.
  const int fila = dta.RecordCount() > 0 ? 0 : -1;
  c.fila[C::grdGastos] = fila;
  c.vista.MuestraGrilla(C::grdGastos, fila);
}

void CargaNoDomiciliados(Controlador& c) {
  Modelo& m = c.m;
  const int tab = m.Tab(C::SSTab4);
  if (tab == 0) {
    if (m.Enabled(C::TxtNombreA)) FocoControl(m, "TxtNombreA");
    Ayuda(m, kAyudaGeneralEnviada);
  }
  if (tab != 3) return;
  EnlazaNoDomiciliados(c);
  m.botonDefecto = kNoDomicNuevo;
  Ayuda(m, kAyudaNoDomiciliadosEnviada);
}

std::span<const EnlaceEvento> EventosPestanas() { return kPestanas; }

}  // namespace declaracion
