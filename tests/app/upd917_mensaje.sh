#!/usr/bin/env bash
# The set-up program's message as a user meets it: a window of its own shows the message, Enter
# closes it, and the program ends with its failure code. Runs under its own X server (xvfb.sh);
# usage: upd917_mensaje.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

"$build/tools/gvxfamilia" "$tmp/GVX" >/dev/null 2>"$tmp/gvxfamilia.log" || { echo "no stand-in"; exit 1; }
# An empty file as the database: the connection message.
: >"$base"
QT_QPA_PLATFORM=xcb "$build/app/upd917" >"$tmp/upd917.log" 2>&1 &
upd=$!
ventana='^Error de Conección$'
espera hay_ventana "$ventana" 1 || falla "no apareció el mensaje de conexión: $(cat "$tmp/upd917.log")"
w=$(xdotool search --onlyvisible --name "$ventana" 2>/dev/null | head -1)
if [ -n "$w" ]; then
  xdotool windowfocus --sync "$w" 2>/dev/null
  xdotool key Return
fi
espera sh -c "! kill -0 $upd 2>/dev/null" || falla "upd917 no terminó tras Enter"
wait $upd; rc=$?
[ $rc -eq 1 ] || falla "código $rc, no 1"
# The message was a window, not a line of the error output.
grep -q "Error de Conección:" "$tmp/upd917.log" && falla "el mensaje fue a la salida de errores: $(cat "$tmp/upd917.log")"
[ -s "$base" ] && falla "el archivo vacío fue escrito"

[ $fallos -eq 0 ] && echo "upd917_mensaje: 1 passed, 0 failed" || echo "upd917_mensaje: $fallos failed"
exit $fallos
