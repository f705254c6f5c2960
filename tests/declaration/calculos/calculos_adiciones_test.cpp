/*
 * Checks the calculators that fill boxes from rows read through a port: detail rows for 103, 105
 * and 108, movement rows for the asset and depreciation boxes. Each case gives a Formulario a
 * fresh Modelo and a fake port with canned rows, calls the calculator with the box number as text,
 * and reads the resulting text back from the Modelo. Boxes and flags are mostly preloaded with
 * stale values, so an expected empty text or false flag proves that the run cleared it. The last
 * two tests check that tables and boxes stay apart and that a null port counts as no rows.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "calculos.h"
#include "formulario_prueba.h"

namespace {

using declaracion::FilaDetalle;
using declaracion::FilaMovimiento;
using declaracion::Formulario;
using declaracion::Modelo;
using declaracion::Movimiento;

using PuertoDetalle = prueba::PuertoPrueba;

// In these cases rows 520 to 546 and 590 go to box 103, and rows 547 to 554 and 600 to box 105.
// The rows 100, 25, 300 and 200 therefore give 100 + 25 = 125 and 300 + 200 = 500.
TEST(CalcAdiciones, AdditionsAndDeductionsAreTheSumOfTheirDetailBoxes) {
  struct Caso {
    const char* nombre;
    std::vector<FilaDetalle> filas;
    // An empty expectation means that no row belonged to the box. A row holding 0 or nothing still
    // gives "0".
    const char* c103;
    const char* c105;
  };
  // The last case sums before rounding: 12.5 - 2 = 10.5 is shown as 11.
  const std::vector<Caso> casos{
      {"no detail rows", {}, "", ""},
      {"one row holding 0", {{520, "0"}}, "0", ""},
      {"an empty value counts 0 and still fills the box", {{600, ""}}, "", "0"},
      {"range and separate box", {{520, "100"}, {590, "25"}, {547, "300"}, {600, "200"}}, "125", "500"},
      {"neighbours of the ranges never count", {{519, "7"}, {555, "7"}, {591, "7"}, {601, "7"}}, "", ""},
      {"last box of each range", {{546, "1000"}, {554, "2000"}}, "1,000", "2,000"},
      {"no floor: a negative sum keeps its sign", {{520, "-1500"}, {521, "200"}}, "-1,300", ""},
      {"values are read as box texts", {{530, "12.5"}, {531, "(2)"}, {548, "1,234"}}, "11", "1,234"},
  };
  for (const Caso& c : casos) {
    Modelo m;
    m.SetTexto(103, "999");
    m.SetTexto(105, "(999)");
    PuertoDetalle puerto;
    puerto.detalle = c.filas;
    Formulario f{m, &puerto};
    declaracion::Calcular103105(f, "103");
    declaracion::Calcular103105(f, "105");
    EXPECT_EQ(m.Texto(103), c.c103) << c.nombre;
    EXPECT_EQ(m.Texto(105), c.c105) << c.nombre;
  }
}

// Rows 881 to 884, 889, 891 and 893 are balances and go to the total control; the other rows up to
// 894 are compensations and go to box 108. In the full case 1 + ... + 7 = 28 and 1,000 + ... +
// 7,000 = 28,000.
TEST(CalcAdiciones, LossCompensationTotalsBalancesAndFlags) {
  struct Caso {
    const char* nombre;
    std::vector<FilaDetalle> filas;
    // Box 108 is shown in parentheses even when nothing was compensated, hence "(0)".
    const char* c108;
    const char* totalSaldo;
    // Balance rows whose flag must end true; the flags not listed must end false, also where the
    // row exists but holds 0 or nothing.
    std::set<int> marcadas;
  };
  const std::vector<Caso> casos{
      {"no loss rows", {}, "(0)", "0", {}},
      {"a balance, a compensation and a zero balance", {{881, "500"}, {885, "200"}, {889, "0"}}, "(200)", "500", {881}},
      {"every year",
       {{881, "1"}, {882, "2"}, {883, "3"}, {884, "4"}, {889, "5"}, {891, "6"}, {893, "7"},
        {885, "1000"}, {886, "2000"}, {887, "3000"}, {888, "4000"}, {890, "5000"}, {892, "6000"}, {894, "7000"}},
       "(28,000)", "28", {881, 882, 883, 884, 889, 891, 893}},
      {"an empty balance counts 0 and raises no flag", {{893, ""}, {894, "10"}}, "(10)", "0", {}},
  };
  for (const Caso& c : casos) {
    Modelo m;
    for (int n : {881, 882, 883, 884, 889, 891, 893}) m.bCasilla[n] = true;  // a previous run's flags
    PuertoDetalle puerto;
    puerto.detalle = c.filas;
    Formulario f{m, &puerto};
    declaracion::Calcular108(f, "108");
    EXPECT_EQ(m.Texto(108), c.c108) << c.nombre;
    EXPECT_EQ(m.TextoControl(declaracion::Control::TxtTotalSaldo), c.totalSaldo) << c.nombre;
    for (int n : {881, 882, 883, 884, 889, 891, 893})
      EXPECT_EQ(m.bCasilla.at(n), c.marcadas.contains(n)) << c.nombre << " bCasilla" << n;
  }
}

// The same rows feed an asset box and its depreciation box, which differ only in how the sum is
// written: 100 + 25 gives "125" and "(125)". A negative sum keeps its minus outside the
// parentheses, so -1,500 + 200 gives "-(1,300)".
TEST(CalcAdiciones, AssetBalancesAddTheClosingBalanceOfEachClass) {
  struct Caso {
    const char* nombre;
    std::vector<FilaMovimiento> filas;
    const char* activos;
    const char* depreciacion;
  };
  const std::vector<Caso> casos{
      {"no movement rows", {}, "", ""},
      {"classes 1 and 3", {{"1", "100"}, {"3", "25"}}, "125", "(125)"},
      {"an empty balance still fills the box", {{"9", ""}}, "0", "(0)"},
      {"a negative total keeps its sign", {{"2", "-1,500"}, {"4", "200"}}, "-1,300", "-(1,300)"},
      {"a class outside 1 to 9 is no asset row", {{"0", "50"}, {"10", "60"}}, "", ""},
      {"class texts are read as numbers", {{"01", "1000"}, {"09", "2,000"}}, "3,000", "(3,000)"},
  };
  for (const Caso& c : casos) {
    // Two pairs of asset box and depreciation box run through the same cases.
    for (const auto& [activo, depreciacion] : {std::pair{317, 328}, std::pair{382, 383}}) {
      Modelo m;
      m.SetTexto(activo, "999");
      m.SetTexto(depreciacion, "(999)");
      PuertoDetalle puerto;
      // The port finds rows by table and box number as text, so the key must match the string
      // passed to the calculator below.
      puerto.movimientos[{Movimiento::Activos, std::to_string(activo)}] = c.filas;
      puerto.movimientos[{Movimiento::Depreciacion, std::to_string(depreciacion)}] = c.filas;
      Formulario f{m, &puerto};
      declaracion::Calcular317417(f, std::to_string(activo));
      declaracion::Calcular328428(f, std::to_string(depreciacion));
      EXPECT_EQ(m.Texto(activo), c.activos) << c.nombre << " " << activo;
      EXPECT_EQ(m.Texto(depreciacion), c.depreciacion) << c.nombre << " " << depreciacion;
    }
  }
}

TEST(CalcAdiciones, EachBoxReadsOnlyItsOwnTableAndBox) {
  PuertoDetalle puerto;
  puerto.movimientos[{Movimiento::Activos, "380"}] = {{"1", "10"}};
  puerto.movimientos[{Movimiento::Activos, "381"}] = {{"1", "20"}};
  // Box 382 has a row only in the depreciation table, while the loop below computes it from the
  // asset table, so it must stay empty.
  puerto.movimientos[{Movimiento::Depreciacion, "382"}] = {{"1", "30"}};
  Modelo m;
  Formulario f{m, &puerto};
  for (const char* c : {"380", "381", "382"}) declaracion::Calcular317417(f, c);
  declaracion::Calcular328428(f, "383");
  EXPECT_EQ(m.Texto(380), "10");
  EXPECT_EQ(m.Texto(381), "20");
  EXPECT_EQ(m.Texto(382), "");
  EXPECT_EQ(m.Texto(383), "");
}

// A null port must give the same results as a port without rows: emptied boxes, "(0)" in 108, a
// zero total and a lowered flag.
TEST(CalcAdiciones, WithoutADatabaseNoRowIsRead) {
  Modelo m;
  for (int n : {103, 105, 317, 328}) m.SetTexto(n, "5");
  m.bCasilla[881] = true;
  Formulario f{m, nullptr};
  declaracion::Calcular103105(f, "103");
  declaracion::Calcular103105(f, "105");
  declaracion::Calcular108(f, "108");
  declaracion::Calcular317417(f, "317");
  declaracion::Calcular328428(f, "328");
  for (int n : {103, 105, 317, 328}) EXPECT_EQ(m.Texto(n), "") << n;
  EXPECT_EQ(m.Texto(108), "(0)");
  EXPECT_EQ(m.TextoControl(declaracion::Control::TxtTotalSaldo), "0");
  EXPECT_FALSE(m.bCasilla.at(881));
}

}  // namespace
