#!/usr/bin/env bash
# A new mining concession as a user fills it in the program: a new declaration with a stability
# agreement, "Si" to mining (after "No" to hydrocarbons), the sub-tab "Minería" of the financial
# statements and its "&Nuevo": a code and a name, the balance and net sales, Enter in
# "Adiciones" opens the additions, one amount on line 2 and "&Aceptar" bring their total back, a
# rate, "&Grabar" stores the concession and clears the window for the next annex, "&Salir" closes
# it without a question. The working tables hold the concession and its additions. The controls
# are clicked at their places in the window, which the layout fixes.
# Runs under its own X server (xvfb.sh); usage: mineria_seccion.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
anexo='^Mineras - Anexo$'
adiciones='^Mineras - Asistente de Cálculo de Adiciones - Anexo  1$'
teclas() { xdotool key --clearmodifiers --delay 30 "$@"; }
escribe() { xdotool type --delay 30 "$1"; }

prepara_familia
arranca_dc917
nueva
xdotool key Down
elige_plan 157 347
# The agreement (Exonerac. y otros benef), then No to hydrocarbons and Si to mining.
clic 245 68
clic 634 148
clic 394 68
clic 589 297
clic 589 140
# Estados Financieros: the mining answer's message, then the sub-tab Minería and "&Nuevo".
clic 195 33
espera hay 2 || falla "la respuesta minera no avisó"
aviso=$(otra "$titulo" "$formulario")
xdotool windowfocus --sync "$aviso" 2>/dev/null
xdotool key Return
espera hay 1 || falla "el aviso no se cerró"
abre_anexo() {
  hay_ventana "$anexo" 1 && return 0
  clic 614 68
  clic 82 299
  aparece "$anexo"
}
espera abre_anexo || { falla "Nuevo de la sección minera no abrió el anexo"; exit 1; }
ventana=$(xdotool search --onlyvisible --name "$anexo" | head -1)
xdotool windowfocus --sync "$ventana" 2>/dev/null
# 1. Code and name; Tab through the agreement's dates and term to the balance and the sales.
escribe "c01"
teclas Tab
escribe "Mina Norte"  # the name box takes capitals
teclas Tab Tab Tab Tab
escribe "1000"; teclas Tab
escribe "400"; teclas Tab
escribe "600"; teclas Tab
escribe "5000"
# Costo de Ventas to Otros Gastos (the REI boxes are off: no REI answer), the legal
# distribution, then "Adiciones".
teclas Tab Tab Tab Tab Tab

# 2. Enter in "Adiciones" opens its assistant; line 2 takes 700; Aceptar hands back the total.
teclas Return
espera hay_ventana "$adiciones" 1 || { falla "Adiciones no se abrió: $(cat "$tmp/dc917.log")"; exit 1; }
asistente=$(xdotool search --onlyvisible --name "$adiciones" | head -1)
xdotool windowfocus --sync "$asistente" 2>/dev/null
teclas Tab
escribe "700"
teclas alt+a
espera hay_ventana "$adiciones" 0 || falla "Aceptar no cerró las adiciones"
[ "$(sql "SELECT num_conc_lote || '|' || mto_adicion_2 || '|' || mto_adicion_tot FROM TMPF915ADMINH")" = "C01|700|700" ] ||
  falla "las adiciones guardadas: $(sql "SELECT * FROM TMPF915ADMINH")"

# 3. From "Deducciones" on to the rate: Pérdida de Ejercicios anteriores, the Amazonia
# investment (open: the taxable income is positive), the rate.
xdotool windowfocus --sync "$ventana" 2>/dev/null
teclas Tab Tab Tab
escribe "30"
teclas Tab

# 4. Grabar stores the concession with its additions' total; the window stays for annex 2.
teclas alt+g
guardada() { [ -n "$(sql "SELECT 1 FROM TMPF913MINERIA WHERE nro_concesion = 'C01'")" ]; }
espera guardada || falla "Grabar no guardó la concesión: $(cat "$tmp/dc917.log")"
[ "$(sql "SELECT nro_anexo || '|' || des_activ_rel || '|' || mto_vtas_netas || '|' || mto_adiciones || '|' ||
          mto_tot_renta || '|' || tasa_imp_renta || '|' || mto_imp_renta FROM TMPF913MINERIA")" = \
  "1|MINA NORTE|5000|700|5700|30.00|1710" ] || falla "la concesión guardada: $(sql "SELECT * FROM TMPF913MINERIA")"
hay_ventana "$anexo" 1 || falla "la ventana se cerró tras grabar un anexo nuevo"

# 5. Salir: cleared by the save, it closes without a question.
xdotool windowfocus --sync "$ventana" 2>/dev/null
teclas alt+s
espera hay_ventana "$anexo" 0 || falla "Salir no cerró la ventana"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "mineria_seccion: 5 passed, 0 failed" || echo "mineria_seccion: $fallos failed"
exit $fallos
