// The box rows of a save and the order number of a sent copy.
#include "grabacion_casillas.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "grabacion_prueba.h"
#include "shared_state.h"

namespace {

using namespace grabacion_prueba;
using C = declaracion::Control;

// Runs GrabaCasillas on a model filled by hand and compares the DET rows with the boxes each state
// of the form should store.
class GrabaCasillasTest : public GrabacionPrueba {
 protected:
  void SetUp() override {
    GrabacionPrueba::SetUp();
    // The distribution is global: amounts left by another test would otherwise be saved here.
    gaDistribucion.Limpia();
    m.formapago = "E";
    m.SeleccionaOpcion(C::OptRectifica, 0);
    m.SeleccionaOpcion(C::OptITF, 1);
    m.SeleccionaOpcion(C::OptPlan, 2);
    m.SeleccionaOpcion(C::OptMineria, 0);
  }
  // A negative answer leaves the question unanswered, which is a different case from answering 0,
  // no rectification.
  void Rectifica(int respuesta, bool renta, bool itf) {
    if (respuesta < 0) m.QuitaOpcion(C::OptRectifica);
    else m.SeleccionaOpcion(C::OptRectifica, respuesta);
    m.SetCheck(C::ChkRenta, renta);
    m.SetCheck(C::ChkITF, itf);
  }
  // The callback counts its calls and gives true each time, so the save goes on and a test can
  // check how often it ran.
  void Graba() {
    declaracion::GrabaCasillas(db(), m, {kRuc, kRuc, "2009", "0917", [this] { return ++versiones > 0; }});
  }
  // box -> stored value of the declaration.
  std::map<std::string, std::string> Det() {
    // A box without a row has no key in the map, which is how the tests tell "not stored" from
    // "stored empty".
    std::map<std::string, std::string> det;
    for (auto rs = db().OpenSnapshot("SELECT CASILLA, I_VALOR FROM DET WHERE DOC_ID_D = ?", {std::string(kRuc)});
         !rs.Eof(); rs.MoveNext())
      det[rs["CASILLA"].toText()] = rs["I_VALOR"].toText();
    return det;
  }
  // Puts a row in DET without going through the save, as if an earlier save had left it.
  void Fila(const std::string& casilla, const std::string& valor) {
    Filas("DET", 1, 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
  }

  declaracion::Modelo m;
  int versiones = 0;
};

// What is rectified decides which boxes survive. Box 871 holds one digit for the income tax and
// one for the ITF: 10, 01 or 11, and a single 0 when nothing is rectified. Rectifying the ITF
// alone drops income-tax boxes such as 100, 520 and 822; rectifying the income tax alone drops
// 155. With no answer both groups go, yet 878 stays.
TEST_F(GrabaCasillasTest, RectificationMatrix) {
  struct Caso {
    const char* nombre;
    int respuesta;
    bool renta, itf;
    std::map<std::string, const char*> esperadas;  // box -> value; nullptr: no row
  };
  const std::vector<Caso> casos = {
      {"rectifies nothing", 0, false, false,
       {{"100", "1500"}, {"155", "7"}, {"871", "0"}, {"005", "0"}, {"805", "0"}, {"520", "9"}, {"015", nullptr},
        {"822", "0"}, {"878", "1"}, {"870", "2"}, {"137", "3"}}},
      {"ITF alone", 1, false, true,
       {{"100", nullptr}, {"155", "7"}, {"871", "01"}, {"005", "1"}, {"805", "1"}, {"520", nullptr}, {"822", nullptr},
        {"878", "1"}, {"137", "3"}}},
      {"income tax alone", 1, true, false,
       {{"100", "1500"}, {"155", nullptr}, {"871", "10"}, {"005", "1"}, {"520", "9"}, {"822", "0"}}},
      {"both", 1, true, true, {{"100", "1500"}, {"155", "7"}, {"871", "11"}}},
      {"no answer", -1, false, false,
       {{"100", nullptr}, {"155", nullptr}, {"805", nullptr}, {"871", "0"}, {"005", "0"}, {"822", nullptr},
        {"878", "1"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The table is emptied for each case but the model is not, so the boxes are typed again below:
    // the income-tax case clears 155, and the next one expects its 7.
    db().Execute("DELETE FROM DET");
    Fila("520", "9");   // a kept detail box
    Fila("015", "BCP");  // the bank of an earlier cheque payment
    m.SetTexto(100, "1,500");
    m.SetTexto(155, "7");
    m.SetTexto(137, "3");
    Rectifica(c.respuesta, c.renta, c.itf);
    Graba();
    const auto det = Det();
    // Only the listed boxes are checked; other rows may exist without failing the case.
    for (const auto& [casilla, valor] : c.esperadas) {
      const auto it = det.find(casilla);
      if (valor == nullptr)
        EXPECT_EQ(it, det.end()) << casilla;
      else
        EXPECT_TRUE(it != det.end() && it->second == valor) << casilla << " " << (it == det.end() ? "-" : it->second);
    }
  }
  EXPECT_EQ(m.Texto(155), "7");  // emptied by the income-tax rectification, typed again after it
}

TEST_F(GrabaCasillasTest, IncomeTaxRectificationEmptiesTheItfBoxesOnTheForm) {
  for (int n : {155, 161, 565, 165, 181, 143}) m.SetTexto(n, "5");
  Rectifica(1, true, false);
  Graba();
  for (int n : {155, 161, 565, 165, 181, 143}) EXPECT_EQ(m.Texto(n), "") << n;
}

TEST_F(GrabaCasillasTest, ComposedValues) {
  struct Caso {
    C control;
    std::string texto;
    std::map<std::string, const char*> esperadas;
  };
  // The expected values point into m15, so it has to outlive the cases. The mail address is cut
  // into pieces of 15 characters for boxes 580, 581 and 582: 16 characters give 15 and 1, 45 fill
  // all three, and 46 store nothing at all instead of a shortened address.
  const std::string m15(15, 'a'), m16 = m15 + "b", m45 = m15 + std::string(15, 'b') + std::string(15, 'c');
  const std::vector<Caso> casos = {
      {C::txtmail, m15, {{"580", m15.c_str()}, {"581", nullptr}, {"582", nullptr}}},
      {C::txtmail, m16, {{"580", m15.c_str()}, {"581", "b"}, {"582", nullptr}}},
      {C::txtmail, m45, {{"580", m15.c_str()}, {"581", "bbbbbbbbbbbbbbb"}, {"582", "ccccccccccccccc"}}},
      {C::txtmail, m45 + "d", {{"580", nullptr}, {"581", nullptr}, {"582", nullptr}}},
      {C::mkeFechaReorganiza, "31/12/2009", {{"239", "20091231"}}},
      {C::mkeFechaReorganiza, "__/__/____", {{"239", nullptr}}},
      {C::TxtRazon, "EMPRESA DE PRUEBAS S.A.C.", {{"801", "EMPRESA DE PRUE"}}},
      {C::cboBaseLegalInafecta, "LEY GENERAL DE PRUEBA       015", {{"221", "015"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // Clears what the previous case typed, so that each case stores its own control only. DET is
    // not emptied: the 46-character address follows the 45-character one, so the save itself must
    // remove the old rows of 580 to 582.
    for (C otro : {C::txtmail, C::mkeFechaReorganiza, C::TxtRazon}) m.SetTextoControl(otro, "");
    m.SetComboTexto(C::cboBaseLegalInafecta, "");
    if (declaracion::Def(c.control).tipo == declaracion::TipoControl::Combo) m.SetComboTexto(c.control, c.texto);
    else m.SetTextoControl(c.control, c.texto);
    Graba();
    const auto det = Det();
    for (const auto& [casilla, valor] : c.esperadas) {
      const auto it = det.find(casilla);
      if (valor == nullptr)
        EXPECT_EQ(it, det.end()) << casilla;
      else
        EXPECT_TRUE(it != det.end() && it->second == valor) << casilla;
    }
  }
}

TEST_F(GrabaCasillasTest, HiddenSectionsAndGatedBoxes) {
  // The answers are given before their sections are hidden, so the save has something to leave out
  // of DET and to clear on the form.
  m.SeleccionaOpcion(C::OptZona, 1);
  m.SeleccionaOpcion(C::OptArrastre2005, 1);
  m.SetTextoControl(C::TxtUbigeo, "150101");
  m.sUbigeo = "150101";
  m.SetTextoControl(C::TxtOfReg, "LIMA");
  m.SetTabVisible(C::SSTab2, 3, false);
  m.SetFrameVisible(C::FrameArrastre2005, false);
  // Box 476 gets no text, so its share in 430 is not stored; 486 holds 60, so its shares 434 and
  // 438 are, with the blanks around 20 trimmed.
  gaDistribucion(476, 430) = "10";
  gaDistribucion(486, 434) = " 20 ";
  gaDistribucion(486, 438) = "30";
  m.SetTexto(486, "60");
  // Payment form C stores the bank in box 015; under the fixture's E the matrix expects that row
  // to be gone.
  m.formapago = "C";
  m.codigobanco = "11";
  Graba();
  const auto det = Det();
  for (const char* sin : {"811", "812", "280", "880", "430", "431"}) EXPECT_EQ(det.count(sin), 0u) << sin;
  EXPECT_EQ(m.Opcion(C::OptZona), -1);
  EXPECT_EQ(m.TextoControl(C::TxtUbigeo), "");
  EXPECT_EQ(m.sUbigeo, "");
  EXPECT_EQ(det.at("434"), "20");
  EXPECT_EQ(det.at("438"), "30");
  EXPECT_EQ(det.at("599"), "C");
  EXPECT_EQ(det.at("015"), "11");
  EXPECT_EQ(det.at("721"), "1.0");
  EXPECT_EQ(versiones, 1);
}

TEST_F(GrabaCasillasTest, ARefusedWriteStopsTheSaveWithTheDatabaseError) {
  m.SetTextoControl(C::TxtUbigeo, std::string(300, '1'));  // longer than a box value holds
  try {
    // The error has to leave GrabaCasillas as an exception; returning normally reaches FAIL.
    Graba();
    FAIL() << "the refused write went unnoticed";
  } catch (const jet::Error& e) {
    EXPECT_NE(e.description(), "");
  }
  // A blank box is no failure.
  m.SetTextoControl(C::TxtUbigeo, "   ");
  EXPECT_NO_THROW(Graba());
}

using NumeroOrden = GrabacionPrueba;

// The header takes the first text and box 806 the second, both trimmed. A header text of 0 or X1
// gives Null, and an empty second text removes the row of 806.
TEST_F(NumeroOrden, HeaderAndBox806) {
  const auto enviada = esquema::ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "002");
  // Starting from 5 makes both outcomes visible, a new number and a Null.
  testutils::InsertaFilas(db(), "HCAB", enviada, 1, 1, {{"NORDEN", 5.0}});
  auto Norden = [&] { return db().Lookup("SELECT NORDEN FROM HCAB"); };
  // Gives value and control code joined by a slash, or "-" without a row. Both 77/ and 88/ take
  // three characters, so substr(3) is the code alone.
  auto Det806 = [&] {
    auto rs = db().OpenSnapshot("SELECT I_VALOR, CNUMERO FROM HDET WHERE CASILLA = '806'");
    return rs.Eof() ? std::string("-") : rs["I_VALOR"].toText() + "/" + rs["CNUMERO"].toText();
  };
  declaracion::RegistraNumeroOrden(db(), kRuc, "2009", "0917", "002", " 123456 ", "");
  EXPECT_EQ(Norden().toDouble(), 123456);
  EXPECT_EQ(Det806(), "-");
  declaracion::RegistraNumeroOrden(db(), kRuc, "2009", "0917", "002", "0", " 77 ");
  EXPECT_TRUE(Norden().isNull());
  const std::string primera = Det806();
  EXPECT_EQ(primera.substr(0, 3), "77/");
  declaracion::RegistraNumeroOrden(db(), kRuc, "2009", "0917", "002", "X1", "88");
  EXPECT_TRUE(Norden().isNull());
  EXPECT_EQ(Det806(), "88/" + primera.substr(3));  // the code of the first registration stays
  declaracion::RegistraNumeroOrden(db(), kRuc, "2009", "0917", "002", "9", "");
  EXPECT_EQ(Det806(), "-");
}

}  // namespace
