// The tabs of the declaration form: help topics, the chart-of-accounts lock, the first entry
// into the main tabs, the identification check on entering them, the statement frames and the
// focus, the debt boxes, the advisory messages and the non-domiciled list.
#include "pestanas.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "anexos.h"
#include "base_declaracion.h"
#include "formulario911.h"
#include "interprete.h"
#include "scripted_modal_host.h"
#include "validacion.h"

namespace {

using namespace declaracion;
using C = Control;

constexpr const char* kConsolidada =
    "La información ingresada es consolidada sólo para efectos de la presentación y no para la determinación del "
    "Impuesto";
constexpr const char* kAjustada = "Debe ingresar la información ajustada por inflación";

// The form without a database, its controller as the program builds it.
class PestanasTest : public ::testing::Test {
 protected:
  Formulario911 form{nullptr};
  Modelo& m = form.m;
  Controlador& c = form.controlador();
  testutils::ScriptedModalHost host;

  void Entra(Control PestanasTest) { c.Dispara(PestanasTest, Evento::GotFocus); }
  // Rectifying, as a stored declaration loads it: without the reminder a click shows.
  void Rectifica() {
    m.bCargando = true;
    m.SeleccionaOpcion(C::OptRectifica, 1);
    m.bCargando = false;
  }
  // The chart of accounts chosen; a new declaration asks first (answered No: nothing locked).
  void EligePlan(int plan) {
    if (m.iAccion == 0) host.Expect("El Plan Contable seleccionado", ui::vbNo);
    m.SeleccionaOpcion(C::OptPlan, plan);
  }
};

TEST_F(PestanasTest, ChoosingATabSetsItsHelpTopic) {
  struct Caso {
    Control pestanas;
    int tab;
    int ayuda;
  };
  // SSTab4's topics come from its GotFocus, which its Click runs.
  const std::vector<Caso> casos = {
      {C::SSTab1, 1, 1034}, {C::SSTab1, 2, 1045}, {C::SSTab1, 3, 1032}, {C::SSTab1, 4, 1033},
      {C::SSTab1, 5, 1047}, {C::SSTab1, 6, 1046}, {C::SSTab1, 0, 1043}, {C::SSTab3, 2, 1037},
      {C::SSTab3, 3, 1036}, {C::SSTab3, 4, 1039}, {C::SSTab3, 5, 1039}, {C::SSTab4, 1, 1054},
      {C::SSTab4, 2, 1052}, {C::SSTab4, 3, 1042}, {C::SSTab4, 4, 1044}, {C::SSTab4, 5, 1048},
      {C::SSTab4, 6, 1031}, {C::SSTab4, 7, 1050}, {C::SSTab4, 8, 1051}, {C::SSTab4, 9, 1053},
      {C::SSTab4, 0, 1049}, {C::SSTab6, 1, 1050}, {C::SSTab7, 1, 1051},
  };
  for (const Caso& k : casos) {
    m.HelpContextID = 0;
    m.SetTab(k.pestanas, k.tab);
    EXPECT_EQ(m.HelpContextID, k.ayuda) << Def(k.pestanas).nombre << " " << k.tab;
  }
  // The same tab chosen again is no change: nothing runs.
  m.HelpContextID = 0;
  m.SetTab(C::SSTab1, 0);
  EXPECT_EQ(m.HelpContextID, 0);
}

TEST_F(PestanasTest, TheStatementTopicsFollowTheChartOfAccounts) {
  for (const auto& [plan, activo, pasivo] : {std::tuple{1, 1035, 1040}, std::tuple{2, 1055, 1056}}) {
    EligePlan(plan);
    m.SetTab(C::SSTab3, 1);
    EXPECT_EQ(m.HelpContextID, pasivo);
    m.SetTab(C::SSTab3, 0);
    EXPECT_EQ(m.HelpContextID, activo);
  }
}

TEST_F(PestanasTest, LeavingTheGeneralDataLocksTheChartOfANewDeclarationOnceChosen) {
  const auto bloqueado = [&] {
    return !m.Enabled(C::FraPlan) && !m.Enabled(C::OptPlan, 1) && !m.Enabled(C::OptPlan, 2);
  };
  // No chart chosen yet: nothing is locked.
  m.iAccion = 0;
  m.SetTab(C::SSTab2, 1);
  EXPECT_TRUE(m.Enabled(C::FraPlan));
  m.SetTab(C::SSTab2, 0);
  // A stored declaration is never locked here.
  m.iAccion = 1;
  EligePlan(2);
  m.SetTab(C::SSTab1, 3);
  Entra(C::SSTab2);
  EXPECT_TRUE(m.Enabled(C::FraPlan));
  EXPECT_TRUE(m.Enabled(C::OptPlan, 1));
  // A new one: the identification sub-tabs lock it as the main tabs do.
  m.iAccion = 0;
  m.SetTab(C::SSTab2, 4);
  EXPECT_TRUE(bloqueado());
  m.SetTab(C::SSTab2, 0);
  EXPECT_TRUE(bloqueado());  // nothing here opens it again
}

TEST_F(PestanasTest, TheFirstEntryIntoTheMainTabsSkipsTheRecomputationTheNextDoesNot) {
  // Box 505 is the final balance: 142 plus the regime's block; a stale text shows whether it
  // was recomputed.
  Rectifica();  // rectifying without the income tax: no check
  m.bPrimeraVez = true;
  m.SetTexto(505, "999");
  Entra(C::SSTab1);
  EXPECT_EQ(m.Texto(505), "999");
  EXPECT_FALSE(m.bPrimeraVez);
  Entra(C::SSTab1);
  EXPECT_NE(m.Texto(505), "999");
}

TEST_F(PestanasTest, TheIdentificationTabShowsTheAssetsFrameOfTheChart) {
  EligePlan(2);
  Entra(C::SSTab1);
  EXPECT_FALSE(m.FrameVisible(C::frame1, 1));
  EXPECT_TRUE(m.FrameVisible(C::frame1, 9));
  EXPECT_EQ(m.HelpContextID, 1043);
}

TEST_F(PestanasTest, TheFinancialStatementsShowTheFramesOfTheChartAndFocusItsFirstBox) {
  Rectifica();
  for (const auto& [plan, visibles, ocultos, caja] :
       {std::tuple{2, std::vector{9, 5, 7}, std::vector{1, 6}, 359}, std::tuple{1, std::vector{1, 6, 7}, std::vector{5, 9}, 300}}) {
    EligePlan(plan);
    m.SetTab(C::SSTab3, 0);
    m.SetTab(C::SSTab1, 1);
    Entra(C::SSTab1);
    for (int f : visibles) EXPECT_TRUE(m.FrameVisible(C::frame1, f)) << plan << " " << f;
    for (int f : ocultos) EXPECT_FALSE(m.FrameVisible(C::frame1, f)) << plan << " " << f;
    // SSTab3's entry puts the focus on the first box of its frame.
    EXPECT_EQ(m.focoCasilla, caja);
    EXPECT_EQ(m.HelpContextID, plan == 1 ? 1035 : 1055);
    m.SetTab(C::SSTab1, 0);
  }
}

TEST_F(PestanasTest, TheComplementaryTabFocusesTheAccountantWhenItTakesTheFocus) {
  Rectifica();
  m.SetTab(C::SSTab1, 5);
  Entra(C::SSTab1);
  EXPECT_EQ(m.focoControl, "TxtNombreA");
  EXPECT_EQ(m.HelpContextID, 1049);  // SSTab4's general tab, entered from SSTab1
  m.SetEnabled(C::TxtNombreA, false);
  m.focoControl = "otro";
  Entra(C::SSTab1);
  EXPECT_EQ(m.focoControl, "SSTab4");
}

// The debt boxes by regime and balances. Outside the loading the mining balances come from the
// annex totals (boxes 138 and 139 are recomputed first); the other regimes' cases run as the
// loading does, so that boxes 138 and 139 keep what the case gives.
TEST_F(PestanasTest, TheDebtTabOpensAndClosesItsBoxesByRegimeAndBalance) {
  struct Caso {
    const char* que;
    int mineria, hidrocarburos, rectifica;
    const char *c138, *c139;  // mining: the annex totals in favour of the taxpayer and of the fisc
    bool cargando;
    bool e137, e141, e145;     // enabled after
    const char *t137, *t145;  // texts after (137 and 145 start as "5" and "7")
    int foco;
  };
  const std::vector<Caso> casos = {
      {"mining, nothing in favour", 1, 0, 0, "0", "", false, false, true, false, "", "", 141},
      {"mining while loading keeps 145", 1, 0, 0, "0", "0", true, false, true, false, "", "7", 141},
      {"mining, a balance in favour", 1, 0, 0, "1500", "", false, true, true, false, "5", "", 137},
      {"mining, rectifying without income tax", 1, 0, 1, "1500", "", false, false, true, false, "5", "", 141},
      {"no regime, 139 positive", 0, 0, 0, "", "200", true, false, true, true, "", "7", 141},
      {"no regime, 138 and 139 both zero", 0, 0, 0, "0", "0", true, false, false, false, "", "7", 144},
      {"no regime, nothing either way", 0, 0, 0, "", "", true, true, false, false, "5", "7", 137},
      {"hydrocarbons, nothing either way", 0, 1, 0, "", "", true, true, true, false, "5", "7", 137},
  };
  for (const Caso& k : casos) {
    Formulario911 f{nullptr};
    Modelo& mm = f.m;
    mm.Change = nullptr;  // the boxes hold what the case writes
    if (k.mineria) mm.SeleccionaOpcion(C::OptMineria, 1);
    if (k.hidrocarburos) mm.SeleccionaOpcion(C::OptHidrocarburos, 1);
    mm.bCargando = true;  // as loaded: without the rectification's reminder
    mm.SeleccionaOpcion(C::OptRectifica, k.rectifica);
    mm.bCargando = false;
    for (int n : {137, 141, 145}) mm.SetEnabled(n, false);
    mm.SetTexto(137, "5");
    mm.SetTexto(145, "7");
    if (k.mineria) {
      mm.SetTextoControl(C::txtSaldoFavorContrib, k.c138);
      mm.SetTextoControl(C::txtSaldoFavorFisco, k.c139);
    }
    mm.SetTexto(138, k.c138);
    mm.SetTexto(139, k.c139);
    mm.bCargando = k.cargando;
    mm.SetTab(C::SSTab1, 4);
    f.controlador().Dispara(C::SSTab1, Evento::GotFocus);
    EXPECT_EQ(mm.TxtValor(137).enabled, k.e137) << k.que;
    EXPECT_EQ(mm.TxtValor(141).enabled, k.e141) << k.que;
    EXPECT_EQ(mm.TxtValor(145).enabled, k.e145) << k.que;
    EXPECT_EQ(mm.Texto(137), k.t137) << k.que;
    EXPECT_EQ(mm.Texto(145), k.t145) << k.que;
    if (k.e137) {
      EXPECT_EQ(mm.TxtValor(137).fondo, Fondo::Blanco) << k.que;
    }
    if (!k.e145) {
      EXPECT_EQ(mm.TxtValor(145).fondo, Fondo::Boton) << k.que;
    }
    if (k.e141) {
      EXPECT_EQ(mm.TxtValor(141).fondo, Fondo::Blanco) << k.que;
    }
    EXPECT_EQ(mm.focoCasilla, k.foco) << k.que;
    EXPECT_EQ(mm.HelpContextID, 1033) << k.que;
  }
}

TEST_F(PestanasTest, TheDebtTabWithEveryBoxClosedFocusesNoBox) {
  m.Change = nullptr;
  Rectifica();  // rectifying, without the income tax: no check, 137 stays shut
  m.SetTexto(138, "0");
  m.SetTexto(139, "0");
  m.SetEnabled(144, false);
  m.focoCasilla = 461;
  m.SetTab(C::SSTab1, 4);
  Entra(C::SSTab1);
  EXPECT_EQ(m.focoCasilla, 461);
  EXPECT_EQ(m.HelpContextID, 1033);
}

TEST_F(PestanasTest, TheStatementsOfAMiningOrHydrocarbonTaxpayerSayTheyAreConsolidatedOnEveryEntry) {
  m.SeleccionaOpcion(C::OptHidrocarburos, 1);
  host.ExpectExact(kConsolidada, std::string(kTituloFrm911), ui::vbInformation);
  host.ExpectExact(kConsolidada, std::string(kTituloFrm911), ui::vbInformation);
  m.SetTab(C::SSTab3, 2);
  Entra(C::SSTab3);
  Entra(C::SSTab3);
  EXPECT_EQ(m.focoCasilla, 461);
  // The annex tabs and a sent declaration say nothing.
  m.SetTab(C::SSTab3, 5);
  Entra(C::SSTab3);
  m.SetTab(C::SSTab3, 0);
  m.bHistorico = true;
  Entra(C::SSTab3);
}

TEST_F(PestanasTest, AStabilityAgreementWithoutForeignCurrencyAccountsAsksForInflationAdjustedFigures) {
  m.SeleccionaOpcion(C::OptConvEstab, 1);
  m.SeleccionaOpcion(C::OptContMonExt, 0);
  host.ExpectExact(kAjustada, std::string(kTituloFrm911), ui::vbExclamation);
  m.SetTab(C::SSTab3, 4);
  Entra(C::SSTab3);
  m.bHistorico = true;
  Entra(C::SSTab3);  // a sent declaration: nothing
  m.bHistorico = false;
  m.SeleccionaOpcion(C::OptContMonExt, 1);
  Entra(C::SSTab3);  // foreign-currency accounts: nothing
}

TEST_F(PestanasTest, TheNonDomiciledTabMakesItsNewButtonTheDefaultUntilTheMainTabsAreEntered) {
  m.SetTab(C::SSTab4, 3);
  EXPECT_EQ(m.botonDefecto, kNoDomicNuevo);
  Rectifica();
  m.SetTab(C::SSTab1, 2);
  Entra(C::SSTab1);
  EXPECT_EQ(m.botonDefecto, "");
}

// The identification check on entering a main tab.
class PestanasValidacion : public PestanasTest {
 protected:
  void SetUp() override {
    c.validaContForm1 = [this] {
      ++chequeos;
      return ValidaContForm1(v);
    };
    m.iAccion = 1;
    m.SeleccionaOpcion(C::OptRectifica, 0);
  }

  VistaSimple vista;
  DatosSinBase datos;
  Validador v{form.f, vista, datos};
  int chequeos = 0;
};

TEST_F(PestanasValidacion, LeavingTheIdentificationTabUnansweredBringsItBackAndDoesNothingElse) {
  m.SetTab(C::SSTab2, 3);
  m.focoControl = "TxtTelefono";
  m.SetTab(C::SSTab1, 2);
  host.ExpectExact("Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero en "
                   "efectivo o Medios de Pago.",
                   std::string(kTituloFrm911), ui::vbCritical);
  Entra(C::SSTab1);
  EXPECT_EQ(chequeos, 1);  // selecting tab 0 ran its Click, not the check again
  EXPECT_EQ(m.Tab(C::SSTab1), 0);
  EXPECT_EQ(m.HelpContextID, 1043);
  EXPECT_EQ(m.focoControl, "TxtTelefono");  // this answer leaves the focus where it was
  EXPECT_EQ(m.focoCasilla, 0);              // the income-tax tab's box 103 was not focused

  // The next failing answer puts the focus where the user acts.
  m.SeleccionaOpcion(C::OptITF, 1);
  m.SetTab(C::SSTab1, 3);
  host.Expect("Seleccione el Plan Contable utilizado.");
  Entra(C::SSTab1);
  EXPECT_EQ(m.Tab(C::SSTab1), 0);
  EXPECT_EQ(m.focoControl, "CmdCancelar");
}

TEST_F(PestanasValidacion, OnlyTheIncomeTaxInScopeIsChecked) {
  m.SetTab(C::SSTab1, 2);
  Rectifica();  // rectifying, ChkRenta clear
  Entra(C::SSTab1);
  EXPECT_EQ(chequeos, 0);
  EXPECT_EQ(m.focoCasilla, 103);
  // Tab 0 itself is never checked.
  m.SeleccionaOpcion(C::OptRectifica, 0);
  m.SetTab(C::SSTab1, 0);
  Entra(C::SSTab1);
  EXPECT_EQ(chequeos, 0);
}

// The box driver's lines reach the tabs' handlers.
TEST(PestanasCasillas, TheDriverChoosesTabsAndGivesTheFocusAsTheWindowDoes) {
  std::ostringstream salida;
  casillas::HostConsola consola(salida);
  ui::SetModalHost(&consola);
  Formulario911 form{nullptr};
  casillas::Interprete interprete(form.m, consola);
  interprete.Formulario(&form);
  for (const char* linea : {"option OptRectifica=1", "tab SSTab1=2", "focus SSTab1", "tab SSTab4=3"})
    EXPECT_EQ(interprete.Aplica(linea), std::nullopt) << linea;
  EXPECT_EQ(form.m.Tab(C::SSTab1), 2);
  EXPECT_EQ(form.m.focoCasilla, 103);
  for (const char* linea : {"tab SSTab5=1", "tab OptPlan=1", "tab SSTab1=7", "tab SSTab1=x", "tab SSTab1", "focus Nada"})
    EXPECT_NE(interprete.Aplica(linea), std::nullopt) << linea;
  casillas::ImprimePestanas(form.m, salida);
  EXPECT_NE(salida.str().find("HelpContextID=1042\nbotonDefecto=cmdNoDomic(0)\ngbReiAnexos=0\n"), std::string::npos)
      << salida.str();
  ui::SetModalHost(nullptr);
}

// The non-domiciled list over the database.
class PestanasNoDomiciliados : public prueba::BaseDeclaracion {
 protected:
  void Beneficiario(const std::string& tabla, const std::string& nombre, const std::string& pais,
                    const std::string& noRetencion, const std::string& correl = "") {
    const bool enviada = !correl.empty();
    db().Execute("INSERT INTO " + tabla +
                     " (tip_doc_d, doc_id_d, Periodo, formulario, Semana, tipo_doc, nro_doc, Beneficiario, cod_pais, "
                     "No_retencion" + (enviada ? ", Correl" : "") + ") VALUES (6, ?, '2009', '0917', 0, '1', ?, ?, ?, ?" +
                     (enviada ? ", ?" : "") + ")",
                 enviada ? jet::Params{prueba::kRuc, nombre, nombre, pais, noRetencion, correl}
                         : jet::Params{prueba::kRuc, nombre, nombre, pais, noRetencion});
  }
  std::vector<std::string> Lista(Formulario911& form, const char* campo) {
    std::vector<std::string> out;
    const jet::QueryModel* q = form.datos.dtaNoDomiciliados.Modelo();
    for (int i = 0; q && i < q->rowCount(); ++i) out.push_back(q->value(i, q->column(campo)).toText());
    return out;
  }
};

TEST_F(PestanasNoDomiciliados, TheListShowsEveryBeneficiaryKnownCountryOrNotAndTheirTotal) {
  db().Execute("INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES ('976', 'ZZ1', 'PAIS DE PRUEBA')");
  Beneficiario("F909NODOMIC", "BETA", "ZZ1", "1000");
  Beneficiario("F909NODOMIC", "ALFA", "QQ9", "2500");
  Beneficiario("HF909NODOMIC", "ENVIADO", "ZZ1", "7", "3");

  Formulario911 form(&db());
  form.m.iAccion = 1;
  form.m.SetTextoControl(C::txtNumRUC, prueba::kRuc);
  form.m.SetTab(C::SSTab4, 3);
  EXPECT_EQ(Lista(form, "Beneficiario"), (std::vector<std::string>{"ALFA", "BETA"}));
  EXPECT_EQ(Lista(form, "PAIS"), (std::vector<std::string>{"", "PAIS DE PRUEBA"}));
  EXPECT_EQ(form.m.TextoControl(C::txtTotalNoSujeto), "3,500");
  EXPECT_EQ(form.m.HelpContextID, 1042);
}

TEST_F(PestanasNoDomiciliados, ASentDeclarationListsAndTotalsItsOwnCopy) {
  Beneficiario("F909NODOMIC", "TRABAJO", "QQ9", "1000");
  Beneficiario("HF909NODOMIC", "ENVIADO", "QQ9", "7", "3");
  Beneficiario("HF909NODOMIC", "OTRA COPIA", "QQ9", "9", "4");

  Formulario911 form(&db());
  form.m.iAccion = 1;
  form.m.bHistorico = true;
  form.m.sCorrel = "3";
  form.m.SetTextoControl(C::txtNumRUC, prueba::kRuc);
  form.m.SetTab(C::SSTab4, 3);
  EXPECT_EQ(Lista(form, "Beneficiario"), (std::vector<std::string>{"ENVIADO"}));
  EXPECT_EQ(form.m.TextoControl(C::txtTotalNoSujeto), "7");
  EXPECT_EQ(form.m.HelpContextID, 1036);
  EXPECT_EQ(form.m.botonDefecto, kNoDomicNuevo);
  // Its general tab ends on its own topic.
  form.m.SetTab(C::SSTab4, 0);
  EXPECT_EQ(form.m.HelpContextID, 1038);
}

TEST_F(PestanasNoDomiciliados, NoBeneficiaryLeavesTheTotalEmpty) {
  Formulario911 form(&db());
  form.m.iAccion = 1;
  form.m.SetTextoControl(C::txtNumRUC, prueba::kRuc);
  form.m.SetTextoControl(C::txtTotalNoSujeto, "5");
  form.m.SetTab(C::SSTab4, 3);
  EXPECT_EQ(form.datos.dtaNoDomiciliados.RecordCount(), 0);
  EXPECT_EQ(form.m.TextoControl(C::txtTotalNoSujeto), "");
}

// Statements the connection starts while this lives.
class Sentencias {
 public:
  explicit Sentencias(jet::Database& db) : db_(db.handle()) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, [](unsigned, void* n, void*, void*) { return ++*static_cast<int*>(n), 0; },
                     &n_);
  }
  ~Sentencias() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  int n() const { return n_; }

 private:
  sqlite3* db_;
  int n_ = 0;
};

TEST_F(PestanasNoDomiciliados, EnteringAgainReadsNothingWhileTheListFollowsChangesDeletesAndTheTaxpayer) {
  Beneficiario("F909NODOMIC", "ALFA", "QQ9", "1000");
  Formulario911 form(&db());
  form.m.iAccion = 1;
  form.m.SetTextoControl(C::txtNumRUC, prueba::kRuc);
  form.m.SetTab(C::SSTab4, 3);
  ASSERT_EQ(Lista(form, "Beneficiario"), (std::vector<std::string>{"ALFA"}));
  {
    Sentencias sentencias(db());
    form.m.SetTab(C::SSTab4, 0);
    form.m.SetTab(C::SSTab4, 3);
    EXPECT_EQ(sentencias.n(), 0);
  }
  EXPECT_EQ(form.m.TextoControl(C::txtTotalNoSujeto), "1,000");

  // A detail window added a row; its handler tells the family changed when the window closes.
  Beneficiario("F909NODOMIC", "BETA", "QQ9", "2500");
  const esquema::ClaveDeclaracion clave = ClaveNoDomiciliados(form.controlador());
  form.AvisaCambio({"F909NODOMIC", esquema::Copia::Clave, clave});
  EXPECT_EQ(Lista(form, "Beneficiario"), (std::vector<std::string>{"ALFA", "BETA"}));
  EXPECT_EQ(form.m.TextoControl(C::txtTotalNoSujeto), "3,500");

  ASSERT_TRUE(form.controlador().trabajo.Borra(
      {{"F909NODOMIC", clave, {{"NRO_DOC", jet::Value("ALFA")}}, esquema::Copia::Clave}}));
  EXPECT_EQ(Lista(form, "Beneficiario"), (std::vector<std::string>{"BETA"}));
  EXPECT_EQ(form.m.TextoControl(C::txtTotalNoSujeto), "2,500");

  // A new declaration whose taxpayer changes: the list is bound to the other taxpayer's rows.
  db().Execute("INSERT INTO F909NODOMIC (tip_doc_d, doc_id_d, Periodo, formulario, Semana, tipo_doc, nro_doc, "
               "Beneficiario, cod_pais, No_retencion) VALUES (6, ?, '2009', '0917', 0, '1', 'G', 'GAMMA', 'QQ9', '9')",
               {prueba::kRucOtro});
  form.m.iAccion = 0;
  form.m.SetComboTexto(C::CmbRuc, std::string(prueba::kRucOtro) + " OTRA");
  form.m.SetTab(C::SSTab4, 0);
  form.m.SetTab(C::SSTab4, 3);
  EXPECT_EQ(Lista(form, "Beneficiario"), (std::vector<std::string>{"GAMMA"}));
  EXPECT_EQ(form.m.TextoControl(C::txtTotalNoSujeto), "9");
}

// Each opening gives the window a new form, whose list is bound and read at the tab's first
// entry. Nothing changed since the last opening, that reading runs no query of the table; after
// a write here (without a notice) or by another program, it shows the rows and total as they are.
TEST_F(PestanasNoDomiciliados, AnOpeningShowsTheRowsAsTheyStandAndReadsThemOnlyWhenTheyMayHaveChanged) {
  Beneficiario("F909NODOMIC", "ALFA", "QQ9", "1000");
  struct Entrada {
    std::vector<std::string> filas;  // each beneficiary with its country's name
    std::string total;
    long lecturas;  // statements run over the table
  };
  const auto abre = [&] {
    std::vector<jet::LoggedStatement> log;
    db().LogStatements(&log);
    Formulario911 form(&db());
    form.m.iAccion = 1;
    form.m.SetTextoControl(C::txtNumRUC, prueba::kRuc);
    form.m.SetTab(C::SSTab4, 3);
    db().LogStatements(nullptr);
    const auto lecturas = std::ranges::count_if(
        log, [](const jet::LoggedStatement& s) { return s.sql.find("F909NODOMIC") != std::string::npos; });
    std::vector<std::string> filas = Lista(form, "Beneficiario");
    const std::vector<std::string> paises = Lista(form, "PAIS");
    for (std::size_t i = 0; i < filas.size() && i < paises.size(); ++i) filas[i] += ":" + paises[i];
    return Entrada{filas, form.m.TextoControl(C::txtTotalNoSujeto), static_cast<long>(lecturas)};
  };
  const auto otroPrograma = [&](const std::string& sql, const jet::Params& valores) {
    return [&, sql, valores] { jet::Database::Open(db().Name())->Execute(sql, valores); };
  };
  const struct {
    const char* que;
    std::function<void()> cambia;
    std::vector<std::string> filas;
    const char* total;
    bool lee;
  } casos[] = {
      {"nothing", [] {}, {"ALFA:"}, "1,000", false},
      {"another program added a beneficiary",
       otroPrograma("INSERT INTO F909NODOMIC (tip_doc_d, doc_id_d, Periodo, formulario, Semana, tipo_doc, nro_doc, "
                    "Beneficiario, cod_pais, No_retencion) VALUES (6, ?, '2009', '0917', 0, '1', ?, ?, 'QQ9', ?)",
                    {prueba::kRuc, "BETA", "BETA", "2500"}),
       {"ALFA:", "BETA:"}, "3,500", true},
      {"this program named the country in the code table",
       [&] {
         db().Execute("INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES (?, ?, ?)", {"976", "QQ9", "PAIS NUEVO"});
       },
       {"ALFA:PAIS NUEVO", "BETA:PAIS NUEVO"}, "3,500", true},
      {"this program changed an amount without a notice",
       [&] { db().Execute("UPDATE F909NODOMIC SET No_retencion = ? WHERE nro_doc = ?", {"3000", "ALFA"}); },
       {"ALFA:PAIS NUEVO", "BETA:PAIS NUEVO"}, "5,500", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    abre();
    ASSERT_EQ(abre().lecturas, 0) << "read again with nothing changed";
    c.cambia();
    const Entrada e = abre();
    EXPECT_EQ(e.filas, c.filas);
    EXPECT_EQ(e.total, c.total);
    EXPECT_EQ(e.lecturas > 0, c.lee);
  }
}

}  // namespace
