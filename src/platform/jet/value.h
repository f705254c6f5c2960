// A field or parameter value as the original data objects handle it: Null, a whole number,
// a fractional number, a text, a date or a true/false flag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "vb.h"

namespace jet {

struct Null {
  friend bool operator==(Null, Null) = default;
};

class Value {
 public:
  using Storage = std::variant<Null, std::int64_t, double, std::string, vb::Date, bool>;

  Value() = default;
  Value(Null) {}
  Value(int v) : v_(static_cast<std::int64_t>(v)) {}
  Value(long v) : v_(static_cast<std::int64_t>(v)) {}
  Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
  Value(double v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(std::string_view v) : v_(std::string(v)) {}
  Value(const char* v) : v_(std::string(v)) {}
  Value(vb::Date v) : v_(v) {}
  Value(bool v) : v_(v) {}

  bool isNull() const { return std::holds_alternative<Null>(v_); }
  bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
  bool isDouble() const { return std::holds_alternative<double>(v_); }
  bool isNumber() const { return isInteger() || isDouble(); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isDate() const { return std::holds_alternative<vb::Date>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }

  const Storage& storage() const { return v_; }

  // Text as the original's conversion to String gives it: numbers in decimal, dates as
  // "dd/mm/yyyy" (with the time when there is one), True/False as "Verdadero"/"Falso", Null "".
  std::string toText() const;
  // Numeric value: numbers as they are, numeric texts read (Val), dates as day serials,
  // True -1, Null and other texts 0.
  double toDouble() const;
  std::int64_t toInt() const;

  const std::string& text() const { return std::get<std::string>(v_); }
  // Makes the value the text `t`, reusing the room of the text it held (a value filled again
  // and again, as a function's arguments are for each row, then seldom allocates).
  void SetText(std::string_view t) {
    if (auto* s = std::get_if<std::string>(&v_)) s->assign(t);
    else v_ = std::string(t);
  }
  const vb::Date& date() const { return std::get<vb::Date>(v_); }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  Storage v_;
};

}  // namespace jet
