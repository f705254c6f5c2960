# What the end-to-end scripts share: a private settings file and runtime folder that go with the
# script, the failure count, and the bounded wait. Sourced with the build folder as $1.
set -u
build=$1
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
export DC000_INI="$tmp/DC000.INI" XDG_RUNTIME_DIR="$tmp/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
fallos=0
falla() { echo "FALLA: $*"; fallos=$((fallos + 1)); }

# Waits (at most 120 s: the programs may start slowly on a loaded machine) until a command
# succeeds.
espera() {
  for _ in $(seq 1 2400); do "$@" && return 0; sleep 0.05; done
  return 1
}
