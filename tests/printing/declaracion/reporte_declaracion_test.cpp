// The declaration report: the page forecast from the detail rows, the section order and its
// gates, the driver's file and the errors of a generation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clave_declaracion.h"
#include "conteos.h"
#include "database.h"
#include "documento.h"
#include "escritor.h"
#include "family_fixture.h"
#include "first_write.h"
#include "limite_archivo.h"
#include "filas_declaracion.h"
#include "lector.h"
#include "paginas_anexos.h"
#include "plantilla.h"
#include "reporte_declaracion.h"
#include "textfile.h"

namespace {

using esquema::ClaveDeclaracion;
using printing::Lista;

const std::string kRuc = "20100'66603";  // a quote is data
const ClaveDeclaracion kTrabajo = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
// Order number "2"; a later test adds rows under number "3" of the same declaration to show that
// the two are counted apart.
const ClaveDeclaracion kEnviada = ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "2");

// Each test starts with its own database and puts in the rows it needs through Filas and Casilla;
// the forecast and the report then read them from there.
class ReporteTest : public ::testing::Test {
 public:
  // Adds rows to the table that the key names for the family, so one call serves working and sent
  // copies. The row numbers run on from call to call and across tables, which keeps a second call
  // for the same table from repeating them.
  void Filas(const ClaveDeclaracion& clave, const std::string& familia, int cuantas,
             std::map<std::string, jet::Value> valores = {}) {
    testutils::InsertaFilas(*db_, clave.Tabla(familia), clave, siguiente_, cuantas, valores);
    siguiente_ += cuantas;
  }
  // Adds a row and does not replace one: calling it twice for a box leaves two rows. A test that
  // changes an answer updates the row instead.
  void Casilla(const ClaveDeclaracion& clave, const char* casilla, const char* valor) {
    Filas(clave, "DET", 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
  }
 protected:
  printing::ContextoDeclaracion Contexto(const ClaveDeclaracion& clave) { return printing::CargaContexto(*db_, clave); }
  // Counts and context are both read from the database at the moment of the call, so the rows have
  // to be in place before it.
  printing::Pronostico Pronostico(const ClaveDeclaracion& clave, bool anexos) {
    return printing::pCuentaHojas(printing::Conteos(*db_, clave), Contexto(clave), anexos);
  }

  // Declared before the database that is opened from it, so that on destruction the database is
  // closed first and the fixture goes after it.
  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
  std::unique_ptr<jet::Database> db_ = fx_.Open();
  int siguiente_ = 1;
};

// Five pages are the base of each forecast. Annexes add 11 with the first chart, making 16, and 13
// with the second, making 18; the other cases add the pages of their lists to one of these three
// figures.
TEST_F(ReporteTest, ForecastOfPagesFromTheDetailRows) {
  struct Caso {
    const char* nombre;
    std::function<void(ReporteTest&)> filas;
    bool anexos;
    int paginas;
  };
  // Builds a case's filling step that does nothing but choose the chart.
  auto plan = [](const char* p) { return [p](ReporteTest& t) { t.Casilla(kTrabajo, "870", p); }; };
  // Cases come in pairs around a page's capacity: 23 rows for the non-domiciled and the vehicles,
  // 50 for the partners. So 450 partners take 9 pages, 14 with the base.
  const Caso casos[] = {
      {"nothing to list", plan("1"), false, 5},
      {"with annexes: boxes 103 and 105 always count a page", plan("1"), true, 16},
      {"with annexes, second chart: two pages more", plan("2"), true, 18},
      {"23 non-domiciled rows", [](ReporteTest& t) { t.Filas(kTrabajo, "F909NODOMIC", 23); }, false, 6},
      {"24 non-domiciled rows", [](ReporteTest& t) { t.Filas(kTrabajo, "F909NODOMIC", 24); }, false, 7},
      {"23 vehicles", [](ReporteTest& t) { t.Filas(kTrabajo, "F909VEHIC", 23); }, false, 6},
      {"24 vehicles", [](ReporteTest& t) { t.Filas(kTrabajo, "F909VEHIC", 24); }, false, 7},
      {"50 partners", [](ReporteTest& t) { t.Filas(kTrabajo, "F909SOCIOS", 50); }, false, 6},
      {"51 partners", [](ReporteTest& t) { t.Filas(kTrabajo, "F909SOCIOS", 51); }, false, 7},
      {"450 partners: 14 pages", [](ReporteTest& t) { t.Filas(kTrabajo, "F909SOCIOS", 450); }, false, 14},
      {"donations with box 819 \"1\"",
       [](ReporteTest& t) {
         // Both conditions are needed, the answer "1" and the rows; 51 donations then fill two
         // pages.
         t.Casilla(kTrabajo, "819", "1");
         t.Filas(kTrabajo, "F911DONAC", 51);
       },
       false, 7},
      {"donations with another answer add nothing",
       [](ReporteTest& t) {
         t.Casilla(kTrabajo, "819", "2");
         t.Filas(kTrabajo, "F911DONAC", 3);
       },
       false, 5},
      {"financial operations split by kind; other kinds count for neither",
       [](ReporteTest& t) {
         // Kinds 1 and 2 are separate lists that round up on their own: one row gives one page and
         // 51 give two, so 5 + 3 = 8. The five rows of kind 3 add nothing.
         t.Filas(kTrabajo, "F915OPERFIN", 1, {{"IND_TIPO_OPER", 1}});
         t.Filas(kTrabajo, "F915OPERFIN", 51, {{"IND_TIPO_OPER", 2}});
         t.Filas(kTrabajo, "F915OPERFIN", 5, {{"IND_TIPO_OPER", 3}});
       },
       false, 8},
      {"reorganisations of box 278 only",
       [](ReporteTest& t) {
         // If the rows of box 277 counted as a list of their own, the forecast would be 7.
         t.Filas(kTrabajo, "F915REOEMP", 2, {{"CASILLA", "278"}});
         t.Filas(kTrabajo, "F915REOEMP", 2, {{"CASILLA", "277"}});
       },
       false, 6},
      {"lists but no annexes: no box list counts",
       [](ReporteTest& t) { t.Filas(kTrabajo, "F909CASEF", 51, {{"CASILLA", "301"}}); }, false, 5},
      {"first chart's box 301 list",
       [](ReporteTest& t) {
         // The 51 rows of box 301 add two pages to the 16. The row of box 361 is ignored because
         // that box belongs to the second chart.
         t.Casilla(kTrabajo, "870", "1");
         t.Filas(kTrabajo, "F909CASEF", 51, {{"CASILLA", "301"}});
         t.Filas(kTrabajo, "F909CASEF", 1, {{"CASILLA", "361"}});  // the other chart's box
       },
       true, 18},
      {"second chart's box 361 list",
       [](ReporteTest& t) {
         // 101 rows need three pages, on top of the second chart's 18.
         t.Casilla(kTrabajo, "870", "2");
         t.Filas(kTrabajo, "F909CASEF", 101, {{"CASILLA", "361"}});
       },
       true, 21},
      {"credit lists of boxes 150, 123, 125 and 136",
       [](ReporteTest& t) {
         // Each box starts its own list even when two share a table, as 125 and 136 do: 1 + 1 + 1
         // + 2 pages over the 16.
         t.Casilla(kTrabajo, "870", "1");
         t.Filas(kTrabajo, "F909DETVAR", 1, {{"CASILLA", "150"}});
         t.Filas(kTrabajo, "F909RTAFTEEXT", 1, {{"CASILLA", "123"}});
         t.Filas(kTrabajo, "F917CREDITOS", 1, {{"CASILLA", "125"}});
         t.Filas(kTrabajo, "F917CREDITOS", 51, {{"CASILLA", "136"}});
       },
       true, 21},
      {"mining and hydrocarbon annexes, the additions twice",
       [](ReporteTest& t) {
         // Hydrocarbon, mining and additions take a page a row, deductions go two to a page,
         // distribution four and the others fifty. The three additions count twice, hence the 6 in
         // the expected sum.
         t.Casilla(kTrabajo, "870", "1");
         t.Filas(kTrabajo, "F913HIDROCAR", 2);
         t.Filas(kTrabajo, "F913MINERIA", 3);
         t.Filas(kTrabajo, "F915ADMINH", 3);
         t.Filas(kTrabajo, "F915DEMINH", 3);
         t.Filas(kTrabajo, "F913DISLEG", 5);
         t.Filas(kTrabajo, "F915OTRAS", 51);
       },
       true, 16 + 2 + 3 + 6 + 2 + 2 + 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The connection is closed before the fixture is renewed and opened again after it. The
    // expected pages hold only if no row of the case before remains: 23 and then 24 non-domiciled
    // rows would otherwise be counted as 47.
    db_.reset();
    fx_.Actualiza();
    db_ = fx_.Open();
    c.filas(*this);
    EXPECT_EQ(Pronostico(kTrabajo, c.anexos).giTotalHojas, c.paginas);
  }
}

// Separates two things the forecast keeps for a list: whether it has rows, with the pages they
// would take, and whether those pages enter the total.
TEST_F(ReporteTest, ListFlagsAndASentCopyCountsItsOwnHistoryRowsOnly) {
  Casilla(kTrabajo, "819", "2");
  Filas(kTrabajo, "F911DONAC", 3);
  Filas(kTrabajo, "F915OPERFIN", 5, {{"IND_TIPO_OPER", 3}});
  Filas(kTrabajo, "F909MERMAS", 60);
  const printing::Pronostico t = Pronostico(kTrabajo, false);
  EXPECT_TRUE(t.Hay(Lista::Donaciones));  // set from the count, though no page is added
  EXPECT_EQ(t.Hojas(Lista::Donaciones), 1);
  // Rows of kind 3 exist, yet neither list of operations is marked as having any.
  EXPECT_FALSE(t.Hay(Lista::OperacionesFinancieras1));
  EXPECT_FALSE(t.Hay(Lista::OperacionesFinancieras2));
  EXPECT_TRUE(t.Hay(Lista::Mermas));
  EXPECT_EQ(t.Hojas(Lista::Mermas), 2);
  // Five pages of the base and two for the 60 rows of shrinkage; the donations' page stays out
  // because box 819 is "2".
  EXPECT_EQ(t.giTotalHojas, 7);

  const auto otra = ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "3");
  Filas(kEnviada, "F909MERMAS", 1);
  Filas(otra, "F909MERMAS", 51);
  Filas(otra, "F913MINERIA", 4);
  // The sent copy has one row of its own. Counting the 51 rows of number "3" or the 60 of the
  // working copy would give more than one page, and the four mining rows would add four.
  const printing::Pronostico e = Pronostico(kEnviada, true);
  EXPECT_TRUE(e.Hay(Lista::Mermas));
  EXPECT_EQ(e.Hojas(Lista::Mermas), 1);
  EXPECT_FALSE(e.Hay(Lista::Donaciones));
  EXPECT_EQ(e.giTotalHojas, 18 + 1);  // second chart (box 870 empty), one page of shrinkage
}

TEST_F(ReporteTest, PagesOfEachAnnexCount) {
  // Built once, before any row exists, while the results below change as rows are added: each call
  // counts afresh and keeps nothing from the one before.
  const printing::Conteos c(*db_, kTrabajo);
  // These two boxes give a page without a single row, which is why they are part of the 16 pages
  // of a report with annexes.
  EXPECT_EQ(c.fHojasCasilla(103), 1);
  EXPECT_EQ(c.fHojasCasilla(105), 1);
  // Box 361's list as its rows grow: 0, 1, 50, 51, 100, 101 rows.
  const std::pair<int, int> filasYHojas[] = {{0, 0}, {1, 1}, {49, 1}, {1, 2}, {49, 2}, {1, 3}};
  for (const auto& [mas, hojas] : filasYHojas) {
    Filas(kTrabajo, "F909CASEF", mas, {{"CASILLA", "361"}});
    // No other rows have been inserted so far in this test, so the running number less one is the
    // total under box 361.
    EXPECT_EQ(c.fHojasCasilla(361), hojas) << siguiente_ - 1 << " rows";
  }
  Filas(kTrabajo, "F909CASEF", 3, {{"CASILLA", "362"}});
  EXPECT_EQ(c.fHojasCasilla(136), 0);
  Filas(kTrabajo, "F917CREDITOS", 1, {{"CASILLA", "136"}});
  // The same table holds the credits of both boxes; the row for 136 counts there and leaves 125 at
  // zero.
  EXPECT_EQ(c.fHojasCasilla(136), 1);
  EXPECT_EQ(c.fHojasCasilla(125), 0);
  struct Anexo {
    const char* familia;
    // A pointer to the counting method, so that one loop can check them all; it is called on the
    // same Conteos further down.
    int (printing::Conteos::*hojas)() const;
    std::vector<std::pair<int, int>> filasYHojas;  // rows added, pages then
  };
  // Steps add up within a family. For the deductions 0, 1, 2 and 3 rows give 0, 1, 1 and 2 pages,
  // which shows two to a page.
  const Anexo anexos[] = {
      {"F915DEMINH", &printing::Conteos::fHojasDeducciones, {{0, 0}, {1, 1}, {1, 1}, {1, 2}}},
      {"F913DISLEG", &printing::Conteos::fHojasDistribucion, {{4, 1}, {1, 2}}},
      {"F915ADMINH", &printing::Conteos::fHojasAdiciones, {{3, 3}}},
      {"F913MINERIA", &printing::Conteos::fHojasMineria, {{3, 3}}},
      {"F913HIDROCAR", &printing::Conteos::fHojasHidrocarburos, {{0, 0}, {2, 2}}},
      {"F915OTRAS", &printing::Conteos::fHojasOtras, {{50, 1}, {1, 2}}},
  };
  for (const Anexo& a : anexos) {
    SCOPED_TRACE(a.familia);
    for (const auto& [mas, hojas] : a.filasYHojas) {
      Filas(kTrabajo, a.familia, mas);
      EXPECT_EQ((c.*a.hojas)(), hojas);
    }
  }
}

// The sections a report writes, as a recording table records them: name, box and the page
// index each began from; a section named in `falla` fails with error `numero`.
struct Registro {
  std::vector<std::string> escritas;
  std::string falla;
  int numero = 0;
};
// Graba receives just the report and the section, so it finds the record through this pointer. The
// fixture sets it for the length of one run and clears it afterwards.
Registro* gRegistro = nullptr;

// Stands in for each section's own writer. It throws before recording, so the failing section is
// missing from the list, and otherwise moves the page on by one. The positions in the tests
// therefore count sections and not real pages: "pAsistente 317@7" is the eighth one run.
void Graba(printing::Reporte& r, const printing::Seccion& s) {
  const std::string nombre = std::string(s.nombre) + (s.casilla ? " " + std::to_string(s.casilla) : "");
  if (nombre == gRegistro->falla) throw jet::Error(gRegistro->numero, "sin papel");
  gRegistro->escritas.push_back(nombre + "@" + std::to_string(r.escritor.giHojaActual));
  r.escritor.giHojaActual = static_cast<std::int16_t>(r.escritor.giHojaActual + 1);
}

// Copies the real table and replaces the writing function alone, so the order and the conditions
// under test are those of the program.
std::vector<printing::Seccion> Grabadora() {
  std::vector<printing::Seccion> tabla(printing::SeccionesDeclaracion().begin(), printing::SeccionesDeclaracion().end());
  for (printing::Seccion& s : tabla) s.escribe = Graba;
  return tabla;
}

struct Generado {
  int paginas = 0;
  std::vector<std::string> lineas;
  std::vector<printing::AvisoReporte> avisos;
};

class SeccionesReporte : public ReporteTest {
 protected:
  // Runs the whole report into a file in the fixture's folder and reads it back once the call has
  // returned. A file that cannot be read gives no lines, which the callers' checks on the lines
  // then report.
  Generado Genera(const ClaveDeclaracion& clave, bool anexos, std::span<const printing::Seccion> secciones) {
    Generado g;
    const auto ruta = fx_.root() / "00000001.PRN";
    g.paginas = printing::pIniciaReporte(*db_, {clave, anexos, {}, {}}, ruta,
                                         [&](const printing::AvisoReporte& a) { g.avisos.push_back(a); }, secciones);
    g.lineas = textfile::ReadLines(ruta).value_or(std::vector<std::string>{});
    return g;
  }
  // Inside the class this name hides the free function Graba; Grabadora, being outside, still
  // refers to the free one. The table is passed as a span, so it has to stay alive until Genera
  // returns.
  Generado Graba(bool anexos, Registro& registro) {
    gRegistro = &registro;
    const std::vector<printing::Seccion> tabla = Grabadora();
    Generado g = Genera(kTrabajo, anexos, tabla);
    gRegistro = nullptr;
    return g;
  }
};

TEST_F(SeccionesReporte, InTheirOrderThroughTheirGates) {
  // Without annexes five sections run, one for each page of the base forecast.
  Registro sin;
  Graba(false, sin);
  EXPECT_EQ(sin.escritas, (std::vector<std::string>{"pRepHoja1@0", "pRepPatrimonio@1", "pRepDeterminacion@2",
                                                     "pRepIdentificacion@3", "pRepComplementaria@4"}));
  // Rows for boxes 304 and 361 are both present from the start, so the chart alone decides which
  // list is written: 304 here, 361 after the change to "2".
  Casilla(kTrabajo, "870", "1");
  Filas(kTrabajo, "F909CASEF", 1, {{"CASILLA", "304"}});
  Filas(kTrabajo, "F909CASEF", 1, {{"CASILLA", "361"}});  // not the chart's
  Filas(kTrabajo, "F917CREDITOS", 1, {{"CASILLA", "125"}});
  Filas(kTrabajo, "F913MINERIA", 1);
  Filas(kTrabajo, "F915OTRAS", 1);
  Registro con;
  Graba(true, con);
  EXPECT_EQ(con.escritas,
            (std::vector<std::string>{"pRepHoja1@0", "pRepPatrimonio@1", "pRepDeterminacion@2", "pRepIdentificacion@3",
                                      "pRepComplementaria@4", "InicioAnexos@5", "pAsistenteAdicDeduc@6",
                                      "pAsistente 317@7", "pAsistente 328@8", "pAsistente 126@9", "pAsistente 128@10",
                                      "pAsistente 131@11", "pRepDetalleCasEF 304@12", "pRepDetalleCreditos 125@13",
                                      "pRepAnexoMineria@14", "pRepOtrasAdicDeduc@15"}));
  // Changes the existing answer in place. Casilla would add a second row for box 870 beside the
  // first.
  db_->Execute("UPDATE DET SET I_VALOR = '2' WHERE CASILLA = '870'");
  Registro segundo;
  Graba(true, segundo);
  // The first seven sections are not compared again. From index 7 on, four sections for boxes 380
  // to 383 take the place of 317 and 328, which moves box 126 from position 9 to 11.
  EXPECT_EQ(std::vector<std::string>(segundo.escritas.begin() + 7, segundo.escritas.begin() + 15),
            (std::vector<std::string>{"pAsistente 380@7", "pAsistente 381@8", "pAsistente 382@9", "pAsistente 383@10",
                                      "pAsistente 126@11", "pAsistente 128@12", "pAsistente 131@13",
                                      "pRepDetalleCasEF 361@14"}));
}

TEST_F(SeccionesReporte, AnErrorStopsTheLaterSectionsAndTheFileIsClosedWithItsTags) {
  struct Caso {
    int numero;
    printing::AvisoReporte aviso;
  };
  // Errors 482 and 484 get the prefix "Error - "; another number, such as 7, passes its message on
  // unchanged. The title is empty in all three.
  for (const Caso& c : {Caso{482, {"Error - sin papel", ""}}, Caso{484, {"Error - sin papel", ""}},
                        Caso{7, {"sin papel", ""}}}) {
    // The third section fails, so two are recorded, and nothing after it runs.
    Registro r{{}, "pRepDeterminacion", c.numero};
    const Generado g = Graba(false, r);
    EXPECT_EQ(r.escritas, (std::vector<std::string>{"pRepHoja1@0", "pRepPatrimonio@1"}));
    EXPECT_EQ(g.avisos, std::vector<printing::AvisoReporte>{c.aviso});
    ASSERT_GE(g.lineas.size(), 3u);
    EXPECT_EQ(g.lineas.front(), "<!font!>Courier New<!/font!>");
    // The tag carries the forecast of five pages, not the two that were recorded; the value
    // returned is the same five.
    EXPECT_EQ(g.lineas[g.lineas.size() - 2], "<!nHojas!>5<!/nHojas!>");
    EXPECT_EQ(g.lineas.back(), "<!Color!>&H00FFFFC0&<!/Color!>");
    EXPECT_EQ(g.paginas, 5);
  }
}

TEST_F(SeccionesReporte, TheDeclarationsPagesBetweenTheFontAndTheClosingTags) {
  Casilla(kTrabajo, "870", "1");
  Casilla(kTrabajo, "819", "1");
  Filas(kTrabajo, "F911DONAC", 2);
  Filas(kTrabajo, "F909SOCIOS", 51);
  const Generado g = Genera(kTrabajo, true, printing::SeccionesDeclaracion());
  EXPECT_TRUE(g.avisos.empty());
  // 16 pages with annexes, two for the 51 partners and one for the two donations.
  EXPECT_EQ(g.paginas, 16 + 2 + 1);
  ASSERT_GE(g.lineas.size(), 10u);
  EXPECT_EQ(g.lineas.front(), "<!font!>Courier New<!/font!>");
  EXPECT_TRUE(g.lineas[1].starts_with("pPos|300|350|KOBAL|True|16|0|"));
  EXPECT_EQ(g.lineas[g.lineas.size() - 2], "<!nHojas!>19<!/nHojas!>");
  EXPECT_EQ(g.lineas.back(), "<!Color!>&H00FFFFC0&<!/Color!>");
  // The donations (index 4), the complementary page (5), the partners' two pages (6, 7); then
  // the annexes begin with a break and portrait.
  const auto anexos = std::find(g.lineas.begin(), g.lineas.end(), "<!Orientacion!>V<!/Orientacion!>");
  ASSERT_NE(anexos, g.lineas.end());
  EXPECT_EQ(*(anexos - 1), "pNuevaHoja");
  // The whole file goes through the reader, tags and breaks included, as the page model is built
  // from it.
  printing::Documento d;
  for (const std::string& l : g.lineas) printing::LeeLinea(l, d);
  // Pages A and B (8, 9), the "Otros" lists of boxes 103 and 105 (10, 11), pages C and D (12,
  // 13), the movements of boxes 317 and 328 (14, 15) and the three payment pages (16 to 18).
  EXPECT_EQ(d.PorPagina().rbegin()->first, 18);
  for (const auto& pagina : std::vector<std::pair<std::int16_t, std::string>>{
           {8, "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)"}}) {
    const std::string& titulo = pagina.second;
    EXPECT_TRUE(std::any_of(d.PorPagina().at(pagina.first).begin(), d.PorPagina().at(pagina.first).end(),
                            [&](const printing::Elemento& e) { return e.texto == titulo; }))
        << titulo;
  }
  EXPECT_TRUE(std::any_of(d.PorPagina().at(5).begin(), d.PorPagina().at(5).end(),
                          [](const printing::Elemento& e) { return e.texto == "7.-  INFORMACION COMPLEMENTARIA"; }));
  // The title is repeated on each of the partners' pages.
  for (const std::int16_t p : {6, 7})
    EXPECT_TRUE(std::any_of(d.PorPagina().at(p).begin(), d.PorPagina().at(p).end(),
                            [](const printing::Elemento& e) { return e.texto == "REGISTRO DE PRINCIPALES SOCIOS"; }));
}

TEST_F(SeccionesReporte, ACountThatFailsEndsTheReportWithTheDriversMessage) {
  // The partners are counted even without annexes, so the missing table stops the forecast before
  // the first section.
  db_->Execute("DROP TABLE F909SOCIOS");
  Registro r;
  const Generado g = Graba(false, r);
  EXPECT_TRUE(r.escritas.empty());  // the sections are not run
  ASSERT_EQ(g.avisos.size(), 1u);
  EXPECT_TRUE(g.avisos[0].texto.starts_with("Error Técnico : (")) << g.avisos[0].texto;
  EXPECT_EQ(g.avisos[0].titulo, "Impresión");
  // Unlike an error inside a section, this one leaves the file with its font line and no closing
  // tags, and the call returns 1 instead of a forecast.
  EXPECT_EQ(g.lineas, std::vector<std::string>{"<!font!>Courier New<!/font!>"});
  EXPECT_EQ(g.paginas, 1);
}

TEST(ErroresReporte, TheDriversTableOfErrors) {
  struct Caso {
    int numero;
    printing::ErrorReporte categoria;
    const char* texto;
  };
  using E = printing::ErrorReporte;
  // Zero and negative numbers are no error. Numbers 53, 2055 and 55 have a category but an empty
  // text; 3078 has no entry of its own and becomes a technical error that quotes the number and
  // the driver's message.
  const Caso casos[] = {
      {0, E::Ninguno, ""},
      {-5, E::Ninguno, ""},
      {53, E::ArchivoNoHallado, ""},
      {2055, E::Interrumpido, ""},
      {20545, E::Cancelado, "La Impresión ha sido Cancelada."},
      {482, E::SinImpresora, "No existe una impresora seleccionada.Verifique."},
      {55, E::ArchivoAbierto, ""},
      {380, E::SinInformacion, "No Existe Información a Imprimir.Verifique."},
      {3078, E::Tecnico, "Error Técnico : (3078) no existe la tabla"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    EXPECT_EQ(printing::CategoriaError(c.numero), c.categoria);
    const printing::AvisoReporte a = printing::AvisoDriver(c.numero, "no existe la tabla");
    EXPECT_EQ(a.texto, c.texto);
    if (!a.texto.empty()) {
      EXPECT_EQ(a.titulo, "Impresión");
    }
  }
}

TEST(AyudasReporte, LeftFillNeverCutsAndAddsAtMostEightyBlanks) {
  struct Caso {
    const char* texto;
    int ancho;
    std::string esperado;
  };
  // At width 100 the five letters get 80 blanks, 85 places in all, and not 95. "Año" gets two
  // blanks in a width of 5, so the width is counted in characters and not in UTF-8 bytes.
  const Caso casos[] = {
      {"ABCDE", 15, std::string(10, ' ') + "ABCDE"},
      {"ABCDEFGHIJKLMNO", 15, "ABCDEFGHIJKLMNO"},
      {"ABCDEFGHIJKLMNOPQ", 15, "ABCDEFGHIJKLMNOPQ"},
      {"", 15, std::string(15, ' ')},
      {"ABCDE", 100, std::string(80, ' ') + "ABCDE"},
      {"Año", 5, "  Año"},
  };
  for (const Caso& c : casos) EXPECT_EQ(printing::fRellenaIzq(c.texto, c.ancho), c.esperado) << c.texto << " " << c.ancho;
}

// Page commands as text, one a line.
struct Grabador final : printing::Comandos {
  std::vector<std::string> items;
  // The form is T, x, y, text, a B for bold, size and page, so a whole heading can be compared as
  // a list of strings.
  void Texto(std::int16_t x, std::int16_t y, std::string_view t, bool negrita, int tamano, std::int16_t hoja) override {
    items.push_back("T " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(t) + (negrita ? " B" : "") +
                    " " + std::to_string(tamano) + " @" + std::to_string(hoja));
  }
  void Cuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t hoja) override {
    items.push_back("C " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                    std::to_string(y2) + " @" + std::to_string(hoja));
  }
  void NuevaHoja() override { items.push_back("pNuevaHoja"); }
  void Orienta(printing::Orientacion o) override { items.push_back(o == printing::Orientacion::Horizontal ? "H" : "V"); }
};

TEST(AyudasReporte, TheOtherAdditionsAndDeductionsHeading) {
  Grabador g;
  // Both positions are passed by reference and come back one row lower, 300 to 570 and 350 to 620.
  // They stop at the column headings, whose frames reach down to 1110.
  std::int16_t yMarco = 300, yTexto = 350;
  printing::pCabOtrasAdicDeduc(g, yMarco, yTexto, 8, 7);
  EXPECT_EQ(yMarco, 570);
  EXPECT_EQ(yTexto, 620);
  // The column frames all start at 200 and differ in their right edges, which draw the dividing
  // lines at 2300, 3900, 6700 and 9400. Each label after the first starts 100 to the right of such
  // a line.
  EXPECT_EQ(g.items, (std::vector<std::string>{
                         "T 300 350 OTRAS ADICIONES Y DEDUCCIONES DE MINERIA E HIDROCARBUROS B 9 @7",
                         "C 200 300 11200 570 @7",
                         "C 200 570 11200 1110 @7",
                         "C 200 570 2300 1110 @7",
                         "C 200 570 3900 1110 @7",
                         "C 200 570 6700 1110 @7",
                         "C 200 570 9400 1110 @7",
                         "T 250 620 Concesión 8 @7",
                         "T 2400 620 Tipo Adi/Ded 8 @7",
                         "T 4000 620 Tipo de norma 8 @7",
                         "T 6800 620 Número 8 @7",
                         "T 9500 620 Monto 8 @7",
                     }));
}

TEST(AyudasReporte, RevaluationUnlessBoxes332And333ReadZero) {
  struct Caso {
    const char* c332;
    const char* c333;
    bool revaluacion;
  };
  // An empty box reads as zero. Either box is enough when it holds another amount, a negative one
  // included.
  for (const Caso& c : {Caso{"", "", false}, Caso{"0", "", false}, Caso{"0", "0", false}, Caso{"5", "", true},
                        Caso{"", "-1", true}}) {
    printing::ContextoDeclaracion contexto;
    contexto.casillas[332] = c.c332;
    contexto.casillas[333] = c.c333;
    EXPECT_EQ(printing::Revaluacion(contexto), c.revaluacion) << c.c332 << "/" << c.c333;
  }
}

}  // namespace

namespace {

// A report file the disk does not take whole is no report: removed, and the disk named as the
// reason; a folder that cannot take it is named.
TEST_F(SeccionesReporte, AFileTheDiskOrTheFolderCannotTakeIsRemovedAndSaidSo) {
  const auto ruta = fx_.root() / "00000001.PRN";
  // The limit of 2048 is less than the report needs, so the writing fails midway. The body reports
  // through the text it returns, empty when all held, and the check is made outside on that text.
  const std::string falla = testutils::ConArchivosHasta(2048, [&]() -> std::string {
    std::vector<printing::AvisoReporte> avisos;
    const int paginas = printing::pIniciaReporte(*db_, {kTrabajo, true, {}, {}}, ruta,
                                                 [&](const printing::AvisoReporte& a) { avisos.push_back(a); });
    if (paginas != 0) return "pages: " + std::to_string(paginas);
    const std::string esperado = "No se pudo grabar el archivo del reporte " + ruta.string() +
                                 ": No hay espacio suficiente en el disco.";
    // Looks at the last notice alone, as the one that has to name the file and the reason.
    if (avisos.empty() || avisos.back().texto != esperado)
      return "message: " + (avisos.empty() ? std::string("none") : avisos.back().texto);
    if (std::filesystem::exists(ruta)) return "a partial file stays";
    return {};
  });
  EXPECT_EQ(falla, "");

  // The folder is never created, so opening the file fails at once; the call returns 0 and gives a
  // single notice that names the folder.
  const auto sinCarpeta = fx_.root() / "NO-RPT" / "00000001.PRN";
  std::vector<printing::AvisoReporte> avisos;
  EXPECT_EQ(printing::pIniciaReporte(*db_, {kTrabajo, true, {}, {}}, sinCarpeta,
                                     [&](const printing::AvisoReporte& a) { avisos.push_back(a); }),
            0);
  EXPECT_EQ(avisos, (std::vector<printing::AvisoReporte>{
                        {"No se puede crear el archivo del reporte en la carpeta " + sinCarpeta.parent_path().string() +
                             ": No existe la carpeta o el archivo.",
                         "Impresión"}}));
}

// The report names the taxpayer: its owner's only whatever the umask.
TEST_F(SeccionesReporte, AReportFileIsItsOwnersOnly) {
  const auto ruta = fx_.root() / "00000001.PRN";
  // Under this mask a file created with the usual mode would be 0644, readable by others, so 0600
  // has to come from the report itself. The local hides the function's name, which is why the
  // second call is qualified too.
  const mode_t umask = ::umask(022);
  // An EXPECT and not an ASSERT: a failure here does not leave the test before the old mask is put
  // back.
  EXPECT_GT(printing::pIniciaReporte(*db_, {kTrabajo, false, {}, {}}, ruta, {}), 0);
  ::umask(umask);
  EXPECT_EQ(testutils::Permissions(ruta), 0600);
}

}  // namespace
