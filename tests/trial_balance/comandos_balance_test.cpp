/*
 * Runs the export command on the database held in the global goBaseDatos and checks what the user
 * is told: nothing for an empty table, one message naming the folder and the file once a row
 * exists. The fixture hands its own database over to that global, so the test works through it.
 */
#include "comandos_balance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "balance_prueba.h"
#include "mod_objetos.h"
#include "modal_host.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

constexpr const char* kTitulo = "Declaración Jurada Anual 2009";

class ComandosArchivo : public balance::prueba::BalanceBase {
 protected:
  void SetUp() override {
    BalanceBase::SetUp();
    // The move leaves db_ null, so the helpers of BalanceBase that read through it (Tabla, Fila,
    // Filas) cannot be used in this fixture.
    goBaseDatos = std::move(db_);
  }
};

TEST_F(ComandosArchivo, TheExportTellsWhereOrSaysNothingForAnEmptyTable) {
  goBaseDatos->Execute("DELETE FROM TMPF917BALANCE");
  balance::GeneraArchivo("20100066603", "20100066603", kTitulo, balance::prueba::Declaracion());  // silent
  EXPECT_FALSE(std::filesystem::exists(gsRutaTmp + "GVX0917_20100066603.txt"));

  balance::prueba::FilaBalance(*goBaseDatos, {{"codigo", "101"}, {"descrip", "Caja"}, {"saldos_ini_d", "5"}});
  host_.ExpectExact("La declaración se encuentra en el directorio " + gsRutaTmp +
                        " con el nombre: GVX0917_20100066603.txt",
                    kTitulo, ui::vbInformation);
  balance::GeneraArchivo("20100066603", "20100066603", kTitulo, balance::prueba::Declaracion());
  EXPECT_TRUE(std::filesystem::exists(gsRutaTmp + "GVX0917_20100066603.txt"));
}

}  // namespace
