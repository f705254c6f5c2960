#!/usr/bin/env bash
# The foreign-investment editor as a user fills it, opened by the test host through the
# dispatcher for new entries: a company's name, the first country of the list, link 02 (which
# opens the share), a share, the first operation type and a balance, "&Aceptar" stores it and
# empties the window, "&Salir" closes it; TMPF909INVEXT holds the row. Then the prior-year loss
# dialog: a year after the fiscal year gives its message, the focus stays on the year, and
# "&Salir" closes the dialog.
# Runs under its own X server (xvfb.sh); usage: inversion_ext.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

titulo_inv='^Inversiones en el Extranjero$'
titulo_perdida='^Pérdida tributaria compensable de Ejercicios anteriores$'

prepara_familia

abre_en_anfitrion "$titulo_inv" "el editor" frmInverExtranjero "sRuc=$ruc" iAccion=0 3=

# 1. The name, then the first country by name (Argentina), Enter moving on from each.
xdotool type "ACME INC"
xdotool key Return Down Return
# 2. Link 02 (the second), Tab to the share it opens, 50 (shown "50.00" once left); the first
#    operation type; the balance, whose box is left for "&Aceptar" when its access key is
#    pressed from it, so it is stored as the box shows it once left.
xdotool key Down Down Tab
xdotool type 50
xdotool key Tab Down Tab
xdotool type 1500
xdotool key --clearmodifiers alt+a

fila() {
  [ "$(sql "SELECT des_emp_ext || ' ' || cod_pais || ' ' || cod_vinc || ' ' || tipo_oper || ' ' || mto_porc || ' ' ||
              mto_saldo || ' ' || cnumero FROM TMPF909INVEXT WHERE doc_id_d = '$ruc'")" = \
    "ACME INC AR 02 01 50.00 1,500 000000" ]
}
espera fila || falla "la inversión no se grabó: $(sql 'SELECT * FROM TMPF909INVEXT')"

# 3. Salir of the emptied window: no question, the host ends.
sal_del_anfitrion "$titulo_inv" "el editor"

# 4. The loss dialog: 2010 is after the fiscal year; its message is answered with Enter.
abre_en_anfitrion "$titulo_perdida" "el diálogo" frmPerdidaEjercAnt
dialogo=$ventana
xdotool type 2010
espera hay_ventana "$titulo_perdida" 2 || falla "el año 2010 no dio su mensaje"
mensaje=$(otra "$titulo_perdida" "$dialogo")
[ -n "$mensaje" ] && xdotool windowfocus --sync "$mensaje" 2>/dev/null && xdotool key Return
espera hay_ventana "$titulo_perdida" 1 || falla "el mensaje no se cerró"

# 5. The focus is back on the year, which it kept: 2009 typed over it from its start passes
#    without a message (each digit typed over 2010 gives a year in range); Salir closes it.
xdotool windowfocus --sync "$dialogo" 2>/dev/null
xdotool key Home
xdotool type 2009
sal_del_anfitrion "$titulo_perdida" "el diálogo"

[ $fallos -eq 0 ] && echo "inversion_ext: 5 passed, 0 failed" || echo "inversion_ext: $fallos failed"
exit $fallos
