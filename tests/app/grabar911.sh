#!/usr/bin/env bash
# The declaration window's Salir, Grabar and Validar as a user reaches them, with the keyboard:
# a new declaration left with Alt+S and No stores nothing; one answered, typed in and saved with
# Alt+G stores its header and its boxes; Alt+V shows the inconsistencies in their viewer until
# Aceptar; the saved declaration is left without a question. Runs under its own X server
# (xvfb.sh); usage: grabar911.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

# The windows whose title is exactly the declaration window's (its messages carry it too).
ventanas() { xdotool search --onlyvisible --name "$titulo" 2>/dev/null | wc -l; }
hay() { [ "$(ventanas)" -eq "$1" ]; }

prepara_familia

arranca_dc917

# 1. A new declaration with its taxpayer picked and a telephone typed, left with Alt+S: the
# save question comes; No (Esc) closes the window and nothing is stored.
nueva
xdotool key Down
xdotool type 4421234
xdotool key alt+s
espera hay 2 || falla "Alt+S no preguntó si guardar los cambios"
xdotool key Escape
espera hay 0 || falla "No no cerró la declaración"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"
[ "$(sql "SELECT count(*) FROM CAB") $(sql "SELECT count(*) FROM DET")" = "0 0" ] ||
  falla "salir sin guardar dejó filas"

solo_formulario() { hay 1; }
guardado() { [ "$(sql "SELECT count(*) FROM CAB WHERE DOC_ID_D = '$ruc' AND PERIODO = '2009'")" = 1 ]; }

# 2. Again, now answered from the keyboard as the tab order runs: a telephone (typed with a
# Cyrillic letter and an emoji among its digits, which the box refuses as it refuses any other
# key it does not list), whether it rectifies (No), the ITF (No) and the chart (the first, whose
# question is answered); then Alt+G. The save's messages are answered; the header and the
# telephone's box are stored, with its digits alone.
nueva
xdotool key Down
xdotool type "44Ж21😀234"
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space   # OptRectifica: No
xdotool key Tab Tab Tab Tab space                           # OptITF: No
xdotool key Tab Tab Tab Tab Tab Tab Tab space               # OptPlan: the first chart
responde "la pregunta del plan contable" Return
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key alt+g
contesta_hasta guardado || falla "Grabar no guardó la cabecera: $(sql "SELECT DOC_ID_D, ESTADO FROM CAB")"
contesta_hasta solo_formulario || falla "los mensajes de la grabación no se cerraron"
hay 1 || falla "la declaración grabada no sigue abierta"
[ "$(sql "SELECT trim(I_VALOR) FROM DET WHERE DOC_ID_D = '$ruc' AND CASILLA = '028'")" = 4421234 ] ||
  falla "DET no tiene el teléfono (028): $(sql "SELECT CASILLA, I_VALOR FROM DET" | tr '\n' ' ')"
[ "$(sql "SELECT ESTADO FROM CAB WHERE DOC_ID_D = '$ruc' AND PERIODO = '2009'")" = 9 ] ||
  falla "CAB no quedó con inconsistencias (9): $(sql "SELECT DOC_ID_D, ESTADO FROM CAB")"

# 3. Alt+V: the notices it may give are answered, then the viewer of inconsistencies; its
# Aceptar (Alt+A) closes it and the form stays.
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key alt+v
visor=""
busca_visor() { visor=$(xdotool search --onlyvisible --name '^Inconsistencias detectadas$' 2>/dev/null | head -1); [ -n "$visor" ]; }
if contesta_hasta busca_visor; then
  xdotool windowfocus --sync "$visor" 2>/dev/null
  xdotool key alt+a
  espera sh -c '! xdotool search --onlyvisible --name "^Inconsistencias detectadas$" >/dev/null 2>&1' ||
    falla "Aceptar no cerró el visor"
else
  falla "Validar no mostró el visor de inconsistencias"
fi
contesta_hasta solo_formulario || falla "validar dejó un mensaje"
hay 1 || falla "validar cerró la declaración"

# 4. Saved and untouched since: Alt+S closes without a question.
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key alt+s
espera sh -c "! xdotool search --onlyvisible --name '$titulo' 2>/dev/null | grep -qx $formulario" ||
  falla "la declaración grabada no se cerró"
hay 0 || falla "salir de la declaración grabada preguntó algo"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "grabar911: 4 passed, 0 failed" || echo "grabar911: $fallos failed"
exit $fallos
