# The older preview of a stored declaration with its annex sheets, opened by the test host as its
# opener would (bAnexo set): 20 non-domiciled expenses put page 5's table on a continuation page;
# "Pag Sgt" pages to the last sheet (after the annex sheets the assistant pages of boxes 317, 328,
# 417 and 128), "Imprimir" prints every page as a
# PDF (setting ImpresoraPDF); the totals and the annex titles where the pages put them; the
# window still shows the last sheet; "Salir" closes it.
set -u
source "$(dirname "$0")/comun.sh" "$1"
prepara_familia
source "$(dirname "$0")/previa_pdf.sh"

sql "BEGIN; $(for n in $(seq 1 20); do
  printf "INSERT INTO F909NODOMIC (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, TIPO_DOC, NRO_DOC, BENEFICIARIO, COD_PAIS, DIRECCION, NO_RETENCION, RETENCION, MTO_RETENIDO) VALUES (6, '%s', '2009', '0917', 1, '1', 'D%02d', 'BENEFICIARIO %02d', 'ZZ', 'CALLE %d', '%d', '1000', '10');" "$ruc" "$n" "$n" "$n" "$((n * 100))"
done) COMMIT"
for c in "520 1500" "521 -2500" "545 100" "546 300" "552 7"; do
  set -- $c
  sql "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, i_valor) VALUES (6, '$ruc', '2009', '0917', '$1', '$2')"
done
mkdir -p "$tmp/PDF"
sed -i "s|^\[Options\]|[Options]\nImpresoraPDF=$tmp/PDF|" "$DC000_INI"

abre_previa bAnexo=True || exit 1

# Five pages, one continuation page, two annex sheets and four assistant pages: "Pag Sgt" eleven
# times, one more does nothing; then "Imprimir".
xdotool key Tab space space space space space space space space space space space space
xdotool key Tab space
confirma_impresion

pdf="$tmp/PDF/00000001.pdf"
[ "$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')" = 12 ] || falla "el PDF no tiene 12 páginas"
prn="$tmp/GVX/RPT/00000001.PRN"
[ -s "$prn" ] || falla "sin archivo del reporte"
[ "$(grep -c '^pNuevaHoja' "$prn")" = 11 ] || falla "el reporte no tiene 11 saltos de hoja"

margen_previa || { falla "la página 1 sin PASIVO"; exit 1; }
en_lugar 5 PERDIDA 300 350
en_lugar 5 GASTOS 300 1160
en_lugar 5 BENEFICIARIO 250 3050
# Rows 14 to 20 on the continuation page, then the totals: 21,000 not subject to withholding
# (right-aligned in 15 at 5300), 20,000 subject, 200 withheld.
en_lugar 6 BENEFICIARIO 250 620
en_lugar 6 TOTALES: 300 $((620 + 6 * 540 + 810))
en_lugar 6 21,000 $((5300 + 9 * 96)) $((620 + 6 * 540 + 810))
en_lugar 6 20,000 $((7300 + 9 * 96)) $((620 + 6 * 540 + 810))
en_lugar 7 I.- 300 350
en_lugar 7 Monto $((9400 + 4 * 96)) 620
en_lugar 7 1,500 $((9000 + 11 * 96)) 890
en_lugar 7 -2,500 $((9000 + 10 * 96)) 1700
en_lugar 8 TOTAL 300 6020
en_lugar 8 -900 $((9000 + 12 * 96)) 6020
en_lugar 8 II.- 300 6560
en_lugar 8 307 $((9000 + 13 * 96)) 12500
for c in "9 317" "10 328" "11 417" "12 128"; do
  set -- $c
  pdftotext -f "$1" -l "$1" "$pdf" - | grep -q "CASILLA $2" || falla "la página $1 no es el asistente de la casilla $2"
done

# The window still shows the last sheet, the one of the PDF's pages its screen matches best. The
# last sheet (the payments of box 128) is dense: its screen at 96 dpi parts from its own page by
# some 2,400 pixels, from the next best by 1.5 times that, short of the twice that `pantalla cual`
# asks before it names a page; so the ranking of its comparisons is read instead.
hojas_en_pantalla "$pdf"
visor=$previa
mejor() {
  "$build/tests/app/pantalla" captura "$visor" "$tmp/pantalla.png" || return 1
  "$build/tests/app/pantalla" cual "$tmp/pantalla.png" "$tmp"/hoja-*.pgm >/dev/null 2>"$tmp/cual.log"
  [ "$(sort -t: -k2 -n "$tmp/cual.log" | head -1 | cut -d: -f1)" = 12 ]
}
espera mejor || falla "la vista preliminar no muestra la última hoja: $(tr '\n' ' ' <"$tmp/cual.log")"

xdotool windowfocus --sync "$previa" 2>/dev/null
xdotool key Tab space
espera sh -c "! kill -0 $programa 2>/dev/null" || falla "Salir no cerró la vista preliminar"
exit $((fallos > 0))
