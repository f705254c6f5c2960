#!/usr/bin/env bash
# gestor.sh COMMAND [ARG...]: runs the command with a window manager (openbox) on the X display
# of $DISPLAY, once the manager has taken the screen, and ends the manager with it. Run under
# xvfb.sh.
set -u
command -v openbox >/dev/null || { echo "no window manager (openbox): scripts/deps installs it" >&2; exit 1; }
dir=$(mktemp -d)
trap 'kill "$gestor" 2>/dev/null; wait "$gestor" 2>/dev/null; rm -rf "$dir"' EXIT
HOME="$dir" openbox >"$dir/openbox.log" 2>&1 &
gestor=$!
# The manager has taken the screen when the root window names its check window; the bound only
# ends a hang.
hasta=$((SECONDS + ${ESPERA_LIMITE:-300}))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if ! kill -0 "$gestor" 2>/dev/null || [ "$SECONDS" -ge "$hasta" ]; then
    echo "the window manager did not start: $(cat "$dir/openbox.log")" >&2
    exit 1
  fi
  sleep 0.05
done
"$@"
