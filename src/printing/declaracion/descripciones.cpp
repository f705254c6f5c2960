/*
 * Turns stored codes into the names a list prints, reading the code tables on demand and keeping
 * what was read in the object. Document and asset types load a whole table once and search it in
 * order, while single code rows are cached one by one under table and code. A code without a name
 * gives an empty text.
 */
#include "descripciones.h"

#include "database.h"
#include "recordset.h"
#include "tabla_codigos.h"
#include "vb.h"

namespace printing {
namespace {

// A code as the look-ups compare it: a number with at least two digits, any other text as it is.
std::string DosCifras(std::string_view codigo) { return vb::Format(vb::Trim(codigo), "00"); }

}  // namespace

Descripciones::Nombres Descripciones::Lee(std::string_view tabla, bool marcados, int inicio, int largo) {
  Nombres nombres;
  for (const esquema::FilaCodigo& fila : esquema::TablaCodigos(db_, tabla).Filas()) {
    if (marcados && vb::Mid(fila.funcion, 82, 1) != "1") continue;
    nombres.emplace_back(DosCifras(fila.argumento), vb::Trim(esquema::Corta(fila.funcion, {inicio, largo})));
  }
  return nombres;
}

std::string Descripciones::Busca(const Nombres& nombres, std::string_view codigo) {
  // Both sides go through DosCifras, so "6" finds a row stored as "06".
  const std::string buscado = DosCifras(codigo);
  for (const auto& [clave, nombre] : nombres)
    if (clave == buscado) return nombre;
  return {};
}

std::string Descripciones::TipoDoc(std::string_view codigo) {
  if (!tiposDoc_) tiposDoc_ = Lee("044", true, 32, 11);
  // These compare the code untrimmed: " 99" goes on to the table search.
  if (codigo == "99") return "CONSOLIDADO";
  if (codigo == "0") return "OTROS";
  return Busca(*tiposDoc_, codigo);
}

std::string Descripciones::Activo(std::string_view codigo) {
  if (!activos_) activos_ = Lee("848", false, 1, 30);
  return Busca(*activos_, codigo);
}

std::string Descripciones::Param(std::string_view tabla, std::string_view codigo, int largo, int inicio) {
  auto [it, nueva] = funciones_.try_emplace({std::string(tabla), std::string(codigo)});
  // A code without a row is kept as an empty optional, so it is not looked up again either.
  if (nueva) it->second = esquema::TablaCodigos(db_, tabla).Funcion(codigo);
  if (!it->second) return {};
  std::string trozo = vb::Mid(*it->second, static_cast<std::size_t>(inicio), static_cast<std::size_t>(largo));
  if (tabla == "044" && vb::Trim(trozo) == "OTROS") return {};
  return trozo;
}

std::string Descripciones::Categoria(std::string_view codigo) {
  if (codigo == "A2") return "A2 : 1051 a 1500 cc";
  if (codigo == "A3") return "A3 : 1501 a 2000 cc";
  if (codigo == "A4") return "A4 : más de 2000 cc";
  return {};
}

}  // namespace printing
