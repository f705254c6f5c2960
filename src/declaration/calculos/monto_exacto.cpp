/*
 * Turns stored amount texts into a pair of 128-bit integers, whole units and a fraction in steps
 * of 10^-19, and turns that pair back into text. A text goes through a quick single pass first and
 * falls to a general reading only when it holds blanks, an exponent or an ampersand prefix. Both
 * readings build the magnitude and negate it at the end. Negation, addition and printing rely on
 * the fraction staying non-negative and below one, so a negative amount borrows from its whole
 * units.
 */
#include "monto_exacto.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "vb.h"

namespace declaracion {
namespace {

constexpr int kDecimales = 19;
constexpr int kMaxEnteros = 30;

// 10^0 to 10^38.
const std::array<__int128, 39>& Potencias() {
  // Built on first use, so the initializer of kUno below can already call it; 10^38 is the largest
  // power of ten a signed 128-bit integer holds.
  static const std::array<__int128, 39> kPotencias = [] {
    std::array<__int128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  return kPotencias;
}
__int128 Potencia10(int n) { return Potencias()[static_cast<std::size_t>(n)]; }

const __int128 kUno = Potencia10(kDecimales);

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsBlancoDeVal(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Cifras(__int128 n) {  // n >= 0
  if (n == 0) return "0";
  std::string s;
  for (; n > 0; n /= 10) s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
  return s;
}

[[noreturn]] void Desborde() { throw std::overflow_error("Desbordamiento"); }

}  // namespace

MontoExacto MontoExacto::DeTexto(std::string_view texto) {
  // The usual text, digits with at most one point and no exponent, in one pass.
  {
    std::size_t pos = 0;
    while (pos < texto.size() && EsBlancoDeVal(texto[pos])) ++pos;
    bool negativo = false;
    if (pos < texto.size() && (texto[pos] == '+' || texto[pos] == '-')) negativo = texto[pos++] == '-';
    MontoExacto m;
    int enteras = 0, decimales = 0;
    bool punto = false, simple = true;
    for (; pos < texto.size(); ++pos) {
      const char c = texto[pos];
      if (EsDigito(c)) {
        if (!punto) {
          // Leading zeros are not counted, so a long zero-padded text does not reach the limit.
          if (enteras > 0 || c != '0') ++enteras;
          if (enteras > kMaxEnteros) Desborde();
          m.unidades_ = m.unidades_ * 10 + (c - '0');
        } else if (decimales < kDecimales) {
          m.fraccion_ = m.fraccion_ * 10 + (c - '0');
          ++decimales;
        }
      } else if (c == '.' && !punto) {
        punto = true;
      } else if (EsBlancoDeVal(c)) {
        simple = false;  // blanks inside a number: the general reading
        break;
      } else {
        // Any other character ends the number and what was read so far stands: "12abc" gives 12.
        simple = c != 'e' && c != 'E' && c != 'd' && c != 'D' && c != '&';
        break;
      }
    }
    if (simple) {
      // Scales the decimals read to 19 places: "12.5" has read 5 with one decimal, which becomes 5
      // * 10^18.
      m.fraccion_ *= Potencia10(kDecimales - decimales);
      if (negativo) m.Niega();
      return m;
    }
  }
  std::string t;
  t.reserve(texto.size());
  for (const char c : texto)
    if (!EsBlancoDeVal(c)) t += c;
  // "&H" and "&O" numbers are whole: Val reads them exactly.
  if (!t.empty() && t[0] == '&') return DeUnidades(vb::Val(t));

  std::size_t pos = 0;
  bool negativo = false;
  if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) negativo = t[pos++] == '-';
  std::string cifras;  // every digit, the point left out
  int enteras = 0;     // how many of them stand before the point
  while (pos < t.size() && EsDigito(t[pos])) cifras += t[pos++];
  enteras = static_cast<int>(cifras.size());
  if (pos < t.size() && t[pos] == '.') {
    ++pos;
    while (pos < t.size() && EsDigito(t[pos])) cifras += t[pos++];
  }
  if (cifras.empty()) return {};
  if (pos < t.size() && (t[pos] == 'e' || t[pos] == 'E' || t[pos] == 'd' || t[pos] == 'D')) {
    std::size_t p = pos + 1;
    bool expNegativo = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) expNegativo = t[p++] == '-';
    // The cap at 100000 keeps a long run of exponent digits from overflowing.
    long exponente = 0;
    while (p < t.size() && EsDigito(t[p])) exponente = std::min(exponente * 10 + (t[p++] - '0'), 100000L);
    // The exponent only moves the point: "1.5e2" has digits "15" and one whole digit, which
    // becomes three, so the places below are hundreds and tens: 150.
    enteras += static_cast<int>(expNegativo ? -exponente : exponente);
  }
  // Leading zeros do not count towards the whole digits.
  std::size_t primera = cifras.find_first_not_of('0');
  // Zero with any exponent is 0, so this test comes before the overflow check.
  if (primera == std::string::npos) return {};
  if (enteras - static_cast<int>(primera) > kMaxEnteros) Desborde();

  MontoExacto m;
  for (int i = 0; i < static_cast<int>(cifras.size()); ++i) {
    const int digito = cifras[static_cast<std::size_t>(i)] - '0';
    const int lugar = enteras - 1 - i;  // 0 units, -1 tenths ...
    if (lugar >= 0) m.unidades_ += digito * Potencia10(lugar);
    else if (-lugar <= kDecimales) m.fraccion_ += digito * Potencia10(kDecimales + lugar);
  }
  if (negativo) m.Niega();
  return m;
}

MontoExacto MontoExacto::DeUnidades(double unidades) {
  const double entero = std::round(unidades);
  // Infinities and NaN are refused too, since converting them to an integer is undefined.
  if (!std::isfinite(entero) || std::fabs(entero) >= 1e30) Desborde();
  MontoExacto m;
  m.unidades_ = static_cast<__int128>(entero);
  return m;
}

void MontoExacto::Niega() {
  unidades_ = -unidades_;
  // 12.25 becomes -13 units plus 0.75. With a zero fraction there is nothing to borrow, and
  // borrowing would leave a fraction of exactly one, outside its range.
  if (fraccion_ != 0) {
    unidades_ -= 1;
    fraccion_ = kUno - fraccion_;
  }
}

MontoExacto& MontoExacto::operator+=(const MontoExacto& otro) {
  unidades_ += otro.unidades_;
  fraccion_ += otro.fraccion_;
  // Two fractions below one add up to less than two, so a single carry is enough. It also holds
  // across signs: -0.5 (-1 and 0.5) plus 0.75 gives -1 and 1.25, carried to 0 and 0.25.
  if (fraccion_ >= kUno) {
    fraccion_ -= kUno;
    unidades_ += 1;
  }
  return *this;
}

std::string MontoExacto::Texto() const {
  const bool negativo = unidades_ < 0;
  __int128 enteros = unidades_;
  __int128 fraccion = fraccion_;
  if (negativo) {
    enteros = -enteros;
    // Undoes the borrow to get the magnitude: -0.5 is held as -1 and 0.5, and prints from 0 and
    // 0.5.
    if (fraccion != 0) {
      enteros -= 1;
      fraccion = kUno - fraccion;
    }
  }
  std::string texto = (negativo ? "-" : "") + Cifras(enteros);
  if (fraccion != 0) {
    std::string decimales = Cifras(fraccion);
    // Restores the zeros after the point that the integer lost: 0.05 is held as 5 * 10^17, 18
    // digits, and without the padding would print as 0.5.
    decimales.insert(0, static_cast<std::size_t>(kDecimales) - decimales.size(), '0');
    decimales.erase(decimales.find_last_not_of('0') + 1);
    texto += "." + decimales;
  }
  return texto;
}

}  // namespace declaracion
