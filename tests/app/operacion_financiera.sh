#!/usr/bin/env bash
# The financial-operation entry as a user fills it, opened by the test host through the
# dispatcher for a new contract of the first kind: the document type is chosen from the
# keyboard by the code its list shows ("01", the national identity document), its number, a
# name, the start date and an indefinite term are typed, "&Grabar" stores the contract and
# "&Salir" closes the emptied window; TMPF915OPERFIN holds the row with the type's code.
# Runs under its own X server (xvfb.sh); usage: operacion_financiera.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

titulo_oper='^Operacion financiera$'

prepara_familia

abre_en_anfitrion "$titulo_oper" "la operación financiera" frmOperacFinancieras "sRuc=$ruc" iAccion=1 0=1 3=

# 1. The list has the focus: "01" finds the identity document among the types that start with
#    "0" by the code the list shows; Tab passes the type's description to the number, eight
#    digits for that type, and Enter moves on to the name.
xdotool type --delay 20 01
xdotool key Tab
xdotool type 45678912
xdotool key Return
# 2. The name, the start date and the term: the second answer, "Si" (indefinite), reached with
#    the arrow and taken with the space bar.
xdotool type "PEREZ DIAZ, LUIS"
xdotool key Tab
xdotool type 01062009
xdotool key Tab Right space
xdotool key --clearmodifiers alt+g

fila() {
  [ "$(sql "SELECT ind_tipo_oper || ' ' || correl_cont || ' ' || tip_documento || ' ' || num_documento || ' ' ||
              des_nom_razon || ' ' || fec_ini_contrato || ' ' || ind_plazo || ' [' || ifnull(fec_fin_contrato, '') || ']'
              FROM TMPF915OPERFIN WHERE doc_id_d = '$ruc'")" = \
    "1 1 1 45678912 PEREZ DIAZ, LUIS 2009-06-01 00:00:00 1 []" ]
}
espera fila || falla "la operación no se grabó con el tipo elegido: $(sql 'SELECT * FROM TMPF915OPERFIN')"

# 3. Salir of the emptied window: no question, the host ends.
sal_del_anfitrion "$titulo_oper" "la operación financiera"

[ $fallos -eq 0 ] && echo "operacion_financiera: 3 passed, 0 failed" || echo "operacion_financiera: $fallos failed"
exit $fallos
