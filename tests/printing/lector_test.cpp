/*
 * Checks how report lines become a document: Reconoce classifies a line by its first word,
 * LeeLinea adds one line to a Documento, and LeeBytes and LeeArchivo read whole reports. A
 * document keeps its items grouped by page, plus a sequence of steps in file order that refer to
 * them. The last test joins reader and writer, replaying the steps into a second writer to show
 * that nothing the model keeps is lost.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "escritor.h"
#include "lector.h"

namespace {

using printing::Clase;
using printing::Documento;
using printing::Elemento;
using printing::Linea;
using printing::Paso;

TEST(LectorReconoce, CommandWordsAndTags) {
  // Blanks around the word are ignored but case counts, so ppos is unknown. A bare pPos has no
  // separator to end its word and is not recognised, and fontsize is not taken for font, as the
  // whole tag name must match.
  const std::pair<std::string, Linea> casos[] = {
      {"pPos|1|2|a|False|8|0|", Linea::Texto},
      {"  pPos  |1|2|a|False|8|0|", Linea::Texto},
      {"pPosVerti|1|2|a|False|8|0|", Linea::Vertical},
      {"pCuadro|1|2|3|4|0|", Linea::Cuadro},
      {"pNuevaHoja", Linea::Salto},
      {" pNuevaHoja", Linea::Salto},
      {"<!font!>Courier New<!/font!>", Linea::Fuente},
      {"<!nHojas!>3<!/nHojas!>", Linea::Hojas},
      {"<!Color!>&H00FFFFC0&<!/Color!>", Linea::Color},
      {"<!Orientacion!>H<!/Orientacion!>", Linea::Orientacion},
      {"ppos|1|2|a|False|8|0|", Linea::Ninguna},
      {"<!fontsize!>8<!/fontsize!>", Linea::Ninguna},
      {"<!bold!>", Linea::Ninguna},
      {"<!/bold!>", Linea::Ninguna},
      {"", Linea::Ninguna},
      {"pPos", Linea::Ninguna},
      {"texto sin marca", Linea::Ninguna},
      // The first of "|", "!>" and "aHoja" ends the word.
      {"pCuadro!>|1|2|3|4|0|", Linea::Ninguna},
      {"pNuevaHoja|", Linea::Salto},
  };
  for (const auto& [linea, clase] : casos) {
    SCOPED_TRACE(linea);
    EXPECT_EQ(printing::Reconoce(linea), clase);
  }
}

// Adds CR LF to every line, the last included, as the writer does.
Documento Lee(const std::vector<std::string>& lineas) {
  std::string bytes;
  for (const auto& l : lineas) bytes += l + "\r\n";
  return printing::LeeBytes(bytes);
}

TEST(LectorCampos, TextItems) {
  struct Caso {
    std::string linea;
    Elemento esperado;
    std::int16_t hoja;
  };
  // Numbers round half to even, so 1.5 and 2.5 both give 2. Bold accepts True or TRUE with blanks
  // around it, but -1 reads as not bold. Blanks inside the text field are kept, and the bytes A6
  // and F1 become "¦" and "ñ" in UTF-8.
  const Caso casos[] = {
      {"pPos|300|1500|TOTAL|True|8|0|", {Clase::Texto, 300, 1500, 0, 0, 8, true, "TOTAL"}, 0},
      {"pPos|10|175|  dos  | True |9|2|", {Clase::Texto, 10, 175, 0, 0, 9, true, "  dos  "}, 2},
      {"pPos|10|175|x|TRUE|8|0|", {Clase::Texto, 10, 175, 0, 0, 8, true, "x"}, 0},
      {"pPos|10|175|x|False|8|0|", {Clase::Texto, 10, 175, 0, 0, 8, false, "x"}, 0},
      {"pPos|10|175|x|false|8|0|", {Clase::Texto, 10, 175, 0, 0, 8, false, "x"}, 0},
      {"pPos|10|175|x|-1|8|0|", {Clase::Texto, 10, 175, 0, 0, 8, false, "x"}, 0},
      {"pPos|10|175||False|8|0|", {Clase::Texto, 10, 175, 0, 0, 8, false, ""}, 0},
      {"pPos| 1.5|2.5|x|False|8|0|", {Clase::Texto, 2, 2, 0, 0, 8, false, "x"}, 0},
      {"pPos|-32768|32767|x|False|8|0|", {Clase::Texto, -32768, 32767, 0, 0, 8, false, "x"}, 0},
      {"pPosVerti|100|200|ABC|False|8|1|", {Clase::Vertical, 100, 200, 0, 0, 8, false, "ABC"}, 1},
      {"pCuadro|150|300|11000|570|3|", {Clase::Rectangulo, 150, 300, 11000, 570, 0, false, ""}, 3},
      {"pPos|5|6|A\xA6\xF1|False|8|0|", {Clase::Texto, 5, 6, 0, 0, 8, false, "A¦ñ"}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    const Documento d = printing::LeeBytes(c.linea + "\r\n");
    ASSERT_EQ(d.Elementos(), 1u);
    // Checked before at(), which would throw on a missing page and hide which page was expected.
    ASSERT_EQ(d.PorPagina().count(c.hoja), 1u);
    EXPECT_EQ(d.PorPagina().at(c.hoja).front(), c.esperado);
  }
}

// A text longer than any page holds is read up to the bound, counted in characters.
TEST(LectorCampos, AVeryLongTextIsCutAtTheBound) {
  // Each F1 is one byte in the file but two once converted, so 2000 characters make a 4000-byte
  // string. A bound counted in converted bytes would keep half as many.
  const Documento d = printing::LeeBytes("pPos|10|175|" + std::string(10000, '\xF1') + "|False|8|0|\r\n");
  ASSERT_EQ(d.Elementos(), 1u);
  std::string esperado;
  for (int i = 0; i < 2000; ++i) esperado += "ñ";
  EXPECT_EQ(d.PorPagina().at(0).front().texto, esperado);
}

TEST(LectorCampos, LinesOutsideTheFormatAreSkipped) {
  // Besides missing fields and tags, these cover values out of range: 32768 is the largest
  // magnitude a negative coordinate may have, and nine hex digits do not fit a 32-bit colour.
  const std::string casos[] = {
      "pPos|300|1500|TOTAL|True|8|",       // too few fields
      "pPos|300|1500|TOTAL|True|8|0",      // last field without its "|"
      "pPos|40000|1500|TOTAL|True|8|0|",   // outside 16 bits
      "pPos|300|-32769|TOTAL|True|8|0|",
      "pPos|300|1500|TOTAL|True|8|-1|",    // a page before the first
      "pPos|300|1500|TOTAL|True|1e9|0|",
      "pCuadro|1|2|3|4|",
      "pCuadro|1|2|3|4|99999|",
      "<!Color!>&H00FFFFC0&",              // no closing tag
      "<!Color!>verde<!/Color!>",
      "<!Color!>&H123456789&<!/Color!>",
      "<!Orientacion!>H",
      "<!Orientacion!>X<!/Orientacion!>",
      "<!fontsize!>8<!/fontsize!>",
      "<!bold!>",
      "",
      "sin marca",
  };
  for (const std::string& linea : casos) {
    SCOPED_TRACE(linea);
    // A new document for each line, so that an empty sequence proves this very line left no step
    // behind.
    Documento d;
    EXPECT_FALSE(printing::LeeLinea(linea, d));
    EXPECT_TRUE(d.Secuencia().empty());
  }
}

TEST(LectorSecuencia, BreaksTagsAndItemsInFileOrder) {
  // The font and page-count lines leave no step, so eight lines give six. An item step holds its
  // page and its position within that page: "b" is {0, 1}, the second item of page 0. The page
  // comes from the item's own last field, which is why "b" is still on page 0 after the break.
  const Documento d = Lee({"<!font!>Courier New<!/font!>", "pPos|1|1|a|False|8|0|", "pNuevaHoja",
                           "<!Orientacion!> H <!/Orientacion!>", "pCuadro|1|2|3|4|1|", "pPos|1|1|b|False|8|0|",
                           "<!nHojas!>2<!/nHojas!>", "<!Color!> &H80000005& <!/Color!>"});
  EXPECT_EQ(d.Secuencia(), (std::vector<Paso>{{Paso::Tipo::Elemento, 0, 0},
                                              {Paso::Tipo::Salto, 0, 0},
                                              {Paso::Tipo::Orientacion, 0, 1},
                                              {Paso::Tipo::Elemento, 1, 0},
                                              {Paso::Tipo::Elemento, 0, 1},
                                              {Paso::Tipo::Color, 0, printing::kColorFondoVentana}}));
  EXPECT_EQ(d.De(d.Secuencia()[4]).texto, "b");
}

// Pages are stored by key, so index 32767 costs one entry and not 32768. Iteration goes by rising
// index, not in file order: 5 was read last but comes second.
TEST(LectorSecuencia, AHostilePageIndexHoldsOnlyItsItems) {
  const Documento d = Lee({"pPos|1|1|a|False|8|0|", "pPos|1|1|z|False|8|32767|", "pPos|1|1|m|False|8|5|"});
  ASSERT_EQ(d.PorPagina().size(), 3u);
  std::vector<std::int16_t> indices;
  for (const auto& [p, e] : d.PorPagina()) indices.push_back(p);
  EXPECT_EQ(indices, (std::vector<std::int16_t>{0, 5, 32767}));
}

TEST(LectorArchivo, MissingFileAndLineEnds) {
  QTemporaryDir dir;
  const std::filesystem::path carpeta(dir.path().toStdString());
  EXPECT_FALSE(printing::LeeArchivo(carpeta / "00000009.PRN"));
  // A folder can exist and still not be readable as a report; it gives the same empty result as a
  // missing file.
  EXPECT_FALSE(printing::LeeArchivo(carpeta));
  // LF, CR and a last line without its end count as lines.
  const Documento d = printing::LeeBytes("pPos|1|1|a|False|8|0|\npNuevaHoja\rpPos|1|1|b|False|8|1|");
  EXPECT_EQ(d.Secuencia().size(), 3u);
}

// What the writer writes the reader reads back, and writing it again gives the same lines (but
// for the font and page-count tags, which the page model does not keep).
TEST(LectorArchivo, WriterReaderWriterRoundTrip) {
  QTemporaryDir dir;
  const std::filesystem::path ruta = std::filesystem::path(dir.path().toStdString()) / "00000001.PRN";
  std::vector<std::string> primera;
  {
    auto archivo = printing::Escritor::Abre(ruta);
    ASSERT_TRUE(archivo);
    // Receives the same calls as the file writer, giving the expected lines as UTF-8 without
    // reading the file back by other means.
    printing::Escritor copia([&](std::string_view l) { primera.emplace_back(l); });
    for (printing::Escritor* e : {archivo.get(), &copia}) {
      e->Fuente("Courier New");
      e->pImprimePos(300, 1500, "  Año | total ", true, 9, 0);
      e->pImprimeCuadro(150, 300, 11000, 570, 0);
      // Written as a bare break, so the page index 1 is lost and the reader returns a break step,
      // not a text item.
      e->pImprimePos(0, 0, "pNuevaHoja", false, 8, 1);
      e->Orienta(printing::Orientacion::Horizontal);
      e->pImprimePos(-5, 32767, "", false, 8, 1);
      e->NumeroHojas(2);
      e->Color(printing::kColorPagina);
    }
    // The file must be complete before LeeArchivo opens it below.
    ASSERT_TRUE(archivo->Cierra());
  }
  const auto d = printing::LeeArchivo(ruta);
  ASSERT_TRUE(d);
  std::vector<std::string> segunda;
  printing::Escritor otra([&](std::string_view l) { segunda.emplace_back(l); });
  // The document has no step for the font, so it is written again by hand at the place where the
  // first pass had it.
  otra.Fuente("Courier New");
  for (const Paso& paso : d->Secuencia()) {
    switch (paso.tipo) {
      case Paso::Tipo::Elemento: {
        const Elemento& e = d->De(paso);
        // The page is taken from the step, since an Elemento does not carry it; rectangles need
        // the second corner, which text items leave at 0.
        if (e.clase == Clase::Rectangulo) otra.pImprimeCuadro(e.x, e.y, e.x2, e.y2, paso.pagina);
        else otra.pImprimePos(e.x, e.y, e.texto, e.negrita, e.tamano, paso.pagina);
        break;
      }
      case Paso::Tipo::Salto: otra.NuevaHoja(); break;
      // The step stores the orientation as a plain number, so it is cast back to the enum the
      // writer takes.
      case Paso::Tipo::Orientacion: otra.Orienta(static_cast<printing::Orientacion>(paso.valor)); break;
      case Paso::Tipo::Color:
        // The page count has no step either. It is written here because the first pass put it just
        // before the colour; elsewhere the two lists would differ in order.
        otra.NumeroHojas(2);
        otra.Color(paso.valor);
        break;
    }
  }
  EXPECT_EQ(segunda, primera);
  // The "|" had already become "¦" in the first pass, and "¦" is written unchanged in the second,
  // so the lists can match. This line confirms that the replacement took place and that the outer
  // blanks survived.
  EXPECT_EQ(primera[1], "pPos|300|1500|  Año ¦ total |True|9|0|");
}

}  // namespace
