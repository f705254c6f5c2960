/*
 * Checks two operations on a stored declaration: marking its header when the tax on screen no
 * longer matches the stored one, and deleting its rows when it was never saved. Each test inserts
 * rows with the fixture's helpers, calls one operation with a key, then reads the tables back.
 * Rows of a second taxpayer show that the key limits what is touched.
 */
#include "salida_formulario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "family_fixture.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "scripted_modal_host.h"

namespace {

using esquema::ClaveDeclaracion;
using namespace declaracion;

constexpr const char* kRuc = "20100066603";
constexpr const char* kOtro = "20000000010";

// A family database with stored declarations of two taxpayers.
class SalidaFormulario : public ::testing::Test {
 protected:
  void SetUp() override { db = fx.Open(); }

  void Cabecera(const std::string& ruc, const std::string& cNumero, int estado = 1) {
    // ESTADO comes before cNumero here, the reverse of the parameters, so the value list swaps
    // them too.
    db->Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ESTADO, cNumero) VALUES (6, ?, '2009', "
                "'0917', ?, ?)",
                {ruc, estado, cNumero});
  }
  void Casilla(const std::string& ruc, const std::string& casilla, const std::string& valor) {
    db->Execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, i_valor, idcasilla, cNumero) "
                "VALUES (6, ?, '2009', '0917', ?, ?, '01', '000000')",
                {ruc, casilla, valor});
  }
  void Acta(const std::string& ruc, const std::string& periodo) {
    db->Execute("INSERT INTO ACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, PER_PAG, saluti, TIPO_ASIST) VALUES (6, ?, "
                "'2009', '0917', ?, '100', '4')",
                {ruc, periodo});
  }
  // A table name cannot be a bound parameter, so it is joined into the text; only the taxpayer is
  // bound.
  long Filas(const std::string& tabla, const std::string& ruc) {
    return db->OpenSnapshot("SELECT * FROM " + tabla + " WHERE DOC_ID_D = ?", {ruc}).RecordCount();
  }
  // The header's estado and cNumero, and the control code computed again over the stored row.
  struct Estado {
    long estado;
    std::string cNumero;
    std::string calculado;
  };
  // Reads the first matching row without testing for one, so the header must have been inserted
  // before.
  Estado Cab(const std::string& ruc) {
    jet::Recordset rs = db->OpenDynaset("CAB", "DOC_ID_D = ?", {ruc});
    return {static_cast<long>(rs["ESTADO"].toInt()), rs["cNumero"].toText(), ModFuncionesGenerales::CalculaCNumero(rs, 5)};
  }

  testutils::FamilyFixture fx;
  testutils::ScriptedModalHost host;
  std::unique_ptr<jet::Database> db;
  // Must name the same period and form as the literals in the helpers' INSERTs, or the operations
  // would find no rows.
  ClaveDeclaracion clave = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
};

TEST_F(SalidaFormulario, AHeaderIsMarkedOnlyWhenTheTaxOnScreenDiffersFromTheStoredOne) {
  Cabecera(kRuc, "123456");
  Casilla(kRuc, "113", "1000");
  // "1,000" and the stored "1000" are the same amount: separators alone mark nothing.
  EXPECT_FALSE(MarcaImpuestoCambiado(*db, clave, "1,000"));
  EXPECT_EQ(Cab(kRuc).estado, 1);
  EXPECT_EQ(Cab(kRuc).cNumero, "123456");

  EXPECT_TRUE(MarcaImpuestoCambiado(*db, clave, "1,200"));
  const Estado e = Cab(kRuc);
  EXPECT_EQ(e.estado, kEstadoInconsistente);
  EXPECT_EQ(e.cNumero, e.calculado);
  // Without this check, a header left untouched could pass if its old number happened to match the
  // computed one.
  EXPECT_NE(e.cNumero, "123456");
}

TEST_F(SalidaFormulario, ATaxWithoutAStoredRowCountsAsEmpty) {
  Cabecera(kRuc, "123456");
  EXPECT_FALSE(MarcaImpuestoCambiado(*db, clave, ""));
  // With no row for box 113 a blank is equal but "0" is a change, so zero and blank are distinct
  // here.
  EXPECT_TRUE(MarcaImpuestoCambiado(*db, clave, "0"));
  // Without a header there is nothing to mark.
  EXPECT_FALSE(MarcaImpuestoCambiado(*db, ClaveDeclaracion::Trabajo(kOtro, "2009", "0917"), "5"));
  EXPECT_EQ(Filas("CAB", kOtro), 0);
}

TEST_F(SalidaFormulario, ANeverSavedDeclarationIsDeletedFromItsThreeTablesOnly) {
  // The number "0" is what makes the declaration count as never saved; the next test uses "654321"
  // and nothing is deleted.
  Cabecera(kRuc, "0");
  Casilla(kRuc, "128", "(700)");
  Acta(kRuc, "200903");
  Cabecera(kOtro, "0");
  Casilla(kOtro, "128", "(5)");
  Acta(kOtro, "200901");
  EXPECT_TRUE(BorraNuncaGrabada(*db, clave));
  for (const char* t : {"CAB", "DET", "ACTA"}) {
    EXPECT_EQ(Filas(t, kRuc), 0) << t;
    EXPECT_EQ(Filas(t, kOtro), 1) << t << ": another taxpayer's declaration stays";
  }
}

TEST_F(SalidaFormulario, ASavedDeclarationOrNoHeaderDeletesNothing) {
  Cabecera(kRuc, "654321");
  Casilla(kRuc, "100", "5");
  EXPECT_FALSE(BorraNuncaGrabada(*db, clave));
  EXPECT_FALSE(BorraNuncaGrabada(*db, ClaveDeclaracion::Trabajo("", "2009", "0917")));
  EXPECT_EQ(Filas("CAB", kRuc), 1);
  EXPECT_EQ(Filas("DET", kRuc), 1);
}

TEST_F(SalidaFormulario, AFailingDeleteLeavesEveryTableAsItWas) {
  Cabecera(kRuc, "0");
  Casilla(kRuc, "128", "(700)");
  Acta(kRuc, "200903");
  // The trigger fires per row, so the ACTA row above is needed for the delete to fail. CAB and DET
  // must then keep their rows too, whatever the order of the deletes.
  db->Execute("CREATE TRIGGER rehusa BEFORE DELETE ON ACTA BEGIN SELECT RAISE(ABORT, 'rehusada'); END");
  EXPECT_THROW(BorraNuncaGrabada(*db, clave), jet::Error);
  for (const char* t : {"CAB", "DET", "ACTA"}) EXPECT_EQ(Filas(t, kRuc), 1) << t;
}

}  // namespace
