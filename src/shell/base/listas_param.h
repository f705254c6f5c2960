// The item texts of the combos filled from the code tables of PARAM, without the combos: the
// windows (combos.h) and the declaration's model take these lists. The layouts are those that
// combos.h describes; the keys of an item are read back with ClaveInicio and ClaveFinal.
//
// Each reads the database it is given. Every value reaches it as a bound parameter; its errors
// reach the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"

namespace listas_param {

// A blank first item: 75 blanks.
std::string ItemBlanco();

// The document types of table 044 with "1" at `posicionMarca` of Funcion, in the order of
// Funcion positions 56-57, leaving out the types of `excluidos` (02 and 03 unless told), named
// by the slice of Funcion of `largoNombre` characters from `inicioNombre`; a blank first item
// when asked.
std::vector<std::string> TipoDoc(jet::Database& db, int posicionMarca, int blancoPrimero, int inicioNombre, int largoNombre,
                                 const std::vector<std::string>& excluidos = {"02", "03"});

// The rows of code table `tabla`, less those whose code is one of `codigosExcluidos`, with
// the slice of Funcion of `longitud` characters from `inicio`, ordered by the code
// (columnaOrden 1) or by the slice (2), compared as text without regard to case.
std::vector<std::string> ComboParam(jet::Database& db, std::string_view tabla, const std::vector<std::string>& codigosExcluidos,
                                    int longitud, int inicio, int descripcionPrimero, int blancoPrimero,
                                    int columnaOrden);

// A condition on one position of Funcion: the character at `posicion` is `valor`.
struct MarcaFuncion {
  int posicion = 1;
  std::string valor;
};

// As ComboParam, for the rows whose code matches `patronCodigo` ("*" stands for any text, every
// other character for itself, without regard to case) and, when given, that meet `marca`; each
// row gives a code-pattern item.
std::vector<std::string> ComboParamLike(jet::Database& db, std::string_view tabla, std::string_view patronCodigo, int longitud,
                                        int inicio, int blancoPrimero, int columnaOrden,
                                        const std::optional<MarcaFuncion>& marca = std::nullopt);

// The key of an item: its first `n` characters, or the first `n` characters of its last 10
// characters, without blanks before and after.
std::string ClaveInicio(std::string_view item, int n);
std::string ClaveFinal(std::string_view item, int n);

}  // namespace listas_param
