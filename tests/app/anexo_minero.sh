#!/usr/bin/env bash
# A mining concession through the box driver's annex mode, on a stand-in family that upd917 set
# up: typed with its agreement dates and left box by box, saved with "&Grabar" (the window stays
# for the next annex, numbered 2), then reopened from its stored row: the boxes show what was
# typed, and saving it again rewrites the same row. Usage: anexo_minero.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
casillas="$build/tools/casillas"
prepara_familia
# The taxpayer's sent copy 001 open elsewhere: its working row, under its mark, is none of this
# annex's.
sql "INSERT INTO TMPF913MINERIA (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_concesion, correl)
     VALUES (6, '$ruc', '2009', '0917', 7, 'C-09', '001')"

tecleado="0=C-01
1=Concesión Norte
firma=15/03/2005
vigencia=01/06/2006
4=10
5=10000
6=4000
7=6000
8=50000
9=20000
13=5000
21=1000
22=100
24=29.5
25=100
27=300
29=2000
32=500"
cajas="1 4 5 6 7 8 9 13 21 22 24 25 27 29 32"
salidas=$(for n in $cajas; do echo "leave $n"; done)
# The text of the boxes typed, and the two dates.
textos() { grep -E "^(CAJA ($(tr ' ' '|' <<<"$cajas"))\||FECHA )" | cut -d'|' -f1,2; }

# 1. Typed and left: what the boxes show.
escrito=$(printf '%s\n%s\n' "$tecleado" "$salidas" | "$casillas" --ini --ruc "$ruc" anexo mineria --numero 0 --rei) ||
  { falla "casillas terminó con error"; exit 1; }
# 23,900 at 29.50 % is 7,050.5: halves away from zero.
grep -qx "CAJA 26|7,051|-LVB|0" <<<"$escrito" || falla "impuesto: $(grep '^CAJA 26|' <<<"$escrito")"
grep -qx "CAJA 9|(20,000)|E-V-|17" <<<"$escrito" || falla "costo de ventas: $(grep '^CAJA 9|' <<<"$escrito")"

# 2. Saved: the row holds the annex; the window is cleared for annex 2.
grabado=$(printf '%s\n%s\ngrabar\n' "$tecleado" "$salidas" | "$casillas" --ini --ruc "$ruc" anexo mineria --numero 0 --rei)
grep -qx "GRABAR -> queda" <<<"$grabado" || falla "grabar: $(grep -E '^(GRABAR|MSG)' <<<"$grabado")"
grep -q '^TITULO "Anexo  2"' <<<"$grabado" || falla "título tras grabar: $(grep '^TITULO' <<<"$grabado")"
[ "$(sql "SELECT nro_anexo || '|' || nro_concesion || '|' || mto_cost_vntas || '|' || tasa_imp_renta FROM TMPF913MINERIA
          WHERE DOC_ID_D = '$ruc' AND correl = ''")" = "1|C-01|-20000|29.50" ] ||
  falla "fila guardada: $(sql "SELECT * FROM TMPF913MINERIA")"
fila=$(grep '^FILA' <<<"$grabado")
[ "$(grep -c '^FILA' <<<"$grabado")" = 1 ] || falla "filas del anexo: $fila"

# 3. Reopened and left box by box: the same texts; box 0 locked; saved again, the same row.
reabierto=$(printf '%s\ngrabar\n' "$salidas" |
            "$casillas" --ini --ruc "$ruc" anexo mineria --numero 1 --codigo C-01 --rei)
[ "$(textos <<<"$reabierto")" = "$(textos <<<"$escrito")" ] ||
  falla "las casillas reabiertas difieren: $(diff <(textos <<<"$escrito") <(textos <<<"$reabierto") | tr '\n' ' ')"
grep -qx "CAJA 0|C-01|--VB|15" <<<"$reabierto" || falla "código: $(grep '^CAJA 0|' <<<"$reabierto")"
grep -qx "GRABAR -> cierra" <<<"$reabierto" || falla "grabar reabierto: $(grep -E '^(GRABAR|MSG)' <<<"$reabierto")"
[ "$(grep '^FILA' <<<"$reabierto")" = "$fila" ] || falla "la fila cambió: $(grep '^FILA' <<<"$reabierto")"

[ "$(sql "SELECT nro_anexo || '|' || nro_concesion FROM TMPF913MINERIA WHERE correl = '001'")" = "7|C-09" ] ||
  falla "la fila de la copia enviada cambió: $(sql "SELECT * FROM TMPF913MINERIA WHERE correl = '001'")"

[ $fallos -eq 0 ] && echo "anexo_minero: 3 passed, 0 failed" || echo "anexo_minero: $fallos failed"
exit $fallos
