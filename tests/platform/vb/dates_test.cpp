/*
 * Checks the date side of vb: which dates exist, the day-first text that ParseDmy reads, the
 * year-first text that ToStored writes and ParseStored reads back, and the pictures of FormatDate.
 * Both parsers answer a malformed or impossible date with an empty optional and never shift it to
 * a neighbouring day. D builds the expected dates.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vb.h"

namespace {

// Without a time the date is midnight, so comparing a date-only text with D also checks that the
// parser left the time at zero.
vb::Date D(int y, int m, int d, int h = 0, int n = 0, int s = 0) { return {y, m, d, h, n, s}; }

TEST(VbDates, ValidDatesFollowTheGregorianCalendar) {
  struct Case {
    int y, m, d;
    bool valid;
  };
  // 1900 and 2100 divide by 100 but not by 400 and have no 29 February; 2000 has one. Year 0 and
  // year 10000 lie just outside the accepted range.
  const std::vector<Case> cases = {
      {2009, 1, 5, true},   {2009, 12, 31, true}, {2009, 2, 28, true},  {2009, 2, 29, false},
      {2008, 2, 29, true},  {1900, 2, 29, false}, {2000, 2, 29, true},  {2100, 2, 29, false},
      {2009, 4, 30, true},  {2009, 4, 31, false}, {2009, 0, 1, false},  {2009, 13, 1, false},
      {2009, 1, 0, false},  {2009, 1, 32, false}, {0, 1, 1, false},     {9999, 12, 31, true},
      {10000, 1, 1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::IsValidDate(c.y, c.m, c.d), c.valid) << c.y << "-" << c.m << "-" << c.d;
}

TEST(VbDates, ParseDmyReadsDayFirst) {
  // Day and month take one or two digits, the year exactly four. "29/02/2009" has the right shape
  // and fails on the calendar, "005/1/2009" on its shape.
  const std::vector<std::pair<std::string, std::optional<vb::Date>>> cases = {
      {"5/1/2009", D(2009, 1, 5)},
      {"05/01/2009", D(2009, 1, 5)},
      {"31/12/2009", D(2009, 12, 31)},
      {"29/02/2008", D(2008, 2, 29)},
      {"29/02/2009", std::nullopt},
      {"31/02/2009", std::nullopt},
      {"1/13/2009", std::nullopt},
      {"", std::nullopt},
      {"5/1/09", std::nullopt},
      {"5/1/20091", std::nullopt},
      {"005/1/2009", std::nullopt},
      {"5-1-2009", std::nullopt},
      {"5/1/2009x", std::nullopt},
      {"a/1/2009", std::nullopt},
      {"5//2009", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(vb::ParseDmy(text), expected) << '"' << text << '"';
}

TEST(VbDates, StoredFormRoundTrips) {
  EXPECT_EQ(vb::ToStored(D(2009, 1, 5)), "2009-01-05 00:00:00");
  EXPECT_EQ(vb::ToStored(D(2010, 11, 30, 7, 8, 9)), "2010-11-30 07:08:09");
  for (const auto& d : {D(2009, 1, 5), D(2010, 11, 30, 23, 59, 59), D(2000, 2, 29, 12, 0, 1)})
    EXPECT_EQ(vb::ParseStored(vb::ToStored(d)), d);

  // Widths are fixed here, unlike in ParseDmy: "2009-1-5" is refused. The time is either left out
  // or complete, after a single blank.
  const std::vector<std::pair<std::string, std::optional<vb::Date>>> cases = {
      {"2009-01-05", D(2009, 1, 5)},
      {"2009-01-05 13:45:10", D(2009, 1, 5, 13, 45, 10)},
      {"2009-02-30", std::nullopt},
      {"2009-1-5", std::nullopt},
      {"2009-01-05 24:00:00", std::nullopt},
      {"2009-01-05 10:60:00", std::nullopt},
      {"2009-01-05 10:00", std::nullopt},
      {"2009-01-05T10:00:00", std::nullopt},
      {"2009-01-05 10:00:00 ", std::nullopt},
      {"05/01/2009", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(vb::ParseStored(text), expected) << '"' << text << '"';
}

TEST(VbDates, FormatDatePictures) {
  const vb::Date d = D(2009, 1, 5, 7, 8, 9);
  // The month is m and the minute n; a doubled letter pads with a zero. A backslash takes the next
  // character literally, so the d and a of "día" are not read as picture letters.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"dd/mm/yyyy", "05/01/2009"},
      {"yyyymmdd", "20090105"},
      {"ddmmyyyy", "05012009"},
      {"d/m/yy", "5/1/09"},
      {"hh:nn:ss", "07:08:09"},
      {"h:n:s", "7:8:9"},
      {"DD-MM-YYYY", "05-01-2009"},
      {"yyyy-mm-dd hh:nn", "2009-01-05 07:08"},
      {"\\d\\í\\a d", "día 5"},
      {"", ""},
  };
  for (const auto& [picture, expected] : cases) EXPECT_EQ(vb::FormatDate(d, picture), expected) << picture;
  EXPECT_EQ(vb::FormatDate(D(2010, 12, 31, 23, 59, 58), "dd/mm/yyyy hh:nn:ss"), "31/12/2010 23:59:58");
}

}  // namespace
