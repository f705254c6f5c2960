#include "database.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <future>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <type_traits>

#include "comprobaciones.h"
#include "recordset.h"
#include "sqlite_util.h"
#include "textfile.h"
#include "workgroup.h"

namespace jet {

using detail::AppendQuoted;
using detail::AppendQuotedInside;
using detail::ErrorOf;
using detail::Quote;
using detail::SameName;
using detail::StatementGuard;
using detail::Upper;

namespace {

std::string ConstraintName(std::string_view field, std::string_view kind) {
  return Quote(std::string(field) + ":" + std::string(kind));
}

// The pieces of a table's definition are written into one text as it grows (a table of the
// catalogue has up to a few hundred constraints; building each piece as a text of its own was
// most of the time of its creation outside SQLite).
void AppendConstraint(std::string& sql, std::string_view field, std::string_view kind) {
  sql += " CONSTRAINT \"";
  AppendQuotedInside(sql, field);
  sql += ':';
  AppendQuotedInside(sql, kind);
  sql += '"';
}

// Appends `pattern` with each '@' in it standing for the column's quoted name.
void AppendWithName(std::string& sql, std::string_view pattern, std::string_view quoted) {
  for (std::size_t at; (at = pattern.find('@')) != std::string_view::npos; pattern.remove_prefix(at + 1)) {
    sql.append(pattern.data(), at);
    sql += quoted;
  }
  sql += pattern;
}

// The CHECK constraints of a field, in their order: `check(kind, condition, size)` for each,
// '@' in the condition standing for the column and the text's size, where there is one, to
// be written after it. The definitions and the test of values against them are both made
// from these.
template <typename Check>
void ForEachCheck(const FieldDef& f, const Check& check) {
  switch (f.type) {
    case dbText:
    case dbMemo:
      if (f.type == dbText) check("size", "length(@) <= ", f.size);
      if (!f.allowZeroLength) check("zerolength", "@ <> ''", -1);
      break;
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbBoolean:
      check("type", "typeof(@) IN ('integer','null')", -1);
      check("range",
            f.type == dbByte      ? "@ BETWEEN 0 AND 255"
            : f.type == dbInteger ? "@ BETWEEN -32768 AND 32767"
            : f.type == dbLong    ? "@ BETWEEN -2147483648 AND 2147483647"
                                  : "@ BETWEEN -1 AND 1",
            -1);
      break;
    case dbSingle:
    case dbDouble:
    case dbCurrency:
      // Two names at most after IN: SQLite compares them in turn, where a longer list makes it
      // build a temporary table for every row it checks.
      check("type", "typeof(@) IN ('integer','real') OR @ IS NULL", -1);
      break;
    case dbDate:
      // Through julianday the text is read as a day count and written back: a day the month
      // lacks ("2009-02-30") comes back as another date and is refused.
      check("type", "@ IS NULL OR (typeof(@)='text' AND strftime('%Y-%m-%d %H:%M:%S',julianday(@)) IS @)", -1);
      break;
    default: break;
  }
}

// Appends a check's condition over `quoted`.
void AppendCondition(std::string& sql, std::string_view condition, int size, std::string_view quoted) {
  AppendWithName(sql, condition, quoted);
  if (size >= 0) sql += std::to_string(size);
}

void AppendColumnSql(std::string& sql, const FieldDef& f) {
  std::string quoted;
  AppendQuoted(quoted, f.name);
  sql += quoted;
  sql += ' ';
  sql += TypeName(f);
  if (f.type == dbText || f.type == dbMemo) sql += " COLLATE NOCASE";
  ForEachCheck(f, [&](std::string_view kind, std::string_view condition, int size) {
    AppendConstraint(sql, f.name, kind);
    sql += " CHECK(";
    AppendCondition(sql, condition, size, quoted);
    sql += ')';
  });
  if (f.required) {
    AppendConstraint(sql, f.name, "required");
    sql += " NOT NULL";
  }
  if (f.defaultText) {
    sql += " DEFAULT '";
    for (const char c : *f.defaultText) sql += c == '\'' ? std::string("''") : std::string(1, c);
    sql += '\'';
  }
}

// The text of a default as SQLite keeps it ('text', its quotes doubled inside); none for any
// other expression.
std::optional<std::string> DefaultText(const Value& v) {
  if (!v.isText()) return std::nullopt;
  const std::string& s = v.text();
  if (s.size() < 2 || s.front() != '\'' || s.back() != '\'') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    text += s[i];
    if (s[i] == '\'' && s[i + 1] == '\'') ++i;
  }
  return text;
}

std::string CreateSql(const TableDef& def, std::string_view name) {
  std::string sql;
  sql.reserve(96 + 200 * def.fields.size());  // a column with its constraints: up to about 190
  sql += "CREATE TABLE ";
  AppendQuoted(sql, name);
  sql += " (";
  for (std::size_t i = 0; i < def.fields.size(); ++i) {
    if (i) sql += ", ";
    AppendColumnSql(sql, def.fields[i]);
  }
  if (!def.primaryKey.empty()) {
    sql += ", CONSTRAINT ";
    AppendQuoted(sql, def.primaryKeyName);
    sql += " PRIMARY KEY (";
    for (std::size_t i = 0; i < def.primaryKey.size(); ++i) {
      if (i) sql += ", ";
      AppendQuoted(sql, def.primaryKey[i]);
    }
    sql += ')';
  }
  sql += ')';
  return sql;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Matches `word` (letters, without regard to case) at `i` of `text` and moves past it.
bool Word(std::string_view text, std::size_t& i, std::string_view word) {
  if (text.size() - i < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    const char c = text[i + k];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != word[k]) return false;
  }
  i += word.size();
  return true;
}

// Moves past one or more blanks at `i`; false when there is none.
bool Blanks(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i > start;
}

// The name in the first `CONSTRAINT "name" PRIMARY KEY` of a table's definition.
std::optional<std::string> PrimaryKeyName(std::string_view sql) {
  for (std::size_t at = 0; at < sql.size(); ++at) {
    std::size_t i = at;
    if (!Word(sql, i, "CONSTRAINT") || !Blanks(sql, i) || i >= sql.size() || sql[i] != '"') continue;
    std::string name;
    bool closed = false;
    for (++i; i < sql.size(); ++i) {
      if (sql[i] != '"') {
        name += sql[i];
      } else if (i + 1 < sql.size() && sql[i + 1] == '"') {
        name += '"';
        ++i;
      } else {
        closed = true;
        ++i;
        break;
      }
    }
    if (closed && Blanks(sql, i) && Word(sql, i, "PRIMARY") && Blanks(sql, i) && Word(sql, i, "KEY")) return name;
  }
  return std::nullopt;
}

void Exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  sqlite3_free(message);
  if (rc != SQLITE_OK) throw ErrorOf(db, rc);
}

// CREATE, DROP and ALTER statements change table definitions.
bool ChangesDefinitions(std::string_view sql) {
  const auto start = sql.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  const std::string word = Upper(sql.substr(start, 6));
  return word.starts_with("CREATE") || word.starts_with("DROP") || word.starts_with("ALTER");
}

// SQLite's count of the memory it holds takes a lock around every allocation, and nothing
// here reads it: it is turned off before the library starts (a library another part of the
// process started already keeps its count).
void StartLibrary() {
  static const bool started = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return sqlite3_initialize() == SQLITE_OK;
  }();
  (void)started;
}

sqlite3* OpenHandle(const std::filesystem::path& file, int flags) {
  StartLibrary();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A file the system refuses, or a full disk, is said as such; anything else is a file
    // that is not there.
    const int sistema = db ? sqlite3_system_errno(db) : 0;
    sqlite3_close(db);
    if (sistema == EACCES || sistema == EPERM) throw Error::Of(kNoPermission, file.string());
    if (sistema == ENOSPC || sistema == EDQUOT || sistema == EFBIG) throw Error::Of(kDiskFull, file.string());
    throw Error::Of(kFileNotFound, file.string());
  }
  sqlite3_extended_result_codes(db, 1);
  detail::Configure(db);
  return db;
}

}  // namespace

void detail::Configure(sqlite3* db) {
  // A statement that writes many rows keeps the pages it changes until it ends (to undo it
  // alone if it fails), and a join it materialises keeps its rows: in memory, not in a
  // temporary file written page by page (megabytes for a save that rewrites every row).
  // Nothing of it outlives the statement, so nothing a commit promises depends on it.
  sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
}

std::string FailsChecks(const FieldDef& field, std::string_view expression) {
  const std::string value = "(" + std::string(expression) + ")";
  std::string sql;
  ForEachCheck(field, [&](std::string_view, std::string_view condition, int size) {
    sql += sql.empty() ? "NOT (" : " OR NOT (";
    AppendCondition(sql, condition, size, value);
    sql += ')';
  });
  return sql.empty() ? "0" : sql;
}

// ---- Types ----------------------------------------------------------------------------------

std::string TypeName(const FieldDef& field) {
  switch (field.type) {
    case dbBoolean: return "BIT";
    case dbByte: return "BYTE";
    case dbInteger: return "SHORT";
    case dbLong: return "LONG";
    case dbCurrency: return "CURRENCY";
    case dbSingle: return "SINGLE";
    case dbDouble: return "DOUBLE";
    case dbDate: return "DATE";
    case dbMemo: return "LONGTEXT";  // a declared type with "TEXT" in it keeps digits as text
    default: return "TEXT(" + std::to_string(field.size) + ")";
  }
}

FieldDef ParseTypeName(std::string_view declared) {
  // A name of letters after optional blanks, then an optional "(digits)" with blanks allowed
  // inside and before it. (Read by hand: this runs for every column of every query.)
  FieldDef f;
  std::size_t i = 0;
  Blanks(declared, i);
  const std::size_t nameStart = i;
  while (i < declared.size() && IsAsciiLetter(declared[i])) ++i;
  if (i == nameStart) return f;
  const std::string name = Upper(declared.substr(nameStart, i - nameStart));
  std::optional<std::string_view> digits;
  Blanks(declared, i);
  if (i < declared.size() && declared[i] == '(') {
    ++i;
    Blanks(declared, i);
    const std::size_t digitsStart = i;
    while (i < declared.size() && declared[i] >= '0' && declared[i] <= '9') ++i;
    const std::size_t digitsEnd = i;
    Blanks(declared, i);
    if (digitsEnd > digitsStart && i < declared.size() && declared[i] == ')')
      digits = declared.substr(digitsStart, digitsEnd - digitsStart);
  }
  if (name == "BYTE" || name == "TINYINT") f.type = dbByte;
  else if (name == "SHORT" || name == "SMALLINT") f.type = dbInteger;
  else if (name == "INTEGER" || name == "INT" || name == "LONG") f.type = dbLong;
  else if (name == "DOUBLE" || name == "FLOAT" || name == "REAL" || name == "NUMBER") f.type = dbDouble;
  else if (name == "SINGLE") f.type = dbSingle;
  else if (name == "CURRENCY" || name == "MONEY") f.type = dbCurrency;
  else if (name == "DATE" || name == "DATETIME") f.type = dbDate;
  else if (name == "MEMO" || name == "LONGTEXT") f.type = dbMemo;
  else if (name == "BIT" || name == "YESNO" || name == "LOGICAL" || name == "BOOLEAN") f.type = dbBoolean;
  else f.type = dbText;
  if (f.type == dbText) f.size = digits ? std::stoi(std::string(*digits)) : 255;
  return f;
}

const FieldDef* TableDef::field(std::string_view name) const {
  const int i = fieldIndex(name);
  return i < 0 ? nullptr : &fields[static_cast<std::size_t>(i)];
}

int TableDef::fieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (SameName(fields[i].name, name)) return static_cast<int>(i);
  return -1;
}

// ---- Opening --------------------------------------------------------------------------------

Database::Database(std::filesystem::path file, sqlite3* db) : file_(std::move(file)), db_(db) {
  detail::RegisterFunctions(db_);
  InstallVersions();
}

Database::~Database() {
  if (account_.valid()) account_.wait();  // the check's thread ends before its connection
  statements_.clear();
  for (CachedStatement& c : recent_) sqlite3_finalize(c.stmt);
  sqlite3_close_v2(db_);
}

namespace {

// The busy wait of an opening that may be given up.
struct BusyWait {
  int timeoutMs;
  const std::atomic<bool>* refused;
};

// The pause before the `count`th retry of a busy wait of `timeoutMs` (0 for the first): the
// steps of SQLite's own busy wait, up to its limit; 0 when the wait is over.
int BusyPauseMs(int count, int timeoutMs) {
  static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  static constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
  constexpr int kSteps = static_cast<int>(std::size(kDelays));
  int delay, prior;
  if (count < kSteps) {
    delay = kDelays[count];
    prior = kTotals[count];
  } else {
    delay = kDelays[kSteps - 1];
    prior = kTotals[kSteps - 1] + delay * (count - (kSteps - 1));
  }
  if (prior + delay > timeoutMs) delay = timeoutMs - prior;
  return delay > 0 ? delay : 0;
}

int WaitUnlessRefused(void* data, int count) {
  const auto* wait = static_cast<const BusyWait*>(data);
  if (*wait->refused) return 0;
  const int delay = BusyPauseMs(count, wait->timeoutMs);
  if (delay == 0) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  return 1;
}

}  // namespace

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, const OpenOptions& options) {
  // Opens the file and reads its table definitions, waiting for another program's lock as
  // SQLite's own busy wait does (the same steps up to the same limit), but giving the wait up
  // as soon as `refused` is set.
  const auto openAndReadDefinitions = [&file, &options](const std::atomic<bool>& refused) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      // A folder on the way that the system will not let this user into hides the file.
      if (ec == std::errc::permission_denied) throw Error::Of(kNoPermission, file.string());
      throw Error::Of(kFileNotFound, file.string());
    }
    // SQLite takes an empty file for a new database; the family's database never is one (unless
    // all of it still waits in the write-ahead log beside it).
    if (std::filesystem::file_size(file, ec) == 0 && !ec &&
        !std::filesystem::exists(std::filesystem::path(file.string() + "-wal"), ec)) {
      throw Error::Of(kUnrecognizedFormat, file.string());
    }
    sqlite3* handle = OpenHandle(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    std::unique_ptr<Database> db(new Database(file, handle));
    BusyWait wait{options.busyTimeoutMs, &refused};
    sqlite3_busy_handler(handle, WaitUnlessRefused, &wait);
    // Reading the schema needs a shared lock: a program that holds the file exclusively refuses it.
    const int rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(handle, options.busyTimeoutMs);  // SQLite's own wait from here on
    db->busyTimeoutMs_ = options.busyTimeoutMs;
    if (rc != SQLITE_OK) {
      const int primary = rc & 0xFF;
      if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw Error::Of(kLockedExclusively, file.string());
      if (primary == SQLITE_NOTADB) throw Error::Of(kUnrecognizedFormat, file.string());
      throw ErrorOf(handle, rc);
    }
    return db;
  };
  const std::atomic<bool> never{false};
  if (options.workgroup.empty()) return openAndReadDefinitions(never);
  // The account is checked while the database is opened and its definitions read (the key
  // derivation and the reading each take a good part of a start), and, for an opening that
  // asks it, while the caller's first transaction is worked too. A refused account is the
  // error, whatever the opening came to; the database is then closed unused. The check has
  // its own copy of the account, as it may outlive this call.
  const auto refused = std::make_shared<std::atomic<bool>>(false);
  std::future<void> account;
  try {
    account = std::async(std::launch::async,
                         [workgroup = options.workgroup, user = options.user, password = options.password, refused] {
                           try {
                             Workgroup::LogOn(workgroup, user, password);
                           } catch (...) {
                             *refused = true;
                             throw;
                           }
                         });
  } catch (const std::system_error&) {
    Workgroup::LogOn(options.workgroup, options.user, options.password);  // no thread: one after the other
    return openAndReadDefinitions(never);
  }
  std::unique_ptr<Database> db;
  try {
    db = openAndReadDefinitions(*refused);
  } catch (...) {
    account.get();
    throw;
  }
  if (!options.checkAccountAlongside) {
    account.get();
    return db;
  }
  // From here every commit of the connection passes the gate, which waits for the check.
  db->account_ = std::move(account);
  sqlite3_commit_hook(db->db_, AccountGate, db.get());
  return db;
}

void Database::AwaitAccount() {
  if (account_.valid()) {
    try {
      account_.get();
    } catch (...) {
      accountRefused_ = std::current_exception();
    }
  }
  if (accountRefused_) std::rethrow_exception(accountRefused_);
}

int Database::AccountGate(void* self) {
  // The hook stays for the connection's life (it may not change the connection it is called
  // for); once the account has passed it returns at once.
  try {
    static_cast<Database*>(self)->AwaitAccount();
    return 0;
  } catch (...) {
    return 1;
  }
}

void Database::AwaitAccountOutsideTransaction(sqlite3_stmt* stmt) {
  if (depth_ == 0 && (account_.valid() || accountRefused_) && !sqlite3_stmt_readonly(stmt)) AwaitAccount();
}

bool Database::UsesWriteAheadLog() {
  // Asking changes nothing: it does not wait for an account still being checked, as a write
  // outside a transaction does.
  constexpr std::string_view kSql = "PRAGMA journal_mode";
  sqlite3_stmt* stmt = Cached(kSql).stmt;
  if (log_) log_->push_back({std::string(kSql), {}});
  StatementGuard guard(stmt);
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) throw ErrorOf(db_, rc);
  const auto* modo = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  return modo != nullptr && SameName(modo, "wal");
}

std::unique_ptr<Database> Database::Create(const std::filesystem::path& file) {
  // The file is made here, owner-only, before SQLite writes a byte into it (SQLite would make
  // it readable by everyone); its journal and log files take the same permissions.
  const int fd = textfile::OpenOwnerOnly(file, O_WRONLY | O_EXCL);
  if (fd < 0) {
    if (errno == EEXIST) throw Error::Of(kTableExists, file.string());
    throw Error::Of(kFileNotFound, file.string());
  }
  ::close(fd);
  try {
    sqlite3* handle = OpenHandle(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    std::unique_ptr<Database> db(new Database(file, handle));
    Exec(handle, "PRAGMA user_version = 0");  // writes the file's header: an empty file is no database
    return db;
  } catch (...) {
    ::unlink(file.c_str());
    throw;
  }
}

// ---- Statements -----------------------------------------------------------------------------

sqlite3_stmt* Database::Prepare(std::string_view sql) { return Cached(sql).stmt; }

Database::CachedStatement& Database::Cached(std::string_view sql) {
  if (auto it = statements_.find(sql); it != statements_.end()) {
    recent_.splice(recent_.begin(), recent_, it->second);
    return *it->second;
  }
  std::string key(sql);
  sqlite3_stmt* stmt = nullptr;
  Access access;
  preparing_ = &access;  // the authorizer lists what the statement reads and writes
  const int rc = sqlite3_prepare_v3(db_, key.data(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                    nullptr);
  preparing_ = nullptr;
  // A vacuum may renumber the rows of every table, and asks the authorizer nothing.
  if (const auto start = key.find_first_not_of(" \t\r\n"); start != std::string::npos && Upper(key.substr(start, 6)) == "VACUUM")
    access.writesAll = true;
  if (rc != SQLITE_OK) throw detail::ReadErrorOf(db_, rc);  // preparing reads the table definitions
  if (!stmt) throw Error::Of(kSyntaxError, key);
  ++prepared_;
  if (statements_.size() >= kStatementsKept) EvictStatement();
  recent_.push_front({std::move(key), stmt, std::move(access)});
  statements_.emplace(recent_.front().sql, recent_.begin());
  return recent_.front();
}

void Database::EvictStatement() {
  // A statement still running (a caller between its steps) stays.
  for (auto it = recent_.end(); it != recent_.begin();) {
    --it;
    if (sqlite3_stmt_busy(it->stmt)) continue;
    sqlite3_finalize(it->stmt);
    statements_.erase(it->sql);
    recent_.erase(it);
    return;
  }
}

namespace {

// A function registered by RegisterFunction, with the argument list it reuses from call to call.
struct RegisteredFunction {
  Database::Function f;
  std::vector<Value> args;
  bool running = false;
};

void CallFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* r = static_cast<RegisteredFunction*>(sqlite3_user_data(ctx));
  std::vector<Value> own;
  std::vector<Value>& args = r->running ? own : r->args;  // a call inside a call gets a list of its own
  args.resize(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) detail::SetArgumentValue(args[static_cast<std::size_t>(i)], argv[i]);
  const bool outer = !r->running;
  r->running = true;
  try {
    detail::ResultValue(ctx, r->f(args));
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
  if (outer) r->running = false;
}

// A function registered by RegisterFunctionInPlace.
void CallInPlace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  try {
    detail::ResultValue(ctx, (*static_cast<Database::InPlaceFunction*>(sqlite3_user_data(ctx)))(Database::Arguments(argc, argv)));
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// An aggregate registered by RegisterAggregate; each group's state lives in SQLite's aggregate
// context as a pointer, made at the group's first row and deleted at its end.
struct RegisteredAggregate {
  std::function<std::unique_ptr<Database::Aggregate>()> make;
  std::vector<Value> args;
};

void StepAggregate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* r = static_cast<RegisteredAggregate*>(sqlite3_user_data(ctx));
  auto** state = static_cast<Database::Aggregate**>(sqlite3_aggregate_context(ctx, sizeof(Database::Aggregate*)));
  if (!state) return sqlite3_result_error_nomem(ctx);
  try {
    if (!*state) *state = r->make().release();
    r->args.resize(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) detail::SetArgumentValue(r->args[static_cast<std::size_t>(i)], argv[i]);
    (*state)->Step(r->args);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

void FinalAggregate(sqlite3_context* ctx) {
  auto* r = static_cast<RegisteredAggregate*>(sqlite3_user_data(ctx));
  auto** state = static_cast<Database::Aggregate**>(sqlite3_aggregate_context(ctx, 0));
  std::unique_ptr<Database::Aggregate> group(state ? *state : nullptr);
  try {
    if (!group) group = r->make();
    detail::ResultValue(ctx, group->Final());
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// Registers `name` on `db` unless `registered` holds it already (the first registration stays).
// The function's data, `make()`, is made only for a new name; SQLite deletes it with the
// function, or at once when it refuses the registration.
template <typename Make>
void AddFunction(sqlite3* db, std::unordered_set<std::string>& registered, const std::string& name, Make make,
                 void (*call)(sqlite3_context*, int, sqlite3_value**),
                 void (*step)(sqlite3_context*, int, sqlite3_value**), void (*final)(sqlite3_context*)) {
  using Data = std::remove_pointer_t<decltype(make())>;
  if (!registered.insert(Upper(name)).second) return;
  const int rc = sqlite3_create_function_v2(db, name.c_str(), -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, make(), call, step,
                                            final, [](void* p) { delete static_cast<Data*>(p); });
  if (rc != SQLITE_OK) {
    registered.erase(Upper(name));
    throw ErrorOf(db, rc);
  }
}

}  // namespace

void Database::RegisterAggregate(const std::string& name, std::function<std::unique_ptr<Aggregate>()> make) {
  AddFunction(
      db_, functions_, name, [&] { return new RegisteredAggregate{std::move(make), {}}; }, nullptr, StepAggregate,
      FinalAggregate);
}

void Database::RegisterFunction(const std::string& name, Function f) {
  AddFunction(
      db_, functions_, name, [&] { return new RegisteredFunction{std::move(f), {}, false}; }, CallFunction, nullptr,
      nullptr);
}

void Database::RegisterFunctionInPlace(const std::string& name, InPlaceFunction f) {
  AddFunction(db_, functions_, name, [&] { return new InPlaceFunction(std::move(f)); }, CallInPlace, nullptr, nullptr);
}

Database::Arguments::Argument Database::Arguments::operator[](std::size_t i) const {
  sqlite3_value* v = values_[i];
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {Argument::kNull};
    case SQLITE_INTEGER: return {Argument::kInteger, sqlite3_value_int64(v)};
    case SQLITE_FLOAT: return {Argument::kFraction, 0, sqlite3_value_double(v)};
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return {Argument::kText, 0, 0, {text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(v))}};
    }
  }
}

Value Database::Arguments::value(std::size_t i) const {
  Value v;
  detail::SetArgumentValue(v, values_[i]);
  return v;
}

sqlite3_stmt* Database::Start(std::string_view sql, const Params& params) {
  const CachedStatement& cached = Cached(sql);
  sqlite3_stmt* stmt = cached.stmt;
  AwaitAccountOutsideTransaction(stmt);
  Started(cached.access);
  if (log_) log_->push_back({std::string(sql), params});
  detail::Bind(db_, stmt, params);
  return stmt;
}

void Database::DropStatements() {
  // A statement still running (a caller between its steps) stays; it is reset when its caller
  // is done and finalized with the others later.
  for (auto it = recent_.begin(); it != recent_.end();) {
    if (sqlite3_stmt_busy(it->stmt)) {
      ++it;
    } else {
      sqlite3_finalize(it->stmt);
      statements_.erase(it->sql);
      it = recent_.erase(it);
    }
  }
}

void Database::DefinitionsChanged() {
  ChangesAll();
  defs_.clear();
  DropStatements();
  ++undone_;
}

void Database::Run(const std::string& sql) {
  if (log_) log_->push_back({sql, {}});
  Exec(db_, sql);
}

void Database::RunIgnoringErrors(const std::string& sql) {
  if (log_) log_->push_back({sql, {}});
  sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::uint64_t Database::WriteVersion() const {
  return static_cast<std::uint64_t>(sqlite3_total_changes64(db_)) + undone_;
}

long Database::Execute(std::string_view sql, const Params& params) {
  const bool definicion = ChangesDefinitions(sql);
  if (definicion) DefinitionsChanged();
  StatementGuard guard(Start(sql, params));
  int rc;
  while ((rc = sqlite3_step(guard.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) throw ErrorOf(db_, rc);
  // A definition refused has written nothing that closing would have to fold in.
  if (definicion) wrote_ = true;
  return sqlite3_changes(db_);
}

Value Database::Lookup(std::string_view sql, const Params& params) {
  StatementGuard guard(Start(sql, params));
  const int rc = sqlite3_step(guard.get());
  if (rc == SQLITE_ROW) {
    const char* decl = sqlite3_column_decltype(guard.get(), 0);
    return detail::ColumnValue(guard.get(), 0, decl ? ParseTypeName(decl).type : 0);
  }
  if (rc != SQLITE_DONE) throw sqlite3_stmt_readonly(guard.get()) ? detail::ReadErrorOf(db_, rc) : ErrorOf(db_, rc);
  return Value();
}

namespace {

// The fields of a started query, read after its first step: a statement that another
// program's definition change made SQLite prepare again describes its columns only after it.
std::vector<FieldDef> Describe(sqlite3_stmt* stmt) {
  const int columns = sqlite3_column_count(stmt);
  std::vector<FieldDef> fields;
  fields.reserve(static_cast<std::size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    const char* decl = sqlite3_column_decltype(stmt, i);
    FieldDef f = decl ? ParseTypeName(decl) : FieldDef{};
    if (!decl) f.type = 0;
    f.name = sqlite3_column_name(stmt, i);
    fields.push_back(std::move(f));
  }
  return fields;
}

}  // namespace

Recordset Database::OpenSnapshot(std::string_view sql, const Params& params) {
  StatementGuard guard(Start(sql, params));
  sqlite3_stmt* stmt = guard.get();
  int rc = sqlite3_step(stmt);
  const int columns = sqlite3_column_count(stmt);
  Recordset rs(this, Describe(stmt), {});
  for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
    Recordset::Row row;
    row.values.reserve(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i)
      row.values.push_back(detail::ColumnValue(stmt, i, rs.fields_[static_cast<std::size_t>(i)].type));
    rs.rows_.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) throw detail::ReadErrorOf(db_, rc);
  return rs;
}

void Database::ForEachRow(std::string_view sql, const Params& params,
                          const std::function<void(const std::vector<Value>&)>& row) {
  StatementGuard guard(Start(sql, params));
  sqlite3_stmt* stmt = guard.get();
  int rc = sqlite3_step(stmt);
  const std::vector<FieldDef> fields = Describe(stmt);
  std::vector<Value> values(fields.size());
  for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
    for (std::size_t i = 0; i < fields.size(); ++i)
      values[i] = detail::ColumnValue(stmt, static_cast<int>(i), fields[i].type);
    row(values);
  }
  if (rc != SQLITE_DONE) throw detail::ReadErrorOf(db_, rc);
}

namespace {

// Two values as SQLite holds them, alike in kind and content (read without conversion).
bool SameValue(sqlite3_value* x, sqlite3_value* y) {
  const int kind = sqlite3_value_type(x);
  if (kind != sqlite3_value_type(y)) return false;
  switch (kind) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_value_int64(x) == sqlite3_value_int64(y);
    case SQLITE_FLOAT: {
      const double a = sqlite3_value_double(x);
      const double b = sqlite3_value_double(y);
      return std::memcmp(&a, &b, sizeof a) == 0;  // 0.0 and -0.0 differ
    }
    default: {  // a text or a blob: its bytes as stored
      const void* a = sqlite3_value_blob(x);
      const void* b = sqlite3_value_blob(y);
      const int n = sqlite3_value_bytes(x);
      return n == sqlite3_value_bytes(y) && (n == 0 || std::memcmp(a, b, static_cast<std::size_t>(n)) == 0);
    }
  }
}

}  // namespace

bool Database::SameRows(std::string_view sql1, const Params& params1, std::string_view sql2, const Params& params2) {
  // One text is one statement of the cache, which cannot run twice at once.
  if (sql1 == sql2) throw std::invalid_argument("SameRows needs two different statements");
  StatementGuard guard1(Start(sql1, params1));
  sqlite3_stmt* a = guard1.get();
  // The first is stepped before the second is prepared: a running statement stays in the cache.
  int rc1 = sqlite3_step(a);
  StatementGuard guard2(Start(sql2, params2));
  sqlite3_stmt* b = guard2.get();
  int rc2 = sqlite3_step(b);
  if (rc1 != SQLITE_ROW && rc1 != SQLITE_DONE) throw detail::ReadErrorOf(db_, rc1);
  const int columns = sqlite3_column_count(a);
  bool same = columns == sqlite3_column_count(b);
  while (same) {
    if (rc2 != SQLITE_ROW && rc2 != SQLITE_DONE) throw detail::ReadErrorOf(db_, rc2);
    if (rc1 != rc2) return false;
    if (rc1 == SQLITE_DONE) return true;
    for (int i = 0; i < columns && same; ++i) same = SameValue(sqlite3_column_value(a, i), sqlite3_column_value(b, i));
    if (!same) break;
    rc1 = sqlite3_step(a);
    if (rc1 != SQLITE_ROW && rc1 != SQLITE_DONE) throw detail::ReadErrorOf(db_, rc1);
    rc2 = sqlite3_step(b);
  }
  return false;
}

namespace {

// Values of rows kept while the statement that read them goes on: a tag a value, then its
// bytes as SQLite held them (a text keeps a zero byte after it).
class Guardados {
 public:
  void Entero(std::int64_t v) {
    datos_.push_back(kEntero);
    Pon(&v, sizeof v);
  }
  void Valor(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
      case SQLITE_NULL: datos_.push_back(kNulo); break;
      case SQLITE_INTEGER: Entero(sqlite3_value_int64(v)); break;
      case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        datos_.push_back(kFraccion);
        Pon(&d, sizeof d);
        break;
      }
      default: {
        const bool texto = sqlite3_value_type(v) == SQLITE_TEXT;
        const void* bytes = texto ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
        const int n = sqlite3_value_bytes(v);
        datos_.push_back(texto ? kTexto : kBlob);
        Pon(&n, sizeof n);
        Pon(bytes, static_cast<std::size_t>(n));
        if (texto) datos_.push_back('\0');
      }
    }
  }
  // Binds the value at `at` to parameter `i` and moves past it; the value logged too when asked.
  void Liga(sqlite3* db, sqlite3_stmt* stmt, int i, std::size_t& at, Params* log) const {
    const char tag = datos_[at++];
    int rc = SQLITE_OK;
    if (tag == kNulo) {
      rc = sqlite3_bind_null(stmt, i);
      if (log) log->emplace_back();
    } else if (tag == kEntero || tag == kFraccion) {
      std::int64_t e;
      double d;
      std::memcpy(tag == kEntero ? static_cast<void*>(&e) : static_cast<void*>(&d), &datos_[at], 8);
      at += 8;
      rc = tag == kEntero ? sqlite3_bind_int64(stmt, i, e) : sqlite3_bind_double(stmt, i, d);
      if (log) log->push_back(tag == kEntero ? Value(static_cast<long long>(e)) : Value(d));
    } else {
      int n;
      std::memcpy(&n, &datos_[at], sizeof n);
      at += sizeof n;
      const char* bytes = &datos_[at];
      at += static_cast<std::size_t>(n) + (tag == kTexto ? 1 : 0);
      if (tag == kTexto)
        rc = sqlite3_bind_text(stmt, i, bytes, std::memchr(bytes, 0, static_cast<std::size_t>(n)) ? n : -1, SQLITE_STATIC);
      else
        rc = sqlite3_bind_blob(stmt, i, bytes, n, SQLITE_STATIC);
      if (log) log->push_back(Value(std::string(bytes, static_cast<std::size_t>(n))));
    }
    if (rc != SQLITE_OK) throw ErrorOf(db, rc);
  }
  bool empty() const { return datos_.empty(); }
  void clear() { datos_.clear(); }
  std::size_t size() const { return datos_.size(); }

 private:
  static constexpr char kNulo = 0, kEntero = 1, kFraccion = 2, kTexto = 3, kBlob = 4;
  void Pon(const void* p, std::size_t n) {
    const auto* b = static_cast<const char*>(p);
    datos_.insert(datos_.end(), b, b + n);
  }
  std::vector<char> datos_;
};

}  // namespace

Database::RowChanges Database::WriteChangedRows(std::string_view stored, const Params& storedParams,
                                                std::string_view wanted, const Params& wantedParams,
                                                const std::vector<int>& key, std::string_view remove,
                                                std::string_view change, std::string_view add) {
  if (stored == wanted) throw std::invalid_argument("WriteChangedRows needs two different statements");
  RowChanges hechos;
  // A statement of the cache run once with its parameters bound by `liga` (which also lists
  // them for the log when asked). It is looked up once for all its runs, between which nothing
  // else is prepared.
  const auto corre = [this](CachedStatement& cached, const std::function<void(sqlite3_stmt*, Params*)>& liga) {
    const std::string_view sql = cached.sql;
    AwaitAccountOutsideTransaction(cached.stmt);
    Started(cached.access);
    StatementGuard guard(cached.stmt);
    Params valores;
    liga(cached.stmt, log_ ? &valores : nullptr);
    if (log_) log_->push_back({std::string(sql), std::move(valores)});
    int rc;
    while ((rc = sqlite3_step(cached.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) throw ErrorOf(db_, rc);
  };
  const auto ligaRowid = [this](sqlite3_stmt* stmt, std::int64_t rowid, Params* log) {
    if (const int rc = sqlite3_bind_int64(stmt, 1, rowid); rc != SQLITE_OK) throw ErrorOf(db_, rc);
    if (log) log->emplace_back(static_cast<long long>(rowid));
  };

  std::vector<std::int64_t> quitadas;
  Guardados cambiadas;  // for each pair that differs: the stored rowid, then the wanted values
  const auto sigue = [&hechos](std::int64_t guardada, std::int64_t deseada) {
    std::vector<RowRun>& runs = hechos.runs;
    if (!runs.empty() && runs.back().stored + runs.back().rows == guardada &&
        runs.back().wanted + runs.back().rows == deseada)
      ++runs.back().rows;
    else
      runs.push_back({guardada, deseada, 1});
  };
  // The stored rows read first, side by side with the wanted ones (a running statement stays in
  // the cache while the other is prepared); nothing is written while the stored ones are read.
  // Each reading is reset as soon as it is over: the statements prepared after it may then
  // take its place in the cache.
  std::optional<StatementGuard> guard1, guard2;
  sqlite3_stmt* a = guard1.emplace(Start(stored, storedParams)).get();
  int rc1 = sqlite3_step(a);
  sqlite3_stmt* b = guard2.emplace(Start(wanted, wantedParams)).get();
  int rc2 = sqlite3_step(b);
  const auto comprueba = [this](int rc) {
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw detail::ReadErrorOf(db_, rc);
  };
  comprueba(rc1);
  comprueba(rc2);
  const int columnas = sqlite3_column_count(a);
  if (columnas != sqlite3_column_count(b) ||
      std::ranges::any_of(key, [columnas](int k) { return k < 0 || k + 1 >= columnas; }))
    throw std::invalid_argument("WriteChangedRows needs alike columns and a key among them");
  // The columns compared once a pair's key matched: the others (each column is read once a row).
  std::vector<int> otras;
  for (int i = 1; i < columnas; ++i)
    if (std::ranges::find(key, i - 1) == key.end()) otras.push_back(i);
  const auto mismas = [&](const auto& cuales, int desplazamiento) {
    for (const int k : cuales)
      if (!SameValue(sqlite3_column_value(a, k + desplazamiento), sqlite3_column_value(b, k + desplazamiento))) return false;
    return true;
  };
  while (rc2 == SQLITE_ROW) {
    while (rc1 == SQLITE_ROW && !mismas(key, 1)) {
      quitadas.push_back(sqlite3_column_int64(a, 0));
      comprueba(rc1 = sqlite3_step(a));
    }
    if (rc1 != SQLITE_ROW) break;
    sigue(sqlite3_column_int64(a, 0), sqlite3_column_int64(b, 0));
    if (!mismas(otras, 0)) {
      cambiadas.Entero(sqlite3_column_int64(a, 0));
      for (int i = 1; i < columnas; ++i) cambiadas.Valor(sqlite3_column_value(b, i));
      ++hechos.changed;
    }
    comprueba(rc1 = sqlite3_step(a));
    comprueba(rc2 = sqlite3_step(b));
  }
  for (; rc1 == SQLITE_ROW; comprueba(rc1 = sqlite3_step(a))) quitadas.push_back(sqlite3_column_int64(a, 0));
  guard1.reset();  // the stored rows are read: the table may be written now
  if (rc2 != SQLITE_ROW) guard2.reset();

  if (!quitadas.empty()) {
    CachedStatement& quita = Cached(remove);
    for (const std::int64_t rowid : quitadas) corre(quita, [&](sqlite3_stmt* s, Params* log) { ligaRowid(s, rowid, log); });
    hechos.removed = static_cast<long>(quitadas.size());
  }
  if (!cambiadas.empty()) {
    CachedStatement& cambia = Cached(change);
    for (std::size_t at = 0; at < cambiadas.size();) {
      corre(cambia, [&](sqlite3_stmt* s, Params* log) {
        for (int i = 0; i < columnas; ++i) cambiadas.Liga(db_, s, i + 1, at, log);
      });
    }
  }
  if (rc2 == SQLITE_ROW) {
    // The wanted rows left, each kept only while it is added.
    CachedStatement& agrega = Cached(add);
    Guardados fila;
    for (; rc2 == SQLITE_ROW; comprueba(rc2 = sqlite3_step(b))) {
      fila.clear();
      for (int i = 0; i < columnas; ++i) fila.Valor(sqlite3_column_value(b, i));
      corre(agrega, [&](sqlite3_stmt* s, Params* log) {
        std::size_t at = 0;
        for (int i = 0; i < columnas; ++i) fila.Liga(db_, s, i + 1, at, log);
      });
      sigue(sqlite3_last_insert_rowid(db_), sqlite3_column_int64(b, 0));
      ++hechos.added;
    }
    guard2.reset();
  }
  return hechos;
}

void Database::ReadRows(std::string_view sql, const Params& params, Rows& rows) {
  rows.Clear();
  StatementGuard guard(Start(sql, params));
  sqlite3_stmt* stmt = guard.get();
  int rc = sqlite3_step(stmt);
  std::vector<FieldDef> fields = Describe(stmt);
  rows.names.clear();
  rows.names.reserve(fields.size());
  std::vector<int> types;
  types.reserve(fields.size());
  for (FieldDef& f : fields) {
    rows.names.push_back(std::move(f.name));
    types.push_back(f.type);
  }
  for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) rows.Append(stmt, types);
  if (rc != SQLITE_DONE) throw detail::ReadErrorOf(db_, rc);
}

Recordset Database::OpenDynaset(std::string_view table, std::string_view where, const Params& params,
                                std::string_view orderBy) {
  const TableDef& def = CachedDef(table);
  std::string sql = "SELECT rowid";
  for (const auto& f : def.fields) sql += ", " + Quote(f.name);
  sql += " FROM " + Quote(def.name);
  if (!where.empty()) sql += " WHERE " + std::string(where);
  if (!orderBy.empty()) sql += " ORDER BY " + std::string(orderBy);
  StatementGuard guard(Start(sql, params));
  sqlite3_stmt* stmt = guard.get();
  Recordset rs(this, def.fields, def.name);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Recordset::Row row;
    row.rowid = sqlite3_column_int64(stmt, 0);
    row.values.reserve(def.fields.size());
    for (std::size_t i = 0; i < def.fields.size(); ++i)
      row.values.push_back(detail::ColumnValue(stmt, static_cast<int>(i + 1), def.fields[i].type));
    rs.rows_.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) throw detail::ReadErrorOf(db_, rc);
  return rs;
}

// ---- Table definitions ----------------------------------------------------------------------

std::vector<std::string> Database::TableNames() {
  std::vector<std::string> names;
  auto rs = OpenSnapshot("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                         "ORDER BY rowid");
  for (; !rs.Eof(); rs.MoveNext()) names.push_back(rs.Fields(0).Value().text());
  return names;
}

bool Database::TableExists(std::string_view name) {
  // A name of ASCII characters compares as SQLite compares names (without regard to ASCII
  // case): the connection's schema in memory answers, with no statement, that there is no such
  // table (a view does not count). Any other case, and a schema that cannot be read, asks the
  // catalogue.
  const bool ascii = !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return c != 0 && c < 0x80; }) &&
                     !SameName(name.substr(0, std::min<std::size_t>(name.size(), 7)), "sqlite_");
  if (ascii) {
    const std::string table(name);
    const int rc = sqlite3_table_column_metadata(db_, "main", table.c_str(), nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if (rc == SQLITE_ERROR && std::string_view(sqlite3_errmsg(db_)).starts_with("no such table")) return false;
  }
  return !Lookup("SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE", {Value(name)}).isNull();
}

std::optional<TableDef> Database::GetTableDef(std::string_view name) {
  auto master = OpenSnapshot("SELECT name, sql FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE",
                             {Value(name)});
  if (master.Eof()) return std::nullopt;
  TableDef def;
  def.name = master.Fields(0).Value().text();
  const std::string sql = master.Fields(1).Value().toText();

  std::vector<std::pair<int, std::string>> key;
  auto info =
      OpenSnapshot("SELECT name, type, \"notnull\", pk, dflt_value FROM pragma_table_info(?)", {Value(def.name)});
  for (; !info.Eof(); info.MoveNext()) {
    FieldDef f = ParseTypeName(info.Fields(1).Value().toText());
    f.name = info.Fields(0).Value().text();
    f.required = info.Fields(2).Value().toInt() != 0;
    // A text field refuses the zero-length text only where its definition says so.
    f.allowZeroLength = (f.type == dbText || f.type == dbMemo) &&
                        sql.find(ConstraintName(f.name, "zerolength")) == std::string::npos;
    if (const auto pk = info.Fields(3).Value().toInt(); pk > 0) key.emplace_back(static_cast<int>(pk), f.name);
    f.defaultText = DefaultText(info.Fields(4).Value());
    def.fields.push_back(std::move(f));
  }
  std::sort(key.begin(), key.end());
  for (auto& [order, column] : key) def.primaryKey.push_back(column);
  if (!def.primaryKey.empty()) {
    // The engine's name for a key created without one.
    def.primaryKeyName = PrimaryKeyName(sql).value_or("PrimaryKey");
  }
  return def;
}

const TableDef& Database::CachedDef(std::string_view table) {
  const std::string key = Upper(table);
  if (auto it = defs_.find(key); it != defs_.end()) return it->second;
  auto def = GetTableDef(table);
  if (!def) throw Error::Of(kTableNotFound, table);
  return defs_.emplace(key, std::move(*def)).first->second;
}

void Database::Forget(std::string_view table) { defs_.erase(Upper(table)); }

void Database::CreateTable(const TableDef& def) {
  if (TableExists(def.name)) throw Error::Of(kTableExists, def.name);
  for (const auto& column : def.primaryKey)
    if (!def.field(column)) throw Error::Of(kItemNotFound);
  Run(CreateSql(def, def.name));
  wrote_ = true;
  DefinitionsChanged();
}

void Database::DropTable(std::string_view name) {
  const auto def = GetTableDef(name);
  if (!def) throw Error::Of(kTableDoesNotExist, name);
  Run("DROP TABLE " + Quote(def->name));
  wrote_ = true;
  DefinitionsChanged();
}

void Database::RebuildTable(const TableDef& current, const TableDef& wanted) {
  // The rows wait in a temporary table while the table is made again under its new
  // definition. (Renaming a table would make the connection read its whole schema again.)
  const std::string table = Quote(current.name);
  const std::string keep = "temp." + Quote(current.name + "$rebuild");
  Run("SAVEPOINT jet_rebuild");
  try {
    const bool rows = !Lookup("SELECT 1 FROM main." + table + " LIMIT 1").isNull();
    if (rows) Run("CREATE TABLE " + keep + " AS SELECT * FROM main." + table);
    Run("DROP TABLE main." + table);
    Run(CreateSql(wanted, current.name));
    if (rows) {
      Run("INSERT INTO main." + table + " SELECT * FROM " + keep);
      Run("DROP TABLE " + keep);
    }
    Run("RELEASE jet_rebuild");
    wrote_ = true;
  } catch (...) {
    RunIgnoringErrors("ROLLBACK TO jet_rebuild; RELEASE jet_rebuild");
    DefinitionsChanged();
    throw;
  }
  DefinitionsChanged();
}

void Database::AddPrimaryKey(std::string_view table, std::string_view keyName,
                             const std::vector<std::string>& columns) {
  auto def = GetTableDef(table);
  if (!def) throw Error::Of(kTableNotFound, table);
  if (!def->primaryKey.empty()) throw Error::Of(kPrimaryKeyExists);
  TableDef wanted = *def;
  wanted.primaryKeyName = std::string(keyName);
  for (const auto& column : columns) {
    const FieldDef* f = def->field(column);
    if (!f) throw Error::Of(kItemNotFound);
    wanted.primaryKey.push_back(f->name);
  }
  RebuildTable(*def, wanted);
}

void Database::DropConstraint(std::string_view table, std::string_view name) {
  auto def = GetTableDef(table);
  if (!def) throw Error::Of(kTableNotFound, table);
  if (def->primaryKey.empty() || !SameName(def->primaryKeyName, name)) throw Error::Of(kNoSuchIndex, name);
  TableDef wanted = *def;
  wanted.primaryKeyName.clear();
  wanted.primaryKey.clear();
  RebuildTable(*def, wanted);
}

std::vector<int> Database::SetFieldSettings(std::string_view table, const std::vector<FieldSetting>& settings) {
  auto def = GetTableDef(table);
  if (!def) throw Error::Of(kTableNotFound, table);
  return SetFieldSettings(*def, settings);
}

std::vector<int> Database::SetFieldSettings(const TableDef& current, const std::vector<FieldSetting>& settings) {
  TableDef wanted = current;
  std::vector<int> results = ApplyFieldSettings(wanted, settings);
  if (!(wanted == current)) RebuildTable(current, wanted);
  return results;
}

std::vector<int> Database::ApplyFieldSettings(TableDef& def, const std::vector<FieldSetting>& settings) {
  std::vector<int> results;
  for (const auto& s : settings) {
    const int i = def.fieldIndex(s.field);
    if (i < 0) {
      results.push_back(kItemNotFound);
      continue;
    }
    FieldDef& f = def.fields[static_cast<std::size_t>(i)];
    if (s.setting == FieldSetting::Required) {
      f.required = s.value;
    } else if (f.type != dbText && f.type != dbMemo) {
      results.push_back(kInvalidOperation);
      continue;
    } else {
      f.allowZeroLength = s.value;
    }
    results.push_back(0);
  }
  return results;
}

void Database::SetAllowZeroLength(std::string_view table, std::string_view field, bool allow) {
  const auto results = SetFieldSettings(table, {{std::string(field), FieldSetting::AllowZeroLength, allow}});
  if (results.front() != 0) throw Error::Of(results.front());
}

void Database::SetRequired(std::string_view table, std::string_view field, bool required) {
  const auto results = SetFieldSettings(table, {{std::string(field), FieldSetting::Required, required}});
  if (results.front() != 0) throw Error::Of(results.front());
}

// ---- Transactions ---------------------------------------------------------------------------

void Database::UseWriteAheadLog() {
  // The switch rewrites the file's header, taking the write lock from the read lock it starts
  // with; SQLite does not wait there (two readers that both waited to write would wait for each
  // other forever) but fails at once with SQLITE_BUSY. So a switch that meets another program's
  // write lock waits for it as a write does, through the busy wait (BEGIN IMMEDIATE), lets it go
  // and tries again: the other program has usually made the switch itself by then. A program
  // that takes the lock in between only means one more wait, within the busy wait overall.
  constexpr int kIntentos = 100;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs_);
  for (int intento = 1;; ++intento) {
    {
      StatementGuard guard(Start("PRAGMA journal_mode=WAL", {}));
      const int rc = sqlite3_step(guard.get());
      if (rc == SQLITE_ROW) {
        // SQLite answers with the mode the file kept when it cannot take the new one (a file
        // system without the shared memory the log needs, a file open in another mode).
        const auto* modo = reinterpret_cast<const char*>(sqlite3_column_text(guard.get(), 0));
        if (modo != nullptr && SameName(modo, "wal")) return;
        throw Error(kReservedError, "No se pudo compartir el archivo de base de datos '" + file_.string() +
                                        "' con los demás programas: el archivo no admite el registro de escritura "
                                        "anticipada.");
      }
      if ((rc & 0xFF) != SQLITE_BUSY || intento == kIntentos || std::chrono::steady_clock::now() >= limite)
        throw ErrorOf(db_, rc);
    }
    Run("BEGIN IMMEDIATE");  // 3260 when the lock is still held past the busy wait
    RunIgnoringErrors("ROLLBACK");
  }
}

void Database::Checkpoint() {
  // Rows changed by statements, and the definitions and transactions counted by hand.
  if (!wrote_ && sqlite3_total_changes(db_) == 0) return;
  // The checkpoint waits through the busy wait for other programs' writes and reads, but not
  // for another program folding the log in at that moment (its own checkpoint, or the one
  // SQLite makes when a program closes the file): that one is waited for here, in the same
  // steps, within the busy wait.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs_);
  for (int intento = 0;; ++intento) {
    int ocupado = 0;
    {
      // The main file's log only: the temporary database never has one, and folding every
      // database in is refused (locked) once a temporary table was made before the switch to
      // the log.
      StatementGuard guard(Start("PRAGMA main.wal_checkpoint(TRUNCATE)", {}));
      const int rc = sqlite3_step(guard.get());
      if (rc != SQLITE_ROW) throw ErrorOf(db_, rc);
      // A first column of 1: the log could not be folded in and emptied.
      ocupado = sqlite3_column_int(guard.get(), 0);
    }
    if (ocupado == 0) break;
    const int pausa = BusyPauseMs(intento, busyTimeoutMs_);
    if (pausa == 0 || std::chrono::steady_clock::now() >= limite) throw Error::Of(kRecordLocked);
    std::this_thread::sleep_for(std::chrono::milliseconds(pausa));
  }
  wrote_ = false;
}

void Database::FoldLogLater(Later later) {
  later_ = std::move(later);
  foldPending_ = false;
  alive_ = std::make_shared<int>(0);  // a fold handed on before is dropped
  if (later_) {
    // Replaces SQLite's own folding after the commit (its hook is this one's place).
    sqlite3_wal_hook(db_, &Database::LogGrew, this);
  } else {
    sqlite3_wal_autocheckpoint(db_, kLogFoldPages);
  }
}

int Database::LogGrew(void* self, sqlite3*, const char* name, int pages) {
  auto* d = static_cast<Database*>(self);
  if (pages >= kLogFoldPages && !d->foldPending_ && std::string_view(name) == "main") d->HandFold();
  return SQLITE_OK;
}

void Database::HandFold() {
  foldPending_ = true;
  try {
    later_([this, vivo = std::weak_ptr<int>(alive_)] {
      if (!vivo.expired()) FoldLog();
    });
  } catch (...) {
    // Nobody took the fold: the next commit hands it again.
    foldPending_ = false;
  }
}

void Database::FoldLog() {
  if (sqlite3_get_autocommit(db_) == 0) {
    // Not while a transaction of this connection is open; once it is over.
    HandFold();
    return;
  }
  foldPending_ = false;
  // What cannot be folded now (another program reading the newest pages or folding itself)
  // stays in the log for the next fold; nothing is lost either way.
  sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void Database::BeginTrans() {
  if (depth_ == 0) {
    Run("BEGIN IMMEDIATE");
  } else {
    Run("SAVEPOINT jet_level_" + std::to_string(depth_));
  }
  ++depth_;
  levels_.push_back(++levelsBegun_);
  afterCommit_.emplace_back();
}

void Database::CommitTrans() {
  if (depth_ == 0) throw Error::Of(kInvalidOperation);
  if (depth_ == 1) {
    AwaitAccount();  // a refused account leaves the transaction open, to be undone
    Run("COMMIT");
    wrote_ = true;
  } else {
    Run("RELEASE jet_level_" + std::to_string(depth_ - 1));
  }
  --depth_;
  levels_.pop_back();
  auto actions = std::move(afterCommit_.back());
  afterCommit_.pop_back();
  if (depth_ > 0) {
    auto& outer = afterCommit_.back();
    outer.insert(outer.end(), std::make_move_iterator(actions.begin()), std::make_move_iterator(actions.end()));
    return;
  }
  std::exception_ptr first;
  for (auto& a : actions) {
    try {
      a.action();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void Database::AfterCommit(std::function<void()> action, std::function<void()> ifRolledBack) {
  if (depth_ == 0) {
    action();
    return;
  }
  afterCommit_.back().push_back({std::move(action), std::move(ifRolledBack)});
}

void Database::Rollback() {
  if (depth_ == 0) throw Error::Of(kInvalidOperation);
  --depth_;
  levels_.pop_back();
  const auto dropped = std::move(afterCommit_.back());
  afterCommit_.pop_back();
  if (depth_ == 0) {
    RunIgnoringErrors("ROLLBACK");
  } else {
    const std::string level = "jet_level_" + std::to_string(depth_);
    RunIgnoringErrors("ROLLBACK TO " + level + "; RELEASE " + level);
  }
  DefinitionsChanged();  // a rolled-back definition change must not stay cached
  for (const auto& a : dropped) {
    try {
      if (a.ifRolledBack) a.ifRolledBack();
    } catch (...) {
      // A rollback never fails because of what waited for the commit.
    }
  }
}

Transaction::Transaction(Database& db) : db_(db) {
  db_.BeginTrans();
  depth_ = db_.depth_;
  level_ = db_.levels_.back();
}

bool Transaction::LevelOpen() const {
  return db_.depth_ >= depth_ && db_.levels_[static_cast<std::size_t>(depth_ - 1)] == level_;
}

Transaction::~Transaction() {
  if (!open_ || !LevelOpen()) return;
  try {
    while (db_.depth_ >= depth_) db_.Rollback();
  } catch (...) {
    // Rollback refuses only when no level is open, which the loop never asks; a destructor
    // that threw would end the program.
  }
}

void Transaction::Commit() {
  if (!open_) return;
  if (!LevelOpen() || db_.depth_ != depth_) throw Error::Of(kInvalidOperation);
  db_.CommitTrans();
  open_ = false;
}

}  // namespace jet
