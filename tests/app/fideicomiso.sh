#!/usr/bin/env bash
# The trust editor as a user fills it, opened by the test host through the dispatcher for new
# trusts: the first settlor type (RUC) chosen with the arrow moves the focus to its number; a
# business name, the fiduciary company, a beneficiary company, an estate type and a balance are
# typed, "&Grabar" stores the trust and empties the window, "&Salir" closes it without a
# question; TMPF909FIDEICO holds the row.
# Runs under its own X server (xvfb.sh); usage: fideicomiso.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

titulo_fide='^Inversión en Fideicomiso$'

prepara_familia

abre_en_anfitrion "$titulo_fide" "el editor" frmFideicomiso "sRuc=$ruc" iAccion=0 6=

# 1. The settlor: the first type (06) moves the focus to the number; Tab reaches the chosen
#    description (Razón Social), the other, then its business name.
xdotool key Down
xdotool type 20130000011
xdotool key Tab Tab Tab
xdotool type "ACME SA"
# 2. The fiduciary company: its first type, then its name.
xdotool key Tab Down Tab
xdotool type "FIDU SA"
# 3. The beneficiary, a company: its first type (06), its number, its business name.
xdotool key Tab Down
xdotool type 20100066603
xdotool key Tab Tab Tab
xdotool type "BENEF SAC"
# 4. The estate's first type and the balance, then Grabar.
xdotool key Tab Down Tab
xdotool type 1500
xdotool key --clearmodifiers alt+g

fila() {
  [ "$(sql "SELECT tipo_doc_fide || ' ' || nro_doc_fide || ' ' || tipo_des_fide || ' ' || des_nom_razon_fide || ' | ' ||
              tip_emp_fidu || ' ' || des_razon_fidu || ' | ' || tipo_doc_ben || ' ' || nro_doc_ben || ' ' ||
              des_nom_razon_ben || ' | ' || cod_pat_fide || ' ' || mto_saldo || ' ' || cnumero
              FROM TMPF909FIDEICO WHERE doc_id_d = '$ruc'")" = \
    "6 20130000011 0 ACME SA | 01 FIDU SA | 6 20100066603 BENEF SAC | 01 1500 000000" ]
}
espera fila || falla "el fideicomiso no se grabó: $(sql 'SELECT * FROM TMPF909FIDEICO')"

# 5. Salir of the emptied window: no question, the host ends.
sal_del_anfitrion "$titulo_fide" "el editor"

[ $fallos -eq 0 ] && echo "fideicomiso: 5 passed, 0 failed" || echo "fideicomiso: $fallos failed"
exit $fallos
