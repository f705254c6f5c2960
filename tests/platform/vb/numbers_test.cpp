/*
 * Pins the two roundings of vb and its number texts. Both roundings go by the decimal value a
 * double stands for, not by its exact binary one, and part only on a tie. NumberText and Str give
 * the same digits, but Str puts a blank where a minus sign would stand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vb.h"

namespace {

struct RoundCase {
  double value;
  int decimals;
  double away;  // half away from zero
  double even;  // half to even
};

TEST(VbRound, RoundsTheDecimalValue) {
  // 1.005 is held slightly below the tie in binary and still counts as one: 1.01 away from zero,
  // 1.00 to even. 2.675 gives 2.68 both ways because 8 is even. Negative decimals round left of
  // the point: 1250 at -2 gives 1300 or 1200.
  const std::vector<RoundCase> cases = {
      {2.5, 0, 3, 2},
      {3.5, 0, 4, 4},
      {-2.5, 0, -3, -2},
      {-3.5, 0, -4, -4},
      {0.5, 0, 1, 0},
      {1.5, 0, 2, 2},
      {2.4, 0, 2, 2},
      {2.6, 0, 3, 3},
      {2.51, 0, 3, 3},
      {0.125, 2, 0.13, 0.12},
      {1.005, 2, 1.01, 1.0},
      {2.675, 2, 2.68, 2.68},
      {-2.675, 2, -2.68, -2.68},
      {1.015, 2, 1.02, 1.02},
      {0.285, 2, 0.29, 0.28},
      {1234567.5, 0, 1234568, 1234568},
      {1234566.5, 0, 1234567, 1234566},
      {99.995, 2, 100, 100},
      {9.5, 0, 10, 10},
      {0.0049, 2, 0, 0},
      {1234.5678, 3, 1234.568, 1234.568},
      {1250, -2, 1300, 1200},
      {1234.5 * 0.3, 1, 370.4, 370.4},  // 370.34999999999997 in binary
      {0.1 + 0.2, 1, 0.3, 0.3},
      {12345678.125, 2, 12345678.13, 12345678.12},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(vb::RoundHalfAwayFromZero(c.value, c.decimals), c.away) << c.value << " @" << c.decimals;
    EXPECT_DOUBLE_EQ(vb::RoundHalfEven(c.value, c.decimals), c.even) << c.value << " @" << c.decimals;
  }
}

TEST(VbRound, LeavesValuesThatNeedNoCutAlone) {
  // Twenty decimals are more than a double holds, so the value must come back bit for bit; hence
  // EXPECT_EQ and not the tolerant comparison.
  EXPECT_EQ(vb::RoundHalfAwayFromZero(0.1 + 0.2, 20), 0.1 + 0.2);
  EXPECT_EQ(vb::RoundHalfEven(1e300, 2), 1e300);
  EXPECT_EQ(vb::RoundHalfAwayFromZero(7.0), 7.0);
  EXPECT_TRUE(std::isnan(vb::RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
  // A negative value that rounds to zero gives a plain zero.
  EXPECT_FALSE(std::signbit(vb::RoundHalfAwayFromZero(-0.4)));
}

struct TextCase {
  double value;
  std::string number_text;
  std::string str;
};

TEST(VbNumberText, ShortestTextOfFifteenDigits) {
  // Fifteen digits drop the binary tail of 0.1 + 0.2. 123456789012345 still prints in full, while
  // 1e15, with sixteen digits, takes an exponent; among small values 0.0001 stays plain and
  // 0.00001 becomes 1E-05.
  const std::vector<TextCase> cases = {
      {5, "5", " 5"},
      {-5, "-5", "-5"},
      {0, "0", " 0"},
      {-0.0, "0", " 0"},
      {2.5, "2.5", " 2.5"},
      {-0.25, "-0.25", "-0.25"},
      {0.1 + 0.2, "0.3", " 0.3"},
      {1234567.89, "1234567.89", " 1234567.89"},
      {123456789012345, "123456789012345", " 123456789012345"},
      {1e15, "1E+15", " 1E+15"},
      {-1.5e20, "-1.5E+20", "-1.5E+20"},
      {0.0001, "0.0001", " 0.0001"},
      {0.00001, "1E-05", " 1E-05"},
      {1.0 / 3, "0.333333333333333", " 0.333333333333333"},
      {2.0 / 3, "0.666666666666667", " 0.666666666666667"},
      {100, "100", " 100"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::NumberText(c.value), c.number_text) << c.value;
    EXPECT_EQ(vb::Str(c.value), c.str) << c.value;
  }
}

}  // namespace
