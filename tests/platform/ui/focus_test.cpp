// Enter as Tab, the focus events, the frame, label and command button, and twips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <cmath>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "basic_controls.h"
#include "combo_box.h"
#include "list_grid.h"
#include "masked_date.h"
#include "send_tab.h"
#include "text_box.h"
#include "twips.h"

namespace {

// A window with a text box, a disabled text box, a grid, a combo and a button, in tab order.
struct Window {
  QWidget window;
  ui::TextBox* first = new ui::TextBox(&window);
  ui::TextBox* disabled = new ui::TextBox(&window);
  ui::ListGrid* grid = new ui::ListGrid(&window);
  ui::ComboBox* combo = new ui::ComboBox(&window);
  ui::CommandButton* button = new ui::CommandButton(&window);
  QStandardItemModel model{2, 2};
  std::vector<std::string> events;

  Window() {
    disabled->SetEnabled(false);
    grid->SetSource(&model);
    combo->AddItem("uno");
    button->setFocusPolicy(Qt::StrongFocus);
    first->GotFocus = [this] { events.push_back("first in"); };
    first->LostFocus = [this] { events.push_back("first out"); };
    combo->GotFocus = [this] { events.push_back("combo in"); };
    // Enter moves on, as the windows' key handlers do; the key itself is dropped.
    const ui::KeyPressHandler enterAsTab = [](int& key) {
      if (key == 13) {
        ui::SendTab();
        key = 0;
      }
    };
    first->KeyPress = enterAsTab;
    combo->KeyPress = enterAsTab;
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    first->SetFocus();
  }
  QWidget* Focus() const { return window.focusWidget(); }
};

TEST(UiSendTab, EnterMovesTheFocusOnAfterTheHandlerInTabOrder) {
  Window w;
  ASSERT_EQ(w.Focus(), w.first);
  QTest::keyClick(w.first, Qt::Key_Return);
  EXPECT_EQ(w.Focus(), w.first) << "the Tab is sent without waiting for it";
  QApplication::processEvents();
  EXPECT_EQ(w.Focus(), w.grid) << "the disabled box is passed over";

  QTest::keyClick(w.grid, Qt::Key_Tab);
  EXPECT_EQ(w.Focus(), w.combo) << "Tab leaves the grid instead of moving between its cells";
  QTest::keyClick(w.combo, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(w.Focus(), w.button);
  EXPECT_EQ(w.first->Text(), "");
}

// Keys typed ahead of the Enter's Tab (they reach the program while the Enter is still being
// handled, addressed to the box it leaves) go into the boxes the Enters move to, in order.
TEST(UiSendTab, KeysTypedAheadOfTheTabGoWhereTheTabMovesTheFocus) {
  QWidget window;
  auto* boxes = new QVBoxLayout(&window);
  std::vector<ui::TextBox*> box;
  for (int i = 0; i < 3; ++i) {
    box.push_back(new ui::TextBox(&window));
    boxes->addWidget(box.back());
    box.back()->KeyPress = [](int& key) {
      if (key == 13) {
        ui::SendTab();
        key = 0;
      }
    };
  }
  window.show();
  window.activateWindow();
  QApplication::processEvents();
  box[0]->SetFocus();
  ASSERT_EQ(window.focusWidget(), box[0]);

  // As the window system does, each key goes to the control that has the focus when it arrives.
  const auto type = [](const std::string& keys) {
    for (const char key : keys) {
      if (key == '\r') {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      } else {
        QTest::keyClick(QApplication::focusWidget(), key);
      }
    }
  };
  type("12\r34\r5");
  EXPECT_EQ(box[0]->Text(), "12");
  EXPECT_EQ(box[1]->Text(), "34");
  EXPECT_EQ(box[2]->Text(), "5");
  EXPECT_EQ(window.focusWidget(), box[2]);
  QApplication::processEvents();
  EXPECT_EQ(window.focusWidget(), box[2]) << "no Tab is left over for later";

  // Enter, then a click into the first box before the Tab's turn: the focus stays there.
  type("\r");
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                    box[0]->mapTo(&window, box[0]->rect().center()));
  QApplication::processEvents();
  EXPECT_EQ(window.focusWidget(), box[0]);
}

TEST(UiSendTab, FocusEventsFollowTheMoves) {
  Window w;
  ASSERT_TRUE(w.first->hasFocus());
  EXPECT_TRUE(w.events.empty()) << "the window getting the focus is no move of the focus";
  w.combo->SetFocus();
  w.first->SetFocus();
  EXPECT_EQ(w.events, (std::vector<std::string>{"first out", "combo in", "first in"}));
}

// A tall page in a scrolled area, as the declaration's pages are, with a combo, a text box and a
// date box at its top and the focus on a fourth box.
struct Pagina {
  QScrollArea area;
  ui::ComboBox* combo = new ui::ComboBox;
  ui::TextBox* box = new ui::TextBox;
  ui::MaskedDate* date = new ui::MaskedDate;
  ui::TextBox* other = new ui::TextBox;
  int clicks = 0;

  Pagina() {
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    for (QWidget* control : std::initializer_list<QWidget*>{other, combo, box, date}) rows->addWidget(control);
    rows->addSpacing(3000);
    area.setWidget(page);
    area.resize(300, 200);
    for (const char* item : {"11 ICA", "12 JUNIN", "13 LA LIBERTAD"}) combo->AddItem(item);
    combo->SetListIndex(0);
    combo->Click = [this] { ++clicks; };
    box->SetText("1,500");
    date->SetText("31/12/2009");
    area.show();
    area.activateWindow();
    QApplication::processEvents();
    other->SetFocus();
  }
  // Two notches down over the middle of `control`, delivered as the window system delivers a
  // wheel (a spontaneous event, which gives the focus by the control's policy and travels on
  // to the parents while nobody accepts it), as QTest delivers its mouse events.
  void Rueda(QWidget* control) {
    const QPointF at = QRectF(control->rect()).center();
    for (int notch = 0; notch < 2; ++notch) {
      QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QSpontaneKeyEvent::setSpontaneous(&wheel);
      qApp->notify(control, &wheel);  // sendEvent would mark it synthesized, which stops it at `control`
    }
  }
};

TEST(UiWheel, OverAControlWithoutTheFocusScrollsThePageAndChangesNothing) {
  Pagina p;
  for (QWidget* control : std::initializer_list<QWidget*>{p.combo, p.box, p.date}) {
    SCOPED_TRACE(control->metaObject()->className());
    p.area.verticalScrollBar()->setValue(0);
    ASSERT_GT(p.area.verticalScrollBar()->maximum(), 0);
    p.Rueda(control);
    EXPECT_GT(p.area.verticalScrollBar()->value(), 0) << "the page scrolls";
    EXPECT_TRUE(p.other->hasFocus()) << "the wheel gives no focus";
  }
  EXPECT_EQ(p.combo->Text(), "11 ICA");
  EXPECT_EQ(p.clicks, 0);
  EXPECT_EQ(p.box->Text(), "1,500");
  EXPECT_EQ(p.date->Text(), "31/12/2009");
}

TEST(UiSendTab, EnterOnAFocusedButtonPressesItAndMovesNothing) {
  Window w;
  int clicks = 0;
  w.button->Click = [&] { ++clicks; };
  w.button->SetFocus();
  QApplication::processEvents();
  ASSERT_EQ(w.Focus(), w.button);
  QTest::keyClick(w.button, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(w.Focus(), w.button) << "Enter on a button moves nothing on";
  QTest::keyClick(w.button, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, 2) << "the keypad's Enter too";
  QTest::keyClick(w.button, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(clicks, 2) << "Ctrl+Enter is no press";
  // From the box before it, Enter moves to the button; a second Enter presses it.
  w.combo->SetFocus();
  QTest::keyClick(w.combo, Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(w.Focus(), w.button);
  EXPECT_EQ(clicks, 2);
  QTest::keyClick(w.Focus(), Qt::Key_Return);
  EXPECT_EQ(clicks, 3);
}

TEST(UiWheel, OverTheFocusedComboStepsThroughItsItems) {
  Pagina p;
  p.combo->SetFocus();
  p.Rueda(p.combo);
  EXPECT_EQ(p.combo->Text(), "13 LA LIBERTAD");
  EXPECT_EQ(p.area.verticalScrollBar()->value(), 0);
}

TEST(UiBasicControls, CommandButtonClicksAndControlsKeepTheirOwnFlags) {
  QWidget window;
  auto* frame = new ui::Frame(&window);
  auto* button = new ui::CommandButton(frame);
  auto* label = new ui::Label(frame);
  int clicks = 0;
  button->Click = [&] { ++clicks; };
  button->SetCaption("&Aceptar");
  label->SetCaption("Periodo:");
  frame->SetCaption("Datos");
  button->click();
  frame->SetEnabled(false);
  frame->SetVisible(false);
  button->click();
  EXPECT_EQ(clicks, 1) << "a button in a disabled frame does not click";
  EXPECT_TRUE(button->Enabled());
  EXPECT_TRUE(label->Visible());
  EXPECT_FALSE(frame->Enabled());
  EXPECT_FALSE(frame->Visible());
  EXPECT_EQ(button->Caption(), "&Aceptar");
  EXPECT_EQ(label->Caption(), "Periodo:");
  EXPECT_EQ(frame->Caption(), "Datos");
}

TEST(UiTwips, LengthsScaleByTheFontInUseOverTheDesignFont) {
  // The design font's letter is 90 twips wide (6 pixels) and its line 195 twips high (13
  // pixels): in the font in use they measure its average letter and its line.
  const QFontMetricsF medida(QApplication::font());
  const double letra =
      medida.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
  EXPECT_EQ(ui::TwipsToPixelsX(9000), std::lround(letra * 100));
  EXPECT_EQ(ui::TwipsToPixelsY(19500), std::lround(medida.height() * 100));
  EXPECT_EQ(ui::SizeInTwips(9000, 19500), QSize(ui::TwipsToPixelsX(9000), ui::TwipsToPixelsY(19500)));
  for (const int pixels : {0, 1, 7, 640, 1024}) {
    EXPECT_EQ(ui::TwipsToPixelsX(ui::PixelsToTwipsX(pixels)), pixels);
    EXPECT_EQ(ui::TwipsToPixelsY(ui::PixelsToTwipsY(pixels)), pixels);
  }
}

TEST(UiTwips, AnchoredControlsGrowOrKeepToTheBottomRightCorner) {
  QWidget window;
  window.resize(400, 300);
  auto* grid = new QWidget(&window);
  grid->setGeometry(10, 20, 300, 200);
  auto* button = new QWidget(&window);
  button->setGeometry(320, 260, 70, 30);
  auto* label = new QWidget(&window);
  label->setGeometry(10, 5, 100, 12);
  ui::AnchorInParent(grid, ui::kGrow);
  ui::AnchorInParent(button, ui::kBottomRight);
  ui::AnchorInParent(label, ui::kGrowWidth);
  window.resize(500, 350);
  window.show();  // a window not shown gets its resize when it shows
  EXPECT_EQ(grid->geometry(), QRect(10, 20, 400, 250));
  EXPECT_EQ(button->geometry(), QRect(420, 310, 70, 30));
  EXPECT_EQ(label->geometry(), QRect(10, 5, 200, 12));
}

TEST(UiTwips, AWindowOpensAtItsDesignSizeOrTheScreenWhenSmaller) {
  const QSize pantalla = QApplication::primaryScreen()->availableGeometry().size();
  QWidget window;
  EXPECT_EQ(ui::OpeningSize(&window, {300, 200}), QSize(300, 200));
  EXPECT_EQ(ui::OpeningSize(&window, pantalla + QSize(100, 100)), pantalla);
  ui::OpenResizableInTwips(&window, 4500, 3000);
  EXPECT_EQ(window.size(), ui::SizeInTwips(4500, 3000));
  EXPECT_EQ(window.minimumSize(), ui::SizeInTwips(4500, 3000));
  QWidget fija;
  ui::FixSizeInTwips(&fija, 4500, 3000);
  EXPECT_EQ(fija.size(), ui::SizeInTwips(4500, 3000));
  EXPECT_EQ(fija.maximumSize(), ui::SizeInTwips(4500, 3000));
}

}  // namespace
