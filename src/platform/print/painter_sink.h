// The sink that paints on a QPrinter (a printer of the system's print service, or a PDF file),
// or on any other paint device: an image or a widget, one page at a given resolution.
// Painting starts with the first item drawn, so a document that draws nothing sends nothing.
#pragma once

#include <QPainter>
#include <QPageSize>
#include <QPrinter>
#include <filesystem>
#include <memory>

#include "printer.h"

namespace print {

class PainterSink final : public Sink {
 public:
  explicit PainterSink(std::unique_ptr<QPrinter> printer);
  // One page on `device` (which outlives the sink) at `dpi` dots per inch; new pages are ignored.
  PainterSink(QPaintDevice& device, int dpi);
  ~PainterSink() override;  // a document not ended is abandoned
  PainterSink(const PainterSink&) = delete;
  PainterSink& operator=(const PainterSink&) = delete;

  QPrinter& Device() { return *printer_; }  // only for a printer
  QPainter& Painter() { return painter_; }

  int Resolution() const override { return printer_ ? printer_->resolution() : dpi_; }
  QSizeF PrintableTwips() const override;
  void SetOrientation(Orientation orientation) override;
  Orientation CurrentOrientation() const override;
  void Text(QPointF at, std::string_view text, const TextFont& font) override;
  void Line(QPointF from, QPointF to, int width) override;
  void Box(QPointF corner1, QPointF corner2, int width) override;
  void NewPage() override;
  Result EndDoc() override;

 private:
  // Starts painting and the pages asked for meanwhile; false once painting failed.
  bool Ready();
  QPointF ToDevice(QPointF twips) const;
  void SetPen(int width);

  std::unique_ptr<QPrinter> printer_;
  QPaintDevice* device_ = nullptr;  // the printer, or the device painted on
  int dpi_ = 0;
  Orientation orientation_ = Orientation::Portrait;  // of a device other than a printer
  QPainter painter_;
  // The font of the last text, resolved, and its ascent at the resolution.
  TextFont last_font_;
  QFont last_qfont_;
  double last_ascent_ = -1;
  int pending_pages_ = 0;
  bool drawn_ = false;
  Result failure_;
};

// A PDF file at the resolution (dots per inch) with the page size and the default margins.
std::unique_ptr<PainterSink> OpenPdf(const std::filesystem::path& file, int dpi = 600,
                                     const QPageSize& size = QPageSize(QPageSize::A4));

struct Opened {
  std::unique_ptr<Sink> sink;  // null unless result is Ok
  Result result;
};
// The system's default printer with its current settings: NoPrinter when there is none. (The
// printer the user picks in the print dialog is in platform/ui, print_dialog.h.)
Opened OpenDefaultPrinter();

}  // namespace print
