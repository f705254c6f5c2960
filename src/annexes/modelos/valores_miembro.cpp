/*
 * Reads a member by name as the type asked for, converting nothing between types: a member that is
 * absent or holds another type gives "", 0 or false.
 */
#include "valores_miembro.h"

namespace anexos {

namespace {
const ModObjetos::Miembro* Busca(const std::map<std::string, ModObjetos::Miembro, std::less<>>& valores,
                                 std::string_view nombre) {
  const auto it = valores.find(nombre);
  return it == valores.end() ? nullptr : &it->second;
}
}  // namespace

std::string TextoMiembro(const std::map<std::string, ModObjetos::Miembro, std::less<>>& valores,
                         std::string_view nombre) {
  const ModObjetos::Miembro* m = Busca(valores, nombre);
  // A member holding the number 3 therefore reads as "", not "3".
  return m && std::holds_alternative<std::string>(*m) ? std::get<std::string>(*m) : std::string();
}

int EnteroMiembro(const std::map<std::string, ModObjetos::Miembro, std::less<>>& valores, std::string_view nombre) {
  const ModObjetos::Miembro* m = Busca(valores, nombre);
  if (!m) return 0;
  // The two whole-number types looked for are these; a text "2" gives 0.
  if (const auto* i = std::get_if<std::int16_t>(m)) return *i;
  if (const auto* b = std::get_if<std::uint8_t>(m)) return *b;
  return 0;
}

bool VerdadMiembro(const std::map<std::string, ModObjetos::Miembro, std::less<>>& valores, std::string_view nombre) {
  const ModObjetos::Miembro* m = Busca(valores, nombre);
  return m && std::holds_alternative<bool>(*m) && std::get<bool>(*m);
}

}  // namespace anexos
