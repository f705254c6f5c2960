#!/usr/bin/env bash
# The exoneration answer as a user gives it in the real declaration window: a new declaration
# with an income of 100,000 pays a tax (box 113) of 30,000; a click on "Si" of "¿Está exonerado
# totalmente del Impuesto a la Renta por alguna norma legal?" makes it 0, locked against typing,
# and hides the sub-tab "Amazonía y Frontera". What the window shows is read through the X
# primary selection: the script selects a box's text with the mouse and prints the selection.
# Runs under its own X server (xvfb-run); usage: exonerado.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

titulo='^917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra\. Categoría e ITF$'
ventanas() { xdotool search --onlyvisible --name "$titulo" 2>/dev/null | wc -l; }
hay() { [ "$(ventanas)" -eq "$1" ]; }
vivo() { kill -0 "$programa" 2>/dev/null; }

"$build/tools/gvxfamilia" "$tmp/GVX" >/dev/null || { echo "no stand-in"; exit 1; }
QT_QPA_PLATFORM=offscreen "$build/app/upd917" 2>/dev/null || { echo "set-up failed"; exit 1; }

QT_QPA_PLATFORM=xcb "$build/tools/lanzador" >/dev/null 2>&1 &
espera sh -c 'xwininfo -root -tree | grep -q "\"Programa GVX\""' || falla "el lanzador no aparece"
QT_QPA_PLATFORM=xcb "$build/app/dc917" >"$tmp/dc917.log" 2>&1 &
programa=$!
principal=""
busca_principal() { principal=$(xdotool search --onlyvisible --name ' - v 1\.0$' 2>/dev/null | head -1); [ -n "$principal" ]; }
espera busca_principal || { falla "la ventana principal no aparece: $(cat "$tmp/dc917.log")"; exit 1; }

# Declaraciones > Nueva, and the family's taxpayer picked.
propias() { xdotool search --onlyvisible --class dc917 2>/dev/null | wc -l; }
antes=$(propias)
xdotool windowfocus --sync "$principal" 2>/dev/null
xdotool key --clearmodifiers alt+d
espera sh -c "[ \$(xdotool search --onlyvisible --class dc917 2>/dev/null | wc -l) -gt $antes ]" ||
  falla "el menú Declaraciones no se abrió"
xdotool key n
espera hay 1 || { falla "Nueva no abrió la declaración"; exit 1; }
formulario=$(xdotool search --onlyvisible --name "$titulo" | head -1)
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key Down
espera vivo || falla "el programa terminó"

# Places in the window, from its top left corner (the layout is fixed: the window is not
# resizable and its tabs scroll by whole steps of the wheel).
eval "$(xdotool getwindowgeometry --shell "$formulario")"
clic() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.3; }
rueda() { xdotool mousemove $((X + 295)) $((Y + 245)); for _ in $(seq 1 "$1"); do xdotool click 5; done; sleep 0.3; }
# The text of the box at (x, y) selected with the mouse, then the selection printed.
lee() {
  xdotool mousemove $((X + $1)) $((Y + $2)) mousedown 1 mousemove $((X + 635)) $((Y + $2)) mouseup 1
  sleep 0.3
  QT_QPA_PLATFORM=xcb "$build/tools/seleccion" 2>/dev/null
}
# Reads with `$2...` until it gives `$1` (the window may still be catching up), at most 10 s;
# the last reading is left in $leido.
leido=""
muestra() {
  local esperado=$1
  shift
  for _ in $(seq 1 20); do
    leido=$("$@")
    [ "$leido" = "$esperado" ] && return 0
    sleep 0.5
  done
  return 1
}
pestana_renta() { clic 355 33; }
pestana_identificacion() { clic 70 33; }
pestana_exoneracion() { clic 238 68; }
tercera_subpestana() { clic 394 68; }
caja113() { lee 553 278; }
fecha_reorganizacion() { lee 250 233; }

# 1. An income of 100,000 on the income-tax tab (the focus starts in box 100): tax 30,000.
pestana_renta
xdotool type --delay 30 100000
xdotool key Tab
rueda 3
muestra "30,000" caja113 || falla "la casilla 113 no muestra el impuesto de 30,000: '$leido'"

# 2. Before the answer, the third identification sub-tab is "Amazonía y Frontera": no date of
# the reorganisation is there to select.
pestana_identificacion
tercera_subpestana
[ "$(fecha_reorganizacion)" != "__/__/____" ] || falla "la tercera subpestaña no es la de la Amazonía"

# 3. The real click on "Si" of the exoneration question.
pestana_exoneracion
rueda 2
clic 533 236
vivo || { falla "el programa terminó: $(cat "$tmp/dc917.log")"; exit 1; }

# 4. Box 113 shows 0, and typing into it changes nothing.
pestana_renta
muestra "0" caja113 || falla "la casilla 113 no muestra 0 tras exonerar: '$leido'"
clic 575 278
xdotool key End
xdotool type --delay 30 5
sleep 1
[ "$(caja113)" = "0" ] || falla "la casilla 113 aceptó lo tecleado: '$(caja113)'"

# 5. The Amazon sub-tab is hidden: the third sub-tab is now the reorganisation's, whose date
# (still empty) is what is selected there.
pestana_identificacion
tercera_subpestana
muestra "__/__/____" fecha_reorganizacion || falla "la subpestaña de la Amazonía sigue a la vista"

# Leaving: the answer modified the declaration; No to saving closes the window.
xdotool key Escape
espera hay 2 || falla "salir no preguntó si guardar los cambios"
xdotool key Escape
espera hay 0 || falla "la declaración no se cerró"

[ $fallos -eq 0 ] && echo "exonerado: 5 passed, 0 failed" || echo "exonerado: $fallos failed"
exit $fallos
