#!/usr/bin/env bash
# The mining answer as a user gives it in a stored declaration under a stability agreement, with
# figures and their detail on the income-tax and credits tabs: Declaraciones > Modificar opens
# it; on the sub-tab "Minería e Hidrocarb." a click on "No" of the hydrocarbon question frees the
# mining question, a click on its "Si" switches both tabs off; Grabar stores the answer and
# nothing of the two tabs, neither their boxes nor the detail behind boxes 103, 105, 108 and
# 127; the saved declaration is left without a question. The controls are clicked at their
# places in the window, which the layout fixes.
# Runs under its own X server (xvfb.sh); usage: mineria911.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

clic() { en "$formulario" "$1" "$2" click 1; }

prepara_familia
# Answers (rectifies nothing, no ITF, the first chart, a stability agreement), boxes of both
# tabs, and the rows that the assistants of boxes 103, 105, 108 and 127 keep among the boxes.
guarda_declaracion "$ruc" "805:0 878:0 870:1 804:1 100:50000 113:15000 125:30 127:700 520:1000 590:200 547:300
  600:100 881:5000 885:2000 202:700"

arranca_dc917

# 1. The stored declaration opens from the list.
modificar || exit 1

# 2. The sub-tab of the regimes; "No" to hydrocarbons, then "Si" to mining.
clic 394 68
clic 358 297
clic 359 140
vivo || { falla "el programa terminó: $(cat "$tmp/dc917.log")"; exit 1; }

# 3. Grabar: the answer is stored (822), its messages answered.
minera() { [ "$(sql "SELECT I_VALOR FROM DET WHERE DOC_ID_D = '$ruc' AND CASILLA = '822'")" = 1 ]; }
solo_formulario() { hay 1; }
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key alt+g
contesta_hasta minera || falla "Grabar no guardó la respuesta minera: $(sql "SELECT CASILLA, I_VALOR FROM DET" | tr '\n' ' ')"
contesta_hasta solo_formulario || falla "los mensajes de la grabación no se cerraron"

# 4. Nothing of the two tabs is stored: neither their boxes nor the detail rows.
pestanas="100,101,103,105,106,107,108,110,111,113,120,150,610,123,124,125,126,127,128,129,130,131,134,136,279,504,506"
quedan=$(sql "SELECT group_concat(CASILLA || '=' || I_VALOR, ' ') FROM DET WHERE DOC_ID_D = '$ruc' AND
              (CAST(CASILLA AS INTEGER) IN ($pestanas) OR CAST(CASILLA AS INTEGER) BETWEEN 520 AND 554 OR
               CAST(CASILLA AS INTEGER) IN (590, 600) OR CAST(CASILLA AS INTEGER) BETWEEN 881 AND 894 OR
               CAST(CASILLA AS INTEGER) BETWEEN 202 AND 204)")
[ -z "$quedan" ] || falla "quedaron guardadas casillas de las pestañas apagadas: $quedan"

# 5. Saved: Alt+S closes without a question.
sale_sin_pregunta "la declaración grabada"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "mineria911: 5 passed, 0 failed" || echo "mineria911: $fallos failed"
exit $fallos
