/*
 * Builds report text in memory, parses it and checks which pages are shown, with their background
 * colour and item count. Paginas makes the bytes, and Pantalla parses them and flattens the pages
 * into values that compare directly, so order and number of pages are checked along with their
 * content. Ranges count pages from 1, while the indices in the bytes and in the results count from
 * 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lector.h"

namespace {

using printing::kColorFondoVentana;
using printing::kColorPagina;
using printing::Rango;

// Breaks go between pages, so n pages hold n - 1 of them and n = 0 gives an empty string. Each
// item also carries its own page index: Paginas(2) ends with an item marked 1.
std::string Paginas(int n) {
  std::string bytes;
  for (int p = 0; p < n; ++p) {
    if (p > 0) bytes += "pNuevaHoja\r\n";
    bytes += "pPos|300|300|pagina " + std::to_string(p + 1) + "|False|8|" + std::to_string(p) + "|\r\n";
  }
  return bytes;
}

struct Mostrada {
  std::int16_t pagina;
  std::uint32_t fondo;
  std::size_t elementos;
  friend bool operator==(const Mostrada&, const Mostrada&) = default;
};

// A null item list counts as 0 items, so these tests cannot tell it from an empty list.
std::vector<Mostrada> Pantalla(const std::string& bytes, std::optional<Rango> rango) {
  const printing::Documento d = printing::LeeBytes(bytes);
  std::vector<Mostrada> m;
  for (const auto& p : printing::PaginasEnPantalla(d, rango))
    m.push_back({p.pagina, p.fondo, p.elementos ? p.elementos->size() : 0});
  return m;
}

TEST(PaginasEnPantallaTest, WholeReportsAndRanges) {
  const std::string soloEtiquetas = "<!font!>Courier New<!/font!>\r\n<!nHojas!>1<!/nHojas!>\r\n";
  struct Caso {
    const char* nombre;
    std::string bytes;
    std::optional<Rango> rango;
    std::vector<Mostrada> esperadas;
  };
  // Range 12-30 of 13 is cut to indices 11 and 12, while 7-9 of 5 still yields one blank page with
  // index -1. A gap between items adds no pages, but a missing first page is shown empty.
  const Caso casos[] = {
      {"only tags", soloEtiquetas, std::nullopt, {{0, kColorPagina, 0}}},
      {"three pages", Paginas(3), std::nullopt, {{0, kColorPagina, 1}, {1, kColorPagina, 1}, {2, kColorPagina, 1}}},
      {"range 2-3 of 5", Paginas(5), Rango{2, 3}, {{1, kColorPagina, 1}, {2, kColorPagina, 1}}},
      {"range 1-1", Paginas(5), Rango{1, 1}, {{0, kColorPagina, 1}}},
      {"range 12-30 of 13", Paginas(13), Rango{12, 30}, {{11, kColorPagina, 1}, {12, kColorPagina, 1}}},
      {"range beyond the last page", Paginas(5), Rango{7, 9}, {{-1, kColorPagina, 0}}},
      {"a gap between pages", "pPos|1|1|a|False|8|0|\r\npPos|1|1|b|False|8|5|\r\n", std::nullopt,
       {{0, kColorPagina, 1}, {5, kColorPagina, 1}}},
      {"items of page 1 only", "pPos|1|1|b|False|8|1|\r\n", std::nullopt, {{0, kColorPagina, 0}, {1, kColorPagina, 1}}},
      {"design colour after the body", Paginas(2) + "<!Color!>&H00FFFFC0&<!/Color!>\r\n", std::nullopt,
       {{0, kColorPagina, 1}, {1, kColorPagina, 1}}},
      {"window colour before the body", "<!Color!>&H80000005&<!/Color!>\r\n" + Paginas(2), std::nullopt,
       {{0, kColorFondoVentana, 1}, {1, kColorFondoVentana, 1}}},
      {"a colour between pages", Paginas(2) + "<!Color!>&H000000FF&<!/Color!>\r\npNuevaHoja\r\npPos|1|1|c|False|8|2|\r\n",
       std::nullopt, {{0, 0xFF, 1}, {1, kColorPagina, 1}, {2, 0xFF, 1}}},
      {"a colour in a range goes to its first page", Paginas(3) + "<!Color!>&H000000FF&<!/Color!>\r\n", Rango{2, 3},
       {{1, 0xFF, 1}, {2, kColorPagina, 1}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Pantalla(c.bytes, c.rango), c.esperadas);
  }
}

}  // namespace
