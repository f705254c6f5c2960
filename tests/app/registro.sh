#!/usr/bin/env bash
# The list of working declarations as a user reaches it: Declaraciones > Modificar lists the
# stored declaration; a double-click on its row opens the declaration window, whose "&Salir"
# closes it and returns to the list, whose own "&Salir" closes it.
# Runs under its own X server (xvfb.sh); usage: registro.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

formularios() { xdotool search --onlyvisible --name "$titulo" 2>/dev/null | wc -l; }
hay() { [ "$(formularios)" -eq "$1" ]; }

prepara_familia
# A stored declaration of a second taxpayer.
sqlite3 "$tmp/GVX/DC000.MDB" \
  "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (6, '20512345678', 'OTRA EMPRESA S.A.', 'USUARIO1');
   INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CNUMERO) VALUES (6, '20512345678', '2009', '0917', '123456');
   INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA)
     VALUES (6, '20512345678', '2009', '0917', '870', '1', '01');" ||
  { echo "no stored declaration"; exit 1; }

arranca_dc917

# 1 and 2. Declaraciones > Modificar opens the list of working declarations; a double-click on
# the row of the stored declaration opens it.
modificar

# 3. "&Salir" of the declaration closes it and the list is back. Should the opening have left
# the declaration marked as modified, the save question comes first (the form's title
# again): Esc answers No.
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key --clearmodifiers alt+s
otra_que_uno() { [ "$(formularios)" -ne 1 ]; }
espera otra_que_uno || falla "Salir no hizo nada"
if hay 2; then
  for w in $(xdotool search --onlyvisible --name "$titulo"); do [ "$w" != "$formulario" ] && pregunta=$w; done
  xdotool windowfocus --sync "$pregunta" 2>/dev/null
  xdotool key Escape
fi
espera hay 0 || falla "Salir no cerró la declaración"
hay_lista 1 || falla "la lista no sigue abierta"

# 4. The list's "&Salir" closes it.
xdotool windowfocus --sync "$lista" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_lista 0 || falla "Salir no cerró la lista"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "registro: 4 passed, 0 failed" || echo "registro: $fallos failed"
exit $fallos
