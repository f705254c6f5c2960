# The older preview under the test host, and where its PDF ($pdf) puts its words.
#
# `abre_previa MEMBER=VALUE...`: the test host opens the preview of the family's declaration
# ($ruc, 2009, 0917, report code RPV917) with those members besides; sets $programa and $previa
# and focuses the window (false when it does not appear).
abre_previa() {
  titulo_previa='^Vista Preliminar del Impuesto a la Renta$'
  QT_QPA_PLATFORM=xcb "$build/tests/app/anfitrion" frmVPrevia "sRuc=$ruc" sPeriodo=2009 sFormulario=0917 \
    sCodReporte=RPV917 "$@" >"$tmp/anfitrion.log" 2>&1 &
  programa=$!
  espera hay_ventana "$titulo_previa" 1 || { falla "la vista preliminar no aparece: $(cat "$tmp/anfitrion.log")"; return 1; }
  previa=$(xdotool search --onlyvisible --name "$titulo_previa" | head -1)
  xdotool windowfocus --sync "$previa" 2>/dev/null
}
# `confirma_impresion`: the print's confirmation, under its own title, answered with Enter.
confirma_impresion() {
  local titulo_fin='^Reporte Formulario Renta Anual Tercera Categoría 2006$' mensaje
  espera hay_ventana "$titulo_fin" 1 || falla "Imprimir no dijo nada"
  mensaje=$(xdotool search --onlyvisible --name "$titulo_fin" | head -1)
  [ -n "$mensaje" ] && xdotool windowfocus --sync "$mensaje" 2>/dev/null && xdotool key Return
  espera hay_ventana "$titulo_fin" 0 || falla "el mensaje no se cerró"
}
#
# Where the older preview's PDF ($pdf) puts its words: `donde PAGE WORD` gives the x and y
# (points) of the first such word on the page; the sheet's margin comes from page 1's title
# (PASIVO, at 2600, 9830 twips); `en_lugar PAGE WORD X Y` checks that the word stands at those
# twips, 20 a point past the margin, within 1.5 points. Sourced after comun.sh.
donde() { pdftotext -bbox -f "$1" -l "$1" "$pdf" - | grep -m1 ">$2</word>" | sed -E 's/.*xMin="([0-9.]+)" yMin="([0-9.]+)".*/\1 \2/'; }
cerca() { awk -v a="$1" -v m="$2" -v b="$3" 'BEGIN { d = a - m - b / 20; exit !(d > -1.5 && d < 1.5) }'; }
# Sets mx and my, the margin in points; false without page 1's title.
margen_previa() {
  local px py
  read -r px py <<<"$(donde 1 PASIVO)"
  [ -n "${px:-}" ] || return 1
  mx=$(awk -v a="$px" 'BEGIN { print a - 2600 / 20 }')
  my=$(awk -v a="$py" 'BEGIN { print a - 9830 / 20 }')
}
en_lugar() {  # page word xTwips yTwips
  local p
  p=$(donde "$1" "$2")
  [ -n "$p" ] || { falla "página $1 sin $2"; return; }
  set -- "$1" "$2" "$3" "$4" $p
  cerca "$5" "$mx" "$3" && cerca "$6" "$my" "$4" || falla "$2 de la página $1 en $5,$6 en vez de $3,$4 twips"
}
