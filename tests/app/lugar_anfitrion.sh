#!/usr/bin/env bash
# The test host's windows under a window manager, as the program places them: the hydrocarbon
# annex, opened by the host through the dispatcher, opens within the screen frame and all; made
# smaller and moved through the manager and closed with "&Salir", it comes back at that size and
# place when the host opens it again, kept in the script's own settings folder (beside
# DC000_INI), never in the home folder.
# Runs under its own X server (xvfb.sh) with a screen of XVFB_PANTALLA; usage:
# lugar_anfitrion.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
arranca_gestor
titulo_anexo='^Hidrocarburos - Anexo$'

prepara_familia
abre() { abre_en_anfitrion "$titulo_anexo" "el anexo de hidrocarburos" frmDetalleHidrocarburos "sRuc=$ruc" iAccion=1 0=0 1= 2=1 3=0; }
lugar() { geometria "$ventana"; }

# 1. At the first opening the annex fits the screen.
abre
cabe "$ventana" "el anexo"

# 2. Made smaller and moved through the window manager, then Salir: the host ends.
achica_y_mueve "$ventana" "el anexo"
sal_del_anfitrion "$titulo_anexo" "el anexo"

# 3. The host again: the annex where it was left, its place kept beside the settings file only.
abre
vuelta() { [ "$(lugar)" = "$x2 $y2 $a2 $h2" ]; }
espera vuelta || falla "el anexo volvió en $(lugar) y no en $x2 $y2 $a2 $h2"
cabe "$ventana" "el anexo vuelto"
sal_del_anfitrion "$titulo_anexo" "el anexo vuelto"
grep -q '^frmDetalleHidrocarburos=' "$tmp/dc917-ventanas.ini" 2>/dev/null ||
  falla "el lugar del anexo no quedó junto a la configuración de la prueba: $(cat "$tmp/dc917-ventanas.ini" 2>&1)"
[ -z "$(find "$HOME" -name 'dc917-ventanas.ini')" ] || falla "el lugar del anexo quedó en la carpeta personal"

[ $fallos -eq 0 ] && echo "lugar_anfitrion: 3 passed, 0 failed" || echo "lugar_anfitrion: $fallos failed"
exit $fallos
