// A fresh database in a folder of its own for each test, and a helper that gives the
// engine error number an action raised.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "database.h"
#include "recordset.h"

namespace jet {

// Shows values in failure messages with their kind.
inline void PrintTo(const Value& v, std::ostream* os) {
  if (v.isNull()) *os << "Null";
  else if (v.isText()) *os << "text \"" << v.text() << '"';
  else if (v.isDate()) *os << "date " << vb::ToStored(v.date());
  else if (v.isBool()) *os << "bool " << v.toText();
  else *os << (v.isInteger() ? "integer " : "double ") << v.toText();
}

}  // namespace jet

namespace jet::test {

// A folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jet-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Another program's connection to a database file, straight through SQLite (not our layer),
// closed when it goes; throws when the file cannot be opened.
using OtherConnection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
inline OtherConnection OpenOther(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open(file.c_str(), &raw);
  OtherConnection other(raw, sqlite3_close);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
  return other;
}

class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest() : file_(folder_ / "datos.db"), db_(Database::Create(file_)) {}

  // Number of rows of a table or of any query's result.
  long long Count(const std::string& table, const std::string& where = "1", const Params& params = {}) {
    return db_->Lookup("SELECT count(*) FROM " + table + " WHERE " + where, params).toInt();
  }

  TempFolder folder_;
  std::filesystem::path file_;
  std::unique_ptr<Database> db_;
};

// Overwrites the first page of a table's rows in a closed database file with noise, as a
// failing disk would: the file still opens, reading the table finds it damaged.
inline void DamageTable(const std::filesystem::path& file, const std::string& table) {
  long long page = 0, size = 0;
  {
    auto db = Database::Open(file);
    page = db->Lookup("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).toInt();
    size = db->Lookup("PRAGMA page_size").toInt();
  }
  if (page < 2 || size <= 0) throw std::runtime_error("no table " + table);
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp((page - 1) * size);
  for (long long i = 0; i < size; ++i) out.put(static_cast<char>((i * 7 + 13) % 251));
  if (!out) throw std::runtime_error("cannot damage " + file.string());
}

// Adds `rows` rows of kLargeRowBytes each to the table Grande (Texto TEXT), which the caller
// made: 2,000 of them put some 1,500 pages of 4 KiB in the write-ahead log, past the
// threshold at which a commit's log is folded into the file (jet::Database::kLogFoldPages).
inline constexpr std::uintmax_t kLargeRowBytes = 3000;
inline void AddLargeRows(Database& db, int rows) {
  db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO Grande (Texto) SELECT hex(zeroblob(?)) FROM n",
             {rows, static_cast<long long>(kLargeRowBytes / 2)});
}

// The engine error number `action` raised; 0 when it raised none.
template <typename Action>
int ErrorNumberOf(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace jet::test
