// What the checks of a table definition let through, for a statement that writes values known to
// pass them already and so may run with SQLite's CHECK constraints off (they are most of the cost
// of copying rows between tables). NOT NULL is no CHECK constraint: it holds either way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "database.h"
#include "vb.h"

namespace jet {

// Every value that passes the checks of `source` (its type, size, zero-length setting) passes
// those of `target` as well.
inline bool ChecksCover(const FieldDef& target, const FieldDef& source) {
  if (target.type != source.type) return false;
  if (target.type == dbText && target.size < source.size) return false;
  return target.allowZeroLength || !source.allowZeroLength;
}

// The value passes the checks of `field` (a text of its size, or a whole number in the range of
// a whole-number field; Null always).
inline bool PassesChecks(const FieldDef& field, const Value& v) {
  if (v.isNull()) return true;
  if (field.type == dbText && v.isText())
    return static_cast<long>(vb::Len(v.text())) <= field.size && (field.allowZeroLength || !v.text().empty());
  if (!v.isInteger()) return false;
  const std::int64_t n = v.toInt();
  switch (field.type) {
    case dbByte: return n >= 0 && n <= 255;
    case dbInteger: return n >= -32768 && n <= 32767;
    case dbLong: return n >= -2147483648LL && n <= 2147483647LL;
    default: return false;
  }
}

// An SQL condition true where the value of `expression` would fail a CHECK constraint of
// `field` (a condition that gives Null passes, as a CHECK takes it), as the value stands: the
// conversion a column of another type would make on writing it is not applied.
std::string FailsChecks(const FieldDef& field, std::string_view expression);

// SQLite's switch of CHECK constraints, on for the statements run while it lives (turning it on
// or off makes every prepared statement be prepared again at its next run); off again when it
// goes, whichever way.
class ChecksOff {
 public:
  explicit ChecksOff(Database& db) : db_(db) { db_.Execute("PRAGMA ignore_check_constraints = ON"); }
  ~ChecksOff() {
    try {
      db_.Execute("PRAGMA ignore_check_constraints = OFF");
    } catch (const Error&) {
    }
  }
  ChecksOff(const ChecksOff&) = delete;
  ChecksOff& operator=(const ChecksOff&) = delete;

 private:
  Database& db_;
};

}  // namespace jet
