// What the older preview's tests share: the updated family fixture open as goBaseDatos, a user
// for the spool rows and the report folder gsRutaRpt.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "family_fixture.h"
#include "shared_state.h"
#include "v_previa.h"

namespace printing {

// The window's public members for the declaration of `ruc`, 2009, 0917 (a sent copy when
// `correl` is given), under the report code RPV917.
inline void PonDeclaracion(VPrevia& v, const std::string& ruc, const std::string& correl) {
  v.sRuc = ruc;
  v.sPeriodo = "2009";
  v.sFormulario = "0917";
  v.bHistorico = !correl.empty();
  v.sCorrel = correl;
  v.sCodReporte = "RPV917";
}

class FamiliaPrevia : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    goBaseDatos = fx_.Open();
    gsUsuario = "USUARIO1";
    gsRutaRpt = (fx_.systemFolder() / "RPT").string();
    std::filesystem::create_directories(gsRutaRpt);
  }
  void TearDown() override { ResetSharedState(); }

  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
};

}  // namespace printing
