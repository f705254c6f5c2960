# The report tool on a three-page report file: a PDF of three sheets, the third landscape, and
# three page images. Run with the build folder as $1.
set -u
build=$1
fixtures=$(dirname "$0")/../fixtures
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0
falla() { echo "FALLA: $*"; fallos=$((fallos + 1)); }

"$build/tools/reporte" "$fixtures/reporte3.PRN" --pdf "$tmp/r.pdf" || falla "--pdf terminó con error"
[ "$(pdfinfo "$tmp/r.pdf" | awk '/^Pages:/ {print $2}')" = 3 ] || falla "el PDF no tiene 3 páginas"
pdftotext -layout "$tmp/r.pdf" - | grep -q "PÁGINA DOS" || falla "el PDF no lleva el texto de la página 2"
tamanos=$(pdfinfo -f 1 -l 3 "$tmp/r.pdf" | awk '/^Page +[0-9]+ size:/ {print ($4 > $6) ? "H" : "V"}' | tr -d '\n')
[ "$tamanos" = VVH ] || falla "orientaciones $tamanos en vez de VVH"

"$build/tools/reporte" "$fixtures/reporte3.PRN" --png "$tmp/p.png" || falla "--png terminó con error"
for n in 1 2 3; do [ -s "$tmp/p-$n.png" ] || falla "falta la imagen de la página $n"; done

"$build/tools/reporte" "$tmp/no.PRN" --pdf "$tmp/x.pdf" 2>/dev/null && falla "un archivo que no existe no da error"
exit $((fallos > 0))
