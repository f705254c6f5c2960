// A window-free model's members read by name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "miembro.h"

namespace anexos {

// A member read as a text, or as a whole number (an action), or as a truth value.
std::string TextoMiembro(const std::map<std::string, ModObjetos::Miembro, std::less<>>& valores,
                         std::string_view nombre);
int EnteroMiembro(const std::map<std::string, ModObjetos::Miembro, std::less<>>& valores, std::string_view nombre);
bool VerdadMiembro(const std::map<std::string, ModObjetos::Miembro, std::less<>>& valores, std::string_view nombre);

}  // namespace anexos
