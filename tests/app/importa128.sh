#!/usr/bin/env bash
# Box 128's assistant imports its payments on account as a user does it: "&Importar" opens the
# import window on the home folder, where the archive the window names lies (the check digit,
# form 917 and the taxpayer's digits turned round, "_PC.ZIP"), and "&Aceptar" imports its one
# data file. A file with a line whose period names month 13 is refused whole with a message that
# names that line, and nothing is stored; the same file with month 03 is imported, its rows stored
# and the box shows their total once the assistant is accepted.
# Runs under its own X server (xvfb.sh); usage: importa128.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
export HOME="$tmp/home"
mkdir -p "$HOME"

asistente='^Asistente de Cálculo de Casilla 128$'
importar='^Importar Pagos a Cuenta$'
hay() { [ "$(cuenta "$titulo")" -eq "$1" ]; }
hay_asistente() { [ "$(cuenta "$asistente")" -eq "$1" ]; }
hay_importar() { [ "$(cuenta "$importar")" -eq "$1" ]; }
# A message under the program's name (the import's messages about its file).
hay_aviso() { [ "$(cuenta '^dc917$')" -eq "$1" ]; }

# The archive's name: the modulus-11 check digit of the codes of "917" and the RUC's digits each
# taken from 9, weights 2 to 7 from the right; its data file the same name ending ".001".
archivo_pagos() {
  local texto suma=0 peso=2 i digito
  texto="917$(tr 0-9 9876543210 <<<"$ruc")"
  for ((i = ${#texto} - 1; i >= 0; i--)); do
    suma=$(((suma + $(printf '%d' "'${texto:i:1}") * peso) % 11))
    peso=$((peso == 7 ? 2 : peso + 1))
  done
  digito=$((11 - suma % 11))
  [ "$digito" -eq 10 ] && digito=0
  [ "$digito" -eq 11 ] && digito=1
  echo "$digito${texto}_PC"
}
nombre=$(archivo_pagos)
# The archive in the home folder, its data file's lines given.
archivo() {
  mkdir -p "$tmp/zip"
  printf '%s' "$1" >"$tmp/zip/$nombre.001"
  rm -f "$HOME/$nombre.ZIP"
  (cd "$tmp/zip" && zip -q "$HOME/$nombre.ZIP" "$nombre.001") || falla "no se pudo escribir el archivo ZIP"
}
# SQL $1 on the working table, with the assistant's @tipo and the taxpayer's @ruc as parameters
# (each a text: the quotes inside the dot command's double quotes make it text).
consulta() { sqlite3 "$base" ".parameter set @ruc \"'$ruc'\"" ".parameter set @tipo \"'4'\"" "$1"; }
# The assistant's rows, month=amount paid.
filas() {
  consulta "SELECT group_concat(per_pag || '=' || pago_r, ' ') FROM (SELECT per_pag, pago_r FROM TMPACTA
            WHERE tipo_asist = @tipo AND doc_id_d = @ruc ORDER BY per_pag)"
}

prepara_familia

arranca_dc917

# 1. Declaraciones > Nueva, the family's taxpayer, and box 128's assistant opened by a digit.
nueva
xdotool key Down
espera abre_asistente_creditos "$asistente" 1 || falla "la tecla en la casilla 128 no abrió el asistente"
ventana=$(xdotool search --onlyvisible --name "$asistente" | head -1)

# 2. "&Importar": its window opens on the home folder.
archivo $'200901||||||1000|\r\n200913||||||500|\r\n'
xdotool windowfocus --sync "$ventana" 2>/dev/null
xdotool key --clearmodifiers alt+i
espera hay_importar 1 || falla "Importar no abrió la ventana de importación"
ventana_importar=$(xdotool search --onlyvisible --name "$importar" | head -1)

# 3. "&Aceptar" on the file with month 13: the message of the damaged file (its words, which
# name line 2 and its period, are the unit tests' to check); nothing of the assistant is stored.
xdotool windowfocus --sync "$ventana_importar" 2>/dev/null
xdotool key --clearmodifiers alt+a
aviso=""
busca_aviso() { aviso=$(xdotool search --onlyvisible --name '^dc917$' 2>/dev/null | head -1); [ -n "$aviso" ]; }
espera busca_aviso || falla "el período 200913 no dio su mensaje: $(cat "$tmp/dc917.log")"
if [ -n "$aviso" ]; then
  xdotool windowfocus --sync "$aviso" 2>/dev/null
  xdotool key Return
  espera hay_aviso 0 || falla "el mensaje del archivo dañado no se cerró"
fi
[ "$(consulta 'SELECT count(*) FROM TMPACTA WHERE tipo_asist = @tipo AND doc_id_d = @ruc')" = 0 ] ||
  falla "el archivo rechazado guardó filas: $(filas)"

# 4. The same file with month 03, "&Aceptar" again: imported, its message (under the window's
# title) closed with Enter, the two rows stored; "&Salir" closes the import window.
archivo $'200901||||||1000|\r\n200903||||||500|\r\n'
xdotool windowfocus --sync "$ventana_importar" 2>/dev/null
xdotool key --clearmodifiers alt+a
espera hay_importar 2 || falla "la importación de 200903 no terminó con su mensaje: $(cat "$tmp/dc917.log")"
hay_aviso 0 || falla "la importación de 200903 dio un mensaje de error"
mensaje=$(otra "$importar" "$ventana_importar")
xdotool windowfocus --sync "$mensaje" 2>/dev/null
xdotool key Return
espera hay_importar 1 || falla "el mensaje de la importación no se cerró"
[ "$(filas)" = "200901=1000 200903=500" ] || falla "las filas importadas: $(filas)"
xdotool windowfocus --sync "$ventana_importar" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_importar 0 || falla "Salir no cerró la ventana de importación"

# 5. The assistant's "&Aceptar": it closes, the rows stay, and box 128 shows their total.
xdotool windowfocus --sync "$ventana" 2>/dev/null
xdotool key --clearmodifiers alt+a
espera hay_asistente 0 || falla "Aceptar no cerró el asistente"
[ "$(filas)" = "200901=1000 200903=500" ] || falla "las filas tras Aceptar: $(filas)"
espera casilla_muestra "(1,500)" || falla "la casilla 128 no muestra el total: $("$build/tools/seleccion" 2>/dev/null)"

# 6. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "importa128: 6 passed, 0 failed" || echo "importa128: $fallos failed"
exit $fallos
