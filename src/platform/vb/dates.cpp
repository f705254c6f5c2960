/*
 * Converts dates between text and the fields of a Date: typed day/month/year text, the stored
 * year-month-day form, and pictures for display. Both parsers walk the text with one position that
 * ReadNumber and Expect move forward, and stop at the first mismatch. Neither returns a Date
 * before IsValidDate has accepted its year, month and day together. ToStored and FormatDate check
 * nothing and write the fields as given.
 */
#include <cstdio>

#include "vb.h"

namespace vb {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads between `min` and `max` digits at `pos`; nullopt when fewer than `min`.
std::optional<int> ReadNumber(std::string_view s, std::size_t& pos, std::size_t min, std::size_t max) {
  int value = 0;
  std::size_t count = 0;
  while (count < max && pos < s.size() && IsDigit(s[pos])) {
    value = value * 10 + (s[pos++] - '0');
    ++count;
  }
  if (count < min) return std::nullopt;
  return value;
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

bool IsValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string Padded(int value, int width) {
  if (value >= 0) {  // the usual case, written by hand: this runs for every date read or written
    std::string out;
    // Zero yields no digits in this loop, so the filling below supplies them all: 0 in width 2
    // gives "00". A value longer than the width keeps all its digits.
    for (; value > 0; value /= 10) out.insert(out.begin(), static_cast<char>('0' + value % 10));
    if (out.size() < static_cast<std::size_t>(width)) out.insert(0, static_cast<std::size_t>(width) - out.size(), '0');
    return out;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

bool IsValidDate(int year, int month, int day) {
  // The month must be in range before it indexes kDays below.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap only when divisible by 400: 2000 has a 29 February, 1900 has not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= last;
}

std::optional<Date> ParseDmy(std::string_view s) {
  std::size_t pos = 0;
  const auto day = ReadNumber(s, pos, 1, 2);
  if (!day || !Expect(s, pos, '/')) return std::nullopt;
  const auto month = ReadNumber(s, pos, 1, 2);
  if (!month || !Expect(s, pos, '/')) return std::nullopt;
  const auto year = ReadNumber(s, pos, 4, 4);
  // ReadNumber stops after four year digits, so "1/2/20245" leaves a 5 over and the end check
  // rejects it.
  if (!year || pos != s.size() || !IsValidDate(*year, *month, *day)) return std::nullopt;
  Date d;
  d.year = *year;
  d.month = *month;
  d.day = *day;
  return d;
}

std::string ToStored(const Date& d) {
  // Fixed widths are what ParseStored demands, and with the largest unit first the texts of years
  // up to 9999 sort in date order.
  return Padded(d.year, 4) + "-" + Padded(d.month, 2) + "-" + Padded(d.day, 2) + " " + Padded(d.hour, 2) + ":" +
         Padded(d.minute, 2) + ":" + Padded(d.second, 2);
}

std::optional<Date> ParseStored(std::string_view s) {
  std::size_t pos = 0;
  const auto year = ReadNumber(s, pos, 4, 4);
  if (!year || !Expect(s, pos, '-')) return std::nullopt;
  const auto month = ReadNumber(s, pos, 2, 2);
  if (!month || !Expect(s, pos, '-')) return std::nullopt;
  const auto day = ReadNumber(s, pos, 2, 2);
  if (!day || !IsValidDate(*year, *month, *day)) return std::nullopt;
  Date d;
  d.year = *year;
  d.month = *month;
  d.day = *day;
  // A date alone is complete; anything after the day must be a full time, so "2024-02-01 10:30" is
  // refused.
  if (pos == s.size()) return d;

  if (!Expect(s, pos, ' ')) return std::nullopt;
  const auto hour = ReadNumber(s, pos, 2, 2);
  if (!hour || !Expect(s, pos, ':')) return std::nullopt;
  const auto minute = ReadNumber(s, pos, 2, 2);
  if (!minute || !Expect(s, pos, ':')) return std::nullopt;
  const auto second = ReadNumber(s, pos, 2, 2);
  if (!second || pos != s.size() || !IsValidTime(*hour, *minute, *second)) return std::nullopt;
  d.hour = *hour;
  d.minute = *minute;
  d.second = *second;
  return d;
}

std::string FormatDate(const Date& d, std::string_view picture) {
  std::string out;
  for (std::size_t pos = 0; pos < picture.size();) {
    const char c = Lower(picture[pos]);
    // Longer runs are used up in pieces: for day 5, "ddd" gives "05" and then "5".
    std::size_t run = 0;
    while (pos + run < picture.size() && Lower(picture[pos + run]) == c) ++run;

    int value = 0;
    switch (c) {
      case 'd': value = d.day; break;
      case 'm': value = d.month; break;
      case 'h': value = d.hour; break;
      case 'n': value = d.minute; break;
      case 's': value = d.second; break;
      case 'y':
        if (run >= 4) {
          out += Padded(d.year, 4);
          pos += 4;
        } else if (run >= 2) {
          out += Padded(d.year % 100, 2);
          pos += 2;
        } else {
          out += picture[pos++];
        }
        continue;
      case '\\':
        // The character after a backslash is copied even if it is a picture letter; a backslash at
        // the very end adds nothing.
        if (pos + 1 < picture.size()) out += picture[pos + 1];
        pos += 2;
        continue;
      default:
        out += picture[pos++];
        continue;
    }
    // d, m, h, n, s: one letter without a leading zero, two with.
    const bool two = run >= 2;
    out += two ? Padded(value, 2) : std::to_string(value);
    pos += two ? 2 : 1;
  }
  return out;
}

}  // namespace vb
