/*
 * Checks the two calculators that write box 610: a percentage picked from the identification
 * answers, and a coefficient obtained by dividing the tax by the taxed income. Both tests start
 * from a stale 0.1234, set the answers and boxes on a fresh Modelo, run one calculator and compare
 * the exact text, including the number of decimals. The coefficient also needs a distribution
 * table attached to the Formulario.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculos.h"
#include "shared_state.h"

namespace {

using declaracion::Formulario;
using declaracion::Modelo;

// Marks an option group left unanswered, which is not the same as choosing index 0.
constexpr int kNinguna = -1;

// A benefit item as the combo filler writes it: the description left-aligned to 170
// characters, then the code. The blank first item is 75 blanks.
std::string Beneficio(const std::string& codigo) {
  // The blank item is shorter than the 170 positions that precede a code, so it has no code part
  // at all.
  if (codigo.empty()) return std::string(75, ' ');
  std::string item = "Descripción del beneficio " + codigo;
  item.resize(170, ' ');
  return item + codigo;
}

// Turns kNinguna into a cleared group, so the case tables can hold unanswered groups and chosen
// indexes in the same column.
void Selecciona(Modelo& m, declaracion::Control arreglo, int indice) {
  if (indice == kNinguna)
    m.QuitaOpcion(arreglo);
  else
    m.SeleccionaOpcion(arreglo, indice);
}

// The rules apply in order. Index 1 in the taxpayer type or the agreement gives "0"; law index 0
// without a benefit gives 0.020; benefits 1 and 2 give 0.0100 and benefit 3 gives 0.0070, whatever
// the zone. After that zone 0 gives 0.0070, zone 1 gives 0.0040 and no zone gives 0.020.
TEST(CalcCoef, PercentageByRegimeAndBenefits) {
  struct Caso {
    int tipoCont, convEstab, leyAmazonia;
    const char* beneficio;  // nullptr: no item chosen
    int zona;
    std::string esperado;
  };
  const std::vector<Caso> casos = {
      {1, 1, 0, "1", 0, "0"},
      {1, kNinguna, kNinguna, nullptr, kNinguna, "0"},
      {0, 1, 0, nullptr, 1, "0"},
      {0, 0, 0, nullptr, kNinguna, "0.020"},
      {0, 0, 0, "", 0, "0.020"},
      {kNinguna, kNinguna, 0, nullptr, 1, "0.020"},
      // A benefit without a rate of its own only keeps the "No" rule away: the zone decides.
      {0, 0, 0, "5", 0, "0.0070"},
      {0, 0, 0, "5", 1, "0.0040"},
      {0, 0, 0, "5", kNinguna, "0.020"},
      {0, 0, 0, "1", kNinguna, "0.0100"},
      {0, 0, 1, "2", 1, "0.0100"},
      {0, 0, kNinguna, "3", 1, "0.0070"},
      {0, 0, 0, "1", 1, "0.0100"},
      // The Amazon law unanswered (or answered "Si"): the zone rules apply.
      {0, 0, kNinguna, nullptr, 0, "0.0070"},
      {0, 0, kNinguna, "", 1, "0.0040"},
      {0, 0, kNinguna, nullptr, kNinguna, "0.020"},
      {0, 0, 1, nullptr, 1, "0.0040"},
      {0, 0, 1, "9", kNinguna, "0.020"},
  };
  for (const Caso& c : casos) {
    Modelo m;
    m.SetTexto(610, "0.1234");
    Selecciona(m, declaracion::Control::OptTipoCont, c.tipoCont);
    Selecciona(m, declaracion::Control::OptConvEstab, c.convEstab);
    Selecciona(m, declaracion::Control::OptLeyAmazonia, c.leyAmazonia);
    Selecciona(m, declaracion::Control::OptZona, c.zona);
    // A null benefit leaves the combo untouched, while an empty code selects the blank item; both
    // must count as no benefit.
    if (c.beneficio) m.SetComboTexto(declaracion::Control::cboBeneficiosTrib, Beneficio(c.beneficio));
    Formulario f{m};
    declaracion::CalcularPor(f);
    EXPECT_EQ(m.Texto(610), c.esperado) << "exempt " << c.tipoCont << ", agreement " << c.convEstab << ", law "
                                        << c.leyAmazonia << ", benefit " << (c.beneficio ? c.beneficio : "none")
                                        << ", zone " << c.zona;
  }
}

// The divisor is 463 + 473 + 475 plus the taxed share of 477. With 800,000 in 463 and a share of
// 200,000, a tax of 30,000 gives 0.0300, and the 9,999 in box 477 plays no part.
TEST(CalcCoef, CoefficientIsTheTaxOverTheTaxedIncome) {
  struct Caso {
    const char *v113, *v463, *v473, *v475, *v477, *distribuido;
    int tipoCont, convEstab;
    std::string esperado;
  };
  // The texts tell the outcomes apart: "0.0000" is a real division of a zero tax, "0" means exempt
  // or no taxed income, and an empty text means that all five boxes are empty, even if the
  // distributed share is filled. The exempt answer wins over the empty boxes.
  const std::vector<Caso> casos = {
      {"30,000", "1,000,000", "", "", "5,000", "", 0, 0, "0.0300"},
      {"5,680", "", "50,000", "50,000", "", "", 0, 0, "0.0568"},
      // The taxed share of box 477 counts, not the box itself.
      {"30,000", "800,000", "", "", "9,999", "200,000", 0, 0, "0.0300"},
      {"30,000", "1,000,000", "", "", "", "abc", 0, 0, "0.0300"},
      {"(30,000)", "(1,000,000)", "", "", "", "", 0, 0, "0.0300"},
      {"1", "3", "", "", "", "", 0, 0, "0.3333"},
      {"2", "", "", "3", "", "", 0, 0, "0.6667"},
      {"1,234,500", "1,000", "", "", "", "", 0, 0, "1,234.5000"},
      // No taxed income: no division.
      {"30,000", "", "", "", "5,000", "", 0, 0, "0"},
      {"", "", "", "", "5,000", "", 0, 0, "0"},
      {"0", "1,000,000", "", "", "", "", 0, 0, "0.0000"},
      {"", "", "", "", "", "", 0, 0, ""},
      {"", "", "", "", "", "200,000", 0, 0, ""},
      {"30,000", "1,000,000", "", "", "", "", 1, 0, "0"},
      {"", "", "", "", "", "", 1, 0, "0"},
      // The stability agreement does not count here.
      {"30,000", "1,000,000", "", "", "", "", 0, 1, "0.0300"},
  };
  for (const Caso& c : casos) {
    Modelo m;
    m.SetTexto(610, "0.1234");
    m.SetTexto(113, c.v113);
    m.SetTexto(463, c.v463);
    m.SetTexto(473, c.v473);
    m.SetTexto(475, c.v475);
    m.SetTexto(477, c.v477);
    Selecciona(m, declaracion::Control::OptTipoCont, c.tipoCont);
    Selecciona(m, declaracion::Control::OptConvEstab, c.convEstab);
    Distribucion distribucion;
    // This cell holds the taxed share of box 477.
    distribucion(477, 432) = c.distribuido;
    Formulario f{m};
    // The Formulario is given a pointer, so the table must stay alive until the calculation has
    // run.
    f.distribucion = &distribucion;
    declaracion::CalcularCoef(f);
    EXPECT_EQ(m.Texto(610), c.esperado) << "113=" << c.v113 << " 463=" << c.v463 << " 473=" << c.v473
                                        << " 475=" << c.v475 << " 477=" << c.v477 << " (477,432)=" << c.distribuido
                                        << " exempt " << c.tipoCont;
  }
}

}  // namespace
