#!/usr/bin/env bash
# The set-up program as a user starts it: it never aborts and never hangs on its settings, and
# its exit code says whether it did all its work. Usage: upd917.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
export QT_QPA_PLATFORM=offscreen

# corre CÓDIGO TEXTO: one run (ended after 300 s: only a hang takes that long, even on a loaded
# machine); its exit code, and its message holds TEXTO.
corre() {
  local salida rc
  salida=$(timeout 300 "$build/app/upd917" 2>&1); rc=$?
  sin_informe "$salida" upd917
  [ $rc -eq "$1" ] || falla "código $rc, no $1: $salida"
  [ -z "$2" ] || grep -qF -- "$2" <<<"$salida" || falla "falta \"$2\" en: $salida"
}

"$build/tools/gvxfamilia" "$tmp/GVX" >/dev/null || { echo "no stand-in"; exit 1; }

# 1. A run on the family's database, then two at once: each does its work.
corre 0 ""
"$build/app/upd917" >"$tmp/a.log" 2>&1 & uno=$!
"$build/app/upd917" >"$tmp/b.log" 2>&1 & dos=$!
wait $uno || falla "primera de dos a la vez: $(cat "$tmp/a.log")"
wait $dos || falla "segunda de dos a la vez: $(cat "$tmp/b.log")"

# 2. A settings file that is a pipe: its message at once, not a wait for a writer.
mv "$DC000_INI" "$tmp/ini" && mkfifo "$DC000_INI"
corre 1 "No se puede leer el archivo de configuración $DC000_INI"
rm "$DC000_INI" && mv "$tmp/ini" "$DC000_INI"

# 3. An empty file as the database: the connection message, and the file stays empty.
mv "$base" "$tmp/copia.mdb" && : >"$base"
corre 1 "Formato de base de datos '$base' no reconocido."
[ -s "$base" ] && falla "el archivo vacío fue escrito"

# 4. Damaged pages: one message naming the file, a failure code, no abort.
cp "$tmp/copia.mdb" "$base"
dd if=/dev/zero of="$base" bs=4096 seek=2 count=40 conv=notrunc status=none
corre 1 "El archivo de base de datos '$base' está dañado."

# 5. Run after run: each leaves its note beside the database; a code table another program
# changed since (here the command-line shell) is loaded again by the next run, and the run after
# that finds nothing to do.
cp "$tmp/copia.mdb" "$base"
corre 0 ""
[ -f "$base.upd917" ] || falla "la corrida no dejó su nota junto a la base de datos"
corre 0 ""
sql "UPDATE PARAM SET Funcion = 'CAMBIADA' WHERE Numero = '996' AND Argumento = '370'"
corre 0 ""
[ "$(sql "SELECT count(*) FROM PARAM WHERE Funcion = 'CAMBIADA'")" = 0 ] ||
  falla "la fila de PARAM cambiada por otro programa no se cargó de nuevo"
corre 0 ""

[ $fallos -eq 0 ] && echo "upd917: 5 passed, 0 failed" || echo "upd917: $fallos failed"
exit $fallos
