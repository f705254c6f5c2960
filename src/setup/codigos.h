// Reference data that upd917 writes on every run: the code rows of PARAM, the report
// catalogue of Reportes, and the reading of the list of tables to send (env917.txt) into
// envio_t rows. Only data and parsing live here; the statements are made by the loader, which
// binds every value as a parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace setup {

// What the loader does with one PARAM row, found by (Numero, Argumento):
// Graba inserts the row or, when present, overwrites its Funcion and Correl_param;
// Actualiza overwrites them only when the row is present and never creates it;
// Borra deletes the row with exactly that Numero and Argumento (funcion and correl are empty).
enum class Operacion { Graba, Actualiza, Borra };

// One step of the PARAM load. Every text is a literal: an empty Correl_param is an empty text
// (never a null one), and Funcion keeps its blanks, since readers cut it by position.
struct PasoParam {
  Operacion op;
  std::string_view numero, argumento, funcion, correl;
};

// The PARAM steps in the exact order of the load, in three stretches: before the report
// catalogue; between the report catalogue and the chart of accounts; after the chart.
std::span<const PasoParam> PasosParamInicio();
std::span<const PasoParam> PasosParamMedio();
std::span<const PasoParam> PasosParamFinal();

// Rows of Reportes (CodRep, DescRep) in the order they are written. An inserted row gets 1 in
// the table's third column; an update changes DescRep only.
struct FilaReporte {
  std::string_view codigo, descripcion;
};
std::span<const FilaReporte> Reportes();

// The form whose envio_t rows the list of tables fills; the file does not give it.
inline constexpr std::string_view kFormularioEnvio = "0917";

// One line of env917.txt, as the envio_t row it writes (besides formulario, which is always
// kFormularioEnvio). tabla_o is the key of the row.
struct FilaEnvio {
  std::string tabla_o;    // field 1, trimmed
  std::string tabla_d;    // field 2 as read; a single blank when the field is empty
  std::string tabla_ext;  // field 3, trimmed; may be empty
  std::uint8_t indice = 0;       // field 4
  std::uint8_t obliga = 0;       // field 5
  std::uint8_t c_tip_doc_d = 0;  // field 6
  double c_doc_id_d = 0;         // fields 7 to 12
  double c_Formulario = 0;
  double c_periodo = 0;
  double c_estado = 0;
  double c_envio = 0;
  double c_semana = 0;
};

// Parses one line of env917.txt (without its line end). A line holds 13 fields, numbered 0 to
// 12, each ended by "|"; field 0 and anything after the thirteenth "|" are ignored. Number
// fields are read as the runtime's numeric conversion reads them (blanks around the number
// allowed); fields 4 to 6 are rounded half to even, as a conversion to Byte does, and must
// then lie in 0..255. Returns std::nullopt, with the reason in *error when error is not null,
// when the line has fewer than 13 "|" or a number field does not convert.
// The reader of the file stops, before calling this, at the first line that is empty or holds
// only blanks: such a line ends the list and is not an error.
std::optional<FilaEnvio> LeeLineaEnvio(std::string_view linea, std::string* error);

}  // namespace setup
