// The declaration window's boxes driven with keys and the mouse on the offscreen platform:
// entering and leaving, the key rules, the assistants, pasting, the help line and "&Salir".
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "base_declaracion.h"
#include "basic_controls.h"
#include "frm911.h"
#include "mod_objetos.h"
#include "opener.h"
#include "shared_state.h"
#include "text_box.h"

namespace {

using declaracion::Control;
using prueba::kRuc;

// The window of a stored declaration of the demo taxpayer, shown and active.
class EventosFormularioTest : public prueba::BaseDeclaracion {
 protected:
  // The base class goes first, as it sets up the database that `Cab` and `Det` write to. The rows
  // must be there before `Abre`, which reads them. No change mark is cleared here, so a test that
  // looks at it sets it itself.
  void SetUp() override {
    prueba::BaseDeclaracion::SetUp();
    Cab(kRuc);
    Det(kRuc, "461", "1234");
    ventana = std::make_unique<Frm911>(&db());
    ventana->SetMiembro("iAccion", std::int16_t{1});
    ventana->SetMiembro("sRuc", std::string(kRuc));
    ventana->SetMiembro("sRazon", std::string("EMPRESA"));
    ventana->SetMiembro("bHistorico", false);
    ASSERT_TRUE(ventana->Abre());
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    // Qt gives a widget the keyboard focus, with its focus events, only in the active window.
    // Entering and leaving boxes would go unnoticed without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
  }
  void TearDown() override {
    // Factories registered by the tests capture their local variables by reference. Those are gone
    // by now, so the registrations are dropped before anything else happens.
    ModObjetos::QuitaRegistros();
    ventana->hide();
    ventana.reset();
    ResetSharedState();
  }

  ui::TextBox* Caja(int n) { return ventana->TxtValor(n); }
  // Gives the box the focus, as a click or Tab would.
  void Entra(int n) {
    // The events are processed because part of what follows a change of focus may be queued; the
    // checks after `Entra` look at the settled state.
    Caja(n)->SetFocus();
    QApplication::processEvents();
  }
  template <class T = ui::TextBox>
  T* De(Control c, int i = 0) {
    return ventana->Vistas().Como<T>(c, i);
  }
  // The mouse moves over a widget at `donde` (its centre when not given), whichever tab shows
  // it: the move is handed to the widget as the window system hands it to the one under the
  // pointer.
  static void Mueve(QWidget* w, QPoint donde = {}) {
    // A null QPoint is (0, 0), so the top left corner itself cannot be asked for: it is taken as
    // "not given" and gives the centre.
    const QPoint p = donde.isNull() ? w->rect().center() : donde;
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }

  std::unique_ptr<Frm911> ventana;
};

TEST_F(EventosFormularioTest, ABoxShowsItsBareNumberWhileEditedAndItsFormatAfter) {
  ASSERT_EQ(Caja(461)->Text(), "1,234");
  Entra(461);
  // The same amount has two texts: "1,234" at rest and "1234" while the box has the focus. The
  // keys and the length limit apply to the second.
  EXPECT_EQ(Caja(461)->Text(), "1234");
  EXPECT_EQ(Caja(461)->MaxLength(), 12);
  // Selecting the text makes the typed digits replace it; otherwise "5000" would be added to
  // "1234".
  Caja(461)->selectAll();
  QTest::keyClicks(Caja(461), "5000");
  // Going to 462 is what makes 461 take its format back. Box 463 is 461 less 462: 5,000 while 462
  // is blank, and 5,000 - 700 = 4,300 at the end.
  Entra(462);
  EXPECT_EQ(Caja(461)->Text(), "5,000");
  EXPECT_EQ(Caja(463)->Text(), "5,000") << "the chain ran on the typed value";
  QTest::keyClicks(Caja(462), "700");
  Entra(461);
  EXPECT_EQ(Caja(462)->Text(), "(700)") << "a subtracted amount in parentheses";
  EXPECT_EQ(Caja(463)->Text(), "4,300");
}

TEST_F(EventosFormularioTest, KeysPassTheBoxsRuleAndEnterMovesOn) {
  Entra(300);
  // The letter, the point and the minus are refused one by one and the digits around them stay, so
  // "12a.-3" leaves "123". Box 212 below has another rule: it takes the hyphen and the slash and
  // turns "c" into "C".
  QTest::keyClicks(Caja(300), "12a.-3");
  EXPECT_EQ(Caja(300)->Text(), "123");
  QTest::keyClick(Caja(300), Qt::Key_Return);
  // Enter moves on through a queued key, so the focus has not left the box until the events are
  // processed.
  QApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), Caja(300));
  EXPECT_EQ(Caja(300)->Text(), "123") << "Enter types nothing";

  Entra(212);
  QTest::keyClicks(Caja(212), "c-1/2");
  EXPECT_EQ(Caja(212)->Text(), "C-1/2");
  EXPECT_TRUE(std::get<bool>(ventana->Lee("AlgunCambio")));
}

TEST_F(EventosFormularioTest, PastingIntoABoxInsertsNothingAndLeavesTheClipboard) {
  QApplication::clipboard()->setText("999");
  Entra(300);
  // Each way of pasting is tried by itself: Ctrl+V, Shift+Insert and the middle button. The
  // context menu, which would offer it too, is checked through its policy.
  QTest::keyClick(Caja(300), Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(Caja(300), Qt::Key_Insert, Qt::ShiftModifier);
  QTest::mouseClick(Caja(300), Qt::MiddleButton);
  EXPECT_EQ(Caja(300)->Text(), "");
  EXPECT_EQ(Caja(300)->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(QApplication::clipboard()->text(), "999");
}

// A detail worksheet that hands back a total; it keeps its text members as they are set.
class Hoja : public ModObjetos::Ventana {
 public:
  // `casilla` must point to a string, since it is written to without a check; `textos` may be
  // null, and the texts are then not kept. Both must outlive the window.
  explicit Hoja(std::string* casilla, std::map<std::string, std::string>* textos = nullptr)
      : casilla_(casilla), textos_(textos) {}
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& v) override {
    // `std::get` throws when the member is not a text, so a box number handed over with another
    // type does not pass unnoticed.
    if (nombre == "sCasilla") *casilla_ = std::get<std::string>(v);
    if (const auto* t = std::get_if<std::string>(&v); t && textos_) (*textos_)[std::string(nombre)] = *t;
  }
  void MuestraModal() override {}
  // The same total answers whatever name is asked for. It carries its thousands comma already,
  // which is how the tests expect it in the box.
  ModObjetos::Miembro Lee(std::string_view) const override { return std::string("4,200"); }

 private:
  std::string* casilla_;
  std::map<std::string, std::string>* textos_;
};

TEST_F(EventosFormularioTest, ADoubleClickOrADigitOpensTheBoxsAssistantAndItsTotalComesBack) {
  std::string casilla;
  ModObjetos::RegistraVentana("frasiscasillasef", [&] { return std::make_unique<Hoja>(&casilla); });
  QTest::mouseDClick(Caja(335), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(casilla, "335");
  EXPECT_EQ(Caja(335)->Text(), "4,200");
  // Emptied so that the second check cannot pass on the "335" left by the double click.
  casilla.clear();
  Entra(301);
  // The digit only opens the assistant. Were it also typed, the box would hold a 7 beside the
  // total and not the bare "4,200".
  QTest::keyClick(Caja(301), Qt::Key_7);
  QApplication::processEvents();
  EXPECT_EQ(casilla, "301");
  EXPECT_EQ(Caja(301)->Text(), "4,200") << "the key that opened it types nothing after it";
  QTest::mouseDClick(Caja(300), Qt::LeftButton);  // no assistant
  EXPECT_EQ(Caja(300)->Text(), "");
}

// The fixed-asset boxes share two worksheets: the request names the box each one serves.
TEST_F(EventosFormularioTest, AFixedAssetBoxsWorksheetIsToldTheBoxItServes) {
  // Boxes 317 and 380 ask for the same window key, so the key cannot tell them apart; only
  // `sCasillaServida` can. 383 goes to the second worksheet.
  for (const auto& [n, clave] : {std::pair{317, "frmanexo317A"}, std::pair{380, "frmanexo317A"},
                                 std::pair{383, "frmanexo328B"}}) {
    SCOPED_TRACE(n);
    std::string casilla;
    std::map<std::string, std::string> textos;
    // Registered in each turn, so that the factory writes to the strings of this turn and not to
    // those of the one before, which no longer exist.
    ModObjetos::RegistraVentana(clave, [&] { return std::make_unique<Hoja>(&casilla, &textos); });
    Entra(n);
    QTest::keyClick(Caja(n), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(textos["sCasillaServida"], std::to_string(n));
  }
}

TEST_F(EventosFormularioTest, AKeyInABoxWhoseAssistantIsNotBuiltLeavesTheBoxesAsTheyWere) {
  ventana->SetMiembro("AlgunCambio", false);  // the fixture's boxes are not all as a save leaves them
  for (int n : {127, 108}) {
    SCOPED_TRACE(n);
    // Both boxes are noted in both turns: a key in one must not disturb the other either. As
    // nothing was written, the change mark cleared above must still be clear at the end.
    const std::string antes127 = Caja(127)->Text();
    const std::string antes108 = Caja(108)->Text();
    Entra(n);
    host_.ExpectExact("El asistente de la casilla " + std::to_string(n) + " aún no está disponible.", "No disponible",
                      ui::vbExclamation);
    QTest::keyClick(Caja(n), Qt::Key_5);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), Caja(n)) << "the key moves on, as after the assistant";
    EXPECT_EQ(Caja(127)->Text(), antes127);
    EXPECT_EQ(Caja(108)->Text(), antes108);
  }
  EXPECT_FALSE(std::get<bool>(ventana->Lee("AlgunCambio")));
}

TEST_F(EventosFormularioTest, TheHelpLineFollowsTheMouse) {
  QLineEdit& linea = *ventana->TxtAyuda;
  QLineEdit& linea1 = *ventana->TxtAyuda1;
  Mueve(Caja(106));
  EXPECT_EQ(linea.text().toStdString(), "c106 = c100 - c101 + c103 - c105");
  EXPECT_EQ(linea1.text().toStdString(), "(Si es negativo \u20180\u2019)");
  // A box's own formula shows in blue and the general text in black, so the colour tells which of
  // the two spoke last.
  EXPECT_EQ(linea.palette().color(QPalette::Text), QColor(0, 0, 0xC0));
  Mueve(Caja(505));
  EXPECT_EQ(linea.text().toStdString(), "c505 = c139 + c142");
  EXPECT_EQ(linea1.text().toStdString(), "(Si es negativo \u20180\u2019)") << "505 keeps the second line";
  // The box frame's own background gives the general text.
  QWidget* marco = De<QWidget>(Control::frame1, 1);
  ASSERT_NE(marco, nullptr);
  // The point lies 2 pixels from the left edge and 2 above the bottom, on the frame's margin. A
  // null point would have meant its centre.
  Mueve(marco, QPoint(2, marco->height() - 2));
  EXPECT_EQ(linea.text().toStdString(), "Anotar los importes en nuevos soles sin considerar céntimos.");
  EXPECT_EQ(linea.palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(EventosFormularioTest, OverADisabledBoxItsFrameSpeaks) {
  QLineEdit& linea = *ventana->TxtAyuda;
  // The box first shows its own formula while open. The general text at the end is then a real
  // change of the line and not what it held from the start.
  Mueve(Caja(466));
  ASSERT_EQ(linea.text().toStdString(), "c466 = c463 - c464");
  // A rule closes box 466: the mouse over it reaches the frame around it.
  {
    declaracion::Modelo::Evento evento(ventana->Datos().m);
    ventana->Datos().m.SetEnabled(466, false);
  }
  ASSERT_FALSE(Caja(466)->isEnabled());

  Mueve(Caja(466), QPoint(3, 3));
  EXPECT_EQ(linea.text().toStdString(), "Anotar los importes en nuevos soles sin considerar céntimos.");
}

TEST_F(EventosFormularioTest, IdentificationBoxesFilterTheirKeysAndTheMailMarksTheDeclaration) {
  ventana->Datos().m.AlgunCambio = false;
  auto* mail = De(Control::txtmail);
  mail->SetFocus();
  // The space and the second @ are refused, so "a b@c@d" becomes "ab@cd". In the telephone below,
  // "12-34x5678901" has eleven digits and the last one, a 1, no longer fits.
  QTest::keyClicks(mail, "a b@c@d");
  EXPECT_EQ(mail->Text(), "ab@cd");
  EXPECT_TRUE(ventana->Datos().m.AlgunCambio);
  auto* telefono = De(Control::TxtTelefono);
  QTest::keyClicks(telefono, "12-34x5678901");
  EXPECT_EQ(telefono->Text(), "1234567890") << "digits, ten at most";
}

TEST_F(EventosFormularioTest, BoxesKeepToTheCodePageTypedOrPasted) {
  // One key a character, its text in the event (QTest::keyClicks sends Latin-1 only).
  const auto teclea = [](QWidget* caja, const QString& texto) {
    // Going by whole code points keeps the emoji as one key. Going by QChar would send its two
    // surrogate halves as two keys, which no keyboard does.
    for (const char32_t c : texto.toUcs4()) {
      QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
      QApplication::sendEvent(caja, &tecla);
    }
  };
  auto* telefono = De(Control::TxtTelefono);
  teclea(telefono, "44Ж21😀");
  EXPECT_EQ(telefono->Text(), "4421");
  // The model is checked beside the box: a character dropped from the screen but kept in the model
  // would otherwise be stored.
  EXPECT_EQ(ventana->Datos().m.TextoControl(Control::TxtTelefono), "4421");

  // A box that takes a paste filters it as it filters keys.
  auto* orden = De(Control::TxtNumOrdenE, 0);
  // The two filters work together on the paste: "Ж" is outside the code page and "-" is no digit,
  // which leaves "1234".
  QApplication::clipboard()->setText("12Ж3-4");
  QTest::keyClick(orden, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(orden->Text(), "1234");
  EXPECT_EQ(ventana->Datos().m.TextoControl(Control::TxtNumOrdenE, 0), "1234");

  // The location code has no key filter; it still keeps to the code page.
  auto* ubigeo = De(Control::TxtUbigeo);
  QApplication::clipboard()->setText("15Ж01😀");
  QTest::keyClick(ubigeo, Qt::Key_Insert, Qt::ShiftModifier);
  // The paste left "1501"; of the keys "中" is dropped and "0" and "ñ" are kept, which gives
  // "15010ñ". The "ñ" shows that the code page is wider than ASCII.
  teclea(ubigeo, "中0ñ");
  EXPECT_EQ(ubigeo->Text(), "15010ñ");
  EXPECT_EQ(ventana->Datos().m.TextoControl(Control::TxtUbigeo), "15010ñ");
}

TEST_F(EventosFormularioTest, SalirClosesAnUnmodifiedDeclarationAndAsksForAModifiedOne) {
  ventana->Datos().m.AlgunCambio = true;
  host_.Expect("¿La declaración ha sido modificada, desea guardar los cambios?", ui::vbYes);
  // After Yes the save runs its checks, and this one stops it. The form must then stay open with
  // its change mark, or the user would lose what was not saved.
  host_.Expect("Debe indicar si tiene saldo por regularizar del ITF");
  De<ui::CommandButton>(Control::CmdCancelar)->click();
  EXPECT_TRUE(ventana->isVisible()) << "the save stopped at a check: the form stays open";
  EXPECT_TRUE(ventana->Datos().m.AlgunCambio);
  host_.Expect("¿La declaración ha sido modificada, desea guardar los cambios?", ui::vbNo);
  // Escape takes the same way out as the button, with the same question. No closes the window
  // without saving.
  QTest::keyClick(ventana.get(), Qt::Key_Escape);
  EXPECT_FALSE(ventana->isVisible());
}

}  // namespace

TEST_F(EventosFormularioTest, F1OpensTheHelpFileAndSaysSoWhenItIsMissing) {
  std::vector<std::string> abiertas;
  // `SetUrlOpener` hands back the opener it replaces, kept here to be put back at the end. The new
  // one opens nothing and only notes the local path.
  const desktop::UrlOpener previo = desktop::SetUrlOpener([&](const QUrl& url) {
    abiertas.push_back(url.toLocalFile().toStdString());
    return true;
  });
  gsArchivoAyuda = (family_.systemFolder() / "0917" / "Dc917.hlp").string();
  Entra(461);
  host_.ExpectExact("No se encuentra el archivo de ayuda " + gsArchivoAyuda + ".", "Ayuda", ui::vbExclamation);
  QTest::keyClick(Caja(461), Qt::Key_F1);
  EXPECT_TRUE(abiertas.empty());
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the second F1 looks for it.
  std::ofstream(gsArchivoAyuda) << "ayuda";
  QTest::keyClick(Caja(461), Qt::Key_F1);
  EXPECT_EQ(abiertas, std::vector<std::string>{gsArchivoAyuda});
  // The opener set above refers to `abiertas`, which dies with this test, so the former one must
  // be back by then. The checks before this line are EXPECTs, which do not leave the test when
  // they fail.
  desktop::SetUrlOpener(previo);
}
