/*
 * Exercises AbreBaseDatos from the settings file to the open database or the message that explains
 * a failure. Settings writes the family's file, LeeIni takes it in, and AbreBaseDatos then fills
 * the global goBaseDatos and records the workgroup path under SystemDB. That order matters in each
 * test: a changed file counts only after LeeIni runs again, and an expected message is scripted
 * before the call that shows it. The last test stops at LeeIni and looks only at the lock wait it
 * leaves in giEsperaBloqueoMs.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
  // The extra lines land in the [Options] section, just before WorkgroupUser, so a non-empty text
  // must end with a newline or it would run into that key. No SystemDB line is written, so that a
  // value read back later comes from AbreBaseDatos.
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

// In the first two cases the path in the message is DBPath with DBName appended: without a name
// only the folder and its slash remain. The third names a file that exists, so it gets past 3024
// and fails on the account with 3029.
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
  // No wait at all, so that the lock held below is reported at once.
  Settings(std::string("DBName=DC000.MDB\nLockWaitSeconds=0\nWorkgroupPassword=") +
           testutils::FamilyFixture::kPassword + "\n");
  LeeIni();
  EXPECT_EQ(giEsperaBloqueoMs, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(family_.databaseFile().c_str(), &other), SQLITE_OK);
  // In write-ahead logging BEGIN EXCLUSIVE alone still lets other connections read; the exclusive
  // locking mode set before it shuts them out as well.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  host_.ExpectExact(" 3051- Base esta bloqueda", "Error de Conección", ui::vbOKOnly);
  EXPECT_FALSE(AbreBaseDatos());
  // Closing rolls back the open transaction and frees the lock before the fixture is torn down.
  sqlite3_close(other);
}

// A settings file made read-only is not replaced behind its user's back: the program says that
// SystemDB could not be recorded, and opens the database all the same.
TEST_F(AbreBaseDatosTest, AReadOnlySettingsFileIsKeptAndTheUserIsTold) {
  Settings(std::string("DBName=DC000.MDB\nWorkgroupPassword=") + testutils::FamilyFixture::kPassword + "\n");
  ASSERT_EQ(::chmod(family_.settingsFile().c_str(), 0400), 0);
  // Taken after the chmod and before LeeIni, so that a write by either of the two calls under test
  // would show as a different time.
  const auto antes = std::filesystem::last_write_time(family_.settingsFile());
  LeeIni();
  host_.ExpectExact("No se pudo grabar la clave SystemDB en el archivo de configuración " +
                        family_.settingsFile().string() +
                        ": el archivo es de sólo lectura o no tiene permiso para modificarlo.",
                    "Archivo de configuración", ui::vbExclamation);
  EXPECT_TRUE(AbreBaseDatos());
  EXPECT_TRUE(goBaseDatos);
  EXPECT_EQ(LeeClave("SystemDB"), "");
  EXPECT_EQ(std::filesystem::last_write_time(family_.settingsFile()), antes);
  struct stat st {};
  ASSERT_EQ(::stat(family_.settingsFile().c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permission, set-id and sticky ones: the mode
  // must still be exactly the 0400 set above.
  EXPECT_EQ(st.st_mode & 07777, 0400u);
}

// The lock wait is a setting in whole seconds; anything else gives the default.
TEST_F(AbreBaseDatosTest, TheLockWaitComesFromTheSettings) {
  // Blanks around the number are accepted and 3600 is the highest value taken: " 5 " gives 5000 ms
  // and 3600 gives 3600000, while 3601, a negative, a fraction, a word or a number too long for an
  // integer all fall back to the default.
  const std::vector<std::pair<std::string, int>> casos = {
      {"", jet::kDefaultBusyTimeoutMs},         {"LockWaitSeconds=0\n", 0},
      {"LockWaitSeconds= 5 \n", 5000},         {"LockWaitSeconds=3600\n", 3600000},
      {"LockWaitSeconds=3601\n", jet::kDefaultBusyTimeoutMs}, {"LockWaitSeconds=-1\n", jet::kDefaultBusyTimeoutMs},
      {"LockWaitSeconds=2.5\n", jet::kDefaultBusyTimeoutMs},  {"LockWaitSeconds=diez\n", jet::kDefaultBusyTimeoutMs},
      {"LockWaitSeconds=99999999999999999999\n", jet::kDefaultBusyTimeoutMs},
  };
  for (const auto& [linea, ms] : casos) {
    Settings(linea);
    // No case expects -1, so a match below proves that LeeIni set the variable instead of leaving
    // the previous round's value.
    giEsperaBloqueoMs = -1;
    LeeIni();
    EXPECT_EQ(giEsperaBloqueoMs, ms) << linea;
    EXPECT_EQ(ModFuncionesGenerales::LeeEsperaBloqueoMs(), ms) << linea;
  }
  ResetSharedState();
  EXPECT_EQ(giEsperaBloqueoMs, jet::kDefaultBusyTimeoutMs);
}

}  // namespace
