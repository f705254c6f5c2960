// The end-to-end scripts' screen checks.
//   pantalla captura WINDOW OUT.png   the X window as it shows
//   pantalla compara SCREEN.png PAPER.pgm
//   pantalla cual SCREEN.png PAPER1.pgm PAPER2.pgm ...
//   pantalla icono SCREEN.png
// compara takes the part of the screenshot that shows the report page (its light-cyan
// surface), lays the page raster over it with their inks' top left corners together, and fails
// when a pixel of ink (darker than 230) of either has no ink of the other within one pixel.
// cual tells which of the papers the screen's page is: the number (from 1) of the one that
// leaves the fewest pixels of solid ink (darker than 128) of either without some ink (darker
// than 250) of the other within one pixel, laid over as compara lays it, and fewer than half
// of what any other paper leaves (else no answer). At 96 dots per inch
// the two rasterizers differ on the edges of 8-point letters, so the check is which page
// matches best, not that one matches pixel for pixel.
// icono tells which icon a message box's screenshot shows by the icon's own colour, of which
// each has hundreds of pixels and the window's colours none: "error" (a strong red), "aviso" (a
// strong yellow) or "informacion" (a strong blue); none (failing) while the box is unpainted.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

bool Tinta(const QImage& i, int x, int y, int umbral = 230) {
  return x >= 0 && y >= 0 && x < i.width() && y < i.height() && qGray(i.pixel(x, y)) < umbral;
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

// Ink of `a` (within `a`'s size, darker than `ua`) with no ink of `b` (darker than `ub`),
// moved by `d`, within a pixel.
int Sueltos(const QImage& a, const QImage& b, QPoint d, QSize limite, int ua = 230, int ub = 230) {
  int n = 0;
  for (int y = 0; y < std::min(a.height(), limite.height()); ++y)
    for (int x = 0; x < std::min(a.width(), limite.width()); ++x) {
      if (!Tinta(a, x, y, ua)) continue;
      bool cerca = false;
      for (int dy = -1; dy <= 1 && !cerca; ++dy)
        for (int dx = -1; dx <= 1 && !cerca; ++dx) cerca = Tinta(b, x + d.x() + dx, y + d.y() + dy, ub);
      n += !cerca;
    }
  return n;
}

struct Sueltas {
  int pantalla = -1, papel = -1;
  int Total() const { return pantalla + papel; }
};

// The page part of a screenshot: its light-cyan surface, one pixel in from each side (the
// surface's border rows may be covered by the frame); nullopt when it shows none.
std::optional<QImage> Pagina(const QImage& pantalla) {
  const auto cian = Cian(pantalla);
  if (!cian) return std::nullopt;
  return pantalla.copy(cian->adjusted(1, 1, -1, -1)).convertToFormat(QImage::Format_RGB32);
}

// From the screen's page to the paper: the inks' corners together, then the nearest placement
// within two pixels that leaves the fewest pixels of ink alone. Nullopt when either has no ink.
std::optional<Sueltas> Compara(const QImage& pagina, const QImage& papel, int ua, int ub) {
  const QPoint a = Esquina(pagina), b = Esquina(papel);
  if (a.x() >= pagina.width() || b.x() >= papel.width()) return std::nullopt;
  Sueltas mejor;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const QPoint d = b - a + QPoint(dx, dy);
      const int enPantalla = Sueltos(pagina, papel, d, pagina.size(), ua, ub);
      // Only the paper that the visible part of the page covers.
      QImage visible(pagina.size(), QImage::Format_RGB32);
      visible.fill(Qt::white);
      const QRect dentro = papel.rect().translated(-d);
      for (int y = 0; y < visible.height(); ++y)
        for (int x = 0; x < visible.width(); ++x)
          if (dentro.contains(x, y)) visible.setPixel(x, y, papel.pixel(x + d.x(), y + d.y()));
      const int enPapel = Sueltos(visible, pagina, QPoint(0, 0), visible.size(), ua, ub);
      if (mejor.pantalla < 0 || enPantalla + enPapel < mejor.Total()) mejor = {enPantalla, enPapel};
    }
  return mejor;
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
    const auto pagina = Pagina(pantalla);
    if (!pagina) {
      std::fprintf(stderr, "la captura no muestra la página\n");
      return 1;
    }
    const auto sueltas = Compara(*pagina, papel, 230, 230);
    if (!sueltas) {
      std::fprintf(stderr, "sin tinta\n");
      return 1;
    }
    std::printf("tinta suelta: pantalla %d, papel %d\n", sueltas->pantalla, sueltas->papel);
    return sueltas->Total() == 0 ? 0 : 1;
  }
  // pantalla tinta SCREEN.png X Y W H [UMBRAL]: how many pixels of that rectangle of the
  // screenshot are darker than UMBRAL (128).
  if ((argc == 7 || argc == 8) && std::strcmp(argv[1], "tinta") == 0) {
    const QImage pantalla(argv[2]);
    const QRect zona(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    if (pantalla.isNull() || zona.isEmpty() || !pantalla.rect().contains(zona)) {
      std::fprintf(stderr, "la zona no está en la captura\n");
      return 2;
    }
    const int umbral = argc == 8 ? std::atoi(argv[7]) : 128;
    int n = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
      for (int x = zona.left(); x <= zona.right(); ++x) n += Tinta(pantalla, x, y, umbral);
    std::printf("%d\n", n);
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "cual") == 0) {
    const QImage pantalla(argv[2]);
    const auto pagina = pantalla.isNull() ? std::nullopt : Pagina(pantalla);
    if (!pagina) {
      std::fprintf(stderr, "la captura no muestra la página\n");
      return 1;
    }
    int cual = 0, menos = -1, segunda = -1;
    for (int i = 3; i < argc; ++i) {
      const QImage papel(argv[i]);
      const auto sueltas = papel.isNull() ? std::nullopt : Compara(*pagina, papel, 128, 250);
      if (!sueltas) continue;
      std::fprintf(stderr, "%d: %d\n", i - 2, sueltas->Total());
      if (menos < 0 || sueltas->Total() < menos) {
        segunda = menos;
        cual = i - 2, menos = sueltas->Total();
      } else if (segunda < 0 || sueltas->Total() < segunda) {
        segunda = sueltas->Total();
      }
    }
    // Only a clear answer: the best leaves less than half of what the next best leaves alone.
    if (cual == 0 || (segunda >= 0 && 2 * menos >= segunda)) return 1;
    std::printf("%d\n", cual);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "icono") == 0) {
    const QImage pantalla(argv[2]);
    if (pantalla.isNull()) return 2;
    int rojos = 0, amarillos = 0, azules = 0;
    for (int y = 0; y < pantalla.height(); ++y)
      for (int x = 0; x < pantalla.width(); ++x) {
        const QRgb p = pantalla.pixel(x, y);
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (r > 160 && g < 90 && b < 90) ++rojos;
        else if (r > 200 && g > 180 && b < 90) ++amarillos;
        else if (b > 160 && r < 90 && g < 160) ++azules;
      }
    constexpr int kIcono = 100;
    const char* icono = rojos > kIcono       ? "error"
                        : amarillos > kIcono ? "aviso"
                        : azules > kIcono    ? "informacion"
                                             : nullptr;
    if (!icono) return 1;
    std::printf("%s\n", icono);
    return 0;
  }
  std::fprintf(stderr, "uso: pantalla captura VENTANA SALIDA.png | pantalla compara CAPTURA.png PAPEL.pgm |\n"
                       "     pantalla cual CAPTURA.png PAPEL.pgm ... | pantalla icono CAPTURA.png\n");
  return 2;
}
