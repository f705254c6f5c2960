// The type of a detail window's public member, without the dispatcher: what the window-free
// models of the detail windows hold their members in.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace ModObjetos {

// A public member of a window with its own type: text, 16-bit integer, byte, Boolean or
// double-precision number.
using Miembro = std::variant<std::string, std::int16_t, std::uint8_t, bool, double>;

}  // namespace ModObjetos
