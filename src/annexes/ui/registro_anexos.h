// Every window of the assistants and detail windows by its dispatch key, with the contract its
// descriptor states: one table, which the program declares and registers with the detail-window
// dispatcher at start.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "entorno.h"
#include "mod_objetos.h"

namespace anexos {

struct EntradaAnexo {
  std::string_view clave;
  std::string_view ventana;         // the window's name
  ModObjetos::Terminos contrato;    // what its descriptor states of its contract
  std::function<std::unique_ptr<ModObjetos::Ventana>(const Entorno&)> fabrica;
};

// The table: the monthly assistants, the box worksheets, the register lists and their entries.
const std::vector<EntradaAnexo>& TablaAnexos();

// Declares to the dispatcher the contract of every key of the table, as its descriptor states
// it: without the members the entries' key fields declare.
void DeclaraContratosAnexos();

// Declares the contracts as above, and adds to each entry's the members its key fields declare,
// so that the contract states each of them once, in its descriptor.
void DeclaraMiembrosAnexos();

// Registers every key of the table with the dispatcher, its contract declared as above; the
// windows run through `entorno`.
void RegistraAnexos(Entorno entorno);

}  // namespace anexos
