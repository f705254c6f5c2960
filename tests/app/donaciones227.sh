#!/usr/bin/env bash
# Box 227 as a user fills it: on the page "Exonerac.y otros benef" the donations question is
# answered Si, a digit typed in box 227 opens the list of donations, Nuevo opens the entry
# window, one donation is typed and stored with Grabar, both windows are left with Salir, and
# box 227 shows the list's total while TMPF911DONAC holds the row.
# Runs under its own X server (xvfb.sh); usage: donaciones227.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
source "$(dirname "$0")/donacion227.sh"

prepara_familia

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. The page of exonerations, scrolled to its last frame; Si to the donations question, then
#    a digit in box 227: its list opens. The page may still be changing when it is clicked:
#    while no list shows, the clicks and the key are given again.
abre_lista_227

# 3. Nuevo: the entry window; RUC, name, date and amount in tab order, then Grabar.
nuevo_en_lista "$lista" "$entrada_227" "la donación"
escribe_donacion
xdotool key --clearmodifiers alt+g
fila() { [ "$(sql "SELECT num_documento || ' ' || des_nom_razon || ' ' || mto_donacion || ' ' || strftime('%d/%m/%Y', fec_donacion) FROM TMPF911DONAC")" = "20130000011 CRUZ ROJA 1000.60 05/03/2009" ]; }
espera fila || falla "la donación no se grabó: $(sql 'SELECT * FROM TMPF911DONAC')"

# 4. Salir of the entry window (cleared: no question), then Salir of the list.
sal_de_entrada_y_lista "$entrada_227" "$lista" "$lista_227" "la donación" "donaciones"

# 5. Box 227 shows the list's total.
espera casilla_muestra "1,001" || falla "la casilla 227 no muestra el total: $("$build/tools/seleccion" 2>/dev/null)"

# 6. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "donaciones227: 6 passed, 0 failed" || echo "donaciones227: $fallos failed"
exit $fallos
