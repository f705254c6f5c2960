/*
 * Lays out text in twips over a sink and keeps the current position as a document is printed. Text
 * is split into lines, each one goes to the sink at CurrentX and CurrentY, and the position then
 * moves by sizes measured at the sink's resolution. The font functions are shared with the
 * painting sink, so a text takes up on paper the room that was measured for it.
 */
#include "printer.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <vector>

#include "textfile.h"

namespace print {
namespace {

struct Substitute {
  const char* name;
  const char* family;
};
// The names are compared without regard to case; the first match wins.
constexpr std::array<Substitute, 3> kSubstitutes{{
    {"courier new", "Liberation Mono"},
    {"arial", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
}};

using textfile::SplitLines;

// At 600 dpi, 300 pixels are 300 * 1440 / 600 = 720 twips.
double PixelsToTwips(double pixels, int dpi) { return pixels * kTwipsPerInch / dpi; }

}  // namespace

std::string Motivo(const Result& r) {
  if (!r.description.empty()) return r.description;
  switch (r.status) {
    case Status::Ok: return {};
    case Status::NoPrinter: return "No hay una impresora disponible o la impresora no aceptó el trabajo";
    case Status::Cancelled: return "Se canceló la impresión";
    case Status::NothingToPrint: return "El reporte no tiene nada que imprimir";
    case Status::Failed: break;
  }
  // Reached by Failed without a description: number 482 gives "Error de impresión 482".
  return "Error de impresión " + std::to_string(r.number);
}

QString ResolveFamily(std::string_view name) {
  const QString given = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).trimmed();
  for (const Substitute& s : kSubstitutes)
    if (given.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) return QString::fromLatin1(s.family);
  return given;
}

QFont ResolveFont(const TextFont& face) {
  QFont font(ResolveFamily(face.name));
  font.setPointSizeF(face.size);
  font.setBold(face.bold);
  font.setItalic(face.italic);
  font.setUnderline(face.underline);
  // The same advances at every resolution: what is measured for placing is what is drawn.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QFontMetricsF MetricsAt(const TextFont& face, int dpi) {
  // An image whose logical resolution is the device's: fonts scale to it as on the device.
  QImage device(1, 1, QImage::Format_RGB32);
  // Qt images hold their resolution in whole dots per metre: 600 dpi is 23622.05, rounded to
  // 23622.
  const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
  device.setDotsPerMeterX(dotsPerMeter);
  device.setDotsPerMeterY(dotsPerMeter);
  return QFontMetricsF(ResolveFont(face), &device);
}

void Printer::Print(std::string_view text) {
  for (std::string_view line : SplitLines(text)) {
    PrintLine(line);
    // Back to 0, not to the X where the text began, so the second line of an indented text starts
    // at the origin.
    CurrentX = 0;
    CurrentY += TextHeight();
  }
}

void Printer::PrintSameLine(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    PrintLine(lines[i]);
    CurrentX = 0;
    CurrentY += TextHeight();
  }
  // The last line moves X but not Y: "a\nb" leaves the position just after "b", one line down.
  // back() relies on SplitLines giving at least one line, even for an empty text.
  PrintLine(lines.back());
  CurrentX += TextWidth(lines.back());
}

void Printer::PrintLine(std::string_view line) {
  // Empty lines do not reach the sink, so a document of nothing but blank lines still ends as
  // NothingToPrint.
  if (!line.empty()) sink_.Text({CurrentX, CurrentY}, line, Font());
}

double Printer::TextWidth(std::string_view text) const {
  const int dpi = sink_.Resolution();
  const QFontMetricsF metrics = MetricsAt(Font(), dpi);
  double widest = 0;
  for (std::string_view line : SplitLines(text))
    widest = std::max(widest, metrics.horizontalAdvance(
                                  QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))));
  return PixelsToTwips(widest, dpi);
}

double Printer::TextHeight(std::string_view text) const {
  const int dpi = sink_.Resolution();
  // The text's content matters only for its number of lines: a spacing of 100 pixels at 600 dpi is
  // 240 twips, so two lines take 480.
  return PixelsToTwips(MetricsAt(Font(), dpi).lineSpacing(), dpi) * static_cast<double>(SplitLines(text).size());
}

void Printer::Line(double x1, double y1, double x2, double y2) {
  sink_.Line({x1, y1}, {x2, y2}, DrawWidth);
  CurrentX = x2;
  CurrentY = y2;
}

void Printer::Box(double x1, double y1, double x2, double y2) {
  sink_.Box({x1, y1}, {x2, y2}, DrawWidth);
  CurrentX = x2;
  CurrentY = y2;
}

void Printer::NewPage() {
  sink_.NewPage();
  ++page_;
  CurrentX = 0;
  CurrentY = 0;
}

Result Printer::EndDoc() {
  // Only page and position start over; font and DrawWidth carry on into the next document.
  page_ = 1;
  CurrentX = 0;
  CurrentY = 0;
  return sink_.EndDoc();
}

}  // namespace print
