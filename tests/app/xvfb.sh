#!/usr/bin/env bash
# xvfb.sh COMMAND [ARG...]: runs the command under an X server of its own and ends the server
# with it. The server picks a free display number itself and names it when it is ready to take
# connections, so that any number of these run at once without racing for a number. Its screen
# is 1280x1024, or the size XVFB_PANTALLA gives ("1366x768").
set -u
dir=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/pantalla"
Xvfb -displayfd 3 -screen 0 "${XVFB_PANTALLA:-1280x1024}x24" -nolisten tcp -noreset 3>"$dir/pantalla" 2>"$dir/xvfb.log" &
xvfb=$!
# The read ends with the number, or with nothing if the server ended before it was ready.
read -r -t 300 pantalla <"$dir/pantalla"
if [ -z "${pantalla:-}" ]; then
  echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
  exit 1
fi
DISPLAY=":$pantalla" "$@"
