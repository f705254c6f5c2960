// The import of the trial balance from a text file, without a window: the file named from the
// form, the taxpayer and the year in a chosen folder, one line per account with seven fields
// closed by "|" (account code and six amounts), each line checked field by field, the good
// lines stored in the declaration's working trial balance (its rows of TMPF917BALANCE, under
// its working key) with their derived columns and the rejected ones listed in the error file of
// the report folder. The working rows of every other declaration stay as they are.
//
// Nothing is half-imported: the whole file is refused (a size past textfile::kMaxImportBytes,
// before it is read; separator count, line ends) before the working table is touched, and the emptying, the seeding from the chart and every line are
// one transaction, so that a refusal, an error or a stop asked for between lines leaves the
// trial balance as it was.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "aviso.h"
#include "clave_declaracion.h"
#include "reglas_balance.h"
#include "vb.h"

namespace jet {
class Database;
}

namespace balance {

// ---- One line ----

inline constexpr int kCampos = 7;
using Campos = std::array<std::string, kCampos>;

// The codes of the checks, in the order a field meets them, and their messages.
inline constexpr std::string_view kCuentaNoValida = "0876";
inline constexpr std::string_view kSinSaldosIniciales = "0881";
inline constexpr std::string_view kNoNumerico = "0885";
inline constexpr std::string_view kNegativo = "0983";
inline constexpr std::string_view kConDecimales = "0980";
inline constexpr std::string_view kMasDeDoce = "0984";
inline constexpr std::string_view kSinImportes = "0981";
// The message of a check code; "" for another code.
std::string_view MensajeDe(std::string_view codigo);

// The amount rule: "" when the trimmed value passes (empty, or at most 12 digits), else the
// code it ends with: 0885 for a character other than a digit or ".", 0983 (over 0885) when it
// reads as a negative number, 0980 when it holds a ".", else 0984 when longer than 12.
std::string RevisaImporte(std::string_view valor);

// A line checked. `codigo` is "" for an accepted line, else the code of the first field from
// the left that failed (0981 when nothing stands between the separators after the account,
// whatever the account). `campos` are the fields read (upper-cased and trimmed), up to the
// failing one; `campos[0]` is always the account code as read.
struct LineaRevisada {
  Campos campos;
  std::string codigo;
  Clase clase = Clase::Otra;
};

// The chart look-up a line needs: the account's `indica`, nullopt when the chart (of the plan
// the import runs with) has no such account. Codes are given upper-cased.
using BuscaCuenta = std::function<std::optional<std::string>(const std::string& codigo)>;

// Checks a line that has 7 separators and, trimmed, ends with one.
LineaRevisada RevisaLinea(std::string_view linea, const BuscaCuenta& busca);

// What an accepted line writes into its row, column by column (kColumnas order): the entered
// fields as read, the derived columns as whole numbers; nullopt where the kind writes nothing,
// so the column keeps its seeded state. The other kind writes nothing at all.
std::array<std::optional<std::string>, kImportes> ColumnasDe(Clase clase, const Campos& campos);

// ---- The whole file ----

// The stem of the import file and of its error file: the form, the digits of the taxpayer
// number (nothing else of it reaches a file name) and the year.
std::string RaizArchivo(std::string_view formulario, std::string_view ruc, std::string_view periodo);

struct DatosImportacion {
  esquema::ClaveDeclaracion clave;  // the declaration whose working trial balance the import fills
  std::string carpeta;      // the folder chosen for the import file
  std::string ruc;          // the declaration's taxpayer number
  std::string razonSocial;  // its name, for the error file's header
  std::string plan;         // the declaration's chart of accounts, "1" or "2"
  std::string formulario;   // "0917"
  std::string periodo;      // "2009"
  std::string rutaRpt;      // the report folder, which receives the error file
  // Date and time written in the error file's header; the system's local time when empty.
  std::function<vb::Date()> reloj;
};

struct ResultadoImportacion {
  enum class Fin {
    Completa,   // the whole file was read and the table holds its lines
    Rehusada,   // no folder, no file, or the file refused whole (its size included): nothing changed
    Detenida,   // stopped between lines on request: nothing changed
    Error,      // a file or database error: nothing changed
  };
  Fin fin = Fin::Rehusada;
  int transferidos = 0;
  int rechazados = 0;
  std::string archivo;          // the import file's path
  std::string archivoErrores;   // the error file's path
  std::optional<Aviso> aviso;   // what to show at the end, when anything
};

class Importacion {
 public:
  // Called before each line with the counts so far; false stops the import there.
  using Avance = std::function<bool(int transferidos, int rechazados)>;

  Importacion(jet::Database& db, DatosImportacion datos);

  // The import file's name in the folder ("0917" + taxpayer + "2009.TXT").
  std::string NombreArchivo() const;
  // The error file's path (report folder + stem + ".Err").
  std::string ArchivoErrores() const;

  ResultadoImportacion Ejecuta(const Avance& avance = {});

 private:
  jet::Database& db_;
  DatosImportacion datos_;
};

}  // namespace balance
