// The location-code window and its picker over the family database: the departments of table
// 030 that come with it, and a few provinces (031) and districts (001) with their zone masks.
#include "frm_ubigeo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "codigos_tabla.h"
#include "combo_box.h"
#include "family_fixture.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "vb.h"

namespace {

using Nombres = std::vector<std::string>;

// A mask has ten characters, one per zone, with '1' at the position of each zone the place belongs
// to. kZona1 sets the first, kZona2 the second, and kNinguna sets none; "1100000000" further down
// names zones 1 and 2 together.
constexpr const char* kNinguna = "0000000000";
constexpr const char* kZona1 = "1000000000";
constexpr const char* kZona2 = "0100000000";

// One location row. A code carries its parents' codes as prefixes: 160702 is a district of
// province 1607, which is in department 16. The Amazonia and frontier masks are independent of
// each other.
struct Fila {
  const char* codigo;
  const char* nombre;
  const char* amazonia;
  const char* frontera;
};

// MAYNAS lies in Amazonia zone 1 but one of its districts in zone 2; MANU lies in no zone but
// its district does; CONTRALMIRANTE VILLAR and its district are frontier zone 1 only.
const Fila kProvincias[] = {
    {"1501", "LIMA", kNinguna, kNinguna},
    {"1601", "MAYNAS", kZona1, kNinguna},
    {"1607", "DATEM DEL MARAÑON", kZona2, kNinguna},
    {"1702", "MANU", kNinguna, kNinguna},
    {"2402", "CONTRALMIRANTE VILLAR", kNinguna, kZona1},
};
const Fila kDistritos[] = {
    {"150101", "LIMA", kNinguna, kNinguna},
    {"160101", "IQUITOS", kZona1, kNinguna},
    {"160114", "TENIENTE MANUEL CLAVERO", kZona2, kNinguna},
    {"160701", "BARRANCA", kZona2, kNinguna},
    {"160702", "CAHUAPANAS", kZona2, kNinguna},
    {"170204", "HUEPETUHE", kZona2, kNinguna},
    {"240203", "CANOAS DE PUNTA SAL", kNinguna, kZona1},
};

// Pads on the right to the fixed width of a column, so "LIMA" at width 25 gets 21 spaces. The text
// must not be longer than ancho, because the subtraction is unsigned and would wrap round to a
// huge count.
std::string Rellena(const std::string& texto, std::size_t ancho) { return texto + vb::Space(ancho - vb::Len(texto)); }

// Keeps the order of the list, so a comparison with the result checks the order of the items as
// well as their text.
Nombres Items(const ui::ComboBox& combo) {
  Nombres items;
  for (int i = 0; i < combo.ListCount(); ++i) items.push_back(combo.List(i));
  return items;
}

// Chooses an item by its text, as the user would.
void Elige(ui::ComboBox& combo, const std::string& nombre) {
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (combo.List(i) == nombre) return combo.SetListIndex(i);
  }
  // FAIL returns from this helper alone. The calling test goes on with whatever was chosen before.
  FAIL() << nombre << " is not offered";
}

class FrmUbigeoTest : public ::testing::Test {
 protected:
  // The rows go in before a test builds its window, because the department list is already
  // expected full when the constructor returns.
  void SetUp() override {
    ResetSharedState();
    goBaseDatos = family_.Open();
    // Provinces keep the name in columns 1 to 25, the Amazonia mask in 27 to 36 and the frontier
    // mask in 38 to 47.
    for (const Fila& p : kProvincias)
      Param("031", p.codigo, Rellena(p.nombre, 25) + " " + p.amazonia + " " + p.frontera);
    // Districts have a wider name and no gap after it: name in 1 to 59, Amazonia mask in 60 to 69,
    // frontier mask in 71 to 80.
    for (const Fila& d : kDistritos)
      Param("001", d.codigo, Rellena(d.nombre, 59) + d.amazonia + " " + d.frontera);
  }
  void TearDown() override { ResetSharedState(); }

  // Needs goBaseDatos open. The values are bound as parameters, so names with accents or quotes
  // need no escaping.
  static void Param(const char* numero, const char* argumento, const std::string& funcion) {
    goBaseDatos->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, '')",
                         {jet::Value(numero), jet::Value(argumento), jet::Value(funcion)});
  }

  // The window as its opener builds and shows it.
  static void Abre(FrmUbigeo& w, const std::string& zona) {
    // The title matters beyond display: the refusal of Aceptar is expected under this same
    // caption.
    w.setWindowTitle(QString::fromStdString("Ubigeo Zona " + zona));
    w.show();
  }

  testutils::FamilyFixture family_;
  testutils::ScriptedModalHost host_;
};

// A zone number applies to both masks: in zone 1 LORETO comes by its Amazonia mask and TUMBES by
// its frontier mask alone. MAYNAS is offered in zone 2 although its own mask names zone 1, as its
// district 160114 carries zone 2; IQUITOS then stays out of the district list.
TEST_F(FrmUbigeoTest, EachZoneOffersItsDepartmentsAndThenOnlyThatDepartmentsProvincesAndThatProvincesDistricts) {
  const struct {
    const char* zona;
    Nombres departamentos;
    const char* departamento;
    Nombres provincias;
    const char* provincia;
    Nombres distritos;
  } casos[] = {
      {"1", {"LORETO", "TUMBES"}, "LORETO", {"MAYNAS"}, "MAYNAS", {"IQUITOS"}},
      {"1", {"LORETO", "TUMBES"}, "TUMBES", {"CONTRALMIRANTE VILLAR"}, "CONTRALMIRANTE VILLAR", {"CANOAS DE PUNTA SAL"}},
      {"2", {"LORETO", "MADRE DE DIOS"}, "LORETO", {"MAYNAS", "DATEM DEL MARAÑON"}, "MAYNAS",
       {"TENIENTE MANUEL CLAVERO"}},
      {"2", {"LORETO", "MADRE DE DIOS"}, "MADRE DE DIOS", {"MANU"}, "MANU", {"HUEPETUHE"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("zona ") + c.zona + ", " + c.departamento);
    FrmUbigeo w(c.zona);
    UbigeoGVX& p = *w.UbigeoGVX1;
    EXPECT_EQ(Items(*p.cboDepartamento), c.departamentos);
    EXPECT_EQ(p.cboProvincia->ListCount(), 0);
    Elige(*p.cboDepartamento, c.departamento);
    EXPECT_EQ(Items(*p.cboProvincia), c.provincias);
    EXPECT_EQ(p.cboDistrito->ListCount(), 0);
    Elige(*p.cboProvincia, c.provincia);
    EXPECT_EQ(Items(*p.cboDistrito), c.distritos);
    // Department and province alone give no code; it stays empty until a district is chosen.
    EXPECT_EQ(p.CodigoUbigeo(), "");
  }
}

TEST_F(FrmUbigeoTest, WithoutAZoneTheWindowKeepsItsDesignCaptionAndEveryLocationIsOffered) {
  FrmUbigeo w;
  EXPECT_EQ(w.windowTitle(), " ");
  UbigeoGVX& p = *w.UbigeoGVX1;
  EXPECT_EQ(p.SelAmazonia(), "T");
  EXPECT_EQ(p.SelFrontera(), "T");
  // All departments of table 030 appear, including those for which the fixture inserts no
  // province.
  EXPECT_EQ(p.cboDepartamento->ListCount(), 25);
  Elige(*p.cboDepartamento, "LORETO");
  // The order is that of the codes, 1601 before 1607, and not alphabetical.
  EXPECT_EQ(Items(*p.cboProvincia), (Nombres{"MAYNAS", "DATEM DEL MARAÑON"}));
  Elige(*p.cboProvincia, "MAYNAS");
  EXPECT_EQ(Items(*p.cboDistrito), (Nombres{"IQUITOS", "TENIENTE MANUEL CLAVERO"}));
}

// "A" applies a mask and "T" ignores it. In the first case both masks are zone 1 but just the
// Amazonia one counts, so TUMBES is missing; the second case is the reverse. Two marks in a mask
// accept either zone, and an applied mask without marks matches nothing rather than everything.
TEST_F(FrmUbigeoTest, EachCriterionCountsOnlyWhenApplied) {
  const struct {
    const char* selAmazonia;
    const char* regionAmazonia;
    const char* selFrontera;
    const char* zonaFrontera;
    Nombres departamentos;
  } casos[] = {
      {"A", kZona1, "T", kZona1, {"LORETO"}},
      {"T", kZona1, "A", kZona1, {"TUMBES"}},
      {"A", "1100000000", "T", "", {"LORETO", "MADRE DE DIOS"}},
      {"A", kNinguna, "A", kNinguna, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.selAmazonia) + c.regionAmazonia + " " + c.selFrontera + c.zonaFrontera);
    UbigeoGVX p;
    p.SetRegionAmazonia(c.regionAmazonia);
    p.SetZonaFrontera(c.zonaFrontera);
    p.SetSelAmazonia(c.selAmazonia);
    p.SetSelFrontera(c.selFrontera);
    // The list must reflect the last setter called, with no separate request to refill it.
    EXPECT_EQ(Items(*p.cboDepartamento), c.departamentos);
  }
}

TEST_F(FrmUbigeoTest, ANewDepartmentReplacesTheProvincesAndDropsTheDistrictAndAceptarReturnsTheCode) {
  FrmUbigeo w("2");
  Abre(w, "2");
  UbigeoGVX& p = *w.UbigeoGVX1;
  Elige(*p.cboDepartamento, "LORETO");
  Elige(*p.cboProvincia, "DATEM DEL MARAÑON");
  EXPECT_EQ(Items(*p.cboDistrito), (Nombres{"BARRANCA", "CAHUAPANAS"}));
  Elige(*p.cboDistrito, "CAHUAPANAS");
  EXPECT_EQ(p.CodigoUbigeo(), "160702");

  Elige(*p.cboDepartamento, "MADRE DE DIOS");
  EXPECT_EQ(Items(*p.cboProvincia), Nombres{"MANU"});
  // MADRE DE DIOS has a single province, yet it is not chosen by itself, so the districts of the
  // former province must go and the code with them.
  EXPECT_EQ(p.cboDistrito->ListCount(), 0);
  EXPECT_EQ(p.CodigoUbigeo(), "");

  Elige(*p.cboProvincia, "MANU");
  Elige(*p.cboDistrito, "HUEPETUHE");
  // Button 0 is Aceptar and button 1 is Cancelar.
  w.cmdAccion[0]->click();
  EXPECT_EQ(w.Elegido(), "170204");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// The preset code is resolved level by level: 16 selects LORETO, 1607 its province and 160702 the
// district.
TEST_F(FrmUbigeoTest, APresetCodeShowsChosenAndCancelarKeepsIt) {
  FrmUbigeo w("2", "160702");
  Abre(w, "2");
  const UbigeoGVX& p = *w.UbigeoGVX1;
  EXPECT_EQ(p.cboDepartamento->Text(), "LORETO");
  EXPECT_EQ(p.cboProvincia->Text(), "DATEM DEL MARAÑON");
  EXPECT_EQ(p.cboDistrito->Text(), "CAHUAPANAS");
  EXPECT_EQ(p.CodigoUbigeo(), "160702");

  w.cmdAccion[1]->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(w.Elegido(), std::nullopt) << "the opener keeps the code it had";
}

TEST_F(FrmUbigeoTest, AceptarWithoutADistrictEmptiesTheCodeAndRefusesWithMessage39) {
  const std::string mensaje = codigos_tabla::MensajeError(39);
  // An empty text here would make the first refusal look the same as the later one without its
  // message row.
  ASSERT_FALSE(mensaje.empty());
  // A district of zone 1 asked in zone 2: its department and province are offered, it is not.
  FrmUbigeo w("2", "160101");
  Abre(w, "2");
  const UbigeoGVX& p = *w.UbigeoGVX1;
  EXPECT_EQ(p.cboDepartamento->Text(), "LORETO");
  EXPECT_EQ(p.cboProvincia->Text(), "MAYNAS");
  EXPECT_EQ(p.cboDistrito->ListIndex(), -1);

  // The expected box is queued before the click, because the click shows it and returns only after
  // it is answered.
  host_.ExpectExact(mensaje, "Ubigeo Zona 2", ui::vbCritical);
  w.cmdAccion[0]->click();
  EXPECT_EQ(w.Elegido(), "");
  EXPECT_TRUE(w.isVisible());

  // Without the message row the box shows an empty text.
  goBaseDatos->Execute("DELETE FROM ERROR WHERE CodError = ?", {jet::Value("0039")});
  host_.ExpectExact("", "Ubigeo Zona 2", ui::vbCritical);
  w.cmdAccion[0]->click();
  EXPECT_TRUE(w.isVisible());

  // No close box: Escape leaves the window open; only Cancelar closes it.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &escape);
  EXPECT_TRUE(w.isVisible());
  w.cmdAccion[1]->click();
  EXPECT_FALSE(w.isVisible());
  // The refused Aceptar has already emptied the code, and Cancelar does not turn it back into
  // nullopt. The opener can therefore tell this case from a plain cancel.
  EXPECT_EQ(w.Elegido(), "");
}

}  // namespace
