#!/usr/bin/env bash
# The shrinkage section as a user works it: in a new declaration, on the page "Mermas  /
# Desmedros", the question answered Si with a click, "&Nuevo" opens the shrinkage entry window,
# one shrinkage is typed (the lists chosen from the keyboard) and stored with Grabar, Salir
# closes the cleared window without a question; TMPF909MERMAS holds the row, and the section's
# grid shows it: "&Modificar" opens the window on it, loaded, and its Salir asks; Yes stores the
# row again as it was.
# The controls are clicked at their places in the window, which the layout fixes (the tab bars
# scrolled to their ends with their arrows, which stop there).
# Runs under its own X server (xvfb.sh); usage: mermas.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

entrada_titulo='^Registro de Detalle de Mermas$'
hay_entrada() { [ "$(cuenta "$entrada_titulo")" -eq "$1" ]; }

prepara_familia
arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down
espera vivo || falla "el programa terminó"

# 2. "Información Complement.", its own bar to its end and "Mermas  /  Desmedros", whose first tab
# is the shrinkage section; Si, then "&Nuevo" (under the list, near the window's bottom).
# The page may still be changing when it is clicked: while no window shows, the clicks are
# given again.
abre_nuevo() {
  hay_entrada 0 || return 0
  clic 865 33
  flecha_complementaria
  clic_derecha 561 68
  clic 358 138
  clic_abajo 93 116
  aparece "$entrada_titulo"
}
espera abre_nuevo || falla "\"&Nuevo\" no abrió la ventana de la merma"
entrada=$(xdotool search --onlyvisible --name "$entrada_titulo" | head -1)

# 3. The preparer and the document type chosen with Down, the rest typed in tab order (the
# type's long name is not a stop), then Grabar.
xdotool windowfocus --sync "$entrada" 2>/dev/null
xdotool key Down Tab
xdotool type "inf-7"
xdotool key Tab
xdotool type 10052009
xdotool key Tab Down Tab
xdotool type 20130000011
xdotool key Tab
xdotool type "ACME SAC"
xdotool key Tab
xdotool type "c-15"
xdotool key Tab
xdotool type 0001500
xdotool key --clearmodifiers alt+g
esperada="1|INF-7|10/05/2009|6|20130000011|ACME SAC|C-15|1500|000000"
fila() {
  [ "$(sql "SELECT ind_inf_tecnico, num_inf_tecnico, strftime('%d/%m/%Y', fec_inf_tecnico), tip_documento,
                   num_documento, des_nom_razon, num_colegiatura, mto_merma, cNumero FROM TMPF909MERMAS")" = "$esperada" ]
}
espera fila || falla "la merma no se grabó: $(sql 'SELECT * FROM TMPF909MERMAS')"

# 4. Salir of the cleared window: no question.
sal_de_entrada "$entrada_titulo" "la merma"

# 5. The grid shows the row: "&Modificar" opens the window on it, the name box holds its name
# (selected with the keyboard, it is the X selection).
clic_abajo 178 116
espera hay_entrada 1 || falla "\"&Modificar\" no abrió la ventana de la merma"
entrada=$(xdotool search --onlyvisible --name "$entrada_titulo" | head -1)
nombre() {
  xdotool windowfocus --sync "$entrada" 2>/dev/null
  xdotool key End shift+Home
  [ "$("$build/tools/seleccion" 2>/dev/null)" = "ACME SAC" ]
}
xdotool windowfocus --sync "$entrada" 2>/dev/null
# From the date box (the first stop of a loaded row) to the name box.
xdotool key Tab
espera nombre || falla "la grilla no muestra la merma: $("$build/tools/seleccion" 2>/dev/null)"

# 6. Salir asks (a row opened to change counts as modified); Enter answers Yes, which checks and
# writes the row back as it was, and closes.
sal_guardando "$entrada_titulo" "la merma"
espera fila || falla "la merma cambió: $(sql 'SELECT * FROM TMPF909MERMAS')"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "mermas: 6 passed, 0 failed" || echo "mermas: $fallos failed"
exit $fallos
