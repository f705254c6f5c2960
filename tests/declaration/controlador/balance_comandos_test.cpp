// The trial-balance tab of the declaration form without a window: the chart choice, the
// obligation answer, "&Detalle" and the grid's double-click, "&Eliminar", "&Importar" and
// "Generar &Archivo", driven through the controller as the window forwards them, on a database
// set up as the program's. The windows of the trial balance are the window's side (PuertoVista),
// recorded here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base_declaracion.h"
#include "controlador.h"
#include "formulario911.h"
#include "marcas_apertura.h"
#include "modal_host.h"

namespace {

using declaracion::Control;
using declaracion::Formulario911;
using declaracion::Modelo;
using prueba::kRuc;

constexpr const char* kTitulo = "917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra. Categoría e ITF";
constexpr int kPregunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
constexpr const char* kPreguntaPlan =
    "El Plan Contable seleccionado NO podrá ser cambiado posteriormente en esta declaración. ¿Confirma el Plan "
    "seleccionado?";
constexpr const char* kPreguntaEliminar = "¿Confirma que va a eliminar la información ingresada en el balance?\r\n\r\n";
constexpr const char* kPreguntaImportar =
    "La información del balance de comprobación se modificará. ¿Desea procesar el archivo?";

// The window's side: what the commands asked of it, in order, and the declaration each trial
// balance window was given; the trial balance's windows do what the test gives them to do.
struct VistaBalance final : declaracion::PuertoVista {
  std::vector<std::string> pasos;
  std::vector<esquema::ClaveDeclaracion> claves;
  std::function<void()> editor;
  std::function<void()> importacion;
  void AbreDetalleBalance(const std::string& codigo, const esquema::ClaveDeclaracion& clave) override {
    pasos.push_back("detalle " + codigo);
    claves.push_back(clave);
    if (editor) editor();
  }
  void AbreTransferencia(const std::string& ruc, const std::string& razonSocial,
                         const esquema::ClaveDeclaracion& clave) override {
    pasos.push_back("importa " + ruc + " " + razonSocial);
    claves.push_back(clave);
    if (importacion) importacion();
  }
  void GeneraArchivoBalance(const std::string& rucArchivo, const std::string& ruc, const std::string& titulo,
                            const esquema::ClaveDeclaracion& clave) override {
    pasos.push_back("archivo " + rucArchivo + " " + ruc + " " + titulo);
    claves.push_back(clave);
  }
  void MuestraGrilla(Control grilla, int fila) override {
    pasos.push_back(std::string(declaracion::Def(grilla).nombre) + " fila " + std::to_string(fila));
  }
};

class BalanceComandos : public prueba::BaseDeclaracion {
 protected:
  void TearDown() override { ResetSharedState(); }

  // A new declaration for the family's taxpayer.
  std::unique_ptr<Formulario911> Nueva() {
    auto form = NuevaSinContribuyente();
    EligeContribuyente(*form);
    vista.pasos.clear();
    return form;
  }
  // A new declaration whose taxpayer is not chosen yet.
  std::unique_ptr<Formulario911> NuevaSinContribuyente() {
    auto form = std::make_unique<Formulario911>(&db(), &vista);
    EXPECT_TRUE(form->Form_Load());
    return form;
  }
  // The family's taxpayer picked in the taxpayer combo.
  static void EligeContribuyente(Formulario911& form) {
    Modelo& m = form.m;
    const auto& items = m.ComboItems(Control::CmbRuc);
    const auto it = std::find_if(items.begin(), items.end(), [](const std::string& i) { return i.starts_with(kRuc); });
    ASSERT_NE(it, items.end());
    m.SetComboListIndex(Control::CmbRuc, static_cast<int>(it - items.begin()));
  }
  // Plan `plan` chosen in a new declaration, the question answered `respuesta`.
  void EligePlan(Formulario911& form, int plan, int respuesta = ui::vbYes) {
    host_.ExpectExact(kPreguntaPlan, kTitulo, kPregunta, respuesta);
    form.m.SeleccionaOpcion(Control::OptPlan, plan);
  }
  // The `n`th code of plan `plan`'s accounts of kind `indica`, in order.
  std::string Codigo(const std::string& plan, const std::string& indica, int n = 0) {
    return db()
        .Lookup("SELECT codigo FROM F917BALCUEN WHERE formulario = '0917' AND plan = ? AND indica = ? "
                "ORDER BY codigo LIMIT 1 OFFSET ?",
                {plan, indica, n})
        .toText();
  }
  void Importe(const std::string& codigo, const std::string& columna, const std::string& valor) {
    db().Execute("UPDATE TMPF917BALANCE SET " + columna + " = ? WHERE codigo = ?", {valor, codigo});
  }
  long long Filas() { return Cuenta("TMPF917BALANCE"); }
  // The working trial balance's rows under `clave`.
  long long FilasDe(const esquema::ClaveDeclaracion& clave) {
    const auto donde = clave.DondeTrabajo();
    return db().Lookup("SELECT count(*) FROM TMPF917BALANCE WHERE " + donde.sql, donde.params).toInt();
  }
  // Amount `valor` typed in column `columna` of account `codigo` of the rows under `clave`.
  void ImporteDe(const esquema::ClaveDeclaracion& clave, const std::string& codigo, const std::string& columna,
                 const std::string& valor) {
    const auto donde = clave.DondeTrabajo();
    jet::Params params{valor, codigo};
    params.insert(params.end(), donde.params.begin(), donde.params.end());
    db().Execute("UPDATE TMPF917BALANCE SET " + columna + " = ? WHERE codigo = ? AND " + donde.sql, params);
  }
  jet::Value ImporteEn(const esquema::ClaveDeclaracion& clave, const std::string& codigo, const std::string& columna) {
    const auto donde = clave.DondeTrabajo();
    jet::Params params{codigo};
    params.insert(params.end(), donde.params.begin(), donde.params.end());
    return db().Lookup("SELECT " + columna + " FROM TMPF917BALANCE WHERE codigo = ? AND " + donde.sql, params);
  }
  long long ConImportes() {
    return db().Lookup("SELECT count(*) FROM TMPF917BALANCE WHERE coalesce(saldos_ini_d, '') <> '' OR "
                       "coalesce(cuenta_bal_a, '') <> '' OR coalesce(result_nat_g, '') <> ''").toInt();
  }
  static std::vector<std::string> Resultado(const Modelo& m) {
    return {m.Texto(240), m.Texto(241), m.Texto(242), m.Texto(243)};
  }

  VistaBalance vista;
};

TEST_F(BalanceComandos, ChoosingAChartRebuildsTheTableFromItWhateverTheAnswerAndYesFixesTheChoice) {
  auto form = Nueva();
  Modelo& m = form->m;
  EligePlan(*form, 2, ui::vbNo);
  EXPECT_EQ(gsPlan, "2");
  EXPECT_EQ(Filas(), 1055);
  EXPECT_EQ(Cuenta("TMPF917BALANCE WHERE codigo = '89'"), 0) << "the closing account stays out";
  EXPECT_TRUE(m.Enabled(Control::FraPlan));
  EXPECT_TRUE(m.Enabled(Control::OptPlan, 1));
  EXPECT_EQ(form->datos.dtaBalanceAPP.RecordCount(), 1055) << "the grid reads the new rows";
  EXPECT_EQ(vista.pasos, (std::vector<std::string>{"grdBalanceAPP fila 0"}));

  // Amounts typed before another choice are gone.
  Importe(Codigo("2", "1"), "saldos_ini_d", "100");
  EligePlan(*form, 1);
  EXPECT_EQ(gsPlan, "1");
  EXPECT_EQ(Filas(), 312);
  EXPECT_EQ(Cuenta("TMPF917BALANCE WHERE codigo = '891'"), 0);
  EXPECT_EQ(ConImportes(), 0);
  EXPECT_FALSE(m.Enabled(Control::FraPlan));
  EXPECT_FALSE(m.Enabled(Control::OptPlan, 1));
  EXPECT_FALSE(m.Enabled(Control::OptPlan, 2));
  EXPECT_EQ(Resultado(m), (std::vector<std::string>{"0", "0", "0", "0"}));
  ASSERT_TRUE(form->sumasBalance.has_value());
}

TEST_F(BalanceComandos, TheChosenChartTakesTheTaxpayersStoredAmountsAndTotalsThemIntoTheFourBoxes) {
  const struct {
    const char* activo;
    const char* pasivo;
    const char* perdidas;
    const char* ganancias;
    std::vector<std::string> cajas;  // 240 to 243
  } casos[] = {
      {"1500", "1000", "700", "1200", {"0", "500", "500", "0"}},
      {"1000", "1500", "1200", "700", {"500", "0", "0", "500"}},
      {"800", "800", "", "", {"0", "0", "0", "0"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.activo);
    db().Execute("DELETE FROM F917BALANCE");
    const auto almacena = [&](const std::string& codigo, const std::string& columna, const std::string& valor) {
      db().Execute("INSERT INTO F917BALANCE (tip_doc_d, doc_id_d, Periodo, formulario, codigo, " + columna +
                       ") VALUES (6, ?, '2009', '0917', ?, ?)",
                   {kRuc, codigo, valor});
    };
    almacena(Codigo("1", "1"), "cuenta_bal_a", caso.activo);
    almacena(Codigo("1", "1", 1), "cuenta_bal_p", caso.pasivo);
    almacena(Codigo("1", "2"), "result_nat_p", caso.perdidas);
    almacena(Codigo("1", "2", 1), "result_nat_g", caso.ganancias);
    almacena("891", "cuenta_bal_a", "99999");  // the stored closing row is never restored
    auto form = Nueva();
    EligePlan(*form, 1);
    EXPECT_EQ(Resultado(form->m), caso.cajas);
    EXPECT_EQ(Filas(), 312);
    ASSERT_TRUE(form->sumasBalance.has_value());
    EXPECT_EQ((*form->sumasBalance)[10].Texto(), caso.activo);
  }
}

TEST_F(BalanceComandos, AnOpenedDeclarationKeepsItsChartAndAFailedRebuildLeavesTheTableAsItWas) {
  auto form = Nueva();
  EligePlan(*form, 2, ui::vbNo);
  // A rebuild that fails half-way: the table keeps the rows it had.
  db().Execute("DROP TABLE F917BALANCE");
  host_.ExpectExact(kPreguntaPlan, kTitulo, kPregunta, ui::vbNo);
  EXPECT_ANY_THROW(form->m.SeleccionaOpcion(Control::OptPlan, 1));
  EXPECT_EQ(Filas(), 1055);

  // Setting the option of an opened declaration asks nothing and changes nothing.
  form->m.iAccion = 1;
  vista.pasos.clear();
  form->m.SeleccionaOpcion(Control::OptPlan, 1);
  EXPECT_EQ(Filas(), 1055);
  EXPECT_TRUE(vista.pasos.empty());
}

TEST(BalanceComandosSinBase, AFormWithoutDatabaseTakesTheChartButHasNoTableToRebuild) {
  testutils::ScriptedModalHost host;
  host.ExpectExact(kPreguntaPlan, kTitulo, kPregunta, ui::vbYes);
  VistaBalance vista;
  Formulario911 form(nullptr, &vista);
  form.m.SeleccionaOpcion(Control::OptPlan, 2);
  EXPECT_EQ(gsPlan, "2");
  EXPECT_FALSE(form.m.Enabled(Control::FraPlan));
  EXPECT_TRUE(vista.pasos.empty());
  ResetSharedState();
}

TEST_F(BalanceComandos, TheObligationAnswerShowsTheTabAndLeavesTheTrialBalanceAlone) {
  auto form = Nueva();
  Modelo& m = form->m;
  EligePlan(*form, 1);
  Importe(Codigo("1", "1"), "cuenta_bal_a", "700");
  m.SetTexto(240, "5");
  m.SeleccionaOpcion(Control::OptActEco, 1);
  EXPECT_TRUE(m.TabVisible(Control::SSTab3, 3));
  m.SeleccionaOpcion(Control::OptActEco, 0);
  EXPECT_FALSE(m.TabVisible(Control::SSTab3, 3));
  m.SeleccionaOpcion(Control::OptActEco, 1);
  EXPECT_TRUE(m.TabVisible(Control::SSTab3, 3));
  EXPECT_EQ(ConImportes(), 1);
  EXPECT_EQ(m.Texto(240), "5");
}

TEST_F(BalanceComandos, ClearingAsksOnlyWhenTheGridHasRowsAndBringsBackEveryAccountWithoutAmounts) {
  auto form = Nueva();
  declaracion::Controlador& c = form->controlador();
  // No chart yet: an empty grid, nothing asked.
  c.Click(Control::CmdEliminar);

  db().Execute("INSERT INTO F917BALANCE (tip_doc_d, doc_id_d, Periodo, formulario, codigo, cuenta_bal_a) "
               "VALUES (6, ?, '2009', '0917', ?, '400')",
               {kRuc, Codigo("1", "1")});
  EligePlan(*form, 1);
  EXPECT_EQ(Resultado(form->m), (std::vector<std::string>{"0", "400", "0", "0"}));
  form->bBalanceConDatos = true;
  host_.ExpectExact(kPreguntaEliminar, kTitulo, kPregunta, ui::vbNo);
  c.Click(Control::CmdEliminar);
  EXPECT_EQ(ConImportes(), 1);
  EXPECT_TRUE(form->bBalanceConDatos);

  vista.pasos.clear();
  host_.ExpectExact(kPreguntaEliminar, kTitulo, kPregunta, ui::vbYes);
  c.Click(Control::CmdEliminar);
  EXPECT_EQ(Filas(), 312);
  EXPECT_EQ(ConImportes(), 0) << "stored amounts are not restored";
  EXPECT_EQ(Resultado(form->m), (std::vector<std::string>{"0", "0", "0", "0"}));
  EXPECT_EQ((*form->sumasBalance)[10].Texto(), "0");
  EXPECT_FALSE(form->bBalanceConDatos);
  EXPECT_EQ(vista.pasos, (std::vector<std::string>{"grdBalanceAPP fila 0"}));
}

TEST_F(BalanceComandos, ClearingWithNoChartChosenLeavesTheTableEmpty) {
  auto form = Nueva();
  // An import before any chart seeded the declaration's working trial balance its own way.
  vista.importacion = [&] {
    const auto valores = form->f.clave.ValoresTrabajo();
    jet::Params params = valores.params;
    params.insert(params.end(), {jet::Value("101"), jet::Value("CAJA"), jet::Value("5")});
    db().Execute("INSERT INTO TMPF917BALANCE (" + valores.columnas + ", codigo, descrip, saldos_ini_d) VALUES (" +
                     valores.marcas + ", ?, ?, ?)",
                 params);
  };
  form->controlador().Click(Control::CmdImportar);
  EXPECT_EQ(vista.claves, std::vector{form->f.clave}) << "the import window fills the open declaration's rows";
  EXPECT_EQ(form->datos.dtaBalanceAPP.RecordCount(), 1);
  host_.ExpectExact(kPreguntaEliminar, kTitulo, kPregunta, ui::vbYes);
  form->controlador().Click(Control::CmdEliminar);
  EXPECT_EQ(Filas(), 0);
  EXPECT_EQ(form->datos.dtaBalanceAPP.RecordCount(), 0);
  EXPECT_EQ(vista.pasos.back(), "grdBalanceAPP fila -1");
}

TEST_F(BalanceComandos, TheDetailNeedsARowOpensTheEditorOnItsAccountAndComesBackToIt) {
  auto form = Nueva();
  declaracion::Controlador& c = form->controlador();
  host_.ExpectExact("Tiene que seleccionar el registro a modificar.", "Error", ui::vbCritical);
  c.Click(Control::cmdDetalleBalance);  // no chart, no rows
  EXPECT_TRUE(vista.pasos.empty());

  EligePlan(*form, 1);
  c.fila[Control::grdBalanceAPP] = -1;
  host_.ExpectExact("Tiene que seleccionar el registro a modificar.", "Error", ui::vbCritical);
  c.Click(Control::cmdDetalleBalance);  // rows, but none current

  // The editor accepts an amount for the account of row 5.
  const std::string codigo = db().Lookup("SELECT codigo FROM TMPF917BALANCE LIMIT 1 OFFSET 5").toText();
  vista.editor = [&] { Importe(codigo, "cuenta_bal_a", "1500"); };
  vista.pasos.clear();
  c.fila[Control::grdBalanceAPP] = 5;
  c.Click(Control::cmdDetalleBalance);
  EXPECT_EQ(vista.pasos, (std::vector<std::string>{"detalle " + codigo, "grdBalanceAPP fila 5"}));
  EXPECT_EQ(vista.claves, std::vector{form->f.clave}) << "the editor works on the open declaration's rows";
  EXPECT_EQ(Resultado(form->m), (std::vector<std::string>{"0", "1500", "0", "0"}));
  EXPECT_EQ(c.fila[Control::grdBalanceAPP], 5);

  // The double-click is the detail, except in a sent copy.
  vista.pasos.clear();
  c.Dispara(Control::grdBalanceAPP, declaracion::Evento::DblClick);
  EXPECT_EQ(vista.pasos.front(), "detalle " + codigo);
  vista.pasos.clear();
  form->m.bHistorico = true;
  c.Dispara(Control::grdBalanceAPP, declaracion::Evento::DblClick);
  EXPECT_TRUE(vista.pasos.empty());
  c.Click(Control::cmdDetalleBalance);
  EXPECT_EQ(vista.pasos.front(), "detalle " + codigo) << "the button still opens the editor";
}

TEST_F(BalanceComandos, TheImportAsksOnceTheTableHoldsAmountsOrWasImportedSinceTheLastClearing) {
  auto form = Nueva();
  declaracion::Controlador& c = form->controlador();
  EligePlan(*form, 1);
  const std::string codigo = Codigo("1", "2");
  vista.importacion = [&] { Importe(codigo, "result_nat_g", "250"); };
  vista.pasos.clear();
  c.Click(Control::CmdImportar);  // nothing typed, no earlier import: no question
  ASSERT_FALSE(vista.pasos.empty());
  EXPECT_EQ(vista.pasos.front().substr(0, 20), std::string("importa ") + kRuc + " ");
  EXPECT_TRUE(form->bBalanceConDatos);
  EXPECT_EQ(Resultado(form->m), (std::vector<std::string>{"0", "0", "250", "0"}));

  // Imported once: the question, and No opens nothing.
  vista.importacion = nullptr;
  vista.pasos.clear();
  host_.ExpectExact(kPreguntaImportar, "Confirmar", kPregunta, ui::vbNo);
  c.Click(Control::CmdImportar);
  EXPECT_TRUE(vista.pasos.empty());

  // After clearing, no question until an amount is typed.
  host_.ExpectExact(kPreguntaEliminar, kTitulo, kPregunta, ui::vbYes);
  c.Click(Control::CmdEliminar);
  c.Click(Control::CmdImportar);
  form->bBalanceConDatos = false;
  Importe(codigo, "mov_ejerci_h", "0");  // "0" is an entered amount
  host_.ExpectExact(kPreguntaImportar, "Confirmar", kPregunta, ui::vbYes);
  vista.pasos.clear();
  c.Click(Control::CmdImportar);
  EXPECT_EQ(vista.pasos.size(), 2u);
}

TEST_F(BalanceComandos, TheExportIsNamedAfterTheTaxpayerOnTheScreen) {
  auto form = Nueva();
  form->controlador().Click(Control::cmdArchivo);
  EXPECT_EQ(vista.pasos, (std::vector<std::string>{std::string("archivo ") + kRuc + " " + kRuc + " " + kTitulo}));
  EXPECT_EQ(vista.claves, std::vector{esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917")})
      << "the export writes the open declaration's rows";
}

// The chart's accounts are in the trial balance as soon as it is chosen, whether the taxpayer
// was picked before or is picked after; once the taxpayer is picked they are its declaration's
// (under its working key, nothing left elsewhere), and the export writes them.
TEST_F(BalanceComandos, TheChartSeedsTheTrialBalanceBeforeOrAfterTheTaxpayerAndItBecomesTheDeclarations) {
  const auto trabajo = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  const struct {
    int plan;
    bool planAntes;  // the chart chosen before the taxpayer
    long long cuentas;
  } casos[] = {{1, true, 312}, {2, true, 1055}, {1, false, 312}, {2, false, 1055}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::to_string(caso.plan) + (caso.planAntes ? " before" : " after"));
    auto form = NuevaSinContribuyente();
    if (!caso.planAntes) EligeContribuyente(*form);
    EligePlan(*form, caso.plan);
    EXPECT_EQ(Filas(), caso.cuentas);
    EXPECT_EQ(form->datos.dtaBalanceAPP.RecordCount(), caso.cuentas) << "the grid shows them";
    if (caso.planAntes) EligeContribuyente(*form);
    EXPECT_EQ(FilasDe(trabajo), caso.cuentas);
    EXPECT_EQ(Filas(), caso.cuentas) << "no row stays under another key";
    EXPECT_EQ(form->datos.dtaBalanceAPP.RecordCount(), caso.cuentas);
    EXPECT_EQ(Resultado(form->m), (std::vector<std::string>{"0", "0", "0", "0"}));
    vista.claves.clear();
    form->controlador().Click(Control::cmdArchivo);
    EXPECT_EQ(vista.claves, std::vector{trabajo}) << "the export writes the declaration's rows";
    db().Execute("DELETE FROM TMPF917BALANCE");
  }
}

// A chart chosen before the taxpayer: what was typed in it before the pick stays (a pick of no
// taxpayer in between moves nothing), and the taxpayer's stored amounts go to the accounts where nothing was typed, as when the taxpayer
// comes first; the boxes total them.
TEST_F(BalanceComandos, ThePickedTaxpayerKeepsWhatWasTypedBeforeAndTakesItsStoredAmountsElsewhere) {
  const auto trabajo = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  const std::string tecleada = Codigo("1", "1"), almacenada = Codigo("1", "1", 1);
  for (const std::string& codigo : {tecleada, almacenada})
    db().Execute("INSERT INTO F917BALANCE (tip_doc_d, doc_id_d, Periodo, formulario, codigo, cuenta_bal_a) "
                 "VALUES (6, ?, '2009', '0917', ?, '400')",
                 {kRuc, codigo});
  auto form = NuevaSinContribuyente();
  EligePlan(*form, 1);
  EXPECT_EQ(ConImportes(), 0) << "no taxpayer, no stored amounts";
  Importe(tecleada, "cuenta_bal_a", "1500");
  // A pick of no taxpayer (the combo cleared) moves nothing: the accounts stay the form's own,
  // none under an empty number that another program's new declaration would share.
  const auto propia = form->ClaveBalance();
  form->m.SetComboListIndex(Control::CmbRuc, -1);
  EXPECT_EQ(FilasDe(propia), 312);
  EXPECT_EQ(FilasDe(esquema::ClaveDeclaracion::Trabajo("", "2009", "0917")), 0);
  EXPECT_EQ(form->datos.dtaBalanceAPP.RecordCount(), 312);
  EligeContribuyente(*form);
  EXPECT_EQ(FilasDe(trabajo), 312);
  EXPECT_EQ(ImporteEn(trabajo, tecleada, "cuenta_bal_a"), jet::Value("1500"));
  EXPECT_EQ(ImporteEn(trabajo, almacenada, "cuenta_bal_a"), jet::Value("400"));
  ASSERT_TRUE(form->sumasBalance.has_value());
  EXPECT_EQ((*form->sumasBalance)[10].Texto(), "1900");
}

// Two programs, each with a new declaration and no taxpayer yet, each choose a chart: each sees
// and keeps its own accounts (none keyed by an empty number that the other could read or
// overwrite), a taxpayer picked in one takes that one's alone, and an opening empties only
// what a program that no longer runs left.
TEST_F(BalanceComandos, NewDeclarationsWithoutTaxpayerEachKeepTheirOwnTrialBalance) {
  const auto trabajo = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  const auto sinNumero = esquema::ClaveDeclaracion::Trabajo("", "2009", "0917");
  // What a program that ended without letting go left (no process has that number).
  const auto abandonada = esquema::ClaveDeclaracion::Trabajo("#99999999.0", "2009", "0917");
  // Marked by a process of this machine that ended, and by one of another machine, whose end
  // this one cannot tell.
  const auto deUnoQueTermino = esquema::ClaveDeclaracion::Trabajo("#99999998.0", "2009", "0917");
  const auto deOtraMaquina = esquema::ClaveDeclaracion::Trabajo("#99999997.0", "2009", "0917");
  esquema::Titular termino = esquema::Titular::EsteProceso(), lejano = termino;
  termino.pid = 99999998;  // above any process number this machine gives
  lejano.maquina += "-otra";
  esquema::MarcaApertura marcaTermino(&db(), termino), marcaLejana(&db(), lejano);
  ASSERT_TRUE(marcaTermino.Toma(deUnoQueTermino));
  ASSERT_TRUE(marcaLejana.Toma(deOtraMaquina));
  for (const auto& clave : {abandonada, deUnoQueTermino, deOtraMaquina}) {
    declaracion::SiembraBalance(db(), "1", clave);
    ASSERT_EQ(FilasDe(clave), 312);
  }

  auto una = NuevaSinContribuyente();
  EXPECT_EQ(FilasDe(abandonada), 0);
  EXPECT_EQ(FilasDe(deUnoQueTermino), 0);
  EXPECT_EQ(FilasDe(deOtraMaquina), 312) << "another machine's program may still run";
  {
    jet::Transaction t(db());
    const auto donde = deOtraMaquina.DondeTrabajo();
    db().Execute("DELETE FROM TMPF917BALANCE WHERE " + donde.sql, donde.params);
    t.Commit();
  }
  auto otra = NuevaSinContribuyente();
  EligePlan(*una, 1);
  EligePlan(*otra, 2);
  EXPECT_EQ(Filas(), 312 + 1055);
  EXPECT_EQ(FilasDe(sinNumero), 0);
  EXPECT_EQ(una->datos.dtaBalanceAPP.RecordCount(), 312);
  EXPECT_EQ(otra->datos.dtaBalanceAPP.RecordCount(), 1055);
  const std::string cuenta = Codigo("2", "1");
  ImporteDe(otra->ClaveBalance(), cuenta, "saldos_ini_d", "75");

  // A third opening leaves both alone.
  auto tercera = NuevaSinContribuyente();
  EXPECT_EQ(Filas(), 312 + 1055);

  EligeContribuyente(*una);
  EXPECT_EQ(FilasDe(trabajo), 312);
  EXPECT_EQ(FilasDe(otra->ClaveBalance()), 1055);
  EXPECT_EQ(ImporteEn(otra->ClaveBalance(), cuenta, "saldos_ini_d"), jet::Value("75"));
  EXPECT_EQ(Filas(), 312 + 1055);
  // The one left before its taxpayer leaves no trial balance behind.
  host_.Expect("¿La declaración ha sido modificada, desea guardar los cambios?", ui::vbNo);
  EXPECT_TRUE(otra->CmdCancelar_Click());
  EXPECT_EQ(Filas(), 312);
}

}  // namespace
