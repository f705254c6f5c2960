#!/usr/bin/env bash
# The identification pages of a new declaration on a wide screen, under a window manager, as a
# user goes through them: the declaration window fills the main window's work area; once the
# sub-tab "Exonerac.y otros benef" (whose questions are the longest) has been shown, the sub-tab
# "Datos generales" keeps each box beside its label. The telephone's label ends some 160 pixels
# from the window's left edge: a click just right of it reaches the telephone box, the number
# typed there is read back by selecting it with the mouse from the same place. With
# DC917_CAPTURAS naming a folder, a picture of the window on each of the two sub-tabs is saved
# there (etiquetas-<screen>-<page>.png).
# Runs under its own X server (xvfb.sh) with a screen of XVFB_PANTALLA; usage:
# etiquetas911.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
arranca_gestor
pantalla=$(xdpyinfo | awk '/dimensions:/ { print $2 }')

captura() {
  [ -n "${DC917_CAPTURAS:-}" ] || return 0
  mkdir -p "$DC917_CAPTURAS"
  "$build/tests/app/pantalla" captura "$formulario" "$DC917_CAPTURAS/etiquetas-$pantalla-$1.png" ||
    falla "no se pudo tomar la imagen de $1"
}

prepara_familia
arranca_dc917
nueva || exit 1
xdotool key Down
espera vivo || falla "el programa terminó"

# 1. The window fills the screen's width but for the frame the manager draws.
eval "$(xdotool getwindowgeometry --shell "$formulario")"
[ "$WIDTH" -ge $((${pantalla%x*} - 20)) ] || falla "la declaración tiene ${WIDTH} de ancho en una pantalla de $pantalla"

# 2. Identificación, its sub-tab "Exonerac.y otros benef", then "Datos generales".
clic 70 33
clic 238 68
captura exoneracion
clic 60 68
captura datos-generales

# 3. Just right of the telephone's label: its box takes the click and the number.
telefono_y=319
clic 175 "$telefono_y"
xdotool type --delay 30 4421234
muestra 4421234 lee 172 "$telefono_y" 420 ||
  falla "la casilla del teléfono no está junto a su rótulo: se leyó '$leido'"

sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "etiquetas911 $pantalla: 3 passed, 0 failed" || echo "etiquetas911 $pantalla: $fallos failed"
exit $fallos
