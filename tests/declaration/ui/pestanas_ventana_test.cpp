// The declaration window's tab controls on the offscreen platform: a tab the user clicks runs
// its Click and its GotFocus; leaving the identification tab unanswered brings it back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <memory>
#include <string>

#include "base_declaracion.h"
#include "frm911.h"
#include "mod_objetos.h"
#include "modal_host.h"
#include "tab_control.h"

namespace {

using declaracion::Control;
using prueba::kRuc;

void ClickPestana(ui::TabControl& t, int tab) {
  QTabBar* fila = t.tabBar();
  QTest::mouseClick(fila, Qt::LeftButton, {}, fila->tabRect(tab).center());
}

TEST(PestanasVentanaTest, AClickOnATabRunsItsClickThenItsGotFocus) {
  Frm911 ventana(nullptr);
  ventana.show();
  declaracion::Modelo& m = ventana.Datos().m;
  auto* principal = ventana.Vistas().Como<ui::TabControl>(Control::SSTab1, 0);
  ASSERT_NE(principal, nullptr);
  ClickPestana(*principal, 2);
  EXPECT_EQ(m.Tab(Control::SSTab1), 2);
  EXPECT_EQ(m.HelpContextID, 1045);
  EXPECT_EQ(m.focoCasilla, 103);  // the income-tax tab's entry focuses its first box

  // A tab the form chooses is no entry: its Click runs, its GotFocus does not.
  m.focoCasilla = 0;
  {
    declaracion::Modelo::Evento e(m);
    m.SetTab(Control::SSTab1, 3);
  }
  EXPECT_EQ(principal->Tab(), 3);
  EXPECT_EQ(m.HelpContextID, 1032);
  EXPECT_EQ(m.focoCasilla, 0);
}

TEST(PestanasVentanaTest, TheNonDomiciledTabMakesItsNewButtonTheWindowsDefault) {
  Frm911 ventana(nullptr);
  ventana.show();
  auto* complementaria = ventana.Vistas().Como<ui::TabControl>(Control::SSTab4, 0);
  auto* nuevo = ventana.Vistas().Como<QPushButton>(Control::cmdNoDomic, 0);
  ASSERT_NE(complementaria, nullptr);
  ASSERT_NE(nuevo, nullptr);
  ClickPestana(*complementaria, 3);
  EXPECT_TRUE(nuevo->isDefault());
  ClickPestana(*complementaria, 1);
  EXPECT_FALSE(nuevo->isDefault());
}

class PestanasVentanaBase : public prueba::BaseDeclaracion {
 protected:
  void TearDown() override {
    ModObjetos::QuitaRegistros();
    ResetSharedState();
  }
};

TEST_F(PestanasVentanaBase, LeavingTheIdentificationTabUnansweredBringsItBack) {
  Cab(kRuc);
  Det(kRuc, "805", "0");  // not a rectification: the income tax is in scope
  Frm911 ventana(&db());
  ventana.SetMiembro("iAccion", std::int16_t{1});
  ventana.SetMiembro("sRuc", std::string(kRuc));
  ventana.SetMiembro("sRazon", std::string("EMPRESA"));
  ventana.SetMiembro("bHistorico", false);
  ASSERT_TRUE(ventana.Abre());
  ventana.show();
  declaracion::Modelo& m = ventana.Datos().m;
  ASSERT_TRUE(m.OpcionSel(Control::OptRectifica, 0));
  auto* principal = ventana.Vistas().Como<ui::TabControl>(Control::SSTab1, 0);
  host_.ExpectExact("Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero en "
                    "efectivo o Medios de Pago.",
                    std::string(declaracion::kTituloFrm911), ui::vbCritical);
  ClickPestana(*principal, 2);
  EXPECT_EQ(m.Tab(Control::SSTab1), 0);
  EXPECT_EQ(principal->Tab(), 0);
  EXPECT_EQ(m.HelpContextID, 1043);
  EXPECT_NE(m.focoCasilla, 103);
}

}  // namespace
