#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "jet_fixture.h"
#include "query_model.h"

namespace {

using jet::Value;

class jetQueryModel : public jet::test::DatabaseTest {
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

TEST_F(jetQueryModel, ShowsTheRowsOfItsQueryInOrderAndRequeries) {
  jet::QueryModel model(*db_, "SELECT Argumento, Funcion, Fecha FROM PARAM WHERE Numero = ? ORDER BY Argumento",
                        {Value("004")});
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

TEST_F(jetQueryModel, TakesAnotherQueryAndLetsItsRowsGoKeepingItsColumns) {
  jet::QueryModel model(*db_, "SELECT Argumento, Funcion FROM PARAM WHERE Numero = ?", {Value("004")});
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

}  // namespace
