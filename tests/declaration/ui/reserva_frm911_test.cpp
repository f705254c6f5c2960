// The program's one declaration window (ReservaFrm911): built at the first opening, lent to each
// opening after it, and made ready for the next declaration when the opener lets it go. A
// declaration opened in the kept window shows exactly what a window built for it shows:
// nothing of the declaration before stays on screen or bound to a grid.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "base_declaracion.h"
#include "combo_box.h"
#include "frm911.h"
#include "list_grid.h"
#include "mdi_frm.h"
#include "mod_objetos.h"
#include "modal_host.h"
#include "shared_state.h"
#include "tab_control.h"
#include "text_box.h"

namespace {

using declaracion::Control;
using prueba::kRuc;
using prueba::kRucOtro;

// What each widget of the window shows and how it takes input, in the order the window made
// them: enough to tell two windows apart by anything a user sees or does.
std::vector<std::string> Pantalla(const QWidget& ventana) {
  std::vector<std::string> lineas;
  for (const QWidget* w : ventana.findChildren<QWidget*>()) {
    // Qt's own parts of a scroll area, and a combo's closed list (a window of its own), hold
    // nothing of a declaration.
    if (w->objectName().startsWith("qt_") || w->window() != &ventana) continue;
    std::ostringstream o;
    o << w->metaObject()->className() << " " << w->objectName().toStdString() << " visible="
      << w->isVisibleTo(&ventana) << " enabled=" << w->isEnabled() << " min=" << w->minimumWidth()
      << " max=" << w->maximumWidth() << " base=" << w->palette().color(QPalette::Base).name().toStdString()
      << " texto=" << w->palette().color(QPalette::Text).name().toStdString();
    if (const auto* t = qobject_cast<const QLineEdit*>(w))
      o << " '" << t->text().toStdString() << "' ro=" << t->isReadOnly() << " max=" << t->maxLength()
        << " undo=" << t->isUndoAvailable();
    if (const auto* l = qobject_cast<const QLabel*>(w)) o << " '" << l->text().toStdString() << "'";
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
      o << " '" << b->text().toStdString() << "' checked=" << b->isChecked();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
      o << " indice=" << c->currentIndex() << " items=" << c->count();
      for (int i = 0; i < c->count(); ++i) o << "|" << c->itemText(i).toStdString();
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) o << " lista=" << c->view()->minimumWidth();
    if (const auto* t = qobject_cast<const QTabWidget*>(w)) {
      o << " tab=" << t->currentIndex();
      for (int i = 0; i < t->count(); ++i) o << " " << t->isTabVisible(i) << t->isTabEnabled(i);
    }
    if (const auto* a = qobject_cast<const QAbstractScrollArea*>(w))
      o << " scroll=" << a->horizontalScrollBar()->value() << "," << a->verticalScrollBar()->value();
    if (const auto* g = dynamic_cast<const ui::ListGrid*>(w)) {
      o << " filas=" << g->RowCount() << " fila=" << g->Row() << " pies=" << g->ColumnFooters();
      auto& grilla = const_cast<ui::ListGrid&>(*g);
      for (int i = 0; i < grilla.ColumnCount(); ++i) {
        ui::GridColumn& c = grilla.Columns(i);
        o << " [" << c.Name() << " '" << c.Caption() << "' " << c.Visible() << " pos="
          << g->horizontalHeader()->visualIndex(i) << " pie='" << c.FooterText() << "']";
      }
      for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < grilla.ColumnCount(); ++c) o << " " << g->CellText(r, c);
    }
    lineas.push_back(o.str());
  }
  // Qt may give a widget's internal children (a grid's scroll bars, its viewport) in another
  // order once it has shown rows: each window's lines are compared as a whole, in one order.
  std::sort(lineas.begin(), lineas.end());
  return lineas;
}

// The lines of one screen that the other lacks.
std::vector<std::string> Faltan(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::string> d;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
  return d;
}

class ReservaFrm911Test : public prueba::BaseDeclaracion {
 protected:
  // Opens the working declaration of `ruc` in the window of `prestamo` (iAccion 1; 0 for a new
  // one when `ruc` is empty) and shows it.
  static Frm911& Abre(ModObjetos::Declaracion& prestamo, const std::string& ruc, const std::string& nombre) {
    prestamo.ventana->SetMiembro("iAccion", static_cast<std::int16_t>(ruc.empty() ? 0 : 1));
    if (!ruc.empty()) {
      prestamo.ventana->SetMiembro("sRuc", ruc);
      prestamo.ventana->SetMiembro("sRazon", nombre);
      prestamo.ventana->SetMiembro("bHistorico", false);
    }
    Frm911& ventana = *prestamo.frm911;
    EXPECT_TRUE(ventana.Abre());
    ventana.show();
    QApplication::processEvents();
    return ventana;
  }
  static Frm911& Abre(Frm911& ventana, const std::string& ruc, const std::string& nombre) {
    ModObjetos::Declaracion prestamo{nullptr, &ventana};
    struct Directa final : ModObjetos::Ventana {
      Frm911& v;
      explicit Directa(Frm911& f) : v(f) {}
      void SetMiembro(std::string_view n, const ModObjetos::Miembro& m) override { v.SetMiembro(n, m); }
      void MuestraModal() override {}
      ModObjetos::Miembro Lee(std::string_view n) const override { return v.Lee(n); }
    };
    prestamo.ventana = std::make_unique<Directa>(ventana);
    return Abre(prestamo, ruc, nombre);
  }

  // A declaration of the demo taxpayer that fills much of the window: boxes, answers (the
  // second chart of accounts, so the trial balance shows, with its totals), rentals and
  // partners in their grids, the rectification and its concepts.
  void Llena() {
    Cab(kRuc, "123456", jet::Value("11"), "000123");
    for (const auto& [casilla, valor] :
         std::vector<std::pair<const char*, const char*>>{{"101", "-1234"}, {"461", "500000"},  {"300", "1000"},
                                                          {"871", "10"},    {"239", "20090630"}, {"870", "2"},
                                                          {"821", "1"},     {"805", "0"},        {"878", "0"},
                                                          {"580", "A@B.PE"}, {"028", "014"},    {"599", "C"}})
      Det(kRuc, casilla, valor);
    db().Execute("INSERT INTO F909ALQUILER (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TIPO_DOC, NRO_DOC) "
                 "VALUES (6, ?, '2009', '0917', 6, '1')",
                 {kRuc});
    db().Execute("INSERT INTO F917BALANCE (tip_doc_d, doc_id_d, Periodo, formulario, codigo, saldos_ini_d) "
                 "SELECT 6, ?, '2009', '0917', codigo, '1500' FROM F917BALCUEN WHERE plan = '2' AND codigo <> '89'",
                 {kRuc});
    // Another taxpayer's, with little of its own.
    Cont(kRucOtro, "OTRA EMPRESA S.A.");
    Cab(kRucOtro);
    Det(kRucOtro, "100", "777");
  }

  // What the user does in the window before leaving it: types, moves through tabs and rows,
  // scrolls.
  static void Usa(Frm911& ventana) {
    // Whatever the rules ask meanwhile is answered by its default button.
    ui::ModalHost& host = ui::CurrentModalHost();
    ui::SetModalHost(&ui::ErrorOutputHost());
    const vista911::Vistas& v = ventana.Vistas();
    ventana.TxtValor(100)->setFocus();
    QTest::keyClicks(ventana.TxtValor(100), "42");
    v.Como<ui::TabControl>(Control::SSTab1, 0)->SetTab(1);
    v.Como<ui::TabControl>(Control::SSTab3, 0)->SetTab(3);
    for (QAbstractScrollArea* a : ventana.findChildren<QAbstractScrollArea*>()) a->verticalScrollBar()->setValue(30);
    QApplication::processEvents();
    ui::SetModalHost(&host);
  }
};

TEST_F(ReservaFrm911Test, TheWindowIsBuiltOnceAndLentToEachOpening) {
  Llena();
  ReservaFrm911 reserva;
  EXPECT_EQ(reserva.Ventana(), nullptr);
  Frm911* primera = nullptr;
  {
    ModObjetos::Declaracion prestamo = reserva.Presta();
    primera = prestamo.frm911;
    EXPECT_EQ(reserva.Ventana(), primera);
    // An opening from inside it gets a window of its own.
    ModObjetos::Declaracion otra = reserva.Presta();
    EXPECT_NE(otra.frm911, primera);
  }
  ModObjetos::Declaracion prestamo = reserva.Presta();
  EXPECT_EQ(prestamo.frm911, primera);
}

// Built ahead (as the program does once its main window waits for the user): the first opening
// gets that window, and the declaration shows as in a window the opening built.
TEST_F(ReservaFrm911Test, AWindowBuiltAheadIsTheOneTheFirstOpeningGets) {
  Llena();
  ReservaFrm911 reserva;
  reserva.Prepara();
  Frm911* preparada = reserva.Ventana();
  ASSERT_NE(preparada, nullptr);
  EXPECT_EQ(preparada->BaseDatos(), goBaseDatos.get());
  EXPECT_FALSE(preparada->isVisible());
  reserva.Prepara();  // built already: the same window
  EXPECT_EQ(reserva.Ventana(), preparada);

  Frm911 nueva(&db());
  const std::vector<std::string> esperada = Pantalla(Abre(nueva, kRuc, "EMPRESA DEMOSTRACION S.A.C."));
  nueva.hide();
  ModObjetos::Declaracion prestamo = reserva.Presta();
  EXPECT_EQ(prestamo.frm911, preparada);
  reserva.Prepara();  // lent: left alone
  EXPECT_EQ(reserva.Ventana(), preparada);
  const std::vector<std::string> vista = Pantalla(Abre(prestamo, kRuc, "EMPRESA DEMOSTRACION S.A.C."));
  EXPECT_EQ(Faltan(vista, esperada), std::vector<std::string>{});
  EXPECT_EQ(Faltan(esperada, vista), std::vector<std::string>{});
}

// The program's start: the window registered as the program registers it, the main window
// loaded (the database opened from the settings). Loading builds nothing; the event loop's first
// pass after it builds the window on the database the main window opened, hidden, and the first
// opening gets it.
TEST_F(ReservaFrm911Test, AfterTheStartTheFirstPassOfTheEventLoopBuildsTheWindow) {
  goBaseDatos.reset();  // the program starts without it
  ReservaFrm911 reserva;
  ModObjetos::RegistraDeclaracion([&reserva] { return reserva.Presta(); }, [&reserva] { reserva.Prepara(); });
  struct Quita {
    ~Quita() { ModObjetos::QuitaRegistros(); }
  } quita;
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  ASSERT_TRUE(goBaseDatos);
  EXPECT_EQ(reserva.Ventana(), nullptr);
  QApplication::processEvents();
  Frm911* preparada = reserva.Ventana();
  ASSERT_NE(preparada, nullptr);
  EXPECT_EQ(preparada->BaseDatos(), goBaseDatos.get());
  EXPECT_FALSE(preparada->isVisible());
  ModObjetos::Declaracion prestamo = reserva.Presta();
  EXPECT_EQ(prestamo.frm911, preparada);
}

// Without the program's database there is nothing to build on.
TEST_F(ReservaFrm911Test, NothingIsBuiltAheadWithoutTheDatabase) {
  std::unique_ptr<jet::Database> base = std::move(goBaseDatos);
  ReservaFrm911 reserva;
  reserva.Prepara();
  EXPECT_EQ(reserva.Ventana(), nullptr);
  goBaseDatos = std::move(base);
}

TEST_F(ReservaFrm911Test, TheNextDeclarationShowsAsInAWindowBuiltForIt) {
  Llena();
  ReservaFrm911 reserva;
  {
    ModObjetos::Declaracion prestamo = reserva.Presta();
    Usa(Abre(prestamo, kRuc, "EMPRESA DEMOSTRACION S.A.C."));
    prestamo.frm911->hide();
  }
  // Let go: no grid is bound to a working table any more.
  for (const ui::ListGrid* g : reserva.Ventana()->findChildren<ui::ListGrid*>()) EXPECT_EQ(g->Source(), nullptr);

  for (const std::string& ruc : {std::string(kRucOtro), std::string()}) {
    SCOPED_TRACE(ruc.empty() ? "a new declaration" : ruc);
    Frm911 nueva(&db());
    const std::vector<std::string> esperada = Pantalla(Abre(nueva, ruc, "OTRA EMPRESA S.A."));
    nueva.hide();
    ModObjetos::Declaracion prestamo = reserva.Presta();
    const std::vector<std::string> vista = Pantalla(Abre(prestamo, ruc, "OTRA EMPRESA S.A."));
    EXPECT_EQ(Faltan(vista, esperada), std::vector<std::string>{});
    EXPECT_EQ(Faltan(esperada, vista), std::vector<std::string>{});
    prestamo.frm911->hide();
  }

  // And the first declaration again, as a window built for it shows it.
  Frm911 nueva(&db());
  const std::vector<std::string> esperada = Pantalla(Abre(nueva, kRuc, "EMPRESA DEMOSTRACION S.A.C."));
  nueva.hide();
  ModObjetos::Declaracion prestamo = reserva.Presta();
  const std::vector<std::string> vista = Pantalla(Abre(prestamo, kRuc, "EMPRESA DEMOSTRACION S.A.C."));
  EXPECT_EQ(Faltan(vista, esperada), std::vector<std::string>{});
  EXPECT_EQ(Faltan(esperada, vista), std::vector<std::string>{});
}

// The opener as the program registers it: the window shows over the window it was opened from,
// and goFrm911 names it exactly while it is open.
TEST_F(ReservaFrm911Test, TheOpenerShowsTheKeptWindowModallyAndForgetsItWhenClosed) {
  Llena();
  auto reserva = std::make_shared<ReservaFrm911>();
  ModObjetos::RegistraDeclaracion([reserva] { return reserva->Presta(); });
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    std::string caja300;
    Frm911* abierta = nullptr;
    QTimer::singleShot(0, [&] {
      abierta = goFrm911;
      ASSERT_NE(goFrm911, nullptr);
      caja300 = goFrm911->TxtValor(300)->Text();
      goFrm911->close();
    });
    host_.Expect("¿La declaración ha sido modificada, desea guardar los cambios?", ui::vbNo);
    ModObjetos::AbreDeclaracion(1, {std::string(kRuc), std::string("EMPRESA DEMOSTRACION S.A.C."), false});
    EXPECT_EQ(caja300, "1,000");
    EXPECT_EQ(abierta, reserva->Ventana());
    EXPECT_EQ(goFrm911, nullptr);
    EXPECT_FALSE(reserva->Ventana()->isVisible());
  }
  ModObjetos::QuitaRegistros();
  QApplication::processEvents();
}

}  // namespace
