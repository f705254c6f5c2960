// The modal host of a program with a screen: real message boxes. The program installs it at
// start (ui::SetModalHost). On the offscreen platform nobody could answer a dialog, so it
// hands the message to ErrorOutputHost instead.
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
};

}  // namespace ui
