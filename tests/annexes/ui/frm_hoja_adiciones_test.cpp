// The worksheets of boxes 103 and 105 with their row dialog, and frmPerGan, as the declaration
// form opens them through the dispatcher, played offscreen with key events: a row's key opens
// its dialog and takes what it hands back, the focus moves as the row says, the pages, the
// refusals and a failed store of the dialog, both buttons writing, and a sent copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "anexos_prueba.h"
#include "avisos_prueba.h"
#include "frm_hoja_casillas.h"
#include "frm_lista_detalle.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::kRuc;
using Guion = std::function<void(QDialog&)>;

// Each window that opens runs the script given for its name; one not scripted fails the test.
Entorno ConGuiones(std::map<std::string, Guion> guiones) {
  Entorno e = prueba::ConAvisos();
  // The scripts are moved into the callback, so they live as long as the Entorno that carries it
  // and nothing refers back to this function's argument.
  e.ejecuta = [guiones = std::move(guiones)](QDialog& d) {
    // No modal loop runs here: the window is shown and activated, pending events are handled, and
    // the script then plays the user. It needs a visible, active window, because it checks focus
    // and visibility. A dialog opened by a key on a row runs its own script inside that key event,
    // so when the key call returns, the dialog has already been dealt with.
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    const auto it = guiones.find(d.objectName().toStdString());
    if (it == guiones.end()) {
      ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
      return;
    }
    it->second(d);
  };
  return e;
}

// The cast is to a reference, so a window of another type throws std::bad_cast and the test fails
// there instead of going on with a null pointer.
FrmHojaCasillas& Hoja(QDialog& d) { return dynamic_cast<FrmHojaCasillas&>(d); }

ui::TextBox* Caja(QDialog& d, const std::string& nombre) {
  // The boxes are found by object name, control name plus index, so a renamed control shows up
  // here with the name that was asked for.
  auto* t = d.findChild<ui::TextBox*>(QString::fromStdString(nombre));
  EXPECT_NE(t, nullptr) << nombre;
  return t;
}
// `i` is the index of the row, not its box number: in worksheet 103, row 0 holds box 520, row 4
// holds 524 and row 27 holds 590.
ui::TextBox* Fila(QDialog& d, int i) { return Caja(d, "TxtMonto_" + std::to_string(i)); }
// The control of the window that has the focus, or takes it when the window is active again.
QWidget* Foco(QDialog& d) { return d.focusWidget(); }

// A key on a row, with the focus on it as the user puts it there.
void Tecla(ui::TextBox* fila, Qt::Key tecla) {
  // The focus goes first so that the row's own focus handling runs and a later check of where the
  // focus went starts from this row.
  fila->SetFocus();
  QTest::keyClick(fila, tecla);
}

class FrmHojaAdiciones : public prueba::BaseAnexos {
 protected:
  // Gives the stored boxes of a range as one line, such as "547=10 554=1500". The inner query
  // sorts by number before the rows are joined, and a range without rows gives an empty text. It
  // reads DET, not the history table HDET.
  static std::string Filas(int desde, int hasta) {
    return Db()
        .Lookup(
            "SELECT group_concat(CASILLA || '=' || i_valor, ' ') FROM (SELECT CASILLA, i_valor FROM DET WHERE "
            "CAST(CASILLA AS INTEGER) BETWEEN ? AND ? ORDER BY CAST(CASILLA AS INTEGER))",
            {desde, hasta})
        .toText();
  }
  static jet::Value Abre(const char* clave, std::map<std::string, Guion> guiones, bool historico = false,
                         std::int16_t accion = 1) {
    // The scripts are registered before the opening, because the dispatcher call plays the whole
    // session and returns with the value the window hands back. Each call registers its own set,
    // so a test may open several worksheets in turn.
    RegistraAnexos(ConGuiones(std::move(guiones)));
    return ModObjetos::AbreDetalle(kRuc, accion, clave, "", "", historico, "001", {});
  }
  static jet::Value PerGan(const char* casilla, Guion guion, bool historico = false) {
    // The dispatcher key is written in lower case, while the script is looked up by the window's
    // object name, frmPerGan. The box goes in twice, and the first of the four parameters, "(7)",
    // is the incoming amount in its bracketed display form.
    RegistraAnexos(ConGuiones({{"frmPerGan", std::move(guion)}}));
    return ModObjetos::AbreDetalle(kRuc, 1, "frmpergan", casilla, casilla, historico, "001",
                                   {std::string("(7)"), std::string(), std::string(), std::string()});
  }
};

// Follows one amount through both windows: 2600 typed in the dialog becomes the text of row 4,
// then the worksheet's total, then box 524 in DET and the value handed back. The screen shows it
// grouped as 2,600; the stored and returned values are plain digits.
TEST_F(FrmHojaAdiciones, Box103RowDialogPermanentTaxBaseFlowsIntoTheRowTheTotalAndDet) {
  const jet::Value r =
      Abre("frmAnexo103",
           {{"FrmAnexo103",
             [](QDialog& d) {
               EXPECT_EQ(d.windowTitle().toStdString(), "Asistente de Cálculo de Casilla 103");
               // By the time this returns, the dialog's script below has run to its end, so the
               // next checks see what it handed back.
               Tecla(Fila(d, 4), Qt::Key_Return);
               EXPECT_EQ(Fila(d, 4)->Text(), "2,600");
               EXPECT_EQ(Foco(d), Fila(d, 5)) << "Enter moves on once the dialog is gone";
               EXPECT_EQ(Caja(d, "txtTotal")->Text(), "2,600");
               Hoja(d).aceptar->click();
             }},
            {"frmAdicDeduc", [](QDialog& d) {
               EXPECT_EQ(d.windowTitle().toStdString(), "Adiciones - Asistente Casilla 103");
               EXPECT_EQ(Hoja(d).Rotulo({"Label1", 2})->Caption(), "MONTO ADICION");
               EXPECT_EQ(Hoja(d).Rotulo({"lblBienes"})->Caption(),
                         "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros "
                         "activos intangibles similares");
               // Choice 1 is the permanent one, stored as "P". It disables the first amount, which
               // leaves the second as the one to type.
               Hoja(d).Opcion({"ChkElegir", 1})->click();
               EXPECT_FALSE(Caja(d, "TxtMonto_0")->isEnabled());
               Caja(d, "TxtMonto_1")->SetFocus();
               QTest::keyClicks(Caja(d, "TxtMonto_1"), "2600");
               Caja(d, "TxtMonto_0")->SetFocus();  // disabled: the focus stays
               // The third box is worked out from the other two. With the first one empty it
               // equals the second, 2600; with 100 and 40, as in a later test, it shows 60.
               EXPECT_EQ(Caja(d, "TxtMonto_2")->Text(), "2600");
               Hoja(d).aceptar->click();
             }}});
  EXPECT_EQ(r, jet::Value("2600"));
  // Rows left blank store nothing: the whole range holds the one box that was filled.
  EXPECT_EQ(Filas(520, 600), "524=2600");
  // The dialog keeps its own record, found by worksheet and box, apart from the worksheet's row in
  // DET.
  EXPECT_EQ(Db().Lookup("SELECT tipo || '|' || mto_adic_deduc FROM TMPF917ADICDEDUC WHERE anexo = '103' AND "
                        "casilla = '524'")
                .toText(),
            "P|2600");
}

TEST_F(FrmHojaAdiciones, FocusAfterEachKeyAsTheRowSaysAndEnterOnRow12TurnsThePage) {
  // Leaves each row dialog at once, so no amount changes and what remains to be seen is where the
  // focus goes.
  const Guion cancela = [](QDialog& d) { Hoja(d).salir->click(); };
  Abre("frmAnexo103", {{"FrmAnexo103",
                        [](QDialog& d) {
                          auto* pagina1 = d.findChild<QWidget*>("fraAdicion01");
                          auto* barra = d.findChild<QScrollBar*>("VScroll1");
                          ASSERT_NE(barra, nullptr);
                          // The scroll bar's value is the page number. Setting it to 2 shows the
                          // second page and puts the focus on that page's first row, 13; setting
                          // it to 1 later leads to row 0.
                          barra->setValue(2);
                          EXPECT_EQ(QApplication::focusWidget(), Fila(d, 13));
                          EXPECT_EQ(Fila(d, 13)->MaxLength(), 10);
                          Fila(d, 26)->SetFocus();
                          EXPECT_EQ(Fila(d, 26)->MaxLength(), 13) << "the focused Otros row takes 13";
                          Fila(d, 25)->SetFocus();
                          EXPECT_EQ(Fila(d, 26)->MaxLength(), 16) << "and 16 once it has left";
                          barra->setValue(1);
                          // In worksheet 103 a digit and Enter part ways: after a digit the focus
                          // stays on the row, after Enter it goes to the next one. The digit
                          // itself does not reach the row's text.
                          Tecla(Fila(d, 3), Qt::Key_5);
                          EXPECT_EQ(Foco(d), Fila(d, 3)) << "a digit keeps the row";
                          EXPECT_EQ(Fila(d, 3)->Text(), "") << "and types nothing";
                          Tecla(Fila(d, 12), Qt::Key_Backspace);
                          EXPECT_EQ(Foco(d), Fila(d, 12));
                          EXPECT_TRUE(pagina1->isVisible()) << "Backspace on row 12 stays on page 1";
                          // Row 12 is the last of page 1, so Enter has to turn the page as well as
                          // move the focus. The bar must follow to 2, or it would disagree with
                          // the page on show.
                          Tecla(Fila(d, 12), Qt::Key_Return);
                          EXPECT_EQ(barra->value(), 2);
                          EXPECT_FALSE(pagina1->isVisible());
                          EXPECT_EQ(Foco(d), Fila(d, 13));
                          // The order of rows on screen is not that of their indexes: 25 leads to
                          // 27, with 26, the Otros row, placed below it.
                          Tecla(Fila(d, 25), Qt::Key_Return);
                          EXPECT_EQ(Foco(d), Fila(d, 27)) << "box 590 stands above Otros";
                          QTest::keyClick(Fila(d, 27), Qt::Key_A);  // opens nothing
                          barra->setValue(1);
                          EXPECT_EQ(Foco(d), Fila(d, 0));
                          QTest::mouseDClick(Fila(d, 1), Qt::LeftButton);
                          EXPECT_EQ(Foco(d), Fila(d, 2)) << "a double click is Enter";
                          Hoja(d).salir->click();
                        }},
                       {"frmAdicDeduc", cancela}});
  Abre("frmAnexo105", {{"FrmAnexo105",
                        [](QDialog& d) {
                          // The same digit has another effect in worksheet 105: from row 3 the
                          // focus moves on to row 4, where worksheet 103 keeps it.
                          Tecla(Fila(d, 3), Qt::Key_7);
                          EXPECT_EQ(Foco(d), Fila(d, 4)) << "box 105 moves on after a digit";
                          // Here too the Otros row comes last: Enter goes from 6 to 8 and from 8
                          // back to 7.
                          Tecla(Fila(d, 6), Qt::Key_Return);
                          EXPECT_EQ(Foco(d), Fila(d, 8));
                          Tecla(Fila(d, 8), Qt::Key_Return);
                          EXPECT_EQ(Foco(d), Fila(d, 7));
                          Hoja(d).salir->click();
                        }},
                       {"frmAdicDeduc", [](QDialog& d) {
                          // One dialog serves both worksheets; its title and its amount caption
                          // tell additions from deductions.
                          EXPECT_EQ(d.windowTitle().toStdString(), "Deducciones - Asistente Casilla 105");
                          EXPECT_EQ(Hoja(d).Rotulo({"Label1", 2})->Caption(), "MONTO DEDUCCION");
                          Hoja(d).salir->click();
                        }}});
}

// "Otros" opens the list of other deductions (box 554): its total becomes the row's text; the
// worksheet's Salir then writes as Aceptar does.
TEST_F(FrmHojaAdiciones, OtrosOpensItsListTakesItsTotalAndCancelWritesAsAccept) {
  // Box 554 starts with 9 and the list holds a credit of 1500, so the result shows whether the
  // list's total replaced the old figure. Box 547 is left alone and must still count: 10 + 1500 =
  // 1510.
  Det("554", "9");
  Det("547", "10");
  Db().Execute(
      "INSERT INTO TMPF917CREDITOS (tip_doc_d, doc_id_d, periodo, formulario, casilla, tip_norma, num_norma, "
      "anho_norma, art_norma, mto_credito, cnumero) VALUES (6, ?, '2009', '0917', '554', 1, '27394', '0000', '00000', "
      "'1500', '000000')",
      {kRuc});
  const auto lista = [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Asistente de la casilla Otras Deducciones");
    // Button 3 is the list's leaving button. Nothing is changed in the list, yet its total is
    // still handed back to the row.
    dynamic_cast<FrmListaDetalle&>(d).cmdAccion[3]->click();
  };
  const jet::Value r = Abre("frmAnexo105",
                            {{"FrmAnexo105",
                              [](QDialog& d) {
                                // Unlike row 3 of this worksheet, the Otros row keeps the focus
                                // after a digit. Its text is the bare 1500 because it is still
                                // focused.
                                Tecla(Fila(d, 7), Qt::Key_3);
                                EXPECT_EQ(Fila(d, 7)->Text(), "1500");
                                EXPECT_EQ(Foco(d), Fila(d, 7));
                                // Enter on the last row has no row to go to, so the focus lands on
                                // Aceptar.
                                Tecla(Fila(d, 7), Qt::Key_Return);
                                EXPECT_EQ(Foco(d), Hoja(d).aceptar);
                                EXPECT_EQ(Caja(d, "TxtTotal")->Text(), "1,510");
                                Hoja(d).salir->click();
                              }},
                             {"frmLstDetalleCredReinvers", lista}},
                            false, 0);
  EXPECT_EQ(r, jet::Value("1510"));
  // The 9 that box 554 held before has been overwritten, although the worksheet was left by Salir.
  EXPECT_EQ(Filas(520, 600), "547=10 554=1500");
  EXPECT_EQ(Cabeceras().size(), 1u) << "the header step ran for a new declaration";
}

TEST_F(FrmHojaAdiciones, RowDialogRefusalsAndAFailedStoreKeepItOpenAndTheRowAsItWas) {
  // Makes each insert of a dialog record fail, as a full disk would. The refusal for the missing
  // choice comes before any insert, so the two failures can be told apart.
  Db().Execute("CREATE TRIGGER falla BEFORE INSERT ON TMPF917ADICDEDUC BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  // The messages are expected in this order: first the refusal for an amount without a choice,
  // then the database error once the choice is made.
  host_
      .ExpectExact("Si ha ingresado algun monto debe elegir entre Temporal o Permanente",
                   "Adiciones - Asistente Casilla 103", ui::vbExclamation)
      .Expect("Error Número : ");
  Det("520", "5");
  const jet::Value r = Abre("frmAnexo103", {{"FrmAnexo103",
                                             [](QDialog& d) {
                                               Tecla(Fila(d, 0), Qt::Key_Return);
                                               EXPECT_EQ(Fila(d, 0)->Text(), "5")
                                                   << "Cancelar handed the incoming value back";
                                               Hoja(d).aceptar->click();
                                             }},
                                            {"frmAdicDeduc", [](QDialog& d) {
                                               Caja(d, "TxtMonto_1")->SetFocus();
                                               QTest::keyClicks(Caja(d, "TxtMonto_1"), "40");
                                               // 40 has been typed but neither Temporal nor
                                               // Permanente is chosen, so this first attempt is
                                               // refused and the dialog stays.
                                               Hoja(d).aceptar->click();
                                               EXPECT_TRUE(d.isVisible());
                                               Hoja(d).Opcion({"ChkElegir", 0})->click();
                                               Caja(d, "TxtMonto_0")->SetFocus();
                                               QTest::keyClicks(Caja(d, "TxtMonto_0"), "100");
                                               // With both amounts present the third box shows
                                               // their difference: 100 - 40 = 60.
                                               EXPECT_EQ(Caja(d, "TxtMonto_2")->Text(), "60");
                                               // The choice is now made, so this attempt gets past
                                               // the check and reaches the insert, where the
                                               // trigger aborts it.
                                               Hoja(d).aceptar->click();
                                               EXPECT_TRUE(d.isVisible()) << "a failed store keeps the dialog open";
                                               Hoja(d).salir->click();
                                             }}});
  // The worksheet was accepted, but with the row as it came in: neither the 100 nor the 60 of the
  // failed dialog reached it.
  EXPECT_EQ(r, jet::Value("5"));
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF917ADICDEDUC").toText(), "0");
}

TEST_F(FrmHojaAdiciones, SentCopyShowsItsHistoryRowsGreyWithoutAceptarAndWritesNothing) {
  // The same box holds 1 in the current declaration and 2600 in the sent copy "001", so the figure
  // on screen tells which of the two was read.
  Det("524", "1");
  Db().Execute(
      "INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, i_valor, idcasilla, "
      "cNumero) VALUES (6, ?, '2009', '0917', '001', '524', '2600', '01', 'x')",
      {kRuc});
  const jet::Value r =
      Abre("frmAnexo103",
           {{"FrmAnexo103",
             [](QDialog& d) {
               EXPECT_FALSE(Hoja(d).aceptar->isVisible());
               EXPECT_EQ(Fila(d, 4)->Text(), "2,600");
               // The row that has an amount must not stand out in cyan; it has the same background
               // as the empty row next to it.
               EXPECT_NE(Fila(d, 4)->palette().color(QPalette::Base), QColor(0, 255, 255));
               EXPECT_EQ(Fila(d, 5)->palette().color(QPalette::Base), Fila(d, 4)->palette().color(QPalette::Base));
               Tecla(Fila(d, 4), Qt::Key_Return);  // the dialog still opens
               Hoja(d).salir->click();
             }},
            {"frmAdicDeduc",
             [](QDialog& d) {
               EXPECT_FALSE(Hoja(d).aceptar->isVisible());
               // The dialog's boxes stay enabled even for a sent copy; what it lacks is the
               // Aceptar button.
               EXPECT_TRUE(Caja(d, "TxtMonto_1")->isEnabled());
               Hoja(d).salir->click();
             }}},
           true);
  EXPECT_EQ(r, jet::Value("2600"));
  // The current declaration still has its own 1: opening the copy, and its dialog, left DET alone.
  EXPECT_EQ(Filas(520, 600), "524=1");
}

TEST_F(FrmHojaAdiciones, PerGanCompactForBox477AndLockedForASentCopy) {
  // The amounts of this window live in memory by pair of boxes, not in DET. Setting 433 to 20
  // beforehand gives the second row a value, so typing 1000 in the first must total 1,020.
  gaDistribucion(477, 433) = "20";
  const jet::Value r = PerGan("477", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Enajenación de Valores y Bienes Muebles");
    // For box 477 the later rows and the type labels are hidden, while box 486 further down shows
    // row 4 too.
    EXPECT_FALSE(Fila(d, 2)->isVisible());
    EXPECT_FALSE(Hoja(d).Rotulo({"lblTip", 0})->isVisible());
    EXPECT_EQ(Hoja(d).Rotulo({"lblCas", 0})->Caption(), "432");
    Fila(d, 0)->SetFocus();
    QTest::keyClicks(Fila(d, 0), "1000");
    EXPECT_EQ(Caja(d, "TxtTotal")->Text(), "1,020");
    Hoja(d).aceptar->click();
  });
  // This window hands its total back grouped, as displayed, while the amount kept in memory for
  // box 432 is plain digits.
  EXPECT_EQ(r, jet::Value("1,020"));
  EXPECT_EQ(gaDistribucion(477, 432), "1000");
  const jet::Value s = PerGan(
      "486",
      [](QDialog& d) {
        EXPECT_FALSE(Hoja(d).aceptar->isVisible());
        EXPECT_TRUE(Fila(d, 4)->isVisible());
        EXPECT_TRUE(Fila(d, 0)->Locked());
        // The script leaves by closing the window, which must hand back the incoming "(7)" without
        // its brackets.
        d.close();
      },
      true);
  EXPECT_EQ(s, jet::Value("7")) << "the incoming value as plain digits";
}

}  // namespace
}  // namespace anexos
