// The addition or deduction row (frmAdicDeduc): the detail behind one row of the worksheets of
// boxes 103 and 105, kept as one row of TMPF917ADICDEDUC. Its amount comes from the two bases
// and the kind of difference, temporary or permanent.
#pragma once

#include <string>
#include <string_view>

namespace anexos {

// The amount derived from an accounting base and a tax base, each a box's text (empty: absent):
// both present, their difference's magnitude grouped ("#,###,###,##0"); one present, that
// base as plain digits; neither, "".
std::string CalcularMonto(std::string_view baseContable, std::string_view baseTributaria);

}  // namespace anexos
