// The declaration form's grid descriptors (grillas_formulario.h) applied to list grids, and the
// trial balance's totals written into its grid's footers. Apart from the box engine, which
// needs no widgets.
#pragma once

#include <string_view>

#include "balance_comprobacion.h"
#include "datos_formulario.h"
#include "grillas_formulario.h"
#include "list_grid.h"

namespace declaracion {

// Shows the rows of `datos` in `grilla` (nothing when the control has not read any yet) and
// applies `d`: captions (with `periodo`, the fiscal year, where a caption carries it), shown
// and hidden columns, their order, number pictures, value lists and footers. A value list is
// built anew each time; the code tables are read from the program's database (goBaseDatos).
void AplicaGrilla(ui::ListGrid& grilla, const ControlDatos& datos, const DescriptorGrilla& d,
                  std::string_view periodo);

// The trial balance's column totals S1 to S14 as the footers of their columns.
void PiesBalance(ui::ListGrid& grilla, const SumasBalance& s);

}  // namespace declaracion
