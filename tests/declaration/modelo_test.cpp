#include <gtest/gtest.h>

#include "modelo.h"

namespace {

using declaracion::Modelo;

TEST(modelo, TheBoxListsOfTheForm) {
  EXPECT_EQ(Modelo::vCasillas().size(), 207u);
  EXPECT_EQ(Modelo::CasillasTxtValor().size(), 220u);
  EXPECT_EQ(Modelo::vCasillas().front(), 100);
  // The tail of the saved list does not ascend.
  const auto& v = Modelo::vCasillas();
  const auto cola = std::find(v.begin(), v.end(), 565);
  ASSERT_NE(cola, v.end());
  EXPECT_EQ(std::vector<int>(cola, cola + 9), (std::vector<int>{565, 876, 877, 610, 481, 483, 120, 143, 238}));
  EXPECT_EQ(v.back(), 426);
  EXPECT_TRUE(Modelo::EsTxtValor(854));
  EXPECT_FALSE(Modelo::EsTxtValor(7));
  EXPECT_THROW(Modelo().Texto(7), std::out_of_range);
}

TEST(modelo, ADifferentTextRaisesChangeAtOnceTheSameTextNothing) {
  Modelo m;
  std::vector<std::pair<int, std::string>> cambios;
  m.Change = [&](int n) {
    cambios.emplace_back(n, m.Texto(n));
    if (n == 461) m.SetTexto(463, m.Texto(461));  // a nested write runs depth first
  };
  m.SetTexto(461, "100");
  m.SetTexto(461, "100");
  m.SetTexto(461, "");
  EXPECT_EQ(cambios, (std::vector<std::pair<int, std::string>>{{461, "100"}, {463, "100"}, {461, ""}, {463, ""}}));
}

TEST(modelo, WholeAmountAndLeadingNumber) {
  Modelo m;
  struct Caso {
    const char* texto;
    double v;
    double l;
  };
  for (const Caso& c : std::vector<Caso>{{"1,234", 1234, 1},
                                         {"(1,234)", -1234, 0},
                                         {"", 0, 0},
                                         {"12.5", 13, 12.5},
                                         {"-12.5", -13, -12.5},
                                         {"abc", 0, 0},
                                         {"0", 0, 0}}) {
    m.SetTexto(100, c.texto);
    EXPECT_EQ(m.V(100), c.v) << c.texto;
    EXPECT_EQ(m.L(100), c.l) << c.texto;
  }
}

TEST(modelo, OpeningAndClosingABox) {
  Modelo m;
  int cambios = 0;
  m.Change = [&](int) { ++cambios; };
  m.SetTexto(142, "500");
  m.Descasilla(142);
  EXPECT_EQ(m.Texto(142), "");
  EXPECT_FALSE(m.TxtValor(142).enabled);
  EXPECT_TRUE(m.TxtValor(142).locked);
  EXPECT_EQ(m.TxtValor(142).fondo, declaracion::Fondo::Boton);
  EXPECT_EQ(cambios, 2);
  m.Habcasilla(142);
  EXPECT_TRUE(m.TxtValor(142).enabled);
  EXPECT_FALSE(m.TxtValor(142).locked);
  EXPECT_EQ(m.TxtValor(142).fondo, declaracion::Fondo::Blanco);
}

TEST(modelo, OptionArraysMayHaveNoneSelectedAndSelectingClicks) {
  Modelo m;
  std::vector<std::pair<std::string, int>> clics;
  m.OptionClick = [&](std::string_view a, int i) { clics.emplace_back(std::string(a), i); };
  EXPECT_EQ(m.Opcion("OptPlan"), -1);
  m.SeleccionaOpcion("OptPlan", 2);
  EXPECT_TRUE(m.OpcionSel("OptPlan", 2));
  m.QuitaOpcion("OptPlan");
  EXPECT_EQ(m.Opcion("OptPlan"), -1);
  EXPECT_EQ(clics, (std::vector<std::pair<std::string, int>>{{"OptPlan", 2}}));
}

}  // namespace
