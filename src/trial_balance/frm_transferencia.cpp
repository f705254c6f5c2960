/*
 * Lets the user pick a folder and runs balance::Importacion on it from the click handler itself.
 * The import calls back before each line; the callback updates the counts and processes pending
 * events, so clicks arrive while cmdTransferir_Click is still on the stack. Two flags keep this in
 * order: importando_ turns away a second start, and cancelar_ carries the request of
 * cmCancelar_Click into the callback's return value. A stopped import closes the window only after
 * Ejecuta has returned.
 */
#include "frm_transferencia.h"

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>
#include <utility>

#include "importacion.h"
#include "modal_host.h"
#include "shared_state.h"
#include "twips.h"

namespace {

constexpr const char* kTransferidosInicial = "0          Registros Transferidos";
constexpr const char* kRechazadosInicial = "0          Registros Rechazados";

constexpr auto Ubica = ui::PlaceInTwips;

}  // namespace

frmTransferencia::frmTransferencia(jet::Database& db, esquema::ClaveDeclaracion clave, QWidget* parent)
    : QDialog(parent),
      Frame2(new ui::Frame(this)),
      Label1(new ui::Label(Frame2)),
      Frame1(new ui::Frame(this)),
      DirDirectorio(new ui::FolderChooser(Frame1)),
      Frame3(new ui::Frame(this)),
      lblTransferidos(new ui::Label(Frame3)),
      lblRechazados(new ui::Label(Frame3)),
      cmdTransferir(new ui::CommandButton(this)),
      cmCancelar(new ui::CommandButton(this)),
      db_(db),
      clave_(std::move(clave)) {
  setObjectName("frmTransferencia");
  setWindowTitle(QStringLiteral("Importar"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  ui::FixSizeInTwips(this, 5280, 5145);

  Frame2->setObjectName("Frame2");
  Ubica(Frame2, 90, 0, 5100, 885);
  Label1->setObjectName("Label1");
  Label1->SetCaption("Seleccione el directorio donde se encuentra el archivo de datos a importar:");
  Label1->setWordWrap(true);
  Ubica(Label1, 225, 180, 4485, 555);

  Frame1->setObjectName("Frame1");
  Frame1->SetCaption("Directorio :");
  Ubica(Frame1, 120, 960, 5055, 2415);
  DirDirectorio->setObjectName("DirDirectorio");
  Ubica(DirDirectorio, 240, 300, 4575, 1980);

  Frame3->setObjectName("Frame3");
  Frame3->SetCaption("Resultados de la importación");
  Ubica(Frame3, 120, 3480, 5055, 975);
  lblTransferidos->setObjectName("lblTransferidos");
  Ubica(lblTransferidos, 375, 300, 4455, 255);
  lblRechazados->setObjectName("lblRechazados");
  Ubica(lblRechazados, 360, 615, 4455, 255);
  lblTransferidos->SetCaption(kTransferidosInicial);
  lblRechazados->SetCaption(kRechazadosInicial);

  cmdTransferir->setObjectName("cmdTransferir");
  cmdTransferir->SetCaption("&Aceptar");
  Ubica(cmdTransferir, 2400, 4635, 1305, 375);
  cmCancelar->setObjectName("cmCancelar");
  cmCancelar->SetCaption("&Salir");
  Ubica(cmCancelar, 3840, 4635, 1305, 375);
  for (ui::CommandButton* boton : {cmdTransferir, cmCancelar}) boton->setAutoDefault(false);

  cmdTransferir->Click = [this] { cmdTransferir_Click(); };
  cmCancelar->Click = [this] { cmCancelar_Click(); };
  // The folder chosen is the one the next import window starts in.
  DirDirectorio->Change = [this] { gsCarpetaImportacion = DirDirectorio->Folder(); };

  // Load: the folder last chosen, or the user's home folder.
  DirDirectorio->SetFolder(gsCarpetaImportacion.empty() ? QDir::homePath().toStdString() : gsCarpetaImportacion);
}

// Builds the expected name with RaizArchivo, as Importacion does for the file it opens.
// gsFormulario and gsPeriodo are read here and again when the import starts, so they must not
// change in between.
void frmTransferencia::SetContribuyente(const std::string& ruc, const std::string& razonSocial) {
  ruc_ = ruc;
  razonSocial_ = razonSocial;
  DirDirectorio->SetExpectedFile(balance::RaizArchivo(gsFormulario, ruc_, gsPeriodo) + ".TXT");
}

void frmTransferencia::MuestraConteo(int transferidos, int rechazados) {
  lblTransferidos->SetCaption(std::to_string(transferidos) + " Transferidos");
  lblRechazados->SetCaption(std::to_string(rechazados) + " Rechazados");
}

void frmTransferencia::cmdTransferir_Click() {
  // A call that comes in through processEvents() during an import is stopped by importando_.
  // Without goUtil, or without its permission, nothing starts.
  if (importando_ || !goUtil || !goUtil->PermiteProceso()) return;
  cancelar_ = false;
  importando_ = true;
  cmdTransferir->SetEnabled(false);
  lblTransferidos->SetCaption(kTransferidosInicial);
  lblRechazados->SetCaption(kRechazadosInicial);

  balance::Importacion importacion(
      db_, {clave_, DirDirectorio->Folder(), ruc_, razonSocial_, gsPlan, gsFormulario, gsPeriodo, gsRutaRpt, reloj});
  sArcErr = importacion.ArchivoErrores();
  const balance::ResultadoImportacion r = importacion.Ejecuta([this](int transferidos, int rechazados) {
    // The first call comes with 0 and 0, before any line is done, and leaves the initial captions
    // in place.
    if (transferidos + rechazados > 0) MuestraConteo(transferidos, rechazados);
    // The window repaints and Salir can ask the import to stop before the next line.
    QCoreApplication::processEvents();
    return !cancelar_;
  });
  // The callback runs before each line and so misses the result of the last one: with ten lines
  // its last call counts nine, and this shows ten.
  if (r.transferidos + r.rechazados > 0) MuestraConteo(r.transferidos, r.rechazados);
  importando_ = false;
  cmdTransferir->SetEnabled(true);
  DirDirectorio->Refresh();
  // A stopped import closes the window here without a message. done() is called directly because
  // reject() is empty.
  if (cancelar_) {
    done(QDialog::Rejected);
    return;
  }
  if (r.aviso) ui::MsgBox(r.aviso->texto, r.aviso->estilo, r.aviso->titulo);
}

void frmTransferencia::cmCancelar_Click() {
  if (importando_) {
    // The running import stops before its next line and leaves the trial balance as it was;
    // the window closes then.
    cancelar_ = true;
    // Closing at this point would end the dialog while Ejecuta is still running further up the
    // call stack.
    return;
  }
  done(QDialog::Rejected);
}

// Escape and close requests end here, so they cannot close the window in the middle of an import.
void frmTransferencia::reject() {}
