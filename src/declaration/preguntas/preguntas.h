// What the handlers of the identification questions share: the code a combo's item ends with,
// how a question counts as answered, opening and closing an entry, the tax of box 113 with its
// shared rate, the Amazon sub-tab rule and the two groups of debt boxes.
#pragma once

#include <string>

#include "controlador.h"
#include "modelo.h"

namespace declaracion {

// The code of a combo's text: its last ten characters, trimmed ("" for an empty text).
std::string CodigoCombo(const Modelo& m, Control combo);

// A question answered No: its index-0 button selected (so not its index-1 one).
bool RespondidaNo(const Modelo& m, Control pregunta);
// The taxpayer is domiciled: OptDomiciliado(1) selected.
bool Domiciliado(const Modelo& m);

// Unselects the option `indice` of the array when it is the selected one (nothing runs).
void QuitaOpcion(Modelo& m, Control arreglo, int indice);
// Unselects and enables or disables both options (0 and 1) of a question.
void QuitaYHabilita(Modelo& m, Control pregunta, bool on);

// A box opened (white, then enabled) or closed (button face, then disabled); its text stays.
void AbreCaja(Modelo& m, int casilla, bool on);
// A text box or combo outside the boxes, the same.
void AbreControl(Modelo& m, Control c, bool on);
// A box closed and emptied.
void CierraYVacia(Modelo& m, int casilla);

// Calcular113, and its rate as the open declaration's rate (gsTasaRenta).
void Calcula113(Controlador& c);

// The Amazon sub-tab (SSTab2 tab 3) shown and then enabled when the stability agreement, the
// exoneration and the unaffected questions are answered No and the taxpayer is domiciled;
// otherwise left as it is.
void ReglaPestanaAmazonia(Modelo& m);

// The income-tax debt boxes: with false, 137 to 139 closed, 505 emptied and 180 "0"; then 144,
// 180, 141 and 145 opened or closed. Opening never reopens 137 to 139.
void HabDeudaRenta(Modelo& m, bool b);
// The ITF debt boxes: with false, 161 closed, 565 emptied and 181 "0"; then 163, 181, 143 and
// 164 opened or closed. Opening never reopens 161.
void HabDeudaITF(Modelo& m, bool b);

// ---- The handlers (the form's events list them, EventosPreguntasIdentificacion) ----
// Rectification: the question (805) and the two rectified concepts.
void OptRectifica_Click(Controlador& c, int indice);
void ChkRenta_Click(Controlador& c, int indice);
void ChkITF_Click(Controlador& c, int indice);
// Tax benefits (802), the legal-basis combos and the stability agreement (804).
void OptBeneficiosTrib_Click(Controlador& c, int indice);
void cboBeneficiosTrib_Change(Controlador& c, int indice);
void cboBeneficiosTrib_Click(Controlador& c, int indice);
void cboBaseLegalExonera_Change(Controlador& c, int indice);
void cboBaseLegalExonera_Click(Controlador& c, int indice);
void cboBaseLegalInafecta_Click(Controlador& c, int indice);
void OptConvEstab_Click(Controlador& c, int indice);
// The Amazon regime: the law (810), located in the Amazon (809), the zone (811) and the
// location picker.
void OptLeyAmazonia_Click(Controlador& c, int indice);
void OptUbicAmazonia_Click(Controlador& c, int indice);
void OptZona_Click(Controlador& c, int indice);
void CmdZona1_Click(Controlador& c, int indice);

}  // namespace declaracion
