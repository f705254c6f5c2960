#!/usr/bin/env bash
# The set-up program's message as a user meets it: a window of its own shows the message, Enter
# closes it, and the program ends with its failure code. Runs under its own X server (xvfb.sh);
# usage: upd917_mensaje.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

"$build/tools/gvxfamilia" "$tmp/GVX" >/dev/null 2>"$tmp/gvxfamilia.log" || { echo "no stand-in"; exit 1; }
# An empty file as the database: the connection message.
: >"$base"
ventana='^Error de Conección$'
# corre_y_responde QUÉ: runs upd917, waits for its connection message (QUÉ names it in a
# failure), presses Enter on it and waits for the program to end; its exit code in rc.
corre_y_responde() {
  QT_QPA_PLATFORM=xcb "$build/app/upd917" >"$tmp/upd917.log" 2>&1 &
  local upd=$!
  espera hay_ventana "$ventana" 1 || falla "no apareció el mensaje $1: $(cat "$tmp/upd917.log")"
  cierra_con_enter "$ventana" "$upd" upd917
}

corre_y_responde "de conexión"
[ $rc -eq 1 ] || falla "código $rc, no 1"
# The message was a window, not a line of the error output.
grep -q "Error de Conección:" "$tmp/upd917.log" && falla "el mensaje fue a la salida de errores: $(cat "$tmp/upd917.log")"
[ -s "$base" ] && falla "el archivo vacío fue escrito"

# A refused account on a family just installed: its message is the run's only window, Enter
# closes it, and the database is left byte for byte as it was, with nothing beside it.
rm -rf "$tmp/GVX"
"$build/tools/gvxfamilia" "$tmp/GVX" >/dev/null 2>>"$tmp/gvxfamilia.log" || { echo "no stand-in"; exit 1; }
cp "$base" "$tmp/antes.mdb"
cp "$DC000_INI" "$tmp/ini.bien"
sed -i 's/^WorkgroupPassword=.*/WorkgroupPassword=mala/' "$DC000_INI"
corre_y_responde "de la cuenta"
[ $rc -eq 1 ] || falla "código $rc, no 1, con la cuenta rechazada"
cmp -s "$base" "$tmp/antes.mdb" || falla "la cuenta rechazada cambió la base de datos"
for junto in -journal -wal .upd917; do
  [ -e "$base$junto" ] && falla "la cuenta rechazada dejó $base$junto"
done
cp "$tmp/ini.bien" "$DC000_INI"

[ $fallos -eq 0 ] && echo "upd917_mensaje: 2 passed, 0 failed" || echo "upd917_mensaje: $fallos failed"
exit $fallos
