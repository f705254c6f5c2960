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
  // pdftoppm pads the sheet numbers to the digits of the last one ("p-01" of ten sheets).
  for (int ancho = 1; ancho <= 3 && hojas.empty(); ++ancho)
    for (int i = 1;; ++i) {
      QImage hoja(base + QString("-%1.pgm").arg(i, ancho, 10, QChar('0')));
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

// Whether paper draws a screen page smaller: its items reach beyond the sheet (the renderer's
// fit rule then scales the whole page down to it).
inline bool ReducidaEnPapel(const printing::PaginaPantalla& pagina, const QImage& hoja) {
  if (!pagina.elementos) return false;
  std::vector<const printing::Elemento*> elementos;
  for (const printing::Elemento& e : *pagina.elementos) elementos.push_back(&e);
  const QSizeF extension = printing::Extension(elementos);
  const double twipsPorPunto = print::kTwipsPerInch / 150.0;
  return extension.width() > hoja.width() * twipsPorPunto || extension.height() > hoja.height() * twipsPorPunto;
}

// The smallest rectangle holding every pixel of solid ink.
inline QRect CajaDeTinta(const QImage& imagen) {
  const QImage g = imagen.convertToFormat(QImage::Format_Grayscale8);
  QRect caja;
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x)
      if (g.constScanLine(y)[x] < kSolida) caja |= QRect(x, y, 1, 1);
  return caja;
}

// Each sheet against the screen page of the same place (a document whose sheets are its pages
// with items, one each, in index order): as many, each with ink, none differing. A sheet that
// paper draws smaller has its letters set at another size, whose widths do not scale with the
// page (a 9-point bold title came out 4% narrower than the screen's, scaled alike), so its pixels
// cannot be matched with the screen's: there the sheet must hold ink and keep it inside its
// edges (nothing cut off). Returns the indexes of the pages drawn smaller, for the caller to
// name.
[[nodiscard]] inline std::vector<std::int16_t> PapelComoPantalla(const printing::Documento& d, const std::vector<QImage>& papel) {
  const auto pantalla = printing::PaginasEnPantalla(d, std::nullopt);
  std::vector<std::int16_t> reducidas;
  EXPECT_EQ(papel.size(), pantalla.size());
  for (std::size_t i = 0; i < papel.size() && i < pantalla.size(); ++i) {
    SCOPED_TRACE("page index " + std::to_string(pantalla[i].pagina));
    const QImage imagen = printing::Imagen(pantalla[i], 150);
    EXPECT_GT(CuentaTinta(imagen, kSolida), 5000);
    if (!ReducidaEnPapel(pantalla[i], papel[i])) {
      EXPECT_EQ(Diferencias(imagen, papel[i]), 0);
    } else {
      reducidas.push_back(pantalla[i].pagina);
      const QRect caja = CajaDeTinta(papel[i]);
      EXPECT_GT(CuentaTinta(papel[i], kSolida), 1000);
      EXPECT_GT(caja.left(), 0);
      EXPECT_GT(caja.top(), 0);
      EXPECT_LT(caja.right(), papel[i].width() - 1);
      EXPECT_LT(caja.bottom(), papel[i].height() - 1);
    }
  }
  return reducidas;
}

}  // namespace prueba
