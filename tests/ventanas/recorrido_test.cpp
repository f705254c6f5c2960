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
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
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
#include "frm_importar_pagos.h"
#include "frm_recuperar.h"
#include "frm_transferencia.h"
#include "frm_ubigeo.h"
#include "combo_box.h"
#include "importa_pagos.h"
#include "list_grid.h"
#include "mdi_frm.h"
#include "mod_objetos.h"
#include "registro_anexos.h"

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

// Checks a window at its opening size and enlarged, then closes it.
void RevisaVentana(QWidget* ventana, const std::string& nombre, Fallas& fallas, bool eligeListas = false) {
  QApplication::processEvents();
  std::cout << "VENTANA " << nombre << " " << ventana->width() << "x" << ventana->height() << std::endl;
  Revisa(ventana, nombre, fallas);
  if (eligeListas) {
    EligeLosMasAnchos(ventana);
    Revisa(ventana, nombre + " with its widest items", fallas);
  }
  RecorrePestanas(ventana, nombre, fallas);
  ventana->resize(1280, 1024);
  QApplication::processEvents();
  Revisa(ventana, nombre + " at 1280x1024", fallas);
  RecorrePestanas(ventana, nombre + " at 1280x1024", fallas);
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

class RecorridoPrueba : public prueba::BaseDeclaracion {};

TEST_F(RecorridoPrueba, EveryWindowShowsItsWholeContentAtItsOpeningSizeAndEnlarged) {
  Cab(prueba::kRuc);
  Cont(prueba::kRucOtro, "OTRA EMPRESA DE NOMBRE MAS LARGO S.A.C.");
  Fallas fallas;
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  AlMostrarse modales(fallas);

  // The windows, each opened as the program opens it.
  const std::vector<std::pair<std::string, std::function<void()>>> ventanas = {
      {"FrmAcercade", [&] { FrmAcercade(&mdi).exec(); }},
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
      {"frmTransferencia", [&] { frmTransferencia(db(), &mdi).exec(); }},
      {"frmDetalleBalance", [&] { frmDetalleBalance(db(), "0917", gsPlan, "10", &mdi).exec(); }},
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
         v.SetMiembro("iAccion", std::int16_t{1});
         v.SetMiembro("sRuc", std::string(prueba::kRuc));
         v.SetMiembro("sRazon", std::string("EMPRESA DEMOSTRACION S.A.C."));
         v.SetMiembro("bHistorico", false);
         v.MuestraModal();
       }},
  };
  std::vector<std::pair<std::string, std::function<void()>>> todas = ventanas;
  for (const anexos::DescriptorHoja* d : anexos::HojasDeCasillas()) {
    todas.emplace_back(std::string(d->clave), [d, &mdi] {
      anexos::FrmHojaCasillas v(*d, {}, &mdi);
      v.SetMiembro("sRuc", std::string(prueba::kRuc));
      if (d->movimientos)  // its longest titles
        v.SetMiembro("sCasillaServida", std::string(d->movimientos->servidas.back().casilla));
      v.SetMiembro("iAccion", std::int16_t{1});
      v.SetMiembro("bHistorico", false);
      if (d->mensual && d->mensual->casillaFija.empty()) v.SetMiembro("sCasilla", std::string("128"));
      v.MuestraModal();
    });
    if (d->importacion != nullptr)
      todas.emplace_back(std::string(d->importacion->ventana), [d, &mdi] {
        gsRuc = prueba::kRuc;
        anexos::FrmImportarPagos(*d->importacion, {}, &mdi).exec();
      });
  }

  // Every window of the annexes' table that the worksheets above do not cover, opened through
  // the dispatcher as a new row of the taxpayer.
  anexos::RegistraAnexos();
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

  RevisaVentana(&mdi, "MDIFrm", fallas);
  for (const auto& [nombre, abre] : todas) {
    const std::size_t antes = modales.vistas.size();
    abre();
    EXPECT_GT(modales.vistas.size(), antes) << nombre << " did not show";
  }
  for (const std::string& falla : fallas) ADD_FAILURE() << falla;
}

}  // namespace
