// The sink that paints on a QPrinter: a printer of the system's print service, or a PDF file.
// Painting starts with the first item drawn, so a document that draws nothing sends nothing.
#pragma once

#include <QPainter>
#include <QPageSize>
#include <QPrinter>
#include <filesystem>
#include <memory>

#include "printer.h"

class QWidget;

namespace print {

class PainterSink final : public Sink {
 public:
  explicit PainterSink(std::unique_ptr<QPrinter> printer);
  ~PainterSink() override;  // a document not ended is abandoned
  PainterSink(const PainterSink&) = delete;
  PainterSink& operator=(const PainterSink&) = delete;

  QPrinter& Device() { return *printer_; }

  int Resolution() const override { return printer_->resolution(); }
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
  QPainter painter_;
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
// The system's default printer with its current settings: NoPrinter when there is none.
Opened OpenDefaultPrinter();
// The print dialog on the system's printers: NoPrinter when there is none, Cancelled when the
// user closes the dialog without printing.
Opened OpenWithDialog(QWidget* parent);

}  // namespace print
