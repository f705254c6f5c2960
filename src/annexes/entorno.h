// What the assistant and import windows are given from outside: how a window is run modally
// (the program runs its event loop; tests script the user instead) and how the user picks a
// folder.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>

namespace anexos {

struct Entorno {
  // Runs a window modally and returns when it has closed. Empty: the window's own event loop.
  std::function<void(QDialog&)> ejecuta;
  // Lets the user pick a folder, starting at the one given; nullopt when the user gives up.
  // Empty: the folder is typed into its box.
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)> eligeCarpeta;

  void Ejecuta(QDialog& ventana) const {
    if (ejecuta) ejecuta(ventana);
    else ventana.exec();
  }
};

}  // namespace anexos
