// Every message box and modal window of the program goes through the one modal host. A program
// with a screen installs the real dialogs (ui::DialogHost, dialog_host.h); tests install a
// scripted host that answers them. This part needs no widgets, so that code below the windows
// (the box engine, its driver) can show messages without them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Buttons, icons and answers of a message box, with the original's values.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
  std::string text;
  int style = vbOKOnly;
  std::string title;

  int buttons() const { return style & 0x0F; }
  int icon() const { return style & 0xF0; }
  // The answers of the buttons shown, in the order the original shows them.
  std::vector<int> answers() const;
  // Which of them is the default (0 when the style asks for a button it does not show).
  std::size_t defaultButton() const;
};

class ModalHost {
 public:
  virtual ~ModalHost() = default;
  // Shows the message and returns the button chosen (an MsgBoxResult).
  virtual int messageBox(const MessageRequest& request) = 0;
  // Shows the modal window registered under `name` (RegisterModalWindow) and returns once it
  // has closed. Without one registered it says that `what` (what the user knows it by, "La
  // lista de inconsistencias") is not available yet (NotAvailable).
  virtual void modalWindow(std::string_view name, std::string_view what);
  // Whether this host hands its messages to the error output rather than showing them in a box.
  virtual bool writesToErrorOutput() const { return false; }
};

// Registers the opener of a modal window that code below the windows shows by name (the
// program registers its windows at start); an empty opener unregisters it.
void RegisterModalWindow(std::string name, std::function<void()> opener);

// Shows the modal window `name` through the host in force; `what` names it to the user.
void ShowModalWindow(std::string_view name, std::string_view what);

// The message of a window the program does not have yet: "<what> aún no está disponible.", with
// the exclamation icon, titled "No disponible". `what` names what the user sees ("El asistente
// de la casilla 127", "La opción Imprimir"), never the window's internal name.
void NotAvailable(std::string_view what);

// The host without a screen: nobody can answer, so it writes "<title>: <text>" to the error
// output and answers with the default button; a modal window is named there and not shown.
ModalHost& ErrorOutputHost();

// The host in force: the one installed with SetModalHost, else ErrorOutputHost.
ModalHost& CurrentModalHost();
// Installs a host (the program's dialogs at start, a scripted host in tests); nullptr goes back
// to ErrorOutputHost. The caller keeps ownership.
void SetModalHost(ModalHost* host);

// MsgBox(text, style, title), as the original's function.
int MsgBox(std::string_view text, int style = vbOKOnly, std::string_view title = {});

// MsgBox for a message that ends the program: when the host shows it in a box, it is written to
// the error output too, "<title>: <text>" as the host without a screen writes it, before the box
// shows, so that who started the program from a terminal or a script reads it while the box
// waits. A host that writes to the error output itself writes it once.
int MsgBoxAlsoOnErrorOutput(std::string_view text, int style = vbOKOnly, std::string_view title = {});

}  // namespace ui
