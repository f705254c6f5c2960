/*
 * Checks how LeeIni turns the settings file into the shared paths and user name, and how
 * RegistraSystemDB writes one key back. Each test writes its settings through FamilyFixture, calls
 * LeeIni and then looks at the globals or at the file itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "family_fixture.h"
#include "mod_funciones_generales.h"
#include "shared_state.h"

namespace {

// Binary mode keeps every "\r\n" as stored, so the comparison covers line endings too.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(LeeIni, FillsTheSharedStateFromTrimmedValuesAndEntersTheSystemFolder) {
  testutils::FamilyFixture family;
  const std::string sys = family.systemFolder().string();
  // Section and key names match in any case: "[options]" and "syspath" are found.
  family.WriteSettings("[options]\r\nsyspath =   " + sys + "/  \r\nDBPath=" + sys + "/data\r\nDBName= BASE.MDB\r\n" +
                       "SysUser=  JPEREZ \r\n");
  ModFuncionesGenerales::LeeIni();
  EXPECT_EQ(gsRutaSistema, sys + "/");
  EXPECT_EQ(gsRutaTmp, sys + "/TMP/");
  EXPECT_EQ(gsRutaRpt, sys + "/RPT");
  EXPECT_EQ(gsRutaBD, sys + "/data/BASE.MDB");  // a folder without its closing "/" still joins
  EXPECT_EQ(gsUsuario, "JPEREZ");
  EXPECT_EQ(std::filesystem::current_path(), family.systemFolder());
}

TEST(LeeIni, MissingKeysReadEmptyAndLongValuesKeep254Characters) {
  testutils::FamilyFixture family;
  const std::string longName(300, 'U');
  // DBName stands under another section, so it must not be picked up and gsRutaBD stays empty.
  family.WriteSettings("[Options]\nSysUser=" + longName + "\n[Other]\nDBName=NO.MDB\n");
  ModFuncionesGenerales::LeeIni();
  EXPECT_EQ(gsRutaSistema, "");
  EXPECT_EQ(gsRutaTmp, "TMP/");
  EXPECT_EQ(gsRutaBD, "");
  EXPECT_EQ(gsUsuario, std::string(254, 'U'));
}

TEST(LeeIni, SystemDBIsWrittenAndEverythingElseKept) {
  testutils::FamilyFixture family;
  const std::string sys = family.systemFolder().string();
  const std::string before = "; family settings\r\n[Options]\r\nSysPath=" + sys + "\r\nSysMenu=1\r\n\r\n[Otros]\r\nA=1\r\n";
  family.WriteSettings(before);
  ModFuncionesGenerales::LeeIni();
  ASSERT_TRUE(ModFuncionesGenerales::RegistraSystemDB());
  const std::string after = ReadFile(family.settingsFile());
  // The new key goes after the last key of its section and before the blank line, leaving the next
  // section untouched.
  EXPECT_EQ(after, "; family settings\r\n[Options]\r\nSysPath=" + sys + "\r\nSysMenu=1\r\nSystemDB=" + sys +
                       "/DC000.MDW\r\n\r\n[Otros]\r\nA=1\r\n");
  EXPECT_EQ(ModFuncionesGenerales::LeeClave("SystemDB"), sys + "/DC000.MDW");
}

}  // namespace
