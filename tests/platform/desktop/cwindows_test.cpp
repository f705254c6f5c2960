/*
 * Checks when desktop::cWindows().CorreApp answers that a window with a given title is on the X
 * server. The fixture builds the windows by hand over its own xcb connection, and Found() makes a
 * round trip on it before asking, so that the requests still buffered there have taken effect when
 * CorreApp looks. The tests vary title, mapping, WM_STATE, nesting, the root's _NET_CLIENT_LIST
 * and DISPLAY. The last one starts a real program instead and sleeps on X events until its window
 * passes the same check.
 */
#include "cwindows.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

constexpr std::string_view kLauncher = "Programa GVX";
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

// Windows made directly on the test's own X server, without a window manager: mapping,
// unmapping and the ICCCM state are all set by hand.
class DesktopCorreapp : public ::testing::Test {
 protected:
  void SetUp() override {
    c_ = xcb_connect(nullptr, nullptr);
    // xcb_connect never returns null: a failure shows only in the connection's error state.
    ASSERT_EQ(xcb_connection_has_error(c_), 0) << "no X server";
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    utf8_ = Atom("UTF8_STRING");
    netWmName_ = Atom("_NET_WM_NAME");
    wmState_ = Atom("WM_STATE");
    netClientList_ = Atom("_NET_CLIENT_LIST");
  }

  void TearDown() override {
    // The root window outlives this connection, so a list left on it would still be there for the
    // next test.
    xcb_delete_property(c_, root_, netClientList_);
    // Destroying a frame destroys its children too; the later request for such a child only raises
    // an error event that nobody reads.
    for (const xcb_window_t w : windows_) xcb_destroy_window(c_, w);
    Sync();
    xcb_disconnect(c_);
  }

  xcb_atom_t Atom(std::string_view name) {
    // The 0 asks the server to create the atom if it does not exist yet, so XCB_ATOM_NONE comes
    // back only when there is no reply.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  // Without a parent the window is a child of the root, that is, top-level. It starts unmapped and
  // untitled; each test maps and names it as its case needs.
  xcb_window_t Window(std::optional<xcb_window_t> parent = std::nullopt) {
    const xcb_window_t w = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, parent.value_or(root_), 0, 0, 40, 20, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    windows_.push_back(w);
    return w;
  }

  void SetProperty(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, std::string_view bytes) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, property, type, 8, static_cast<std::uint32_t>(bytes.size()),
                        bytes.data());
  }
  void SetWmName(xcb_window_t w, std::string_view latin1) { SetProperty(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, latin1); }
  void SetNetWmName(xcb_window_t w, std::string_view utf8) { SetProperty(w, netWmName_, utf8_, utf8); }
  // The property is two 32-bit values, the state and an icon window, and its type is the WM_STATE
  // atom itself. With format 32 the length counts values, not bytes.
  void SetWmState(xcb_window_t w, std::uint32_t state) {
    const std::uint32_t value[2] = {state, XCB_WINDOW_NONE};
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, wmState_, wmState_, 32, 2, value);
  }

  // One round trip: when it returns, the server has carried out every request sent before it.
  void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  bool Found(std::string_view title) {
    Sync();
    return desktop::cWindows().CorreApp(title);
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t utf8_ = XCB_ATOM_NONE;
  xcb_atom_t netWmName_ = XCB_ATOM_NONE;
  xcb_atom_t wmState_ = XCB_ATOM_NONE;
  xcb_atom_t netClientList_ = XCB_ATOM_NONE;
  std::vector<xcb_window_t> windows_;
};

TEST_F(DesktopCorreapp, TitleMustBeEqualInCaseAndLength) {
  const xcb_window_t lower = Window();
  SetWmName(lower, "programa gvx");
  xcb_map_window(c_, lower);
  const xcb_window_t blank = Window();
  // Differs from the launcher's title only by the blank at its end.
  SetNetWmName(blank, "Programa GVX ");
  xcb_map_window(c_, blank);
  xcb_map_window(c_, Window());  // no title at all
  EXPECT_FALSE(Found(kLauncher));
  // The untitled window is mapped, yet an empty title does not match it.
  EXPECT_FALSE(Found(""));

  const xcb_window_t launcher = Window();
  SetWmName(launcher, kLauncher);
  xcb_map_window(c_, launcher);
  EXPECT_TRUE(Found(kLauncher));
  EXPECT_FALSE(Found("Programa GV"));
  // Two blanks at the end: the mapped windows have titles with none and with one, so neither is
  // equal.
  EXPECT_FALSE(Found("Programa GVX  "));
}

TEST_F(DesktopCorreapp, HiddenWindowIsNotSeenMinimizedOneIs) {
  const xcb_window_t w = Window();
  SetNetWmName(w, kLauncher);
  EXPECT_FALSE(Found(kLauncher));  // never mapped
  xcb_map_window(c_, w);
  EXPECT_TRUE(Found(kLauncher));
  xcb_unmap_window(c_, w);
  EXPECT_FALSE(Found(kLauncher));  // hidden
  // An unmapped window counts only in the iconic state (3); the normal state (1) does not make it
  // visible.
  SetWmState(w, kNormalState);
  EXPECT_FALSE(Found(kLauncher));
  SetWmState(w, kIconicState);
  EXPECT_TRUE(Found(kLauncher));  // minimized
}

TEST_F(DesktopCorreapp, NetWmNameComesBeforeWmNameWhichIsLatin1) {
  const xcb_window_t both = Window();
  SetNetWmName(both, "Declaración — año 2009");
  SetWmName(both, kLauncher);
  xcb_map_window(c_, both);
  // WM_NAME holds the very title asked for, but it is not consulted when _NET_WM_NAME is there.
  EXPECT_FALSE(Found(kLauncher));
  EXPECT_TRUE(Found("Declaración — año 2009"));

  const xcb_window_t latin1 = Window();
  SetWmName(latin1, "A\xF1o");
  xcb_map_window(c_, latin1);
  // Byte F1 is ñ in Latin-1 and is compared after conversion to UTF-8, where ñ is C3 B1; the raw
  // byte given as a title therefore matches nothing.
  EXPECT_TRUE(Found("Año"));
  EXPECT_FALSE(Found("A\xF1o"));
}

TEST_F(DesktopCorreapp, ClientWindowInsideAFrame) {
  const xcb_window_t frame = Window();
  const xcb_window_t client = Window(frame);
  SetNetWmName(client, kLauncher);
  xcb_map_window(c_, client);
  EXPECT_FALSE(Found(kLauncher));  // the frame is not mapped: the client cannot be seen
  xcb_map_window(c_, frame);
  EXPECT_TRUE(Found(kLauncher));
  // Minimized by a window manager: the frame goes, the client stays mapped and turns iconic.
  xcb_unmap_window(c_, frame);
  SetWmState(client, kIconicState);
  EXPECT_TRUE(Found(kLauncher));
}

TEST_F(DesktopCorreapp, DeeperClientListedByTheWindowManager) {
  const xcb_window_t frame = Window();
  const xcb_window_t wrapper = Window(frame);
  const xcb_window_t client = Window(wrapper);
  SetNetWmName(client, kLauncher);
  xcb_map_window(c_, client);
  xcb_map_window(c_, wrapper);
  xcb_map_window(c_, frame);
  // All three windows are mapped, but the title sits two levels below the top-level frame, deeper
  // than the search goes by itself.
  EXPECT_FALSE(Found(kLauncher));
  // Plays the window manager's part: the list on the root names the client directly, whatever its
  // depth.
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, netClientList_, XCB_ATOM_WINDOW, 32, 1, &client);
  EXPECT_TRUE(Found(kLauncher));
}

TEST_F(DesktopCorreapp, NoDisplayMeansNoLauncher) {
  const xcb_window_t w = Window();
  SetNetWmName(w, kLauncher);
  xcb_map_window(c_, w);
  ASSERT_TRUE(Found(kLauncher));

  // Copied because changing the environment may invalidate getenv's pointer. It is not null here:
  // the fixture's connection, which Found() has just used, was itself opened through DISPLAY.
  const std::string display = std::getenv("DISPLAY");
  unsetenv("DISPLAY");
  EXPECT_FALSE(desktop::cWindows().CorreApp(kLauncher));
  setenv("DISPLAY", ":65000", 1);  // a display nobody serves
  EXPECT_FALSE(desktop::cWindows().CorreApp(kLauncher));
  setenv("DISPLAY", display.c_str(), 1);
  EXPECT_TRUE(desktop::cWindows().CorreApp(kLauncher));
}

// The stand-in launcher, as a real Qt program, satisfies the check.
TEST(DesktopLanzador, ItsWindowIsTheLauncher) {
  // A launcher already on the display would make the rest of the test pass without proving
  // anything.
  const desktop::cWindows windows;
  ASSERT_FALSE(windows.CorreApp(kLauncher));

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(c), 0);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // Reports the creation and mapping of the root's children. The round trip below puts it in force
  // before the program starts, so that its first window cannot be missed.
  const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // The 16 characters include the equals sign. An inherited entry is dropped, not just followed
    // by a second one, because a lookup could find the old one first.
    if (std::string_view(*e).substr(0, 16) != "QT_QPA_PLATFORM=") env.emplace_back(*e);
  }
  env.emplace_back("QT_QPA_PLATFORM=xcb");
  std::vector<char*> envp;
  // Pointers are taken only once env is complete: a later growth of the vector could move the
  // strings.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = DC917_LANZADOR;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);

  // Wake on every window created, mapped or retitled, until the launcher is seen or time is up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool found = false;
  for (int round = 0; round < 1000; ++round) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      // The mask removes the top bit, which marks events sent by another client. Each new window
      // is then watched for property changes, since its title may be set after its creation.
      if ((event->response_type & 0x7F) == XCB_CREATE_NOTIFY) {
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, reinterpret_cast<xcb_create_notify_event_t*>(event)->window,
                                     XCB_CW_EVENT_MASK, &mask);
      }
      std::free(event);
    }
    // Sends the selections made above; left in the buffer, they would let no title change wake the
    // poll.
    xcb_flush(c);
    found = windows.CorreApp(kLauncher);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The time is checked after the look, so one last look is made even when the deadline passed
    // during the wait.
    if (found || left.count() <= 0) break;
    pollfd pfd{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&pfd, 1, static_cast<int>(left.count()));
  }
  EXPECT_TRUE(found);
  int status = 0;
  // With WNOHANG, 0 means that the child is still running.
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the launcher ended on its own";
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  xcb_disconnect(c);
}

}  // namespace
