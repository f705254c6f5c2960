// The family stand-in's files: the settings (which hold the workgroup password), the workgroup
// file, the database (taxpayer data), the list of tables to send and the folders of working files and reports are their
// owner's only, whatever the umask.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "familia.h"
#include "first_write.h"
#include "jet_fixture.h"

namespace {

TEST(FamiliaTest, FilesWithASecretOrTaxpayerDataAreTheirOwnersOnly) {
  jet::test::TempFolder carpeta;
  familia::Instalacion inst;
  inst.carpeta = carpeta / "GVX";
  inst.configuracion = carpeta / "config" / "DC000.INI";
  const mode_t umask = ::umask(0);
  const std::string error = familia::Instala(inst, DC917_ENV917);
  ::umask(umask);
  ASSERT_EQ(error, "");
  for (const auto& archivo :
       {inst.configuracion, inst.carpeta / "DC000.MDW", inst.carpeta / "DC000.MDB", inst.carpeta / "TMP" / "env917.txt"})
    EXPECT_EQ(testutils::Permissions(archivo), 0600) << archivo;
  // The folders of the working files and the reports too.
  for (const char* carpetaDatos : {"TMP", "RPT"})
    EXPECT_EQ(testutils::Permissions(inst.carpeta / carpetaDatos), 0700) << carpetaDatos;
}

}  // namespace
