# Declaraciones > Imprimir in the real program: the chooser lists the stored declaration;
# "&Preliminar" writes its report and opens the page-range dialog with the forecast; range 1 to
# 2, "&Preliminar" opens the viewer on page 1, "Pag Sgt" shows page 2 and, the range's last,
# keeps it, "Salir"; the dialog's "&Cancelar"; then the
# chooser's "&Imprimir" prints the whole report (not the range of the preview) as a PDF in the
# ImpresoraPDF folder, and with "Con Anexos" ticked its register lists too, the vehicles on
# landscape sheets; each click registered its report in SPOOL; each print tells, in a message
# titled as the viewer, the PDF it wrote, answered with Enter. Declaraciones Enviadas >
# Imprimir lists the sent copy, whose "&Imprimir" prints it with its order number.
set -u
source "$(dirname "$0")/comun.sh" "$1"
prepara_familia
guarda_declaracion "$ruc" "870:1 300:-1500 100:1500 028:4411"
sql "INSERT INTO HCAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, NORDEN, CONTROL, CNUMERO) VALUES (6, '$ruc', '2009', '0917', '1', 77, 'C1', '123456');
     INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, I_VALOR, IDCASILLA) VALUES (6, '$ruc', '2009', '0917', '1', '870', '2', '01')"
mkdir -p "$tmp/PDF"
sed -i "s|^\[Options\]|[Options]\nImpresoraPDF=$tmp/PDF|" "$DC000_INI"
# The report's pages as the screen shows them, from the report tool's PDF of the same report.
QT_QPA_PLATFORM=offscreen "$build/tools/reporte" declaracion "$ruc" "$tmp/t" || falla "el reporte no se escribió"
hojas_en_pantalla "$tmp/t.pdf"
arranca_dc917

ventana() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
# The message after a print in PDF mode: it shows, Enter closes it.
avisa_pdf() {
  espera hay_ventana '^Presentación Preliminar$' 1 || { falla "la impresión $1 no dijo qué PDF escribió"; return; }
  xdotool windowfocus --sync "$(ventana '^Presentación Preliminar$')" 2>/dev/null
  xdotool key Return
  espera hay_ventana '^Presentación Preliminar$' 0 || falla "el mensaje de la impresión $1 no se cerró"
}
menu_declaraciones i || exit 1
espera hay_ventana '^Imprimir Declaraciones$' 1 || { falla "Imprimir no abrió el selector"; exit 1; }
selector=$(ventana '^Imprimir Declaraciones$')
xdotool windowfocus --sync "$selector" 2>/dev/null
xdotool key --clearmodifiers alt+p
espera hay_ventana '^Impresión de 5 páginas$' 1 || { falla "Preliminar no abrió el rango de 5 páginas"; exit 1; }
rango=$(ventana '^Impresión de 5 páginas$')
xdotool windowfocus --sync "$rango" 2>/dev/null
# From the first page box (1) to the last: 2, then the dialog's "&Preliminar".
xdotool key Tab type 2
xdotool key --clearmodifiers alt+p
espera hay_visores 1 || { falla "el rango no abrió el visor"; exit 1; }
visor=$(ventana "$titulo_visor")
xdotool windowfocus --sync "$visor" 2>/dev/null
visor_en_pagina 1 || falla "el visor no abrió en la página 1: $(cat "$tmp/cual.log")"
# "Pag Sgt" twice: page 2, the range's last, stays; then "Salir" two places after it.
xdotool key Tab Tab space
visor_en_pagina 2 || falla "Pag Sgt no mostró la página 2: $(cat "$tmp/cual.log")"
xdotool key space
visor_en_pagina 2 || falla "Pag Sgt pasó de la página 2, la última del rango: $(cat "$tmp/cual.log")"
xdotool key Tab Tab space
espera hay_visores 0 || falla "Salir no cerró el visor"
espera hay_ventana '^Impresión de 5 páginas$' 1 || falla "el rango no sigue abierto"
xdotool windowfocus --sync "$rango" 2>/dev/null
xdotool key --clearmodifiers alt+c
espera hay_ventana '^Impresión de 5 páginas$' 0 || falla "Cancelar no cerró el rango"

xdotool windowfocus --sync "$selector" 2>/dev/null
xdotool key --clearmodifiers alt+i
impreso() { [ -s "$tmp/PDF/00000002.pdf" ] && pdfinfo "$tmp/PDF/00000002.pdf" >/dev/null 2>&1; }
espera impreso || falla "Imprimir no dejó el PDF: $(ls "$tmp/PDF")"
avisa_pdf 00000002
paginas=$(pdfinfo "$tmp/PDF/00000002.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
# The five pages of the forecast: pages 1 to 4 and the complementary page.
[ "$paginas" = 5 ] || falla "Imprimir imprimió '${paginas}' páginas en vez de las 5 del reporte"
pdftotext -f 5 -l 5 "$tmp/PDF/00000002.pdf" - | grep -q "INFORMACION COMPLEMENTARIA" || falla "la página 5 no es la complementaria"
pdftotext -f 1 -l 1 "$tmp/PDF/00000002.pdf" - | grep -q "(1,500)" || falla "la primera página no muestra la casilla 300"
[ "$(sql "SELECT count(*) FROM SPOOL WHERE CodRep = 'RPJ038'")" = 2 ] || falla "no hay dos reportes en SPOOL"
grep -q "<!nHojas!>5<!/nHojas!>" "$tmp/GVX/RPT/00000001.PRN" || falla "el reporte no lleva su número de páginas"

# "Con Anexos" ticked, after rentals and vehicles were registered: "&Imprimir" prints the pages,
# the complementary page, the rentals' list and the vehicles' two landscape sheets, then the
# assistants' pages (A and B, the "Otros" lists of boxes 103 and 105, C and D, boxes 317 and 328,
# the three payment pages) in portrait again.
filas="INSERT INTO F909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, nro_doc, des_nom_razon, mto_alquiler, cnumero) VALUES (6, '$ruc', '2009', '0917', 6, '20120000001', 'ARRENDADOR', '1200', '1');"
for n in $(seq 1 25); do
  filas+="INSERT INTO F909VEHIC (tip_doc_d, doc_id_d, periodo, formulario, semana, cod_categ, des_placa, des_marca, anho_adquisic, por_deprec, cnumero) VALUES (6, '$ruc', '2009', '0917', $n, 'A3', 'PLACA-$((100 + n))', 'MARCA', '2005', '20', '1');"
done
sql "BEGIN; $filas COMMIT;"
xdotool windowfocus --sync "$selector" 2>/dev/null
# The box comes after the three buttons in the focus order, two places after "&Imprimir", which
# its access key focused.
xdotool key Tab Tab space
xdotool key --clearmodifiers alt+i
anexos() { [ -s "$tmp/PDF/00000003.pdf" ] && pdfinfo "$tmp/PDF/00000003.pdf" >/dev/null 2>&1; }
espera anexos || falla "Imprimir con anexos no dejó el PDF: $(ls "$tmp/PDF")"
avisa_pdf 00000003
[ "$(sql "SELECT count(*) FROM SPOOL WHERE CodRep = 'RPJ040'")" = 1 ] || falla "el reporte con anexos no está en SPOOL"
paginas=$(pdfinfo "$tmp/PDF/00000003.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
[ "$paginas" = 19 ] || falla "Imprimir con anexos imprimió '${paginas}' páginas en vez de 19"
apaisadas=$(pdfinfo -f 1 -l 19 "$tmp/PDF/00000003.pdf" 2>/dev/null | awk '/^Page +[0-9]+ size:/ { if ($4 > $6) printf "%s ", $2 }')
[ "$apaisadas" = "7 8 " ] || falla "hojas apaisadas: '$apaisadas' en vez de 7 8"
pdftotext -f 6 -l 6 "$tmp/PDF/00000003.pdf" - | grep -q "ALQUILERES PAGADOS" || falla "la página 6 no son los alquileres"
pdftotext -f 9 -l 9 "$tmp/PDF/00000003.pdf" - | grep -q "ASISTENTE DE LA CASILLA 103" || falla "la página 9 no es el asistente de la casilla 103"
pdftotext -f 8 -l 8 "$tmp/PDF/00000003.pdf" - | grep -q "PLACA-125" || falla "la página 8 no tiene el vehículo 25"

xdotool windowfocus --sync "$selector" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_ventana '^Imprimir Declaraciones$' 0 || falla "Salir no cerró el selector"

menu_de e i || exit 1
espera hay_ventana '^Imprimir Declaraciones Enviadas$' 1 || { falla "Imprimir no abrió las enviadas"; exit 1; }
selector=$(ventana '^Imprimir Declaraciones Enviadas$')
xdotool windowfocus --sync "$selector" 2>/dev/null
xdotool key --clearmodifiers alt+i
enviada() { [ -s "$tmp/PDF/00000004.pdf" ] && pdfinfo "$tmp/PDF/00000004.pdf" >/dev/null 2>&1; }
espera enviada || falla "Imprimir no imprimió la enviada: $(ls "$tmp/PDF")"
avisa_pdf 00000004
pdftotext -f 1 -l 1 "$tmp/PDF/00000004.pdf" - | grep -q "Nro. Orden:" || falla "la enviada sin su número de orden"
xdotool windowfocus --sync "$selector" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_ventana '^Imprimir Declaraciones Enviadas$' 0 || falla "Salir no cerró las enviadas"
exit $((fallos > 0))
