// Internal helpers of the database layer: statements, binding, reading and error mapping.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "database.h"

namespace jet::detail {

// Quotes an identifier for SQL text: "name" with inner quotes doubled.
std::string Quote(std::string_view identifier);
// The same written at the end of `sql`.
void AppendQuoted(std::string& sql, std::string_view identifier);
// The inside of a quoted identifier written at the end of `sql`: its quotes doubled, without
// the quotes around it (for a name made of several pieces).
void AppendQuotedInside(std::string& sql, std::string_view piece);
std::string Upper(std::string_view s);
using jet::SameName;

// The jet::Error for the connection's last failure (rc is the failing result code).
Error ErrorOf(sqlite3* db, int rc);
// The same for a statement that only reads: a read that waited past the busy wait met a
// program holding the file exclusively (3051).
Error ReadErrorOf(sqlite3* db, int rc);

void Bind(sqlite3* db, sqlite3_stmt* stmt, const Params& params);
// A column of the current result row, converted by the field type when known (0 = unknown).
Value ColumnValue(sqlite3_stmt* stmt, int column, int fieldType);
// A stored whole number and a stored text as a field of `fieldType` reads them.
Value IntegerAs(std::int64_t v, int fieldType);
Value TextAs(std::string_view text, int fieldType);
// A function's argument as SQLite holds it; a function's result from a value.
Value ArgumentValue(sqlite3_value* v);
// The same into a value that is filled again for each row (a text reuses the value's room).
void SetArgumentValue(Value& into, sqlite3_value* v);
void ResultValue(sqlite3_context* ctx, const Value& v);

// A cached statement, reset and cleared when the guard goes.
class StatementGuard {
 public:
  explicit StatementGuard(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementGuard() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementGuard(const StatementGuard&) = delete;
  StatementGuard& operator=(const StatementGuard&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

void RegisterFunctions(sqlite3* db);
// The settings every connection the program opens takes (a bare connection beside it too).
void Configure(sqlite3* db);

}  // namespace jet::detail
