/*
 * Sets the two readers of numeric text side by side. Val takes the number a text begins with and
 * gives 0 when there is none; ToNumber accepts a text only as a whole and otherwise gives an empty
 * optional, and IsNumeric must agree with it. Only Val reads &H and &O, and only ToNumber takes
 * grouping commas and parentheses for a negative.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "vb.h"

namespace {

struct ValCase {
  std::string text;
  double expected;
};

TEST(VbVal, ReadsTheLeadingNumber) {
  // Val skips blanks even inside the number: "- 4 . 5" gives -4.5. An exponent mark without digits
  // is dropped, so "1e+" is 1. Hexadecimal values that fit 16 bits are read as signed: &HFFFF is
  // -1, but &H10000 is 65536; eight digits are signed 32-bit.
  const std::vector<ValCase> cases = {
      {"", 0},           {"abc", 0},          {"12", 12},          {" 12abc", 12},
      {"1,234", 1},      {"-3.5", -3.5},      {"+7", 7},           {".5", 0.5},
      {"5.", 5},         {"1e3", 1000},       {"1E-2", 0.01},      {"2D2", 200},
      {"1.5e+2x", 150},  {"1e", 1},           {"1e+", 1},          {"3.2.1", 3.2},
      {"1 2 3", 123},    {"\t\n\r 42", 42},   {"- 4 . 5", -4.5},   {"1 e 2", 100},
      {"--5", 0},        {"-", 0},            {".", 0},            {"-.e5", 0},
      {"&HFF", 255},     {"&hff", 255},       {"&H7FFF", 32767},   {"&HFFFF", -1},
      {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&HFG", 15},        {"&O17", 15},
      {"&O777", 511},    {"&O8", 0},          {"&", 0},            {"&X1", 0},
      {"007", 7},        {"0.000001", 1e-6},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(VbVal, OutOfRangeExponents) {
  EXPECT_EQ(vb::Val("1e-400"), 0.0);
  EXPECT_EQ(vb::Val("1000e-400"), 0.0);
  EXPECT_EQ(vb::Val("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(vb::Val("-0.001e400"), -std::numeric_limits<double>::infinity());
  // This exponent does not fit a 32-bit integer, so gathering its digits must not wrap around.
  EXPECT_EQ(vb::Val("-1e99999999999"), -std::numeric_limits<double>::infinity());
  // An exponent of 310 alone is past a double's range, but the whole number is 1e306: range can be
  // judged only with the mantissa.
  EXPECT_DOUBLE_EQ(vb::Val("0.0001e310"), 1e306);
}

struct NumberCase {
  std::string text;
  std::optional<double> expected;
};

TEST(VbToNumber, AcceptsOnlyWholeNumericTexts) {
  // Once a comma appears, the groups after it need exactly three digits, while the first may be
  // longer: "1234,567" passes and "1,23" does not. Parentheses negate and cannot hold a sign.
  // Blanks at the ends are allowed, a tab is not, and "1e400" is refused where Val gives infinity.
  const std::vector<NumberCase> cases = {
      {"0", 0},
      {"  42  ", 42},
      {"-3.5", -3.5},
      {"+3.5", 3.5},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"1.5E-2", 0.015},
      {"2d2", 200},
      {"1,234", 1234},
      {"1,234,567.89", 1234567.89},
      {"-1,234", -1234},
      {"1234,567", 1234567},
      {"(1,234)", -1234},
      {"(0.5)", -0.5},
      {" (12) ", -12},
      {"(5,000,000)", -5000000},
      {"000123", 123},
      {"999,999,999,999,999", 999999999999999},
      {"1,234,567,890,123,456", 1234567890123456},
      {"12345678901234567890", 12345678901234567890.0},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1,23", std::nullopt},
      {"1,2345", std::nullopt},
      {"1,234,56", std::nullopt},
      {",123", std::nullopt},
      {"1,", std::nullopt},
      {"1.234,5", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"()", std::nullopt},
      {"(-5)", std::nullopt},
      {"(5", std::nullopt},
      {"- 5", std::nullopt},
      {"1 2", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"\t5", std::nullopt},
      {"&HFF", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = vb::ToNumber(c.text);
    EXPECT_EQ(got.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(vb::IsNumeric(c.text), c.expected.has_value()) << '"' << c.text << '"';
    // The checks above do not stop the case, and dereferencing an empty optional is undefined.
    if (got && c.expected) {
      EXPECT_DOUBLE_EQ(*got, *c.expected) << '"' << c.text << '"';
    }
  }
}

}  // namespace
