/*
 * Checks the choice of a page range and the paging of a loaded report, both on their models with
 * no window. The range tests fill in three text fields, call Preliminar and see which alternative
 * of its variant comes back, the range taken or the message. The viewer tests write a small report
 * to a temporary directory, load it with Carga, whole or cut to a range, and move with pMostrar.
 * Ranges count pages from 1, while the pages and positions read back count from 0.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "rango_paginas.h"
#include "visor.h"

namespace {

using printing::Rango;
using printing::RangoPaginas;

TEST(RangoPaginasTest, ChecksInOrderAndTheRangeTaken) {
  struct Caso {
    std::string total, desde, hasta;
    std::string mensaje;  // empty: accepted
    int primera = 0, ultima = 0;
  };
  // An end past the total is accepted (12 to 30 of 12 pages), a start past it is not. Halves round
  // to the even number, so 1.5 and 2.5 both give 2, and inner spaces drop out, so "1 0" is 10. The
  // end stops at 32767, the largest signed 16-bit value.
  const Caso casos[] = {
      {"12", "1", "", "Ingrese página de Fin."},
      {"12", "", "3", "Ingrese página de inicio."},
      {"12", "   ", "3", "Ingrese página de inicio."},
      {"12", "0", "3", "Página inicial debe ser a partir de 1."},
      {"12", "-2", "3", "Página inicial debe ser a partir de 1."},
      {"12", "13", "30", "Página inicial no debe ser mayor a total de páginas del reporte."},
      {"12", "1", "  ", "Ingrese página de Fin."},
      {"12", "5", "3", "Página de Inicio debe ser mayor a página de Fin."},
      {"12", "12", "30", "", 12, 30},
      {"12", "1.5", "2.5", "", 2, 2},
      {"12", "2.5", "3", "", 2, 3},
      {"12", "1 0", "1 1", "", 10, 11},
      {"12", "1", "32767", "", 1, 32767},
      {"12", "1", "32768", "Página de Fin no debe ser mayor a 32767."},
      {"12", "1", "99999999999", "Página de Fin no debe ser mayor a 32767."},
      {"", "1", "1", "Página inicial no debe ser mayor a total de páginas del reporte."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.desde + " - " + c.hasta);
    RangoPaginas r;
    r.txtTotPaginas = c.total;
    r.txtPagDesde = c.desde;
    r.txtPagHasta = c.hasta;
    const auto resultado = r.Preliminar();
    if (c.mensaje.empty()) {
      ASSERT_TRUE(std::holds_alternative<Rango>(resultado));
      EXPECT_EQ(std::get<Rango>(resultado).desde, c.primera);
      EXPECT_EQ(std::get<Rango>(resultado).hasta, c.ultima);
    } else {
      ASSERT_TRUE(std::holds_alternative<RangoPaginas::Fallo>(resultado));
      EXPECT_EQ(std::get<RangoPaginas::Fallo>(resultado).mensaje, c.mensaje);
    }
  }
  EXPECT_EQ(RangoPaginas().txtPagDesde, "1");
}

TEST(RangoPaginasTest, KeyFilter) {
  for (int k = 1; k < 256; ++k) {
    int tecla = k;
    RangoPaginas::FiltraTecla(tecla);
    // Code 8 is the backspace; a key that is refused comes back as 0.
    const bool pasa = k == 8 || (k >= '0' && k <= '9') || k == '.' || k == ' ';
    EXPECT_EQ(tecla, pasa ? k : 0) << k;
  }
}

class VisorTest : public ::testing::Test {
 protected:
  std::filesystem::path Archivo(int paginas) {
    const auto ruta = std::filesystem::path(dir_.path().toStdString()) / "00000003.PRN";
    std::ofstream out(ruta, std::ios::binary);
    // The break goes before each page except the first, so three pages have two breaks.
    for (int p = 0; p < paginas; ++p)
      out << (p ? "pNuevaHoja\r\n" : "") << "pPos|300|300|P" << p + 1 << "|False|8|" << p << "|\r\n";
    out << "<!nHojas!>" << paginas << "<!/nHojas!>\r\n";
    return ruta;
  }
  QTemporaryDir dir_;
};

TEST_F(VisorTest, LeafsThroughThePagesAndStopsAtBothEnds) {
  printing::Visor v;
  ASSERT_TRUE(v.Carga(Archivo(3), std::nullopt));
  ASSERT_EQ(v.Paginas().size(), 3u);
  // Button -2 steps back and -1 forward; at either end the position stays put.
  const std::pair<int, std::size_t> pasos[] = {{-2, 0}, {-1, 1}, {-1, 2}, {-1, 2}, {-2, 1}, {0, 0}};
  for (const auto& [boton, pagina] : pasos) {
    v.pMostrar(boton);
    EXPECT_EQ(v.Actual(), pagina);
  }
  EXPECT_EQ(v.Mostrada().pagina, 0);
}

TEST_F(VisorTest, RangeAndMissingFile) {
  printing::Visor v;
  ASSERT_TRUE(v.Carga(Archivo(5), Rango{2, 3}));
  EXPECT_EQ(v.Mostrada().pagina, 1);
  v.pMostrar(-1);
  v.pMostrar(-1);
  EXPECT_EQ(v.Mostrada().pagina, 2);
  // A failed load drops the old pages: one page without elements remains, and the position returns
  // from 1 to 0.
  EXPECT_FALSE(v.Carga(std::filesystem::path(dir_.path().toStdString()) / "00000099.PRN", std::nullopt));
  ASSERT_EQ(v.Paginas().size(), 1u);
  EXPECT_EQ(v.Mostrada().elementos, nullptr);
  EXPECT_EQ(v.Actual(), 0u);
}

}  // namespace
