// Printing of the inconsistency list (the file named by gsArchivoSalida).
#pragma once

#include <QDateTime>
#include <string_view>

#include "printer.h"

namespace ModFuncion {

// Prints the list on the system's default printer, as it is set up, without a dialog. Every
// failure is shown to the user with its message titled "Impresión".
void ImprimeInconsistencias();
// Prints the list on the given sink, with the date and time of `ahora` in the header.
void ImprimeInconsistencias(print::Sink& impresora, const QDateTime& ahora = QDateTime::currentDateTime());

// Prints the text at (x, y) in "Courier new" of the given size in points, bold or not.
void ImprimeTexto(print::Printer& impresora, int x, int y, std::string_view texto, bool negrita, int tamano);
// Draws the four edges of the rectangle with lines one pixel wide.
void DibujaMarco(print::Printer& impresora, int izquierda, int arriba, int derecha, int abajo);

}  // namespace ModFuncion
