/*
 * Builds combo items as fixed-width texts, with the code at the start or the end and the
 * description beside it. Each filler starts from Empieza's optional blank item, then adds one item
 * per row in the order the code table returns them. ClaveInicio and ClaveFinal recover the code by
 * position alone, so a change to a width or separator here must agree with the lengths their
 * callers pass.
 */
#include "listas_param.h"

#include <algorithm>

#include "cutilitario.h"
#include "tabla_codigos.h"
#include "vb.h"

namespace {

// These widths fix the layouts: with the code first, the description starts at character 21 (15 +
// 5 + 1), or at 18 in the pattern items (12 + 5 + 1).
constexpr int kAnchoBlanco = 75;
constexpr int kAnchoDescripcionPrimero = 170;
constexpr int kAnchoCodigoPrimero = 15;
constexpr int kAnchoCodigoPatron = 12;
constexpr int kBlancosSinDescripcion = 15;
constexpr int kSeparacion = 5;
constexpr int kFinalCodigo = 10;

// Text alignment of the utility component; it keeps no state.
const cUtilitario& Util() {
  static const cUtilitario util;
  return util;
}

std::vector<std::string> Empieza(int blancoPrimero) {
  std::vector<std::string> items;
  if (blancoPrimero != 0) items.push_back(listas_param::ItemBlanco());
  return items;
}

// The slice of Funcion as the item shows it: none when its first 15 characters are blanks.
std::string Descripcion(const std::string& slice) {
  // Only the test looks at 15 characters; a slice that passes is returned whole and untrimmed,
  // while one whose text starts at character 16 shows as empty.
  return vb::Trim(vb::Left(slice, kBlancosSinDescripcion)).empty() ? std::string() : slice;
}

// The order of the fillers: the code, or the description compared as text.
esquema::OrdenCodigos Orden(int columnaOrden) {
  if (columnaOrden == 2) return {.por = esquema::OrdenCodigos::Por::Corte, .sinCaso = true};
  return {};
}

// Negative lengths become 0 before the cast, which would otherwise make them huge.
std::size_t Cuantos(int n) { return n < 0 ? 0 : static_cast<std::size_t>(n); }

}  // namespace

namespace listas_param {

std::string ItemBlanco() { return vb::Space(kAnchoBlanco); }

std::vector<std::string> TipoDoc(jet::Database& db, int posicionMarca, int blancoPrimero, int inicioNombre, int largoNombre,
                                 const std::vector<std::string>& excluidos) {
  std::vector<std::string> items = Empieza(blancoPrimero);
  const esquema::OrdenCodigos orden{.por = esquema::OrdenCodigos::Por::Corte, .corte = {56, 2}};
  for (const esquema::FilaCodigo& fila :
       esquema::TablaCodigos(db, "044").Filas(orden, {.marca = {posicionMarca, 1}, .valorMarca = "1"})) {
    // The code is padded to two digits before the comparison, so "6" becomes "06" and `excluidos`
    // must be written that way.
    const std::string codigo = vb::Format(std::string_view(vb::Trim(fila.argumento)), "00");
    if (std::ranges::find(excluidos, codigo) != excluidos.end()) continue;
    const std::string& funcion = fila.funcion;
    // The code and dash take 7 characters and the name 60, so the type's length starts at
    // character 68, followed by its two flags: "11 5 0", for example.
    items.push_back(codigo + "  -  " +
                    Util().JustificaIzq(vb::Mid(funcion, Cuantos(inicioNombre), Cuantos(largoNombre)), 60) +
                    vb::Trim(vb::Mid(funcion, 46, 2)) + " " + vb::Trim(vb::Mid(funcion, 128, 1)) + " " +
                    vb::Trim(vb::Mid(funcion, 130, 1)));
  }
  return items;
}

std::vector<std::string> ComboParam(jet::Database& db, std::string_view tabla, const std::vector<std::string>& codigosExcluidos,
                                    int longitud, int inicio, int descripcionPrimero, int blancoPrimero,
                                    int columnaOrden) {
  std::vector<std::string> items = Empieza(blancoPrimero);
  for (const esquema::FilaCodigo& fila : esquema::TablaCodigos(db, tabla).Cortes(
           {inicio, longitud}, Orden(columnaOrden), {.excluidos = codigosExcluidos})) {
    const std::string& codigo = fila.argumento;
    // Cortes has already cut Funcion, so this field holds only the requested slice.
    const std::string descripcion = Descripcion(fila.funcion);
    items.push_back(descripcionPrimero != 0
                        ? Util().JustificaIzq(descripcion, kAnchoDescripcionPrimero) + codigo
                        : Util().JustificaIzq(codigo, kAnchoCodigoPrimero) + vb::Space(kSeparacion) + descripcion);
  }
  return items;
}

std::vector<std::string> ComboParamLike(jet::Database& db, std::string_view tabla, std::string_view patronCodigo, int longitud,
                                        int inicio, int blancoPrimero, int columnaOrden,
                                        const std::optional<MarcaFuncion>& marca) {
  std::vector<std::string> items = Empieza(blancoPrimero);
  esquema::FiltroCodigos filtro{.patron = std::string(patronCodigo)};
  if (marca) {
    // The mark covers one character, so `valor` should be a single character.
    filtro.marca = {marca->posicion, 1};
    filtro.valorMarca = marca->valor;
  }
  for (const esquema::FilaCodigo& fila :
       esquema::TablaCodigos(db, tabla).Cortes({inicio, longitud}, Orden(columnaOrden), filtro)) {
    items.push_back(Util().JustificaIzq(fila.argumento, kAnchoCodigoPatron) + vb::Space(kSeparacion) +
                    Descripcion(fila.funcion));
  }
  return items;
}

// Cutting before trimming makes the blank first item give "", and a document type item with n = 2
// give "06".
std::string ClaveInicio(std::string_view item, int n) { return vb::Trim(vb::Left(item, Cuantos(n))); }

std::string ClaveFinal(std::string_view item, int n) {
  // The trim must come before the second cut: a description-first item with code "01" ends in
  // blanks plus "01", and taking two characters first would give only blanks. A code longer than
  // ten characters would lose its beginning.
  return vb::Left(vb::Trim(vb::Right(item, kFinalCodigo)), Cuantos(n));
}

}  // namespace listas_param
