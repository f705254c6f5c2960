/*
 * Drives print::Printer against a recording sink and checks what a job leaves behind, so no real
 * printer is needed. A test sets the printer's fields (font, draw width, current position), makes
 * its calls and compares the recorded items. Current() gives the pages of the job still open;
 * Documents() holds the jobs that EndDoc closed with success. Positions are in twips, 1440 to the
 * inch, whatever the resolution of the sink. Two tests stand apart from the sink: one for the
 * choice of fonts, one for the texts of a result.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "printer.h"
#include "recording_sink.h"

namespace {

using print::RecordingSink;
using Kind = RecordingSink::Item::Kind;

// Names are matched without regard to case, and a name that is already the installed family maps
// to itself.
TEST(PrintFonts, OriginalNamesResolveToInstalledMetricCompatibleFonts) {
  const struct {
    const char* name;
    const char* family;
  } cases[] = {
      {"Courier New", "Liberation Mono"},   {"courier new", "Liberation Mono"},
      {"Arial", "Liberation Sans"},         {"Times New Roman", "Liberation Serif"},
      {"Liberation Sans", "Liberation Sans"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(print::ResolveFamily(c.name), c.family);
    // QFontInfo tells the font that was really matched, not the one asked for, so this fails on a
    // machine without the Liberation fonts even when the name was resolved well.
    EXPECT_EQ(QFontInfo(print::ResolveFont({c.name, 8, true, false, false})).family(), c.family);
  }
}

TEST(PrintRecording, MeasuresInTwipsIndependentlyOfTheResolution) {
  // Courier's advance is 0.6 em: ten characters of 10 points are 60 points, 1200 twips, up to
  // the rounding of the font to whole device pixels (half a pixel of its size).
  for (int dpi : {96, 300, 600, 1200}) {
    SCOPED_TRACE(dpi);
    RecordingSink sink({11520, 15120}, dpi);
    print::Printer p(sink);
    p.FontName = "Courier New";
    p.FontSize = 10;
    const double pixelSize = 10.0 * dpi / 72;
    // At 96 dpi 10 points are 13.33 pixels: half a pixel of size is worth 45 twips over the 1200,
    // and one device pixel adds 15, so 60 are allowed. At 1200 dpi the allowance shrinks to under
    // 5.
    EXPECT_NEAR(p.TextWidth("MMMMMMMMMM"), 1200, 1200 * 0.5 / pixelSize + 1440.0 / dpi);
    // A text of several lines is as wide as its widest line, here the second; the line end adds no
    // width.
    EXPECT_NEAR(p.TextWidth("ab\r\nabcd"), p.TextWidth("abcd"), 0.01);
    const double line = p.TextHeight();
    EXPECT_GT(line, 200);  // the line spacing of a 10-point font: a little over 10 points
    EXPECT_LT(line, 260);
    EXPECT_NEAR(p.TextHeight("a\nb\nc"), 3 * line, 0.01);
  }
}

TEST(PrintRecording, PrintAdvancesALineAndPrintSameLineStaysOnIt) {
  RecordingSink sink;
  print::Printer p(sink);
  p.FontName = "Courier new";
  p.FontSize = 8;
  p.FontBold = true;
  p.CurrentX = 400;
  p.CurrentY = 300;
  // Measured in bold but also used below for the lines printed after bold is off, so the expected
  // positions take both weights to have the same line height.
  const double h = p.TextHeight();
  const double w = p.TextWidth("ab");

  p.PrintSameLine("ab");
  p.PrintSameLine("c");
  p.Print("d");
  p.FontBold = false;
  p.Print("e\r\nf");
  p.Print();
  // Four line ends follow the start at 300: after "d", after "e", after "f" and the one of the
  // empty Print. Each puts CurrentX back to 0, not to the 400 where the text began.
  EXPECT_DOUBLE_EQ(p.CurrentX, 0);
  EXPECT_NEAR(p.CurrentY, 300 + 4 * h, 1e-6);

  const auto& items = sink.Current().at(0).items;
  // The text with a line break is recorded as two items and the empty Print as none.
  ASSERT_EQ(items.size(), 5u);
  // w measures two characters of a fixed-pitch font, so "c" takes half of it and "d" starts at 400
  // + 1.5 * w.
  const struct {
    const char* text;
    double x, y;
    bool bold;
  } expected[] = {{"ab", 400, 300, true},
                  {"c", 400 + w, 300, true},
                  {"d", 400 + 1.5 * w, 300, true},
                  {"e", 0, 300 + h, false},
                  {"f", 0, 300 + 2 * h, false}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(items[i].kind, Kind::Text);
    EXPECT_EQ(items[i].text, expected[i].text);
    EXPECT_NEAR(items[i].at.x(), expected[i].x, 1e-6);
    EXPECT_NEAR(items[i].at.y(), expected[i].y, 1e-6);
    // The item keeps the font name as it was assigned, not the family it resolves to.
    EXPECT_EQ(items[i].font, (print::TextFont{"Courier new", 8, expected[i].bold, false, false}));
  }
}

TEST(PrintRecording, LinesBoxesPagesAndOrientationMakeOneDocument) {
  RecordingSink sink({11000, 15000}, 600);
  print::Printer p(sink);
  EXPECT_DOUBLE_EQ(p.ScaleWidth(), 11000);
  EXPECT_DOUBLE_EQ(p.ScaleHeight(), 15000);
  p.DrawWidth = 3;
  p.Line(100, 200, 300, 400);
  EXPECT_DOUBLE_EQ(p.CurrentX, 300);
  EXPECT_DOUBLE_EQ(p.CurrentY, 400);
  p.NewPage();
  EXPECT_EQ(p.Page(), 2);
  EXPECT_DOUBLE_EQ(p.CurrentY, 0);
  p.SetOrientation(print::Orientation::Landscape);  // the blank new page turns
  EXPECT_DOUBLE_EQ(p.ScaleWidth(), 15000);
  p.DrawWidth = 1;
  p.Box(500, 600, 700, 800);
  p.Print("x");
  ASSERT_TRUE(p.EndDoc().ok());
  // Ending the document starts the page count again for the next one.
  EXPECT_EQ(p.Page(), 1);

  ASSERT_EQ(sink.Documents().size(), 1u);
  const auto& pages = sink.Documents()[0];
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].orientation, print::Orientation::Portrait);
  ASSERT_EQ(pages[0].items.size(), 1u);
  EXPECT_EQ(pages[0].items[0].kind, Kind::Line);
  EXPECT_EQ(pages[0].items[0].at, QPointF(100, 200));
  EXPECT_EQ(pages[0].items[0].to, QPointF(300, 400));
  // Each item keeps the DrawWidth in force when it was drawn; the later change to 1 touches just
  // the box.
  EXPECT_EQ(pages[0].items[0].width, 3);
  EXPECT_EQ(pages[1].orientation, print::Orientation::Landscape);
  ASSERT_EQ(pages[1].items.size(), 2u);
  EXPECT_EQ(pages[1].items[0].kind, Kind::Box);
  EXPECT_EQ(pages[1].items[0].at, QPointF(500, 600));
  EXPECT_EQ(pages[1].items[0].to, QPointF(700, 800));
  EXPECT_EQ(pages[1].items[0].width, 1);
  EXPECT_EQ(pages[1].items[1].at, QPointF(700, 800));  // text goes on where the box ended
}

// A job that did not end well always has words for why, also where it carries no description.
TEST(PrintResult, EveryEndButOkHasItsReason) {
  // A description wins over the number: 75 comes with words and shows them alone, while 482 has
  // none and goes into the general text.
  const struct {
    print::Result r;
    const char* motivo;
  } casos[] = {
      {{print::Status::Ok, 0, {}}, ""},
      {{print::Status::NoPrinter, 0, {}}, "No hay una impresora disponible o la impresora no aceptó el trabajo"},
      {{print::Status::Cancelled, 0, {}}, "Se canceló la impresión"},
      {{print::Status::NothingToPrint, 0, {}}, "El reporte no tiene nada que imprimir"},
      {{print::Status::Failed, 482, {}}, "Error de impresión 482"},
      {{print::Status::Failed, 75, "No se puede escribir el archivo x.pdf"}, "No se puede escribir el archivo x.pdf"},
  };
  for (const auto& c : casos) EXPECT_EQ(print::Motivo(c.r), c.motivo) << static_cast<int>(c.r.status);
}

TEST(PrintRecording, EndDocReportsNothingToPrintAndRefusedJobs) {
  RecordingSink sink;
  print::Printer p(sink);
  // A page added without anything drawn on it does not make a document.
  p.NewPage();
  EXPECT_EQ(p.EndDoc().status, print::Status::NothingToPrint);

  sink.FailNextEndDoc({print::Status::Cancelled, 0, {}});
  p.Print("x");
  EXPECT_EQ(p.EndDoc().status, print::Status::Cancelled);
  p.Print("y");
  EXPECT_TRUE(p.EndDoc().ok());
  // The refused job is dropped whole: its "x" neither becomes a document nor turns up in front of
  // "y" in the next one. The failure set on the sink is used up by one EndDoc.
  ASSERT_EQ(sink.Documents().size(), 1u);
  EXPECT_EQ(sink.Documents()[0].at(0).items.at(0).text, "y");
}

}  // namespace
