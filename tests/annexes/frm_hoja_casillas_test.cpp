// The box worksheets' window as the declaration form opens it, through the dispatcher by its
// key, played with key events offscreen: typing, the focus texts, the messages of Aceptar, a
// failed write, leaving by its button or by the window manager, a sent copy, and every key of
// the annexes' table opening and closing.
#include "frm_hoja_casillas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "anexos_prueba.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::kRuc;
using Guion = std::function<void(QDialog&)>;

// Builds the environment handed to RegistraAnexos with a scripted run in place of a user's. The
// dialog is shown without blocking, the script plays on it, and the opening call goes on when the
// script returns, so each script has to close the window itself.
Entorno ConGuion(Guion guion) {
  Entorno e;
  e.ejecuta = [guion = std::move(guion)](QDialog& d) {
    d.show();
    d.activateWindow();
    // The activation is delivered through events; the script's focus changes and keys need it to
    // have taken effect.
    QApplication::processEvents();
    guion(d);
  };
  return e;
}

// The cast to a reference throws std::bad_cast if the dispatcher opened some other kind of window,
// so a wrong key fails the test at once.
FrmHojaCasillas& Hoja(QDialog& d) { return dynamic_cast<FrmHojaCasillas&>(d); }

ui::TextBox* Caja(QDialog& d, const char* nombre) {
  auto* t = d.findChild<ui::TextBox*>(nombre);
  // An ASSERT cannot be used in a function that returns a value, so a missing box is reported and
  // null still goes back to the caller. Teclea stops on it.
  EXPECT_NE(t, nullptr) << nombre;
  return t;
}

// Over what the box holds (the loaded "0"), as a user who selects it first.
void Teclea(ui::TextBox* caja, const QString& teclas) {
  ASSERT_NE(caja, nullptr);
  // The focus comes first because gaining it rewrites "1,234" as the bare number. Selecting before
  // that could leave the selection on a text that is then replaced.
  caja->SetFocus();
  caja->selectAll();
  QTest::keyClicks(caja, teclas);
}

class frmHojaCasillas : public prueba::BaseAnexos {
 protected:
  // Box numbers are stored as text, hence the cast for the range. With no rows group_concat gives
  // null, which reads here as an empty text, so "" means that nothing is stored.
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
    // Registered again on every call, because the script to play is part of the environment being
    // registered.
    RegistraAnexos(ConGuion(std::move(guion)));
    return ModObjetos::AbreDetalle(kRuc, accion, "frmAnexo108", "", "", historico, "001",
                                   {std::string(v106), std::string(v107)});
  }
  static jet::Value Abre127(Guion guion, const std::string& sTotal = "", bool historico = false,
                            std::int16_t accion = 1) {
    // sTotal is the amount the calling form already holds. A window left without accepting hands
    // it back in the box's display form, so "-1234" returns as "(1,234)".
    RegistraAnexos(ConGuion(std::move(guion)));
    return ModObjetos::AbreDetalle(kRuc, accion, "frmAnexo127", sTotal, "", historico, "001", {});
  }
};

TEST_F(frmHojaCasillas, Box127TypedHandsBackItsDeductionDisplayAndStoresItsBoxes) {
  const jet::Value r = Abre127([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(),
              "Detalle Casilla 127 - Saldo a favor no  aplicado del ejercicio anterior");
    Teclea(Caja(d, "TxtValor_202"), "7000");
    Teclea(Caja(d, "TxtValor_203"), "1500");
    Teclea(Caja(d, "TxtValor_204"), "500");
    // 7,000 less 1,500 and less 500. The box shows 5,000 without a sign, and the caller gets
    // "(5,000)", the parentheses marking it as a deduction.
    EXPECT_EQ(Caja(d, "TxtValor_127")->Text(), "5,000");
    EXPECT_EQ(Caja(d, "TxtValor_202")->Text(), "7000") << "typed and shown as plain digits";
    EXPECT_GT(Hoja(d).aceptar->y(), Caja(d, "TxtValor_127")->geometry().bottom()) << "the buttons under the boxes";
    Hoja(d).aceptar->click();
  });
  EXPECT_EQ(r, jet::Value("(5,000)"));
  EXPECT_EQ(Filas(202, 204), "202=7000 203=1500 204=500");
}

// Covers two pictures and their limits. In box 108 the eleventh digit of 12345678901 is dropped
// and separators appear on leaving; in box 127 the twelfth digit is dropped and the text stays
// plain. An empty box stays empty and does not turn into 0.
TEST_F(frmHojaCasillas, AmountBoxesShowTheirFocusTextsByTheirPictures) {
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
      caja->SetFocus();
      caja->SetText("");
      QTest::keyClicks(caja, c.tecleado);
      EXPECT_EQ(caja->Text(), c.conFoco);
      // Moving to the next box is what triggers the display text; coming back must bring the bare
      // number again, or further typing would land among the separators.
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

TEST_F(frmHojaCasillas, RefusedKeysAndPastingAreDroppedAndEnterMovesOnTypingNothing) {
  Abre108([](QDialog& d) {
    ui::TextBox* caja = Caja(d, "TxtMonto_3");
    // Letter, minus sign, point and space are each refused singly, so the digits around them still
    // join up as 12345.
    Teclea(caja, "1a2-3.4 5");
    EXPECT_EQ(caja->Text(), "12345");
    QTest::keyClick(caja, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Caja(d, "TxtMonto_4"));
    EXPECT_EQ(caja->Text(), "12,345");
    EXPECT_EQ(Caja(d, "TxtTotal")->Text(), "12,345");
    Hoja(d).salir->click();
  });
  // Filled beforehand so that a paste by either shortcut, Ctrl+V or Shift+Insert, would visibly
  // change the "12" in the box.
  QApplication::clipboard()->setText("999");
  Abre127([](QDialog& d) {
    ui::TextBox* caja = Caja(d, "TxtValor_202");
    Teclea(caja, "12");
    QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(caja, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(caja->Text(), "12") << "nothing is pasted";
    Hoja(d).salir->click();
  });
  EXPECT_EQ(QApplication::clipboard()->text(), "999") << "the clipboard is left alone";
}

// One pair of amounts breaks two rules for 2002: the 200 compensated exceeds the balance of 100,
// and that year is too old to be compensated at all. Both messages must come, in this order, from
// a single press of Aceptar.
TEST_F(frmHojaCasillas, Box108ShowsEveryFailingRuleInOrderAndWritesNothing) {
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
  // Leaving hands back the total as it was loaded, which is 0 here because no rows were stored
  // beforehand.
  EXPECT_EQ(r, jet::Value(0.0));
  EXPECT_EQ(Filas(881, 894), "");
}

// With "0" passed for box 106, the 300 typed as a balance is copied to its compensation, which is
// locked against the later "9". Both are stored, as boxes 882 and 886, and the total returned is
// 300.
TEST_F(frmHojaCasillas, Box108WithoutNetIncomeShowsTheCompensationsLockedRepeatingTheBalances) {
  const jet::Value r = Abre108(
      [](QDialog& d) {
        Teclea(Caja(d, "TxtMonto_1"), "300");
        ui::TextBox* compensacion = Caja(d, "TxtMonto_8");
        EXPECT_EQ(compensacion->Text(), "300");
        EXPECT_TRUE(compensacion->Locked());
        Teclea(compensacion, "9");
        EXPECT_EQ(compensacion->Text(), "300");
        Hoja(d).aceptar->click();
      },
      "0");
  EXPECT_EQ(r, jet::Value(300.0));
  EXPECT_EQ(Filas(882, 882) + " " + Filas(886, 886), "882=300 886=300");
}

TEST_F(frmHojaCasillas, AFailedWriteIsReportedAndTheWindowStaysOpenWithTheRowsAsBefore) {
  Det("202", "9");
  // Box 203 is made to fail partway through the write, while box 202 already has a row. Finding
  // 202=9 at the end shows that replacing the rows was undone as a whole.
  Db().Execute("CREATE TRIGGER falla_det BEFORE INSERT ON DET WHEN NEW.CASILLA = '203' "
               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  host_.Expect("Error Número : ");
  const jet::Value r = Abre127(
      [&](QDialog& d) {
        Teclea(Caja(d, "TxtValor_203"), "4");
        Hoja(d).aceptar->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
        Hoja(d).salir->click();
      },
      "-9", false, 0);
  EXPECT_EQ(r, jet::Value("(9)"));
  EXPECT_EQ(Filas(202, 204), "202=9");
  // The window was opened with action 0, as for a new declaration, so this also checks that no
  // header was left behind by the failed write.
  EXPECT_TRUE(Cabeceras().empty());
}

TEST_F(frmHojaCasillas, EscapeDoesNothingAndTheWindowManagersCloseLeavesAsTheLeavingButton) {
  Det("885", "250");
  const jet::Value r108 = Abre108([](QDialog& d) {
    Teclea(Caja(d, "TxtMonto_7"), "9");
    // QDialog closes on Escape by default, so staying visible depends on the window taking that
    // key itself.
    QTest::keyClick(Caja(d, "TxtMonto_7"), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    d.close();
    EXPECT_FALSE(d.isVisible());
  });
  // The 9 typed over the stored 250 does not count: closing discards it both from the returned
  // total and from the table.
  EXPECT_EQ(r108, jet::Value(250.0)) << "Cancelar hands back the total as loaded, not 0";
  EXPECT_EQ(Filas(881, 894), "885=250") << "nothing was written";

  const jet::Value r127 = Abre127([](QDialog& d) { d.close(); }, "-1234");
  EXPECT_EQ(r127, jet::Value("(1,234)"));
}

// The row is placed in HDET and not in DET, so reading 40 back shows that the historic flag
// switches the source. The two sheets block editing differently: box 108 hides Aceptar and
// disables the frame around its boxes, while box 127 keeps Aceptar visible but disabled and locks
// the boxes.
TEST_F(frmHojaCasillas, ASentCopyIsReadOnly) {
  Db().Execute("INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, i_valor, idcasilla, "
               "cNumero) VALUES (6, ?, '2009', '0917', '001', '886', '40', '01', 'x')",
               {kRuc});
  const jet::Value r108 = Abre108(
      [](QDialog& d) {
        FrmHojaCasillas& h = Hoja(d);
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
  EXPECT_EQ(r127, jet::Value("(300)"));
}

TEST_F(frmHojaCasillas, EveryKeyOfTheAnnexesTableOpensThroughTheDispatcherAndClosesByTheWindowManager) {
  for (const EntradaAnexo& a : TablaAnexos()) {
    SCOPED_TRACE(a.clave);
    // Set only from inside the script. Without it, a key that opened no window would pass
    // unnoticed, since the checks in the script would not run.
    bool mostrada = false;
    // Each is closed as the window manager closes it: through its leaving button.
    RegistraAnexos(ConGuion([&](QDialog& d) {
      mostrada = true;
      d.close();
      EXPECT_FALSE(d.isVisible());
    }));
    // Any error while the members are set (438, 13) would be a message the host refuses.
    ModObjetos::AbreDetalle(kRuc, 1, std::string(a.clave), "0", "128", false, "",
                            {std::string("0"), std::string("0"), std::string("0"), std::string("0")});
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(ModObjetos::HayDetalle(std::string(a.clave)));
  }
}

}  // namespace
}  // namespace anexos
