#include "twips.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Twips of the design font's letter width and line height (15 twips to the pixel at 96 dpi).
constexpr double kTwipsPerDesignPixel = 15.0;

// The pixels per twip of the font in use: horizontally by its average letter width (the 52
// letters A-Z and a-z over 52), vertically by its line height. Measured again only when the
// application's font changes: every placed control asks.
struct Escala {
  double x, y;
};
const Escala& EscalaFuente() {
  static QFont medida;
  static Escala escala{0, 0};
  const QFont fuente = QApplication::font();
  if (escala.x == 0 || fuente != medida) {
    const QFontMetricsF metricas(fuente);
    const double letra =
        metricas.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0;
    escala = {letra / (kDesignLetterWidth * kTwipsPerDesignPixel),
              metricas.height() / (kDesignLineHeight * kTwipsPerDesignPixel)};
    medida = fuente;
  }
  return escala;
}

double PixelsPerTwipX() { return EscalaFuente().x; }
double PixelsPerTwipY() { return EscalaFuente().y; }

int Round(double x) { return static_cast<int>(std::lround(x)); }

// Keeps a control's distances to its parent's right and bottom edges as its anchor says.
class Ancla : public QObject {
 public:
  Ancla(QWidget* control, unsigned anchor)
      : QObject(control), control_(control), anchor_(anchor), inicial_(control->geometry()),
        padre_(control->parentWidget()->size()) {
    control->parentWidget()->installEventFilter(this);
  }

  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Resize && objeto == control_->parentWidget()) Aplica();
    return false;
  }

 private:
  void Aplica() {
    const QSize delta = control_->parentWidget()->size() - padre_;
    QRect r = inicial_;
    if (anchor_ & kGrowWidth) r.setWidth(std::max(0, r.width() + delta.width()));
    if (anchor_ & kGrowHeight) r.setHeight(std::max(0, r.height() + delta.height()));
    if (anchor_ & kKeepRight) r.moveLeft(inicial_.left() + delta.width());
    if (anchor_ & kKeepBottom) r.moveTop(inicial_.top() + delta.height());
    control_->setGeometry(r);
  }

  QWidget* control_;
  unsigned anchor_;
  QRect inicial_;
  QSize padre_;
};

QSize Disponible(const QWidget* window) {
  const QScreen* screen = window != nullptr && window->screen() != nullptr ? window->screen()
                                                                           : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry().size() : QSize(1 << 20, 1 << 20);
}

}  // namespace

int TwipsToPixelsX(int twips) { return Round(twips * PixelsPerTwipX()); }
int TwipsToPixelsY(int twips) { return Round(twips * PixelsPerTwipY()); }
int PixelsToTwipsX(int pixels) { return Round(pixels / PixelsPerTwipX()); }
int PixelsToTwipsY(int pixels) { return Round(pixels / PixelsPerTwipY()); }

QSize SizeInTwips(int width, int height) { return {TwipsToPixelsX(width), TwipsToPixelsY(height)}; }

void PlaceInTwips(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

QSize OpeningSize(const QWidget* window, QSize design) {
  const QSize borde = window->frameGeometry().size() - window->size();
  return design.boundedTo(Disponible(window) - borde);
}

void FixSizeInTwips(QWidget* window, int width, int height) {
  window->setFixedSize(OpeningSize(window, SizeInTwips(width, height)));
}

void OpenResizableInTwips(QWidget* window, int width, int height) {
  const QSize abre = OpeningSize(window, SizeInTwips(width, height));
  window->setMinimumSize(abre);
  window->resize(abre);
}

void AnchorInParent(QWidget* control, unsigned anchor) { new Ancla(control, anchor); }

}  // namespace ui
