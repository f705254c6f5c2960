#!/usr/bin/env bash
# Three things a user meets with the keyboard and the screen:
# 1. a new declaration without a taxpayer, Alt+G: the message; Enter closes it and the focus is
#    back on the taxpayers, so that Down picks one (the combo then shows it);
# 2. the donations' entry: Tab from the amount reaches "&Grabar" and Enter on that button
#    stores the donation;
# 3. Declaraciones > Modificar: the list window opens within the screen, wide enough for every
#    column (no sideways scroll bar under the rows, the state picture in view); Tab from the
#    rows reaches "&Modificar" and Enter on it opens the declaration.
# Pictures of what the screen showed are kept in the build folder, capturas/.
# Runs under its own X server (xvfb.sh); usage: foco_enter_lista.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
source "$(dirname "$0")/donacion227.sh"

capturas="$build/capturas"
mkdir -p "$capturas"
# A picture of window $1 kept as capturas/foco-enter-$2.png; false when none could be taken.
captura() { "$build/tests/app/pantalla" captura "$1" "$capturas/foco-enter-$2.png"; }
# How many dark pixels the picture $1 holds in the rectangle X Y W H (then the threshold).
tinta() { "$build/tests/app/pantalla" tinta "$capturas/foco-enter-$1.png" "${@:2}"; }

prepara_familia
# A second taxpayer with a stored declaration, checked with inconsistencies (its state picture
# shows in the list): its answers to the rectification, the ITF and the chart. Each value is a
# text parameter (the quotes inside the dot command's double quotes make it text).
otro=20512345678
con_otro() {
  sqlite3 "$base" ".parameter set @ruc \"'$otro'\"" ".parameter set @nombre \"'OTRA EMPRESA S.A.'\"" \
    ".parameter set @usuario \"'USUARIO1'\"" ".parameter set @periodo \"'2009'\"" \
    ".parameter set @formulario \"'0917'\"" ".parameter set @cnumero \"'123456'\"" \
    ".parameter set @casilla \"'${2:-}'\"" ".parameter set @valor \"'${3:-}'\"" "$1"
}
con_otro "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (6, @ruc, @nombre, @usuario);
          INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CNUMERO, ESTADO)
            VALUES (6, @ruc, @periodo, @formulario, @cnumero, 9)" || { echo "no second taxpayer"; exit 1; }
for fila in 870:1 805:0 878:0; do
  con_otro "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA)
              VALUES (6, @ruc, @periodo, @formulario, @casilla, @valor, '01')" "${fila%%:*}" "${fila#*:}" ||
    { echo "no stored declaration"; exit 1; }
done

arranca_dc917

# 1. Nueva: the window opens on the taxpayers, none chosen: the combo's text is empty.
nueva || exit 1
# The text room of the taxpayers' combo, in the window (the combo is placed in twips).
combo=(176 255 290 14)
captura "$formulario" nueva || falla "no se pudo tomar la imagen de la declaración nueva"
[ "$(tinta nueva "${combo[@]}")" = 0 ] || falla "el combo de contribuyentes no está vacío al abrir"
xdotool key --clearmodifiers alt+g
espera busca_mensaje && captura "$mensaje" mensaje
responde "el mensaje de Grabar sin contribuyente" Return
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key Down
combo_muestra() { captura "$formulario" elegido && [ "$(tinta elegido "${combo[@]}")" -gt 0 ]; }
# What follows needs the taxpayer.
espera combo_muestra || { falla "tras el mensaje, Down no eligió un contribuyente: el foco no volvió al combo"; exit 1; }
hay 1 || falla "elegir el contribuyente mostró un mensaje"

# 2. The donations' entry: RUC, name, date and amount in tab order; Tab reaches "&Grabar", and
#    Enter on it stores the donation.
abre_lista_227
nuevo_en_lista "$lista" "$entrada_227" "la donación"
escribe_donacion
xdotool key Tab
captura "$entrada" donacion || falla "no se pudo tomar la imagen de la donación"
xdotool key Return
fila() { [ "$(sql "SELECT num_documento || ' ' || mto_donacion FROM TMPF911DONAC")" = "20130000011 1000.60" ]; }
espera fila || { falla "Enter en Grabar no grabó la donación: $(sql 'SELECT * FROM TMPF911DONAC')"; exit 1; }
sal_de_entrada_y_lista "$entrada_227" "$lista" "$lista_227" "la donación" "donaciones"
sale_sin_grabar

# 3. Declaraciones > Modificar: the list window.
menu_declaraciones m || exit 1
espera hay_lista 1 || { falla "Modificar no abrió la lista"; exit 1; }
lista=$(xdotool search --onlyvisible --name '^Modificar Declaraciones$' | head -1)
captura "$lista" modificar || falla "no se pudo tomar la imagen de la lista"
read -r pantalla_ancho pantalla_alto <<<"$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')"
eval "$(xdotool getwindowgeometry --shell "$lista")"
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$pantalla_ancho" ] ||
  falla "la lista en x $X con ${WIDTH} de ancho no cabe en la pantalla de $pantalla_ancho"
# The grid fills the window's width but for some 20 pixels each side, from 55 to 268 pixels
# down; its one row takes the top. Under the row the grid is blank to its bottom edge: no scroll
# bar there. The last column, the state picture (a red cross on the row's blue, darker than
# either the blue or the row's white letters), shows in the row's last 100 pixels.
[ "$(tinta modificar 30 245 $((WIDTH - 60)) 18 250)" = 0 ] ||
  falla "la lista muestra una barra de desplazamiento bajo su fila"
[ "$(tinta modificar $((WIDTH - 140)) 78 100 16 100)" -gt 0 ] ||
  falla "la lista no muestra su última columna (el estado)"
xdotool windowfocus --sync "$lista" 2>/dev/null
xdotool key Tab
xdotool key Return
espera hay 1 || falla "Enter en Modificar no abrió la declaración"
formulario=$(xdotool search --onlyvisible --name "$titulo" | head -1)
# Leaving it: should the opening have marked it modified, the save question is answered No.
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key --clearmodifiers alt+s
otra_que_uno() { ! hay 1; }
espera otra_que_uno || falla "Salir no hizo nada en la declaración"
hay 2 && responde "la pregunta de guardar" Escape
espera hay 0 || falla "Salir no cerró la declaración"
xdotool windowfocus --sync "$lista" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_lista 0 || falla "Salir no cerró la lista"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "foco_enter_lista: 3 passed, 0 failed" || echo "foco_enter_lista: $fallos failed"
exit $fallos
