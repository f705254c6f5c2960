/*
 * Checks taxable income, the loss balance carried forward, the income tax and the choice of its
 * rate, together with the order in which those boxes are written. Most tests fill a Modelo with
 * box texts and questionnaire answers, run one calculation through a Formulario and compare texts,
 * the rate and the editing state of box 113. Box 110 feeds the tax in box 113, and the tax in turn
 * decides whether box 610 is recomputed. The last test uses the wired form, where writing box 110
 * already triggers the tax, so it checks the sequence of changes as well as the final values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calculos.h"
#include "formulario_prueba.h"

namespace {

using declaracion::Caja;
using declaracion::Fondo;
using declaracion::Formulario;
using declaracion::Modelo;

using Casillas = std::map<int, std::string>;

// Writes only the boxes given, so a box absent from a row stays blank, which the calculations
// distinguish from "0".
void Escribe(Modelo& m, const Casillas& casillas) {
  for (const auto& [n, texto] : casillas) m.SetTexto(n, texto);
}

// An item of the tax-benefit combo: the description, then the code at the end.
std::string Beneficio(const std::string& descripcion, const std::string& codigo) {
  // The run of spaces keeps the code apart from the description; the tests rely on the code at the
  // very end of the item to select the rate.
  return descripcion + std::string(10, ' ') + codigo;
}

TEST(CalcImpuesto, RentaNetaImponible) {
  struct Caso {
    Casillas entrada;  // boxes 106, 108 and 150
    std::string c110;
  };
  // Box 110 is 106 less the magnitudes of 108 and 150, floored at 0: 5,000 - 2,000 - 500 = 2,500
  // whichever of the two carries parentheses. It is blank only when all three are blank; a lone
  // "(0)" or "300" gives "0".
  for (const Caso& c : std::vector<Caso>{
           {{}, ""},
           {{{106, "1,000"}, {108, "(1,500)"}}, "0"},
           {{{106, "5,000"}, {108, "(2,000)"}, {150, "500"}}, "2,500"},
           {{{106, "5,000"}, {108, "2,000"}, {150, "(500)"}}, "2,500"},
           {{{106, "1,234,567"}}, "1,234,567"},
           {{{108, "(0)"}}, "0"},
           {{{150, "300"}}, "0"},
       }) {
    Modelo m;
    // An old value that no row expects, so the calculation has to overwrite or erase it each time.
    m.SetTexto(110, "99");
    Escribe(m, c.entrada);
    Formulario f{m};
    declaracion::Calcular110y111(f);
    EXPECT_EQ(m.Texto(110), c.c110) << ::testing::PrintToString(c.entrada);
  }
}

TEST(CalcImpuesto, SaldoDePerdidasNoCompensadas) {
  // totalSaldo goes to a control of the form and not to a numbered box, and it is written without
  // thousands separators.
  struct Caso {
    Casillas entrada;  // boxes 106, 107, 108 and 120
    std::string totalSaldo;
    std::string c111;
  };
  // With a net income, the balance drops by the smaller of income and compensation: 3,500 - 2,000
  // = 1,500, but 5,000 - 1,000 = 4,000 when 3,000 is claimed against 1,000. In a loss year the
  // loss beyond box 120 is added: 4,000 - 1,500 + 2,000 = 4,500, while 1,000 against 3,000 adds
  // nothing and leaves 500.
  for (const Caso& c : std::vector<Caso>{
           {{}, "5000", ""},
           {{{120, "700"}}, "5000", ""},
           // Compensation equal to the net income.
           {{{106, "1,000"}, {107, "(0)"}, {108, "(1,000)"}}, "1000", "(0)"},
           // Compensation smaller than the net income: the balance less the compensation.
           {{{106, "5,000"}, {107, "(0)"}, {108, "(2,000)"}}, "3500", "(1,500)"},
           // Compensation above the net income: the balance less the net income.
           {{{106, "1,000"}, {107, "(0)"}, {108, "(3,000)"}}, "5000", "(4,000)"},
           // A loss year: the loss counts only beyond the exempt income.
           {{{106, "0"}, {107, "(4,000)"}, {108, "(0)"}, {120, "1,500"}}, "2000", "(4,500)"},
           {{{106, "0"}, {107, "(1,000)"}, {108, "(0)"}, {120, "3,000"}}, "500", "(500)"},
           {{{106, "0"}, {107, "(1,000)"}, {108, "(0)"}}, "0", "(1,000)"},
           // Neither a net income nor a loss: nothing to show.
           {{{106, "0"}, {107, "(0)"}, {108, "(0)"}}, "800", ""},
           {{{108, "(500)"}}, "800", ""},
       }) {
    Modelo m;
    m.SetTexto(111, "(9)");
    Escribe(m, c.entrada);
    // Set before the calculation because the balance is an input: with blank boxes even 5000 shows
    // nothing in box 111.
    m.SetTextoControl(declaracion::Control::TxtTotalSaldo, c.totalSaldo);
    Formulario f{m};
    declaracion::Calcular110y111(f);
    EXPECT_EQ(m.Texto(111), c.c111) << ::testing::PrintToString(c.entrada) << " saldo " << c.totalSaldo;
  }
}

// The editing state of box 113 after a run: computed, typed by the user, or left as it was.
enum class Estado113 { Calculada, Digitable, Intacta };

// One row per regime, with box 110 fixed at 10,000 so that the tax reveals the rate. Rows that
// combine regimes fix the precedence: exempt or unaffected beats an agreement, an agreement or not
// being domiciled beats the benefit and Amazon rates, and a benefit with its own rate beats the
// Amazon zone.
TEST(CalcImpuesto, TasaEImpuestoPorRegimen) {
  const std::string agrario = Beneficio("Sector Agrario - Ley 27360", "1");
  const std::string acuicultura = Beneficio("Acuicultura Ley N° 27460 Ley de Promoción y Desarrollo", "2");
  const std::string frontera = Beneficio("Empresa industrial ubicada en Zona de Frontera – Ley N° 27158", "3");
  const std::string otro = Beneficio("Otros", "5");

  struct Caso {
    // The regimen text only labels failures; respuestas is what puts the model into that regime.
    const char* regimen;
    std::function<void(Modelo&)> respuestas;
    std::string tasa;
    std::string c113;
    Estado113 estado;
    bool historico = false;
  };
  // The item alone does not settle the rate. With box 201 enabled the benefit counts as one with a
  // description and the user types the tax, so the same frontera item gives 10 % computed in one
  // row and 30 % typed in another.
  const auto beneficio = [](const std::string& item, bool conDescripcion) {
    // Captured by copy, because the lambda is stored in the table and runs after this helper has
    // returned.
    return [item, conDescripcion](Modelo& m) {
      m.SeleccionaOpcion(declaracion::Control::OptBeneficiosTrib, 1);
      m.SetComboTexto(declaracion::Control::cboBeneficiosTrib, item);
      m.SetEnabled(201, conDescripcion);
    };
  };
  // An argument of -1 leaves that question unanswered, which differs from index 0. In zona, index
  // 0 is zone 1 at 10 % and index 1 is zone 2 at 5 %.
  const auto amazonia = [](int ubicacion, int ley, int domicilioFiscal, int zona) {
    return [=](Modelo& m) {
      using declaracion::Control;
      const std::pair<Control, int> opciones[] = {{Control::OptUbicAmazonia, ubicacion},
                                                  {Control::OptLeyAmazonia, ley},
                                                  {Control::OptDomFiscal, domicilioFiscal},
                                                  {Control::OptZona, zona}};
      for (const auto& [arreglo, indice] : opciones)
        if (indice >= 0) m.SeleccionaOpcion(arreglo, indice);
    };
  };
  // Applies two sets of answers to the same model, a before b. Both functions are copied into the
  // result since the parameters are gone by the time it runs.
  const auto y = [](std::function<void(Modelo&)> a, std::function<void(Modelo&)> b) {
    return [a, b](Modelo& m) {
      a(m);
      b(m);
    };
  };

  // The Amazon rates need a yes to location or law plus a yes to the fiscal domicile. A no to both
  // first questions, or to the domicile, settles on 30 % and locks the box; with a needed answer
  // missing the tax is still computed at 30 % but the editing state is not touched. A hidden tab
  // makes its answers count for nothing.
  for (const Caso& c : std::vector<Caso>{
           {"exonerado (respuesta guardada)", [](Modelo& m) { m.SetRespuesta(803, "1"); }, "0", "0",
            Estado113::Calculada},
           {"exonerado", [](Modelo& m) { m.SeleccionaOpcion(declaracion::Control::OptTipoCont, 1); }, "0", "0",
            Estado113::Calculada},
           {"inafecto (respuesta guardada)", [](Modelo& m) { m.SetRespuesta(217, "1"); }, "0", "0",
            Estado113::Calculada},
           {"inafecto", [](Modelo& m) { m.SeleccionaOpcion(declaracion::Control::OptInafectacion, 1); }, "0", "0",
            Estado113::Calculada},
           {"exonerado e inafecto, con convenio",
            [](Modelo& m) {
              // All three answers are set together to show that the zero rate wins over the
              // agreement, which alone would leave the tax to the user.
              m.SeleccionaOpcion(declaracion::Control::OptTipoCont, 1);
              m.SeleccionaOpcion(declaracion::Control::OptInafectacion, 1);
              m.SeleccionaOpcion(declaracion::Control::OptConvEstab, 1);
            },
            "0", "0", Estado113::Calculada},
           {"convenio con beneficio agrario",
            y([](Modelo& m) { m.SeleccionaOpcion(declaracion::Control::OptConvEstab, 1); }, beneficio(agrario, false)),
            "30", "777", Estado113::Digitable},
           {"convenio (respuesta guardada)", [](Modelo& m) { m.SetRespuesta(804, "1"); }, "30", "777",
            Estado113::Digitable},
           {"otro beneficio con descripción", beneficio(frontera, true), "30", "777", Estado113::Digitable},
           {"no domiciliado en la zona 1",
            y([](Modelo& m) { m.SeleccionaOpcion(declaracion::Control::OptDomiciliado, 0); }, amazonia(1, 1, 1, 0)),
            "30", "777", Estado113::Digitable},
           {"no domiciliado (respuesta guardada)", [](Modelo& m) { m.SetRespuesta(807, "0"); }, "30", "777",
            Estado113::Digitable},
           {"enviada con convenio", [](Modelo& m) { m.SeleccionaOpcion(declaracion::Control::OptConvEstab, 1); }, "30",
            "777", Estado113::Intacta, true},
           {"enviada de no domiciliado", [](Modelo& m) { m.SetRespuesta(807, "0"); }, "30", "777", Estado113::Intacta,
            true},
           {"beneficio agrario", beneficio(agrario, false), "15", "1,500", Estado113::Calculada},
           {"beneficio acuicultura en la Amazonía", y(beneficio(acuicultura, false), amazonia(1, 1, 1, 1)), "15",
            "1,500", Estado113::Calculada},
           {"beneficio zona de frontera", beneficio(frontera, false), "10", "1,000", Estado113::Calculada},
           {"beneficio sin tasa propia, pestaña oculta",
            y(beneficio(otro, false), [](Modelo& m) { m.SetTabVisible(declaracion::Control::SSTab2, 3, false); }), "30",
            "3,000", Estado113::Intacta},
           {"pestaña Amazonía oculta con respuestas de la zona 1",
            y(amazonia(1, 1, 1, 0), [](Modelo& m) { m.SetTabVisible(declaracion::Control::SSTab2, 3, false); }), "30",
            "3,000", Estado113::Intacta},
           {"fuera de la Amazonía", amazonia(0, 0, -1, -1), "30", "3,000", Estado113::Calculada},
           {"Amazonía zona 1", amazonia(1, 0, 1, 0), "10", "1,000", Estado113::Calculada},
           {"ley de la Amazonía zona 1", amazonia(0, 1, 1, 0), "10", "1,000", Estado113::Calculada},
           {"Amazonía zona 2", amazonia(-1, 1, 1, 1), "5", "500", Estado113::Calculada},
           {"Amazonía sin domicilio fiscal", amazonia(1, 1, 0, 1), "30", "3,000", Estado113::Calculada},
           {"Amazonía sin zona", amazonia(1, -1, 1, -1), "30", "3,000", Estado113::Intacta},
           {"Amazonía sin respuesta de domicilio fiscal", amazonia(1, 0, -1, 0), "30", "3,000", Estado113::Intacta},
           {"una pregunta No y la otra sin respuesta", amazonia(0, -1, -1, -1), "30", "3,000", Estado113::Intacta},
           {"sin respuestas", [](Modelo&) {}, "30", "3,000", Estado113::Intacta},
       }) {
    Modelo m;
    m.SetTexto(110, "10,000");
    // 777 equals none of the computed taxes, so finding it afterwards proves that a typed tax was
    // kept.
    m.SetTexto(113, "777");
    // A state that no rule sets, so that an untouched box shows.
    m.SetEnabled(113, false);
    m.SetLocked(113, false);
    m.SetFondo(113, Fondo::Blanco);
    c.respuestas(m);
    // On a historical declaration the agreement and non-domiciled regimes still give the rate of
    // 30, but the box is not opened for typing.
    m.bHistorico = c.historico;
    Formulario f{m};
    // An impossible rate as a seed: every row expects a number, so tasaRenta must be assigned even
    // in regimes that leave the text of box 113 alone.
    f.tasaRenta = "x";
    declaracion::Calcular113(f);

    EXPECT_EQ(f.tasaRenta, c.tasa) << c.regimen;
    EXPECT_EQ(m.Texto(113), c.c113) << c.regimen;
    const Caja& caja = m.TxtValor(113);
    // Enabled is true for both computed and typed boxes; it is the lock and the background that
    // tell them apart.
    switch (c.estado) {
      case Estado113::Calculada:
        EXPECT_TRUE(caja.enabled && caja.locked && caja.fondo == Fondo::Boton) << c.regimen;
        break;
      case Estado113::Digitable:
        EXPECT_TRUE(caja.enabled && !caja.locked && caja.fondo == Fondo::Blanco) << c.regimen;
        break;
      // This concerns the editing state only. Several of these rows still expect a freshly
      // computed "3,000", so Intacta does not mean that the text was kept.
      case Estado113::Intacta:
        EXPECT_TRUE(!caja.enabled && !caja.locked && caja.fondo == Fondo::Blanco) << c.regimen;
        break;
    }
  }
}

// The tax is the unrounded product: only its display rounds.
TEST(CalcImpuesto, ImpuestoRedondeadoSoloAlMostrarlo) {
  struct Caso {
    std::string c110;
    std::function<void(Modelo&)> regimen;
    std::string c113;
  };
  // Halves round away from zero, not to the even digit: 1,235 at 30 % is 370.5 and shows "371". A
  // blank income gives a tax of "0", not a blank, and a negative income gives a negative tax with
  // no floor.
  for (const Caso& c : std::vector<Caso>{
           {"1", [](Modelo&) {}, "0"},
           {"5", [](Modelo&) {}, "2"},         // 1.5
           {"1,235", [](Modelo&) {}, "371"},  // 370.5
           {"30",
            [](Modelo& m) {
              m.SeleccionaOpcion(declaracion::Control::OptLeyAmazonia, 1);
              m.SeleccionaOpcion(declaracion::Control::OptDomFiscal, 1);
              m.SeleccionaOpcion(declaracion::Control::OptZona, 1);
            },
            "2"},  // 1.5 at 5 %
           {"", [](Modelo&) {}, "0"},
           {"-1,000", [](Modelo&) {}, "-300"},
       }) {
    Modelo m;
    m.SetTexto(110, c.c110);
    c.regimen(m);
    Formulario f{m};
    declaracion::Calcular113(f);
    EXPECT_EQ(m.Texto(113), c.c113) << c.c110;
  }
}

// Box 610 follows a tax greater than 0 or exactly 0, and keeps its text after a negative tax
// or when the user types the tax.
TEST(CalcImpuesto, Casilla610SegunElImpuesto) {
  // recalcula610 states only whether box 610 was rewritten; which figure it receives depends on
  // the sign of the tax and is not compared here.
  struct Caso {
    std::string c110;
    std::function<void(Modelo&)> regimen;
    bool recalcula610;
  };
  // The negative row computes -300 and must leave 610 alone, whereas the exempt row reaches
  // exactly 0 and must update it. In the last two rows box 113 belongs to the user, so there is no
  // computed tax to follow.
  for (const Caso& c : std::vector<Caso>{
           {"10,000", [](Modelo&) {}, true},
           {"", [](Modelo&) {}, true},
           {"10,000", [](Modelo& m) { m.SeleccionaOpcion(declaracion::Control::OptTipoCont, 1); }, true},
           {"-1,000", [](Modelo&) {}, false},
           {"10,000", [](Modelo& m) { m.SeleccionaOpcion(declaracion::Control::OptConvEstab, 1); }, false},
           {"10,000", [](Modelo& m) { m.SeleccionaOpcion(declaracion::Control::OptDomiciliado, 0); }, false},
       }) {
    Modelo m;
    m.SetTexto(110, c.c110);
    // A text no calculation would produce, so any rewrite of the box is noticed.
    m.SetTexto(610, "sin calcular");
    c.regimen(m);
    Formulario f{m};
    declaracion::Calcular113(f);
    EXPECT_EQ(m.Texto(610) != "sin calcular", c.recalcula610) << c.c110;
  }
}

// A tax below half a unit shows "0" in box 113 but is greater than 0, so box 610 gets the
// coefficient (0.0000), not the percentage of the regime (0.020 here).
TEST(CalcImpuesto, ImpuestoMenorQueMediaUnidadTomaElCoeficiente) {
  Modelo m;
  // At 30 % an income of 1 gives 0.3. A choice based on the displayed "0" would treat this as no
  // tax and take the percentage.
  m.SetTexto(110, "1");
  m.SetTexto(463, "1,000");
  m.SeleccionaOpcion(declaracion::Control::OptLeyAmazonia, 0);
  Formulario f{m};
  declaracion::Calcular113(f);
  EXPECT_EQ(m.Texto(113), "0");
  EXPECT_EQ(m.Texto(610), "0.0000");
}

// Box 113 is written, and its chain has run, before box 610 is computed.
TEST(CalcImpuesto, Casilla113AntesQue610) {
  Modelo m;
  m.SetTexto(110, "10,000");
  m.SetTexto(610, "sin calcular");
  std::string c610AlCambiar113;
  // The handler photographs box 610 at the moment box 113 changes. Box 113 starts blank and
  // becomes "3,000", so the change is certain to be raised; without it the photograph would stay
  // empty and the first check would fail.
  m.Change = [&](int n) {
    if (n == 113) c610AlCambiar113 = m.Texto(610);
  };
  Formulario f{m};
  declaracion::Calcular113(f);
  EXPECT_EQ(c610AlCambiar113, "sin calcular");
  EXPECT_NE(m.Texto(610), "sin calcular");
}

// Box 110 is written first and its change computes the tax at once; box 111 is emptied before
// it gets its value; the final run of the tax finds box 113 already right.
TEST(CalcImpuesto, OrdenDe110y111) {
  prueba::Formulario form;
  Modelo& m = form.m;
  // Pon must leave 110 and 113 uncomputed, since both are expected to change later. The old "(9)"
  // in 111 is needed to see the emptying: a box that was already blank would raise no change.
  form.Pon({{106, "5,000"}, {107, "(0)"}, {108, "(2,000)"}, {111, "(9)"}});
  m.SetTextoControl(declaracion::Control::TxtTotalSaldo, "3500");
  std::vector<std::pair<int, std::string>> cambios;
  // Attached after the setup, so the list starts with the first write of the calculation.
  form.AntesDeCadaCambio([&](int n) {
    if (n == 110 || n == 111 || n == 113) cambios.emplace_back(n, m.Texto(n));
  });
  declaracion::Calcular110y111(form.f);
  // 5,000 - 2,000 = 3,000, whose 30 % is 900, and the balance is 3,500 - 2,000 = 1,500. The
  // closing run of the tax writes 900 again, which is no change and so adds no second entry for
  // 113.
  EXPECT_EQ(cambios, (std::vector<std::pair<int, std::string>>{
                         {110, "3,000"}, {113, "900"}, {111, ""}, {111, "(1,500)"}}));
}

}  // namespace
