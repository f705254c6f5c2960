// The modal host of a program with a screen: real message boxes. The program installs it at
// start (ui::SetModalHost). On the offscreen platform nobody could answer a dialog, so it
// hands the message to ErrorOutputHost instead.
#pragma once

#include "modal_host.h"

namespace ui {

class DialogHost final : public ModalHost {
 public:
  int messageBox(const MessageRequest& request) override;
};

}  // namespace ui
