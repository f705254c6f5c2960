/*
 * Reads today's date, compares and reformats dates, checks e-mail addresses and finds the last
 * position of a character. The functions stand alone, except that Hoy reads the gfReloj that
 * FijaReloj sets and FechaNoPosterior takes its today from Hoy. Input that fails a check shows in
 * the result: false, 0 or the text unchanged.
 */
#include "validaciones.h"

#include <algorithm>
#include <ctime>

#include "shared_state.h"

namespace {

vb::Date HoySistema() {
  const std::time_t ahora = std::time(nullptr);
  std::tm local{};
  localtime_r(&ahora, &local);
  // std::tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
  return vb::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool EsLetra(char c) { return c >= 'a' && c <= 'z'; }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsSigno(char c) { return c == '_' || c == '-' || c == '.' || c == '@'; }

}  // namespace

namespace validaciones {

vb::Date Hoy() { return gfReloj ? gfReloj() : HoySistema(); }

void FijaReloj(Reloj reloj) { gfReloj = reloj; }

bool FechaNoPosterior(std::string_view fecha) {
  const vb::Date hoy = Hoy();
  // The most significant part comes first, so the first difference decides. With today 15/03/2024,
  // "20/02/2024" has equal years and then 2 < 3, which gives true before 20 is ever set against
  // 15.
  const double partes[][2] = {
      {vb::Val(vb::Right(fecha, 4)), static_cast<double>(hoy.year)},
      {vb::Val(vb::Mid(fecha, 4, 2)), static_cast<double>(hoy.month)},
      {vb::Val(vb::Left(fecha, 2)), static_cast<double>(hoy.day)},
  };
  for (const auto& [dato, actual] : partes) {
    if (dato != actual) return dato < actual;
  }
  return true;
}

std::string SumaContador(int& contador, int incremento) {
  contador += incremento;
  return std::to_string(contador);
}

std::string FechaDeTexto(std::string_view texto) {
  const std::string_view fecha = texto.substr(0, 8);
  // substr also accepts a shorter text, hence the size test. Nothing past the eighth character is
  // looked at: "20240229xyz" gives "29/02/2024".
  if (fecha.size() < 8 || !std::ranges::all_of(fecha, EsDigito)) return std::string(texto);
  const std::string_view anio = fecha.substr(0, 4), mes = fecha.substr(4, 2), dia = fecha.substr(6, 2);
  if (!vb::IsValidDate(static_cast<int>(vb::Val(anio)), static_cast<int>(vb::Val(mes)), static_cast<int>(vb::Val(dia))))
    return std::string(texto);
  return std::string(dia) + "/" + std::string(mes) + "/" + std::string(anio);
}

bool CorreoValido(std::string_view correo) {
  const std::string texto = vb::LCase(vb::Trim(correo));
  if (texto.empty()) return false;
  bool trasSigno = true;  // the address may not start with a sign either
  for (const char c : texto) {
    if (EsSigno(c)) {
      if (trasSigno) return false;
      trasSigno = true;
    } else if (EsLetra(c) || EsDigito(c)) {
      trasSigno = false;
    } else {
      return false;  // blank, accented letter, ñ or any other character
    }
  }
  const std::size_t arroba = texto.find('@');
  if (arroba == std::string::npos || texto.find('@', arroba + 1) != std::string::npos) return false;
  const std::string_view dominio = std::string_view(texto).substr(arroba + 1);
  if (!std::ranges::all_of(dominio, [](char c) { return EsLetra(c) || c == '.' || c == '-'; })) return false;
  const std::size_t ultimoPunto = dominio.rfind('.');
  if (ultimoPunto == std::string_view::npos) return false;  // no dot after the at sign
  const std::size_t finales = dominio.size() - ultimoPunto - 1;
  if (finales < 2 || finales > 3) return false;
  std::size_t inicioEtiqueta = 0;
  // Measures the labels that end in a dot; the last one was measured above. In "a.com" the first
  // dot is at 1, and 1 - 0 is under 2, so the address is refused.
  for (std::size_t punto = dominio.find('.'); punto != std::string_view::npos; punto = dominio.find('.', punto + 1)) {
    if (punto - inicioEtiqueta < 2) return false;
    inicioEtiqueta = punto + 1;
  }
  return true;
}

int UltimaPosicion(std::string_view texto, std::string_view caracter) {
  if (vb::Len(caracter) != 1) return 0;
  const std::size_t donde = texto.rfind(caracter);
  if (donde == std::string_view::npos) return 0;
  // rfind gives an offset in char units; vb::Len of the text before it turns that into a count of
  // characters, and 1 is added because positions start at 1.
  return static_cast<int>(vb::Len(texto.substr(0, donde))) + 1;
}

}  // namespace validaciones
