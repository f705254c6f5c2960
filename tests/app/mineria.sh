#!/usr/bin/env bash
# A new mining concession as a user fills it on a real display, its window opened by the test
# host through the dispatcher as the section's "&Nuevo" opens it: a code and a name, the balance
# and net sales, Enter in "Adiciones" opens the additions, one amount on line 2 and "&Aceptar"
# bring their total back, a rate, "&Grabar" stores the concession and clears the window for the
# next annex, "&Salir" closes it without a question. The working tables hold the concession and
# its additions. Runs under its own X server (xvfb.sh); usage: mineria.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
anexo='^Mineras - Anexo$'
adiciones='^Mineras - Asistente de Cálculo de Adiciones - Anexo  1$'
teclas() { xdotool key --clearmodifiers --delay 30 "$@"; }
escribe() { xdotool type --delay 30 "$1"; }

prepara_familia
QT_QPA_PLATFORM=xcb "$build/tests/app/anfitrion" frmDetalleMineras "sRuc=$ruc" iAccion=1 0=0 1= 2=1 3=0 \
  >"$tmp/anfitrion.log" 2>&1 &
programa=$!
espera hay_ventana "$anexo" 1 || { falla "la ventana del anexo no aparece: $(cat "$tmp/anfitrion.log")"; exit 1; }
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
# Costo de Ventas to Otros Gastos, the legal distribution, then "Adiciones".
teclas Tab Tab Tab Tab Tab Tab Tab

# 2. Enter in "Adiciones" opens its assistant; line 2 takes 700; Aceptar hands back the total.
teclas Return
espera hay_ventana "$adiciones" 1 || { falla "Adiciones no se abrió: $(cat "$tmp/anfitrion.log")"; exit 1; }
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
espera guardada || falla "Grabar no guardó la concesión: $(cat "$tmp/anfitrion.log")"
[ "$(sql "SELECT nro_anexo || '|' || des_activ_rel || '|' || mto_vtas_netas || '|' || mto_adiciones || '|' ||
          mto_tot_renta || '|' || tasa_imp_renta || '|' || mto_imp_renta FROM TMPF913MINERIA")" = \
  "1|MINA NORTE|5000|700|5700|30.00|1710" ] || falla "la concesión guardada: $(sql "SELECT * FROM TMPF913MINERIA")"
hay_ventana "$anexo" 1 || falla "la ventana se cerró tras grabar un anexo nuevo"

# 5. Salir: cleared by the save, it closes without a question.
xdotool windowfocus --sync "$ventana" 2>/dev/null
teclas alt+s
espera sh -c "! kill -0 $programa 2>/dev/null" || falla "Salir no cerró la ventana"

[ $fallos -eq 0 ] && echo "mineria: 5 passed, 0 failed" || echo "mineria: $fallos failed"
exit $fallos
