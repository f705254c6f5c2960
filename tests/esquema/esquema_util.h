// Small helpers the catalogue's tests share.
#pragma once

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "esquema.h"

namespace esquema_util {

inline std::string Mayus(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A catalogue table by name; a missing table fails the test with its name.
inline const jet::TableDef& Tabla(const std::string& nombre) {
  const jet::TableDef* def = esquema::BuscaTabla(nombre);
  if (!def) throw std::runtime_error("no table " + nombre);
  return *def;
}

inline std::vector<std::string> Nombres(const jet::TableDef& def) {
  std::vector<std::string> n;
  for (const auto& f : def.fields) n.push_back(f.name);
  return n;
}

}  // namespace esquema_util
