#!/usr/bin/env bash
# The trial balance of a new declaration as a user works it: the obligation answer Si shows the
# trial-balance tab, choosing the chart (answered No: the chart is still taken) seeds the
# working table, "&Importar" imports the taxpayer's file from the home folder (where the import
# window starts), an empty file imported next and one of 3 GiB are refused with their messages
# and leave the amounts, and "Generar &Archivo" writes the listing of the imported accounts.
# Boxes 240 to 243 are display-only (disabled) and the declaration is not saved, so what the
# boxes are computed from is read instead: the working table, and the listing written from it.
# The tabs are clicked at their places; the page's buttons stand under the accounts' list,
# which takes the window's height, at their distance from the window's bottom edge.
# Runs under its own X server (xvfb.sh); usage: balance.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
export HOME="$tmp/home"
mkdir -p "$HOME"

hay() { [ "$(cuenta "$titulo")" -eq "$1" ]; }
# The new declaration's working trial balance, its rows under its working key (the stored key and
# the working declaration's empty mark): columns $1 of every row, or of account $2 alone. Each
# value is a text parameter (the quotes inside the dot command's double quotes make it text).
balance() {
  sqlite3 "$base" ".parameter set @ruc \"'$ruc'\"" ".parameter set @periodo \"'2009'\"" \
    ".parameter set @formulario \"'0917'\"" ".parameter set @marca \"''\"" ".parameter set @codigo \"'${2:-}'\"" \
    "SELECT $1 FROM TMPF917BALANCE WHERE tip_doc_d = 6 AND doc_id_d = @ruc AND periodo = @periodo AND
     formulario = @formulario AND correl = @marca${2:+ AND codigo = @codigo}"
}
hay_importar() { [ "$(cuenta '^Importar$')" -eq "$1" ]; }
hay_confirmar() { [ "$(cuenta '^Confirmar$')" -eq "$1" ]; }

prepara_familia
# The file to import: a balance account with an initial debit balance, a results account with
# a credit movement, in the chart of plan "2".
activo=$(sql "SELECT codigo FROM F917BALCUEN WHERE plan = '2' AND indica = '1' ORDER BY codigo LIMIT 1")
resultado=$(sql "SELECT codigo FROM F917BALCUEN WHERE plan = '2' AND indica = '2' ORDER BY codigo LIMIT 1")
printf '%s|1500||||||\r\n%s|||0|1200|||\r\n' "$activo" "$resultado" >"$HOME/0917${ruc}2009.TXT"

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. The identification page: Si to the trial balance, then the second chart; its
# question answered No (the default button) still seeds the 1,055 accounts without "89".
elige_plan "${segundo_plan[@]}"
sembrada() { [ "$(balance 'count(*)')" = 1055 ]; }
espera sembrada || falla "el plan no sembró el balance: $(balance 'count(*)')"

# 3. Estados Financieros > Balance Comprobación, "&Importar".
clic 195 33
clic 498 68
importar() { clic_abajo 82 105; }
importar
# The import window just opened: Aceptar (Alt+A), its closing message taken with Enter, Salir.
importa() {
  espera hay_importar 1 || falla "Importar no abrió su ventana$1"
  importar=$(xdotool search --onlyvisible --name '^Importar$' | head -1)
  xdotool windowfocus --sync "$importar" 2>/dev/null
  xdotool key --clearmodifiers alt+a
  espera hay_importar 2 || falla "la importación no terminó con su mensaje$1"
  mensaje=$(otra '^Importar$' "$importar")
  xdotool windowfocus --sync "$mensaje" 2>/dev/null
  xdotool key Return
  espera hay_importar 1 || falla "el mensaje de la importación no se cerró$1"
  xdotool windowfocus --sync "$importar" 2>/dev/null
  xdotool key --clearmodifiers alt+s
  espera hay_importar 0 || falla "Salir no cerró la ventana de importación$1"
}
importa ""
# Importar again, over the amounts imported: the question whether to process the file answered
# Sí (its second button), then the import window as above.
reimporta() {
  importar
  espera hay_confirmar 1 || falla "Importar no preguntó si procesar el archivo$1"
  local confirmar
  confirmar=$(xdotool search --onlyvisible --name '^Confirmar$' | head -1)
  xdotool windowfocus --sync "$confirmar" 2>/dev/null
  xdotool key Tab space
  importa "$1"
}
[ "$(balance cuenta_bal_a "$activo")" = 1500 ] ||
  falla "la cuenta de balance no se importó: $(balance '*' "$activo")"
[ "$(balance result_nat_g "$resultado")" = 1200 ] ||
  falla "la cuenta de resultados no se importó: $(balance '*' "$resultado")"

# 3b. The file emptied and imported again (the question whether to process it answered Sí, its
# second button): refused with its message; the amounts stay.
: >"$HOME/0917${ruc}2009.TXT"
reimporta " (archivo vacío)"
[ "$(balance cuenta_bal_a "$activo")" = 1500 ] ||
  falla "el archivo vacío borró el balance: $(balance '*' "$activo")"

# 3c. A file of 3 GiB (sparse: it takes no disk) imported the same way: refused for its size
# before it is read, with its message; the amounts stay, and the program's peak memory stays
# far below the file's size.
pico() { awk '/^VmHWM:/ { print $2 }' "/proc/$dc917/status"; }
antes=$(pico)
truncate -s 3G "$HOME/0917${ruc}2009.TXT"
reimporta " (archivo de 3 GiB)"
[ "$(balance cuenta_bal_a "$activo")" = 1500 ] ||
  falla "el archivo de 3 GiB cambió el balance: $(balance '*' "$activo")"
despues=$(pico)
# The peak grows by no more than what the import may read, 64 MiB; and, without the sanitizers
# (whose shadow memory counts too), the whole program stays under 300 MB.
[ "${antes:-0}" -gt 0 ] && [ "${despues:-0}" -lt $((antes + 64 * 1024)) ] ||
  falla "el archivo de 3 GiB llevó la memoria del programa de ${antes:-?} a ${despues:-?} kB"
grep -q libasan "/proc/$dc917/maps" || [ "${despues:-0}" -lt $((300 * 1024)) ] ||
  falla "el archivo de 3 GiB dejó el programa en ${despues:-?} kB"
rm -f "$HOME/0917${ruc}2009.TXT"

# 4. "Generar &Archivo": its message, and the listing holds the two imported accounts.
genera_listado
[ "$(grep -c "^ *$activo \|^ *$resultado " "$listado" 2>/dev/null)" = 2 ] || falla "el listado no tiene las dos cuentas"

# 5. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "balance: 7 passed, 0 failed" || echo "balance: $fallos failed"
exit $fallos
