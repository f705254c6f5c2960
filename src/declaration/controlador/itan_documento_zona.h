// Three small inputs of the identification tabs that each fill or open one box: how the
// payments of the temporary tax on net assets (ITAN) are used ("Crédito" opens box 126, whose
// amount comes from the ITAN assistant; not using them so discards that assistant's rows),
// the legal representative's document type (box 225, and the length of its number in box 226)
// and the accountant's registration zone (box 209).
#pragma once

#include <functional>

#include "controlador.h"
#include "modelo.h"

namespace declaracion {

// chkItanPagos(1) "Crédito" or (0) "Gasto" clicked: with "Crédito" ticked box 126 opens
// (enabled, cyan); otherwise the ITAN rows of TMPACTA are deleted (a failure is reported and
// the box still closes) and box 126 is emptied and closed. While a declaration loads, nothing
// is deleted and no box emptied: the loading ticks "Gasto" before "Crédito".
void chkItanPagos_Click(Controlador& c, int indice);

// A document type chosen: another type than the one applied last empties box 226 (not while
// loading); box 225 takes the type's code and box 226 the length of its numbers (no limit
// without one).
void cboTipDocRepLegal_Click(Modelo& m);

// A zone chosen: box 209 takes its code (the item's last two characters).
void CmbZona_Click(Modelo& m);
// Enter in the zone combo moves on.
void CmbZona_KeyPress(const std::function<void()>& enterComoTab, int tecla);

}  // namespace declaracion
