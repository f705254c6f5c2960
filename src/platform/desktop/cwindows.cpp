#include "cwindows.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

struct Disconnect {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

// ICCCM WM_STATE value of a minimized window.
constexpr std::uint32_t kIconicState = 3;
// Upper bound, in 32-bit units, of the window list read from _NET_CLIENT_LIST.
constexpr std::uint32_t kClientListUnits = 1U << 16;

struct Atoms {
  xcb_atom_t netWmName = XCB_ATOM_NONE;
  xcb_atom_t utf8String = XCB_ATOM_NONE;
  xcb_atom_t wmState = XCB_ATOM_NONE;
  xcb_atom_t netClientList = XCB_ATOM_NONE;
};

// Atoms that do not exist yet come back as XCB_ATOM_NONE: then no window carries them.
Atoms ExistingAtoms(xcb_connection_t* c) {
  const auto ask = [c](std::string_view name) {
    return xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.data());
  };
  const auto answer = [c](xcb_intern_atom_cookie_t cookie) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  };
  const auto netWmName = ask("_NET_WM_NAME");
  const auto utf8String = ask("UTF8_STRING");
  const auto wmState = ask("WM_STATE");
  const auto netClientList = ask("_NET_CLIENT_LIST");
  Atoms atoms;
  atoms.netWmName = answer(netWmName);
  atoms.utf8String = answer(utf8String);
  atoms.wmState = answer(wmState);
  atoms.netClientList = answer(netClientList);
  return atoms;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

std::string_view PropertyBytes(const xcb_get_property_reply_t& reply) {
  return {static_cast<const char*>(xcb_get_property_value(&reply)),
          static_cast<std::size_t>(xcb_get_property_value_length(&reply))};
}

// The requests about one window, sent together so that the whole walk costs a few round trips.
struct Pending {
  xcb_get_window_attributes_cookie_t attributes;
  std::optional<xcb_get_property_cookie_t> netWmName;
  xcb_get_property_cookie_t wmName;
  std::optional<xcb_get_property_cookie_t> wmState;
};

class Walk {
 public:
  Walk(xcb_connection_t* c, std::string_view title) : c_(c), title_(title), atoms_(ExistingAtoms(c)) {
    // A title is read only up to a few bytes more than the one sought: a longer one cannot be
    // equal (a Latin-1 byte becomes at least one UTF-8 byte), so a huge title costs nothing.
    titleUnits_ = static_cast<std::uint32_t>(title.size() / 4 + 1);
  }

  bool Found() {
    std::vector<xcb_window_t> windows = TopLevels();
    std::vector<Pending> pending;
    pending.reserve(windows.size());
    for (const xcb_window_t w : windows) pending.push_back(Ask(w));
    return std::any_of(pending.begin(), pending.end(), [this](const Pending& p) { return Matches(p); });
  }

 private:
  // The children of every root; under a window manager a program's window sits inside a frame,
  // so the children of those children too, and the managed windows the root lists. The order
  // plays no part: any window with the title settles the question.
  std::vector<xcb_window_t> TopLevels() {
    std::vector<xcb_window_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c_)); it.rem > 0; xcb_screen_next(&it)) {
      roots.push_back(it.data->root);
    }
    std::vector<xcb_window_t> windows;
    std::vector<xcb_get_property_cookie_t> clientLists;
    if (atoms_.netClientList != XCB_ATOM_NONE) {
      for (const xcb_window_t root : roots) {
        clientLists.push_back(
            xcb_get_property(c_, 0, root, atoms_.netClientList, XCB_ATOM_WINDOW, 0, kClientListUnits));
      }
    }
    const std::vector<xcb_window_t> children = Children(roots);
    const std::vector<xcb_window_t> grandchildren = Children(children);
    windows.insert(windows.end(), children.begin(), children.end());
    windows.insert(windows.end(), grandchildren.begin(), grandchildren.end());
    for (const auto cookie : clientLists) {
      const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c_, cookie, nullptr));
      if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32) continue;
      const auto* list = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
      windows.insert(windows.end(), list, list + xcb_get_property_value_length(reply.get()) / 4);
    }
    std::sort(windows.begin(), windows.end());
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
    return windows;
  }

  std::vector<xcb_window_t> Children(const std::vector<xcb_window_t>& parents) {
    std::vector<xcb_query_tree_cookie_t> cookies;
    cookies.reserve(parents.size());
    for (const xcb_window_t parent : parents) cookies.push_back(xcb_query_tree(c_, parent));
    std::vector<xcb_window_t> children;
    for (const auto cookie : cookies) {
      // A window that went away in the meantime answers with an error: it has no children.
      const Reply<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c_, cookie, nullptr));
      if (!reply) continue;
      const xcb_window_t* list = xcb_query_tree_children(reply.get());
      children.insert(children.end(), list, list + xcb_query_tree_children_length(reply.get()));
    }
    return children;
  }

  Pending Ask(xcb_window_t w) {
    Pending p{xcb_get_window_attributes(c_, w), std::nullopt,
              xcb_get_property(c_, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, titleUnits_),
              std::nullopt};
    if (atoms_.netWmName != XCB_ATOM_NONE && atoms_.utf8String != XCB_ATOM_NONE) {
      p.netWmName = xcb_get_property(c_, 0, w, atoms_.netWmName, atoms_.utf8String, 0, titleUnits_);
    }
    if (atoms_.wmState != XCB_ATOM_NONE) {
      p.wmState = xcb_get_property(c_, 0, w, atoms_.wmState, atoms_.wmState, 0, 1);
    }
    return p;
  }

  bool Matches(const Pending& p) {
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c_, p.attributes, nullptr));
    const Reply<xcb_get_property_reply_t> wmName(xcb_get_property_reply(c_, p.wmName, nullptr));
    const Reply<xcb_get_property_reply_t> netWmName(
        p.netWmName ? xcb_get_property_reply(c_, *p.netWmName, nullptr) : nullptr);
    const Reply<xcb_get_property_reply_t> wmState(
        p.wmState ? xcb_get_property_reply(c_, *p.wmState, nullptr) : nullptr);
    if (!attributes) return false;
    const bool iconic = wmState && wmState->type == atoms_.wmState && wmState->format == 32 &&
                        xcb_get_property_value_length(wmState.get()) >= 4 &&
                        *static_cast<const std::uint32_t*>(xcb_get_property_value(wmState.get())) == kIconicState;
    if (attributes->map_state != XCB_MAP_STATE_VIEWABLE && !iconic) return false;
    const std::optional<std::string_view> title = Title(netWmName.get(), wmName.get());
    return title && *title == title_;
  }

  // The window's title in UTF-8: _NET_WM_NAME when the window has it, else WM_NAME (Latin-1,
  // unless it is typed UTF-8). Nothing when the title is longer than what was read.
  std::optional<std::string_view> Title(const xcb_get_property_reply_t* netWmName,
                                        const xcb_get_property_reply_t* wmName) {
    if (netWmName && netWmName->type == atoms_.utf8String && netWmName->format == 8) {
      if (netWmName->bytes_after > 0) return std::nullopt;
      return PropertyBytes(*netWmName);
    }
    if (!wmName || wmName->type == XCB_ATOM_NONE || wmName->format != 8 || wmName->bytes_after > 0) {
      return std::nullopt;
    }
    if (wmName->type == atoms_.utf8String) return PropertyBytes(*wmName);
    converted_ = Latin1ToUtf8(PropertyBytes(*wmName));
    return converted_;
  }

  xcb_connection_t* c_;
  std::string_view title_;
  Atoms atoms_;
  std::uint32_t titleUnits_ = 0;
  std::string converted_;
};

}  // namespace

bool cWindows::CorreApp(std::string_view sApp) const {
  // Without DISPLAY, or with a display that does not answer, the connection comes back in its
  // error state: no launcher can be seen.
  if (sApp.empty()) return false;  // windows without a title are passed over
  const Connection c(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(c.get()) != 0) return false;
  return Walk(c.get(), sApp).Found();
}

}  // namespace desktop
