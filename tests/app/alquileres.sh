#!/usr/bin/env bash
# An annex section as a user works it: in a new declaration the rentals question is answered Si
# with a click, then a click on its "&Nuevo": the rentals' detail window is not part of this
# system yet, so the window says so ("Ventana no Disponible") and Enter closes the message.
# Runs under its own X server (xvfb-run); usage: alquileres.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

titulo='^917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra\. Categoría e ITF$'
ventanas() { xdotool search --onlyvisible --name "$titulo" 2>/dev/null | wc -l; }
hay() { [ "$(ventanas)" -eq "$1" ]; }
vivo() { kill -0 "$programa" 2>/dev/null; }
aviso() { xdotool search --onlyvisible --name '^Ventana no Disponible$' 2>/dev/null | head -1; }
hay_aviso() { [ -n "$(aviso)" ]; }

"$build/tools/gvxfamilia" "$tmp/GVX" >/dev/null || { echo "no stand-in"; exit 1; }
QT_QPA_PLATFORM=offscreen "$build/app/upd917" 2>/dev/null || { echo "set-up failed"; exit 1; }

QT_QPA_PLATFORM=xcb "$build/tools/lanzador" >/dev/null 2>&1 &
espera sh -c 'xwininfo -root -tree | grep -q "\"Programa GVX\""' || falla "el lanzador no aparece"
QT_QPA_PLATFORM=xcb "$build/app/dc917" >"$tmp/dc917.log" 2>&1 &
programa=$!
principal=""
busca_principal() { principal=$(xdotool search --onlyvisible --name ' - v 1\.0$' 2>/dev/null | head -1); [ -n "$principal" ]; }
espera busca_principal || falla "la ventana principal no aparece: $(cat "$tmp/dc917.log")"

# 1. Declaraciones > Nueva, and the family's taxpayer picked.
propias() { xdotool search --onlyvisible --class dc917 2>/dev/null | wc -l; }
antes=$(propias)
xdotool windowfocus --sync "$principal" 2>/dev/null
xdotool key --clearmodifiers alt+d
espera sh -c "[ \$(xdotool search --onlyvisible --class dc917 2>/dev/null | wc -l) -gt $antes ]" ||
  falla "el menú Declaraciones no se abrió"
xdotool key n
espera hay 1 || falla "Nueva no abrió la declaración"
formulario=$(xdotool search --onlyvisible --name "$titulo" | head -1)
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key Down
espera vivo || falla "el programa terminó"

# 2. Where to click, laid out at the window's size: the first tab of the complementary
# information's own tabs, the rentals question's Si and "&Nuevo" on the rentals page.
eval "$(xdotool getwindowgeometry --shell "$formulario")"
mapfile -t puntos < <(QT_QPA_PLATFORM=xcb "$build/tests/app/geometria" "$tmp/GVX/DC000.MDB" "$WIDTH" "$HEIGHT" \
  "SSTab1=5" "SSTab4:0" "SSTab4=6" "OptAlquileres(1)" "cmdAlquileres(0)" 2>/dev/null)
[ "${#puntos[@]}" -eq 3 ] || falla "no se obtuvo dónde hacer clic: ${puntos[*]}"
clic() { xdotool mousemove --sync --window "$formulario" $1 click 1; sleep 0.3; }

# 3. The complementary information (Alt+O twice: the income-tax tab shares its mnemonic), its
# rentals page (a click on its tabs, then Right to the seventh), then Si: the rentals section
# opens.
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key --clearmodifiers alt+o
sleep 0.3
xdotool key --clearmodifiers alt+o
sleep 0.3
clic "${puntos[0]}"
for _ in 1 2 3 4 5 6; do xdotool key Right; done
sleep 0.3
clic "${puntos[1]}"
vivo || falla "el programa terminó tras responder Si"
hay_aviso && falla "responder Si mostró un aviso"

# 4. "&Nuevo": the detail window is not available; Enter closes the message.
clic "${puntos[2]}"
espera hay_aviso || falla "\"&Nuevo\" no dijo que la ventana frmDetalleAlquileres no está disponible"
xdotool windowfocus --sync "$(aviso)" 2>/dev/null
xdotool key Return
espera sh -c '[ -z "$(xdotool search --onlyvisible --name "^Ventana no Disponible$" 2>/dev/null)" ]' ||
  falla "Enter no cerró el aviso"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "alquileres: 4 passed, 0 failed" || echo "alquileres: $fallos failed"
exit $fallos
