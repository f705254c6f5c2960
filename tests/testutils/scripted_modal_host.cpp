/*
 * Plays back one queue of expected messages and windows: the Expect calls append to it, and
 * whatever the program shows is compared with the entry at the front. Because both kinds share the
 * queue, their order relative to each other is checked too. A mismatch is recorded as a test
 * failure and not thrown, so the code under test runs on.
 */
#include "scripted_modal_host.h"

#include <gtest/gtest.h>

namespace testutils {

ScriptedModalHost::ScriptedModalHost() { ui::SetModalHost(this); }

ScriptedModalHost::~ScriptedModalHost() {
  ui::SetModalHost(nullptr);
  for (const auto& e : expected_)
    ADD_FAILURE() << "expected " << (e.window ? "window" : "message") << " was not shown: " << e.text;
}

ScriptedModalHost& ScriptedModalHost::Expect(std::string text_part, int answer) {
  // The values follow the member order of Expected; with exact false, the empty title and the
  // style 0 are not compared.
  expected_.push_back({std::move(text_part), false, {}, 0, answer, false, {}});
  return *this;
}

ScriptedModalHost& ScriptedModalHost::ExpectExact(std::string text, std::string title, int style, int answer) {
  expected_.push_back({std::move(text), true, std::move(title), style, answer, false, {}});
  return *this;
}

ScriptedModalHost& ScriptedModalHost::ExpectWindow(std::string name, std::function<void()> action) {
  expected_.push_back({std::move(name), true, {}, 0, ui::vbOK, true, std::move(action)});
  return *this;
}

void ScriptedModalHost::modalWindow(std::string_view name, std::string_view) {
  if (expected_.empty() || !expected_.front().window) {
    ADD_FAILURE() << "unexpected window " << name
                  << (expected_.empty() ? std::string() : ", expected the message \"" + expected_.front().text + "\"");
    return;
  }
  // Taken off the queue before the action runs, because anything the action causes to be shown
  // must meet the next entry.
  Expected e = std::move(expected_.front());
  expected_.pop_front();
  EXPECT_EQ(name, e.text);
  if (e.action) e.action();
}

int ScriptedModalHost::messageBox(const ui::MessageRequest& request) {
  // Recorded before any matching, so shown() lists unexpected messages as well.
  shown_.push_back(request);
  if (!expected_.empty() && expected_.front().window) {
    ADD_FAILURE() << "unexpected message: \"" << request.text << "\", expected the window " << expected_.front().text;
    return ui::vbCancel;
  }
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
    // An empty text_part is found at position 0 and so accepts any message.
    EXPECT_NE(request.text.find(e.text), std::string::npos)
        << "message \"" << request.text << "\" does not contain \"" << e.text << "\"";
  }
  // A message with the wrong text still uses up its entry and gets the scripted answer.
  return e.answer;
}

}  // namespace testutils
