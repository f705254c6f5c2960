/*
 * Prints the inconsistency list in gsArchivoSalida as numbered lines in framed pages, with
 * headings on the first page and a total after the last line. The version without arguments opens
 * the default printer and passes its sink to the other, which reads the file, lays out the pages
 * and ends the document. Failures of either step come back as a print::Result, which MuestraFalla
 * turns into a message box once the hourglass is gone.
 */
#include "imprime_inconsistencias.h"

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <optional>
#include <string>
#include <vector>

#include "modal_host.h"
#include "painter_sink.h"
#include "shared_state.h"
#include "textfile.h"
#include "ventanas.h"

namespace ModFuncion {
namespace {

constexpr int kTamano = 8;
constexpr int kLineasPorPagina = 40;
// Line k of the body is at 1000 + 270 * (k - 1): the first at 1000, the fortieth at 11530.
constexpr int kPrimeraLinea = 1000;
constexpr int kPaso = 270;
constexpr int kMarcoIzquierda = 300;
constexpr int kMarcoArriba = 720;
constexpr int kMarcoDerecha = 10000;

// The vertical position of the k-th line of a page's body (k from 1).
int Renglon(int k) { return kPrimeraLinea + kPaso * (k - 1); }

using ventanas::RelojDeArena;

// Maps each failure status to its text; Ok returns early, so success shows no box.
void MuestraFalla(const print::Result& falla) {
  std::string texto;
  switch (falla.status) {
    case print::Status::Ok:
      return;
    case print::Status::NothingToPrint:
      texto = "No Existe Información a Imprimir.Verifique.";
      break;
    case print::Status::NoPrinter:
      texto = "No existe una impresora seleccionada.Verifique.";
      break;
    case print::Status::Cancelled:
      texto = "La Impresión ha sido Cancelada.";
      break;
    case print::Status::Failed:
      texto = "Error Técnico : ( " + std::to_string(falla.number) + ") " + falla.description;
      break;
  }
  ui::MsgBox(texto, ui::vbCritical, "Impresión");
}

// The time with seconds in the regional long format, without the time zone.
std::string HoraRegional(const QLocale& regional, const QTime& hora) {
  QString formato = regional.timeFormat(QLocale::LongFormat);
  // Removes a run of "t", the zone mark in Qt time formats, with the blanks before it: "HH:mm:ss
  // tttt" becomes "HH:mm:ss". The word boundaries spare a "t" inside a longer word.
  formato.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
  return regional.toString(hora, formato.trimmed()).toStdString();
}

}  // namespace

// Sets font and position on every call, so the output does not depend on what was printed or drawn
// before.
void ImprimeTexto(print::Printer& impresora, int x, int y, std::string_view texto, bool negrita, int tamano) {
  impresora.FontName = "Courier new";
  impresora.FontBold = negrita;
  impresora.FontSize = tamano;
  impresora.CurrentX = x;
  impresora.CurrentY = y;
  impresora.Print(texto);
}

void DibujaMarco(print::Printer& impresora, int izquierda, int arriba, int derecha, int abajo) {
  impresora.FontName = "Courier new";
  impresora.DrawWidth = 1;
  impresora.Line(izquierda, arriba, izquierda, abajo);
  impresora.Line(derecha, arriba, derecha, abajo);
  impresora.Line(izquierda, arriba, derecha, arriba);
  impresora.Line(izquierda, abajo, derecha, abajo);
}

void ImprimeInconsistencias() {
  print::Opened impresora;
  {
    // The inner block ends the hourglass before a message box can open, while `impresora` is
    // declared outside it because the sink is needed afterwards.
    RelojDeArena espera;
    impresora = print::OpenDefaultPrinter();
  }
  if (!impresora.result.ok()) {
    MuestraFalla(impresora.result);
    return;
  }
  ImprimeInconsistencias(*impresora.sink);
}

void ImprimeInconsistencias(print::Sink& destino, const QDateTime& ahora) {
  print::Result resultado;
  {
    RelojDeArena espera;
    // A null result means the file could not be read. An empty file is not an error: it prints the
    // headings, a total of 0 and the frame.
    const std::optional<std::vector<std::string>> lineas = textfile::ReadLines(gsArchivoSalida);
    if (!lineas) {
      resultado = print::Result{print::Status::Failed, 53, "No se encontró el archivo"};
    } else {
      print::Printer impresora(destino);
      const QLocale regional = QLocale::system();
      ImprimeTexto(impresora, 400, 300, regional.toString(ahora.date(), QLocale::ShortFormat).toStdString(), true,
                   kTamano);
      ImprimeTexto(impresora, 4500, 300, "INCONSISTENCIAS DETECTADAS ", true, kTamano);
      ImprimeTexto(impresora, 400, 570, HoraRegional(regional, ahora.time()), true, kTamano);
      ImprimeTexto(impresora, 3500, 570, "DECLARACION PAGO ANUAL IMPUESTO A LA RENTA 3RA. CAT. 2006", true, kTamano);

      // Forty numbered lines to a page, each page with its frame; the count follows the last line.
      int n = 0;
      // `n` numbers the lines across the whole list, while `enPagina` starts again on each page
      // and sets the vertical position.
      int enPagina = 0;
      for (const std::string& linea : *lineas) {
        // Tested before printing a line, so a page is closed only when another line follows.
        // Exactly 40 lines stay on one page, with the total at 11800 and the frame down to 12070;
        // a 41st line opens a second page, where the total stands at 1270.
        if (enPagina == kLineasPorPagina) {
          DibujaMarco(impresora, kMarcoIzquierda, kMarcoArriba, kMarcoDerecha, Renglon(enPagina + 1));
          impresora.NewPage();
          enPagina = 0;
        }
        ++n;
        ++enPagina;
        ImprimeTexto(impresora, 400, Renglon(enPagina), " " + std::to_string(n) + ". " + linea, false, kTamano);
      }
      ImprimeTexto(impresora, 500, Renglon(enPagina + 1), " Inconsistencias Detectadas :  " + std::to_string(n),
                   false, kTamano);
      // One step lower than the frame of a full page, to take in the line with the total.
      DibujaMarco(impresora, kMarcoIzquierda, kMarcoArriba, kMarcoDerecha, Renglon(enPagina + 2));
      resultado = impresora.EndDoc();
    }
  }
  // Handled outside the block above, so the hourglass has ended before events are processed or a
  // failure is shown.
  if (resultado.ok()) {
    QCoreApplication::processEvents();
    return;
  }
  MuestraFalla(resultado);
}

}  // namespace ModFuncion
