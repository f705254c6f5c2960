/*
 * Checks that changes made in the model reach the handler tabled for that control and event, and
 * that SQL run through the working-rows port either takes effect or is reported. Handlers write to
 * a shared log that must be emptied between tests, which the fixture does. The port tests pass
 * values apart from the SQL text, then run a list of statements as one unit, and finally repeat
 * the calls with no database behind them.
 */
#include "controlador.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base_declaracion.h"
#include "formulario911.h"
#include "puerto_trabajo.h"

namespace {

using namespace declaracion;
using C = Control;

// What the handlers of the test table saw, as "control:index".
std::vector<std::string> gVistos;

// One function per control, since a table entry holds a plain handler that is told the index but
// not the control.
template <C control>
void Anota(Controlador&, int indice) {
  gVistos.push_back(std::string(Def(control).nombre) + ":" + std::to_string(indice));
}

const EnlaceEvento kPrueba[] = {
    {C::OptRectifica, Evento::Click, Anota<C::OptRectifica>},
    {C::ChkRenta, Evento::Click, Anota<C::ChkRenta>},
    {C::cboBeneficiosTrib, Evento::Click, Anota<C::cboBeneficiosTrib>},
    {C::TxtUbigeo, Evento::Change, Anota<C::TxtUbigeo>},
};

class controlador : public ::testing::Test {
 protected:
  void SetUp() override { gVistos.clear(); }
  Formulario911 form{nullptr};
  PuertoTrabajoSinBase trabajo;
  PuertoVista vista;
};

TEST_F(controlador, ATableListingAControlAndEventTwiceIsRefusedWhenBuilt) {
  // Entries one and three clash on control and event although their handlers differ; the span of
  // two below leaves the third out.
  const EnlaceEvento doble[] = {
      {C::OptRectifica, Evento::Click, Anota<C::OptRectifica>},
      {C::OptRectifica, Evento::Change, Anota<C::OptRectifica>},
      {C::OptRectifica, Evento::Click, Anota<C::ChkRenta>},
  };
  EXPECT_THROW(Controlador(form, form.controlador().cadena, trabajo, vista, doble), std::logic_error);
  EXPECT_NO_THROW(Controlador(form, form.controlador().cadena, trabajo, vista, std::span(doble, 2)));
  // The form's own table is whole.
  EXPECT_NO_THROW(Controlador(form, form.controlador().cadena, trabajo, vista, TablaControlador()));
}

TEST_F(controlador, WhatCodeSelectsInTheModelRunsTheHandlerAsAClickWould) {
  // The model calls below log through this object's table, so it has to be alive while they run.
  Controlador c(form, form.controlador().cadena, trabajo, vista, kPrueba);
  Modelo& m = form.m;
  m.SeleccionaOpcion(C::OptRectifica, 1);
  m.SetCheck(C::ChkRenta, 1);
  m.SetCheck(C::ChkRenta, 1);  // the same value: no click
  m.SetComboItems(C::cboBeneficiosTrib, {"uno", "dos"});
  m.SetComboListIndex(C::cboBeneficiosTrib, 1);
  m.SetTextoControl(C::TxtUbigeo, "150101");
  m.SeleccionaOpcion(C::OptDomiciliado, 1);  // not in the table: nothing runs
  // Four entries for seven model calls: the repeated check, the filling of the combo and the
  // untabled option add none.
  EXPECT_EQ(gVistos, (std::vector<std::string>{"OptRectifica:1", "ChkRenta:0", "cboBeneficiosTrib:1", "TxtUbigeo:0"}));
  EXPECT_TRUE(c.Click(C::OptRectifica, 0));
  EXPECT_FALSE(c.Click(C::cmdAlquileres, 0));
  EXPECT_FALSE(c.Dispara(C::ChkRenta, Evento::DblClick));
  // The two refused calls logged nothing, so the last entry is still that of the accepted click.
  EXPECT_EQ(gVistos.back(), "OptRectifica:0");
}

// The working-rows port over a database.
class puertoTrabajo : public prueba::BaseDeclaracion {
 protected:
  long long Filas() { return Cuenta("TMPACTA"); }
};

TEST_F(puertoTrabajo, StatementsRunWithBoundValuesAndAFailureIsReportedAndLeavesTheRowsAsTheyWere) {
  PuertoTrabajoJet p(db());
  ASSERT_TRUE(p.Ejecuta("INSERT INTO TMPACTA (per_pag, saluti, tipo_asist) VALUES (?, ?, ?)",
                        {"200901", "100", "7"}));
  // A quote in a value is data.
  ASSERT_TRUE(p.Ejecuta("INSERT INTO TMPACTA (per_pag, saluti, tipo_asist) VALUES (?, ?, ?)",
                        {"200902", "1';--", "7"}));
  EXPECT_EQ(Filas(), 2);
  EXPECT_EQ(p.Valor("SELECT count(*) FROM TMPACTA WHERE tipo_asist = ?", {"7"}), 2.0);
  // No row matches, and the port answers 0 instead of failing.
  EXPECT_EQ(p.Valor("SELECT saluti FROM TMPACTA WHERE tipo_asist = ?", {"nada"}), 0.0);

  host_.Expect("Error Número : ");
  // The first statement is valid and would delete a row; the second names a table that does not
  // exist. Both rows remaining shows that the list is undone as a whole.
  EXPECT_FALSE(p.EjecutaTodas({{"DELETE FROM TMPACTA WHERE per_pag = ?", {"200901"}},
                               {"DELETE FROM NO_EXISTE WHERE x = ?", {"1"}}}));
  EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
  EXPECT_EQ(Filas(), 2);
  EXPECT_TRUE(p.EjecutaTodas({{"DELETE FROM TMPACTA WHERE per_pag = ?", {"200901"}},
                              {"DELETE FROM TMPACTA WHERE per_pag = ?", {"200902"}}}));
  EXPECT_EQ(Filas(), 0);
}

TEST(puertoTrabajoSinBase, EveryStatementFailsAsAMissingDatabaseIsReported) {
  testutils::ScriptedModalHost host;
  // The list holds one statement and gives one message, as the single statement does.
  host.Expect("Error Número : 91").Expect("Error Número : 91");
  PuertoTrabajoSinBase p;
  EXPECT_FALSE(p.Ejecuta("DELETE FROM TMPACTA"));
  EXPECT_FALSE(p.EjecutaTodas({{"DELETE FROM TMPACTA", {}}}));
}

}  // namespace
