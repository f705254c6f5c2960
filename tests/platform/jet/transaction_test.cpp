#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jet_fixture.h"

namespace jet::test {
namespace {

class JetTransaction : public DatabaseTest {
 protected:
  JetTransaction() {
    db_->CreateTable({"Apunte", {{.name = "Codigo", .type = dbText, .size = 10}}, "PK_Apunte", {"Codigo"}});
  }

  void Add(const std::string& code) { db_->Execute("INSERT INTO Apunte (Codigo) VALUES (?)", {code}); }

  std::vector<std::string> Stored() {
    std::vector<std::string> codes;
    for (auto rs = db_->OpenSnapshot("SELECT Codigo FROM Apunte ORDER BY Codigo"); !rs.Eof(); rs.MoveNext())
      codes.push_back(rs.Fields(0).Value().text());
    return codes;
  }

  // What another connection to the same file sees.
  long long CountSeenByAnotherConnection() {
    return Database::Open(file_)->Lookup("SELECT count(*) FROM Apunte").toInt();
  }
};

using Codes = std::vector<std::string>;

TEST_F(JetTransaction, CommitKeepsAndRollbackUndoes) {
  db_->BeginTrans();
  Add("a");
  EXPECT_EQ(db_->TransactionDepth(), 1);
  EXPECT_EQ(CountSeenByAnotherConnection(), 0);
  db_->CommitTrans();
  EXPECT_EQ(db_->TransactionDepth(), 0);
  EXPECT_EQ(CountSeenByAnotherConnection(), 1);

  db_->BeginTrans();
  Add("b");
  db_->Rollback();
  EXPECT_EQ(db_->TransactionDepth(), 0);
  EXPECT_EQ(Stored(), Codes{"a"});
}

// A commit that grows the log past SQLite's threshold leaves the folding to whoever the program
// hands it to: the file (the database file itself, not its log) does not grow with the commit,
// one fold waits however many commits follow, and another program reads the rows all along.
// A fold run inside a transaction waits for its end; one run after the connection closed does
// nothing. Without a taker SQLite folds inside the commit, as it did before.
TEST_F(JetTransaction, TheLogIsFoldedWhenTheProgramRunsTheFoldItWasHanded) {
  db_->UseWriteAheadLog();
  db_->Execute("CREATE TABLE Grande (Texto TEXT)");
  // Some 1,500 pages of 4 KiB in the log at each commit.
  const auto llena = [&] { AddLargeRows(*db_, 2000); };
  const auto enArchivo = [&] { return std::filesystem::file_size(file_); };
  const auto leidas = [&] { return Database::Open(file_)->Lookup("SELECT count(*) FROM Grande").toInt(); };
  std::vector<std::function<void()>> entregados;
  // Each fold runs from a copy: one handed on again while it runs grows the list.
  const auto corre = [&](std::size_t i) {
    auto f = entregados.at(i);
    f();
  };
  db_->FoldLogLater([&](std::function<void()> f) { entregados.push_back(std::move(f)); });

  const auto antes = enArchivo();
  llena();
  ASSERT_EQ(entregados.size(), 1u);
  EXPECT_TRUE(db_->FoldPending());
  EXPECT_EQ(enArchivo(), antes);
  llena();
  EXPECT_EQ(entregados.size(), 1u) << "one fold waits at a time";
  EXPECT_EQ(leidas(), 4000);

  {
    Transaction t(*db_);
    Add("a");
    corre(0);
    EXPECT_EQ(enArchivo(), antes) << "no fold inside a transaction";
    ASSERT_EQ(entregados.size(), 2u) << "it is handed on again";
    t.Commit();
  }
  corre(1);
  EXPECT_FALSE(db_->FoldPending());
  EXPECT_GE(enArchivo(), antes + 4000u * kLargeRowBytes);
  EXPECT_EQ(leidas(), 4000);

  // The next commit past the threshold hands a new fold.
  llena();
  ASSERT_EQ(entregados.size(), 3u);
  const auto plegado = enArchivo();
  db_->FoldLogLater({});
  llena();
  EXPECT_GE(enArchivo(), plegado + 4000u * kLargeRowBytes) << "SQLite folds inside the commit";
  EXPECT_EQ(entregados.size(), 3u);

  db_->FoldLogLater([&](std::function<void()> f) { entregados.push_back(std::move(f)); });
  llena();
  ASSERT_EQ(entregados.size(), 4u);
  db_.reset();
  corre(3);  // the connection is gone: nothing to fold, nothing touched
  EXPECT_EQ(leidas(), 10000);
}

// Another program writing in the middle of a transaction would make its next write fail at
// once, whatever the busy wait: the transaction holds the write lock from its start instead,
// and the other program waits for it.
TEST_F(JetTransaction, TheWriteLockIsTakenAtTheStartAndOthersWaitForIt) {
  db_->UseWriteAheadLog();
  Add("a");
  OtherConnection closer = OpenOther(file_);
  sqlite3* other = closer.get();
  {
    Transaction t(*db_);
    EXPECT_EQ(Stored(), Codes{"a"});
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO Apunte (Codigo) VALUES ('otro')", nullptr, nullptr, nullptr),
              SQLITE_BUSY);
    Add("b");
    t.Commit();
  }
  EXPECT_EQ(sqlite3_exec(other, "INSERT INTO Apunte (Codigo) VALUES ('otro')", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(Stored(), (Codes{"a", "b", "otro"}));
}

TEST_F(JetTransaction, InnerLevelsCommitIntoTheOuterOne) {
  struct Case {
    bool commitInner;
    bool commitOuter;
    Codes expected;
  };
  const std::vector<Case> cases = {
      {true, true, {"outer", "inner", "after"}},
      {false, true, {"outer", "after"}},
      {true, false, {}},
      {false, false, {}},
  };
  for (const auto& c : cases) {
    db_->Execute("DELETE FROM Apunte");
    db_->BeginTrans();
    Add("outer");
    db_->BeginTrans();
    db_->BeginTrans();
    Add("inner");
    db_->CommitTrans();
    EXPECT_EQ(db_->TransactionDepth(), 2);
    c.commitInner ? db_->CommitTrans() : db_->Rollback();
    Add("after");
    c.commitOuter ? db_->CommitTrans() : db_->Rollback();
    EXPECT_EQ(db_->TransactionDepth(), 0);
    Codes expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Stored(), expected) << c.commitInner << c.commitOuter;
  }
}

// What waits for the commit runs once the outermost level commits, when another connection
// sees the rows; what was given inside a level rolled back never runs.
TEST_F(JetTransaction, ActionsAfterCommitRunWhenTheOutermostLevelCommits) {
  struct Case {
    bool commitInner;
    bool commitOuter;
    Codes ran;
  };
  const std::vector<Case> cases = {
      {true, true, {"outer", "inner", "after"}},
      {false, true, {"outer", "after"}},
      {true, false, {}},
  };
  for (const auto& c : cases) {
    Codes ran;
    long long seen = -1;
    const auto Note = [&](const std::string& name) {
      db_->AfterCommit([&, name] {
        ran.push_back(name);
        seen = CountSeenByAnotherConnection();
      });
    };
    db_->Execute("DELETE FROM Apunte");
    db_->BeginTrans();
    Add("a");
    Note("outer");
    db_->BeginTrans();
    Note("inner");
    c.commitInner ? db_->CommitTrans() : db_->Rollback();
    Note("after");
    EXPECT_TRUE(ran.empty()) << "nothing runs before the outermost commit";
    c.commitOuter ? db_->CommitTrans() : db_->Rollback();
    EXPECT_EQ(ran, c.ran) << c.commitInner << c.commitOuter;
    if (c.commitOuter) {
      EXPECT_EQ(seen, 1);
    }
  }
  // Outside a transaction an action runs at once; one that throws lets the others run, and its
  // error comes out of the commit.
  Codes ran;
  db_->AfterCommit([&] { ran.push_back("now"); });
  EXPECT_EQ(ran, Codes{"now"});
  db_->BeginTrans();
  db_->AfterCommit([] { throw Error(3021, "falla"); });
  db_->AfterCommit([&] { ran.push_back("second"); });
  EXPECT_THROW(db_->CommitTrans(), Error);
  EXPECT_EQ(ran, (Codes{"now", "second"}));
  EXPECT_EQ(db_->TransactionDepth(), 0);
}

TEST_F(JetTransaction, ScopesRollBackUnlessCommitted) {
  {
    Transaction outer(*db_);
    Add("a");
    {
      Transaction inner(*db_);
      Add("b");
      inner.Commit();
    }
    {
      Transaction inner(*db_);
      Add("c");
    }
    EXPECT_EQ(Stored(), (Codes{"a", "b"}));
    outer.Commit();
    outer.Commit();
  }
  EXPECT_EQ(Stored(), (Codes{"a", "b"}));
  EXPECT_EQ(CountSeenByAnotherConnection(), 2);

  {
    Transaction outer(*db_);
    Add("d");
    Transaction inner(*db_);
    Add("e");
    inner.Commit();
  }
  EXPECT_EQ(db_->TransactionDepth(), 0);
  EXPECT_EQ(Stored(), (Codes{"a", "b"}));
}

// A scope whose level was rolled back by hand ends quietly and leaves the levels outside it, and
// a level begun by hand after it, alone.
TEST_F(JetTransaction, AScopeRolledBackByHandEndsQuietly) {
  EXPECT_EXIT(
      {
        { Transaction t(*db_); }
        {
          Transaction t(*db_);
          Add("x");
          db_->Rollback();
        }
        std::exit(db_->TransactionDepth());
      },
      ::testing::ExitedWithCode(0), "");

  {
    Transaction outer(*db_);
    Add("a");
    {
      Transaction inner(*db_);
      Add("b");
      db_->Rollback();
    }
    EXPECT_EQ(db_->TransactionDepth(), 1);
    {
      Transaction inner(*db_);
      db_->Rollback();
      db_->BeginTrans();  // a new level by hand in place of the scope's
      Add("c");
    }
    EXPECT_EQ(db_->TransactionDepth(), 2);
    db_->CommitTrans();
    outer.Commit();
  }
  EXPECT_EQ(db_->TransactionDepth(), 0);
  EXPECT_EQ(Stored(), (Codes{"a", "c"}));
}

// Committing a scope whose level is gone, or while a level begun inside it is open, would end
// another level: it is refused, and the scope still rolls back what it holds.
TEST_F(JetTransaction, CommitOfTheWrongLevelIsRefused) {
  {
    Transaction t(*db_);
    Add("a");
    db_->Rollback();
    EXPECT_EQ(ErrorNumberOf([&] { t.Commit(); }), kInvalidOperation);
  }
  {
    Transaction t(*db_);
    Add("b");
    db_->BeginTrans();
    Add("c");
    EXPECT_EQ(ErrorNumberOf([&] { t.Commit(); }), kInvalidOperation);
    EXPECT_EQ(db_->TransactionDepth(), 2);
  }
  EXPECT_EQ(db_->TransactionDepth(), 0);
  EXPECT_EQ(Stored(), Codes{});
  EXPECT_EQ(CountSeenByAnotherConnection(), 0);
}

TEST_F(JetTransaction, AFailedStatementLeavesTheTransactionOpen) {
  Transaction t(*db_);
  Add("a");
  EXPECT_EQ(ErrorNumberOf([&] { Add("A"); }), kDuplicateKey);
  Add("b");
  t.Commit();
  EXPECT_EQ(Stored(), (Codes{"a", "b"}));
}

TEST_F(JetTransaction, RolledBackDefinitionChangesAreForgotten) {
  Add("a");
  EXPECT_EQ(db_->OpenDynaset("Apunte").FieldCount(), 1u);
  {
    Transaction t(*db_);
    db_->DropTable("Apunte");
    db_->CreateTable({"Apunte",
                      {{.name = "Codigo", .type = dbText, .size = 10}, {.name = "Extra", .type = dbLong}},
                      "",
                      {}});
    db_->CreateTable({"Nueva", {{.name = "Id", .type = dbLong}}, "", {}});
    db_->SetRequired("Apunte", "Extra", true);
    EXPECT_EQ(db_->OpenDynaset("Apunte").FieldCount(), 2u);
  }
  EXPECT_FALSE(db_->TableExists("Nueva"));
  auto rs = db_->OpenDynaset("Apunte");
  EXPECT_EQ(rs.FieldCount(), 1u);
  EXPECT_EQ(rs["Codigo"], Value("a"));
  EXPECT_EQ(db_->GetTableDef("Apunte")->primaryKeyName, "PK_Apunte");
}

}  // namespace
}  // namespace jet::test
