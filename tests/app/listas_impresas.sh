# The report of a stored declaration (second chart) with rows in every register and behind the
# boxes it lists with its annexes, as the print chooser has it written ("Con Anexos"): the
# complementary page, every list and the box lists on the sheets the file implies, the vehicles
# on landscape sheets, and the last column of each wide list inside its sheet. Then a sent copy
# without annexes: only its own history rows are printed.
set -u
source "$(dirname "$0")/comun.sh" "$1"
prepara_familia

clave="6, '$ruc', '2009', '0917'"
casilla() { sql "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, i_valor) VALUES ($clave, '$1', '$2')"; }
for c in "870 2" "239 20090315" "209 5" "822 1" "662 1"; do set -- $c; casilla "$1" "$2"; done
# Rows n = 1 .. $2 of table $1 with the values $3 (SQL, with $n for the row's number).
filas() {
  local n sentencias=""
  for n in $(seq 1 "$2"); do sentencias+="INSERT INTO $1 VALUES ($(eval echo "\"$3\""));"; done
  sql "BEGIN; $sentencias COMMIT;" || falla "no se escribieron las filas de $1"
}
filas F909NODOMIC 25 "$clave, 1, 'DOC\$n', '100\$n', 'BENEFICIARIO \$((100 + n))', '0', 'CALLE \$n', '1000', '0', '0', '1'"
filas F915DESUSO 2 "$clave, '2', 'INF\$n', '2009-05-0\$n 00:00:00', 6, '2050000000\$n', 'PERITO \$n', 'COL\$n', '2009-06-0\$n 00:00:00', '1500', '1'"
filas F909PEREXTRA 2 "$clave, \$n, '2009-02-0\$n 00:00:00', '1', '0', '2009-03-0\$n 00:00:00', '1', '2', '12.5', NULL, '1'"
filas F909SOCIOS 2 "$clave, '0\$n', 6, '2060000000\$n', 'SOCIO \$n', '1970-01-0\$n 00:00:00', '0', '50', '2001-01-0\$n 00:00:00', '1'"
filas F909MERMAS 2 "$clave, 1, 'INF\$n', '2009-04-0\$n 00:00:00', 6, '2070000000\$n', 'TECNICO \$n', 'COL\$n', '700', '1'"
filas F909DESMEDROS 2 "$clave, \$n, 2, 6, '2080000000\$n', 'JUEZ \$n', 'JUZGADO \$n', '2009-07-0\$n 00:00:00', '2009-08-0\$n 00:00:00', '800', '1'"
filas F909REGALIAS 2 "$clave, 6, '2090000000\$n', 'AUTOR \$n', '2009-09-0\$n 00:00:00', '900', '1'"
filas F915OPERFIN 2 "$clave, \$n, \$n, '1', 6, '2011000000\$n', 'FONDO \$n', '2009-01-0\$n 00:00:00', '2010-12-2\$n 00:00:00', '1'"
filas F909ALQUILER 2 "$clave, 6, '2012000000\$n', 'ARRENDADOR \$n', '1200', '1'"
filas F915REOEMP 2 "$clave, '278', '2013000000\$n', 'ABSORBIDA \$n', '', '', '', '0', '1'"
filas F909VEHIC 25 "$clave, 1, 'A3', 'PLACA-\$((100 + n))', 'MARCA \$n', '2005', '20', '1'"
filas F909CASEF 2 "$clave, 1, '361', 6, '2014000000\$n', '2', '', '', '', 'CLIENTE \$n', '3610', '1'"
filas F909DETVAR 1 "$clave, '150', '20150000001', 'AMAZONICA', '1500', '1'"
filas F917CREDITOS 1 "$clave, '136', 1, '27394', '2001', '5', '1', '0', '0', '5460', '1'"

# The sheets the file implies: pages 1-4 and the complementary page (5); non-domiciled 23 + 2
# (6, 7); ten fifty-row lists, one sheet each (8-17, the two financial-operation lists
# included); vehicles 23 + 2 (18, 19, landscape); with the annexes, on portrait sheets again,
# the assistants' pages of the second chart (20-32: pages A and B, the "Otros" lists of boxes
# 103 and 105, pages C and D, boxes 380 to 383, the three payment pages), then box 361 (33),
# box 150 (34) and box 136 (35).
QT_QPA_PLATFORM=offscreen "$build/tools/reporte" declaracion --anexos "$ruc" "$tmp/t" ||
  falla "la declaración no se imprimió"
hojas=35
[ "$(pdfinfo "$tmp/t.pdf" | awk '/^Pages:/ {print $2}')" = $hojas ] ||
  falla "la declaración no tiene $hojas hojas: $(pdfinfo "$tmp/t.pdf" | grep Pages)"
# Landscape exactly on the vehicle sheets.
apaisadas=$(pdfinfo -f 1 -l $hojas "$tmp/t.pdf" | awk '/^Page +[0-9]+ size:/ { if ($4 > $6) printf "%s ", $2 }')
[ "$apaisadas" = "18 19 " ] || falla "hojas apaisadas: '$apaisadas' en vez de 18 19"

# The page on which a word first stands, and its right end and the sheet's width (points).
hoja_de() { for p in $(seq 1 $hojas); do pdftotext -f "$p" -l "$p" "$tmp/t.pdf" - | grep -q -- "$1" && { echo "$p"; return; }; done; }
dentro() {  # page word: the word's right end lies inside the sheet
  local ancho fin
  ancho=$(pdfinfo -f "$1" -l "$1" "$tmp/t.pdf" | awk '/^Page +[0-9]+ size:/ {print $4}')
  fin=$(pdftotext -bbox -f "$1" -l "$1" "$tmp/t.pdf" - | grep -- ">$2</word>" | tail -1 | sed -E 's/.*xMax="([0-9.]+)".*/\1/')
  [ -n "$fin" ] || { falla "página $1 sin $2"; return; }
  awk -v f="$fin" -v a="$ancho" 'BEGIN { exit !(f > 0 && f < a) }' || falla "$2 de la página $1 termina en $fin, la hoja mide $ancho"
}
for titulo in "INFORMACION COMPLEMENTARIA" "GASTOS REALIZADOS" "DESUSO U OBSCELECENCIA" "PERDIDAS EXTRAORDINARIAS" \
  "PRINCIPALES SOCIOS" "DETALLE DE MERMAS" "DETALLE DE DESMEDROS" "REGALIAS A BENEFICIARIOS" "QUE LE HAN ADMINISTRADO" \
  "ADMINISTRADAS A TERCEROS" "ALQUILERES PAGADOS" "REORGANIZACIÓN DE SOCIEDADES" "IDENTIFICACION DE VEHICULOS" \
  "Anexo Casilla 361" "Anexo Casilla 150" "Anexo Casilla 136"; do
  [ -n "$(hoja_de "$titulo")" ] || falla "ninguna hoja con $titulo"
done
# The wide lists' last columns: the out-of-use date (to x 16600), the financial operations'
# end date (to x 14500), the vehicles' percentage.
dentro "$(hoja_de "DESUSO U OBSCELECENCIA")" 02/06/2009
dentro "$(hoja_de "DESUSO U OBSCELECENCIA")" Desuso
dentro "$(hoja_de "QUE LE HAN ADMINISTRADO")" 21/12/2010
dentro "$(hoja_de "ADMINISTRADAS A TERCEROS")" 22/12/2010
dentro 18 Depreciación
dentro 19 20.00
pdftotext -f 19 -l 19 "$tmp/t.pdf" - | grep -q "PLACA-125" || falla "el vehículo 25 no está en la hoja 19"
pdftotext -f 7 -l 7 "$tmp/t.pdf" - | grep -q "TOTALES:" || falla "sin totales tras los no domiciliados"
pdftotext -layout -f 5 -l 5 "$tmp/t.pdf" - | grep -q "15/03/2009" || falla "la fecha de la casilla 239 no es dd/mm/yyyy"
grep -c "^<!Orientacion!>H<!/Orientacion!>" "$tmp/t.PRN" | grep -qx 2 || falla "no hay una etiqueta apaisada por hoja de vehículos"

# A sent copy prints its own history rows only.
sql "INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, i_valor) VALUES ($clave, '1', '870', '2')"
for c in "1 UNO" "2 DOS"; do
  set -- $c
  sql "INSERT INTO HF909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, correl, tipo_doc, nro_doc, des_nom_razon, mto_alquiler, cnumero) VALUES ($clave, '$1', 6, '2019000000$1', 'ENVIADO $2', '100', '1')"
done
QT_QPA_PLATFORM=offscreen "$build/tools/reporte" declaracion "$ruc" 1 "$tmp/e" || falla "la copia enviada no se imprimió"
texto=$(pdftotext "$tmp/e.pdf" -)
grep -q "ENVIADO UNO" <<<"$texto" || falla "la copia enviada sin su alquiler"
! grep -q "ENVIADO DOS\|ARRENDADOR\|BENEFICIARIO" <<<"$texto" || falla "la copia enviada con filas que no son suyas"
exit $((fallos > 0))
