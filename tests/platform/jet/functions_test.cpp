/*
 * Checks the functions that SQL text can call on this database, such as Val, Mid, Format and Nz,
 * and the order given by the NOCASE collation. The fixture adds a small table, Dato, to the
 * database that DatabaseTest provides. The functions are tried first on bound parameters with no
 * table involved, then on stored fields in a select list, a condition and an UPDATE. The collation
 * test takes its expected results from vb::LCase, so it checks that two implementations agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "jet_fixture.h"
#include "vb.h"

namespace jet::test {
namespace {

class JetFunction : public DatabaseTest {
 protected:
  JetFunction() {
    db_->CreateTable({"Dato",
                      {{.name = "Clave", .type = dbText, .size = 10},
                       {.name = "Texto", .type = dbText, .size = 30, .allowZeroLength = true},
                       {.name = "Numero", .type = dbDouble},
                       {.name = "Fecha", .type = dbDate}},
                      "",
                      {}});
    // Row 'a' has a value in every field, and its Texto starts with a blank that Val must skip and
    // Trim must remove. Row 'b' leaves Numero and Fecha Null to show how Null passes through the
    // functions.
    db_->Execute("INSERT INTO Dato VALUES ('a', ' 12abc', 1234.5, ?), ('b', 'Año fiscal', NULL, NULL)",
                 {vb::Date{2009, 1, 5}});
  }
};

// The params list must not be empty, because the failure message of the loop reads params[0].
struct Call {
  std::string expression;
  Params params;
  Value expected;
};

// Left and Right are quoted because they are also join keywords in SQL. Positions and lengths
// count characters, not UTF-8 bytes: Ñandú takes 7 bytes and its Len is 5. Val skips blanks and
// stops at the first character that cannot continue the number, so "1 2 3" gives 123 and "1,234"
// gives 1.
TEST_F(JetFunction, FunctionsOfTheOriginal) {
  const std::vector<Call> calls = {
      {"Val(?)", {" 12abc"}, 12.0},
      {"Val(?)", {"1,234"}, 1.0},
      {"Val(?)", {"-3.5e2x"}, -350.0},
      {"Val(?)", {"1 2 3"}, 123.0},
      {"Val(?)", {"&H1F"}, 31.0},
      {"Val(?)", {"2D2"}, 200.0},
      {"Val(?)", {""}, 0.0},
      {"Val(?)", {Null{}}, Null{}},
      {"Val(?)", {7}, 7},
      {"Mid(?, 2)", {"Año fiscal"}, "ño fiscal"},
      {"Mid(?, 2, 3)", {"Año fiscal"}, "ño "},
      {"Mid(?, 20, 3)", {"Año"}, ""},
      {"Mid(?, 2)", {Null{}}, Null{}},
      {"\"Left\"(?, 2)", {"Ñandú"}, "Ña"},
      {"\"Right\"(?, 2)", {"Ñandú"}, "dú"},
      {"\"Left\"(?, 9)", {"Año"}, "Año"},
      {"Len(?)", {"Ñandú"}, 5},
      {"Len(?)", {""}, 0},
      {"Len(?)", {Null{}}, Null{}},
      {"Trim(?)", {"  a b  "}, "a b"},
      {"Trim(?)", {"\ta\t"}, "\ta\t"},
      {"LTrim(?)", {"  a  "}, "a  "},
      {"RTrim(?)", {"  a  "}, "  a"},
      {"UCase(?)", {"año más"}, "AÑO MÁS"},
      {"Format(?, '###,###,###,##0')", {1234.5}, "1,235"},
      {"Format(?, '#,##0.00')", {"1234.5"}, "1,234.50"},
      {"Format(?, 'dd/mm/yyyy')", {vb::Date{2009, 1, 5}}, "05/01/2009"},
      {"Nz(?, 'x')", {Null{}}, "x"},
      {"Nz(?, 'x')", {"a"}, "a"},
      {"Nz(?)", {Null{}}, ""},
  };
  for (const auto& c : calls) {
    EXPECT_EQ(db_->Lookup("SELECT " + c.expression, c.params), c.expected)
        << c.expression << " of " << (c.params[0].isNull() ? "Null" : c.params[0].toText());
  }
}

TEST_F(JetFunction, FunctionsOverStoredFields) {
  auto rs = db_->OpenSnapshot(
      "SELECT Val(Texto), Format(Numero, '###,###,###,##0'), Format(Fecha, 'dd/mm/yyyy'), "
      "Format(Fecha, 'yyyymmdd'), Nz(Numero, 0), UCase(\"Left\"(Texto, 3)) FROM Dato ORDER BY Clave");
  EXPECT_EQ(rs.Fields(0).Value(), Value(12.0));
  EXPECT_EQ(rs.Fields(1).Value(), Value("1,235"));
  EXPECT_EQ(rs.Fields(2).Value(), Value("05/01/2009"));
  EXPECT_EQ(rs.Fields(3).Value(), Value("20090105"));
  EXPECT_EQ(rs.Fields(4).Value(), Value(1234.5));
  rs.MoveNext();
  // 'Año fiscal' has no leading number, so Val gives 0, while Format of a Null stays Null and Nz
  // turns it into 0.
  EXPECT_EQ(rs.Fields(0).Value(), Value(0.0));
  EXPECT_TRUE(rs.Fields(1).Value().isNull());
  EXPECT_TRUE(rs.Fields(2).Value().isNull());
  EXPECT_EQ(rs.Fields(4).Value(), Value(0));
  EXPECT_EQ(rs.Fields(5).Value(), Value("AÑO"));

  EXPECT_EQ(Count("Dato", "Mid(Texto, 2, 2) = ?", {"ño"}), 1);
  // Val makes this a comparison of numbers: 12 is above 10, and the 0 of row 'b' is not.
  EXPECT_EQ(Count("Dato", "Val(Texto) > ?", {10}), 1);
  // Execute returns the number of rows changed. The text goes from ' 12abc' to ' 12ABC' and then
  // loses its blank.
  EXPECT_EQ(db_->Execute("UPDATE Dato SET Texto = Trim(UCase(Texto)) WHERE Clave = 'a'"), 1);
  EXPECT_EQ(db_->Lookup("SELECT Texto FROM Dato WHERE Clave = 'a'"), Value("12ABC"));
}

// The NOCASE collation orders as the texts turned to lower case do (accented letters and Ñ
// folded too), whether the texts differ at their start, after a long equal prefix, in the
// second byte of a character or only in case.
TEST_F(JetFunction, NoCaseOrdersAsLowerCase) {
  // Some pairs hold bytes that are not valid UTF-8, a lone \xC3 and \xFF, which must be ordered as
  // LCase leaves them. The last pair differs by a trailing blank, which counts.
  const std::vector<std::pair<std::string, std::string>> pares = {
      {"20100066603", "20100066603"}, {"20100066603", "20100066604"}, {"abc", "ABD"},      {"ABC", "abc"},
      {"abc", "abcd"},                {"", "a"},                      {"Ñandú", "ñANDÚ"},  {"Ñandu", "ñandú"},
      {"É", "é"},                     {"É", "ê"},                     {"aÉb", "AéC"},      {"Zé", "zÉa"},
      {"Ánimo", "animo"},             {"año", "aÑo"},                 {"aña", "añb"},      {"MÁS", "más"},
      {"Š", "š"},                     {"Ÿ", "ÿ"},                     {"é", "f"},          {"E", "É"},
      {"a\xC3", "A\xC3\x91"},      {"x\xFFy", "X\xFFz"},         {"Œuvre", "œuvrE"},  {"o'Brien", "O'BRIEN "},
  };
  // compare promises only the sign of its result, so the sign is all that is kept.
  const auto signo = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
  for (const auto& [a, b] : pares) {
    const int esperado = signo(vb::LCase(a).compare(vb::LCase(b)));
    // Each pair is asked both ways round with the expected sign negated, so an order that is not
    // symmetric fails.
    for (const auto& [x, y, e] : {std::tuple{a, b, esperado}, std::tuple{b, a, -esperado}}) {
      const long long menor = db_->Lookup("SELECT ? < ? COLLATE NOCASE", {x, y}).toInt();
      const long long igual = db_->Lookup("SELECT ? = ? COLLATE NOCASE", {x, y}).toInt();
      EXPECT_EQ(menor, e < 0 ? 1 : 0) << x << " < " << y;
      EXPECT_EQ(igual, e == 0 ? 1 : 0) << x << " = " << y;
    }
  }
}

}  // namespace
}  // namespace jet::test
