// Every window of the assistants and detail windows by its dispatch key: one table, which the
// program registers with the detail-window dispatcher at start.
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
  std::function<std::unique_ptr<ModObjetos::Ventana>(const Entorno&)> fabrica;
};

// The table: the monthly assistants, the box worksheets, the register lists and their entries.
const std::vector<EntradaAnexo>& TablaAnexos();

// Hands the dispatcher's contract the members the windows' descriptors declare (the entries' key
// fields), so that the contract states each of them once, in its descriptor.
void DeclaraMiembrosAnexos();

// Registers every key of the table with the dispatcher, its members declared as above; the
// windows run through `entorno`.
void RegistraAnexos(Entorno entorno);

}  // namespace anexos
