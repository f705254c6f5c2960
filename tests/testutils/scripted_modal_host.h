// A modal host for tests: every message box must have been expected, in order, and is
// answered with the scripted button. An unexpected message fails the test with its text.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "modal_host.h"

namespace testutils {

class ScriptedModalHost final : public ui::ModalHost {
 public:
  ScriptedModalHost();   // installs itself
  ~ScriptedModalHost() override;  // uninstalls; fails the test when expected messages were not shown

  // The next message must contain `text_part` (and have `title` and `style` when given).
  ScriptedModalHost& Expect(std::string text_part, int answer = ui::vbOK);
  ScriptedModalHost& ExpectExact(std::string text, std::string title, int style, int answer = ui::vbOK);

  // The next thing shown must be the modal window `name`; `action` stands for what the user
  // does in it (nothing when empty).
  ScriptedModalHost& ExpectWindow(std::string name, std::function<void()> action = {});

  int messageBox(const ui::MessageRequest& request) override;
  void modalWindow(std::string_view name, std::string_view what) override;

  // Every message shown, in order.
  const std::vector<ui::MessageRequest>& shown() const { return shown_; }

 private:
  struct Expected {
    std::string text;
    bool exact = false;
    std::string title;
    int style = 0;
    int answer = ui::vbOK;
    bool window = false;
    std::function<void()> action;
  };
  std::deque<Expected> expected_;
  std::vector<ui::MessageRequest> shown_;
};

}  // namespace testutils
