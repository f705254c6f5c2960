// The public members a detail window exposes: exactly those its descriptor's contract sets, each
// typed by its source, plus the member it hands back.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "mod_objetos.h"
#include "valores_miembro.h"

namespace anexos {

// The contract declared for `clave` (ModObjetos::ContratoDetalle); std::logic_error when none is.
const ModObjetos::Contrato& ContratoDe(std::string_view clave);

// The type (a value of it) the dispatcher gives a member of source `f`.
ModObjetos::Miembro TipoDe(ModObjetos::Fuente f);

// The members of the window's contract, those its descriptor's fields declare (`propios`) and
// `resultado` (when not empty), held in `valores` and exposed through `miembros`. `valores` must
// outlive `miembros`.
void ExponeContrato(const ModObjetos::Terminos& contrato, std::string_view resultado,
                    std::map<std::string, ModObjetos::Miembro, std::less<>>& valores,
                    ModObjetos::MiembrosPublicos& miembros, std::span<const ModObjetos::Asignacion> propios = {});


}  // namespace anexos
