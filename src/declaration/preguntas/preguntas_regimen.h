// The identification questions that give the taxpayer's regime (domicile, total exoneration,
// unaffected status, fiscal domicile in the Amazon), the ITF, ITAN and derivatives questions,
// and the smaller ones (loss carry-forward system, foreign-currency accounting, transfer
// pricing, reorganisation of companies). Each handler records its answer where the form keeps
// one, opens or closes what depends on it, forces the questions that no longer apply to No and
// has the tax of box 113 worked out again where the regime changed.
//
// The handlers are listed in the controller's table (EventosPreguntasRegimen); they run when
// the user clicks a button or code selects it. Handlers of other groups that these answers
// force (the stability agreement, tax benefits, donations, legal-basis combos) are reached
// through the controller's Dispara, so that this group builds and runs without them.
#pragma once

#include "controlador.h"
#include "preguntas.h"
#include "controles.h"

namespace declaracion {

// ---- Domicile, exoneration, unaffected status, fiscal domicile ----
void OptDomiciliado_Click(Controlador& c, int indice);
void OptTipoCont_Click(Controlador& c, int indice);
void OptInafectacion_Click(Controlador& c, int indice);
void OptDomFiscal_Click(Controlador& c, int indice);

// ---- ITF, ITAN and derivatives ----
void OptITF_Click(Controlador& c, int indice);
void OptItan_Click(Controlador& c, int indice);
void OptItanAnexo_Click(Controlador& c, int indice);
void optIns_Click(Controlador& c, int indice);

// ---- The other identification questions ----
void OptArrastre2005_Click(Controlador& c, int indice);
void OptContMonExt_Click(Controlador& c, int indice);
void OptPTransaccPaisesNBI_Click(Controlador& c, int indice);
void OptPTransfRealizo_Click(Controlador& c, int indice);
void OptReorganizacion_Click(Controlador& c, int indice);

// ---- Shared by these handlers ----
// An answer kept in a stored box changed: the declaration is modified, unless it is loading.
void CambioRespuesta(Controlador& c);
// A combo's selection cleared, and its Click handler run as the clearing runs it.
void LimpiaCombo(Controlador& c, Control combo);
// Selects the button when it is not selected yet (which runs its handler).
void SeleccionaSiFalta(Controlador& c, Control arreglo, int indice);

}  // namespace declaracion
