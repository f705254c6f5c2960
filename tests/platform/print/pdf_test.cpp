/*
 * Checks the PDFs drawn by a print::Printer on the sink that print::OpenPdf returns, by reading
 * the finished file back from disk. Tests open a sink on a path, draw, and call EndDoc, whose
 * result tells printed, nothing to print or failed; the file is read only after that call. Page
 * counts and the header come from the raw bytes, while drawn coordinates are looked for in the
 * inflated streams. gtest builds a new fixture with its own temporary folder for each test, so a
 * name such as doc.pdf can recur.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "first_write.h"
#include "limite_archivo.h"
#include "painter_sink.h"
#include "printer.h"

namespace {

// A file that cannot be opened reads as an empty string, so callers fail on their own checks of
// the contents.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int CountPages(const std::string& pdf) {
  // The lookahead leaves out "/Type /Pages", the page tree's node, which would add one to the
  // count.
  const std::regex page("/Type\\s*/Page(?![s])");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// The inflated contents of every compressed stream of the file.
std::vector<std::string> InflatedStreams(const std::string& pdf) {
  std::vector<std::string> streams;
  for (std::size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at + 1)) {
    std::size_t begin = at + 6;
    if (pdf.compare(begin, 2, "\r\n") == 0) begin += 2;
    else if (pdf[begin] == '\n') begin += 1;
    else continue;  // "endstream"
    const std::size_t end = pdf.find("endstream", begin);
    if (end == std::string::npos) break;
    // Room for 1 MiB: a stream that inflates to more, or is not zlib data, fails in uncompress and
    // is left out of the result.
    std::string out(1 << 20, '\0');
    // Goes in as the capacity of the buffer and comes back as the inflated length, to which the
    // text is then cut.
    uLongf size = out.size();
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(pdf.data() + begin),
                   end - begin) == Z_OK) {
      out.resize(size);
      streams.push_back(out);
    }
    // Jumps over the 9 letters of "endstream"; otherwise the "stream" inside it, followed by a
    // line end, would pass for the start of another one.
    at = end + 9;
  }
  return streams;
}

class PrintPdf : public ::testing::Test {
 protected:
  std::filesystem::path File(const char* name) const { return std::filesystem::path(dir_.path().toStdString()) / name; }
  QTemporaryDir dir_;
};

TEST_F(PrintPdf, WritesAFileThatOpensWithEveryPage) {
  const auto file = File("doc.pdf");
  auto sink = print::OpenPdf(file);
  print::Printer p(*sink);
  p.FontName = "Courier New";
  p.Print("Primera página");
  p.NewPage();
  p.SetOrientation(print::Orientation::Landscape);
  p.Box(300, 720, 10000, 1540);
  p.NewPage();
  p.Print("Tercera");
  ASSERT_TRUE(p.EndDoc().ok());

  const std::string pdf = ReadAll(file);
  ASSERT_GT(pdf.size(), 4u);
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  EXPECT_EQ(CountPages(pdf), 3);
}

TEST_F(PrintPdf, TwipsBecomeDevicePixelsAtTheResolution) {
  for (int dpi : {300, 600}) {
    SCOPED_TRACE(dpi);
    const auto file = File(("box" + std::to_string(dpi) + ".pdf").c_str());
    auto sink = print::OpenPdf(file, dpi);
    print::Printer p(*sink);
    // The printable area is the device's, in twips.
    const double pixel = 1440.0 / dpi;
    // One pixel of tolerance, 4.8 twips at 300 dpi and 2.4 at 600.
    EXPECT_NEAR(p.ScaleWidth(), sink->Device().width() * pixel, pixel);
    EXPECT_NEAR(p.ScaleHeight(), sink->Device().height() * pixel, pixel);
    p.Box(1440, 720, 2880, 2160);  // one inch across, from half an inch down
    ASSERT_TRUE(p.EndDoc().ok());

    const std::vector<std::string> streams = InflatedStreams(ReadAll(file));
    ASSERT_FALSE(streams.empty());
    const std::string& page = streams.front();
    // Device units become points with the scale 72 / dpi.
    std::smatch cm;
    // Matches a matrix without rotation or skew; its first number is the horizontal scale, 0.24 at
    // 300 dpi and 0.12 at 600.
    ASSERT_TRUE(std::regex_search(page, cm, std::regex("([-0-9.]+) 0 0 ([-0-9.]+) [-0-9.]+ [-0-9.]+ cm")));
    EXPECT_NEAR(std::stod(cm[1]), 72.0 / dpi, 1e-6);
    // The box's corners, in device pixels.
    std::vector<QPointF> vertices;
    // Path points end in the PDF operators m (move to) or l (line to).
    const std::regex vertex("([-0-9.]+) ([-0-9.]+) [ml]\n");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), vertex); it != std::sregex_iterator(); ++it)
      vertices.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    // Opposite corners, at 1 and 0.5 inches and at 2 and 1.5: (300, 150) and (600, 450) at 300
    // dpi.
    for (QPointF corner : {QPointF(dpi, dpi / 2.0), QPointF(2.0 * dpi, 1.5 * dpi)}) {
      const bool found = std::any_of(vertices.begin(), vertices.end(), [&](QPointF v) {
        return std::abs(v.x() - corner.x()) <= 1 && std::abs(v.y() - corner.y()) <= 1;
      });
      EXPECT_TRUE(found) << corner.x() << "," << corner.y();
    }
  }
}

TEST_F(PrintPdf, NothingDrawnWritesNothingAndAnUnwritableFileFails) {
  const auto empty = File("empty.pdf");
  auto sink = print::OpenPdf(empty);
  print::Printer p(*sink);
  // A page break alone does not count as something drawn.
  p.NewPage();
  const print::Result nada = p.EndDoc();
  EXPECT_EQ(nada.status, print::Status::NothingToPrint);
  EXPECT_EQ(print::Motivo(nada), "El reporte no tiene nada que imprimir");
  EXPECT_FALSE(std::filesystem::exists(empty));

  // A folder that does not exist shows up in the result of EndDoc, not here.
  auto unwritable = print::OpenPdf(File("missing-folder/doc.pdf"));
  print::Printer q(*unwritable);
  q.Print("x");
  const print::Result r = q.EndDoc();
  EXPECT_EQ(r.status, print::Status::Failed);
  EXPECT_EQ(r.number, 75);
  EXPECT_NE(r.description.find(File("missing-folder/doc.pdf").string()), std::string::npos) << r.description;
  EXPECT_EQ(print::Motivo(r), r.description);
}

// A PDF names the taxpayer: its owner's only whatever the umask, an earlier file too.
TEST_F(PrintPdf, APdfIsItsOwnersOnly) {
  const auto file = File("doc.pdf");
  std::ofstream(file) << "anterior";
  std::filesystem::permissions(file, std::filesystem::perms(0644));
  const mode_t umask = ::umask(022);
  auto sink = print::OpenPdf(file);
  print::Printer p(*sink);
  p.Print("RUC 20100070970");
  // EXPECT and not ASSERT, which would return before the process gets its umask back.
  EXPECT_TRUE(p.EndDoc().ok());
  ::umask(umask);
  EXPECT_EQ(testutils::Permissions(file), 0600);
  EXPECT_EQ(ReadAll(file).substr(0, 4), "%PDF");
}

// A disk that fills while the PDF is written: the disk is named as the cause, not the printer,
// and no unreadable part of the file stays.
TEST_F(PrintPdf, ADiskThatFillsLeavesNoPartialPdfAndSaysSo) {
  const auto file = File("lleno.pdf");
  // The body reports through its text: empty when all went as expected, otherwise what went wrong,
  // which the check after the call prints.
  const std::string falla = testutils::ConArchivosHasta(2048, [&]() -> std::string {
    auto sink = print::OpenPdf(file);
    print::Printer p(*sink);
    p.FontName = "Courier New";
    // 800 lines over 20 sheets, so that the output outgrows the limit.
    for (int hoja = 0; hoja < 20; ++hoja) {
      for (int linea = 0; linea < 40; ++linea) p.Print("Linea " + std::to_string(linea) + " de la hoja " + std::to_string(hoja));
      p.NewPage();
    }
    const print::Result r = p.EndDoc();
    if (r.ok()) return "printed";
    if (r.number != 61 || r.description != "No hay espacio suficiente en el disco para grabar el archivo " + file.string())
      return std::to_string(r.number) + " " + r.description;
    if (std::filesystem::exists(file)) return "a partial file stays";
    return {};
  });
  EXPECT_EQ(falla, "");
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
