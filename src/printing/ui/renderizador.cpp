/*
 * Turns report items into sheets and draws them through a print::Sink, on paper or into an image.
 * Imprime groups the items with Hojas, measures each sheet with Extension and draws it with
 * Dibuja, scaled down if needed. Imagen draws a single screen page with the same Dibuja, on a
 * bitmap sized by TamanoPagina. Coordinates are twips, and sheets hold pointers into the document,
 * which must outlive them.
 */
#include "renderizador.h"

#include <QPainter>
#include <algorithm>

#include "painter_sink.h"

namespace printing {
namespace {

// Fixed-pitch texts: a character is 0.6 of the size wide, a line 1.2 of it high (twips per point: 20).
constexpr double kAnchoLetra = 12;
constexpr double kAltoLetra = 24;
// Twips from one letter of a vertical text to the next, whatever its size; Extension and Dibuja
// share it so that measure and drawing agree.
constexpr int kPasoVertical = 190;
// A size that does not fit a page is no size a report uses: drawn no larger than this.
constexpr int kTamanoMaximo = 144;
// A4 in twips.
constexpr double kAnchoA4 = 11906;
constexpr double kAltoA4 = 16838;

// Splits UTF-8 into characters: bytes of the form 10xxxxxx stay with the one before, so "Año",
// four bytes, gives three. The views point into the caller's text.
std::vector<std::string_view> Letras(std::string_view texto) {
  std::vector<std::string_view> letras;
  for (std::size_t i = 0; i < texto.size();) {
    std::size_t n = 1;
    while (i + n < texto.size() && (static_cast<unsigned char>(texto[i + n]) & 0xC0) == 0x80) ++n;
    letras.push_back(texto.substr(i, n));
    i += n;
  }
  return letras;
}

// Sizes are held between 1 and 144: 0 becomes 1 and 200 becomes 144.
double Tamano(const Elemento& e) { return std::clamp<int>(e.tamano, 1, kTamanoMaximo); }

}  // namespace

std::vector<Hoja> Hojas(const Documento& documento, const std::optional<Rango>& rango) {
  std::vector<Hoja> hojas;
  Orientacion actual = Orientacion::Vertical;
  bool salto = true;  // the first item opens the first sheet
  for (const Paso& paso : documento.Secuencia()) {
    switch (paso.tipo) {
      case Paso::Tipo::Orientacion:
        // Only remembered here: a sheet already begun keeps its orientation, and the next one
        // takes the new value.
        actual = static_cast<Orientacion>(paso.valor);
        break;
      case Paso::Tipo::Salto:
        salto = true;
        break;
      case Paso::Tipo::Color:
        break;
      case Paso::Tipo::Elemento: {
        // Skipped items leave a pending break pending, so several breaks in a row open just one
        // sheet.
        if (rango && !rango->Contiene(paso.pagina)) break;
        const Elemento& e = documento.De(paso);
        // An empty text draws nothing and must not open a sheet; a rectangle counts without text.
        if (e.clase != Clase::Rectangulo && e.texto.empty()) break;
        if (salto) {
          hojas.push_back({actual, {}});
          salto = false;
        }
        hojas.back().elementos.push_back(&e);
        break;
      }
    }
  }
  return hojas;
}

QSizeF Extension(const std::vector<const Elemento*>& elementos) {
  double ancho = 0, alto = 0;
  for (const Elemento* e : elementos) {
    switch (e->clase) {
      case Clase::Rectangulo:
        ancho = std::max({ancho, static_cast<double>(e->x), static_cast<double>(e->x2)});
        alto = std::max({alto, static_cast<double>(e->y), static_cast<double>(e->y2)});
        break;
      case Clase::Texto:
        // Ten letters of size 10 at x = 1000 reach 1000 + 12 * 10 * 10 = 2200.
        ancho = std::max(ancho, e->x + kAnchoLetra * Tamano(*e) * static_cast<double>(Letras(e->texto).size()));
        alto = std::max(alto, e->y + kAltoLetra * Tamano(*e));
        break;
      case Clase::Vertical: {
        const double n = static_cast<double>(Letras(e->texto).size());
        ancho = std::max(ancho, e->x + kAnchoLetra * Tamano(*e));
        // The last letter starts n - 1 steps down: five letters of size 10 at y = 0 reach 190 * 4
        // + 24 * 10 = 1000.
        alto = std::max(alto, e->y + kPasoVertical * (n - 1) + kAltoLetra * Tamano(*e));
        break;
      }
    }
  }
  return {ancho, alto};
}

// Positions and letter size take the same scale, so a reduced sheet keeps its proportions.
void Dibuja(const Elemento& e, print::Sink& sink, double escala) {
  const auto punto = [escala](double x, double y) { return QPointF(x * escala, y * escala); };
  switch (e.clase) {
    case Clase::Rectangulo:
      sink.Box(punto(e.x, e.y), punto(e.x2, e.y2), 1);
      break;
    case Clase::Texto:
      if (!e.texto.empty()) sink.Text(punto(e.x, e.y), e.texto, {"Courier New", Tamano(e) * escala, e.negrita});
      break;
    case Clase::Vertical: {
      int i = 0;
      for (std::string_view letra : Letras(e.texto))
        sink.Text(punto(e.x, e.y + kPasoVertical * i++), letra, {"Courier New", Tamano(e) * escala, e.negrita});
      break;
    }
  }
}

print::Result Imprime(const Documento& documento, const std::optional<Rango>& rango, print::Sink& sink) {
  bool primera = true;
  for (const Hoja& hoja : Hojas(documento, rango)) {
    // Asked for between sheets only, so no blank page comes before the first or after the last.
    if (!primera) sink.NewPage();
    primera = false;
    sink.SetOrientation(hoja.orientacion == Orientacion::Horizontal ? print::Orientation::Landscape
                                                                     : print::Orientation::Portrait);
    // Read after the orientation is set, since turning the paper swaps its width and height.
    const QSizeF area = sink.PrintableTwips();
    const QSizeF extension = Extension(hoja.elementos);
    // One factor serves both directions: 16000 x 10000 on an area of 11000 x 16000 gives
    // min(0.6875, 1.6) = 0.6875.
    double escala = 1;
    if (extension.width() > area.width() || extension.height() > area.height())
      escala = std::min(area.width() / extension.width(), area.height() / extension.height());
    for (const Elemento* e : hoja.elementos) Dibuja(*e, sink, escala);
  }
  const print::Result resultado = sink.EndDoc();
  // Back to portrait, so a landscape last sheet does not carry over to later use of the sink.
  sink.SetOrientation(print::Orientation::Portrait);
  return resultado;
}

QColor ColorDe(std::uint32_t color) {
  if (color & 0x80000000u) return Qt::white;
  // Red is the lowest byte: 0x00FF8040 gives red 64, green 128, blue 255.
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
}

QSizeF TamanoPagina(const PaginaPantalla& pagina) {
  QSizeF tamano(kAnchoA4, kAltoA4);
  if (!pagina.elementos) return tamano;
  std::vector<const Elemento*> todos;
  todos.reserve(pagina.elementos->size());
  for (const Elemento& e : *pagina.elementos) todos.push_back(&e);
  // Leaves 300 twips beyond the farthest item: one reaching 11800 widens the page from 11906 to
  // 12100.
  return tamano.expandedTo(Extension(todos) + QSizeF(300, 300));
}

QImage Imagen(const PaginaPantalla& pagina, int dpi) {
  // The sheet, turned either way; what lies beyond it is not drawn.
  const QSizeF twips = TamanoPagina(pagina).boundedTo(QSizeF(kAltoA4 + 300, kAltoA4 + 300));
  // Rounded to whole pixels: an A4 sheet at 96 dpi is 794 x 1123.
  QImage imagen(static_cast<int>(twips.width() * dpi / print::kTwipsPerInch + 0.5),
                static_cast<int>(twips.height() * dpi / print::kTwipsPerInch + 0.5), QImage::Format_RGB32);
  const int puntosPorMetro = static_cast<int>(dpi / 0.0254 + 0.5);
  imagen.setDotsPerMeterX(puntosPorMetro);
  imagen.setDotsPerMeterY(puntosPorMetro);
  // A new QImage has undefined contents, so it is filled before anything is drawn.
  imagen.fill(ColorDe(pagina.fondo));
  if (pagina.elementos) {
    print::PainterSink sink(imagen, dpi);
    for (const Elemento& e : *pagina.elementos) Dibuja(e, sink);
    // Ends the drawing before the image is returned.
    sink.EndDoc();
  }
  return imagen;
}

}  // namespace printing
