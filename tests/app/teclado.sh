#!/usr/bin/env bash
# Keyboard habits in the real program. On the income statement, Enter goes from box 462 past
# the computed box 463 to box 464, and a click into 463 shows the total the chain wrote (what
# is typed there is refused). In the donations' entry window, a click at the right of the empty
# date box puts the caret at its first position, so the date typed fills the mask; the
# beneficiary's name takes the characters of a company name. The controls are clicked at their
# places in the windows, which the layout fixes.
# Runs under its own X server (xvfb.sh); usage: teclado.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
source "$(dirname "$0")/donacion227.sh"

prepara_familia

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. Estados Financieros, the income statement's page (its click puts the focus in 461): 1000,
#    Enter, 100, Enter, 7, typed in one go as a fast typist does, so that keys arrive before the
#    Enters' moves are made. The 7 lands in 464, the box that has the focus.
xdotool key --clearmodifiers alt+f
clic 326 68
xdotool key --delay 0 1 0 0 0 Return 1 0 0 Return 7
espera casilla_muestra "7" || falla "Enter no pasó de la casilla 462 a la 464: $("$build/tools/seleccion" 2>/dev/null)"

# 3. A click into 463: it shows the computed 900; a digit typed there changes nothing.
clic 434 178
xdotool type 5
espera casilla_muestra "900" || falla "la casilla 463 no muestra 900: $("$build/tools/seleccion" 2>/dev/null)"

# 4. Back on the identification tab, the page of exonerations, scrolled to its last frame; Si to
#    the donations question, then a digit in box 227: its list opens; Nuevo its entry window.
abre_lista_227 identificacion
nuevo_en_lista "$lista" "$entrada_227" "la donación"
entrada=$(xdotool search --onlyvisible --name "$entrada_227" | head -1)

# 5. The RUC, a company's name, then a click at the right end of the empty date box and the
#    date's digits; the amount, Grabar.
xdotool type 20130000011
xdotool key Tab
xdotool type "cruz roja e.i.r.l. & hnos/2"
en "$entrada" 455 106 click 1
xdotool type 05032009
xdotool key Tab
xdotool type 1000
xdotool key --clearmodifiers alt+g
fila() { [ "$(sql "SELECT des_nom_razon || ' ' || strftime('%d/%m/%Y', fec_donacion) FROM TMPF911DONAC")" = "CRUZ ROJA E.I.R.L. & HNOS/2 05/03/2009" ]; }
espera fila || falla "la donación no se grabó con su nombre y su fecha: $(sql 'SELECT * FROM TMPF911DONAC')"

# 6. Salir of the entry window and of the list, then of the declaration (No to saving).
sal_de_entrada_y_lista "$entrada_227" "$lista" "$lista_227" "la donación" "donaciones"
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "teclado: 6 passed, 0 failed" || echo "teclado: $fallos failed"
exit $fallos
