#!/usr/bin/env bash
# gvxfamilia says which settings file it wrote, and when one was there already, that it was
# kept and where it points. Usage: gvxfamilia.sh BUILD_DIR
set -u
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export DC000_INI="$tmp/DC000.INI"
fallos=0
falla() { echo "FALLA: $*"; fallos=$((fallos + 1)); }

salida=$("$build/tools/gvxfamilia" "$tmp/GVX" 2>&1) || falla "primera instalación: $salida"
grep -qx "Configuración escrita en $DC000_INI" <<<"$salida" || falla "primera instalación: $salida"
grep -q "^WorkgroupPassword=" "$DC000_INI" || falla "la configuración no se escribió"

antes=$(cat "$DC000_INI")
salida=$("$build/tools/gvxfamilia" "$tmp/OTRA" 2>&1) || falla "segunda instalación: $salida"
grep -qx "Instalación en $tmp/OTRA" <<<"$salida" || falla "segunda instalación: $salida"
grep -qxF "Se conservó la configuración existente $DC000_INI: carpeta del sistema \"$tmp/GVX/\", base de datos \"$tmp/GVX/DC000.MDB\"" <<<"$salida" ||
  falla "segunda instalación: $salida"
[ "$(cat "$DC000_INI")" = "$antes" ] || falla "la configuración existente cambió"

[ $fallos -eq 0 ]
