// The mining and hydrocarbon annexes: the regime questions, the annex lists' buttons, the
// numbering of a new annex, the deletes, the totals, the REI flag and box 142.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_declaracion.h"
#include "formulario911.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "teclas_casillas.h"

namespace {

using namespace declaracion;
using C = Control;
using prueba::kRuc;

// ---- The regime questions ----

class Regimenes : public ::testing::Test {
 protected:
  // The REI flag is a global that outlives the form and decides what becomes of box 142, so it is
  // cleared on both sides of a test to keep the tests independent of their order.
  void SetUp() override { gbReiAnexos = false; }
  void TearDown() override { gbReiAnexos = false; }
  // The regime questions work on the model alone, so the form needs no database.
  Formulario911 form{nullptr};
  // Refers into form, so it must stay declared after it.
  Modelo& m = form.m;
};

TEST_F(Regimenes, MiningSiClosesTheHydrocarbonRegimeTheBenefitsAndTheTaxTabs) {
  // The other regime is answered and filled in first, so that answering Yes to mining has values,
  // a benefit and an amount in box 142 to take away.
  m.SeleccionaOpcion(C::OptHidrocarburos, 1);
  m.SetTexto(275, "2");
  m.SetTexto(277, "1");
  m.SetComboItems(C::cboBeneficiosTrib, {"uno", "dos"});
  m.SetComboListIndex(C::cboBeneficiosTrib, 1);
  m.SetTexto(201, "otro");
  m.SetTexto(142, "500");
  m.SeleccionaOpcion(C::OptMineria, 1);

  for (int n : {228, 238}) {
    EXPECT_TRUE(m.TxtValor(n).enabled) << n;
    EXPECT_EQ(m.TxtValor(n).fondo, Fondo::Blanco) << n;
  }
  EXPECT_TRUE(m.Enabled(C::Label1, 43));
  EXPECT_TRUE(m.Enabled(C::Label11));
  for (int e : {40, 42, 38}) EXPECT_FALSE(m.Enabled(C::Label1, e)) << e;
  for (int n : {275, 276, 277, 201}) {
    EXPECT_EQ(m.Texto(n), "") << n;
    EXPECT_FALSE(m.TxtValor(n).enabled) << n;
  }
  // -1 is no answer at all, not No (0): the other question is emptied as well as disabled.
  EXPECT_EQ(m.Opcion(C::OptHidrocarburos), -1);
  EXPECT_FALSE(m.Enabled(C::OptHidrocarburos, 0));
  EXPECT_FALSE(m.Enabled(C::OptHidrocarburos, 1));
  EXPECT_FALSE(m.Enabled(C::Label1, 41));
  // SSTab3's tabs are switched by visibility, tab 4 for mining and 5 for hydrocarbons, while
  // SSTab1's are switched by being enabled.
  EXPECT_TRUE(m.TabVisible(C::SSTab3, 4));
  EXPECT_FALSE(m.TabVisible(C::SSTab3, 5));
  EXPECT_FALSE(m.Enabled(C::SSTab1, 2));
  EXPECT_FALSE(m.Enabled(C::SSTab1, 3));
  EXPECT_EQ(m.Opcion(C::OptBeneficiosTrib), -1);
  EXPECT_FALSE(m.Enabled(C::OptBeneficiosTrib, 1));
  EXPECT_EQ(m.ComboListIndex(C::cboBeneficiosTrib), -1);
  EXPECT_FALSE(m.Enabled(C::cboBeneficiosTrib));
  for (int e : {6, 9, 35, 36}) EXPECT_FALSE(m.Enabled(C::Label1, e)) << e;
  // No annex carries REI: box 142 is emptied and closed.
  EXPECT_EQ(m.Texto(142), "");
  EXPECT_FALSE(m.TxtValor(142).enabled);
}

TEST_F(Regimenes, HydrocarbonsSiLeavesTheCreditsTabOpen) {
  m.SeleccionaOpcion(C::OptMineria, 1);
  m.SetTexto(228, "3");
  // Mining had disabled this question and both tabs of SSTab1. The option is set through the
  // model, which takes it all the same, and the handler has to open tab 3 again itself.
  m.SeleccionaOpcion(C::OptHidrocarburos, 1);
  EXPECT_FALSE(m.Enabled(C::SSTab1, 2));
  EXPECT_TRUE(m.Enabled(C::SSTab1, 3));
  EXPECT_EQ(m.Texto(228), "");
  EXPECT_FALSE(m.TxtValor(228).enabled);
  EXPECT_EQ(m.Opcion(C::OptMineria), -1);
  EXPECT_FALSE(m.Enabled(C::OptMineria, 1));
  EXPECT_FALSE(m.TabVisible(C::SSTab3, 4));
  EXPECT_TRUE(m.TabVisible(C::SSTab3, 5));
  for (int n : {275, 276, 277}) EXPECT_TRUE(m.TxtValor(n).enabled) << n;
}

TEST_F(Regimenes, NoReopensTheOtherQuestionAndTheTaxTabsButNotTheBenefits) {
  m.SeleccionaOpcion(C::OptMineria, 1);
  m.SetTexto(228, "3");
  m.SetTexto(238, "1");
  // The first round changes the option from 1 to 0. In the second it already stands at 0, so the
  // click is sent straight to the controller.
  for (int vez = 0; vez < 2; ++vez) {  // "No" again gives the same
    if (vez == 0) m.SeleccionaOpcion(C::OptMineria, 0);
    else form.controlador().Dispara(C::OptMineria, Evento::Click, 0);
    EXPECT_EQ(m.Texto(228), "");
    EXPECT_EQ(m.Texto(238), "");
    EXPECT_FALSE(m.TxtValor(228).enabled);
    EXPECT_FALSE(m.Enabled(C::Label1, 43));
    EXPECT_FALSE(m.Enabled(C::Label11)) << "box 238's label";
    EXPECT_TRUE(m.Enabled(C::OptHidrocarburos, 0));
    EXPECT_TRUE(m.Enabled(C::OptHidrocarburos, 1));
    EXPECT_TRUE(m.Enabled(C::Label1, 41));
    EXPECT_TRUE(m.Enabled(C::SSTab1, 2));
    EXPECT_TRUE(m.Enabled(C::SSTab1, 3));
    EXPECT_FALSE(m.TabVisible(C::SSTab3, 4));
    // Yes closed the benefits question, and No leaves it closed although it opens the tabs and the
    // other regime's question again.
    EXPECT_FALSE(m.Enabled(C::OptBeneficiosTrib, 1));
  }
}

TEST_F(Regimenes, Box142StaysAsItIsWhileLoadingOrWhenAnAnnexCarriesRei) {
  // Each case sets one of the two conditions, which shows that either is enough to keep the 500.
  // With neither, the same kind of answer empties and closes the box, as the first test shows.
  for (const auto& [cargando, rei] : {std::pair{true, false}, std::pair{false, true}}) {
    // A new form for each case, so the option chosen in the first does not carry over to the
    // second.
    Formulario911 f{nullptr};
    f.m.SetTexto(142, "500");
    gbReiAnexos = rei;
    f.m.bCargando = cargando;
    f.m.SeleccionaOpcion(C::OptHidrocarburos, 1);
    EXPECT_EQ(f.m.Texto(142), "500");
    EXPECT_TRUE(f.m.TxtValor(142).enabled);
  }
}

TEST_F(Regimenes, AnIndexOtherThanYesOrNoDoesNothing) {
  // Dispara returns true even so: the click is accepted, but index 2 changes none of the state
  // checked here, which is still open as in a new form.
  EXPECT_TRUE(form.controlador().Dispara(C::OptMineria, Evento::Click, 2));
  EXPECT_TRUE(m.TxtValor(228).enabled);
  EXPECT_TRUE(m.Enabled(C::SSTab1, 2));
}

// ---- The annex lists ----

class AnexosMineria : public prueba::BaseDeclaracion {
 protected:
  // The base class goes first because the form is built on its database.
  void SetUp() override {
    prueba::BaseDeclaracion::SetUp();
    gbReiAnexos = false;
    form = std::make_unique<Formulario911>(&db());
    form->m.sRuc = kRuc;
    form->m.iAccion = 1;
    // Lista reads the grids by this key, so it must name the same taxpayer, period and form as the
    // rows the helpers insert.
    form->f.clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");  // as the opening sets it
    // Option 0 is what puts "1" in the third parameter of a detail call; with option 1 it is "0".
    form->m.SeleccionaOpcion(C::OptContMonExt, 0);  // the REI switch is on
    // Takes the place of the annex window: it records the request and returns respuesta as it
    // stands at the time of the call, so a test can change the answer between two buttons.
    form->controlador().abreDetalle = [this](const PeticionDetalle& p) {
      pedidos.push_back(p);
      return respuesta;
    };
  }
  void TearDown() override { gbReiAnexos = false; }

  // An amount left out is stored as null. Null, "" and "0" must be kept apart here, since a stored
  // 0 counts as an REI amount and the other two do not.
  struct Concesion {
    int anexo;
    std::string numero;
    jet::Value fisco{}, contrib{}, itan{}, reiPositivo{}, reiNegativo{}, actualizacion{};
  };
  // The taxpayer can be changed, to add a row that the buttons must leave alone.
  void Mineria(const Concesion& c, const std::string& ruc = kRuc) {
    db().Execute("INSERT INTO TMPF913MINERIA (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_concesion, "
                 "mto_sld_fa_fis, mto_sld_fa_con, mto_sld_itan_na, mto_rei_positi, mto_rei_negati, mto_act_saldo) "
                 "VALUES (6, ?, '2009', '0917', ?, ?, ?, ?, ?, ?, ?, ?)",
                 {ruc, c.anexo, c.numero, c.fisco, c.contrib, c.itan, c.reiPositivo, c.reiNegativo, c.actualizacion});
  }
  // Without the last argument the REI amount is null, which is a lot without REI.
  void Lote(int anexo, const std::string& numero, jet::Value renta = {}, jet::Value rei = {}) {
    db().Execute("INSERT INTO TMPF913HIDROCAR (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_lote, "
                 "mto_imp_renta, mto_rei_positi) VALUES (6, ?, '2009', '0917', ?, ?, ?, ?)",
                 {kRuc, anexo, numero, renta, rei});
  }
  // The rows hold an annex and a number but nothing that says which regime they belong to; a
  // concession and a lot of the same number therefore share them.
  void AdicionYDeduccion(int anexo, const std::string& numero) {
    for (const char* tabla : {"TMPF915ADMINH", "TMPF915DEMINH"})
      db().Execute(std::string("INSERT INTO ") + tabla +
                       " (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, num_conc_lote) "
                       "VALUES (6, ?, '2009', '0917', ?, ?)",
                   {kRuc, anexo, numero});
  }
  // Gives each row as annex:number, in that order, as in "2:C2". It does not filter by taxpayer,
  // so another taxpayer's rows show up too.
  std::vector<std::string> Numeros(const std::string& tabla, const std::string& columna) {
    std::vector<std::string> out;
    for (auto rs = db().OpenSnapshot("SELECT nro_anexo, " + columna + " FROM " + tabla + " ORDER BY 1, 2");
         !rs.Eof(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().toText() + ":" + rs.Fields(1).Value().toText());
    return out;
  }
  // Sets the grid's current row directly and then clicks. Without a row given it is -1, no current
  // row, which is enough for adding or for refreshing the totals.
  void Boton(Control boton, int indice, int fila = -1) {
    Control grilla = boton == C::cmdMineria ? C::grdMineria : C::grdHidrocarburos;
    form->controlador().fila[grilla] = fila;
    form->controlador().Click(boton, indice);
  }
  // The current row of the list as the window reports it: the list read first, as the opening
  // binds it.
  void Lista(Control boton) {
    // Call this after inserting the rows and before a button that works on a current row, because
    // the row number is a position in the list as it was last read.
    ControlDatos& dta = boton == C::cmdMineria ? form->datos.dtaMineria : form->datos.dtaHidrocarburos;
    RefrescaGrilla(db(), boton == C::cmdMineria ? "TMPF913MINERIA" : "TMPF913HIDROCAR", form->f.clave, dta);
    form->m.AlgunCambio = false;  // what the buttons do starts from an unmodified declaration
  }

  std::unique_ptr<Formulario911> form;
  std::vector<PeticionDetalle> pedidos;
  // An empty text and a null differ: null stands for a window that did not open.
  jet::Value respuesta{""};  // the annex window ran (it returns nothing)
};

TEST_F(AnexosMineria, ANewConcessionIsNumberedAfterTheHighestAnnex) {
  struct Caso {
    const char* que;
    const char* c228;
    std::vector<int> anexos;
    std::string elemento0, elemento3;
  };
  // The first element is the highest annex, or 0 with none: annexes 1 and 3 give "3", not the
  // count 2. The last is "True" when box 228 holds a number above 0 and annex 0 is not there yet,
  // so "3" with no rows gives "True" and "3" with annex 0 gives "False".
  const std::vector<Caso> casos = {
      {"concessions without agreement announced, none yet", "3", {}, "0", "True"},
      {"their annex exists", "3", {0}, "0", "False"},
      {"none announced, two with agreement", "", {1, 2}, "2", "False"},
      {"none announced, annex 0 and one more", "0", {0, 1}, "1", "False"},
      {"a count that is no number counts 0", "abc", {}, "0", "False"},
      {"a deleted annex leaves its number free, not the highest", "", {1, 3}, "3", "False"},
  };
  for (const Caso& k : casos) {
    // The cases share one form and one database, so the rows and the recorded requests are cleared
    // in each round.
    db().Execute("DELETE FROM TMPF913MINERIA");
    for (int a : k.anexos) Mineria({a, "C" + std::to_string(a)});
    pedidos.clear();
    form->m.SetTexto(228, k.c228);
    Boton(C::cmdMineria, 0);
    // Stops the test here if no request came, since the first one is read next.
    ASSERT_EQ(pedidos.size(), 1u) << k.que;
    const PeticionDetalle& p = pedidos[0];
    EXPECT_EQ(p.sObjeto, "frmDetalleMineras") << k.que;
    EXPECT_EQ(p.iAccion, 1) << k.que;
    EXPECT_EQ(p.sRuc, kRuc) << k.que;
    // In order: the highest annex, the concession's number (empty for a new one), the REI switch
    // and whether this is the annex without agreement.
    EXPECT_EQ(p.parametros, (std::vector<std::string>{k.elemento0, "", "1", k.elemento3})) << k.que;
  }
}

TEST_F(AnexosMineria, ModifyingOpensTheCurrentAnnexAndSaysWhichIsTheOneWithoutAgreement) {
  Mineria({0, "C0"});
  Mineria({2, "C2"});
  Lista(C::cmdMineria);
  form->m.SeleccionaOpcion(C::OptContMonExt, 1);  // foreign currency: no REI
  Boton(C::cmdMineria, 1, 0);
  Boton(C::cmdMineria, 1, 1);
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].iAccion, 2);
  // When modifying, the first two elements are the row's own annex and number instead of the
  // highest annex and a blank. "True" now goes with annex 0.
  EXPECT_EQ(pedidos[0].parametros, (std::vector<std::string>{"0", "C0", "0", "True"}));
  EXPECT_EQ(pedidos[1].parametros, (std::vector<std::string>{"2", "C2", "0", "False"}));
  // The declaration counts as modified when the window changed rows, not for the total it
  // hands back: one left without a change, and one that did not open, leave it as it was.
  form->m.AlgunCambio = false;
  Boton(C::cmdMineria, 1, 0);
  EXPECT_FALSE(form->m.AlgunCambio) << "a window that changed nothing";
  respuesta = jet::Value();
  Boton(C::cmdMineria, 1, 0);
  EXPECT_FALSE(form->m.AlgunCambio);
  respuesta = jet::Value("");
  // The answer is the same empty text as in the call that changed nothing, so the mark can only
  // come from the row altered while the window was open.
  form->controlador().abreDetalle = [this](const PeticionDetalle& p) {
    pedidos.push_back(p);
    db().Execute("UPDATE TMPF913MINERIA SET mto_tot_activo = '10' WHERE nro_concesion = 'C2'");
    return respuesta;
  };
  Boton(C::cmdMineria, 1, 1);
  EXPECT_TRUE(form->m.AlgunCambio) << "a window that changed its annex";
  // No current row: nothing opens.
  Boton(C::cmdMineria, 1, -1);
  // Two openings, then one unchanged, one that did not open and one that changed its row make 5;
  // the press without a row adds none.
  EXPECT_EQ(pedidos.size(), 5u);
}

TEST_F(AnexosMineria, AnEmptyListRefusesModifyingAndDeleting) {
  // These presses have no current row either, yet the message is the one for an empty list: that
  // check comes before the one for a selected row.
  host_.ExpectExact("No existen concesiones para modificar.", "Error", ui::vbCritical);
  host_.ExpectExact("No existen concesiones para eliminar.", "Error", ui::vbCritical);
  host_.ExpectExact("No existen lotes para modificar.", "Error", ui::vbCritical);
  host_.ExpectExact("No existen lotes para eliminar.", "Error", ui::vbCritical);
  Boton(C::cmdMineria, 1);
  Boton(C::cmdMineria, 2);
  Boton(C::cmdHidrocarburos, 1);
  Boton(C::cmdHidrocarburos, 2);
  EXPECT_TRUE(pedidos.empty());
  // The totals were refreshed all the same.
  EXPECT_EQ(form->m.TextoControl(C::txtSaldoFavorFisco), "0");
  EXPECT_EQ(form->m.TextoControl(C::txtTotalHidrocar), "0");
}

TEST_F(AnexosMineria, DeletingAConcessionRemovesItInEveryAnnexWithItsAdditionsAndDeductions) {
  // The quote and the semicolon in the number would break a statement that had it pasted in as
  // text.
  Mineria({1, "O'C;1"});
  Mineria({2, "O'C;1"});
  Mineria({2, "C2"});
  AdicionYDeduccion(1, "O'C;1");
  AdicionYDeduccion(2, "C2");
  // A hydrocarbon lot of the same number: its additions and deductions go by the number too
  // (the tables are shared by both regimes), the lot itself stays.
  Lote(7, "O'C;1");
  AdicionYDeduccion(7, "O'C;1");
  Mineria({1, "O'C;1"}, prueba::kRucOtro);  // another taxpayer's row stays
  Lista(C::cmdMineria);

  // No current row: refused, nothing asked.
  host_.ExpectExact("Tiene que seleccionar registro a eliminar.", "Error", ui::vbCritical);
  Boton(C::cmdMineria, 2, -1);
  // Declined: nothing goes.
  host_.ExpectExact("Desea eliminar los datos de la concesión ?", std::string(kTituloFrm911),
                    ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, ui::vbNo);
  Boton(C::cmdMineria, 2, 0);
  // Three rows of this taxpayer and one of the other.
  EXPECT_EQ(Cuenta("TMPF913MINERIA"), 4);
  EXPECT_FALSE(form->m.AlgunCambio);

  host_.Expect("Desea eliminar los datos de la concesión ?", ui::vbYes);
  Boton(C::cmdMineria, 2, 0);
  // Both annexes of the deleted number are gone, 1 and 2. The "1:O'C;1" left is the other
  // taxpayer's, which the lookup by number confirms.
  EXPECT_EQ(Numeros("TMPF913MINERIA", "nro_concesion"), (std::vector<std::string>{"1:O'C;1", "2:C2"}));
  EXPECT_EQ(db().Lookup("SELECT doc_id_d FROM TMPF913MINERIA WHERE nro_concesion = ?", {"O'C;1"}).toText(),
            prueba::kRucOtro);
  // The rows of annex 7 went too, though they were added with the lot: the number decides here,
  // not the annex.
  EXPECT_EQ(Numeros("TMPF915ADMINH", "num_conc_lote"), (std::vector<std::string>{"2:C2"}));
  EXPECT_EQ(Numeros("TMPF915DEMINH", "num_conc_lote"), (std::vector<std::string>{"2:C2"}));
  EXPECT_EQ(Numeros("TMPF913HIDROCAR", "nro_lote"), (std::vector<std::string>{"7:O'C;1"}));
  EXPECT_TRUE(form->m.AlgunCambio);
}

TEST_F(AnexosMineria, AFailingDeleteIsReportedAndRemovesNothing) {
  Mineria({1, "C1"});
  AdicionYDeduccion(1, "C1");
  Lista(C::cmdMineria);
  // Without this table one of the deletes must fail. The concession and its addition still being
  // there shows that the deletes stand or fall together.
  db().Execute("DROP TABLE TMPF915DEMINH");
  host_.Expect("Desea eliminar los datos de la concesión ?", ui::vbYes);
  host_.Expect("Error Número : ");
  Boton(C::cmdMineria, 2, 0);
  EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
  EXPECT_EQ(Cuenta("TMPF913MINERIA"), 1);
  EXPECT_EQ(Cuenta("TMPF915ADMINH"), 1);
  EXPECT_FALSE(form->m.AlgunCambio);
}

TEST_F(AnexosMineria, TheMiningTotalsAndTheBalanceUpdateOfBox142) {
  struct Caso {
    const char* que;
    std::vector<Concesion> filas;
    std::string fisco, contrib, itan;
    bool rei;
    std::string c142;
  };
  // Amounts are summed over the rows: 12000 and 345 give "12,345", while the ITAN total is shown
  // without separators. Box 142 adds the updates of rows with an REI amount only: 2.5 and 3.5 give
  // 6, where rounding halves up would give 7, and the 100 of row C, which has none, is left out.
  // The last case passes 2,147,483,647.
  const std::vector<Caso> casos = {
      {"no rows", {}, "0", "0", "0", false, ""},
      {"totals, no REI", {{1, "A", "12000", "1000", "12000"}, {2, "B", "345", "234", "345", "", {}, "9"}},
       "12,345", "1,234", "12345", false, ""},
      {"a stored 0 is an REI amount; halves to the even unit",
       {{1, "A", {}, {}, {}, "0", {}, "2.5"}, {2, "B", {}, {}, {}, {}, "7", "3.5"}, {3, "C", {}, {}, {}, {}, {}, "100"}},
       "0", "0", "0", true, "6"},
      {"REI without balance updates shows nothing", {{1, "A", {}, {}, {}, "5", {}, ""}}, "0", "0", "0", true, ""},
      {"a sum beyond 32 bits",
       {{1, "A", {}, {}, {}, "1", {}, "2000000000"}, {2, "B", {}, {}, {}, "1", {}, "2000000000"}},
       "0", "0", "0", true, "4,000,000,000"},
  };
  for (const Caso& k : casos) {
    db().Execute("DELETE FROM TMPF913MINERIA");
    for (const Concesion& c : k.filas) Mineria(c);
    Modelo& m = form->m;
    // A case without REI leaves the box empty, locked and disabled, so each round starts from a
    // filled and open one.
    m.SetTexto(142, "77");
    m.SetLocked(142, false);
    m.SetEnabled(142, true);
    // Starts from the opposite of what is expected, so the check fails if the button does not
    // write the flag.
    gbReiAnexos = !k.rei;
    Boton(C::cmdMineria, 3);  // no action: the totals only
    EXPECT_EQ(m.TextoControl(C::txtSaldoFavorFisco), k.fisco) << k.que;
    EXPECT_EQ(m.TextoControl(C::txtSaldoFavorContrib), k.contrib) << k.que;
    EXPECT_EQ(m.TextoControl(C::txtTotalSaldoItanNoAplicado), k.itan) << k.que;
    EXPECT_EQ(gbReiAnexos, k.rei) << k.que;
    EXPECT_EQ(form->f.reiAnexos, k.rei) << k.que;
    EXPECT_EQ(m.Texto(142), k.c142) << k.que;
    EXPECT_EQ(m.TxtValor(142).enabled, k.rei) << k.que;  // REI leaves its state as it was
    EXPECT_EQ(m.TxtValor(142).locked, !k.rei) << k.que;
  }
}

TEST_F(AnexosMineria, ANewLotIsNumberedAfterTheHighestAndToldWhetherOtherContractsHaveLosses) {
  struct Caso {
    const char *c275, *c276, *c277;
    std::vector<int> anexos;
    std::string elemento0, perdida;
  };
  // The loss flag is "1" with a number above 0 in box 275 or 276; box 277 alone gives "0", and so
  // does a text that is no number. As with concessions, annexes 1 and 4 give "4".
  const std::vector<Caso> casos = {
      {"", "2", "", {}, "0", "1"},     {"", "", "4", {1}, "1", "0"},   {"3", "", "", {1, 2}, "2", "1"},
      {"abc", "", "", {2}, "2", "0"},  {"", "", "", {1, 4}, "4", "0"},
  };
  for (const Caso& k : casos) {
    db().Execute("DELETE FROM TMPF913HIDROCAR");
    for (int a : k.anexos) Lote(a, "L" + std::to_string(a));
    pedidos.clear();
    form->m.SetTexto(275, k.c275);
    form->m.SetTexto(276, k.c276);
    form->m.SetTexto(277, k.c277);
    Boton(C::cmdHidrocarburos, 0);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].sObjeto, "frmDetalleHidrocarburos");
    EXPECT_EQ(pedidos[0].iAccion, 1);
    EXPECT_EQ(pedidos[0].parametros, (std::vector<std::string>{k.elemento0, "", "1", k.perdida}));
  }
}

TEST_F(AnexosMineria, DeletingALotAsksEvenWithoutACurrentRowAndRemovesItsRows) {
  Lote(1, "L1", "1000");
  Lote(2, "L2", "234");
  AdicionYDeduccion(1, "L1");
  Lista(C::cmdHidrocarburos);
  host_.Expect("Desea eliminar los datos del lote ?", ui::vbYes);
  // Unlike a concession, a lot is asked about before the row is looked at, so the Yes is given and
  // still deletes nothing. The total is refreshed even so: 1000 and 234 give "1,234".
  Boton(C::cmdHidrocarburos, 2, -1);  // nothing selected: nothing goes
  EXPECT_EQ(Cuenta("TMPF913HIDROCAR"), 2);
  EXPECT_EQ(form->m.TextoControl(C::txtTotalHidrocar), "1,234");

  host_.Expect("Desea eliminar los datos del lote ?", ui::vbYes);
  Boton(C::cmdHidrocarburos, 2, 0);
  EXPECT_EQ(Numeros("TMPF913HIDROCAR", "nro_lote"), (std::vector<std::string>{"2:L2"}));
  EXPECT_EQ(Cuenta("TMPF915ADMINH"), 0);
  EXPECT_EQ(Cuenta("TMPF915DEMINH"), 0);
  EXPECT_EQ(form->m.TextoControl(C::txtTotalHidrocar), "234");
}

TEST_F(AnexosMineria, AHydrocarbonLotWithReiOpensBox142ForTyping) {
  Modelo& m = form->m;
  // No REI amount is given, so the list alone must clear and close the box.
  Lote(1, "L1", "10");
  m.SetTexto(142, "55");
  Boton(C::cmdHidrocarburos, 3);
  EXPECT_FALSE(gbReiAnexos);
  EXPECT_EQ(m.Texto(142), "");
  EXPECT_TRUE(m.TxtValor(142).locked);
  EXPECT_FALSE(m.TxtValor(142).enabled);
  EXPECT_EQ(m.TxtValor(142).fondo, Fondo::Boton);

  // The REI amount is a stored "0", which counts as REI, and one such lot among the two is enough.
  Lote(2, "L2", "10", "0");
  m.SetTexto(142, "55");
  Boton(C::cmdHidrocarburos, 3);
  EXPECT_TRUE(gbReiAnexos);
  // The typed 55 is kept, where a mining annex with REI would put the sum of its balance updates
  // in its place.
  EXPECT_EQ(m.Texto(142), "55");
  EXPECT_FALSE(m.TxtValor(142).locked);
  EXPECT_TRUE(m.TxtValor(142).enabled);
  EXPECT_EQ(m.TxtValor(142).fondo, Fondo::Blanco);
}

}  // namespace
