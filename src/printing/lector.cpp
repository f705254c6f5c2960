/*
 * Turns a report page file back into a Documento. LeeArchivo takes the bytes, LeeBytes converts
 * them to UTF-8 and cuts them into lines, and LeeLinea recognises each line by its first word,
 * reads its fields or tag value and adds the item or step. A line is added whole or not at all:
 * its fields are checked first, and LeeBytes goes on past a line that LeeLinea refuses.
 */
#include "lector.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "textfile.h"
#include "vb.h"

namespace printing {
namespace {

struct Palabra {
  std::string_view palabra;
  std::size_t resto = 0;  // where the fields or the tag's value begin
};

// The word ends at the first of three marks: "|", left out; "!>", kept; or "aHoja", kept, since a
// break line has no separator. "pPos|10|" gives "pPos" and 5, "<!Color!>" gives itself and 9. With
// no mark the word is empty, which PorPalabra does not know.
Palabra CortaPalabra(std::string_view linea) {
  for (std::size_t i = 0; i < linea.size(); ++i) {
    if (linea[i] == '|') return {linea.substr(0, i), i + 1};
    if (i >= 1 && linea.compare(i - 1, 2, "!>") == 0) return {linea.substr(0, i + 1), i + 1};
    if (i >= 4 && linea.compare(i - 4, 5, "aHoja") == 0) return {linea.substr(0, i + 1), i + 1};
  }
  return {{}, linea.size()};
}

std::string_view Recorta(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

Linea PorPalabra(std::string_view palabra) {
  struct Entrada {
    std::string_view palabra;
    Linea linea;
  };
  static constexpr Entrada kTabla[] = {
      {"pPos", Linea::Texto},        {"pPosVerti", Linea::Vertical}, {"pCuadro", Linea::Cuadro},
      {"pNuevaHoja", Linea::Salto},  {"<!font!>", Linea::Fuente},    {"<!nHojas!>", Linea::Hojas},
      {"<!Color!>", Linea::Color},   {"<!Orientacion!>", Linea::Orientacion},
  };
  for (const Entrada& e : kTabla)
    if (e.palabra == palabra) return e.linea;
  return Linea::Ninguna;
}

// The fields of a command, each closed by "|".
class Campos {
 public:
  Campos(std::string_view linea, std::size_t desde) : linea_(linea), pos_(desde) {}
  std::optional<std::string_view> Sigue() {
    if (pos_ > linea_.size()) return std::nullopt;
    // A last field without its closing "|" is no field, and pos_ stays put, so the calls after it
    // fail too.
    const std::size_t fin = linea_.find('|', pos_);
    if (fin == std::string_view::npos) return std::nullopt;
    const std::string_view campo = linea_.substr(pos_, fin - pos_);
    pos_ = fin + 1;
    return campo;
  }
  std::optional<std::int16_t> Entero() {
    const auto campo = Sigue();
    if (!campo) return std::nullopt;
    const double valor = vb::RoundHalfEven(vb::Val(*campo));
    // The range is tested on the rounded value and before the cast, which is undefined for a
    // double outside the target type: 32767.4 passes as 32767, 32767.5 does not.
    if (!std::isfinite(valor) || valor < -32768 || valor > 32767) return std::nullopt;
    return static_cast<std::int16_t>(valor);
  }

 private:
  std::string_view linea_;
  std::size_t pos_;
};

bool EsVerdad(std::string_view campo) {
  const std::string_view v = Recorta(campo);
  // The bold word of both dialects passes, "True" and "TRUE"; other text, such as "False" or an
  // empty field, reads as not bold.
  return v.size() == 4 && vb::UCase(std::string(v)) == "TRUE";
}

// A tag's value: up to its closing tag.
std::optional<std::string_view> Valor(std::string_view linea, std::size_t desde, std::string_view cierre) {
  const std::size_t fin = linea.find(cierre, desde);
  if (fin == std::string_view::npos) return std::nullopt;
  return linea.substr(desde, fin - desde);
}

std::optional<std::uint32_t> LeeColor(std::string_view valor) {
  valor = Recorta(valor);
  if (valor.size() < 3 || (valor.substr(0, 2) != "&H" && valor.substr(0, 2) != "&h")) return std::nullopt;
  valor.remove_prefix(2);
  if (!valor.empty() && valor.back() == '&') valor.remove_suffix(1);
  // At most eight digits are let through, so the 32 bits below cannot overflow: "&H80000005&"
  // gives 0x80000005.
  if (valor.empty() || valor.size() > 8) return std::nullopt;
  std::uint32_t color = 0;
  for (char c : valor) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return std::nullopt;
    color = color * 16 + static_cast<std::uint32_t>(d);
  }
  return color;
}

}  // namespace

// Looks at the first word alone, so a line can be recognised here and still be refused by LeeLinea
// for its fields.
Linea Reconoce(std::string_view linea) { return PorPalabra(Recorta(CortaPalabra(linea).palabra)); }

bool LeeLinea(std::string_view linea, Documento& documento) {
  const Palabra p = CortaPalabra(linea);
  const Linea clase = PorPalabra(Recorta(p.palabra));
  switch (clase) {
    case Linea::Texto:
    case Linea::Vertical: {
      Campos c(linea, p.resto);
      // Each declarator is evaluated in full before the next, so the fields are taken in file
      // order; as arguments of one call their order would be open.
      const auto x = c.Entero(), y = c.Entero();
      const auto texto = c.Sigue(), negrita = c.Sigue();
      const auto tamano = c.Entero(), hoja = c.Entero();
      if (!x || !y || !texto || !negrita || !tamano || !hoja || *hoja < 0) return false;
      Elemento e;
      e.clase = clase == Linea::Texto ? Clase::Texto : Clase::Vertical;
      e.x = *x;
      e.y = *y;
      // No page holds a longer text; drawing a longer one would only cost memory.
      e.texto = vb::Left(*texto, kLargoTexto);
      e.negrita = EsVerdad(*negrita);
      e.tamano = *tamano;
      documento.Agrega(*hoja, std::move(e));
      return true;
    }
    case Linea::Cuadro: {
      Campos c(linea, p.resto);
      const auto x1 = c.Entero(), y1 = c.Entero(), x2 = c.Entero(), y2 = c.Entero(), hoja = c.Entero();
      if (!x1 || !y1 || !x2 || !y2 || !hoja || *hoja < 0) return false;
      Elemento e;
      e.clase = Clase::Rectangulo;
      e.x = *x1;
      e.y = *y1;
      e.x2 = *x2;
      e.y2 = *y2;
      documento.Agrega(*hoja, std::move(e));
      return true;
    }
    case Linea::Salto:
      documento.Salto();
      return true;
    case Linea::Color: {
      const auto valor = Valor(linea, p.resto, "<!/Color!>");
      const auto color = valor ? LeeColor(*valor) : std::nullopt;
      if (!color) return false;
      documento.Colorea(*color);
      return true;
    }
    case Linea::Orientacion: {
      const auto valor = Valor(linea, p.resto, "<!/Orientacion!>");
      if (!valor) return false;
      // The trim drops the blank that the Previa dialect writes after the opening tag.
      const std::string_view v = Recorta(*valor);
      if (v == "H") documento.Orienta(Orientacion::Horizontal);
      else if (v == "V") documento.Orienta(Orientacion::Vertical);
      else return false;
      return true;
    }
    // The font and page-count tags are known to Reconoce but have no place in the model, so they
    // add nothing.
    case Linea::Fuente:
    case Linea::Hojas:
    case Linea::Ninguna:
      return false;
  }
  return false;
}

Documento LeeBytes(std::string_view bytes) {
  Documento documento;
  const std::string texto = vb::FromCp1252(bytes);
  for (std::string_view linea : textfile::SplitLines(texto)) LeeLinea(linea, documento);
  return documento;
}

std::optional<Documento> LeeArchivo(const std::filesystem::path& ruta) {
  std::error_code error;
  // The error_code form answers false for a path it cannot examine, where the other form would
  // throw.
  if (!std::filesystem::is_regular_file(ruta, error)) return std::nullopt;
  std::ifstream archivo(ruta, std::ios::binary);
  if (!archivo) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
  if (archivo.bad()) return std::nullopt;
  return LeeBytes(bytes);
}

}  // namespace printing
