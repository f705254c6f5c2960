#!/usr/bin/env bash
# The declaration window as a user sees it on a real display. A stored declaration opens from
# Declaraciones > Modificar at a size that holds its content, within the screen (a picture of it
# is kept in the build folder, capturas/); the walk of every window's texts and places passes
# on this display's fonts; two notches of the mouse wheel over the accountant's zone combo,
# which does not have the focus, change nothing, so Salir closes without asking; and visiting
# the tabs and sub-tabs with their access keys changes nothing either.
# Runs under its own X server (xvfb.sh); usage: pantalla911.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

prepara_familia
# A declaration answered throughout (so that no tab's entry check speaks), with an income and the
# accountant's zone 11 (box 209).
guarda_declaracion "$ruc" "805:0 878:0 870:1 821:0 802:0 803:0 217:0 819:0 804:0 813:0 816:1 807:1 809:0 810:0
  823:0 824:0 028:4421234 100:50000 209:11"

arranca_dc917

# 1. The opening size: larger than the design's 641x455 pixels of the old font, within the screen.
modificar || exit 1
eval "$(xdotool getwindowgeometry --shell "$formulario")"
echo "VENTANA Frm911 ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -gt 641 ] && [ "$HEIGHT" -gt 455 ] && [ "$WIDTH" -le 1280 ] && [ "$HEIGHT" -le 1024 ] ||
  falla "la declaración abrió con ${WIDTH}x${HEIGHT}"
mkdir -p "$build/capturas"
xwd -id "$formulario" -silent -out "$build/capturas/frm911-apertura.xwd" || falla "no se pudo tomar la imagen"

# 2. Every window's texts whole and its controls in place, with this display's fonts.
LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan_x11.supp" QT_QPA_PLATFORM=xcb "$build/tests/ventanas/ventanas_test" \
  >"$tmp/recorrido.log" 2>&1 ||
  falla "el recorrido de las ventanas en esta pantalla: $(grep -m5 -E 'Failure|FALLA|Expected|ERROR' "$tmp/recorrido.log")"

# The declaration as the program stores it: Grabar (its messages answered), then Salir.
guardada() { [ -n "$(sql "SELECT I_VALOR FROM DET WHERE DOC_ID_D = '$ruc' AND CASILLA = '721'")" ]; }
solo_formulario() { hay 1; }
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key --clearmodifiers alt+g
contesta_hasta guardada || falla "Grabar no guardó la declaración"
contesta_hasta solo_formulario || falla "los mensajes de la grabación no se cerraron"
sale_sin_pregunta "la declaración recién grabada"

# 3. Reopened, on "Información Complement." (its access key is the second Alt+O), two notches of
# the wheel over the zone combo, while the focus is in the accountant's surname: box 209 keeps 11.
modificar || exit 1
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key --clearmodifiers alt+o alt+o
en "$formulario" 445 254 click --repeat 2 --delay 20 5
sale_sin_pregunta "la rueda sobre la zona"
[ "$(sql "SELECT I_VALOR FROM DET WHERE DOC_ID_D = '$ruc' AND CASILLA = '209'")" = 11 ] || falla "la casilla 209 cambió"

# 4. Reopened, the tabs and sub-tabs that have access keys, one after another, then Salir.
modificar || exit 1
xdotool windowfocus --sync "$formulario" 2>/dev/null
for tecla in alt+f alt+c alt+p alt+o alt+r alt+u alt+o alt+l alt+i alt+d alt+a; do
  xdotool key --clearmodifiers "$tecla"
done
hay 1 || falla "una pestaña mostró un mensaje"
sale_sin_pregunta "las pestañas visitadas"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "pantalla911: 4 passed, 0 failed" || echo "pantalla911: $fallos failed"
exit $fallos
