/*
 * Builds a QMessageBox from a MessageRequest and turns the button pressed back into the request's
 * answer code. ButtonOf serves both directions, first to create the buttons and then to find the
 * answer that matches the result. Each DialogHost method asks for the platform name when called,
 * and on the offscreen platform no box is built.
 */
#include "dialog_host.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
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

// Answers offered together must map to different buttons, since messageBox returns the first one
// whose button matches. Any code not listed becomes Ok.
QMessageBox::StandardButton ButtonOf(int answer) {
  switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

// The text of an answer's button (UTF-8).
const char* TextOf(int answer) {
  switch (answer) {
    case vbCancel: return "Cancelar";
    case vbAbort: return "Anular";
    case vbRetry: return "Reintentar";
    case vbIgnore: return "Omitir";
    case vbYes: return "Sí";
    case vbNo: return "No";
    default: return "Aceptar";
  }
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request) {
  const std::vector<int> answers = request.answers();
  auto box = std::make_unique<QMessageBox>(
      IconOf(request.icon()),
      request.title.empty() ? QApplication::applicationName() : QString::fromStdString(request.title),
      QString::fromStdString(request.text));
  QMessageBox::StandardButtons all;
  for (int answer : answers) all |= ButtonOf(answer);
  box->setStandardButtons(all);
  // The buttons exist only once setStandardButtons has run, so the captions and the default come
  // after it.
  for (int answer : answers) box->button(ButtonOf(answer))->setText(QString::fromUtf8(TextOf(answer)));
  // defaultButton is a zero-based position in answers, not an answer code, and must lie within the
  // list.
  box->setDefaultButton(ButtonOf(answers[request.defaultButton()]));
  return box;
}

int DialogHost::messageBox(const MessageRequest& request) {
  if (QGuiApplication::platformName() == "offscreen") return ErrorOutputHost().messageBox(request);
  const std::vector<int> answers = request.answers();
  const auto box = MakeMessageBox(request);
  // For a standard button exec returns its StandardButton value: pressing "Sí" gives
  // QMessageBox::Yes, which the loop turns into vbYes.
  const auto chosen = static_cast<QMessageBox::StandardButton>(box->exec());
  for (int answer : answers)
    if (ButtonOf(answer) == chosen) return answer;
  // Closed without a button: the original answers Cancel where there is one, else the only button.
  for (int answer : answers)
    if (answer == vbCancel) return vbCancel;
  return answers.front();
}

void DialogHost::modalWindow(std::string_view name, std::string_view what) {
  if (QGuiApplication::platformName() == "offscreen") return ErrorOutputHost().modalWindow(name, what);
  ModalHost::modalWindow(name, what);
}

// The same test that messageBox and modalWindow make, so the reply agrees with where they send
// their output.
bool DialogHost::writesToErrorOutput() const { return QGuiApplication::platformName() == "offscreen"; }

}  // namespace ui
