// Reports on paper against the screen: a document printed to PDF without margins and read back
// as 150-dpi grey rasters (poppler's pdftoppm), and the comparison of each sheet with the
// screen page of the same place.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <filesystem>
#include <vector>

#include "painter_sink.h"
#include "renderizador.h"
#include "tinta.h"

namespace prueba {

// The sheets of `d` printed to `carpeta`/d.pdf (a folder of its own: no sheet of another
// document is read), as rasters, first to last.
inline std::vector<QImage> HojasEnPapel(const printing::Documento& d, const std::filesystem::path& carpeta) {
  std::filesystem::create_directories(carpeta);
  const auto pdf = carpeta / "d.pdf";
  {
    auto sink = print::OpenPdf(pdf, 150);
    sink->Device().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    EXPECT_TRUE(printing::Imprime(d, std::nullopt, *sink).ok());
  }
  const QString base = QString::fromStdString((carpeta / "p").string());
  EXPECT_EQ(QProcess::execute("pdftoppm", {"-r", "150", "-gray", QString::fromStdString(pdf.string()), base}), 0);
  std::vector<QImage> hojas;
  for (int i = 1;; ++i) {
    QImage hoja(base + QString("-%1.pgm").arg(i));
    if (hoja.isNull()) break;
    hojas.push_back(std::move(hoja));
  }
  return hojas;
}

// Screen and paper draw the same items with two rasterizers whose anti-aliasing differs on the
// edges of 8-point letters: compared at one grey level (230) on both sides, 38 to 150 pixels of
// each page's faint fringe (grey 200 to 230) had no counterpart within a pixel on paper. So the
// comparison asks what the eye sees: every pixel of solid ink (darker than mid-grey, 128) on
// either side has some ink (darker than 250) within one pixel on the other. A letter, a rule or
// a digit missing, added or moved by two pixels leaves solid ink alone; fringes do not.
inline constexpr int kSolida = 128;
inline constexpr int kAlguna = 250;

// The pixels of solid ink of either image with no ink of the other near them.
inline int Diferencias(const QImage& pantalla, const QImage& papel) {
  return Sueltos(pantalla, papel, kSolida, kAlguna) + Sueltos(papel, pantalla, kSolida, kAlguna);
}

// Each sheet against the screen page of the same place (a document whose sheets are its pages
// with items, one each, in index order): as many, each with ink, none differing.
inline void PapelComoPantalla(const printing::Documento& d, const std::vector<QImage>& papel) {
  const auto pantalla = printing::PaginasEnPantalla(d, std::nullopt);
  ASSERT_EQ(papel.size(), pantalla.size());
  for (std::size_t i = 0; i < papel.size(); ++i) {
    SCOPED_TRACE("page index " + std::to_string(pantalla[i].pagina));
    const QImage imagen = printing::Imagen(pantalla[i], 150);
    EXPECT_GT(CuentaTinta(imagen, kSolida), 5000);
    EXPECT_EQ(Diferencias(imagen, papel[i]), 0);
  }
}

}  // namespace prueba
