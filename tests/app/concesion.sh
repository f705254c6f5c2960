# The steps of a new mining concession that the mining scripts share; sourced after comun.sh.
# A new mining concession typed into its window ($ventana, titled $anexo; its additions' window
# $adiciones) as a user fills it, saved with "&Grabar": $1 Tabs from the net sales to
# "Adiciones" (7 with the REI boxes open, 5 without), $2 the log of the program that shows it.
teclas() { xdotool key --clearmodifiers --delay 30 "$@"; }
escribe() { xdotool type --delay 30 "$1"; }
llena_concesion() {
  # 1. Code and name; Tab through the agreement's dates and term to the balance and the sales.
  escribe "c01"
  teclas Tab
  escribe "Mina Norte"  # the name box takes capitals
  teclas Tab Tab Tab Tab
  escribe "1000"; teclas Tab
  escribe "400"; teclas Tab
  escribe "600"; teclas Tab
  escribe "5000"
  # Costo de Ventas to Otros Gastos (with the REI boxes when they are open), the legal
  # distribution, then "Adiciones".
  for _ in $(seq 1 "$1"); do teclas Tab; done

  # 2. Enter in "Adiciones" opens its assistant; line 2 takes 700; Aceptar hands back the total.
  teclas Return
  espera hay_ventana "$adiciones" 1 || { falla "Adiciones no se abrió: $(cat "$2")"; exit 1; }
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
  espera guardada || falla "Grabar no guardó la concesión: $(cat "$2")"
  [ "$(sql "SELECT nro_anexo || '|' || des_activ_rel || '|' || mto_vtas_netas || '|' || mto_adiciones || '|' ||
            mto_tot_renta || '|' || tasa_imp_renta || '|' || mto_imp_renta FROM TMPF913MINERIA")" = \
    "1|MINA NORTE|5000|700|5700|30.00|1710" ] || falla "la concesión guardada: $(sql "SELECT * FROM TMPF913MINERIA")"
  hay_ventana "$anexo" 1 || falla "la ventana se cerró tras grabar un anexo nuevo"
}
