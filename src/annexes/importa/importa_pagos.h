// Loading the monthly payments of a box from the compressed file the taxpayer received: the
// expected file name from the taxpayer number, the one data file read out of the archive
// (into memory, nothing extracted to disk), the layout test of every line, and the rows of
// the box's assistant replaced in TMPACTA in one transaction. Headless: the import windows
// (frm_importar_pagos.h) show its progress; tests drive it directly.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "database.h"
#include "filas.h"

class cUtilitario;

namespace anexos {

// One of the two imports: its window, the archive it expects and the rows it replaces.
struct DescriptorImportacion {
  std::string_view ventana;      // window name
  std::string_view caption;      // window caption, also the title of its messages
  std::string_view terminacion;  // ending of the expected archive name
  int separadores;               // "|" in every line
  std::vector<std::string_view> columnas;  // TMPACTA columns of the fields, in line order
  std::string_view tipo;         // assistant code (tipo_asist) of the rows
};

const DescriptorImportacion& ImportacionPagosACuenta();  // box 128, FrmImportar
const DescriptorImportacion& ImportacionItan();          // box 131, frmImportAnticipo

// The data file inside an archive: the archive's name as found, less its last four
// characters (".ZIP"), followed by ".001".
std::string NombreDatos(std::string_view archivo);

// The fields of a line: the line trimmed, cut at each "|" (what follows the last one is no
// field), each field upper-cased and trimmed.
std::vector<std::string> CortaCampos(std::string_view linea);

// The Spanish words for why a file or folder could not be read.
std::string DescripcionSistema(const std::error_code& error);

class ImportaPagos {
 public:
  // How an import ended.
  enum class Fin {
    SinPermiso,      // the precondition refused it; nothing shown
    ErrorLectura,    // the folder or the archive file could not be read
    SinArchivo,      // no expected archive in the folder, or no data file in it
    ErrorExtraccion, // not an archive, damaged or encrypted
    Danado,          // an unsafe or oversized data file, a line that breaks the layout or an
                     // amount that is no number
    SinRegistros,    // the data file holds no line before its first blank one: nothing changed
    ErrorBaseDatos,  // the rows could not be replaced; they stay as they were
    Importado,
  };
  // Progress: the bar's value (0 to 8) and the step's text.
  using Avance = std::function<void(int valor, const std::string& texto)>;

  // The rows it replaces are told to `avisos` once committed (none: nobody is told).
  ImportaPagos(const DescriptorImportacion& d, jet::Database& db, const cUtilitario& util,
               esquema::Avisos* avisos = nullptr);

  const DescriptorImportacion& Descriptor() const { return d_; }

  // The expected archive name (KeyNombreArchivo): the check character of the last three
  // characters of the form number followed by the taxpayer number with each character c
  // written as 9 minus its value (a non-digit counts as 0), then that text and the ending.
  // Empty unless the taxpayer number has exactly 11 characters.
  std::string KeyNombreArchivo(const std::string& ruc, const std::string& formulario) const;

  // The expected archive as named in `carpeta` (letter case aside): "" when it is not there.
  struct Busqueda {
    std::string nombre;
    std::error_code error;  // the folder could not be read
  };
  static Busqueda BuscaArchivo(const std::filesystem::path& carpeta, std::string_view esperado);

  // The whole import from the folder, with its messages. Rows change only when it ends
  // Importado.
  // The rows are those of the working declaration of `ruc`, `periodo` and `formulario`.
  Fin Importa(const std::filesystem::path& carpeta, const std::string& ruc, const std::string& periodo,
              const std::string& formulario, const Avance& avance = {}) const;

  // The layout test (CuentaPye) over the data file's lines, up to the first blank line: each
  // line, trimmed, ends with "|" and holds exactly the window's number of separators, each
  // field fits its column, a period given is a year and a month 01 to 12 (AAAAMM) and each
  // amount is a number.
  bool CuentaPye(const std::vector<std::string>& lineas) const;
  // The same test, telling the first fault in Spanish (the line, and the field when one is
  // at fault); nothing when the lines pass. The period is empty (the load skips the line) or
  // six digits whose last two are a month 01 to 12. Every field after the period is an amount:
  // empty or a number (vb::IsNumeric).
  std::optional<std::string> RevisaLineas(const std::vector<std::string>& lineas) const;
  // The load (TraDatos): the declaration's rows of the assistant code (rows of other
  // declarations are left alone) replaced by one row per line up to
  // the first blank line, in one transaction through the rows' repository. An empty field leaves its column without a
  // value; a line without a period is skipped; of two lines of one period the first wins.
  // A database failure raises jet::Error and changes nothing.
  void TraDatos(const std::vector<std::string>& lineas, const std::string& ruc, const std::string& periodo,
                const std::string& formulario) const;

  // What gbImportado becomes after an import that ended so, having been `antes`: True once an
  // import has replaced the rows, whatever later attempts in the same window end in, so that
  // the assistant always shows what the rows now hold.
  static bool Importado(Fin fin, bool antes);

 private:
  const DescriptorImportacion& d_;
  jet::Database& db_;
  esquema::Avisos* avisos_;
  const cUtilitario& util_;
};

}  // namespace anexos
