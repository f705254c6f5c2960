/*
 * Prepares a box of TxtValor for typing when it gains the focus and formats its amount again when
 * it loses it. Ascending code lists and two switches sort a box number into an Entrada and a
 * Salida; the focus handlers switch on these to choose a typing limit and a picture, and apply
 * both through Modelo. The exit step reads deductions with vb::Val, so it expects the bare digits
 * left by the entry step, not grouped text. MismoValor stands apart and compares two texts by the
 * value they would store.
 */
#include "edicion_casillas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "graba_casilla.h"
#include "reglas_casillas.h"
#include "teclas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

// Subtracted amounts that keep a blank on entry.
constexpr std::array kD1 = {105, 108, 123, 124, 125, 126, 128, 129, 131, 134, 136, 141, 143, 144, 150, 163, 303,
                            326, 328, 353, 355, 367, 376, 383, 386, 387, 422, 424, 462, 464, 467, 468, 469, 471,
                            472, 478, 480, 483, 485, 486, 489, 490, 493};
// Subtracted amounts that show their magnitude on entry, 0 for a blank.
constexpr std::array kD2 = {101, 107, 111, 127, 130, 138, 279};
// Subtracted amounts shown in parentheses on exit, "(0)" for a blank.
constexpr std::array kL2 = {127, 130, 131, 138, 227, 279};
// Subtracted amounts shown in parentheses on exit when not blank: D1 and D2 but L2.
constexpr auto kL1 = [] {
  // The 5 counts the codes of kL2 that also stand in kD1 or kD2: 127, 130, 131, 138 and 279, while
  // 227 is in neither. It must follow any change to that overlap: with too few slots the build
  // fails, and a spare slot would stay 0 and sort to the front.
  std::array<int, kD1.size() + kD2.size() - 5> l1{};
  std::size_t n = 0;
  for (int c : kD1)
    if (std::ranges::find(kL2, c) == kL2.end()) l1[n++] = c;
  for (int c : kD2)
    if (std::ranges::find(kL2, c) == kL2.end()) l1[n++] = c;
  std::ranges::sort(l1);
  return l1;
}();
// Text boxes, left as typed.
constexpr std::array kTexto = {201, 211, 212, 216, 222, 225};

template <std::size_t N>
constexpr bool Ascendente(const std::array<int, N>& a) {
  for (std::size_t i = 1; i < N; ++i)
    if (a[i - 1] >= a[i]) return false;
  return true;
}
// En uses a binary search, which could miss a code out of order, so the build stops on an unsorted
// or repeated code.
static_assert(Ascendente(kD1) && Ascendente(kD2) && Ascendente(kL2) && Ascendente(kL1) && Ascendente(kTexto));

template <std::size_t N>
bool En(const std::array<int, N>& a, int casilla) {
  return std::ranges::binary_search(a, casilla);
}

// The bare magnitude of an amount: "(1,234)" and "1,234" give "1234", a blank or no number "0".
std::string Magnitud(const std::string& texto, std::string_view picture) {
  // Format first turns "(1,234)" into "-1234", because Val alone stops at a parenthesis or a
  // comma; fabs then drops the sign.
  return vb::NumberText(std::fabs(vb::Val(vb::Format(std::string_view(texto), picture))));
}

bool EnBlanco(const std::string& texto) { return vb::Trim(texto).empty(); }

// An assisted box whose assistant is not built yet: only the assistant gives it its value, so
// entering and leaving it keep its text as it is (a blank would otherwise become "0", "(0)").
bool SinAsistente(const Modelo& m, int casilla) {
  return m.AsistenteDisponible && Asistida(casilla) && !m.AsistenteDisponible(casilla);
}

}  // namespace

std::span<const int> CasillasD1() { return kD1; }
std::span<const int> CasillasD2() { return kD2; }
std::span<const int> CasillasL1() { return kL1; }
std::span<const int> CasillasL2() { return kL2; }
std::span<const int> CasillasTexto() { return kTexto; }

Entrada EntradaDe(int casilla) {
  if (En(kD1, casilla)) return Entrada::Deduccion;
  if (En(kD2, casilla)) return Entrada::DeduccionSiempre;
  if (En(kTexto, casilla)) return Entrada::Texto;
  switch (casilla) {
    case 103: return Entrada::Casilla103;
    case 113: return Entrada::Casilla113;
    case 137: return Entrada::Casilla137;
    case 208: return Entrada::Casilla208;
    case 224: return Entrada::Casilla224;
    case 226: return Entrada::Documento226;
    case 228:
    case 238:
    case 275:
    case 276:
    case 277: return Entrada::DosDigitos;
    case 291: return Entrada::Casilla291;
    case 317: return Entrada::Casilla317;
    default: return Entrada::Importe;
  }
}

// The exit group is independent of the entry group. Box 131 is in kD1 and kL2: a blank stays blank
// on entry and leaves as "(0)". Box 101 is in kD2 and kL1: a blank becomes "0" on entry, so it too
// leaves as "(0)".
Salida SalidaDe(int casilla) {
  if (En(kL1, casilla)) return Salida::Deduccion;
  if (En(kL2, casilla)) return Salida::DeduccionSiempre;
  if (En(kTexto, casilla)) return Salida::SinCambio;
  switch (casilla) {
    case 208: return Salida::Casilla208;
    case 226: return Salida::Documento226;
    case 224:
    case 291: return Salida::SinCambio;
    default: return Salida::Importe;
  }
}

bool MismoValor(int casilla, std::string_view antes, std::string_view despues) {
  const std::string numero = CasillaTresCifras(casilla);
  auto a = ValorAlmacenado(numero, antes);
  auto b = ValorAlmacenado(numero, despues);
  const Entrada entrada = EntradaDe(casilla);
  // Box 123 gives "-1234" for "(1,234)" and "1234" for its entry text, equal once the sign goes.
  // Box 227 needs no case here, as ValorAlmacenado has already dropped its sign. Two blanks
  // compare equal as two empty optionals.
  if (a && b && (entrada == Entrada::Deduccion || entrada == Entrada::DeduccionSiempre)) {
    for (std::string* v : {&*a, &*b})
      if (v->starts_with('-')) v->erase(0, 1);
  }
  return a == b;
}

int LargoDocumento(const Modelo& m) {
  const double largo = vb::RoundHalfEven(vb::Val(vb::Mid(m.ComboTexto(Control::cboTipDocRepLegal), 68, 2)));
  return static_cast<int>(largo);
}

void TxtValor_GotFocus(Modelo& m, int casilla) {
  const Caja& caja = m.TxtValor(casilla);
  if (caja.locked || SinAsistente(m, casilla)) return;
  const std::string texto = caja.texto;
  if (!caja.enabled) {
    m.SetMaxLength(casilla, 13);
    m.SetTexto(casilla, vb::Format(std::string_view(texto), "#############"));
    return;
  }
  // The limit that stays for Texto and DeduccionSiempre, whose cases set none of their own.
  m.SetMaxLength(casilla, 12);
  const auto formatea = [&](int largo, std::string_view picture) {
    m.SetMaxLength(casilla, largo);
    m.SetTexto(casilla, vb::Format(std::string_view(texto), picture));
  };
  switch (EntradaDe(casilla)) {
    case Entrada::Deduccion: {
      const bool ancha = casilla == 328 || casilla == 383;
      const bool media = casilla == 105 || casilla == 108 || casilla == 128;
      m.SetMaxLength(casilla, ancha ? 19 : media ? 17 : 12);
      if (!EnBlanco(texto)) m.SetTexto(casilla, Magnitud(texto, "################"));
      break;
    }
    case Entrada::DeduccionSiempre: m.SetTexto(casilla, Magnitud(texto, "############")); break;
    case Entrada::Casilla103: formatea(15, kPicEntero); break;
    case Entrada::Casilla113: formatea(17, kPicEntero); break;
    case Entrada::Casilla137: m.SetMaxLength(casilla, 1); break;
    case Entrada::Casilla208: formatea(11, "########"); break;
    case Entrada::Casilla224: m.SetMaxLength(casilla, 10); break;
    case Entrada::Documento226: {
      // A length of 0 falls back to 8 here, while TxtValor_LostFocus passes the 0 on.
      const int largo = LargoDocumento(m);
      m.SetMaxLength(casilla, largo == 0 ? 8 : largo);
      break;
    }
    case Entrada::DosDigitos: formatea(2, "#0"); break;
    case Entrada::Casilla291: m.SetMaxLength(casilla, 6); break;
    case Entrada::Casilla317: m.SetMaxLength(casilla, 20); break;
    case Entrada::Texto: break;
    case Entrada::Importe: formatea(12, kPicEntero); break;
  }
}

void TxtValor_LostFocus(Modelo& m, int casilla) {
  const Caja& caja = m.TxtValor(casilla);
  if (caja.locked || SinAsistente(m, casilla)) return;
  const std::string texto = caja.texto;
  if (!caja.enabled) {
    m.SetMaxLength(casilla, 18);
    m.SetTexto(casilla, vb::Format(std::string_view(texto), kPicConSigno));
  } else {
    switch (SalidaDe(casilla)) {
      case Salida::Deduccion:
        // Twelve digits shown as "(123,456,789,012)" take 17 characters, so the limit must grow
        // beyond the 12 of entry. Box 486 gets 19 here although its entry limit is 12.
        m.SetMaxLength(casilla, casilla == 328 || casilla == 383 || casilla == 486 ? 19 : 17);
        if (!EnBlanco(texto)) m.SetTexto(casilla, vb::Format(vb::Val(texto), kPicDeduccion));
        break;
      case Salida::DeduccionSiempre:
        m.SetMaxLength(casilla, 17);
        // fabs matters for box 227: it enters as Importe, which keeps a minus sign, whereas the
        // other kL2 boxes enter as bare magnitudes.
        m.SetTexto(casilla, vb::Format(std::fabs(vb::Val(texto)), kPicDeduccion));
        break;
      case Salida::Casilla208:
        m.SetMaxLength(casilla, 11);
        m.SetTexto(casilla, vb::Format(std::string_view(texto), "########"));
        break;
      case Salida::Documento226: m.SetMaxLength(casilla, LargoDocumento(m)); break;
      case Salida::SinCambio: break;
      case Salida::Importe:
        // 17 is the length of the picture itself: fourteen digits and three commas.
        m.SetMaxLength(casilla, 17);
        m.SetTexto(casilla, vb::Format(std::string_view(texto), "#####,###,###,##0"));
        break;
    }
  }
  // Read again instead of using texto, which still holds the text from before the formatting;
  // boxes that kept their text are trimmed here too.
  m.SetTexto(casilla, vb::Trim(m.Texto(casilla)));
}

}  // namespace declaracion
