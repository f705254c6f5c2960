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

using balance::Pestana;
using ModObjetos::Miembro;

constexpr int kPregunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
constexpr const char* kTitulo = "Declaración Jurada Anual 2009";

// What the commands did, in order: the tab's work and the windows they opened.
struct Bitacora {
  std::vector<std::string> pasos;
  bool conDatos = false;
};

class VentanaPrueba final : public ModObjetos::Ventana {
 public:
  VentanaPrueba(Bitacora& b, std::string nombre) : b_(b), nombre_(std::move(nombre)) {}
  void SetMiembro(std::string_view nombre, const Miembro& valor) override {
    b_.pasos.push_back(nombre_ + "." + std::string(nombre) + "=" + std::get<std::string>(valor));
  }
  void MuestraModal() override { b_.pasos.push_back(nombre_ + " mostrada"); }
  Miembro Lee(std::string_view) const override { return std::string(); }

 private:
  Bitacora& b_;
  std::string nombre_;
};

class comandosBalance : public ::testing::Test {
 protected:
  void SetUp() override {
    ModObjetos::RegistraBalance({[this] { return std::make_unique<VentanaPrueba>(b_, "detalle"); },
                                 [this] { return std::make_unique<VentanaPrueba>(b_, "importa"); }, {}});
    p_.titulo = kTitulo;
    p_.siembra = [this](const std::string& plan) { b_.pasos.push_back("siembra " + plan); };
    p_.restaura = [this](const std::string& plan, const std::string& ruc) {
      b_.pasos.push_back("restaura " + plan + " " + ruc);
    };
    p_.totaliza = [this] { b_.pasos.push_back("totaliza"); };
    p_.refresca = [this] { b_.pasos.push_back("refresca"); };
    p_.conDatos = [this] { return b_.conDatos; };
  }
  void TearDown() override { ResetSharedState(); }

  using Pasos = std::vector<std::string>;
  Bitacora b_;
  Pestana p_;
  testutils::ScriptedModalHost host_;
};

TEST_F(comandosBalance, ChoosingAChartRebuildsTheTableWhateverTheAnswer) {
  const std::string pregunta =
      "El Plan Contable seleccionado NO podrá ser cambiado posteriormente en esta declaración. ¿Confirma el Plan "
      "seleccionado?";
  host_.ExpectExact(pregunta, kTitulo, kPregunta, ui::vbNo);
  EXPECT_FALSE(balance::EligePlan(p_, 0, 2, "20100066603 - EMPRESA DEMOSTRACION S.A.C."));
  EXPECT_EQ(gsPlan, "2");
  EXPECT_EQ(b_.pasos, (Pasos{"siembra 2", "restaura 2 20100066603", "refresca", "totaliza"}));

  b_.pasos.clear();
  host_.ExpectExact(pregunta, kTitulo, kPregunta, ui::vbYes);
  EXPECT_TRUE(balance::EligePlan(p_, 0, 1, "20100066603"));
  EXPECT_EQ(gsPlan, "1");
  EXPECT_EQ(b_.pasos, (Pasos{"siembra 1", "restaura 1 20100066603", "refresca", "totaliza"}));

  // An opened declaration keeps its chart: setting its option does nothing.
  b_.pasos.clear();
  EXPECT_FALSE(balance::EligePlan(p_, 1, 2, "20100066603"));
  EXPECT_EQ(gsPlan, "1");
  EXPECT_TRUE(b_.pasos.empty());
}

TEST_F(comandosBalance, ClearingAsksOnlyWhenThereIsSomethingAndSeedsWithoutStoredAmounts) {
  bool conDatos = true;
  EXPECT_FALSE(balance::Elimina(p_, 0, 1, conDatos));
  EXPECT_TRUE(b_.pasos.empty());
  EXPECT_TRUE(conDatos);

  const std::string pregunta = "¿Confirma que va a eliminar la información ingresada en el balance?\r\n\r\n";
  host_.ExpectExact(pregunta, kTitulo, kPregunta, ui::vbNo);
  EXPECT_FALSE(balance::Elimina(p_, 312, 1, conDatos));
  EXPECT_TRUE(b_.pasos.empty());
  EXPECT_TRUE(conDatos);

  host_.ExpectExact(pregunta, kTitulo, kPregunta, ui::vbYes);
  EXPECT_TRUE(balance::Elimina(p_, 1055, 2, conDatos));
  EXPECT_EQ(b_.pasos, (Pasos{"siembra 2", "totaliza", "refresca"}));
  EXPECT_FALSE(conDatos);
}

TEST_F(comandosBalance, TheDetailNeedsARowAndOpensTheEditorOnIt) {
  host_.ExpectExact("Tiene que seleccionar el registro a modificar.", "Error", ui::vbCritical);
  balance::Detalle(p_, "");
  EXPECT_TRUE(b_.pasos.empty());

  balance::Detalle(p_, "101");
  EXPECT_EQ(b_.pasos, (Pasos{"detalle.sCodigoCuenta=101", "detalle mostrada", "totaliza", "refresca"}));
}

TEST_F(comandosBalance, TheImportAsksOnceTheTableHoldsAmountsOrWasImported) {
  bool conDatos = false;
  balance::Importa(p_, "20100066603", "EMPRESA", conDatos);
  EXPECT_EQ(b_.pasos, (Pasos{"importa.sRuc=20100066603", "importa.sRazonSocial=EMPRESA", "importa mostrada",
                             "refresca", "totaliza"}));
  EXPECT_TRUE(conDatos) << "set whether or not anything was imported";

  // After an import the question comes, even with no amount typed; No opens nothing.
  b_.pasos.clear();
  const std::string pregunta = "La información del balance de comprobación se modificará. ¿Desea procesar el archivo?";
  host_.ExpectExact(pregunta, "Confirmar", kPregunta, ui::vbNo);
  balance::Importa(p_, "20100066603", "EMPRESA", conDatos);
  EXPECT_TRUE(b_.pasos.empty());

  // A typed amount asks too.
  conDatos = false;
  b_.conDatos = true;
  host_.ExpectExact(pregunta, "Confirmar", kPregunta, ui::vbYes);
  balance::Importa(p_, "20100066603", "EMPRESA", conDatos);
  EXPECT_EQ(b_.pasos.size(), 5u);
}

class comandosArchivo : public balance::prueba::BalanceBase {
 protected:
  void SetUp() override {
    BalanceBase::SetUp();
    goBaseDatos = std::move(db_);
  }
};

TEST_F(comandosArchivo, TheExportTellsWhereOrSaysNothingForAnEmptyTable) {
  goBaseDatos->Execute("DELETE FROM TMPF917BALANCE");
  balance::GeneraArchivo("20100066603", "20100066603", kTitulo);  // silent
  EXPECT_FALSE(std::filesystem::exists(gsRutaTmp + "GVX0917_20100066603.txt"));

  goBaseDatos->Execute("INSERT INTO TMPF917BALANCE (codigo, descrip, saldos_ini_d) VALUES ('101', 'Caja', '5')");
  host_.ExpectExact("La declaración se encuentra en el directorio " + gsRutaTmp +
                        " con el nombre: GVX0917_20100066603.txt",
                    kTitulo, ui::vbInformation);
  balance::GeneraArchivo("20100066603", "20100066603", kTitulo);
  EXPECT_TRUE(std::filesystem::exists(gsRutaTmp + "GVX0917_20100066603.txt"));
}

}  // namespace
