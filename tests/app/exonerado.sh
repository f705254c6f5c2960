#!/usr/bin/env bash
# The exoneration answer as a user gives it in the real declaration window: a new declaration
# with an income of 100,000 pays a tax (box 113) of 30,000; a click on "Si" of "¿Está exonerado
# totalmente del Impuesto a la Renta por alguna norma legal?" makes it 0, locked against typing,
# and hides the sub-tab "Amazonía y Frontera". What the window shows is read through the X
# primary selection: the script selects a box's text with the mouse and prints the selection.
# The controls are clicked at their places in the window, which the layout fixes; each page is
# shown from its top.
# Runs under its own X server (xvfb.sh); usage: exonerado.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

pestana_renta() { clic 355 33; }
pestana_identificacion() { clic 70 33; }
pestana_exoneracion() { clic 238 68; }
tercera_subpestana() { clic 394 68; }
caja113() { lee 376 372 470; }
fecha_reorganizacion() { lee 381 206 500; }

prepara_familia
arranca_dc917
nueva
xdotool key Down
espera vivo || falla "el programa terminó"

# 1. An income of 100,000 in box 100 of the income-tax tab; box 113 shows the tax of 30,000.
pestana_renta
clic 423 80
xdotool type --delay 30 100000
xdotool key Tab
muestra "30,000" caja113 || falla "la casilla 113 no muestra el impuesto de 30,000: '$leido'"

# 2. Before the answer, the third identification sub-tab is "Amazonía y Frontera": no date of
# the reorganisation is there to select.
pestana_identificacion
tercera_subpestana
[ "$(fecha_reorganizacion)" != "__/__/____" ] || falla "la tercera subpestaña no es la de la Amazonía"

# 3. The real click on "Si" of the exoneration question on its sub-tab.
pestana_exoneracion
clic 346 382
vivo || { falla "el programa terminó: $(cat "$tmp/dc917.log")"; exit 1; }

# 4. Box 113 shows 0, and typing into it changes nothing.
pestana_renta
muestra "0" caja113 || falla "la casilla 113 no muestra 0 tras exonerar: '$leido'"
clic 423 372
xdotool key End
xdotool type --delay 30 5
muestra "0" caja113 && [ "$(caja113)" = "0" ] || falla "la casilla 113 aceptó lo tecleado: '$leido'"

# 5. The Amazon sub-tab is hidden: the third sub-tab is now the reorganisation's, whose date
# (still empty) is what is selected there.
pestana_identificacion
tercera_subpestana
muestra "__/__/____" fecha_reorganizacion || falla "la subpestaña de la Amazonía sigue a la vista"

# Leaving: the answer modified the declaration; No to saving closes the window.
xdotool key Escape
espera hay 2 || falla "salir no preguntó si guardar los cambios"
xdotool key Escape
espera hay 0 || falla "la declaración no se cerró"

[ $fallos -eq 0 ] && echo "exonerado: 5 passed, 0 failed" || echo "exonerado: $fallos failed"
exit $fallos
