// The public members a detail window exposes: exactly those its dispatch key's contract sets
// (ModObjetos::ContratoDetalle), each typed by its source, plus the member it hands back.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "mod_objetos.h"
#include "valores_miembro.h"

namespace anexos {

// The contract of `clave`; std::logic_error when the contract has no such key.
const ModObjetos::Contrato& ContratoDe(std::string_view clave);

// The type (a value of it) the dispatcher gives a member of source `f`.
ModObjetos::Miembro TipoDe(ModObjetos::Fuente f);

// The members of `clave`'s contract, those the window's descriptor declares (`propios`) and
// `resultado` (when not empty), held in `valores` and exposed through `miembros`. `valores` must
// outlive `miembros`.
void ExponeContrato(std::string_view clave, std::string_view resultado,
                    std::map<std::string, ModObjetos::Miembro, std::less<>>& valores,
                    ModObjetos::MiembrosPublicos& miembros, std::span<const ModObjetos::Asignacion> propios = {});


}  // namespace anexos
