#!/usr/bin/env bash
# The chart chosen in a new declaration before its taxpayer: the answer Si and the first chart
# seed the working trial balance at once (312 accounts, under the form's own key while there is
# no taxpayer); an amount given to each of them then (written in the database, as the account
# editor would) stays with them when the taxpayer picked next takes them under its working key,
# nothing left behind, and "Generar &Archivo" writes a line for each of them (the listing
# leaves out accounts without amounts).
# Runs under its own X server (xvfb.sh); usage: balance_plan_antes.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

# The working trial balance's rows under the working key of taxpayer $1 (empty: every row).
filas() {
  if [ -n "${1:-}" ]; then
    sqlite3 "$base" ".parameter set @ruc \"'$1'\"" ".parameter set @marca \"''\"" \
      "SELECT count(*) FROM TMPF917BALANCE WHERE tip_doc_d = 6 AND doc_id_d = @ruc AND periodo = '2009' AND
       formulario = '0917' AND correl = @marca"
  else
    sql "SELECT count(*) FROM TMPF917BALANCE"
  fi
}

prepara_familia
arranca_dc917

# 1. Declaraciones > Nueva, no taxpayer picked; Si to the trial balance, the first chart.
nueva
elige_plan "${primer_plan[@]}"
sembrada() { [ "$(filas)" = 312 ]; }
espera sembrada || falla "el plan elegido antes del contribuyente no sembró el balance: $(filas)"
[ "$(filas "$ruc")" = 0 ] || falla "sin contribuyente el balance ya es del contribuyente"
sql "UPDATE TMPF917BALANCE SET saldos_ini_d = '1' WHERE tip_doc_d = 6 AND periodo = '2009' AND formulario = '0917'"

# 2. The taxpayer, picked from its combo (clicked, the first of its list): the accounts are its
# declaration's.
clic 200 262
xdotool key Down Return
suyas() { [ "$(filas "$ruc")" = 312 ]; }
espera suyas || falla "el contribuyente elegido no tomó el balance: $(filas "$ruc") de $(filas)"
[ "$(filas)" = 312 ] || falla "quedaron filas de otra clave: $(filas)"
con_importe() {
  sqlite3 "$base" ".parameter set @ruc \"'$ruc'\"" ".parameter set @importe \"'1'\"" \
    "SELECT count(*) FROM TMPF917BALANCE WHERE doc_id_d = @ruc AND saldos_ini_d = @importe"
}
[ "$(con_importe)" = 312 ] ||
  falla "los importes anotados antes del contribuyente no lo siguieron"

# 3. Estados Financieros > Balance Comprobación, "Generar &Archivo": a line per account.
clic 195 33
clic 498 68
genera_listado
lineas=0
for codigo in $(sql "SELECT codigo FROM F917BALCUEN WHERE plan = '1' AND formulario = '0917' AND codigo <> '891'"); do
  grep -q "^ *$codigo " "$listado" && lineas=$((lineas + 1))
done
[ "$lineas" = 312 ] || falla "el listado tiene $lineas de las 312 cuentas"

# 4. Leaving: the save question, No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "balance_plan_antes: 7 passed, 0 failed" || echo "balance_plan_antes: $fallos failed"
exit $fallos
