// The text imports' window offscreen, opened as the program opens it: the counterparties' import
// from a box's list ("&Importar"), the partners' import by its key; captions, the file shown
// in the folder, the counts after a run, the report shown when a line was rejected or updated,
// the success message otherwise, and the labels kept until the next run's first line.
#include <gtest/gtest.h>

#include <QListWidget>

#include "entrada_prueba.h"
#include "frm_importar_texto.h"
#include "frm_lista_detalle.h"
#include "importa_prueba.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::kRuc;

// The report viewer: which files it was asked to show.
class VisorVisto final : public ModObjetos::VisorReporte {
 public:
  // The vector belongs to the fixture, because each viewer is made by the registered factory and
  // its records must still be readable after it is gone.
  explicit VisorVisto(std::vector<std::string>& vistos) : vistos_(vistos) {}
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override {
    if (nombre == "sRut") archivo_ = std::get<std::string>(valor);
  }
  // Records the file name and returns at once, so no modal loop holds up the test. The name must
  // have been set through sRut beforehand, otherwise an empty string is recorded.
  void MuestraModal() override { vistos_.push_back(archivo_); }
  ModObjetos::Miembro Lee(std::string_view) const override { return std::string(); }
  void pDesencripta(std::string_view, std::string_view) override {}

 private:
  std::vector<std::string>& vistos_;
  std::string archivo_;
};

class FrmImportar : public prueba::BaseImportacion {
 protected:
  void SetUp() override {
    BaseImportacion::SetUp();
    gsCarpetaImportacion = carpeta_.string();
    ModObjetos::RegistraVisor([this] { return std::make_unique<VisorVisto>(vistos_); });
  }
  void TearDown() override {
    // Comes before the base teardown because the registered viewer factory captures this fixture.
    ModObjetos::QuitaRegistros();
    BaseImportacion::TearDown();
  }
  // The windows run by `guion`, with the program's report writer.
  void Registra(std::function<void(QDialog&)> guion) {
    // One script serves every window opened during the test, so a script that meets more than one
    // kind must tell them apart by type. The report writer has to be in place before the
    // environment is registered.
    Entorno e = prueba::Guion(std::move(guion));
    e.abreReporte = prueba::EscritorDelPrograma();
    RegistraAnexos(e);
  }
  static std::vector<std::string> Etiquetas(const FrmImportarTexto& f) {
    return {f.lblTransferidos->text().toStdString(), f.lblModificados->text().toStdString(),
            f.lblRechazados->text().toStdString()};
  }
  std::vector<std::string> vistos_;
};

TEST_F(FrmImportar, TheBoxListsImportCountsAndShowsTheReportThenTheRows) {
  // The first two lines are stored and the third, whose second field is just 1, is rejected: 20000
  // + 500 gives the 20,500 the list shows, with counts of 2 added and 1 rejected.
  Archivo(ImportacionContrapartes(), {"6|20130000011|0||||ACME|20000|", "99|||||||500|", "6|1|0||||X|20000|"});
  int importaciones = 0;
  Registra([&](QDialog& d) {
    // The script is entered twice, nested: the list's click opens the import window, which runs
    // the part below and closes before the click returns. Only then can the list's total be
    // checked.
    if (auto* l = dynamic_cast<FrmListaDetalle*>(&d)) {
      l->cmdImportar->click();
      EXPECT_EQ(l->total->Text(), "20,500");  // read again after the import
      l->cmdAccion[3]->click();
      return;
    }
    auto& f = dynamic_cast<FrmImportarTexto&>(d);
    // The checks below run only if the import window opens; the count, compared after the
    // dispatcher returns, proves that it did, and just once.
    ++importaciones;
    EXPECT_EQ(f.objectName(), "frmImportarCasEF");
    EXPECT_EQ(f.windowTitle().toStdString(), "Importar Detalle de Casilla 404");
    EXPECT_EQ(f.HelpContextID, 1038);
    EXPECT_EQ(f.DirDirectorio->fileList->count(), 1);
    EXPECT_FALSE(f.DirDirectorio->fileList->isEnabled());
    EXPECT_EQ(Etiquetas(f), (std::vector<std::string>{"0          Registros Transferidos",
                                                      "0          Registros Modificados",
                                                      "0          Registros Rechazados"}));
    f.cmdTransferir->click();
    EXPECT_EQ(Etiquetas(f), (std::vector<std::string>{"2  Registros Adicionados.", "0  Registros Modificados.",
                                                      "1  Registros Rechazados."}));
    ASSERT_EQ(vistos_.size(), 1u);
    f.cmCancelar->click();
  });
  ModObjetos::AbreDetalle(kRuc, 1, "frasiscasillasef", "", "", false, "",
                          {std::string("404"), std::string("Ingrese el Detalle : ")});
  EXPECT_EQ(importaciones, 1);
  // The viewer is given a name that resolves under gsRutaRpt, and the report is still on disk
  // after both windows have closed.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(gsRutaRpt) / vistos_.at(0)));
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909CASEF WHERE casilla = '404'").toInt(), 2);
}

TEST_F(FrmImportar, OnlyNewLinesEndWithTheSuccessMessageAndNoFileWithItsOwn) {
  Registra([&](QDialog& d) {
    auto& f = dynamic_cast<FrmImportarTexto&>(d);
    host_.ExpectExact("En el directorio no existen archivos a importar.", "Importar Detalle de Casilla 301",
                      ui::vbCritical);
    // The handler is called directly here because a click would discard the result that tells how
    // the run ended.
    EXPECT_EQ(f.cmdTransferir_Click().fin, ImportaTexto::Fin::SinArchivo);
    Archivo(ImportacionContrapartes(), {"6|20130000011|0||||ACME|20000|"}, Contexto("301"));
    // The file was created while the window was already open, so the folder list has to be read
    // again before the transfer.
    f.DirDirectorio->Refresh();
    host_.ExpectExact("Carga satisfactoria.", "Mensaje", ui::vbExclamation);
    f.cmdTransferir->click();
    EXPECT_TRUE(vistos_.empty());
    f.cmCancelar->click();
  });
  ModObjetos::AbreDetalle(kRuc, 1, "frasiscasillasefimp", "", "", false, "", {std::string("301")});
  // One spool entry after two attempts: the run without a file leaves none, and the successful one
  // leaves its entry although the viewer was never shown.
  EXPECT_EQ(Spool("RPJ041"), 1);
}

TEST_F(FrmImportar, PartnersAddedSilentlyThenUpdatedWithTheReport) {
  Archivo(ImportacionSocios(), {"02|6|20130000011|ACME SA|||60|01/01/2005|", "1|1|12345678|PEREZ|01/01/1970||40|01/01/2005|"});
  Registra([&](QDialog& d) {
    auto& f = dynamic_cast<FrmImportarTexto&>(d);
    EXPECT_EQ(f.windowTitle().toStdString(), "Importar Detalle de Socios");
    EXPECT_EQ(f.HelpContextID, 1048);
    f.cmdTransferir->click();  // no message
    EXPECT_EQ(Etiquetas(f), (std::vector<std::string>{"2  Registros Adicionados.", "0  Registros Modificados.",
                                                      "0  Registros Rechazados."}));
    EXPECT_TRUE(vistos_.empty());
    EXPECT_EQ(std::get<std::string>(f.Lee("sRegActuales")), "2");
    // The same file again: both lines now meet the rows stored by the first run, so the counts
    // turn from 2 added to 2 modified and the report is shown. The table still holds 2 rows at the
    // end.
    f.cmdTransferir->click();
    EXPECT_EQ(Etiquetas(f), (std::vector<std::string>{"0  Registros Adicionados.", "2  Registros Modificados.",
                                                      "0  Registros Rechazados."}));
    EXPECT_EQ(vistos_.size(), 1u);
    f.cmCancelar->click();
  });
  ModObjetos::AbreDetalle(kRuc, 1, "frmImportarSocios", "", "", false, "", {std::string("0")});
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909SOCIOS").toInt(), 2);
  // Both runs are spooled, including the first, which showed no report.
  EXPECT_EQ(Spool("RPJ042"), 2);
}

}  // namespace
}  // namespace anexos
