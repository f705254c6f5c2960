#!/usr/bin/env bash
# Box 128 as a user fills it: a digit typed in the box opens its monthly assistant, two months'
# payments are typed, "&Aceptar" writes the assistant's rows and box 128 shows their total, read
# back by selecting the box's text with the keyboard (the selection of the X window system).
# The controls are clicked at their places in the windows, which the layout fixes.
# Runs under its own X server (xvfb.sh); usage: asistente128.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

asistente='^Asistente de Cálculo de Casilla 128$'
hay() { [ "$(cuenta "$titulo")" -eq "$1" ]; }
hay_asistente() { [ "$(cuenta "$asistente")" -eq "$1" ]; }

prepara_familia

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. The page "Créd. contra Imp. Renta", box 128, a digit: the assistant opens.
espera abre_asistente_creditos "$asistente" 1 || falla "la tecla en la casilla 128 no abrió el asistente"
ventana=$(xdotool search --onlyvisible --name "$asistente" | head -1)

# 3. "Monto Pagado" of January and February, then "&Aceptar".
en "$ventana" 798 90 click 1
xdotool type 1000
en "$ventana" 798 112 click 1
xdotool type 500
xdotool windowfocus --sync "$ventana" 2>/dev/null
xdotool key --clearmodifiers alt+a
espera hay_asistente 0 || falla "Aceptar no cerró el asistente"
filas=$(sqlite3 "$base" "SELECT group_concat(per_pag || '=' || pago_r, ' ') FROM TMPACTA WHERE tipo_asist = '4'")
[ "$filas" = "200901=1000 200902=500" ] || falla "las filas del asistente: $filas"

# 4. Box 128 has the focus again: its text, selected, is the total.
espera casilla_muestra "(1,500)" || falla "la casilla 128 no muestra el total: $("$build/tools/seleccion" 2>/dev/null)"

# 5. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "asistente128: 5 passed, 0 failed" || echo "asistente128: $fallos failed"
exit $fallos
