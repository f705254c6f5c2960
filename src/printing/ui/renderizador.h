// The one renderer of report pages: the same items on paper (a printer or a PDF file) and on
// screen (the page widget, or an image), through print::Sink.
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <optional>
#include <vector>

#include "documento.h"
#include "printer.h"

namespace printing {

// The sheets of paper of a document: a sheet starts with its first item after a break (no
// blank sheet, wherever the breaks stand), in the orientation the tags have set by then. With
// a range, only the items of its pages count.
struct Hoja {
  Orientacion orientacion = Orientacion::Vertical;
  std::vector<const Elemento*> elementos;
};
std::vector<Hoja> Hojas(const Documento& documento, const std::optional<Rango>& rango);

// The extent of items (twips from the origin: what lies at negative coordinates does not count).
QSizeF Extension(const std::vector<const Elemento*>& elementos);

// Draws an item; `escala` 1 is twips as they are.
void Dibuja(const Elemento& elemento, print::Sink& sink, double escala = 1);

// Prints the sheets on the sink and ends the document. A sheet larger than the printable area
// is scaled down to fit; one that fits prints 1:1. NothingToPrint when no sheet has an item.
print::Result Imprime(const Documento& documento, const std::optional<Rango>& rango, print::Sink& sink);

// The colour of a colour tag on screen (the high bit names a system colour: the window
// background is white).
QColor ColorDe(std::uint32_t color);

// The size of a page on screen: an A4 sheet, or more when its items reach beyond it.
QSizeF TamanoPagina(const PaginaPantalla& pagina);

// A page as the screen shows it, at `dpi`: its background and its items.
QImage Imagen(const PaginaPantalla& pagina, int dpi);

}  // namespace printing
