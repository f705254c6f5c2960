// Small routines of the declaration form that the save, the validation and the opening share:
// emptying boxes, the income-distribution cells, counting mining concessions, deleting the
// stored income-tax annexes of a declaration and storing the version date box.
#pragma once

#include <array>
#include <string_view>

#include "clave_declaracion.h"
#include "database.h"
#include "graba_casilla.h"
#include "modelo.h"

class Distribucion;

namespace declaracion {

// Empties the first n (0 to 12) of the boxes, in their order; each emptying runs the box's
// chain. The boxes after the first n are not read.
void LimpiaCasillas(Modelo& m, int n, const std::array<int, 12>& casillas);

// Empties every cell of the income-distribution values (rows 476 to 486, boxes 430 to 440).
void BorrarArray(Distribucion& distribucion);

// The working mining concessions: for "1" those without a stability agreement (annex number
// 0), for any other text those under one.
int CuentaMineras(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view sTipo);

// The 21 stored income-tax annex tables of the working declaration `clave`, their rows of the
// declaration deleted in one transaction, in their order: all or none.
void BorraAnexosRenta(jet::Database& db, const esquema::ClaveDeclaracion& clave);
// The tables, in the order of deletion.
const std::array<std::string_view, 21>& AnexosRenta();

// Stores the version date of the form `formulario` (code table 856) into the box the code row
// names, for the working declaration of `ruc` and `periodo`. A code row missing, or naming no
// box of three digits, stores nothing (SinValor).
ResultadoGrabacion GrabaFechaVersion(jet::Database& db, Modelo& m, std::string_view formulario, std::string_view ruc,
                                     std::string_view periodo);

}  // namespace declaracion
