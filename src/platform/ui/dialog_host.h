// The modal host of a program with a screen: real message boxes and the registered modal
// windows. The program installs it at start (ui::SetModalHost). On the offscreen platform
// nobody could answer a dialog, so it hands the message or window to ErrorOutputHost instead.
#pragma once

#include <memory>

#include "modal_host.h"

class QMessageBox;

namespace ui {

// The dialog the host shows for a request: icon, title, text, the buttons of its set with their
// Spanish texts ("Aceptar", "Cancelar", "Sí", "No", "Anular", "Reintentar", "Omitir"), whatever
// translation Qt has loaded, and its default button.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageRequest& request);

class DialogHost final : public ModalHost {
 public:
  int messageBox(const MessageRequest& request) override;
  // The registered window; on the offscreen platform, as the error-output host does.
  void modalWindow(std::string_view name, std::string_view what) override;
  // On the offscreen platform.
  bool writesToErrorOutput() const override;
};

}  // namespace ui
