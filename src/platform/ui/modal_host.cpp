#include "modal_host.h"

#include <QApplication>
#include <QGuiApplication>
#include <iostream>
#include <QMessageBox>
#include <QString>

namespace ui {
namespace {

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
};

// Buttons of each button set, in the order the original shows them.
std::vector<ButtonSpec> ButtonsOf(int buttons) {
  switch (buttons) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
      return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
      return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
  }
}

class DialogHost final : public ModalHost {
 public:
  int messageBox(const MessageRequest& request) override {
    const auto specs = ButtonsOf(request.buttons());
    std::size_t def = 0;
    if (request.style & vbDefaultButton2) def = 1;
    if (request.style & vbDefaultButton3) def = 2;
    if (def >= specs.size()) def = 0;
    // Without a screen nobody can answer: the message goes to the error output and the
    // default button answers it.
    if (QGuiApplication::platformName() == "offscreen") {
      std::cerr << request.title << ": " << request.text << std::endl;
      return specs[def].result;
    }
    QMessageBox box(IconOf(request.icon()),
                    request.title.empty() ? QApplication::applicationName() : QString::fromStdString(request.title),
                    QString::fromStdString(request.text));
    QMessageBox::StandardButtons all;
    for (const auto& s : specs) all |= s.button;
    box.setStandardButtons(all);
    box.setDefaultButton(specs[def].button);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& s : specs)
      if (s.button == chosen) return s.result;
    // Closed without a button: the original answers Cancel where there is one, else the only button.
    for (const auto& s : specs)
      if (s.result == vbCancel) return vbCancel;
    return specs.front().result;
  }
};

ModalHost* g_installed = nullptr;

}  // namespace

ModalHost& CurrentModalHost() {
  static DialogHost dialogs;
  return g_installed ? *g_installed : dialogs;
}

void SetModalHost(ModalHost* host) { g_installed = host; }

int MsgBox(std::string_view text, int style, std::string_view title) {
  return CurrentModalHost().messageBox({std::string(text), style, std::string(title)});
}

}  // namespace ui
