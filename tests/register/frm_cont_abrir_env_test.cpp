// The list of sent copies: its three modes, columns and rows, registering the order number,
// viewing, recovering and deleting a copy.
#include "frm_cont_abrir_env.h"

#include <gtest/gtest.h>

#include "cutilitario.h"
#include "registro_prueba.h"
#include "volcado.h"

namespace {

using namespace registro_prueba;

// Checks the list of sent copies against four seeded headers, one of which belongs to another
// user. The window takes its mode from the globals giOpcionMenu and gbRecupera, so they must be
// set before Form_Load; Abre does both for the shared window w_. The tests then press buttons or
// move the grid's row and compare what comes out: openings recorded in aperturas_, messages
// announced beforehand on host_, the status bar barra_ and the database itself. Setting alAbrir_
// lets a test change the database during an opening, as the user would in the opened declaration.
class FrmContAbrirEnvTest : public RegistroPrueba {
 protected:
  void SetUp() override {
    RegistroPrueba::SetUp();
    goUtil = std::make_unique<cUtilitario>();
    // Inserted in a different order from the one the rows must appear in, so the sorting has to
    // come from the list.
    CabeceraEnviada(Enviada(kRucC, "001"), 1234567, {2010, 3, 1}, "C-1");
    CabeceraEnviada(Enviada(kRucA, "001"), 111, {2010, 2, 10}, "A-1");
    // A null order number and a control number with blanks around it: the grid shows them as ""
    // and " A-2 ", while an opening receives the trimmed "A-2".
    CabeceraEnviada(Enviada(kRucA, "002"), jet::Value(), {2010, 4, 20}, " A-2 ");
    CabeceraEnviada(Enviada(kRucB, "001"), 222, {2010, 1, 5}, "B-1");  // of O'BRIEN
    RegistraFrm911(&w_);
  }
  void Abre(std::int16_t opcion, bool recupera = false) {
    giOpcionMenu = opcion;
    gbRecupera = recupera;
    w_.Form_Load();
  }
  std::string Celda(int fila, int columna) const { return w_.grdContrib->CellText(fila, columna); }

  FrmContAbrirEnv w_;
};

TEST_F(FrmContAbrirEnvTest, TheModeComesFromTheMenuAndTheRecoverFlag) {
  const struct {
    std::int16_t opcion;
    bool recupera;
    FrmContAbrirEnv::Modo modo;
    const char* caption;
    const char* prompt;
    const char* accion;
    bool visualizar;
  } modos[] = {
      {1, false, FrmContAbrirEnv::Modo::Registrar, "Registrar número de orden",
       "Seleccione la Declaración en la que desea registrar el número de orden asignado por KOBAL :", "&Registrar",
       false},
      {3, false, FrmContAbrirEnv::Modo::Eliminar, "Eliminar Declaraciones Enviadas",
       "Seleccione la Declaración que desea eliminar :", "&Eliminar", false},
      {1, true, FrmContAbrirEnv::Modo::Recuperar, "Recuperar Declaraciones Enviadas",
       "Seleccione la Declaración que desea recuperar :", "&Recuperar", true},
  };
  // Options 1 and 3 alone give Registrar and Eliminar; option 1 with the recover flag gives
  // Recuperar. Each case loads a window of its own, so no text can be left over from the previous
  // mode.
  for (const auto& m : modos) {
    SCOPED_TRACE(m.caption);
    giOpcionMenu = m.opcion;
    gbRecupera = m.recupera;
    FrmContAbrirEnv w;
    w.Form_Load();
    EXPECT_EQ(w.modo(), m.modo);
    EXPECT_EQ(w.windowTitle().toStdString(), m.caption);
    EXPECT_EQ(w.Label1[0]->Caption(), m.prompt);
    EXPECT_EQ(w.CmdOpciones[0]->Caption(), m.accion);
    EXPECT_EQ(w.CmdOpciones[2]->Caption(), "&Visualizar");
    // The window is not shown here, so Visible() has to report the button's own setting and not
    // whether it is on screen.
    EXPECT_EQ(w.CmdOpciones[2]->Visible(), m.visualizar);
    EXPECT_EQ(w.Frame1->Caption(), "Declaraciones Enviadas");
    EXPECT_EQ(w.HelpContextID, 1023);
  }
}

TEST_F(FrmContAbrirEnvTest, EachModeOpensWideEnoughForEveryShownColumn) {
  for (const auto& [opcion, recupera] : {std::pair<std::int16_t, bool>{1, false}, {3, false}, {1, true}}) {
    SCOPED_TRACE(testing::Message() << opcion << " " << recupera);
    giOpcionMenu = opcion;
    gbRecupera = recupera;
    FrmContAbrirEnv w;
    w.Form_Load();
    w.show();
    EXPECT_TRUE(MuestraSusColumnas(w, *w.grdContrib));
    w.hide();
  }
}

TEST_F(FrmContAbrirEnvTest, ColumnsAndTheUsersCopiesTheLatestFirst) {
  // A known value that the check after the row change can find untouched.
  barra_.setEsruc(0);
  Abre(1);
  const struct {
    const char* caption;
    int ancho;
  } columnas[] = {{"RUC", 2249},      {"Razón Social", 4763}, {"Periodo", 1402}, {"Formulario", 1667},
                  {"N. Orden", 1455}, {"Fecha Env.", 1720},   {"Control", 1402}, {"Correl", 1138}};
  ASSERT_EQ(w_.grdContrib->ColumnCount(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(w_.grdContrib->Columns(i).Caption(), columnas[i].caption);
    EXPECT_EQ(w_.grdContrib->Columns(i).Width(), columnas[i].ancho);
    // Only the last column, the copy's CORREL, is hidden. Its text can still be read from the
    // cells, which is how the rows below are told apart.
    EXPECT_EQ(w_.grdContrib->isColumnHidden(i), i == 7) << i;
  }
  // The date orders only the copies of one taxpayer: C-1 of 1 March comes after A-1 of 10
  // February, although it is later. B-1 is missing because its taxpayer belongs to the other user.
  const std::vector<std::vector<std::string>> filas = {
      {kRucA, "ALFA S.A.", "2009", "0917", "", "20/04/2010", " A-2 ", "002"},
      {kRucA, "ALFA S.A.", "2009", "0917", "111", "10/02/2010", "A-1", "001"},
      {kRucC, "GAMMA E.I.R.L.", "2009", "0917", "1234567", "01/03/2010", "C-1", "001"},
  };
  ASSERT_EQ(w_.grdContrib->RowCount(), 3);
  for (int f = 0; f < 3; ++f)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(Celda(f, c), filas[f][c]) << f << "," << c;
  EXPECT_TRUE(w_.grdContrib->Enabled());
  // Loading makes the first row current and fills the bar without a click; SetRow then has to
  // update it in the same way.
  EXPECT_EQ(barra_.numdoc(), kRucA);
  EXPECT_EQ(barra_.razonsocial(), "ALFA S.A.");
  w_.grdContrib->SetRow(2);
  EXPECT_EQ(barra_.numdoc(), kRucC);
  EXPECT_EQ(barra_.esruc(), 0) << "this list leaves the RUC flag alone";

  w_.CmdOpciones[1]->click();
  EsperaSalida(w_);
}

TEST_F(FrmContAbrirEnvTest, RegisterOpensTheCopyAndShowsTheNewOrderNumber) {
  Abre(1);
  w_.grdContrib->SetRow(1);
  // Stands for the user typing an order number in the opened declaration. The cell read after the
  // click was 111 at load, so 98765432 shows that the list was read again.
  alAbrir_ = [this] {
    db().Execute("UPDATE HCAB SET NORDEN = 98765432 WHERE DOC_ID_D = ? AND CORREL = '001'", {kRucA});
  };
  w_.CmdOpciones[0]->click();
  ASSERT_EQ(aperturas_.size(), 1u);
  EXPECT_EQ(aperturas_[0], (Apertura{1, kRucA, "ALFA S.A.", true, "001", "A-1", false})) << "the list is disabled";
  EXPECT_TRUE(w_.isEnabled());
  EXPECT_EQ(w_.grdContrib->Row(), 1);
  EXPECT_EQ(Celda(1, 4), "98765432");

  // A double click is the same action.
  w_.grdContrib->SetRow(0);
  // Emitting the signal skips the mouse press that would make the row current, hence the SetRow(0)
  // before it.
  emit w_.grdContrib->doubleClicked(w_.grdContrib->model()->index(0, 0));
  ASSERT_EQ(aperturas_.size(), 2u);
  EXPECT_EQ(aperturas_[1], (Apertura{1, kRucA, "ALFA S.A.", true, "002", "A-2", false}));
}

TEST_F(FrmContAbrirEnvTest, ViewOpensTheCopyWithTheListEnabled) {
  Abre(1, true);
  w_.grdContrib->SetRow(2);
  w_.CmdOpciones[2]->click();
  ASSERT_EQ(aperturas_.size(), 1u);
  // The last value is true here and false when registering: viewing leaves the list enabled during
  // the opening.
  EXPECT_EQ(aperturas_[0], (Apertura{1, kRucC, "GAMMA E.I.R.L.", true, "001", "C-1", true}));
  EXPECT_EQ(w_.grdContrib->Row(), 2);
}

TEST_F(FrmContAbrirEnvTest, RecoverShowsTheCopyInTheRecoveryWindow) {
  // SetUp already wrote this copy's header, hence the false. The 3 is the row count that Todas
  // expects in the working tables after the recovery.
  Declaracion(Enviada(kRucA, "001"), 1, 3, false);
  Abre(1, true);
  w_.grdContrib->SetRow(1);
  std::vector<std::string> mostrado;
  bool listaHabilitada = true;
  // Must exist before the click, because the recovery window comes up and is closed again within
  // it. "&Recuperar" leaves that window open, so the callback also has to press "&Salir".
  AlMostrar recuperar("FrmRecuperar", [&](QDialog& d) {
    auto& r = static_cast<FrmRecuperar&>(d);
    mostrado = {r.TxtRuc->Text(), r.TxtRazon->Text(), r.TxtNOrden->Text(), r.TxtFechaE->Text()};
    listaHabilitada = w_.isEnabled();
    r.CmdGrabar->click();
    r.CmdCancelar->click();
  });
  host_.ExpectExact("Se termino de recuperar la información satisfactoriamente.", "Recuperar Declaración",
                    ui::vbExclamation);
  w_.CmdOpciones[0]->click();
  EXPECT_EQ(recuperar.veces(), 1);
  EXPECT_EQ(mostrado, (std::vector<std::string>{kRucA, "ALFA S.A.", "111", "10/02/2010"}));
  // The list is disabled while the recovery window is up and enabled again by the time the click
  // returns.
  EXPECT_FALSE(listaHabilitada);
  EXPECT_TRUE(w_.isEnabled());
  EXPECT_EQ(w_.grdContrib->Row(), 1);
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucA)), Todas(Trabajo(kRucA), 3));
  EXPECT_EQ(db().Lookup("SELECT ESTADO FROM CAB WHERE DOC_ID_D = ?", {kRucA}).toInt(), 9);
  EXPECT_TRUE(aperturas_.empty());
}

TEST_F(FrmContAbrirEnvTest, DeleteRemovesOneCopyFromEveryHistoryTable) {
  Declaracion(Enviada(kRucA, "001"), 1, 2, false);
  Declaracion(Enviada(kRucA, "002"), 1, 2, false);
  Declaracion(Trabajo(kRucA));
  Abre(3);
  // Row 1 is copy 001, as the later 002 comes first. The answer No must leave this row current, or
  // the Yes that follows would delete something else.
  w_.grdContrib->SetRow(1);
  const std::string pregunta = "¿Confirma que va a eliminar la declaración seleccionada?";
  Elimina(w_.CmdOpciones[0], pregunta, "Eliminar Declaraciones Enviadas", ui::vbNo);
  Elimina(w_.CmdOpciones[0], pregunta, "Eliminar Declaraciones Enviadas", ui::vbYes);
  EXPECT_EQ(FilasPorTabla(Enviada(kRucA, "001")), Todas(Enviada(kRucA, "001"), 0));
  EXPECT_EQ(FilasPorTabla(Enviada(kRucA, "002")), Todas(Enviada(kRucA, "002"), 2));
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucA)), Todas(Trabajo(kRucA), 2));
  ASSERT_EQ(w_.grdContrib->RowCount(), 2);
  EXPECT_EQ(w_.grdContrib->Row(), 0);
  EXPECT_EQ(Celda(1, 0), kRucC);
}

TEST_F(FrmContAbrirEnvTest, AFailingDeleteIsShownAndTheListStaysAsItWas) {
  Declaracion(Enviada(kRucA, "002"), 1, 2, false);
  Abre(3);
  // The trigger makes one of the history tables refuse its delete. It is created before the dump
  // is taken, so equal dumps mean that whatever the deletion had already removed from other tables
  // came back.
  db().Execute("CREATE TRIGGER rehusa BEFORE DELETE ON HF909SOCIOS BEGIN SELECT RAISE(ABORT, 'rehusada'); END");
  const auto antes = testutils::Volcado(db());
  // The messages are announced in the order they appear: first the confirmation, matched by a
  // fragment, then the error with its whole text.
  host_.Expect("seleccionada", ui::vbYes);
  host_.ExpectExact(std::string(jet::kRuleRefused) + "\n 3000", "Error", ui::vbOKOnly);
  w_.CmdOpciones[0]->click();
  EXPECT_EQ(testutils::Volcado(db()), antes);
  EXPECT_EQ(w_.grdContrib->RowCount(), 3);
}

TEST_F(FrmContAbrirEnvTest, EmptyWhenLoadedTheGridIsDisabledAndNoActionDoesAnything) {
  gsUsuario = "NADIE";
  // Closes the recovery window should one appear, so that a failure shows up in the count at the
  // end instead of leaving the test waiting.
  AlMostrar recuperar("FrmRecuperar", [](QDialog& d) { d.accept(); });
  for (const auto& [opcion, recupera] : std::vector<std::pair<std::int16_t, bool>>{{1, false}, {3, false}, {1, true}}) {
    giOpcionMenu = opcion;
    gbRecupera = recupera;
    FrmContAbrirEnv w;
    w.Form_Load();
    EXPECT_FALSE(w.grdContrib->Enabled());
    w.CmdOpciones[0]->click();
    w.CmdOpciones[2]->click();
    EXPECT_TRUE(aperturas_.empty());
    w.CmdOpciones[1]->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(recuperar.veces(), 0);
}

}  // namespace
