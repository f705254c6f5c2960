// The one database of a program run: the engine the program was written for, kept over
// SQLite. Statements take bound parameters only; table definitions keep their field types,
// text sizes, Required and AllowZeroLength settings and named primary keys; text compares
// without regard to case; failures raise jet::Error with the engine's error numbers.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "error.h"
#include "rows.h"
#include "value.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace jet {

// Field type codes of the original data objects.
enum FieldType : int {
  dbBoolean = 1,
  dbByte = 2,
  dbInteger = 3,  // two-byte whole number
  dbLong = 4,     // four-byte whole number; the data-definition type INTEGER is this one
  dbCurrency = 5,
  dbSingle = 6,
  dbDouble = 7,
  dbDate = 8,
  dbText = 10,
  dbMemo = 12,
};

struct FieldDef {
  std::string name;
  int type = dbText;
  int size = 0;  // characters, for text fields
  bool required = false;
  bool allowZeroLength = false;
  // The text a new row takes when it names no value for the field (the field's DefaultValue);
  // none when a new row takes Null.
  std::optional<std::string> defaultText{};

  friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

struct TableDef {
  std::string name;
  std::vector<FieldDef> fields;          // in stored order
  std::string primaryKeyName;            // "" when the table has no primary key
  std::vector<std::string> primaryKey;   // key columns in key order

  // Field by name, without regard to case; nullptr when missing.
  const FieldDef* field(std::string_view name) const;
  int fieldIndex(std::string_view name) const;  // -1 when missing

  friend bool operator==(const TableDef&, const TableDef&) = default;
};

using Params = std::vector<Value>;

// One statement a connection ran, as it ran it: its text and its bound values.
struct LoggedStatement {
  std::string sql;
  Params params;

  friend bool operator==(const LoggedStatement&, const LoggedStatement&) = default;
};

// How long, by default, a statement waits for another program's lock: far longer than the
// longest write any program of the family makes (the whole set-up run takes well under a
// second on an idle machine), so that a lock is only reported when something is wrong.
inline constexpr int kDefaultBusyTimeoutMs = 60000;

struct OpenOptions {
  // Workgroup (system) database holding the accounts; when set, the account must log on.
  std::filesystem::path workgroup;
  std::string user;
  std::string password;
  // How long a statement waits for another program's lock before it fails.
  int busyTimeoutMs = kDefaultBusyTimeoutMs;
  // When set (with a workgroup), Open returns once the file is open and its definitions read,
  // the account still being checked on a thread of its own: the connection reads, and works in
  // its transactions, meanwhile, but nothing it writes is committed before the account has
  // passed (AwaitAccount). For a program whose first work is one transaction of its own.
  bool checkAccountAlongside = false;
};

class Recordset;
class Statement;

class Database {
 public:
  // Opens an existing database, shared and read-write. Errors: 3028 (workgroup file missing),
  // 3029 (account refused), 3024 (no such file), 3051 (held exclusively by another program
  // past the busy wait), 3343 (not a database, an empty file included), 3049 (damaged).
  static std::unique_ptr<Database> Open(const std::filesystem::path& file, const OpenOptions& options = {});
  // Creates a new, empty database file (the family's tools and the tests), readable and
  // writable by its owner only from its first byte; 3010 when it exists.
  static std::unique_ptr<Database> Create(const std::filesystem::path& file);

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::filesystem::path& Name() const { return file_; }

  // Runs an action statement; returns the number of rows it changed. A statement changes all
  // its rows or none.
  long Execute(std::string_view sql, const Params& params = {});
  // Read-only rows of any query.
  Recordset OpenSnapshot(std::string_view sql, const Params& params = {});
  // The rows of any query read whole into `rows` (rows.h), with the field names, for a list
  // that only reads them (a grid's model). `rows` is cleared first and its memory reused; on a
  // failure it holds what was read before it.
  void ReadRows(std::string_view sql, const Params& params, Rows& rows);
  // Updatable rows of one table: every field in stored order, filtered by `where` (an SQL
  // condition with ? parameters) and ordered by `orderBy` when given.
  Recordset OpenDynaset(std::string_view table, std::string_view where = {}, const Params& params = {},
                        std::string_view orderBy = {});
  // First column of the first row, Null when there is no row.
  Value Lookup(std::string_view sql, const Params& params = {});
  // The rows of any query handed to `row` one at a time as they are read, each field converted
  // as a snapshot converts it; nothing is kept (the values are those of the row in hand only).
  void ForEachRow(std::string_view sql, const Params& params, const std::function<void(const std::vector<Value>&)>& row);
  // Whether two queries give the same rows in the same order: as many rows and columns, and
  // each value as SQLite holds it, the same in kind (Null, whole number, fraction, text, blob)
  // and in content (the same number, the same bits of a fraction, the same bytes of a text
  // whatever the collation). No conversion makes two values alike. Reading stops at the first
  // difference. The two texts must differ (std::invalid_argument).
  bool SameRows(std::string_view sql1, const Params& params1, std::string_view sql2, const Params& params2);
  // SameRows for a caller that asks it again and again of tables that seldom change (the
  // opening's working copies): true without reading a row when, inside a transaction, this
  // connection found the same two queries (texts and values) giving the same rows before and,
  // since then, has started no statement that may write a table either of them reads
  // (TableVersion), and no other connection has committed anything to the file (DataVersion,
  // read once per transaction: the write lock it holds keeps any other commit out until it
  // ends). Outside a transaction, or for a query that calls a function whose value may change
  // from call to call, it is SameRows. A rolled-back level forgets what it found.
  bool SameRowsRemembered(std::string_view sql1, const Params& params1, std::string_view sql2,
                          const Params& params2);
  // Lookup and ReadRows for a reading asked for again and again of rows that seldom change (a
  // list's first rows, its count and its total, read each time its tab is entered after the
  // form let them go): the answer this connection read for the same text and values before,
  // when since then it has started no statement that may write a table the query reads
  // (TableVersion) and no other connection has committed anything to the file (DataVersion,
  // read at each call; once inside a transaction, whose write lock keeps other commits out).
  // Else the query is run and its answer kept, the oldest of kReadingsKept going. A query that
  // may write or calls a function whose value may change from call to call is run every time,
  // as is any query while another file is attached to the connection.
  Value LookupRemembered(std::string_view sql, const Params& params = {});
  void ReadRowsRemembered(std::string_view sql, const Params& params, Rows& rows);
  static constexpr std::size_t kReadingsKept = 16;
  // What this connection knows of two such queries without reading a row, inside a
  // transaction: true when it found them equal (SameRowsRemembered) or was told they are
  // (RememberSameRows) and nothing either reads may have changed since; false when it knew them
  // equal but something may have changed since (the record is then forgotten); nullopt when it
  // knows nothing of them, or outside a transaction.
  std::optional<bool> KnownSameRows(std::string_view sql1, const Params& params1, std::string_view sql2,
                                    const Params& params2);
  // Records, inside a transaction, that the two queries give the same rows now: the caller has
  // just made them so (a copy of one's rows into the other's table). As SameRowsRemembered,
  // nothing is recorded for a query that writes or calls a function whose value may change.
  // `note`: numbers the caller keeps with the record (KnownFirstUnchanged gives them back).
  void RememberSameRows(std::string_view sql1, const Params& params1, std::string_view sql2,
                        const Params& params2, std::vector<std::int64_t> note = {});
  // Whether, inside a transaction, this connection remembers the two queries as giving the
  // same rows (SameRowsRemembered, RememberSameRows) and since then has started no statement
  // that may write a table the first one reads, nor has another program committed anything to
  // the file: the first one's rows are then still those the second one gave at that time,
  // though the tables the second one reads may have been written since. Then the record's
  // note (empty when it has none); nothing otherwise, and outside a transaction. It forgets
  // nothing (KnownSameRows, asked after it, may).
  std::optional<std::vector<std::int64_t>> KnownFirstUnchanged(std::string_view sql1, const Params& params1,
                                                               std::string_view sql2, const Params& params2);

  // Makes a table's rows those wanted in their place, writing only the rows that differ.
  // `stored` reads the table's rows, its rowid first, in rowid order; `wanted` reads the rows
  // wanted, in the order they are to stand, an identifying number of each first and then the
  // columns `stored` reads after the rowid; `key` names, by their place after that first
  // column (from 0), the columns that tell one row from another. Each wanted row in turn pairs
  // with the next stored row whose key columns hold the same values, in kind and bytes (as
  // SameRows compares them): the stored rows passed over on the way pair with none, and once
  // the stored rows run out, the wanted row in hand and every one after it pair with none.
  // Then `remove` runs for each stored row paired with none (?1 its rowid); `change` for each
  // pair whose other columns differ (?1 the stored row's rowid, ?2 on the wanted row's columns
  // after its first); `add` for each wanted row paired with none, in their order, after the
  // removals (?1 its identifying number, ?2 on its columns after it; the row it adds is the
  // one SQLite gives the last rowid inserted). Paired rows that do not differ are left as they
  // are. The wanted rows paired with none come after every paired one, so that the rows, by
  // rowid, stand in the wanted order (SQLite gives a new row a rowid above every other).
  // Nothing is written while the stored rows are read. Each statement is prepared once and
  // runs from the cache, logged with its values; a failing one throws its error, the writes
  // before it made (the caller's transaction undoes them). Both texts must differ, give the
  // same number of columns, and `key` name columns they give (std::invalid_argument).
  // Returns what was written, and how the wanted rows stand against the table's rows now: runs
  // of wanted rows, in their order, whose rows by rowid follow one another as their
  // identifying numbers do (the first rowid, the first identifying number, how many).
  struct RowRun {
    std::int64_t stored = 0, wanted = 0, rows = 0;
    friend bool operator==(const RowRun&, const RowRun&) = default;
  };
  struct RowChanges {
    long removed = 0, changed = 0, added = 0;
    std::vector<RowRun> runs;
  };
  RowChanges WriteChangedRows(std::string_view stored, const Params& storedParams, std::string_view wanted,
                              const Params& wantedParams, const std::vector<int>& key, std::string_view remove,
                              std::string_view change, std::string_view add);

  // A number that changes whenever this connection may have changed the rows of `table`: a
  // statement that writes it (itself or through what it sets off) was started, a level was
  // rolled back, a definition changed (each changes every table's number), or a statement SQLite
  // could not say the tables of ran. Another program's writes are not seen here: DataVersion.
  std::uint64_t TableVersion(std::string_view table) const;
  // SQLite's data version of the file (PRAGMA data_version): another connection's commit
  // changes it; this connection's own do not.
  std::int64_t DataVersion();

  // A function this connection's statements may call by `name`, with any number of arguments.
  // Each argument reaches `f` as SQLite holds it: Null, a whole number, a fraction or a text (a
  // blob as a text); AsField reads one as a field of a given type would. What `f` returns is
  // the call's value, bound as a parameter would be; an exception it throws fails the statement
  // (3000). Registering a name again keeps the first function.
  using Function = std::function<Value(const std::vector<Value>& args)>;
  void RegisterFunction(const std::string& name, Function f);
  // The same for a function called on each row a statement reads: its arguments are read where
  // SQLite holds them, a text as the statement's own bytes (valid during the call), and only
  // what `value` is asked for is copied into a Value (the one RegisterFunction would pass).
  class Arguments {
   public:
    struct Argument {
      enum Kind { kNull, kInteger, kFraction, kText } kind = kNull;  // a blob reads as a text
      std::int64_t integer = 0;
      double fraction = 0;
      std::string_view text = {};
    };
    Arguments(int count, sqlite3_value** values) : count_(static_cast<std::size_t>(count)), values_(values) {}
    std::size_t size() const { return count_; }
    Argument operator[](std::size_t i) const;
    Value value(std::size_t i) const;

   private:
    std::size_t count_;
    sqlite3_value** values_;
  };
  using InPlaceFunction = std::function<Value(const Arguments& args)>;
  void RegisterFunctionInPlace(const std::string& name, InPlaceFunction f);
  // An aggregate function of this connection's statements: `make` gives the state of one group,
  // whose Step sees each row's arguments as a function's arguments arrive and whose Final gives
  // the group's value (also for a group of no rows). Registering a name again keeps the first.
  class Aggregate {
   public:
    virtual ~Aggregate() = default;
    virtual void Step(const std::vector<Value>& args) = 0;
    virtual Value Final() = 0;
  };
  void RegisterAggregate(const std::string& name, std::function<std::unique_ptr<Aggregate>()> make);

  // ---- Table definitions ----
  std::vector<std::string> TableNames();
  bool TableExists(std::string_view name);  // without regard to case
  std::optional<TableDef> GetTableDef(std::string_view name);
  // The definition of a table as this connection read it last: read once, and again only after
  // this connection changed definitions (3078 when there is no such table).
  const TableDef& TableDefinition(std::string_view name) { return CachedDef(name); }
  void CreateTable(const TableDef& def);                          // 3010 when it exists
  void DropTable(std::string_view name);                          // 3376 when missing
  // 3283 when the table has a primary key already; 3265 for an unknown column.
  void AddPrimaryKey(std::string_view table, std::string_view keyName, const std::vector<std::string>& columns);
  // 3372 when the table has no constraint of that name.
  void DropConstraint(std::string_view table, std::string_view name);
  struct FieldSetting {
    enum Kind { AllowZeroLength, Required };
    std::string field;
    Kind setting;
    bool value;
  };
  // Several settings of one table's fields with at most one rebuild. Per setting, 0 or the
  // error that refused it (3265 unknown field, 3219 AllowZeroLength on a field that is not
  // text or memo); refused settings are skipped.
  std::vector<int> SetFieldSettings(std::string_view table, const std::vector<FieldSetting>& settings);
  // The same for a table whose definition, as the database holds it now, the caller has read
  // already (it is not read again).
  std::vector<int> SetFieldSettings(const TableDef& current, const std::vector<FieldSetting>& settings);
  // The same settings applied to a definition not yet created, with the same results.
  static std::vector<int> ApplyFieldSettings(TableDef& def, const std::vector<FieldSetting>& settings);
  // 3265 unknown field; 3219 AllowZeroLength on a field that is not text or memo.
  void SetAllowZeroLength(std::string_view table, std::string_view field, bool allow);
  void SetRequired(std::string_view table, std::string_view field, bool required);

  // Keeps the file in write-ahead logging from now on, for every program that opens it: readers
  // and one writer then never block one another. The switch waits for another program's write
  // lock as any write does (the busy wait), then goes on. Errors: 3260 when the lock is still
  // held past the wait, 3000 when the file cannot be put in that mode, or the file's own errors.
  void UseWriteAheadLog();

  // Whether the file's changes go through the write-ahead log already.
  bool UsesWriteAheadLog();

  // For an opening that checks the account alongside (OpenOptions): waits for the check and
  // throws its error when the account was refused, then and at every later call; returns at
  // once for any other opening. Every commit waits for it: the outermost CommitTrans, and a
  // statement that writes outside a transaction, fail with the account's error, their work
  // not committed (an open transaction is then the caller's to undo); any other commit of a
  // refused account is refused by the engine.
  void AwaitAccount();

  // When this connection wrote, folds the write-ahead log into the database file and empties
  // the log, waiting for other programs' writes and reads as a write does: the file alone then
  // holds the whole database (a copy of it is whole). Every program that writes calls it before
  // it closes the database. Errors: 3260 when another program kept the log in use past the
  // wait, or the file's own errors (3026 disk full, 3043 disk error, ...).
  void Checkpoint();

  // ---- Transactions (nest; an inner level commits into the outer one) ----
  // The outermost level takes the write lock at once, waiting for it as long as the busy wait
  // allows, so that a transaction never fails half-way because another program wrote first.
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  int TransactionDepth() const { return depth_; }
  // Runs `action` once what was written so far is committed: at once outside a transaction;
  // inside one, after the outermost level commits, in the order given. A level rolled back drops
  // the actions given inside it, running their `ifRolledBack` instead; an inner level that
  // commits hands its actions to the outer one. An action that throws does not stop the others;
  // the first error is thrown after all ran (`ifRolledBack` must not throw; what it throws is
  // dropped).
  void AfterCommit(std::function<void()> action, std::function<void()> ifRolledBack = {});

  // Folds the write-ahead log into the file after the commits that grew it, not inside the
  // commit that reaches SQLite's threshold (kLogFoldPages pages in the log; the fold copies every
  // page the log holds into the file, a large share of a save that wrote most of them) but when
  // `later` runs the fold it is handed, once the program has shown the user what the commit
  // stored. One fold waits at a time (FoldPending); it folds what it can without waiting for
  // anyone (another program reading or folding), and a fold that could not run, or ran after
  // the connection closed, is dropped: the next commit past the threshold hands a new one. A
  // fold run inside a transaction of this connection is handed to `later` again. The commit
  // itself is as durable as before: its log is written and synced as it ends. An empty `later`
  // gives the folding back to SQLite, inside the commit (the default).
  using Later = std::function<void(std::function<void()> fold)>;
  void FoldLogLater(Later later);
  bool FoldPending() const { return foldPending_; }
  static constexpr int kLogFoldPages = 1000;

  // Grows whenever this connection changes a row, undoes a level or changes a table
  // definition: what was read while it stood still is what the database holds. (Another
  // program's writes are not counted.)
  std::uint64_t WriteVersion() const;

  // For tests and benchmarks: every statement this connection runs from now on is appended to
  // `log` (nullptr stops it; off by default, when it costs one test per statement).
  void LogStatements(std::vector<LoggedStatement>* log) { log_ = log; }
  // For benchmarks: while on, a statement run on this connection's handle without going through
  // it (a bare replay of statements it ran, which writes what they wrote) does not count as
  // changing the tables it writes (TableVersion), when SQLite prepares it.
  void OverlookBareStatements(bool on) { overlookBare_ = on; }
  // For tests and benchmarks: how many statements this connection has prepared so far.
  std::uint64_t PreparedCount() const { return prepared_; }
  // How many prepared statements the connection keeps; the one run least recently goes first.
  // A save of a declaration with rows in every annex runs some 130 texts, each of them again at
  // its next save: with 128 kept, most of them were gone by the time they ran again.
  static constexpr std::size_t kStatementsKept = 512;

  sqlite3* handle() const { return db_; }

 private:
  friend class Recordset;
  friend class Statement;
  friend class Transaction;
  Database(std::filesystem::path file, sqlite3* db);

  sqlite3_stmt* Prepare(std::string_view sql);
  struct CachedStatement;
  CachedStatement& Cached(std::string_view sql);
  // A cached statement for `sql` with `params` bound, logged when the log is on.
  sqlite3_stmt* Start(std::string_view sql, const Params& params);
  // Runs statements without parameters outside the cache (transactions, definitions).
  void Run(const std::string& sql);
  void RunIgnoringErrors(const std::string& sql);
  // Finalizes the cached statements that are not running: after a definition changes, a
  // statement prepared before it could describe columns the table no longer has.
  void DropStatements();
  // Finalizes the least recently used statement that is not running, to make room.
  void EvictStatement();
  void DefinitionsChanged();
  void RebuildTable(const TableDef& current, const TableDef& wanted);
  void Forget(std::string_view table);
  const TableDef& CachedDef(std::string_view table);

  // The engine's hook after each commit to the log, while the fold is handed to `later_`.
  static int LogGrew(void* self, sqlite3* db, const char* name, int pages);
  // Hands a fold to `later_`, pending until it runs (or dropped when `later_` throws).
  void HandFold();
  void FoldLog();

  // The engine's commit hook while the account is checked alongside: waits for the check and
  // refuses the commit (non-zero) when the account was refused.
  static int AccountGate(void* self);
  // Waits for the account before a statement outside a transaction that may write.
  void AwaitAccountOutsideTransaction(sqlite3_stmt* stmt);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::future<void> account_;         // the account's check, until AwaitAccount has its answer
  std::exception_ptr accountRefused_; // the account's error, once refused
  int busyTimeoutMs_ = 0;  // the busy wait of the connection, as opened
  bool wrote_ = false;     // something this connection wrote may wait in the write-ahead log
  int depth_ = 0;
  // One number per open level, outermost first, never used twice: a scope knows its own level.
  std::vector<std::uint64_t> levels_;
  std::uint64_t levelsBegun_ = 0;
  // The actions waiting for the commit, by open level (outermost first).
  struct AfterCommitAction {
    std::function<void()> action, ifRolledBack;
  };
  std::vector<std::vector<AfterCommitAction>> afterCommit_;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // What a statement may read and write, as SQLite's authorizer told it while preparing it
  // (table_versions.cpp): the tables it reads, the versions it changes when it starts.
  struct Access {
    std::vector<std::string> reads;       // upper-case names
    std::vector<std::uint64_t*> writes;   // into versions_
    bool writesAll = false;               // no table list: every table's version changes
    bool repeatable = true;               // calls no function whose value may change between calls
  };
  // The prepared statements by their text, the most recently used first.
  struct CachedStatement {
    std::string sql;
    sqlite3_stmt* stmt;
    Access access{};
  };
  std::list<CachedStatement> recent_;
  std::unordered_map<std::string_view, std::list<CachedStatement>::iterator, TextHash, std::equal_to<>> statements_;
  std::uint64_t prepared_ = 0;
  std::unordered_set<std::string> functions_;  // registered by RegisterFunction, by upper-case name
  std::unordered_map<std::string, TableDef> defs_;  // by upper-case name
  std::uint64_t undone_ = 0;  // levels rolled back and definitions changed, for WriteVersion
  std::vector<LoggedStatement>* log_ = nullptr;
  bool overlookBare_ = false;
  Later later_;               // who runs the log's fold, when the program folds it (FoldLogLater)
  bool foldPending_ = false;  // a fold was handed to later_ and has not run
  // Lives as long as the connection: a fold handed on runs only while it does.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  // ---- Table versions (table_versions.cpp) ----
  static int Authorize(void* self, int action, const char* a, const char* b, const char* schema, const char* trigger);
  void InstallVersions();
  void Started(const Access& access);  // a statement of the cache starts: its tables change
  void ChangesAll() { epoch_ = ++clock_; }
  std::uint64_t clock_ = 0;  // the last version given
  std::uint64_t epoch_ = 0;  // the least version of every table
  std::unordered_map<std::string, std::uint64_t> versions_;  // by upper-case name
  Access* preparing_ = nullptr;  // the statement being prepared for the cache, if any
  // What SameRowsRemembered found: per pair of queries and values, the versions of the tables
  // they read and the data version of the file then.
  struct Remembered {
    Params params1, params2;
    std::vector<std::pair<std::string, std::uint64_t>> versions;  // the first query's tables first
    std::int64_t dataVersion = 0;
    std::size_t firstTables = 0;  // how many of `versions` the first query reads
    std::vector<std::int64_t> note{};
  };
  std::unordered_map<std::string, std::vector<Remembered>> remembered_;  // by the two texts
  // The outermost transaction's data version, read once in it.
  void ReadDataVersionOnce();
  // The record of the two queries with these values, if any (found_ is the list it is in).
  std::vector<Remembered>* RememberedList(std::string_view sql1, std::string_view sql2);
  bool StillSame(const Remembered& r) const;
  void Remember(std::vector<Remembered>& found, std::string_view sql1, const Params& params1, std::string_view sql2,
                const Params& params2, std::vector<std::int64_t> note = {});
  std::uint64_t dataVersionLevel_ = 0;  // the outermost level the data version below was read in
  std::int64_t dataVersion_ = 0;
  // The answers LookupRemembered and ReadRowsRemembered keep, the most recent first: each
  // with the versions of the tables its query reads and the file's data version read before
  // it ran.
  struct KeptReading {
    std::string sql;
    Params params;
    std::vector<std::pair<std::string, std::uint64_t>> versions;
    std::int64_t dataVersion = 0;
    Value value;
    std::unique_ptr<Rows> rows;  // a ReadRowsRemembered's; none for a LookupRemembered's
  };
  std::list<KeptReading> readings_;
  bool attached_ = false;  // another file was attached to the connection (never undone)
  // The data version a remembered reading is checked against: read now outside a transaction,
  // once inside one.
  std::int64_t DataVersionNow();
  // The answer kept for the query and values (of rows when `filas`) that still holds at data
  // version `dataVersion`, brought first; nullptr when there is none (one that no longer holds
  // is forgotten).
  KeptReading* KeptAnswer(std::string_view sql, const Params& params, bool filas, std::int64_t dataVersion);
  // Keeps the answer the query just gave, read at data version `dataVersion`, when it may be kept.
  void KeepAnswer(std::string_view sql, const Params& params, std::int64_t dataVersion, Value value,
                  std::unique_ptr<Rows> rows);
};

// Scoped transaction: rolls back unless committed. Nested scopes join the outer one.
class Transaction {
 public:
  explicit Transaction(Database& db);
  // Rolls back its level, and any level begun inside it and left open, unless it was committed
  // or its level was already ended by hand. Never throws.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // Commits its level; again does nothing. 3219 when its level was already ended by hand or a
  // level begun inside it is still open (committing would end the wrong level).
  void Commit();

 private:
  bool LevelOpen() const;

  Database& db_;
  int depth_ = 0;          // the depth of its level, 1 for the outermost
  std::uint64_t level_ = 0;
  bool open_ = true;
};

// A value as SQLite holds it (`stored`, as a function's argument arrives) read as a field of
// `fieldType` reads it: a Yes/No field's 0 or -1 as a flag, a date field's stored text as a
// date; any other value, and any value for type 0, as it is.
Value AsField(const Value& stored, int fieldType);

// Table, field and key names compare without regard to case.
bool SameName(std::string_view a, std::string_view b);

// The declared SQL type of a field, as written in table definitions.
std::string TypeName(const FieldDef& field);
// Field type and size from a declared SQL type ("TEXT(15)", "BYTE", "INTEGER", ...).
FieldDef ParseTypeName(std::string_view declared);

}  // namespace jet
