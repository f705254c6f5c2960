/*
 * Checks how a Jet-style database layer over SQLite stores table definitions and enforces field
 * rules. Tests build a TableDef, create it through the fixture's db_, then compare what
 * GetTableDef reads back as a whole value, so a lost flag, size or field order shows up. Refusals
 * are compared by number: ErrorNumberOf runs an action and yields its error number, or 0 on
 * success. JetSettingChange and JetRule create their table in the constructor, and the former also
 * keeps a snapshot of its rows to prove that altering a definition leaves the data alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "comprobaciones.h"
#include "jet_fixture.h"

namespace jet::test {
namespace {

// ---- Creating, reading back and dropping table definitions ----------------------------------

TableDef Declaracion() {
  // The key lists Ejercicio before Casilla, the reverse of the field order, so a reader that
  // returned key fields in column order would fail the comparisons below. The two flags and the
  // sizes vary between fields for the same reason: each difference must survive the trip through
  // the database.
  return {"Declaracion",
          {
              {.name = "Casilla", .type = dbText, .size = 5, .required = true},
              {.name = "Ejercicio", .type = dbInteger, .required = true},
              {.name = "Activa", .type = dbBoolean},
              {.name = "Tipo", .type = dbByte},
              {.name = "Orden", .type = dbLong},
              {.name = "Cuota", .type = dbCurrency},
              {.name = "Tasa", .type = dbSingle},
              {.name = "Importe", .type = dbDouble},
              {.name = "Presentada", .type = dbDate},
              {.name = "Nota", .type = dbText, .size = 40, .allowZeroLength = true},
              {.name = "Detalle", .type = dbMemo, .allowZeroLength = true},
              {.name = "Firma", .type = dbMemo},
          },
          "PK_Declaracion",
          {"Ejercicio", "Casilla"}};
}

using JetDefinition = DatabaseTest;

// Looks the table up in three spellings while the returned definition keeps the name as created.
TEST_F(JetDefinition, GetTableDefReadsBackWhatWasCreated) {
  const TableDef def = Declaracion();
  db_->CreateTable(def);
  EXPECT_EQ(db_->GetTableDef("Declaracion"), def);
  EXPECT_EQ(db_->GetTableDef("DECLARACION"), def);
  // A second handle on the same file must find the same definition, so it has to be written in the
  // database and not merely remembered by db_.
  EXPECT_EQ(Database::Open(file_)->GetTableDef("declaracion"), def);
  EXPECT_FALSE(db_->GetTableDef("Otra").has_value());
}

// The SQL word INTEGER reads back as dbLong, while the two-byte dbInteger has to be declared as
// SMALLINT. Definitions written by hand in SQL depend on this difference.
TEST_F(JetDefinition, DataDefinitionIntegerIsAFourByteLong) {
  db_->Execute("CREATE TABLE Contador (Numero INTEGER, Corto SMALLINT, Texto TEXT(7))");
  const auto def = db_->GetTableDef("Contador");
  ASSERT_TRUE(def.has_value());
  ASSERT_EQ(def->fields.size(), 3u);
  EXPECT_EQ(def->fields[0].type, dbLong);
  EXPECT_EQ(def->fields[1].type, dbInteger);
  EXPECT_EQ(def->fields[2].type, dbText);
  EXPECT_EQ(def->fields[2].size, 7);
}

// Case and blanks in a declared type do not matter. Text without a usable length gets 255, even
// when the bracket is never closed, and so does NUMERIC(10,2), whose numbers are not taken as a
// size. A declaration with no type word leaves the defaults of FieldDef in place.
TEST(JetTypeName, DeclaredTypesReadAsFieldTypesAndSizes) {
  struct Case {
    const char* declared;
    int type;
    int size;
  };
  // A default FieldDef supplies the expected values wherever parsing should leave a member
  // untouched, so the cases need not repeat those defaults.
  const FieldDef none;
  const std::vector<Case> cases = {
      {"TEXT(15)", dbText, 15},      {" text ( 7 ) ", dbText, 7},   {"TEXT", dbText, 255},
      {"TEXT(", dbText, 255},        {"NUMERIC(10,2)", dbText, 255}, {"LONG", dbLong, none.size},
      {"double precision", dbDouble, none.size}, {"CURRENCY", dbCurrency, none.size},
      {"LONGTEXT", dbMemo, none.size}, {"DATE", dbDate, none.size}, {"", none.type, none.size},
      {"(12)", none.type, none.size},
  };
  for (const Case& c : cases) {
    const FieldDef f = ParseTypeName(c.declared);
    EXPECT_EQ(f.type, c.type) << "'" << c.declared << "'";
    EXPECT_EQ(f.size, c.size) << "'" << c.declared << "'";
  }
}

// The key name is found in free-form SQL: mixed case, repeated blanks, a line break and doubled
// quotes inside the name.
TEST_F(JetDefinition, KeyNameReadBackWithQuotesAndBlanks) {
  // The CHECK constraint on B has the word primary in its quoted name and comes first, so a search
  // for that word alone would pick the wrong constraint. The real name, written with doubled
  // quotes, must come back with single ones.
  db_->Execute("CREATE TABLE Raro (A TEXT(5), B TEXT(5) CONSTRAINT \"B:primary\" CHECK(B <> 'x'), "
               "constraint   \"PK \"\"raro\"\"\"\n primary  key (A, B))");
  const auto def = db_->GetTableDef("Raro");
  ASSERT_TRUE(def.has_value());
  EXPECT_EQ(def->primaryKeyName, "PK \"raro\"");
  EXPECT_EQ(def->primaryKey, (std::vector<std::string>{"A", "B"}));
  db_->Execute("CREATE TABLE SinNombre (A TEXT(5) PRIMARY KEY)");
  // A key declared without a constraint name reads back as PrimaryKey, not as an empty name, which
  // stands for a table without a key.
  EXPECT_EQ(db_->GetTableDef("SinNombre")->primaryKeyName, "PrimaryKey");
  // Quotes in the names of a table, a field and its key, written by the definition itself,
  // come back as they were given; the field's constraints still hold.
  const TableDef comillas{"Con \"comillas\"", {{.name = "Campo \"a\"\"", .type = dbText, .size = 3, .required = true}},
                          "PK \"x\" y\"", {"Campo \"a\"\""}};
  db_->CreateTable(comillas);
  const auto leida = db_->GetTableDef(comillas.name);
  ASSERT_TRUE(leida.has_value());
  EXPECT_EQ(leida->name, comillas.name);
  ASSERT_EQ(leida->fields.size(), 1u);
  EXPECT_EQ(leida->fields[0].name, comillas.fields[0].name);
  EXPECT_EQ(leida->primaryKeyName, comillas.primaryKeyName);
  EXPECT_EQ(leida->primaryKey, comillas.primaryKey);
  // The text has four characters and the field allows three, so the size rule must still work when
  // the field name needs quoting.
  EXPECT_THROW(db_->Execute("INSERT INTO \"Con \"\"comillas\"\"\" VALUES ('abcd')"), Error);
}

// The names are created out of alphabetical order, so a sorted list would not pass for creation
// order. Dropping one from the middle must not disturb the others.
TEST_F(JetDefinition, TableNamesInCreationOrderAndLookedUpWithoutRegardToCase) {
  for (const char* name : {"F909CASEF", "Alfa", "Zeta", "Medio"})
    db_->CreateTable({name, {{.name = "Id", .type = dbLong}}, "", {}});
  db_->DropTable("alfa");
  EXPECT_EQ(db_->TableNames(), (std::vector<std::string>{"F909CASEF", "Zeta", "Medio"}));
  EXPECT_TRUE(db_->TableExists("f909casef"));
  EXPECT_TRUE(db_->TableExists("ZETA"));
  EXPECT_FALSE(db_->TableExists("Alfa"));
  // A leading part of an existing name is no match; the whole name has to agree.
  EXPECT_FALSE(db_->TableExists("F909"));
  // A view is no table, nor is the catalogue itself; accented names compare without regard to
  // case as well.
  db_->Execute("CREATE VIEW Vista AS SELECT Id FROM Zeta");
  // SQLite's built-in case folding covers ASCII letters only, so matching AÑO with Año needs a
  // comparison of its own. That comparison still tells ñ from n, and a trailing blank still makes
  // a different name.
  db_->CreateTable({"Año", {{.name = "Id", .type = dbLong}}, "", {}});
  for (const auto& [nombre, existe] : std::vector<std::pair<std::string, bool>>{
           {"Vista", false}, {"sqlite_master", false}, {"SQLITE_SCHEMA", false}, {"", false}, {"AÑO", true},
           {"año", true}, {"Ano", false}, {"Medio", true}, {"medio ", false}})
    EXPECT_EQ(db_->TableExists(nombre), existe) << nombre;
}

// Runs every failing change against the same two tables and checks the error number of each. The
// tables are compared at the end, so an action that failed but left a trace would be noticed.
TEST_F(JetDefinition, DefinitionErrors) {
  db_->CreateTable(Declaracion());
  db_->CreateTable({"Libre", {{.name = "Texto", .type = dbText, .size = 10}}, "", {}});
  struct Case {
    const char* what;
    std::function<void()> action;
    int number;
  };
  // The second key names a field that exists, so the refusal can come only from the key already
  // there. The keyless table is asked for PrimaryKey, the name given to unnamed keys, to show that
  // this name is not reported for a table that has none.
  const std::vector<Case> cases = {
      {"create existing", [&] { db_->CreateTable({"DECLARACION", {{.name = "X", .type = dbLong}}, "", {}}); },
       kTableExists},
      {"drop missing", [&] { db_->DropTable("Nada"); }, kTableDoesNotExist},
      {"second key", [&] { db_->AddPrimaryKey("Declaracion", "Otra", {"Orden"}); }, kPrimaryKeyExists},
      {"key on unknown field", [&] { db_->AddPrimaryKey("Libre", "PK", {"Nada"}); }, kItemNotFound},
      {"drop other constraint", [&] { db_->DropConstraint("Declaracion", "PK_Otra"); }, kNoSuchIndex},
      {"drop constraint of keyless table", [&] { db_->DropConstraint("Libre", "PrimaryKey"); }, kNoSuchIndex},
      {"zero length on number", [&] { db_->SetAllowZeroLength("Declaracion", "Importe", true); }, kInvalidOperation},
      {"zero length on date", [&] { db_->SetAllowZeroLength("Declaracion", "Presentada", true); },
       kInvalidOperation},
      {"zero length on unknown", [&] { db_->SetAllowZeroLength("Declaracion", "Nada", true); }, kItemNotFound},
      {"required on unknown", [&] { db_->SetRequired("Declaracion", "Nada", true); }, kItemNotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorNumberOf(c.action), c.number) << c.what;
  // Compares with a freshly built definition, since the failed calls must have left both the
  // fields and the key as created.
  EXPECT_EQ(db_->GetTableDef("Declaracion"), Declaracion());
  EXPECT_EQ(db_->TableNames(), (std::vector<std::string>{"Declaracion", "Libre"}));
}

// ---- Changing keys and field settings keeps the rows ----------------------------------------

class JetSettingChange : public DatabaseTest {
 protected:
  // Uses db_ already in the constructor, so the base class must have it open by then. Luis has
  // Null in Alta and Cuota, which the refusal to make Alta required depends on; changing these
  // rows affects several tests below.
  JetSettingChange() {
    db_->CreateTable({"Socio",
                      {{.name = "Nif", .type = dbText, .size = 9},
                       {.name = "Nombre", .type = dbText, .size = 30},
                       {.name = "Alta", .type = dbDate},
                       {.name = "Cuota", .type = dbDouble}},
                      "PK_Socio",
                      {"Nif"}});
    db_->Execute("INSERT INTO Socio VALUES (?, ?, ?, ?), (?, ?, ?, ?), (?, ?, ?, ?)",
                 {"11111111H", "Ana", vb::Date{2009, 1, 5}, 10.5,        //
                  "22222222J", "Luis", Null{}, Null{},                   //
                  "33333333P", "Eva", vb::Date{2010, 12, 31, 9, 30}, -1.25});
    rows_ = Rows();
  }

  // Names the columns and sorts by Nif, so the result does not depend on the physical order of
  // columns or rows, which a change of definition might alter.
  std::vector<std::vector<Value>> Rows() {
    std::vector<std::vector<Value>> rows;
    for (auto rs = db_->OpenSnapshot("SELECT Nif, Nombre, Alta, Cuota FROM Socio ORDER BY Nif"); !rs.Eof();
         rs.MoveNext()) {
      rows.push_back({rs.Fields(0).Value(), rs.Fields(1).Value(), rs.Fields(2).Value(), rs.Fields(3).Value()});
    }
    return rows;
  }

  // SQLite raises this number whenever the schema changes. An equal number before and after a call
  // therefore proves that the call did not touch the schema.
  long long SchemaVersion() { return db_->Lookup("PRAGMA schema_version").toInt(); }

  // The rows as the constructor left them; tests compare against this and do not refresh it.
  std::vector<std::vector<Value>> rows_;
};

TEST_F(JetSettingChange, RequiredChangesKeepRowsAndFieldOrderAndAreEnforced) {
  // Starts from the definition as read and alters one flag, so the comparison also proves that no
  // other setting, field position or key changed.
  TableDef expected = *db_->GetTableDef("Socio");
  expected.fields[1].required = true;
  db_->SetRequired("socio", "NOMBRE", true);
  EXPECT_EQ(db_->GetTableDef("Socio"), expected);
  EXPECT_EQ(Rows(), rows_);
  // Leaving Nombre out of the insert stores Null in it, which the new rule must refuse.
  EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("INSERT INTO Socio (Nif) VALUES ('44444444A')"); }), kRequiredNull);

  // Asking for the setting a field already has must be a no-op, even at the level of the schema.
  const auto version = SchemaVersion();
  db_->SetRequired("Socio", "Nombre", true);
  EXPECT_EQ(SchemaVersion(), version);
  EXPECT_EQ(db_->GetTableDef("Socio"), expected);

  // A field that holds Null cannot become required; nothing changes.
  EXPECT_EQ(ErrorNumberOf([&] { db_->SetRequired("Socio", "Alta", true); }), kRequiredNull);
  EXPECT_EQ(db_->GetTableDef("Socio"), expected);
  EXPECT_EQ(Rows(), rows_);

  db_->SetRequired("Socio", "Nombre", false);
  expected.fields[1].required = false;
  EXPECT_EQ(db_->GetTableDef("Socio"), expected);
  // The insert refused earlier is now accepted; Execute returns the number of rows it changed.
  EXPECT_EQ(db_->Execute("INSERT INTO Socio (Nif) VALUES ('44444444A')"), 1);
}

TEST_F(JetSettingChange, AllowZeroLengthChangesKeepRowsAndFieldOrderAndAreEnforced) {
  // Zero-length text is refused unless the field allows it. The same update is repeated after the
  // change and must then succeed.
  EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("UPDATE Socio SET Nombre = '' WHERE Nif = '22222222J'"); }),
            kZeroLengthString);
  TableDef expected = *db_->GetTableDef("Socio");
  expected.fields[1].allowZeroLength = true;
  db_->SetAllowZeroLength("Socio", "Nombre", true);
  EXPECT_EQ(db_->GetTableDef("Socio"), expected);
  EXPECT_EQ(Rows(), rows_);

  const auto version = SchemaVersion();
  db_->SetAllowZeroLength("Socio", "nombre", true);
  EXPECT_EQ(SchemaVersion(), version);

  EXPECT_EQ(db_->Execute("UPDATE Socio SET Nombre = '' WHERE Nif = '22222222J'"), 1);
  // The zero-length text now stored forbids going back; the table stays as it was.
  EXPECT_EQ(ErrorNumberOf([&] { db_->SetAllowZeroLength("Socio", "Nombre", false); }), kZeroLengthString);
  EXPECT_EQ(db_->GetTableDef("Socio"), expected);
  EXPECT_EQ(Count("Socio", "Nombre = ''"), 1);
}

TEST_F(JetSettingChange, KeyCanBeDroppedAndAddedAgain) {
  // Differs from Ana's key only in the case of the last letter, and the key ignores case.
  EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("INSERT INTO Socio (Nif, Nombre) VALUES ('11111111h', 'Otra')"); }),
            kDuplicateKey);

  // The constraint name is matched without regard to case too. Afterwards both the key fields and
  // the key name must be empty, and the insert refused above goes through.
  db_->DropConstraint("Socio", "pk_socio");
  TableDef keyless = *db_->GetTableDef("Socio");
  EXPECT_TRUE(keyless.primaryKey.empty());
  EXPECT_EQ(keyless.primaryKeyName, "");
  EXPECT_EQ(Rows(), rows_);
  EXPECT_EQ(db_->Execute("INSERT INTO Socio (Nif, Nombre) VALUES ('11111111h', 'Otra')"), 1);

  // The duplicate forbids the new key; the table stays without one.
  EXPECT_EQ(ErrorNumberOf([&] { db_->AddPrimaryKey("Socio", "PK_Socio", {"Nif"}); }), kDuplicateKey);
  EXPECT_EQ(db_->GetTableDef("Socio"), keyless);
  // Three original rows plus the duplicate: the failed attempt to add the key must not remove any.
  EXPECT_EQ(Count("Socio"), 4);

  db_->Execute("DELETE FROM Socio WHERE Nombre = 'Otra'");
  // Field names given in another case read back in the table's own spelling. Luis's Null in Alta
  // does not prevent the key from being added.
  db_->AddPrimaryKey("Socio", "PK_Nombre_Alta", {"nombre", "ALTA"});
  const auto def = db_->GetTableDef("Socio");
  EXPECT_EQ(def->primaryKeyName, "PK_Nombre_Alta");
  EXPECT_EQ(def->primaryKey, (std::vector<std::string>{"Nombre", "Alta"}));
  EXPECT_EQ(Rows(), rows_);
  // The Nif is new, so only the new key can refuse this row: ANA equals Ana and the date is the
  // same.
  const Params sameNameAndDate = {"55555555K", "ANA", vb::Date{2009, 1, 5}, 0};
  EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("INSERT INTO Socio VALUES (?, ?, ?, ?)", sameNameAndDate); }),
            kDuplicateKey);
}

// ---- Rules a plain SQLite table would not enforce -------------------------------------------

class JetRule : public DatabaseTest {
 protected:
  JetRule() {
    db_->CreateTable({"Regla",
                      {{.name = "Codigo", .type = dbText, .size = 3},
                       {.name = "Nota", .type = dbText, .size = 10, .allowZeroLength = true},
                       {.name = "Cantidad", .type = dbLong, .required = true},
                       {.name = "Tipo", .type = dbByte},
                       {.name = "Fecha", .type = dbDate},
                       {.name = "Texto", .type = dbMemo},
                       {.name = "Marca", .type = dbBoolean}},
                      "PK_Regla",
                      {"Codigo"}});
  }
};

// Tries one value at a time in an otherwise valid row, then checks that the row is present or
// absent accordingly. It also evaluates the condition from FailsChecks on the same value, so the
// insert rules and that condition cannot drift apart unnoticed.
TEST_F(JetRule, InsertsAreCheckedAgainstTheFieldDefinitions) {
  struct Case {
    std::size_t field;  // index into Codigo, Nota, Cantidad, Tipo, Fecha
    Value value;
    int number;  // 0: accepted
    bool converted = false;  // the column makes the value another kind before its checks
  };
  const std::vector<Case> cases = {
      {0, "ABCD", kFieldTooSmall},
      {0, "ÑÑÑ", 0},  // sizes count characters, not bytes
      {0, "", kZeroLengthString},
      {1, "", 0},
      {1, "12345678901", kFieldTooSmall},
      {2, Null{}, kRequiredNull},
      {2, 2147483648LL, kNumericOverflow},
      {3, 0, 0},
      {3, 255, 0},
      {3, 256, kNumericOverflow},
      {3, -1, kNumericOverflow},
      {3, "abc", kTypeConversion},
      {3, "12", 0, true},
      {4, "2009-01-05 00:00:00", 0},
      {4, "05/01/2009", kTypeConversion},
      {4, "2009-02-30 00:00:00", kTypeConversion},
      {4, "2009-1-5", kTypeConversion},
      {4, "mañana", kTypeConversion},
  };
  // Gives each row its own key. Codigo holds three characters, so K0 to K99 fit; with more than a
  // hundred cases the key itself would be refused.
  int serial = 0;
  for (const auto& c : cases) {
    Params row = {"K" + std::to_string(serial++), "nota", 1, 7, Null{}};
    row[c.field] = c.value;
    const auto insert = [&] {
      db_->Execute("INSERT INTO Regla (Codigo, Nota, Cantidad, Tipo, Fecha) VALUES (?, ?, ?, ?, ?)", row);
    };
    EXPECT_EQ(ErrorNumberOf(insert), c.number) << "field " << c.field << " value '" << c.value.toText() << "'";
    EXPECT_EQ(Count("Regla", "Codigo = ?", {row[0]}), c.number == 0 ? 1 : 0) << c.value.toText();
    // The same checks written as a condition over the value as it stands; one the column
    // converts first may be taken for a failure, never the other way round.
    const FieldDef& field = db_->TableDefinition("Regla").fields[c.field];
    // The numbered parameter ?1 lets the single bound value serve wherever the condition mentions
    // it. For the text 12 in Tipo, the insert sees the number 12 after conversion while this query
    // sees the text.
    const bool fails = db_->Lookup("SELECT " + FailsChecks(field, "?1"), {c.value}).toInt() != 0;
    // A missing required value is left out because the condition judges values, and Null is
    // expected to pass it.
    const bool checkFailure = c.number != 0 && c.number != kRequiredNull;
    if (c.converted) EXPECT_TRUE(fails || !checkFailure) << c.value.toText();
    else EXPECT_EQ(fails, checkFailure) << "field " << c.field << " value '" << c.value.toText() << "'";
  }
}

// Text is accepted where it reads as a number with a decimal point; a decimal comma, other text
// and the empty string are refused. Null passes because none of the fields is required.
TEST_F(DatabaseTest, NumberFieldsTakeNumbersOrNothing) {
  db_->CreateTable({"Importes",
                    {{.name = "Cuota", .type = dbCurrency},
                     {.name = "Tasa", .type = dbSingle},
                     {.name = "Importe", .type = dbDouble}},
                    "",
                    {}});
  struct Case {
    Value value;
    int number;  // 0: accepted
  };
  const std::vector<Case> cases = {
      {1.5, 0}, {7, 0}, {Null{}, 0}, {"12.5", 0}, {"-3", 0}, {"abc", kTypeConversion}, {"", kTypeConversion},
      {"1,5", kTypeConversion},
  };
  for (std::size_t field = 0; field < 3; ++field) {
    for (const Case& c : cases) {
      Params row = {1, 2, 3};
      row[field] = c.value;
      EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("INSERT INTO Importes VALUES (?, ?, ?)", row); }), c.number)
          << "field " << field << " value '" << c.value.toText() << "'";
    }
  }
  // Five of the eight values are accepted, in each of three fields: 5 × 3 = 15. The table has no
  // key, so equal rows can pile up.
  EXPECT_EQ(Count("Importes"), 15);
}

// Key uniqueness, equality, IN, ranges and sorting must all ignore case, accented letters
// included.
TEST_F(JetRule, TextComparesWithoutRegardToCase) {
  const std::vector<std::string> codes = {"beb", "Ana", "ñu", "CID", "áes", "ana"};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Only the last code, ana, collides, with the Ana stored before it. Any code added to the list
    // must go before it.
    const int expected = i + 1 == codes.size() ? kDuplicateKey : 0;
    EXPECT_EQ(ErrorNumberOf([&] {
                db_->Execute("INSERT INTO Regla (Codigo, Nota, Cantidad) VALUES (?, ?, 1)", {codes[i], codes[i]});
              }),
              expected)
        << codes[i];
  }
  EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("INSERT INTO Regla (Codigo, Cantidad) VALUES ('ÑU', 1)"); }),
            kDuplicateKey);
  EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("INSERT INTO Regla (Codigo, Cantidad) VALUES ('ÁES', 1)"); }),
            kDuplicateKey);

  EXPECT_EQ(Count("Regla", "Codigo = ?", {"ANA"}), 1);
  EXPECT_EQ(Count("Regla", "Nota = ?", {"cId"}), 1);
  EXPECT_EQ(Count("Regla", "Nota = ?", {"ÑU"}), 1);
  EXPECT_EQ(Count("Regla", "Nota IN ('BEB', 'ÁES')"), 2);
  // Finds beb alone, since CID sorts after c when case is ignored. A comparison by bytes would
  // count both, because capital C lies between B and small c.
  EXPECT_EQ(Count("Regla", "Codigo > 'B' AND Codigo < 'c'"), 1);

  std::vector<std::string> ordered;
  // The bound x leaves out ñu and áes, which sort after the plain letters. By bytes CID would come
  // before beb, so the expected order shows that sorting ignores case as well.
  for (auto rs = db_->OpenSnapshot("SELECT Nota FROM Regla WHERE Codigo < 'x' ORDER BY Nota"); !rs.Eof(); rs.MoveNext())
    ordered.push_back(rs.Fields(0).Value().text());
  EXPECT_EQ(ordered, (std::vector<std::string>{"Ana", "beb", "CID"}));
}

// Dates are kept as text with year first, fixed widths and a time part, so that comparing the text
// gives date order.
TEST_F(JetRule, DatesAreStoredInOneFormThatSortsAsDates) {
  const std::vector<vb::Date> dates = {
      {2010, 1, 5}, {2009, 12, 31, 23, 59, 59}, {2009, 2, 1}, {2009, 11, 15, 10, 30, 0}, {1999, 12, 31},
  };
  for (std::size_t i = 0; i < dates.size(); ++i)
    db_->Execute("INSERT INTO Regla (Codigo, Cantidad, Fecha) VALUES (?, 1, ?)", {"F" + std::to_string(i), dates[i]});

  // Joining an empty string makes the result an expression instead of the date column, so the
  // stored text comes back unconverted. F0 shows that a date without a time is stored with
  // midnight written out.
  EXPECT_EQ(db_->Lookup("SELECT Fecha || '' FROM Regla WHERE Codigo = 'F3'"), Value("2009-11-15 10:30:00"));
  EXPECT_EQ(db_->Lookup("SELECT Fecha || '' FROM Regla WHERE Codigo = 'F0'"), Value("2010-01-05 00:00:00"));
  EXPECT_EQ(db_->Lookup("SELECT Fecha FROM Regla WHERE Codigo = 'F1'"), Value(dates[1]));

  std::vector<std::string> order;
  for (auto rs = db_->OpenSnapshot("SELECT Codigo FROM Regla ORDER BY Fecha"); !rs.Eof(); rs.MoveNext())
    order.push_back(rs.Fields(0).Value().text());
  EXPECT_EQ(order, (std::vector<std::string>{"F4", "F2", "F3", "F1", "F0"}));
  EXPECT_EQ(Count("Regla", "Fecha < ?", {vb::Date{2009, 12, 1}}), 3);
  // The upper bound means midnight at the start of 31 December, so F1, at 23:59:59 that day, falls
  // outside and F2 and F3 remain. Callers who want the whole last day need a later bound.
  EXPECT_EQ(Count("Regla", "Fecha BETWEEN ? AND ?", {vb::Date{2009, 2, 1}, vb::Date{2009, 12, 31}}), 2);
  // The result of max is an expression too, so it arrives as text and not as a date.
  EXPECT_EQ(db_->Lookup("SELECT max(Fecha) FROM Regla WHERE Fecha < ?", {vb::Date{2010, 1, 1}}),
            Value("2009-12-31 23:59:59"));
}

// Values are given in other kinds, the text 12 and the real 200.0, and must come back as whole
// numbers because the field decides the kind.
TEST_F(JetRule, ValuesReadBackWithTheKindOfTheirField) {
  db_->Execute("INSERT INTO Regla (Codigo, Cantidad, Tipo, Fecha, Marca) VALUES ('V', ?, ?, ?, ?), ('W', 1, 1, ?, ?)",
               {"12", 200.0, vb::Date{2009, 1, 5}, true, Null{}, false});
  auto rs = db_->OpenSnapshot("SELECT Cantidad, Tipo, Fecha, Marca, Nota FROM Regla ORDER BY Codigo");
  EXPECT_EQ(rs["Cantidad"], Value(12));
  EXPECT_EQ(rs["Tipo"], Value(200));
  EXPECT_EQ(rs["Fecha"], Value(vb::Date{2009, 1, 5}));
  EXPECT_EQ(rs["Marca"], Value(true));
  EXPECT_TRUE(rs["Nota"].isNull());
  rs.MoveNext();
  EXPECT_EQ(rs["Marca"], Value(false));
  EXPECT_EQ(db_->Lookup("SELECT Marca FROM Regla WHERE Codigo = 'V'"), Value(true));
  // True is stored as -1. The addition turns the column into an expression and reveals the number
  // that a direct read presents as true.
  EXPECT_EQ(db_->Lookup("SELECT Marca + 0 FROM Regla WHERE Codigo = 'V'"), Value(-1));
  // A yes/no field refuses 2 as out of range instead of treating it as true.
  EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("UPDATE Regla SET Marca = 2"); }), kNumericOverflow);
}

// A column with numeric affinity in SQLite would turn 007 into 7 and 1e3 into 1000, so a memo must
// be declared in a way that keeps text as written, leading blank included.
TEST_F(JetRule, MemoKeepsTextThatLooksLikeANumber) {
  for (const char* text : {"007", "12", "1e3", " 5", "texto"}) {
    // Emptying the table frees the key M for the next text and leaves a single row for the lookup,
    // which has no condition.
    db_->Execute("DELETE FROM Regla");
    db_->Execute("INSERT INTO Regla (Codigo, Cantidad, Texto) VALUES ('M', 1, ?)", {text});
    EXPECT_EQ(db_->Lookup("SELECT Texto FROM Regla"), Value(text));
  }
}

}  // namespace
}  // namespace jet::test
