/*
 * Lists the sent copies and applies to the current row the action of a mode that Form_Load takes
 * from the shared state: register an order number, delete, or recover and view. Accion checks once
 * for an empty list and then dispatches on the mode and the button. Viewing and registering both
 * open the copy in the declaration form, while recovering goes through AbreRecuperar. Cells are
 * read by the Columna indexes, so that enum and the column titles must keep the same order.
 */
#include "frm_cont_abrir_env.h"

#include "barra_estado.h"
#include "codigos_tabla.h"
#include "modal_host.h"
#include "shared_state.h"
#include "twips.h"
#include "vb.h"
#include "ventanas.h"

namespace {

using registro::Deshabilitada;

// Columns of the list, by index.
enum Columna { kRuc, kNombre, kPeriodo, kFormulario, kNorden, kFecEnv, kControl, kCorrel };

}  // namespace

FrmContAbrirEnv::FrmContAbrirEnv(QWidget* parent) : VentanaLista(parent, 3) {
  setObjectName("FrmContAbrirEnv");
  setWindowTitle("Registrar número de orden");
  Coloca({0, 0, 9195, 4530}, {105, 120, 8865, 3375}, {165, 360, 7980, 270}, {135, 690, 8595, 2460},
         {{6310, 3615, 1305, 375}, {7630, 3615, 1305, 375}, {4920, 3600, 1305, 375}});
  Frame1->SetCaption("Declaraciones Enviadas");
  Label1[0]->SetCaption("Seleccione la Declaración que desea actualizar :");
  CmdOpciones[0]->SetCaption("&Modificar");
  CmdOpciones[2]->SetCaption("&Visualizar");
  // Form_Load shows this button in recovery mode alone, and Accion ignores its index in the other
  // modes.
  CmdOpciones[2]->SetVisible(false);
  // Held in a function member so that another opener can be put in its place. The default builds
  // the window on the stack, which works because MuestraModal returns after the window has closed.
  AbreRecuperar = [this](const CopiaEnviada& copia) {
    FrmRecuperar recuperar(copia, this);
    recuperar.MuestraModal();
  };
}

void FrmContAbrirEnv::Form_Load() {
  {
    ventanas::RelojDeArena reloj;
    ventanas::CentraForm(this);
    if (giOpcionMenu == 1) {
      modo_ = Modo::Registrar;
      setWindowTitle("Registrar número de orden");
      Label1[0]->SetCaption(
          "Seleccione la Declaración en la que desea registrar el número de orden asignado por KOBAL :");
      CmdOpciones[0]->SetCaption("&Registrar");
    } else if (giOpcionMenu == 3) {
      modo_ = Modo::Eliminar;
      setWindowTitle("Eliminar Declaraciones Enviadas");
      Label1[0]->SetCaption("Seleccione la Declaración que desea eliminar :");
      CmdOpciones[0]->SetCaption("&Eliminar");
    }
    // Tested last so that it overrides the menu option: with giOpcionMenu 3 and gbRecupera set,
    // the delete captions are replaced and the mode ends as Recuperar. If neither global selects a
    // mode it stays Ninguno, and Accion does nothing.
    if (gbRecupera) {
      modo_ = Modo::Recuperar;
      setWindowTitle("Recuperar Declaraciones Enviadas");
      Label1[0]->SetCaption("Seleccione la Declaración que desea recuperar :");
      CmdOpciones[0]->SetCaption("&Recuperar");
      CmdOpciones[2]->SetVisible(true);
    }
    // A list that is empty when the window loads keeps its grid disabled.
    if (Atrapa([this] { pCargadatos(); }) && grdContrib->RowCount() == 0) grdContrib->SetEnabled(false);
  }
  // An empty list has just had its grid disabled, and a disabled widget cannot take the focus.
  if (grdContrib->Enabled()) grdContrib->SetFocus();
  HelpContextID = 1023;
}

registro::Consulta FrmContAbrirEnv::ConsultaLista() const {
  return registro::ListaEnviadas({gsPeriodo, gsFormulario, codigos_tabla::TipoUsuario(), gsUsuario});
}

void FrmContAbrirEnv::ConfiguraColumnas() {
  // Same order as Columna: "Fecha Env." is sixth, index 5, which is kFecEnv.
  Titula({{"RUC", 2249},
          {"Razón Social", 4763},
          {"Periodo", 1402},
          {"Formulario", 1667},
          {"N. Orden", 1455},
          {"Fecha Env.", 1720},
          {"Control", 1402},
          {"Correl", 1138}});
  grdContrib->Columns(kFecEnv).SetNumberFormat("dd/mm/yyyy");
  // Hidden but still needed: AbreCopia, CopiaActual and Eliminar read the correlative from this
  // column to tell one sent copy from another.
  grdContrib->Columns(kCorrel).SetVisible(false);
}

void FrmContAbrirEnv::Accion(int index) {
  if (ListaVacia()) return;
  if (index == 2) {
    if (modo_ != Modo::Recuperar) return;
    RecuerdaFila();
    AbreCopia();
  } else if (modo_ == Modo::Recuperar) {
    Recuperar();
  } else if (modo_ == Modo::Registrar) {
    // This guard lasts until the end of the branch, so it is released before the reload below.
    Deshabilitada mientras(this);
    RecuerdaFila();
    AbreCopia();
  } else if (modo_ == Modo::Eliminar) {
    Eliminar();
    // Eliminar does its own reload, and skips it when the user declines; falling through would
    // load the list a second time.
    return;
  } else {
    return;
  }
  ventanas::RelojDeArena reloj;
  pCargadatos();
}

void FrmContAbrirEnv::AbreCopia() {
  // The true marks a sent copy, which also needs its correlative and control number; the list of
  // working declarations passes false and neither of them.
  ModObjetos::AbreDeclaracion(1, {vb::Trim(Celda(kRuc)), vb::Trim(Celda(kNombre)), true, Celda(kCorrel),
                                  vb::Trim(Celda(kControl))});
}

CopiaEnviada FrmContAbrirEnv::CopiaActual() const {
  // The name, order number and date are just displayed by FrmRecuperar. The taxpayer number and
  // the correlative, with the shared period and form, are what select the copy to bring back.
  const int fila = grdContrib->Row();
  return {Celda(kRuc), Celda(kNombre), grdContrib->CellText(fila, kNorden), grdContrib->CellText(fila, kFecEnv),
          Celda(kCorrel)};
}

void FrmContAbrirEnv::Recuperar() {
  Deshabilitada mientras(this);
  RecuerdaFila();
  AbreRecuperar(CopiaActual());
}

void FrmContAbrirEnv::Eliminar() {
  // No is the default button, and any answer but Yes leaves both the rows and the list untouched.
  if (ui::MsgBox("¿Confirma que va a eliminar la declaración seleccionada?",
                 ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, windowTitle().toStdString()) != ui::vbYes) {
    return;
  }
  ventanas::RelojDeArena reloj;
  // The taxpayer number and the correlative as the list holds them.
  registro::EliminaDeclaracion(*goBaseDatos, esquema::ClaveDeclaracion::Enviada(Celda(kRuc), gsPeriodo, gsFormulario,
                                                                                 Celda(kCorrel)));
  pCargadatos(false);
}

// Description first, then the number on a new line after a space; the list of working declarations
// puts the number first.
std::string FrmContAbrirEnv::TextoError(int numero, std::string_view descripcion) const {
  return std::string(descripcion) + "\n " + std::to_string(numero);
}

void FrmContAbrirEnv::MuestraEnBarra(const std::string& ruc, const std::string& nombre) {
  // This list leaves the status bar's RUC flag alone.
  if (!goBarraEstado) return;
  goBarraEstado->setNumdoc(ruc);
  goBarraEstado->setRazonsocial(nombre);
  goBarraEstado->setFormulario(gsFormulario);
  goBarraEstado->setPeriodo_ejercicio(gsPeriodo);
}
