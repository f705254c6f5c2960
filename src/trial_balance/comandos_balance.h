// The trial balance's text export as the declaration form's "Generar &Archivo" runs it, through
// the shell's opener (ModObjetos::GeneraArchivoBalance): the precondition, the export and its
// message. The tab's other commands are the declaration form's own (they change its working
// table, grid and boxes); they open the windows of this library through the shell's openers.
#pragma once

#include <string>

#include "clave_declaracion.h"

namespace balance {

// "Generar &Archivo": when the precondition allows, writes the working trial balance of
// declaration `clave` into the temporary folder as GVX + form + "_" + `rucArchivo` + ".txt" with
// `ruc` in its header and tells where, or why it could not, in a message titled `titulo`. Silent
// when the declaration has no working rows.
void GeneraArchivo(const std::string& rucArchivo, const std::string& ruc, const std::string& titulo,
                   const esquema::ClaveDeclaracion& clave);

}  // namespace balance
