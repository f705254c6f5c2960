/*
 * Runs statements through `EjecutaSQL` and checks its contract: true and no message on success,
 * false and one message on failure, with no exception reaching the caller. The fixture opens a
 * database into the shared `goBaseDatos`, which the function uses, and adds a small table. `host_`
 * stands in for the message box, so an expected message must be queued before the statement that
 * causes it.
 */
#include <gtest/gtest.h>

#include "family_fixture.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using jet::Value;
using ModFuncionesGenerales::EjecutaSQL;

class EjecutaSQLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    goBaseDatos = family_.Open();
    // `clave` is the primary key, which the duplicate case relies on.
    goBaseDatos->CreateTable({"TMPX", {{"clave", jet::dbText, 40}, {"valor", jet::dbText, 40, false, true}}, "PK_TMPX",
                              {"clave"}});
  }
  long Rows() { return goBaseDatos->Lookup("SELECT count(*) FROM TMPX").toInt(); }

  testutils::FamilyFixture family_;
  testutils::ScriptedModalHost host_;
};

TEST_F(EjecutaSQLTest, AStatementThatRunsShowsNothing) {
  EXPECT_TRUE(EjecutaSQL("INSERT INTO TMPX (clave, valor) VALUES (?, ?)", {Value("A"), Value("1")}));
  EXPECT_TRUE(EjecutaSQL("DELETE FROM TMPX WHERE clave = ?", {Value("a")}));  // text compares without case
  EXPECT_EQ(Rows(), 0);
  EXPECT_TRUE(host_.shown().empty());
}

TEST_F(EjecutaSQLTest, AFailureIsShownWithNumberAndDescriptionAndTheCallerGoesOn) {
  host_.ExpectExact(
      "Error Número : 3078\nEl motor de base de datos no puede encontrar la tabla o consulta de entrada 'TMPNOEXISTE'.",
      "Error al Ejecutar Sentencia SQL", ui::vbCritical);
  EXPECT_FALSE(EjecutaSQL("DELETE FROM TMPNOEXISTE"));

  ASSERT_TRUE(EjecutaSQL("INSERT INTO TMPX (clave) VALUES (?)", {Value("A")}));
  host_.Expect("Error Número : 3022\n");
  // Keys compare without case, so "a" repeats "A" and is refused as a duplicate; the count stays
  // at 1.
  EXPECT_FALSE(EjecutaSQL("INSERT INTO TMPX (clave) VALUES (?)", {Value("a")}));
  EXPECT_EQ(Rows(), 1);
}

TEST_F(EjecutaSQLTest, QuotesSemicolonsAndWildcardsAreData) {
  const std::vector<std::string> values = {"O'Brien", "x'; DROP TABLE TMPX; --", "50%", "a_b", "\"comillas\""};
  // Each value is stored as key and as content, then read back by that key, so both binding
  // directions are covered.
  for (const auto& v : values) ASSERT_TRUE(EjecutaSQL("INSERT INTO TMPX (clave, valor) VALUES (?, ?)", {Value(v), Value(v)}));
  EXPECT_EQ(Rows(), static_cast<long>(values.size()));
  for (const auto& v : values) {
    EXPECT_EQ(goBaseDatos->Lookup("SELECT valor FROM TMPX WHERE clave = ?", {Value(v)}).toText(), v);
  }
  // A wildcard in a value matches only itself.
  EXPECT_TRUE(EjecutaSQL("DELETE FROM TMPX WHERE clave = ?", {Value("50%")}));
  EXPECT_EQ(Rows(), static_cast<long>(values.size()) - 1);
}

TEST(EjecutaSQLWithoutDatabase, ReportsInsteadOfFailing) {
  testutils::ScriptedModalHost host;
  // The fixture is not used here, so the shared handle is emptied explicitly; a missing database
  // must give message 91.
  goBaseDatos.reset();
  host.Expect("Error Número : 91\n");
  EXPECT_FALSE(EjecutaSQL("DELETE FROM TMPX"));
}

}  // namespace
