/*
 * Turns small page layouts and made-up data into report lines and compares them with the exact
 * text expected. The data are lambdas that answer for a box, a member, a column or a named value,
 * and an Escritor hands each line to a vector, so no database or file is needed. Maqueta joins the
 * two: Escribe lays out whole pages with their breaks and returns the last page's number, while
 * Sigue adds to the page it is given. The formatting helpers are also checked on their own, and
 * the last test covers references that the data can't answer.
 */
#include "plantilla.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "escritor.h"

namespace {

using printing::Alineacion;
using printing::Campo;
using printing::Casilla;
using printing::Celda;
using printing::Columna;
using printing::Dato;
using printing::Marco;

// A small list page: a title, a box row with its amount, and a list of two columns two rows to
// a page.
constexpr Campo kCampos[] = {
    {.x = 300, .y = 350, .texto = "LISTA DE PRUEBA", .negrita = true, .tamano = 9},
    {.x = 300, .y = 650, .texto = "Total"},
    {.x = 9000,
     .y = 650,
     .valor = Dato::Total,
     .formato = "###,###,###,##0;(###,###,###,##0)",
     .ancho = 16,
     .alineacion = Alineacion::Derecha},
};
constexpr Marco kMarcos[] = {{150, 600, 11000, 870}};
// The y of a row's field counts from the top of its row, not from the top of the page. Text is
// then written 50 lower, so y 0 in a row starting at 1000 prints at 1050.
constexpr Campo kFila[] = {
    {.x = 300, .y = 0, .valor = Columna{"nombre"}, .ancho = 10},
    {.x = 9000,
     .y = 0,
     .valor = Columna{"monto"},
     .formato = "###,###,###,##0",
     .ancho = 16,
     .alineacion = Alineacion::Derecha},
};
// Also relative to the row: 0 to 270 becomes 1000 to 1270 for the first row and 1270 to 1540 for
// the second.
constexpr Marco kMarcosFila[] = {{150, 0, 11000, 270}};
constexpr printing::Plantilla kLista{.campos = kCampos,
                                     .marcos = kMarcos,
                                     .fila = kFila,
                                     .marcosFila = kMarcosFila,
                                     .yPrimeraFila = 1000,
                                     .filasPorPagina = 2};

// Three rows at two to a page need two pages. Starting at page 4, the last one is 5, which is what
// Escribe returns.
TEST(MaquetaTest, FieldsFramesAndRowsOverPages) {
  const std::vector<std::pair<std::string, std::string>> filas = {{"Uno", "1500"}, {"Dos", "-20"}, {"Tres", ""}};
  printing::Datos datos;
  // An empty optional means that the data don't hold the value, which is an error if the layout
  // names it. A blank value is an empty string instead.
  datos.dato = [](Dato d, int) -> std::optional<std::string> {
    if (d == Dato::Total) return "-1234567";
    return std::nullopt;
  };
  // The row index runs on over the pages: the first row of page 5 is asked for as row 2, not as
  // row 0 again.
  datos.columna = [&](int f, std::string_view n) -> std::optional<Celda> {
    return Celda{n == "nombre" ? filas[f].first : filas[f].second};
  };
  datos.filas = 3;
  std::vector<std::string> lineas;
  printing::Escritor escritor([&](std::string_view l) { lineas.emplace_back(l); });
  printing::Maqueta maqueta(escritor);
  EXPECT_EQ(maqueta.Escribe(kLista, datos, 4), 5);
  // Fixed fields keep their y as given. Size 8 and no bold are the defaults, and the negative
  // total takes the second part of its format, the one with parentheses, padded to 16.
  const std::vector<std::string> fijos4 = {
      "pPos|300|350|LISTA DE PRUEBA|True|9|4|",
      "pPos|300|650|Total|False|8|4|",
      "pPos|9000|650|     (1,234,567)|False|8|4|",
      "pCuadro|150|600|11000|870|4|",
  };
  // The break comes even before the first page, because Escribe was not told that this page opens
  // the report.
  std::vector<std::string> esperadas = {"pNuevaHoja"};
  esperadas.insert(esperadas.end(), fijos4.begin(), fijos4.end());
  // Page 5 repeats the title, the total and the frame with its own page number, and its row starts
  // again at 1000. The empty amount of "Tres" still writes an item, made of 16 blanks.
  esperadas.insert(esperadas.end(), {
      "pPos|300|1050|Uno       |False|8|4|",
      "pPos|9000|1050|           1,500|False|8|4|",
      "pCuadro|150|1000|11000|1270|4|",
      "pPos|300|1320|Dos       |False|8|4|",
      "pPos|9000|1320|             -20|False|8|4|",
      "pCuadro|150|1270|11000|1540|4|",
      "pNuevaHoja",
      "pPos|300|350|LISTA DE PRUEBA|True|9|5|",
      "pPos|300|650|Total|False|8|5|",
      "pPos|9000|650|     (1,234,567)|False|8|5|",
      "pCuadro|150|600|11000|870|5|",
      "pPos|300|1050|Tres      |False|8|5|",
      "pPos|9000|1050|                |False|8|5|",
      "pCuadro|150|1000|11000|1270|5|",
  });
  EXPECT_EQ(lineas, esperadas);
}

TEST(MaquetaTest, TheReportsFirstPageHasNoBreakAndLongTextsAreNotCut) {
  constexpr Campo kCorto[] = {
      {.x = 10, .y = 20, .valor = Dato::Titulo, .ancho = 3, .alineacion = Alineacion::Derecha},
  };
  const printing::Plantilla p{.campos = kCorto};
  printing::Datos datos;
  datos.dato = [](Dato, int) -> std::optional<std::string> { return "ABCDE"; };
  std::vector<std::string> lineas;
  printing::Escritor escritor([&](std::string_view l) { lineas.emplace_back(l); });
  // The last argument marks the report's first page, which leaves out the pNuevaHoja line.
  printing::Maqueta(escritor).Escribe(p, datos, 0, true);
  EXPECT_EQ(lineas, std::vector<std::string>{"pPos|10|20|ABCDE|False|8|0|"});
}

}  // namespace

namespace {

// What a box row prints for a stored value, and what any field prints for a text and width.
TEST(MaquetaTest, BoxAmountsAndPaddingOnlyAlignment) {
  struct Caso {
    const char* valor;
    const char* impreso;
  };
  // An empty value prints blanks while a stored 0 prints as 0. Values that aren't numbers keep
  // their minus sign and get no parentheses.
  const Caso casos[] = {
      {"", ""},
      {"0", "               0"},
      {"1500", "           1,500"},
      {"-1500", "          (1,500)"}  /* 17: the digits end where a positive amount's do */,
      {"-1250", "          (1,250)"},
      {"123456789012", " 123,456,789,012"},
      {"1234567890123", "1,234,567,890,123"},   // 17 characters: printed whole
      {"-1234567890123", "(1,234,567,890,123)"},
      {"ABC", "             ABC"},              // no number: unchanged, counted as 0
      {"-ABC", "            -ABC"},
  };
  for (const Caso& c : casos) {
    // An empty expected text in the table stands for 16 blanks. It is spelled out here because a
    // negative amount may take 17 characters: 10 blanks and "(1,500)", with the parenthesis one
    // place past the column where positive amounts end.
    const std::string esperado = std::string(c.impreso).empty() ? std::string(16, ' ') : c.impreso;
    EXPECT_EQ(printing::ImporteCasilla(c.valor), esperado) << c.valor;
  }
  // The text has 17 characters for a width of 16 and comes back whole, since alignment adds blanks
  // and doesn't cut.
  EXPECT_EQ(printing::Alinea("MONEDA EXTRANJERA", 16, Alineacion::Derecha), "MONEDA EXTRANJERA");
  EXPECT_EQ(printing::Alinea("12", 10, Alineacion::Derecha), "        12");
  // Padding counts characters and not bytes. In UTF-8 "Ñu" takes three bytes but two places, so a
  // width of 4 adds two blanks.
  EXPECT_EQ(printing::Alinea("Ñu", 4, Alineacion::Izquierda), "Ñu  ");
}

// A box block writes the six items of each row in order, 270 apart, from the block's top.
TEST(MaquetaTest, BoxRowsWriteLabelNumberAndAmountEachWithItsFrame) {
  // Both arrays are static because a constexpr block can refer to its rows only if they have
  // static storage.
  static constexpr printing::FilaCasilla kFilas[] = {{"Caja", 5}, {"Otra", 300}};
  static constexpr printing::BloqueCasillas kBloque[] = {{1000, kFilas}};
  const printing::Plantilla p{.bloques = kBloque};
  printing::Datos datos;
  // Box 5 gives "(7)" in 17 places and box 300 gives an empty value, which must still write its
  // blank amount and keep its frame.
  datos.casilla = [](int n) -> std::optional<std::string> { return n == 5 ? std::string("-7") : std::string(); };
  std::vector<std::string> lineas;
  printing::Escritor escritor([&](std::string_view l) { lineas.emplace_back(l); });
  // Sigue writes on the page it is given, here 3, without a page break before it.
  printing::Maqueta(escritor).Sigue(p, datos, 3);
  // The first row's frames go from 1000 to 1270 and its texts sit at 1050. The second row adds 270
  // to each y, and the three frames of a row share their edges at 6000 and 6400.
  EXPECT_EQ(lineas, (std::vector<std::string>{
                        "pPos|300|1050|Caja|False|8|3|",
                        "pCuadro|150|1000|6000|1270|3|",
                        "pPos|6050|1050|5|False|8|3|",
                        "pCuadro|6000|1000|6400|1270|3|",
                        "pPos|6500|1050|              (7)|False|8|3|",
                        "pCuadro|6400|1000|8500|1270|3|",
                        "pPos|300|1320|Otra|False|8|3|",
                        "pCuadro|150|1270|6000|1540|3|",
                        "pPos|6050|1320|300|False|8|3|",
                        "pCuadro|6000|1270|6400|1540|3|",
                        "pPos|6500|1320|                |False|8|3|",
                        "pCuadro|6400|1270|8500|1540|3|",
                    }));
}

// Items in their own order, texts and frames interleaved, built from a generator; a field
// naming a row's value, one with a literal before its value, one without an item when empty.
constexpr auto kPiezas = printing::ArmaPiezas([](auto& s) {
  // The generator runs while compiling, so its loop becomes a fixed list of pieces. The tops are
  // 300 and 570.
  for (int fila = 0; fila < 2; ++fila) {
    const int y = 300 + 270 * fila;
    s.Pon(printing::PiezaLiteral(300, y + 50, fila == 0 ? "Uno" : "Dos"));
    s.Pon(printing::PiezaMarco(150, y, 11000, y + 270));
    // The cast is needed because a computed int can't be narrowed to 16 bits inside braces. The
    // row is stored in the piece itself, since these pieces are not part of a repeated row that
    // would supply the index.
    s.Pon(printing::PiezaTexto({.x = 9000,
                                .y = static_cast<std::int16_t>(y + 50),
                                .valor = Columna{"monto"},
                                .formato = "#,##0",
                                .ancho = 8,
                                .alineacion = Alineacion::Derecha,
                                .omiteVacio = true,
                                .fila = fila}));
  }
  // With both a text and a value, the text comes first and the value follows with no blank
  // between: "al 31/12/" and "2009" give "al 31/12/2009".
  s.Pon(printing::PiezaTexto({.x = 300, .y = 900, .texto = "al 31/12/", .valor = Dato::Periodo}));
});
// Three pieces for each of the two rows and one closing text make 7.
static_assert(kPiezas.size() == 7);

TEST(MaquetaTest, PiecesInTheirOrderRowValuesPrefixesAndOmittedItems) {
  // The second amount is empty on purpose, to reach the piece that is left out when it has no
  // value.
  const std::vector<std::string> montos = {"1500", ""};
  printing::Datos datos;
  datos.dato = [](Dato d, int) -> std::optional<std::string> {
    if (d == Dato::Periodo) return "2009";
    return std::nullopt;
  };
  datos.columna = [&](int f, std::string_view) -> std::optional<Celda> {
    return Celda{montos[static_cast<std::size_t>(f)]};
  };
  std::vector<std::string> lineas;
  printing::Escritor escritor([&](std::string_view l) { lineas.emplace_back(l); });
  printing::Maqueta(escritor).Sigue(printing::Plantilla{.piezas = kPiezas}, datos, 3);
  // Seven pieces give six lines. Only the empty amount of "Dos" is missing; its label and frame
  // stay, and the pieces after it don't move up.
  EXPECT_EQ(lineas, (std::vector<std::string>{
                        "pPos|300|350|Uno|False|8|3|",
                        "pCuadro|150|300|11000|570|3|",
                        "pPos|9000|350|   1,500|False|8|3|",
                        "pPos|300|620|Dos|False|8|3|",
                        "pCuadro|150|570|11000|840|3|",
                        "pPos|300|900|al 31/12/2009|False|8|3|",
                    }));
}

}  // namespace

namespace {

// Annex rows: lines, the row's frame, the amount and its cell; a row's height by its lines (540
// for one) or its own; the amount of a box or of a total by name, without parentheses.
constexpr printing::FilaAnexo kFilasAnexo[] = {
    {{"Primera linea ", "Base Legal : dos"}, 520},
    {{"Otros"}, 521},
    {.lineas = {"TOTAL"}, .total = Dato::Total, .alto = 270},
};
// The tops follow from the heights: the first row takes 540 from 840, the second 540 from 1380,
// and the total its own 270 from 1920, ending at 2190.
constexpr printing::BloqueAnexo kBloqueAnexo[] = {{840, kFilasAnexo}};

TEST(MaquetaTest, AnnexRowsWithTheirLinesFramesAndAmounts) {
  const printing::Plantilla p{.anexos = kBloqueAnexo};
  printing::Datos datos;
  // The total has a half, so the test also fixes the rounding: -1234.5 prints as -1,235, away from
  // zero and with a minus sign.
  datos.dato = [](Dato d, int) -> std::optional<std::string> {
    if (d == Dato::Total) return "-1234.5";
    return std::nullopt;
  };
  // The box's value already has its thousands comma. It must be read as 1500 and written again,
  // not taken for plain text.
  datos.casilla = [](int c) -> std::optional<std::string> { return c == 520 ? std::string("1,500") : std::string(); };
  std::vector<std::string> lineas;
  printing::Escritor escritor([&](std::string_view l) { lineas.emplace_back(l); });
  printing::Maqueta(escritor).Sigue(p, datos, 6);
  // The order inside a row is fixed: its lines, 270 apart, then the wide frame, then the amount
  // level with the first line, and last the amount's frame from 8900. Both frames have the row's
  // full height, even where a row has a single line.
  const std::vector<std::string> esperadas = {
      "pPos|300|890|Primera linea |False|8|6|",
      "pPos|300|1160|Base Legal : dos|False|8|6|",
      "pCuadro|150|840|11000|1380|6|",
      "pPos|9000|890|           1,500|False|8|6|",
      "pCuadro|8900|840|11000|1380|6|",
      "pPos|300|1430|Otros|False|8|6|",
      "pCuadro|150|1380|11000|1920|6|",
      "pPos|9000|1430|" + std::string(16, ' ') + "|False|8|6|",
      "pCuadro|8900|1380|11000|1920|6|",
      "pPos|300|1970|TOTAL|False|8|6|",
      "pCuadro|150|1920|11000|2190|6|",
      "pPos|9000|1970|          -1,235|False|8|6|",
      "pCuadro|8900|1920|11000|2190|6|",
  };
  EXPECT_EQ(lineas, esperadas);
  // Unlike box amounts, a negative here keeps its minus sign and stays within the 16 places. The
  // 14-digit amount needs 18 characters with its commas and is printed whole.
  const std::pair<const char*, std::string> importes[] = {
      {"", std::string(16, ' ')},        {"0", std::string(15, ' ') + "0"}, {"-2,500", "          -2,500"},
      {"12345678901234", "12,345,678,901,234"}, {"abc", "             abc"},
  };
  for (const auto& [valor, texto] : importes) EXPECT_EQ(printing::ImporteAnexo(valor), texto) << valor;
}

// A list whose continuation pages hold more rows from another place, repeat nothing, and end with
// the closing fields in the next row's place.
constexpr Campo kEntrada[] = {{.x = 250, .y = 0, .valor = Columna{"n"}}, {.x = 1500, .y = 270, .texto = "segunda"}};
// The y counts from the place where the next row would start. After three entries on a page that
// begins at 570 that place is 2190, so this text prints at 2190 + 270 + 50 = 2510.
constexpr Campo kPie[] = {{.x = 300, .y = 270, .texto = "TOTALES:"}};
constexpr Campo kTitulo[] = {{.x = 300, .y = 350, .texto = "TITULO"}};

TEST(MaquetaTest, ListsOfEntriesContinueOnPagesOfTheirOwnWithTheirClosingFields) {
  // Each entry takes two lines, 540 in all. The first page starts its entries at 3000 and holds
  // two; the pages after it start at 570 and hold three, without the title.
  constexpr printing::Plantilla kEntradas{.campos = kTitulo,
                                          .fila = kEntrada,
                                          .yPrimeraFila = 3000,
                                          .filasPorPagina = 2,
                                          .pie = kPie,
                                          .lineasFila = 2,
                                          .yPrimeraFilaSigue = 570,
                                          .filasPorPaginaSigue = 3,
                                          .repiteFijos = false};
  // Pairs of a row count and the extra pages it needs. Two rows fit on the first page, so 5 rows
  // leave 3 for one more page, while 6 leave 4 and need a second one.
  const std::pair<int, int> paginas[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}};
  for (const auto& [filas, siguientes] : paginas) EXPECT_EQ(printing::PaginasSiguientes(kEntradas, filas), siguientes);
  printing::Datos datos;
  // Prints the row's index plus one, so the expected lines show that counting goes on from 2 to 3
  // across the page break.
  datos.columna = [](int f, std::string_view) -> std::optional<Celda> { return Celda{std::to_string(f + 1)}; };
  datos.filas = 5;
  std::vector<std::string> lineas;
  printing::Escritor escritor([&](std::string_view l) { lineas.emplace_back(l); });
  EXPECT_EQ(printing::Maqueta(escritor).Escribe(kEntradas, datos, 4, true), 5);
  const std::vector<std::string> esperadas = {
      "pPos|300|350|TITULO|False|8|4|",
      "pPos|250|3050|1|False|8|4|",
      "pPos|1500|3320|segunda|False|8|4|",
      "pPos|250|3590|2|False|8|4|",
      "pPos|1500|3860|segunda|False|8|4|",
      "pNuevaHoja",
      "pPos|250|620|3|False|8|5|",
      "pPos|1500|890|segunda|False|8|5|",
      "pPos|250|1160|4|False|8|5|",
      "pPos|1500|1430|segunda|False|8|5|",
      "pPos|250|1700|5|False|8|5|",
      "pPos|1500|1970|segunda|False|8|5|",
      "pPos|300|2510|TOTALES:|False|8|5|",
  };
  EXPECT_EQ(lineas, esperadas);
}

}  // namespace

namespace {

// The one resolver: each kind of reference read from its source and shown by its form; a
// reference its data do not hold is an error naming it, and a page that names one stops there.
TEST(ReferenciasPrueba, ResolvedByTheirSourceAndFormOrRefusedByName) {
  printing::Datos datos;
  // The sources refuse what they don't know with an empty optional. Box 900 is therefore an error,
  // while a box from 1 to 899 without a value here is just blank.
  datos.casilla = [](int n) -> std::optional<std::string> {
    if (n < 1 || n > 899) return std::nullopt;
    return n == 28 ? "4412345" : n == 138 ? "-1500" : "";
  };
  datos.miembro = [](int n) -> std::optional<std::string> {
    if (n != 802 && n != 810) return std::nullopt;
    return n == 802 ? "1" : "";
  };
  datos.columna = [](int, std::string_view c) -> std::optional<Celda> {
    if (c != "des_nom_razon" && c != "tipo_socio") return std::nullopt;
    return Celda{c == "tipo_socio" ? "03" : "EMPRESA ANDINA S.A."};
  };
  datos.dato = [](Dato d, int) -> std::optional<std::string> {
    if (d != Dato::Ruc) return std::nullopt;
    return "20100066603";
  };
  struct Caso {
    printing::Referencia referencia;
    const char* texto;  // nullptr: refused
    const char* nombre;
  };
  // Each case pairs a reference with its shown text and its name. A form can also be refused when
  // its column exists: TipoDoc needs code tables to translate "03", and these data carry none.
  const Caso casos[] = {
      {Casilla{28}, "4412345", "Casilla{28}"},
      {printing::Importe{138}, "          (1,500)", "Casilla{138}.Importe()"},
      {printing::SiNo{802}, "SI", "Miembro{802}.SiNo()"},
      {printing::SiNoBlanco{810}, " ", "Miembro{810}.SiNoBlanco()"},
      {Columna{"des_nom_razon"}.Corte(7), "EMPRESA", "Columna{des_nom_razon}.Corte(7)"},
      {Columna{"tipo_socio"}.Socio(), "PN No Dom.", "Columna{tipo_socio}.Socio()"},
      {Dato::Ruc, "20100066603", "Dato::Ruc"},
      {Casilla{900}, nullptr, "Casilla{900}"},
      {printing::SiNo{808}, nullptr, "Miembro{808}.SiNo()"},
      {Columna{"des_nom_razonx"}.Corte(20), nullptr, "Columna{des_nom_razonx}.Corte(20)"},
      {Columna{"tipo_socio"}.TipoDoc(), nullptr, "Columna{tipo_socio}.TipoDoc()"},  // no code tables
      {Dato::RazonSocial, nullptr, "Dato::RazonSocial"},
  };
  for (const Caso& c : casos) {
    // The name is checked before resolving, so references that will be refused must be able to
    // describe themselves too.
    EXPECT_EQ(c.referencia.Describe(), c.nombre);
    if (c.texto) {
      EXPECT_EQ(printing::Resuelve(c.referencia, datos, 0), c.texto) << c.nombre;
      continue;
    }
    try {
      printing::Resuelve(c.referencia, datos, 0);
      ADD_FAILURE() << c.nombre << " resolved";
    } catch (const printing::ReferenciaNoResuelta& e) {
      // The error's text must contain the reference's name, because that is what tells a
      // maintainer which field of a layout is wrong.
      EXPECT_NE(std::string(e.what()).find(c.nombre), std::string::npos) << e.what();
    }
  }

  // A page that names what its data do not hold writes up to that field and stops.
  static constexpr Campo kCampos[] = {{.x = 300, .y = 350, .valor = Casilla{28}},
                                      {.x = 300, .y = 620, .valor = Dato::RazonSocial},
                                      {.x = 300, .y = 890, .texto = "después"}};
  const printing::Plantilla p{.campos = kCampos};
  // This check collects the names and does not throw, so one pass can report more than one bad
  // reference.
  EXPECT_EQ(printing::ReferenciasSinResolver(p, datos), std::vector<std::string>{"Dato::RazonSocial"});
  std::vector<std::string> lineas;
  printing::Escritor escritor([&](std::string_view l) { lineas.emplace_back(l); });
  // Lines go out as they are made, so the first field has already been written when the second one
  // throws. A caller that catches the error is left with part of a page.
  EXPECT_THROW(printing::Maqueta(escritor).Escribe(p, datos, 0, true), printing::ReferenciaNoResuelta);
  EXPECT_EQ(lineas, std::vector<std::string>{"pPos|300|350|4412345|False|8|0|"});
}

}  // namespace
