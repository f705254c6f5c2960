/*
 * Checks how report text lines become printed sheets and how those sheets agree with the screen
 * pages. Each test feeds literal report lines to the reader and passes the resulting document to
 * the printing call. The first tests print to a recording sink, which keeps the items drawn so
 * that texts, positions and scaling can be compared exactly. The later ones print a real PDF into
 * a temporary folder and read it back with the poppler tools, or draw the screen image and measure
 * it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

#include "lector.h"
#include "painter_sink.h"
#include "recording_sink.h"
#include "renderizador.h"
#include "tinta.h"

namespace {

using printing::Rango;
using print::RecordingSink;

// Builds a report of n pages. Texts count from 1 and page fields from 0, so page 3 carries the
// text P3 and the field 2. The break goes before every page but the first: three pages have two
// breaks.
std::string Paginas(int n) {
  std::string bytes = "<!font!>Courier New<!/font!>\r\n";
  for (int p = 0; p < n; ++p) {
    if (p > 0) bytes += "pNuevaHoja\r\n";
    bytes += "pPos|300|300|P" + std::to_string(p + 1) + "|False|8|" + std::to_string(p) + "|\r\n";
  }
  return bytes + "<!nHojas!>" + std::to_string(n) + "<!/nHojas!>\r\n<!Color!>&H00FFFFC0&<!/Color!>\r\n";
}

// The texts of each sheet printed, and its orientation.
struct Hoja {
  print::Orientation orientacion;
  std::vector<std::string> textos;
  friend bool operator==(const Hoja&, const Hoja&) = default;
};

// Prints through a recording sink and reduces each sheet to its orientation and texts in drawing
// order. An item that is not text becomes "[]", so a box still counts and keeps its place among
// the texts.
std::vector<Hoja> Imprimir(const std::string& bytes, std::optional<Rango> rango, print::Status* estado = nullptr) {
  RecordingSink sink;
  const print::Result r = printing::Imprime(printing::LeeBytes(bytes), rango, sink);
  if (estado) *estado = r.status;
  std::vector<Hoja> hojas;
  // The status is handed over before this return, so a caller gets the reason along with the empty
  // list. Leaving here also keeps back() below from being called when no document was recorded.
  if (!r.ok()) return hojas;
  for (const auto& pagina : sink.Documents().back()) {
    hojas.push_back({pagina.orientation, {}});
    for (const auto& item : pagina.items) hojas.back().textos.push_back(item.kind == RecordingSink::Item::Kind::Text ? item.text : "[]");
  }
  return hojas;
}

constexpr auto V = print::Orientation::Portrait;
constexpr auto H = print::Orientation::Landscape;

TEST(ImpresionTest, SheetsFollowBreaksAndRanges) {
  struct Caso {
    const char* nombre;
    std::string bytes;
    std::optional<Rango> rango;
    std::vector<Hoja> hojas;
  };
  // Ranges count pages from 1 and include both ends: 2-3 of five gives P2 and P3. An end beyond
  // the last page is cut, so 5-9 of five gives P5 alone.
  const Caso casos[] = {
      {"three pages", Paginas(3), std::nullopt, {{V, {"P1"}}, {V, {"P2"}}, {V, {"P3"}}}},
      {"range 2-3 of 5", Paginas(5), Rango{2, 3}, {{V, {"P2"}}, {V, {"P3"}}}},
      {"range 1-1", Paginas(5), Rango{1, 1}, {{V, {"P1"}}}},
      {"range 5-9 of 5", Paginas(5), Rango{5, 9}, {{V, {"P5"}}}},
      {"breaks without items make no blank sheet",
       "pNuevaHoja\r\npPos|1|1|a|False|8|0|\r\npNuevaHoja\r\npNuevaHoja\r\npPos|1|1|b|False|8|1|\r\npNuevaHoja\r\n",
       std::nullopt, {{V, {"a"}}, {V, {"b"}}}},
      {"paper follows breaks, not page fields",
       "pPos|1|1|a|False|8|0|\r\npPos|1|1|b|False|8|1|\r\npNuevaHoja\r\npPos|1|1|c|False|8|0|\r\n", std::nullopt,
       {{V, {"a", "b"}}, {V, {"c"}}}},
      {"landscape from its tag on",
       "pPos|1|1|a|False|8|0|\r\n<!Orientacion!>H<!/Orientacion!>\r\npNuevaHoja\r\npCuadro|1|1|9|9|1|\r\n"
       "pNuevaHoja\r\n<!Orientacion!>V<!/Orientacion!>\r\npPos|1|1|c|False|8|2|\r\n",
       std::nullopt, {{V, {"a"}}, {H, {"[]"}}, {V, {"c"}}}},
      {"a tag after a sheet's first item turns the next one", 
       "pPos|1|1|a|False|8|0|\r\n<!Orientacion!>H<!/Orientacion!>\r\npPos|1|1|b|False|8|0|\r\npNuevaHoja\r\npPos|1|1|c|False|8|1|\r\n",
       std::nullopt, {{V, {"a", "b"}}, {H, {"c"}}}},
      {"empty texts draw nothing", "pPos|1|1||False|8|0|\r\npNuevaHoja\r\npPos|1|1|x|False|8|1|\r\n", std::nullopt,
       {{V, {"x"}}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Imprimir(c.bytes, c.rango), c.hojas);
  }
}

TEST(ImpresionTest, NothingPrintedWithoutItemsInTheRange) {
  // Two ways to have nothing to print: a range wholly past the last page (7-9 of five), and a
  // report that holds tags but no item.
  for (const auto& [bytes, rango] : std::vector<std::pair<std::string, std::optional<Rango>>>{
           {Paginas(5), Rango{7, 9}}, {"<!font!>Courier New<!/font!>\r\n<!nHojas!>1<!/nHojas!>\r\n", std::nullopt}}) {
    // Starts as Ok, so the check below can pass only if the print itself reported the other
    // status.
    print::Status estado = print::Status::Ok;
    EXPECT_TRUE(Imprimir(bytes, rango, &estado).empty());
    EXPECT_EQ(estado, print::Status::NothingToPrint);
  }
}

TEST(ImpresionTest, RecordedItems) {
  RecordingSink sink;
  const std::string bytes =
      "pPos|300|1500|  TOTAL|True|9|0|\r\npCuadro|150|1450|11000|1720|0|\r\npPosVerti|100|200|AB|False|8|0|\r\n";
  ASSERT_TRUE(printing::Imprime(printing::LeeBytes(bytes), std::nullopt, sink).ok());
  const auto& items = sink.Documents().at(0).at(0).items;
  // Three lines give four items, because the vertical text is drawn letter by letter.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].text, "  TOTAL");
  EXPECT_EQ(items[0].at, QPointF(300, 1500));
  EXPECT_EQ(items[0].font, (print::TextFont{"Courier New", 9, true}));
  EXPECT_EQ(items[1].kind, RecordingSink::Item::Kind::Box);
  EXPECT_EQ(items[1].at, QPointF(150, 1450));
  EXPECT_EQ(items[1].to, QPointF(11000, 1720));
  EXPECT_EQ(items[1].width, 1);
  EXPECT_EQ(items[2].text, "A");
  EXPECT_EQ(items[2].at, QPointF(100, 200));
  EXPECT_EQ(items[3].text, "B");
  // The second letter keeps its x and stands 190 twips below the first at size 8: 200 + 190 = 390.
  EXPECT_EQ(items[3].at, QPointF(100, 390));
  EXPECT_EQ(items[3].font, (print::TextFont{"Courier New", 8, false}));
}

TEST(ImpresionTest, AnOversizedSheetScalesDownToFit) {
  RecordingSink sink({11520, 15120});
  const std::string bytes = "pCuadro|0|0|11000|15000|0|\r\npNuevaHoja\r\npCuadro|0|0|23040|15120|1|\r\n";
  ASSERT_TRUE(printing::Imprime(printing::LeeBytes(bytes), std::nullopt, sink).ok());
  const auto& hojas = sink.Documents().at(0);
  EXPECT_EQ(hojas.at(0).items.at(0).to, QPointF(11000, 15000));
  // The second box is 23040 wide on a sheet of 11520, so the factor is 0.5. It applies to both
  // axes, which halves the height too: 15120 becomes 7560. The first sheet fits and keeps its
  // size, so the scale is chosen sheet by sheet.
  EXPECT_EQ(hojas.at(1).items.at(0).to, QPointF(11520, 7560));
}

// A printed page and the same page on screen, both at 150 dots per inch.
class PapelYPantalla : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  }
  // Prints to the same file name on each call, so a second call within a test replaces the first
  // PDF. The margins must be set before printing. `origen` receives the corner of the printable
  // area in points, from which the drawn positions are measured.
  std::filesystem::path Pdf(const printing::Documento& d, bool sinMargenes, QPointF* origen = nullptr) {
    const auto archivo = std::filesystem::path(dir_.path().toStdString()) / "hoja.pdf";
    auto sink = print::OpenPdf(archivo, 150);
    // The screen image has no printer margin, so a pixel comparison needs the paper's origin at
    // the sheet's corner as well.
    if (sinMargenes) sink->Device().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    if (origen) *origen = sink->Device().pageLayout().paintRect(QPageLayout::Point).topLeft();
    EXPECT_TRUE(printing::Imprime(d, std::nullopt, *sink).ok());
    return archivo;
  }
  QTemporaryDir dir_;
};

const char* const kPagina =
    "pPos|300|350|DETERMINACION|True|9|0|\r\n"
    "pPos|1440|1000|  RENTA|False|8|0|\r\n"
    "pPos|5000|2880|12,500|False|10|0|\r\n"
    "pCuadro|150|300|11000|570|0|\r\n"
    "pCuadro|8500|2830|8900|3100|0|\r\n";

TEST_F(PapelYPantalla, WordsStandWhereTheirTwipsSay) {
  QPointF origen;
  const auto pdf = Pdf(printing::LeeBytes(kPagina), false, &origen);
  QProcess p;
  p.start("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"});
  ASSERT_TRUE(p.waitForFinished());
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  // Captures the left edge, the top edge and the text of each word, skipping the right and bottom
  // edges.
  const QRegularExpression palabra(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
  struct Esperada {
    QString texto;
    double x, y;
    double tolerancia;
  };
  // "  RENTA" keeps its two leading blanks: the word stands two character widths (9.6 pt at
  // size 8) to the right of its x, as the device's rounded advances leave it.
  const Esperada esperadas[] = {
      {"DETERMINACION", 300, 350, 0.25}, {"RENTA", 1440 + 2 * 0.6 * 8 * 20, 1000, 0.5}, {"12,500", 5000, 2880, 0.25}};
  for (const Esperada& e : esperadas) {
    SCOPED_TRACE(e.texto.toStdString());
    int halladas = 0;
    for (auto it = palabra.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      if (m.captured(3) != e.texto) continue;
      ++halladas;
      // Twenty twips make a point: x 300 is expected 15 points right of the origin, and RENTA at
      // 1440 + 192 = 1632 twips, 81.6 points.
      EXPECT_NEAR(m.captured(1).toDouble(), origen.x() + e.x / 20, e.tolerancia);
      EXPECT_NEAR(m.captured(2).toDouble(), origen.y() + e.y / 20, e.tolerancia);
    }
    // Without this count, a word missing from the PDF would pass, since the checks above run only
    // on a match.
    EXPECT_EQ(halladas, 1);
  }
}

TEST_F(PapelYPantalla, ThePrintedPageLooksAsTheScreenPage) {
  const printing::Documento d = printing::LeeBytes(kPagina);
  const auto pdf = Pdf(d, true);
  const QString base = QString::fromStdString((pdf.parent_path() / "hoja").string());
  // With -singlefile the output name carries no page number, hence the plain "hoja.pgm" read next.
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "150", "-gray", "-singlefile", QString::fromStdString(pdf.string()), base}), 0);
  const QImage papel(base + ".pgm");
  ASSERT_FALSE(papel.isNull());
  const auto paginas = printing::PaginasEnPantalla(d, std::nullopt);
  const QImage pantalla = printing::Imagen(paginas.front(), 150);
  // Ink is required first, because two blank images would also show no difference.
  EXPECT_GT(prueba::CuentaTinta(pantalla), 1000);
  // Both directions are needed: this one finds screen ink that paper lacks, the next one paper ink
  // that the screen lacks.
  EXPECT_EQ(prueba::Sueltos(pantalla, papel), 0);
  EXPECT_EQ(prueba::Sueltos(papel, pantalla), 0);
}

// A text far wider than the sheet: the image keeps about the sheet's size, not the text's.
TEST(RenderizadorImagen, AnImageKeepsTheSheetsSize) {
  // At 96 twips a letter, 2000 letters of size 8 take 192000 twips, or 12800 pixels at 96 dots an
  // inch.
  const printing::Documento d = printing::LeeBytes("pPos|300|300|" + std::string(2000, 'W') + "|False|8|0|\r\n");
  const QImage imagen = printing::Imagen(printing::PaginasEnPantalla(d, std::nullopt).front(), 96);
  // The long side of an A4 sheet at 96 dots an inch, with the viewer's margin.
  EXPECT_LE(imagen.width(), (16838 + 300) * 96 / 1440 + 1);
  // The limit works out at 1142 + 1 = 1143 pixels, the added one allowing for rounding up after
  // the integer division.
  EXPECT_LE(imagen.height(), (16838 + 300) * 96 / 1440 + 1);
  EXPECT_GT(imagen.width(), 11906 * 96 / 1440);
}

TEST_F(PapelYPantalla, LandscapeSheetsAreWiderThanTall) {
  // The orientation tag follows the first sheet's item, so it turns only the sheet after the
  // break.
  const printing::Documento d = printing::LeeBytes(
      "pPos|300|300|V|False|8|0|\r\n<!Orientacion!>H<!/Orientacion!>\r\npNuevaHoja\r\npPos|300|300|H|False|8|1|\r\n");
  const auto pdf = Pdf(d, false);
  const QString base = QString::fromStdString((pdf.parent_path() / "h").string());
  // Twenty dots an inch are enough, as only the proportions of the sheets are compared. With two
  // sheets the numbers have one digit, giving "-1" and "-2".
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "20", "-gray", QString::fromStdString(pdf.string()), base}), 0);
  const QImage primera(base + "-1.pgm"), segunda(base + "-2.pgm");
  ASSERT_FALSE(primera.isNull());
  ASSERT_FALSE(segunda.isNull());
  EXPECT_LT(primera.width(), primera.height());
  EXPECT_GT(segunda.width(), segunda.height());
}

}  // namespace
