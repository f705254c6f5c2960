// What a connection may have changed, table by table, told by SQLite's authorizer while each
// statement is prepared; SameRows remembered from one transaction to the next on it; and the
// readings it answers as it remembers them.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "database.h"
#include "sqlite_util.h"

namespace jet {

using detail::SameName;
using detail::Upper;

namespace {

// Pragmas that change no row and no query's rows (the others count as changing every table).
bool Harmless(std::string_view pragma) {
  static constexpr std::array<std::string_view, 13> kHarmless = {
      "data_version", "ignore_check_constraints", "journal_mode", "user_version", "wal_checkpoint",
      "table_info",   "table_xinfo",              "index_list",   "index_info",   "index_xinfo",
      "foreign_key_list", "busy_timeout",         "compile_options"};
  return std::ranges::any_of(kHarmless, [&](std::string_view h) { return SameName(h, pragma); });
}

// Built-in functions whose value may differ from one call to the next with the same arguments
// (the date and time functions read the clock for 'now'). Every function this layer registers
// is deterministic.
bool Changing(std::string_view function) {
  static constexpr std::array<std::string_view, 13> kChanging = {
      "random", "randomblob", "changes", "total_changes", "last_insert_rowid", "date", "time",
      "datetime", "julianday", "strftime", "unixepoch", "timediff", "sqlite_offset"};
  return std::ranges::any_of(kChanging, [&](std::string_view c) { return SameName(c, function); });
}

bool Starts(const char* text, std::string_view word) { return text && SameName(text, word); }

}  // namespace

int Database::Authorize(void* p, int action, const char* a, const char* b, const char*, const char*) {
  auto& self = *static_cast<Database*>(p);
  Access* access = self.preparing_;
  const auto writes = [&](const char* table) {
    if (!access && self.overlookBare_) return;
    std::uint64_t& version = self.versions_[Upper(table ? table : "")];
    if (!access) {
      version = ++self.clock_;  // run as it is prepared (sqlite3_exec, or prepared again)
    } else if (std::ranges::find(access->writes, &version) == access->writes.end()) {
      access->writes.push_back(&version);
    }
  };
  const auto changesAll = [&] {
    if (access) access->writesAll = true;
    else if (!self.overlookBare_) self.ChangesAll();
  };
  switch (action) {
    case SQLITE_INSERT:
    case SQLITE_DELETE:
    case SQLITE_UPDATE:  // once per column set, with its table first
      writes(a);
      break;
    case SQLITE_READ:
      if (access) {
        std::string table = Upper(a ? a : "");
        if (std::ranges::find(access->reads, table) == access->reads.end()) access->reads.push_back(std::move(table));
      }
      break;
    case SQLITE_FUNCTION:
      if (access && Changing(b ? b : "")) access->repeatable = false;
      break;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
      break;
    case SQLITE_TRANSACTION:  // BEGIN, COMMIT, ROLLBACK
    case SQLITE_SAVEPOINT:    // BEGIN, RELEASE, ROLLBACK
      if (Starts(a, "ROLLBACK")) changesAll();
      break;
    case SQLITE_PRAGMA:
      if (!Harmless(a ? a : "")) changesAll();
      break;
    case SQLITE_ATTACH:  // a table named without its file may then be another file's
      self.attached_ = true;
      changesAll();
      break;
    default:  // definitions, attachments, analysis, anything else
      changesAll();
      break;
  }
  return SQLITE_OK;
}

void Database::InstallVersions() {
  epoch_ = ++clock_;
  sqlite3_set_authorizer(db_, &Database::Authorize, this);
  // A rollback SQLite makes by itself (a full disk, an interrupted statement) undoes rows too.
  sqlite3_rollback_hook(db_, [](void* p) { static_cast<Database*>(p)->ChangesAll(); }, this);
}

void Database::Started(const Access& access) {
  for (std::uint64_t* version : access.writes) *version = ++clock_;
  if (access.writesAll) ChangesAll();
}

std::uint64_t Database::TableVersion(std::string_view table) const {
  const auto it = versions_.find(Upper(table));
  return it == versions_.end() ? epoch_ : std::max(epoch_, it->second);
}

std::int64_t Database::DataVersion() { return Lookup("PRAGMA data_version").toInt(); }

void Database::ReadDataVersionOnce() {
  // The write lock held since the outermost level began keeps other commits out: one reading
  // of the data version serves the whole transaction.
  if (dataVersionLevel_ != levels_.front()) {
    dataVersion_ = DataVersion();
    dataVersionLevel_ = levels_.front();
  }
}

std::vector<Database::Remembered>* Database::RememberedList(std::string_view sql1, std::string_view sql2) {
  std::string key(sql1);
  key += '\0';
  key += sql2;
  return &remembered_[key];
}

bool Database::StillSame(const Remembered& r) const {
  return r.dataVersion == dataVersion_ &&
         std::ranges::all_of(r.versions, [&](const auto& v) { return TableVersion(v.first) == v.second; });
}

void Database::Remember(std::vector<Remembered>& found, std::string_view sql1, const Params& params1,
                        std::string_view sql2, const Params& params2, std::vector<std::int64_t> note) {
  std::erase_if(found, [&](const Remembered& r) { return r.params1 == params1 && r.params2 == params2; });
  const Access& a1 = Cached(sql1).access;
  const Access& a2 = Cached(sql2).access;
  if (!a1.repeatable || !a2.repeatable || a1.writesAll || a2.writesAll || !a1.writes.empty() || !a2.writes.empty())
    return;
  Remembered r{params1, params2, {}, dataVersion_, 0, std::move(note)};
  for (const Access* a : {&a1, &a2}) {
    for (const std::string& table : a->reads) r.versions.emplace_back(table, TableVersion(table));
    if (a == &a1) r.firstTables = r.versions.size();
  }
  found.push_back(std::move(r));
}

bool Database::SameRowsRemembered(std::string_view sql1, const Params& params1, std::string_view sql2,
                                  const Params& params2) {
  if (depth_ == 0) return SameRows(sql1, params1, sql2, params2);
  if (KnownSameRows(sql1, params1, sql2, params2) == true) return true;
  if (!SameRows(sql1, params1, sql2, params2)) return false;
  // Both statements are in the cache now (each was just run), with what they read.
  Remember(*RememberedList(sql1, sql2), sql1, params1, sql2, params2);
  return true;
}

std::optional<bool> Database::KnownSameRows(std::string_view sql1, const Params& params1, std::string_view sql2,
                                            const Params& params2) {
  if (depth_ == 0) return std::nullopt;
  ReadDataVersionOnce();
  std::vector<Remembered>& found = *RememberedList(sql1, sql2);
  const auto it = std::ranges::find_if(found, [&](const Remembered& r) { return r.params1 == params1 && r.params2 == params2; });
  if (it == found.end()) return std::nullopt;
  if (StillSame(*it)) return true;
  found.erase(it);
  return false;
}

std::optional<std::vector<std::int64_t>> Database::KnownFirstUnchanged(std::string_view sql1, const Params& params1,
                                                                       std::string_view sql2, const Params& params2) {
  if (depth_ == 0) return std::nullopt;
  ReadDataVersionOnce();
  const std::vector<Remembered>& found = *RememberedList(sql1, sql2);
  const auto it = std::ranges::find_if(found, [&](const Remembered& r) { return r.params1 == params1 && r.params2 == params2; });
  if (it == found.end() || it->dataVersion != dataVersion_ ||
      !std::all_of(it->versions.begin(), it->versions.begin() + static_cast<std::ptrdiff_t>(it->firstTables),
                   [&](const auto& v) { return TableVersion(v.first) == v.second; }))
    return std::nullopt;
  return it->note;
}

void Database::RememberSameRows(std::string_view sql1, const Params& params1, std::string_view sql2,
                                const Params& params2, std::vector<std::int64_t> note) {
  if (depth_ == 0) return;
  ReadDataVersionOnce();
  Remember(*RememberedList(sql1, sql2), sql1, params1, sql2, params2, std::move(note));
}

std::int64_t Database::DataVersionNow() {
  if (depth_ == 0) return DataVersion();
  ReadDataVersionOnce();
  return dataVersion_;
}

Database::KeptReading* Database::KeptAnswer(std::string_view sql, const Params& params, bool filas,
                                           std::int64_t dataVersion) {
  const auto it = std::ranges::find_if(readings_, [&](const KeptReading& k) {
    return k.sql == sql && k.params == params && (k.rows != nullptr) == filas;
  });
  if (it == readings_.end()) return nullptr;
  const bool holds = !attached_ && it->dataVersion == dataVersion &&
                     std::ranges::all_of(it->versions, [&](const auto& v) { return TableVersion(v.first) == v.second; });
  if (!holds) {
    readings_.erase(it);
    return nullptr;
  }
  readings_.splice(readings_.begin(), readings_, it);
  return &readings_.front();
}

void Database::KeepAnswer(std::string_view sql, const Params& params, std::int64_t dataVersion, Value value,
                          std::unique_ptr<Rows> rows) {
  // The statement was just run: it is the cache's, with what it reads and writes.
  const Access& access = Cached(sql).access;
  if (attached_ || !access.repeatable || access.writesAll || !access.writes.empty()) return;
  KeptReading k{std::string(sql), params, {}, dataVersion, std::move(value), std::move(rows)};
  for (const std::string& table : access.reads) k.versions.emplace_back(table, TableVersion(table));
  if (readings_.size() >= kReadingsKept) readings_.pop_back();
  readings_.push_front(std::move(k));
}

Value Database::LookupRemembered(std::string_view sql, const Params& params) {
  // Read before the query runs: a commit after this reading, even one the query sees, changes
  // the data version the answer is kept with.
  const std::int64_t dataVersion = DataVersionNow();
  if (const KeptReading* k = KeptAnswer(sql, params, false, dataVersion)) return k->value;
  Value value = Lookup(sql, params);
  KeepAnswer(sql, params, dataVersion, value, nullptr);
  return value;
}

void Database::ReadRowsRemembered(std::string_view sql, const Params& params, Rows& rows) {
  const std::int64_t dataVersion = DataVersionNow();
  if (const KeptReading* k = KeptAnswer(sql, params, true, dataVersion)) {
    rows.CopyFrom(*k->rows);
    return;
  }
  ReadRows(sql, params, rows);
  auto kept = std::make_unique<Rows>();
  kept->CopyFrom(rows);
  KeepAnswer(sql, params, dataVersion, Value(), std::move(kept));
}

}  // namespace jet
