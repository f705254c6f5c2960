#!/usr/bin/env bash
# A new mining concession as a user fills it on a real display, its window opened by the test
# host through the dispatcher as the section's "&Nuevo" opens it: a code and a name, the balance
# and net sales, Enter in "Adiciones" opens the additions, one amount on line 2 and "&Aceptar"
# bring their total back, a rate, "&Grabar" stores the concession and clears the window for the
# next annex, "&Salir" closes it without a question. The working tables hold the concession and
# its additions. Runs under its own X server (xvfb.sh); usage: mineria.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
source "$(dirname "$0")/concesion.sh"
anexo='^Mineras - Anexo$'
adiciones='^Mineras - Asistente de Cálculo de Adiciones - Anexo  1$'

prepara_familia
QT_QPA_PLATFORM=xcb "$build/tests/app/anfitrion" frmDetalleMineras "sRuc=$ruc" iAccion=1 0=0 1= 2=1 3=0 \
  >"$tmp/anfitrion.log" 2>&1 &
programa=$!
espera hay_ventana "$anexo" 1 || { falla "la ventana del anexo no aparece: $(cat "$tmp/anfitrion.log")"; exit 1; }
ventana=$(xdotool search --onlyvisible --name "$anexo" | head -1)
xdotool windowfocus --sync "$ventana" 2>/dev/null

llena_concesion 7 "$tmp/anfitrion.log"

# 5. Salir: cleared by the save, it closes without a question.
xdotool windowfocus --sync "$ventana" 2>/dev/null
teclas alt+s
espera sh -c "! kill -0 $programa 2>/dev/null" || falla "Salir no cerró la ventana"

[ $fallos -eq 0 ] && echo "mineria: 5 passed, 0 failed" || echo "mineria: $fallos failed"
exit $fallos
