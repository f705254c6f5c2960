// The annex sections in the declaration window on the offscreen platform: a click on a
// section's button and on a question reaches the controller, a grid's double click runs
// "&Modificar" unless the declaration is a sent one, and the grid's current row is the
// controller's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "base_declaracion.h"
#include "basic_controls.h"
#include "filas.h"
#include "frm911.h"
#include "list_grid.h"
#include "mod_objetos.h"
#include "option_button.h"
#include "registro_anexos.h"
#include "registro_anexos.h"
#include "shared_state.h"
#include "tab_control.h"

namespace {

using declaracion::Control;
using prueba::kRuc;

// A detail window that records its members and adds a row when shown.
class Detalle : public ModObjetos::Ventana {
 public:
  // `vistos` is held by reference, so the vector must outlive the window; here it belongs to the
  // fixture. `alMostrar` may be null, and the window then shows and returns with nothing done.
  Detalle(std::vector<std::string>& vistos, std::function<void()> alMostrar)
      : vistos_(vistos), alMostrar_(std::move(alMostrar)) {}
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& v) override {
    // Only text members leave a trace, as "name=value", for example "sPlaca=AB-123". A number or a
    // boolean handed over is dropped without a word, so a test cannot look for one in the list.
    if (const auto* t = std::get_if<std::string>(&v)) vistos_.push_back(std::string(nombre) + "=" + *t);
  }
  void MuestraModal() override {
    vistos_.push_back("muestra");
    // No modal loop runs here: the callback plays what the user does while the window is open, and
    // returning from it plays the closing.
    if (alMostrar_) alMostrar_();
  }
  ModObjetos::Miembro Lee(std::string_view) const override { return std::string(); }

 private:
  std::vector<std::string>& vistos_;
  std::function<void()> alMostrar_;
};

class AnexosVentana : public prueba::BaseDeclaracion {
 protected:
  // The rows go into the stored tables before the window exists, because the opening copies them
  // to the working tables (TMPF909...) that the grids show. Each test thus starts with two rentals
  // and two vehicles.
  void Abre(bool historico) {
    Cab(kRuc);
    Det(kRuc, "829", "1");  // rentals: Si
    Det(kRuc, "895", "1");  // vehicles: Si
    for (const char* nro : {"11111111", "22222222"})
      db().Execute("INSERT INTO F909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, nro_doc, "
                   "des_nom_razon, mto_alquiler) VALUES (6, ?, '2009', '0917', 1, ?, 'ARRENDADOR', '1200')",
                   {kRuc, nro});
    for (const char* placa : {"AB-123", "CD-456"})
      db().Execute("INSERT INTO F909VEHIC (tip_doc_d, doc_id_d, periodo, formulario, semana, cod_categ, des_placa) "
                   "VALUES (6, ?, '2009', '0917', 0, 'A2', ?)",
                   {kRuc, placa});
    ventana = std::make_unique<Frm911>(&db());
    ventana->SetMiembro("iAccion", std::int16_t{1});
    ventana->SetMiembro("sRuc", std::string(kRuc));
    ventana->SetMiembro("sRazon", std::string("EMPRESA"));
    ventana->SetMiembro("bHistorico", historico);
    ASSERT_TRUE(ventana->Abre());
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    m().AlgunCambio = false;  // the opening's own recalculation is not what these tests look at
  }
  // Shows a page of the complementary information, as the user's choice of its tabs does.
  void Pagina(int pagina) {
    // The outer tab goes first: SSTab4 lies in page 5 of SSTab1. Within SSTab4 page 4 holds the
    // vehicles and page 6 the rentals. The events are then processed so that the cells have their
    // places before a click is aimed at them.
    De<ui::TabControl>(Control::SSTab1)->SetTab(5);
    De<ui::TabControl>(Control::SSTab4)->SetTab(pagina);
    QApplication::processEvents();
  }
  void TearDown() override {
    // The registered factories capture the test object, so they go first. The window goes before
    // the shared state is reset, and may be null when a test failed before making it.
    ModObjetos::QuitaRegistros();
    if (ventana) ventana->hide();
    ventana.reset();
    ResetSharedState();
  }
  template <class T>
  T* De(Control c, int i = 0) {
    return ventana->Vistas().Como<T>(c, i);
  }
  declaracion::Modelo& m() { return ventana->Datos().m; }
  // A click on a cell of the grid, as the user makes it.
  static QPoint Celda(ui::ListGrid* g, int fila) {
    // A hidden column has no area to click, so the first shown one is taken. With columns 0 and 1
    // hidden the loop stops at 2.
    int columna = 0;
    while (columna < g->model()->columnCount() && g->isColumnHidden(columna)) ++columna;
    return g->visualRect(g->model()->index(fila, columna)).center();
  }
  static void ClicEnFila(ui::ListGrid* g, int fila) { QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Celda(g, fila)); }

  std::unique_ptr<Frm911> ventana;
  std::vector<std::string> vistos;
};

TEST_F(AnexosVentana, ClickingNuevoOfAnUnregisteredWindowSaysItIsNotAvailable) {
  Abre(false);
  Pagina(6);
  auto* nuevo = De<ui::CommandButton>(Control::cmdAlquileres, 0);
  ASSERT_TRUE(nuevo->isEnabled());
  // The window was never registered in this test, so "&Nuevo" finds no factory and ends in this
  // message. The two checks after the click show that it neither added a row nor marked the
  // declaration.
  host_.ExpectExact("La opción Nuevo de la sección Alquileres Pagados aún no está disponible.", "No disponible",
                    ui::vbExclamation);
  QTest::mouseClick(nuevo, Qt::LeftButton);
  EXPECT_EQ(De<ui::ListGrid>(Control::grdAlquileres)->RowCount(), 2);
  EXPECT_FALSE(m().AlgunCambio);
}

TEST_F(AnexosVentana, NuevoOfARegisteredWindowListsItsRowAndTheFirstRowIsCurrent) {
  Abre(false);
  Pagina(6);
  // The factory is only stored here; it runs at the click. Its row goes to TMPF909ALQUILER, the
  // working table, and by plain SQL, so the grid can learn of it only by being read again once the
  // window returns.
  ModObjetos::RegistraVentana("frmDetalleAlquileres", [this] {
    return std::make_unique<Detalle>(vistos, [this] {
      db().Execute("INSERT INTO TMPF909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, nro_doc) "
                   "VALUES (6, ?, '2009', '0917', 1, '00000000')",
                   {kRuc});
    });
  });
  auto* grilla = De<ui::ListGrid>(Control::grdAlquileres);
  // Row 1 is made current first. Without this the final row 0 could simply be the one the grid
  // opened on, and would prove nothing about what "&Nuevo" does.
  ClicEnFila(grilla, 1);
  QTest::mouseClick(De<ui::CommandButton>(Control::cmdAlquileres, 0), Qt::LeftButton);
  EXPECT_NE(std::find(vistos.begin(), vistos.end(), "muestra"), vistos.end());
  EXPECT_EQ(grilla->RowCount(), 3);
  EXPECT_EQ(grilla->Row(), 0);
  // The grid and the controller each keep a current row, and the commands work on the
  // controller's; both must agree after the reload.
  EXPECT_EQ(ventana->Datos().controlador().fila[Control::grdAlquileres], 0);
}

TEST_F(AnexosVentana, AQuestionClickedNoAsksAndDecliningKeepsTheSection) {
  Abre(false);
  Pagina(6);
  // The stored 829 = "1" selects option 1, the Sí. The click below goes to option 0, and the host
  // answers No to the warning, so option 1 must be selected again and the two working rows must
  // still be there.
  ASSERT_TRUE(m().OpcionSel(Control::OptAlquileres, 1));
  host_.Expect("gastos por alquileres", ui::vbNo);
  QTest::mouseClick(De<ui::OptionButton>(Control::OptAlquileres, 0), Qt::LeftButton);
  EXPECT_TRUE(De<ui::OptionButton>(Control::OptAlquileres, 1)->Value());
  EXPECT_TRUE(De<ui::CommandButton>(Control::cmdAlquileres, 2)->isEnabled());
  EXPECT_EQ(db().Lookup("SELECT count(*) FROM TMPF909ALQUILER").toInt(), 2);
}

TEST_F(AnexosVentana, ADoubleClickOnTheVehiclesGridModifiesTheCurrentRow) {
  Abre(false);
  Pagina(4);
  // The entry's key members come from its descriptor, declared at start as the program does.
  anexos::DeclaraMiembrosAnexos();
  // With a null callback the window changes nothing, so what the test sees comes from the double
  // click alone.
  ModObjetos::RegistraVentana("frmDetVehiculos", [this] { return std::make_unique<Detalle>(vistos, nullptr); });
  auto* grilla = De<ui::ListGrid>(Control::grdVehiculos);
  ASSERT_EQ(grilla->RowCount(), 2);
  EXPECT_EQ(grilla->Row(), 0);
  ClicEnFila(grilla, 1);
  EXPECT_EQ(ventana->Datos().controlador().fila[Control::grdVehiculos], 1);
  // `Abre` cleared the mark after the opening, so only the click on row 1 can have set it.
  EXPECT_TRUE(m().AlgunCambio) << "moving the vehicles' row marks the declaration";
  // The plate is read from the grid instead of written here, so the test does not depend on the
  // order in which the vehicles are listed.
  const std::string placa = grilla->CellValue(1, grilla->Columns("des_placa").ColIndex());
  QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, Celda(grilla, 1));
  EXPECT_NE(std::find(vistos.begin(), vistos.end(), "sPlaca=" + placa), vistos.end());
  EXPECT_EQ(grilla->Row(), 1) << "vehicles keep the modified row current";
}

TEST_F(AnexosVentana, AWindowAboveTheFormWritingThroughTheFormsNoticesShowsInItsGridWhileOpen) {
  Abre(false);
  Pagina(4);
  auto* grilla = De<ui::ListGrid>(Control::grdVehiculos);
  // The value -1 can be no row count, so it would show that the window was never run.
  int enLaVentana = -1;
  ModObjetos::RegistraVentana("frmDetVehiculos", [&] {
    return std::make_unique<Detalle>(vistos, [&] {
      // The row is inserted through `Filas` with the form's own `avisos`, not by plain SQL as in
      // the rental test. That notice is what lets the grid take in the row while the window has
      // not yet returned.
      esquema::Filas(db(), "TMPF909VEHIC", esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"),
                     esquema::Copia::Trabajo, &ventana->Datos().avisos)
          .Inserta({{"semana", jet::Value(0)}, {"cod_categ", jet::Value("A3")}, {"des_placa", jet::Value("EF-789")}});
      // The count is taken inside the callback, before the window closes: two stored vehicles and
      // the new one make 3. Taken after the click it could not tell a refresh on the notice from
      // one on closing.
      enLaVentana = grilla->RowCount();
    });
  });
  QTest::mouseClick(De<ui::CommandButton>(Control::cmdVehiculos, 0), Qt::LeftButton);
  EXPECT_EQ(enLaVentana, 3) << "the grid shows the stored vehicle while the window is open";
}

TEST_F(AnexosVentana, ADoubleClickInASentDeclarationDoesNothing) {
  Hcab(kRuc, "001", jet::Value("1234"));
  Hdet(kRuc, "001", "895", "1");
  db().Execute("INSERT INTO HF909VEHIC (tip_doc_d, doc_id_d, periodo, formulario, semana, correl, cod_categ, "
               "des_placa) VALUES (6, ?, '2009', '0917', 0, '001', 'A3', 'ZZ-999')",
               {kRuc});
  // `Abre` serves working declarations only. A sent one is read from the H tables and needs
  // `sCorrel` to say which of the taxpayer's copies to open, here "001".
  ventana = std::make_unique<Frm911>(&db());
  ventana->SetMiembro("iAccion", std::int16_t{1});
  ventana->SetMiembro("sRuc", std::string(kRuc));
  ventana->SetMiembro("sRazon", std::string("EMPRESA"));
  ventana->SetMiembro("bHistorico", true);
  ventana->SetMiembro("sCorrel", std::string("001"));
  ASSERT_TRUE(ventana->Abre());
  ventana->show();
  Pagina(4);
  // The window is registered so that an opening would leave "muestra" in `vistos`; the empty list
  // at the end then means that it was not opened.
  ModObjetos::RegistraVentana("frmDetVehiculos", [this] { return std::make_unique<Detalle>(vistos, nullptr); });
  auto* grilla = De<ui::ListGrid>(Control::grdVehiculos);
  // Without a row the double click would do nothing in any declaration, and the test would pass
  // for the wrong reason.
  ASSERT_GE(grilla->RowCount(), 1);
  QTest::mouseDClick(grilla->viewport(), Qt::LeftButton, {}, Celda(grilla, 0));
  EXPECT_TRUE(vistos.empty());
}

}  // namespace
