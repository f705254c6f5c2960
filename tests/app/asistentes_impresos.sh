# The report tool "Con Anexos" on a stored declaration of the first chart and on a sent copy of
# the second, each with asset movements in every class, payments in every month and every
# sub-box of boxes 103 and 105: the assistants' pages follow the first pages in their order,
# their titles and totals where the pages put them.
set -u
source "$(dirname "$0")/comun.sh" "$1"
prepara_familia

clave="6, '$ruc', '2009', '0917'"
# A declaration's rows, as statements on the standard output: $1 the table prefix ("" or "H"),
# $2 its key columns' extra ("" or "CORREL, "), $3 their values ("" or "'1', "), $4 the chart,
# $5 $6 the asset and depreciation boxes.
llena() {
  local h=$1 c=$2 v=$3 plan=$4 activos=$5 depreciacion=$6 n clase mes tipo
  echo "INSERT INTO ${h}DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ${c}CASILLA, i_valor) VALUES ($clave, ${v}'870', '$plan')"
  for n in $(seq 520 554) 590 600 $(seq 881 894) $(seq 430 438); do
    echo "INSERT INTO ${h}DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ${c}CASILLA, i_valor) VALUES ($clave, ${v}'$n', '10')"
  done
  echo "INSERT INTO ${h}DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ${c}CASILLA, i_valor) VALUES ($clave, ${v}'108', '-700')"
  for n in $activos; do
    for clase in $(seq 1 9); do
      echo "INSERT INTO ${h}F909MOV_IME (tip_doc_d, doc_id_d, periodo, formulario, ${c}semana, casilla, claseact, saldoini, AdiCompMej, AdiAportes, AdiCosto, AdiIncMayorVal, AdiIncRevVol, AdiOtras, RetVentas, RetOtros, SaldoFin) VALUES ($clave, ${v}$clase, '$n', '$clase', '500', '1', '2', '3', '4', '5', '6', '-7', '8', '1000')"
    done
  done
  for n in $depreciacion; do
    for clase in $(seq 1 9); do
      echo "INSERT INTO ${h}F909MOVDA_IME (tip_doc_d, doc_id_d, periodo, formulario, ${c}semana, casilla, claseact, saldoini, Deprec, CarDPSaldoIni, CarDPCompMej, CarDPCosto, CarDPIncMayorVal, CarDPIncRevVol, CarDPOtras, CarDPTotCarPer, RetVentas, SaldoFin) VALUES ($clave, ${v}$clase, '$n', '$clase', '100', '10', '1', '2', '3', '4', '5', '6', '7', '8', '200')"
    done
  done
  for mes in 200901 200902 200903 200904 200905 200906 200907 200908 200909 200910 200911 200912 201001 201002 201003 201004; do
    for tipo in 4 7 8 9; do
      echo "INSERT INTO ${h}ACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ${c}PER_PAG, TIPO_ASIST, saluti, compen, otrcre, pago_r, pago_iean, pago_iean_r, factor) VALUES ($clave, ${v}'$mes', '$tipo', '100', '2', '5', '1000', '3', '4', 1.5)"
    done
  done
}
llena "" "" "" 1 317 328 >"$tmp/filas.sql"
llena H "CORREL, " "'1', " 2 "380 381 382" 383 >>"$tmp/filas.sql"
{ echo "BEGIN;"; sed 's/$/;/' "$tmp/filas.sql"; echo "COMMIT;"; } | sqlite3 "$base" || falla "las filas no se grabaron"
sql "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, bcolibrad, NORDEN, CONTROL) VALUES ($clave, '1', ' ', 77, 'C1')"

QT_QPA_PLATFORM=offscreen "$build/tools/reporte" declaracion --anexos "$ruc" "$tmp/t" || falla "la declaración con anexos no se imprimió"
QT_QPA_PLATFORM=offscreen "$build/tools/reporte" declaracion --anexos "$ruc" 1 "$tmp/e" || falla "la copia enviada con anexos no se imprimió"
# Without annexes the same declaration has its first pages and the complementary page only.
QT_QPA_PLATFORM=offscreen "$build/tools/reporte" declaracion "$ruc" "$tmp/s" || falla "la declaración sin anexos no se imprimió"
[ "$(pdfinfo "$tmp/s.pdf" | awk '/^Pages:/ {print $2}')" = 5 ] || falla "sin anexos no son 5 páginas"
# Five first pages (the complementary page the fifth), pages A and B, the "Otros" lists of boxes
# 103 and 105, pages C and D, then one page a box: 317, 328, 126, 128, 131 (first chart); 380,
# 381, 382, 383, 126, 128, 131 (second).
[ "$(pdfinfo "$tmp/t.pdf" | awk '/^Pages:/ {print $2}')" = 16 ] || falla "la declaración no tiene 16 páginas"
[ "$(pdfinfo "$tmp/e.pdf" | awk '/^Pages:/ {print $2}')" = 18 ] || falla "la copia enviada no tiene 18 páginas"
grep -q "<!Orientacion!>V<!/Orientacion!>" "$tmp/t.PRN" || falla "los anexos no abren con su orientación"

# The pages common to both: A and B from page 6, C and D from page 10.
comunes() {
  local pdf=$1
  margen_pdf "$pdf"
  en_lugar 6 I.- "$pdf" 300 350
  en_lugar 6 Monto "$pdf" $((9400 + 4 * 96)) 620
  en_lugar 7 Monto "$pdf" $((9400 + 4 * 96)) 350
  en_lugar 7 ADICIONES "$pdf" $((300 + 6 * 96)) 7100
  en_lugar 7 II.- "$pdf" 300 7910
  en_lugar 7 DEDUCCIONES "$pdf" $((300 + 6 * 96)) 14660
  # The totals right-aligned to 16 after x 9000: 28 sub-boxes of 10, and 9.
  cerca "$(fin 7 280 "$pdf")" "$mx" $((9000 + 16 * 96)) || falla "el total 280 no termina en su columna ($pdf)"
  cerca "$(fin 7 90 "$pdf")" "$mx" $((9000 + 16 * 96)) || falla "el total 90 no termina en su columna ($pdf)"
  # The "Otros" rows of boxes 103 and 105, each on its own page after page B.
  pdftotext -f 8 -l 8 "$pdf" - | grep -q "OTROS DEL ASISTENTE DE LA CASILLA 103" || falla "la página 8 no lista los Otros de la casilla 103 ($pdf)"
  pdftotext -f 9 -l 9 "$pdf" - | grep -q "OTROS DEL ASISTENTE DE LA CASILLA 105" || falla "la página 9 no lista los Otros de la casilla 105 ($pdf)"
  en_lugar 10 V.- "$pdf" 300 350
  en_lugar 10 2008 "$pdf" 300 2510
  cerca "$(fin 10 700 "$pdf")" "$mx" $((8100 + 16 * 96)) || falla "la casilla 108 no termina en su columna ($pdf)"
  en_lugar 11 VI.- "$pdf" 300 350
  en_lugar 11 VIII.- "$pdf" 300 1970
  en_lugar 11 438 "$pdf" 6050 3320
}
# A movement page $1 of box $2 with its total $3.
movimiento() {
  en_lugar "$1" ASISTENTE "$4" $((350 + 6 * 96)) 620
  pdftotext -f "$1" -l "$1" "$4" - | grep -q "ASISTENTE DE LA CASILLA $2 " || falla "la página $1 no es la casilla $2"
  en_lugar "$1" Casilla "$4" $((4650 + 6 * 96)) 14120
  cerca "$(fin "$1" "$3" "$4")" "$mx" $((7550 + 19 * 96)) || falla "el total $3 de la casilla $2 no termina en su columna"
  en_lugar "$1" Terrenos "$4" 350 2240
}
# The payment pages from page $1.
pagos() {
  local p=$1 pdf=$2
  en_lugar "$p" XI "$pdf" 350 890
  en_lugar "$p" 04-2009 "$pdf" 400 1970
  # Nine months of 100 x 1.5.
  cerca "$(fin "$p" 1,350 "$pdf")" "$mx" $((2700 + 19 * 96)) || falla "el total de la casilla 126 no termina en su columna"
  en_lugar $((p + 1)) XII.- "$pdf" 350 890
  en_lugar $((p + 1)) 01-2010 "$pdf" 400 $((1970 + 12 * 270))
  # Sixteen months of 100 + 2 + 3 + 4 + 5 + 1000.
  cerca "$(fin $((p + 1)) 17,824 "$pdf")" "$mx" $((9300 + 19 * 96)) || falla "el total de la casilla 128 no termina en su columna"
  en_lugar $((p + 1)) Saldos "$pdf" 300 12770
  en_lugar $((p + 2)) ASISTENTE "$pdf" 350 890
  en_lugar $((p + 2)) 03-2009 "$pdf" 400 1970
  cerca "$(fin $((p + 2)) 1,400 "$pdf")" "$mx" $((770 + 19 * 96)) || falla "el total de la casilla 131 no termina en su columna"
}

comunes "$tmp/t.pdf"
movimiento 12 317 9,000 "$tmp/t.pdf"
movimiento 13 328 1,800 "$tmp/t.pdf"
pagos 14 "$tmp/t.pdf"
comunes "$tmp/e.pdf"
movimiento 12 380 9,000 "$tmp/e.pdf"
movimiento 13 381 9,000 "$tmp/e.pdf"
movimiento 14 382 9,000 "$tmp/e.pdf"
movimiento 15 383 1,800 "$tmp/e.pdf"
pagos 16 "$tmp/e.pdf"
exit $((fallos > 0))
