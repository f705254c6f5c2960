// frmAsistGastosSujRet: the expenses subject to withholding that the declarant paid to one
// non-domiciled beneficiary (TMPF909GNDOMRRTA, by the beneficiary's document), one row per
// service, with the totals of the expense, the taxable base and the tax withheld; the expense
// and the withheld totals go back to the opener. Rows are added and changed through
// frmGastosNoDomDet.
#pragma once

#include "frm_lista_detalle.h"

namespace anexos {

const DescriptorLista& ListaGastosSujRet();

}  // namespace anexos
