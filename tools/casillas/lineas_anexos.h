// The box driver's lines of the annex sections: a section's button, a grid's current row and a
// grid's double click, each run through the form's controller; and the printing of the
// sections' states, row counts and totals, and of the detail windows the handlers open.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "controlador.h"

namespace casillas {

// `button NAME=i`, `grid NAME=row` or `dblclick NAME`: nullopt when the line is none of them;
// otherwise nullopt inside when it was applied, or the reason it was refused.
std::optional<std::optional<std::string>> LineaAnexos(declaracion::Controlador* c, std::string_view linea);

// The detail windows cannot open here: each call is written as "DETALLE clave iAccion=n
// ruc=... [a|b|...]", then reported as a window that is not available, as the program does.
void DetallesEnConsola(declaracion::Controlador& c, std::ostream& out);

// One line per annex section: "ANEXO botones E|-... grilla E|- filas=n fila=r", then
// txtTotalNoSujeto.
void ImprimeAnexos(const declaracion::Controlador& c, std::ostream& out);

}  // namespace casillas
