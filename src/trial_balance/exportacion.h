// The trial balance written as a fixed-width text file in the temporary folder: six header
// lines, then one 220-character line per account of the declaration's working trial balance that
// has an amount. Windows-1252 and CR LF, so every character is one byte. The file is written
// under a temporary name and takes its own name only when every byte reached the disk: a file that
// cannot be written leaves neither a half file nor the earlier one damaged. It names the
// taxpayer: only its owner may read it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aviso.h"
#include "clave_declaracion.h"
#include "reglas_balance.h"

namespace jet {
class Database;
}

namespace balance {

// "GVX" + form + "_" + the digits of the taxpayer number (nothing else of it) + ".txt".
std::string NombreExportacion(std::string_view formulario, std::string_view ruc);

// Header lines 1 to 6: the form number, the taxpayer number `ruc` and the year in their places.
std::vector<std::string> CabeceraExportacion(std::string_view formulario, std::string_view periodo,
                                             std::string_view ruc);
// The line of an account: 3 blanks, the code in 7 characters, each amount right-aligned in 15
// (an empty one as 15 blanks); nullopt when all fourteen amounts are empty.
std::optional<std::string> LineaExportacion(std::string_view codigo,
                                            const std::array<std::string, kImportes>& importes);

struct DatosExportacion {
  esquema::ClaveDeclaracion clave;  // the declaration whose working trial balance is written
  std::string carpeta;     // the temporary folder (gsRutaTmp)
  std::string formulario;  // "0917"
  std::string periodo;     // "2009"
  std::string rucArchivo;  // the taxpayer number the file is named after
  std::string ruc;         // the declaration's taxpayer number, written in the header
  std::string titulo;      // the title of the messages: the declaration form's caption
};

struct ResultadoExportacion {
  enum class Fin {
    SinFilas,  // the declaration has no working rows: nothing written, nothing to say
    Escrita,
    Fallida,   // nothing written; the message says why
  };
  Fin fin = Fin::SinFilas;
  std::string ruta;  // the file's full path
  std::optional<Aviso> aviso;
};

// Writes the declaration's working trial balance (its rows of TMPF917BALANCE), in table order;
// the rows of other declarations are not read. The key columns are not written.
ResultadoExportacion ExportaBalance(jet::Database& db, const DatosExportacion& datos);

}  // namespace balance
