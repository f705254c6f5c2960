// Every message box and modal window of the program goes through the one modal host. The
// program runs the real dialogs; tests install a scripted host that answers them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QMessageBox;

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
};

class ModalHost {
 public:
  virtual ~ModalHost() = default;
  // Shows the message and returns the button chosen (an MsgBoxResult).
  virtual int messageBox(const MessageRequest& request) = 0;
};

// The host in force: the one installed with SetModalHost, else the one that shows real dialogs.
ModalHost& CurrentModalHost();
// Installs a host (tests); nullptr goes back to the real dialogs. The caller keeps ownership.
void SetModalHost(ModalHost* host);

// The dialog the real host shows for a request: icon, title, text, the buttons of its set with
// their Spanish texts ("Aceptar", "Cancelar", "Sí", "No", "Anular", "Reintentar", "Omitir"),
// whatever translation Qt has loaded, and its default button.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request);

// MsgBox(text, style, title), as the original's function.
int MsgBox(std::string_view text, int style = vbOKOnly, std::string_view title = {});

}  // namespace ui
