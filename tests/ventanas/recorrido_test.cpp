// One walk over every window the program can open (the shell's own, those app/dc917 registers
// with the shell's openers, and the declaration window with each of its tabs and sub-tabs in
// view, also those the declaration's rules hide), at its opening size and again enlarged to
// 1280x1024, and again with each list on its widest item (the detail windows of the annexes'
// table among them): no label, button, frame caption, tab caption, box, combo (its code), grid heading or grid
// footer whose text is wider than its widget (a wrapping label: whose wrapped text is higher
// than it), and no visible child outside its parent's area (the content of a scroll area
// scrolls: it may be larger than its view). Each window's opening size is written to the
// test's output ("VENTANA name WxH"); with DC917_CAPTURAS set to a folder, a picture of each
// window is saved there at each check.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <xcb/xcb.h>
#include <QTextDocument>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "asistente_mensual.h"
#include "base_declaracion.h"
#include "frm911.h"
#include "frm_acercade.h"
#include "frm_hoja_casillas.h"
#include "hoja_movimientos.h"
#include "frm_consist.h"
#include "frm_consultas.h"
#include "frm_cont_abrir.h"
#include "frm_cont_abrir_env.h"
#include "frm_detalle_balance.h"
#include "frm_imp_x_pag.h"
#include "frm_importar_pagos.h"
#include "frm_preview.h"
#include "frm_recuperar.h"
#include "frm_transferencia.h"
#include "frm_ubigeo.h"
#include "combo_box.h"
#include "importa_pagos.h"
#include "list_grid.h"
#include "mdi_frm.h"
#include "mod_objetos.h"
#include "registro_anexos.h"
#include "ventanas.h"

namespace {

using Fallas = std::vector<std::string>;

QString SinAtajo(QString texto) {
  texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  texto.remove(QLatin1Char('&'));
  texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return texto;
}

std::string Quien(const QWidget* w) {
  std::string s = w->metaObject()->className();
  if (!w->objectName().isEmpty()) s += " " + w->objectName().toStdString();
  return s;
}

int AnchoTexto(const QWidget* w, const QString& texto) {
  int ancho = 0;
  for (const QString& linea : texto.split(QLatin1Char('\n'))) ancho = std::max(ancho, w->fontMetrics().horizontalAdvance(linea));
  return ancho;
}

// The text of a label fits its widget: on one line its width, wrapped its height.
void RevisaEtiqueta(const QLabel* l, const std::string& donde, Fallas& fallas) {
  if (l->text().isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) return;
  const QString texto = l->text();
  const QRect area = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  if (l->wordWrap()) {
    const QRect necesita =
        l->fontMetrics().boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap | l->alignment(), texto);
    if (necesita.height() > area.height() + 1 || necesita.width() > area.width() + 1)
      fallas.push_back(donde + ": " + Quien(l) + " \"" + texto.toStdString() + "\" wraps to " +
                       std::to_string(necesita.width()) + "x" + std::to_string(necesita.height()) + " in " +
                       std::to_string(area.width()) + "x" + std::to_string(area.height()));
    return;
  }
  const int ancho = AnchoTexto(l, texto);
  if (ancho > area.width())
    fallas.push_back(donde + ": " + Quien(l) + " \"" + texto.toStdString() + "\" needs " + std::to_string(ancho) +
                     " of " + std::to_string(area.width()));
}

void RevisaBoton(const QAbstractButton* b, const std::string& donde, Fallas& fallas) {
  if (b->text().isEmpty()) return;
  int necesita = 0;
  if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) necesita = b->sizeHint().width();
  else if (qobject_cast<const QPushButton*>(b)) necesita = AnchoTexto(b, SinAtajo(b->text())) + 6;
  else return;
  if (necesita > b->width())
    fallas.push_back(donde + ": " + Quien(b) + " \"" + b->text().toStdString() + "\" needs " +
                     std::to_string(necesita) + " of " + std::to_string(b->width()));
}

void RevisaMarco(const QGroupBox* g, const std::string& donde, Fallas& fallas) {
  if (g->title().isEmpty()) return;
  const int necesita = AnchoTexto(g, SinAtajo(g->title())) + 12;
  if (necesita > g->width())
    fallas.push_back(donde + ": " + Quien(g) + " caption \"" + g->title().toStdString() + "\" needs " +
                     std::to_string(necesita) + " of " + std::to_string(g->width()));
}

// Each tab's caption fits its tab (a tab strip too narrow for its tabs scrolls, it does not cut
// their captions).
void RevisaPestanas(const QTabBar* b, const std::string& donde, Fallas& fallas) {
  for (int i = 0; i < b->count(); ++i) {
    if (!b->isTabVisible(i) || b->tabText(i).isEmpty()) continue;
    const int necesita = AnchoTexto(b, SinAtajo(b->tabText(i))) + b->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, b);
    if (necesita > b->tabRect(i).width())
      fallas.push_back(donde + ": " + Quien(b) + " tab \"" + b->tabText(i).toStdString() + "\" needs " +
                       std::to_string(necesita) + " of " + std::to_string(b->tabRect(i).width()));
  }
}

// Of an item of a code and its description (apart by two blanks or more), the code: the
// description shows beside the combo.
void RevisaCombo(const QComboBox* c, const std::string& donde, Fallas& fallas) {
  const QString texto = c->currentText().split(QRegularExpression("\\s\\s+")).first();
  if (texto.isEmpty()) return;
  QStyleOptionComboBox opcion;
  opcion.initFrom(c);
  opcion.editable = c->isEditable();
  const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opcion, QStyle::SC_ComboBoxEditField, c);
  const int necesita = AnchoTexto(c, texto) + 2;
  if (necesita > campo.width())
    fallas.push_back(donde + ": " + Quien(c) + " \"" + texto.toStdString() + "\" needs " +
                     std::to_string(necesita) + " of " + std::to_string(campo.width()));
}

void RevisaCaja(const QLineEdit* e, const std::string& donde, Fallas& fallas) {
  if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal || qobject_cast<const QComboBox*>(e->parentWidget()))
    return;
  const QMargins m = e->textMargins();
  // Blanks after the text draw nothing (a name filled to its width).
  QString texto = e->displayText();
  while (texto.endsWith(QLatin1Char(' '))) texto.chop(1);
  const int necesita = AnchoTexto(e, texto) + 4 + m.left() + m.right();
  const int tiene = e->contentsRect().width() - (e->hasFrame() ? 2 * 2 : 0);
  if (necesita > tiene + 4)
    fallas.push_back(donde + ": " + Quien(e) + " \"" + e->text().toStdString() + "\" needs " +
                     std::to_string(necesita) + " of " + std::to_string(tiene));
}

void RevisaGrilla(const QTableView* t, const std::string& donde, Fallas& fallas) {
  const QHeaderView* h = t->horizontalHeader();
  if (!h->isVisible() || t->model() == nullptr) return;
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
    const QString titulo = t->model()->headerData(i, Qt::Horizontal).toString();
    if (titulo.isEmpty()) continue;
    // The caption on its lines, each with the section's margins; in bold where the sections of
    // the selected columns show in bold.
    QFont letra = h->font();
    letra.setBold(h->highlightSections());
    const QFontMetrics medida(letra, h);
    int necesita = 0;
    for (const QString& linea : titulo.split(QLatin1Char('\n')))
      necesita = std::max(necesita, medida.horizontalAdvance(linea));
    necesita += 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    if (necesita > h->sectionSize(i))
      fallas.push_back(donde + ": " + Quien(t) + " heading \"" + titulo.toStdString() + "\" needs " +
                       std::to_string(necesita) + " of " + std::to_string(h->sectionSize(i)));
    // The footer under the column (the grid's sums), in the grid's font with its margins.
    if (const auto* grilla = dynamic_cast<const ui::ListGrid*>(t); grilla && grilla->ColumnFooters() && i < grilla->ColumnCount()) {
      const QString pie = QString::fromStdString(const_cast<ui::ListGrid*>(grilla)->Columns(i).FooterText());
      const int ancho = t->fontMetrics().horizontalAdvance(pie) + 6;
      if (!pie.isEmpty() && ancho > h->sectionSize(i))
        fallas.push_back(donde + ": " + Quien(t) + " footer \"" + pie.toStdString() + "\" needs " + std::to_string(ancho) +
                         " of " + std::to_string(h->sectionSize(i)));
    }
    const int lineas = static_cast<int>(titulo.count(QLatin1Char('\n'))) + 1;
    if (lineas * h->fontMetrics().lineSpacing() > h->height())
      fallas.push_back(donde + ": " + Quien(t) + " heading \"" + titulo.toStdString() + "\" is higher than " +
                       std::to_string(h->height()));
  }
}

// The content a scroll area scrolls may be larger than its view.
bool Desplazado(const QWidget* w) {
  const QWidget* vista = w->parentWidget();
  const auto* area = vista != nullptr ? qobject_cast<const QAbstractScrollArea*>(vista->parentWidget()) : nullptr;
  if (area == nullptr || area->viewport() != vista) return false;
  const auto* scroll = qobject_cast<const QScrollArea*>(area);
  return scroll == nullptr || scroll->widget() == w;
}

// A control the user works with: a button, a box, a combo or a frame of them.
bool Control(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QGroupBox*>(w);
}

// No control covers another control of the same parent (a frame's boxes included).
void RevisaEncimados(QWidget* w, const std::string& donde, Fallas& fallas) {
  if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) return;
  // The parts of a combo or of a tab strip are Qt's.
  if (qobject_cast<const QComboBox*>(w->parentWidget()) || qobject_cast<const QTabBar*>(w->parentWidget())) return;
  for (QObject* o : w->parentWidget()->children()) {
    auto* otro = qobject_cast<QWidget*>(o);
    if (otro == nullptr || otro == w || otro->isWindow() || !otro->isVisible() || !Control(otro)) continue;
    if (otro->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (w->geometry().intersects(otro->geometry()))
      fallas.push_back(donde + ": " + Quien(w) + " at " + std::to_string(w->x()) + "," + std::to_string(w->y()) +
                       " covers " + Quien(otro) + " at " + std::to_string(otro->x()) + "," + std::to_string(otro->y()));
  }
}

void Revisa(QWidget* ventana, const std::string& donde, Fallas& fallas) {
  QApplication::processEvents();
  // DC917_CAPTURAS: a folder where the window's picture is saved each time it is checked.
  if (const QString carpeta = qEnvironmentVariable("DC917_CAPTURAS"); !carpeta.isEmpty())
    ventana->grab().save(carpeta + "/" + QString::fromStdString(donde).replace(QRegularExpression("[^A-Za-z0-9]+"), "_") +
                         ".png");
  for (QWidget* w : ventana->findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisibleTo(ventana) || w->window() != ventana) continue;
    // A tab widget's own strip holds its captions.
    if (auto* b = qobject_cast<QTabBar*>(w)) RevisaPestanas(b, donde, fallas);
    // What the widget's own parts are (Qt's names) are the widget's business.
    if (w->objectName().startsWith(QLatin1String("qt_")) || w->width() == 0 || w->height() == 0) continue;
    const QWidget* padre = w->parentWidget();
    if (!Desplazado(w) && !padre->rect().contains(w->geometry()))
      fallas.push_back(donde + ": " + Quien(w) + " at " + std::to_string(w->x()) + "," + std::to_string(w->y()) +
                       " " + std::to_string(w->width()) + "x" + std::to_string(w->height()) + " outside " +
                       Quien(padre) + " " + std::to_string(padre->width()) + "x" + std::to_string(padre->height()));
    RevisaEncimados(w, donde, fallas);
    if (auto* l = qobject_cast<QLabel*>(w)) RevisaEtiqueta(l, donde, fallas);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) RevisaBoton(b, donde, fallas);
    if (auto* g = qobject_cast<QGroupBox*>(w)) RevisaMarco(g, donde, fallas);
    if (auto* c = qobject_cast<QComboBox*>(w)) RevisaCombo(c, donde, fallas);
    if (auto* e = qobject_cast<QLineEdit*>(w)) RevisaCaja(e, donde, fallas);
    if (auto* t = qobject_cast<QTableView*>(w)) RevisaGrilla(t, donde, fallas);
  }
}

// Brings each page of each tab control of the window into view in turn, the pages that hold
// it first, and checks the window with it.
void RecorrePestanas(QWidget* ventana, const std::string& donde, Fallas& fallas) {
  for (QTabWidget* pestanas : ventana->findChildren<QTabWidget*>()) {
    for (int i = 0; i < pestanas->count(); ++i) {
      // The pages that hold this tab control.
      for (QWidget* w = pestanas; w != ventana; w = w->parentWidget()) {
        QWidget* padre = w->parentWidget();
        if (padre == nullptr) break;
        if (auto* duenio = qobject_cast<QTabWidget*>(padre->parentWidget()); duenio && duenio->indexOf(w) >= 0) {
          duenio->setTabVisible(duenio->indexOf(w), true);
          duenio->setCurrentWidget(w);
        }
      }
      pestanas->setTabVisible(i, true);
      pestanas->setCurrentIndex(i);
      Revisa(ventana, donde + " [" + pestanas->objectName().toStdString() + " " +
                          SinAtajo(pestanas->tabText(i)).trimmed().toStdString() + "]",
             fallas);
    }
  }
}

// Each list of the window (also one not open yet) chooses its widest item, as a user would, so that the combo and
// the boxes its choice fills show their longest texts.
void EligeLosMasAnchos(QWidget* ventana) {
  for (ui::ComboBox* c : ventana->findChildren<ui::ComboBox*>()) {
    if (!c->isVisibleTo(ventana) || c->ListCount() == 0) continue;
    int ancho = -1, elegido = 0;
    for (int i = 0; i < c->ListCount(); ++i) {
      if (const int a = c->fontMetrics().horizontalAdvance(c->itemText(i)); a > ancho) {
        ancho = a;
        elegido = i;
      }
    }
    c->SetListIndex(elegido);
  }
}

// The screen the walk runs on when DC917_PANTALLA names one ("1366x768"): each window opens
// within its available area and is enlarged to that area; else enlarged to 1280x1024.
QRect AreaDePantalla() { return QGuiApplication::primaryScreen()->availableGeometry(); }
bool EnPantalla() { return !qEnvironmentVariableIsEmpty("DC917_PANTALLA"); }

std::string Rect(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// Whether the walk runs under a window manager, which frames and places each window once it
// asks to show: on an X server whose root window names the manager's check window.
bool BajoGestor() {
  static const bool gestor = [] {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr || x11->connection() == nullptr)
      return false;
    xcb_connection_t* c = x11->connection();
    static constexpr char kNombre[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atomo =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kNombre - 1, kNombre), nullptr);
    if (atomo == nullptr) return false;
    const xcb_atom_t nombre = atomo->atom;
    std::free(atomo);
    if (nombre == XCB_ATOM_NONE) return false;
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* valor =
        xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, nombre, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool hay = valor != nullptr && xcb_get_property_value_length(valor) > 0;
    std::free(valor);
    return hay;
  }();
  return gestor;
}

// The window's frame as the X server has it: the window of the window manager that holds it (the
// outermost one below the root window), its place and size, and how far below its top the
// window's own area begins (the title bar and the frame's edge); empty while the manager has
// not taken the window into a frame of its own. Read from the server, as the toolkit learns a
// frame's margins only some events later.
struct Marco {
  QRect area;
  int barra = 0;
};
Marco MarcoEnElServidor(const QWidget* ventana) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return {};
  xcb_connection_t* c = x11->connection();
  const auto propia = static_cast<xcb_window_t>(ventana->winId());
  xcb_window_t w = propia, raiz = XCB_NONE;
  for (;;) {
    xcb_query_tree_reply_t* arbol = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (arbol == nullptr) return {};
    raiz = arbol->root;
    const xcb_window_t padre = arbol->parent;
    std::free(arbol);
    if (padre == raiz || padre == XCB_NONE) break;
    w = padre;
  }
  if (w == propia) return {};
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, propia, raiz, 0, 0), nullptr);
  Marco marco;
  if (g != nullptr && t != nullptr) {
    marco.area = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    marco.barra = t->dst_y - g->y;
  }
  std::free(g);
  std::free(t);
  return marco;
}

// The bound of a wait under the window manager: it only ends a hang (ESPERA_LIMITE seconds,
// 300 unless set), as on a loaded machine the manager may take long to answer.
int Limite() {
  return 1000 * (qEnvironmentVariableIsEmpty("ESPERA_LIMITE") ? 300 : qEnvironmentVariableIntValue("ESPERA_LIMITE"));
}

// Waits until the window manager has framed the window and it shows, then until its frame lies
// within the available screen: the manager places a window as it frames it, and the program
// moves a window in once its frame is known, which the manager does in turn. False, with the
// failure, when that never comes.
bool EsperaMarco(QWidget* ventana, const std::string& nombre, Fallas& fallas) {
  if (!QTest::qWaitFor([ventana] { return ventana->windowHandle() != nullptr && ventana->windowHandle()->isExposed() &&
                                         !MarcoEnElServidor(ventana).area.isEmpty(); },
                       Limite())) {
    fallas.push_back(nombre + ": never shows in a frame of the window manager");
    return false;
  }
  if (!QTest::qWaitFor([ventana] { return AreaDePantalla().contains(MarcoEnElServidor(ventana).area); }, Limite())) {
    fallas.push_back(nombre + ": its frame stays at " + Rect(MarcoEnElServidor(ventana).area) + " beyond the screen's " +
                     Rect(AreaDePantalla()));
    std::cout << fallas.back() << std::endl;
    return false;
  }
  return true;
}

// The window is wide enough for a window manager's title bar to show its whole title: the
// title in a bold face of the window's font, and beside it the manager's icon and its three
// buttons, each as wide as the bar is high (under a manager the frame's top, else the font's
// height and a margin).
void RevisaTitulo(const QWidget* ventana, const std::string& nombre, Fallas& fallas) {
  const QString titulo = ventana->windowTitle();
  if (titulo.isEmpty()) return;
  QFont letra = ventana->font();
  letra.setBold(true);
  const QFontMetrics medida(letra);
  const Marco enServidor = BajoGestor() ? MarcoEnElServidor(ventana) : Marco{};
  const QRect marco = BajoGestor() ? enServidor.area : ventana->frameGeometry();
  const int barra = BajoGestor() ? enServidor.barra : medida.height() + 6;
  const int necesita = medida.horizontalAdvance(titulo) + 4 * barra;
  const int tiene = marco.width();
  if (necesita > tiene && tiene < AreaDePantalla().width())
    fallas.push_back(nombre + ": title \"" + titulo.toStdString() + "\" needs " + std::to_string(necesita) + " of " +
                     std::to_string(tiene));
}

// Checks a window at its opening size and enlarged, then closes it. Under a window manager
// the window is enlarged to the available screen frame and all (as the manager maximizes it).
void RevisaVentana(QWidget* ventana, const std::string& nombre, Fallas& fallas, bool eligeListas = false) {
  QApplication::processEvents();
  if (BajoGestor() && !EsperaMarco(ventana, nombre, fallas)) return;
  const QRect marco = BajoGestor() ? MarcoEnElServidor(ventana).area : ventana->frameGeometry();
  std::cout << "VENTANA " << nombre << " " << ventana->width() << "x" << ventana->height() << " frame " << Rect(marco)
            << std::endl;
  if (!BajoGestor() && !AreaDePantalla().contains(ventana->frameGeometry()))
    fallas.push_back(nombre + ": opens at " + Rect(ventana->frameGeometry()) + " beyond the screen's " +
                     Rect(AreaDePantalla()));
  RevisaTitulo(ventana, nombre, fallas);
  Revisa(ventana, nombre, fallas);
  if (eligeListas) {
    EligeLosMasAnchos(ventana);
    Revisa(ventana, nombre + " with its widest items", fallas);
  }
  RecorrePestanas(ventana, nombre, fallas);
  const QSize borde = marco.size() - ventana->size();
  const QSize grande =
      BajoGestor() ? AreaDePantalla().size() - borde : EnPantalla() ? AreaDePantalla().size() : QSize(1280, 1024);
  const std::string cual = " at " + std::to_string(grande.width()) + "x" + std::to_string(grande.height());
  if (BajoGestor()) ventana->move(AreaDePantalla().topLeft());
  ventana->resize(grande.expandedTo(ventana->minimumSize()).boundedTo(ventana->maximumSize()));
  QApplication::processEvents();
  Revisa(ventana, nombre + cual, fallas);
  RecorrePestanas(ventana, nombre + cual, fallas);
}

// Each modal window that shows is checked, then closed.
class AlMostrarse : public QObject {
 public:
  explicit AlMostrarse(Fallas& fallas) : fallas_(fallas) { QApplication::instance()->installEventFilter(this); }
  ~AlMostrarse() override { QApplication::instance()->removeEventFilter(this); }
  std::vector<std::string> vistas;

 private:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    auto* dialogo = qobject_cast<QDialog*>(objeto);
    if (dialogo && evento->type() == QEvent::Show && dialogo->isModal()) {
      QMetaObject::invokeMethod(
          dialogo,
          [this, dialogo] {
            const std::string nombre = dialogo->objectName().toStdString();
            vistas.push_back(nombre);
            RevisaVentana(dialogo, nombre, fallas_, true);
            dialogo->done(QDialog::Rejected);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(objeto, evento);
  }
  Fallas& fallas_;
};

class RecorridoPrueba : public prueba::BaseDeclaracion {
 protected:
  // The declaration window asked for a new declaration of the fixture's taxpayer, as Nueva asks.
  static void NuevaDeclaracion(Frm911& v) {
    v.SetMiembro("iAccion", std::int16_t{1});
    v.SetMiembro("sRuc", std::string(prueba::kRuc));
    v.SetMiembro("sRazon", std::string("EMPRESA DEMOSTRACION S.A.C."));
    v.SetMiembro("bHistorico", false);
  }
  // The declaration window of a new declaration shown as the program shows it: `revisa` runs
  // once the window's loop runs, then the window is closed.
  void RevisaNuevaDeclaracion(const std::function<void(Frm911&)>& revisa) {
    Cab(prueba::kRuc);
    MDIFrm mdi;
    ASSERT_TRUE(mdi.Load());
    Frm911 v(&db(), &mdi);
    NuevaDeclaracion(v);
    bool revisada = false;
    QMetaObject::invokeMethod(
        &v,
        [&] {
          revisa(v);
          revisada = true;
          v.done(QDialog::Rejected);
        },
        Qt::QueuedConnection);
    v.MuestraModal();
    EXPECT_TRUE(revisada);
  }
};

TEST_F(RecorridoPrueba, EveryWindowShowsItsWholeContentAtItsOpeningSizeAndEnlarged) {
  Cab(prueba::kRuc);
  Cont(prueba::kRucOtro, "OTRA EMPRESA DE NOMBRE MAS LARGO S.A.C.");
  if (EnPantalla()) {
    const QString pedida = qEnvironmentVariable("DC917_PANTALLA");
    const QSize pantalla = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(QString("%1x%2").arg(pantalla.width()).arg(pantalla.height()), pedida);
  }
  // Windows open as the program opens them, within the screen, and nothing is remembered from
  // one window to the next (each opens as at a first start).
  const QTemporaryDir carpeta;
  const auto guarda = [&carpeta](const std::string& nombre) {
    return std::make_unique<ventanas::LugarDeVentanas>(
        std::filesystem::path(carpeta.path().toStdString()) / (nombre + ".ini"), QStringLiteral("MDIFrm"),
        QStringList{QStringLiteral("Frm911")});
  };
  auto lugares = guarda("MDIFrm");
  // The notices of the declaration the detail windows serve, as the declaration form gives them.
  esquema::Avisos avisos;
  anexos::Entorno entorno;
  entorno.avisos = [&avisos]() -> esquema::Avisos& { return avisos; };
  Fallas fallas;
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  AlMostrarse modales(fallas);

  // The windows, each opened as the program opens it.
  const std::vector<std::pair<std::string, std::function<void()>>> ventanas = {
      {"FrmAcercade", [&] { FrmAcercade(&mdi).exec(); }},
      // A message of the declaration window: a short text under the window's long title.
      {"QMessageBox",
       [&] {
         QMessageBox mensaje(QMessageBox::Information,
                             QString::fromUtf8("917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra. Categoría e ITF"),
                             QStringLiteral("Ingrese el RUC"), QMessageBox::Ok, &mdi);
         mensaje.setObjectName(QStringLiteral("QMessageBox"));
         mensaje.exec();
       }},
      {"FrmConsist", [&] { FrmConsist(&mdi).exec(); }},
      {"FrmConsultas 1", [&] { giOpcionMenu = 1; FrmConsultas(&mdi).exec(); }},
      {"FrmConsultas 2", [&] { giOpcionMenu = 2; FrmConsultas(&mdi).exec(); }},
      {"FrmConsultas 3", [&] { giOpcionMenu = 3; FrmConsultas(&mdi).exec(); }},
      {"frmUbigeo", [&] { FrmUbigeo({}, {}, &mdi).exec(); }},
      {"FrmContAbrir 1", [&] { FrmContAbrir v(&mdi); v.SetMiembro("iOpcion", std::int16_t{1}); v.MuestraModal(); }},
      {"FrmContAbrir 3", [&] { FrmContAbrir v(&mdi); v.SetMiembro("iOpcion", std::int16_t{3}); v.MuestraModal(); }},
      {"FrmContAbrirEnv 1", [&] { giOpcionMenu = 1; FrmContAbrirEnv(&mdi).MuestraModal(); }},
      {"FrmContAbrirEnv 3", [&] { giOpcionMenu = 3; FrmContAbrirEnv(&mdi).MuestraModal(); }},
      {"FrmRecuperar",
       [&] {
         FrmRecuperar(CopiaEnviada{prueba::kRuc, "EMPRESA DEMOSTRACION S.A.C.", "12345678", "30/06/2010", "1"}, &mdi)
             .MuestraModal();
       }},
      {"frmImpxPag", [&] { printing::FrmImpxPag(&mdi).exec(); }},
      {"frmPreview", [&] { printing::FrmPreview(&mdi).exec(); }},
      {"frmTransferencia",
       [&] { frmTransferencia(db(), esquema::ClaveDeclaracion::Trabajo(prueba::kRuc, "2009", "0917"), &mdi).exec(); }},
      {"frmDetalleBalance",
       [&] {
         frmDetalleBalance(db(), esquema::ClaveDeclaracion::Trabajo(prueba::kRuc, "2009", "0917"), gsPlan, "10", &mdi)
             .exec();
       }},
      {"Frm911 nueva",
       [&] {
         Frm911 v(&db(), &mdi);
         v.SetMiembro("iAccion", std::int16_t{0});
         // The user picks the first taxpayer of the list.
         ASSERT_TRUE(v.Abre());
         auto* ruc = v.Vistas().Como<ui::ComboBox>(declaracion::Control::CmbRuc, 0);
         ASSERT_NE(ruc, nullptr);
         for (int i = 0; i < ruc->ListCount(); ++i)
           if (ruc->List(i).find(prueba::kRucOtro) != std::string::npos) ruc->SetListIndex(i);
         v.exec();
       }},
      {"Frm911",
       [&] {
         Frm911 v(&db(), &mdi);
         NuevaDeclaracion(v);
         v.MuestraModal();
       }},
  };
  std::vector<std::pair<std::string, std::function<void()>>> todas = ventanas;
  for (const anexos::DescriptorHoja* d : anexos::HojasDeCasillas()) {
    todas.emplace_back(std::string(d->clave), [d, &mdi, &entorno] {
      anexos::FrmHojaCasillas v(*d, entorno, &mdi);
      v.SetMiembro("sRuc", std::string(prueba::kRuc));
      if (d->movimientos)  // its longest titles
        v.SetMiembro("sCasillaServida", std::string(d->movimientos->servidas.back().casilla));
      v.SetMiembro("iAccion", std::int16_t{1});
      v.SetMiembro("bHistorico", false);
      if (d->mensual && d->mensual->casillaFija.empty()) v.SetMiembro("sCasilla", std::string("128"));
      v.MuestraModal();
    });
    if (d->importacion != nullptr)
      todas.emplace_back(std::string(d->importacion->ventana), [d, &mdi, &entorno] {
        gsRuc = prueba::kRuc;
        anexos::FrmImportarPagos(*d->importacion, entorno, &mdi).exec();
      });
  }

  // Every window of the annexes' table that the worksheets above do not cover, opened through
  // the dispatcher as a new row of the taxpayer.
  anexos::RegistraAnexos(entorno);
  std::set<std::string> vistas;
  for (const auto& [nombre, abre] : todas) vistas.insert(nombre);
  // The few whose opener passes typed elements: as their section's "Nuevo" opens them.
  const std::map<std::string, std::pair<std::int16_t, ModObjetos::Parametros>> abiertas = {
      {"frmDetalleMineras", {1, {"0", "", "1", "0"}}},
  };
  for (const anexos::EntradaAnexo& e : anexos::TablaAnexos()) {
    if (vistas.contains(std::string(e.clave))) continue;
    todas.emplace_back(std::string(e.clave), [clave = std::string(e.clave), &abiertas] {
      const auto a = abiertas.find(clave);
      if (a != abiertas.end()) ModObjetos::AbreDetalle(prueba::kRuc, a->second.first, clave, "", "", false, "", a->second.second);
      else ModObjetos::AbreDetalle(prueba::kRuc, 0, clave, "", "", false, "", ModObjetos::Parametros(8));
    });
  }
  // The detail windows the declaration opens by their key, as the program registers them.
  anexos::RegistraAnexos(entorno);
  const std::vector<std::pair<std::string, ModObjetos::Parametros>> detalles = {
      {"frmDetalleMineras", {std::string("0"), std::string(), std::string("1"), std::string("0")}},
      {"frmDetalleHidrocarburos", {std::string("0"), std::string(), std::string("1"), std::string("0")}},
      {"frmFideicomiso", ModObjetos::Parametros(7, std::string())},
  };
  for (const auto& [clave, parametros] : detalles)
    todas.emplace_back(clave, [clave = clave, parametros = parametros] {
      ModObjetos::AbreDetalle(prueba::kRuc, clave == "frmFideicomiso" ? 0 : 1, clave, "", "", false, "", parametros);
    });

  RevisaVentana(&mdi, "MDIFrm", fallas);
  for (const auto& [nombre, abre] : todas) {
    lugares = guarda(nombre);
    const std::size_t antes = modales.vistas.size();
    abre();
    EXPECT_GT(modales.vistas.size(), antes) << nombre << " did not show";
  }
  ModObjetos::QuitaRegistros();
  for (const std::string& falla : fallas) ADD_FAILURE() << falla;
}

// Each box of a page and the label of its row (in the grid that holds them), as the window
// shows them: the room between the label's text and the box, and the box's left edge in the
// tab control's coordinates.
struct Renglon {
  int hueco, x;
};
std::map<std::string, Renglon> Renglones(QWidget* pagina, QWidget* pestanas) {
  std::map<std::string, Renglon> renglones;
  for (auto* caja : pagina->findChildren<QLineEdit*>(QRegularExpression("^TxtValor\\("))) {
    if (!caja->isVisible()) continue;
    auto* rejilla = qobject_cast<QGridLayout*>(caja->parentWidget()->layout());
    const int i = rejilla != nullptr ? rejilla->indexOf(caja) : -1;
    if (i < 0) continue;
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    rejilla->getItemPosition(i, &fila, &columna, &filas, &columnas);
    QLayoutItem* item = rejilla->itemAtPosition(fila, 0);
    auto* rotulo = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    if (rotulo == nullptr || rotulo->text().isEmpty() || columna != 2) continue;
    const int finTexto = rotulo->mapTo(pestanas, QPoint(0, 0)).x() + AnchoTexto(rotulo, rotulo->text());
    const int x = caja->mapTo(pestanas, QPoint(0, 0)).x();
    renglones[caja->objectName().toStdString()] = {x - finTexto, x};
  }
  return renglones;
}

TEST_F(RecorridoPrueba, WideTheFormKeepsEachLabelBesideItsBox) {
  RevisaNuevaDeclaracion([&](Frm911& v) {
    auto* estados = v.findChild<QTabWidget*>("SSTab3");
    ASSERT_NE(estados, nullptr);
    for (QWidget* w = estados; w != &v; w = w->parentWidget())
      if (auto* duenio = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
          duenio && duenio->indexOf(w) >= 0)
        duenio->setCurrentWidget(w);
    // Activo, Pasivo y Patrimonio, Estado de Ganancias y Pérdidas: at two widths.
    std::map<int, std::vector<std::map<std::string, Renglon>>> vistos;
    for (const int ancho : {1500, 1900}) {
      v.resize(ancho, 1000);
      for (int i = 0; i < 3; ++i) {
        estados->setCurrentIndex(i);
        QApplication::processEvents();
        auto* vista = qobject_cast<QScrollArea*>(estados->currentWidget());
        ASSERT_NE(vista, nullptr);
        // The rows leave room to their right: the window is wider than they are.
        int derecha = 0;
        for (QWidget* fila : vista->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          if (fila->isVisible()) derecha = std::max(derecha, fila->geometry().right());
        EXPECT_LT(derecha + 200, vista->viewport()->width()) << ancho;
        vistos[ancho].push_back(Renglones(vista->widget(), estados));
        EXPECT_GE(vistos[ancho].back().size(), 5u) << i;
      }
    }
    for (int i = 0; i < 3; ++i) {
      const auto& angosta = vistos[1500][i];
      for (const auto& [caja, r] : vistos[1900][i]) {
        ASSERT_TRUE(angosta.count(caja)) << caja;
        EXPECT_EQ(r.hueco, angosta.at(caja).hueco) << caja << ": the room between label and box grew";
        EXPECT_LT(r.hueco, estados->width() / 2) << caja;
      }
    }
  });
}

// The declaration window as large as the screen (maximized): on each tab control's pages of
// rows of boxes, every box of the first column stands at one x, and each label stays within a
// bounded distance of its box; the headings of the debt's columns stand over their boxes.
TEST_F(RecorridoPrueba, MaximizedTheSiblingPagesShareOneColumnOfBoxes) {
  RevisaNuevaDeclaracion([&](Frm911& v) {
    v.resize(EnPantalla() ? AreaDePantalla().size() : QSize(1366, 740));
    auto* principal = v.findChild<QTabWidget*>("SSTab1");
    auto* estados = v.findChild<QTabWidget*>("SSTab3");
    ASSERT_NE(principal, nullptr);
    ASSERT_NE(estados, nullptr);
    // The tab control, the indexes of its pages of boxes (Activo, Pasivo y Patrimonio,
    // Estado de Gan. y Pérdidas; Impuesto a la Renta, Créditos, Deuda) and the page that
    // holds it.
    const std::vector<std::tuple<QTabWidget*, std::vector<int>, int>> grupos = {
        {estados, {0, 1, 2}, principal->indexOf(estados->parentWidget()->parentWidget()->parentWidget())},
        {principal, {2, 3, 4}, -1}};
    for (const auto& [pestanas, paginas, duenia] : grupos) {
      if (duenia >= 0) principal->setCurrentIndex(duenia);
      std::map<int, std::vector<std::string>> columnas;  // x of the first column's boxes
      for (const int i : paginas) {
        pestanas->setCurrentIndex(i);
        QApplication::processEvents();
        auto* vista = qobject_cast<QScrollArea*>(pestanas->currentWidget());
        ASSERT_NE(vista, nullptr) << i;
        const auto renglones = Renglones(vista->widget(), pestanas);
        EXPECT_GE(renglones.size(), 5u) << pestanas->objectName().toStdString() << " " << i;
        for (const auto& [caja, r] : renglones) {
          columnas[r.x].push_back(caja);
          EXPECT_LT(r.hueco, 400) << caja << ": its label stands far from it";
        }
      }
      EXPECT_EQ(columnas.size(), 1u) << pestanas->objectName().toStdString() << ": the boxes stand at "
                                      << columnas.size() << " x, the first at " << columnas.begin()->first
                                      << " (" << columnas.begin()->second.front() << "), the last at "
                                      << columnas.rbegin()->first << " (" << columnas.rbegin()->second.front()
                                      << ")";
    }
    // The debt's headings, each centred over the column of its boxes.
    principal->setCurrentIndex(4);
    QApplication::processEvents();
    const auto centro = [](const QWidget* w) { return w->mapToGlobal(w->rect().center()).x(); };
    for (const auto& [titulo, casilla] : {std::pair{"Imp. Renta 3ra.", "TxtValor(137)"}, std::pair{"ITF", "TxtValor(161)"}}) {
      const QLabel* encabezado = nullptr;
      for (const QLabel* l : principal->currentWidget()->findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8(titulo)) encabezado = l;
      const auto* caja = principal->currentWidget()->findChild<QLineEdit*>(casilla);
      ASSERT_NE(encabezado, nullptr) << titulo;
      ASSERT_NE(caja, nullptr) << casilla;
      const int izquierda = caja->mapToGlobal(QPoint(0, 0)).x();
      EXPECT_GE(centro(encabezado), izquierda) << titulo;
      EXPECT_LE(centro(encabezado), izquierda + caja->width()) << titulo;
      EXPECT_LT(std::abs(centro(encabezado) - centro(caja)), caja->width() / 4) << titulo;
    }
  });
}

// A label and what answers it on its row of a grid of the declaration window: the room between
// the label's text (as it lays out, on its lines) and the answer's left edge (the first box,
// combo or button of the row), in the coordinates of the tab control whose page holds them.
struct Pareja {
  std::string rotulo, respuesta, donde;
  const QGridLayout* rejilla;
  const QTabWidget* pestanas;
  int finTexto, x;  // the label text's right edge, the answer's left edge
};

// The left edge of the first control of a row's cell: the widget itself or its first control.
std::optional<int> Izquierda(QWidget* w, QWidget* base) {
  if (!w->isVisibleTo(base)) return std::nullopt;
  if (Control(w) && !qobject_cast<QGroupBox*>(w)) return w->mapTo(base, QPoint(0, 0)).x();
  std::optional<int> x;
  for (QWidget* hijo : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (const auto h = Izquierda(hijo, base); h && (!x || *h < *x)) x = h;
  return x;
}

std::vector<Pareja> Parejas(QWidget* ventana, const std::string& donde) {
  std::vector<Pareja> parejas;
  for (QWidget* w : ventana->findChildren<QWidget*>()) {
    auto* rejilla = qobject_cast<QGridLayout*>(w->layout());
    if (rejilla == nullptr || !w->isVisibleTo(ventana)) continue;
    QTabWidget* pestanas = nullptr;
    for (QWidget* p = w; p != nullptr && pestanas == nullptr; p = p->parentWidget()) pestanas = qobject_cast<QTabWidget*>(p);
    if (pestanas == nullptr) continue;
    for (int fila = 0; fila < rejilla->rowCount(); ++fila) {
      QLayoutItem* item = rejilla->itemAtPosition(fila, 0);
      auto* rotulo = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
      if (rotulo == nullptr || rotulo->text().trimmed().isEmpty() || !rotulo->isVisibleTo(ventana)) continue;
      int f = 0, c = 0, fs = 0, cs = 0;
      rejilla->getItemPosition(rejilla->indexOf(rotulo), &f, &c, &fs, &cs);
      if (cs != 1) continue;  // a caption across the row
      std::optional<int> x;
      std::string respuesta;
      for (int i = 0; i < rejilla->count(); ++i) {
        rejilla->getItemPosition(i, &f, &c, &fs, &cs);
        QWidget* celda = rejilla->itemAt(i)->widget();
        if (f != fila || c == 0 || celda == nullptr) continue;
        if (const auto h = Izquierda(celda, pestanas); h && (!x || *h < *x)) {
          x = h;
          respuesta = Quien(celda);
        }
      }
      if (!x) continue;
      const int flags = (rotulo->wordWrap() ? Qt::TextWordWrap : 0) | static_cast<int>(rotulo->alignment());
      const QRect texto = rotulo->fontMetrics().boundingRect(rotulo->contentsRect(), flags, rotulo->text());
      parejas.push_back({rotulo->text().simplified().left(48).toStdString(), respuesta, donde, rejilla, pestanas,
                         rotulo->mapTo(pestanas, QPoint(texto.right() + 1, 0)).x(), *x});
    }
  }
  return parejas;
}

// Every page of every tab control of the form in view in turn (also those the rules hide), its
// pairs of label and answer taken as it shows; `vistas` the pairs of each page.
void VisitaCadaPagina(QWidget* ventana, const std::string& cuando, std::map<std::string, std::vector<Pareja>>& vistas) {
  for (QTabWidget* pestanas : ventana->findChildren<QTabWidget*>()) {
    for (int i = 0; i < pestanas->count(); ++i) {
      for (QWidget* w = pestanas; w != ventana; w = w->parentWidget()) {
        QWidget* padre = w->parentWidget();
        if (auto* duenio = qobject_cast<QTabWidget*>(padre ? padre->parentWidget() : nullptr); duenio && duenio->indexOf(w) >= 0) {
          duenio->setTabVisible(duenio->indexOf(w), true);
          duenio->setCurrentWidget(w);
        }
      }
      pestanas->setTabVisible(i, true);
      pestanas->setCurrentIndex(i);
      QApplication::processEvents();
      const std::string pagina = pestanas->objectName().toStdString() + " [" + SinAtajo(pestanas->tabText(i)).trimmed().toStdString() + "]";
      for (Pareja& p : Parejas(pestanas->currentWidget(), cuando + " " + pagina))
        if (p.pestanas == pestanas) vistas[pagina].push_back(std::move(p));
    }
  }
}

// The declaration window maximized, after each page of each tab control was in view (a page seen
// once must not widen its siblings): on every page, each label and what answers it on its row
// stand beside each other. What "beside" allows: the answers of a grid stand on one column after
// its widest label, and the grids of boxes of sibling pages share that column; the answer may
// stand up to kLado beyond the column's widest label text (a box's number stands between). And
// made wider than any screen, the window leaves that room unchanged: the width it gains goes to
// the right of the rows.
TEST_F(RecorridoPrueba, MaximizedEveryPageKeepsEachLabelBesideItsAnswer) {
  constexpr int kLado = 60;
  RevisaNuevaDeclaracion([&](Frm911& v) {
    const QSize pantalla = EnPantalla() ? AreaDePantalla().size() : QSize(1366, 740);
    v.resize(pantalla);
    std::map<std::string, std::vector<Pareja>> primera, segunda, ancha;
    VisitaCadaPagina(&v, "first visit", primera);
    VisitaCadaPagina(&v, "after every page", segunda);
    v.resize(2600, pantalla.height());
    VisitaCadaPagina(&v, "at 2600 wide", ancha);
    std::size_t parejas = 0;
    for (const auto* vistas : {&primera, &segunda, &ancha}) {
      // The pairs of each tab control's pages, seen at one moment, and the column each shares.
      std::vector<const Pareja*> todas;
      for (const auto& [pagina, suyas] : *vistas)
        for (const Pareja& p : suyas) todas.push_back(&p);
      for (const Pareja* p : todas) {
        ++parejas;
        int columna = p->finTexto;  // the widest label text of the answer's column
        for (const Pareja* q : todas)
          if (q->pestanas == p->pestanas && (q->rejilla == p->rejilla || q->x == p->x))
            columna = std::max(columna, q->finTexto);
        EXPECT_GE(p->x, p->finTexto) << p->donde << ": \"" << p->rotulo << "\" runs into " << p->respuesta;
        EXPECT_LE(p->x - columna, kLado) << p->donde << ": \"" << p->rotulo << "\" ends at " << p->finTexto
                                         << ", the column's widest label at " << columna << ", its answer "
                                         << p->respuesta << " stands at " << p->x;
      }
    }
    EXPECT_GT(parejas, 300u);
    // The room between a label and its answer does not grow with the window.
    for (const auto& [pagina, suyas] : segunda) {
      ASSERT_TRUE(ancha.count(pagina)) << pagina;
      const auto& otras = ancha.at(pagina);
      for (std::size_t i = 0; i < suyas.size() && i < otras.size(); ++i)
        EXPECT_EQ(otras[i].x - otras[i].finTexto, suyas[i].x - suyas[i].finTexto)
            << pagina << ": \"" << suyas[i].rotulo << "\" at 2600 wide against " << pantalla.width();
      EXPECT_EQ(otras.size(), suyas.size()) << pagina;
    }
  });
}

}  // namespace
