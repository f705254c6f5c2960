// Bringing a sent copy back as the working declaration of its taxpayer, year and form.
#pragma once

#include <string>
#include <string_view>

#include "database.h"

namespace ModRecuperar {

// Replaces the working rows of taxpayer sRuc (trimmed), year sPeriodo and form sFormulario,
// in every table that the list of tables to send (envio_t) names for the form, except
// CONTROL, by the rows of the sent copy sCorrel in its history table ("H" and the name). A
// row keeps every column the working table has too, but CORREL; the header (CAB) leaves out
// CONTROL and gets ESTADO 9.
//
// When the taxpayer has a working declaration it first asks "Periodo destino ya tiene una
// declaración activa. ¿Desea sobreescribirla?" (titled "Recuperar"); any answer but Yes
// changes nothing and gives false. True when the copy was brought back.
//
// Every listed table and its history copy must be tables of the declaration in the catalogue
// and in the database; all tables change in one transaction. A table that is missing or not
// of the declaration, or a value or row the working table refuses, raises jet::Error (the
// missing table named) and changes nothing.
bool RecuperaDeclaracion(jet::Database& db, std::string_view sFormulario, std::string_view sRuc,
                         std::string_view sPeriodo, std::string_view sCorrel);

}  // namespace ModRecuperar
