// The identification questions on the declaration window, offscreen: a real click on an answer
// reaches its handler through the model, and what the handler changes shows on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <string>

#include "basic_controls.h"
#include "cadena.h"
#include "check_box.h"
#include "codigos_tabla.h"
#include "family_fixture.h"
#include "frm911.h"
#include "frm_ubigeo.h"
#include "option_button.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "tab_control.h"
#include "text_box.h"

namespace {

using declaracion::Control;

TEST(PreguntasVentana, ARealClickOnAnAnswerRunsItsHandlerAndTheWindowShowsItsEffect) {
  ResetSharedState();
  testutils::ScriptedModalHost host;
  host.ExpectExact(
      "Recuerde que debe consignar información en todas las casillas, inclusive aquellas que no está rectificando.\n"
      "En caso se determine un mayor porcentaje o coeficiente para los pagos a cuenta mensuales, de ser el caso "
      "deberá regularizar el pago.",
      std::string(declaracion::kTituloFrm911), ui::vbExclamation);
  Frm911 ventana(nullptr);
  ventana.show();
  const vista911::Vistas& v = ventana.Vistas();
  declaracion::Modelo& m = ventana.Datos().m;
  auto* principal = v.Como<ui::TabControl>(Control::SSTab1, 0);

  v.Como<ui::TabControl>(Control::SSTab2, 0)->SetTab(3);  // "Amazonía y Frontera"
  QTest::mouseClick(v.Como<ui::OptionButton>(Control::OptLeyAmazonia, 1), Qt::LeftButton);
  EXPECT_EQ(m.Respuesta(810), "1");
  EXPECT_FALSE(v.De(Control::OptUbicAmazonia, 1)->isEnabled());
  EXPECT_FALSE(v.De(Control::OptZona, 0)->isEnabled());
  v.Como<ui::TabControl>(Control::SSTab2, 0)->SetTab(0);

  QTest::mouseClick(v.Como<ui::OptionButton>(Control::OptRectifica, 1), Qt::LeftButton);
  EXPECT_EQ(m.Respuesta(805), "1");
  EXPECT_FALSE(principal->TabEnabled(6));
  EXPECT_FALSE(v.De(Control::Frame27, 0)->isEnabled());

  auto* renta = v.Como<ui::CheckBox>(Control::ChkRenta, 0);
  QTest::mouseClick(renta, Qt::LeftButton);
  ASSERT_EQ(m.Check(Control::ChkRenta), 1);
  EXPECT_TRUE(principal->TabEnabled(1));
  QTest::mouseClick(renta, Qt::LeftButton);
  ASSERT_EQ(m.Check(Control::ChkRenta), 0);
  EXPECT_FALSE(principal->TabEnabled(1));
  EXPECT_FALSE(ventana.TxtValor(144)->Enabled());
  EXPECT_EQ(ventana.TxtValor(180)->Text(), "0");

  ResetSharedState();
}

// The location button asks the window for the picker of the chosen zone; when the picker
// closes the form is activated again and shows the location code as the picker left it.
TEST(PreguntasVentana, TheLocationButtonOpensThePickerOfTheZoneAndItsClosingShowsTheCode) {
  ResetSharedState();
  testutils::FamilyFixture familia;
  goBaseDatos = familia.Open();
  testutils::ScriptedModalHost host;
  Frm911 ventana(nullptr);
  ventana.show();
  declaracion::Modelo& m = ventana.Datos().m;
  m.SeleccionaOpcion(Control::OptZona, 1);
  ASSERT_TRUE(m.Enabled(Control::CmdZona1));
  m.sUbigeo = "160101";  // the code a previous choice left
  std::string titulo, zona;
  QTimer::singleShot(0, [&] {
    if (auto* selector = dynamic_cast<FrmUbigeo*>(QApplication::activeModalWidget())) {
      titulo = selector->windowTitle().toStdString();
      zona = selector->UbigeoGVX1->RegionAmazonia();
      selector->cmdAccion[1]->click();  // Cancelar
    }
  });
  ventana.Datos().controlador().Click(Control::CmdZona1);
  EXPECT_EQ(titulo, "Ubigeo Zona 2");
  EXPECT_EQ(zona, "0100000000") << "the picker restricted to zone 2";
  EXPECT_EQ(m.TextoControl(Control::TxtUbigeo), "160101");

  // Aceptar with no district (the family has no locations) takes the empty code and refuses it;
  // the window then keeps that code after Cancelar, and the form shows it.
  host.ExpectExact(codigos_tabla::MensajeError(39), "Ubigeo Zona 2", ui::vbCritical);
  QTimer::singleShot(0, [&] {
    if (auto* selector = dynamic_cast<FrmUbigeo*>(QApplication::activeModalWidget())) {
      selector->cmdAccion[0]->click();  // Aceptar
      selector->cmdAccion[1]->click();  // Cancelar
    }
  });
  ventana.Datos().controlador().Click(Control::CmdZona1);
  EXPECT_EQ(m.sUbigeo, "");
  EXPECT_EQ(m.TextoControl(Control::TxtUbigeo), "");
  goBaseDatos.reset();
  ResetSharedState();
}

}  // namespace
