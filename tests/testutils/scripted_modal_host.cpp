#include "scripted_modal_host.h"

#include <gtest/gtest.h>

namespace testutils {

ScriptedModalHost::ScriptedModalHost() { ui::SetModalHost(this); }

ScriptedModalHost::~ScriptedModalHost() {
  ui::SetModalHost(nullptr);
  for (const auto& e : expected_) ADD_FAILURE() << "expected message was not shown: " << e.text;
}

ScriptedModalHost& ScriptedModalHost::Expect(std::string text_part, int answer) {
  expected_.push_back({std::move(text_part), false, {}, 0, answer});
  return *this;
}

ScriptedModalHost& ScriptedModalHost::ExpectExact(std::string text, std::string title, int style, int answer) {
  expected_.push_back({std::move(text), true, std::move(title), style, answer});
  return *this;
}

int ScriptedModalHost::messageBox(const ui::MessageRequest& request) {
  shown_.push_back(request);
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected message: \"" << request.text << "\" titled \"" << request.title << "\"";
    return ui::vbCancel;
  }
  Expected e = expected_.front();
  expected_.pop_front();
  if (e.exact) {
    EXPECT_EQ(request.text, e.text);
    EXPECT_EQ(request.title, e.title);
    EXPECT_EQ(request.style, e.style);
  } else {
    EXPECT_NE(request.text.find(e.text), std::string::npos)
        << "message \"" << request.text << "\" does not contain \"" << e.text << "\"";
  }
  return e.answer;
}

}  // namespace testutils
