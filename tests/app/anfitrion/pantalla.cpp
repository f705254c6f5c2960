// The end-to-end scripts' screen checks.
//   pantalla captura WINDOW OUT.png   the X window as it shows
//   pantalla compara SCREEN.png PAPER.pgm
// compara takes the part of the screenshot that shows the report page (its light-cyan
// surface), lays the page raster over it with their inks' top left corners together, and fails
// when a pixel of ink (darker than 230) of either has no ink of the other within one pixel.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

bool Tinta(const QImage& i, int x, int y) {
  return x >= 0 && y >= 0 && x < i.width() && y < i.height() && qGray(i.pixel(x, y)) < 230;
}

std::optional<QRect> Cian(const QImage& i) {
  int x0 = i.width(), y0 = i.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x) {
      const QRgb p = i.pixel(x, y);
      if (qRed(p) == 0xC0 && qGreen(p) == 0xFF && qBlue(p) == 0xFF) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
  if (x1 < 0) return std::nullopt;
  return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

QPoint Esquina(const QImage& i) {
  QPoint e(i.width(), i.height());
  for (int y = 0; y < i.height(); ++y)
    for (int x = 0; x < i.width(); ++x)
      if (Tinta(i, x, y)) e = QPoint(std::min(e.x(), x), std::min(e.y(), y));
  return e;
}

// Ink of `a` (within `a`'s size) with no ink of `b`, moved by `d`, within a pixel.
int Sueltos(const QImage& a, const QImage& b, QPoint d, QSize limite) {
  int n = 0;
  for (int y = 0; y < std::min(a.height(), limite.height()); ++y)
    for (int x = 0; x < std::min(a.width(), limite.width()); ++x) {
      if (!Tinta(a, x, y)) continue;
      bool cerca = false;
      for (int dy = -1; dy <= 1 && !cerca; ++dy)
        for (int dx = -1; dx <= 1 && !cerca; ++dx) cerca = Tinta(b, x + d.x() + dx, y + d.y() + dy);
      n += !cerca;
    }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "captura") == 0) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QPixmap imagen = QGuiApplication::primaryScreen()->grabWindow(std::strtoul(argv[2], nullptr, 0));
    return imagen.save(argv[3]) ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "compara") == 0) {
    const QImage pantalla(argv[2]), papel(argv[3]);
    if (pantalla.isNull() || papel.isNull()) return 2;
    const auto cian = Cian(pantalla);
    if (!cian) {
      std::fprintf(stderr, "la captura no muestra la página\n");
      return 1;
    }
    // The surface's border rows may be covered by the frame: one pixel in from each side.
    const QImage pagina = pantalla.copy(cian->adjusted(1, 1, -1, -1));
    const QPoint a = Esquina(pagina), b = Esquina(papel);
    if (a.x() >= pagina.width() || b.x() >= papel.width()) {
      std::fprintf(stderr, "sin tinta\n");
      return 1;
    }
    // From the screen's page to the paper: the inks' corners together, then the nearest
    // placement within two pixels that leaves the fewest pixels of ink alone.
    int sueltosPantalla = -1, sueltosPapel = -1;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const QPoint d = b - a + QPoint(dx, dy);
        const int enPantalla = Sueltos(pagina, papel, d, pagina.size());
        // Only the paper that the visible part of the page covers.
        QImage visible(pagina.size(), QImage::Format_RGB32);
        visible.fill(Qt::white);
        for (int y = 0; y < visible.height(); ++y)
          for (int x = 0; x < visible.width(); ++x)
            if (Tinta(papel, x + d.x(), y + d.y())) visible.setPixel(x, y, qRgb(0, 0, 0));
        const int enPapel = Sueltos(visible, pagina, QPoint(0, 0), visible.size());
        if (sueltosPantalla < 0 || enPantalla + enPapel < sueltosPantalla + sueltosPapel) {
          sueltosPantalla = enPantalla;
          sueltosPapel = enPapel;
        }
      }
    std::printf("tinta suelta: pantalla %d, papel %d\n", sueltosPantalla, sueltosPapel);
    return sueltosPantalla == 0 && sueltosPapel == 0 ? 0 : 1;
  }
  std::fprintf(stderr, "uso: pantalla captura VENTANA SALIDA.png | pantalla compara CAPTURA.png PAPEL.pgm\n");
  return 2;
}
