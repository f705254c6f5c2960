// The original's functions that statements use, registered once per connection with the
// original's semantics: Val, Mid, Left, Right, Len, Trim, LTrim, RTrim, UCase, Format, Nz;
// and the NOCASE collation of text fields.
// LEFT and RIGHT are keywords of the SQL dialect: statements call them quoted, "Left"(s, n).
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "sqlite_util.h"
#include "vb.h"

namespace jet::detail {
namespace {

std::string_view TextArg(sqlite3_value* v) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return {text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(v))};
}

void ResultText(sqlite3_context* ctx, const std::string& s) {
  sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

bool AnyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

std::size_t CountArg(sqlite3_value* v) {
  const auto n = sqlite3_value_int64(v);
  return n < 0 ? 0 : static_cast<std::size_t>(n);
}

void Val(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
  if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT) return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
  sqlite3_result_double(ctx, vb::Val(TextArg(argv[0])));
}

void Mid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  const auto start = CountArg(argv[1]);
  if (start < 1) return sqlite3_result_error(ctx, "Mid: start must be 1 or more", -1);
  ResultText(ctx, argc == 3 ? vb::Mid(TextArg(argv[0]), start, CountArg(argv[2])) : vb::Mid(TextArg(argv[0]), start));
}

void Left(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  ResultText(ctx, vb::Left(TextArg(argv[0]), CountArg(argv[1])));
}

void Right(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  ResultText(ctx, vb::Right(TextArg(argv[0]), CountArg(argv[1])));
}

void Len(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(vb::Len(TextArg(argv[0]))));
}

template <std::string (*F)(std::string_view)>
void TextFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  ResultText(ctx, F(TextArg(argv[0])));
}

bool IsDatePicture(std::string_view picture) {
  return picture.find_first_of("dDmMyY") != std::string_view::npos;
}

void Format(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(ctx);
  const std::string picture(TextArg(argv[1]));
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return ResultText(ctx, vb::Format(sqlite3_value_double(argv[0]), picture));
    default: {
      const std::string_view text = TextArg(argv[0]);
      if (IsDatePicture(picture)) {
        if (auto d = vb::ParseStored(text)) return ResultText(ctx, vb::FormatDate(*d, picture));
      }
      ResultText(ctx, vb::Format(text, picture));
    }
  }
}

void Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
  if (argc == 2) return sqlite3_result_value(ctx, argv[1]);
  sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// Text compares as the original compared it, without regard to case for the accented letters
// and Ñ as well as for A-Z. Takes the place of SQLite's NOCASE, which folds A-Z only; both
// fold to lower case, so on ASCII text they order alike. Keys share long equal prefixes (the
// declaration's taxpayer, period and form), so equal bytes are passed over first; only from the
// first character that differs is a text folded, and ASCII there is folded in place.
int CompareNoCase(void*, int size1, const void* text1, int size2, const void* text2) {
  const auto* a = static_cast<const unsigned char*>(text1);
  const auto* b = static_cast<const unsigned char*>(text2);
  const std::size_t n1 = static_cast<std::size_t>(size1), n2 = static_cast<std::size_t>(size2);
  const std::size_t common = std::min(n1, n2);
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  for (std::size_t i = 0; i < common; ++i) {
    const unsigned char x = a[i], y = b[i];
    if (x == y) continue;
    if (x < 0x80 && y < 0x80) {
      if (lower(x) != lower(y)) return lower(x) < lower(y) ? -1 : 1;
      continue;
    }
    // A byte of a character outside ASCII: fold both texts from that character on (the bytes
    // before it are the same in both, and an ASCII byte always ends a character).
    while (i > 0 && a[i - 1] >= 0x80) --i;
    const std::string_view ra(reinterpret_cast<const char*>(a) + i, n1 - i);
    const std::string_view rb(reinterpret_cast<const char*>(b) + i, n2 - i);
    const int c = vb::LCase(ra).compare(vb::LCase(rb));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  return n1 < n2 ? -1 : n1 > n2 ? 1 : 0;
}

}  // namespace

void RegisterFunctions(sqlite3* db) {
  sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, CompareNoCase, nullptr);
  struct Entry {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
  };
  static constexpr Entry kFunctions[] = {
      {"Val", 1, Val},
      {"Mid", 2, Mid},
      {"Mid", 3, Mid},
      {"Left", 2, Left},
      {"Right", 2, Right},
      {"Len", 1, Len},
      {"Trim", 1, TextFunction<vb::Trim>},
      {"LTrim", 1, TextFunction<vb::LTrim>},
      {"RTrim", 1, TextFunction<vb::RTrim>},
      {"UCase", 1, TextFunction<vb::UCase>},
      {"Format", 2, Format},
      {"Nz", 1, Nz},
      {"Nz", 2, Nz},
  };
  for (const auto& f : kFunctions) {
    sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.fn, nullptr,
                               nullptr, nullptr);
  }
}

}  // namespace jet::detail
