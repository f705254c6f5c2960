// The older preview's page 5 (the non-domiciled expenses, on as many pages as they take, with
// their totals), the annex sheets of boxes 103 and 105, the assistant pages' call after them,
// and the whole layout printed and read back.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <tuple>

#include "clave_declaracion.h"
#include "filas_declaracion.h"
#include "lector.h"
#include "papel.h"
#include "plantilla.h"
#include "previa_prueba.h"
#include "recording_sink.h"
#include "renderizador.h"
#include "scripted_modal_host.h"
#include "v_previa.h"
#include "vb.h"

namespace printing {
namespace {

using esquema::ClaveDeclaracion;
using testutils::ScriptedModalHost;

constexpr const char* kRuc = "20100066603";

// Builds preview windows on the family database and reads their pages back as elements. A test
// inserts its rows first, then makes a window and calls Form_Load, which lays the pages out; rows
// inserted later would not be in them. Pages count from 0, so page 5 of the form is index 4 and
// the annex sheets start at the index after its last continuation.
class Hoja5Test : public FamiliaPrevia {
 protected:
  std::unique_ptr<VPrevia> Ventana(const std::string& correl = {}, bool anexo = false) {
    // Printing goes to the recording sink with no range, so a test can count the pages of a print
    // without a printer.
    auto v = std::make_unique<VPrevia>(
        [this](const Documento& d, const std::string&) { return Imprime(d, std::nullopt, sink_); });
    PonDeclaracion(*v, kRuc, correl);
    v->bAnexo = anexo;
    // The sheets alone: the assistant pages after them are the last test's.
    v->paginasAsistente = nullptr;
    return v;
  }
  // The key's Tabla names the table for its kind of declaration, so the same helper fills working
  // rows and sent copies. Columns absent from v keep the values InsertaFilas gives them, which for
  // the amounts are the row's number.
  void NoDomic(const ClaveDeclaracion& clave, int desde, int cuantas, const std::map<std::string, jet::Value>& v = {}) {
    testutils::InsertaFilas(*goBaseDatos, clave.Tabla("F909NODOMIC"), clave, desde, cuantas, v);
  }
  void Casilla(const ClaveDeclaracion& clave, const char* casilla, jet::Value valor) {
    testutils::InsertaFilas(*goBaseDatos, clave.Tabla("DET"), clave, 1, 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
  }
  // A page that was never written gives an empty list instead of failing. Otherwise the reference
  // points into the window's own preview, so it must not outlive v.
  static const std::vector<Elemento>& Pagina(const VPrevia& v, std::int16_t hoja) {
    static const std::vector<Elemento> kNada;
    const auto& p = v.Motor().Previa().PorPagina();
    const auto it = p.find(hoja);
    return it == p.end() ? kNada : it->second;
  }
  // Matches the exact position and returns the first text there. The marker for no text differs
  // from a string of blanks, so a column printed empty and a column not printed can be told apart.
  static std::string TextoEn(const VPrevia& v, std::int16_t hoja, std::int16_t x, std::int16_t y) {
    for (const Elemento& e : Pagina(v, hoja))
      if (e.clase == Clase::Texto && e.x == x && e.y == y) return e.texto;
    return "<ninguno>";
  }
  // The lowest text at x on a page.
  static std::int16_t UltimaY(const VPrevia& v, std::int16_t hoja, std::int16_t x) {
    // Starts at -1, which no printed line has, so a column without text on that page is told from
    // one whose text lies at the top.
    std::int16_t y = -1;
    for (const Elemento& e : Pagina(v, hoja))
      if (e.clase == Clase::Texto && e.x == x) y = std::max(y, e.y);
    return y;
  }

  const ClaveDeclaracion trabajo_ = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  print::RecordingSink sink_;
};

// Elements are compared whole, so the fields a text does not use, its second corner, must be 0 as
// the layout leaves them. The size is that of the body text, 8; the sheets' titles, which are size
// 9, are written out in full where they are checked.
Elemento T(std::int16_t x, std::int16_t y, std::string texto, bool negrita = false) {
  return {Clase::Texto, x, y, 0, 0, 8, negrita, std::move(texto)};
}
Elemento C(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  return {Clase::Rectangulo, x1, y1, x2, y2, 0, false, {}};
}

TEST_F(Hoja5Test, AnEmptyTableHasTheFrameOfThePageAndItsTotals) {
  ScriptedModalHost host;
  auto v = Ventana();
  v->Form_Load();
  // The comparison takes the order of drawing into account as well as the places. With no rows the
  // totals still print, as a 0 at the right of 15 characters, on the line at 3320 below the frame
  // that ends at 3000.
  const std::vector<Elemento> esperado = {
      T(300, 350, "PERDIDA TRIBUTARIA COMPENSABLE DE EJERCICIOS ANTERIORES", true),
      C(150, 300, 11000, 570),
      T(200, 620, "   Año"),
      C(150, 570, 1350, 1380),
      T(1700, 620, "Importe consignado"),
      T(1700, 890, "en la DDJJ anual"),
      C(1350, 570, 3800, 1380),
      T(300, 1160, "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE", true),
      C(150, 1110, 11000, 1380),
      T(700, 1430, "Beneficiario"),
      C(150, 1380, 3350, 1920),
      T(6500, 1430, "Domicilio"),
      C(3350, 1380, 11000, 1920),
      C(3350, 1650, 11000, 1920),
      C(3350, 1650, 6500, 1920),
      T(4400, 1700, "Pais"),
      T(8100, 1700, "Dirección"),
      C(1500, 1920, 9300, 2460),
      T(1900, 1970, "Identificación Tributaria"),
      C(1500, 1920, 5000, 2460),
      T(5500, 1970, "Gastos y/o costo Anual (solo"),
      T(6200, 2240, "mayores a 3 UIT)"),
      T(9450, 2240, "Monto Retenido"),
      C(1500, 2460, 9300, 3000),
      C(1500, 2460, 3000, 3000),
      T(2000, 2510, "Tipo"),
      T(1750, 2780, "Documento"),
      T(3350, 2510, "Nro. Documento"),
      C(1500, 2460, 5000, 3000),
      C(1500, 2460, 7200, 3000),
      T(5450, 2510, "No Sujeto a"),
      T(5450, 2780, "Retención S/."),
      T(7700, 2510, "Sujeto a"),
      T(7700, 2780, "Retención"),
      C(9300, 1920, 11000, 3000),
      T(300, 3320, "TOTALES:"),
      T(5300, 3320, std::string(14, ' ') + "0"),
      T(7300, 3320, std::string(14, ' ') + "0"),
      T(9100, 3320, std::string(14, ' ') + "0"),
  };
  EXPECT_EQ(Pagina(*v, 4), esperado);
  EXPECT_EQ(v->iUltimaHoja, 4);
  EXPECT_EQ(v->iTotalHojas, 5);
}

TEST_F(Hoja5Test, EveryRowPrintsOnAsManyPagesAsItTakesWithItsTotals) {
  // An entry takes 540 units. Page 5 starts at 3050 and holds 13, the last at 3050 + 12 * 540 =
  // 9530; a continuation page starts at 620 and holds 24, the last at 620 + 23 * 540 = 13040. So
  // 37 rows fill two pages and the 38th opens index 6. For 300 rows, 287 follow page 5: eleven
  // full pages and 23 rows on index 16, the last at 620 + 22 * 540 = 12500.
  struct Caso {
    int filas;
    std::int16_t hoja, y;  // the last entry's page and first line
  };
  // Both sides of every continuation threshold, and far past the 109 rows that once printed.
  const Caso casos[] = {{1, 4, 3050},   {13, 4, 9530},   {14, 5, 620},    {37, 5, 13040}, {38, 6, 620},
                        {109, 8, 13040}, {110, 9, 620},  {111, 9, 1160},  {134, 10, 620}, {300, 16, 12500}};
  ScriptedModalHost host;
  for (const Caso& c : casos) {
    // The cases share one database, so the rows of the case before must go first, or its count
    // would add to this one. The transaction groups the inserts, up to 300 of them.
    goBaseDatos->Execute("DELETE FROM F909NODOMIC");
    goBaseDatos->Execute("BEGIN");
    NoDomic(trabajo_, 1, c.filas);
    goBaseDatos->Execute("COMMIT");
    // The annexes must not change how page 5 is split, so both settings expect the same places.
    for (const bool anexo : {false, true}) {
      auto v = Ventana({}, anexo);
      v->Form_Load();
      EXPECT_EQ(v->iUltimaHoja, c.hoja) << c.filas;
      EXPECT_EQ(v->iHojasContinuacion, c.hoja - 4) << c.filas;
      // Indices count from 0, hence one more for the total; the two annex sheets make it three
      // more.
      EXPECT_EQ(v->iTotalHojas, c.hoja + (anexo ? 3 : 1)) << c.filas;
      EXPECT_EQ(UltimaY(*v, c.hoja, 250), c.y) << c.filas;
      // The totals stand 810 below the last entry's first line: 270 to its second line and 540
      // more. They stay on the last entry's page even when that page is full, at 13040 + 810 =
      // 13850.
      EXPECT_EQ(UltimaY(*v, c.hoja, 9100), c.y + 810) << c.filas;
      EXPECT_EQ(TextoEn(*v, c.hoja, 300, static_cast<std::int16_t>(c.y + 810)), "TOTALES:") << c.filas;
      // Each row's amounts are its number: the sums of 1 to n.
      const long long suma = static_cast<long long>(c.filas) * (c.filas + 1) / 2;
      EXPECT_EQ(TextoEn(*v, c.hoja, 5300, static_cast<std::int16_t>(c.y + 810)),
                Alinea(vb::Format(static_cast<double>(suma), "###,###,###,##0"), 15, Alineacion::Derecha))
          << c.filas;
      // Every entry printed: its beneficiary's line, 13 on page 5 and 24 on each page after it.
      int entradas = 0;
      for (std::int16_t h = 4; h <= c.hoja; ++h)
        for (const Elemento& e : Pagina(*v, h)) entradas += e.clase == Clase::Texto && e.x == 250 ? 1 : 0;
      EXPECT_EQ(entradas, c.filas);
      // A continuation page carries rows only: no title, heading or frame.
      if (c.hoja > 4) {
        // Index 5 is the first continuation page. Page 5 itself must then be full, with its
        // thirteenth entry at 9530.
        for (const Elemento& e : Pagina(*v, 5)) EXPECT_EQ(e.clase, Clase::Texto);
        EXPECT_EQ(UltimaY(*v, 4, 250), 9530);
      }
    }
  }
}

TEST_F(Hoja5Test, TheEntriesColumnsAmountsAndCountries) {
  // The country's name is looked up in PARAM by the code in Argumento. The name is longer than its
  // column, to show where it is cut, and the code ZZ of the other row has no entry.
  goBaseDatos->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', 'QQ9', ?)",
                       {jet::Value("ESTADOS UNIDOS DE NORTEAMERICA XX")});
  // BETO goes in first but must print second, which shows that the order comes from the
  // beneficiary's name and not from the row number.
  NoDomic(trabajo_, 1, 1,
          {{"BENEFICIARIO", "BETO"}, {"COD_PAIS", "QQ9"}, {"DIRECCION", jet::Value()}, {"TIPO_DOC", "1"},
           {"NRO_DOC", "A-77"}, {"NO_RETENCION", jet::Value()}, {"RETENCION", "2500000"}, {"MTO_RETENIDO", "-300"}});
  NoDomic(trabajo_, 2, 1,
          {{"BENEFICIARIO", "ANA"}, {"COD_PAIS", "ZZ"}, {"DIRECCION", "AV. SIEMPRE VIVA 742"}, {"NO_RETENCION", "0"},
           {"RETENCION", jet::Value()}, {"MTO_RETENIDO", "1234.5"}});
  ScriptedModalHost host;
  auto v = Ventana();
  v->Form_Load();
  // Ordered by beneficiary: ANA's entry first.
  const std::tuple<std::int16_t, std::int16_t, std::string> casos[] = {
      {250, 3050, "ANA" + std::string(22, ' ')},
      {3400, 3050, std::string(25, ' ')},  // no such country
      {6700, 3050, "AV. SIEMPRE VIVA 742" + std::string(10, ' ')},
      {5300, 3320, std::string(15, ' ')},  // a zero, and a Null amount: blank
      {7300, 3320, std::string(15, ' ')},
      {9100, 3320, "          1,235"},  // whole units
      {250, 3590, "BETO" + std::string(21, ' ')},
      {3400, 3590, "ESTADOS UNIDOS DE NORTEAMER"},  // 27 characters of the name, none cut
      {6700, 3590, std::string(30, ' ')},      // a Null address
      {1500, 3860, "1" + std::string(14, ' ')},
      {3200, 3860, "A-77" + std::string(11, ' ')},
      {5300, 3860, std::string(15, ' ')},  // a Null amount
      {7300, 3860, "      2,500,000"},
      {9100, 3860, "           -300"},
      {5300, 4400, std::string(14, ' ') + "0"},
      {7300, 4400, "      2,500,000"},
      {9100, 4400, "            935"},
  };
  // Amounts fill 15 characters, the beneficiary 25 and the address 30. In an entry a zero and a
  // Null both print blank, while the totals line prints its zero as 0. The withheld total is 935,
  // from 1234.5 and -300.
  for (const auto& [x, y, texto] : casos) EXPECT_EQ(TextoEn(*v, 4, x, y), texto) << x << "," << y;
}

TEST_F(Hoja5Test, ASentCopyReadsItsCorrelativesRowsOnly) {
  NoDomic(trabajo_, 1, 1, {{"BENEFICIARIO", "TRABAJO"}});
  NoDomic(ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "4"), 1, 1, {{"BENEFICIARIO", "ENVIADA"}});
  NoDomic(ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "5"), 1, 1, {{"BENEFICIARIO", "OTRA"}});
  ScriptedModalHost host;
  // An empty correlative means the working declaration. Correlative 6 has no rows, so its page has
  // no entry at all, although rows exist for the working declaration and for correlatives 4 and 5.
  const std::pair<std::string, std::string> casos[] = {{"", "TRABAJO"}, {"4", "ENVIADA"}, {"6", "<ninguno>"}};
  for (const auto& [correl, quien] : casos) {
    auto v = Ventana(correl);
    v->Form_Load();
    EXPECT_EQ(vb::Trim(TextoEn(*v, 4, 250, 3050)), quien) << correl;
  }
}

TEST_F(Hoja5Test, TheAnnexSheetsOfAdditionsAndDeductions) {
  // The boxes chosen cover the rounding, a negative, a Null, a zero, and the first and last rows
  // of the sheets. Boxes without a row in the table, such as 522, must print blank.
  Casilla(trabajo_, "520", "1234.5");
  Casilla(trabajo_, "521", "-2500");
  Casilla(trabajo_, "526", "7");
  Casilla(trabajo_, "530", jet::Value());  // prints empty, adds 0
  Casilla(trabajo_, "538", "0");
  Casilla(trabajo_, "545", "100");
  Casilla(trabajo_, "547", "10");
  Casilla(trabajo_, "552", "-0.5");
  Casilla(trabajo_, "553", "999");  // no row of the sheets
  Casilla(trabajo_, "103", "5");    // the boxes themselves are not read
  // This row belongs to a sent copy with the same box number; the working window must not pick it
  // up, and the window for correlative 4 further down must.
  Casilla(ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "4"), "520", "99");
  ScriptedModalHost host;
  auto v = Ventana({}, true);
  v->Form_Load();
  ASSERT_EQ(v->iTotalHojas, 7);
  const auto monto = [](const std::string& s) { return Alinea(s, 16, Alineacion::Derecha); };
  // The first sheet: the title, the column heading, the rows 520 to 538 where their lines put them.
  const std::vector<Elemento>& h1 = Pagina(*v, 5);
  // The length is asserted before the indexing below, so a sheet that comes out short ends the
  // test instead of reading past the end.
  ASSERT_GE(h1.size(), 5u);
  EXPECT_EQ(h1[0], (Elemento{Clase::Texto, 300, 350, 0, 0, 9, true,
                             "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)"}));
  // A rectangle whose two heights are equal, like the next one expected at 570, is a horizontal
  // rule.
  EXPECT_EQ(h1[1], C(150, 300, 11000, 570));
  EXPECT_EQ(h1[2], C(150, 570, 11000, 570));
  EXPECT_EQ(h1[3], T(9400, 620, "    Monto", true));
  EXPECT_EQ(h1[4], C(8900, 570, 11000, 840));
  EXPECT_EQ(h1.back(), C(8900, 13800, 11000, 14880));
  // One place for each of the 19 boxes from 520 to 538. The gaps follow the length of each
  // description at 270 a line: box 520 takes three lines, so 521 starts at 890 + 810 = 1700.
  const std::int16_t primeras1[] = {890,  1700, 2510, 3050, 3590, 4400,  5210,  5750,  6290,  6830,
                                    7370, 8450, 9260, 10070, 10880, 11420, 11960, 12770, 13850};
  std::vector<std::int16_t> montos;
  for (const Elemento& e : h1)
    if (e.clase == Clase::Texto && e.x == 9000) montos.push_back(e.y);
  EXPECT_EQ(montos, std::vector<std::int16_t>(std::begin(primeras1), std::end(primeras1)));
  const std::tuple<std::int16_t, std::int16_t, std::string> lineas1[] = {
      {300, 890, "Mayor depreciación como consecuencia de revaluaciones "},
      {300, 1430, "Base Legal : Inc. I) del Artículo 44"},
      {300, 13580, "Imp. a la Renta  e Inc. g) del Artículo 21 del Reglamento"},
      {300, 14390, "Base Legal : Inc. i) del Artículo 37 de la Ley del  "},
      {300, 14660, "Imp. a la Renta e Inc. f) del Artículo 21 del Reglamento"},
      {9000, 890, monto("1,235")},
      {9000, 1700, monto("-2,500")},
      {9000, 2510, monto("")},
      {9000, 5210, monto("7")},
      {9000, 7370, monto("")},
      {9000, 13850, monto("0")},
  };
  // A Null box (530, at 7370) and a box with no row (522, at 2510) print blank, but a stored zero
  // (538, at 13850) prints 0, unlike the amounts of page 5's entries.
  for (const auto& [x, y, texto] : lineas1) EXPECT_EQ(TextoEn(*v, 5, x, y), texto) << y;

  // The second sheet: 539 to 545, their total, the deductions' heading, 546 to 552, their total.
  const std::vector<Elemento>& h2 = Pagina(*v, 6);
  ASSERT_GE(h2.size(), 2u);
  EXPECT_EQ(h2[0], T(9400, 350, "    Monto", true));
  EXPECT_EQ(h2[1], C(8900, 300, 11000, 570));
  EXPECT_EQ(h2.back(), C(8900, 12450, 11000, 12990));
  montos.clear();
  for (const Elemento& e : h2)
    if (e.clase == Clase::Texto && e.x == 9000) montos.push_back(e.y);
  // Seven boxes from 539 to 545 and their total at 6020, then seven from 546 to 552 and their
  // total at 12500: sixteen amounts in all.
  EXPECT_EQ(montos, (std::vector<std::int16_t>{620, 1700, 2780, 3590, 4400, 4940, 5480, 6020, 7100, 7910, 8450, 9530,
                                               10610, 11150, 11960, 12500}));
  const std::tuple<std::int16_t, std::int16_t, std::string> lineas2[] = {
      {300, 1700, "Exceso de gastos de Representación (0.5% ingresos  brutos,"},
      {300, 3320, "Imp. a la Renta y  Artículo 21 del Reglamento"},
      {300, 5480, "Otros"},
      {300, 6020, "TOTAL ADICIONES"},
      {300, 8990, "Base Legal :  Inc. g) del Artículo 44 de la Ley del"},
      {300, 9530, "Deducciones  para lo señalado en el Artículo 63 "},
      {300, 10340, "Renta  y Artículo 36 del Reglamento"},
      {300, 12500, "TOTAL DEDUCCIONES"},
      {9000, 5480, monto("100")},
      {9000, 6020, monto("-1,158")},  // 1235 - 2500 + 7 + 0 + 100
      {9000, 7100, monto("")},        // 546: its slot held 520's amount before
      {9000, 11960, monto("-1")},     // halves away from zero
      {9000, 12500, monto("9")},
  };
  // The totals add the amounts already rounded. The additions give 1235 - 2500 + 7 + 100 = -1158,
  // where the unrounded sum is -1158.5; the deductions give 10 - 1 = 9, where the unrounded sum of
  // 10 and -0.5 is 9.5.
  for (const auto& [x, y, texto] : lineas2) EXPECT_EQ(TextoEn(*v, 6, x, y), texto) << y;
  EXPECT_EQ(TextoEn(*v, 6, 9000, 7910), monto("10"));
  // The second title is searched for on the whole page, since its index among the elements depends
  // on how many lines the additions before it take.
  bool titulo = false;
  for (const Elemento& e : h2)
    titulo |= e == Elemento{Clase::Texto, 300, 6560, 0, 0, 9, true,
                            "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)"};
  EXPECT_TRUE(titulo);
  EXPECT_NE(std::find(h2.begin(), h2.end(), C(150, 6780, 11000, 6780)), h2.end());

  // A sent copy reads its correlative's boxes only; the working rows are not read.
  auto e = Ventana("4", true);
  // Correlative 4 has box 520 alone, so the other amounts are blank and the total of additions
  // equals that one box, 99.
  e->Form_Load();
  EXPECT_EQ(TextoEn(*e, 5, 9000, 890), monto("99"));
  EXPECT_EQ(TextoEn(*e, 5, 9000, 1700), monto(""));
  EXPECT_EQ(TextoEn(*e, 6, 9000, 6020), monto("99"));
}

TEST_F(Hoja5Test, TheAnnexSheetsFollowTheLastPageOfPageFiveAndTheAssistantPagesFollowThem) {
  ScriptedModalHost host;
  // 86 rows are 13 on page 5 and 73 more, three full continuation pages and one row, so the last
  // index is 8. With no rows page 5 is still printed and the sheets start at 5.
  for (const auto& [filas, ultima] : {std::pair{0, 4}, std::pair{86, 8}, std::pair{300, 16}}) {
    goBaseDatos->Execute("DELETE FROM F909NODOMIC");
    goBaseDatos->Execute("BEGIN");
    NoDomic(trabajo_, 1, filas);
    goBaseDatos->Execute("COMMIT");
    auto v = Ventana("", true);
    v->Form_Load();
    // The column heading marks the first sheet and the total of deductions the second; finding
    // both at fixed distances from the last page shows that no page is skipped or shared.
    EXPECT_EQ(TextoEn(*v, static_cast<std::int16_t>(ultima + 1), 9400, 620), "    Monto") << filas;
    EXPECT_EQ(TextoEn(*v, static_cast<std::int16_t>(ultima + 2), 300, 12500), "TOTAL DEDUCCIONES") << filas;
    EXPECT_EQ(v->iTotalHojas, ultima + 3);
  }

  // The assistant pages: called after the second sheet with the window's declaration, numbered on.
  auto v = Ventana("7", true);
  std::vector<std::tuple<std::string, bool, std::int16_t>> llamadas;
  // The callback receives the index of the last page written and must return the index of the last
  // page it wrote itself, because the window's total comes from that value. It also makes its own
  // page break before drawing. Here it is given 6, writes page 7 and returns 7, so the total is 8.
  v->paginasAsistente = [&](Comandos& comandos, const ClaveDeclaracion& clave, std::int16_t ultimaHoja) {
    llamadas.emplace_back(clave.Correl(), clave.Historica(), ultimaHoja);
    comandos.NuevaHoja();
    comandos.Texto(300, 350, "ASISTENTE", true, 9, static_cast<std::int16_t>(ultimaHoja + 1));
    return static_cast<std::int16_t>(ultimaHoja + 1);
  };
  v->Form_Load();
  ASSERT_EQ(llamadas.size(), 1u);
  // The key passed on is the window's own: correlative 7, marked as a sent copy. Index 6 is the
  // second sheet, after page 5 at index 4 and the first sheet at 5.
  EXPECT_EQ(llamadas[0], std::make_tuple(std::string("7"), true, std::int16_t{6}));
  EXPECT_EQ(v->iTotalHojas, 8);
  EXPECT_EQ(TextoEn(*v, 7, 300, 350), "ASISTENTE");
  // Without the annexes nothing follows page 5.
  auto sin = Ventana("7");
  // The same callback is set on a window without annexes, so the count of calls staying at 1 shows
  // that it was not called, and not merely that none was set.
  sin->paginasAsistente = v->paginasAsistente;
  sin->Form_Load();
  EXPECT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(sin->iTotalHojas, 5);
}

TEST_F(Hoja5Test, ADatabaseErrorOnPageFiveEndsTheRunThere) {
  goBaseDatos->Execute("DROP TABLE F909NODOMIC");
  ScriptedModalHost host;
  // Two messages naming the dropped table are expected, queued before Form_Load because they come
  // up while it runs.
  host.Expect("F909NODOMIC").Expect("F909NODOMIC");
  auto v = Ventana({}, true);
  v->Form_Load();
  // The annexes were asked for, yet neither sheet is added after the failure: the total stays at
  // the four pages that were finished.
  EXPECT_EQ(v->iTotalHojas, 4);  // pages 1 to 4, and page 5's break
  EXPECT_TRUE(Pagina(*v, 4).empty());
}

TEST_F(Hoja5Test, TheWholeLayoutWithAnnexesPrintedAndReadBack) {
  goBaseDatos->Execute("BEGIN");
  // 61 rows are 13 + 24 + 24, so page 5 takes indices 4 to 6; with the two annex sheets at 7 and 8
  // the layout has 9 pages.
  NoDomic(trabajo_, 1, 61);
  // The amounts differ from box to box by 1001 and change sign on the way: 520 gives -19480, 539
  // gives -461, 540 gives 540 and 552 gives 12552. A value printed in another box's place would
  // therefore show.
  for (int n = 520; n <= 552; ++n) Casilla(trabajo_, std::to_string(n).c_str(), std::to_string(n * 1001 - 540000));
  goBaseDatos->Execute("COMMIT");
  ScriptedModalHost host;
  auto v = Ventana({}, true);
  v->Form_Load();
  EXPECT_EQ(v->iTotalHojas, 9);
  // Set after Form_Load and before printing, since the closing message belongs to pImprimir.
  host.Expect("finalizada");
  v->pImprimir();
  ASSERT_EQ(sink_.Documents().size(), 1u);
  EXPECT_EQ(sink_.Documents()[0].size(), 9u);
  // The print leaves a file in the report folder. Reading it back and comparing it page by page
  // with the preview shows that nothing is lost or altered in writing it.
  const auto leido = LeeArchivo(std::filesystem::path(gsRutaRpt) / "00000001.PRN");
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->PorPagina(), v->Motor().Previa().PorPagina());
  // What follows needs the external rasterizer; the comparisons above have already run by then, so
  // they count even where the tool is absent.
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir dir;
  // The sheets are made from the printed document but compared with the preview's, so a difference
  // between the two also shows here. An empty result means that no sheet differs.
  const std::vector<QImage> papel = prueba::HojasEnPapel(v->Motor().Impreso(), dir.path().toStdString());
  EXPECT_EQ(papel.size(), 9u);
  EXPECT_TRUE(prueba::PapelComoPantalla(v->Motor().Previa(), papel).empty());
}

// A window as its opener makes it carries, after the annex sheets, the assistant pages of boxes
// 317, 328, 417 (with 428) and 128, laid out as the current declaration's report lays them out.
TEST_F(Hoja5Test, AWindowCarriesTheAssistantPagesOfTheCurrentReportAfterTheSheets) {
  ScriptedModalHost host;
  // Made directly and not through Ventana, which clears paginasAsistente; here the callback the
  // window is built with has to stay in place.
  auto v = std::make_unique<VPrevia>(
      [this](const Documento& d, const std::string&) { return Imprime(d, std::nullopt, sink_); });
  PonDeclaracion(*v, kRuc, {});
  v->bAnexo = true;
  v->Form_Load();
  // Pages 1 to 5, the two annex sheets and four assistant pages, one for each title below, whose
  // indices from 7 to 10 follow the sheets at 5 and 6.
  EXPECT_EQ(v->iTotalHojas, 5 + 2 + 4);
  const std::pair<std::int16_t, std::string> titulos[] = {{7, "317"}, {8, "328"}, {9, "417"}, {10, "128"}};
  for (const auto& titulo : titulos) {
    const std::int16_t pagina = titulo.first;
    const std::string& casilla = titulo.second;
    const std::vector<Elemento>& elementos = Pagina(*v, pagina);
    // Looks for the box number within any text of the page, so the rest of the title's wording and
    // its place are left free.
    EXPECT_TRUE(std::any_of(elementos.begin(), elementos.end(), [&](const Elemento& e) {
      return e.texto.find("CASILLA " + casilla) != std::string::npos;
    })) << "page " << pagina << " is not box " << casilla << "'s";
  }
}

}  // namespace
}  // namespace printing
