#!/usr/bin/env bash
# Box 123 as a user fills it: on the page "Créd. contra Imp. Renta" (box 123 takes the focus) a
# digit opens the list of the tax paid abroad, Nuevo opens the entry window, a country is chosen
# and 800 typed, Aceptar stores the row, both windows are left with Salir, and box 123 shows the
# list's total in parentheses while TMPF909RTAFTEEXT holds the row.
# Runs under its own X server (xvfb.sh); usage: fuente123.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

lista_123='^Detalle Casilla 123 - Crédito por Impuesto a la Renta de Fuente Extranjera$'
entrada_123='^Registro Inversiones en el Extranjero$'
cuenta() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
hay_ventana() { [ "$(cuenta "$1")" -eq "$2" ]; }

prepara_familia

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. The credits page: box 123 takes the focus, and a digit opens its list. The page may still
#    be changing when it is clicked: while no list shows, the click and the key are given again.
abre_lista() {
  [ "$(cuenta "$lista_123")" -eq 0 ] || return 0
  en "$formulario" 518 33 click 1
  xdotool key 1
  aparece "$lista_123"
}
espera abre_lista || falla "la tecla en la casilla 123 no abrió la lista"
lista=$(xdotool search --onlyvisible --name "$lista_123" | head -1)

# 3. Nuevo: the entry window; the first country of the list (by name), the amount, Aceptar.
xdotool windowfocus --sync "$lista" 2>/dev/null
xdotool key --clearmodifiers alt+n
espera hay_ventana "$entrada_123" 1 || falla "Nuevo no abrió la ventana del país"
entrada=$(xdotool search --onlyvisible --name "$entrada_123" | head -1)
xdotool windowfocus --sync "$entrada" 2>/dev/null
xdotool key Down
xdotool key Tab
xdotool type 800
xdotool key --clearmodifiers alt+a
fila() { [ "$(sql "SELECT casilla || ' ' || cod_pais || ' ' || mto_impuesto || ' ' || cNumero FROM TMPF909RTAFTEEXT")" = "123 AR 800 000000" ]; }
espera fila || falla "el país no se grabó: $(sql 'SELECT * FROM TMPF909RTAFTEEXT')"

# 4. Salir of the entry window (cleared: no question), then Salir of the list.
xdotool windowfocus --sync "$entrada" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_ventana "$entrada_123" 0 || falla "Salir no cerró la ventana del país"
xdotool windowfocus --sync "$lista" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_ventana "$lista_123" 0 || falla "Salir no cerró la lista"

# 5. Box 123 shows the list's total in parentheses.
espera casilla_muestra "(800)" || falla "la casilla 123 no muestra el total: $("$build/tools/seleccion" 2>/dev/null)"

# 6. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "fuente123: 6 passed, 0 failed" || echo "fuente123: $fallos failed"
exit $fallos
