// The complementary page, the register lists and the lists behind single boxes, written through
// the report file's writer over a family database and read back into the page model.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clave_declaracion.h"
#include "contexto_declaracion.h"
#include "database.h"
#include "descripciones.h"
#include "documento.h"
#include "escritor.h"
#include "family_fixture.h"
#include "filas_declaracion.h"
#include "lector.h"
#include "listas_declaracion.h"
#include "plantilla.h"

namespace {

using esquema::ClaveDeclaracion;
using printing::Clase;
using printing::Documento;
using printing::Elemento;
using printing::ListasConFilas;

// The expected cells carry their padding blanks, n being the width they are aligned to. L and R
// use the printing module's own Alinea, so these tests rely on it and do not prove it.
std::string L(const std::string& t, int n) { return printing::Alinea(t, n, printing::Alineacion::Izquierda); }
std::string R(const std::string& t, int n) { return printing::Alinea(t, n, printing::Alineacion::Derecha); }

// The outcome of one run: documento is the page model made from the lines, lineas keeps them raw
// for checks on page breaks and tags, and ultima is the page number that the writing function
// returned.
struct Hojas {
  Documento documento;
  std::vector<std::string> lineas;
  std::int16_t ultima = 0;
};

// Runs paginas with an Escritor whose sink keeps each line and passes it at once to LeeLinea. The
// tests can then ask for texts and frames by page and position, without knowing the commands that
// put them there.
Hojas Escribe(const std::function<std::int16_t(printing::Comandos&)>& paginas) {
  Hojas h;
  printing::Escritor escritor([&](std::string_view l) {
    // Copied into a string, since a string_view does not own its characters.
    h.lineas.emplace_back(l);
    printing::LeeLinea(l, h.documento);
  });
  h.ultima = paginas(escritor);
  return h;
}

const std::vector<Elemento>& Pagina(const Documento& d, int pagina) {
  // Static so that it can be returned by reference. A page that does not exist therefore looks the
  // same as one without items; tests that need the page to exist look for a text on it.
  static const std::vector<Elemento> kNinguno;
  const auto it = d.PorPagina().find(static_cast<std::int16_t>(pagina));
  return it == d.PorPagina().end() ? kNinguno : it->second;
}

// An item as "text @x,y", or a frame as "[x1 y1 x2 y2]".
std::string Cosa(const Elemento& e) {
  if (e.clase == Clase::Texto) return e.texto + " @" + std::to_string(e.x) + "," + std::to_string(e.y);
  return "[" + std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.x2) + " " + std::to_string(e.y2) +
         "]";
}

// The texts of a page's line y, as written.
std::vector<std::string> Linea(const Documento& d, int pagina, int y) {
  // Keeps the page's order and does not sort, so comparing a line with its expected cells also
  // checks the order in which they come. A cell that is not written at all shows as a shorter
  // list.
  std::vector<std::string> v;
  for (const Elemento& e : Pagina(d, pagina))
    if (e.clase == Clase::Texto && e.y == y) v.push_back(Cosa(e));
  return v;
}

// Compares the whole text, padding blanks included, and returns the first match or nullptr. The
// pointer leads into the document, so the Hojas it came from must outlive it.
const Elemento* Texto(const Documento& d, int pagina, const std::string& texto) {
  for (const Elemento& e : Pagina(d, pagina))
    if (e.clase == Clase::Texto && e.texto == texto) return &e;
  return nullptr;
}

// The y of a page's first text that reads `texto`; -1 when there is none.
int YDe(const Documento& d, int pagina, const std::string& texto) {
  const Elemento* e = Texto(d, pagina, texto);
  return e ? e->y : -1;
}

// The y of every text at x on a page.
std::vector<int> Ys(const Documento& d, int pagina, int x) {
  // Counts the rows of a list by one of its columns. A column title that starts at the same x is
  // included, which is why some tests take one off the size.
  std::vector<int> v;
  for (const Elemento& e : Pagina(d, pagina))
    if (e.clase == Clase::Texto && e.x == x) v.push_back(e.y);
  return v;
}

vb::Date Dia(int a, int m, int d) { return vb::Date{a, m, d}; }

// Each test has its own database and a context with the working key and empty boxes; a test that
// wants a sent copy replaces c_.clave. The flags of ListasConFilas decide which lists are written,
// not the rows in the tables: a flag set over an empty table still gives a page.
class Listas : public ::testing::Test {
 protected:
  void SetUp() override { c_.clave = clave_; }
  // Rows desde .. desde + n - 1 of a table of the declaration (or of `clave`).
  void Filas(const std::string& tabla, int desde, int n, const std::map<std::string, jet::Value>& valores = {}) {
    testutils::InsertaFilas(*db_, clave_.Tabla(tabla), clave_, desde, n, valores);
  }
  // The argument hoja is the last page already used, so the first list lands on the page after it:
  // page 5 by default.
  Hojas Listado(const ListasConFilas& hay, std::int16_t hoja = 4) {
    return Escribe([&](printing::Comandos& k) { return printing::EscribeListasAnexos(k, *db_, c_, hay, hoja); });
  }
  // Takes a pointer to member so that the case tables below can name the flag they want. It relies
  // on the flags being false in a fresh ListasConFilas.
  static ListasConFilas Solo(bool ListasConFilas::*bandera) {
    ListasConFilas hay;
    hay.*bandera = true;
    return hay;
  }

  // The order matters: db_ is opened from fx_ and, members being destroyed in reverse, goes before
  // it.
  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
  std::unique_ptr<jet::Database> db_ = fx_.Open();
  // A quote in the taxpayer number reaches the database as a value, never as SQL.
  ClaveDeclaracion clave_ = ClaveDeclaracion::Trabajo("20100'77", "2009", "0917");
  printing::ContextoDeclaracion c_;
};

// ---- The complementary page ------------------------------------------------------------

using HojaComplementaria = Listas;

// The items of row r of a page (frame tops 300 + 270 r).
std::vector<std::string> Fila(const Documento& d, int pagina, int r) {
  // A row owns the y values from its frame's top up to the next row's top: row 2 holds 840 to
  // 1109. Sorting leaves the order of writing out of the comparison, so the expected items go
  // through Ordenadas.
  std::vector<std::string> v;
  for (const Elemento& e : Pagina(d, pagina))
    if (e.y >= 300 + 270 * r && e.y < 300 + 270 * (r + 1)) v.push_back(Cosa(e));
  std::sort(v.begin(), v.end());
  return v;
}
std::vector<std::string> Ordenadas(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(HojaComplementaria, RowsByKindWithTheirSpecialValues) {
  const std::string t = "[150 ", cell = "[8900 ";
  // The frame of row r, 270 high: for row 2 from 150 to 11000 this is "[150 840 11000 1110]".
  auto marco = [](int r, int x1, int x2) {
    return "[" + std::to_string(x1) + " " + std::to_string(300 + 270 * r) + " " + std::to_string(x2) + " " +
           std::to_string(570 + 270 * r) + "]";
  };
  // A text of row r sits 50 below the top of its frame: row 2 is at y 890.
  auto en = [](const std::string& s, int x, int r) { return s + " @" + std::to_string(x) + "," + std::to_string(350 + 270 * r); };
  struct Caso {
    int casilla;
    const char* valor;
    int fila;
    std::vector<std::string> items;
  };
  const std::string etq239 = "Fecha de reorganización";
  // The label's frame spans the whole width, the box number has a cell from 8500 to 8900 on the
  // rows that show one, and the value a cell from 8900 to 11000. Names start at 8950, other values
  // at 9000. Among the yes-or-no rows, "1" prints SI while "2" and an empty box print NO. Box 239
  // turns 20090315 into 15/03/2009, and box 209 pads a single digit to "05" but leaves "Z" alone.
  const Caso casos[] = {
      {822, "1", 2, {en("¿Cuenta con concesiones mineras de labor general o transporte minero?", 300, 2), marco(2, 150, 11000),
                     en(R("SI", 16), 9000, 2), marco(2, 8900, 11000)}},
      {822, "2", 2, {en("¿Cuenta con concesiones mineras de labor general o transporte minero?", 300, 2), marco(2, 150, 11000),
                     en(R("NO", 16), 9000, 2), marco(2, 8900, 11000)}},
      {228, "7", 3, {en("Cantidad de concesiones y otras actividades sin convenio de estabilidad", 300, 3),
                     marco(3, 150, 11000), en("228", 8550, 3), marco(3, 8500, 8900), en(R("7", 16), 9000, 3),
                     marco(3, 8900, 11000)}},
      {233, "02", 12, {en("Tipo de reorganización", 300, 12), marco(12, 150, 11000), en("233", 8550, 12),
                       marco(12, 8500, 8900), en(R("02", 16), 9000, 12), marco(12, 8900, 11000)}},
      {239, "20090315", 13, {en(etq239, 300, 13), marco(13, 150, 11000), en("239", 8550, 13), marco(13, 8500, 8900),
                             en(R("15/03/2009", 16), 9000, 13), marco(13, 8900, 11000)}},
      // An empty box 239: no value item, the value's cell all the same.
      {239, "", 13, {en(etq239, 300, 13), marco(13, 150, 11000), en("239", 8550, 13), marco(13, 8500, 8900),
                     marco(13, 8900, 11000)}},
      {828, "", 19, {en("Los pagos del ITAN son utilizados como crédito", 300, 19), marco(19, 150, 11000),
                     en(R("NO", 16), 9000, 19), marco(19, 8900, 11000)}},
      {815, "QUISPE HUAMAN", 23, {en("Apellidos", 300, 23), marco(23, 150, 11000), en(R("QUISPE HUAMAN", 16), 8950, 23),
                                  marco(23, 8900, 11000)}},
      {814, "ROSA", 24, {en("Nombres", 300, 24), marco(24, 150, 11000), en(R("ROSA", 16), 8950, 24), marco(24, 8900, 11000)}},
      {209, "5", 25, {en("Código de zona de la colegiatura o registro", 300, 25), marco(25, 150, 11000), en("209", 8550, 25),
                      marco(25, 8500, 8900), en(R("05", 16), 9000, 25), marco(25, 8900, 11000)}},
      {209, "12", 25, {en("Código de zona de la colegiatura o registro", 300, 25), marco(25, 150, 11000),
                       en("209", 8550, 25), marco(25, 8500, 8900), en(R("12", 16), 9000, 25), marco(25, 8900, 11000)}},
      {209, "Z", 25, {en("Código de zona de la colegiatura o registro", 300, 25), marco(25, 150, 11000),
                      en("209", 8550, 25), marco(25, 8500, 8900), en(R("Z", 16), 9000, 25), marco(25, 8900, 11000)}},
      {817, "PEREZ", 32, {en("Apellidos", 300, 32), marco(32, 150, 11000), en(R("PEREZ", 16), 8950, 32), marco(32, 8900, 11000)}},
      {818, "JUAN", 33, {en("Nombres", 300, 33), marco(33, 150, 11000), en(R("JUAN", 16), 8950, 33), marco(33, 8900, 11000)}},
      // Box 662 as stored, not as an answer.
      {662, "1", 36, {en("Arrastre de pérdidas del ejercicio 2009", 300, 36), marco(36, 150, 11000),
                      en(R("1", 16), 9000, 36), marco(36, 8900, 11000)}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.casilla) + "=" + k.valor);
    // A fresh copy for each case, so a box filled by one case is empty again in the next. The page
    // never depends on more than one filled box at a time here.
    printing::ContextoDeclaracion c = c_;
    // The box number is itself the index into casillas.
    c.casillas[static_cast<std::size_t>(k.casilla)] = k.valor;
    const Hojas h = Escribe([&](printing::Comandos& x) { return printing::EscribeHojaComplementaria(x, *db_, c, {}, 3); });
    EXPECT_EQ(Fila(h.documento, 4, k.fila), Ordenadas(k.items));
  }
  // Now with all boxes empty: the rows, titles and frames checked below must be there whatever the
  // declaration holds.
  const Hojas h = Escribe([&](printing::Comandos& x) { return printing::EscribeHojaComplementaria(x, *db_, c_, {}, 3); });
  const Documento& d = h.documento;
  // Every row from 300 to 10290, each with its frame; the page is begun by a break.
  EXPECT_EQ(h.lineas.front(), "pNuevaHoja");
  // The labels and titles start at x 300, one in each of the rows 0 to 36; the last is at 350 +
  // 9720 = 10070.
  EXPECT_EQ(Ys(d, 4, 300).size(), 37u);
  EXPECT_EQ(Ys(d, 4, 300).back(), 350 + 270 * 36);
  int filas = 0;
  // Only the full-width frames are counted. The cells for box numbers and values start further
  // right, at 8500 and 8900, and do not match.
  for (const Elemento& e : Pagina(d, 4)) filas += e.clase == Clase::Rectangulo && e.x == 150 && e.x2 == 11000;
  EXPECT_EQ(filas, 37);
  struct Titulo {
    const char* texto;
    int fila;
    bool negrita;
    int tamano;
  };
  // Titles take up a row like any label, so their place follows from the row number: ITAN in row
  // 15 is at 350 + 4050 = 4400.
  for (const Titulo& k : {Titulo{"MINERIA E HIDROCARBUROS", 0, true, 8}, Titulo{"Hidrocarburos Ley 26221", 5, true, 8},
                          Titulo{"ITAN", 15, true, 8}, Titulo{"7.-  INFORMACION COMPLEMENTARIA", 20, true, 9},
                          Titulo{"INFORMACION GENERAL", 21, true, 8}, Titulo{"Datos del Contador", 22, false, 8},
                          Titulo{"Datos del Representante Legal", 29, true, 8},
                          Titulo{"Instrumentos financieros derivados", 34, true, 8}}) {
    const Elemento* e = Texto(d, 4, k.texto);
    // Stops here when the title is not found, because the lines below dereference the pointer.
    ASSERT_NE(e, nullptr) << k.texto;
    EXPECT_EQ(e->y, 350 + 270 * k.fila) << k.texto;
    EXPECT_EQ(e->negrita, k.negrita) << k.texto;
    EXPECT_EQ(e->tamano, k.tamano) << k.texto;
  }
  // The boxes' numbers top to bottom: no number on the name rows.
  std::vector<std::string> cajas;
  for (const Elemento& e : Pagina(d, 4))
    if (e.x == 8550) cajas.push_back(e.texto);
  EXPECT_EQ(cajas, (std::vector<std::string>{"228", "238", "275", "276", "277", "233", "239", "278", "209", "208", "211",
                                             "212", "225", "226"}));
  // No list has its flag: nothing after the page.
  EXPECT_EQ(h.ultima, 4);
  EXPECT_EQ(d.PorPagina().size(), 1u);
}

TEST_F(HojaComplementaria, FollowsTheLastPageWritten) {
  for (const std::int16_t hoja : {3, 4, 6}) {
    // The last argument is the last page in use, and the function returns the page it ended on:
    // given 6 it writes page 7 and returns 7. A page number fixed in the code would pass for one
    // of these starts only.
    const Hojas h = Escribe([&](printing::Comandos& x) { return printing::EscribeHojaComplementaria(x, *db_, c_, {}, hoja); });
    EXPECT_EQ(h.ultima, hoja + 1);
    ASSERT_NE(Texto(h.documento, hoja + 1, "MINERIA E HIDROCARBUROS"), nullptr) << hoja;
  }
}

// ---- The fifty-row lists: each descriptor against its column table --------------------

struct Columnas {
  const char* lista;
  // Names the one flag to set, so a single loop can drive lists that are switched on by different
  // members.
  bool ListasConFilas::*bandera;
  const char* tabla;
  std::map<std::string, jet::Value> valores;
  std::vector<std::string> fila;  // the row's items at y 890, as written
  const char* titulo;
  int cajas;    // the header's frames
  int derecha;  // the right edge of the widest
};

// The first row's line: the header's two lines are at 350 and 620, and the rows go on from there
// in steps of 270.
std::string A(const std::string& t, int x) { return t + " @" + std::to_string(x) + ",890"; }

TEST_F(Listas, EachListPrintsItsColumnsAsItsTableSays) {
  // Width, cut and number format belong to the column. Names are cut to 23 characters in desuso,
  // 25 in socios and 30 in regalías; in mermas to 20 and then padded to 23. Amounts are grouped by
  // thousands, with two decimals in pérdidas and regalías and none in desuso, desmedros and
  // alquileres. A zero prints .00 in pérdidas but blanks in mermas. Dates padded to 11 have their
  // blank on the right in desuso and on the left in the operaciones lists.
  const Columnas casos[] = {
      {"desuso", &ListasConFilas::desuso, "F915DESUSO",
       {{"COD_ACTIVO", "2"}, {"NUM_INF_TECNICO", "INF-7"}, {"FEC_INF_TECNICO", Dia(2009, 5, 4)}, {"TIP_DOCUMENTO", 6},
        {"NUM_DOCUMENTO", "20500000001"}, {"DES_NOM_RAZON", "PERITO TASADOR DE BIENES MUEBLES"},
        {"NUM_COLEGIATURA", "C-1"}, {"MTO_BIEN", "1500"}, {"FEC_DESUSO", Dia(2009, 6, 30)}},
       {A("2. Vehículos de Transporte ter", 190), A(L("INF-7", 15), 3500), A("04/05/2009 ", 4900), A(L("RUC", 12), 6350),
        A(L("20500000001", 15), 7600), A("PERITO TASADOR DE BIENE", 9300), A(L("C-1", 15), 12200),
        A(R("1,500", 15), 13750), A("30/06/2009 ", 15500)},
       "DESUSO U OBSCELECENCIA", 9, 16600},
      {"pérdidas", &ListasConFilas::perdidasExtra, "F909PEREXTRA",
       {{"FEC_PERD_EXTRA", Dia(2009, 2, 3)}, {"IND_PERD_CUB", "1"}, {"IND_HECH_INUT", "0"}, {"IND_HECH_DELIC", "X"},
        {"FEC_RES_JUDIC", Dia(2009, 3, 4)}, {"IND_IDENT_JUZ", "2"}, {"MTO_CASO_FORT", "1234.5"}, {"MTO_DEL_COMET", "0"}},
       {A(L("03/02/2009", 12), 190), A(L("SI", 8), 1400), A(L("NO", 8), 2300), A(L("", 8), 3300),
        A(L("04/03/2009", 23), 4400), A(L("Juzgado Penal", 15), 5700), A(R("1,234.50", 18), 7500), A(R(".00", 18), 9200)},
       "DETALLE DE PERDIDAS EXTRAORDINARIAS", 8, 11200},
      {"socios", &ListasConFilas::socios, "F909SOCIOS",
       {{"TIPO_SOCIO", "03"}, {"TIPO_DOC_SOCIO", 1}, {"NRO_DOC_SOCIO", "40000001"},
        {"DES_NOM_RAZON", "SOCIO CON UN NOMBRE MUY LARGO DE VERDAD"}, {"FEC_NAC_SOCIO", Dia(1970, 1, 2)},
        {"COD_PAIS", "ES"}, {"PORCENTAJE", "12.5"}, {"FEC_COSNT_SOCIO", Dia(2001, 2, 3)}},
       {A(L("PN No Dom.", 12), 190), A(L("DNI", 12), 1400), A(L("40000001", 15), 2700),
        A("SOCIO CON UN NOMBRE MUY L", 4200), A("02/01/1970 ", 6700), A(L("ESPAÑA", 17), 8000), A(" 12.5", 9500),
        A(" 03/02/2001", 10050)},
       "REGISTRO DE PRINCIPALES SOCIOS", 8, 11200},
      {"mermas", &ListasConFilas::mermas, "F909MERMAS",
       {{"IND_INF_TECNICO", 2}, {"NUM_INF_TECNICO", "INF-9"}, {"FEC_INF_TECNICO", Dia(2009, 4, 5)}, {"TIP_DOCUMENTO", 99},
        {"NUM_DOCUMENTO", "X1"}, {"DES_NOM_RAZON", "ORGANISMO TECNICO COMPETENTE"}, {"NUM_COLEGIATURA", ""},
        {"MTO_MERMA", "0"}},
       {A(L("2", 5), 190), A(L("INF-9", 15), 500), A("05/04/2009 ", 2000), A(L("CONSOLIDADO", 12), 3100),
        A(L("X1", 15), 4350), A(L("ORGANISMO TECNICO CO", 23), 5850), A(L("", 15), 8100), A(R("", 18), 9400)},
       "DETALLE DE MERMAS", 8, 11200},
      {"desmedros", &ListasConFilas::desmedros, "F909DESMEDROS",
       {{"IND_DESTRUCCION", 1}, {"TIP_DOCUMENTO", 0}, {"NUM_DOCUMENTO", "N-5"}, {"DES_APE_NOM", "NOTARIO"},
        {"ID_JUZG_PAZ", "JUZGADO PAZ DE LIMA"}, {"FEC_COM_KOBAL", Dia(2009, 7, 8)}, {"FEC_DESTRUCCION", Dia(2009, 8, 9)},
        {"MTO_DESMEDRO", "-25000"}},
       {A(L("1", 5), 190), A(L("OTROS", 12), 900), A(L("N-5", 15), 2050), A(L("NOTARIO", 23), 3600),
        A("JUZGADO PAZ DE ", 5800), A("08/07/2009 ", 7450), A("09/08/2009 ", 8600), A(R("-25,000", 18), 9300)},
       "DETALLE DE DESMEDROS", 8, 11200},
      {"regalías", &ListasConFilas::regalias, "F909REGALIAS",
       {{"FEC_CONTRATO", Dia(2009, 9, 10)}, {"TIP_DOCUMENTO", 6}, {"NUM_DOCUMENTO", "20900000001"},
        {"DES_APE_NOM", "AUTOR DE UNA OBRA CON UN NOMBRE LARGO"}, {"MTO_REGALIA", "900"}},
       {A("10/09/2009 ", 190), A(L("RUC", 12), 1900), A(L("20900000001", 15), 3300),
        A("AUTOR DE UNA OBRA CON UN NOMBR", 5800), A(R("900.00", 18), 9300)},
       "REGALIAS A BENEFICIARIOS DOMICILIADOS", 5, 11200},
      {"operaciones 1", &ListasConFilas::operFin1, "F915OPERFIN",
       {{"IND_TIPO_OPER", 1}, {"IND_PLAZO", "1"}, {"TIP_DOCUMENTO", 6}, {"NUM_DOCUMENTO", "20110000001"},
        {"DES_NOM_RAZON", "FONDO"}, {"FEC_INI_CONTRATO", Dia(2009, 1, 2)}, {"FEC_FIN_CONTRATO", Dia(2010, 12, 21)}},
       {A(L("RUC", 12), 190), A(L("20110000001", 15), 1400), A(L("FONDO", 23), 3000), A("SI", 7400),
        A(" 02/01/2009", 9300), A(" 21/12/2010", 11950)},
       "OPERACIONES FINANCIERAS QUE LE HAN ADMINISTRADO", 6, 14500},
      {"operaciones 2", &ListasConFilas::operFin2, "F915OPERFIN",
       {{"IND_TIPO_OPER", 2}, {"IND_PLAZO", "0"}, {"TIP_DOCUMENTO", 7}, {"NUM_DOCUMENTO", "P-1"},
        {"DES_NOM_RAZON", "TERCERO"}, {"FEC_INI_CONTRATO", Dia(2009, 1, 2)}, {"FEC_FIN_CONTRATO", Dia(2010, 12, 21)}},
       {A(L("PASAPORTE", 12), 190), A(L("P-1", 15), 1400), A(L("TERCERO", 23), 3000), A("NO", 7400),
        A(" 02/01/2009", 9300), A(" 21/12/2010", 11950)},
       "OPERACIONES FINANCIERAS ADMINISTRADAS A TERCEROS", 6, 14500},
      {"alquileres", &ListasConFilas::alquileres, "F909ALQUILER",
       {{"TIPO_DOC", 4}, {"NRO_DOC", "E-77"}, {"DES_NOM_RAZON", "ARRENDADOR"}, {"MTO_ALQUILER", "1234567"}},
       {A(L("ARRENDADOR", 43), 190), A(L("CARNET EXT.", 15), 5400), A(L("E-77", 17), 7300), A(R("1,234,567", 17), 9400)},
       "ALQUILERES PAGADOS", 5, 11200},
      {"reorganización", &ListasConFilas::reorganizacion, "F915REOEMP",
       {{"CASILLA", "278"}, {"NRO_RUC", "20130000001"}, {"DES_RAZON", "ABSORBIDA SAC"}},
       {A(L("20130000001", 15), 190), A(L("ABSORBIDA SAC", 45), 2000)}, "REORGANIZACIÓN DE SOCIEDADES", 3, 10500},
  };
  for (const Columnas& k : casos) {
    SCOPED_TRACE(k.lista);
    // The two lists of operations share a table. Without this, the second would also find the
    // foreign row that the first case added, which is of its own kind.
    db_->Execute("DELETE FROM " + std::string(k.tabla));
    Filas(k.tabla, 1, 1, k.valores);
    // A row of the other kind of operation, or of another box, is not this list's.
    if (std::string(k.tabla) == "F915OPERFIN") {
      auto otra = k.valores;
      // Swaps 1 and 2, so the added row is a proper row of the sister list and not merely one with
      // an unknown code.
      otra["IND_TIPO_OPER"] = k.valores.at("IND_TIPO_OPER").toDouble() == 1 ? 2 : 1;
      otra["NUM_DOCUMENTO"] = "AJENA";
      Filas(k.tabla, 2, 1, otra);
    }
    if (std::string(k.tabla) == "F915REOEMP") Filas(k.tabla, 2, 1, {{"CASILLA", "279"}, {"DES_RAZON", "AJENA"}});
    // With page 6 as the last one used, the list must be on page 7 and nowhere else.
    const Hojas h = Listado(Solo(k.bandera), 6);
    const Documento& d = h.documento;
    EXPECT_EQ(h.ultima, 7);
    EXPECT_EQ(h.lineas.front(), "pNuevaHoja");
    EXPECT_EQ(Linea(d, 7, 890), k.fila);
    // The second row's line, 890 + 270, has to be empty: the foreign row was left out.
    EXPECT_EQ(Linea(d, 7, 1160), std::vector<std::string>{});
    const Elemento* titulo = Texto(d, 7, k.titulo);
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->x, 250);
    EXPECT_EQ(titulo->y, 80);
    EXPECT_TRUE(titulo->negrita);
    int cajas = 0, derecha = 0;
    for (const Elemento& e : Pagina(d, 7))
      if (e.clase == Clase::Rectangulo) {
        // The header is a single band two lines high. This holds for all frames of the page, so a
        // frame drawn around a row would fail here.
        EXPECT_EQ(e.y, 300);
        EXPECT_EQ(e.y2, 840);
        ++cajas;
        derecha = std::max<int>(derecha, e.x2);
      }
    // Count and right edge together catch a column that was left out or given another width.
    EXPECT_EQ(cajas, k.cajas);
    EXPECT_EQ(derecha, k.derecha);
    // Column titles on the header's two lines only, never bold.
    for (const Elemento& e : Pagina(d, 7))
      if (e.clase == Clase::Texto && e.y < 890 && &e != titulo) {
        // The list's title at y 80 is left out of this check by its address. titulo points into
        // this same page, so the comparison works only while e is taken by reference.
        EXPECT_TRUE(e.y == 350 || e.y == 620) << e.texto;
        EXPECT_FALSE(e.negrita) << e.texto;
      }
  }
}

TEST_F(Listas, NullsPrintBlankOrNothingAndNeverStopTheReport) {
  struct Caso {
    const char* lista;
    bool ListasConFilas::*bandera;
    const char* tabla;
    std::map<std::string, jet::Value> valores;
    std::vector<std::string> fila;
  };
  // A default-constructed Value is the null of the database.
  const jet::Value n;
  // A null does one of two things, depending on the column: it writes a cell of blanks, or it
  // writes no item. The expected rows are exact, so both are checked: in the losses the two
  // amounts are gone and six items remain, while in mermas the null amount still gives 18 blanks.
  // Columns not named in valores are filled by InsertaFilas, which is where the "1" of a first row
  // comes from.
  const Caso casos[] = {
      // Losses: a missing amount writes no item; the loss date, once required, prints blank.
      {"pérdidas", &ListasConFilas::perdidasExtra, "F909PEREXTRA",
       {{"FEC_PERD_EXTRA", n}, {"IND_PERD_CUB", n}, {"IND_HECH_INUT", n}, {"IND_HECH_DELIC", n}, {"FEC_RES_JUDIC", n},
        {"IND_IDENT_JUZ", n}, {"MTO_CASO_FORT", n}, {"MTO_DEL_COMET", n}},
       {A(L("", 12), 190), A(L("", 8), 1400), A(L("", 8), 2300), A(L("", 8), 3300), A(L("", 23), 4400),
        A(L("", 15), 5700)}},
      {"mermas", &ListasConFilas::mermas, "F909MERMAS",
       {{"TIP_DOCUMENTO", 6}, {"FEC_INF_TECNICO", n}, {"DES_NOM_RAZON", n}, {"NUM_COLEGIATURA", n}, {"MTO_MERMA", n}},
       {A(L("1", 5), 190), A(L("1", 15), 500), A(L("", 11), 2000), A(L("RUC", 12), 3100), A(L("", 23), 5850),
        A(L("", 15), 8100), A(R("", 18), 9400)}},
      // The term answer prints "NO"; a missing end date writes nothing.
      {"operaciones", &ListasConFilas::operFin1, "F915OPERFIN",
       {{"IND_TIPO_OPER", 1}, {"IND_PLAZO", n}, {"TIP_DOCUMENTO", n}, {"DES_NOM_RAZON", n}, {"FEC_INI_CONTRATO", n},
        {"FEC_FIN_CONTRATO", n}},
       {A(L("", 12), 190), A(L("1", 15), 1400), A(L("", 23), 3000), A("NO", 7400), A(R("", 11), 9300)}},
      // A code no table knows prints blanks; a value that is no number prints as it is.
      {"alquileres", &ListasConFilas::alquileres, "F909ALQUILER",
       {{"TIPO_DOC", 55}, {"DES_NOM_RAZON", n}, {"MTO_ALQUILER", "mil"}},
       {A(L("", 43), 190), A(L("", 15), 5400), A(L("1", 17), 7300), A(R("mil", 17), 9400)}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.lista);
    // The table is not emptied first, as each of these cases uses a different one.
    Filas(k.tabla, 1, 1, k.valores);
    // With a null document number the mermas row has no item at x 4350: the cell is left out, not
    // printed blank.
    if (std::string(k.tabla) == "F909MERMAS") db_->Execute("UPDATE F909MERMAS SET num_documento = NULL");
    const Hojas h = Listado(Solo(k.bandera));
    EXPECT_EQ(Linea(h.documento, 5, 890), k.fila);
  }
}

TEST_F(Listas, APersonsNameWhenAReorganisedCompanyHasNone) {
  // A company name of blanks counts as none, and the person's name is put together as surnames,
  // comma, given names, with the blanks around " PEREZ " removed.
  Filas("F915REOEMP", 1, 1,
        {{"CASILLA", "278"}, {"DES_RAZON", "   "}, {"DES_APE_PAT", " PEREZ "}, {"DES_APE_MAT", "GOMEZ"}, {"DES_NOMBRES", "ANA"}});
  // An empty second surname keeps its separating blank, which leaves "LI , AO" with a blank before
  // the comma.
  Filas("F915REOEMP", 2, 1, {{"CASILLA", "278"}, {"DES_RAZON", jet::Value()}, {"DES_APE_PAT", "LI"}, {"DES_APE_MAT", ""},
                             {"DES_NOMBRES", "AO"}});
  const Hojas h = Listado(Solo(&ListasConFilas::reorganizacion));
  // Sixteen characters, more than the 15 to which a person's name is padded here, so this one
  // prints without blanks after it. The shorter name in the next row shows the padding.
  EXPECT_EQ(YDe(h.documento, 5, "PEREZ GOMEZ, ANA"), 890);
  EXPECT_EQ(YDe(h.documento, 5, L("LI , AO", 15)), 1160);
}

// ---- Pages, legends and the page index -------------------------------------------------

TEST_F(Listas, FiftyRowsAPageWithTheHeaderOnEachInTheTablesKeyOrder) {
  // The counts lie on both sides of a full page, where a break too early or too late would show.
  for (const int cuantas : {0, 1, 50, 51, 100, 101}) {
    SCOPED_TRACE(cuantas);
    db_->Execute("DELETE FROM F909ALQUILER");
    // Written last to first: printed by the key, document type and number.
    for (int i = cuantas; i >= 1; --i) {
      // Padded to three digits because document numbers are text: unpadded, "10" would sort before
      // "2" and the row numbers checked below would not follow the key.
      const std::string doc = std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
      Filas("F909ALQUILER", i, 1, {{"TIPO_DOC", 6}, {"NRO_DOC", doc}, {"DES_NOM_RAZON", "R" + std::to_string(i)}});
    }
    const Hojas h = Listado(Solo(&ListasConFilas::alquileres), 8);
    // Rounds up: 50 rows need one page and 51 need two. Without rows there is still one page, with
    // the title alone above an empty list.
    const int hojas = cuantas == 0 ? 1 : (cuantas + 49) / 50;
    EXPECT_EQ(h.ultima, 8 + hojas);
    EXPECT_EQ(std::count(h.lineas.begin(), h.lineas.end(), "pNuevaHoja"), hojas);
    int fila = 0;
    for (int p = 9; p <= 8 + hojas; ++p) {
      ASSERT_NE(Texto(h.documento, p, "ALQUILERES PAGADOS"), nullptr) << p;
      // No column title starts at x 190 in this list, so the texts found there are exactly the
      // rows.
      const std::vector<int> ys = Ys(h.documento, p, 190);
      const int enHoja = std::min(50, cuantas - fila);
      // Must stop the test on a wrong count, since front and back below need a list with something
      // in it.
      ASSERT_EQ(ys.size(), static_cast<std::size_t>(enHoja)) << p;
      if (enHoja > 0) {
        EXPECT_EQ(ys.front(), 890);
        // A full page ends at 890 + 270 * 49 = 14120.
        EXPECT_EQ(ys.back(), 890 + 270 * (enHoja - 1));
        // A later page goes on with the next row and neither repeats nor drops one: the second
        // page opens with R51.
        EXPECT_EQ(YDe(h.documento, p, L("R" + std::to_string(fila + 1), 43)), 890) << p;
      }
      fila += enHoja;
    }
  }
}

TEST_F(Listas, LegendsFollowTheLastRowOnItsPage) {
  struct Caso {
    bool ListasConFilas::*bandera;
    const char* tabla;
    int filas;
    int hoja;      // the legend's page
    int ultimaY;   // the text line its y counts from
    std::vector<std::string> leyenda;
  };
  const std::vector<std::string> mermas = {"Informe Técnico Elaborado por :",
                                           "1    Profesional Independiente competente y colegiado",
                                           "2    Organismo Técnico Competente"};
  const std::vector<std::string> desmedros = {"Destrucción efectuada ante :", "1    Notario Publico", "2    Juez de Paz"};
  // The legend starts 540 below the last line of text. Without rows that line is the header's
  // second, so it starts at 620 + 540 = 1160. After 50 rows it starts at 14660 on the same page,
  // without a break of its own. After 51 it is on the second page at 1430, below the single row
  // there, and not on the first.
  const Caso casos[] = {
      {&ListasConFilas::mermas, "F909MERMAS", 0, 5, 620, mermas},
      {&ListasConFilas::mermas, "F909MERMAS", 50, 5, 14120, mermas},
      {&ListasConFilas::desmedros, "F909DESMEDROS", 2, 5, 1160, desmedros},
      {&ListasConFilas::desmedros, "F909DESMEDROS", 51, 6, 890, desmedros},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.tabla) + " " + std::to_string(k.filas));
    // The cases share tables, so the rows of the one before have to go or they would be counted
    // with these.
    db_->Execute("DELETE FROM " + std::string(k.tabla));
    Filas(k.tabla, 1, k.filas);
    const Hojas h = Listado(Solo(k.bandera));
    // Checked before the texts: the page returned is the one with the legend, so the legend never
    // opens another page in these cases.
    EXPECT_EQ(h.ultima, k.hoja);
    for (std::size_t i = 0; i < 3; ++i) {
      const Elemento* e = Texto(h.documento, k.hoja, k.leyenda[i]);
      ASSERT_NE(e, nullptr) << k.leyenda[i];
      EXPECT_EQ(e->x, 190);
      EXPECT_EQ(e->y, k.ultimaY + 540 + 270 * static_cast<int>(i));
      EXPECT_FALSE(e->negrita);
    }
  }
}

TEST_F(Listas, NonDomiciledTwoLinesARowTwentyThreeThenTwentyFourAPageAndTheTotal) {
  // The first page holds 23 rows and the later ones 24, so 23 and 47 fill their last page exactly
  // and 24 and 48 start a new one with a single row.
  for (const int cuantas : {0, 23, 24, 47, 48}) {
    SCOPED_TRACE(cuantas);
    // Emptied for each count. The names written next run from B101 up, all of the same length, so
    // their order as text is also their order as numbers.
    db_->Execute("DELETE FROM F909NODOMIC");
    // Written Z to A: printed by the beneficiary.
    for (int i = cuantas; i >= 1; --i)
      Filas("F909NODOMIC", i, 1, {{"BENEFICIARIO", "B" + std::to_string(100 + i)}, {"NO_RETENCION", "10"}});
    const Hojas h = Listado(Solo(&ListasConFilas::noDomiciliados));
    // Whole division by 24 fits a first page that is one row shorter: 23 gives 1 page, 24 and 47
    // give 2, 48 gives 3. No rows give 1 page, for the title and the total.
    const int hojas = cuantas / 24 + 1;
    EXPECT_EQ(h.ultima, 4 + hojas);
    EXPECT_EQ(std::count(h.lineas.begin(), h.lineas.end(), "pNuevaHoja"), hojas);
    ASSERT_NE(Texto(h.documento, 5, "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE"), nullptr);
    EXPECT_EQ(YDe(h.documento, 5, "Beneficiario"), 620);
    // The column titles stand on the first page only. That is why later pages can start their rows
    // at 620 instead of 2240 and take one more.
    for (int p = 6; p <= 4 + hojas; ++p) EXPECT_EQ(Texto(h.documento, p, "Beneficiario"), nullptr) << p;
    int escritas = 0;
    for (int p = 5; p <= 4 + hojas; ++p) {
      // The beneficiary is the only text at x 250, once for each row. A row has two lines, so
      // these are 540 apart.
      const std::vector<int> ys = Ys(h.documento, p, 250);
      const int primera = p == 5 ? 2240 : 620;
      for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_EQ(ys[i], primera + 540 * static_cast<int>(i)) << p;
      EXPECT_LE(ys.size(), p == 5 ? 23u : 24u);
      escritas += static_cast<int>(ys.size());
    }
    EXPECT_EQ(escritas, cuantas);
    if (cuantas > 0) {
      EXPECT_EQ(Ys(h.documento, 5, 250).front(), 2240);
    }
    if (cuantas >= 24) {
      // The 24th row is the first on the second page, its name at 620 and its amount on the second
      // line at 890.
      EXPECT_EQ(YDe(h.documento, 6, L("B124", 25)), 620);
      EXPECT_EQ(YDe(h.documento, 6, R("10", 15)), 890);
    }
    // The total 540 below the last row's second line (below the header's last line without rows).
    const int enUltima = hojas == 1 ? cuantas : cuantas - 23 - 24 * (hojas - 2);
    // The y of the last line of text above the total. With rows it is the second line of the last
    // one: 1970 + 540 = 2510 for a single row on the first page, 350 + 540 = 890 on a later one.
    // Without rows it is 1970, the end of the header.
    const int ultima = (hojas == 1 ? 1970 : 350) + 540 * enUltima;
    const Elemento* total = Texto(h.documento, 4 + hojas, "TOTALES:");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->x, 300);
    EXPECT_EQ(total->y, ultima + 540);
    // Each row adds 10, so 24 rows total 240 over both pages, not only those of the last. Without
    // rows the total prints as "0" and not as blanks.
    EXPECT_EQ(Linea(h.documento, 4 + hojas, ultima + 540),
              (std::vector<std::string>{"TOTALES: @300," + std::to_string(ultima + 540),
                                        R(cuantas == 0 ? "0" : std::to_string(10 * cuantas), 15) + " @7500," +
                                            std::to_string(ultima + 540)}));
  }
}

TEST_F(Listas, NonDomiciledRowAndItsWholeNumberTotal) {
  // Amounts print as whole numbers: 12.6 appears as 13. The total is taken over 12.6 and 10 and
  // prints as 23.
  Filas("F909NODOMIC", 1, 1,
        {{"BENEFICIARIO", "ACME CORPORATION"}, {"COD_PAIS", "US"}, {"DIRECCION", "5TH AVENUE"}, {"TIPO_DOC", "TAX ID"},
         {"NRO_DOC", "99-1"}, {"NO_RETENCION", "12.6"}});
  Filas("F909NODOMIC", 2, 1, {{"BENEFICIARIO", "ZETA"}, {"COD_PAIS", "XX"}, {"NO_RETENCION", "10"}});
  const Hojas h = Listado(Solo(&ListasConFilas::noDomiciliados));
  // A known country's name fills 27 characters here, while the unknown one in the next row prints
  // 25 blanks: the two widths are not the same.
  EXPECT_EQ(Linea(h.documento, 5, 2240), (std::vector<std::string>{L("ACME CORPORATION", 25) + " @250,2240",
                                                                   L("ESTADOS UNIDOS", 27) + " @3400,2240",
                                                                   L("5TH AVENUE", 30) + " @6700,2240"}));
  EXPECT_EQ(Linea(h.documento, 5, 2510),
            (std::vector<std::string>{L("TAX ID", 15) + " @1000,2510", L("99-1", 15) + " @3200,2510",
                                      R("13", 15) + " @7500,2510"}));
  // A country no table knows: blanks.
  EXPECT_EQ(Linea(h.documento, 5, 2780).at(1), L("", 25) + " @3400,2780");
  // The second row's lines are at 2780 and 3050, and the total stands 540 below the latter.
  EXPECT_EQ(YDe(h.documento, 5, R("23", 15)), 3050 + 540);
}

TEST_F(Listas, VehiclesOnLandscapeSheetsTwentyThreeThenTwentyFour) {
  // The same edges as for the non-domiciled list: 23 rows on the first sheet, 24 on the later
  // ones.
  for (const int cuantas : {0, 23, 24, 47, 48}) {
    SCOPED_TRACE(cuantas);
    db_->Execute("DELETE FROM F909VEHIC");
    // Inserted last to first with plates of equal length, so the rows come out as P101, P102 and
    // on only if the list sorts them.
    for (int i = cuantas; i >= 1; --i) Filas("F909VEHIC", i, 1, {{"COD_CATEG", "A3"}, {"DES_PLACA", "P" + std::to_string(100 + i)}});
    const Hojas h = Listado(Solo(&ListasConFilas::vehiculos));
    const int hojas = 1 + cuantas / 24;
    EXPECT_EQ(h.ultima, 4 + hojas);
    // Each sheet: a break, then the landscape tag, then its items.
    int saltos = 0;
    // The tag is looked for after each break and not just once, so a later sheet that fell back to
    // portrait would be caught.
    for (std::size_t i = 0; i < h.lineas.size(); ++i)
      if (h.lineas[i] == "pNuevaHoja") {
        ++saltos;
        // A break as the very last line would make the next index run past the end.
        ASSERT_LT(i + 1, h.lineas.size());
        EXPECT_EQ(h.lineas[i + 1], "<!Orientacion!>H<!/Orientacion!>");
      }
    EXPECT_EQ(saltos, hojas);
    const Elemento* titulo = Texto(h.documento, 5, "DECLARACION DE IDENTIFICACION DE VEHICULOS");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->x, 4800);
    EXPECT_EQ(titulo->y, 940);
    EXPECT_EQ(titulo->tamano, 13);
    EXPECT_TRUE(titulo->negrita);
    // Without rows this register prints no column titles, unlike the fifty-row lists. The checks
    // below need at least one row and are passed over.
    if (cuantas == 0) {
      // The title and its box only.
      EXPECT_EQ(Pagina(h.documento, 5).size(), 2u);
      continue;
    }
    EXPECT_EQ(YDe(h.documento, 5, "Categoría"), 1210);
    int escritas = 0;
    for (int p = 5; p <= 4 + hojas; ++p) {
      // The plate column. Its title starts at the same x and comes first, so the rows begin at
      // index 1 and the size is one more than their number.
      const std::vector<int> ys = Ys(h.documento, p, 4400);
      // The first row is 340 below the column title on the first sheet, 1210 to 1550, but 270
      // below it on the later ones, 2560 to 2830.
      const int primera = p == 5 ? 1550 : 2830;
      ASSERT_FALSE(ys.empty());
      EXPECT_EQ(ys.front(), p == 5 ? 1210 : 2560);  // the column title
      for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_EQ(ys[i], primera + 270 * static_cast<int>(i - 1)) << p;
      // escritas still holds the rows of the sheets before this one, so the smaller of the sheet's
      // room and what is left is expected.
      EXPECT_EQ(ys.size() - 1, static_cast<std::size_t>(std::min(p == 5 ? 23 : 24, cuantas - escritas)));
      escritas += static_cast<int>(ys.size()) - 1;
      if (p > 5) {
        // Title and column titles are repeated on the later sheets, at other heights than on the
        // first: 2260 instead of 940, and 2560 instead of 1210.
        EXPECT_EQ(YDe(h.documento, p, "DECLARACION DE IDENTIFICACION DE VEHICULOS"), 2260);
        EXPECT_EQ(YDe(h.documento, p, "Placa"), 2560);
      }
    }
    EXPECT_EQ(escritas, cuantas);
    if (cuantas >= 24) {
      EXPECT_EQ(YDe(h.documento, 6, L("P124", 20)), 2830);
    }
  }
}

TEST_F(Listas, VehicleRowCategoryPercentageAndBlanks) {
  Filas("F909VEHIC", 1, 1,
        {{"COD_CATEG", "A3"}, {"DES_PLACA", "ABC-123"}, {"DES_MARCA", "TOYOTA"}, {"ANHO_ADQUISIC", "2005"},
         {"POR_DEPREC", "20"}});
  // The category code must match in case, so "a3" prints blanks where "A3" has a description.
  // Nulls print as blanks of the column's full width. The plate is not given here and comes from
  // InsertaFilas as the row's number, 2.
  Filas("F909VEHIC", 2, 1, {{"COD_CATEG", "a3"}, {"DES_MARCA", jet::Value()}, {"ANHO_ADQUISIC", jet::Value()},
                            {"POR_DEPREC", jet::Value()}});
  // A category that does not exist, and a percentage large enough to show the grouping: 1,234.50.
  Filas("F909VEHIC", 3, 1, {{"COD_CATEG", "A5"}, {"POR_DEPREC", "1234.5"}});
  const Hojas h = Listado(Solo(&ListasConFilas::vehiculos));
  // Unlike Linea, adds a mark for bold and the size of the letters, which this list is checked for
  // as well.
  auto fila = [&](int y) {
    std::vector<std::string> v;
    for (const Elemento& e : Pagina(h.documento, 5))
      if (e.clase == Clase::Texto && e.y == y) v.push_back(e.texto + " @" + std::to_string(e.x) + (e.negrita ? " B" : "") +
                                                          " " + std::to_string(e.tamano));
    return v;
  };
  EXPECT_EQ(fila(1550), (std::vector<std::string>{"A3 : 1501 a 2000 cc @300 7", L("ABC-123", 20) + " @4400 7",
                                                  L("TOYOTA", 40) + " @7300 7", "2005 @10100 7",
                                                  R("20.00", 15) + " @13200 7"}));
  EXPECT_EQ(fila(1820), (std::vector<std::string>{L("", 17) + " @300 7", L("2", 20) + " @4400 7", L("", 40) + " @7300 7",
                                                  L("", 4) + " @10100 7", L("", 15) + " @13200 7"}));
  EXPECT_EQ(fila(2090).at(0), L("", 17) + " @300 7");
  EXPECT_EQ(fila(2090).at(4), R("1,234.50", 15) + " @13200 7");
  // The column titles are bold here, while those of the fifty-row lists must not be.
  EXPECT_EQ(fila(1210), (std::vector<std::string>{"Categoría @300 B 7", "Placa @4400 B 7", "Marca @7300 B 7",
                                                  "Año Adquisición @10100 B 7", "% de Depreciación @13200 B 7"}));
}

TEST_F(Listas, EveryListInItsOrderEachFromThePageAfterTheLastAndSentCopiesReadTheirHistoryRows) {
  const char* const tablas[] = {"F909NODOMIC", "F915DESUSO", "F909PEREXTRA", "F909SOCIOS", "F909MERMAS", "F909DESMEDROS",
                                "F909REGALIAS", "F909ALQUILER", "F909VEHIC"};
  const auto enviada = ClaveDeclaracion::Enviada("20100'77", "2009", "0917", "2");
  const auto otra = ClaveDeclaracion::Enviada("20100'77", "2009", "0917", "3");
  // One row for the working copy, two for the sent one and five for another sent copy. The
  // different counts tell whose rows were printed: mixing the two sent copies would give seven.
  for (const char* t : tablas) {
    Filas(t, 1, 1);
    testutils::InsertaFilas(*db_, enviada.Tabla(t), enviada, 1, 2);
    testutils::InsertaFilas(*db_, otra.Tabla(t), otra, 1, 5);
  }
  // These two tables hold rows for more than one list or box, so the column that picks them has to
  // be given. Each key gets one row of each kind.
  for (const auto& k : {clave_, enviada, otra}) {
    testutils::InsertaFilas(*db_, k.Tabla("F915OPERFIN"), k, 1, 1, {{"IND_TIPO_OPER", 1}});
    testutils::InsertaFilas(*db_, k.Tabla("F915OPERFIN"), k, 2, 1, {{"IND_TIPO_OPER", 2}});
    testutils::InsertaFilas(*db_, k.Tabla("F915REOEMP"), k, 1, 1, {{"CASILLA", "278"}});
  }
  // Filled by position, one flag for each title below. A flag added to the struct would keep its
  // default here and its list would go unchecked.
  const ListasConFilas todas{true, true, true, true, true, true, true, true, true, true, true, true};
  // In the order in which the lists are written: the title at index i belongs on page 6 + i.
  const std::vector<std::string> titulos = {
      "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE",
      "DESUSO U OBSCELECENCIA", "DETALLE DE PERDIDAS EXTRAORDINARIAS", "REGISTRO DE PRINCIPALES SOCIOS",
      "DETALLE DE MERMAS", "DETALLE DE DESMEDROS", "REGALIAS A BENEFICIARIOS DOMICILIADOS",
      "OPERACIONES FINANCIERAS QUE LE HAN ADMINISTRADO", "OPERACIONES FINANCIERAS ADMINISTRADAS A TERCEROS",
      "ALQUILERES PAGADOS", "REORGANIZACIÓN DE SOCIEDADES", "DECLARACION DE IDENTIFICACION DE VEHICULOS"};
  struct Caso {
    ClaveDeclaracion clave;
    int filas;  // of each register but the financial operations and the companies
  };
  for (const Caso& k : {Caso{clave_, 1}, Caso{enviada, 2}}) {
    SCOPED_TRACE(k.clave.Correl());
    c_.clave = k.clave;
    // The complementary page takes page 5 and hands on to the lists, which fill pages 6 to 17, one
    // page each.
    const Hojas h = Escribe([&](printing::Comandos& x) { return printing::EscribeHojaComplementaria(x, *db_, c_, todas, 4); });
    EXPECT_EQ(h.ultima, 5 + 12);
    for (std::size_t i = 0; i < titulos.size(); ++i) EXPECT_NE(Texto(h.documento, 6 + static_cast<int>(i), titulos[i]), nullptr) << titulos[i];
    // One row of each list for the working declaration, the sent copy's own two for it.
    EXPECT_EQ(Ys(h.documento, 6, 250).size(), static_cast<std::size_t>(k.filas));
    // Page 9 is the fourth list, the partners, counted by the document number. Page 17 is the
    // vehicles, where the column title at the same x adds one.
    EXPECT_EQ(Ys(h.documento, 9, 2700).size(), static_cast<std::size_t>(k.filas));
    EXPECT_EQ(Ys(h.documento, 17, 4400).size(), static_cast<std::size_t>(1 + k.filas));
  }
}

TEST_F(Listas, ADatabaseErrorEndsTheListsAndKeepsWhatWasWritten) {
  Filas("F915DESUSO", 1, 1);
  // The partners' list comes between the two others asked for, so its failing query must leave the
  // list before it written and stop the one after it.
  db_->Execute("DROP TABLE F909SOCIOS");
  ListasConFilas hay;
  hay.desuso = hay.socios = hay.alquileres = true;
  std::vector<std::string> lineas;
  // Uses its own writer and not Escribe: the exception would leave Escribe before it returns, and
  // the lines written so far would be lost with it.
  printing::Escritor escritor([&](std::string_view l) { lineas.emplace_back(l); });
  EXPECT_THROW(printing::EscribeListasAnexos(escritor, *db_, c_, hay, 4), jet::Error);
  // One break only: the failing list had not yet begun its page when the error came, so no empty
  // page is left at the end.
  EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "pNuevaHoja"), 1);
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "pPos|250|80|DESUSO U OBSCELECENCIA|True|8|5|"), lineas.end());
}

// ---- The lists behind single boxes -----------------------------------------------------

TEST_F(Listas, BoxListsFiftyRowsAPage) {
  for (const int cuantas : {1, 50, 51, 100, 101}) {
    SCOPED_TRACE(cuantas);
    db_->Execute("DELETE FROM F909CASEF");
    Filas("F909CASEF", 1, cuantas, {{"CASILLA", "361"}, {"TIPO_DES", "2"}});
    // Rows of another box, numbered from 500 to stay clear of the 101 that come before them. They
    // must not be counted in the list of box 361.
    Filas("F909CASEF", 500, 3, {{"CASILLA", "362"}});
    const Hojas h = Escribe([&](printing::Comandos& x) { return printing::EscribeDetalleCasillaEF(x, *db_, c_, 361, 9); });
    // Rounds up to full pages of fifty: 51 rows need 2 pages and 101 need 3.
    const int hojas = (cuantas + 49) / 50;
    EXPECT_EQ(h.ultima, 9 + hojas);
    int filas = 0;
    for (int p = 10; p <= 9 + hojas; ++p) {
      const Elemento* t = Texto(h.documento, p, "Anexo Casilla 361");
      ASSERT_NE(t, nullptr) << p;
      EXPECT_EQ(t->y, 80);
      EXPECT_EQ(YDe(h.documento, p, "Saldo al 31/12/2009"), 350);
      // The column title at x 2500 comes first, so the first row is at index 1 and the rows are
      // one fewer than the texts.
      const std::vector<int> ys = Ys(h.documento, p, 2500);
      ASSERT_FALSE(ys.empty());
      EXPECT_EQ(ys[1], 890);
      filas += static_cast<int>(ys.size()) - 1;
    }
    EXPECT_EQ(filas, cuantas);
  }
}

TEST_F(Listas, BoxListsColumnsByBox) {
  // Type 1 prints a person's name joined from its three parts. With an empty second surname both
  // blanks stay, giving "RODRIGUEZ  MARIA". A balance of zero prints as blanks.
  Filas("F909CASEF", 1, 1,
        {{"CASILLA", "404"}, {"TIPO_DOC", 6}, {"NRO_DOC", "20100000001"}, {"TIPO_DES", "1"},
         {"DES_APELLIDO_P", "RODRIGUEZ"}, {"DES_APELLIDO_M", ""}, {"DES_NOMBRES", "MARIA"}, {"SALDO", "0"}});
  // The joined name is longer than its column: it is cut to 30 characters, in the middle of
  // ANTONIO.
  Filas("F909CASEF", 2, 1,
        {{"CASILLA", "404"}, {"TIPO_DOC", 99}, {"TIPO_DES", "1"}, {"DES_APELLIDO_P", "VALDIVIESO"},
         {"DES_APELLIDO_M", "MONTENEGRO"}, {"DES_NOMBRES", "JOSE ANTONIO"}, {"SALDO", "-1500"}});
  // A null type is not a person: the company name is printed instead.
  Filas("F909CASEF", 3, 1,
        {{"CASILLA", "404"}, {"TIPO_DOC", 0}, {"TIPO_DES", jet::Value()}, {"DES_RAZON", "EMPRESA SAC"}, {"SALDO", "7"}});
  Filas("F917CREDITOS", 1, 1,
        {{"CASILLA", "136"}, {"TIP_NORMA", 3}, {"NUM_NORMA", "DS-1"}, {"ANHO_NORMA", "2001"}, {"ART_NORMA", "5"},
         {"MTO_CREDITO", "5460"}});
  // The list asked for as box 103 prints the rows stored under box 546, and that of 105 those
  // under 554. The row stored under 103 itself, next, must appear in neither.
  Filas("F917CREDITOS", 2, 1, {{"CASILLA", "546"}, {"TIP_NORMA", 1}, {"MTO_CREDITO", "10"}});
  Filas("F917CREDITOS", 3, 1, {{"CASILLA", "103"}, {"TIP_NORMA", 1}, {"MTO_CREDITO", "99"}});
  // Norm type 77 has no description, so that cell prints blank while the rest of the row is
  // printed as usual.
  Filas("F917CREDITOS", 4, 1, {{"CASILLA", "554"}, {"TIP_NORMA", 77}, {"MTO_CREDITO", "20"}});
  Filas("F909RTAFTEEXT", 1, 1, {{"CASILLA", 123}, {"COD_PAIS", "CL"}, {"MTO_IMPUESTO", "321"}});
  Filas("F909DETVAR", 1, 1, {{"CASILLA", "150"}, {"NRO_RUC", "20150000001"}, {"DES_RAZON", "AMAZONICA"}, {"MONTO", "1500"}});
  struct Caso {
    // Chooses between the two functions under test: EscribeDetalleCasillaEF when true,
    // EscribeDetalleCreditos when false.
    bool casEF;
    int casilla;
    std::vector<std::string> primera;  // the first row's texts
    std::vector<std::string> titulos;  // the header's texts
    int cajas;
    // 890 for a plain list. Those of 103 and 105 carry a long section title at 350, which moves
    // the column titles to 620 and the first row to 1160.
    int y;  // the first row's line
  };
  auto en = [](const std::string& t, int x, int y) { return t + " @" + std::to_string(x) + "," + std::to_string(y); };
  // EscribeDetalleCreditos changes its columns with the box: norms for 136, 103 and 105, countries
  // for 123, companies for 150. Their number of frames follows, and 103 and 105 have one more for
  // the section title.
  const Caso casos[] = {
      {true, 404,
       {en(L("RUC", 12), 250, 890), en(L("20100000001", 15), 2500, 890), en(L("RODRIGUEZ  MARIA", 30), 4800, 890),
        en(R("", 15), 9400, 890)},
       {"Anexo Casilla 404 @250,80", "Tipo de documento @250,350", "Número de documento @2500,350",
        "Nombre o Razón Social @4800,350", "Saldo al 31/12/2009 @9100,350"},
       4, 890},
      {false, 136,
       {en(L("Decreto Supremo", 20), 250, 890), en(L("DS-1", 15), 2500, 890), en(L("2001", 15), 4800, 890),
        en(L("5", 15), 6200, 890), en(R("5,460", 15), 9400, 890)},
       {"Anexo Casilla 136 @250,80", "Tipo de norma @250,350", "Número @2400,350", "Año @4800,350",
        "Articulo @6100,350", "Monto @9100,350"},
       5, 890},
      {false, 103,
       {en(L("Ley", 20), 250, 1160), en(L("2", 15), 2500, 1160), en(L("2", 15), 4800, 1160), en(L("2", 15), 6200, 1160),
        en(R("10", 15), 9400, 1160)},
       {"III.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible) "
        "@300,350",
        "Tipo de norma @250,620", "Número @2400,620", "Año @4800,620", "Articulo @6100,620", "Monto @9100,620"},
       6, 1160},
      {false, 105,
       {en(L("", 20), 250, 1160), en(L("4", 15), 2500, 1160), en(L("4", 15), 4800, 1160), en(L("4", 15), 6200, 1160),
        en(R("20", 15), 9400, 1160)},
       {"IV.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible) "
        "@300,350",
        "Tipo de norma @250,620", "Número @2400,620", "Año @4800,620", "Articulo @6100,620", "Monto @9100,620"},
       6, 1160},
      {false, 123, {en(L("CHILE", 30), 250, 890), en(R("321", 15), 9400, 890)},
       {"Anexo Casilla 123 @250,80", "Nombre del país @250,350", "Monto del impuesto @9100,350"}, 2, 890},
      {false, 150,
       {en(L("20150000001", 12), 250, 890), en(L("AMAZONICA", 40), 2500, 890), en(R("1,500", 15), 9400, 890)},
       {"Anexo Casilla 150 @250,80", "Número de RUC @250,350", "Razón Social @2500,350", "Monto Invertido @9100,350"}, 3,
       890},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.casilla);
    const Hojas h = Escribe([&](printing::Comandos& x) {
      return k.casEF ? printing::EscribeDetalleCasillaEF(x, *db_, c_, k.casilla, 2)
                     : printing::EscribeDetalleCreditos(x, *db_, c_, k.casilla, 2);
    });
    EXPECT_EQ(h.ultima, 3);
    EXPECT_EQ(Linea(h.documento, 3, k.y), k.primera);
    // One row only: the rows of box 103 itself are not the list of 103.
    EXPECT_TRUE(Linea(h.documento, 3, k.y + 270 * (k.casEF ? 3 : 1)).empty());
    std::vector<std::string> titulos;
    int cajas = 0;
    for (const Elemento& e : Pagina(h.documento, 3)) {
      // Texts above the first row are the header. They are compared as a list, so their order
      // counts too.
      if (e.clase == Clase::Texto && e.y < k.y) titulos.push_back(Cosa(e));
      if (e.clase == Clase::Rectangulo) ++cajas;
    }
    EXPECT_EQ(titulos, k.titulos);
    EXPECT_EQ(cajas, k.cajas);
  }
  // The person whose joined name passes 30 characters, and the company.
  const Hojas h = Escribe([&](printing::Comandos& x) { return printing::EscribeDetalleCasillaEF(x, *db_, c_, 404, 2); });
  EXPECT_EQ(Linea(h.documento, 3, 1160),
            (std::vector<std::string>{en(L("CONSOLIDADO", 12), 250, 1160), en(L("2", 15), 2500, 1160),
                                      en("VALDIVIESO MONTENEGRO JOSE ANT", 4800, 1160), en(R("-1,500", 15), 9400, 1160)}));
  EXPECT_EQ(Linea(h.documento, 3, 1430).at(0), en(L("OTROS", 12), 250, 1430));
  EXPECT_EQ(Linea(h.documento, 3, 1430).at(2), en(L("EMPRESA SAC", 30), 4800, 1430));
}

TEST_F(Listas, OthersOfTheAdditionsWithoutRowsAndSentCopies) {
  // 103 without rows: its page, title box and column frame.
  const Hojas vacia = Escribe([&](printing::Comandos& x) { return printing::EscribeDetalleCreditos(x, *db_, c_, 103, 7); });
  EXPECT_EQ(vacia.ultima, 8);
  EXPECT_EQ(vacia.lineas.front(), "pNuevaHoja");
  // The section title and five column titles, each with its frame. Nothing else may be on the
  // page, so no row and no total is printed for an empty list.
  EXPECT_EQ(Pagina(vacia.documento, 8).size(), 6u + 6u);
  // A sent copy lists its own history rows only.
  const auto enviada = ClaveDeclaracion::Enviada("20100'77", "2009", "0917", "2");
  const auto otra = ClaveDeclaracion::Enviada("20100'77", "2009", "0917", "3");
  // Four rows for the working copy, two for the sent one and three for the other, so that the
  // count shows which copy was read.
  Filas("F909DETVAR", 1, 4, {{"CASILLA", "150"}});
  testutils::InsertaFilas(*db_, "HF909DETVAR", enviada, 1, 2, {{"CASILLA", "150"}});
  testutils::InsertaFilas(*db_, "HF909DETVAR", otra, 1, 3, {{"CASILLA", "150"}});
  testutils::InsertaFilas(*db_, "HF909RTAFTEEXT", enviada, 1, 1, {{"CASILLA", "123"}});
  c_.clave = enviada;
  const Hojas h = Escribe([&](printing::Comandos& x) {
    // The page returned by one list is the starting point of the next: from 2 the first goes to
    // page 3 and the second to page 4.
    const std::int16_t p = printing::EscribeDetalleCreditos(x, *db_, c_, 150, 2);
    return printing::EscribeDetalleCreditos(x, *db_, c_, 123, p);
  });
  EXPECT_EQ(h.ultima, 4);
  // The column title and the sent copy's two rows.
  EXPECT_EQ(Ys(h.documento, 3, 2500).size(), 1u + 2u);
  // Only the row's amount starts at 9400; the title of that column is at 9100, so nothing has to
  // be taken off.
  EXPECT_EQ(Ys(h.documento, 4, 9400).size(), 1u);
}

// ---- The look-ups ----------------------------------------------------------------------

TEST_F(Listas, DocumentTypesAssetTypesAndCategories) {
  // The look-ups are tried directly, without writing a page, so that codes which the lists above
  // do not use can be covered as well.
  printing::Descripciones d(*db_);
  // Blanks around the code and a leading zero do not matter for 6, yet "00" is not taken for "0".
  // An unknown or empty code gives an empty string, not an error.
  const std::pair<const char*, const char*> tipos[] = {{"6", "RUC"},         {"06", "RUC"},  {" 6 ", "RUC"},
                                                       {"1", "DNI"},         {"7", "PASAPORTE"}, {"0", "OTROS"},
                                                       {"99", "CONSOLIDADO"}, {"00", ""},     {"5", ""},
                                                       {"", ""},             {"10", ""}};
  for (const auto& [codigo, nombre] : tipos) EXPECT_EQ(d.TipoDoc(codigo), nombre) << codigo;
  // The description is cut to 30 characters, in the middle of its last word, as in the desuso
  // list.
  EXPECT_EQ(d.Activo("2"), "2. Vehículos de Transporte ter");
  EXPECT_EQ(d.Activo("02"), "2. Vehículos de Transporte ter");
  EXPECT_EQ(d.Activo("7"), "");
  EXPECT_EQ(d.Param("833", "3", 20), "Decreto Supremo");
  EXPECT_EQ(d.Param("976", "PE", 10), L("PERU", 10));
  // A code that the table lacks gives a truly empty string and not blanks of the width asked for,
  // so callers can tell it from a name.
  EXPECT_EQ(d.Param("976", "ZZ", 10), "");
  EXPECT_EQ(d.Param("044", "0", 11, 32), "");  // "OTROS" in table 044 is no name
  // Called on the class and not on d: the categories need no database.
  EXPECT_EQ(printing::Descripciones::Categoria("A2"), "A2 : 1051 a 1500 cc");
  EXPECT_EQ(printing::Descripciones::Categoria("A4"), "A4 : más de 2000 cc");
  // Compared exactly, unlike document types: another case, a blank in front or an unknown code all
  // give an empty string.
  for (const char* otra : {"a3", "A5", " A3", ""}) EXPECT_EQ(printing::Descripciones::Categoria(otra), "") << otra;
}

}  // namespace
