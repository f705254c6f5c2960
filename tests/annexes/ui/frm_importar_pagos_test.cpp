// The import window: the folder and whether it holds the expected file, the progress it shows,
// and the shared flags it leaves.
#include "frm_importar_pagos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "anexos_prueba.h"
#include "avisos_prueba.h"
#include "zip_fixture.h"

namespace anexos {
namespace {

namespace fs = std::filesystem;
using Fin = ImportaPagos::Fin;
using prueba::kRuc;

// Fixture for driving the import window directly, without a dispatcher. The RUC is set before each
// test builds its window, and the tests write their archives into the base's temporary folder, so
// a file is found only if the test put it there.
class FrmImportarPagosTest : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    gsRuc = kRuc;
  }
  // Copies the names in row order, so comparing the result with a vector checks the count, the
  // order and the spelling shown.
  static std::vector<std::string> Lista(const FrmImportarPagos& w) {
    std::vector<std::string> nombres;
    for (int i = 0; i < w.flListaFiles->count(); ++i) nombres.push_back(w.flListaFiles->item(i)->text().toStdString());
    return nombres;
  }
};

TEST_F(FrmImportarPagosTest, TheFileListShowsTheExpectedArchiveWhenTheFolderHoldsIt) {
  FrmImportarPagos w(ImportacionItan(), {});
  EXPECT_EQ(w.windowTitle().toStdString(), "Importar Pagos del ITAN");
  EXPECT_EQ(w.NombreEsperado(), "591779899929029_ITAN.ZIP");
  EXPECT_FALSE(w.cmdCarpeta->Visible()) << "no chooser given: the folder is typed";
  std::ofstream(carpeta_ / "591779899929029_PC.ZIP") << "x";  // the other import's file
  w.SetCarpeta(carpeta_);
  EXPECT_TRUE(Lista(w).empty());
  std::ofstream(carpeta_ / "591779899929029_itan.zip") << "x";
  // The archive was written after SetCarpeta had listed the folder, so setting the text is what
  // makes the list read it again. The match ignores case, _itan.zip against the expected
  // _ITAN.ZIP, and the row keeps the name as it is on disk.
  w.DirList->SetText(carpeta_.string() + "/");
  EXPECT_EQ(Lista(w), std::vector<std::string>{"591779899929029_itan.zip"});
  w.DirList->SetText((carpeta_ / "no-existe").string());
  EXPECT_TRUE(Lista(w).empty()) << "a folder that cannot be read lists nothing";
}

TEST_F(FrmImportarPagosTest, AGivenFolderChooserStartsAtTheFolderShownAndSetsTheOneChosen) {
  fs::path inicial;
  Entorno entorno = prueba::ConAvisos();
  entorno.eligeCarpeta = [&](const fs::path& desde) -> std::optional<fs::path> {
    inicial = desde;
    return carpeta_;
  };
  FrmImportarPagos w(ImportacionPagosACuenta(), entorno);
  ASSERT_TRUE(w.cmdCarpeta->Visible());
  // Taken before the click, because the click replaces the text with the chosen folder.
  const std::string antes = w.DirList->Text();
  w.cmdCarpeta->click();
  EXPECT_EQ(inicial, antes);
  EXPECT_EQ(w.DirList->Text(), carpeta_.string());
}

TEST_F(FrmImportarPagosTest, ProgressAndSharedFlagsFollowHowTheImportEnded) {
  FrmImportarPagos w(ImportacionPagosACuenta(), prueba::ConAvisos());
  w.SetCarpeta(carpeta_);
  EXPECT_FALSE(w.Frame3->Visible());
  const fs::path archivo = carpeta_ / w.NombreEsperado();

  // A nonzero start value, so that the 0 expected below shows the run itself reset it.
  giOpcionMenu = 3;
  // The name is right and the content is not a zip, so the run gets past the search for the file
  // and stops at extraction. Caption and bar stay at the step that failed, with the bar at 1,
  // while the button is enabled again for another try.
  std::ofstream(archivo) << "no es un archivo comprimido";
  host_.Expect("¡Ha ocurrido un error al descomprimir.");
  EXPECT_EQ(w.CmdGrabar_Click(), Fin::ErrorExtraccion);
  EXPECT_EQ(giOpcionMenu, 0);
  EXPECT_FALSE(gbImportado);
  EXPECT_TRUE(w.Frame3->Visible());
  EXPECT_EQ(w.lblbar1->Caption(), "Verificando y descomprimiendo archivo zip");
  EXPECT_EQ(w.pbar1->value(), 1);
  EXPECT_TRUE(w.CmdGrabar->Enabled());

  // Replaces the bad archive under the same name, with one data row in an entry whose name
  // NombreDatos derives from the archive's. Success clears both captions and returns the bar to 0.
  testutils::WriteZip(archivo, {{NombreDatos(w.NombreEsperado()), "200901|1|||||0|\r\n"}});
  host_.Expect("La importación ha terminado satisfactoriamente");
  EXPECT_EQ(w.CmdGrabar_Click(), Fin::Importado);
  EXPECT_TRUE(gbImportado);
  EXPECT_EQ(w.lblbar1->Caption(), "");
  EXPECT_EQ(w.Frame3->Caption(), "");
  EXPECT_EQ(w.pbar1->value(), 0);

  // With no archive the run ends before touching earlier results: the flag stays true and the
  // single row from the previous run is still counted.
  fs::remove(archivo);
  host_.Expect("No se ha encontrado el archivo de información");
  EXPECT_EQ(w.CmdGrabar_Click(), Fin::SinArchivo);
  EXPECT_TRUE(gbImportado) << "the rows the earlier import stored are still there";
  EXPECT_EQ(Filas("4").size(), 1u);
}

}  // namespace
}  // namespace anexos
