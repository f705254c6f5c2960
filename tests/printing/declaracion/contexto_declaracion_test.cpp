/*
 * Checks what CargaContexto gathers from the database for one declaration: its box values, order
 * and control numbers, payment by cheque, donations and the address's location. The tests write
 * rows under a ClaveDeclaracion and load the context with a key, Trabajo for the working copy or
 * Enviada with a copy number for a sent one. The key decides both the table and the rows read, so
 * copies that share all but the copy number must not mix.
 */
#include <gtest/gtest.h>

#include <memory>

#include "clave_declaracion.h"
#include "contexto_declaracion.h"
#include "database.h"
#include "family_fixture.h"
#include "filas_declaracion.h"
#include "vb.h"

namespace {

using esquema::ClaveDeclaracion;

class ContextoDeclaracion : public ::testing::Test {
 protected:
  // Tabla picks the table that belongs to the key's kind of copy, so one helper fills boxes for
  // working and sent declarations alike.
  void Casilla(const ClaveDeclaracion& clave, const char* casilla, jet::Value valor) {
    testutils::InsertaFilas(*db_, clave.Tabla("DET"), clave, 1, 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
  }
  // Declared before db_, which is opened from it: members are destroyed in reverse order, so the
  // database goes first.
  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
  std::unique_ptr<jet::Database> db_ = fx_.Open();
};

TEST_F(ContextoDeclaracion, BoxesOfTheWorkingOrTheSentCopyOnlyAndTheSentCopysNumbers) {
  // A quote in the taxpayer number reaches the database as a value, never as SQL.
  const std::string ruc = "20100'77";
  const auto trabajo = ClaveDeclaracion::Trabajo(ruc, "2009", "0917");
  const auto enviada = ClaveDeclaracion::Enviada(ruc, "2009", "0917", "2");
  // Differs from enviada in the copy number only; a query that left that part of the key out would
  // mix the two copies' rows.
  const auto otra = ClaveDeclaracion::Enviada(ruc, "2009", "0917", "3");
  db_->Execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (6, ?, ?, ?)",
               {ruc, "ACME S.A.", "X"});
  Casilla(trabajo, "015", "MONEDA EXTRANJERA");
  Casilla(trabajo, "028", "014411");  // a telephone with its leading zero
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
  EXPECT_EQ(t.Casilla(28), "014411");
  EXPECT_EQ(t.Casilla(300), "-1500");
  EXPECT_EQ(t.Casilla(802), "");
  EXPECT_EQ(t.Casilla(0), "");
  EXPECT_EQ(t.Casilla(950), "");
  EXPECT_EQ(t.numOrden, "");
  EXPECT_EQ(t.numControl, "");
  int llenas = 0;
  for (const std::string& v : t.casillas) llenas += v.empty() ? 0 : 1;
  // Boxes 15, 28 and 300. Counting over the whole array also catches a skipped row whose value
  // ended up in some other box.
  EXPECT_EQ(llenas, 3);

  const printing::ContextoDeclaracion e = printing::CargaContexto(*db_, enviada);
  EXPECT_TRUE(e.Historica());
  EXPECT_EQ(e.Casilla(300), "77");
  EXPECT_EQ(e.Casilla(28), "");
  // Inserted as a double of twelve digits, more than 32 bits hold; it must print whole, without
  // fraction or exponent.
  EXPECT_EQ(e.numOrden, "123456789012");
  EXPECT_EQ(e.numControl, "C-17");

  const printing::ContextoDeclaracion o = printing::CargaContexto(*db_, otra);
  EXPECT_EQ(o.Casilla(300), "88");
  EXPECT_EQ(o.numOrden, "");
  EXPECT_EQ(o.numControl, "C-18");
}

TEST_F(ContextoDeclaracion, PaymentByChequeFromTheHeaderAndTheBanksName) {
  // Any row the fixture brought under this number goes first, so the look-up can find only the one
  // inserted next.
  db_->Execute("DELETE FROM PARAM WHERE Numero = '004'");
  // The name stands after 37 filler characters. Neither the blanks around it nor the text that
  // follows may reach nombreBanco.
  db_->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', '09', ?)",
               {std::string(37, '.') + "  BCO NUEVO   resto"});
  struct Caso {
    jet::Value banco;
    jet::Value cheque;
    bool porCheque;
    const char* numero;
    const char* nombre;
  };
  // The bank code decides: when it is blank, empty or null the payment is in cash, and the cheque
  // number 55 in the header is dropped as well.
  const Caso casos[] = {
      {"09", "000123", true, "000123", "BCO NUEVO"},
      {"07", "55", true, "55", ""},          // a bank without its code row: no name
      {"09", jet::Value(), true, "", "BCO NUEVO"},  // no cheque number: printed blank
      {" ", "55", false, "", ""},            // a single blank: cash
      {jet::Value(), "55", false, "", ""},
      {"", "55", false, "", ""},
  };
  // Each case gets a copy number of its own, so the headers of earlier cases stay in the table
  // without being read.
  int correl = 1;
  for (const Caso& k : casos) {
    const auto clave = ClaveDeclaracion::Enviada("20100066603", "2009", "0917", std::to_string(correl++));
    testutils::InsertaFilas(*db_, "HCAB", clave, 1, 1, {{"BCOLIBRAD", k.banco}, {"NROCHEQUE", k.cheque}});
    const printing::ContextoDeclaracion c = printing::CargaContexto(*db_, clave);
    SCOPED_TRACE(k.banco.toText());
    EXPECT_EQ(c.PagoCheque(), k.porCheque);
    EXPECT_EQ(c.numCheque, k.numero);
    EXPECT_EQ(c.nombreBanco, k.nombre);
  }
  // A working declaration reads its own header; without one it is paid in cash.
  const auto trabajo = ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");
  EXPECT_FALSE(printing::CargaContexto(*db_, trabajo).PagoCheque());
  testutils::InsertaFilas(*db_, "CAB", trabajo, 1, 1, {{"BCOLIBRAD", "09"}, {"NROCHEQUE", "7"}});
  const printing::ContextoDeclaracion t = printing::CargaContexto(*db_, trabajo);
  EXPECT_EQ(t.codigoBanco, "09");
  EXPECT_EQ(t.numCheque, "7");
}

TEST_F(ContextoDeclaracion, DonationsWhenDeclaredAndTheAddresssLocation) {
  // 030 and 031 get one row each below and 001 stays empty, so the last part of the location finds
  // no name.
  db_->Execute("DELETE FROM PARAM WHERE Numero IN ('030', '031', '001')");
  db_->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('030', '16', 'LORETO')");
  db_->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('031', '1601', ?)",
               {"MAYNAS Y UNA PROVINCIA DE NOMBRE LARGO"});
  const auto enviada = ClaveDeclaracion::Enviada("20100066603", "2009", "0917", "4");
  const auto otra = ClaveDeclaracion::Enviada("20100066603", "2009", "0917", "5");
  Casilla(enviada, "819", "1");
  // The location is looked up by the start of this code: 16 gives LORETO and 1601 the province.
  Casilla(enviada, "812", "160101");
  testutils::InsertaFilas(*db_, "HF911DONAC", enviada, 1, 2,
                          {{"FEC_DONACION", vb::Date{2009, 3, 5}}, {"MTO_DONACION", "1500"}});
  // This copy has a donation row, so the empty list expected at the end can come only from its box
  // 819.
  testutils::InsertaFilas(*db_, "HF911DONAC", otra, 7, 1);
  const printing::ContextoDeclaracion c = printing::CargaContexto(*db_, enviada);
  ASSERT_EQ(c.donaciones.size(), 2u);
  EXPECT_EQ(c.donaciones[0].fecha, "05/03/2009");
  EXPECT_EQ(c.donaciones[1].monto, "1500");
  EXPECT_NE(c.donaciones[0].ruc, c.donaciones[1].ruc);
  // The province cut to 25 characters; a district that its table lacks, empty.
  EXPECT_EQ(c.ubicacion, "LORETO - MAYNAS Y UNA PROVINCIA DE - ");
  // Box 819 not "1": the donations are not read.
  Casilla(otra, "819", "2");
  EXPECT_TRUE(printing::CargaContexto(*db_, otra).donaciones.empty());
}

}  // namespace
