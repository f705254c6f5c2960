// A page model's items drawn straight with a QPainter on a QPdfWriter at 600 dots an inch: the
// bare cost the report's own printing is measured against; and the two measures side by side.
#pragma once

#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "documento.h"
#include "painter_sink.h"
#include "renderizador.h"

inline void PdfDesnudo(const printing::Documento& d, const QString& archivo) {
  const double puntos = 600.0 / 1440;
  QPdfWriter pdf(archivo);
  pdf.setResolution(600);
  QPainter p(&pdf);
  // The font made again only when an item's size or weight differs from the one before, as the
  // report's painter does.
  QFont f("Liberation Mono");
  int tamano = -1;
  bool negrita = false;
  bool primera = true;
  for (const auto& [pagina, elementos] : d.PorPagina()) {
    if (!primera) pdf.newPage();
    primera = false;
    for (const printing::Elemento& e : elementos) {
      if (e.clase == printing::Clase::Rectangulo) {
        p.drawRect(QRectF(QPointF(e.x, e.y) * puntos, QPointF(e.x2, e.y2) * puntos));
      } else {
        if (e.tamano != tamano || e.negrita != negrita) {
          tamano = e.tamano;
          negrita = e.negrita;
          f = QFont("Liberation Mono");
          f.setPointSize(tamano);
          f.setBold(negrita);
        }
        p.setFont(f);
        p.drawText(QPointF(e.x, e.y) * puntos, QString::fromStdString(e.texto));
      }
    }
  }
}

// The document printed to a PDF file through the report's renderer, once an iteration.
inline void MideImpresionPdf(benchmark::State& state, const printing::Documento& d) {
  QTemporaryDir dir;
  for (auto _ : state) {
    auto sink = print::OpenPdf(dir.filePath("r.pdf").toStdString(), 600);
    if (!printing::Imprime(d, std::nullopt, *sink).ok()) state.SkipWithError("no se imprimió");
  }
}

// The same items drawn by PdfDesnudo, once an iteration.
inline void MidePdfDesnudo(benchmark::State& state, const printing::Documento& d) {
  QTemporaryDir dir;
  for (auto _ : state) PdfDesnudo(d, dir.filePath("b.pdf"));
}
