// Ink of page rasters, as the paper-and-screen tests compare them (8-bit grey levels).
#pragma once

#include <QImage>

namespace prueba {

// Whether the pixel at x, y is darker than `umbral`; outside the image, no.
inline bool Tinta(const QImage& i, int x, int y, int umbral = 230) {
  return x >= 0 && y >= 0 && x < i.width() && y < i.height() && qGray(i.pixel(x, y)) < umbral;
}

// The pixels of `a` darker than `umbralA` with no pixel of `b` darker than `umbralB` within one
// pixel (the eight neighbours and itself).
inline int Sueltos(const QImage& a, const QImage& b, int umbralA = 230, int umbralB = 230) {
  const QImage ga = a.convertToFormat(QImage::Format_Grayscale8), gb = b.convertToFormat(QImage::Format_Grayscale8);
  auto oscuro = [](const QImage& i, int x, int y, int umbral) {
    return x >= 0 && y >= 0 && x < i.width() && y < i.height() && i.constScanLine(y)[x] < umbral;
  };
  int sueltos = 0;
  for (int y = 0; y < ga.height(); ++y)
    for (int x = 0; x < ga.width(); ++x) {
      if (!oscuro(ga, x, y, umbralA)) continue;
      bool cerca = false;
      for (int dy = -1; dy <= 1 && !cerca; ++dy)
        for (int dx = -1; dx <= 1 && !cerca; ++dx) cerca = oscuro(gb, x + dx, y + dy, umbralB);
      if (!cerca) ++sueltos;
    }
  return sueltos;
}

// The pixels of an image darker than `umbral`.
inline int CuentaTinta(const QImage& i, int umbral = 230) {
  int n = 0;
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x) n += Tinta(i, x, y, umbral);
  return n;
}

}  // namespace prueba
