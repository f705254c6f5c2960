# The older preview of a stored declaration, opened by the test host as its opener would: "Pag
# Sgt" pages to the fourth page, "Imprimir" prints the pages as a PDF (setting ImpresoraPDF) and
# says so; the report file and its spool row; the PDF's block titles and amounts where the pages
# put them; "Salir" closes the window.
set -u
source "$(dirname "$0")/comun.sh" "$1"
prepara_familia
source "$(dirname "$0")/previa_pdf.sh"

for c in "342 -1500" "442 1500" "466 1500" "358 1234567890123"; do
  set -- $c
  sql "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, i_valor) VALUES (6, '$ruc', '2009', '0917', '$1', '$2')"
done
mkdir -p "$tmp/PDF"
sed -i "s|^\[Options\]|[Options]\nImpresoraPDF=$tmp/PDF|" "$DC000_INI"

abre_previa || exit 1

# The focus starts on "Pag Anterior"; Tab goes to "Pag Sgt" (three times: to page 4), then to
# "Imprimir".
xdotool key Tab space space space
xdotool key Tab space
confirma_impresion

pdf="$tmp/PDF/00000001.pdf"
[ "$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')" = 5 ] || falla "el PDF no tiene 5 páginas"
prn="$tmp/GVX/RPT/00000001.PRN"
[ -s "$prn" ] || falla "sin archivo del reporte"
[ "$(head -c 24 "$prn")" = "$(printf '<!nHojas!>4<!/nHojas!>\r\n')" ] ||
  falla "la primera línea del reporte no es el número de hojas"
[ "$(sql "SELECT CodRep || '/' || TIP_DOC_D || '/' || Doc_id_d FROM SPOOL WHERE Archivo = '00000001.PRN'")" = "RPV917/6/$ruc" ] ||
  falla "sin la fila del spool"

margen_previa || { falla "la página 1 sin PASIVO"; exit 1; }
en_lugar 1 Sobregiros 300 10370
en_lugar 1 '(1,500)' $((6500 + 10 * 96)) 13070
en_lugar 1 1,500 $((9000 + 11 * 96)) 13070
en_lugar 2 PATRIMONIO 2600 350
en_lugar 2 II.-Estado 300 4670
en_lugar 2 Importe 6900 4940
en_lugar 2 1,234,567,890,123 6500 4130
en_lugar 2 Ventas 300 5480
en_lugar 3 2.- 300 350
en_lugar 3 3.- 300 3860
en_lugar 3 4.- 300 6830
en_lugar 3 Forma 300 9800
en_lugar 3 124 6050 6560
en_lugar 3 129 8550 6560
en_lugar 4 5.- 300 350
en_lugar 4 6.- 300 7370
en_lugar 4 Ingresos 300 12500

# The window still shows page 4, the one of the PDF's pages its screen matches best.
hojas_en_pantalla "$pdf"
visor=$previa
visor_en_pagina 4 || falla "la vista preliminar no muestra la página 4: $(cat "$tmp/cual.log")"

# "Salir", after "Imprimir" in the tab order, ends the window and the host.
xdotool windowfocus --sync "$previa" 2>/dev/null
xdotool key Tab space
espera sh -c "! kill -0 $programa 2>/dev/null" || falla "Salir no cerró la vista preliminar"
exit $((fallos > 0))
