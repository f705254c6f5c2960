#!/usr/bin/env bash
# The extraordinary-loss section as a user works it: in a new declaration, on the page
# "Pérdidas Extraordinarias" of "Información Complement.", the question answered Si with a
# click, "&Nuevo" opens the loss entry window, one loss is typed (its date, "No" to the
# indemnity and "Si" to the useless action clicked, one amount) and stored with Grabar; Salir
# closes the cleared window without a question; TMPF909PEREXTRA holds the row under number 1,
# and the section's grid shows it: "&Modificar" opens the window on it, loaded, and its Salir
# asks; Yes stores the row again as it was.
# The controls are clicked at their places in the windows, which the layout fixes (the main tab
# bar scrolled to its end with its arrow, which stops there).
# Runs under its own X server (xvfb.sh); usage: perdidas.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

entrada_titulo='^Detalle de Pérdidas Extraordinarias$'
hay_entrada() { [ "$(cuenta "$entrada_titulo")" -eq "$1" ]; }
# A click at X Y of the entry window.
clic_entrada() { en "$entrada" "$1" "$2" click 1; }

prepara_familia
arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down
espera vivo || falla "el programa terminó"

# 2. "Información Complement." and its "Pérdidas Extraordinarias"; Si, then "&Nuevo" (under the
# list, near the window's bottom). While no window shows, the clicks are given again.
abre_nuevo() {
  hay_entrada 0 || return 0
  clic 865 33
  clic 433 68
  clic 344 110
  clic_abajo 81 105
  aparece "$entrada_titulo"
}
espera abre_nuevo || falla "\"&Nuevo\" no abrió la ventana de la pérdida"
entrada=$(xdotool search --onlyvisible --name "$entrada_titulo" | head -1)

# 3. The date typed, "No" to the indemnity and "Si" to the useless action clicked, the amount of
# a fortuitous event typed, then Grabar.
xdotool windowfocus --sync "$entrada" 2>/dev/null
clic_entrada 492 51
xdotool key Home
xdotool type 10052009
clic_entrada 438 77
clic_entrada 487 103
clic_entrada 477 212
xdotool type 0001500
xdotool key --clearmodifiers alt+g
esperada="1|10/05/2009|0|1||null||1500||000000"
fila() {
  [ "$(sql "SELECT num_corr_perd, strftime('%d/%m/%Y', fec_perd_extra), ind_perd_cub, ind_hech_inut, ind_hech_delic,
                   COALESCE(fec_res_judic, 'null'), ind_ident_juz, mto_caso_fort, mto_del_comet, cnumero
            FROM TMPF909PEREXTRA")" = "$esperada" ]
}
espera fila || falla "la pérdida no se grabó: $(sql 'SELECT * FROM TMPF909PEREXTRA')"

# 4. Salir of the cleared window: no question.
sal_de_entrada "$entrada_titulo" "la pérdida"

# 5. The grid shows the row: "&Modificar" opens the window on it (it opens nothing without a
# loss in the grid), the date box holds its date (selected with the keyboard, it is the X
# selection).
clic_abajo 167 105
espera hay_entrada 1 || falla "\"&Modificar\" no abrió la ventana de la pérdida"
entrada=$(xdotool search --onlyvisible --name "$entrada_titulo" | head -1)
fecha() {
  xdotool windowfocus --sync "$entrada" 2>/dev/null
  clic_entrada 492 51
  xdotool key End shift+Home
  [ "$("$build/tools/seleccion" 2>/dev/null)" = "10/05/2009" ]
}
espera fecha || falla "la grilla no muestra la pérdida: $("$build/tools/seleccion" 2>/dev/null)"

# 6. Salir asks (a loss opened to change counts as modified); Enter answers Yes, which checks
# and writes the row back as it was, and closes.
sal_guardando "$entrada_titulo" "la pérdida"
espera fila || falla "la pérdida cambió: $(sql 'SELECT * FROM TMPF909PEREXTRA')"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "perdidas: 6 passed, 0 failed" || echo "perdidas: $fallos failed"
exit $fallos
