#!/usr/bin/env bash
# An annex section as a user works it: in a new declaration the rentals question is answered Si
# with a click, then a click on its "&Nuevo": the rental window opens, one rental is typed and
# stored with "Aceptar" from the keyboard, and "Salir" closes the window.
# The tabs are clicked at their places in the window: a tab bar whose tabs do not fit is
# scrolled to its end with its arrow (which stops there), and its tabs then stand at their
# distance from the window's right edge; the question's answers stand beside it; the buttons
# stand under the list, at their distance from the window's bottom edge.
# Runs under its own X server (xvfb.sh); usage: alquileres.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

aviso() { xdotool search --onlyvisible --name '^No disponible$' 2>/dev/null | head -1; }
entrada_alq='^Registro de Detalle de Alquileres$'
hay_entrada() { [ "$(xdotool search --onlyvisible --name "$entrada_alq" 2>/dev/null | wc -l)" -eq "$1" ]; }
hay_aviso() { [ -n "$(aviso)" ]; }

prepara_familia
arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down
espera vivo || falla "el programa terminó"

# 2. "Información Complement.", and among its own tabs "Alquileres Pagados" (that bar to its
# end, then the tab).
clic 865 33
flecha_complementaria
clic_derecha 709 68

# 3. "&Nuevo" before the answer: the section's buttons are shut, no window comes (watched for
# two seconds; a slower window could only let this step pass, never fail it). Then Si.
nuevo() { clic_abajo 82 105; }
nuevo
for _ in $(seq 1 40); do { hay_aviso || hay_entrada 1; } && break; sleep 0.05; done
{ hay_aviso || hay_entrada 1; } && falla "\"&Nuevo\" respondió con la sección cerrada"
clic 304 103
vivo || falla "el programa terminó tras responder Si"

# 4. After Si, "&Nuevo": the rental window. A name, the first document type (RUC; the focus
#    moves on to the number), a number and the amount in tab order, then "Aceptar" from the
#    keyboard (its caption has no accelerator): the row is stored and the window cleared, its
#    focus on the type; "Salir" is four tabs on, and leaves without a question.
nuevo
espera hay_entrada 1 || falla "\"&Nuevo\" no abrió la ventana del alquiler"
entrada=$(xdotool search --onlyvisible --name "$entrada_alq" | head -1)
xdotool windowfocus --sync "$entrada" 2>/dev/null
xdotool type "ruiz ana"
xdotool key Tab Down
xdotool type 20130000011
xdotool key Tab
xdotool type 1200
xdotool key Tab space
fila() { [ "$(sql "SELECT tipo_doc || ' ' || nro_doc || ' ' || des_nom_razon || ' ' || mto_alquiler FROM TMPF909ALQUILER")" = "6 20130000011 RUIZ ANA 1200" ]; }
espera fila || falla "el alquiler no se grabó: $(sql 'SELECT * FROM TMPF909ALQUILER')"
xdotool key Tab Tab Tab Tab space
espera hay_entrada 0 || falla "Salir no cerró la ventana del alquiler"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "alquileres: 4 passed, 0 failed" || echo "alquileres: $fallos failed"
exit $fallos
