// The print chooser's actions without its window: for the chosen row, the report registered in
// the spool, its file written by the driver, then the range dialog's data for a preview or the
// whole file sent to the printer.
#pragma once

#include <optional>
#include <string>

namespace printing {

// The chosen declaration, as the chooser's row holds it (the control number and correlative of
// a sent copy; empty for a working declaration).
struct FilaImpresion {
  std::string ruc, razonSocial, periodo, formulario, numControl, correl;
};

// What the range dialog is opened with.
struct DialogoRango {
  std::string caption;  // "Impresión de N páginas"
  std::string total;    // the page total
  std::string archivo;  // the report file (Tag)
};

class ImpresionDeclaracion {
 public:
  explicit ImpresionDeclaracion(bool historico) : historico_(historico) {}

  // Copies the row into the shared values, registers the report in the spool (code RPJ040 with
  // annexes, RPJ038 without) and has its file written in the report folder; the file's name,
  // empty when the spool gave none (its failure has been shown). A generation error has been
  // shown and the file keeps what was written; a file that could not be written (its folder
  // or its disk at fault, shown too) gives none and leaves no spool row.
  std::string Genera(const FilaImpresion& fila, bool conAnexos);
  // "&Preliminar": the report generated and the page range on; the range dialog's data, none
  // when there is no file name.
  std::optional<DialogoRango> Preliminar(const FilaImpresion& fila, bool conAnexos);
  // "&Imprimir": the report generated and printed whole (the range of an earlier preview off).
  void Imprimir(const FilaImpresion& fila, bool conAnexos);

  // The page total of the last report: the forecast, at least 1; 0 when no file was written.
  int giPaginasReporte = 1;

 private:
  bool historico_;
};

}  // namespace printing
