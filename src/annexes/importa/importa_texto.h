// Loading the detail rows of a register from a text file the user prepared elsewhere, without a
// window: the file named from the form, the taxpayer and the register in a chosen folder, read
// through platform/textfile (Windows-1252; CR LF, LF or CR), its layout checked whole, each line
// cut into its fields, checked field by field with one report line per fault, and stored as a
// new row or over the row of the same document; running counts, and an error report written as
// a report page file registered in the report queue.
//
// One engine serves every such import; each is a descriptor (names, texts, table, report code,
// help topic) plus its hooks (the line checks, the row a valid line writes, the limit). Nothing
// is half-imported: the run, its queue row included, is one jet::Transaction; a stop (a file
// that cannot be read, a failing write, a run-time error) rolls it back and deletes its report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contrato_detalle.h"
#include "database.h"

class cUtilitario;

namespace esquema {
class Avisos;
}

namespace anexos {

// ---- The report's page-file output, which the program's report writer gives ----

// One report page file open for writing: pImprimePos of the report writer (a positioned text, a
// tag line for a text beginning "<!", the page break for "pNuevaHoja"), and its closing (true
// when every line reached the file).
struct SalidaReporte {
  std::function<void(std::int16_t x, std::int16_t y, std::string_view texto, bool negrita, int tamano,
                     std::int16_t hoja)>
      imprimePos;
  std::function<bool()> cierra;
};
// Opens a report page file at the path (replacing it); nullopt when it cannot be created.
using AbreReporte = std::function<std::optional<SalidaReporte>(const std::filesystem::path&)>;

// ---- One import, as data and hooks ----

using Campos = std::vector<std::string>;  // the fields of a line, trimmed, as many as the layout has

// What a run knows besides the lines: the declaration, the register's own member and the
// values read once at the start (the tax unit).
struct ContextoImportacion {
  std::string ruc;
  std::string casilla;     // the box of a box's detail; "" otherwise
  std::string periodo;     // gsPeriodo
  std::string formulario;  // gsFormulario
  std::string uit;         // the tax unit of the year, "" when none
  int registrados = 0;     // rows the register already holds (the partners' limit)
};

// How far a run has gone: lines added, updated and rejected.
struct Contadores {
  int adicionados = 0;
  int modificados = 0;
  int rechazados = 0;
};

// The row a valid line writes: its key columns after the declaration key, and the other columns
// (set on insert and on update; a column not named keeps its value on update).
struct FilaImportada {
  std::vector<std::pair<std::string, jet::Value>> clave;
  std::vector<std::pair<std::string, jet::Value>> datos;
};

// Where the window's frames lie where the imports differ (twips).
struct GeometriaImportacion {
  int altoMarcoSuperior, anchoEtiqueta, altoEtiqueta, topDirectorio, topResultados, altoResultados;
};

struct DescriptorImportacionTexto {
  std::string_view clave;         // dispatch key
  std::string_view ventana;       // window name
  // What the dispatcher sets on the window opened by its key, and reads back from it.
  ModObjetos::Terminos contrato;
  std::string_view caption;       // caption, followed by the box when `captionConCasilla`
  bool captionConCasilla;
  std::string_view terminacion;   // the file is gsFormulario + RUC + box + this
  std::string_view tabla;         // the working table the rows go to
  std::string_view codigoReporte; // the report queue's code
  int ayuda;                      // help topic
  bool leeUit;                    // the run needs the year's tax unit
  GeometriaImportacion geometria;
  std::vector<std::string_view> etiquetas;  // the tag lines opening each page header
  std::string (*titulo)(const ContextoImportacion&);  // the header's title line
  // The document columns that open each report line of a line.
  std::string (*columnas)(const Campos&, const cUtilitario&);
  // The checks of a line: the message of each failed check, in order; none for a valid line.
  // A run-time error inside them is caught by the engine.
  std::vector<std::string> (*revisa)(const ContextoImportacion&, const Campos&, const cUtilitario&);
  // The row of a valid line.
  FilaImportada (*fila)(const ContextoImportacion&, const Campos&);
  // Whether a valid line may still be stored, given whether it is new and the counts before it:
  // nullopt when it may; else the message that ends the reading there. Null: no limit.
  std::optional<std::string> (*limite)(ContextoImportacion&, bool nuevo, const Contadores&) = nullptr;
  // "Carga satisfactoria." when every line was added.
  bool avisaExito = true;
};

const DescriptorImportacionTexto& ImportacionContrapartes();  // frmImportarCasEF
const DescriptorImportacionTexto& ImportacionSocios();        // frmImportarSocios

// Texts the imports share.
inline constexpr std::string_view kAvisoActualiza =
    "Ya existe el tipo y número de documento. Se está actualizando el existente";
inline constexpr int kCamposLinea = 8;

// The import file's name: form, taxpayer, box (when the import has one) and ending.
std::string NombreArchivoImportacion(const DescriptorImportacionTexto& d, const ContextoImportacion& c);

// The fields of a line: starting at its first character, each field runs up to the next "|"
// and loses its surrounding blanks; `n` fields, "" for those the line lacks.
Campos CortaLinea(std::string_view linea, int n);

// The layout of a line: nullopt when, trimmed, it ends with "|" and holds at least `n` "|";
// else the message that refuses the file.
std::optional<std::string_view> RevisaFormato(std::string_view linea, int n);

// ---- The run ----

class ImportaTexto {
 public:
  enum class Fin {
    SinArchivo,  // the folder lacks the file (or cannot be read): nothing changed
    Rehusada,    // the file's size or layout refused it, or it has no line: nothing changed
    Error,       // stopped by an error: nothing changed, no report
    Completa,    // every line read, or the reading ended at the register's limit
  };
  struct Resultado {
    Fin fin = Fin::SinArchivo;
    Contadores cuenta;
    std::string reporte;  // the report's file name in the report folder (Completa)
    bool limite = false;  // the reading ended at the register's limit
    // Whether the report is to be shown: a line was rejected or updated.
    bool MuestraReporte() const { return fin == Fin::Completa && (cuenta.rechazados > 0 || cuenta.modificados > 0); }
  };
  // Called after every line handled, with the counts so far.
  using Avance = std::function<void(const Contadores&)>;
  // What the run uses outside the database: the queue's registration (the file name given,
  // "" when it failed, after showing why), the report writer, the report folder and the clock
  // of the report's header (date "dd/mm/yyyy", time "hh:mm:ss"; the system's when empty).
  struct Servicios {
    std::function<std::string(std::string_view codigo, std::int16_t tipoDoc, std::string_view ruc)> registraSpool;
    AbreReporte abreReporte;
    std::filesystem::path carpetaReportes;
    std::function<std::pair<std::string, std::string>()> reloj;
    // The last page index the report may reach: its 16-bit page counter's limit.
    std::int16_t ultimaPagina = 32767;
    // Told of the rows the run changed, once committed (none: nobody is told).
    esquema::Avisos* avisos = nullptr;
  };

  ImportaTexto(const DescriptorImportacionTexto& d, jet::Database& db, const cUtilitario& util, Servicios servicios);

  // The whole import from the folder, with its messages (titled with `caption`). Rows change
  // only when it ends Completa.
  Resultado Ejecuta(const std::filesystem::path& carpeta, ContextoImportacion& contexto, std::string_view caption,
                    const Avance& avance = {}) const;

 private:
  const DescriptorImportacionTexto& d_;
  jet::Database& db_;
  const cUtilitario& util_;
  Servicios servicios_;
};

}  // namespace anexos
