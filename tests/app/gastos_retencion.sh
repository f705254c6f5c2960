#!/usr/bin/env bash
# The withholding expenses of one non-domiciled beneficiary as a user enters one: the test host
# opens the assistant through the dispatcher (no window of the program opens it), "&Nuevo" opens
# the row editor, the first service (01, 7 % and 30 %) is chosen from the keyboard and the
# expense 1000.60 typed, "&Aceptar" stores the row, "&Salir" leaves the cleared editor and then
# the assistant, which hands back its expense and withheld totals; TMPF909GNDOMRRTA holds the row.
# Runs under its own X server (xvfb.sh); usage: gastos_retencion.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

asistente_titulo='^Asistente de Gastos Sujetos a Retención$'
editor_titulo='^Gastos incurridos con No domiciliados deducibles de 3ra\. Categoría$'

prepara_familia

# 1. The assistant of beneficiary PASAPORTE X123 (country 9249), empty.
QT_QPA_PLATFORM=xcb "$build/tests/app/anfitrion" frmAsistGastosSujRet "sRuc=$ruc" iAccion=0 0=PASAPORTE 1=X123 \
  2=9249 >"$tmp/anfitrion.out" 2>"$tmp/anfitrion.log" &
programa=$!
espera hay_ventana "$asistente_titulo" 1 || { falla "el asistente no aparece: $(cat "$tmp/anfitrion.log")"; exit 1; }
asistente=$(xdotool search --onlyvisible --name "$asistente_titulo" | head -1)

# 2. "&Nuevo": the editor, its focus on the service list; Down chooses the first service, Tab
#    goes to the expense; the percentage, base and tax boxes are shut, so "&Aceptar" stores.
nuevo_en_lista "$asistente" "$editor_titulo" "gasto"
xdotool key Down Tab
xdotool type 1000.60
xdotool key --clearmodifiers alt+a
fila() {
  [ "$(sql "SELECT tipo_doc || ' ' || nro_doc || ' ' || cod_denom || ' ' || mto_tasa || ' ' || mto_base || ' ' ||
             mto_gasto_costo || ' ' || mto_retenc || ' ' || cnumero || ' ' || semana FROM TMPF909GNDOMRRTA
             WHERE doc_id_d = '$ruc'")" = "PASAPORTE X123 01 7 70.04 1000.60 21.01 000000 0" ]
}
espera fila || falla "el gasto no se grabó: $(sql 'SELECT * FROM TMPF909GNDOMRRTA')"

# 3. "&Salir" twice: the cleared editor asks nothing, then the assistant closes and hands back
#    "1,001" and "21", each in 30 characters.
sal_de_entrada_y_lista "$editor_titulo" "$asistente" "$asistente_titulo" "gasto" "gastos"
espera sh -c "! kill -0 $programa 2>/dev/null" || falla "el anfitrión no terminó"
esperado="$(printf '%-30s%-30s' '1,001' '21')"
[ "$(cat "$tmp/anfitrion.out")" = "$esperado" ] || falla "el asistente devolvió '$(cat "$tmp/anfitrion.out")'"

[ $fallos -eq 0 ] && echo "gastos_retencion: 3 passed, 0 failed" || echo "gastos_retencion: $fallos failed"
exit $fallos
