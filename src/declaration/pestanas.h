// The tabs of the declaration form: what runs when a tab control's current tab changes (its
// Click, raised by the model for the user's choice and for code's alike) and when a tab
// control gets the focus (its GotFocus, which the window raises). They set the help topic of
// the tab in view, lock the chart-of-accounts choice of a new declaration once the user leaves
// the general data, bring boxes 126, 505, 138 and 139 up to date and check the identification
// tab on entering the main tabs, show the statement frames of the chosen chart, put the focus
// on the first box of the tab, bind the trial-balance and non-domiciled lists, open or close
// the debt boxes by regime and balance, and show the two advisory messages of the financial
// statements. The handlers are EventosPestanas() (controlador.h).
#pragma once

#include <string>

#include "controlador.h"

namespace declaracion {

// Help topics by tab control and tab, as the Click and the GotFocus of each control set them;
// 0 where the event sets none.
struct AyudaPestana {
  Control pestanas;
  int tab;
  int porClick;
  int porFoco;
};
// The topics that depend on nothing but the tab (SSTab3's first two follow the chart).
const AyudaPestana* BuscaAyuda(Control pestanas, int tab);

// The name a default button or focus is given: "cmdNoDomic(0)".
inline constexpr const char* kNoDomicNuevo = "cmdNoDomic(0)";

// The non-domiciled list (dtaNoDomiciliados) bound to the declaration's beneficiaries (those
// of the sent copy for a sent declaration), every beneficiary listed whether or not its
// country is in code table 976, and the total not subject to withholding of the same rows
// into txtTotalNoSujeto ("###,###,###,##0"; empty without rows). The rows are read when the
// list is first bound to them (after the form let them go, or under another key: a new
// declaration's taxpayer changed) and when a notice tells their family changed, with the total;
// entering the tab again reads nothing. Bound again, the first rows, their count and their total
// are those the connection remembers (jet::Database::ReadRowsRemembered), unless the table or
// the code table may have changed since, in this program or another.
void EnlazaNoDomiciliados(Controlador& c);

// For a sent declaration, SSTab4's Click: its general tab or the non-domiciled list.
void CargaNoDomiciliados(Controlador& c);

}  // namespace declaracion
