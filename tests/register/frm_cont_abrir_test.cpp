// The list of working declarations: modes, rows and pictures, opening a declaration, deleting
// one, the status bar and the way out.
#include "frm_cont_abrir.h"

#include <gtest/gtest.h>

#include <QSize>
#include <QTest>

#include "registro_prueba.h"
#include "twips.h"
#include "volcado.h"

namespace {

using namespace registro_prueba;

// Checks the list of working declarations, which the window reads for the current user in
// Form_Load. The mode is handed over through SetMiembro as "iOpcion", 1 to modify and 3 to delete,
// and must be there before Form_Load runs. SetUp seeds five headers, four of them the user's own
// and each with a different ESTADO, and the tests rely on the rows coming out as taxpayers A, C, D
// and E. Actions are observed through aperturas_, the messages expected on host_, the status bar
// and the tables, with alAbrir_ changing the database during an opening.
class FrmContAbrirTest : public RegistroPrueba {
 protected:
  void SetUp() override {
    RegistroPrueba::SetUp();
    // Blanks at the end of the stored name: the status bar, the opening and the delete question
    // must all show it without them.
    db().Execute("UPDATE CONT SET NOMBRE = 'GAMMA E.I.R.L.  ' WHERE DOC_ID_D = ?", {kRucC});
    Contribuyente(kRucD, "DELTA S.A.", "ANA");
    Contribuyente(kRucE, "EPSILON S.A.", "ANA");
    Cabecera(Trabajo(kRucC), 1);
    Cabecera(Trabajo(kRucA), 0);
    Cabecera(Trabajo(kRucB), 9);  // of O'BRIEN
    Cabecera(Trabajo(kRucD), 9);
    Cabecera(Trabajo(kRucE), jet::Value());  // a header an assistant added
    RegistraFrm911(&w_);
  }
  void Abre(std::int16_t opcion) {
    w_.SetMiembro("iOpcion", opcion);
    w_.Form_Load();
  }
  std::string Ruc(int fila) const { return w_.grdContrib->CellValue(fila, 0); }

  static constexpr const char* kRucD = "20000000005";
  static constexpr const char* kRucE = "20000000006";
  FrmContAbrir w_;
};

TEST_F(FrmContAbrirTest, EachModeHasItsTextsAndTheUsersDeclarationsInOrder) {
  const struct {
    std::int16_t opcion;
    const char* caption;
    const char* prompt;
    const char* accion;
  } modos[] = {{1, "Modificar Declaraciones", "Seleccione la Declaración que desea modificar :", "&Modificar"},
               {3, "Eliminar Declaraciones", "Seleccione la Declaración que desea eliminar :", "&Eliminar"}};
  for (const auto& m : modos) {
    SCOPED_TRACE(m.opcion);
    FrmContAbrir w;
    w.SetMiembro("iOpcion", m.opcion);
    w.Form_Load();
    EXPECT_EQ(w.windowTitle().toStdString(), m.caption);
    EXPECT_EQ(w.Label1[0]->Caption(), m.prompt);
    EXPECT_EQ(w.CmdOpciones[0]->Caption(), m.accion);
    EXPECT_EQ(w.CmdOpciones[1]->Caption(), "&Salir");
    EXPECT_EQ(w.Frame1->Caption(), "Declaraciones Registradas");
    EXPECT_EQ(w.HelpContextID, 1022);
    ASSERT_EQ(w.grdContrib->RowCount(), 4);
    EXPECT_EQ(w.grdContrib->Row(), 0);
  }
}

// The columns together are wider than the grid's design width: the window opens wide enough
// for all of them, the state pictures at the right in view.
TEST_F(FrmContAbrirTest, EachModeOpensWideEnoughForEveryColumn) {
  for (std::int16_t opcion : {1, 3}) {
    SCOPED_TRACE(opcion);
    FrmContAbrir w;
    w.SetMiembro("iOpcion", opcion);
    w.Form_Load();
    w.show();
    EXPECT_TRUE(MuestraSusColumnas(w, *w.grdContrib));
    // A minimum width at least as large as the opening width is what keeps a restored size from
    // hiding columns.
    EXPECT_GE(w.minimumWidth(), w.width()) << "a remembered narrower place cannot narrow it";
    // 400 twips are a little over a quarter of an inch, at 1440 to the inch: the margin allowed
    // between the last button and the window's right edge.
    EXPECT_GE(w.CmdOpciones[1]->geometry().right(), w.width() - ui::TwipsToPixelsX(400)) << "the buttons keep to the right";
    w.hide();
  }
}

TEST_F(FrmContAbrirTest, ColumnsAndTheStateAsAPicture) {
  Abre(1);
  const struct {
    const char* caption;
    int ancho;
  } columnas[] = {{"RUC", 2196}, {"Razón Social", 4445}, {"Periodo", 1931}, {"Formulario", 2064}, {"", 1005}};
  ASSERT_EQ(w_.grdContrib->ColumnCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(w_.grdContrib->Columns(i).Caption(), columnas[i].caption);
    EXPECT_EQ(w_.grdContrib->Columns(i).Width(), columnas[i].ancho);
  }
  // The picture's size tells the states apart: ESTADO 0 gives 25x18, 1 gives 16x16, 9 gives 23x16
  // and null gives no picture.
  const struct {
    const char* ruc;
    QSize dibujo;  // empty: no picture
  } filas[] = {{kRucA, {25, 18}}, {kRucC, {16, 16}}, {kRucD, {23, 16}}, {kRucE, {}}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Ruc(i), filas[i].ruc);
    const QPixmap dibujo = w_.grdContrib->CellPicture(i, 4);
    // A null pixmap reports its size as 0x0, whereas a default QSize is invalid (-1, -1). The
    // missing picture is therefore turned into QSize() to match the {} in the table above.
    EXPECT_EQ(dibujo.isNull() ? QSize() : dibujo.size(), filas[i].dibujo);
    EXPECT_EQ(w_.grdContrib->CellText(i, 4), "");
  }
  EXPECT_NE(w_.grdContrib->CellPicture(2, 4).toImage(), w_.grdContrib->CellPicture(0, 4).toImage());
}

TEST_F(FrmContAbrirTest, TheCurrentRowsTaxpayerIsShownInTheStatusBarAndSalirEmptiesIt) {
  // Starts at 0 so that the 1 expected after loading must have been set by this list; the list of
  // sent copies leaves the flag as it is.
  barra_.setEsruc(0);
  Abre(1);
  EXPECT_EQ(barra_.numdoc(), kRucA);
  EXPECT_EQ(barra_.razonsocial(), "ALFA S.A.");
  EXPECT_EQ(barra_.esruc(), 1);
  w_.grdContrib->SetRow(1);
  EXPECT_EQ(barra_.numdoc(), kRucC);
  EXPECT_EQ(barra_.razonsocial(), "GAMMA E.I.R.L.");
  EXPECT_EQ(barra_.periodo_ejercicio(), "2009");
  EXPECT_EQ(barra_.formulario(), "0917");

  w_.CmdOpciones[1]->click();
  EsperaSalida(w_);
  EXPECT_FALSE(w_.DtaNew);
}

TEST_F(FrmContAbrirTest, ModifyOpensTheDeclarationAndItsRowIsCurrentAgain) {
  Abre(1);
  w_.grdContrib->SetRow(1);
  // Changes the state from 1 to 9 during the opening, so the picture of row 1 must go from 16x16
  // to 23x16 once the list is read again.
  alAbrir_ = [this] { db().Execute("UPDATE CAB SET ESTADO = 9 WHERE DOC_ID_D = ?", {kRucC}); };
  w_.CmdOpciones[0]->click();
  ASSERT_EQ(aperturas_.size(), 1u);
  // A working declaration has no CORREL or control number, so both arrive empty, and the fourth
  // value is false where a sent copy has true.
  EXPECT_EQ(aperturas_[0], (Apertura{1, kRucC, "GAMMA E.I.R.L.", false, "", "", true}));
  EXPECT_EQ(w_.grdContrib->Row(), 1);
  EXPECT_EQ(w_.grdContrib->CellPicture(1, 4).size(), QSize(23, 16)) << "the list was read again";

  // A double click on a row is the same action; a row gone meanwhile leaves the last current.
  w_.grdContrib->SetRow(3);
  // Removes the row being opened. Three rows remain, 0 to 2, so the former row 3 cannot be
  // restored and row 2 becomes current.
  alAbrir_ = [this] { db().Execute("DELETE FROM CAB WHERE DOC_ID_D = ?", {kRucE}); };
  emit w_.grdContrib->doubleClicked(w_.grdContrib->model()->index(3, 0));
  ASSERT_EQ(aperturas_.size(), 2u);
  EXPECT_EQ(aperturas_[1].sRuc, kRucE);
  EXPECT_EQ(w_.grdContrib->RowCount(), 3);
  EXPECT_EQ(w_.grdContrib->Row(), 2);
}

// The keyboard alone: Tab from the grid reaches the action button and Enter presses it; Tab on
// to "&Salir" and Enter leaves.
TEST_F(FrmContAbrirTest, EnterOnAFocusedButtonPressesIt) {
  Abre(1);
  w_.show();
  // Qt gives the keyboard focus only to widgets of the active window; without this focusWidget()
  // might not return the button.
  QApplication::setActiveWindow(&w_);
  w_.grdContrib->SetRow(1);
  w_.grdContrib->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w_.grdContrib, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w_.CmdOpciones[0]);
  QTest::keyClick(w_.CmdOpciones[0], Qt::Key_Return);
  ASSERT_EQ(aperturas_.size(), 1u);
  EXPECT_EQ(aperturas_[0].sRuc, kRucC);
  // Sent to whatever has the focus after the opening. Getting to "&Salir" with one Tab shows that
  // the focus was not lost or sent back to the grid.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w_.CmdOpciones[1]);
  QTest::keyClick(w_.CmdOpciones[1], Qt::Key_Return);
  EsperaSalida(w_);
  EXPECT_FALSE(w_.isVisible());
}

TEST_F(FrmContAbrirTest, DeleteAsksByNameAndRemovesTheDeclarationFromEveryTable) {
  // SetUp has already written the headers of the two working declarations, hence the false; the
  // sent copy below has none yet and gets its own.
  Declaracion(Trabajo(kRucC), 1, 2, false);
  Declaracion(Trabajo(kRucA), 1, 2, false);
  Declaracion(Enviada(kRucC, "001"));
  Abre(3);
  w_.grdContrib->SetRow(1);
  const std::string pregunta = "¿Confirma que va a eliminar la declaración de\r\n\r\nGAMMA E.I.R.L.?";
  Elimina(w_.CmdOpciones[0], pregunta, "Eliminar Declaraciones", ui::vbNo);
  EXPECT_EQ(w_.grdContrib->Row(), 1);
  Elimina(w_.CmdOpciones[0], pregunta, "Eliminar Declaraciones", ui::vbYes);
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucC)), Todas(Trabajo(kRucC), 0));
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucA)), Todas(Trabajo(kRucA), 2));
  // The sent copy of the same taxpayer must survive: only working tables are emptied.
  EXPECT_EQ(FilasPorTabla(Enviada(kRucC, "001")), Todas(Enviada(kRucC, "001"), 2));
  // A, D and E remain. After a deletion the first row is current, and D has moved up to row 1.
  ASSERT_EQ(w_.grdContrib->RowCount(), 3);
  EXPECT_EQ(w_.grdContrib->Row(), 0);
  EXPECT_EQ(Ruc(1), kRucD);
  EXPECT_TRUE(aperturas_.empty());
}

TEST_F(FrmContAbrirTest, AFailingDeleteIsShownAndTheListStaysAsItWas) {
  Declaracion(Trabajo(kRucC), 1, 2, false);
  Abre(3);
  w_.grdContrib->SetRow(1);
  // Makes one table refuse its delete after the user has said Yes. Since the trigger is already in
  // the first dump, equal dumps mean that no table lost rows.
  db().Execute("CREATE TRIGGER rehusa BEFORE DELETE ON F917CREDITOS BEGIN SELECT RAISE(ABORT, 'rehusada'); END");
  const auto antes = testutils::Volcado(db());
  host_.Expect("GAMMA", ui::vbYes);
  // Here the number comes before the text, unlike the list of sent copies, where it follows.
  host_.ExpectExact("3000\n" + std::string(jet::kRuleRefused), "Error", ui::vbOKOnly);
  w_.CmdOpciones[0]->click();
  EXPECT_EQ(testutils::Volcado(db()), antes);
  EXPECT_EQ(w_.grdContrib->RowCount(), 4);
  // A failed deletion keeps the current row, whereas a successful one goes back to row 0.
  EXPECT_EQ(w_.grdContrib->Row(), 1);
}

TEST_F(FrmContAbrirTest, WithAnEmptyListTheActionDoesNothing) {
  // The list is filtered by user, so a name without taxpayers gives an empty one although the
  // headers are still there.
  gsUsuario = "NADIE";
  for (std::int16_t opcion : {1, 3}) {
    FrmContAbrir w;
    w.SetMiembro("iOpcion", opcion);
    w.Form_Load();
    EXPECT_EQ(w.grdContrib->RowCount(), 0);
    w.CmdOpciones[0]->click();
    EXPECT_TRUE(aperturas_.empty());
  }
}

// The main window's opener shows the registered list modally until "&Salir".
TEST_F(FrmContAbrirTest, TheOpenerShowsTheListUntilSalir) {
  ModObjetos::RegistraContAbrir([] { return std::make_unique<FrmContAbrir>(); });
  std::string caption;
  // Starts at a count no list can have, so the 4 must come from the callback.
  int filas = -1;
  // Has to be in place before AbreContAbrir, which does not return until the list is closed. The
  // test holds no pointer to the window the factory creates, so the caption and row count are
  // copied while it is up.
  AlMostrar salir("FrmContAbrir", [&](QDialog& d) {
    auto& lista = static_cast<FrmContAbrir&>(d);
    caption = lista.windowTitle().toStdString();
    filas = lista.grdContrib->RowCount();
    lista.CmdOpciones[1]->click();
  });
  ModObjetos::AbreContAbrir(3);
  EXPECT_EQ(salir.veces(), 1);
  EXPECT_EQ(caption, "Eliminar Declaraciones");
  EXPECT_EQ(filas, 4);
  EXPECT_EQ(barra_.numdoc(), "");
}

}  // namespace
