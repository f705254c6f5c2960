#include <gtest/gtest.h>

#include <optional>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "first_write.h"
#include "limite_archivo.h"
#include "jet_fixture.h"
#include "sqlite_util.h"
#include "workgroup.h"

namespace jet::test {
namespace {

// ---- Opening --------------------------------------------------------------------------------

class JetOpen : public DatabaseTest {
 protected:
  void SetUp() override {
    db_->CreateTable({"Casilla", {{.name = "Numero", .type = dbLong}}, "", {}});
    db_->Execute("INSERT INTO Casilla (Numero) VALUES (?)", {500});
    db_.reset();
  }
};

TEST_F(JetOpen, OpensAnExistingDatabaseWithItsTablesAndFunctions) {
  auto db = Database::Open(file_);
  EXPECT_EQ(db->Name(), file_);
  EXPECT_EQ(db->TableNames(), std::vector<std::string>{"Casilla"});
  EXPECT_EQ(db->Lookup("SELECT Val(Numero || 'x') FROM Casilla").toDouble(), 500);
}

TEST_F(JetOpen, MissingFileIs3024) {
  EXPECT_EQ(ErrorNumberOf([&] { Database::Open(folder_ / "no-existe.db"); }), kFileNotFound);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "no-existe.db"));
}

TEST_F(JetOpen, FileThatIsNotADatabaseIs3343) {
  const auto text = folder_ / "notas.txt";
  std::ofstream(text) << std::string(2048, 'x');
  EXPECT_EQ(ErrorNumberOf([&] { Database::Open(text); }), kUnrecognizedFormat);
}

TEST_F(JetOpen, DatabaseHeldExclusivelyIs3051UntilReleased) {
  OtherConnection other = OpenOther(file_);
  sqlite3* raw = other.get();
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  OpenOptions noWait;
  noWait.busyTimeoutMs = 0;
  EXPECT_EQ(ErrorNumberOf([&] { Database::Open(file_, noWait); }), kLockedExclusively);

  other.reset();
  EXPECT_EQ(Database::Open(file_, noWait)->Lookup("SELECT Numero FROM Casilla").toInt(), 500);
}

TEST_F(JetOpen, CreateRefusesAnExistingFile) {
  EXPECT_EQ(ErrorNumberOf([&] { Database::Create(file_); }), kTableExists);
  EXPECT_EQ(Database::Open(file_)->Lookup("SELECT count(*) FROM Casilla").toInt(), 1);
}

// SQLite would take an empty file for a new database and write into it.
TEST_F(JetOpen, AnEmptyFileIsNoDatabase) {
  const auto empty = folder_ / "vacia.mdb";
  std::ofstream{empty};
  try {
    Database::Open(empty);
    ADD_FAILURE() << "an empty file opened";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kUnrecognizedFormat);
    EXPECT_EQ(e.description(), Description(kUnrecognizedFormat, empty.string()));
  }
  EXPECT_EQ(std::filesystem::file_size(empty), 0u);
  // A database just created is a database, not an empty file.
  Database::Create(folder_ / "nueva.mdb");
  EXPECT_EQ(Database::Open(folder_ / "nueva.mdb")->TableNames(), std::vector<std::string>{});
}

// Taxpayer data and the accounts' hashes: no other user may read them, not even in the moment
// between the file's creation and its first byte, whatever the umask.
TEST_F(JetOpen, CreatedFilesAreTheirOwnersOnlyFromTheFirstByte) {
  const auto base = folder_ / "nueva.mdb";
  const auto grupo = folder_ / "nuevo.mdw";
  testutils::RunUntilFirstWrite([&] { Database::Create(base); });
  testutils::RunUntilFirstWrite([&] { Workgroup::Create(grupo); });
  EXPECT_EQ(testutils::Permissions(base), 0600);
  EXPECT_EQ(testutils::Permissions(grupo), 0600);
  for (const auto& f : {base, grupo}) std::filesystem::remove(f);

  // Made whole, with the write-ahead log the programs share it through: the same.
  const mode_t umask = ::umask(0);
  {
    auto db = Database::Create(base);
    db->UseWriteAheadLog();
    db->CreateTable({"Casilla", {{.name = "Numero", .type = dbLong}}, "", {}});
    EXPECT_EQ(testutils::Permissions(base.string() + "-wal"), 0600);
    EXPECT_EQ(testutils::Permissions(base.string() + "-shm"), 0600);
    Workgroup::Create(grupo);
  }
  ::umask(umask);
  EXPECT_EQ(testutils::Permissions(base), 0600);
  EXPECT_EQ(testutils::Permissions(grupo), 0600);
}

TEST_F(JetOpen, WriteAheadLogStaysForEveryLaterConnection) {
  {
    auto db = Database::Open(file_);
    db->UseWriteAheadLog();
  }
  auto db = Database::Open(file_);
  EXPECT_EQ(db->Lookup("PRAGMA journal_mode").toText(), "wal");
  EXPECT_EQ(db->Lookup("SELECT Numero FROM Casilla").toInt(), 500);
}

// Another program that holds the write lock makes SQLite refuse the switch at once, whatever the
// busy wait: the switch waits for the lock like any write (here the wait is watched, and the
// other program commits at the first sign of it), then goes on. Without a wait, or with the
// lock kept, it fails with the lock's number and the file keeps its mode.
TEST_F(JetOpen, TheSwitchToWriteAheadLogWaitsForAnotherProgramsWriteLock) {
  OtherConnection other = OpenOther(file_);
  sqlite3* raw = other.get();
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE; DELETE FROM Casilla;", nullptr, nullptr, nullptr), SQLITE_OK);

  OpenOptions noWait;
  noWait.busyTimeoutMs = 0;
  try {
    Database::Open(file_, noWait)->UseWriteAheadLog();
    ADD_FAILURE() << "switched while another program held the write lock";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kRecordLocked);
    EXPECT_EQ(e.description(), Description(kRecordLocked));
  }
  EXPECT_EQ(Database::Open(file_, noWait)->Lookup("PRAGMA journal_mode").toText(), "delete");

  auto db = Database::Open(file_);
  struct Watch {
    sqlite3* other;
    int waits = 0;
  } watch{raw};
  sqlite3_busy_handler(
      db->handle(),
      [](void* data, int) {
        auto* w = static_cast<Watch*>(data);
        if (++w->waits == 1) sqlite3_exec(w->other, "COMMIT", nullptr, nullptr, nullptr);
        return w->waits < 100 ? 1 : 0;
      },
      &watch);
  db->UseWriteAheadLog();
  EXPECT_GE(watch.waits, 1);
  EXPECT_EQ(db->Lookup("PRAGMA journal_mode").toText(), "wal");
  EXPECT_EQ(db->Lookup("SELECT count(*) FROM Casilla").toInt(), 0) << "the other program's write is there";
}

// ---- Failures of the file itself -----------------------------------------------------------

// Each failure a user can meet: the engine's number and a Spanish text that says what happened
// (to which file, where it is the file's), never SQLite's own words.
TEST_F(JetOpen, EveryFailureAUserCanMeetHasItsNumberAndASpanishText) {
  const auto Insert = [](Database& db) {
    db.Execute("INSERT INTO Casilla (Numero) SELECT Numero + 1 FROM Casilla");
  };
  const auto Read = [](Database& db) { db.OpenSnapshot("SELECT * FROM Casilla"); };
  // A table of notes keyed by code; a trigger refuses the code "X".
  const auto Notes = [](Database& db) {
    if (db.TableExists("Nota")) return;
    db.CreateTable({"Nota",
                    {{.name = "Codigo", .type = dbText, .size = 10, .required = true},
                     {.name = "Texto", .type = dbMemo, .allowZeroLength = true}},
                    "PK_Nota",
                    {"Codigo"}});
    db.Execute("CREATE TRIGGER NotaX BEFORE INSERT ON Nota WHEN NEW.Codigo = 'X' BEGIN SELECT RAISE(ABORT, 'X'); END");
    db.Execute("INSERT INTO Nota (Codigo, Texto) VALUES ('A', 'uno')");
  };
  const std::string file = file_.string();
  OpenOptions noWait;
  noWait.busyTimeoutMs = 0;
  sqlite3* holder = nullptr;
  sqlite3_stmt* reading = nullptr;
  struct Case {
    const char* what;
    int code;  // SQLite's result code, whose own words must not show
    std::function<std::unique_ptr<Database>()> prepare;  // the connection the action runs on
    std::function<void(Database&)> action;
    int number;
    std::string description;
  };
  const std::string reserved =
      "Los cambios solicitados no se realizaron porque no cumplen una regla de integridad de la tabla.";
  const std::vector<Case> cases = {
      {"busy: another program's write lock past the wait", SQLITE_BUSY,
       [&] {
         sqlite3_open(file_.c_str(), &holder);
         sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
         return Database::Open(file_, noWait);
       },
       Insert, kRecordLocked, Description(kRecordLocked)},
      {"busy: a read that meets a program holding the file exclusively", SQLITE_BUSY,
       [&] {
         auto db = Database::Open(file_, noWait);
         sqlite3_open(file_.c_str(), &holder);
         sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
         return db;
       },
       Read, kLockedExclusively, Description(kLockedExclusively, file)},
      {"locked: a table dropped while this connection reads it", SQLITE_LOCKED,
       [&] {
         auto db = Database::Open(file_);
         sqlite3_prepare_v2(db->handle(), "SELECT Numero FROM Casilla", -1, &reading, nullptr);
         sqlite3_step(reading);
         return db;
       },
       [](Database& db) { db.Execute("DROP TABLE Casilla"); }, kRecordLocked, Description(kRecordLocked)},
      {"full disk", SQLITE_FULL,
       [&] {
         auto db = Database::Open(file_);
         db->Execute("CREATE TABLE Relleno (Texto LONGTEXT)");
         db->Lookup("PRAGMA max_page_count = " + std::to_string(db->Lookup("PRAGMA page_count").toInt()));
         return db;
       },
       [](Database& db) { db.Execute("INSERT INTO Relleno (Texto) VALUES (?)", {std::string(100000, 'x')}); },
       kDiskFull, Description(kDiskFull, file)},
      {"read-only", SQLITE_READONLY,
       [&] {
         auto db = Database::Open(file_);
         db->Execute("PRAGMA query_only = 1");
         return db;
       },
       Insert, kReadOnly, "No se puede actualizar. La base de datos '" + file + "' es de sólo lectura."},
      // A disk that fails cannot be had here: the mapping of its result code.
      {"disk error", SQLITE_IOERR, [&] { return Database::Open(file_); },
       [](Database& db) { throw detail::ErrorOf(db.handle(), SQLITE_IOERR_WRITE); }, kDiskError,
       Description(kDiskError, file)},
      {"not a database", SQLITE_NOTADB,
       [&] {
         std::ofstream(folder_ / "notas.txt") << std::string(2048, 'x');
         return Database::Open(file_);
       },
       [&](Database&) { Database::Open(folder_ / "notas.txt"); }, kUnrecognizedFormat,
       Description(kUnrecognizedFormat, (folder_ / "notas.txt").string())},
      {"constraint: a duplicate key", SQLITE_CONSTRAINT,
       [&] {
         auto db = Database::Open(file_);
         Notes(*db);
         return db;
       },
       [](Database& db) { db.Execute("INSERT INTO Nota (Codigo) VALUES ('a')"); }, kDuplicateKey,
       Description(kDuplicateKey)},
      {"constraint: a required field left empty", SQLITE_CONSTRAINT, [&] { return Database::Open(file_); },
       [](Database& db) { db.Execute("INSERT INTO Nota (Texto) VALUES ('sin codigo')"); }, kRequiredNull,
       Description(kRequiredNull, "Nota.Codigo")},
      {"constraint: another rule of the table", SQLITE_CONSTRAINT, [&] { return Database::Open(file_); },
       [](Database& db) { db.Execute("INSERT INTO Nota (Codigo) VALUES ('X')"); }, kReservedError, reserved},
      {"too big", SQLITE_TOOBIG,
       [&] {
         auto db = Database::Open(file_);
         sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, 1000);
         return db;
       },
       [](Database& db) { db.Execute("INSERT INTO Nota (Codigo, Texto) VALUES ('B', ?)", {std::string(2000, 'x')}); },
       kFieldTooSmall, Description(kFieldTooSmall)},
      // Last: the table's rows stay damaged.
      {"damaged rows", SQLITE_CORRUPT,
       [&] {
         DamageTable(file_, "Casilla");
         return Database::Open(file_);
       },
       Read, kDamagedDatabase, Description(kDamagedDatabase, file)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto db = c.prepare();
    try {
      c.action(*db);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_EQ(e.description(), c.description);
      EXPECT_EQ(e.description().find(sqlite3_errstr(c.code)), std::string::npos) << e.description();
    }
    if (reading) sqlite3_finalize(reading), reading = nullptr;
    db.reset();
    if (holder) sqlite3_close(holder), holder = nullptr;
  }
}

// On a database that takes no writes, every kind of write is refused naming the file.
TEST_F(JetOpen, EveryWriteToADatabaseThatTakesNoneNamesTheFile) {
  auto db = Database::Open(file_);
  db->Execute("PRAGMA query_only = 1");
  const std::string soloLectura = "No se puede actualizar. La base de datos '" + file_.string() + "' es de sólo lectura.";
  const std::vector<std::pair<const char*, std::function<void()>>> escrituras = {
      {"a definition", [&] { db->Execute("CREATE TABLE Otra (Codigo TEXT)"); }},
      {"a table made", [&] { db->CreateTable({"Otra", {{.name = "Codigo", .type = dbText, .size = 5}}, "", {}}); }},
      {"a row", [&] { db->Execute("INSERT INTO Casilla (Numero) VALUES (99)"); }},
  };
  for (const auto& [que, escribe] : escrituras) {
    SCOPED_TRACE(que);
    try {
      escribe();
      ADD_FAILURE() << "written";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kReadOnly);
      EXPECT_EQ(e.description(), soloLectura);
    }
  }
}

// A database file the system will not let this user read, and a disk with no room left when
// the file is opened (the log's shared memory must grow): each is said as what it is, naming
// the file, not as a missing file or a damaged disk.
TEST_F(JetOpen, AnUnreadableFileAndAFullDiskOnOpeningAreSaidAsSuch) {
  const std::string file = file_.string();
  const auto abre = [this]() -> std::string {
    try {
      auto db = Database::Open(file_);
      db->OpenSnapshot("SELECT * FROM Casilla");
      return "opened";
    } catch (const Error& e) {
      return std::to_string(e.number()) + " " + e.description();
    }
  };
  // Root reads any file: the check runs as an unprivileged user then, who may enter the folder.
  const std::filesystem::path carpetaPrueba = file_.parent_path();
  const auto carpeta = std::filesystem::status(carpetaPrueba).permissions();
  std::filesystem::permissions(carpetaPrueba, std::filesystem::perms(0711));
  std::filesystem::permissions(file_, std::filesystem::perms::none);
  EXPECT_EQ(testutils::ConArchivosHasta(RLIM_INFINITY,
                                        [&]() -> std::string {
                                          if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                                            return "cannot leave root";
                                          return abre();
                                        }),
            "3033 No tiene permiso para leer o escribir el archivo '" + file + "'.");
  std::filesystem::permissions(file_, std::filesystem::perms(0600));
  std::filesystem::permissions(carpetaPrueba, carpeta);

  Database::Open(file_)->UseWriteAheadLog();  // as every program of the family opens it
  EXPECT_EQ(testutils::ConArchivosHasta(0, abre),
            "3026 No hay espacio suficiente en el disco para grabar en el archivo '" + file + "'.");
  EXPECT_EQ(abre(), "opened") << "the file is whole";
}

// A table definition spoilt in the file: the database is damaged, not a query mistyped.
TEST_F(JetOpen, ADamagedTableDefinitionIsADamagedDatabase) {
  {
    auto db = Database::Open(file_);
    db->Execute("PRAGMA writable_schema = ON");
    db->Execute("UPDATE sqlite_master SET sql = 'CREATE TABLE Casilla (' WHERE name = 'Casilla'");
  }
  try {
    Database::Open(file_)->OpenSnapshot("SELECT * FROM Casilla");
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kDamagedDatabase);
    EXPECT_EQ(e.description(), Description(kDamagedDatabase, file_.string()));
  }
}

// ---- Statements -----------------------------------------------------------------------------

class JetStatement : public DatabaseTest {
 protected:
  JetStatement() {
    db_->CreateTable({"Partida",
                      {{.name = "Codigo", .type = dbText, .size = 10}, {.name = "Importe", .type = dbDouble}},
                      "PK_Partida",
                      {"Codigo"}});
    db_->Execute("INSERT INTO Partida (Codigo, Importe) VALUES ('A1', 10), ('A2', 20), ('B1', 30)");
  }
};

TEST_F(JetStatement, ExecuteReturnsTheRowsChanged) {
  EXPECT_EQ(db_->Execute("INSERT INTO Partida (Codigo, Importe) VALUES (?, ?), (?, ?)", {"C1", 1.5, "C2", 2.5}), 2);
  EXPECT_EQ(db_->Execute("UPDATE Partida SET Importe = Importe * 2 WHERE Codigo LIKE ?", {"A%"}), 2);
  EXPECT_EQ(db_->Execute("DELETE FROM Partida WHERE Codigo = ?", {"nada"}), 0);
  EXPECT_EQ(db_->Execute("DELETE FROM Partida WHERE Importe > ?", {15}), 3);
  EXPECT_EQ(Count("Partida", "Codigo IN ('C1', 'C2')"), 2);
  EXPECT_EQ(Count("Partida"), 2);
}

TEST_F(JetStatement, AStatementChangesAllItsRowsOrNone) {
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

TEST_F(JetStatement, ParameterValuesAreDataNeverSql) {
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

TEST_F(JetStatement, TextParametersKeepEveryByteAndTheirLengthChecks) {
  db_->CreateTable({"Nota", {{.name = "Texto", .type = dbText, .size = 5, .allowZeroLength = true}}, "", {}});
  const std::vector<std::string> texts = {"abc", "", "ñandú", std::string("a\0b", 3), std::string("\0", 1)};
  for (const std::string& t : texts) {
    db_->Execute("DELETE FROM Nota");
    db_->Execute("INSERT INTO Nota (Texto) VALUES (?)", {t});
    const Value stored = db_->Lookup("SELECT Texto FROM Nota");
    ASSERT_TRUE(stored.isText()) << t.size();
    EXPECT_EQ(stored.text(), t) << t.size();
    EXPECT_EQ(db_->Lookup("SELECT length(CAST(Texto AS BLOB)) FROM Nota").toInt(), static_cast<long long>(t.size()));
  }
  // The size check counts characters of the whole text, past a zero byte too.
  EXPECT_EQ(ErrorNumberOf([&] { db_->Execute("INSERT INTO Nota (Texto) VALUES (?)", {"123456"}); }), kFieldTooSmall);
}

TEST_F(JetStatement, FailuresCarryTheEngineNumbers) {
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

TEST_F(JetStatement, ErrorsDescribeTheirObjectInSpanish) {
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

TEST_F(JetStatement, LookupGivesTheFirstColumnOfTheFirstRowOrNull) {
  EXPECT_EQ(db_->Lookup("SELECT Importe, Codigo FROM Partida ORDER BY Importe DESC"), Value(30.0));
  EXPECT_TRUE(db_->Lookup("SELECT Importe FROM Partida WHERE Codigo = ?", {"Z9"}).isNull());
  EXPECT_EQ(db_->Lookup("SELECT Codigo FROM Partida WHERE Importe = ?", {20}), Value("A2"));
}

// A logged statement as one line, for readable differences.
std::vector<std::string> Lines(const std::vector<LoggedStatement>& log) {
  std::vector<std::string> lines;
  for (const auto& s : log) {
    std::string line = s.sql + " |";
    for (const auto& v : s.params) line += " " + v.toText();
    lines.push_back(line);
  }
  return lines;
}

TEST_F(JetStatement, TheLogListsEachStatementRunWithItsValuesOnlyWhileItIsOn) {
  std::vector<LoggedStatement> log;
  auto rs = db_->OpenDynaset("Partida", "Codigo = ?", {"B1"});  // before: not listed
  db_->LogStatements(&log);
  db_->Lookup("SELECT Importe FROM Partida WHERE Codigo = ?", {"A2"});
  {
    Transaction t(*db_);
    db_->Execute("UPDATE Partida SET Importe = ? WHERE Codigo = ?", {5, "B1"});
    rs.Edit();
    rs.Fields("Importe").SetValue(6);
    rs.Update();
  }  // undone
  db_->OpenSnapshot("SELECT Codigo FROM Partida");
  db_->LogStatements(nullptr);
  db_->Lookup("SELECT Importe FROM Partida WHERE Codigo = ?", {"A1"});  // after: not listed
  EXPECT_EQ(Lines(log), (std::vector<std::string>{
                            "SELECT Importe FROM Partida WHERE Codigo = ? | A2",
                            "BEGIN IMMEDIATE |",
                            "UPDATE Partida SET Importe = ? WHERE Codigo = ? | 5 B1",
                            "UPDATE \"Partida\" SET \"Codigo\" = ?, \"Importe\" = ? WHERE rowid = ? | B1 6 3",
                            "ROLLBACK |",
                            "SELECT Codigo FROM Partida |",
                        }));
}

TEST_F(JetStatement, TheCacheKeepsTheStatementsUsedMostRecently) {
  // kStatementsKept statements are kept: one run between every two others stays prepared past
  // that many, while one not run since is prepared again.
  const int kept = static_cast<int>(jet::Database::kStatementsKept);
  const int otras = kept * 2 + 44;
  const std::string frecuente = "SELECT Importe FROM Partida WHERE Codigo = ?";
  const std::string olvidada = "SELECT Codigo FROM Partida WHERE Importe = ?";
  const auto Otra = [](int i) { return "SELECT Importe + " + std::to_string(i) + " FROM Partida WHERE Codigo = ?"; };
  db_->Lookup(olvidada, {10});
  db_->Lookup(frecuente, {"A1"});
  const auto antes = db_->PreparedCount();
  for (int i = 0; i < otras; ++i) {
    db_->Lookup(Otra(i), {"A1"});
    EXPECT_EQ(db_->Lookup(frecuente, {"A2"}).toDouble(), 20);
  }
  EXPECT_EQ(db_->PreparedCount() - antes, static_cast<std::uint64_t>(otras)) << "the frequent statement was never prepared again";
  EXPECT_EQ(db_->Lookup(olvidada, {30}).toText(), "B1");
  EXPECT_EQ(db_->PreparedCount() - antes, static_cast<std::uint64_t>(otras + 1));
  // The statements run since the oldest one kept are still there, those before it are not:
  // the last kept - 2 besides the frequent one and the one just prepared.
  const auto despues = db_->PreparedCount();
  db_->Lookup(Otra(otras - 1), {"A1"});
  db_->Lookup(Otra(otras - (kept - 2)), {"A1"});
  EXPECT_EQ(db_->PreparedCount(), despues);
  db_->Lookup(Otra(otras - kept - 100), {"A1"});
  EXPECT_EQ(db_->PreparedCount(), despues + 1);
}

TEST_F(JetStatement, ARegisteredFunctionGetsItsArgumentsAsHeldAndGivesItsValue) {
  std::vector<std::vector<Value>> llamadas;
  db_->RegisterFunction("Junta", [&](const std::vector<Value>& args) {
    llamadas.push_back(args);
    if (args.empty()) throw std::runtime_error("sin argumentos");
    std::string texto;
    for (const Value& v : args) texto += v.toText() + ";";
    return Value(texto);
  });
  db_->RegisterFunction("JUNTA", [](const std::vector<Value>&) { return Value(0); });  // the first one stays
  EXPECT_EQ(db_->Lookup("SELECT Junta(Codigo, Importe, NULL, 7, 'Ñ') FROM Partida WHERE Codigo = ?", {"A2"}).toText(),
            "A2;20;;7;Ñ;");
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0], (std::vector<Value>{Value("A2"), Value(20.0), Value(), Value(7), Value("Ñ")}));
  EXPECT_EQ(ErrorNumberOf([&] { db_->Lookup("SELECT Junta()"); }), kReservedError);
  // A flag and a date as their fields read them.
  EXPECT_EQ(AsField(Value(-1), dbBoolean), Value(true));
  EXPECT_EQ(AsField(Value("2009-12-31 13:45:10"), dbDate), Value(vb::Date{2009, 12, 31, 13, 45, 10}));
  EXPECT_EQ(AsField(Value("31/12/2009"), dbDate), Value("31/12/2009"));
  EXPECT_EQ(AsField(Value(5), 0), Value(5));
}

// The same arguments read in place: each kind as SQLite holds it (a blob as its bytes), and
// `value` the Value a function of RegisterFunction would have been given.
TEST_F(JetStatement, AFunctionReadingInPlaceSeesWhatARegisteredFunctionIsGiven) {
  using Argument = Database::Arguments::Argument;
  std::vector<std::vector<Value>> dados;
  db_->RegisterFunction("Dados", [&](const std::vector<Value>& args) {
    dados.push_back(args);
    return Value(0);
  });
  std::vector<std::string> leidos;
  std::vector<std::vector<Value>> valores;
  db_->RegisterFunctionInPlace("EnSitio", [&](const Database::Arguments& args) {
    if (args.size() == 0) throw std::runtime_error("sin argumentos");
    std::string texto;
    std::vector<Value> copia;
    for (std::size_t i = 0; i < args.size(); ++i) {
      const Argument a = args[i];
      switch (a.kind) {
        case Argument::kNull: texto += "N;"; break;
        case Argument::kInteger: texto += "I" + std::to_string(a.integer) + ";"; break;
        case Argument::kFraction: texto += "F" + Value(a.fraction).toText() + ";"; break;
        case Argument::kText: texto += "T" + std::string(a.text) + ";"; break;
      }
      copia.push_back(args.value(i));
    }
    leidos.push_back(texto);
    valores.push_back(std::move(copia));
    return Value(texto);
  });
  db_->RegisterFunctionInPlace("ENSITIO", [](const Database::Arguments&) { return Value(0); });  // the first one stays
  const std::string argumentos = "Codigo, Importe, NULL, 7, 'Ñ', '', CAST('a' || char(0) || 'b' AS BLOB), 2.5";
  EXPECT_EQ(db_->Lookup("SELECT EnSitio(" + argumentos + ") FROM Partida WHERE Codigo = ?", {"A2"}).toText(),
            std::string("TA2;F20;N;I7;TÑ;T;Ta") + '\0' + "b;F2.5;");
  db_->Lookup("SELECT Dados(" + argumentos + ") FROM Partida WHERE Codigo = ?", {"A2"});
  ASSERT_EQ(valores.size(), 1u);
  ASSERT_EQ(dados.size(), 1u);
  EXPECT_EQ(valores[0], dados[0]);
  EXPECT_EQ(ErrorNumberOf([&] { db_->Lookup("SELECT EnSitio()"); }), kReservedError);
}

TEST_F(JetStatement, ARegisteredAggregateSumsEachGroupAndGivesAValueForNone) {
  struct Cuenta final : Database::Aggregate {
    void Step(const std::vector<Value>& args) override {
      if (args.at(0).toText() == "falla") throw std::runtime_error("falla");
      texto += args.at(0).toText() + ";";
    }
    Value Final() override { return Value(texto.empty() ? std::string("ninguna") : texto); }
    std::string texto;
  };
  db_->RegisterAggregate("Junta", [] { return std::make_unique<Cuenta>(); });
  EXPECT_EQ(db_->Lookup("SELECT Junta(Codigo) FROM Partida WHERE Importe < 25").toText(), "A1;A2;");
  EXPECT_EQ(db_->Lookup("SELECT Junta(Codigo) FROM Partida WHERE Importe > 100").toText(), "ninguna");
  std::vector<std::string> grupos;
  db_->ForEachRow("SELECT substr(Codigo, 1, 1), Junta(Importe) FROM Partida GROUP BY 1 ORDER BY 1", {},
                  [&](const std::vector<Value>& fila) { grupos.push_back(fila[0].toText() + "=" + fila[1].toText()); });
  EXPECT_EQ(grupos, (std::vector<std::string>{"A=10;20;", "B=30;"}));
  EXPECT_EQ(ErrorNumberOf([&] { db_->Lookup("SELECT Junta('falla')"); }), kReservedError);
}

TEST_F(JetStatement, TwoQueriesGiveTheSameRowsOnlyWhenEveryValueIsAlikeInKindAndBytesInTheSameOrder) {
  // Each case: the values of one row on either side, as SQL literals.
  const struct {
    const char* uno;
    const char* otro;
    bool iguales;
  } casos[] = {
      {"1, 'a', NULL, 2.5, x'00ff'", "1, 'a', NULL, 2.5, x'00ff'", true},
      {"1", "1.0", false},         // a whole number and a fraction of the same value
      {"1", "'1'", false},         // a number and its text
      {"'a'", "'A'", false},       // texts that only a collation without case takes for one
      {"'a' COLLATE NOCASE", "'A'", false},
      {"'abc'", "x'616263'", false},  // a text and a blob of the same bytes
      {"'ab'", "'ab '", false},
      {"NULL", "''", false},
      {"0.0", "-0.0", false},
      {"'Ñ'", "'Ñ'", true},
      {"1, 2", "1", false},        // another number of columns
  };
  for (const auto& c : casos)
    EXPECT_EQ(db_->SameRows(std::string("SELECT ") + c.uno, {}, std::string("SELECT * FROM (SELECT ") + c.otro + ")", {}),
              c.iguales)
        << c.uno << " | " << c.otro;
  // Rows: the same in another order, one more, none; the values bound.
  const std::string codigos = "SELECT Codigo, Importe FROM Partida WHERE Importe >= ? ORDER BY Codigo";
  EXPECT_TRUE(db_->SameRows(codigos, {0}, "SELECT Codigo, Importe FROM Partida ORDER BY Codigo", {}));
  EXPECT_FALSE(db_->SameRows(codigos, {0}, "SELECT Codigo, Importe FROM Partida ORDER BY Codigo DESC", {}));
  EXPECT_FALSE(db_->SameRows(codigos, {15}, "SELECT Codigo, Importe FROM Partida ORDER BY Codigo", {}));
  EXPECT_FALSE(db_->SameRows(codigos, {0}, codigos + " LIMIT 0", {0}));
  EXPECT_TRUE(db_->SameRows(codigos, {100}, codigos + " LIMIT 0", {0}));
  EXPECT_THROW(db_->SameRows(codigos, {0}, codigos, {15}), std::invalid_argument);
  // A failing query fails as a read does.
  EXPECT_EQ(ErrorNumberOf([&] { db_->SameRows("SELECT * FROM Falta", {}, codigos, {0}); }), kTableNotFound);
}

// SameRowsRemembered answers from what it found in an earlier transaction only while nothing
// can have changed the rows of either query: each change below makes it read both again (the
// statement log shows it) and answer as the rows now stand.
TEST_F(JetStatement, RememberedEqualRowsAreReadAgainAfterAnythingThatMayHaveChangedThem) {
  db_->Execute("CREATE TABLE Copia AS SELECT * FROM Partida");
  db_->Execute("CREATE TABLE Otra (n INTEGER)");
  const std::string fuente = "SELECT Codigo, Importe FROM Partida WHERE Importe >= ? ORDER BY Codigo";
  const std::string copia = "SELECT Codigo, Importe FROM Copia ORDER BY rowid";
  // Inside one transaction of its own: the answer, and whether it read the rows.
  const auto pregunta = [&](const Params& valores = {0}) {
    std::vector<LoggedStatement> log;
    Transaction t(*db_);
    db_->LogStatements(&log);
    const bool iguales = db_->SameRowsRemembered(fuente, valores, copia, {});
    db_->LogStatements(nullptr);
    t.Commit();
    const bool leyo = std::ranges::any_of(log, [&](const LoggedStatement& s) { return s.sql == copia; });
    return std::pair{iguales, leyo};
  };
  const auto cambiaCopia = [&](const std::string& sql) { return [&, sql] { db_->Execute(sql); }; };
  const auto otroPrograma = [&](const char* sql) {
    return [this, sql] {
      OtherConnection otra = OpenOther(file_);
      ASSERT_EQ(sqlite3_exec(otra.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    };
  };
  enum Lectura { NoLee, Lee, Cualquiera };
  const struct {
    const char* que;
    std::function<void()> cambia;
    bool iguales;
    Lectura lectura;
  } casos[] = {
      {"nothing", [] {}, true, NoLee},
      {"this connection wrote a table neither reads", cambiaCopia("INSERT INTO Otra VALUES (1)"), true, NoLee},
      {"this connection wrote the copy without changing a row", cambiaCopia("UPDATE Copia SET Importe = 1 WHERE 0"),
       true, Cualquiera},
      {"another program committed to a table neither reads", otroPrograma("INSERT INTO Otra VALUES (2)"), true, Lee},
      {"this connection changed a copied value", cambiaCopia("UPDATE Copia SET Importe = 11 WHERE Codigo = 'A1'"),
       false, Lee},
      {"the copy made equal again", cambiaCopia("UPDATE Copia SET Importe = 10 WHERE Codigo = 'A1'"), true, Lee},
      {"this connection changed a source value", cambiaCopia("UPDATE Partida SET Importe = 21 WHERE Codigo = 'A2'"),
       false, Lee},
      {"the source made equal again", cambiaCopia("UPDATE Partida SET Importe = 20 WHERE Codigo = 'A2'"), true, Lee},
      {"another program changed a copied value", otroPrograma("UPDATE Copia SET Importe = 31 WHERE Codigo = 'B1'"),
       false, Lee},
      {"another program made it equal again", otroPrograma("UPDATE Copia SET Importe = 30 WHERE Codigo = 'B1'"), true,
       Lee},
      {"a row changed through an updatable recordset",
       [&] {
         Recordset rs = db_->OpenDynaset("Copia", "Codigo = ?", {"A1"});
         rs.Edit();
         rs.Fields("Importe").SetValue(12.0);
         rs.Update();
       },
       false, Lee},
      {"made equal again through a definition change",
       [&] {
         db_->Execute("DROP TABLE Copia");
         db_->Execute("CREATE TABLE Copia AS SELECT * FROM Partida");
       },
       true, Lee},
      {"every row deleted without a condition", cambiaCopia("DELETE FROM Copia"), false, Lee},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    const bool antes = pregunta().first;  // found, and remembered when equal
    if (antes) {
      ASSERT_EQ(pregunta(), std::pair(true, false)) << "read again with nothing changed";
    }
    c.cambia();
    const auto [iguales, leyo] = pregunta();
    EXPECT_EQ(iguales, c.iguales);
    if (c.lectura != Cualquiera) {
      EXPECT_EQ(leyo, c.lectura == Lee || !antes);
    }
  }

  // Other values are another question; outside a transaction it always reads.
  db_->Execute("INSERT INTO Copia SELECT * FROM Partida");
  ASSERT_EQ(pregunta(), std::pair(true, true));
  ASSERT_EQ(pregunta(), std::pair(true, false));
  EXPECT_EQ(pregunta({15}), std::pair(false, true));
  std::vector<LoggedStatement> log;
  db_->LogStatements(&log);
  EXPECT_TRUE(db_->SameRowsRemembered(fuente, {0}, copia, {}));
  db_->LogStatements(nullptr);
  EXPECT_EQ(std::ranges::count(log, copia, &LoggedStatement::sql), 1);

  // Rows made equal in a level that was rolled back are what they were before it.
  db_->Execute("UPDATE Copia SET Importe = 99 WHERE Codigo = 'A1'");
  ASSERT_EQ(pregunta().first, false);
  {
    Transaction t(*db_);
    db_->Execute("UPDATE Copia SET Importe = 10 WHERE Codigo = 'A1'");
    ASSERT_TRUE(db_->SameRowsRemembered(fuente, {0}, copia, {}));
    {
      Transaction dentro(*db_);
      ASSERT_TRUE(db_->SameRowsRemembered(fuente, {0}, copia, {}));
    }
  }
  EXPECT_EQ(pregunta(), std::pair(false, true));

  // A query whose value may change from call to call is read every time.
  const std::string azar = "SELECT Codigo, Importe + 0 * random() FROM Partida WHERE Importe >= ? ORDER BY Codigo";
  const auto azarLeido = [&] {
    std::vector<LoggedStatement> l;
    Transaction t(*db_);
    db_->LogStatements(&l);
    db_->SameRowsRemembered(azar, {0}, copia, {});
    db_->LogStatements(nullptr);
    t.Commit();
    return std::ranges::count(l, azar, &LoggedStatement::sql);
  };
  azarLeido();
  EXPECT_EQ(azarLeido(), 1);
}

// What the connection knows of two queries without reading a row: nothing until it finds the
// rows equal or is told they are; then "equal" while nothing may have changed them; once
// something may have, "changed" once and then nothing again.
TEST_F(JetStatement, KnownEqualRowsAreThoseFoundOrMadeEqualWhileNothingMayHaveChangedThem) {
  db_->Execute("CREATE TABLE Copia AS SELECT * FROM Partida");
  db_->Execute("CREATE TABLE Otra (n INTEGER)");
  const std::string fuente = "SELECT Codigo, Importe FROM Partida WHERE Importe >= ? ORDER BY Codigo";
  const std::string copia = "SELECT Codigo, Importe FROM Copia ORDER BY rowid";
  const auto sabe = [&] {
    Transaction t(*db_);
    const auto r = db_->KnownSameRows(fuente, {0}, copia, {});
    t.Commit();
    return r;
  };
  const auto dice = [&] {
    Transaction t(*db_);
    db_->RememberSameRows(fuente, {0}, copia, {});
    t.Commit();
  };
  EXPECT_EQ(db_->KnownSameRows(fuente, {0}, copia, {}), std::nullopt);  // outside a transaction
  EXPECT_EQ(sabe(), std::nullopt);
  {
    Transaction t(*db_);
    ASSERT_TRUE(db_->SameRowsRemembered(fuente, {0}, copia, {}));
    t.Commit();
  }
  EXPECT_EQ(sabe(), true);
  EXPECT_EQ(sabe(), true);
  {
    Transaction t(*db_);
    EXPECT_EQ(db_->KnownSameRows(fuente, {15}, copia, {}), std::nullopt);  // other values
  }
  const struct {
    const char* que;
    std::function<void()> cambia;
    std::optional<bool> sabido;
  } casos[] = {
      {"nothing", [] {}, true},
      {"this connection wrote a table neither reads", [&] { db_->Execute("INSERT INTO Otra VALUES (1)"); }, true},
      {"this connection wrote the copy", [&] { db_->Execute("UPDATE Copia SET Importe = Importe"); }, false},
      {"this connection wrote the source", [&] { db_->Execute("UPDATE Partida SET Importe = Importe WHERE 0"); },
       false},
      {"another program committed anything",
       [&] {
         OtherConnection otra = OpenOther(file_);
         ASSERT_EQ(sqlite3_exec(otra.get(), "INSERT INTO Otra VALUES (2)", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       false},
      {"told so in a level that was rolled back",
       [&] {
         Transaction t(*db_);
         db_->RememberSameRows(fuente, {0}, copia, {});
       },
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    dice();
    ASSERT_EQ(sabe(), true);
    c.cambia();
    EXPECT_EQ(sabe(), c.sabido);
    if (c.sabido == false) {
      EXPECT_EQ(sabe(), std::nullopt);  // forgotten once found out of date
    }
  }
}

// A remembered reading (rows or a value) is answered without running its query while nothing
// may have changed what the query reads; after anything that may have, the query runs and the
// answer is the rows as they stand. Each case below checks both: the statement log shows
// whether the queries ran, and the answers are set beside the same queries run plainly.
TEST_F(JetStatement, RememberedReadingsRunAgainAfterAnythingThatMayHaveChangedTheirRows) {
  db_->Execute("CREATE TABLE Otra (n INTEGER)");
  const std::string filas = "SELECT Codigo, Importe FROM Partida WHERE Importe >= ? ORDER BY Codigo";
  const std::string total = "SELECT TOTAL(Importe) FROM Partida WHERE Importe >= ?";
  const auto texto = [](const Rows& rows) {
    std::string t;
    for (std::size_t i = 0; i < rows.RowCount(); ++i) t += rows.Get(i, 0).toText() + "=" + rows.Get(i, 1).toText() + " ";
    return t;
  };
  struct Lectura {
    std::string filas;
    Value total;
    long corridas;  // the two queries' runs
  };
  const auto recordada = [&] {
    std::vector<LoggedStatement> log;
    db_->LogStatements(&log);
    Rows rows;
    db_->ReadRowsRemembered(filas, {15}, rows);
    const Value suma = db_->LookupRemembered(total, {15});
    db_->LogStatements(nullptr);
    const auto corridas = std::ranges::count_if(log, [&](const LoggedStatement& l) { return l.sql == filas || l.sql == total; });
    return Lectura{texto(rows), suma, static_cast<long>(corridas)};
  };
  const auto plana = [&] {
    Rows rows;
    db_->ReadRows(filas, {15}, rows);
    return Lectura{texto(rows), db_->Lookup(total, {15}), 0};
  };
  const auto otroPrograma = [&](const char* sql) {
    return [this, sql] {
      OtherConnection otra = OpenOther(file_);
      ASSERT_EQ(sqlite3_exec(otra.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    };
  };
  const auto aqui = [&](const char* sql) { return [this, sql] { db_->Execute(sql); }; };
  const struct {
    const char* que;
    std::function<void()> cambia;
    bool corre;
  } casos[] = {
      {"nothing", [] {}, false},
      {"this connection wrote a table the queries do not read", aqui("INSERT INTO Otra VALUES (1)"), false},
      {"another program committed to a table the queries do not read", otroPrograma("INSERT INTO Otra VALUES (2)"),
       true},
      {"this connection changed a value", aqui("UPDATE Partida SET Importe = 25 WHERE Codigo = 'A2'"), true},
      {"this connection wrote without changing a row", aqui("UPDATE Partida SET Importe = 1 WHERE 0"), true},
      {"another program changed a value", otroPrograma("UPDATE Partida SET Importe = 35 WHERE Codigo = 'B1'"), true},
      {"another program added a row", otroPrograma("INSERT INTO Partida (Codigo, Importe) VALUES ('C1', 40)"), true},
      {"a row changed through an updatable recordset",
       [&] {
         Recordset rs = db_->OpenDynaset("Partida", "Codigo = ?", {"A1"});
         rs.Edit();
         rs.Fields("Importe").SetValue(16.0);
         rs.Update();
       },
       true},
      {"a level that changed a value rolled back",
       [&] {
         Transaction t(*db_);
         db_->Execute("UPDATE Partida SET Importe = 99 WHERE Codigo = 'A2'");
         // Inside it, the change is read.
         EXPECT_EQ(recordada().filas, plana().filas);
       },
       true},
      {"the table made again by this connection",
       [&] {
         db_->Execute("CREATE TABLE Nueva AS SELECT * FROM Partida WHERE Codigo <> 'A1'");
         db_->Execute("DROP TABLE Partida");
         db_->Execute("ALTER TABLE Nueva RENAME TO Partida");
       },
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    recordada();
    const Lectura antes = recordada();
    ASSERT_EQ(antes.corridas, 0) << "run again with nothing changed";
    c.cambia();
    const Lectura despues = recordada();
    const Lectura ahora = plana();
    EXPECT_EQ(despues.corridas, c.corre ? 2 : 0);
    EXPECT_EQ(despues.filas, ahora.filas);
    EXPECT_EQ(despues.total, ahora.total);
  }

  // Other values are another reading; a query whose value may change from call to call runs
  // every time, as every query does once another file is attached.
  const auto corre = [&](const std::string& sql, const Params& valores) {
    std::vector<LoggedStatement> log;
    db_->LogStatements(&log);
    db_->LookupRemembered(sql, valores);
    db_->LogStatements(nullptr);
    return std::ranges::count(log, sql, &LoggedStatement::sql);
  };
  ASSERT_EQ(corre(total, {15}), 0);
  EXPECT_EQ(corre(total, {0}), 1);
  const std::string azar = "SELECT TOTAL(Importe) + 0 * random() FROM Partida";
  corre(azar, {});
  EXPECT_EQ(corre(azar, {}), 1);
  Database::Create(folder_ / "otro.db");
  db_->Execute("ATTACH DATABASE ? AS otro", {(folder_ / "otro.db").string()});
  corre(total, {15});
  EXPECT_EQ(corre(total, {15}), 1);
}

// The rows wanted in a table's place written as they differ: the table ends holding the wanted
// rows, by rowid in the wanted order, each value in its kind; a row that already holds its
// wanted values keeps its rowid, and what the changes report is what they wrote.
TEST_F(JetStatement, ChangedRowsAreWrittenSoThatTheTableHoldsTheWantedRowsInTheirOrder) {
  // The stored table: a key and a value; the wanted rows: their order, key and value.
  db_->Execute("CREATE TABLE Guardada (Clave TEXT COLLATE NOCASE PRIMARY KEY, Dato)");
  db_->Execute("CREATE TABLE Deseada (Orden INTEGER PRIMARY KEY, Clave, Dato)");
  // A row of another kind after them, so that no row takes a rowid one removed had.
  const std::string guardadas = "SELECT rowid, Clave, Dato FROM Guardada WHERE Clave <> 'zz' ORDER BY rowid";
  const std::string deseadas = "SELECT Orden, Clave, Dato FROM Deseada ORDER BY Orden";
  const std::string quita = "DELETE FROM Guardada WHERE rowid = ?";
  const std::string cambia = "UPDATE Guardada SET Dato = ?3 WHERE rowid = ?1";
  const std::string agrega = "INSERT INTO Guardada (Clave, Dato) VALUES (?2, ?3)";
  // Each case: the stored rows and the wanted ones as SQL rows, in order; the rows each change
  // touches; the stored rows (from 0) that keep their rowid.
  const struct {
    const char* que;
    const char* guardadas;
    const char* deseadas;
    long quitadas, cambiadas, agregadas;
    std::vector<int> quedan;
  } casos[] = {
      {"the same rows", "('a', 1), ('b', 'x'), ('c', NULL)", "('a', 1), ('b', 'x'), ('c', NULL)", 0, 0, 0, {0, 1, 2}},
      {"a value changed", "('a', 1), ('b', 'x'), ('c', NULL)", "('a', 1), ('b', 'y'), ('c', NULL)", 0, 1, 0, {0, 1, 2}},
      {"the same value of another kind", "('a', 1), ('b', '2')", "('a', 1.0), ('b', 2)", 0, 2, 0, {0, 1}},
      {"a text that differs in case alone", "('a', 'x')", "('a', 'X')", 0, 1, 0, {0}},
      {"a Null for an empty text", "('a', '')", "('a', NULL)", 0, 1, 0, {0}},
      {"a row gone from the middle", "('a', 1), ('b', 2), ('c', 3)", "('a', 1), ('c', 3)", 1, 0, 0, {0, 2}},
      {"a row gone from the end", "('a', 1), ('b', 2)", "('a', 1)", 1, 0, 0, {0}},
      {"a row added at the end", "('a', 1)", "('a', 1), ('b', 2)", 0, 0, 1, {0}},
      // What stands after a row put in between is written again after it.
      {"a row added in between", "('a', 1), ('c', 3)", "('a', 1), ('b', 2), ('c', 3)", 1, 0, 2, {0}},
      {"the rows in another order", "('a', 1), ('b', 2), ('c', 3)", "('c', 3), ('a', 1), ('b', 2)", 2, 0, 2, {2}},
      {"a key in another case", "('a', 1), ('b', 2)", "('A', 1), ('b', 2)", 2, 0, 2, {}},
      {"no stored row", "", "('a', 1), ('b', 2)", 0, 0, 2, {}},
      {"no wanted row", "('a', 1), ('b', 2)", "", 2, 0, 0, {}},
  };
  const auto filas = [&](const std::string& sql) {
    std::vector<std::string> salida;
    db_->ForEachRow("SELECT quote(Clave) || '|' || quote(Dato) || '|' || typeof(Dato) FROM (" + sql + ")", {},
                    [&](const std::vector<Value>& f) { salida.push_back(f[0].toText()); });
    return salida;
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    db_->Execute("DELETE FROM Guardada");
    db_->Execute("DELETE FROM Deseada");
    if (*c.guardadas) db_->Execute(std::string("INSERT INTO Guardada (Clave, Dato) VALUES ") + c.guardadas);
    if (*c.deseadas) db_->Execute(std::string("INSERT INTO Deseada (Clave, Dato) VALUES ") + c.deseadas);
    db_->Execute("INSERT INTO Guardada (rowid, Clave) VALUES (1000, 'zz')");
    std::vector<std::int64_t> antes;
    db_->ForEachRow("SELECT rowid FROM (" + guardadas + ")", {},
                    [&](const std::vector<Value>& f) { antes.push_back(f[0].toInt()); });
    const auto hechos = db_->WriteChangedRows(guardadas, {}, deseadas, {}, {0}, quita, cambia, agrega);
    EXPECT_EQ(filas(guardadas), filas(deseadas));
    EXPECT_EQ(std::vector<long>({hechos.removed, hechos.changed, hechos.added}),
              std::vector<long>({c.quitadas, c.cambiadas, c.agregadas}));
    std::vector<std::int64_t> quedan;
    for (const int i : c.quedan) quedan.push_back(antes[static_cast<std::size_t>(i)]);
    std::vector<std::int64_t> despues;
    db_->ForEachRow("SELECT rowid FROM Guardada WHERE rowid < 1000 ORDER BY rowid", {},
                    [&](const std::vector<Value>& f) { despues.push_back(f[0].toInt()); });
    EXPECT_EQ(despues, quedan) << "rows kept where they were";
    // The runs: each wanted row against its stored row now.
    std::vector<Database::RowRun> pares;
    db_->ForEachRow("SELECT g.rowid, d.Orden FROM Deseada d JOIN Guardada g ON g.Clave = d.Clave COLLATE BINARY "
                    "ORDER BY d.Orden",
                    {}, [&](const std::vector<Value>& f) {
                      if (!pares.empty() && pares.back().stored + pares.back().rows == f[0].toInt() &&
                          pares.back().wanted + pares.back().rows == f[1].toInt())
                        ++pares.back().rows;
                      else
                        pares.push_back({f[0].toInt(), f[1].toInt(), 1});
                    });
    EXPECT_EQ(hechos.runs, pares);
  }
  // A wanted key that repeats is refused as a copy refuses it, even where a stored row holds it.
  db_->Execute("DELETE FROM Guardada");
  db_->Execute("DELETE FROM Deseada");
  db_->Execute("INSERT INTO Guardada (Clave, Dato) VALUES ('a', 1)");
  db_->Execute("INSERT INTO Deseada (Clave, Dato) VALUES ('a', 1), ('a', 1)");
  EXPECT_EQ(ErrorNumberOf([&] { db_->WriteChangedRows(guardadas, {}, deseadas, {}, {0}, quita, cambia, agrega); }),
            kDuplicateKey);
  EXPECT_THROW(db_->WriteChangedRows(guardadas, {}, guardadas, {}, {0}, quita, cambia, agrega), std::invalid_argument);
  EXPECT_THROW(db_->WriteChangedRows(guardadas, {}, deseadas, {}, {2}, quita, cambia, agrega), std::invalid_argument);
}

// What the connection knows of the first of two remembered queries: while no statement may
// have written its tables and no other program committed anything, its rows are those the
// second gave, with the note kept beside; writing the second's tables alone changes nothing.
// A statement run on the handle counts as this connection's, unless overlooked as a bare
// replay's.
TEST_F(JetStatement, TheFirstOfTwoRememberedQueriesIsKnownUnchangedWhileNothingWroteItsTables) {
  db_->Execute("CREATE TABLE Copia AS SELECT * FROM Partida");
  const std::string copia = "SELECT Codigo, Importe FROM Copia ORDER BY rowid";
  const std::string fuente = "SELECT Codigo, Importe FROM Partida WHERE Importe >= ? ORDER BY Codigo";
  const std::vector<std::int64_t> nota = {7, 8, 9};
  const auto sabe = [&] {
    Transaction t(*db_);
    const auto r = db_->KnownFirstUnchanged(copia, {}, fuente, {0});
    t.Commit();
    return r;
  };
  const auto dice = [&] {
    Transaction t(*db_);
    db_->RememberSameRows(copia, {}, fuente, {0}, nota);
    t.Commit();
  };
  EXPECT_EQ(db_->KnownFirstUnchanged(copia, {}, fuente, {0}), std::nullopt);  // outside a transaction
  EXPECT_EQ(sabe(), std::nullopt);
  const struct {
    const char* que;
    std::function<void()> cambia;
    bool sabido;
  } casos[] = {
      {"nothing", [] {}, true},
      {"this connection wrote the second's table", [&] { db_->Execute("UPDATE Partida SET Importe = 1"); }, true},
      {"this connection wrote the first's table", [&] { db_->Execute("UPDATE Copia SET Importe = Importe WHERE 0"); },
       false},
      {"another program committed anything",
       [&] {
         OtherConnection otra = OpenOther(file_);
         ASSERT_EQ(sqlite3_exec(otra.get(), "UPDATE Partida SET Importe = 2", nullptr, nullptr, nullptr), SQLITE_OK);
       },
       false},
      {"a statement run on the handle wrote the first's table",
       [&] { ASSERT_EQ(sqlite3_exec(db_->handle(), "UPDATE Copia SET Importe = Importe", nullptr, nullptr, nullptr), SQLITE_OK); },
       false},
      {"the same, overlooked as a bare replay's",
       [&] {
         db_->OverlookBareStatements(true);
         ASSERT_EQ(sqlite3_exec(db_->handle(), "UPDATE Copia SET Importe = Importe", nullptr, nullptr, nullptr), SQLITE_OK);
         db_->OverlookBareStatements(false);
       },
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    dice();
    c.cambia();
    EXPECT_EQ(sabe(), c.sabido ? std::optional(nota) : std::nullopt);
    {
      Transaction t(*db_);
      const bool nada = std::string_view(c.que) == "nothing" || std::string_view(c.que).starts_with("the same");
      EXPECT_EQ(db_->KnownSameRows(copia, {}, fuente, {0}), std::optional<bool>(nada));
    }
  }
  {
    Transaction t(*db_);
    EXPECT_EQ(db_->KnownFirstUnchanged(copia, {}, fuente, {15}), std::nullopt);  // other values
  }
}

TEST_F(JetStatement, ACachedQueryDescribesTheColumnsItsTableHasAfterADefinitionChange) {
  const auto columnas = [&] {
    auto rs = db_->OpenSnapshot("SELECT * FROM Partida WHERE Codigo = ?", {"A1"});
    std::vector<std::string> nombres;
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) nombres.push_back(rs.Fields(i).Name() + "=" + rs.Fields(i).Value().toText());
    return nombres;
  };
  ASSERT_EQ(columnas(), (std::vector<std::string>{"Codigo=A1", "Importe=10"}));
  // This connection makes the table again with another column.
  db_->Execute("DROP TABLE Partida");
  db_->Execute("CREATE TABLE Partida (Codigo TEXT(10), Nota TEXT(5), Importe DOUBLE)");
  db_->Execute("INSERT INTO Partida VALUES ('A1', 'x', 11)");
  EXPECT_EQ(columnas(), (std::vector<std::string>{"Codigo=A1", "Nota=x", "Importe=11"}));
  // Another program does it while the statement waits in this connection's cache.
  {
    auto otra = Database::Open(file_);
    otra->Execute("DROP TABLE Partida");
    otra->Execute("CREATE TABLE Partida (Codigo TEXT(10), Importe DOUBLE, Cuenta TEXT(5), Nota TEXT(5))");
    otra->Execute("INSERT INTO Partida VALUES ('A1', 12, 'c', 'y')");
  }
  EXPECT_EQ(columnas(), (std::vector<std::string>{"Codigo=A1", "Importe=12", "Cuenta=c", "Nota=y"}));
}

TEST_F(JetStatement, TheWriteVersionMovesWithEveryWriteAndUndoingButNotWithReads) {
  const struct {
    const char* what;
    std::function<void()> action;
    bool moves;
  } cases[] = {
      {"a read", [&] { db_->OpenSnapshot("SELECT * FROM Partida"); }, false},
      {"a statement changing nothing", [&] { db_->Execute("DELETE FROM Partida WHERE Codigo = ?", {"Z"}); }, false},
      {"an update", [&] { db_->Execute("UPDATE Partida SET Importe = 1 WHERE Codigo = ?", {"A1"}); }, true},
      {"a recordset's new row", [&] {
         auto rs = db_->OpenDynaset("Partida");
         rs.AddNew();
         rs.Fields("Codigo").SetValue("N1");
         rs.Update();
       }, true},
      {"a definition", [&] { db_->CreateTable({"Otra", {{.name = "A", .type = dbLong}}, "", {}}); }, true},
      {"a level undone", [&] {
         db_->BeginTrans();
         db_->Rollback();
       }, true},
  };
  for (const auto& c : cases) {
    const auto before = db_->WriteVersion();
    c.action();
    EXPECT_EQ(db_->WriteVersion() != before, c.moves) << c.what;
  }
}

TEST_F(JetStatement, StatementsStayUsableWhenManyDifferentOnesWereRun) {
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(db_->Lookup("SELECT Importe + " + std::to_string(i) + " FROM Partida WHERE Codigo = ?", {"A1"}),
              Value(10.0 + i));
  }
  EXPECT_EQ(db_->Lookup("SELECT Importe + 0 FROM Partida WHERE Codigo = ?", {"B1"}), Value(30.0));
}

}  // namespace
}  // namespace jet::test
