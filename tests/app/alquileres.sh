#!/usr/bin/env bash
# An annex section as a user works it: in a new declaration the rentals question is answered Si
# with a click, then a click on its "&Nuevo": the rentals' detail window is not part of this
# system, so the window says so (a message titled "No disponible") and Enter closes it.
# The controls are clicked at their places in the window, which the layout fixes: a tab bar
# whose tabs do not fit is scrolled to its end with its arrow (which stops there) and then back
# by whole tabs.
# Runs under its own X server (xvfb.sh); usage: alquileres.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

aviso() { xdotool search --onlyvisible --name '^No disponible$' 2>/dev/null | head -1; }
hay_aviso() { [ -n "$(aviso)" ]; }
sin_aviso() { ! hay_aviso; }

prepara_familia
arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down
espera vivo || falla "el programa terminó"

# 2. "Información Complement." (the main tab bar to its end, then its tab), and among its own
# tabs "Alquileres Pagados" (that bar to its end, two tabs back, then the second tab shown).
clics 763 33 20
clic 473 33
clics 752 68 20
clics 737 68 2
clic 377 68

# 3. "&Nuevo" before the answer: the section's buttons are shut, no message comes (watched for
# two seconds; a slower window could only let this step pass, never fail it). Then Si.
clic 82 383
for _ in $(seq 1 40); do hay_aviso && break; sleep 0.05; done
hay_aviso && falla "\"&Nuevo\" respondió con la sección cerrada"
clic 672 104
vivo || falla "el programa terminó tras responder Si"

# 4. After Si, "&Nuevo": the detail window is not available; Enter closes the message.
clic 82 383
espera hay_aviso || falla "\"&Nuevo\" no dijo que la opción Nuevo de la sección Alquileres Pagados aún no está disponible"
xdotool windowfocus --sync "$(aviso)" 2>/dev/null
xdotool key Return
espera sin_aviso || falla "Enter no cerró el aviso"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "alquileres: 4 passed, 0 failed" || echo "alquileres: $fallos failed"
exit $fallos
