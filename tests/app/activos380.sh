#!/usr/bin/env bash
# Box 380 as a user fills it: a digit typed in the box opens the fixed-asset movement
# worksheet, an opening balance and a purchase are typed for class 2 ("Edificios y otras
# construcciones"), "Aceptar" stores the nine class rows and class box 602, and box 380 shows the
# total, read back by selecting the box's text with the keyboard (the selection of the X window
# system). Box 380 is clicked at its place on the page "Activo", which the window's height shows
# whole; the worksheet's boxes are reached with Tab.
# Runs under its own X server (xvfb.sh); usage: activos380.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

hoja='^ $'  # the worksheet's caption is a single blank
clic() { en "$formulario" "$1" "$2" click 1; }
hay_hoja() { [ "$(cuenta "$hoja")" -eq "$1" ]; }
# Estados Financieros > Activo, box 380, a digit: until the worksheet shows. The page
# may still be changing when the box is clicked: while no worksheet shows, all is given again.
abre_hoja() {
  hay_hoja 1 && return 0
  clic 195 33
  clic 60 68
  clic 434 703
  xdotool key 1
  aparece "$hoja"
}

prepara_familia

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. Box 380 and a digit: the worksheet opens.
espera abre_hoja || falla "la tecla en la casilla 380 no abrió la hoja de movimientos"
ventana=$(xdotool search --onlyvisible --name "$hoja" | head -1)

# 3. Class 2: past the five boxes of class 1, its opening balance and its purchases; then
# "Aceptar" by its access key.
xdotool windowfocus --sync "$ventana" 2>/dev/null
xdotool key Tab Tab Tab Tab Tab
xdotool type 5000
xdotool key Tab
xdotool type 700
xdotool key --clearmodifiers alt+a
espera hay_hoja 0 || falla "Aceptar no cerró la hoja"
clases=$(sql "SELECT group_concat(CLASEACT || '=' || IFNULL(SaldoFin, ''), ' ') FROM (SELECT * FROM F909MOV_IME WHERE CASILLA = '380' ORDER BY CLASEACT)")
[ "$clases" = "1= 2=5700 3= 4= 5= 6= 7= 8= 9=" ] || falla "las filas de la casilla 380: $clases"
filas=$(sql "SELECT group_concat(CASILLA || '=' || i_valor, ' ') FROM (SELECT CASILLA, i_valor FROM DET WHERE CAST(CASILLA AS INTEGER) BETWEEN 601 AND 609 ORDER BY CASILLA)")
[ "$filas" = "602=5700" ] || falla "las casillas de las clases: $filas"

# 4. Box 380 has the focus again: its text, selected, is the total.
espera casilla_muestra "5700" || falla "la casilla 380 no muestra el total: $("$build/tools/seleccion" 2>/dev/null)"

# 5. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "activos380: 5 passed, 0 failed" || echo "activos380: $fallos failed"
exit $fallos
