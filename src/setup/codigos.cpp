// The report catalogue and the reading of one line of the list of tables to send.
#include "codigos.h"

#include <array>
#include <string>
#include <utility>

#include "vb.h"

namespace setup {
namespace {

// The code finds the row and the description is what an update rewrites, so changing a code here
// adds a report and leaves the old row in place.
constexpr FilaReporte kReportes[] = {
    {"RPJ038", "Renta Persona Jurídica 2009 - Declaración"},
    {"RPJ039", "Resumen de declaración generada - 0917"},
    {"RPJ040", "Renta Persona Jurídica 2009 - Declaración y anexos"},
    {"RPJ041", "0917 - Errores Import. Detalle Casillas Est.Finan."},
    {"RPJ042", "0917 - Errores Importacion de Detalle Socios."},
};

constexpr std::size_t kCampos = 13;

// Names of the fields of a line, after the envio_t column each one fills.
constexpr std::array<std::string_view, kCampos> kNombreCampo = {
    "",       "tabla_o",      "tabla_d",   "tabla_ext", "indice",  "obliga",  "c_tip_doc_d",
    "c_doc_id_d", "c_Formulario", "c_periodo", "c_estado",  "c_envio", "c_semana"};

// Always returns false, so a caller can record the reason and fail in one return. A null error
// just drops the text.
bool Falla(std::string* error, std::string mensaje) {
  if (error != nullptr) *error = std::move(mensaje);
  return false;
}

std::string Describe(std::size_t campo, std::string_view texto) {
  return "campo " + std::to_string(campo) + " (" + std::string(kNombreCampo[campo]) + ") = \"" +
         std::string(texto) + "\"";
}

// Leaves valor as it was when the text does not convert, and names the field by number and column
// in the reason.
bool Numero(const std::array<std::string_view, kCampos>& campos, std::size_t campo, double& valor,
            std::string* error) {
  const std::optional<double> n = vb::ToNumber(campos[campo]);
  if (!n) return Falla(error, Describe(campo, campos[campo]) + ": no es un número");
  valor = *n;
  return true;
}

bool Byte(const std::array<std::string_view, kCampos>& campos, std::size_t campo, std::uint8_t& valor,
          std::string* error) {
  double n = 0;
  if (!Numero(campos, campo, n, error)) return false;
  const double redondeado = vb::RoundHalfEven(n);
  // The range is tested after rounding: 254.5 becomes 254 and passes, 255.5 becomes 256 and fails.
  // Written as a negation, the test also refuses a value that is not a number, which would fail
  // both comparisons.
  if (!(redondeado >= 0 && redondeado <= 255))
    return Falla(error, Describe(campo, campos[campo]) + ": fuera del rango 0 a 255");
  valor = static_cast<std::uint8_t>(redondeado);
  return true;
}

}  // namespace

std::span<const FilaReporte> Reportes() { return kReportes; }

std::optional<FilaEnvio> LeeLineaEnvio(std::string_view linea, std::string* error) {
  // These are views into linea, so no field is copied until it is stored in fila.
  std::array<std::string_view, kCampos> campos;
  std::size_t inicio = 0;
  for (std::size_t i = 0; i < kCampos; ++i) {
    const std::size_t barra = linea.find('|', inicio);
    if (barra == std::string_view::npos) {
      // Here i equals the number of bars found: for "a|b|" the third search fails with i at 2, and
      // the message says 2.
      Falla(error, "la línea tiene " + std::to_string(i) + " \"|\" y necesita " + std::to_string(kCampos));
      return std::nullopt;
    }
    campos[i] = linea.substr(inicio, barra - inicio);
    inicio = barra + 1;
  }

  FilaEnvio fila;
  fila.tabla_o = vb::Trim(campos[1]);
  // Unlike its neighbours this field is not trimmed, and only a truly empty one becomes a single
  // blank.
  fila.tabla_d = campos[2].empty() ? std::string(" ") : std::string(campos[2]);
  fila.tabla_ext = vb::Trim(campos[3]);
  // The chain stops at the first field that fails, so error names the leftmost bad number and
  // later ones are not tried.
  const bool convierte = Byte(campos, 4, fila.indice, error) && Byte(campos, 5, fila.obliga, error) &&
                         Byte(campos, 6, fila.c_tip_doc_d, error) &&
                         Numero(campos, 7, fila.c_doc_id_d, error) &&
                         Numero(campos, 8, fila.c_Formulario, error) &&
                         Numero(campos, 9, fila.c_periodo, error) &&
                         Numero(campos, 10, fila.c_estado, error) &&
                         Numero(campos, 11, fila.c_envio, error) &&
                         Numero(campos, 12, fila.c_semana, error);
  if (!convierte) return std::nullopt;
  return fila;
}

}  // namespace setup
