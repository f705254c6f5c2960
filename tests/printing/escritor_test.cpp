/*
 * Checks the exact lines the writer produces: items and tags in two dialects, the bytes of a real
 * file, and line mode, which places text by itself and breaks full pages. Most tests use
 * EnMemoria, whose sink collects lines in a vector. Line mode keeps its position in public
 * counters of the Escritor, and several tests set these before the first call to reach a state
 * without writing the pages that lead to it.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "escritor.h"

namespace {

using printing::Dialecto;
using printing::Escritor;

// A writer whose lines are kept, with a fixed clock.
struct EnMemoria {
  // The sink holds this object's address, so a copy or a move would go on adding lines to the
  // source's vector. Use an instance where it is created.
  explicit EnMemoria(Dialecto d = Dialecto::Actual)
      : escritor([this](std::string_view l) { lineas.emplace_back(l); }, d) {
    // PageHeaderLines expects these values and this date and time in the header text, so a change
    // here must be made there too.
    escritor.cabecera = {"2009", "20100066603", "ACME SAC", [] { return std::pair<std::string, std::string>{"05/03/2010", "14:07:09"}; }};
  }
  // Declared before escritor so that it is built first and destroyed last: the sink has a live
  // vector for as long as the writer exists.
  std::vector<std::string> lineas;
  Escritor escritor;
};

TEST(EscritorLineas, TextItemsInBothDialects) {
  struct Caso {
    Dialecto dialecto;
    std::int16_t x, y;
    std::string texto;
    bool negrita;
    double tamano;
    std::int16_t hoja;
    std::string linea;
  };
  // A "|" inside a text would read as a field end, so it is written as "¦". The text pNuevaHoja
  // turns into a bare break line and loses its position, size and page. Previa changes True to
  // TRUE but leaves False as it is.
  const Caso casos[] = {
      {Dialecto::Actual, 300, 1500, "TOTAL", true, 8, 0, "pPos|300|1500|TOTAL|True|8|0|"},
      {Dialecto::Actual, 10, 175, "   1,250", false, 9, 3, "pPos|10|175|   1,250|False|9|3|"},
      {Dialecto::Actual, -20, 0, "", false, 8, 0, "pPos|-20|0||False|8|0|"},
      {Dialecto::Actual, 1, 2, "A|B", false, 8, 0, "pPos|1|2|A¦B|False|8|0|"},
      {Dialecto::Actual, 1, 2, "Año", false, 8.5, 0, "pPos|1|2|Año|False|8.5|0|"},
      {Dialecto::Actual, 0, 0, "pNuevaHoja", true, 12, 7, "pNuevaHoja"},
      {Dialecto::Previa, 300, 1500, "TOTAL", true, 8, 0, "pPos|300|1500|TOTAL|TRUE|8|0|"},
      {Dialecto::Previa, 300, 1500, "TOTAL", false, 8, 0, "pPos|300|1500|TOTAL|False|8|0|"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    EnMemoria m(c.dialecto);
    m.escritor.pImprimePos(c.x, c.y, c.texto, c.negrita, c.tamano, c.hoja);
    EXPECT_EQ(m.lineas, std::vector<std::string>{c.linea});
  }
  // The corner's negative y is written as given, neither clamped nor swapped with the first
  // corner, and the page index 2 comes last.
  EnMemoria m;
  m.escritor.pImprimeCuadro(150, 300, 11000, -570, 2);
  EXPECT_EQ(m.lineas, std::vector<std::string>{"pCuadro|150|300|11000|-570|2|"});
}

// A page count of 0 is written as 1. Previa puts a space after the opening tag for colour and
// orientation, but not for the page count.
TEST(EscritorLineas, TagLinesInBothDialects) {
  EnMemoria actual;
  actual.escritor.Fuente("Courier New");
  actual.escritor.NumeroHojas(0);
  actual.escritor.NumeroHojas(12);
  actual.escritor.Color(printing::kColorPagina);
  actual.escritor.Orienta(printing::Orientacion::Horizontal);
  EXPECT_EQ(actual.lineas, (std::vector<std::string>{"<!font!>Courier New<!/font!>", "<!nHojas!>1<!/nHojas!>",
                                                     "<!nHojas!>12<!/nHojas!>", "<!Color!>&H00FFFFC0&<!/Color!>",
                                                     "<!Orientacion!>H<!/Orientacion!>"}));
  EnMemoria previa(Dialecto::Previa);
  previa.escritor.NumeroHojas(3);
  previa.escritor.Color(printing::kColorPagina);
  previa.escritor.Orienta(printing::Orientacion::Vertical);
  EXPECT_EQ(previa.lineas, (std::vector<std::string>{"<!nHojas!>3<!/nHojas!>", "<!Color!> &H00FFFFC0&<!/Color!>",
                                                     "<!Orientacion!> V<!/Orientacion!>"}));
}

// The counter decides for both entry points: at 0 or 1 a tag passes through unchanged, and from 2
// on neither pImprimePos nor pImprimeLinea writes anything for it.
TEST(EscritorLineas, TagsAreDroppedOnceLineModeLeftItsFirstPage) {
  for (std::int16_t hoja : {0, 1, 2, 5}) {
    SCOPED_TRACE(hoja);
    EnMemoria m;
    m.escritor.giHojaLinea = hoja;
    m.escritor.pImprimePos(0, 0, "<!Orientacion!>H<!/Orientacion!>", false, 8, 0);
    m.escritor.pImprimeLinea("<!Orientacion!>V<!/Orientacion!>");
    if (hoja <= 1)
      EXPECT_EQ(m.lineas, (std::vector<std::string>{"<!Orientacion!>H<!/Orientacion!>", "<!Orientacion!>V<!/Orientacion!>"}));
    else
      EXPECT_TRUE(m.lineas.empty());
  }
}

TEST(EscritorArchivo, WindowsBytesAndCrLfEveryLine) {
  QTemporaryDir dir;
  const std::filesystem::path ruta = std::filesystem::path(dir.path().toStdString()) / "00000001.PRN";
  {
    // The unnamed stream closes at the end of this statement, so the old text is on disk before
    // Abre has to replace it.
    std::ofstream(ruta) << "old content that must go";
  }
  auto escritor = Escritor::Abre(ruta);
  ASSERT_TRUE(escritor);
  escritor->Fuente("Courier New");
  escritor->pImprimePos(300, 1500, "Año ñ|", true, 8, 0);
  escritor->NuevaHoja();
  // Closing comes before the read below, so that buffered lines have reached the file and a failed
  // write shows up here.
  ASSERT_TRUE(escritor->Cierra());
  // Binary mode keeps the CR LF pairs as they are; text mode could turn them into LF and hide a
  // wrong line end.
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  // ñ is the single byte F1 and the replaced "|" is A6, where UTF-8 would take two bytes for
  // either.
  EXPECT_EQ(bytes.str(), "<!font!>Courier New<!/font!>\r\npPos|300|1500|A\xF1o \xF1\xA6|True|8|0|\r\npNuevaHoja\r\n");
  // The folder "no" does not exist: Abre reports this through an empty result and does not create
  // the folder.
  EXPECT_FALSE(Escritor::Abre(std::filesystem::path(dir.path().toStdString()) / "no" / "x.PRN"));
}

// Where line mode breaks: the lines written on the first page (tags included) before the break.
TEST(EscritorLineaModo, BreaksWhenThePageIsFullAtEachWidth) {
  struct Caso {
    std::int16_t ancho;
    int lineas;
  };
  // Wider reports hold fewer lines: 85 at width 82, 83 from 104 to 149, and 64 at 150. The step
  // lies between 149 and 150, and a width as small as 20 gains nothing over 82.
  for (const Caso c : {Caso{82, 85}, Caso{104, 83}, Caso{149, 83}, Caso{150, 64}, Caso{20, 85}}) {
    SCOPED_TRACE(c.ancho);
    EnMemoria m;
    m.escritor.giAnchoRep = c.ancho;
    m.escritor.pImprimeLinea("<!font!>Courier New<!/font!>");
    // Starts at 1 because the font tag takes up one line of the page's capacity.
    int escritas = 1;
    // The limit of 200 ends the loop if a break never comes; the count check below then fails
    // instead of the test hanging.
    while (m.escritor.giHojaActual == 0 && escritas < 200) {
      m.escritor.pImprimeLinea("x");
      ++escritas;
      if (escritas < c.lineas) {
        EXPECT_NE(m.lineas.back(), "pNuevaHoja");
      }
    }
    EXPECT_EQ(escritas, c.lineas);
    // The tag uses capacity but no height, so the last of 85 lines is the 84th with a position: 84
    // * 175 = 14700.
    EXPECT_EQ(m.lineas[static_cast<std::size_t>(c.lineas) - 1], "pPos|10|" + std::to_string(175 * (c.lineas - 1)) + "|x|False|8|0|");
    EXPECT_EQ(m.escritor.giHojaActual, 1);
    EXPECT_EQ(m.escritor.giHojaLinea, 2);
    // The header's lines start again at the top of the next page index; its tags are dropped.
    EXPECT_EQ(m.lineas[static_cast<std::size_t>(c.lineas) + 1], "pPos|10|175||False|8|1|");
    // The break puts the width back to 82 whatever it was, so a wider report must set it again for
    // the next page.
    EXPECT_EQ(m.escritor.giAnchoRep, 82);
  }
}

// An empty text still takes a row: it is written at 175 and moves the next line to 350, and the
// row counter includes it.
TEST(EscritorLineaModo, FirstLineAndEmptyLines) {
  EnMemoria m;
  m.escritor.pImprimeLinea("");
  m.escritor.pImprimeLinea("ERROR 1");
  EXPECT_EQ(m.lineas, (std::vector<std::string>{"pPos|10|175||False|8|0|", "pPos|10|350|ERROR 1|False|8|0|"}));
  EXPECT_EQ(m.escritor.giLineaRep, 2);
}

// Counters must belong to the writer object. If they were shared, the first writer's many pages
// would make the second drop its font tag and start lower than 175.
TEST(EscritorLineaModo, EachReportStartsFromTheDriversState) {
  EnMemoria primero;
  for (int i = 0; i < 200; ++i) primero.escritor.pImprimeLinea("x");
  ASSERT_GT(primero.escritor.giHojaLinea, 2);
  EnMemoria segundo;
  segundo.escritor.pImprimeLinea("<!font!>Courier New<!/font!>");
  segundo.escritor.pImprimeLinea("y");
  EXPECT_EQ(segundo.lineas, (std::vector<std::string>{"<!font!>Courier New<!/font!>", "pPos|10|175|y|False|8|0|"}));
}

TEST(EscritorLineaModo, PageHeaderLines) {
  EnMemoria m;
  // Starting from 0 keeps the counter low enough after the break for the header's tags to be
  // written, which lets this test see them.
  m.escritor.giHojaLinea = 0;  // a report whose first break brings line mode to its first page
  m.escritor.giAnchoRep = 82;
  for (int i = 0; i < 85; ++i) m.escritor.pImprimeLinea("x");
  // The first 85 entries are the "x" lines that fill the page; what follows was written by the
  // break itself.
  const std::vector<std::string> cabecera(m.lineas.begin() + 85, m.lineas.end());
  const std::string titulo = "KOBAL" + std::string(30, ' ') + "GVX RENTA 2009 - 0917" + std::string(30, ' ');
  const std::string periodo = "05/03/2010" + std::string(10, ' ') + "REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO /2009" +
                              std::string(14, ' ') + "Pag:1";
  const std::string hora = "14:07:09" + std::string(79, ' ');
  const std::string contribuyente = "  CONTRIBUYENTE:  20100066603  ACME SAC";
  const std::string regla = std::string(15, ' ') + std::string(91, '_');
  const auto pos = [](int y, const std::string& t) { return "pPos|10|" + std::to_string(y) + "|" + t + "|False|8|0|"; };
  EXPECT_EQ(cabecera, (std::vector<std::string>{
                          "pNuevaHoja",
                          "<!font!>Courier New<!/font!>",
                          "<!nHojas!>1<!/nHojas!>",
                          "<!Orientacion!>V<!/Orientacion!>",
                          "<!Color!>&H80000005&<!/Color!>",
                          pos(175, ""),
                          pos(350, ""),
                          pos(525, ""),
                          pos(700, "  " + titulo + "     RPJ038"),
                          pos(875, "  " + periodo),
                          pos(1050, "  " + hora),
                          pos(1225, ""),
                          pos(1400, ""),
                          pos(1575, contribuyente + std::string(110 - contribuyente.size(), ' ')),
                          pos(1750, regla),
                          pos(1925, std::string(20, ' ') + "PERIODO                  DESCRIPCION DEL ERROR  "),
                          pos(2100, regla),
                      }));
  // The header has 12 positioned lines, the last at 12 * 175 = 2100, yet the row counter stands at
  // 13. Don't derive one from the other.
  EXPECT_EQ(m.escritor.giLineaRep, 13);
}

// Counters must throw rather than wrap to negative values. 32700 + 175 = 32875 passes the 16-bit
// limit of 32767; in the second case the page is nearly full, so the line causes a break that
// would take the page counter to 32768.
TEST(EscritorLineaModo, SixteenBitCountersOverflow) {
  EnMemoria m;
  m.escritor.giPosYLinea = 32700;
  EXPECT_THROW(m.escritor.pImprimeLinea("x"), std::overflow_error);
  EnMemoria n;
  n.escritor.giHojaLinea = 32767;
  n.escritor.giLineaRep = 82;
  EXPECT_THROW(n.escritor.pImprimeLinea("x"), std::overflow_error);
}

}  // namespace
