# The report viewer on a three-page report, opened by the test host: "Pag Sgt" shows the second
# page, which the screen shows as the paper has it; "Imprimir" prints the report as a PDF of
# three pages (setting ImpresoraPDF) and says so; "Salir" closes the viewer.
source "$(dirname "$0")/comun.sh" "$1"
fixtures=$(dirname "$0")/../fixtures

mkdir -p "$tmp/GVX/RPT" "$tmp/PDF"
cp "$fixtures/reporte3.PRN" "$tmp/GVX/RPT/00000007.PRN"
printf '[Options]\nSysPath=%s\nImpresoraPDF=%s\n' "$tmp/GVX/" "$tmp/PDF" >"$DC000_INI"

abre_visor 00000007.PRN

# The focus starts on the page; Tab goes to "Pag Anterior", then to "Pag Sgt".
xdotool key Tab Tab space
segunda_como_papel() {
  [ -s "$tmp/papel.pgm" ] || return 1
  "$build/tests/app/pantalla" captura "$visor" "$tmp/pantalla.png" &&
    "$build/tests/app/pantalla" compara "$tmp/pantalla.png" "$tmp/papel.pgm" >"$tmp/compara.log" 2>&1
}

# "Imprimir": the PDF, and the message over the viewer, answered with Enter.
xdotool key Tab space
acepta_impresion
paginas=$(pdfinfo "$tmp/PDF/00000007.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
[ "$paginas" = 3 ] || falla "el PDF tiene '${paginas}' páginas en vez de 3"

# The screen's second page against the paper's.
pdftoppm -r 96 -gray -f 2 -l 2 -singlefile "$tmp/PDF/00000007.pdf" "$tmp/papel"
# Compared again while it does not match: the page may still be painting.
espera segunda_como_papel || falla "la pantalla no muestra la segunda página como el papel: $(cat "$tmp/compara.log")"

# "Salir", after "Imprimir" in the tab order, ends the viewer and the host.
xdotool windowfocus --sync "$visor" 2>/dev/null
xdotool key Tab space
espera sh -c "! kill -0 $programa 2>/dev/null" || falla "Salir no cerró el visor"
exit $((fallos > 0))
