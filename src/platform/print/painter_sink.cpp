/*
 * Paints items placed in twips with a QPainter, on a printer, a PDF file or another paint device.
 * Each drawing method first calls Ready, which opens the painter at the first item and carries out
 * the page breaks counted by NewPage. The first failure is kept and later items are dropped until
 * EndDoc reports it. EndDoc also clears the state of the document, so the same sink can take
 * another one, and for a PDF it checks the file on disk.
 */
#include "painter_sink.h"

#include <QPrinterInfo>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>

#include "textfile.h"

namespace print {
namespace {

constexpr double kTwipsPerPoint = 20.0;

bool IsPdf(const QPrinter* printer) { return printer && printer->outputFormat() == QPrinter::PdfFormat; }

std::filesystem::path PdfFile(const QPrinter& printer) { return printer.outputFileName().toStdString(); }

// Whether a PDF was written whole: the writer ends its file with the end-of-file mark.
bool Whole(const std::filesystem::path& file) {
  // Opening at the end lets tellg give the size; a file that cannot be opened counts as size 0 and
  // so as not whole.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  if (size < 16) return false;
  char tail[32] = {};
  // Only the last 32 bytes are searched: a file of 1000 bytes is read from 968. The mark may stand
  // anywhere in them, so a line end after it does no harm.
  const std::streamoff n = std::min<std::streamoff>(size, sizeof tail);
  in.seekg(size - n);
  in.read(tail, n);
  return std::string_view(tail, static_cast<std::size_t>(n)).find("%%EOF") != std::string_view::npos;
}

// Why a PDF was not written whole, found by trying to make it grow (the writer keeps the
// system's reason to itself): a full disk, or a file that may grow no further, is said as such.
bool NoRoom(const std::filesystem::path& file) {
  // The test appends zeros and would spoil a good file; Unwritten calls it only for one it is
  // about to remove.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return false;
  static const char block[65536] = {};
  // Cleared so that an error left by an earlier call is not taken for the cause of a short write.
  errno = 0;
  const bool full = ::write(fd, block, sizeof block) < static_cast<ssize_t>(sizeof block) && textfile::IsDiskFull(errno);
  ::close(fd);
  return full;
}

// The failure of a PDF that was not written whole; the partial file is removed.
Result Unwritten(const std::filesystem::path& file, Result otherwise) {
  // Asked before the removal, because NoRoom has to open the file.
  const bool full = NoRoom(file);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  if (full) return {Status::Failed, 61, "No hay espacio suficiente en el disco para grabar el archivo " + file.string()};
  return otherwise;
}

QPageLayout::Orientation ToQt(Orientation orientation) {
  return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

// printer_ is declared before device_, so it already owns the printer when device_ takes the
// pointer from it.
PainterSink::PainterSink(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)), device_(printer_.get()) {}

PainterSink::PainterSink(QPaintDevice& device, int dpi) : device_(&device), dpi_(dpi) {}

PainterSink::~PainterSink() {
  if (!painter_.isActive()) return;
  // The job is aborted before the painter ends, since ending it is what normally completes the
  // document.
  if (printer_) printer_->abort();
  painter_.end();
}

QSizeF PainterSink::PrintableTwips() const {
  // Pixels to twips: at 96 dpi a pixel is 1440 / 96 = 15 twips, so 800 x 600 pixels give 12000 x
  // 9000.
  if (!printer_) return QSizeF(device_->width(), device_->height()) * (kTwipsPerInch / dpi_);
  return printer_->pageLayout().paintRect(QPageLayout::Point).size() * kTwipsPerPoint;
}

// Without a printer the orientation is only remembered for CurrentOrientation; the device and its
// PrintableTwips stay the same.
void PainterSink::SetOrientation(Orientation orientation) {
  if (printer_) printer_->setPageOrientation(ToQt(orientation));
  else orientation_ = orientation;
}

Orientation PainterSink::CurrentOrientation() const {
  if (!printer_) return orientation_;
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                         : Orientation::Portrait;
}

// The order is fixed: prepare the PDF file, begin painting, then break pages, as newPage needs an
// active painter. Breaks asked for before the first item still count: NewPage twice and then Text
// leaves two blank pages and puts the text on the third.
bool PainterSink::Ready() {
  if (!failure_.ok()) return false;
  if (!painter_.isActive() && IsPdf(printer_.get())) {
    // The file names the taxpayer: it is made its owner's only before the writer puts a byte
    // into it (the writer then empties it and keeps its permissions).
    const std::filesystem::path file = PdfFile(*printer_);
    const int fd = textfile::OpenOwnerOnly(file, O_WRONLY | O_TRUNC);
    if (fd < 0) {
      failure_ = {Status::Failed, 75, "No se puede escribir el archivo " + file.string() + ": " + textfile::Cause(errno)};
      return false;
    }
    ::close(fd);
  }
  if (!painter_.isActive() && !painter_.begin(device_)) {
    if (!printer_)
      failure_ = {Status::Failed, 0, "No se puede dibujar la página"};
    else if (printer_->outputFormat() == QPrinter::PdfFormat)
      failure_ = {Status::Failed, 75, "No se puede escribir el archivo " + printer_->outputFileName().toStdString()};
    else
      failure_ = {Status::NoPrinter, 0, {}};
    return false;
  }
  // A plain device has one page, so the breaks are dropped and drawing goes on over the same page.
  if (!printer_) pending_pages_ = 0;
  for (; pending_pages_ > 0; --pending_pages_) {
    if (!printer_->newPage()) {
      failure_ = {Status::Failed, 482, "La impresora no pudo empezar una página nueva"};
      return false;
    }
  }
  // Tells EndDoc that there is a document to end; without it the outcome is NothingToPrint.
  drawn_ = true;
  return true;
}

// At 600 dpi, 720 twips (half an inch) become 300 pixels.
QPointF PainterSink::ToDevice(QPointF twips) const { return twips * (Resolution() / kTwipsPerInch); }

void PainterSink::SetPen(int width) {
  QPen pen(Qt::black);
  // The width is already in device pixels and is not converted as positions are. Zero or less
  // becomes 1.
  pen.setWidthF(std::max(width, 1));
  // Square caps reach half the width past each end, so lines that meet at a corner leave no notch.
  pen.setCapStyle(Qt::SquareCap);
  painter_.setPen(pen);
  // Without a brush drawRect draws just the outline and leaves what is inside a box visible.
  painter_.setBrush(Qt::NoBrush);
}

void PainterSink::Text(QPointF at, std::string_view text, const TextFont& font) {
  if (!Ready()) return;
  painter_.setPen(Qt::black);
  // A negative ascent means that no font is resolved yet. The font alone decides whether the
  // ascent is computed again, so the resolution must not change between texts.
  if (last_ascent_ < 0 || !(font == last_font_)) {
    last_font_ = font;
    last_qfont_ = ResolveFont(font);
    last_ascent_ = MetricsAt(font, Resolution()).ascent();
  }
  painter_.setFont(last_qfont_);
  const QPointF top = ToDevice(at);
  const double ascent = last_ascent_;
  // drawText takes the baseline, while `at` is the top of the line; the ascent makes up the
  // difference.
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
  // Normalized so that the corners may come in either order.
  painter_.drawRect(QRectF(ToDevice(corner1), ToDevice(corner2)).normalized());
}

// Only counted here; Ready makes the page when something is drawn on it, so breaks after the last
// item add no blank page.
void PainterSink::NewPage() { ++pending_pages_; }

Result PainterSink::EndDoc() {
  // Failure, pending pages and the drawn mark are reset before any return, so nothing carries over
  // into the next document.
  Result outcome = std::exchange(failure_, Result{});
  pending_pages_ = 0;
  const bool drawn = std::exchange(drawn_, false);
  if (!outcome.ok()) {
    // Noted before end(), after which isActive is false. It tells a partly written PDF, which is
    // removed, from painting that never began.
    const bool begun = painter_.isActive();
    if (begun) {
      if (printer_) printer_->abort();
      painter_.end();
    }
    // A PDF begun and left unfinished is no document.
    if (begun && IsPdf(printer_.get())) return Unwritten(PdfFile(*printer_), outcome);
    return outcome;
  }
  if (!drawn) return {Status::NothingToPrint, 0, {}};
  // Must precede the check of the file, because ending the painter is what finishes the PDF.
  painter_.end();
  if (!printer_) return {};
  if (IsPdf(printer_.get()) && !Whole(PdfFile(*printer_)))
    return Unwritten(PdfFile(*printer_), {Status::Failed, 57, "Error de E/S al grabar el archivo " +
                                                                   PdfFile(*printer_).string()});
  switch (printer_->printerState()) {
    case QPrinter::Aborted:
      return {Status::Cancelled, 0, {}};
    case QPrinter::Error:
      return {Status::NoPrinter, 0, {}};
    default:
      return {};
  }
}

// Only settings are made here; the file is first touched when Ready runs for the first item.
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

}  // namespace print
