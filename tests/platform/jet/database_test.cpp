#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "jet_fixture.h"

namespace jet::test {
namespace {

// ---- Opening --------------------------------------------------------------------------------

class jetOpen : public DatabaseTest {
 protected:
  void SetUp() override {
    db_->CreateTable({"Casilla", {{.name = "Numero", .type = dbLong}}, "", {}});
    db_->Execute("INSERT INTO Casilla (Numero) VALUES (?)", {500});
    db_.reset();
  }
};

TEST_F(jetOpen, OpensAnExistingDatabaseWithItsTablesAndFunctions) {
  auto db = Database::Open(file_);
  EXPECT_EQ(db->Name(), file_);
  EXPECT_EQ(db->TableNames(), std::vector<std::string>{"Casilla"});
  EXPECT_EQ(db->Lookup("SELECT Val(Numero || 'x') FROM Casilla").toDouble(), 500);
}

TEST_F(jetOpen, MissingFileIs3024) {
  EXPECT_EQ(ErrorNumberOf([&] { Database::Open(folder_ / "no-existe.db"); }), kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "no-existe.db"));
}

TEST_F(jetOpen, FileThatIsNotADatabaseIs3343) {
  const auto text = folder_ / "notas.txt";
  std::ofstream(text) << std::string(2048, 'x');
  EXPECT_EQ(ErrorNumberOf([&] { Database::Open(text); }), kUnrecognizedFormat);
}

TEST_F(jetOpen, DatabaseHeldExclusivelyIs3051UntilReleased) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open(file_.c_str(), &raw);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> other(raw, sqlite3_close);
  ASSERT_EQ(rc, SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  OpenOptions noWait;
  noWait.busyTimeoutMs = 0;
  EXPECT_EQ(ErrorNumberOf([&] { Database::Open(file_, noWait); }), kLockedExclusively);

  other.reset();
  EXPECT_EQ(Database::Open(file_, noWait)->Lookup("SELECT Numero FROM Casilla").toInt(), 500);
}

TEST_F(jetOpen, CreateRefusesAnExistingFile) {
  EXPECT_EQ(ErrorNumberOf([&] { Database::Create(file_); }), kTableExists);
  EXPECT_EQ(Database::Open(file_)->Lookup("SELECT count(*) FROM Casilla").toInt(), 1);
}

// ---- Statements -----------------------------------------------------------------------------

class jetStatement : public DatabaseTest {
 protected:
  jetStatement() {
    db_->CreateTable({"Partida",
                      {{.name = "Codigo", .type = dbText, .size = 10}, {.name = "Importe", .type = dbDouble}},
                      "PK_Partida",
                      {"Codigo"}});
    db_->Execute("INSERT INTO Partida (Codigo, Importe) VALUES ('A1', 10), ('A2', 20), ('B1', 30)");
  }
};

TEST_F(jetStatement, ExecuteReturnsTheRowsChanged) {
  EXPECT_EQ(db_->Execute("INSERT INTO Partida (Codigo, Importe) VALUES (?, ?), (?, ?)", {"C1", 1.5, "C2", 2.5}), 2);
  EXPECT_EQ(db_->Execute("UPDATE Partida SET Importe = Importe * 2 WHERE Codigo LIKE ?", {"A%"}), 2);
  EXPECT_EQ(db_->Execute("DELETE FROM Partida WHERE Codigo = ?", {"nada"}), 0);
  EXPECT_EQ(db_->Execute("DELETE FROM Partida WHERE Importe > ?", {15}), 3);
  EXPECT_EQ(Count("Partida", "Codigo IN ('C1', 'C2')"), 2);
  EXPECT_EQ(Count("Partida"), 2);
}

TEST_F(jetStatement, AStatementChangesAllItsRowsOrNone) {
  db_->CreateTable({"Entrada", {{.name = "Codigo", .type = dbText, .size = 10}}, "", {}});
  db_->Execute("INSERT INTO Entrada (Codigo) VALUES ('C1'), ('C2'), ('b1'), ('C3')");

  EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("INSERT INTO Partida (Codigo) SELECT Codigo FROM Entrada"); }),
            kDuplicateKey);
  EXPECT_EQ(Count("Partida"), 3);
  EXPECT_EQ(Count("Partida", "Codigo LIKE 'C%'"), 0);

  // A1 becomes 7 characters long, A2 would not fit its field: no row changes.
  EXPECT_EQ(ErrorNumberOf([&] {
              db_->Execute("UPDATE Partida SET Codigo = Codigo || substr(?, 1, Importe / 2)", {"123456789012345"});
            }),
            kFieldTooSmall);
  EXPECT_EQ(Count("Partida", "Codigo IN ('A1', 'A2', 'B1')"), 3);
}

TEST_F(jetStatement, ParameterValuesAreDataNeverSql) {
  const std::vector<std::string> values = {
      "x'; DROP TABLE Partida; --", "O'Brien", "\"dobles\"", "a;b", "%", "_", "[x]", "?",
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string code = "V" + std::to_string(i);
    EXPECT_EQ(db_->Execute("INSERT INTO Partida (Codigo) VALUES (?)", {code}), 1);
    EXPECT_EQ(db_->Execute("UPDATE Partida SET Codigo = ? WHERE Codigo = ?", {values[i].substr(0, 10), code}), 1);
  }
  for (const auto& v : values) {
    const std::string stored = v.substr(0, 10);
    EXPECT_EQ(Count("Partida", "Codigo = ?", {stored}), 1) << v;
    EXPECT_EQ(db_->Lookup("SELECT Codigo FROM Partida WHERE Codigo = ?", {stored}), Value(stored)) << v;
  }
  EXPECT_TRUE(db_->TableExists("Partida"));
  EXPECT_EQ(Count("Partida"), 3 + static_cast<long long>(values.size()));

  // The whole hostile text, where it fits, comes back unchanged.
  db_->CreateTable({"Nota", {{.name = "Texto", .type = dbText, .size = 100}}, "", {}});
  db_->Execute("INSERT INTO Nota (Texto) VALUES (?)", {values[0]});
  EXPECT_EQ(db_->Lookup("SELECT Texto FROM Nota"), Value(values[0]));
  EXPECT_EQ(Count("Partida"), 3 + static_cast<long long>(values.size()));
}

TEST_F(jetStatement, FailuresCarryTheEngineNumbers) {
  struct Case {
    std::string sql;
    Params params;
    int number;
  };
  const std::vector<Case> cases = {
      {"SELECT Importe FROM Partida WHERE Codigo = ?", {}, kTooFewParameters},
      {"SELECT Importe FROM Partida WHERE Codigo = ?", {"A1", "A2"}, kTooFewParameters},
      {"SELECT Importe FROM Partida WHERE Codigo = ? AND Importe > ?", {"A1"}, kTooFewParameters},
      {"SELECT Nada FROM Partida", {}, kTooFewParameters},
      {"SELECT * FROM Perdida", {}, kTableNotFound},
      {"DELETE FROM Perdida WHERE Codigo = ?", {"A1"}, kTableNotFound},
      {"SELEC Codigo FROM Partida", {}, kSyntaxError},
      {"SELECT Codigo FROM Partida WHERE", {}, kSyntaxError},
      {"UPDATE Partida SET Codigo = 'A2' WHERE Codigo = 'A1'", {}, kDuplicateKey},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorNumberOf([&] { db_->Execute(c.sql, c.params); }), c.number) << c.sql;
    EXPECT_EQ(ErrorNumberOf([&] { db_->OpenSnapshot(c.sql, c.params); }), c.number) << c.sql;
  }
  EXPECT_EQ(ErrorNumberOf([&] { db_->OpenDynaset("Perdida"); }), kTableNotFound);
  // The statements failed as a whole and the connection goes on working.
  EXPECT_EQ(db_->Lookup("SELECT sum(Importe) FROM Partida").toDouble(), 60);
}

TEST_F(jetStatement, ErrorsDescribeTheirObjectInSpanish) {
  try {
    db_->Execute("SELECT * FROM Perdida");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kTableNotFound);
    EXPECT_EQ(e.description(), Description(kTableNotFound, "Perdida"));
    EXPECT_STREQ(e.what(), e.description().c_str());
  }
  EXPECT_NE(Description(kDuplicateKey).find("duplicados"), std::string::npos);
  EXPECT_NE(Description(kTableNotFound, "Perdida").find("'Perdida'"), std::string::npos);
  EXPECT_NE(Description(kTooFewParameters, "2").find("Se esperaba 2"), std::string::npos);
  // A number without its own text is named in the reserved-error text.
  EXPECT_NE(Description(3999).find("3999"), std::string::npos);
  EXPECT_EQ(Description(3999).find('|'), std::string::npos);
}

TEST_F(jetStatement, LookupGivesTheFirstColumnOfTheFirstRowOrNull) {
  EXPECT_EQ(db_->Lookup("SELECT Importe, Codigo FROM Partida ORDER BY Importe DESC"), Value(30.0));
  EXPECT_TRUE(db_->Lookup("SELECT Importe FROM Partida WHERE Codigo = ?", {"Z9"}).isNull());
  EXPECT_EQ(db_->Lookup("SELECT Codigo FROM Partida WHERE Importe = ?", {20}), Value("A2"));
}

TEST_F(jetStatement, StatementsStayUsableWhenManyDifferentOnesWereRun) {
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(db_->Lookup("SELECT Importe + " + std::to_string(i) + " FROM Partida WHERE Codigo = ?", {"A1"}),
              Value(10.0 + i));
  }
  EXPECT_EQ(db_->Lookup("SELECT Importe + 0 FROM Partida WHERE Codigo = ?", {"B1"}), Value(30.0));
}

}  // namespace
}  // namespace jet::test
