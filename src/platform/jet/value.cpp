#include "value.h"

#include <cmath>

namespace jet {
namespace {

// Days from 1899-12-30 (the original's day 0) to the given date.
double DaySerial(const vb::Date& d) {
  // Counts days from 1970-01-01. Years start in March, so the leap day comes last and January and
  // February belong to the year before: 1 March has doy 0, 1 January 306.
  auto days_from_civil = [](long y, unsigned m, unsigned dd) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
  };
  const long base = days_from_civil(1899, 12, 30);
  const long day = days_from_civil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
  // The time is added as a fraction of a day: 1900-01-01 12:00 gives 2 + 43200 / 86400 = 2.5.
  return static_cast<double>(day - base) + (d.hour * 3600 + d.minute * 60 + d.second) / 86400.0;
}

}  // namespace

std::string Value::toText() const {
  struct Visitor {
    std::string operator()(Null) const { return {}; }
    std::string operator()(std::int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return vb::NumberText(v); }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const vb::Date& d) const {
      std::string s = vb::FormatDate(d, "dd/mm/yyyy");
      if (d.hour || d.minute || d.second) s += " " + vb::FormatDate(d, "hh:nn:ss");
      return s;
    }
    std::string operator()(bool v) const { return v ? "Verdadero" : "Falso"; }
  };
  return std::visit(Visitor{}, v_);
}

double Value::toDouble() const {
  struct Visitor {
    double operator()(Null) const { return 0; }
    double operator()(std::int64_t v) const { return static_cast<double>(v); }
    double operator()(double v) const { return v; }
    double operator()(const std::string& v) const { return vb::Val(v); }
    double operator()(const vb::Date& d) const { return DaySerial(d); }
    double operator()(bool v) const { return v ? -1 : 0; }
  };
  return std::visit(Visitor{}, v_);
}

std::int64_t Value::toInt() const {
  // Skips the double, which is exact only up to 2^53. Below, halves go to the even neighbour: 2.5
  // gives 2, 3.5 gives 4.
  if (isInteger()) return std::get<std::int64_t>(v_);
  return static_cast<std::int64_t>(vb::RoundHalfEven(toDouble()));
}

}  // namespace jet
