/*
 * Displays one sent copy in read-only boxes and, on request, has ModRecuperar replace the working
 * declaration with it. MuestraModal fills the boxes through Form_Load and then blocks in exec. The
 * recovery reads the taxpayer number back from TxtRuc but the correlative from copia_, so
 * Form_Load must have run before CmdGrabar_Click. The outcome is told in a message and the window
 * stays open.
 */
#include "frm_recuperar.h"

#include <optional>

#include "error.h"
#include "mod_funciones_generales.h"
#include "mod_recuperar.h"
#include "modal_host.h"
#include "shared_state.h"
#include "ubica.h"
#include "vb.h"
#include "ventanas.h"

namespace {

using registro::Ubica;

constexpr const char* kTitulo = "Recuperar Declaración";
constexpr const char* kFallo = "No se recupero la información.";

// The label is owned by `padre` through Qt's parent link, so nothing here deletes it.
ui::Label* Etiqueta(QWidget* padre, const char* nombre, const char* caption, int left, int top, int width,
                    int height) {
  auto* etiqueta = new ui::Label(padre);
  etiqueta->setObjectName(nombre);
  etiqueta->SetCaption(caption);
  Ubica(etiqueta, left, top, width, height);
  return etiqueta;
}

// A box that only shows a value: disabled, locked, on white.
ui::TextBox* Dato(QWidget* padre, const char* nombre, int left, int top, int width, int maximo) {
  auto* caja = new ui::TextBox(padre);
  caja->setObjectName(nombre);
  Ubica(caja, left, top, width, 285);
  caja->SetMaxLength(maximo);
  caja->SetLocked(true);
  caja->SetEnabled(false);
  QPalette blanco = caja->palette();
  // Changes the background for the disabled state alone, the one this box is in; otherwise the
  // style's disabled colour could show instead of white.
  blanco.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
  caja->setPalette(blanco);
  return caja;
}

}  // namespace

// Members are initialised in the order the class declares them, so Frame1 must stay declared
// before the labels and boxes that take it as parent. Label1[1] is null, and a loop over the array
// has to skip it.
FrmRecuperar::FrmRecuperar(CopiaEnviada copia, QWidget* parent)
    : QDialog(parent),
      Frame1(new ui::Frame(this)),
      Label3(Etiqueta(Frame1, "Label3", "RUC :", 360, 540, 510, 240)),
      Label1{Etiqueta(Frame1, "Label1", "Razon Social :", 360, 1035, 1155, 270), nullptr,
             Etiqueta(Frame1, "Label1", "Nro de Orden :", 360, 1550, 1155, 270),
             Etiqueta(Frame1, "Label1", "Fecha de Envío :", 360, 2085, 1275, 270)},
      TxtRuc(Dato(Frame1, "TxtRuc", 1770, 480, 1260, 11)),
      TxtRazon(Dato(Frame1, "TxtRazon", 1770, 990, 4020, 40)),
      TxtNOrden(Dato(Frame1, "TxtNOrden", 1770, 1500, 1260, 11)),
      TxtFechaE(Dato(Frame1, "TxtFechaE", 1770, 2040, 1260, 11)),
      CmdGrabar(new ui::CommandButton(this)),
      CmdCancelar(new ui::CommandButton(this)),
      copia_(std::move(copia)) {
  setObjectName("FrmRecuperar");
  setWindowTitle(kTitulo);
  // CustomizeWindowHint drops the default title bar buttons, leaving the title alone.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  ui::FixSizeInTwips(this, 6750, 3930);
  Frame1->setObjectName("Frame1");
  Frame1->SetCaption("Datos Origen");
  Ubica(Frame1, 120, 120, 6330, 3015);
  CmdGrabar->setObjectName("CmdGrabar");
  CmdGrabar->SetCaption("&Recuperar");
  Ubica(CmdGrabar, 3870, 3375, 1305, 375);
  CmdCancelar->setObjectName("CmdCancelar");
  CmdCancelar->SetCaption("&Salir");
  Ubica(CmdCancelar, 5205, 3375, 1305, 375);
  CmdGrabar->Click = [this] { CmdGrabar_Click(); };
  CmdCancelar->Click = [this] { CmdCancelar_Click(); };
  // Without a goUtil object the answer is false, so no recovery starts.
  PermiteProceso = [] { return goUtil && goUtil->PermiteProceso(); };
}

void FrmRecuperar::MuestraModal() {
  Form_Load();
  exec();
}

void FrmRecuperar::Form_Load() {
  ventanas::RelojDeArena reloj;
  // Centres over the main window, reached through the list's own parent. If either parent is
  // absent the placement is skipped and the boxes are still filled.
  if (QWidget* lista = parentWidget(); lista != nullptr && lista->parentWidget() != nullptr)
    ventanas::CentraEnMDI(lista->parentWidget()->window(), this);
  TxtRuc->SetText(vb::Trim(copia_.ruc));
  TxtRazon->SetText(vb::Trim(copia_.razon));
  TxtNOrden->SetText(vb::Trim(copia_.norden));
  TxtFechaE->SetText(vb::Trim(copia_.fechaEnvio));
}

void FrmRecuperar::CmdGrabar_Click() {
  // Stays empty when the recovery throws, and holds false when the user refuses to overwrite an
  // active declaration.
  std::optional<bool> recuperada;
  std::string error;
  {
    ventanas::RelojDeArena reloj;
    // Leaves without any message, before the database is touched.
    if (!PermiteProceso()) return;
    try {
      // Raised as a jet::Error so that the catch below reports a missing database with a number
      // and description, like a failed statement.
      if (!goBaseDatos)
        throw jet::Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                         std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
      recuperada = ModRecuperar::RecuperaDeclaracion(*goBaseDatos, gsFormulario, vb::Trim(TxtRuc->Text()), gsPeriodo,
                                                     vb::Trim(copia_.correl));
    } catch (const jet::Error& e) {
      error = "\n\nError Número : " + std::to_string(e.number()) + "\n" + e.description();
    }
  }
  // A refusal and an error both count as failure: the refusal shows kFallo alone, the error adds
  // its number and description below it.
  const bool bien = recuperada.value_or(false);
  ui::MsgBox(bien ? "Se termino de recuperar la información satisfactoriamente." : kFallo + error, ui::vbExclamation,
             kTitulo);
}

// Closes through accept because reject is overridden to do nothing.
void FrmRecuperar::CmdCancelar_Click() { accept(); }

// QDialog routes Escape and close requests here, so the empty body keeps the window open.
void FrmRecuperar::reject() {}
