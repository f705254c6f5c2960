// The printer object of the original programs. Positions are in twips (1440 to the inch)
// from the page's printable origin, font sizes in points. The printer keeps the current
// position and font and hands each drawn item to a sink: a painter on a real printer or a
// PDF file (painter_sink.h), or a recording for tests (recording_sink.h).
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QSizeF>
#include <string>
#include <string_view>

namespace print {

inline constexpr double kTwipsPerInch = 1440.0;

enum class Orientation { Portrait, Landscape };

// How a print job ended, for the caller to turn into its messages.
enum class Status {
  Ok,
  NoPrinter,       // no printer is available, or the printer refused the job
  Cancelled,       // the user cancelled the print dialog, or the job was aborted
  NothingToPrint,  // the document ended without anything drawn on it
  Failed,          // any other failure: see number and description
};

struct Result {
  Status status = Status::Ok;
  int number = 0;           // with Failed: the platform error number
  std::string description;  // with Failed: what went wrong
  bool ok() const { return status == Status::Ok; }
};

// Why a job ended so, in Spanish, for a message: the description when there is one, else the
// words of its status; empty only for Ok.
std::string Motivo(const Result& r);

struct TextFont {
  std::string name = "Arial";
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  friend bool operator==(const TextFont&, const TextFont&) = default;
};

// The family that stands for a font name on this system: the names of the original's fonts
// (any case) go to their metric-compatible Liberation fonts; other names are kept.
QString ResolveFamily(std::string_view name);
QFont ResolveFont(const TextFont& face);

// Metrics of the resolved font at a device resolution (dots per inch). Every sink places and
// measures text with these, so what is recorded is where it is printed.
QFontMetricsF MetricsAt(const TextFont& face, int dpi);

// What a printer draws on. Coordinates in twips from the printable origin; a text's position
// is the top of its line.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual int Resolution() const = 0;          // device dots per inch
  virtual QSizeF PrintableTwips() const = 0;   // printable area of the current page
  virtual void SetOrientation(Orientation orientation) = 0;  // the current page if still blank, else the next
  virtual Orientation CurrentOrientation() const = 0;
  virtual void Text(QPointF at, std::string_view text, const TextFont& font) = 0;
  virtual void Line(QPointF from, QPointF to, int width) = 0;  // width in device pixels
  virtual void Box(QPointF corner1, QPointF corner2, int width) = 0;
  virtual void NewPage() = 0;
  // Ends the document: the device receives it. The first failure met on the way, if any.
  virtual Result EndDoc() = 0;
};

class Printer {
 public:
  explicit Printer(Sink& sink) : sink_(sink) {}

  double CurrentX = 0;
  double CurrentY = 0;
  std::string FontName = "Arial";
  double FontSize = 10;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  int DrawWidth = 1;

  // Prints at the current position and goes to the start of the next line (X back to 0,
  // Y down by the text height). A line end inside the text starts a new line.
  void Print(std::string_view text = {});
  // Prints at the current position and stays on the line (X moves past the text).
  void PrintSameLine(std::string_view text);

  double TextWidth(std::string_view text) const;  // twips, of the widest line of the text
  double TextHeight(std::string_view text = {}) const;  // twips, one line per line of the text

  // A line from (x1, y1) to (x2, y2) of DrawWidth pixels; it leaves the position at its end.
  void Line(double x1, double y1, double x2, double y2);
  // The rectangle with corners (x1, y1) and (x2, y2) ("Line ..., , B").
  void Box(double x1, double y1, double x2, double y2);

  Orientation GetOrientation() const { return sink_.CurrentOrientation(); }
  void SetOrientation(Orientation orientation) { sink_.SetOrientation(orientation); }

  double ScaleWidth() const { return sink_.PrintableTwips().width(); }
  double ScaleHeight() const { return sink_.PrintableTwips().height(); }
  int Page() const { return page_; }

  // A new page; the position goes back to the printable origin.
  void NewPage();
  // Ends the document and sends it to the device.
  Result EndDoc();

  TextFont Font() const { return {FontName, FontSize, FontBold, FontItalic, FontUnderline}; }

 private:
  void PrintLine(std::string_view line);

  Sink& sink_;
  int page_ = 1;
};

}  // namespace print
