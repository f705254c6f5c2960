#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <algorithm>
#include <optional>
#include <vector>

#include "jet_fixture.h"
#include "query_model.h"

namespace {

using jet::Value;

// Every case runs on both ways of reading: whole, and in windows.
class JetQueryModel : public jet::test::DatabaseTest, public ::testing::WithParamInterface<jet::QueryModel::Lectura> {
 protected:
  void SetUp() override {
    db_->CreateTable({"PARAM",
                      {{"Numero", jet::dbText, 3}, {"Argumento", jet::dbText, 20}, {"Funcion", jet::dbText, 100},
                       {"Fecha", jet::dbDate}},
                      "PK_PARAM",
                      {"Numero", "Argumento"}});
    for (const auto& [num, arg, fun] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"004", "002", "BANCO DOS"}, {"004", "001", "BANCO UNO"}, {"976", "PE", "PERU"}}) {
      db_->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion, Fecha) VALUES (?, ?, ?, ?)",
                   {num, arg, fun, vb::Date{2009, 1, 5}});
    }
  }
};

using JetQueryModelVentanas = jet::test::DatabaseTest;

TEST_P(JetQueryModel, ShowsTheRowsOfItsQueryInOrderAndRequeries) {
  jet::QueryModel model(*db_, "SELECT Argumento, Funcion, Fecha FROM PARAM WHERE Numero = ? ORDER BY Argumento",
                        {Value("004")}, GetParam());
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  ASSERT_EQ(model.rowCount(), 2);
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Funcion");
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "BANCO UNO");
  EXPECT_EQ(model.data(model.index(0, 2)).toString(), "05/01/2009");
  EXPECT_EQ(model.data(model.index(0, 2), jet::QueryModel::ValueRole).toString(), "2009-01-05 00:00:00");
  EXPECT_EQ(model.column("funcion"), 1);

  db_->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '000', 'BANCO CERO')");
  EXPECT_EQ(model.rowCount(), 2);  // rows are read when asked
  model.Requery();
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), "BANCO CERO");

  model.Requery({Value("976")});
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.value(0, 0).toText(), "PE");
  EXPECT_TRUE(model.value(5, 0).isNull());

  model.Requery({Value("999")});  // no rows: the columns stay
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.column("fecha"), 2);
  EXPECT_TRUE(model.value(0, 0).isNull());
}

TEST_P(JetQueryModel, TakesAnotherQueryAndLetsItsRowsGoKeepingItsColumns) {
  jet::QueryModel model(*db_, "SELECT Argumento, Funcion FROM PARAM WHERE Numero = ?", {Value("004")}, GetParam());
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  int resets = 0;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });

  model.SetQuery("SELECT Funcion, Numero FROM PARAM WHERE Numero = ? OR Argumento = ? ORDER BY Funcion",
                 {Value("976"), Value("001")});
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Funcion");
  EXPECT_EQ(model.value(0, 0).toText(), "BANCO UNO");
  EXPECT_EQ(model.value(1, 0).toText(), "PERU");
  EXPECT_EQ(resets, 1);

  model.Clear();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.column("numero"), 1);
  EXPECT_EQ(resets, 2);
  model.Requery();  // the query stays
  EXPECT_EQ(model.rowCount(), 2);
}

// The model holds its rows in a compact form of its own: every value must come back as a
// record set gives it, across blocks, for rows longer than a block and after reading again.
TEST_P(JetQueryModel, GivesEveryValueAsARecordSetDoesAcrossBlocksAndReadings) {
  // Declared types as the data-definition statements name them; "Libre" has none.
  db_->Execute("CREATE TABLE TIPOS (N INTEGER, Si BIT, Monto DOUBLE, Texto MEMO, Fecha DATETIME, Libre)");
  const std::string largo(70 * 1024, 'x');  // longer than a block
  const std::vector<jet::Params> filas = {
      {Value(0), Value(true), Value(0.5), Value(""), Value(vb::Date{2009, 12, 31}), Value()},
      {Value(-128), Value(false), Value(-1e300), Value("ÑANDÚ"), Value("no es fecha"), Value(127)},
      {Value(128), Value(), Value(), Value(std::string(254, 'a')), Value(), Value(3.25)},
      {Value(-129), Value(true), Value(2.0), Value(std::string(255, 'b')), Value("2009-02-30 00:00:00"), Value("7")},
      {Value(9007199254740993LL), Value(false), Value(0.1), Value(largo), Value(vb::Date{2009, 1, 5, 13, 4, 5}),
       Value(-9007199254740993LL)},
  };
  const auto inserta = [&](const jet::Params& p) {
    db_->Execute("INSERT INTO TIPOS (N, Si, Monto, Texto, Fecha, Libre) VALUES (?, ?, ?, ?, ?, ?)", p);
  };
  jet::Transaction t(*db_);
  for (const jet::Params& p : filas) inserta(p);
  // Enough short rows after them to fill several blocks, one of which starts inside a row.
  for (int i = 0; i < 3000; ++i) inserta(filas[static_cast<std::size_t>(i % 4)]);
  t.Commit();

  const std::string sql = "SELECT N, Si, Monto, Texto, Fecha, Libre FROM TIPOS WHERE N <> ? ORDER BY rowid";
  const auto compara = [&](const jet::QueryModel& model, const jet::Params& params) {
    jet::Recordset rs = db_->OpenSnapshot(sql, params);
    int fila = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++fila) {
      for (int c = 0; c < 6; ++c) {
        ASSERT_EQ(model.value(fila, c), rs.Fields(c).Value()) << "row " << fila << " column " << c;
      }
    }
    EXPECT_EQ(model.rowCount(), fila);
  };
  jet::QueryModel model(*db_, sql, {Value(1)}, GetParam());
  ASSERT_EQ(model.rowCount(), 3005);
  EXPECT_EQ(model.value(4, 3).toText(), largo);
  EXPECT_TRUE(model.value(1, 4).isText()) << "a date field's text that is no date stays a text";
  compara(model, {Value(1)});
  model.Requery({Value(0)});  // into the memory of the first reading, without the rows whose N is 0
  ASSERT_EQ(model.rowCount(), 3005 - 751);
  compara(model, {Value(0)});
  model.Requery({Value(1)});
  compara(model, {Value(1)});
  // Read in windows, a first window the connection remembers comes back from its copy of the
  // rows, the row longer than a block among them, with every value as read.
  jet::QueryModel recordada(*db_, sql, {Value(1)}, GetParam(), {}, std::nullopt, jet::QueryModel::Primera::Recordada);
  std::vector<jet::LoggedStatement> log;
  db_->LogStatements(&log);
  recordada.Requery(jet::QueryModel::Primera::Recordada);
  db_->LogStatements(nullptr);
  EXPECT_EQ(std::ranges::count_if(log, [&](const jet::LoggedStatement& l) { return l.sql.starts_with(sql); }),
            GetParam() == jet::QueryModel::Lectura::Ventanas ? 0 : 1);
  compara(recordada, {Value(1)});
}

}  // namespace

namespace {

INSTANTIATE_TEST_SUITE_P(Lecturas, JetQueryModel,
                         ::testing::Values(jet::QueryModel::Lectura::Entera, jet::QueryModel::Lectura::Ventanas),
                         [](const auto& info) {
                           return info.param == jet::QueryModel::Lectura::Entera ? "Entera" : "Ventanas";
                         });

// Read in windows, a list of many rows is counted with one query and only its first window is
// read; any other row is read when asked for, in the query's order and within its filter, and
// a pass through every row runs a handful of queries, not one a window.
TEST_F(JetQueryModelVentanas, CountsWithOneQueryAndReadsTheRowsWhenAskedInTheQuerysOrderAndFilter) {
  db_->Execute("CREATE TABLE T (N INTEGER, Nombre TEXT, Grupo INTEGER)");
  {
    jet::Transaction t(*db_);
    for (int i = 0; i < 4000; ++i)
      db_->Execute("INSERT INTO T (N, Nombre, Grupo) VALUES (?, ?, ?)",
                   {Value(i), Value("NOMBRE " + std::to_string(10000 + i)), Value(i % 2)});
    t.Commit();
  }
  std::vector<jet::LoggedStatement> log;
  db_->LogStatements(&log);
  jet::QueryModel model(*db_, "SELECT N, Nombre FROM T WHERE Grupo = ? ORDER BY Nombre DESC ", {Value(1)},
                        jet::QueryModel::Lectura::Ventanas);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
  // Row r holds N = 3999 - 2r: the odd numbers only, the highest name first.
  const auto n = [](int fila) { return 3999 - 2 * fila; };
  ASSERT_EQ(model.rowCount(), 2000);
  EXPECT_EQ(log.size(), 2u) << "the first window and the count";
  EXPECT_EQ(model.value(0, 0).toInt(), n(0));

  EXPECT_EQ(model.value(1999, 0).toInt(), n(1999)) << "the last row, asked for first after the first window";
  EXPECT_EQ(model.data(model.index(1998, 1)).toString().toStdString(), "NOMBRE " + std::to_string(10000 + n(1998)));
  EXPECT_EQ(log.size(), 3u) << "one window read for the end";
  EXPECT_TRUE(model.value(2000, 0).isNull());
  EXPECT_EQ(log.size(), 3u);

  for (int fila = 0; fila < 2000; ++fila) ASSERT_EQ(model.value(fila, 0).toInt(), n(fila)) << "row " << fila;
  EXPECT_LE(log.size(), 3u + 6u) << "windows asked for one after another grow";
  const std::size_t leidas = log.size();
  for (int fila = 1999; fila >= 0; fila -= 97) ASSERT_EQ(model.value(fila, 0).toInt(), n(fila));
  EXPECT_EQ(log.size(), leidas) << "every row is kept until the next reading";

  db_->Execute("DELETE FROM T WHERE N > ?", {Value(3000)});
  model.Requery();
  ASSERT_EQ(model.rowCount(), 1500);
  EXPECT_EQ(model.value(0, 0).toInt(), 2999);
  EXPECT_EQ(model.value(1499, 0).toInt(), 1);

  // A statement of its own counts the rows when given, with the query's values.
  log.clear();
  model.SetQuery("SELECT N, Nombre FROM T WHERE Grupo = ? ORDER BY Nombre DESC", {Value(1)},
                 "SELECT count(*) FROM T AS C WHERE C.Grupo = ?");
  ASSERT_EQ(model.rowCount(), 1500);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].sql, "SELECT count(*) FROM T AS C WHERE C.Grupo = ?");
  EXPECT_EQ(model.value(1499, 0).toInt(), 1);
  // Or with values of its own, where it binds fewer than the query.
  log.clear();
  model.SetQuery("SELECT N, Nombre FROM T WHERE Grupo = ? AND N <> ? ORDER BY Nombre DESC", {Value(1), Value(-5)},
                 "SELECT count(*) FROM T AS C WHERE C.Grupo = ?", jet::Params{Value(1)});
  ASSERT_EQ(model.rowCount(), 1500);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].params, jet::Params{Value(1)});
  EXPECT_EQ(model.value(1499, 0).toInt(), 1);
  db_->LogStatements(nullptr);

  // A window read inside a transaction that is rolled back shows the committed rows after it.
  model.Requery();
  {
    jet::Transaction t(*db_);
    db_->Execute("UPDATE T SET N = -1 WHERE N = 1");
    EXPECT_EQ(model.value(1499, 0).toInt(), -1) << "the transaction's own row, while it lasts";
  }
  EXPECT_EQ(model.value(1499, 0).toInt(), 1);
  EXPECT_EQ(model.value(0, 0).toInt(), 2999) << "the first window, read before, stays";
}

}  // namespace
