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
// and box (a pair of boxes).
// The widths of the design, in twips (ui/twips.h): a box, a text such as a name, and the
// narrowest a long label is wrapped to.
constexpr int kAnchoCaja = 1215, kAnchoNombre = 3800, kAnchoRotulo = 3600;
// The widest a line of buttons is: wider, they stand one under another, and a caption that
// is wider still breaks into lines.
constexpr int kAnchoBotones = kAnchoNombre + kAnchoRotulo;

constexpr int kRotulo = 0, kNumero = 1, kCaja = 2, kNumero2 = 3, kCaja2 = 4, kColumnas = 5;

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
  g.addWidget(linea_, linea, columna, 1, kColumnas - columna);
}

void FabricaPregunta(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  FabricaBotonesDe(k, f, g, linea, kNumero);
}

void FabricaCombo(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  g.addWidget(k.Hace(*f.control, 0, g.parentWidget()), linea, kNumero, 1, 2);
  if (f.casilla != 0) {
    g.addWidget(Numero(f.casilla, g.parentWidget()), linea, kNumero2);
    g.addWidget(k.HaceCasilla(f.casilla, g.parentWidget()), linea, kCaja2);
  }
}

void FabricaTexto(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  if (f.opciones.empty()) {
    QWidget* caja = k.Hace(*f.control, Def(*f.control).primero, g.parentWidget());
    // Room for a name of some 40 letters of the design font.
    caja->setMinimumWidth(ui::TwipsToPixelsX(kAnchoNombre));
    g.addWidget(caja, linea, kNumero, 1, kColumnas - kNumero);
    return;
  }
  auto* linea_ = EnLinea({}, g.parentWidget());
  auto* capa = static_cast<QHBoxLayout*>(linea_->layout());
  for (const Opcion& o : f.opciones) capa->insertWidget(capa->count() - 1, k.Hace(*f.control, o.indice, linea_));
  g.addWidget(linea_, linea, kNumero, 1, kColumnas - kNumero);
}

void FabricaRuc(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  QWidget* padre = g.parentWidget();
  g.addWidget(EnLinea({k.Hace(Control::CmbRuc, 0, padre), k.Hace(Control::txtNumRUC, 0, padre)}, padre), linea,
              kNumero, 1, kColumnas - kNumero);
}

void FabricaUnControl(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  PonRotulo(k, f, g, linea);
  g.addWidget(k.Hace(*f.control, 0, g.parentWidget()), linea, kCaja);
}

// A caption across the row; or the headings of the columns of boxes, each over its column
// (option 0 over the first box of a row, 1 over the second).
void FabricaEtiqueta(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  if (f.opciones.empty()) {
    PonRotulo(k, f, g, linea, kColumnas);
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
  g.addWidget(k.Hace(*f.control, 0, g.parentWidget()), linea, kRotulo, 1, kColumnas);
}

void FabricaBotones(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  FabricaBotonesDe(k, f, g, linea, kRotulo);
}

void FabricaPago(Constructor& k, const Fila&, QGridLayout& g, int linea) {
  auto* pago = new FormaDePagoGVX(g.parentWidget());
  if (k.vistas().pago) throw std::logic_error("the payment control is placed twice");
  k.vistas().pago = pago;
  g.addWidget(pago, linea, kRotulo, 1, kColumnas);
}

void FabricaMarco(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  auto* marco = f.control ? static_cast<ui::Frame*>(k.Hace(*f.control, f.indice < 0 ? 0 : f.indice, g.parentWidget()))
                          : new ui::Frame(g.parentWidget());
  marco->SetCaption(f.texto);
  k.Filas(f.filas, *marco);
  g.addWidget(marco, linea, kRotulo, 1, kColumnas);
}

// Gives the pages of rows of a tab control one width, their widest row's: the rows across a
// page (frames) take that width and the page's room beyond it goes to a last column. The grids
// of boxes of the pages (a page's own and those of the frames on it) share their columns'
// widths (grids of rows of boxes alone): a box stands at one x on every page, its label at the
// left of the row, and the room a frame has beyond its columns goes to the right of its boxes. Set when the tab control first
// shows (the fonts and styles that size the rows are in place) and again whenever a page's rows
// change (a caption the rules set, a row they show). Only the pages' layouts change: a spacer
// under the rows holds their width.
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

  // The rows across each page.
  static std::vector<QWidget*> Anchas(QGridLayout& rejilla) {
    std::vector<QWidget*> anchas;
    for (const Celda& c : Celdas(rejilla))
      if (QWidget* w = c.item->widget(); w != nullptr && c.columnas == kColumnas) anchas.push_back(w);
    return anchas;
  }

  // The width each column of boxes needs in a grid: the labels of the rows of boxes (a row
  // whose number or box stands in a column of its own; a question's long label does not widen
  // the other grids), the numbers and the boxes.
  static void Necesita(QGridLayout& rejilla, std::array<int, kColumnas>& anchos) {
    for (const Celda& c : Celdas(rejilla)) {
      if (c.columnas != 1 || c.item->widget() == nullptr || c.item->isEmpty()) continue;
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

  // The grid's columns of boxes keep their widths and its room goes to a last column, which
  // the rows across it (a frame within, the payment's control) span too.
  void Comparte(QGridLayout* rejilla) {
    if (!DeCajas(*rejilla)) return;
    for (const Celda& c : Celdas(*rejilla))
      if (QWidget* w = c.item->widget(); w != nullptr && c.columna == kRotulo && c.columnas == kColumnas) {
        rejilla->removeWidget(w);
        rejilla->addWidget(w, c.fila, kRotulo, 1, kColumnas + 1);
      }
    rejilla->setColumnStretch(kRotulo, 0);
    rejilla->setColumnStretch(kColumnas, 1);
    rejillas_.push_back(rejilla);
  }

  void Iguala() {
    if (margenes_.empty()) {
      for (QWidget* c : contenidos_) {
        auto* rejilla = static_cast<QGridLayout*>(c->layout());
        rejilla->setColumnStretch(kRotulo, 0);
        rejilla->setColumnStretch(kColumnas, 1);
        margenes_.push_back(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        rejilla->addItem(margenes_.back(), rejilla->rowCount(), kRotulo, 1, kColumnas);
        c->installEventFilter(this);
        Comparte(rejilla);
        for (QWidget* w : Anchas(*rejilla))
          if (auto* suya = qobject_cast<QGridLayout*>(w->layout()); suya != nullptr && dynamic_cast<ui::Frame*>(w) != nullptr)
            Comparte(suya);
      }
    }
    std::array<int, kColumnas> columnas{};
    for (QGridLayout* rejilla : rejillas_) {
      rejilla->parentWidget()->ensurePolished();
      Necesita(*rejilla, columnas);
    }
    for (QGridLayout* rejilla : rejillas_)
      for (int c = kRotulo; c < kColumnas; ++c)
        if (rejilla->columnMinimumWidth(c) != columnas[static_cast<std::size_t>(c)])
          rejilla->setColumnMinimumWidth(c, columnas[static_cast<std::size_t>(c)]);
    int ancho = 0;
    for (QWidget* c : contenidos_) {
      c->ensurePolished();
      for (QWidget* w : Anchas(*static_cast<QGridLayout*>(c->layout())))
        ancho = std::max({ancho, w->sizeHint().width(), w->minimumSizeHint().width()});
    }
    for (std::size_t i = 0; i < contenidos_.size(); ++i) {
      auto* rejilla = static_cast<QGridLayout*>(contenidos_[i]->layout());
      if (margenes_[i]->sizeHint().width() != ancho) {
        margenes_[i]->changeSize(ancho, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        rejilla->invalidate();
      }
    }
  }

  std::vector<QWidget*> contenidos_;
  std::vector<QSpacerItem*> margenes_;  // each page's spacer that holds its rows' width
  std::vector<QGridLayout*> rejillas_;  // the grids of boxes, which share their columns' widths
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
// leaves the room to the right of them (a column of its own), not between a label and its
// box, and the boxes of sibling pages stand on one column.
void FabricaPestanas(Constructor& k, const Fila& f, QGridLayout& g, int linea) {
  auto* pestanas = static_cast<ui::TabControl*>(k.Hace(*f.control, 0, g.parentWidget()));
  std::vector<QWidget*> contenidos;  // the pages of rows, whose width is bounded
  for (const Fila& pagina : f.filas) {
    auto* desplaza = new QScrollArea;
    desplaza->setWidgetResizable(true);
    desplaza->setFrameShape(QFrame::NoFrame);
    desplaza->setFocusPolicy(Qt::NoFocus);  // the tab order goes from row to row, not through the page
    auto* contenido = new QWidget;
    k.Filas(pagina.filas, *contenido);
    desplaza->setWidget(contenido);
    pestanas->AddTab(desplaza, pagina.texto);
    // A page with a grid or a tab control gives them the whole width.
    if (std::none_of(pagina.filas.begin(), pagina.filas.end(), Crece)) contenidos.push_back(contenido);
  }
  if (!contenidos.empty()) new AnchoDePaginas(pestanas, std::move(contenidos));
  g.addWidget(pestanas, linea, kRotulo, 1, kColumnas);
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
  g.addWidget(cuadro, linea, kRotulo, 1, kColumnas);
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
  g->setColumnStretch(kRotulo, 1);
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
    case TipoControl::Texto:
      w = new ui::TextBox(padre);
      break;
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
  // a height for each width): never narrower than that column, and as high as its lines are
  // there (the layouts in a scrolled page do not ask a label its height for its width).
  const int ancho = ui::TwipsToPixelsX(kAnchoRotulo);
  if (l->fontMetrics().horizontalAdvance(l->text()) > ancho) {
    l->setWordWrap(true);
    l->setMinimumSize(ancho, l->heightForWidth(ancho));
  }
  return l;
}

}  // namespace vista911
