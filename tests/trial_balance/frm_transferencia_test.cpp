/*
 * Drives the import window through choosing a folder, importing, stopping halfway and closing. The
 * folder dialog is replaced by a function that answers elegida_ and notes each starting folder in
 * inicios_, while host_ takes the messages. A test puts the import file in carpeta_, opens the
 * window with Abre, points it there with Elige and clicks cmdTransferir, then reads the captions
 * and the table.
 */
#include "frm_transferencia.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "balance_prueba.h"
#include "database.h"
#include "modal_host.h"

namespace {

using namespace balance::prueba;

class FrmTransferenciaTest : public BalanceBase {
 protected:
  void SetUp() override {
    BalanceBase::SetUp();
    gsPlan = "1";
    carpeta_ = family_.root() / "datos";
    std::filesystem::create_directories(carpeta_);
    // elegida_ is empty until Elige fills it, and an empty answer stands for a cancelled dialog.
    ui::SetFolderDialog([this](QWidget*, const std::string& inicio) {
      inicios_.push_back(inicio);
      return elegida_;
    });
  }
  // The installed function holds a pointer to this fixture, so it has to be taken out before the
  // fixture is destroyed.
  void TearDown() override { ui::SetFolderDialog({}); }

  std::unique_ptr<frmTransferencia> Abre() {
    auto f = std::make_unique<frmTransferencia>(*db_, Declaracion());
    f->SetContribuyente(kRuc, "COMERCIAL PEÑA S.A.C.");
    f->reloj = [] { return vb::Date{2010, 3, 4, 13, 5, 6}; };
    f->show();
    QApplication::processEvents();
    return f;
  }
  // Chooses the test's folder through the folder dialog.
  void Elige(frmTransferencia& f) {
    // Set before the click, because the dialog function returns it while the click is being
    // handled.
    elegida_ = carpeta_.string();
    f.DirDirectorio->browseButton->click();
  }

  std::filesystem::path carpeta_;
  std::string elegida_;
  std::vector<std::string> inicios_;
};

TEST_F(FrmTransferenciaTest, TheFolderStartsAtHomeThenWhereTheUserLastChose) {
  auto f = Abre();
  EXPECT_EQ(f->windowTitle(), "Importar");
  EXPECT_EQ(f->DirDirectorio->Folder(), QDir::homePath().toStdString());
  EXPECT_EQ(f->lblTransferidos->Caption(), "0          Registros Transferidos");
  EXPECT_EQ(f->lblRechazados->Caption(), "0          Registros Rechazados");

  // A cancelled dialog changes nothing.
  f->DirDirectorio->browseButton->click();
  EXPECT_EQ(inicios_, std::vector{QDir::homePath().toStdString()});
  EXPECT_EQ(f->DirDirectorio->Folder(), QDir::homePath().toStdString());

  Elige(*f);
  EXPECT_EQ(f->DirDirectorio->Folder(), carpeta_.string());
  EXPECT_EQ(f->DirDirectorio->fileList->count(), 0) << "the file is not there yet";
  // The first window is destroyed here, so the folder the next one opens on must have been kept
  // outside the window.
  f.reset();

  // The extension is in lower case, unlike kArchivo; the list finds the file all the same and
  // shows its name as it is on disk.
  EscribeBytes(carpeta_ / "0917201000666032009.txt", "101|1||||||\r\n");
  auto g = Abre();
  EXPECT_EQ(g->DirDirectorio->Folder(), carpeta_.string());
  ASSERT_EQ(g->DirDirectorio->fileList->count(), 1);
  EXPECT_EQ(g->DirDirectorio->fileList->item(0)->text(), "0917201000666032009.txt");
  EXPECT_FALSE(g->DirDirectorio->fileList->isEnabled());
}

TEST_F(FrmTransferenciaTest, AceptarImportsCountsAndTells) {
  EscribeBytes(carpeta_ / kArchivo, LeeBytes(Fixture("tres_cuentas.txt")));
  auto f = Abre();
  Elige(*f);
  // The message comes up inside the click below, so it has to be expected beforehand.
  host_.ExpectExact("La importación fue satisfactoria.", "Importar", ui::vbExclamation);
  f->cmdTransferir->click();
  EXPECT_EQ(f->lblTransferidos->Caption(), "3 Transferidos");
  EXPECT_EQ(f->lblRechazados->Caption(), "0 Rechazados");
  EXPECT_EQ(f->sArcErr, (family_.systemFolder() / "RPT" / "0917201000666032009.Err").string());
  EXPECT_TRUE(f->cmdTransferir->Enabled());
  EXPECT_TRUE(f->isVisible()) << "the window stays open for another import";
  // 1000 + 500 - 200 leaves a debtor balance of 1300, and the transfers of 50 and 30 bring it to
  // 1320.
  EXPECT_EQ(Fila("101")["cuenta_bal_a"], "1320");

  // Rejected lines: the counts, and the message naming both files.
  EscribeBytes(carpeta_ / kArchivo, LeeBytes(Fixture("con_errores.txt")));
  // The window still has the folder chosen above, so the second import reads the file just
  // replaced without another Elige.
  host_.Expect("tiene errores. Verifique los errores en: " + f->sArcErr);
  f->cmdTransferir->click();
  EXPECT_EQ(f->lblTransferidos->Caption(), "3 Transferidos");
  EXPECT_EQ(f->lblRechazados->Caption(), "13 Rechazados");

  // A refused file: the counts go back to their first captions.
  EscribeBytes(carpeta_ / kArchivo, "101|1|2|\r\n");
  // The line has three separators where seven are needed, so the whole file is refused and no line
  // is counted.
  host_.Expect("El archivo de importación no tiene el número de campos correctos");
  f->cmdTransferir->click();
  EXPECT_EQ(f->lblTransferidos->Caption(), "0          Registros Transferidos");
  EXPECT_EQ(f->lblRechazados->Caption(), "0          Registros Rechazados");
}

TEST_F(FrmTransferenciaTest, SalirDuringAnImportStopsItAndChangesNothing) {
  // Earlier amounts are put in the table so that a stopped import has something it could have
  // lost.
  TablaPrevia();
  const auto antes = Tabla();
  EscribeBytes(carpeta_ / kArchivo, LeeBytes(Fixture("tres_cuentas.txt")));
  auto f = Abre();
  Elige(*f);
  // The user's click on Salir waits in the event queue; the import lets it through before a line.
  QMetaObject::invokeMethod(
      f.get(), [&f] { f->cmCancelar->click(); }, Qt::QueuedConnection);
  // The queued click is delivered while this one is still running, so the window is already closed
  // when click() returns. No message is expected from a stopped import.
  f->cmdTransferir->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_FALSE(f->Importando());
  EXPECT_EQ(Tabla(), antes);
}

TEST_F(FrmTransferenciaTest, OnlySalirClosesIt) {
  auto f = Abre();
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_TRUE(f->isVisible());
  f->cmCancelar->click();
  EXPECT_FALSE(f->isVisible());
}

}  // namespace
