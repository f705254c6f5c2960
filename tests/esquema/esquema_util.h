// Small helpers the catalogue's tests share.
#pragma once

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "clave_declaracion.h"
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

// Whether `def` is a working table: its rows carry, last, the mark of their declaration.
inline bool DeTrabajo(const jet::TableDef& def) { return def.name.starts_with("TMP"); }

// A working table as its stored copy lays it out: without the mark, in its columns and key.
inline jet::TableDef SinMarca(jet::TableDef def) {
  if (!DeTrabajo(def)) return def;
  std::erase_if(def.fields, [](const jet::FieldDef& f) { return Mayus(f.name) == Mayus(std::string(esquema::kMarcaTrabajo)); });
  std::erase_if(def.primaryKey, [](const std::string& k) { return Mayus(k) == Mayus(std::string(esquema::kMarcaTrabajo)); });
  return def;
}

inline std::vector<std::string> Nombres(const jet::TableDef& def) {
  std::vector<std::string> n;
  for (const auto& f : def.fields) n.push_back(f.name);
  return n;
}

}  // namespace esquema_util
