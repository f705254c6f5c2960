/*
 * Tests a dispatcher that finds a handler by control and event, and the port that counts, sums and
 * deletes working rows. The dispatcher's handlers only append to one shared log, which the fixture
 * empties before each test, so the log shows which handlers ran, in what order and with which
 * index. The port is tried over a database and in its variant without one, where a failure is a
 * scripted message plus a false or zero result.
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

// The handler signature carries only the index, so the control is a template argument and each
// instantiation logs its own name.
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

class ControladorTest : public ::testing::Test {
 protected:
  void SetUp() override { gVistos.clear(); }
  Formulario911 form{nullptr};
  PuertoTrabajoSinBase trabajo;
  PuertoVista vista;
};

TEST_F(ControladorTest, ATableListingAControlAndEventTwiceIsRefusedWhenBuilt) {
  // The third entry repeats the first one's control and event with another handler: the pair alone
  // makes the duplicate. The second differs in its event and is accepted.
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

TEST_F(ControladorTest, WhatCodeSelectsInTheModelRunsTheHandlerAsAClickWould) {
  // Built before the model changes below, because the handlers of kPrueba are reached through it.
  Controlador c(form, form.controlador().cadena, trabajo, vista, kPrueba);
  Modelo& m = form.m;
  m.SeleccionaOpcion(C::OptRectifica, 1);
  m.SetCheck(C::ChkRenta, 1);
  m.SetCheck(C::ChkRenta, 1);  // the same value: no click
  m.SetComboItems(C::cboBeneficiosTrib, {"uno", "dos"});
  m.SetComboListIndex(C::cboBeneficiosTrib, 1);
  m.SetTextoControl(C::TxtUbigeo, "150101");
  m.SeleccionaOpcion(C::OptDomiciliado, 1);  // not in the table: nothing runs
  // The option and the combo pass the chosen index; the check box and the text box, set without
  // one, pass 0.
  EXPECT_EQ(gVistos, (std::vector<std::string>{"OptRectifica:1", "ChkRenta:0", "cboBeneficiosTrib:1", "TxtUbigeo:0"}));
  EXPECT_TRUE(c.Click(C::OptRectifica, 0));
  EXPECT_FALSE(c.Click(C::cmdAlquileres, 0));
  // ChkRenta is in the table, but for Click only.
  EXPECT_FALSE(c.Dispara(C::ChkRenta, Evento::DblClick));
  EXPECT_EQ(gVistos.back(), "OptRectifica:0");
}

// The working-rows port over a database.
class PuertoTrabajoTest : public prueba::BaseDeclaracion {
 protected:
  long long Filas() { return Cuenta("TMPACTA"); }
};

TEST_F(PuertoTrabajoTest, SelectionsCountSumAndDeleteTheirRowsAndAFailedDeleteLeavesEveryRowAsItWas) {
  PuertoTrabajoJet p(db());
  for (const char* fila : {"200901", "200902", "200903"})
    db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, saluti, tipo_asist) "
                 "VALUES (6, ?, '2009', '0917', ?, '100', ?)",
                 {std::string(prueba::kRuc), fila, std::string(fila) == "200903" ? "4" : "7"});
  const esquema::ClaveDeclaracion clave = esquema::ClaveDeclaracion::Trabajo(prueba::kRuc, "2009", "0917");
  const SeleccionFilas siete{"ACTA", clave, {{"tipo_asist", jet::Value("7")}}};
  // A quote in a value is data.
  const SeleccionFilas rara{"ACTA", clave, {{"tipo_asist", jet::Value("7';--")}}};
  EXPECT_EQ(p.Cuenta(siete), 2);
  // saluti is inserted as text, so the expression converts it: two rows of '100' give 200.
  EXPECT_EQ(p.Suma(siete, "Val(saluti)"), 200.0);
  EXPECT_EQ(p.Cuenta(rara), 0);
  EXPECT_EQ(p.Suma(rara, "Val(saluti)"), 0.0);

  // Only type 4 is refused, so the failure comes from the second selection of the call below;
  // three rows left mean that the two of type 7 stayed as well.
  db().Execute("CREATE TRIGGER rehusa BEFORE DELETE ON TMPACTA WHEN OLD.tipo_asist = '4' "
               "BEGIN SELECT RAISE(ABORT, 'rehusada'); END");
  host_.Expect("Error Número : ");
  EXPECT_FALSE(p.Borra({siete, {"ACTA", clave, {{"tipo_asist", jet::Value("4")}}}}));
  EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
  EXPECT_EQ(Filas(), 3);
  EXPECT_TRUE(p.Borra({siete}));
  EXPECT_EQ(Filas(), 1);
}

TEST(PuertoTrabajoSinBaseTest, EveryStatementFailsAsAMissingDatabaseIsReported) {
  testutils::ScriptedModalHost host;
  // One message for each call below: the delete, the count and the sum.
  host.Expect("Error Número : 91").Expect("Error Número : 91").Expect("Error Número : 91");
  PuertoTrabajoSinBase p;
  const SeleccionFilas todas{"ACTA", esquema::ClaveDeclaracion::Trabajo(prueba::kRuc, "2009", "0917")};
  EXPECT_FALSE(p.Borra({todas}));
  EXPECT_EQ(p.Cuenta(todas), 0);
  EXPECT_EQ(p.Suma(todas, "1"), 0.0);
}

}  // namespace
