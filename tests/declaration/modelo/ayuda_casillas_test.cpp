/*
 * Checks the two help lines and their colour that the form shows as the mouse moves over its
 * boxes. The tests hand the handlers a model, the year and rate, and a LineasAyuda that they
 * change in place. What a handler leaves unwritten stays from the previous call, and several tests
 * depend on that.
 */
#include "ayuda_casillas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace declaracion;

class AyudaCasillas : public ::testing::Test {
 protected:
  // Passes the same a each time, so text from an earlier box is still there for the next.
  void Sobre(int casilla) { TxtValor_MouseMove(m, datos, casilla, a); }

  Modelo m;
  // The year appears in box 111's text as 31/12/2009 and the rate in box 113's as 30 %.
  DatosAyuda datos{"2009", "30"};
  LineasAyuda a;
};

TEST_F(AyudaCasillas, TheBackgroundShowsTheGeneralTextOrTheObligationOnTheComplementaryTab) {
  // Filled beforehand so that all three fields must be overwritten.
  a = {"x", "y", kColorFormula};
  AyudaGeneral(m, a);
  EXPECT_EQ(a, (LineasAyuda{"Anotar los importes en nuevos soles sin considerar céntimos.", "", kColorNegro}));
  m.SetTab(Control::SSTab1, 5);
  AyudaGeneral(m, a);
  EXPECT_EQ(a, (LineasAyuda{"El registro de esta información es de caracter obligatorio",
                            "en los conceptos que le correspondan.", kColorNegro}));
  // A box without a formula shows the same.
  a = {};
  Sobre(300);
  EXPECT_EQ(a.txtAyuda, "El registro de esta información es de caracter obligatorio");
}

TEST_F(AyudaCasillas, FormulasShowInBlueAndTwinBoxesTellTheirSign) {
  Sobre(106);
  EXPECT_EQ(a, (LineasAyuda{"c106 = c100 - c101 + c103 - c105", "(Si es negativo \u20180\u2019)", kColorFormula}));
  Sobre(107);
  EXPECT_EQ(a, (LineasAyuda{"c107 = c100 - c101 + c103 - c105", "(Si es positivo \u20180\u2019)", kColorFormula}));
  Sobre(485);
  EXPECT_EQ(a.txtAyuda, "c485 = c470-c471-c472+c473+c475+c476+c477-c478-c480 + c481 - c483 ");
  Sobre(100);
  EXPECT_EQ(a, (LineasAyuda{"c100 = c487", "", kColorFormula}));
  Sobre(330);
  EXPECT_EQ(a.txtAyuda1, "c314+c315+c316+c317-c328+c325-c326+c327+c329");
}

TEST_F(AyudaCasillas, SomeFormulasKeepTheSecondLineAndBox610EmptiesBothKeepingTheColour) {
  // Leaves a second line for box 505, which replaces only the first.
  Sobre(106);
  Sobre(505);
  EXPECT_EQ(a, (LineasAyuda{"c505 = c139 + c142", "(Si es negativo \u20180\u2019)", kColorFormula}));
  // Turns the colour back to black; otherwise nothing would show that box 610 leaves it alone.
  AyudaGeneral(m, a);
  Sobre(610);
  EXPECT_EQ(a, (LineasAyuda{"", "", kColorNegro}));
}

TEST_F(AyudaCasillas, Box111NamesTheFiscalYear) {
  Sobre(111);
  EXPECT_EQ(a.txtAyuda, "c111=(c106 ó cas 107)+MIN(Cas 107,Cas 120))-Tot. saldo Pérd. al 31/12/2009 Si cas108 >= cas106");
  EXPECT_EQ(a.txtAyuda1,
            "c111 =  - (Total saldo de Pérdidas al 31/12/2009 - c108)                        Si cas108 < cas106");
}

TEST_F(AyudaCasillas, Box113FollowsTheAnswersAndTheRate) {
  struct Caso {
    const char* s803;
    const char* s804;
    const char* s807;
    int tipoCont;    // option selected in OptTipoCont, -1 none
    int convEstab;   // in OptConvEstab
    int domiciliado; // in OptDomiciliado
    const char* primera;
  };
  // Answer 803 or option 1 of OptTipoCont gives "c113 = 0" before anything else is considered.
  // Failing that, answer 804, option 1 of OptConvEstab or not being domiciled empties the line,
  // and only the first case reaches the rate.
  const Caso casos[] = {
      {"", "", "1", -1, -1, 1, "c113 = c110 * 30 %"},
      {"1", "", "1", -1, -1, 1, "c113 = 0"},
      {"", "", "", 1, -1, -1, "c113 = 0"},
      {"", "1", "1", -1, -1, 1, ""},
      {"0", "0", "1", 0, 1, 1, ""},
      {"", "", "0", -1, -1, -1, ""},  // not domiciled
      {"", "", "", -1, -1, 0, ""},
      {"1", "1", "0", -1, -1, -1, "c113 = 0"},  // the exoneration decides first
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.s803) + "/" + c.s804 + "/" + c.s807);
    Modelo modelo;
    modelo.SetRespuesta(803, c.s803);
    modelo.SetRespuesta(804, c.s804);
    modelo.SetRespuesta(807, c.s807);
    // A -1 must not reach the model: it stands for a group with no option selected.
    if (c.tipoCont >= 0) modelo.SeleccionaOpcion(Control::OptTipoCont, c.tipoCont);
    if (c.convEstab >= 0) modelo.SeleccionaOpcion(Control::OptConvEstab, c.convEstab);
    if (c.domiciliado >= 0) modelo.SeleccionaOpcion(Control::OptDomiciliado, c.domiciliado);
    // "antes" must disappear and the colour must change even in the cases whose first line is
    // empty.
    a = {"", "antes", kColorNegro};
    TxtValor_MouseMove(modelo, datos, 113, a);
    EXPECT_EQ(a, (LineasAyuda{c.primera, "", kColorFormula}));
  }
}

TEST_F(AyudaCasillas, EveryFormulaIsOfABoxOrOfTheTwoTheFormLacks) {
  for (const FormulaAyuda& f : FormulasAyuda())
    EXPECT_TRUE(Modelo::EsTxtValor(f.casilla) || f.casilla == 119 || f.casilla == 500) << f.casilla;
}

}  // namespace
