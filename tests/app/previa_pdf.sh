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
