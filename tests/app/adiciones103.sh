#!/usr/bin/env bash
# Box 103 as a user fills it: Enter in the box opens its worksheet, Enter on its fifth row (box
# 524) opens that row's dialog, Permanente and a tax base of 2600, Aceptar stores the row's
# detail and hands the amount back to the row, and the worksheet's Aceptar writes box 524 to DET
# and hands the total back to box 103, read back by selecting the box's text with the keyboard.
# Runs under its own X server (xvfb.sh); usage: adiciones103.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

hoja='^Asistente de Cálculo de Casilla 103$'
fila='^Adiciones - Asistente Casilla 103$'
hay_hoja() { [ "$(cuenta "$hoja")" -eq "$1" ]; }
hay_fila() { [ "$(cuenta "$fila")" -eq "$1" ]; }

# The page "Impuesto a la Renta", box 103, Enter, until the worksheet shows: the page may still
# be changing when the box is clicked. Given to espera.
abre_hoja() {
  hay_hoja 1 && return 0
  xdotool windowfocus --sync "$formulario" 2>/dev/null
  xdotool key --clearmodifiers alt+o
  en "$formulario" 670 137 click 1
  xdotool key Return
  aparece "$hoja"
}

prepara_familia

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. Box 103, Enter: the worksheet opens with the focus on its first row.
espera abre_hoja || falla "Enter en la casilla 103 no abrió la hoja"
ventana=$(xdotool search --onlyvisible --name "$hoja" | head -1)

# 3. Four rows down, Enter: the dialog of box 524 opens.
xdotool windowfocus --sync "$ventana" 2>/dev/null
xdotool key Tab Tab Tab Tab Return
espera hay_fila 1 || falla "Enter en la fila de la casilla 524 no abrió su detalle"
dialogo=$(xdotool search --onlyvisible --name "$fila" | head -1)

# 4. Permanente (the second check box), the tax base (the accounting base is disabled), Aceptar.
xdotool windowfocus --sync "$dialogo" 2>/dev/null
xdotool key Tab space Tab
xdotool type 2600
xdotool key --clearmodifiers alt+a
espera hay_fila 0 || falla "Aceptar no cerró el detalle"
detalle=$(sqlite3 "$base" "SELECT anexo || '/' || casilla || '=' || tipo || '|' || IFNULL(mto_base_cont, '') || '|' || mto_base_trib || '|' || mto_adic_deduc FROM TMPF917ADICDEDUC")
[ "$detalle" = "103/524=P||2600|2600" ] || falla "el detalle guardado: $detalle"

# 5. The worksheet's Aceptar writes its box rows and hands the total back.
xdotool windowfocus --sync "$ventana" 2>/dev/null
xdotool key --clearmodifiers alt+a
espera hay_hoja 0 || falla "Aceptar no cerró la hoja"
filas=$(sqlite3 "$base" "SELECT group_concat(CASILLA || '=' || i_valor, ' ') FROM DET WHERE DOC_ID_D = '$ruc' AND (CAST(CASILLA AS INTEGER) BETWEEN 520 AND 546 OR CASILLA = '590')")
[ "$filas" = "524=2600" ] || falla "las filas de DET de la casilla 103: $filas"

# 6. Box 103 has the focus again and shows the total.
espera casilla_muestra "2,600" || falla "la casilla 103 no muestra el total: $("$build/tools/seleccion" 2>/dev/null)"

# 7. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "adiciones103: 7 passed, 0 failed" || echo "adiciones103: $fallos failed"
exit $fallos
