/*
 * Sends message boxes and named modal windows to whichever host is installed, or to a fallback
 * that writes to the error output. The host is looked up at each call, so installing another one
 * takes effect from the next message on. A host that keeps the inherited modalWindow finds the
 * window's opener in a table filled by RegisterModalWindow; the fallback overrides it and leaves
 * that table alone.
 */
#include "modal_host.h"

#include <iostream>
#include <map>
#include <utility>

namespace ui {
namespace {

class ErrorOutput final : public ModalHost {
 public:
  int messageBox(const MessageRequest& request) override {
    std::cerr << request.title << ": " << request.text << std::endl;
    // defaultButton is an index into answers, not an answer itself: vbYesNo + vbDefaultButton2
    // (260) gives index 1 of {vbYes, vbNo}, so vbNo is returned.
    return request.answers()[request.defaultButton()];
  }
  // Nobody could close the window: it is named and not shown.
  void modalWindow(std::string_view name, std::string_view) override {
    std::cerr << "Ventana " << name << " no mostrada: no hay pantalla." << std::endl;
  }
  bool writesToErrorOutput() const override { return true; }
};

ModalHost* g_installed = nullptr;

// Built on first use, so a registration made during static initialisation finds the table ready.
// The transparent std::less<> allows lookup by string_view.
std::map<std::string, std::function<void()>, std::less<>>& Windows() {
  static std::map<std::string, std::function<void()>, std::less<>> windows;
  return windows;
}

}  // namespace

std::vector<int> MessageRequest::answers() const {
  switch (buttons()) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

std::size_t MessageRequest::defaultButton() const {
  std::size_t def = 0;
  if (style & vbDefaultButton2) def = 1;
  if (style & vbDefaultButton3) def = 2;
  // vbOKCancel + vbDefaultButton3 asks for index 2 of two answers and falls back to 0.
  return def < answers().size() ? def : 0;
}

ModalHost& ErrorOutputHost() {
  static ErrorOutput host;
  return host;
}

ModalHost& CurrentModalHost() { return g_installed ? *g_installed : ErrorOutputHost(); }

void SetModalHost(ModalHost* host) { g_installed = host; }

void ModalHost::modalWindow(std::string_view name, std::string_view what) {
  const auto it = Windows().find(name);
  if (it == Windows().end()) {
    // Told through this host itself, which need not be the installed one that NotAvailable would
    // use.
    messageBox({std::string(what) + " aún no está disponible.", vbExclamation, "No disponible"});
    return;
  }
  const std::function<void()> opener = it->second;  // the window may register others meanwhile
  opener();
}

void RegisterModalWindow(std::string name, std::function<void()> opener) {
  if (opener) Windows()[std::move(name)] = std::move(opener);
  else Windows().erase(name);
}

void ShowModalWindow(std::string_view name, std::string_view what) { CurrentModalHost().modalWindow(name, what); }

void NotAvailable(std::string_view what) {
  MsgBox(std::string(what) + " aún no está disponible.", vbExclamation, "No disponible");
}

int MsgBox(std::string_view text, int style, std::string_view title) {
  return CurrentModalHost().messageBox({std::string(text), style, std::string(title)});
}

int MsgBoxAlsoOnErrorOutput(std::string_view text, int style, std::string_view title) {
  ModalHost& host = CurrentModalHost();
  if (!host.writesToErrorOutput()) std::cerr << title << ": " << text << std::endl;
  return host.messageBox({std::string(text), style, std::string(title)});
}

}  // namespace ui
