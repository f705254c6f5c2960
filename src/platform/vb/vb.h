// The string, number and date functions of the original runtime that the program's rules are
// written in. Texts are UTF-8; "characters" are Unicode code points, as the original's were
// characters of the Windows-1252 code page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

// ---- Strings ----------------------------------------------------------------------------
// Trim, LTrim and RTrim remove blanks (character 32) only, as the original did.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
// Number of characters.
std::size_t Len(std::string_view s);
// Mid(s, start[, length]): start counts from 1; a start past the end gives "".
std::string Mid(std::string_view s, std::size_t start);
std::string Mid(std::string_view s, std::size_t start, std::size_t length);
std::string Left(std::string_view s, std::size_t length);
std::string Right(std::string_view s, std::size_t length);
// Upper and lower case of the Windows-1252 letters (ñ <-> Ñ, á <-> Á, ...).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
std::string Space(std::size_t n);

// ---- Windows-1252 -----------------------------------------------------------------------
// Code of the first character in Windows-1252 ("Ñ" is 209, "–" is 150); -1 for an empty text
// or a character the code page does not have.
int Asc(std::string_view s);
// The character of a Windows-1252 code (0..255) as UTF-8; "" for the five unassigned codes.
std::string Chr(int code);
// Whole-text conversions. Characters outside the code page become '?'.
std::string ToCp1252(std::string_view utf8);
std::string FromCp1252(std::string_view bytes);

// ---- Numbers ----------------------------------------------------------------------------
// Val: skips leading blanks, tabs and line feeds, ignores blanks inside the number, reads an
// optional sign, digits, one ".", an exponent (E or D) and the prefixes &H / &O; stops at the
// first character that does not fit. Val(" 12abc") = 12, Val("1,234") = 1, Val("") = 0.
double Val(std::string_view s);

// True when the text, trimmed, is a number: optional sign, digits with an optional "." part,
// optional exponent; at least one digit. Grouping commas are accepted when they group by three.
bool IsNumeric(std::string_view s);

// Text-to-number conversion as Format and CDbl see a text: IsNumeric texts only (grouping
// commas dropped), else nullopt.
std::optional<double> ToNumber(std::string_view s);

// Rounding of the original's Format and CLng-free rules: half away from zero.
double RoundHalfAwayFromZero(double v, int decimals = 0);
// Rounding of CLng/CInt and of Currency arithmetic: half to even.
double RoundHalfEven(double v, int decimals = 0);

// Str(n): a leading blank for a non-negative number, "-" otherwise; whole numbers without
// a decimal point. CStr-like text without the leading blank: NumberText.
std::string Str(double v);
std::string NumberText(double v);

// Format(number, picture) for number pictures: up to three sections separated by ";"
// (positive; negative; zero), "0" and "#" digit placeholders, "," grouping by three, "."
// decimal point, literal characters (parentheses, "-", blanks, quoted text) kept in place.
// Rounds half away from zero. A zero under an all-"#" picture gives "" (no digits at all).
std::string Format(double v, std::string_view picture);
// Format(text, picture): a numeric text (IsNumeric) is formatted as its number; any other
// text, the empty text included, comes back unchanged.
std::string Format(std::string_view text, std::string_view picture);

// ---- Dates ------------------------------------------------------------------------------
struct Date {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};
bool IsValidDate(int year, int month, int day);
// "dd/mm/yyyy" (day and month of one or two digits, year of four); nullopt when not a date.
std::optional<Date> ParseDmy(std::string_view s);
// The stored form: "yyyy-mm-dd hh:nn:ss". ParseStored reads it back (also "yyyy-mm-dd").
std::string ToStored(const Date& d);
std::optional<Date> ParseStored(std::string_view s);
// Format(date, picture) for date pictures made of d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss
// and literal characters ("/", "-", ":", blanks): "dd/mm/yyyy", "yyyymmdd", "ddmmyyyy".
std::string FormatDate(const Date& d, std::string_view picture);

}  // namespace vb
