#!/usr/bin/env bash
# The main program starts only beside the launcher's window, and only once per user; a second
# start says so in a box and on its error output.
# Runs under its own X server (xvfb.sh); usage: arranque.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

# True while a process holds the instance lock. Read from /proc/locks: taking the lock to test
# it would make a program starting at that moment take itself for a second instance.
bloqueado() {
  local ino
  ino=$(stat -c %i "$XDG_RUNTIME_DIR/dc917.lock" 2>/dev/null) || return 1
  awk -v ino="$ino" '$2 == "FLOCK" { n = split($6, p, ":"); if (p[n] == ino) f = 1 } END { exit !f }' /proc/locks
}

prepara_familia

# 1. Without the launcher's window: its message, and the program ends.
salida=$(QT_QPA_PLATFORM=offscreen timeout 300 "$build/app/dc917" 2>&1); rc=$?
sin_informe "$salida" "dc917 sin lanzador"
[ $rc -eq 1 ] || falla "sin lanzador: código $rc"
grep -q "Error al ejecutar el módulo: Debe ejecutar este módulo desde el Duzirudavu del GVX" <<<"$salida" ||
  falla "sin lanzador: $salida"

# 2. With the launcher: the program starts and keeps running.
QT_QPA_PLATFORM=xcb "$build/tools/lanzador" >"$tmp/lanzador.log" 2>&1 &
espera sh -c 'xwininfo -root -tree | grep -q "\"Programa GVX\""' || falla "el lanzador no aparece"
QT_QPA_PLATFORM=offscreen timeout 600 "$build/app/dc917" >"$tmp/primero.log" 2>&1 &
primero=$!
espera bloqueado || falla "el programa no tomó su instancia"
kill -0 $primero 2>/dev/null || falla "el programa terminó: $(cat "$tmp/primero.log")"

# 3. A second start: the instance message, and it ends; the first goes on.
salida=$(QT_QPA_PLATFORM=offscreen timeout 300 "$build/app/dc917" 2>&1); rc=$?
sin_informe "$salida" "dc917 segunda instancia"
[ $rc -eq 1 ] || falla "segunda instancia: código $rc"
grep -q "La Aplicación ya se encuentra en ejecución" <<<"$salida" || falla "segunda instancia: $salida"
kill -0 $primero 2>/dev/null || falla "la primera instancia terminó"

# 4. A second start with a screen: the message shows in its box and, while the box waits, is on
# the error output too, once; Enter closes the box, and the program ends with its failure code.
caja='^Devadozidud Ador Eduzu Dirorora r oz Idure$'
QT_QPA_PLATFORM=xcb timeout 300 "$build/app/dc917" >"$tmp/segundo.out" 2>"$tmp/segundo.log" &
segundo=$!
espera hay_ventana "$caja" 1 || falla "segunda instancia con pantalla: no apareció el mensaje: $(cat "$tmp/segundo.log")"
linea="Devadozidud Ador Eduzu Dirorora r oz Idure: La Aplicación ya se encuentra en ejecución"
[ "$(grep -cxF "$linea" "$tmp/segundo.log")" -eq 1 ] ||
  falla "segunda instancia con pantalla: la salida de errores con el mensaje a la vista: $(cat "$tmp/segundo.log")"
cierra_con_enter "$caja" "$segundo" "segunda instancia con pantalla:"
[ $rc -eq 1 ] || falla "segunda instancia con pantalla: código $rc"
kill -0 $primero 2>/dev/null || falla "la primera instancia terminó"

[ $fallos -eq 0 ] && echo "arranque: 4 passed, 0 failed" || echo "arranque: $fallos failed"
exit $fallos
