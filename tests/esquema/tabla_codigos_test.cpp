// The code tables' reads: one table's rows only, by table in each order and filter, by argument
// without regard to case, and by cut; the queries handed to models read the rows they name.
#include "tabla_codigos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "esquema.h"
#include "jet_fixture.h"

namespace {

using esquema::FilaCodigo;
using esquema::OrdenCodigos;
using esquema::TablaCodigos;

// Fixture that gives each test a fresh PARAM filled with eleven rows: six of table 044, one of 976
// and four of 404. The tests read them through TablaCodigos or the queries it builds, and compare
// rows flattened to "code=text", so one comparison checks both content and order.
class TablaCodigosTest : public jet::test::DatabaseTest {
 protected:
  TablaCodigosTest() {
    db_->CreateTable(*esquema::BuscaTabla("PARAM"));
    // Several rows are there to catch one mistake each: code 2 exists in both 044 and 976, axb
    // would match a_b if the underscore were a wildcard, pe has a null text, and 3600 is stored
    // between blanks.
    const struct {
      const char* numero;
      const char* argumento;
      const char* funcion;  // nullptr: null
    } filas[] = {
        {"044", "10", "diez 1"},   {"044", "2", "Beta 0"},    {"044", "6", "alfa 1"},  {"044", "a_b", "ALFA 1"},
        {"044", "axb", "gama 1"},  {"044", "pe", nullptr},    {"976", "2", "OTRA TABLA"},
        {"404", "20080101", "3500"}, {"404", "20090101", "3550"}, {"404", "20090601", " 3600 "},
        {"404", "20100101", "3650"},
    };
    for (const auto& f : filas)
      db_->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, '')",
                   {jet::Value(f.numero), jet::Value(f.argumento), f.funcion ? jet::Value(f.funcion) : jet::Value()});
  }

  // A null text prints as <null>, so it cannot be confused with a stored one.
  static std::vector<std::string> Textos(const std::vector<FilaCodigo>& filas) {
    std::vector<std::string> t;
    for (const FilaCodigo& f : filas) t.push_back(f.argumento + "=" + (f.nula ? "<null>" : f.funcion));
    return t;
  }
  // The rows of a query handed to a model, as "codigo=descrip".
  std::vector<std::string> Lee(const esquema::ConsultaCodigos& c) {
    std::vector<std::string> t;
    // Columns are read by position, so a query must select the code first and its text second.
    for (auto rs = db_->OpenSnapshot(c.sql, c.params); !rs.Eof(); rs.MoveNext())
      t.push_back(rs.Fields(0).Value().toText() + "=" + rs.Fields(1).Value().toText());
    return t;
  }
};

TEST_F(TablaCodigosTest, ByTableEachOrderAndFilterReadsThatTablesRowsOnly) {
  const TablaCodigos t(*db_, "044");
  using Por = OrdenCodigos::Por;
  // A cut is a start position counted from 1 and a length: {6, 9} on "diez 1" gives "1". Ordered
  // by number, the codes without digits precede 2, and 10 follows 6. With case counting, "ALFA"
  // and "Beta" precede "alfa"; without it both alfas tie and code 6 comes before a_b.
  const struct {
    const char* caso;
    std::function<std::vector<FilaCodigo>()> lee;
    std::vector<std::string> filas;
  } casos[] = {
      {"by code, as text", [&] { return t.Filas(); },
       {"10=diez 1", "2=Beta 0", "6=alfa 1", "a_b=ALFA 1", "axb=gama 1", "pe=<null>"}},
      {"by the code's number", [&] { return t.Filas({.por = Por::ValorArgumento}); },
       {"a_b=ALFA 1", "axb=gama 1", "pe=<null>", "2=Beta 0", "6=alfa 1", "10=diez 1"}},
      {"by a cut, case counting", [&] { return t.Filas({.por = Por::Corte, .corte = {1, 4}}); },
       {"pe=<null>", "a_b=ALFA 1", "2=Beta 0", "6=alfa 1", "10=diez 1", "axb=gama 1"}},
      {"by the cut read, without case", [&] { return t.Cortes({1, 4}, {.por = Por::Corte, .sinCaso = true}); },
       {"pe=<null>", "6=alfa", "a_b=ALFA", "2=Beta", "10=diez", "axb=gama"}},
      {"a cut past the end", [&] { return t.Cortes({6, 9}, {}, {.excluidos = {"PE", "a_b", "AXB"}}); },
       {"10=1", "2=0", "6=1"}},
      {"marked rows less excluded codes",
       [&] { return t.Filas({}, {.excluidos = {"6"}, .marca = {6, 1}, .valorMarca = "1"}); },
       {"10=diez 1", "a_b=ALFA 1", "axb=gama 1"}},
      {"a code pattern: * any text, _ itself", [&] { return t.Filas({}, {.patron = "A_*"}); }, {"a_b=ALFA 1"}},
      {"an empty pattern matches the empty code alone", [&] { return t.Filas({}, {.patron = ""}); }, {}},
  };
  for (const auto& c : casos) EXPECT_EQ(Textos(c.lee()), c.filas) << c.caso;
  EXPECT_EQ(Textos(TablaCodigos(*db_, "999").Filas()), std::vector<std::string>{}) << "a table without rows";
}

TEST_F(TablaCodigosTest, ByArgumentAndCutOneCodesRowWithoutRegardToCase) {
  const TablaCodigos t(*db_, "044");
  EXPECT_EQ(t.Funcion("A_B"), "ALFA 1");
  EXPECT_EQ(t.Funcion("2"), "Beta 0") << "not the row of table 976";
  // A row with a null text still yields a value, while a missing code yields nullopt, so callers
  // can tell the two apart.
  EXPECT_EQ(t.Funcion("PE"), "") << "a null Funcion";
  EXPECT_TRUE(t.Existe("PE"));
  EXPECT_EQ(t.Funcion("02"), std::nullopt) << "the code exactly";
  EXPECT_FALSE(t.Existe("a%b"));
  // Three characters from the third of "alfa 1", including the blank; the next cut asks for ten
  // and stops at the end of the text.
  EXPECT_EQ(t.Corte("6", {3, 3}), "fa ") << "as stored, blanks kept";
  EXPECT_EQ(t.Corte("6", {5, 10}), " 1");
  EXPECT_EQ(t.Corte("7", {1, 3}), std::nullopt);
  EXPECT_EQ(esquema::Corta("abc", {0, 2}), "") << "no position before the first";
  EXPECT_EQ(esquema::Corta("abc", {2, -1}), "");

  const TablaCodigos uit(*db_, "404");
  // Only the first four characters of a code are compared with the limit. For "2009" both 20090101
  // and 20090601 qualify and the later wins; "2099" falls back to 20100101, and "2007" precedes
  // every row.
  const struct {
    const char* tope;
    std::optional<std::string> fila;
  } topes[] = {{"2009", "20090601= 3600 "}, {"2010", "20100101=3650"}, {"2099", "20100101=3650"}, {"2007", std::nullopt}};
  for (const auto& c : topes) {
    const auto fila = uit.UltimaHasta(4, c.tope);
    EXPECT_EQ(fila ? std::optional(fila->argumento + "=" + fila->funcion) : std::nullopt, c.fila) << c.tope;
  }
}

TEST_F(TablaCodigosTest, TheQueriesForModelsReadTheRowsTheyName) {
  const TablaCodigos t(*db_, "044");
  // Codes cut to one character are not merged: a_b and axb both appear as "a", each with its own
  // name.
  EXPECT_EQ(Lee(t.Nombres({1, 1}, {1, 4}, true)),
            (std::vector<std::string>{"p=", "a=ALFA", "2=Beta", "6=alfa", "1=diez", "a=gama"}))
      << "by the name as text; a null name first";
  // With false the order is by code, so 10 comes before 2 as text; the last argument leaves a_b
  // out.
  EXPECT_EQ(Lee(t.Nombres({1, 2}, {1, 4}, false, "a_b")),
            (std::vector<std::string>{"10=diez", "2=Beta", "6=alfa", "ax=gama", "pe="}));
  // Descending text order compares the day and month before the year, so 01/06/2009 precedes
  // 01/01/2010. The blanks around 3600 are dropped here, unlike in UltimaHasta.
  EXPECT_EQ(Lee(TablaCodigos(*db_, "404").ImportesPorFecha({1, 12})),
            (std::vector<std::string>{"01/06/2009=3600", "01/01/2010=3650", "01/01/2009=3550", "01/01/2008=3500"}))
      << "the dates as text, from the last";

  db_->Execute("CREATE TABLE PAGOS (pais TEXT, monto INTEGER)");
  // PE finds a row whose text is null and 7 finds no row; both must still keep their payment in
  // the result.
  db_->Execute("INSERT INTO PAGOS VALUES ('6', 1), ('PE', 2), ('7', 3), ('6', 4)");
  const auto u = t.UnionCorte("B", "A.pais", {1, 4});
  jet::Params valores = u.params;
  // Parameters bind in the order of their marks, and the join stands before the WHERE, so its
  // values go first and the 4 last.
  valores.emplace_back(4);
  EXPECT_EQ(Lee({"SELECT A.monto, B.Corte FROM PAGOS AS A" + u.sql + " WHERE A.monto <> ? ORDER BY A.monto", valores}),
            (std::vector<std::string>{"1=alfa", "2=", "3="}))
      << "a row for each row of the query, the code without regard to case, null without its row";
  const auto c = t.ColumnaCorte("A.pais", {1, 4});
  // The column's marks are in the SELECT list, again ahead of the WHERE, so the same order
  // applies.
  valores = c.params;
  valores.emplace_back(4);
  EXPECT_EQ(Lee({"SELECT A.monto, " + c.sql + " AS Corte FROM PAGOS AS A WHERE A.monto <> ? ORDER BY A.monto", valores}),
            (std::vector<std::string>{"1=alfa", "2=", "3="}))
      << "as a column: the same values as the join";
}

}  // namespace

// The loader's read: every table's rows, a null Funcion as null and the correlative as stored.
TEST_F(TablaCodigosTest, EveryRowOfEveryTableAsStoredForTheLoader) {
  const auto filas = TablaCodigos::Todas(*db_);
  ASSERT_EQ(filas.size(), 11u);
  // The checks inside the ifs would pass unnoticed if no row reached them; the counters prove each
  // branch ran exactly once.
  int nulas = 0, otras = 0;
  for (const esquema::FilaParam& f : filas) {
    EXPECT_EQ(f.correl, jet::Value("")) << f.numero << " " << f.argumento;
    if (f.funcion.isNull()) {
      ++nulas;
      EXPECT_EQ(f.numero + " " + f.argumento, "044 pe");
    }
    if (f.numero == "976") {
      ++otras;
      EXPECT_EQ(f.funcion, jet::Value("OTRA TABLA"));
    }
  }
  EXPECT_EQ(nulas, 1);
  EXPECT_EQ(otras, 1);
}
