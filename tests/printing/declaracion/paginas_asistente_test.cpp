// The assistants' pages of the printed declaration with annexes, written through the report
// file's writer from a database and read back into the page model: the dispatch by box, the
// places of the pages' items, the values' rules, and sent copies read from the history tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clave_declaracion.h"
#include "contexto_declaracion.h"
#include "database.h"
#include "documento.h"
#include "escritor.h"
#include "family_fixture.h"
#include "filas_declaracion.h"
#include "lector.h"
#include "paginas_adic_deduc.h"
#include "paginas_asistente.h"

namespace {

using esquema::ClaveDeclaracion;
using printing::Clase;
using printing::Documento;
using printing::Elemento;

// The three keys agree in everything but being sent and the number of the sent copy, so a reader
// that filtered by the shared fields alone would mix their rows.
const ClaveDeclaracion kTrabajo = ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");
const ClaveDeclaracion kEnviada = ClaveDeclaracion::Enviada("20100066603", "2009", "0917", "2");
const ClaveDeclaracion kOtraEnviada = ClaveDeclaracion::Enviada("20100066603", "2009", "0917", "3");

// What one call leaves behind: the page model, the raw lines it was parsed from, and the sheet
// number returned. Tests of breaks and of writing nothing look at the lines, tests of places at
// the model.
struct Salida {
  Documento documento;
  std::vector<std::string> lineas;
  std::int16_t ultima = 0;
};

// A page without items gives one shared empty list, so the helpers below can loop over it
// unchecked. The reference points into d, which must outlive it.
const std::vector<Elemento>& Pagina(const Documento& d, std::int16_t pagina) {
  static const std::vector<Elemento> kNinguno;
  const auto it = d.PorPagina().find(pagina);
  return it == d.PorPagina().end() ? kNinguno : it->second;
}
// The texts standing at x, y on a page.
std::vector<std::string> En(const Documento& d, std::int16_t pagina, int x, int y) {
  // The texts are copied out, so this may be called on a temporary Salida. An empty result means
  // no text item stands there; a cell printed empty gives one string of blanks instead, and the
  // tests rely on that difference.
  std::vector<std::string> t;
  for (const Elemento& e : Pagina(d, pagina))
    if (e.clase == Clase::Texto && e.x == x && e.y == y) t.push_back(e.texto);
  return t;
}
// Finds the first text that matches whole, blanks included, for tests that go on to check its
// place or font. The pointer goes into d and is null when nothing matches.
const Elemento* Texto(const Documento& d, std::int16_t pagina, const std::string& texto) {
  for (const Elemento& e : Pagina(d, pagina))
    if (e.clase == Clase::Texto && e.texto == texto) return &e;
  return nullptr;
}
// y grows down the sheet. A text counts at its own y without its height, other items at the lower
// of their two ends; a page without items gives 0.
int MasBajo(const Documento& d, std::int16_t pagina) {
  int y = 0;
  for (const Elemento& e : Pagina(d, pagina)) y = std::max<int>(y, e.clase == Clase::Texto ? e.y : std::max(e.y, e.y2));
  return y;
}
// Pads on the left with blanks: "1,000" at 14 becomes nine blanks and five characters. A longer
// text comes back uncut. As the comparisons are exact, a cell printed with the wrong width fails
// just as a wrong amount does.
std::string Derecha(const std::string& s, std::size_t ancho) {
  return s.size() >= ancho ? s : std::string(ancho - s.size(), ' ') + s;
}

// Fills a database with rows, writes pages from it and hands back what was written. Tests insert
// their rows first and then call Asistente or AdicDeduc, which load the context anew at each call,
// so rows may also change between two calls.
class PaginasAsistenteTest : public ::testing::Test {
 protected:
  // One movement row of a box and class; the columns not given hold the row's number.
  void Movimiento(const ClaveDeclaracion& clave, const char* familia, const char* casilla, int clase,
                  std::map<std::string, jet::Value> valores) {
    // These three are set on the helper's own copy of the map and win over the same columns given
    // by the caller.
    valores["CASILLA"] = casilla;
    valores["CLASEACT"] = std::to_string(clase);
    valores["SEMANA"] = clase;
    testutils::InsertaFilas(*db_, clave.Tabla(familia), clave, clase, 1, valores);
  }
  // One month's payment row. The type ties the row to its grid: the tests below use "7" for box
  // 126, "4" for 128, "8" for 130, which is printed on the page of 128, and "9" for 131.
  void Pago(const ClaveDeclaracion& clave, const char* tipo, const std::string& mes, std::map<std::string, jet::Value> v) {
    v["PER_PAG"] = mes;
    v["TIPO_ASIST"] = tipo;
    testutils::InsertaFilas(*db_, clave.Tabla("ACTA"), clave, 1, 1, v);
  }
  // One stored box amount. As in the other helpers the table comes from the key, so the same call
  // fills the working table or the history table.
  void Casilla(const ClaveDeclaracion& clave, const std::string& casilla, jet::Value valor) {
    testutils::InsertaFilas(*db_, clave.Tabla("DET"), clave, 1, 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
  }
  printing::ContextoDeclaracion Contexto(const ClaveDeclaracion& clave) { return printing::CargaContexto(*db_, clave); }

  // Each line is kept raw and parsed into the model as soon as it is written. hoja is the last
  // sheet already used: with the default 20 the page is sheet 21, the number the tests look under.
  Salida Asistente(const ClaveDeclaracion& clave, std::string_view casilla, std::int16_t hoja = 20, bool bandera = false) {
    Salida s;
    printing::Escritor e([&](std::string_view l) {
      s.lineas.emplace_back(l);
      printing::LeeLinea(l, s.documento);
    });
    s.ultima = printing::pAsistente(e, *db_, Contexto(clave), casilla, bandera, hoja);
    return s;
  }
  // Unlike Asistente, hoja here is the sheet the first page is written on, with no break before
  // it. With the default empty otros the lists take no sheets, so pages A to D are sheets 10 to
  // 13.
  Salida AdicDeduc(const ClaveDeclaracion& clave, std::int16_t hoja = 10, const printing::ListaOtros& otros = {}) {
    Salida s;
    printing::Escritor e([&](std::string_view l) {
      s.lineas.emplace_back(l);
      printing::LeeLinea(l, s.documento);
    });
    s.ultima = printing::pAsistenteAdicDeduc(e, *db_, Contexto(clave), hoja, otros);
    return s;
  }

  // fx_ must stay declared before db_: db_ is opened from it, and members are destroyed in reverse
  // order, so the database is closed before its fixture goes.
  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
  std::unique_ptr<jet::Database> db_ = fx_.Open();
};

TEST_F(PaginasAsistenteTest, EachBoxOfTheTableWritesOnePageAnyOtherTextNothing) {
  // The order is compared as well as the contents. Boxes 127, 130 and 428 are not in the table,
  // though they are printed on the pages of 128 and 417.
  const std::vector<std::string_view> casillas(printing::CasillasAsistente().begin(), printing::CasillasAsistente().end());
  EXPECT_EQ(casillas, (std::vector<std::string_view>{"317", "380", "381", "382", "328", "383", "417", "126", "128", "131"}));
  for (std::string_view c : casillas) {
    SCOPED_TRACE(std::string(c));
    const Salida s = Asistente(kTrabajo, c, 20);
    EXPECT_EQ(s.ultima, 21);
    EXPECT_EQ(s.lineas.front(), "pNuevaHoja");
    EXPECT_EQ(std::count(s.lineas.begin(), s.lineas.end(), "pNuevaHoja"), 1);
    ASSERT_EQ(s.documento.PorPagina().size(), 1u);
    EXPECT_EQ(s.documento.PorPagina().begin()->first, 21);
    // Nothing below the sheet's lowest row, nothing past its right edge.
    EXPECT_LE(MasBajo(s.documento, 21), 14340);
    // The flag changes nothing.
    EXPECT_EQ(Asistente(kTrabajo, c, 20, true).lineas, s.lineas);
  }
  // The box must match exactly: a leading zero, a blank on either side or a mere prefix of 317 is
  // refused. 127, 130 and 428 have no page of their own, and 103 belongs to the additions page. A
  // refused box gives hoja back unchanged and writes no page break.
  for (std::string_view c : {"0317", " 317", "317 ", "31", "", "127", "130", "428", "103"}) {
    SCOPED_TRACE("[" + std::string(c) + "]");
    const Salida s = Asistente(kTrabajo, c, 20);
    EXPECT_EQ(s.ultima, 20);
    EXPECT_TRUE(s.lineas.empty());
  }
}

TEST_F(PaginasAsistenteTest, MovementPagesPlaceTheirGridsTitlesAndTotals) {
  for (int clase = 1; clase <= 9; ++clase) {
    // The opening balances add up to 45,000 and the closing ones to 9 x 1,000 = 9,000, so the
    // total checked below shows which column was added.
    Movimiento(kTrabajo, "F909MOV_IME", "317", clase, {{"SALDOINI", std::to_string(clase * 1000)}, {"SALDOFIN", "1000"}});
    Movimiento(kTrabajo, "F909MOVDA_IME", "328", clase, {{"SALDOINI", "5"}, {"SALDOFIN", "-10"}});
  }
  const Salida a = Asistente(kTrabajo, "317");
  const Documento& d = a.documento;
  const Elemento* t = Texto(d, 21, "IX.-  ASISTENTE DE LA CASILLA 317 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->x, 350);
  EXPECT_EQ(t->y, 620);
  EXPECT_TRUE(t->negrita);
  EXPECT_EQ(En(d, 21, 370, 890), std::vector<std::string>{"Valor Histórico al 31/12/2009"});
  EXPECT_EQ(En(d, 21, 2150, 1700), std::vector<std::string>{"al 01/01/2009"});
  // Grid tops 2190 and 8940: the class labels' first lines 50 lower, class 3's three lines.
  EXPECT_EQ(En(d, 21, 350, 2240), (std::vector<std::string>{"Terrenos"}));
  EXPECT_EQ(En(d, 21, 350, 8990), (std::vector<std::string>{"Terrenos"}));
  EXPECT_EQ(En(d, 21, 350, 3320), (std::vector<std::string>{"Maquinaria,"}));
  // The label's wording depends on grid and page: without the comma in the second grid here, with
  // it in the first grid and in the second grid of page 328.
  EXPECT_EQ(En(d, 21, 350, 10070), (std::vector<std::string>{"Maquinaria"}));
  EXPECT_EQ(En(d, 21, 350, 10610), (std::vector<std::string>{"unid. de explot."}));
  // Each class's amounts on its last label line: class 1 at 2510, class 3 at 3860, class 9 at 7100.
  EXPECT_EQ(En(d, 21, 2050, 2510), std::vector<std::string>{Derecha("1,000", 14)});
  EXPECT_EQ(En(d, 21, 2050, 3860), std::vector<std::string>{Derecha("3,000", 14)});
  // Class 3 has three label lines and takes 810 where the others take 540. Class 9 therefore
  // starts 2 x 540 + 810 + 5 x 540 = 4590 below the grid's top, and its amounts stand 320 lower:
  // 2190 + 4590 + 320 = 7100.
  EXPECT_EQ(En(d, 21, 2050, 7100), std::vector<std::string>{Derecha("9,000", 14)});
  // The label is printed whole, the total right-aligned to 19, bold; the last item its frame.
  EXPECT_EQ(En(d, 21, 4650, 14120), std::vector<std::string>{"TOTAL Casilla 317"});
  EXPECT_EQ(En(d, 21, 7550, 14120), std::vector<std::string>{Derecha("9,000", 19)});
  const Elemento& ultimo = Pagina(d, 21).back();
  EXPECT_EQ(ultimo.clase, Clase::Rectangulo);
  // The nine classes take 5130 in all, so the frame begins at 8940 + 5130 = 14070, and the total's
  // text stands 50 inside it.
  EXPECT_EQ(std::vector<int>({ultimo.x, ultimo.y, ultimo.x2, ultimo.y2}), std::vector<int>({300, 14070, 9550, 14340}));
  EXPECT_EQ(MasBajo(d, 21), 14340);

  const Salida b = Asistente(kTrabajo, "328");
  EXPECT_NE(Texto(b.documento, 21, "X .-  ASISTENTE DE LA CASILLA 328 (MOV. DE LA DEPREC. ACUMULADA INMUEBLES, MAQUINARIA Y  EQUIPO)"),
            nullptr);
  EXPECT_EQ(En(b.documento, 21, 8150, 8720), std::vector<std::string>{" 31/12/2009 "});
  EXPECT_EQ(En(b.documento, 21, 5150, 1730), std::vector<std::string>{"De Saldos "});
  EXPECT_EQ(En(b.documento, 21, 350, 10070), (std::vector<std::string>{"Maquinaria,"}));
  // Closing balances below 0 print with their sign; the total is floored at 0.
  EXPECT_EQ(En(b.documento, 21, 8050, 9260), std::vector<std::string>{Derecha("-10", 14)});
  // Nine closing balances of -10 add up to -90, which prints as 0.
  EXPECT_EQ(En(b.documento, 21, 7550, 14120), std::vector<std::string>{Derecha("0", 19)});
}

TEST_F(PaginasAsistenteTest, ThePage417ShowsBox428OnlyWithItsOwnRows) {
  for (int clase = 1; clase <= 3; ++clase) Movimiento(kTrabajo, "F909MOV_IME", "417", clase, {{"SALDOFIN", "100"}});
  // Box 428 is read from the other movement table and has a row for class 1 alone, while box 417
  // has classes 1 to 3. Amounts carried over from the upper grid would show in the lower one's
  // classes 2 and 3 and in its total.
  Movimiento(kTrabajo, "F909MOVDA_IME", "428", 1, {{"SALDOFIN", "40"}});
  const Salida s = Asistente(kTrabajo, "417");
  const Documento& d = s.documento;
  EXPECT_EQ(En(d, 21, 350, 890), std::vector<std::string>{"Valor Ajustado al 31/12/2009"});
  EXPECT_EQ(En(d, 21, 400, 7100), std::vector<std::string>{"TOTAL Cas. 417"});
  EXPECT_EQ(En(d, 21, 1550, 7100), std::vector<std::string>{Derecha("300", 19)});
  EXPECT_EQ(En(d, 21, 350, 7640).size(), 1u);
  EXPECT_EQ(En(d, 21, 400, 14120), std::vector<std::string>{"TOTAL Cas. 428"});
  EXPECT_EQ(En(d, 21, 1550, 14120), std::vector<std::string>{Derecha("40", 19)});
  // Class 2 of box 428 is an empty cell, whatever box 417 held.
  EXPECT_EQ(En(d, 21, 2050, 1920 + 540 + 320), std::vector<std::string>{Derecha("100", 14)});
  EXPECT_EQ(En(d, 21, 2050, 8940 + 540 + 320), std::vector<std::string>{std::string(14, ' ')});
  const Elemento& ultimo = Pagina(d, 21).back();
  // The total's frame ends at 3550 on this page, not at 9550 as on page 317, because the total
  // stands at the left.
  EXPECT_EQ(std::vector<int>({ultimo.x, ultimo.y, ultimo.x2, ultimo.y2}), std::vector<int>({300, 14070, 3550, 14340}));
}

TEST_F(PaginasAsistenteTest, PaymentGridsHaveTheirMonthsInPlaceAndBox127Below) {
  const Salida s131 = Asistente(kTrabajo, "131");
  // Rows from 1920: 03-2009 to 04-2010, the total at 5700.
  EXPECT_EQ(En(s131.documento, 21, 400, 1970), std::vector<std::string>{"03-2009"});
  // Months are 270 apart, the first text 50 below the grid's top. Fourteen months from 1920 end at
  // 1920 + 14 x 270 = 5700, where the total row begins.
  EXPECT_EQ(En(s131.documento, 21, 400, 1970 + 13 * 270), std::vector<std::string>{"04-2010"});
  EXPECT_EQ(En(s131.documento, 21, 400, 5750), std::vector<std::string>{"TOTAL   "});
  EXPECT_EQ(En(s131.documento, 21, 770, 5750), std::vector<std::string>{Derecha("0", 19)});
  // On this page a month without a row is an empty cell; box 126 prints 0 for one, as the values
  // test shows.
  EXPECT_EQ(En(s131.documento, 21, 1300, 1970), std::vector<std::string>{std::string(14, ' ')});
  const Salida s126 = Asistente(kTrabajo, "126");
  EXPECT_EQ(En(s126.documento, 21, 400, 1970), std::vector<std::string>{"04-2009"});
  EXPECT_EQ(En(s126.documento, 21, 400, 1970 + 8 * 270), std::vector<std::string>{"12-2009"});
  EXPECT_EQ(En(s126.documento, 21, 350, 4400), std::vector<std::string>{"TOTAL IMPORTE "});
  // Nine months, April to December, end at 1920 + 9 x 270 = 4350; the total row adds 270 and
  // closes the page at 4620.
  EXPECT_EQ(MasBajo(s126.documento, 21), 4620);
  const Salida s128 = Asistente(kTrabajo, "128");
  const Documento& d = s128.documento;
  EXPECT_EQ(En(d, 21, 370, 1160), std::vector<std::string>{"PAGOS A CUENTA DEL IMPUESTO A LA RENTA DEL EJERCICIO 2009"});
  EXPECT_EQ(En(d, 21, 400, 1970 + 12 * 270), std::vector<std::string>{"01-2010"});
  // This grid runs sixteen months, from January to April of the next year: 1920 + 16 x 270 = 6240,
  // and the total's text 50 lower. The grid of box 130 below has the same sixteen rows, from 7910
  // to its total at 12230.
  EXPECT_EQ(En(d, 21, 7000, 6290), std::vector<std::string>{" TOTAL IMPORTE"});
  EXPECT_EQ(En(d, 21, 350, 6830), std::vector<std::string>{"ASISTENTE DE LA CASILLA 130"});
  EXPECT_EQ(En(d, 21, 400, 7910), std::vector<std::string>{"01-2009"});
  EXPECT_EQ(En(d, 21, 400, 12230), std::vector<std::string>{"TOTAL   "});
  const Elemento* saldo = Texto(d, 21, "Saldos a favor no aplicado del ejercicio anterior");
  ASSERT_NE(saldo, nullptr);
  EXPECT_EQ(saldo->y, 12770);
  EXPECT_EQ(saldo->tamano, 9);
  EXPECT_EQ(En(d, 21, 8550, 13040), std::vector<std::string>{"202"});
  EXPECT_EQ(En(d, 21, 8550, 13850), std::vector<std::string>{"127"});
  EXPECT_EQ(MasBajo(d, 21), 14070);
}

// What one stored value prints where its page puts it, and the total it makes.
TEST_F(PaginasAsistenteTest, ValuesPrintAndAddByTheirRules) {
  // Box 383 (depreciation) and 380 (fixed assets): class 1 for the cells, class 2 for the
  // total's second addend.
  Movimiento(kTrabajo, "F909MOVDA_IME", "383", 1,
             {{"DEPREC", "10"}, {"RETVENTAS", "-1500"}, {"SALDOFIN", "-700"}, {"CARDPOTRAS", jet::Value()}});
  Movimiento(kTrabajo, "F909MOVDA_IME", "383", 2, {{"RETVENTAS", "0"}, {"SALDOFIN", "200"}, {"CARDPOTRAS", "ABC"}});
  // The closing balances of box 383 are -700, 200 and 1,234,568 after rounding, which gives the
  // total 1,234,068.
  Movimiento(kTrabajo, "F909MOVDA_IME", "383", 3, {{"RETVENTAS", jet::Value()}, {"SALDOFIN", "1234567.5"}});
  Movimiento(kTrabajo, "F909MOV_IME", "380", 1, {{"RETVENTAS", "1500"}, {"RETOTROS", "-2.5"}, {"SALDOFIN", "-700"}});
  // With class 1 at -700 the closing balances of box 380 add up to -500, so the total prints 0.
  Movimiento(kTrabajo, "F909MOV_IME", "380", 2, {{"SALDOFIN", "200"}});
  // Payments: box 126 by factor, 128's row total, 131 a negative month.
  Pago(kTrabajo, "7", "200904", {{"SALUTI", "1000"}, {"FACTOR", 1.15}});
  Pago(kTrabajo, "7", "200905", {{"SALUTI", "333"}, {"FACTOR", 1.5}});
  Pago(kTrabajo, "7", "200906", {{"SALUTI", "-333"}, {"FACTOR", 1.5}});
  // A Null amount counts 0 whatever its factor. The four months of box 126 give 1,150 + 500 - 500
  // + 0 = 1,150.
  Pago(kTrabajo, "7", "200907", {{"SALUTI", jet::Value()}, {"FACTOR", 2.0}});
  // Each amount is rounded before it is added: 1000.5 becomes 1,001, and 1 + 2 + 3 + 4 + 5 + 1,001
  // = 1,016.
  Pago(kTrabajo, "4", "200901", {{"SALUTI", "1"}, {"COMPEN", "2"}, {"PAGO_IEAN", "3"}, {"PAGO_IEAN_R", "4"},
                                  {"OTRCRE", "5"}, {"PAGO_R", "1000.5"}});
  // The Nulls are given explicitly because a column left out would hold the row's number. The grid
  // then adds up to 1,016 - 2,000 = -984, printed as 0.
  Pago(kTrabajo, "4", "201004", {{"SALUTI", "-2000"}, {"COMPEN", jet::Value()}, {"PAGO_IEAN", jet::Value()},
                                  {"PAGO_IEAN_R", jet::Value()}, {"OTRCRE", jet::Value()}, {"PAGO_R", jet::Value()}});
  Pago(kTrabajo, "9", "200903", {{"SALUTI", "-50"}});
  // -50 + 20 = -30: the negative month prints with its sign, but the total is floored at 0.
  Pago(kTrabajo, "9", "200904", {{"SALUTI", "20"}});
  Pago(kTrabajo, "8", "201001", {{"SALUTI", "7,5"}});
  Casilla(kTrabajo, "203", "-1500");
  Casilla(kTrabajo, "202", "2500");

  struct Caso {
    const char* casilla;
    int x, y;
    std::vector<std::string> textos;  // the items at x, y: none when the cell prints no item
    const char* que;
  };
  // Class 3 is not named here because its amounts stand lower, on its third label line: 8940 +
  // 1080 + 590 = 10610, written out in the cases.
  const int c1 = 8940 + 320, c2 = 8940 + 540 + 320;  // the second grid's classes 1 and 2
  const Caso casos[] = {
      {"383", 3550, 2510, {Derecha("10.00", 14)}, "a rate with two decimals"},
      {"383", 6500, c1, {Derecha("(1500)", 14)}, "a negative retirement without its sign"},
      {"383", 6500, c2, {Derecha("()", 14)}, "a zero retirement"},
      {"383", 6500, 8940 + 1080 + 590, {}, "a Null retirement prints no item"},
      {"383", 8050, c1, {Derecha("-700", 14)}, "a closing balance with its sign"},
      {"383", 3550, c1, {std::string(14, ' ')}, "a Null amount, an empty cell"},
      {"383", 3550, c2, {Derecha("ABC", 14)}, "a text that is no number as it stands"},
      {"383", 8050, 8940 + 1080 + 590, {Derecha("1,234,568", 14)}, "half a unit rounds away from zero"},
      {"383", 7550, 14120, {Derecha("1,234,068", 19)}, "the closing balances added in whole units"},
      {"380", 5050, c1, {Derecha("(1500)", 14)}, "a positive retirement in parentheses"},
      {"380", 6500, c1, {Derecha("(3)", 14)}, "a retirement's whole units"},
      {"380", 7550, 14120, {Derecha("0", 19)}, "a negative sum prints 0"},
      {"380", 5050, 8940 + 1080 + 590, {}, "a class without a row, no retirement item"},
      {"126", 1300, 1970, {Derecha("1,000", 14)}, "the paid amount"},
      {"126", 3250, 1970, {Derecha("1,150", 14)}, "paid times a factor, exactly"},
      {"126", 3250, 2240, {Derecha("500", 14)}, "333 x 1.5 = 499.5 rounds away from zero"},
      {"126", 3250, 2510, {Derecha("-500", 14)}, "-333 x 1.5 = -499.5 rounds away from zero"},
      {"126", 1300, 2780, {std::string(14, ' ')}, "a Null paid amount, an empty cell"},
      {"126", 3250, 2780, {Derecha("0", 14)}, "which counts 0"},
      {"126", 1300, 3050, {Derecha("0", 14)}, "a month without a row, 0 paid"},
      {"126", 3250, 3050, {Derecha("0", 14)}, "and 0 in total"},
      {"126", 2700, 4400, {Derecha("1,150", 19)}, "the total of the total cells"},
      {"128", 9850, 1970, {Derecha("1,016", 14)}, "a row's total of its six rounded amounts"},
      {"128", 8350, 1970, {Derecha("1,001", 14)}, "an amount rounded to whole units"},
      {"128", 9850, 2240, {Derecha("0", 14)}, "a month without a row totals 0"},
      {"128", 1150, 2240, {std::string(14, ' ')}, "and has empty cells"},
      {"128", 9300, 6290, {Derecha("0", 19)}, "a negative grid total prints 0"},
      {"128", 1300, 7910 + 12 * 270, {Derecha("7,5", 14)}, "January of the next year in slot 13; no number as it stands"},
      {"128", 770, 12230, {Derecha("7", 19)}, "a text counts its leading number"},
      {"128", 9000, 13040, {Derecha("2,500", 16)}, "box 202 as stored"},
      {"128", 9000, 13310, {Derecha("(1,500)", 17)}, "a negative box in parentheses, 17 wide"},
      {"128", 9000, 13580, {std::string(16, ' ')}, "an absent box, 16 blanks"},
      {"131", 1300, 1970, {Derecha("-50", 14)}, "a negative month with its sign"},
      {"131", 770, 5750, {Derecha("0", 19)}, "lowers the total, floored at 0"},
  };
  std::map<std::string, Salida> paginas;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.casilla) + ": " + c.que);
    // Each box's page is written once and kept for all its cases, which works because no row is
    // inserted after this point.
    if (!paginas.contains(c.casilla)) paginas[c.casilla] = Asistente(kTrabajo, c.casilla);
    EXPECT_EQ(En(paginas[c.casilla].documento, 21, c.x, c.y), c.textos);
  }
}

TEST_F(PaginasAsistenteTest, SentCopiesReadTheirOwnHistoryRowsOnly) {
  Movimiento(kTrabajo, "F909MOVDA_IME", "383", 1, {{"SALDOFIN", "111"}});
  Movimiento(kEnviada, "F909MOVDA_IME", "383", 1, {{"SALDOFIN", "222"}});
  Movimiento(kOtraEnviada, "F909MOVDA_IME", "383", 1, {{"SALDOFIN", "333"}});
  // A row of the same sent copy in the same table but for another box; it must not enter the total
  // of box 383.
  Movimiento(kEnviada, "F909MOVDA_IME", "328", 2, {{"SALDOFIN", "444"}});
  Pago(kTrabajo, "9", "200903", {{"SALUTI", "10"}});
  Pago(kEnviada, "9", "200903", {{"SALUTI", "20"}});
  Pago(kOtraEnviada, "9", "200903", {{"SALUTI", "30"}});
  Casilla(kTrabajo, "203", "5");
  Casilla(kEnviada, "203", "6");
  Casilla(kTrabajo, "520", "1");
  Casilla(kEnviada, "520", "2");
  Casilla(kOtraEnviada, "520", "3");
  Casilla(kEnviada, "881", "-9");
  struct Caso {
    ClaveDeclaracion clave;
    std::string movimiento, pago, caja203, caja520, caja881;
  };
  // The second sent copy has rows but no case: its 333, 30 and 3 are there to show up if the
  // copy's number were ignored. The empty text for box 881 stands for sixteen blanks, as the
  // working declaration has no such row.
  const Caso casos[] = {{kTrabajo, "111", "10", "5", "1", ""}, {kEnviada, "222", "20", "6", "2", "-9"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave.Historica());
    EXPECT_EQ(En(Asistente(c.clave, "383").documento, 21, 7550, 14120), std::vector<std::string>{Derecha(c.movimiento, 19)});
    EXPECT_EQ(En(Asistente(c.clave, "131").documento, 21, 1300, 1970), std::vector<std::string>{Derecha(c.pago, 14)});
    EXPECT_EQ(En(Asistente(c.clave, "128").documento, 21, 9000, 13310), std::vector<std::string>{Derecha(c.caja203, 16)});
    const Salida a = AdicDeduc(c.clave);
    EXPECT_EQ(En(a.documento, 10, 9000, 890), std::vector<std::string>{Derecha(c.caja520, 16)});
    // Page C is sheet 12 here, since without lists it follows page B at 11 directly.
    EXPECT_EQ(En(a.documento, 12, 5150, 890), std::vector<std::string>{Derecha(c.caja881, 16)});
  }
}

TEST_F(PaginasAsistenteTest, AdditionsAndDeductionsFromTheFreshPageThroughPageD) {
  // 519 is no sub-box.
  for (auto [casilla, valor] : std::initializer_list<std::pair<const char*, const char*>>{
           {"520", "1000"}, {"538", "-200.5"}, {"590", "3"}, {"546", "ABC"}, {"551", "40"}, {"552", "50"},
           {"600", "7"}, {"554", "1,5"}, {"519", "99999"}, {"881", "-100"}, {"882", "30"}, {"893", "x"},
           {"885", "12.5"}, {"108", "-800"}, {"430", "-5"}, {"438", "6"}})
    Casilla(kTrabajo, casilla, valor);
  std::vector<std::pair<int, int>> llamadas;
  // Stands in for the lists of boxes 103 and 105. It gets the last sheet used and must return the
  // last one it took: 11 becomes 13, then 13 becomes 14, so page C starts at 15. It writes no
  // lines, hence sheets 12 to 14 are missing from the model and the breaks counted are those
  // before B, C and D.
  const Salida s = AdicDeduc(kTrabajo, 10, [&](int casilla, std::int16_t hoja) -> std::int16_t {
    llamadas.emplace_back(casilla, hoja);
    return static_cast<std::int16_t>(hoja + (casilla == 103 ? 2 : 1));
  });
  const Documento& d = s.documento;
  // Page A is the page begun by the caller; B follows a break; the lists take 12 and 13, 14;
  // C and D come after them.
  EXPECT_EQ(llamadas, (std::vector<std::pair<int, int>>{{103, 11}, {105, 13}}));
  EXPECT_EQ(s.ultima, 16);
  EXPECT_EQ(std::count(s.lineas.begin(), s.lineas.end(), "pNuevaHoja"), 3);
  EXPECT_NE(s.lineas.front(), "pNuevaHoja");
  std::vector<int> hojas;
  for (const auto& [h, e] : d.PorPagina()) hojas.push_back(h);
  EXPECT_EQ(hojas, (std::vector<int>{10, 11, 15, 16}));

  const Elemento* i = Texto(d, 10, "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)");
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->y, 350);
  EXPECT_EQ(i->tamano, 9);
  EXPECT_EQ(En(d, 10, 300, 13850), std::vector<std::string>{"Provisiones por deudas de cobranza dudosa que incumplen con "});
  EXPECT_EQ(En(d, 10, 300, 14660), std::vector<std::string>{"Imp. a la Renta e Inc. f) del Artículo 21 del Reglamento"});
  EXPECT_EQ(En(d, 10, 9000, 890), std::vector<std::string>{Derecha("1,000", 16)});
  // -200.5 is rounded away from zero and keeps its sign here; page D puts negative boxes in
  // parentheses instead.
  EXPECT_EQ(En(d, 10, 9000, 13850), std::vector<std::string>{Derecha("-201", 16)});
  EXPECT_EQ(MasBajo(d, 10), 14880);
  // Page B: the heading again, 539 first, 590 before "Otros".
  EXPECT_EQ(En(d, 11, 9400, 350), std::vector<std::string>{"    Monto"});
  EXPECT_EQ(En(d, 11, 300, 620), std::vector<std::string>{"Exceso de remuneraciones al Directorio(6% de la "});
  EXPECT_EQ(En(d, 11, 9000, 6020), std::vector<std::string>{Derecha("3", 16)});
  EXPECT_EQ(En(d, 11, 300, 6560), std::vector<std::string>{"Otros"});
  EXPECT_EQ(En(d, 11, 9000, 6560), std::vector<std::string>{Derecha("ABC", 16)});
  EXPECT_EQ(En(d, 11, 300, 7100), std::vector<std::string>{"TOTAL ADICIONES"});
  EXPECT_EQ(En(d, 11, 9000, 7100), std::vector<std::string>{Derecha("802", 16)});
  const Elemento* ii = Texto(d, 11, "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)");
  ASSERT_NE(ii, nullptr);
  EXPECT_EQ(ii->y, 7910);
  EXPECT_EQ(En(d, 11, 300, 8450), std::vector<std::string>{"Depreciaciones de activo fijo."});
  EXPECT_EQ(En(d, 11, 9000, 11960), std::vector<std::string>{Derecha("40", 16)});
  EXPECT_EQ(En(d, 11, 9000, 12500), std::vector<std::string>{Derecha("50", 16)});
  EXPECT_EQ(En(d, 11, 9000, 13850), std::vector<std::string>{Derecha("7", 16)});
  EXPECT_EQ(En(d, 11, 9000, 14390), std::vector<std::string>{Derecha("1,5", 16)});
  EXPECT_EQ(En(d, 11, 9000, 14660), std::vector<std::string>{Derecha("98", 16)});
  EXPECT_EQ(MasBajo(d, 11), 14880);
  // Page C: the years' balances with their signs, the total's absolute value, box 108's.
  EXPECT_EQ(En(d, 15, 300, 350).size(), 1u);
  EXPECT_EQ(En(d, 15, 5150, 890), std::vector<std::string>{Derecha("-100", 16)});
  EXPECT_EQ(En(d, 15, 8100, 890), std::vector<std::string>{Derecha("13", 16)});
  EXPECT_EQ(En(d, 15, 5150, 2510), std::vector<std::string>{Derecha("x", 16)});
  EXPECT_EQ(En(d, 15, 5150, 1430), std::vector<std::string>{std::string(16, ' ')});
  EXPECT_EQ(En(d, 15, 5150, 2780), std::vector<std::string>{Derecha("70", 16)});
  EXPECT_EQ(En(d, 15, 8100, 2780), std::vector<std::string>{Derecha("800", 16)});
  // Page D: nine box rows, a negative one in parentheses 17 wide, the last frame at 3540.
  EXPECT_EQ(En(d, 16, 6050, 620), std::vector<std::string>{"430"});
  // The extra place holds the closing parenthesis, so the last digit stays in the 16th place, in
  // line with the positive amounts below.
  EXPECT_EQ(En(d, 16, 6500, 620), std::vector<std::string>{Derecha("(5)", 17)});
  EXPECT_EQ(En(d, 16, 6500, 3320), std::vector<std::string>{Derecha("6", 16)});
  EXPECT_EQ(En(d, 16, 300, 1160), std::vector<std::string>{"VII.- ASISTENTE DE LA CASILLA 477 (Enajen. de val. y bienes del act. f.)"});
  EXPECT_EQ(MasBajo(d, 16), 3540);
}

TEST_F(PaginasAsistenteTest, NoSubBoxesBlankAmountsAndZeroTotalsBox108ByItsText) {
  // Box 108 is stored as each value in turn. No row and a blank text both print 0, while a text
  // that is no number prints no item at all, unlike the sub-boxes, which print such a text as it
  // stands.
  struct Caso {
    jet::Value caja108;
    std::vector<std::string> total108;
  };
  const Caso casos[] = {{jet::Value(), {Derecha("0", 16)}}, {"  ", {Derecha("0", 16)}}, {"ABC", {}}, {"1500", {Derecha("1,500", 16)}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja108.toText());
    // Removes the row of the case before, so each case sees its own box 108 or none.
    db_->Execute("DELETE FROM DET");
    if (!c.caja108.isNull()) Casilla(kTrabajo, "108", c.caja108);
    const Salida s = AdicDeduc(kTrabajo);
    EXPECT_EQ(s.ultima, 13);
    // With no rows an amount cell is sixteen blanks, while the totals checked below still print 0.
    EXPECT_EQ(En(s.documento, 10, 9000, 890), std::vector<std::string>{std::string(16, ' ')});
    EXPECT_EQ(En(s.documento, 11, 9000, 7100), std::vector<std::string>{Derecha("0", 16)});
    EXPECT_EQ(En(s.documento, 11, 9000, 14660), std::vector<std::string>{Derecha("0", 16)});
    EXPECT_EQ(En(s.documento, 12, 5150, 2780), std::vector<std::string>{Derecha("0", 16)});
    EXPECT_EQ(En(s.documento, 12, 8100, 2780), c.total108);
  }
}

TEST_F(PaginasAsistenteTest, ADatabaseErrorEndsThePageAfterWhatWasWritten) {
  // The context does not need this table: it is loaded before the page begins, and the page break
  // expected below shows that loading went through.
  db_->Execute("DROP TABLE F909MOV_IME");
  Salida s;
  printing::Escritor e([&](std::string_view l) { s.lineas.emplace_back(l); });
  EXPECT_THROW(printing::pAsistente(e, *db_, Contexto(kTrabajo), "317", false, 20), jet::Error);
  // The break is written before the movement rows are read, so it is already out when the error
  // leaves pAsistente; lines handed over before the throw are not taken back.
  EXPECT_EQ(s.lineas, std::vector<std::string>{"pNuevaHoja"});
}

// The factor comes as text and is multiplied as a decimal, with the rounding done once on the
// exact product.
TEST(PagadoPorFactorTest, ExactDecimalsRoundHalfAwayFromZero) {
  struct Caso {
    std::int64_t pagado;
    const char* factor;
    std::int64_t esperado;
  };
  // The halves decide the rounding: 10 x 0.05 = 0.5 gives 1, 10 x 0.04 = 0.4 gives 0, and 10000 x
  // 0.00005 = 0.5 gives 1. An empty factor or one that is no number gives 0; an exponent and
  // blanks around the number are accepted.
  const Caso casos[] = {
      {1000, "1.15", 1150},   {333, "1.5", 500},        {-333, "1.5", -500}, {10, "0.05", 1},     {10, "0.04", 0},
      {1, "0.00005", 0},      {10000, "0.00005", 1},    {100, "-1.25", -125}, {3, "1", 3},         {5, "", 0},
      {5, "ABC", 0},          {1000000000000, "1.0001", 1000100000000},     {7, "1E+1", 70},     {2, " 2.5 ", 5},
      {100, "1.005", 101},  // 100.49999... in binary floating point
  };
  for (const Caso& c : casos) EXPECT_EQ(printing::PagadoPorFactor(c.pagado, c.factor), c.esperado) << c.pagado << " x " << c.factor;
}

}  // namespace
