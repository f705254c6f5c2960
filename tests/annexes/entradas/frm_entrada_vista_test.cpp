// The entry windows show every box without scrolling where the screen has room: after a taller
// panel shows (a person's names in place of a business name), and when the window opens where a
// window of the same name but a shorter layout was left. A window the user made larger keeps
// its size.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "ventanas.h"

namespace anexos {
namespace {

using prueba::Pasos;
using prueba::Pon;

// The visible boxes, lists and buttons of the window's scrolled part that do not lie wholly in
// its view (what the user would have to scroll to), with the scroll bars that show.
std::vector<std::string> FueraDeVista(FrmEntradaDetalle& f) {
  QApplication::processEvents();
  std::vector<std::string> fuera;
  auto* area = f.findChild<QScrollArea*>();
  if (area == nullptr || area->widget() == nullptr) return {"no scrolled part"};
  QWidget* vista = area->viewport();
  for (QWidget* w : area->widget()->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w);
    if (!control || !w->isVisibleTo(&f) || qobject_cast<QComboBox*>(w->parentWidget())) continue;
    if (!vista->rect().contains(QRect(w->mapTo(vista, QPoint(0, 0)), w->size()))) fuera.push_back(w->objectName().toStdString());
  }
  if (area->verticalScrollBar()->isVisible()) fuera.emplace_back("(vertical scroll bar)");
  if (area->horizontalScrollBar()->isVisible()) fuera.emplace_back("(horizontal scroll bar)");
  return fuera;
}

QRect Pantalla() { return QGuiApplication::primaryScreen()->availableGeometry(); }

class VistaEntradas : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
  }
};

struct CasoPanel {
  const char* nombre;
  const DescriptorEntrada& (*descriptor)();
  std::map<std::string, std::string> miembros;
  Pasos pasos;       // what shows the taller panel
  bool graba;        // then stored with the store button (the window clears for the next row)
  Pasos corto;       // what shows the shorter panel again
  std::vector<const char*> muestra;  // the boxes the taller panel shows
};

// A company row of box 301, valid: its storing clears the window to a person's names.
const Pasos kEmpresa301 = {{"cboDocumento", "6"}, {"TxtNumDoc", "20130000011"}, {"TxtRazon", "ACME SA"}, {"txtSaldo", "20000"}};

TEST_F(VistaEntradas, ATallerPanelGrowsTheWindowSoThatEveryBoxShowsAndAShorterOneKeepsItsSize) {
  const CasoPanel casos[] = {
      {"301, DNI", &EntradaContrapartes, {{"sCasilla", "301"}}, {{"cboDocumento", "1"}}, false,
       {{"cboDocumento", "6"}}, {"TxtApePat", "txtApeMat", "txtNombre1", "txtSaldo"}},
      {"301, cleared after a company was stored", &EntradaContrapartes, {{"sCasilla", "301"}}, kEmpresa301, true,
       {{"cboDocumento", "6"}}, {"TxtApePat", "txtApeMat", "txtNombre1", "txtSaldo"}},
      {"278, a person's RUC", &EntradaEmpresasReorg, {}, {{"TxtNumDoc", "10"}}, false, {{"TxtNumDoc", "20"}},
       {"txtNombre_0", "txtNombre_1", "txtNombre_2"}},
  };
  for (const CasoPanel& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = prueba::AbreEntrada(c.descriptor(), 1, c.miembros, true);
    prueba::Activa(*f);
    ASSERT_EQ(FueraDeVista(*f), std::vector<std::string>{}) << "as it opens";
    const QSize abierta = f->size();
    Pon(*f, c.pasos);
    if (c.graba) f->grabar->click();
    EXPECT_EQ(FueraDeVista(*f), std::vector<std::string>{});
    for (const char* caja : c.muestra) EXPECT_TRUE(f->Caja(caja)->isVisible()) << caja;
    EXPECT_GT(f->height(), abierta.height());
    EXPECT_TRUE(Pantalla().contains(f->frameGeometry()));
    // The shorter panel again: the window keeps the size it grew to.
    const QSize crecida = f->size();
    Pon(*f, c.corto);
    QApplication::processEvents();
    EXPECT_EQ(f->size(), crecida);
  }
}

// Made larger than the taller panel needs, the window keeps its size both ways.
TEST_F(VistaEntradas, AWindowMadeLargerKeepsItsSize) {
  auto f = prueba::AbreEntrada(EntradaContrapartes(), 1, {{"sCasilla", "301"}}, true);
  prueba::Activa(*f);
  QApplication::processEvents();
  f->resize(f->size() + QSize(90, 160));
  QApplication::processEvents();
  const QSize grande = f->size();
  for (const char* tipo : {"1", "6", "0"}) {
    SCOPED_TRACE(tipo);
    Pon(*f, {{"cboDocumento", tipo}});
    EXPECT_EQ(FueraDeVista(*f), std::vector<std::string>{});
    EXPECT_EQ(f->size(), grande);
  }
}

// The credit entry keeps one place for all its boxes: left small as box 136's, it opens for box
// 546's taller base layout showing every box, where it was left; left larger, it opens as large.
TEST_F(VistaEntradas, TheCreditEntryOpensNoSmallerThanItsLayoutWhereItWasLeft) {
  const QTemporaryDir carpeta;
  ventanas::LugarDeVentanas lugares(std::filesystem::path(carpeta.path().toStdString()) / "ventanas.ini",
                                    QStringLiteral("MDIFrm"), QStringList{});
  const auto abre = [](const char* casilla) {
    auto f = prueba::AbreEntrada(*EntradaCreditos(casilla), 1, {{"sCasilla", casilla}}, true);
    prueba::Activa(*f);
    QApplication::processEvents();
    return f;
  };
  const QPoint dejada = Pantalla().topLeft() + QPoint(40, 30);
  {
    auto f = abre("136");
    f->move(dejada);
    QApplication::processEvents();
    f->hide();
  }
  QRect grande;
  {
    auto f = abre("546");
    EXPECT_EQ(FueraDeVista(*f), std::vector<std::string>{});
    for (const char* caja : {"TxtMonto_0", "TxtMonto_1", "TxtMonto_2"}) EXPECT_TRUE(f->Caja(caja)->isVisible()) << caja;
    EXPECT_EQ(f->frameGeometry().topLeft(), dejada);
    f->resize(f->size() + QSize(70, 50));
    QApplication::processEvents();
    grande = f->geometry();
    f->hide();
  }
  for (const char* casilla : {"546", "136"}) {
    SCOPED_TRACE(casilla);
    auto f = abre(casilla);
    EXPECT_EQ(f->geometry(), grande);
    EXPECT_EQ(FueraDeVista(*f), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace anexos
