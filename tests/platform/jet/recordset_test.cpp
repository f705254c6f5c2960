/*
 * Exercises Recordset on a table of three clients: moving the cursor, reading fields, and adding,
 * editing and deleting rows. OpenSnapshot runs a SELECT and gives a read-only set, while
 * OpenDynaset takes a table, a filter with its values and an order, and gives one that can be
 * changed. A change starts with AddNew or Edit, goes on with assignments to fields and ends with
 * Update or CancelUpdate. The tests compare what the set shows with what Lookup and Count read
 * from the table, and check refused calls by their error number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jet_fixture.h"

namespace jet::test {
namespace {

class JetRecordset : public DatabaseTest {
 protected:
  JetRecordset() {
    db_->CreateTable({"Cliente",
                      {{.name = "Nif", .type = dbText, .size = 9},
                       {.name = "Nombre", .type = dbText, .size = 20, .required = true},
                       {.name = "Alta", .type = dbDate},
                       {.name = "Importe", .type = dbDouble}},
                      "PK_Cliente",
                      {"Nif"}});
    // The rows go in as B2, A1, C3, so a set ordered by Nif or Nombre cannot pass by giving them
    // in the order of insertion. C3 has no Alta, which leaves a Null to read.
    db_->Execute("INSERT INTO Cliente VALUES (?, ?, ?, ?), (?, ?, ?, ?), (?, ?, ?, ?)",
                 {"B2", "beatriz", vb::Date{2009, 3, 1}, 20.0,  //
                  "A1", "Alberto", vb::Date{2010, 1, 5}, 10.0,  //
                  "C3", "carmen", Null{}, 30.0});
  }

  // Nombre of each row from the current one to the end.
  static std::vector<std::string> NamesToEnd(Recordset& rs) {
    std::vector<std::string> names;
    // This moves the caller's own set and leaves it at Eof, so the caller must move back before
    // reading a row again.
    for (; !rs.Eof(); rs.MoveNext()) names.push_back(rs["nombre"].text());
    return names;
  }
};

TEST_F(JetRecordset, SnapshotIsReadOnly) {
  auto rs = db_->OpenSnapshot("SELECT * FROM Cliente");
  EXPECT_FALSE(rs.Updatable());
  EXPECT_EQ(ErrorNumberOf([&] { rs.AddNew(); }), kReadOnly);
  EXPECT_EQ(ErrorNumberOf([&] { rs.Edit(); }), kReadOnly);
  EXPECT_EQ(ErrorNumberOf([&] { rs.Delete(); }), kReadOnly);
  // Assigning a field raises a different error from the calls above: what it misses is an open
  // AddNew or Edit, and a snapshot refuses both.
  EXPECT_EQ(ErrorNumberOf([&] { rs.Fields("Nombre") = "x"; }), kUpdateWithoutAddNewOrEdit);
  EXPECT_EQ(Count("Cliente"), 3);
}

TEST_F(JetRecordset, CursorMovesBothWaysAndRefusesToReadPastEitherEnd) {
  auto rs = db_->OpenDynaset("Cliente", "", {}, "Nombre");
  EXPECT_EQ(rs.RecordCount(), 3);
  EXPECT_FALSE(rs.Bof());
  EXPECT_EQ(NamesToEnd(rs), (std::vector<std::string>{"Alberto", "beatriz", "carmen"}));
  EXPECT_TRUE(rs.Eof());
  // Reaching Eof by MoveNext is no error, but moving on from there is. The same holds for
  // MovePrevious and Bof.
  EXPECT_EQ(ErrorNumberOf([&] { rs.MoveNext(); }), kNoCurrentRecord);
  EXPECT_EQ(ErrorNumberOf([&] { (void)rs.Fields("Nombre").Value(); }), kNoCurrentRecord);

  rs.MoveLast();
  EXPECT_EQ(rs["Nombre"], Value("carmen"));
  rs.MovePrevious();
  rs.MovePrevious();
  EXPECT_EQ(rs["Nombre"], Value("Alberto"));
  // The two moves before this one went from carmen to beatriz and to Alberto, so this third one
  // leaves the first row and stops at Bof. MoveNext from there returns to Alberto.
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(ErrorNumberOf([&] { (void)rs["Nombre"]; }), kNoCurrentRecord);
  EXPECT_EQ(ErrorNumberOf([&] { rs.MovePrevious(); }), kNoCurrentRecord);
  rs.MoveNext();
  EXPECT_EQ(rs["Nombre"], Value("Alberto"));

  rs.MoveFirst();
  // The move carries the rows and the cursor along: the new set is on Alberto, so its next row is
  // beatriz.
  Recordset moved = std::move(rs);
  moved.MoveNext();
  EXPECT_EQ(moved.Fields("NOMBRE").Value(), Value("beatriz"));

  // No Importe is above 100, and a set without rows is at Bof and Eof at once.
  auto none = db_->OpenDynaset("Cliente", "Importe > ?", {100});
  EXPECT_TRUE(none.Bof());
  EXPECT_TRUE(none.Eof());
  EXPECT_EQ(none.RecordCount(), 0);
  EXPECT_EQ(ErrorNumberOf([&] { none.Edit(); }), kNoCurrentRecord);
}

TEST_F(JetRecordset, FieldsByIndexOrByNameWithoutRegardToCase) {
  // The table name and the key value are both in the other case, and both must still match.
  auto rs = db_->OpenDynaset("cliente", "Nif = ?", {"a1"});
  ASSERT_EQ(rs.FieldCount(), 4u);
  const auto def = db_->GetTableDef("Cliente");
  for (std::size_t i = 0; i < rs.FieldCount(); ++i) {
    EXPECT_EQ(rs.Fields(i).Name(), def->fields[i].name);
    EXPECT_EQ(rs.Fields(i).Type(), def->fields[i].type);
    EXPECT_EQ(rs.Fields(i).Size(), def->fields[i].size);
  }
  // The addresses are compared because a name and an index must lead to the same field object, not
  // to two copies.
  EXPECT_EQ(&rs.Fields("IMPORTE"), &rs.Fields(3));
  EXPECT_EQ(rs.Fields("importe").Value(), Value(10.0));
  EXPECT_EQ(rs["Alta"], Value(vb::Date{2010, 1, 5}));
  EXPECT_EQ(ErrorNumberOf([&] { rs.Fields("Apellido"); }), kItemNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { rs.Fields(4); }), kItemNotFound);

  // Fields of a snapshot go by the names the query gives them, computed ones too: Doble is 20 * 2
  // = 40.
  auto snapshot = db_->OpenSnapshot("SELECT Alta, Nombre AS Titular, Importe * 2 AS Doble FROM Cliente WHERE Nif = ?",
                                    {"B2"});
  EXPECT_EQ(snapshot["alta"], Value(vb::Date{2009, 3, 1}));
  EXPECT_EQ(snapshot["TITULAR"], Value("beatriz"));
  EXPECT_EQ(snapshot["doble"], Value(40.0));
}

TEST_F(JetRecordset, AddNewEditAndCancelUpdate) {
  // The filter takes in B2 with 20 and C3 with 30, and leaves A1 out.
  auto rs = db_->OpenDynaset("Cliente", "Importe >= ?", {20}, "Nif");
  rs.AddNew();
  rs.Fields("Nif") = "D4";
  rs.Fields("Nombre") = "Diego";
  rs.Fields("Alta") = "05/01/2009";
  // The text becomes a date when it is assigned, so the pending row already shows it before
  // Update.
  EXPECT_EQ(rs["Alta"], Value(vb::Date{2009, 1, 5}));
  rs.Update();
  // Joining an empty text makes this an expression rather than the date column itself, so Lookup
  // gives the stored text instead of a date.
  EXPECT_EQ(db_->Lookup("SELECT Alta || '' FROM Cliente WHERE Nif = 'D4'"), Value("2009-01-05 00:00:00"));
  EXPECT_TRUE(db_->Lookup("SELECT Importe FROM Cliente WHERE Nif = 'D4'").isNull());

  rs.MoveFirst();
  EXPECT_EQ(rs["Nif"], Value("B2"));
  rs.Edit();
  rs.Fields("Importe") = 25.5;
  rs.Fields("Alta") = "2011-07-31";
  EXPECT_EQ(rs["Importe"], Value(25.5));
  rs.Update();
  EXPECT_EQ(rs["Importe"], Value(25.5));
  EXPECT_EQ(db_->Lookup("SELECT Importe FROM Cliente WHERE Nif = 'B2'"), Value(25.5));
  EXPECT_EQ(db_->Lookup("SELECT Alta FROM Cliente WHERE Nif = 'B2'"), Value(vb::Date{2011, 7, 31}));

  rs.Edit();
  rs.Fields("Nombre") = "Otra";
  rs.CancelUpdate();
  EXPECT_EQ(rs["Nombre"], Value("beatriz"));
  rs.AddNew();
  rs.Fields("Nif") = "E5";
  rs.Fields("Nombre") = "Elena";
  rs.CancelUpdate();
  // Cancelling an AddNew goes back to the row that was current before it, here B2.
  EXPECT_EQ(rs["Nif"], Value("B2"));
  // The three first rows and D4; the cancelled E5 was not written.
  EXPECT_EQ(Count("Cliente"), 4);
  EXPECT_EQ(Count("Cliente", "Nombre = 'beatriz'"), 1);

  EXPECT_EQ(ErrorNumberOf([&] { rs.Update(); }), kUpdateWithoutAddNewOrEdit);
  EXPECT_EQ(ErrorNumberOf([&] { rs.CancelUpdate(); }), kUpdateWithoutAddNewOrEdit);
  EXPECT_EQ(ErrorNumberOf([&] { rs.Fields("Nombre") = "fuera"; }), kUpdateWithoutAddNewOrEdit);
  EXPECT_EQ(rs["Nombre"], Value("beatriz"));
}

TEST_F(JetRecordset, TextForADateFieldIsReadDayFirst) {
  struct Case {
    std::string text;
    Value expected;  // Null when refused
  };
  // The first text is 5 January, not 1 May. A text with the year first is taken too, and days or
  // months that do not exist, such as 31/02 or month 13, are refused.
  const std::vector<Case> cases = {
      {"05/01/2009", vb::Date{2009, 1, 5}}, {"5/1/2009", vb::Date{2009, 1, 5}},
      {"31/12/2009", vb::Date{2009, 12, 31}}, {"2009-01-05", vb::Date{2009, 1, 5}},
      {"31/02/2009", Null{}},               {"13/13/2009", Null{}},
      {"ayer", Null{}},
  };
  auto rs = db_->OpenDynaset("Cliente", "Nif = ?", {"A1"});
  for (const auto& c : cases) {
    rs.Edit();
    if (c.expected.isNull()) {
      // The assignment itself raises the error, before any Update, and the edit stays open until
      // CancelUpdate ends it.
      EXPECT_EQ(ErrorNumberOf([&] { rs.Fields("Alta") = c.text; }), kTypeConversion) << c.text;
      rs.CancelUpdate();
    } else {
      rs.Fields("Alta") = c.text;
      rs.Update();
      EXPECT_EQ(db_->Lookup("SELECT Alta FROM Cliente WHERE Nif = 'A1'"), c.expected) << c.text;
    }
  }
}

TEST_F(JetRecordset, UpdateRaisesConstraintErrorsAndKeepsTheEdit) {
  struct Case {
    const char* field;
    Value wrong;
    int number;
    Value right;
  };
  // The long name has 25 characters for a field of 20. The key "b2" clashes with B2 because keys
  // are compared without regard to case.
  const std::vector<Case> cases = {
      {"Nombre", "un nombre demasiado largo", kFieldTooSmall, "Nuevo"},
      {"Nombre", Null{}, kRequiredNull, "Nuevo"},
      {"Nombre", "", kZeroLengthString, "Nuevo"},
      {"Nif", "b2", kDuplicateKey, "N1"},
      {"Importe", "mucho", kTypeConversion, 1.0},
  };
  auto rs = db_->OpenDynaset("Cliente", "Nif = ?", {"A1"});
  for (const auto& c : cases) {
    rs.AddNew();
    rs.Fields("Nif") = "N1";
    rs.Fields("Nombre") = "Nuevo";
    // This replaces one of the good values just given, so the row has a single fault. The
    // assignment takes the wrong value without complaint, even "mucho" for a number, and the error
    // comes from Update.
    rs.Fields(c.field) = c.wrong;
    EXPECT_EQ(ErrorNumberOf([&] { rs.Update(); }), c.number) << c.field << " " << c.wrong.toText();
    EXPECT_EQ(Count("Cliente", "Nif = 'N1'"), 0);
    // The new row is still being edited: put right, it is written.
    rs.Fields(c.field) = c.right;
    rs.Update();
    EXPECT_EQ(Count("Cliente", "Nif = 'N1' AND Nombre = 'Nuevo'"), 1);
    // The next case adds N1 again, so the row has to go first.
    db_->Execute("DELETE FROM Cliente WHERE Nif = 'N1'");

    // The set is still on A1 after the row was added, so the same wrong value is now tried on an
    // existing row.
    rs.Edit();
    rs.Fields(c.field) = c.wrong;
    EXPECT_EQ(ErrorNumberOf([&] { rs.Update(); }), c.number) << c.field << " " << c.wrong.toText();
    rs.CancelUpdate();
    EXPECT_EQ(rs["Nombre"], Value("Alberto"));
  }
  EXPECT_EQ(Count("Cliente", "Nif = 'A1' AND Nombre = 'Alberto' AND Importe = 10"), 1);
  EXPECT_EQ(Count("Cliente"), 3);
}

TEST_F(JetRecordset, DeletedRowsAreSkipped) {
  auto rs = db_->OpenDynaset("Cliente", "", {}, "Nif");
  rs.MoveNext();
  rs.Delete();
  EXPECT_EQ(Count("Cliente", "Nif = 'B2'"), 0);
  // After Delete the cursor stays where the row was, with no current record, until it is moved.
  EXPECT_EQ(ErrorNumberOf([&] { (void)rs["Nombre"]; }), kNoCurrentRecord);
  EXPECT_EQ(ErrorNumberOf([&] { rs.Edit(); }), kNoCurrentRecord);
  EXPECT_EQ(ErrorNumberOf([&] { rs.Delete(); }), kNoCurrentRecord);
  EXPECT_EQ(rs.RecordCount(), 2);
  rs.MoveNext();
  EXPECT_EQ(rs["Nif"], Value("C3"));
  // Going back from C3 passes over the deleted B2 and lands on A1.
  rs.MovePrevious();
  EXPECT_EQ(rs["Nif"], Value("A1"));
  rs.MoveFirst();
  EXPECT_EQ(NamesToEnd(rs), (std::vector<std::string>{"Alberto", "carmen"}));

  rs.MoveFirst();
  rs.Delete();
  rs.MoveLast();
  rs.Delete();
  // With every row deleted, MoveFirst raises nothing and leaves the set at Eof.
  rs.MoveFirst();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_EQ(Count("Cliente"), 0);
}

TEST_F(JetRecordset, TakingTheRowsHandsOverEveryRowLeftInOrderAndClosesTheSet) {
  auto rs = db_->OpenDynaset("Cliente", "", {}, "Nif");
  rs.MoveNext();
  rs.Delete();
  // The cursor is on the deleted B2 at this point, yet A1 before it is handed over as well: the
  // rows taken do not depend on the position.
  const std::vector<std::vector<Value>> filas = rs.TakeRows();
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0], (std::vector<Value>{Value("A1"), Value("Alberto"), Value(vb::Date{2010, 1, 5}), Value(10.0)}));
  EXPECT_EQ(filas[1][0], Value("C3"));
  EXPECT_TRUE(filas[1][2].isNull());
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(JetRecordset, DynasetFollowsDefinitionChangesMadeByStatements) {
  // Opening the table before the change makes sure its four-field definition has been used once,
  // so the next dynaset would show an outdated one.
  EXPECT_EQ(db_->OpenDynaset("Cliente").FieldCount(), 4u);
  db_->Execute("ALTER TABLE Cliente ADD COLUMN Provincia TEXT(20)");
  auto rs = db_->OpenDynaset("Cliente", "Nif = ?", {"A1"});
  ASSERT_EQ(rs.FieldCount(), 5u);
  EXPECT_EQ(rs.Fields(4).Name(), "Provincia");
  rs.Edit();
  rs.Fields("Provincia") = "Soria";
  rs.Update();
  EXPECT_EQ(db_->Lookup("SELECT Provincia FROM Cliente WHERE Nif = 'A1'"), Value("Soria"));

  db_->Execute("DROP TABLE Cliente");
  // The new table has the same name but other fields, so the definition must follow the DROP and
  // CREATE and not just the name.
  db_->Execute("CREATE TABLE Cliente (Codigo LONG, Nota TEXT(5))");
  auto other = db_->OpenDynaset("Cliente");
  ASSERT_EQ(other.FieldCount(), 2u);
  other.AddNew();
  other.Fields("Codigo") = 7;
  other.Update();
  EXPECT_EQ(db_->Lookup("SELECT Codigo FROM Cliente"), Value(7));
}

}  // namespace
}  // namespace jet::test
