// What the older preview's tests share: the updated family fixture open as goBaseDatos, a user
// for the spool rows and the report folder gsRutaRpt.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "family_fixture.h"
#include "shared_state.h"

namespace printing {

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
