#include "painter_sink.h"

#include <QPrintDialog>
#include <QPrinterInfo>
#include <algorithm>
#include <utility>

namespace print {
namespace {

constexpr double kTwipsPerPoint = 20.0;

QPageLayout::Orientation ToQt(Orientation orientation) {
  return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

PainterSink::PainterSink(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)), device_(printer_.get()) {}

PainterSink::PainterSink(QPaintDevice& device, int dpi) : device_(&device), dpi_(dpi) {}

PainterSink::~PainterSink() {
  if (!painter_.isActive()) return;
  if (printer_) printer_->abort();
  painter_.end();
}

QSizeF PainterSink::PrintableTwips() const {
  if (!printer_) return QSizeF(device_->width(), device_->height()) * (kTwipsPerInch / dpi_);
  return printer_->pageLayout().paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

void PainterSink::SetOrientation(Orientation orientation) {
  if (printer_) printer_->setPageOrientation(ToQt(orientation));
  else orientation_ = orientation;
}

Orientation PainterSink::CurrentOrientation() const {
  if (!printer_) return orientation_;
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                         : Orientation::Portrait;
}

bool PainterSink::Ready() {
  if (!failure_.ok()) return false;
  if (!painter_.isActive() && !painter_.begin(device_)) {
    if (!printer_)
      failure_ = {Status::Failed, 0, "No se puede dibujar la página"};
    else if (printer_->outputFormat() == QPrinter::PdfFormat)
      failure_ = {Status::Failed, 75, "No se puede escribir el archivo " + printer_->outputFileName().toStdString()};
    else
      failure_ = {Status::NoPrinter, 0, {}};
    return false;
  }
  if (!printer_) pending_pages_ = 0;
  for (; pending_pages_ > 0; --pending_pages_) {
    if (!printer_->newPage()) {
      failure_ = {Status::Failed, 482, "La impresora no pudo empezar una página nueva"};
      return false;
    }
  }
  drawn_ = true;
  return true;
}

QPointF PainterSink::ToDevice(QPointF twips) const { return twips * (Resolution() / kTwipsPerInch); }

void PainterSink::SetPen(int width) {
  QPen pen(Qt::black);
  pen.setWidthF(std::max(width, 1));
  pen.setCapStyle(Qt::SquareCap);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
}

void PainterSink::Text(QPointF at, std::string_view text, const TextFont& font) {
  if (!Ready()) return;
  painter_.setPen(Qt::black);
  if (last_ascent_ < 0 || !(font == last_font_)) {
    last_font_ = font;
    last_qfont_ = ResolveFont(font);
    last_ascent_ = MetricsAt(font, Resolution()).ascent();
  }
  painter_.setFont(last_qfont_);
  const QPointF top = ToDevice(at);
  const double ascent = last_ascent_;
  painter_.drawText(QPointF(top.x(), top.y() + ascent),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void PainterSink::Line(QPointF from, QPointF to, int width) {
  if (!Ready()) return;
  SetPen(width);
  painter_.drawLine(ToDevice(from), ToDevice(to));
}

void PainterSink::Box(QPointF corner1, QPointF corner2, int width) {
  if (!Ready()) return;
  SetPen(width);
  painter_.drawRect(QRectF(ToDevice(corner1), ToDevice(corner2)).normalized());
}

void PainterSink::NewPage() { ++pending_pages_; }

Result PainterSink::EndDoc() {
  Result outcome = std::exchange(failure_, Result{});
  pending_pages_ = 0;
  const bool drawn = std::exchange(drawn_, false);
  if (!outcome.ok()) {
    if (painter_.isActive()) {
      if (printer_) printer_->abort();
      painter_.end();
    }
    return outcome;
  }
  if (!drawn) return {Status::NothingToPrint, 0, {}};
  painter_.end();
  if (!printer_) return {};
  switch (printer_->printerState()) {
    case QPrinter::Aborted:
      return {Status::Cancelled, 0, {}};
    case QPrinter::Error:
      return {Status::NoPrinter, 0, {}};
    default:
      return {};
  }
}

std::unique_ptr<PainterSink> OpenPdf(const std::filesystem::path& file, int dpi, const QPageSize& size) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(file.string()));
  printer->setPageSize(size);
  printer->setResolution(dpi);
  return std::make_unique<PainterSink>(std::move(printer));
}

Opened OpenDefaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return {nullptr, {Status::NoPrinter, 0, {}}};
  return {std::make_unique<PainterSink>(std::make_unique<QPrinter>(info, QPrinter::HighResolution)), {}};
}

Opened OpenWithDialog(QWidget* parent) {
  if (QPrinterInfo::availablePrinters().isEmpty()) return {nullptr, {Status::NoPrinter, 0, {}}};
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), parent);
  if (dialog.exec() != QDialog::Accepted) return {nullptr, {Status::Cancelled, 0, {}}};
  return {std::make_unique<PainterSink>(std::move(printer)), {}};
}

}  // namespace print
