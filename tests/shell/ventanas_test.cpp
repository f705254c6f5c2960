// Window placement, drop-down widths and Enter as Tab.
#include "ventanas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cmath>
#include <memory>

#include "combo_box.h"
#include "text_box.h"
#include "twips.h"

namespace {


QSize Twips(int width, int height) { return ui::SizeInTwips(width, height); }

// The expected widths follow letter width times (characters - 2): 6 x 38 = 228, 6 x 13 = 78 and 7
// x 94 = 658.
TEST(VentanasAnchoLista, DroppedWidthIsTheAverageLetterTimesCharactersLessTwo) {
  QWidget window;
  auto* combo = new ui::ComboBox(&window);
  combo->resize(20, 20);
  struct Caso {
    int letra, caracteres, ancho;
  };
  for (const Caso c : {Caso{6, 40, 228}, Caso{6, 15, 78}, Caso{7, 96, 658}}) {
    ventanas::AnchoListaCombo(c.letra, *combo, c.caracteres);
    EXPECT_EQ(combo->DroppedWidth(), c.ancho) << c.letra << " x " << c.caracteres;
  }
  const int letra = ventanas::AnchoPromedioLetra(&window);
  ASSERT_GT(letra, 0);
  // This overload measures the letter from the window itself, so the result must agree with
  // AnchoPromedioLetra for the same window; 40 characters count as 38.
  ventanas::AnchoListaCombo(&window, *combo, 40);
  EXPECT_EQ(combo->DroppedWidth(), letra * 38);
}

TEST(VentanasUbica, UbicaFormRestoresTheWindowAndPlacesItInTwips) {
  QWidget form;
  form.setWindowState(Qt::WindowMaximized);
  // Height comes before width in this call, the reverse of Twips and QSize, which is why the size
  // check below swaps the two numbers. The form starts maximized so that the test can see the
  // state being cleared.
  ventanas::UbicaForm(&form, 80, 80, 6825, 9615);
  EXPECT_EQ(form.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), Qt::WindowNoState);
  EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(ui::TwipsToPixelsX(80), ui::TwipsToPixelsY(80)));
  EXPECT_EQ(form.frameGeometry().size(), Twips(9615, 6825));
}

TEST(VentanasCentra, CentraEnMDIMeasuresFromTheMainWindowAndDropsHalfTwips) {
  QWidget main;
  main.setGeometry(QRect(QPoint(30, 20), Twips(9720, 7320)));
  QWidget form;
  form.resize(Twips(7065, 4140));
  ventanas::CentraEnMDI(&main, &form);
  // Half the difference in twips of the font in use, of which the whole twips: at the design
  // font (9720 - 7065) / 2 = 1327.5 twips, of which 1327; (7320 - 4140) / 2 = 1590.
  const int izquierda =
      (ui::PixelsToTwipsX(Twips(9720, 7320).width()) - ui::PixelsToTwipsX(Twips(7065, 4140).width())) / 2;
  // Unlike the horizontal half, which loses its fraction, this one is rounded to the nearest twip
  // with halves going away from zero: 1590.5 would give 1591.
  const int arriba = static_cast<int>(std::lround(
      (ui::PixelsToTwipsY(Twips(9720, 7320).height()) - ui::PixelsToTwipsY(Twips(7065, 4140).height())) / 2.0));
  // The main window sits at (30, 20), so its origin is added to the offset; centring on the screen
  // or on (0, 0) would not match.
  EXPECT_EQ(form.pos(), QPoint(30 + ui::TwipsToPixelsX(izquierda), 20 + ui::TwipsToPixelsY(arriba)));

  // CentraForm centres on the window that owns the form; a form without one stays put.
  QWidget dialog(&main, Qt::Dialog);
  // Same size and same owner position as the form above, so both functions must arrive at the same
  // point.
  dialog.resize(Twips(7065, 4140));
  ventanas::CentraForm(&dialog);
  EXPECT_EQ(dialog.pos(), form.pos());
  QWidget loose;
  loose.move(5, 6);
  ventanas::CentraForm(&loose);
  EXPECT_EQ(loose.pos(), QPoint(5, 6));
}

TEST(VentanasEnterComoTab, OnlyTheNameTabMovesTheFocusAndOnlyAfterTheHandler) {
  QWidget window;
  auto* first = new ui::TextBox(&window);
  auto* second = new ui::TextBox(&window);
  window.show();
  window.activateWindow();
  QApplication::processEvents();
  first->SetFocus();
  ASSERT_EQ(window.focusWidget(), first);

  // The name must match exactly: lower case, a leading blank, another key name and an empty text
  // are all ignored.
  for (const char* otra : {"tab", "ENTER", " TAB", ""}) ventanas::EnterComoTab(otra);
  // Events are run before checking, since a focus move is carried out later; without this a
  // wrongly queued one would go unnoticed.
  QApplication::processEvents();
  EXPECT_EQ(window.focusWidget(), first);

  int keyInHandler = 0;
  // The handler receives the key by reference and could change it, so its value is saved after the
  // EnterComoTab call to show that 13 survives.
  first->KeyPress = [&](int& key) {
    if (key == 13) ventanas::EnterComoTab("TAB");
    keyInHandler = key;
    EXPECT_EQ(window.focusWidget(), first) << "the focus moves only once the handler has ended";
  };
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(first, &enter);
  EXPECT_EQ(keyInHandler, 13) << "the key code is left as it was";
  // The pending move happens here, and focus goes to second because Qt's default tab order follows
  // the order in which the widgets were created.
  QApplication::processEvents();
  EXPECT_EQ(window.focusWidget(), second);
}

}  // namespace
