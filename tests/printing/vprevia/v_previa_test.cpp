// The older preview's model on the family fixture: the boxes it loads, its pages and their
// commands in order, the print run's report file and spool row read back by the viewer, the
// payment look-up, the page count, paging, the controls' arithmetic and the runs that fail.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

#include "clave_declaracion.h"
#include "family_fixture.h"
#include "filas_declaracion.h"
#include "lector.h"
#include "paginas_previa.h"
#include "papel.h"
#include "previa_prueba.h"
#include "recording_sink.h"
#include "recordset.h"
#include "renderizador.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "v_previa.h"
#include "vb.h"

namespace printing {
namespace {

using esquema::ClaveDeclaracion;
using testutils::ScriptedModalHost;

constexpr const char* kRuc = "20100'66603";  // a quote reaches the database as a value
constexpr const char* kFinalizada = "La impresión del Reporte ha sido finalizada.";
constexpr const char* kTituloFinalizada = "Reporte Formulario Renta Anual Tercera Categoría 2006";

// Splits at CR LF and drops the separators: "a\r\nb\r\n" gives "a" and "b", with desde ending at
// 6, the size. Bytes left after the last CR LF make desde fall short, which fails the calling
// test.
std::vector<std::string> Lineas(const std::string& bytes) {
  std::vector<std::string> lineas;
  std::size_t desde = 0;
  for (std::size_t fin; (fin = bytes.find("\r\n", desde)) != std::string::npos; desde = fin + 2)
    lineas.push_back(bytes.substr(desde, fin - desde));
  EXPECT_EQ(desde, bytes.size()) << "una línea sin CR LF";
  return lineas;
}

class VPreviaTest : public FamiliaPrevia {
 protected:

  // Stores one box value under the given key. The key picks the table, so the same helper fills
  // the working declaration and the sent copies; a default jet::Value stores a null.
  void Casilla(const ClaveDeclaracion& clave, const char* casilla, jet::Value valor) {
    testutils::InsertaFilas(*goBaseDatos, clave.Tabla("DET"), clave, 1, 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
  }
  // Builds a window for the working declaration, or for a sent copy when correl is given, without
  // loading it: the test calls Form_Load itself, after setting up the database. The callback notes
  // the file name before looking at resultado_, so a failing run is still recorded, and it reads
  // resultado_ at print time, so a test may change it between two runs.
  std::unique_ptr<VPrevia> Ventana(const std::string& correl = {}) {
    auto v = std::make_unique<VPrevia>([this](const Documento& d, const std::string& archivo) {
      archivos_.push_back(archivo);
      if (!resultado_.ok()) return resultado_;
      return Imprime(d, std::nullopt, sink_);
    });
    PonDeclaracion(*v, kRuc, correl);
    return v;
  }
  std::string Archivo(const std::string& nombre) {
    std::ifstream in(std::filesystem::path(gsRutaRpt) / nombre, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts the entries of the report folder, to show that a run which could not register its
  // report left no file behind.
  std::size_t Reportes() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(gsRutaRpt),
                                                  std::filesystem::directory_iterator()));
  }
  // The text the preview drew at (x, y) of page `hoja`.
  static std::string TextoEn(const VPrevia& v, std::int16_t hoja, std::int16_t x, std::int16_t y) {
    // The first text at the position wins. A page without elements makes at() throw, while a
    // missing text on an existing page gives "<ninguno>", which keeps "not drawn" apart from
    // "drawn as blanks".
    for (const Elemento& e : v.Motor().Previa().PorPagina().at(hoja))
      if (e.clase == Clase::Texto && e.x == x && e.y == y) return e.texto;
    return "<ninguno>";
  }

  const ClaveDeclaracion trabajo_ = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  print::RecordingSink sink_;
  print::Result resultado_;
  std::vector<std::string> archivos_;
};

TEST_F(VPreviaTest, AnEmptyDeclarationPrintsEveryBlockInOrderAndTheViewerReadsThePreviewsPages) {
  ScriptedModalHost host;
  auto v = Ventana();
  v->Form_Load();
  EXPECT_EQ(v->iTotalHojas, 5);
  EXPECT_EQ(v->txtPag, "1/5");
  EXPECT_EQ(v->sModoImpresion(), "Picprevia");
  EXPECT_TRUE(archivos_.empty());

  host.ExpectExact(kFinalizada, kTituloFinalizada, ui::vbInformation);
  // False means the window stays open after printing; the run that returns true is the one with
  // iOpcion 2, further down.
  EXPECT_FALSE(v->pImprimir());
  EXPECT_EQ(v->sModoImpresion(), "IMPRIMIR");
  ASSERT_EQ(archivos_, std::vector<std::string>{"00000001.PRN"});
  jet::Recordset rs = goBaseDatos->OpenSnapshot("SELECT * FROM SPOOL");
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs["CodRep"].toText(), "RPV917");
  EXPECT_EQ(rs["TIP_DOC_D"].toText(), "6");
  EXPECT_EQ(rs["Doc_id_d"].toText(), kRuc);
  EXPECT_EQ(rs["Archivo"].toText(), "00000001.PRN");

  const std::string bytes = Archivo("00000001.PRN");
  EXPECT_NE(bytes.find("pPos|6400|9830|Valor Hist\xF3rico|False|8|0|\r\n"), std::string::npos);
  const std::vector<std::string> l = Lineas(bytes);
  // The sum follows the blocks in print order: 3 header lines, liabilities, equity with its break,
  // income statement, tax debt with its break, identification with its break, complementary
  // information, and the last page with its break. The indexes below are its running totals: 3 +
  // 118 = 121 is the first break, 260 the income statement, 416, 617 and 821 the other breaks. A
  // command added to one block shifts the indexes after it.
  ASSERT_EQ(l.size(), 3u + 118 + 139 + 156 + 201 + 110 + 94 + 40);
  EXPECT_EQ(l[0], "<!nHojas!>4<!/nHojas!>");
  // The liabilities: 118 commands on page 0, from the heading to the last adjusted cell.
  EXPECT_EQ(l[3], "pPos|2600|9830|PASIVO|False|8|0|");
  EXPECT_EQ(l[4], "pCuadro|150|9780|6000|10320|0|");
  EXPECT_EQ(l[9], "pPos|6250|10100|Al 31 Dic. de 2006|False|8|0|");
  EXPECT_EQ(l[10], "pPos|8750|10100|Al 31 Dic. de 2006|False|8|0|");
  EXPECT_EQ(l[11], "pPos|300|10370|Sobregiros bancarios|False|8|0|");
  // A box with nothing stored is still sent, as 16 blanks, so the number of commands does not
  // depend on which boxes have a value.
  EXPECT_EQ(l[15], "pPos|6500|10370|" + std::string(16, ' ') + "|False|8|0|");
  EXPECT_EQ(l[17], "pPos|8550|10370|431|False|8|0|");
  EXPECT_EQ(l[120], "pCuadro|8900|13020|11000|13290|0|");
  // The equity: a break, then 138 commands on page 1; the income statement at 4670/4620.
  EXPECT_EQ(l[121], "pNuevaHoja");
  EXPECT_EQ(l[122], "pPos|2600|350|PATRIMONIO|False|8|1|");
  EXPECT_EQ(l[259], "pCuadro|8900|4080|11000|4350|1|");
  EXPECT_EQ(l[260], "pPos|300|4670|II.-Estado de P\xE9rdidas y Ganancias-Valores Hist\xF3ricos|False|8|1|");
  EXPECT_EQ(l[261], "pCuadro|150|4620|8500|4890|1|");
  EXPECT_EQ(l[262], "pPos|6900|4940|Importe|False|8|1|");
  EXPECT_EQ(l[265], "pPos|6250|5210|Al 31 Dic. de 2006|False|8|1|");
  EXPECT_EQ(l[266], "pPos|300|5480|Ventas Netas o ingresos por servicios|False|8|1|");
  EXPECT_EQ(l[415], "pCuadro|6400|11910|8500|12180|1|");
  // Page 3 from its break; without a header row, paid in cash.
  EXPECT_EQ(l[416], "pNuevaHoja");
  EXPECT_EQ(l[417], "pPos|300|350|2.-  DETERMINACION DEL IMPUESTO A LA RENTA|TRUE|9|2|");
  EXPECT_EQ(l[616], "pPos|6050|9800| X |False|8|2|");
  // Page 4: the identification from its break, then the complementary information.
  EXPECT_EQ(l[617], "pNuevaHoja");
  EXPECT_EQ(l[618], "pPos|300|350|5.-  IDENTIFICACION|TRUE|9|3|");
  EXPECT_EQ(l[726], "pCuadro|8900|7050|11000|7320|3|");
  EXPECT_EQ(l[727], "pPos|300|7370|6.-  INFORMACION COMPLEMENTARIA|TRUE|9|3|");
  EXPECT_EQ(l[820], "pCuadro|150|12450|11000|12720|3|");
  // Page 5 from its break, its table empty: the totals line.
  EXPECT_EQ(l[821], "pNuevaHoja");
  EXPECT_EQ(l[822], "pPos|300|350|PERDIDA TRIBUTARIA COMPENSABLE DE EJERCICIOS ANTERIORES|TRUE|8|4|");
  EXPECT_EQ(l[857], "pPos|300|3320|TOTALES:|False|8|4|");
  EXPECT_EQ(l.back(), "pPos|9100|3320|              0|False|8|4|");
  // Counts over the half-open range [desde, hasta), so the equity starts at 122 to leave its break
  // at 121 out. The pairs add up to the blocks: 60 + 58 = 118, 70 + 68 = 138, 78 + 78 = 156.
  const auto cuenta = [&](std::size_t desde, std::size_t hasta, std::string_view cmd) {
    int n = 0;
    for (std::size_t i = desde; i < hasta; ++i) n += l[i].starts_with(cmd) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(cuenta(3, 121, "pPos|"), 60);
  EXPECT_EQ(cuenta(3, 121, "pCuadro|"), 58);
  EXPECT_EQ(cuenta(122, 260, "pPos|"), 70);
  EXPECT_EQ(cuenta(122, 260, "pCuadro|"), 68);
  EXPECT_EQ(cuenta(260, 416, "pPos|"), 78);
  EXPECT_EQ(cuenta(260, 416, "pCuadro|"), 78);

  // Paper had the same items, one sheet a page; the viewer reads the file into the preview's pages.
  ASSERT_EQ(sink_.Documents().size(), 1u);
  // Four breaks give five sheets; the income statement has no break of its own and shares page 1
  // with the equity.
  EXPECT_EQ(sink_.Documents()[0].size(), 5u);
  const auto leido = LeeArchivo(std::filesystem::path(gsRutaRpt) / "00000001.PRN");
  ASSERT_TRUE(leido);
  // Reading the file back must give the same elements, page by page, as the preview drew on load,
  // so both outputs of the one run stay in step.
  EXPECT_EQ(leido->PorPagina(), v->Motor().Previa().PorPagina());
}

TEST_F(VPreviaTest, BoxValuesOfTheWorkingOrTheSentCopyByTheValueRule) {
  Casilla(trabajo_, "342", "-1500");
  Casilla(trabajo_, "442", "1500");
  Casilla(trabajo_, "466", "1500");
  Casilla(trabajo_, "358", "1234567890123");
  Casilla(trabajo_, "344", "abc");
  Casilla(trabajo_, "005", "77");
  // A null box must overwrite what the member held before: sCasilla802 starts as "antes" and has
  // to end empty.
  Casilla(trabajo_, "802", jet::Value());
  Casilla(trabajo_, "815", "PEREZ");
  // Codes that must not fill a slot: 000, 900 and a code that is not a number. They are stored so
  // that the load has to pass over them without failing.
  Casilla(trabajo_, "000", "cero");
  Casilla(trabajo_, "900", "fuera");
  Casilla(trabajo_, "ABC", "letras");
  // Rows that differ from the wanted key in one part, the correlative or the period. If the load
  // ignored that part, 99 or 2008 would show up in boxes 342 or 442.
  const auto enviada = ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "2");
  Casilla(enviada, "342", "88");
  Casilla(ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "3"), "342", "99");
  Casilla(ClaveDeclaracion::Trabajo(kRuc, "2008", "0917"), "442", "2008");

  ScriptedModalHost host;
  auto v = Ventana();
  v->sCasilla802 = "antes";
  v->Form_Load();
  EXPECT_EQ(v->sNOrdenR, "77");
  EXPECT_EQ(v->sCasilla802, "");
  EXPECT_EQ(v->sCasilla815, "PEREZ");
  int llenas = 0;
  for (const std::string& c : v->aValorCasilla) llenas += c.empty() ? 0 : 1;
  // Seven matches boxes 342, 442, 466, 358, 344, 005 and 815; box 802 is null and the three odd
  // codes do not count.
  EXPECT_EQ(llenas, 7);
  EXPECT_EQ(TextoEn(*v, 0, 6500, 13070), "          (1,500)");
  EXPECT_EQ(TextoEn(*v, 0, 9000, 13070), "           1,500");
  // Thirteen digits with their commas take 17 characters. The amount is wider than the
  // 16-character field and is shown whole, not cut.
  EXPECT_EQ(TextoEn(*v, 1, 6500, 4130), "1,234,567,890,123");
  EXPECT_EQ(TextoEn(*v, 1, 6500, 890), "             abc");
  EXPECT_EQ(TextoEn(*v, 1, 6500, 6560), "           1,500");
  // The amount of box 466 is positive, so it appears one row above and this row stays blank,
  // although its label is drawn all the same.
  EXPECT_EQ(TextoEn(*v, 1, 6500, 6830), std::string(16, ' '));
  EXPECT_EQ(TextoEn(*v, 1, 300, 6830), std::string(37, ' ') + "Pérdida");

  auto e = Ventana("2");
  e->Form_Load();
  EXPECT_EQ(TextoEn(*e, 0, 6500, 13070), "              88");
  // Box 358 was stored for the working declaration only, so the sent copy shows blanks: nothing is
  // taken over from the working one.
  EXPECT_EQ(TextoEn(*e, 1, 6500, 4130), std::string(16, ' '));
}

TEST_F(VPreviaTest, TheTaxDebtPageWithItsBoxesAndTheFormOfPayment) {
  for (const auto& [casilla, valor] : std::initializer_list<std::pair<const char*, const char*>>{
           {"100", "500"}, {"101", "-500"}, {"137", "1"}, {"124", "7"}, {"129", "-8"}, {"130", "9"}, {"180", "1000"}})
    Casilla(trabajo_, casilla, valor);
  // The table 004 is emptied first, so bank 09 is known and bank 77 is not. The 37 dots and the
  // word "resto" must not reach the page: the name comes out trimmed as BCO NUEVO, 9 characters,
  // right-aligned behind 7 blanks.
  goBaseDatos->Execute("DELETE FROM PARAM WHERE Numero = '004'");
  goBaseDatos->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '09', ?)",
                       {std::string(37, '.') + "  BCO NUEVO   resto"});
  // Gives the whole element, for the checks on weight and size that TextoEn cannot make. The
  // pointer refers into the window's own pages, so it must not outlive v.
  const auto elemento = [](const VPrevia& v, std::int16_t x, std::int16_t y) -> const Elemento* {
    for (const Elemento& e : v.Motor().Previa().PorPagina().at(2))
      if (e.clase == Clase::Texto && e.x == x && e.y == y) return &e;
    return nullptr;
  };
  static constexpr const char* kBlancos = "                ";
  // What the page must show for one header row. A null text pointer means that the element is not
  // drawn at all, which differs from kBlancos, a cell drawn with blanks.
  struct Caso {
    bool cabecera;
    jet::Value banco, cheque;
    std::size_t elementos;
    std::int16_t marca;
    const char *numero, *codigo, *nombre;
  };
  // No header row and a blank bank both mean cash, the second even with a cheque number present. A
  // bank code means cheque and adds 14 elements, 200 + 14 = 214. With the unknown bank 77 and a
  // null cheque those elements are still drawn, with the code shown and the number and name blank.
  const Caso casos[] = {
      {false, {}, {}, 200, 6050, nullptr, nullptr, nullptr},
      {true, " ", "1", 200, 6050, nullptr, nullptr, nullptr},
      {true, "09", "123456", 214, 8550, "          123456", "              09", "       BCO NUEVO"},
      {true, "77", jet::Value(), 214, 8550, kBlancos, "              77", kBlancos},
  };
  ScriptedModalHost host;
  for (const Caso& c : casos) {
    goBaseDatos->Execute("DELETE FROM CAB");
    if (c.cabecera) testutils::InsertaFilas(*goBaseDatos, "CAB", trabajo_, 1, 1, {{"BCOLIBRAD", c.banco}, {"NROCHEQUE", c.cheque}});
    auto v = Ventana();
    v->Form_Load();
    const std::string caso = c.banco.toText();
    ASSERT_EQ(v->iTotalHojas, 5) << caso;
    EXPECT_EQ(v->Motor().Previa().PorPagina().at(2).size(), c.elementos) << caso;
    EXPECT_EQ(TextoEn(*v, 2, c.marca, 9800), " X ") << caso;
    // The mark must stand in one column only, so the column that was not chosen is checked for
    // having no mark.
    EXPECT_EQ(TextoEn(*v, 2, c.marca == 6050 ? 8550 : 6050, 9800), "<ninguno>") << caso;
    EXPECT_EQ(TextoEn(*v, 2, 9000, 10070), c.numero ? c.numero : "<ninguno>") << caso;
    EXPECT_EQ(TextoEn(*v, 2, 6500, 10340), c.codigo ? c.codigo : "<ninguno>") << caso;
    EXPECT_EQ(TextoEn(*v, 2, 9000, 10340), c.nombre ? c.nombre : "<ninguno>") << caso;
    // The boxes of DET are the same in all four cases, so their cells are checked once, in the
    // case without a header.
    if (c.cabecera) continue;
    EXPECT_EQ(TextoEn(*v, 2, 9000, 620), "             500");
    EXPECT_EQ(TextoEn(*v, 2, 9000, 890), "            (500)");
    EXPECT_EQ(TextoEn(*v, 2, 7550, 7200), "    1");
    EXPECT_EQ(TextoEn(*v, 2, 9000, 7200), std::string(16, ' '));
    // Boxes 124 and 129 in the row under box 130, each readable in its own cells.
    EXPECT_EQ(TextoEn(*v, 2, 9000, 6290), "               9");
    EXPECT_EQ(TextoEn(*v, 2, 6050, 6560), "124");
    EXPECT_EQ(TextoEn(*v, 2, 6500, 6560), "               7");
    EXPECT_EQ(TextoEn(*v, 2, 8550, 6560), "129");
    EXPECT_EQ(TextoEn(*v, 2, 9000, 6560), "              (8)");
    const Elemento* pagar = elemento(*v, 3300, 9530);
    ASSERT_TRUE(pagar);
    EXPECT_EQ(pagar->texto, "IMPORTE A PAGAR");
    EXPECT_TRUE(pagar->negrita);
    const Elemento* titulo = elemento(*v, 300, 3860);
    ASSERT_TRUE(titulo);
    EXPECT_TRUE(titulo->negrita);
    EXPECT_EQ(titulo->tamano, 9);
    EXPECT_EQ(TextoEn(*v, 2, 300, 4130), "Créditos sin devolución");
    EXPECT_EQ(TextoEn(*v, 2, 300, 6830), "4.- DEUDA TRIBUTARIA");
    EXPECT_EQ(TextoEn(*v, 2, 1600, 7640), " A FAVOR DEL FISCO");
  }
}

TEST_F(VPreviaTest, TheIdentificationAndComplementaryPageByItsAnswerAndValueRules) {
  // The three tables hold the parts of a place code by its leading digits: for 150101 the entries
  // are 15 in table 030, 1501 in 031 and the full code in 001. They are emptied first so that no
  // fixture row answers in their place.
  goBaseDatos->Execute("DELETE FROM PARAM WHERE Numero IN ('030', '031', '001')");
  for (const auto& [numero, codigo, nombre] : std::initializer_list<std::tuple<const char*, const char*, const char*>>{
           {"030", "15", "LIMA"}, {"031", "1501", "PROVINCIA DE NOMBRE MUY LARGO X"}, {"001", "150101", "MIRAFLORES"}})
    goBaseDatos->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)", {numero, codigo, nombre});
  // Right-aligns the expected text as the page does. The text must not be longer than the width,
  // or the count of blanks goes below zero and the string cannot be built.
  const auto d16 = [](const std::string& t) { return std::string(16 - vb::Len(t), ' ') + t; };
  const auto d40 = [](const std::string& t) { return std::string(40 - vb::Len(t), ' ') + t; };
  struct Caso {
    std::vector<std::pair<const char*, const char*>> casillas;
    // (x, text row) -> text
    std::vector<std::tuple<std::int16_t, int, std::string>> textos;
  };
  // The y of a text row: row 1 stands at 350 and each further row 270 lower, so row 3 is at 890
  // and row 19 at 350 + 270 * 18 = 5210.
  const auto T = [](int fila) { return static_cast<std::int16_t>(350 + 270 * (fila - 1)); };
  // The place name shows two cuts: the province is held to 25 characters, PROVINCIA DE NOMBRE MUY
  // L, and the whole to 40, so 4 + 3 + 25 + 3 leaves 5 for MIRAF. Answers are compared exactly, so
  // " 1" counts as NO. Box 221 turns 20090315 into 15/03/2009 but shows abc as it is, and box 209
  // turns 7 into 07 while 12 and x stay.
  const Caso casos[] = {
      // Nothing stored: every row, its answers at their defaults, values blank.
      {{},
       {{9000, 3, d16("NO")},  {9000, 4, d16("NO")},  {9000, 5, d16("NO")},  {9000, 7, d16("")},
        {9000, 8, d16("NO")},  {9000, 10, d16("NO DOMICILIADO")}, {9000, 11, d16("NO")},
        {9000, 13, d16(" ")},  {9000, 14, d16(" ")},  {9000, 16, d16(" ")},  {9000, 17, d16(" ")},
        {6700, 19, d40("")},   {8950, 30, d16("")},   {9000, 32, d16("")},   {9000, 43, d16("")},
        {300, 46, "Ingresos Anuales Atribuidos"}}},
      {{{"802", "1"}, {"803", "0"}, {"820", " 1"}, {"804", "2"}, {"807", "1"}, {"005", "1"}, {"810", "1"},
        {"809", "2"}, {"811", "0"}, {"221", "20090315"}, {"812", "150101"}, {"209", "7"}, {"230", "1234567"},
        {"234", "-2500"}, {"235", "0"}, {"223", "1234567"}, {"225", "1"}, {"815", "PEREZ"}, {"814", "ANA"},
        {"817", "ROJAS"}, {"818", "LUIS"}, {"231", "20100066603"}, {"210", "LEY 1"}},
       {{9000, 3, d16("SI")},
        {9000, 4, d16("NO")},
        {9000, 5, d16("NO")},
        {9000, 6, d16("LEY 1")},
        {9000, 7, d16("15/03/2009")},
        {9000, 8, d16("NO")},
        {9000, 10, d16("DOMICILIADO")},
        {9000, 11, d16("SI")},
        {9000, 13, d16("SI")},
        {9000, 14, d16("NO")},
        {9000, 16, d16(" ")},
        {9000, 17, d16("ZONA 1")},
        {9000, 18, d16("150101")},
        {6700, 19, d40("LIMA - PROVINCIA DE NOMBRE MUY L - MIRAF")},
        {9000, 26, d16("1234567")},
        {8950, 30, d16("PEREZ")},
        {8950, 31, d16("ANA")},
        {9000, 32, d16("07")},
        {9000, 37, d16("1")},
        {8950, 39, d16("ROJAS")},
        {8950, 40, d16("LUIS")},
        {9000, 43, d16("1,234,567")},
        {6500, 44, d16("20100066603")},
        {9000, 44, " " + d16("(2,500)")},
        {9000, 45, d16("0")}}},
      // A code no table knows, a date that is none, a zone other than 0.
      {{{"812", "999999"}, {"221", "abc"}, {"811", "x"}, {"209", "x"}, {"860", "0"}},
       {{6700, 19, d40(" -  - ")}, {9000, 7, d16("abc")}, {9000, 17, d16("ZONA 2")}, {9000, 32, d16("x")},
        {9000, 16, d16("NO")}}},
      // Blanks only: no description, though the tables are read.
      {{{"812", "   "}, {"209", "12"}}, {{6700, 19, d40("")}, {9000, 32, d16("12")}}},
  };
  ScriptedModalHost host;
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    // Clears the boxes of the case before, so that a value missing from the list is really absent.
    goBaseDatos->Execute("DELETE FROM DET");
    for (const auto& [casilla, valor] : casos[i].casillas) Casilla(trabajo_, casilla, valor);
    auto v = Ventana();
    v->Form_Load();
    // The element count is the same for all the cases, 109 for the identification and 94 for the
    // complementary information, because blank values are drawn too.
    ASSERT_EQ(v->Motor().Previa().PorPagina().at(3).size(), 109u + 94) << i;
    if (i == 0) {
      // Titles bold at 9, headings bold at the text size, "Datos del Contador" plain.
      const std::tuple<int, bool, int> estilos[] = {{1, true, 9}, {2, true, 8}, {12, true, 8}, {20, true, 8},
                                                    {27, true, 9}, {29, false, 8}, {36, true, 8}, {41, true, 8},
                                                    {46, true, 8}, {3, false, 8}};
      for (const auto& estilo : estilos) {
        const int fila = std::get<0>(estilo);
        const bool negrita = std::get<1>(estilo);
        const int tamano = std::get<2>(estilo);
        const auto& elementos = v->Motor().Previa().PorPagina().at(3);
        const auto it = std::find_if(elementos.begin(), elementos.end(), [&](const Elemento& e) {
          return e.clase == Clase::Texto && e.x == 300 && e.y == T(fila);
        });
        ASSERT_NE(it, elementos.end()) << fila;
        EXPECT_EQ(it->negrita, negrita) << fila;
        EXPECT_EQ(it->tamano, tamano) << fila;
      }
    }
    for (const auto& [x, fila, texto] : casos[i].textos)
      EXPECT_EQ(TextoEn(*v, 3, x, T(fila)), texto) << "caso " << i << ", fila " << fila;
  }
}

TEST_F(VPreviaTest, EachPrintedSheetLooksAsThePreviewsPage) {
  // The comparison needs the sheets as images, which come from this external tool; without it the
  // test is skipped, not failed.
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  // Amounts of every length and sign in the pages' boxes, the answers, a cheque.
  goBaseDatos->Execute("BEGIN");
  // Spreads the amounts between -1000001 and 1000001 without random numbers: box 100 gets 791900 -
  // 1000001 = -208101 and box 200 gets 1583800 - 1000001 = 583799. The 400 inserts run inside one
  // transaction.
  for (int n = 100; n < 500; ++n)
    Casilla(trabajo_, std::to_string(n).c_str(), std::to_string((n * 7919L % 2000003) - 1000001));
  for (const char* c : {"802", "807", "810", "811", "005"}) Casilla(trabajo_, c, "1");
  goBaseDatos->Execute("COMMIT");
  // The header names a bank, so the tax debt page carries its cheque cells and they are compared
  // as well.
  testutils::InsertaFilas(*goBaseDatos, "CAB", trabajo_, 1, 1, {{"BCOLIBRAD", "09"}, {"NROCHEQUE", "123456"}});
  ScriptedModalHost host;
  auto v = Ventana();
  v->Form_Load();
  host.Expect("finalizada");
  v->pImprimir();
  QTemporaryDir dir;
  const std::vector<QImage> papel = prueba::HojasEnPapel(v->Motor().Impreso(), dir.path().toStdString());
  EXPECT_EQ(papel.size(), 5u);
  EXPECT_TRUE(prueba::PapelComoPantalla(v->Motor().Previa(), papel).empty());
}

// Groups by thousands and sets the last digit in column 16. A negative amount is put in
// parentheses whose closing one takes column 17, so digits line up: "-2500" becomes 10 blanks and
// "(2,500)". Longer amounts overflow to the right uncut, up to 19 characters here. Text that is
// not a number is right-aligned as it stands, so "-5x" keeps its minus sign.
TEST_F(VPreviaTest, TheAmountRule) {
  const std::pair<const char*, std::string> casos[] = {
      {"", std::string(16, ' ')},
      {"0", std::string(15, ' ') + "0"},
      {"-2500", std::string(10, ' ') + "(2,500)"},
      {"1234567", "       1,234,567"},
      {"-1234567", "      (1,234,567)"},
      {"123456789012", " 123,456,789,012"},
      {"-123456789012", "(123,456,789,012)"},
      {"1234567890123", "1,234,567,890,123"},
      {"-1234567890123", "(1,234,567,890,123)"},
      {"abc", "             abc"},
      {"-5x", "              -5x"},
  };
  for (const auto& [valor, esperado] : casos) EXPECT_EQ(ImportePrevia(valor), esperado) << valor;
}

TEST_F(VPreviaTest, PaymentByChequeFromTheHeaderOfTheDeclarationShown) {
  struct Caso {
    bool fila;
    jet::Value banco, cheque;
    bool porCheque;
    const char* codigo;
    const char* numero;
  };
  // The bank decides: blank or null means no cheque, and the stored number 555 is then dropped
  // too. A bank with a null cheque number is still a payment by cheque, with an empty number.
  const Caso casos[] = {
      {true, " ", "555", false, "", ""},
      {true, jet::Value(), "555", false, "", ""},
      {true, "09", "123456", true, "09", "123456"},
      {true, "09", jet::Value(), true, "09", ""},
      {false, {}, {}, false, "", ""},
  };
  auto v = Ventana();
  for (const Caso& c : casos) {
    goBaseDatos->Execute("DELETE FROM CAB");
    if (c.fila) testutils::InsertaFilas(*goBaseDatos, "CAB", trabajo_, 1, 1, {{"BCOLIBRAD", c.banco}, {"NROCHEQUE", c.cheque}});
    // The look-up before each case found a cheque: nothing of it stays.
    v->sCodBanco = "XX";
    v->sNroCheque = "YY";
    EXPECT_EQ(v->fCargaPago(), c.porCheque) << c.codigo;
    EXPECT_EQ(v->sCodBanco, c.codigo);
    EXPECT_EQ(v->sNroCheque, c.numero);
  }
  // A sent copy's header, by its correlative.
  testutils::InsertaFilas(*goBaseDatos, "HCAB", ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "4"), 1, 1,
                          {{"BCOLIBRAD", "11"}, {"NROCHEQUE", "9"}});
  auto e = Ventana("4");
  EXPECT_TRUE(e->fCargaPago());
  EXPECT_EQ(e->sCodBanco, "11");
  // Copy 5 has no header row; the row of copy 4 and the working one must not answer for it.
  EXPECT_FALSE(Ventana("5")->fCargaPago());
}

TEST_F(VPreviaTest, TheCountOfNonDomiciledRowsAndThePagesDrawn) {
  // Every row prints: 24 rows a continuation page, as many pages as it takes.
  const std::pair<int, int> tabla[] = {{0, 0},   {13, 0},   {14, 1},   {37, 1},  {38, 2},  {61, 2},
                                       {62, 3},  {85, 3},   {86, 4},   {109, 4}, {110, 5}, {111, 5},
                                       {133, 5}, {134, 6},  {2000, 83}};
  // The first 13 rows need no continuation page; beyond them the count is (rows - 13) / 24 rounded
  // up. So 37 rows leave 24 and give 1, 38 leave 25 and give 2, and 2000 leave 1987 and give 83.
  for (const auto& [filas, hojas] : tabla) EXPECT_EQ(VPrevia::HojasContinuacion(filas), hojas) << filas;
  testutils::InsertaFilas(*goBaseDatos, "F909NODOMIC", trabajo_, 1, 14);
  // Rows of another taxpayer for the same period and form: were they counted, iNoDomic would not
  // be 14.
  testutils::InsertaFilas(*goBaseDatos, "F909NODOMIC", ClaveDeclaracion::Trabajo("20999999999", "2009", "0917"), 1, 30);
  ScriptedModalHost host;
  auto v = Ventana();
  // Set before Form_Load, since the load draws the pages and fixes the total shown in txtPag.
  v->bAnexo = true;
  v->Form_Load();
  EXPECT_EQ(v->iNoDomic, 14);
  EXPECT_EQ(v->iHojasContinuacion, 1);
  // The pages the run drew: five, one continuation page, the two annex sheets and the assistant
  // pages of boxes 317, 328, 417 and 128.
  EXPECT_EQ(v->iTotalHojas, 12);
  EXPECT_EQ(v->txtPag, "1/12");
}

TEST_F(VPreviaTest, PagingWithinThePagesDrawnAndTheControlsArithmetic) {
  ScriptedModalHost host;
  auto v = Ventana();
  v->Form_Load();
  // The numbers below come from this size: the vertical bar stands at 9510 - 335 = 9175, the frame
  // is 100 narrower at 9075, and the height left is 6345 - 1015 = 5330.
  v->Redimensiona(9510, 6345);
  EXPECT_EQ(v->vsbPic.lugar.left, 9175);
  EXPECT_EQ(v->vsbPic.lugar.height, 5330);
  EXPECT_EQ(v->picFondo.width, 9075);
  EXPECT_EQ(v->picFondo.height, 5330);
  EXPECT_EQ(v->hsbPrevia.lugar.width, 9175);
  EXPECT_EQ(v->hsbPrevia.lugar.top, 5330);
  EXPECT_EQ(v->vsbPic.max, 11570);
  EXPECT_EQ(v->hsbPrevia.max, 2000);
  EXPECT_EQ(v->picPrevia.left, 0);

  v->CambiaV(500);
  v->CambiaH(200);
  EXPECT_EQ(v->picPrevia.top, -500);
  EXPECT_EQ(v->picPrevia.left, -200);
  // Going back from the first page changes nothing, not even the scroll position, while the move
  // to page 2 below returns the picture and the bar to the top.
  EXPECT_FALSE(v->Boton(2));
  EXPECT_EQ(v->txtPag, "1/5");
  EXPECT_EQ(v->picPrevia.top, -500);  // the page did not change
  EXPECT_FALSE(v->Boton(3));
  EXPECT_EQ(v->txtPag, "2/5");
  EXPECT_EQ(v->Mostrada().pagina, 1);
  EXPECT_EQ(v->picPrevia.top, 0);
  EXPECT_EQ(v->vsbPic.value, 0);
  // Three of the four presses reach page 5 from page 2; the fourth must stay there.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(v->Boton(3));
  EXPECT_EQ(v->txtPag, "5/5");
  EXPECT_EQ(v->Mostrada().pagina, 4);
  EXPECT_FALSE(v->Boton(1));
  // Of the buttons pressed in this test, 5 is the one that returns true.
  EXPECT_TRUE(v->Boton(5));

  // A frame wider than the page centres it and leaves nothing to scroll: 500 on the left is half
  // of 12175 - 11175. At 11000 the page no longer fits, and the bar's maximum is 2000 again, the
  // same as at 9075.
  v->picFondo.width = 12175;
  v->pCuadre();
  EXPECT_EQ(v->picPrevia.left, 500);
  EXPECT_EQ(v->hsbPrevia.max, 0);
  v->picFondo.width = 11000;
  v->pCuadre();
  EXPECT_EQ(v->hsbPrevia.max, 2000);

  v->Pinta(360, 7035);
  // 9510 is the width given to Redimensiona above, so its result must still be held when Pinta
  // runs; 720 is twice the 360 passed here. The page box lands 1000 to the right of the 7035
  // passed.
  EXPECT_EQ(v->anchoEspaciador, 9510 / 2 - 720);
  EXPECT_EQ(v->txtPagLugar.left, 8035);
}

TEST_F(VPreviaTest, APrintThatFailsIsToldTheFileIsClosedAndTheSpoolRowStays) {
  ScriptedModalHost host;
  auto v = Ventana();
  v->Form_Load();
  // Set after the load, so the preview is complete and the failure strikes when the callback is
  // asked to print. A missing printer has a fixed message; the Failed status below passes on its
  // own text.
  resultado_ = {print::Status::NoPrinter, 0, {}};
  host.Expect("Error - Problema al obtener información de la impresora");
  EXPECT_FALSE(v->pImprimir());
  EXPECT_EQ(host.shown().back().style, ui::vbCritical);
  EXPECT_EQ(goBaseDatos->Lookup("SELECT count(*) FROM SPOOL").toText(), "1");
  // The file has all 861 lines of a good run: it is written in full before the printer's answer
  // counts.
  EXPECT_EQ(Lineas(Archivo("00000001.PRN")).size(), 3u + 118 + 139 + 156 + 201 + 110 + 94 + 40);
  EXPECT_TRUE(sink_.Documents().empty());

  // iOpcion 2 closes the window after the run, even one that failed; a printer error's own words.
  v->iOpcion = 2;
  resultado_ = {print::Status::Failed, 5, "papel atascado"};
  host.ExpectExact("Error - papel atascado", "", ui::vbCritical);
  EXPECT_TRUE(v->pImprimir());
  // The second run registers a row of its own next to that of the first, which was not removed
  // when printing failed.
  EXPECT_EQ(goBaseDatos->Lookup("SELECT count(*) FROM SPOOL").toText(), "2");
}

TEST_F(VPreviaTest, ADatabaseErrorOrAFailedRegistrationEndsTheRunWithItsMessage) {
  ScriptedModalHost host;
  auto v = Ventana();
  v->Form_Load();
  // Without the table the registration fails, and it comes before the file is made: the folder
  // stays empty and the print callback is not reached.
  goBaseDatos->Execute("DROP TABLE SPOOL");
  host.Expect("SPOOL");
  EXPECT_FALSE(v->pImprimir());
  EXPECT_EQ(host.shown().back().title, "Error al Registrar el Reporte");
  EXPECT_EQ(Reportes(), 0u);
  EXPECT_TRUE(archivos_.empty());

  goBaseDatos->Execute("DROP TABLE DET");
  // A second window, because the first has its boxes loaded already. Here the load itself fails:
  // Form_Load shows the database's message without the "Error - " prefix and leaves the window
  // with a count of one page instead of throwing.
  auto otra = Ventana();
  host.Expect("DET");
  otra->Form_Load();
  EXPECT_EQ(host.shown().back().text.find("Error - "), std::string::npos);
  EXPECT_EQ(host.shown().back().style, ui::vbCritical);
  EXPECT_EQ(otra->iTotalHojas, 1);
  EXPECT_EQ(otra->txtPag, "1/1");
}

}  // namespace
}  // namespace printing
