// The box worksheets' window as the declaration form opens it, through the dispatcher by its
// key, played with key events offscreen: typing, the focus texts, the messages of Aceptar, a
// failed write, leaving by its button or by the window manager, a sent copy, and every key of
// the annexes' table opening and closing.
#include "frm_hoja_casillas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "anexos_prueba.h"
#include "avisos_prueba.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::kRuc;
using Guion = std::function<void(QDialog&)>;

Entorno ConGuion(Guion guion) {
  Entorno e = prueba::ConAvisos();
  // The script is moved into the callback because the callback outlives this function. One script
  // serves whichever window opens.
  e.ejecuta = [guion = std::move(guion)](QDialog& d) {
    // The window is shown and made active before the script runs, since keys, focus and visibility
    // are checked on it. No modal loop is entered: when the script returns, the opening is over.
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    guion(d);
  };
  return e;
}

// A window of another type throws std::bad_cast here, which ends the test at the cause.
FrmHojaCasillas& Hoja(QDialog& d) { return dynamic_cast<FrmHojaCasillas&>(d); }

ui::TextBox* Caja(QDialog& d, const char* nombre) {
  auto* t = d.findChild<ui::TextBox*>(nombre);
  EXPECT_NE(t, nullptr) << nombre;
  return t;
}

// Over what the box holds (the loaded "0"), as a user who selects it first.
void Teclea(ui::TextBox* caja, const QString& teclas) {
  ASSERT_NE(caja, nullptr);
  // The order counts: the box may rewrite its text when it takes the focus, so the selection is
  // made afterwards and the first key then replaces everything. With an empty `teclas` the old
  // text stays, but selected.
  caja->SetFocus();
  caja->selectAll();
  QTest::keyClicks(caja, teclas);
}

class FrmHojaCasillasTest : public prueba::BaseAnexos {
 protected:
  // Lists the stored boxes as "202=7000 203=1500", or an empty text when there are none. The sort
  // is by text, which matches the numeric order as long as the boxes asked for have the same
  // number of digits, as the three-digit ones here do.
  static std::string Filas(int desde, int hasta) {
    return Db()
        .Lookup("SELECT group_concat(CASILLA || '=' || i_valor, ' ') FROM (SELECT CASILLA, i_valor FROM DET WHERE "
                "CAST(CASILLA AS INTEGER) BETWEEN ? AND ? ORDER BY CASILLA)",
                {desde, hasta})
        .toText();
  }
  // Box 108 as the declaration form opens it, with boxes 106 and 107.
  static jet::Value Abre108(Guion guion, const char* v106 = "5000", const char* v107 = "0", bool historico = false,
                            std::int16_t accion = 1) {
    // The two parameters keep their places: box 106 first, then 107. The default of 5000 gives a
    // net income to compensate; passing "0" for 106 selects the case without one.
    RegistraAnexos(ConGuion(std::move(guion)));
    return ModObjetos::AbreDetalle(kRuc, accion, "frmAnexo108", "", "", historico, "001",
                                   {std::string(v106), std::string(v107)});
  }
  static jet::Value Abre127(Guion guion, const std::string& sTotal = "", bool historico = false,
                            std::int16_t accion = 1) {
    // This worksheet takes its incoming total as the dispatcher's value argument and needs no
    // parameters, unlike box 108.
    RegistraAnexos(ConGuion(std::move(guion)));
    return ModObjetos::AbreDetalle(kRuc, accion, "frmAnexo127", sTotal, "", historico, "001", {});
  }
};

// Box 127 is what remains of box 202 after 203 and 204: 7000 - 1500 - 500 = 5,000. It is handed
// back in brackets, as a deduction, while DET gets the three typed boxes in plain digits.
TEST_F(FrmHojaCasillasTest, Box127TypedHandsBackItsDeductionDisplayAndStoresItsBoxes) {
  const jet::Value r = Abre127([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(),
              "Detalle Casilla 127 - Saldo a favor no  aplicado del ejercicio anterior");
    Teclea(Caja(d, "TxtValor_202"), "7000");
    Teclea(Caja(d, "TxtValor_203"), "1500");
    Teclea(Caja(d, "TxtValor_204"), "500");
    EXPECT_EQ(Caja(d, "TxtValor_127")->Text(), "5,000");
    EXPECT_EQ(Caja(d, "TxtValor_202")->Text(), "7000") << "typed and shown as plain digits";
    EXPECT_GT(Hoja(d).aceptar->y(), Caja(d, "TxtValor_127")->geometry().bottom()) << "the buttons under the boxes";
    Hoja(d).aceptar->click();
  });
  EXPECT_EQ(r, jet::Value("(5,000)"));
  EXPECT_EQ(Filas(202, 204), "202=7000 203=1500 204=500");
}

TEST_F(FrmHojaCasillasTest, AmountBoxesShowTheirFocusTextsByTheirPictures) {
  // Each case gives the box, the one to move to, the keys, then the expected text with and without
  // focus. The long entries test the limits: of eleven digits TxtMonto_2 keeps ten, and of twelve
  // TxtValor_203 keeps eleven. The two worksheets also differ on leaving, as 108 groups the
  // thousands and 127 does not. An empty box must stay empty and not turn into 0.
  const struct {
    const char* clave;
    const char* caja;
    const char* siguiente;
    const char* tecleado;
    const char* conFoco;
    const char* sinFoco;
  } casos[] = {
      {"frmAnexo108", "TxtMonto_0", "TxtMonto_1", "1234567", "1234567", "1,234,567"},
      {"frmAnexo108", "TxtMonto_1", "TxtMonto_2", "", "", ""},
      {"frmAnexo108", "TxtMonto_2", "TxtMonto_3", "12345678901", "1234567890", "1,234,567,890"},
      {"frmAnexo127", "TxtValor_202", "TxtValor_203", "1234567", "1234567", "1234567"},
      {"frmAnexo127", "TxtValor_203", "TxtValor_204", "123456789012", "12345678901", "12345678901"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " " + c.caja);
    const auto guion = [&](QDialog& d) {
      ui::TextBox* caja = Caja(d, c.caja);
      // The box is emptied after it takes the focus, so a loaded "0" is neither in front of the
      // typed digits nor counted in the length limit.
      caja->SetFocus();
      caja->SetText("");
      QTest::keyClicks(caja, c.tecleado);
      EXPECT_EQ(caja->Text(), c.conFoco);
      // The display text is made when the focus leaves, so another box has to take it before the
      // check.
      Caja(d, c.siguiente)->SetFocus();
      EXPECT_EQ(caja->Text(), c.sinFoco);
      caja->SetFocus();
      EXPECT_EQ(caja->Text(), c.conFoco) << "the bare number again";
      Hoja(d).salir->click();
    };
    if (std::string_view(c.clave) == "frmAnexo108") Abre108(guion);
    else Abre127(guion);
  }
}

TEST_F(FrmHojaCasillasTest, RefusedKeysAndPastingAreDroppedAndEnterMovesOnTypingNothing) {
  Abre108([](QDialog& d) {
    ui::TextBox* caja = Caja(d, "TxtMonto_3");
    // Letters, signs, points and spaces are dropped one by one, and the digits around them still
    // go in: "1a2-3.4 5" leaves 12345.
    Teclea(caja, "1a2-3.4 5");
    EXPECT_EQ(caja->Text(), "12345");
    QTest::keyClick(caja, Qt::Key_Return);
    // Pending events are handled first, so the check also holds if the move to the next box is
    // queued and not made inside the key event.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Caja(d, "TxtMonto_4"));
    EXPECT_EQ(caja->Text(), "12,345");
    EXPECT_EQ(Caja(d, "TxtTotal")->Text(), "12,345");
    Hoja(d).salir->click();
  });
  // Set before the window opens, with digits the box would accept, so that only the ban on pasting
  // can keep them out.
  QApplication::clipboard()->setText("999");
  Abre127([](QDialog& d) {
    ui::TextBox* caja = Caja(d, "TxtValor_202");
    Teclea(caja, "12");
    // Both usual paste shortcuts are tried, because blocking one would not block the other.
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(caja->Text(), "12") << "nothing is pasted";
    Hoja(d).salir->click();
  });
  EXPECT_EQ(QApplication::clipboard()->text(), "999") << "the clipboard is left alone";
}

// TxtMonto_0 is the 2002 balance and TxtMonto_7 its compensation. Compensating 200 against a
// balance of 100 breaks the first rule; compensating 2002 at all breaks the second, as four years
// after it end in 2006 and the declaration is for 2009. A single Aceptar must show both messages,
// in that order, and not stop at the first.
TEST_F(FrmHojaCasillasTest, Box108ShowsEveryFailingRuleInOrderAndWritesNothing) {
  const std::string titulo = "Asistente de Cálculo de Casilla 108";
  host_.ExpectExact("La Compensación de pérdidas consignadas para el año 2002 no puede ser mayor que el saldo de "
                    "pérdidas de dicho año ",
                    titulo, ui::vbCritical)
      .ExpectExact("El saldo de las pérdidas del ejercicio 2002 no puede ser compensado luego de transcurrido "
                   "cuatro (4) ejercicios posteriores a su generación, consigne 0. ",
                   titulo, ui::vbCritical);
  const jet::Value r = Abre108([](QDialog& d) {
    Teclea(Caja(d, "TxtMonto_0"), "100");
    Teclea(Caja(d, "TxtMonto_7"), "200");
    Hoja(d).aceptar->click();
    EXPECT_TRUE(d.isVisible()) << "still open";
    EXPECT_EQ(Caja(d, "TxtMonto_7")->Text(), "200") << "nothing typed is lost";
    Hoja(d).salir->click();
  });
  // The total is handed back as it was on loading, here the number 0 and not an empty text.
  EXPECT_EQ(r, jet::Value(0.0));
  EXPECT_EQ(Filas(881, 894), "");
}

TEST_F(FrmHojaCasillasTest, Box108WithoutNetIncomeShowsTheCompensationsLockedRepeatingTheBalances) {
  const jet::Value r = Abre108(
      [](QDialog& d) {
        // Each balance has its compensation seven boxes further on, so TxtMonto_1 (box 882) pairs
        // with TxtMonto_8 (box 886). Without net income the second copies the first.
        Teclea(Caja(d, "TxtMonto_1"), "300");
        ui::TextBox* compensacion = Caja(d, "TxtMonto_8");
        EXPECT_EQ(compensacion->Text(), "300");
        EXPECT_TRUE(compensacion->Locked());
        // The box can still take the focus, but it is locked, so the 9 changes nothing and the
        // copied 300 stays.
        Teclea(compensacion, "9");
        EXPECT_EQ(compensacion->Text(), "300");
        Hoja(d).aceptar->click();
      },
      "0");
  EXPECT_EQ(r, jet::Value(300.0));
  // The copied compensation is stored like a typed one, next to its balance.
  EXPECT_EQ(Filas(882, 882) + " " + Filas(886, 886), "882=300 886=300");
}

TEST_F(FrmHojaCasillasTest, AFailedWriteIsReportedAndTheWindowStaysOpenWithTheRowsAsBefore) {
  // Box 202 has a row from before and the trigger fails on 203. If the write replaced 202 before
  // failing, the final check of "202=9" would show that it had not been undone.
  Det("202", "9");
  Db().Execute("CREATE TRIGGER falla_det BEFORE INSERT ON DET WHEN NEW.CASILLA = '203' "
               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  host_.Expect("Error Número : ");
  const jet::Value r = Abre127(
      [&](QDialog& d) {
        Teclea(Caja(d, "TxtValor_203"), "4");
        Hoja(d).aceptar->click();
        EXPECT_TRUE(d.isVisible());
        // Read from the last message shown, since the expectation above covers the start of the
        // text and not the title.
        EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
        Hoja(d).salir->click();
      },
      "-9", false, 0);
  // Leaving after the failure hands back the incoming -9 in brackets; the 4 typed in box 203 does
  // not count.
  EXPECT_EQ(r, jet::Value("(9)"));
  EXPECT_EQ(Filas(202, 204), "202=9");
  // The opening was for a new declaration (action 0), which needs a header. Since the write
  // failed, no header may be left behind either.
  EXPECT_TRUE(Cabeceras().empty());
}

TEST_F(FrmHojaCasillasTest, EscapeDoesNothingAndTheWindowManagersCloseLeavesAsTheLeavingButton) {
  // Gives a loaded total of 250, so that handing back the loaded value can be told from handing
  // back 0 or the typed 9.
  Det("885", "250");
  const jet::Value r108 = Abre108([](QDialog& d) {
    Teclea(Caja(d, "TxtMonto_7"), "9");
    // Escape closes a plain QDialog, so the window has to swallow the key for this to hold.
    QTest::keyClick(Caja(d, "TxtMonto_7"), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.close();
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(r108, jet::Value(250.0)) << "Cancelar hands back the total as loaded, not 0";
  EXPECT_EQ(Filas(881, 894), "885=250") << "nothing was written";

  // The same way out for box 127, where the incoming -1234 comes back in its bracketed display
  // form.
  const jet::Value r127 = Abre127([](QDialog& d) { d.close(); }, "-1234");
  EXPECT_EQ(r127, jet::Value("(1,234)"));
}

TEST_F(FrmHojaCasillasTest, ASentCopyIsReadOnly) {
  // The stored copy has 40 in box 886, which the window shows in TxtMonto_8. DET is left empty, so
  // the 40 can come only from the history.
  Db().Execute("INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, i_valor, idcasilla, "
               "cNumero) VALUES (6, ?, '2009', '0917', '001', '886', '40', '01', 'x')",
               {kRuc});
  const jet::Value r108 = Abre108(
      [](QDialog& d) {
        FrmHojaCasillas& h = Hoja(d);
        // The two worksheets show a sent copy differently. Box 108 hides Aceptar and disables the
        // whole frame with its boxes; box 127 keeps Aceptar in sight but disabled, and locks its
        // boxes.
        EXPECT_FALSE(h.aceptar->Visible());
        ASSERT_NE(h.marco, nullptr);
        EXPECT_FALSE(h.marco->Enabled());
        EXPECT_FALSE(Caja(d, "TxtMonto_1")->Enabled());
        EXPECT_EQ(Caja(d, "TxtMonto_8")->Text(), "40");
        h.salir->click();
      },
      "5000", "0", true);
  EXPECT_EQ(r108, jet::Value(40.0));
  const jet::Value r127 = Abre127(
      [](QDialog& d) {
        FrmHojaCasillas& h = Hoja(d);
        EXPECT_TRUE(h.aceptar->Visible());
        EXPECT_FALSE(h.aceptar->Enabled());
        EXPECT_TRUE(Caja(d, "TxtValor_202")->Locked());
        h.salir->click();
      },
      "300", true);
  // An incoming 300 without a sign is also bracketed: the brackets mark the box as a deduction,
  // not a negative input.
  EXPECT_EQ(r127, jet::Value("(300)"));
}

TEST_F(FrmHojaCasillasTest, EveryKeyOfTheAnnexesTableOpensThroughTheDispatcherAndClosesByTheWindowManager) {
  for (const EntradaAnexo& a : TablaAnexos()) {
    SCOPED_TRACE(a.clave);
    // Set by the script and checked after the call. Without it, a key that opened nothing would
    // pass unnoticed, because the checks inside the script would not run. Capturing it by
    // reference works because the dispatcher runs the script before it returns.
    bool mostrada = false;
    // Each is closed as the window manager closes it: through its leaving button.
    RegistraAnexos(ConGuion([&](QDialog& d) {
      mostrada = true;
      d.close();
      EXPECT_FALSE(d.isVisible());
    }));
    // The movement worksheets serve the box the declaration form's request names.
    const ModObjetos::Entregas servida = {{"sCasillaServida", a.clave == "frmanexo328B" ? "328" : "317"}};
    // Any error while the members are set (438, 13, 9) would be a message the host refuses; seven
    // elements cover the key with the most (the trust editor's).
    ModObjetos::AbreDetalle(kRuc, 1, std::string(a.clave), "0", "128", false, "",
                            ModObjetos::Parametros(7, std::string("0")), "Esta opción", servida);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(ModObjetos::HayDetalle(std::string(a.clave)));
  }
}


// ---- The movement worksheets (boxes 317, 380 to 382, 328 and 383) ----

class FrmHojaMovimientos : public FrmHojaCasillasTest {
 protected:
  // The worksheet of `clave` as the declaration form opens it for box `casilla`.
  static jet::Value AbreMovimientos(const char* clave, const char* casilla, Guion guion, bool historico = false,
                                    std::int16_t accion = 1) {
    // The box is given twice: as the dispatcher's box argument and as the member sCasillaServida,
    // set on the window before it is shown. One worksheet serves several boxes and needs to know
    // which one it is opened for.
    RegistraAnexos(ConGuion(std::move(guion)));
    return ModObjetos::AbreDetalle(kRuc, accion, clave, "", casilla, historico, "001", {}, "Esta opción",
                                   {{"sCasillaServida", casilla}});
  }
  static void Movimiento(const char* casilla, const char* clase, const char* saldoIni, const char* saldoFin,
                         const char* correl = nullptr) {
    // Without a correlative the row goes into the current table; with one it goes into the history
    // table, which has the extra CORREL column. That column is put first in the names, the
    // placeholders and the parameters alike, so the rest of the statement is the same for both.
    const std::string sql = correl ? "INSERT INTO HF909MOV_IME (CORREL, " : "INSERT INTO F909MOV_IME (";
    Db().Execute(sql + "TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, CLASEACT, SaldoIni, SaldoFin, "
                       "CNUMERO) VALUES (" + (correl ? "?, " : "") + "6, ?, '2009', '0917', 0, ?, ?, ?, ?, 'x')",
                 correl ? jet::Params{correl, kRuc, casilla, clase, saldoIni, saldoFin}
                        : jet::Params{kRuc, casilla, clase, saldoIni, saldoFin});
  }
  // One entry for each stored class, as class=SaldoIni/RetVentas/SaldoFin: "2=12345/-1234/11111".
  // The IFNULL calls are needed because joining a NULL makes the whole text NULL, and group_concat
  // would then leave that class out. It reads F909MOV_IME; the rows of box 383 are in another
  // table.
  static std::string Guardadas(const char* casilla) {
    return Db()
        .Lookup("SELECT group_concat(CLASEACT || '=' || IFNULL(SaldoIni, '') || '/' || IFNULL(RetVentas, '') || '/' || "
                "IFNULL(SaldoFin, ''), ' ') FROM (SELECT * FROM F909MOV_IME WHERE CASILLA = ? ORDER BY CLASEACT)",
                {casilla})
        .toText();
  }
  // True when the box lies whole within what the sheet's scrolled area shows.
  static bool ALaVista(QDialog& d, QWidget* caja) {
    auto* area = d.findChild<QScrollArea*>();
    if (!area || !caja) return false;
    // The box's corner is translated to the viewport's coordinates, so the scroll position counts.
    // A box cut off at an edge is not contained and gives false.
    const QRect r(caja->mapTo(area->viewport(), QPoint(0, 0)), caja->size());
    return area->viewport()->rect().contains(r);
  }
};

TEST_F(FrmHojaMovimientos, EnterMovesBetweenTheViewsAndToTheNextRowOrOnInTabOrder) {
  // View 0 is the left end of the sheet and view 1 the right end. In each worksheet the cases
  // cover the last box of the first view, which leads to the second; the last box of a row, which
  // returns to the left on the next row; the last box of row 9, which has no next row and leaves
  // the grid; and a box in mid-row, which goes to its neighbour.
  const struct {
    const char* clave;
    const char* desde;
    int vista;  // -1: the view is not asked for
    const char* hasta;
  } casos[] = {
      {"frmanexo317A", "TxtAdiIncMayorVal_3", 1, "TxtAdiIncRevVol_3"},
      {"frmanexo317A", "TxtRetOtros_3", 0, "TxtSaldoIni_4"},
      {"frmanexo317A", "TxtRetOtros_9", -1, "CmdGrabar"},
      {"frmanexo317A", "TxtAdiCosto_3", -1, "TxtAdiIncMayorVal_3"},
      {"frmanexo328B", "TxtCarDPIncMayorVal_3", 1, "TxtCarDPIncRevVol_3"},
      {"frmanexo328B", "TxtRetVentas_3", 0, "TxtSaldoIni_4"},
      {"frmanexo328B", "TxtRetVentas_9", -1, "TxtTotal_1"},
      {"frmanexo328B", "TxtDeprec_2", -1, "TxtCarDPSaldoIni_2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " " + c.desde);
    AbreMovimientos(c.clave, c.clave == std::string("frmanexo317A") ? "317" : "328", [&](QDialog& d) {
      FrmHojaCasillas& h = Hoja(d);
      ASSERT_NE(h.barra, nullptr);
      // With a maximum of 0 both views would have the same bar value, and the view checks below
      // would prove nothing.
      EXPECT_GT(h.barra->maximum(), 0) << "the sheet is wider than its window";
      // The sheet starts in the view opposite to the expected one, so the bar can be right at the
      // end only if Enter moved it.
      h.MuestraVista(c.vista == 0 ? 1 : 0);  // from the other view
      ui::TextBox* caja = Caja(d, c.desde);
      caja->SetFocus();
      QTest::keyClick(caja, Qt::Key_Return);
      QApplication::processEvents();
      QWidget* foco = QApplication::focusWidget();
      ASSERT_NE(foco, nullptr);
      EXPECT_EQ(foco->objectName().toStdString(), c.hasta);
      EXPECT_EQ(caja->Text(), "") << "Enter types nothing";
      if (c.vista >= 0) {
        // The views are checked as the two ends of the bar, 0 and its maximum, so the test does
        // not depend on the width of the window.
        EXPECT_EQ(h.barra->value(), c.vista == 0 ? 0 : h.barra->maximum());
        EXPECT_TRUE(ALaVista(d, foco)) << "the view brings the box into sight";
      }
      h.salir->click();
    });
  }
}

TEST_F(FrmHojaMovimientos, TypedFiguresShowTheirTotalsAndAceptarStoresTheRowsAndClassBoxes) {
  // Set before the opening, because the window is built, played and closed inside that one call.
  gsPlan = "2";
  const jet::Value r = AbreMovimientos("frmanexo317A", "380", [](QDialog& d) {
    FrmHojaCasillas& h = Hoja(d);
    EXPECT_EQ(QApplication::focusWidget(), Caja(d, "TxtSaldoIni_1")) << "the focus starts in class 1's first box";
    EXPECT_EQ(h.HelpContextID, 1055);
    EXPECT_EQ(d.windowTitle().toStdString(), " ");
    EXPECT_EQ(h.Rotulo({"Label2"})->text().toStdString(), "RESUMEN DEL MOVIMIENTO DE INVERSIONES INMOBILIARIAS");
    EXPECT_EQ(h.Rotulo({"Label1", 0})->text().toStdString(), "Total casilla 380");
    EXPECT_EQ(h.Rotulo({"lblClase", 3})->text().toStdString(), "Maquinaria y equipo y otras unidades de explotación");
    Teclea(Caja(d, "TxtSaldoIni_2"), "1a2-3.4 5");
    // A withdrawal is typed without a sign and counts as negative: it shows as (1,234), is stored
    // as -1234 and brings the class total to 12345 - 1234 = 11,111.
    Teclea(Caja(d, "TxtRetVentas_2"), "1234");
    // Takes the focus away from the withdrawal so that it, too, shows its text for a box without
    // focus.
    Caja(d, "TxtRetOtros_2")->SetFocus();
    EXPECT_EQ(Caja(d, "TxtSaldoIni_2")->Text(), "12,345");
    EXPECT_EQ(Caja(d, "TxtRetVentas_2")->Text(), "(1,234)");
    Caja(d, "TxtRetVentas_2")->SetFocus();
    EXPECT_EQ(Caja(d, "TxtRetVentas_2")->Text(), "1234") << "its magnitude while focused";
    EXPECT_EQ(Caja(d, "TxtTotal_2")->Text(), "11,111");
    EXPECT_EQ(Caja(d, "TxtTotalCas")->Text(), "11,111");
    EXPECT_FALSE(Caja(d, "TxtTotal_2")->Enabled());
    h.aceptar->click();
  });
  EXPECT_EQ(r, jet::Value("11111"));
  // Accepting writes a row for each of the nine classes, and the untouched ones have empty
  // figures, as "1=//".
  EXPECT_EQ(Guardadas("380"), "1=// 2=12345/-1234/11111 3=// 4=// 5=// 6=// 7=// 8=// 9=//");
  // The total of class 2 also goes to DET, in box 602. The empty classes put nothing there, though
  // they do have movement rows.
  EXPECT_EQ(Filas(601, 609), "602=11111");
}

TEST_F(FrmHojaMovimientos, ThePercentageKeepsOnePointThreeDigitsAndAtMost100) {
  // The rules by example: 150 is over the limit and becomes 100.00; the second point of "12.5." is
  // dropped; "0995" keeps three digits, the leading zero included; "99.75" passes whole; the
  // letter and the sign of "1a-5" are ignored.
  const struct {
    const char* tecleado;
    const char* queda;
  } casos[] = {{"150", "100.00"}, {"12.5.", "12.5"}, {"0995", "099"}, {"99.75", "99.75"}, {"1a-5", "15"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    AbreMovimientos("frmanexo328B", "383", [&](QDialog& d) {
      Teclea(Caja(d, "TxtDeprec_1"), c.tecleado);
      // Checked while the box still has the focus, so the limit of 100 must act during typing and
      // not wait until the box is left.
      EXPECT_EQ(Caja(d, "TxtDeprec_1")->Text(), c.queda);
      Hoja(d).salir->click();
    });
  }
}

TEST_F(FrmHojaMovimientos, AnyKeyInATotalOfChargesMovesOnAndLeavesItsSum) {
  AbreMovimientos("frmanexo328B", "328", [](QDialog& d) {
    // Two charges of class 2, 10000 and 50, give the locked sum something to add up: 10,050.
    Teclea(Caja(d, "TxtCarDPSaldoIni_2"), "10000");
    Teclea(Caja(d, "TxtCarDPCompMej_2"), "50");
    ui::TextBox* total = Caja(d, "TxtCarDPTotCarPer_2");
    total->SetFocus();
    EXPECT_EQ(total->Text(), "10,050") << "its focus shows its sum again at once";
    EXPECT_TRUE(total->Locked());
    // The key serves as a step to the next box: the 7 must appear neither in the sum nor as a
    // change to the class total.
    QTest::keyClick(total, Qt::Key_7);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Caja(d, "TxtRetVentas_2"));
    EXPECT_EQ(total->Text(), "10,050");
    EXPECT_EQ(Caja(d, "TxtTotal_2")->Text(), "10,050");
    Hoja(d).salir->click();
  });
}

TEST_F(FrmHojaMovimientos, CancelarAfterEditsHandsBackTheTotalAsLoadedAndStoresNothing) {
  Movimiento("380", "1", "8250", "8250");
  Movimiento("328", "1", "10", "10");  // another table's box: not read by the other worksheet
  const jet::Value r317 = AbreMovimientos("frmanexo317A", "380", [](QDialog& d) {
    Teclea(Caja(d, "TxtSaldoIni_2"), "1000");
    // The loaded 8250 plus the typed 1000. The total on screen has moved, which is what makes the
    // next result worth checking.
    EXPECT_EQ(Caja(d, "TxtTotalCas")->Text(), "9,250");
    Hoja(d).salir->click();
  });
  // The loaded total comes back, and in its grouped form, whereas Aceptar hands back plain digits.
  EXPECT_EQ(r317, jet::Value("8,250"));
  EXPECT_EQ(Guardadas("380"), "1=8250//8250");
  // Box 383 keeps its movements in a table of its own, F909MOVDA_IME, so the row is inserted
  // directly and not through the helper.
  Db().Execute("INSERT INTO F909MOVDA_IME (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, CLASEACT, "
               "SaldoIni, SaldoFin, CNUMERO) VALUES (6, ?, '2009', '0917', 0, '383', '2', '700', '700', 'x')",
               {kRuc});
  const jet::Value r328 = AbreMovimientos("frmanexo328B", "383", [](QDialog& d) {
    // Typing nothing leaves the text selected, and the Backspace that follows then erases all of
    // it at once.
    Teclea(Caja(d, "TxtSaldoIni_2"), "");
    QTest::keyClick(Caja(d, "TxtSaldoIni_2"), Qt::Key_Backspace);
    EXPECT_EQ(Caja(d, "TxtTotalCas")->Text(), "");
    d.close();  // the window manager's close leaves as Cancelar
  });
  EXPECT_EQ(r328, jet::Value("700")) << "not the emptied box";
  EXPECT_EQ(Db().Lookup("SELECT SaldoFin FROM F909MOVDA_IME").toText(), "700");
}

TEST_F(FrmHojaMovimientos, ASentCopyShowsItsCorrelativesRowsLockedWithoutAceptarAndWritesNothing) {
  // Class 4 gets 5000 in the sent copy "001" and 1 in the current declaration, so the figure shown
  // tells which table was read.
  Movimiento("317", "4", "5000", "5000", "001");
  Movimiento("317", "4", "1", "1");
  gsPlan = "1";
  const jet::Value r = AbreMovimientos(
      "frmanexo317A", "317",
      [](QDialog& d) {
        FrmHojaCasillas& h = Hoja(d);
        EXPECT_EQ(h.HelpContextID, 1035);
        EXPECT_FALSE(h.aceptar->Visible());
        EXPECT_EQ(Caja(d, "TxtSaldoIni_4")->Text(), "5,000");
        EXPECT_TRUE(Caja(d, "TxtSaldoIni_4")->Locked());
        EXPECT_TRUE(Caja(d, "TxtRetOtros_9")->Locked());
        Teclea(Caja(d, "TxtSaldoIni_4"), "9");
        // The text has lost its comma because the box has the focus, not because of the 9, which
        // was refused.
        EXPECT_EQ(Caja(d, "TxtSaldoIni_4")->Text(), "5000") << "nothing typed reaches it";
        h.salir->click();
      },
      true);
  EXPECT_EQ(r, jet::Value("5,000"));
  EXPECT_EQ(Guardadas("317"), "4=1//1");
  // A sent copy must not refresh the class boxes in DET either.
  EXPECT_EQ(Filas(318, 397), "");
}

TEST_F(FrmHojaMovimientos, AFailedInsertIsReportedAndTheWindowStaysOpenWithThePreviousRows) {
  Movimiento("382", "1", "40", "40");
  Det("621", "40");
  // The failure is set on class 9, the last of the nine. Rows written for the classes before it
  // would remain if the store did not undo them as a whole.
  Db().Execute("CREATE TRIGGER falla_mov BEFORE INSERT ON F909MOV_IME WHEN NEW.CLASEACT = '9' "
               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  host_.Expect("Error Número : ");
  // Action 0 opens it as a new declaration, so the last check can tell that the failed store also
  // left no header.
  const jet::Value r = AbreMovimientos(
      "frmanexo317A", "382",
      [&](QDialog& d) {
        EXPECT_EQ(Hoja(d).Rotulo({"Label2"})->text().toStdString(),
                  "RESUMEN DEL MOVIMIENTO DE INMUEBLES, MAQUINARIA Y EQUIPO");
        Teclea(Caja(d, "TxtSaldoIni_3"), "60");
        Hoja(d).aceptar->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
        Hoja(d).salir->click();
      },
      false, 0);
  // The loaded 40, without the 60 typed in class 3.
  EXPECT_EQ(r, jet::Value("40"));
  EXPECT_EQ(Guardadas("382"), "1=40//40");
  // The class box in DET belongs to the same store as the movements, so it too keeps its earlier
  // value.
  EXPECT_EQ(Filas(621, 629), "621=40");
  EXPECT_TRUE(Cabeceras().empty());
}

TEST_F(FrmHojaMovimientos, ABoxItDoesNotServeIsAnErrorOfOpeningAndTheBoxKeepsItsValue) {
  // Box 383 belongs to the other worksheet, frmanexo328B. The mismatch is found before the window
  // is shown, so the script does not run and the message is titled as an error of opening.
  host_.Expect("Casilla no válida para este asistente: 383");
  bool mostrada = false;
  const jet::Value r = AbreMovimientos("frmanexo317A", "383", [&](QDialog&) { mostrada = true; });
  EXPECT_FALSE(mostrada);
  EXPECT_EQ(host_.shown().back().title, "Error al Abrir FrmAnexo317A");
  // Null differs from an empty text, which would be a value: null tells the caller there is no
  // result, so its box can stay as it was.
  EXPECT_TRUE(r.isNull()) << "nothing handed back";
}

}  // namespace
}  // namespace anexos
