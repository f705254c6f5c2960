/*
 * Runs a payment import from a folder the user names and shows its progress. The constructor
 * builds the controls, derives the expected archive name and opens on the home folder; from then
 * on a change of the folder text searches again and refills the list. CmdGrabar_Click hands the
 * folder and the shared declaration data to ImportaPagos, which reports back through Avanza, and
 * then leaves the outcome in gbImportado. goBaseDatos and goUtil must be set before the window is
 * created.
 */
#include "frm_importar_pagos.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "mod_funciones_generales.h"
#include "mod_objetos.h"
#include "shared_state.h"
#include "ventanas.h"
#include "texto_qt.h"

namespace anexos {

namespace {

constexpr std::string_view kEspere = "Espere un momento...";

using ui::Q;

// The shared objects the import works with; a window opened without them cannot run.
void RequiereCompartidos() {
  // Throwing here gives a numbered error in place of a null dereference at the end of the
  // constructor, where both pointers are used to derive the file name.
  if (!goBaseDatos || !goUtil)
    throw ModObjetos::Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                            std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
}

}  // namespace

FrmImportarPagos::FrmImportarPagos(const DescriptorImportacion& d, Entorno entorno, QWidget* parent)
    : QDialog(parent),
      Frame1(new ui::Frame(this)),
      DirList(new ui::TextBox(Frame1)),
      cmdCarpeta(new ui::CommandButton(Frame1)),
      flListaFiles(new QListWidget(Frame1)),
      CmdGrabar(new ui::CommandButton(this)),
      CmdCancelar(new ui::CommandButton(this)),
      Frame3(new ui::Frame(this)),
      lblbar1(new ui::Label(Frame3)),
      pbar1(new QProgressBar(Frame3)),
      d_(d),
      entorno_(std::move(entorno)) {
  RequiereCompartidos();
  ventanas::RelojDeArena reloj;
  setObjectName(Q(d_.ventana));
  setWindowTitle(Q(d_.caption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  Frame1->setObjectName("Frame1");
  Frame1->SetCaption("Archivo");
  const std::pair<int, std::string_view> etiquetas[] = {
      {3, "Seleccione la unidad y el directorio desde el que desea importar la información"},
      {5, "Directorios :"},
      {0, "Archivos a Importar :"}};
  for (const auto& [elemento, caption] : etiquetas) {
    Label1[elemento] = new ui::Label(Frame1);
    Label1[elemento]->setObjectName(QString("Label1_%1").arg(elemento));
    Label1[elemento]->SetCaption(caption);
  }
  Label1[3]->setWordWrap(true);
  DirList->setObjectName("DirList");
  DirList->Change = [this] { DirList_Change(); };
  // Enter (13) goes to EnterComoTab and is then set to 0 through the reference, so the caller is
  // left with no key to handle.
  DirList->KeyPress = [](int& key) {
    if (key == 13) {
      ventanas::EnterComoTab("TAB");
      key = 0;
    }
  };
  cmdCarpeta->setObjectName("cmdCarpeta");
  cmdCarpeta->SetCaption("&Examinar...");
  cmdCarpeta->Click = [this] { cmdCarpeta_Click(); };
  cmdCarpeta->SetVisible(static_cast<bool>(entorno_.eligeCarpeta));
  flListaFiles->setObjectName("flListaFiles");
  // Disabled because the list only shows what was found; the import takes its folder from DirList,
  // not from a selection here.
  flListaFiles->setEnabled(false);
  flListaFiles->setMinimumWidth(360);

  auto* archivo = new QGridLayout(Frame1);
  archivo->addWidget(Label1[3], 0, 0, 1, 2);
  archivo->addWidget(Label1[5], 1, 0, 1, 2);
  archivo->addWidget(DirList, 2, 0);
  archivo->addWidget(cmdCarpeta, 2, 1);
  archivo->addWidget(Label1[0], 3, 0, 1, 2);
  archivo->addWidget(flListaFiles, 4, 0, 1, 2);

  Frame3->setObjectName("Frame3");
  Frame3->SetCaption(kEspere);
  lblbar1->setObjectName("lblbar1");
  pbar1->setObjectName("pbar1");
  // Avanza puts its step number straight into this bar, so step 4 shows it half full. QProgressBar
  // ignores values outside its range: a step above 8 would leave the bar where it was.
  pbar1->setRange(0, 8);
  pbar1->setValue(0);
  auto* avance = new QVBoxLayout(Frame3);
  avance->addWidget(lblbar1);
  avance->addWidget(pbar1);
  Frame3->SetVisible(false);

  CmdGrabar->setObjectName("CmdGrabar");
  CmdGrabar->SetCaption("&Aceptar");
  CmdGrabar->Click = [this] { CmdGrabar_Click(); };
  CmdCancelar->setObjectName("CmdCancelar");
  CmdCancelar->SetCaption("&Salir");
  CmdCancelar->Click = [this] { QDialog::reject(); };
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(CmdGrabar);
  botones->addWidget(CmdCancelar);

  auto* todo = new QVBoxLayout(this);
  todo->addWidget(Frame1);
  todo->addWidget(Frame3);
  todo->addLayout(botones);
  // A fixed dialog, with room for the progress frame while it is hidden.
  QSizePolicy politica = Frame3->sizePolicy();
  politica.setRetainSizeWhenHidden(true);
  Frame3->setSizePolicy(politica);
  setFixedSize(sizeHint());

  // Derived before SetCarpeta, whose search gives up while esperado_ is empty; in the other order
  // the window would open with an empty list even if the home folder held the file.
  esperado_ = ImportaPagos(d_, *goBaseDatos, *goUtil).KeyNombreArchivo(gsRuc, gsFormulario);
  SetCarpeta(QDir::homePath().toStdString());
}

void FrmImportarPagos::SetCarpeta(const std::filesystem::path& carpeta) {
  DirList->SetText(carpeta.string());
  DirList_Change();  // also when the text was already there
}

void FrmImportarPagos::DirList_Change() {
  flListaFiles->clear();
  if (esperado_.empty()) return;
  // A folder that cannot be read lists nothing here; Aceptar says why.
  const ImportaPagos::Busqueda busqueda = ImportaPagos::BuscaArchivo(DirList->Text(), esperado_);
  if (!busqueda.nombre.empty()) flListaFiles->addItem(Q(busqueda.nombre));
}

void FrmImportarPagos::cmdCarpeta_Click() {
  if (!entorno_.eligeCarpeta) return;
  if (const auto carpeta = entorno_.eligeCarpeta(DirList->Text())) SetCarpeta(*carpeta);
}

// Steps 1 and 0 also set the frame's caption; the others keep the one in place. The frame is not
// hidden again here, so the bar stays in sight after the run.
void FrmImportarPagos::Avanza(int valor, const std::string& texto) {
  if (valor == 1) Frame3->SetCaption(kEspere);
  if (valor == 0) Frame3->SetCaption("");
  Frame3->SetVisible(true);
  pbar1->setValue(valor);
  lblbar1->SetCaption(texto);
}

ImportaPagos::Fin FrmImportarPagos::CmdGrabar_Click() {
  giOpcionMenu = 0;
  // Disabled for the length of the run, so that a second click cannot start another import while
  // this one reports its progress.
  CmdGrabar->SetEnabled(false);
  const ImportaPagos::Fin fin =
      ImportaPagos(d_, *goBaseDatos, *goUtil, &entorno_.Avisos())
          .Importa(DirList->Text(), gsRuc, gsPeriodo, gsFormulario,
                   [this](int valor, const std::string& texto) { Avanza(valor, texto); });
  gbImportado = ImportaPagos::Importado(fin, gbImportado);
  if (fin == ImportaPagos::Fin::SinArchivo) lblbar1->SetCaption("");
  CmdGrabar->SetEnabled(true);
  DirList_Change();
  return fin;
}

// Escape reaches the dialog through this virtual, so the empty body stops it. CmdCancelar calls
// QDialog::reject by its qualified name, which skips this override; an unqualified call would
// leave Salir without effect.
void FrmImportarPagos::reject() {}

}  // namespace anexos
