// A family installation with the set-up run over it, opened as the program's shared database,
// and the stored rows a declaration test needs: box rows and headers of working declarations
// and sent copies, and taxpayers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cutilitario.h"
#include "family_fixture.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace prueba {

// The demo taxpayer of the family stand-in, and another one.
inline constexpr const char* kRuc = "20100066603";
inline constexpr const char* kRucOtro = "20512345678";

class BaseDeclaracion : public ::testing::Test {
 protected:
  void SetUp() override {
    goBaseDatos = family_.Open();
    goUtil = std::make_unique<cUtilitario>();
    gsFormulario = "0917";
    gsPeriodo = "2009";
    gsUsuario = "USUARIO1";
  }

  jet::Database& db() { return *goBaseDatos; }

  void Det(const std::string& ruc, const std::string& casilla, const std::string& valor,
           const std::string& periodo = "2009") {
    db().Execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA) "
                 "VALUES (6, ?, ?, '0917', ?, ?, '01')",
                 {ruc, periodo, casilla, valor});
  }
  void Hdet(const std::string& ruc, const std::string& correl, const std::string& casilla, const std::string& valor) {
    db().Execute("INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, I_VALOR, IDCASILLA) "
                 "VALUES (6, ?, '2009', '0917', ?, ?, ?, '01')",
                 {ruc, correl, casilla, valor});
  }
  void Cab(const std::string& ruc, const std::string& cnumero = "123456", const jet::Value& banco = {},
           const std::string& cheque = "") {
    db().Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, BCOLIBRAD, NROCHEQUE, CNUMERO) "
                 "VALUES (6, ?, '2009', '0917', ?, ?, ?)",
                 {ruc, banco, cheque, cnumero});
  }
  void Hcab(const std::string& ruc, const std::string& correl, const jet::Value& norden) {
    db().Execute("INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, NORDEN, CNUMERO) "
                 "VALUES (6, ?, '2009', '0917', ?, ?, '000000')",
                 {ruc, correl, norden});
  }
  void Cont(const std::string& ruc, const std::string& nombre) {
    db().Execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (6, ?, ?, 'USUARIO1')",
                 {ruc, nombre});
  }
  long long Cuenta(const std::string& tabla) { return db().Lookup("SELECT count(*) FROM " + tabla).toInt(); }

  testutils::FamilyFixture family_{testutils::Estado::Actualizada};
  testutils::ScriptedModalHost host_;  // a message no test expects fails it
};

}  // namespace prueba
