#include "constructor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "basic_controls.h"
#include "check_box.h"
#include "combo_box.h"
#include "forma_de_pago_gvx.h"
#include "list_grid.h"
#include "masked_date.h"
#include "option_button.h"
#include "tab_control.h"
#include "teclas_casillas.h"
#include "text_box.h"
#include "twips.h"
#include "texto_qt.h"

namespace vista911 {
namespace {

using declaracion::Def;
using declaracion::DefControl;
using declaracion::TipoControl;

// Columns of a frame's grid: the label, then a box number and its box, then a second number
// and box (a pair of boxes), then the room the grid has beyond them (kResto, the only column
// that grows: a wider window never parts a label from its box). What spans several columns
// runs to the end of the row, through kResto, so that what it needs beyond the columns it
// spans goes there too (Qt gives a spanning item's extra width to the growing columns).
// The widths of the design, in twips (ui/twips.h): a box, a text such as a name, and the
// narrowest a long label is wrapped to.
constexpr int kAnchoCaja = 1215, kAnchoNombre = 3800, kAnchoRotulo = 3600;
// The widest a line of buttons is: wider, they stand one under another, and a caption that
// is wider still breaks into lines.
constexpr int kAnchoBotones = kAnchoNombre + kAnchoRotulo;

constexpr int kRotulo = 0, kNumero = 1, kCaja = 2, kNumero2 = 3, kCaja2 = 4, kColumnas = 5, kResto = kColumnas;
// The columns from `columna` to the end of the row.
constexpr int Hasta(int columna) { return kColumnas + 1 - columna; }

using ui::Q;

// A line of widgets side by side in one cell.
QWidget* EnLinea(std::initializer_list<QWidget*> widgets, QWidget* padre) {
  auto* linea = new QWidget(padre);
  auto* capa = new QHBoxLayout(linea);
  capa->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) capa->addWidget(w);
  capa->addStretch();
  return linea;
}

QLabel* Numero(int casilla, QWidget* padre) {
  auto* l = new QLabel(QString::number(casilla), padre);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

void PonRotulo(Constructor& k, const Fila& f, QGridLayout& g, int linea, int columnas = 1) {
  if (QWidget* r = k.Rotulo(f, g.parentWidget())) g.addWidget(r, linea, kRotulo, 1, columnas);
}

// ---- Factories ----

void FabricaCasilla(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  g.addWidget(Numero(f.casilla, g.parentWidget()), linea, kNumero);
  g.addWidget(k.HaceCasilla(f.casilla, g.parentWidget()), linea, kCaja);
}

void FabricaPar(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  FabricaCasilla(k, f, g, linea);
  g.addWidget(Numero(f.casilla2, g.parentWidget()), linea, kNumero2);
  g.addWidget(k.HaceCasilla(f.casilla2, g.parentWidget()), linea, kCaja2);
}

// A caption broken into lines no wider than `ancho` in the font of `w`, at its blanks.
std::string EnLineas(std::string_view texto, const QWidget& w, int ancho) {
  const QStringList palabras = Q(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QString lineas, linea;
  for (const QString& palabra : palabras) {
    const QString mas = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
    if (!linea.isEmpty() && w.fontMetrics().horizontalAdvance(mas) > ancho) {
      lineas += linea + QLatin1Char('\n');
      linea = palabra;
    } else {
      linea = mas;
    }
  }
  return (lineas + linea).toStdString();
}

// The buttons of an option or check array, each with its caption, in a container of their
// own (the option buttons of one container exclude each other): side by side, or one under
// another when they would be wider than the design's line of buttons.
void FabricaBotonesDe(Constructor& k, const Fila& f, QGridLayout& g, int linea, int columna) {
  auto* linea_ = new QWidget(g.parentWidget());
  const int limite = ui::TwipsToPixelsX(kAnchoBotones);
  std::vector<QWidget*> botones;
  int ancho = 0;
  for (const Opcion& o : f.opciones) {
    QWidget* w = k.Hace(*f.control, o.indice, linea_);
    if (auto* b = dynamic_cast<ui::OptionButton*>(w)) b->SetCaption(o.texto);
    if (auto* b = dynamic_cast<ui::CheckBox*>(w)) b->SetCaption(o.texto);
    if (auto* b = dynamic_cast<ui::CommandButton*>(w)) b->SetCaption(o.texto);
    if (w->sizeHint().width() > limite) {
      const std::string partido = EnLineas(o.texto, *w, limite - (w->sizeHint().width() - w->fontMetrics().horizontalAdvance(Q(o.texto))));
      if (auto* b = dynamic_cast<ui::OptionButton*>(w)) b->SetCaption(partido);
      if (auto* b = dynamic_cast<ui::CheckBox*>(w)) b->SetCaption(partido);
    }
    ancho += w->sizeHint().width();
    botones.push_back(w);
  }
  QBoxLayout* capa = ancho > limite ? static_cast<QBoxLayout*>(new QVBoxLayout(linea_)) : new QHBoxLayout(linea_);
  capa->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : botones) capa->addWidget(w);
  capa->addStretch();
  g.addWidget(linea_, linea, columna, 1, Hasta(columna));
}

void FabricaPregunta(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  FabricaBotonesDe(k, f, g, linea, kNumero);
}

void FabricaCombo(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  g.addWidget(k.Hace(*f.control, 0, g.parentWidget()), linea, kNumero, 1, f.casilla != 0 ? 2 : Hasta(kNumero));
  if (f.casilla != 0) {
    g.addWidget(Numero(f.casilla, g.parentWidget()), linea, kNumero2);
    g.addWidget(k.HaceCasilla(f.casilla, g.parentWidget()), linea, kCaja2);
  }
}

void FabricaTexto(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  if (f.opciones.empty()) {
    QWidget* caja = k.Hace(*f.control, Def(*f.control).primero, g.parentWidget());
    if (declaracion::TotalSoloLectura(*f.control)) {
      // An amount of up to fifteen digits with its separators, beside its label.
      caja->setFixedWidth(ui::TwipsToPixelsX(2 * kAnchoCaja));
      g.addWidget(caja, linea, kNumero, 1, Hasta(kNumero), Qt::AlignLeft);
      return;
    }
    // Room for a name of some 40 letters of the design font.
    caja->setMinimumWidth(ui::TwipsToPixelsX(kAnchoNombre));
    g.addWidget(caja, linea, kNumero, 1, Hasta(kNumero));
    return;
  }
  auto* linea_ = EnLinea({}, g.parentWidget());
  auto* capa = static_cast<QHBoxLayout*>(linea_->layout());
  for (const Opcion& o : f.opciones) capa->insertWidget(capa->count() - 1, k.Hace(*f.control, o.indice, linea_));
  g.addWidget(linea_, linea, kNumero, 1, Hasta(kNumero));
}

void FabricaRuc(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  QWidget* padre = g.parentWidget();
  g.addWidget(EnLinea({k.Hace(Control::CmbRuc, 0, padre), k.Hace(Control::txtNumRUC, 0, padre)}, padre), linea,
              kNumero, 1, Hasta(kNumero));
}

void FabricaUnControl(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  g.addWidget(k.Hace(*f.control, 0, g.parentWidget()), linea, kCaja);
}

// A caption across the row; or the headings of the columns of boxes, each over its column
// (option 0 over the first box of a row, 1 over the second).
void FabricaEtiqueta(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  if (f.opciones.empty()) {
    PonRotulo(k, f, g, linea, Hasta(kRotulo));
    return;
  }
  for (const Opcion& o : f.opciones) {
    auto* l = new ui::Label(g.parentWidget());
    l->SetCaption(o.texto);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    g.addWidget(l, linea, o.indice == 0 ? kCaja : kCaja2);
  }
}

void FabricaGrilla(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  g.addWidget(k.Hace(*f.control, 0, g.parentWidget()), linea, kRotulo, 1, Hasta(kRotulo));
}

void FabricaBotones(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  FabricaBotonesDe(k, f, g, linea, kRotulo);
}

void FabricaPago(Constructor& k, const Fila&, QGridLayout& g, int linea) {
  auto* pago = new FormaDePagoGVX(g.parentWidget());
  if (k.vistas().pago) throw std::logic_error("the payment control is placed twice");
  k.vistas().pago = pago;
  g.addWidget(pago, linea, kRotulo, 1, Hasta(kRotulo));
}

void FabricaMarco(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  auto* marco = f.control ? static_cast<ui::Frame*>(k.Hace(*f.control, f.indice < 0 ? 0 : f.indice, g.parentWidget()))
                          : new ui::Frame(g.parentWidget());
  marco->SetCaption(f.texto);
  k.Filas(f.filas, *marco);
  g.addWidget(marco, linea, kRotulo, 1, Hasta(kRotulo));
}

// Gives the pages of rows of a tab control one width, their widest page's: a page's rows take
// that width (the rows across it, frames, as wide as the page; a spacer under the rows holds
// it) and a wider window leaves its room beside the page, to the right of it (each page stands
// at the left of a sheet as wide as its scroll area).
// Within the rows, a grid's room beyond its columns goes to its last column (kResto), to the
// right of its boxes. The grids of boxes of the pages (a page's own and those of the frames on
// it; grids of rows of boxes alone) share their columns: each box stands at one x on every
// page, its label at the left of the row. Set when the tab control first shows (the fonts and
// styles that size the rows are in place) and again whenever a page's rows change (a caption
// the rules set, a row they show).
class AnchoDePaginas final : public QObject {
 public:
  AnchoDePaginas(QWidget* pestanas, std::vector<QWidget*> contenidos)
      : QObject(pestanas), contenidos_(std::move(contenidos)) {
    pestanas->installEventFilter(this);
  }

  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if ((evento->type() == QEvent::Show && margenes_.empty()) ||
        (evento->type() == QEvent::LayoutRequest && !margenes_.empty()))
      Iguala();
    return QObject::eventFilter(objeto, evento);
  }

 private:
  struct Celda {
    QLayoutItem* item;
    int fila, columna, columnas;
  };
  static std::vector<Celda> Celdas(QGridLayout& rejilla) {
    std::vector<Celda> celdas;
    for (int i = 0; i < rejilla.count(); ++i) {
      int fila = 0, columna = 0, filas = 0, columnas = 0;
      rejilla.getItemPosition(i, &fila, &columna, &filas, &columnas);
      celdas.push_back({rejilla.itemAt(i), fila, columna, columnas});
    }
    return celdas;
  }

  // The width each column of boxes needs in a grid: the labels of the rows of boxes (a row
  // whose number or box stands in a column of its own; a question's long label does not widen
  // the other grids), the numbers and the boxes.
  static void Necesita(QGridLayout& rejilla, std::array<int, kColumnas>& anchos) {
    for (const Celda& c : Celdas(rejilla)) {
      if (c.columnas != 1 || c.columna >= kColumnas || c.item->widget() == nullptr || c.item->isEmpty()) continue;
      anchos[static_cast<std::size_t>(c.columna)] =
          std::max(anchos[static_cast<std::size_t>(c.columna)], c.item->sizeHint().width());
    }
  }

  // A grid of rows of boxes alone: each label in the label column is the label of a row whose
  // number or box stands in a column of its own. A question's label, which takes the row's
  // room beside its answers, keeps its grid out of the shared columns.
  static bool DeCajas(QGridLayout& rejilla) {
    const std::vector<Celda> celdas = Celdas(rejilla);
    bool alguna = false;
    for (const Celda& r : celdas) {
      if (r.columna != kRotulo || r.columnas != 1 || r.item->widget() == nullptr) continue;
      const bool conCaja = std::any_of(celdas.begin(), celdas.end(), [&r](const Celda& c) {
        return c.fila == r.fila && c.columna > kRotulo && c.columnas <= 2 && c.item->widget() != nullptr;
      });
      if (!conCaja) return false;
      alguna = true;
    }
    return alguna;
  }

  // How far the grid's first column stands from the left of its page: the margins of the
  // grid and of each frame that holds it (a frame stands in the first column of its grid).
  static int Sangria(const QGridLayout& rejilla, const QWidget* pagina) {
    int x = 0;
    for (const QWidget* w = rejilla.parentWidget(); w != nullptr; w = w->parentWidget()) {
      x += w->contentsRect().left() + (w->layout() != nullptr ? w->layout()->contentsMargins().left() : 0);
      if (w == pagina) break;
    }
    return x;
  }

  void Comparte(QGridLayout* rejilla, QWidget* pagina) {
    if (DeCajas(*rejilla)) rejillas_.push_back({rejilla, pagina});
  }

  void Iguala() {
    if (margenes_.empty()) {
      for (QWidget* c : contenidos_) {
        auto* rejilla = static_cast<QGridLayout*>(c->layout());
        margenes_.push_back(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        rejilla->addItem(margenes_.back(), rejilla->rowCount(), kRotulo, 1, Hasta(kRotulo));
        c->installEventFilter(this);
        Comparte(rejilla, c);
        for (const Celda& celda : Celdas(*rejilla))
          if (auto* marco = dynamic_cast<ui::Frame*>(celda.item->widget()); marco != nullptr && celda.columna == kRotulo)
            if (auto* suya = qobject_cast<QGridLayout*>(marco->layout())) Comparte(suya, c);
      }
    }
    // The columns' widths; the labels' column ends at one x on every page, whatever frames
    // hold its grid.
    std::array<int, kColumnas> columnas{};
    int finRotulos = 0;
    for (const auto& [rejilla, pagina] : rejillas_) {
      rejilla->parentWidget()->ensurePolished();
      std::array<int, kColumnas> suyas{};
      Necesita(*rejilla, suyas);
      for (std::size_t c = 0; c < columnas.size(); ++c) columnas[c] = std::max(columnas[c], suyas[c]);
      finRotulos = std::max(finRotulos, Sangria(*rejilla, pagina) + suyas[kRotulo]);
    }
    for (const auto& [rejilla, pagina] : rejillas_) {
      std::array<int, kColumnas> suyas = columnas;
      suyas[kRotulo] = finRotulos - Sangria(*rejilla, pagina);
      for (int c = kRotulo; c < kColumnas; ++c)
        if (rejilla->columnMinimumWidth(c) != suyas[static_cast<std::size_t>(c)])
          rejilla->setColumnMinimumWidth(c, suyas[static_cast<std::size_t>(c)]);
    }
    // The widest row across a page.
    int ancho = 0;
    for (QWidget* c : contenidos_) {
      c->ensurePolished();
      for (const Celda& celda : Celdas(*static_cast<QGridLayout*>(c->layout())))
        if (QWidget* w = celda.item->widget(); w != nullptr && celda.columnas == Hasta(kRotulo))
          ancho = std::max({ancho, w->sizeHint().width(), w->minimumSizeHint().width()});
    }
    for (std::size_t i = 0; i < contenidos_.size(); ++i) {
      if (margenes_[i]->sizeHint().width() != ancho) {
        margenes_[i]->changeSize(ancho, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        contenidos_[i]->layout()->invalidate();
      }
      // The sheet gives the page its new width now, not after the page has been drawn once
      // at the old one.
      QLayout* hoja = contenidos_[i]->parentWidget()->layout();
      hoja->invalidate();
      hoja->activate();
    }
  }

  std::vector<QWidget*> contenidos_;
  std::vector<QSpacerItem*> margenes_;  // each page's spacer that holds its rows' width
  // The grids of boxes, which share their columns' widths, each with its page.
  std::vector<std::pair<QGridLayout*, QWidget*>> rejillas_;
};

// A row that takes the room its frame or page is given beyond what its rows need: a grid, a
// tab control, or a frame that holds one.
bool Crece(const Fila& f) {
  if (f.tipo == Tipo::Grilla || f.tipo == Tipo::Pestanas) return true;
  if (f.tipo != Tipo::Marco) return false;
  for (const Fila& fila : f.filas)
    if (Crece(fila)) return true;
  return false;
}

// Each page's rows keep to the width of the widest page of rows of the tab control: a wider window
// leaves the room to the right of the page, not between a label and its box, and the boxes of
// sibling pages stand on one column.
void FabricaPestanas(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  auto* pestanas = static_cast<ui::TabControl*>(k.Hace(*f.control, 0, g.parentWidget()));
  std::vector<QWidget*> contenidos;  // the pages of rows, whose width is bounded
  for (const Fila& pagina : f.filas) {
    auto* desplaza = new QScrollArea;
    desplaza->setWidgetResizable(true);
    desplaza->setFrameShape(QFrame::NoFrame);
    desplaza->setFocusPolicy(Qt::NoFocus);  // the tab order goes from row to row, not through the page
    // A page with a grid or a tab control gives them the whole width; the others stand at the
    // left of a sheet as wide as the scroll area, as wide as their rows.
    const bool acotada = std::none_of(pagina.filas.begin(), pagina.filas.end(), Crece);
    auto* hoja = new QWidget;
    if (!acotada) {
      k.Filas(pagina.filas, *hoja);
      desplaza->setWidget(hoja);
    } else {
      auto* contenido = new QWidget(hoja);
      k.Filas(pagina.filas, *contenido);
      auto* capa = new QHBoxLayout(hoja);
      capa->setContentsMargins(0, 0, 0, 0);
      capa->setSpacing(0);
      capa->addWidget(contenido);
      capa->addStretch(1);
      desplaza->setWidget(hoja);
      // Shown with the sheet, as the area shows the sheet: its rows laid out already, and a
      // change of their width reaches the sheet's layout before the page ever shows.
      contenido->show();
      contenidos.push_back(contenido);
    }
    pestanas->AddTab(desplaza, pagina.texto);
  }
  if (!contenidos.empty()) new AnchoDePaginas(pestanas, std::move(contenidos));
  g.addWidget(pestanas, linea, kRotulo, 1, Hasta(kRotulo));
}

// The row's label, then each group's boxes under its heading, each box under its own.
void FabricaCuadro(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  auto* cuadro = new QWidget(g.parentWidget());
  auto* c = new QGridLayout(cuadro);
  c->setContentsMargins(0, 0, 0, 0);
  const auto titulo = [cuadro](std::string_view texto) {
    auto* l = new ui::Label(cuadro);
    l->SetCaption(texto);
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  if (QWidget* r = k.Rotulo(f, cuadro)) c->addWidget(r, 2, 0);
  int columna = 1;
  for (const Fila& grupo : f.filas) {
    c->addWidget(titulo(grupo.texto), 0, columna, 1, static_cast<int>(grupo.opciones.size()));
    for (const Opcion& o : grupo.opciones) {
      c->addWidget(titulo(o.texto), 1, columna);
      c->addWidget(EnLinea({Numero(o.indice, cuadro), k.HaceCasilla(o.indice, cuadro)}, cuadro), 2, columna);
      ++columna;
    }
  }
  c->setColumnStretch(columna, 1);
  g.addWidget(cuadro, linea, kRotulo, 1, Hasta(kRotulo));
}

void FabricaNada(Constructor&, const Fila& f, QGridLayout&, int) {
  throw std::logic_error(f.tipo == Tipo::Pagina ? "a page outside a tab control" : "a hidden row inside a page");
}

// The registry: the factory of each kind of row, in the order of Tipo.
constexpr std::array<Constructor::Fabrica, kNumTiposFila> kFabricas = {
    FabricaPestanas,   // Pestanas
    FabricaNada,       // Pagina
    FabricaMarco,      // Marco
    FabricaCasilla,    // Casilla
    FabricaPar,        // Par
    FabricaPregunta,   // Pregunta
    FabricaPregunta,   // Checks
    FabricaCombo,      // Combo
    FabricaTexto,      // Texto
    FabricaRuc,        // Ruc
    FabricaUnControl,  // Fecha
    FabricaEtiqueta,   // Etiqueta
    FabricaGrilla,     // Grilla
    FabricaBotones,    // Botones
    FabricaPago,       // Pago
    FabricaNada,       // Oculto
    FabricaCuadro,     // Cuadro
};

}  // namespace

QWidget* Vistas::De(declaracion::Control c, int indice) const {
  const auto it = controles.find({c, indice});
  return it == controles.end() ? nullptr : it->second;
}

std::string NombreDe(Control c, int indice) {
  const DefControl& d = Def(c);
  const bool arreglo = d.tipo != TipoControl::Pestanas && d.Arreglo();
  return arreglo ? std::string(d.nombre) + "(" + std::to_string(indice) + ")" : std::string(d.nombre);
}

std::string NombreCasilla(int casilla) { return "TxtValor(" + std::to_string(casilla) + ")"; }

Constructor::Fabrica Constructor::FabricaDe(Tipo tipo) { return kFabricas[static_cast<std::size_t>(tipo)]; }

QWidget* Constructor::ConstruyeTodo() {
  auto* cuerpo = new QWidget(&raiz_);
  Filas({Disposicion()}, *cuerpo);
  for (const Fila& f : Ocultos()) {
    QWidget* w = f.control ? Hace(*f.control, f.indice >= 0 ? f.indice : Def(*f.control).primero, &raiz_)
                           : HaceCasilla(f.casilla, &raiz_);
    w->hide();
    vistas_.ocultos.push_back(w);
  }
  return cuerpo;
}

void Constructor::Filas(const std::vector<Fila>& filas, QWidget& contenedor) {
  auto* g = new QGridLayout(&contenedor);
  g->setColumnStretch(kResto, 1);
  int linea = 0;
  bool crece = false;
  for (const Fila& f : filas) {
    if (Crece(f)) {
      g->setRowStretch(linea, 1);
      crece = true;
    }
    FabricaDe(f.tipo)(*this, f, *g, linea++);
  }
  // Without a row that grows, the rows keep to the top and the room left stays below them.
  if (!crece) g->setRowStretch(linea, 1);
}

void Constructor::Registra(Control c, int indice, QWidget* w) {
  if (!vistas_.controles.emplace(std::pair{c, indice}, w).second)
    throw std::logic_error(NombreDe(c, indice) + " is placed twice");
  w->setObjectName(Q(NombreDe(c, indice)));
}

QWidget* Constructor::Hace(Control c, int indice, QWidget* padre) {
  const DefControl& d = Def(c);
  if (!d.Indice(indice)) throw std::logic_error(NombreDe(c, indice) + " is not declared");
  QWidget* w = nullptr;
  switch (d.tipo) {
    case TipoControl::Opciones: {
      auto* b = new ui::OptionButton(padre);
      auto& arreglo = vistas_.opciones[c];
      if (!arreglo) arreglo = std::make_unique<ui::OptionArray>();
      arreglo->Add(indice, *b);
      w = b;
      break;
    }
    case TipoControl::Check:
      w = new ui::CheckBox(padre);
      break;
    case TipoControl::Marco:
      w = new ui::Frame(padre);
      break;
    case TipoControl::Pestanas:
      w = new ui::TabControl(padre);
      break;
    case TipoControl::Combo:
      w = new ui::ComboBox(padre);
      break;
    case TipoControl::Texto: {
      auto* t = new ui::TextBox(padre);
      // A section's total is read, never typed: locked and aligned as an amount.
      if (declaracion::TotalSoloLectura(c)) {
        t->SetLocked(true);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      w = t;
      break;
    }
    case TipoControl::Fecha:
      w = new ui::MaskedDate(padre);
      break;
    case TipoControl::Etiqueta:
      w = new ui::Label(padre);
      break;
    case TipoControl::Boton:
      w = new ui::CommandButton(padre);
      break;
    case TipoControl::Grilla:
      w = new ui::ListGrid(padre);
      w->setMinimumHeight(160);
      break;
  }
  Registra(c, indice, w);
  return w;
}

ui::TextBox* Constructor::HaceCasilla(int casilla, QWidget* padre) {
  auto* caja = new ui::TextBox(padre);
  if (!vistas_.casillas.emplace(casilla, caja).second)
    throw std::logic_error(NombreCasilla(casilla) + " is placed twice");
  caja->setObjectName(Q(NombreCasilla(casilla)));
  caja->setFixedWidth(ui::TwipsToPixelsX(kAnchoCaja));
  // A computed result is read-only (the form locks it): Tab and Enter pass it by; a click
  // still reaches it, to select and copy its amount.
  if (declaracion::Calculada(casilla)) caja->setFocusPolicy(Qt::ClickFocus);
  return caja;
}

QWidget* Constructor::Rotulo(const Fila& f, QWidget* padre) {
  ui::Label* l = nullptr;
  if (f.rotulo) {
    l = static_cast<ui::Label*>(Hace(*f.rotulo, f.etiqueta < 0 ? Def(*f.rotulo).primero : f.etiqueta, padre));
  } else {
    if (f.texto.empty()) return nullptr;
    l = new ui::Label(padre);
  }
  l->SetCaption(f.texto);
  // Only a label wider than the design's label column wraps (a wrapping label costs the layout
  // a height for each width): into lines no narrower than that column, as Qt breaks a long
  // text (some 40 to 80 letters a line); the label is then as wide as its longest line, so that
  // what answers it stands right after it, and as high as its lines are (the layouts in a
  // scrolled page do not ask a label its height for its width). The rules never change the
  // caption of a label on a page.
  const int ancho = ui::TwipsToPixelsX(kAnchoRotulo);
  if (l->fontMetrics().horizontalAdvance(l->text()) > ancho) {
    l->setWordWrap(true);
    const int bordes = l->contentsMargins().left() + l->contentsMargins().right() + 2 * l->margin();
    const int partido = std::max(ancho, l->sizeHint().width() - bordes);
    const int lineas = l->fontMetrics().boundingRect(QRect(0, 0, partido, 100000), Qt::TextWordWrap, l->text()).width();
    l->setFixedWidth(lineas + bordes);
    l->setMinimumHeight(l->heightForWidth(lineas + bordes));
  }
  return l;
}

}  // namespace vista911
