#!/usr/bin/env bash
# Box 127 as a user fills it: a digit typed in the box opens its assistant, the credit balance
# of 2008 and what 2009 and 2010 applied of it are typed, "Aceptar" stores boxes 202 to 204 and
# box 127 shows what is left, read back by selecting the box's text with the keyboard (the
# selection of the X window system). Box 127 is reached from box 128, the next box, with
# Shift+Tab; the assistant's boxes with Tab.
# Runs under its own X server (xvfb.sh); usage: asistente127.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

asistente='^Detalle Casilla 127 - Saldo a favor no  aplicado del ejercicio anterior$'
hay_asistente() { [ "$(cuenta "$asistente")" -eq "$1" ]; }

prepara_familia

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. The page "Créd. contra Imp. Renta", box 128, back to box 127, a digit: the assistant opens.
espera abre_asistente_creditos "$asistente" shift+Tab 1 || falla "la tecla en la casilla 127 no abrió el asistente"
ventana=$(xdotool search --onlyvisible --name "$asistente" | head -1)

# 3. Boxes 202, 203 and 204 in tab order, then "Aceptar" (past box 127, which only shows).
xdotool windowfocus --sync "$ventana" 2>/dev/null
xdotool type 7000
xdotool key Tab
xdotool type 1500
xdotool key Tab
xdotool type 500
xdotool key Tab Tab space
espera hay_asistente 0 || falla "Aceptar no cerró el asistente"
filas=$(sqlite3 "$base" "SELECT group_concat(CASILLA || '=' || i_valor, ' ') FROM (SELECT CASILLA, i_valor FROM DET WHERE CAST(CASILLA AS INTEGER) BETWEEN 202 AND 204 ORDER BY CASILLA)")
[ "$filas" = "202=7000 203=1500 204=500" ] || falla "las filas de las casillas 202 a 204: $filas"

# 4. Box 127 has the focus again: its text, selected, is what is left.
espera casilla_muestra "(5,000)" || falla "la casilla 127 no muestra el saldo: $("$build/tools/seleccion" 2>/dev/null)"

# 5. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "asistente127: 5 passed, 0 failed" || echo "asistente127: $fallos failed"
exit $fallos
