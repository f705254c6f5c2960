# The report tool on a stored declaration (first chart, cash, two donations) and on a sent copy
# (second chart, cheque, no donations): the PDF's pages, and the section titles and an amount
# where the pages put them. Then the report viewer, opened by the test host on the stored
# declaration's file, goes through its pages 1 to 6, showing each in turn (the screen matches
# that page of the PDF best), and prints them.
set -u
source "$(dirname "$0")/comun.sh" "$1"
prepara_familia

casilla() { sql "INSERT INTO $1 (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, $2 CASILLA, i_valor) VALUES (6, '$ruc', '2009', '0917', $3 '$4', '$5')"; }
for c in "870 1" "300 -1500" "819 1" "100 1500" "028 4411"; do set -- $c; casilla DET "" "" "$1" "$2"; done
for c in "870 2" "359 1234567890123"; do set -- $c; casilla HDET CORREL, "'1'," "$1" "$2"; done
sql "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, bcolibrad, nrocheque, NORDEN, CONTROL) VALUES (6, '$ruc', '2009', '0917', '1', '09', NULL, 77, 'C1')"
for n in 1 2; do
  sql "INSERT INTO F911DONAC (tip_doc_d, doc_id_d, periodo, formulario, tip_documento, num_documento, des_nom_razon, fec_donacion, mto_donacion, cnumero) VALUES (6, '$ruc', '2009', '0917', 6, '2050000000$n', 'BENEFICIARIO $n', '2009-03-0$n 00:00:00', '${n}000', '1')"
done

QT_QPA_PLATFORM=offscreen "$build/tools/reporte" declaracion "$ruc" "$tmp/t" || falla "la declaración no se imprimió"
QT_QPA_PLATFORM=offscreen "$build/tools/reporte" declaracion "$ruc" 1 "$tmp/e" || falla "la copia enviada no se imprimió"
# Pages 1 to 4, the donations (stored copy) and the complementary page.
[ "$(pdfinfo "$tmp/t.pdf" | awk '/^Pages:/ {print $2}')" = 6 ] || falla "la declaración no tiene 6 páginas"
[ "$(pdfinfo "$tmp/e.pdf" | awk '/^Pages:/ {print $2}')" = 5 ] || falla "la copia enviada no tiene 5 páginas"

margen_pdf "$tmp/t.pdf"
# Section titles at x 300, their texts 50 twips under their rows' tops.
en_lugar 1 1.- "$tmp/t.pdf" 300 1730
en_lugar 2 PATRIMONIO "$tmp/t.pdf" 2600 350
en_lugar 3 2.- "$tmp/t.pdf" 300 350
en_lugar 4 6.- "$tmp/t.pdf" 300 350
en_lugar 5 DETALLE "$tmp/t.pdf" 300 350
en_lugar 5 BENEFICIARIO "$tmp/t.pdf" 2200 1160
en_lugar 5 01/03/2009 "$tmp/t.pdf" $((7900 + 2 * 96)) 1160
en_lugar 1 'V.Histórico' "$tmp/e.pdf" 6100 11450
en_lugar 3 'Número' "$tmp/e.pdf" 300 13040
# Amounts right-aligned in the fixed-pitch font (4.8 points a character at 8 points): 1,500
# ends 16 characters after x 9000, (1,500) 17 after x 6500.
cerca "$(fin 3 1,500 "$tmp/t.pdf")" "$mx" $((9000 + 16 * 96)) || falla "1,500 no termina en su columna"
cerca "$(fin 1 '(1,500)' "$tmp/t.pdf")" "$mx" $((6500 + 17 * 96)) || falla "(1,500) no termina en su columna"
pdftotext -layout -f 1 -l 1 "$tmp/e.pdf" - | grep -q "1,234,567,890,123" || falla "un importe de 13 cifras perdió cifras"
grep -q "Nro. Orden:" "$tmp/e.PRN" || falla "la copia enviada sin su número de orden"

mkdir -p "$tmp/GVX/RPT" "$tmp/PDF"
cp "$tmp/t.PRN" "$tmp/GVX/RPT/00000009.PRN"
sed -i "s|^\[Options\]|[Options]\nImpresoraPDF=$tmp/PDF|" "$DC000_INI"
hojas_en_pantalla "$tmp/t.pdf"
abre_visor 00000009.PRN
visor_en_pagina 1 || falla "el visor no abrió en la página 1: $(cat "$tmp/cual.log")"
# "Pag Sgt" five times, each showing the next page; then "Imprimir" prints the six pages.
xdotool key Tab Tab
for p in 2 3 4 5 6; do
  xdotool key space
  visor_en_pagina $p || falla "Pag Sgt no mostró la página $p: $(cat "$tmp/cual.log")"
done
xdotool key Tab space
acepta_impresion
paginas=$(pdfinfo "$tmp/PDF/00000009.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
[ "$paginas" = 6 ] || falla "el visor imprimió '${paginas}' páginas en vez de 6"
pdftotext -f 5 -l 5 "$tmp/PDF/00000009.pdf" - | grep -q "DETALLE DE DONACIONES" || falla "la página 5 no son las donaciones"
pdftotext -f 6 -l 6 "$tmp/PDF/00000009.pdf" - | grep -q "INFORMACION COMPLEMENTARIA" || falla "la página 6 no es la complementaria"
xdotool windowfocus --sync "$visor" 2>/dev/null
xdotool key Tab space
espera sh -c "! kill -0 $programa 2>/dev/null" || falla "Salir no cerró el visor"
exit $((fallos > 0))
