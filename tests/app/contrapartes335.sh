#!/usr/bin/env bash
# Box 335 as a user fills it: the first chart is chosen on the identification page (box 335
# belongs to it), a digit typed in box 335 on the page "Pasivo y Patrimonio" opens the list of
# its counterparties, Nuevo opens the entry window, a RUC counterparty with a balance above
# three tax units is typed (Enter and Tab from the number through the business name to the
# balance) and stored with Grabar, both windows are left with Salir, and box 335
# shows the list's total while TMPF909CASEF holds the row.
# Runs under its own X server (xvfb.sh); usage: contrapartes335.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

lista_335='^Asistente de la Casilla 335$'
entrada_335='^Detalle de Asistente Casilla 335$'

prepara_familia

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. The identification page at its end: Si to the trial balance, then the first chart; its
#    question answered No (the default button) still takes the chart.
elige_plan "${primer_plan[@]}"

# 3. Estados Financieros > Pasivo y Patrimonio, box 335 and a digit: its list opens. The page
#    may still be changing when the box is clicked: while no list shows, all is given again.
abre_lista() {
  hay_ventana "$lista_335" 1 && return 0
  clic 195 33
  clic 163 68
  clic 434 219
  xdotool key 1
  aparece "$lista_335"
}
espera abre_lista || falla "la tecla en la casilla 335 no abrió la lista de contrapartes"
lista=$(xdotool search --onlyvisible --name "$lista_335" | head -1)

# 4. Nuevo: the entry window. The first document type (RUC) chosen with the arrow moves the
#    focus to the number; Enter after it reaches the business name (the kind the type chose),
#    so the name's first word stays in it; Tab reaches the balance, one above three tax units
#    (the family's tax unit of 2009 is 3,550), and Grabar.
nuevo_en_lista "$lista" "$entrada_335" "la contraparte"
xdotool key Down
xdotool type 20130000011
xdotool key Return
xdotool type "DISTRIBUIDORA CRUZ DEL SUR"
xdotool key Tab
xdotool type 25000
xdotool key --clearmodifiers alt+g
fila() {
  [ "$(sql "SELECT casilla || ' ' || tipo_doc || ' ' || nro_doc || ' ' || des_nom_razon || ' ' || saldo FROM TMPF909CASEF")" = \
    "335 6 20130000011 DISTRIBUIDORA CRUZ DEL SUR 25000" ]
}
espera fila || falla "la contraparte no se grabó: $(sql 'SELECT * FROM TMPF909CASEF')"

# 5. Salir of the entry window (cleared: no question), then Salir of the list.
sal_de_entrada_y_lista "$entrada_335" "$lista" "$lista_335" "la contraparte" "contrapartes"

# 6. Box 335 shows the list's total.
espera casilla_muestra "25,000" || falla "la casilla 335 no muestra el total: $("$build/tools/seleccion" 2>/dev/null)"

# 7. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "contrapartes335: 7 passed, 0 failed" || echo "contrapartes335: $fallos failed"
exit $fallos
