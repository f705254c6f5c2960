// Opening a declaration without a window: the identification tab, the taxpayer choice of a new
// declaration and the load of a stored declaration or sent copy, on a database set up as the
// program's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base_declaracion.h"
#include "formulario911.h"

namespace {

using declaracion::Control;
using declaracion::Fondo;
using declaracion::Formulario911;
using declaracion::Modelo;
using prueba::kRuc;
using prueba::kRucOtro;

// Compared whole with the titles of the messages shown, in the refused pick and in the failing
// opening, so both tests fail if a single character of the form's title changes.
constexpr const char* kTitulo = "917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra. Categoría e ITF";

// The window's side of the form, as the procedures ask it.
struct VistaRegistrada final : declaracion::PuertoVista {
  // One entry for each call, in order: front() is what the opening sent first, back() is the
  // latest taxpayer shown.
  std::vector<std::pair<std::string, std::string>> barra;  // RUC, name
  // Entries have the shape "value=text". Only the distribution grid test reads them.
  std::vector<std::string> items;
  // The period and the form number are checked on each call and not kept, so any test that opens a
  // form with this view also covers them.
  void ActualizaBarraEstado(const std::string& ruc, const std::string& nombre, const std::string& periodo,
                            const std::string& formulario) override {
    EXPECT_EQ(periodo, "2009");
    EXPECT_EQ(formulario, "0917");
    barra.emplace_back(ruc, nombre);
  }
  // The control and its column are not recorded, and the value is cut to a whole number, so 6.0
  // with "ABC" is kept as "6=ABC".
  void ItemValorColumna(Control, const std::string&, double valor, const std::string& texto) override {
    items.push_back(std::to_string(static_cast<int>(valor)) + "=" + texto);
  }
};

// Tests work at two levels. Those that use Abre or Nueva run the whole Form_Load and look at the
// finished form. The others build the form themselves, to call one loading step alone or to put
// their own handlers in place before the load starts. Either way the rows must be stored first,
// since the load reads them from the database once.
class CargaTest : public prueba::BaseDeclaracion {
 protected:
  // A stored declaration (iAccion 1) or a sent copy, opened.
  std::unique_ptr<Formulario911> Abre(const std::string& ruc, const std::string& nombre, const std::string& correl = "") {
    // The form keeps working with the fixture's view, which outlives it: a form held in a test
    // body is destroyed before the fixture.
    auto form = std::make_unique<Formulario911>(&db(), &vista);
    // The action, the taxpayer and the copy number are set before Form_Load, which chooses what to
    // open from them.
    form->m.iAccion = 1;
    form->m.sRuc = ruc;
    form->m.sRazon = nombre;
    // The correlative alone decides the source: "" opens the working declaration, "002" opens the
    // sent copy 002.
    form->m.bHistorico = !correl.empty();
    form->m.sCorrel = correl;
    // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function that returns
    // void. The form is therefore returned even when the load failed.
    EXPECT_TRUE(form->Form_Load());
    return form;
  }
  // Sets no action and no taxpayer: the form's initial values are what make Form_Load open a new
  // declaration.
  std::unique_ptr<Formulario911> Nueva() {
    auto form = std::make_unique<Formulario911>(&db(), &vista);
    EXPECT_TRUE(form->Form_Load());
    return form;
  }
  // The combo item of a taxpayer.
  static int ItemDe(const Modelo& m, const std::string& ruc) {
    // An item begins with the RUC, followed by spaces and the name, so a prefix is enough to find
    // it. The result is -1 when the taxpayer is not listed, which as a list index means no
    // selection.
    const auto& items = m.ComboItems(Control::CmbRuc);
    const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& i) { return i.starts_with(ruc); });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
  }

  // gtest builds a new fixture for each test, so the recordings start empty; two forms opened in
  // the same test share them.
  VistaRegistrada vista;
};

TEST_F(CargaTest, EachStoredValueIsShownByItsBoxsClass) {
  struct Caso {
    const char* casilla;
    const char* guardado;
    // The same box as a number, because the model's texts are read by number while the stored rows
    // name the box by a string.
    int caja;
    const char* mostrado;
  };
  // The same kind of stored value comes out differently by class: "-1234" gives "(1,234)" in 101,
  // but "-1000" gives "1,000" in 227 and "-500" gives "500" in 146. Text that is no number becomes
  // a zero in 462 and 505 and stays as it is in 300.
  const Caso casos[] = {
      {"101", "-1234", 101, "(1,234)"},  // a deduction in parentheses
      {"462", "abc", 462, "(0)"},        // a deduction that is no number
      {"227", "-1000", 227, "1,000"},    // the donations total, as its list writes it
      {"330", "-50", 330, "(50)"},       // signed
      {"505", "abc", 505, "0"},
      {"300", "1234567", 300, "1,234,567"},  // an amount
      {"300", "abc", 300, "abc"},
      {"209", "015", 209, "015"},  // texts as stored
      {"610", "1.5000", 610, "1.5000"},
      {"146", "-500", 146, "500"},
      {"208", "0", 208, ""},
      {"475", "-20", 475, "-20"},
  };
  Formulario911 form(&db());
  // Set by hand because Form_Load is not run here; a complete opening ends with this flag false.
  form.m.bCargando = true;
  // All cases share one form, so each text is read right after its own box is shown, before a
  // later case can write to it. Box 300 comes twice, and the second value replaces the first.
  for (const Caso& c : casos) {
    form.MuestraCasilla(c.casilla, c.guardado);
    EXPECT_EQ(form.m.Texto(c.caja), c.mostrado) << c.casilla << "=" << c.guardado;
  }
}

TEST_F(CargaTest, ValuesKeptOutsideTheBoxesGoToTheirControlsAndFields) {
  Formulario911 form(&db());
  Modelo& m = form.m;
  m.bCargando = true;
  form.MuestraCasilla("137", "1");
  form.MuestraCasilla("812", "160101");
  form.MuestraCasilla("239", "20090630");
  // One stored value drives three controls: "10" selects the rectifying option, checks ChkRenta
  // and leaves ChkITF unchecked.
  form.MuestraCasilla("871", "10");
  form.MuestraCasilla("028", "014");
  form.MuestraCasilla("431", "77");
  form.MuestraCasilla("436", "88");
  form.MuestraCasilla("599", "C");
  form.MuestraCasilla("805", "1");
  form.MuestraCasilla("806", "555");  // a working declaration: not shown
  form.MuestraCasilla("113", "0");
  EXPECT_EQ(m.Texto(137), "1");
  // Box 137 is kept twice, as the box's text and as an answer, and the two must agree. Box 113 is
  // checked the same way below.
  EXPECT_EQ(m.Respuesta(137), "1");
  EXPECT_EQ(m.TextoControl(Control::TxtUbigeo), "160101");
  EXPECT_EQ(m.sUbigeo, "160101");
  // Stored as year, month, day and shown as day, month, year: "20090630" becomes "30/06/2009".
  EXPECT_EQ(m.TextoControl(Control::mkeFechaReorganiza), "30/06/2009");
  EXPECT_TRUE(m.OpcionSel(Control::OptRectifica, 1));
  EXPECT_EQ(m.Check(Control::ChkRenta), 1);
  EXPECT_EQ(m.Check(Control::ChkITF), 0);
  EXPECT_EQ(m.TextoControl(Control::TxtTelefono), "014");
  // These two boxes end in a table read without going through the model, at a cell named by two
  // box numbers: box 431 lands in (476, 431) and box 436 in (486, 436).
  EXPECT_EQ(gaDistribucion(476, 431), "77");
  EXPECT_EQ(gaDistribucion(486, 436), "88");
  EXPECT_EQ(m.formapago, "C");
  EXPECT_EQ(m.Respuesta(805), "1");
  // Still empty because bHistorico was not set. The same box 806 does fill this control when a
  // sent copy is opened.
  EXPECT_EQ(m.TextoControl(Control::TxtNumOrdenE, 1), "");
  EXPECT_EQ(m.Texto(113), "0");
  EXPECT_EQ(m.Respuesta(113), "0");

  // The opposite answer on the same form shows that the option moves back, and is not just left at
  // its first state.
  form.MuestraCasilla("871", "0");
  EXPECT_TRUE(m.OpcionSel(Control::OptRectifica, 0));
  // An unexpected concept leaves its check box.
  m.SetCheck(Control::ChkITF, 1);
  form.MuestraCasilla("871", "1X");
  EXPECT_EQ(m.Check(Control::ChkITF), 1);
}

TEST_F(CargaTest, BoxesOfOtherScreensBoxZeroAndUnknownBoxesChangeNothing) {
  Formulario911 form(&db());
  Modelo& m = form.m;
  int cambios = 0;
  // Counting the change notices of the whole model catches a write to any box or control, which
  // checking a few chosen boxes would miss.
  m.Suscribe([&](const declaracion::Lote&) { ++cambios; });
  for (const char* casilla : {"000", "881", "520", "554", "790", "002", "999", "abc", "700"})
    form.MuestraCasilla(casilla, "5");
  EXPECT_EQ(cambios, 0);
}

TEST_F(CargaTest, ACodeComboSelectsTheMatchingItemWithOneClickElseTheBlankItem) {
  auto form = Nueva();
  Modelo& m = form->m;
  std::vector<std::string> clics;
  // Put in place after the opening, so the clicks made while the combos were filled and set are
  // not counted.
  m.ComboClick = [&](Control c) { clics.push_back(m.ComboTexto(c)); };
  form->MuestraCasilla("199", "3");
  ASSERT_EQ(clics.size(), 1u);
  // In this combo the code stands at the right end of the item, within its last ten characters and
  // padded with spaces, hence the cut and the trim.
  EXPECT_EQ(vb::Trim(vb::Right(m.ComboTexto(Control::cboBeneficiosTrib), 10)), "3");
  form->MuestraCasilla("210", "Z");
  // The fallback to the blank item also clicks once, which brings the count from 1 to 2.
  EXPECT_EQ(clics.size(), 2u);
  EXPECT_EQ(m.ComboListIndex(Control::cboBaseLegalExonera), 0) << "no such code: the blank item";
  EXPECT_EQ(vb::Trim(m.ComboTexto(Control::cboBaseLegalExonera)), "");
}

TEST_F(CargaTest, AStoredDeclarationLoadsInBoxOrderWithItsHeaderAndMail) {
  // The rows are stored out of order on purpose, so the load can't pass by following the order of
  // insertion. The mail is split over three boxes and must be joined as 580, 581, 582:
  // "ABCDEFGHIJKLMNO", then "PQR", then "Z".
  for (const auto& [casilla, valor] : std::vector<std::pair<const char*, const char*>>{
           {"582", "Z"}, {"300", "1000"}, {"101", "-1234"}, {"581", "PQR"}, {"580", "ABCDEFGHIJKLMNO"}, {"330", "-50"}})
    Det(kRuc, casilla, valor);
  Det(kRucOtro, "102", "9");
  Cab(kRuc, "123456", jet::Value("11"), " 000123 ");
  Formulario911 form(&db(), &vista);
  Modelo& m = form.m;
  form.m.iAccion = 1;
  form.m.sRuc = kRuc;
  // CargaDeclaracion is called without Form_Load, so the test itself fills in the RUC box.
  m.SetTextoControl(Control::txtNumRUC, kRuc);
  std::vector<int> orden;
  // The handler already in place is kept and called after recording. Replacing it outright would
  // cut off the calculations that follow a change, and the load would no longer run as it does in
  // the program.
  const auto cadena = m.Change;
  m.Change = [&](int n) {
    orden.push_back(n);
    cadena(n);
  };
  m.bCargando = true;
  EXPECT_TRUE(form.CargaDeclaracion());
  // The loaded boxes come in ascending order; the chain of each may write others in between.
  std::vector<int> cargadas;
  // Boxes written by the calculations are dropped here. Since the lists are then compared whole,
  // each of the three boxes must also be reported exactly once.
  for (int n : orden)
    if (n == 101 || n == 300 || n == 330) cargadas.push_back(n);
  EXPECT_EQ(cargadas, (std::vector<int>{101, 300, 330}));
  EXPECT_EQ(m.Texto(101), "(1,234)");
  EXPECT_EQ(m.TextoControl(Control::txtmail), "ABCDEFGHIJKLMNOPQRZ");
  EXPECT_EQ(m.codigobanco, "11");
  // The spaces around the cheque number are trimmed but its leading zeros stay, so it is handled
  // as text and not as a number.
  EXPECT_EQ(m.numerocheque, "000123");
}

TEST_F(CargaTest, WithoutRowsTheSavedBoxesAreEmptiedButTheSecondChart) {
  Formulario911 form(&db());
  Modelo& m = form.m;
  m.sRuc = kRuc;
  for (int n : {100, 300, 359, 390, 401, 877}) m.SetTexto(n, "7");
  m.SetRespuesta(804, "1");
  m.SetTextoControl(Control::TxtTelefono, "555");
  // The change of the name is what starts the load. No rows were stored for this taxpayer, so what
  // is left to see is the emptying that goes with it.
  form.TxtRazon_Change();
  for (int n : {100, 300, 401, 877}) EXPECT_EQ(m.Texto(n), "") << n;
  for (int n : {359, 390}) EXPECT_EQ(m.Texto(n), "7") << n;
  // Answers and controls outside the numbered boxes are not part of the emptying and keep what
  // they had.
  EXPECT_EQ(m.Respuesta(804), "1");
  EXPECT_EQ(m.TextoControl(Control::TxtTelefono), "555");
}

TEST_F(CargaTest, AStoredDeclarationOpensWithItsTaxpayerAnswersAndBoxes) {
  Cab(kRuc);
  for (const auto& [casilla, valor] : std::vector<std::pair<const char*, const char*>>{
           {"101", "-1234"}, {"871", "10"}, {"580", "A@B.PE"}, {"239", "20090630"}, {"209", "15"},
           {"225", "06"}, {"880", "1"}, {"895", "0"}, {"876", "9"}, {"113", "0"}, {"816", "2"}, {"803", "7"},
           {"120", "500"}, {"137", "2"}, {"804", "1"}})
    Det(kRuc, casilla, valor);
  // The apostrophe in the name is deliberate: it would end a quoted literal if the name were
  // joined into an SQL text.
  auto form = Abre(kRuc, "EMPRESA O'HIGGINS");
  Modelo& m = form->m;
  EXPECT_FALSE(m.Visible(Control::CmbRuc));
  EXPECT_EQ(m.TextoControl(Control::txtNumRUC), kRuc);
  EXPECT_EQ(m.TextoControl(Control::TxtRazon), "EMPRESA O'HIGGINS");
  EXPECT_FALSE(m.Enabled(Control::FraPlan));
  EXPECT_FALSE(m.Enabled(Control::OptPlan, 1));
  EXPECT_EQ(m.Texto(101), "(1,234)");
  EXPECT_EQ(m.TextoControl(Control::txtmail), "A@B.PE");
  EXPECT_EQ(m.TextoControl(Control::mkeFechaReorganiza), "30/06/2009");
  // The two combos keep their code at opposite ends of the item: the zone's is its last two
  // characters, the document type's its first two.
  EXPECT_EQ(vb::Right(m.ComboTexto(Control::CmbZona), 2), "15");
  EXPECT_EQ(vb::Left(m.ComboTexto(Control::cboTipDocRepLegal), 2), "06");
  // Loss system B shows its frame; no vehicles: the section closed in the system colour.
  EXPECT_TRUE(m.FrameVisible(Control::FrameArrastre2005));
  EXPECT_TRUE(m.OpcionSel(Control::OptArrastre2005, 1));
  EXPECT_TRUE(m.OpcionSel(Control::optAutos, 0));
  // Box 876 was stored with "9", but the answer "0" in 895 wins: the box is emptied and closed
  // after the load.
  for (int n : {876, 877}) {
    EXPECT_EQ(m.Texto(n), "") << n;
    EXPECT_FALSE(m.TxtValor(n).enabled) << n;
    EXPECT_EQ(m.TxtValor(n).fondo, Fondo::Sistema) << n;
  }
  for (int i = 0; i <= 2; ++i) EXPECT_FALSE(m.Enabled(Control::cmdVehiculos, i));
  EXPECT_FALSE(m.Enabled(Control::grdVehiculos));
  EXPECT_EQ(m.Texto(113), "0") << "a stored tax of 0 stays 0 (under an agreement the tax is typed)";
  EXPECT_TRUE(m.OpcionSel(Control::OptDecPagMonExt, 2));
  // The answer stored in 803 is "7", which matches no option, so none is selected.
  EXPECT_EQ(m.Opcion(Control::OptTipoCont), -1) << "an unexpected answer leaves its control";
  EXPECT_EQ(m.Texto(137), "2");
  // A year with a loss: box 120 back with its stored value, and open.
  EXPECT_EQ(m.Texto(120), "500");
  EXPECT_TRUE(m.TxtValor(120).enabled);
  EXPECT_FALSE(m.bCargando);
  // Stops the test here if nothing was recorded, since front() on an empty vector is undefined.
  ASSERT_FALSE(vista.barra.empty());
  EXPECT_EQ(vista.barra.front(), (std::pair<std::string, std::string>{kRuc, "EMPRESA O'HIGGINS"}));
}

TEST_F(CargaTest, TheStoredTaxIsPutBackInItsPicture) {
  Cab(kRuc);
  Det(kRuc, "113", "1500");
  Det(kRuc, "804", "1");  // a stability agreement: the tax is the one typed
  auto form = Abre(kRuc, "X");
  EXPECT_EQ(form->m.Texto(113), "1,500");
}

TEST_F(CargaTest, TheStoredAnswersArePushedInTheirOrder) {
  Cab(kRuc);
  // Each row gives one click except 137, whose answer goes to a box: 36 rows, 35 clicks. For the
  // options the number in brackets is the one selected, so "B" in 662 gives optSistema(1). For
  // chkItanPagos it is the place in the control array, 826 being (0) and 828 being (1).
  const std::vector<std::pair<const char*, const char*>> respuestas = {
      {"803", "0"}, {"804", "0"}, {"807", "1"}, {"821", "1"}, {"810", "1"}, {"809", "0"}, {"860", "1"},
      {"811", "1"}, {"829", "1"}, {"217", "0"}, {"819", "0"}, {"813", "1"}, {"816", "1"}, {"802", "0"},
      {"822", "0"}, {"820", "0"}, {"823", "0"}, {"824", "1"}, {"825", "0"}, {"826", "1"}, {"828", "1"},
      {"874", "0"}, {"873", "0"}, {"875", "0"}, {"827", "0"}, {"878", "1"}, {"870", "2"}, {"218", "0"},
      {"219", "0"}, {"880", "0"}, {"805", "0"}, {"137", "1"}, {"895", "1"}, {"661", "1"}, {"662", "B"},
      {"830", "1"}};
  for (const auto& [casilla, valor] : respuestas) Det(kRuc, casilla, valor);
  // Built here and not by Abre, because the recording handlers must be in place before Form_Load
  // pushes the answers.
  Formulario911 form(&db(), &vista);
  Modelo& m = form.m;
  std::vector<std::string> clics;
  // Records the click and passes it to no other handler, unlike the Change handler in the box
  // order test.
  m.OptionClick = [&](Control c, int i) {
    clics.push_back(std::string(declaracion::Def(c).nombre) + "(" + std::to_string(i) + ")");
  };
  m.CheckClick = [&](Control c, int i) {
    clics.push_back(std::string(declaracion::Def(c).nombre) + "(" + std::to_string(i) + ")");
  };
  m.iAccion = 1;
  m.sRuc = kRuc;
  m.sRazon = "EMPRESA";
  ASSERT_TRUE(form.Form_Load());
  // Loading itself selects the rectification first (box 871 absent here: nothing); then the
  // identification pushes the 36 answers in the order of its table.
  EXPECT_EQ(clics, (std::vector<std::string>{
                       "OptTipoCont(0)",       "OptConvEstab(0)",     "OptDomiciliado(1)",  "OptActEco(1)",
                       "OptLeyAmazonia(1)",    "OptUbicAmazonia(0)",  "OptDomFiscal(1)",    "OptZona(1)",
                       "OptAlquileres(1)",     "OptInafectacion(0)",  "OptDonaciones(0)",   "OptContMonExt(1)",
                       "OptDecPagMonExt(1)",   "OptBeneficiosTrib(0)", "OptMineria(0)",     "OptHidrocarburos(0)",
                       "OptReorganizacion(0)", "OptItan(1)",          "OptItanAnexo(0)",    "chkItanPagos(0)",
                       "chkItanPagos(1)",      "OptMermas(0)",        "OptDesmedros(0)",    "OptRegalias(0)",
                       "OptPerdidaExtraord(0)", "OptITF(1)",          "OptPlan(2)",         "OptOperFinAdmin(0)",
                       "OptOperAdminFin(0)",   "OptArrastre2005(0)",  "OptRectifica(0)",    "optAutos(1)",
                       "optIns(1)",            "optSistema(1)",       "optDesuso(1)"}));
  EXPECT_EQ(gsPlan, "2");
  EXPECT_TRUE(m.Enabled(Control::CmdZona1));
  EXPECT_TRUE(m.Enabled(Control::Label1, 9)) << "not rectifying, but the benefit question is answered";
  // The ITF answered Si: its boxes open.
  for (int n : {155, 156, 163, 164, 143, 181}) EXPECT_TRUE(m.TxtValor(n).enabled) << n;
}

// Box 101 has a different value in each source: "-5" in the working declaration, "-9" in copy 001
// and "-1234" in copy 002. The text shown therefore tells which rows were read.
TEST_F(CargaTest, ASentCopyLoadsItsOwnRowsAndOrderNumber) {
  Cab(kRuc);
  Det(kRuc, "101", "-5");
  Hcab(kRuc, "002", jet::Value(4567.0));
  Hdet(kRuc, "002", "101", "-1234");
  Hdet(kRuc, "002", "806", "89");
  Hdet(kRuc, "001", "101", "-9");
  auto form = Abre(kRuc, "EMPRESA", "002");
  Modelo& m = form->m;
  EXPECT_EQ(m.Texto(101), "(1,234)");
  // The order number is stored as a floating point value and must be shown without decimals.
  EXPECT_EQ(m.TextoControl(Control::TxtNumOrdenE, 0), "4567");
  EXPECT_EQ(m.TextoControl(Control::TxtNumOrdenE, 1), "89");
  EXPECT_TRUE(m.FrameVisible(Control::fraNOrden));
}

TEST_F(CargaTest, ASentCopyWithOrderNumberZeroShowsNone) {
  // No working header is stored in this test: a sent copy opens from its own header and rows.
  Hcab(kRuc, "001", jet::Value(0.0));
  Hdet(kRuc, "001", "300", "5");
  auto form = Abre(kRuc, "EMPRESA", "001");
  EXPECT_EQ(form->m.TextoControl(Control::TxtNumOrdenE, 0), "");
}

TEST_F(CargaTest, ANewDeclarationOpensWithTheTaxpayersToPickAndNothingElse) {
  Cont(kRucOtro, "OTRA EMPRESA S.A.");
  auto form = Nueva();
  Modelo& m = form->m;
  EXPECT_TRUE(m.Visible(Control::CmbRuc));
  EXPECT_FALSE(m.Visible(Control::txtNumRUC));
  EXPECT_EQ(m.ComboListIndex(Control::CmbRuc), -1);
  // The base already has one taxpayer, so the one added makes two. ASSERT protects the index used
  // on the next line.
  ASSERT_EQ(m.ComboItems(Control::CmbRuc).size(), 2u);
  EXPECT_EQ(m.ComboItems(Control::CmbRuc)[0], std::string(kRuc) + "       EMPRESA DEMOSTRACION S.A.C.");
  EXPECT_FALSE(m.FrameVisible(Control::fraNOrden));
  EXPECT_FALSE(m.TabVisible(Control::SSTab3, 3));
  EXPECT_FALSE(m.TabVisible(Control::SSTab2, 2));
  EXPECT_EQ(m.formapago, "X");
  EXPECT_TRUE(m.OpcionSel(Control::OptLeyAmazonia, 0));
  EXPECT_TRUE(m.OpcionSel(Control::OptUbicAmazonia, 0));
  // The Amazon answers' handlers computed the tax while loading, so the tax recomputed after
  // the opening cleared the modified flag finds box 113 as it is: nothing counts as modified.
  EXPECT_EQ(m.Texto(113), "0");
  EXPECT_FALSE(m.AlgunCambio);
  EXPECT_EQ(m.ComboItems(Control::CmbZona).front(), std::string(115, ' '));
  EXPECT_FALSE(m.ComboItems(Control::cboBeneficiosTrib).empty());
  // The first notice to the status bar carries an empty RUC and name, because no taxpayer has been
  // picked yet.
  EXPECT_EQ(vista.barra.front(), (std::pair<std::string, std::string>{"", ""}));
}

TEST_F(CargaTest, PickingATaxpayerWithoutADeclarationLoadsItsName) {
  Det(kRuc, "300", "5");  // rows of a declaration never saved, without a header
  auto form = Nueva();
  Modelo& m = form->m;
  m.SetTexto(100, "9");
  // Setting the index runs the whole pick before it returns, so its results can be read on the
  // next lines.
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRuc));
  EXPECT_EQ(m.sRuc, kRuc);
  EXPECT_EQ(m.sPuedeRegistrar, "S");
  // The item has seven spaces between RUC and name, and the name box keeps the last three of them.
  // The status bar receives the name without them.
  EXPECT_EQ(m.TextoControl(Control::TxtRazon), "   EMPRESA DEMOSTRACION S.A.C.");
  EXPECT_EQ(m.Texto(300), "5") << "the picked taxpayer's own rows are loaded";
  EXPECT_TRUE(m.AlgunCambio);
  EXPECT_EQ(m.focoControl, "TxtTelefono");
  EXPECT_EQ(vista.barra.back(), (std::pair<std::string, std::string>{kRuc, "EMPRESA DEMOSTRACION S.A.C."}));
}

TEST_F(CargaTest, PickingATaxpayerWhoHasADeclarationIsRefused) {
  Cab(kRuc);
  Det(kRuc, "300", "5");
  auto form = Nueva();
  Modelo& m = form->m;
  // Moves away from the first tab, so that finding tab 0 afterwards proves the refusal brought the
  // user back.
  m.SetTab(Control::SSTab1, 3);
  // Registered before the pick, because the message is shown while the pick is still running.
  host_.ExpectExact(
      "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija otro "
      "contribuyente.",
      kTitulo, ui::vbCritical);
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRuc));
  EXPECT_EQ(m.sRuc, "");
  EXPECT_EQ(m.sPuedeRegistrar, "N");
  EXPECT_EQ(m.Tab(Control::SSTab1), 0);
  EXPECT_EQ(m.focoControl, "CmbRuc");
  EXPECT_EQ(m.Texto(300), "") << "nothing of the refused taxpayer is loaded";
  EXPECT_EQ(m.TextoControl(Control::TxtRazon), "");
}

TEST_F(CargaTest, AnotherPickIsRefusedOnceTheAcceptedTaxpayerHasRows) {
  Cont(kRucOtro, "OTRA EMPRESA S.A.");
  auto form = Nueva();
  Modelo& m = form->m;
  // Nothing entered yet: the user may pick again.
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRuc));
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRucOtro));
  EXPECT_EQ(m.sRuc, kRucOtro);
  // An annex window stores a row for the accepted taxpayer: another pick would carry it over
  // to the new one.
  db().Execute("INSERT INTO TMPF909ALQUILER (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TIPO_DOC, NRO_DOC) "
               "VALUES (6, ?, '2009', '0917', 6, '20100000001')",
               {kRucOtro});
  // Unlike ExpectExact, this gives only a fragment of the message and no title.
  host_.Expect("no puede elegir otro contribuyente", ui::vbOK);
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRuc));
  EXPECT_EQ(m.sRuc, kRucOtro);
  // The list is put back too, so the item selected and the taxpayer accepted stay the same after a
  // refusal.
  EXPECT_EQ(m.ComboListIndex(Control::CmbRuc), ItemDe(m, kRucOtro));
  EXPECT_EQ(m.TextoControl(Control::TxtRazon), "   OTRA EMPRESA S.A.");
}

TEST_F(CargaTest, TheRowsEveryOpeningLeavesBindNoTaxpayer) {
  Cont(kRucOtro, "OTRA EMPRESA S.A.");
  auto form = Nueva();
  Modelo& m = form->m;
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRuc));
  // The trial balance's working table holds the chart the opening seeds, without a taxpayer.
  db().Execute("INSERT INTO TMPF917BALANCE (CODIGO, DESCRIP) VALUES ('10', 'CAJA Y BANCOS')");
  // No message is expected here: a row that names no taxpayer must not count as something entered
  // for the accepted one.
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRucOtro));
  EXPECT_EQ(m.sRuc, kRucOtro);
}

TEST_F(CargaTest, AHeaderAnAssistantAddedAlsoBindsTheAcceptedTaxpayer) {
  Cont(kRucOtro, "OTRA EMPRESA S.A.");
  auto form = Nueva();
  Modelo& m = form->m;
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRucOtro));
  // The header is added after the pick, when the taxpayer had already been accepted. The check
  // must therefore look at the database again on the next pick.
  Cab(kRucOtro, "0");
  host_.Expect("no puede elegir otro contribuyente", ui::vbOK);
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRuc));
  EXPECT_EQ(m.sRuc, kRucOtro);
  // Picking the same taxpayer again is no other pick.
  m.SetComboListIndex(Control::CmbRuc, ItemDe(m, kRucOtro));
  // The header now exists, yet this is not refused as an existing declaration: it belongs to the
  // taxpayer already accepted on this form.
  EXPECT_EQ(m.sPuedeRegistrar, "S");
}

TEST_F(CargaTest, AFailingStatementReportsItOpensNothingAndLeavesTheStoredRows) {
  db().Execute("INSERT INTO TMPF909CASEF (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) VALUES (6, ?, '2009', '0917')",
               {kRuc});
  // Without this table the load of the boxes fails, after the opening has already emptied the
  // working rows. The row stored above for the same taxpayer shows whether that emptying is
  // undone.
  db().Execute("DROP TABLE DET");
  host_.Expect("Error Número : ", ui::vbOK);
  Formulario911 form(&db(), &vista);
  form.m.iAccion = 1;
  form.m.sRuc = kRuc;
  form.m.sRazon = "EMPRESA";
  EXPECT_FALSE(form.Form_Load());
  // Exactly one message: the failure must not be reported again on its way out of the opening.
  ASSERT_EQ(host_.shown().size(), 1u);
  EXPECT_EQ(host_.shown()[0].title, kTitulo);
  EXPECT_EQ(Cuenta("TMPF909CASEF"), 1) << "the working rows the opening emptied are back";
}

TEST_F(CargaTest, TheOpeningCopiesTheDeclarationsWorkingTablesAndBindsTheirDataControls) {
  Cab(kRuc);
  Det(kRuc, "870", "1");
  // Writes to the stored table, not to the working one. The document numbers tell the rows apart:
  // "1" must be copied, "2" belongs to another taxpayer and must not be, and "9" is already in the
  // working table.
  const auto alquiler = [&](const std::string& ruc, const std::string& doc) {
    db().Execute("INSERT INTO F909ALQUILER (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TIPO_DOC, NRO_DOC) "
                 "VALUES (6, ?, '2009', '0917', 6, ?)",
                 {ruc, doc});
  };
  alquiler(kRuc, "1");
  alquiler(kRucOtro, "2");
  db().Execute("INSERT INTO ACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, PER_PAG, TIPO_ASIST, PAGO_R) "
               "VALUES (6, ?, '2009', '0917', '200903', '4', '500')",
               {kRuc});
  // Rows of another declaration in the working tables, which another program may have open.
  db().Execute("INSERT INTO TMPF909ALQUILER (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TIPO_DOC, NRO_DOC) "
               "VALUES (6, ?, '2009', '0917', 6, '9')",
               {kRucOtro});
  db().Execute("INSERT INTO TMPF909CASEF (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO) VALUES (6, ?, '2009', '0917')",
               {kRucOtro});
  auto form = Abre(kRuc, "EMPRESA");
  EXPECT_EQ(Cuenta("TMPF909CASEF"), 1) << "the other declaration's counterparty stays";
  // The row copied, "1", plus the other declaration's "9".
  EXPECT_EQ(Cuenta("TMPF909ALQUILER"), 2);
  EXPECT_EQ(db().Lookup("SELECT NRO_DOC FROM TMPF909ALQUILER WHERE DOC_ID_D = ?", {kRuc}).toText(), "1");
  EXPECT_EQ(db().Lookup("SELECT NRO_DOC FROM TMPF909ALQUILER WHERE DOC_ID_D = ?", {kRucOtro}).toText(), "9")
      << "the other declaration's working row stays";
  EXPECT_EQ(Cuenta("TMPACTA"), 1);
  // The table holds two rows but the control shows one, so the control is bound to this
  // declaration's rows and not to the whole table.
  EXPECT_EQ(form->datos.dtaAlquileres.RecordCount(), 1);
  EXPECT_TRUE(form->datos.dtaVehiculos.Enlazado());
  EXPECT_GT(Cuenta("TMPF917BALANCE"), 0) << "the first chart of accounts seeds the trial balance";
  ASSERT_TRUE(form->sumasBalance.has_value());
  // The 500 of the ACTA row travels through TMPACTA into box 128, which shows it in parentheses as
  // a deduction.
  EXPECT_EQ(form->m.Texto(128), "(500)") << "the payments on account from the copied monthly rows";
}

// Another program's declaration keeps its working rows; the new one shows none of them.
TEST_F(CargaTest, ANewDeclarationShowsNoWorkingRowOfAnotherAndLeavesThemAlone) {
  db().Execute("INSERT INTO TMPF909ALQUILER (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TIPO_DOC, NRO_DOC) "
               "VALUES (6, ?, '2009', '0917', 6, '9')",
               {kRucOtro});
  db().Execute("INSERT INTO TMPACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, PER_PAG, TIPO_ASIST, PAGO_R) "
               "VALUES (6, ?, '2009', '0917', '200901', '4', '100')",
               {kRucOtro});
  auto form = Nueva();
  // The rows are still in the table while the control below counts none: they are hidden from the
  // new declaration, not deleted.
  EXPECT_EQ(Cuenta("TMPF909ALQUILER"), 1);
  EXPECT_EQ(Cuenta("TMPACTA"), 1);
  EXPECT_EQ(form->datos.dtaAlquileres.RecordCount(), 0);
}

TEST_F(CargaTest, AFailingCopyOpensNothingAndLeavesTheWorkingTablesAsTheyWere) {
  Cab(kRuc);
  db().Execute("INSERT INTO TMPF909ALQUILER (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TIPO_DOC, NRO_DOC) "
               "VALUES (6, ?, '2009', '0917', 6, '9')",
               {kRucOtro});
  // Makes the copy fail at one of its tables, so whatever the opening did to the others before
  // that point must be undone.
  db().Execute("DROP TABLE F909SOCIOS");
  host_.Expect("Error Número : ", ui::vbOK);
  Formulario911 form(&db(), &vista);
  form.m.iAccion = 1;
  form.m.sRuc = kRuc;
  form.m.sRazon = "EMPRESA";
  EXPECT_FALSE(form.Form_Load());
  EXPECT_EQ(Cuenta("TMPF909ALQUILER"), 1);
}

TEST_F(CargaTest, OnActivationTheFocusGoesToTheTaxpayerOrTheTelephone) {
  auto nueva = Nueva();  // the Amazon law answered No empties the location code
  nueva->m.sUbigeo = "150101";  // as the picker leaves it
  nueva->Form_Activate();
  // A new declaration starts at the list of taxpayers. A stored one has that list hidden, so its
  // focus goes to the telephone instead.
  EXPECT_EQ(nueva->m.focoControl, "CmbRuc");
  EXPECT_FALSE(nueva->m.TabVisible(Control::SSTab2, 5));
  // The code was set only in the field, so finding it in the box shows that the activation copies
  // it there.
  EXPECT_EQ(nueva->m.TextoControl(Control::TxtUbigeo), "150101");
  Cab(kRuc);
  auto guardada = Abre(kRuc, "EMPRESA");
  guardada->Form_Activate();
  EXPECT_EQ(guardada->m.focoControl, "TxtTelefono");
}

TEST_F(CargaTest, TheDistributionGridListsTheDocumentTypesOfItsFlag) {
  auto form = Nueva();
  ASSERT_FALSE(vista.items.empty());
  // Only the types with "1" at character 88 of their row, in the order of their codes.
  std::vector<std::string> esperados;
  // The expected list is worked out here from the parameter table itself, so the test follows the
  // data and needs no fixed list of types.
  for (auto rs = db().OpenSnapshot("SELECT Argumento, Funcion FROM PARAM WHERE Numero = '044'"); !rs.Eof();
       rs.MoveNext()) {
    const std::string funcion = rs["Funcion"].toText();
    // Mid counts from 1. The flag is the single character at 88, and the text shown is the twelve
    // characters starting at 32, with their padding.
    if (vb::Mid(funcion, 88, 1) == "1")
      esperados.push_back(std::to_string(static_cast<int>(vb::Val(rs["Argumento"].toText()))) + "=" +
                          vb::Mid(funcion, 32, 12));
  }
  std::vector<std::string> recibidos = vista.items;
  // Both lists are sorted first, so the comparison covers which items arrived and how often, not
  // their order.
  std::sort(esperados.begin(), esperados.end());
  std::sort(recibidos.begin(), recibidos.end());
  EXPECT_EQ(recibidos, esperados);
}

}  // namespace
