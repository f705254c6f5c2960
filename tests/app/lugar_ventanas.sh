#!/usr/bin/env bash
# Windows under a window manager, as a user places them: the main window opens maximized and
# within the screen, the declaration window fills its work area and fits the screen too; the
# declaration window made smaller and moved through the manager comes back at that size and
# place after dc917 is ended and started again.
# Runs under its own X server (xvfb.sh) with a screen of XVFB_PANTALLA; usage:
# lugar_ventanas.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
arranca_gestor
# Where the declaration window is and how large (x y width height of its own area).
lugar() { geometria "$formulario"; }

prepara_familia
arranca_dc917

# 1. At the first start the main window is maximized; it and the declaration window fit.
maximizada() { xprop -id "$principal" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
espera maximizada || falla "la ventana principal no se abrió maximizada: $(xprop -id "$principal" _NET_WM_STATE)"
cabe "$principal" "la ventana principal"
nueva || exit 1
cabe "$formulario" "la declaración"

# 2. Made smaller and moved through the window manager: the program sees the manager's moves
# and sizes as a user's.
achica_y_mueve "$formulario" "la declaración"
cabe "$formulario" "la declaración movida"

# 3. Salir, Declaraciones > Salir, and dc917 again: Nueva opens the declaration where it was.
sale_sin_pregunta "la declaración movida"
termina_dc917
arranca_dc917
espera maximizada || falla "la ventana principal no volvió maximizada"
nueva || exit 1
vuelta() { [ "$(lugar)" = "$x2 $y2 $a2 $h2" ]; }
espera vuelta || falla "la declaración volvió en $(lugar) y no en $x2 $y2 $a2 $h2"
cabe "$formulario" "la declaración vuelta"
sale_sin_pregunta "la declaración vuelta"

[ $fallos -eq 0 ] && echo "lugar_ventanas: 3 passed, 0 failed" || echo "lugar_ventanas: $fallos failed"
exit $fallos
