/*
 * Formats each item, rectangle and tag of a report as one line and hands it to the output
 * function, which writes to a file when the object came from Abre. Line mode keeps its state in
 * the public counters: pImprimeLinea moves y and the line count, and on a full page writes the
 * break and calls pCabeceraErrores, which prints its own lines through pImprimeLinea again. The
 * tag methods go through pImprimePos, so a tag asked for after line mode has passed its first page
 * is dropped.
 */
#include "escritor.h"

#include <QDateTime>
#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "textfile.h"
#include "vb.h"

namespace printing {
namespace {

constexpr std::string_view kTitulo = "GVX RENTA 2009 - 0917";
constexpr std::string_view kCodigo = "RPJ038";
constexpr int kAltoLinea = 175;

// The sum is made in int and checked before the assignment, so a counter keeps its old value when
// this throws.
void Suma(std::int16_t& valor, int incremento) {
  const int nuevo = valor + incremento;
  if (nuevo > 32767 || nuevo < -32768) throw std::overflow_error("Desbordamiento");
  valor = static_cast<std::int16_t>(nuevo);
}

std::string Numero(double valor) {
  char texto[32];
  const auto fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
  return std::string(texto, fin);
}

std::string SinSeparador(std::string_view texto) {
  std::string limpio;
  limpio.reserve(texto.size());
  for (char c : texto) {
    if (c == '|') limpio += "¦";
    else limpio += c;
  }
  return limpio;
}

// The header lines are ASCII but for the taxpayer's name: lengths count characters.
int Largo(std::string_view texto) { return static_cast<int>(vb::Len(texto)); }

// A title centred in the width: its half of the room in blanks on both sides, five more blanks
// before it, filled with blanks up to the width.
std::string Centra(std::string_view titulo, int ancho) {
  // In the 82 columns of the header, the 21 characters of kTitulo give h = 30 and a line of 35 +
  // 21 + 30 = 86, so the result may be wider than `ancho`.
  const int h = std::max(0, (ancho - Largo(titulo)) / 2);
  std::string linea = std::string(h + 5, ' ') + std::string(titulo) + std::string(h, ' ');
  if (Largo(linea) < ancho) linea += std::string(ancho - Largo(linea), ' ');
  return linea;
}

// Puts `texto` over the characters of `linea` from column `columna` (from 1), never beyond its end.
void Sobre(std::string& linea, int columna, std::string_view texto) {
  if (columna < 1 || columna > static_cast<int>(linea.size())) return;
  const std::size_t desde = static_cast<std::size_t>(columna - 1);
  linea.replace(desde, std::min(texto.size(), linea.size() - desde), texto.substr(0, linea.size() - desde));
}

std::pair<std::string, std::string> Reloj() {
  // One reading of the clock serves both texts, so date and time agree even at midnight.
  const QDateTime ahora = QDateTime::currentDateTime();
  return {ahora.toString("dd/MM/yyyy").toStdString(), ahora.toString("hh:mm:ss").toStdString()};
}

}  // namespace

int LineasPorPagina(int ancho) { return ancho < 83 ? 85 : ancho < 150 ? 83 : 64; }

Escritor::Escritor(std::function<void(std::string_view)> salida, Dialecto dialecto)
    : salida_(std::move(salida)), dialecto_(dialecto) {}

// Defined here because the header only declares textfile::Writer, and destroying archivo_ needs
// the whole type.
Escritor::~Escritor() = default;

std::unique_ptr<Escritor> Escritor::Abre(const std::filesystem::path& ruta, Dialecto dialecto) {
  // A report names the taxpayer: only its owner may read it.
  auto archivo =
      std::make_unique<textfile::Writer>(ruta, textfile::Writer::Mode::Truncate, textfile::Writer::Access::OwnerOnly);
  if (!archivo->ok()) return nullptr;
  textfile::Writer* destino = archivo.get();
  // The lambda keeps a plain pointer; it stays valid because the object that holds the lambda also
  // takes ownership of the file below.
  auto escritor = std::make_unique<Escritor>([destino](std::string_view linea) { destino->WriteLine(linea); }, dialecto);
  escritor->archivo_ = std::move(archivo);
  return escritor;
}

bool Escritor::Cierra() { return !archivo_ || archivo_->Close(); }

int Escritor::ErrorArchivo() const { return archivo_ ? archivo_->error() : 0; }

void Escritor::pImprimePos(std::int16_t x, std::int16_t y, std::string_view texto, bool negrita, double tamano,
                           std::int16_t hoja) {
  if (texto == "pNuevaHoja") {
    Linea("pNuevaHoja");
    return;
  }
  if (texto.starts_with("<!")) {
    if (giHojaLinea <= 1) Linea(texto);
    return;
  }
  const std::string_view verdad = dialecto_ == Dialecto::Previa ? "TRUE" : "True";
  Linea("pPos|" + std::to_string(x) + "|" + std::to_string(y) + "|" + SinSeparador(texto) + "|" +
        std::string(negrita ? verdad : "False") + "|" + Numero(tamano) + "|" + std::to_string(hoja) + "|");
}

void Escritor::pImprimeCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t hoja) {
  Linea("pCuadro|" + std::to_string(x1) + "|" + std::to_string(y1) + "|" + std::to_string(x2) + "|" +
        std::to_string(y2) + "|" + std::to_string(hoja) + "|");
}

void Escritor::pImprimeLinea(std::string_view texto) {
  if (!texto.starts_with("<!")) {
    Suma(giPosYLinea, kAltoLinea);
    Linea("pPos|10|" + std::to_string(giPosYLinea) + "|" + SinSeparador(texto) + "|False|8|" +
          std::to_string(giHojaLinea - 1) + "|");
  } else if (giHojaLinea > 1) {
    return;
  } else {
    Linea(texto);
  }
  Suma(giLineaRep, 1);
  // The test follows the line just written, so the break comes right after the line that reaches
  // the limit, without waiting for another.
  if (giLineaRep >= LineasPorPagina(giAnchoRep)) {
    giLineaRep = 0;
    Suma(giHojaActual, 1);
    // Raised before the header is printed, which shows the new number, puts its lines on page
    // index giHojaLinea - 1 and drops its tags from page 2 on.
    Suma(giHojaLinea, 1);
    Linea("pNuevaHoja");
    pCabeceraErrores();
  }
}

void Escritor::pCabeceraErrores() {
  giAnchoRep = 82;
  const auto [fecha, hora] = cabecera.fechaHora ? cabecera.fechaHora() : Reloj();
  const std::string pagina = "Pag:" + std::to_string(giHojaLinea);
  giPosYLinea = 0;
  pImprimeLinea("<!font!>Courier New<!/font!>");
  pImprimeLinea("<!nHojas!>1<!/nHojas!>");
  pImprimeLinea("<!Orientacion!>V<!/Orientacion!>");
  pImprimeLinea("<!Color!>&H80000005&<!/Color!>");
  // The count restarts at 1 after the tags, so those of page 1 do not count. The 12 header lines
  // below bring it to 13 and y to 2100; at width 82 the limit is 85, so 72 more lines fill the
  // page.
  giLineaRep = 1;
  for (int i = 0; i < 3; ++i) pImprimeLinea("");

  std::string titulo = Centra(kTitulo, giAnchoRep);
  Sobre(titulo, 1, "KOBAL");
  pImprimeLinea(gsMargenRep + titulo + "     " + std::string(kCodigo));

  const std::string& p = cabecera.periodo;
  // Only a period longer than four characters has a month: "200903" prints 03/2009, "2009" prints
  // /2009.
  const std::string mes = p.size() > 4 ? p.substr(4, 2) : std::string();
  std::string periodo =
      Centra("REPORTE DE ERRORES DE TRANSFERENCIA - PERIODO " + mes + "/" + p.substr(0, 4), giAnchoRep);
  Sobre(periodo, 1, fecha.substr(0, 10));
  periodo += "    ";
  // The page number ends at column 90 whatever its length: "Pag:2" starts at 82 - 5 + 9 = 86. The
  // four blanks added above make the line reach that far, as Sobre cuts what passes the end.
  Sobre(periodo, giAnchoRep - Largo(pagina) + 9, pagina);
  pImprimeLinea(gsMargenRep + periodo);

  std::string tiempo = Centra("", giAnchoRep);
  Sobre(tiempo, 1, hora);
  pImprimeLinea(gsMargenRep + tiempo);

  pImprimeLinea("");
  pImprimeLinea("");
  std::string contribuyente = gsMargenRep + "CONTRIBUYENTE:  " + cabecera.ruc + "  " + cabecera.razonSocial;
  if (Largo(contribuyente) < 110) contribuyente += std::string(110 - Largo(contribuyente), ' ');
  pImprimeLinea(contribuyente);
  const std::string regla = std::string(15, ' ') + std::string(91, '_');
  pImprimeLinea(regla);
  pImprimeLinea(std::string(20, ' ') + "PERIODO                  DESCRIPCION DEL ERROR  ");
  pImprimeLinea(regla);
}

void Escritor::Etiqueta(std::string_view nombre, std::string_view valor, bool blanco) {
  const std::string abre = "<!" + std::string(nombre) + "!>";
  pImprimePos(0, 0, abre + (blanco && dialecto_ == Dialecto::Previa ? " " : "") + std::string(valor) + "<!/" +
                        std::string(nombre) + "!>",
              false, 8, 0);
}

void Escritor::Fuente(std::string_view nombre) { Etiqueta("font", nombre, false); }
void Escritor::NumeroHojas(int hojas) { Etiqueta("nHojas", std::to_string(std::max(hojas, 1)), false); }

void Escritor::NumeroHojas(std::string_view hojas) { Etiqueta("nHojas", hojas, false); }

void Escritor::Registro(std::string_view comando, std::span<const std::string> campos) {
  std::string linea(comando);
  for (const std::string& campo : campos) linea += "|" + SinSeparador(campo);
  Linea(linea + "|");
}

void Escritor::Color(std::uint32_t color) {
  char hex[16];
  // to_chars gives lower case without leading zeros: 0x00FFFFC0 becomes "ffffc0", then "FFFFC0",
  // then "00FFFFC0", and is written &H00FFFFC0&.
  const auto fin = std::to_chars(hex, hex + sizeof hex, color, 16).ptr;
  std::string digitos(hex, fin);
  for (char& c : digitos) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (digitos.size() < 8) digitos.insert(0, 8 - digitos.size(), '0');
  Etiqueta("Color", "&H" + digitos + "&", true);
}

void Escritor::Orienta(Orientacion orientacion) {
  Etiqueta("Orientacion", orientacion == Orientacion::Horizontal ? "H" : "V", true);
}

void pImprimeArchivo(textfile::Writer& archivo, std::string_view texto) { archivo.WriteLine(texto); }

}  // namespace printing
