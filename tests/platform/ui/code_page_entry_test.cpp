// Text boxes keep to the code page, Windows-1252: characters it cannot hold are refused by the
// key route and by every way text arrives at once (pasted, dropped, composed), and text that
// arrives at once goes through the box's filter character by character.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cutilitario.h"
#include "key_events.h"
#include "masked_date.h"
#include "text_box.h"

namespace {

const cUtilitario& Util() {
  static const cUtilitario util;
  return util;
}

// The kinds of filtered box the windows have, with the utility's filters; the last two have
// no KeyPress handler.
struct Kind {
  const char* name;
  bool date;
  ui::KeyPressHandler filter;
  QString allowed;  // typed or pasted...
  QString kept;     // ...leaves this in an empty box
  bool cancelsCtrlV;
};

std::vector<Kind> Kinds() {
  return {
      {"digits", false, [](int& k) { k = Util().FiltraNumerico(k, false, false, false); }, "07", "07", true},
      {"amount", false, [](int& k) { k = Util().FiltraNumerico(k, true, false, false); }, "1.5", "1.5", true},
      {"name in capitals", false,
       [](int& k) {
         k = Util().FiltraTecla(k);
         if (!Util().TeclaLetra(k, true)) k = 0;
       },
       "peña é", "PEÑA E", true},
      {"code", false, [](int& k) { k = Util().TeclaAlfanumerica(k, false, false); }, "ñ1", "ñ1", true},
      {"text box without handler", false, {}, "é-x", "é-x", false},
      {"masked date", true, {}, "12", "12/__/____", false},
  };
}

// Cyrillic, CJK, an emoji, a combining accent alone, a fullwidth digit (a digit to Qt's mask).
const QString kOutside[] = {QStringLiteral("Ж"),      QStringLiteral("中"), QStringLiteral("😀"),
                            QString(QChar(0x0301)), QStringLiteral("１"), QStringLiteral("Ж😀")};

void Clipboard(const QString& text) { QApplication::clipboard()->setText(text); }

// The ways text gets into a box. Keys carry their text in the event, as the keyboard delivers
// it (QTest::keyClicks sends Latin-1 only).
struct Entry {
  const char* name;
  std::function<void(ui::KeyedLineEdit&, const QString&)> enter;
};

std::vector<Entry> Entries() {
  return {
      {"typed, a key a character",
       [](ui::KeyedLineEdit& box, const QString& text) {
         for (const char32_t c : text.toUcs4()) {
           QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
           QApplication::sendEvent(&box, &key);
         }
       }},
      {"typed, one key", [](ui::KeyedLineEdit& box, const QString& text) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
         QApplication::sendEvent(&box, &key);
       }},
      {"Ctrl+V", [](ui::KeyedLineEdit& box, const QString& text) {
         Clipboard(text);
         QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
       }},
      {"Shift+Insert", [](ui::KeyedLineEdit& box, const QString& text) {
         Clipboard(text);
         QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
       }},
      {"context menu", [](ui::KeyedLineEdit& box, const QString& text) {
         Clipboard(text);
         QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), box.mapToGlobal(QPoint(1, 1)));
         QApplication::sendEvent(&box, &event);
         std::unique_ptr<QMenu> menu(box.findChild<QMenu*>());
         ASSERT_TRUE(menu);
         QAction* paste = nullptr;
         for (QAction* action : menu->actions())
           if (action->text().startsWith("&Paste")) paste = action;
         ASSERT_TRUE(paste);
         paste->trigger();
       }},
      {"drop", [](ui::KeyedLineEdit& box, const QString& text) {
         // A drop goes to the widget that accepted the drag's entry.
         QMimeData data;
         data.setText(text);
         const QPoint at(1, box.height() / 2);
         QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&box, &enter);
         ASSERT_TRUE(enter.isAccepted());
         QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(&box, &drop);
       }},
      {"input method", [](ui::KeyedLineEdit& box, const QString& text) {
         QInputMethodEvent event;
         event.setCommitString(text);
         QApplication::sendEvent(&box, &event);
       }},
  };
}

TEST(UiCodePageEntry, EveryBoxRefusesCharactersOutsideTheCodePageHoweverTheyArrive) {
  Clipboard("sin tocar");
  for (const Kind& kind : Kinds()) {
    for (const Entry& entry : Entries()) {
      if (kind.cancelsCtrlV && std::string(entry.name) == "Ctrl+V") continue;  // the filter cancels the key itself
      SCOPED_TRACE(std::string(kind.name) + ", " + entry.name);
      QWidget window;
      ui::KeyedLineEdit* box = kind.date ? static_cast<ui::KeyedLineEdit*>(new ui::MaskedDate(&window))
                                         : static_cast<ui::KeyedLineEdit*>(new ui::TextBox(&window));
      box->KeyPress = kind.filter;
      window.show();
      box->setCursorPosition(0);
      const QString empty = box->displayText();
      for (const QString& outside : kOutside) {
        entry.enter(*box, outside);
        EXPECT_EQ(box->displayText().toStdString(), empty.toStdString()) << outside.toStdString();
      }
      entry.enter(*box, "Ж" + kind.allowed + "😀" + QChar(0x0301));
      EXPECT_EQ(box->displayText().toStdString(), kind.kept.toStdString());
    }
  }
}

TEST(UiCodePageEntry, PastedTextIsFilteredBeforeMaxLengthAndTheClipboardStays) {
  QWidget window;
  auto* box = new ui::TextBox(&window);
  box->KeyPress = [](int& k) { k = Util().FiltraTecla(k); };
  box->SetMaxLength(4);
  box->SetText("AB");
  box->setCursorPosition(2);
  Clipboard("c中d😀");
  QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box->Text(), "ABCD") << "four characters once the foreign ones are left out";
  EXPECT_EQ(QApplication::clipboard()->text(), "c中d😀");

  box->SetText("AB");
  box->setCursorPosition(2);
  Clipboard("cde");
  QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box->Text(), "AB") << "a paste longer than MaxLength allows is refused";

  box->SetText("");
  Clipboard(QStringLiteral("e\u0301\tñ\r\n"));
  QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box->Text(), "EÑ") << "an accent written apart is composed (and folded by the name filter); line ends "
                                   "and tabs are left out";
}

// The key route alone: what reaches the control's own handling and what the filter sees.
TEST(UiCodePageEntry, KeysWithoutTextStillReachTheControlAndForeignTextDoesNot) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    QString reaches;  // the text of the key the control gets; "-" when it gets none
    std::vector<int> seen;
  };
  const Case cases[] = {
      {Qt::Key_Left, Qt::NoModifier, "", "", {}},
      {Qt::Key_Home, Qt::ShiftModifier, "", "", {}},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", "\x7f", {}},
      {Qt::Key_F2, Qt::NoModifier, "", "", {}},
      {Qt::Key_Left, Qt::ControlModifier, "", "", {}},
      {Qt::Key_1, Qt::ControlModifier, "1", "1", {}},
      {Qt::Key_A, Qt::NoModifier, "a", "A", {'a'}},
      {Qt::Key_unknown, Qt::NoModifier, "Ж", "-", {}},
      {Qt::Key_unknown, Qt::NoModifier, "中", "-", {}},
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0301)), "-", {}},
      {Qt::Key_unknown, Qt::NoModifier, QString(QChar(0xD83D)), "-", {}},
      {Qt::Key_unknown, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(0x200F)), "-", {}},
      {Qt::Key_unknown, Qt::NoModifier, "Жa1", "A", {'a', '1'}},
      {Qt::Key_L, Qt::AltModifier, "l", "-", {}},  // an access key no window key took
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    std::vector<int> seen;
    const ui::KeyPressHandler capitalsOnly = [&](int& k) {
      seen.push_back(k);
      k = k >= 'a' && k <= 'z' ? k - 32 : 0;
    };
    QString reached = "-";
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    ui::RouteKeyPress(event, {}, capitalsOnly, [&](QKeyEvent& k) { reached = k.text(); });
    EXPECT_EQ(reached, c.reaches);
    EXPECT_EQ(seen, c.seen);
  }
}

}  // namespace
