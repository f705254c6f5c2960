#!/usr/bin/env bash
# A large declaration saved as a user makes one: box 404's counterparties imported from a file of
# 40,000 lines (as importa404.sh imports two), then Alt+G. The save's messages are answered, the
# stored table holds every row, and the write-ahead log that the import and then the save filled
# is folded into the database file each time while the program goes on (not at its close).
# Runs under its own X server (xvfb.sh); usage: grabar_grande.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

filas=40000

prepara_familia
export HOME="$tmp/casa"
mkdir -p "$HOME"
for ((i = 1; i <= filas; i++)); do printf '1|%08d||PEREZ|GOMEZ|ANA||15000|\r\n' "$((10000000 + i))"; done \
  > "$HOME/0917${ruc}404.TXT"

arranca_dc917

# 1. A new declaration of the family's taxpayer, the trial balance Si and the second chart (box
# 404 belongs to it), as importa404.sh begins.
nueva
xdotool key Down
elige_plan "${segundo_plan[@]}"

# 2. Box 404's list, its import, "&Aceptar": every line is new and valid.
abre_lista_404
inicial=$(stat -c %s "$base")
importa_en_lista_404
importadas() { [ "$(sql "SELECT count(*) FROM TMPF909CASEF")" = "$filas" ]; }
espera importadas || falla "no se importaron las $filas contrapartes: $(sql 'SELECT count(*) FROM TMPF909CASEF')"
# The import's commit filled the log too: the program folds it into the file in its turn.
crece() { [ "$(stat -c %s "$base")" -gt $(($1 + 2 * 1024 * 1024)) ]; }
espera crece "$inicial" || falla "el registro de la importación no pasó al archivo: $(stat -c %s "$base") bytes"
entrada=$importa
sal_de_entrada_y_lista "$importa_404" "$lista" "$lista_404" "la importación" "contrapartes"

# 3. Back on the identification page, whether it rectifies (No) and the ITF (No) clicked, the
# answers a save asks for; then Alt+G: the header and every counterparty are stored.
clic 72 33
clic 393 132
clic 391 424
antes=$(stat -c %s "$base")
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key --clearmodifiers alt+g
guardado() { [ "$(sql "SELECT count(*) FROM F909CASEF WHERE DOC_ID_D = '$ruc'")" = "$filas" ]; }
solo_formulario() { hay 1; }
contesta_hasta guardado || falla "Grabar no guardó las contrapartes: $(sql "SELECT count(*) FROM F909CASEF")"
contesta_hasta solo_formulario || falla "los mensajes de la grabación no se cerraron"

# 4. The program, still running, folds the save's log into the database file: the file itself
# grows by the stored rows' pages.
espera crece "$antes" || falla "el registro de la grabación no pasó al archivo: $(stat -c %s "$base") bytes, antes $antes"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "grabar_grande: 5 passed, 0 failed" || echo "grabar_grande: $fallos failed"
exit $fallos
