/*
 * Turns a message request into a Qt message box and the user's click into a numeric answer. MsgBox
 * packs its arguments into a request and hands it to the host in force, either the installed one
 * or a built-in dialog host. That dialog host builds the box, runs it and maps the chosen button
 * back through the same table that built it. On the offscreen platform it answers at once without
 * building a box.
 */
#include "modal_host.h"

#include <QApplication>
#include <QGuiApplication>
#include <iostream>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace ui {
namespace {

// Compares the whole masked value, not single bits: 48 is 16 and 32 together, yet gives the
// warning icon.
QMessageBox::Icon IconOf(int icon) {
  switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int result;
  const char* text;  // UTF-8
};

// Buttons of each button set, in the order the original shows them.
std::vector<ButtonSpec> ButtonsOf(int buttons) {
  const ButtonSpec ok{QMessageBox::Ok, vbOK, "Aceptar"};
  const ButtonSpec cancel{QMessageBox::Cancel, vbCancel, "Cancelar"};
  const ButtonSpec yes{QMessageBox::Yes, vbYes, "Sí"};
  const ButtonSpec no{QMessageBox::No, vbNo, "No"};
  const ButtonSpec retry{QMessageBox::Retry, vbRetry, "Reintentar"};
  switch (buttons) {
    case vbOKCancel: return {ok, cancel};
    case vbAbortRetryIgnore:
      return {{QMessageBox::Abort, vbAbort, "Anular"}, retry, {QMessageBox::Ignore, vbIgnore, "Omitir"}};
    case vbYesNoCancel: return {yes, no, cancel};
    case vbYesNo: return {yes, no};
    case vbRetryCancel: return {retry, cancel};
    default: return {ok};
  }
}

// Gives an index into the list from ButtonsOf. A style of 260 (256 + 4) means Yes and No with
// index 1, so No. With both bits set the third button wins, and an index past the end becomes 0:
// 512 with two buttons gives the first.
std::size_t DefaultOf(const MessageRequest& request, std::size_t count) {
  std::size_t def = 0;
  if (request.style & vbDefaultButton2) def = 1;
  if (request.style & vbDefaultButton3) def = 2;
  return def < count ? def : 0;
}

class DialogHost final : public ModalHost {
 public:
  int messageBox(const MessageRequest& request) override {
    const auto specs = ButtonsOf(request.buttons());
    // Without a screen nobody can answer: the message goes to the error output and the
    // default button answers it.
    if (QGuiApplication::platformName() == "offscreen") {
      std::cerr << request.title << ": " << request.text << std::endl;
      return specs[DefaultOf(request, specs.size())].result;
    }
    const auto box = MakeMessageBox(request);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box->exec());
    for (const auto& s : specs)
      if (s.button == chosen) return s.result;
    // Closed without a button: the original answers Cancel where there is one, else the only button.
    for (const auto& s : specs)
      if (s.result == vbCancel) return vbCancel;
    return specs.front().result;
  }
};

// Not owned: an installed host must stay alive until another one or nullptr takes its place.
ModalHost* g_installed = nullptr;

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request) {
  const auto specs = ButtonsOf(request.buttons());
  auto box = std::make_unique<QMessageBox>(
      IconOf(request.icon()),
      request.title.empty() ? QApplication::applicationName() : QString::fromStdString(request.title),
      QString::fromStdString(request.text));
  QMessageBox::StandardButtons all;
  for (const auto& s : specs) all |= s.button;
  box->setStandardButtons(all);
  // button() finds a button only once setStandardButtons has created it, so the texts and the
  // default come after.
  for (const auto& s : specs) box->button(s.button)->setText(QString::fromUtf8(s.text));
  box->setDefaultButton(specs[DefaultOf(request, specs.size())].button);
  return box;
}

ModalHost& CurrentModalHost() {
  static DialogHost dialogs;
  return g_installed ? *g_installed : dialogs;
}

void SetModalHost(ModalHost* host) { g_installed = host; }

int MsgBox(std::string_view text, int style, std::string_view title) {
  return CurrentModalHost().messageBox({std::string(text), style, std::string(title)});
}

}  // namespace ui
