#include "sqlite_util.h"

#include <cerrno>

#include <algorithm>
#include <cctype>
#include <variant>

namespace jet::detail {

void AppendQuotedInside(std::string& sql, std::string_view piece) {
  // Each stretch up to a quote is appended whole (most names have none), the quote doubled.
  for (std::size_t q; (q = piece.find('"')) != std::string_view::npos; piece.remove_prefix(q + 1)) {
    sql.append(piece.data(), q + 1);
    sql += '"';
  }
  sql += piece;
}

void AppendQuoted(std::string& sql, std::string_view identifier) {
  sql += '"';
  AppendQuotedInside(sql, identifier);
  sql += '"';
}

std::string Quote(std::string_view identifier) {
  std::string out;
  out.reserve(identifier.size() + 2);
  AppendQuoted(out, identifier);
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}


namespace {

// "CHECK constraint failed: <name>" / "NOT NULL constraint failed: T.c" / "no such table: T"
std::string After(const std::string& message, std::string_view prefix) {
  const auto pos = message.find(prefix);
  return pos == std::string::npos ? std::string() : message.substr(pos + prefix.size());
}

// What the user reads for a failure the engine has no number of its own for: the reserved
// number with a Spanish text, never SQLite's own words.
Error Reservado(std::string_view texto) { return Error(kReservedError, std::string(texto)); }

Error CheckError(const std::string& constraint) {
  const auto colon = constraint.rfind(':');
  const std::string field = colon == std::string::npos ? constraint : constraint.substr(0, colon);
  const std::string kind = colon == std::string::npos ? std::string() : constraint.substr(colon + 1);
  if (kind == "size") return Error::Of(kFieldTooSmall);
  if (kind == "zerolength") return Error::Of(kZeroLengthString, field);
  if (kind == "range") return Error::Of(kNumericOverflow);
  if (kind == "type") return Error::Of(kTypeConversion);
  return Reservado("Uno o más valores no cumplen la regla de validación '" + constraint + "'.");
}

}  // namespace

Error ErrorOf(sqlite3* db, int rc) {
  const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int extended = db ? sqlite3_extended_errcode(db) : rc;
  switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: return Error::Of(kDuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL: return Error::Of(kRequiredNull, After(message, "constraint failed: "));
    case SQLITE_CONSTRAINT_CHECK: return CheckError(After(message, "constraint failed: "));
    // The connection's only commit hook is the account's gate (database.cpp): it refuses the
    // commits of a refused account.
    case SQLITE_CONSTRAINT_COMMITHOOK: return Error::Of(kBadAccount);
    default: break;
  }
  // Failures of the file itself name the file; SQLite's own text is never shown.
  const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
  const std::string file = name ? name : "";
  // The system's own reason where the file could not be opened, read or written: a full disk
  // (or a file that may grow no further) and a refused permission are no missing file or
  // damaged disk.
  if (const int primary = rc & 0xFF; db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR)) {
    const int sistema = sqlite3_system_errno(db);
    if (sistema == ENOSPC || sistema == EDQUOT || sistema == EFBIG) return Error::Of(kDiskFull, file);
    if (sistema == EACCES || sistema == EPERM) return Error::Of(kNoPermission, file);
  }
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Error::Of(kRecordLocked);
    case SQLITE_READONLY: return Error::Of(kReadOnly, file);
    case SQLITE_NOTADB: return Error::Of(kUnrecognizedFormat, file);
    case SQLITE_CANTOPEN: return Error::Of(kFileNotFound, file);
    case SQLITE_FULL: return Error::Of(kDiskFull, file);
    case SQLITE_IOERR: return Error::Of(kDiskError, file);
    // A damaged page or a damaged table definition ("malformed database schema").
    case SQLITE_CORRUPT: return Error::Of(kDamagedDatabase, file);
    // A text or a row longer than the engine takes.
    case SQLITE_TOOBIG: return Error::Of(kFieldTooSmall);
    // The constraints of the table definitions have their numbers above; any other one (a
    // relationship, a trigger, a check of another program's) refuses the change all the same.
    case SQLITE_CONSTRAINT: return Reservado(kRuleRefused);
    default: break;
  }
  if (auto t = After(message, "no such table: "); !t.empty()) {
    if (auto dot = t.find('.'); dot != std::string::npos) t = t.substr(dot + 1);
    return Error::Of(kTableNotFound, t);
  }
  if (!After(message, "no such column: ").empty()) return Error::Of(kTooFewParameters, "1");
  if (auto t = After(message, "table "); !t.empty() && message.ends_with(" already exists")) {
    return Error::Of(kTableExists, t.substr(0, t.size() - std::string_view(" already exists").size()));
  }
  if (message.find("syntax error") != std::string::npos || message.find("incomplete input") != std::string::npos) {
    return Error::Of(kSyntaxError, message);
  }
  // A statement the engine could not run for another reason: the program's own fault, told
  // by the engine's result code.
  return Reservado("Error reservado (" + std::to_string(kReservedError) +
                   "); el motor de base de datos no pudo completar la operación (código " +
                   std::to_string(rc & 0xFF) + ").");
}

Error ReadErrorOf(sqlite3* db, int rc) {
  const int primary = rc & 0xFF;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    const char* name = sqlite3_db_filename(db, "main");
    return Error::Of(kLockedExclusively, name ? name : "");
  }
  return ErrorOf(db, rc);
}

void Bind(sqlite3* db, sqlite3_stmt* stmt, const Params& params) {
  const int expected = sqlite3_bind_parameter_count(stmt);
  if (static_cast<int>(params.size()) != expected) {
    throw Error::Of(kTooFewParameters, std::to_string(expected));
  }
  int i = 1;
  for (const auto& p : params) {
    int rc = SQLITE_OK;
    struct Visitor {
      sqlite3_stmt* s;
      int i;
      int operator()(Null) const { return sqlite3_bind_null(s, i); }
      int operator()(std::int64_t v) const { return sqlite3_bind_int64(s, i, v); }
      int operator()(double v) const { return sqlite3_bind_double(s, i, v); }
      int operator()(const std::string& v) const {
        // The parameters outlive the statement's run: the guard clears the bindings first.
        // A text without a zero byte inside is handed over as zero-terminated (which it is):
        // the engine then reads it in place where a check or function asks for its text,
        // instead of copying it to terminate it.
        const bool terminada = v.find('\0') == std::string::npos;
        return sqlite3_bind_text(s, i, v.c_str(), terminada ? -1 : static_cast<int>(v.size()), SQLITE_STATIC);
      }
      int operator()(const vb::Date& d) const {
        const std::string text = vb::ToStored(d);
        return sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      int operator()(bool v) const { return sqlite3_bind_int(s, i, v ? -1 : 0); }
    };
    rc = std::visit(Visitor{stmt, i}, p.storage());
    if (rc != SQLITE_OK) throw ErrorOf(db, rc);
    ++i;
  }
}

Value IntegerAs(std::int64_t v, int fieldType) {
  if (fieldType == dbBoolean) return Value(v != 0);
  return Value(static_cast<long long>(v));
}

Value TextAs(std::string_view text, int fieldType) {
  if (fieldType == dbDate) {
    if (auto d = vb::ParseStored(text)) return Value(*d);
  }
  return Value(text);
}

Value ColumnValue(sqlite3_stmt* stmt, int column, int fieldType) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: return IntegerAs(sqlite3_column_int64(stmt, column), fieldType);
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt, column));
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return TextAs({text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))}, fieldType);
    }
  }
}

Value ArgumentValue(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(v));
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return Value(std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(v))));
    }
  }
}

void SetArgumentValue(Value& into, sqlite3_value* v) {
  const int type = sqlite3_value_type(v);
  if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    into.SetText(std::string_view(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(v))));
  } else {
    into = ArgumentValue(v);
  }
}

void ResultValue(sqlite3_context* ctx, const Value& v) {
  struct Visitor {
    sqlite3_context* c;
    void operator()(Null) const { sqlite3_result_null(c); }
    void operator()(std::int64_t x) const { sqlite3_result_int64(c, x); }
    void operator()(double x) const { sqlite3_result_double(c, x); }
    void operator()(const std::string& x) const {
      sqlite3_result_text(c, x.data(), static_cast<int>(x.size()), SQLITE_TRANSIENT);
    }
    void operator()(const vb::Date& d) const {
      const std::string text = vb::ToStored(d);
      sqlite3_result_text(c, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void operator()(bool x) const { sqlite3_result_int(c, x ? -1 : 0); }
  };
  std::visit(Visitor{ctx}, v.storage());
}

}  // namespace jet::detail

namespace jet {

Value AsField(const Value& stored, int fieldType) {
  if (stored.isInteger()) return detail::IntegerAs(stored.toInt(), fieldType);
  if (stored.isText()) return detail::TextAs(stored.text(), fieldType);
  return stored;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

}  // namespace jet
