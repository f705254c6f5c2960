#include <gtest/gtest.h>
#include <sqlite3.h>

#include "family_fixture.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using ModFuncionesGenerales::AbreBaseDatos;
using ModFuncionesGenerales::LeeClave;
using ModFuncionesGenerales::LeeIni;

class AbreBaseDatosTest : public ::testing::Test {
 protected:
  void Settings(const std::string& extra) {
    const std::string sys = family_.systemFolder().string();
    family_.WriteSettings("[Options]\nSysPath=" + sys + "/\nDBPath=" + sys + "/\n" + extra +
                          "WorkgroupUser=" + testutils::FamilyFixture::kUser + "\n");
  }
  testutils::FamilyFixture family_;
  testutils::ScriptedModalHost host_;
};

TEST_F(AbreBaseDatosTest, OpensWithTheFamilyAccountAndRecordsTheWorkgroup) {
  Settings(std::string("DBName=DC000.MDB\nWorkgroupPassword=") + testutils::FamilyFixture::kPassword + "\n");
  LeeIni();
  ASSERT_TRUE(AbreBaseDatos());
  ASSERT_TRUE(goBaseDatos);
  EXPECT_FALSE(goBaseDatos->Lookup("SELECT NOMBRE FROM CONT").isNull());
  EXPECT_EQ(LeeClave("SystemDB"), family_.systemFolder().string() + "/DC000.MDW");
}

TEST_F(AbreBaseDatosTest, FailuresShowTheConnectionMessage) {
  struct Case {
    const char* name;
    std::string settings;
    std::string text;
  };
  const std::string db = (family_.systemFolder() / "DC000.MDB").string();
  const std::string ok = std::string("WorkgroupPassword=") + testutils::FamilyFixture::kPassword + "\n";
  const std::vector<Case> cases = {
      {"no database name", ok, "No se pudo encontrar el archivo '" + family_.systemFolder().string() + "/'.\n 3024"},
      {"missing file", "DBName=NOHAY.MDB\n" + ok,
       "No se pudo encontrar el archivo '" + family_.systemFolder().string() + "/NOHAY.MDB'.\n 3024"},
      {"wrong password", "DBName=DC000.MDB\nWorkgroupPassword=otra\n",
       "No es un nombre de cuenta o una contraseña válidos.\n 3029"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings(c.settings);
    LeeIni();
    host_.ExpectExact(c.text, "Error de Conección", ui::vbOKOnly);
    EXPECT_FALSE(AbreBaseDatos());
    EXPECT_FALSE(goBaseDatos);
    // The workgroup is recorded before the database is opened, also when opening fails.
    EXPECT_EQ(LeeClave("SystemDB"), family_.systemFolder().string() + "/DC000.MDW");
  }
}

TEST_F(AbreBaseDatosTest, ALockedDatabaseIsReportedWithItsNumberFirst) {
  Settings(std::string("DBName=DC000.MDB\nWorkgroupPassword=") + testutils::FamilyFixture::kPassword + "\n");
  LeeIni();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(family_.databaseFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  ModFuncionesGenerales::giEsperaBloqueoMs = 0;
  host_.ExpectExact(" 3051- Base esta bloqueda", "Error de Conección", ui::vbOKOnly);
  EXPECT_FALSE(AbreBaseDatos());
  ModFuncionesGenerales::giEsperaBloqueoMs = 2000;
  sqlite3_close(other);
}

}  // namespace
