#!/usr/bin/env bash
# A long section list as a user works it: a stored declaration with 600 rentals opens from
# Declaraciones > Modificar; on the rentals tab a click puts the list's first row current,
# Ctrl+End moves to its last row (read when it comes into view) and "&Eliminar" with Yes
# removes exactly that rental, which the list leaves at once.
# Runs under its own X server (xvfb.sh); usage: lista_larga.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

prepara_familia
# Every question answered (so that no tab's entry check speaks), the rentals one Si.
guarda_declaracion "$ruc" "805:0 878:0 870:1 821:0 802:0 803:0 217:0 819:0 804:0 813:0 816:1 807:1 809:0 810:0
  823:0 824:0 829:1 100:50000"
sql "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)
     INSERT INTO F909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, nro_doc, des_nom_razon,
                               mto_alquiler, cnumero)
     SELECT 6, '$ruc', '2009', '0917', 6, printf('2013%07d', i), 'ARRENDADOR ' || i, '100', '000000' FROM n" ||
  { echo "no rentals"; exit 1; }

arranca_dc917
modificar || exit 1
copiadas() { [ "$(sql "SELECT count(*) FROM TMPF909ALQUILER")" = 600 ]; }
espera copiadas || falla "la apertura no copió los 600 alquileres: $(sql 'SELECT count(*) FROM TMPF909ALQUILER')"

# 1. "Información Complement.", and among its own tabs "Alquileres Pagados" (that bar to its
# end, then the tab).
clic 865 33
flecha_complementaria
clic_derecha 709 68

# 2. A click on the list's first row, then Ctrl+End: the last rental is current; "Eliminar"
# and its question answered Sí (the focus moved from No, the default). $1 names the time.
cerrado() { ! xdotool search --onlyvisible --name "$titulo" 2>/dev/null | grep -qx "$mensaje"; }
elimina_ultimo() {
  clic 200 170
  xdotool key --clearmodifiers ctrl+End
  clic_abajo 253 105
  espera busca_mensaje || { falla "Eliminar no preguntó$1"; return; }
  xdotool windowfocus --sync "$mensaje" 2>/dev/null
  xdotool key shift+Tab space
  espera cerrado || falla "la pregunta de eliminar no se cerró$1"
}

# 3. The last rental goes, and only it; the list then holds the others.
elimina_ultimo ""
quedan() { [ "$(sql "SELECT count(*) FROM TMPF909ALQUILER")" = 599 ]; }
espera quedan || falla "no se eliminó un alquiler: quedan $(sql 'SELECT count(*) FROM TMPF909ALQUILER')"
[ -z "$(sql "SELECT nro_doc FROM TMPF909ALQUILER WHERE nro_doc = '20130000600'")" ] ||
  falla "no se eliminó el último alquiler: falta $(sql "SELECT group_concat(i) FROM (WITH RECURSIVE n(i) AS
    (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) SELECT i FROM n WHERE printf('2013%07d', i) NOT IN
    (SELECT nro_doc FROM TMPF909ALQUILER))")"

# 4. Eliminar again: now the list's last row is rental 599, which goes in its turn.
elimina_ultimo " la segunda vez"
quedan598() { [ "$(sql "SELECT count(*) FROM TMPF909ALQUILER")" = 598 ]; }
espera quedan598 || falla "la segunda vez no se eliminó un alquiler"
[ -z "$(sql "SELECT nro_doc FROM TMPF909ALQUILER WHERE nro_doc = '20130000599'")" ] ||
  falla "la segunda vez no se eliminó el alquiler 599, el último de la lista"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "lista_larga: 4 passed, 0 failed" || echo "lista_larga: $fallos failed"
exit $fallos
