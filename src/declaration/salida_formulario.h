// Leaving the declaration form: the stored statements it runs. A stored declaration whose tax
// box on screen no longer matches the stored one has its header marked not consistent (estado
// 9, with its row control code again); a new declaration that the save never saved but whose
// header an assistant added (row control code "0") is deleted from CAB, DET and ACTA. Each of
// the two is one transaction: a failure raises jet::Error and leaves every table as it was.
// Values reach the database as bound parameters.
#pragma once

#include <string_view>

#include "clave_declaracion.h"
#include "database.h"

namespace declaracion {

// The header's state of a declaration saved with inconsistencies.
inline constexpr int kEstadoInconsistente = 9;

// Marks the header of the working declaration `clave` when `texto113` (box 113 as shown),
// read as whole units, differs from its stored box 113 (none stored reads as the empty text).
// True when a header was marked.
bool MarcaImpuestoCambiado(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view texto113);

// Deletes the header, box rows and monthly assistant rows of the working declaration `clave`
// when its header is one that the save never wrote. True when it deleted them.
bool BorraNuncaGrabada(jet::Database& db, const esquema::ClaveDeclaracion& clave);

}  // namespace declaracion
