#!/usr/bin/env bash
# The partners imported as a user does it: on the page "100 Principales socios, asociados y
# otros" of a new declaration, "&Importar" opens the import window on the user's folder, which
# holds the fixture file; "&Aceptar" adds its two partners without a message; a second
# "&Aceptar" updates them and shows the report in the viewer, which Escape closes; "&Salir"
# leaves. TMPF909SOCIOS holds the partners and the report queue both runs' reports.
# The controls are clicked at their places in the window, which the layout fixes (the tab bar
# moved with its arrow).
# Runs under its own X server (xvfb.sh); usage: importa_socios.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

importa_titulo='^Importar Detalle de Socios$'
titulo_visor='^Presentación Preliminar$'

prepara_familia
# The user's folder, where the import window starts, holds the partners' file.
export HOME="$tmp/casa"
mkdir -p "$HOME"
cp "$(dirname "$0")/../fixtures/importa/0917${ruc}SOCIOS.TXT" "$HOME/"

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down
espera vivo || falla "el programa terminó"

# 2. "Información Complement.", its own bar to its end, the partners' page and "&Importar" (under
# the list, near the window's bottom). While no window shows, all is given again.
abre_importar() {
  hay_ventana "$importa_titulo" 0 || return 0
  clic 865 33
  flecha_complementaria
  clic_derecha 913 68
  clic_abajo 340 105
  aparece "$importa_titulo"
}
espera abre_importar || falla "\"&Importar\" no abrió la importación de socios"
importa=$(xdotool search --onlyvisible --name "$importa_titulo" | head -1)

# 3. "&Aceptar": both partners are new and valid; no message, no report.
xdotool windowfocus --sync "$importa" 2>/dev/null
xdotool key --clearmodifiers alt+a
socios() {
  [ "$(sql "SELECT group_concat(tipo_socio || ' ' || tipo_doc_socio || ' ' || nro_doc_socio || ' ' || des_nom_razon
                                || ' ' || porcentaje, ';') FROM (SELECT * FROM TMPF909SOCIOS ORDER BY tipo_socio)")" = \
    "01 1 12345678 PEREZ ANA 40;02 6 20130000011 CRUZ DEL SUR SA 60" ]
}
espera socios || falla "los socios no se importaron: $(sql 'SELECT * FROM TMPF909SOCIOS')"

# 4. "&Aceptar" again: both lines update their partners, so the report shows in the viewer;
# Escape closes it.
xdotool windowfocus --sync "$importa" 2>/dev/null
xdotool key --clearmodifiers alt+a
espera hay_ventana "$titulo_visor" 1 || falla "el reporte no se mostró: $(cat "$tmp/dc917.log")"
visor=$(xdotool search --onlyvisible --name "$titulo_visor" | head -1)
xdotool windowfocus --sync "$visor" 2>/dev/null
xdotool key Escape
espera hay_ventana "$titulo_visor" 0 || falla "Escape no cerró el visor"
[ "$(sql "SELECT COUNT(*) FROM SPOOL WHERE CodRep = 'RPJ042'")" = 2 ] || falla "los reportes no se registraron"
socios || falla "la actualización cambió los socios: $(sql 'SELECT * FROM TMPF909SOCIOS')"

# 5. "&Salir" closes the import.
xdotool windowfocus --sync "$importa" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_ventana "$importa_titulo" 0 || falla "Salir no cerró la importación"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "importa_socios: 5 passed, 0 failed" || echo "importa_socios: $fallos failed"
exit $fallos
