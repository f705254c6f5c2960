// The identification answers in the declaration window (offscreen): a click on a question's
// button runs its handler, and the window shows what the handler changed.
#include <gtest/gtest.h>

#include <QTest>

#include "frm911.h"
#include "option_button.h"
#include "shared_state.h"
#include "tab_control.h"
#include "text_box.h"

namespace {

using declaracion::Control;

TEST(PreguntasRegimenVentana, ClickingExoneratedSiShowsTheTaxLockedAtZeroAndHidesTheAmazonTab) {
  Frm911 ventana{nullptr};
  ventana.show();
  const vista911::Vistas& v = ventana.Vistas();
  declaracion::Modelo& m = ventana.Datos().m;
  QTest::keyClicks(ventana.TxtValor(461), "100000");
  ASSERT_EQ(ventana.TxtValor(113)->Text(), "30,000");
  v.Como<ui::TabControl>(Control::SSTab2, 0)->SetTab(1);
  QTest::mouseClick(v.Como<ui::OptionButton>(Control::OptTipoCont, 1), Qt::LeftButton);

  EXPECT_TRUE(m.OpcionSel(Control::OptTipoCont, 1));
  ui::TextBox* c113 = ventana.TxtValor(113);
  EXPECT_EQ(c113->Text(), "0");
  EXPECT_TRUE(c113->Enabled());
  EXPECT_TRUE(c113->Locked());
  EXPECT_FALSE(v.Como<ui::TabControl>(Control::SSTab2, 0)->TabVisible(3));
  EXPECT_FALSE(v.Como<ui::OptionButton>(Control::OptInafectacion, 1)->Enabled());
  EXPECT_EQ(gsTasaRenta, "0");
  ResetSharedState();
}

}  // namespace
