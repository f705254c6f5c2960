#include "inicio.h"

#include <QApplication>

#include "cwindows.h"
#include "mdi_frm.h"
#include "mod_funciones_generales.h"
#include "single_instance.h"
#include "modal_host.h"
#include "shared_state.h"

namespace ModGen00 {

namespace {

int Corre() {
  goUtil = std::make_unique<cUtilitario>();
  desktop::cWindows ventanasEscritorio;
  if (!ventanasEscritorio.CorreApp(kVentanaLanzador)) {
    ui::MsgBox("Debe ejecutar este módulo desde el Duzirudavu del GVX", ui::vbCritical, "Error al ejecutar el módulo");
    goUtil.reset();
    return 1;
  }
  desktop::SingleInstance instancia;
  if (!instancia.Acquire("dc917")) {
    // Who started it from a terminal or a script reads it there too.
    ui::MsgBoxAlsoOnErrorOutput("La Aplicación ya se encuentra en ejecución", ui::vbInformation,
                                "Devadozidud Ador Eduzu Dirorora r oz Idure");
    goUtil.reset();
    return 1;
  }
  MDIFrm mdi;
  if (!mdi.Load()) {
    QApplication::restoreOverrideCursor();
    goBaseDatos.reset();
    goUtil.reset();
    return 1;
  }
  return QApplication::exec();
}

}  // namespace

int Main() {
  // Each command reports its own failures; what still escapes ends the program with a message,
  // never with an abort.
  int codigo = 1;
  if (!ModFuncionesGenerales::ProtegeAccion("Error al ejecutar el módulo",
                                            [&] { codigo = Corre(); })) {
    QApplication::restoreOverrideCursor();
    codigo = 1;
  }
  // Closed here when the main window did not close it (a failure that ended the program).
  if (!ModFuncionesGenerales::CierraBaseDatos(goBaseDatos)) codigo = 1;
  goUtil.reset();
  return codigo;
}

}  // namespace ModGen00
