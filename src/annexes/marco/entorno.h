// What the assistant and import windows are given from outside: how a window is run modally
// (the program runs its event loop; tests script the user instead), how the user picks a
// folder, the report writer the imports write their error reports with, and the notices of the
// declaration's rows they serve.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

#include "filas.h"
#include "filas_detalle.h"
#include "importa_texto.h"

namespace anexos {

struct Entorno {
  // Runs a window modally and returns when it has closed. Empty: the window's own event loop.
  std::function<void(QDialog&)> ejecuta;
  // Lets the user pick a folder, starting at the one given; nullopt when the user gives up.
  // Empty: the folder is typed into its box.
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)> eligeCarpeta;
  // Opens a report page file for an import's error report (the program's report writer, which
  // lies above the windows). Empty: the imports cannot run and say so.
  AbreReporte abreReporte;
  // The notices of the declaration's rows the windows serve (the declaration form's): the
  // detail windows write a family's rows through its repository with them, so that the form's
  // lists and totals, and a list window over the same rows, follow each committed write. Looked
  // up when a window reads or writes; every window that does needs them.
  std::function<esquema::Avisos&()> avisos;

  // The notices given; std::logic_error when none were.
  esquema::Avisos& Avisos() const;

  void Ejecuta(QDialog& ventana) const {
    if (ejecuta) ejecuta(ventana);
    else ventana.exec();
  }
};

}  // namespace anexos
