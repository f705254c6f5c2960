#include <gtest/gtest.h>

#include <memory>

#include "clave_declaracion.h"
#include "contexto_declaracion.h"
#include "database.h"
#include "family_fixture.h"
#include "filas_declaracion.h"

namespace {

using esquema::ClaveDeclaracion;

class ContextoDeclaracion : public ::testing::Test {
 protected:
  void Casilla(const ClaveDeclaracion& clave, const char* casilla, jet::Value valor) {
    testutils::InsertaFilas(*db_, clave.Tabla("DET"), clave, 1, 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
  }
  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
  std::unique_ptr<jet::Database> db_ = fx_.Open();
};

TEST_F(ContextoDeclaracion, BoxesOfTheWorkingOrTheSentCopyOnlyAndTheSentCopysNumbers) {
  // A quote in the taxpayer number reaches the database as a value, never as SQL.
  const std::string ruc = "20100'77";
  const auto trabajo = ClaveDeclaracion::Trabajo(ruc, "2009", "0917");
  const auto enviada = ClaveDeclaracion::Enviada(ruc, "2009", "0917", "2");
  const auto otra = ClaveDeclaracion::Enviada(ruc, "2009", "0917", "3");
  db_->Execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (6, ?, ?, ?)",
               {ruc, "ACME S.A.", "X"});
  Casilla(trabajo, "015", "MONEDA EXTRANJERA");
  Casilla(trabajo, "028", "4411");
  Casilla(trabajo, "300", "-1500");
  Casilla(trabajo, "802", jet::Value());
  Casilla(trabajo, "000", "cero");     // no box: skipped
  Casilla(trabajo, "950", "fuera");    // past the printed boxes: skipped
  Casilla(trabajo, "ABC", "letras");   // reads 0: skipped
  Casilla(enviada, "300", "77");
  Casilla(otra, "300", "88");
  testutils::InsertaFilas(*db_, "HCAB", enviada, 1, 1, {{"NORDEN", 123456789012.0}, {"CONTROL", "C-17"}});
  testutils::InsertaFilas(*db_, "HCAB", otra, 1, 1, {{"NORDEN", jet::Value()}, {"CONTROL", "C-18"}});

  const printing::ContextoDeclaracion t = printing::CargaContexto(*db_, trabajo);
  EXPECT_FALSE(t.Historica());
  EXPECT_EQ(t.razonSocial, "ACME S.A.");
  EXPECT_EQ(t.Casilla(15), "MONEDA EXTRANJERA");
  EXPECT_EQ(t.Casilla(28), "4411");
  EXPECT_EQ(t.Casilla(300), "-1500");
  EXPECT_EQ(t.Casilla(802), "");
  EXPECT_EQ(t.Casilla(0), "");
  EXPECT_EQ(t.Casilla(950), "");
  EXPECT_EQ(t.numOrden, "");
  EXPECT_EQ(t.numControl, "");
  int llenas = 0;
  for (const std::string& v : t.casillas) llenas += v.empty() ? 0 : 1;
  EXPECT_EQ(llenas, 3);

  const printing::ContextoDeclaracion e = printing::CargaContexto(*db_, enviada);
  EXPECT_TRUE(e.Historica());
  EXPECT_EQ(e.Casilla(300), "77");
  EXPECT_EQ(e.Casilla(28), "");
  EXPECT_EQ(e.numOrden, "123456789012");
  EXPECT_EQ(e.numControl, "C-17");

  const printing::ContextoDeclaracion o = printing::CargaContexto(*db_, otra);
  EXPECT_EQ(o.Casilla(300), "88");
  EXPECT_EQ(o.numOrden, "");
  EXPECT_EQ(o.numControl, "C-18");
}

}  // namespace
