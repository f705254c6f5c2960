#include "cutilitario.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "modal_host.h"
#include "vb.h"

namespace {

constexpr int kBackspace = 8;
constexpr int kEnieUpper = 209;  // Ñ
constexpr int kEnieLower = 241;  // ñ

// Á É Í Ó Ú Ü á é í ó ú ü
constexpr std::array<int, 12> kAccentedVowels = {193, 201, 205, 211, 218, 220, 225, 233, 237, 243, 250, 252};

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsPlainLetter(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == kEnieUpper || c == kEnieLower;
}
bool IsAccentedVowel(int c) { return std::ranges::find(kAccentedVowels, c) != kAccentedVowels.end(); }
bool IsNameLetter(int c) { return IsPlainLetter(c) || IsAccentedVowel(c); }
bool IsCompanyPunctuation(int c) {
  return c > 0 && c < 128 && std::string_view(".,&-/").find(static_cast<char>(c)) != std::string_view::npos;
}
bool IsNamePunctuation(int c) {
  return c > 0 && c < 128 && std::string_view(".,&-'/()\"").find(static_cast<char>(c)) != std::string_view::npos;
}

// The plain capital of each Windows-1252 code from 192 (À) to 255 (ÿ), '_' where the code is
// no letter with a diacritic: Ñ and ñ are a letter of their own, Æ, Ð, Þ and ß have none.
constexpr std::string_view kPlainCapitals =
    "AAAAAA_CEEEEIIII__OOOOO_OUUUUY__"
    "AAAAAA_CEEEEIIII__OOOOO_OUUUUY_Y";
static_assert(kPlainCapitals.size() == 64);

// The plain capital of a letter with a diacritic, 0 for any other code.
int PlainCapital(int c) {
  switch (c) {
    case 138:  // Š
    case 154:  // š
      return 'S';
    case 142:  // Ž
    case 158:  // ž
      return 'Z';
    case 159:  // Ÿ
      return 'Y';
    default: break;
  }
  if (c < 192 || c > 255) return 0;
  const char plain = kPlainCapitals[static_cast<std::size_t>(c - 192)];
  return plain == '_' ? 0 : plain;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::ranges::all_of(s, [](char c) { return IsDigit(c); });
}

// Windows-1252 codes of a text, one per character; characters outside the code page count as "?".
std::string Codes(std::string_view text) { return vb::ToCp1252(text); }

// The modulus-11 check digit of a weighted sum: 11 - (sum mod 11), where 10 gives 0 and 11 gives 1.
int CheckOfSum(int sum) {
  const int check = 11 - sum % 11;
  return check == 10 ? 0 : check == 11 ? 1 : check;
}

// Modulus-11 check with weights 2,3,4,5,6,7 repeating from the rightmost value.
template <typename ValueOf>
int Modulus11(std::string_view s, ValueOf value_of) {
  int sum = 0;
  int weight = 2;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    sum = (sum + value_of(static_cast<unsigned char>(*it)) * weight) % 11;  // kept small for long texts
    weight = weight == 7 ? 2 : weight + 1;
  }
  return CheckOfSum(sum);
}

int DigitValue(unsigned char c) { return c - '0'; }

// The first `width` characters of `text`, filled up to `width` with `fill` on one side.
std::string Fit(std::string_view text, int width, std::string_view fill, bool fill_in_front) {
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t len = vb::Len(text);
  if (len >= w) return vb::Left(text, w);
  std::string padding;
  for (std::size_t i = len; i < w; ++i) padding += fill;
  return fill_in_front ? padding + std::string(text) : std::string(text) + padding;
}

}  // namespace

bool cUtilitario::VerificaArchivo(std::string_view path) const {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

bool cUtilitario::ValidaRuc(std::string_view ruc) const {
  static constexpr std::array<int, 10> kWeights = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  if (ruc.size() != 11 || !AllDigits(ruc)) return false;
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size(); ++i) sum += (ruc[i] - '0') * kWeights[i];
  return ruc[10] - '0' == CheckOfSum(sum);
}

std::string cUtilitario::DigitoChequeo(std::string_view text) const {
  const int check = Modulus11(Codes(text), [](unsigned char code) { return static_cast<int>(code); });
  return std::string(text) + static_cast<char>('0' + check);
}

std::string cUtilitario::JustificaIzq(std::string_view text, int width) const { return Fit(text, width, " ", false); }

std::string cUtilitario::JustificaDer(std::string_view text, int width) const { return Fit(text, width, " ", true); }

std::string cUtilitario::RellenaTexto(std::string_view text, int width, std::string_view fill) const {
  const std::string first = vb::Left(fill, 1);
  return Fit(text, width, first.empty() ? std::string_view(" ") : std::string_view(first), false);
}

bool cUtilitario::ValidaFechaRango(std::string_view date, std::string_view lower, std::string_view upper) const {
  const auto d = vb::ParseDmy(date);
  const auto lo = vb::ParseDmy(lower);
  const auto hi = vb::ParseDmy(upper);
  return d && lo && hi && *lo <= *d && *d <= *hi;
}

bool cUtilitario::EsNumerico(std::string_view text, int, int, int) const { return AllDigits(text); }

bool cUtilitario::EsAlfanumerico(std::string_view text, int, int) const {
  const std::string codes = Codes(text);
  return !codes.empty() && std::ranges::all_of(codes, [](char c) {
    const int code = static_cast<unsigned char>(c);
    return IsPlainLetter(code) || IsDigit(code);
  });
}

bool cUtilitario::ValidaNombre(std::string_view text, bool) const {
  const std::string codes = Codes(text);
  bool has_letter = false;
  for (const char byte : codes) {
    const int c = static_cast<unsigned char>(byte);
    if (IsNameLetter(c))
      has_letter = true;
    else if (!IsDigit(c) && c != ' ' && !IsNamePunctuation(c))
      return false;
  }
  return has_letter;
}

bool cUtilitario::ValidaNumeroOrden(std::string_view control, std::string_view part1, std::string_view part2) const {
  const std::string control_digits = vb::Trim(control);
  if (!AllDigits(control_digits)) return false;
  if (part1.size() < 2 || part1.size() > 12 || !AllDigits(part1)) return false;
  if (!part2.empty() && !AllDigits(part2)) return false;
  const std::string checked = control_digits + std::string(part1.substr(0, part1.size() - 1));
  return part1.back() - '0' == Modulus11(checked, DigitValue);
}

int cUtilitario::FiltraNumerico(int key, bool decimals, bool, bool) const {
  if (IsDigit(key) || key == kBackspace) return key;
  if (key == '.' && decimals) return key;
  return 0;
}

int cUtilitario::TeclaAlfanumerica(int key, bool, bool) const {
  return IsPlainLetter(key) || IsDigit(key) || key == kBackspace ? key : 0;
}

bool cUtilitario::TeclaLetra(int key, bool person) const {
  if (IsNameLetter(key) || key == ' ' || key == '\'' || key == kBackspace) return true;
  // Business names are typed in the person's boxes too: "S.A.", "E.I.R.L.", "HNOS. & CIA.",
  // "2000-1 S/N".
  if (IsDigit(key) || IsCompanyPunctuation(key)) return true;
  if (person) return false;
  return IsNamePunctuation(key) || key == '@' || key == '_';
}

int cUtilitario::FiltraTecla(int key) const {
  if (const int plain = PlainCapital(key)) return plain;
  const std::string ch = vb::Chr(key);
  if (ch.empty()) return key;
  return vb::Asc(vb::UCase(ch));
}

void cUtilitario::MuestraMensaje(std::string_view message, std::string_view title, int, int, int) const {
  ui::MsgBox(message, ui::vbCritical, title);
}

bool cUtilitario::PermiteProceso() const { return true; }
