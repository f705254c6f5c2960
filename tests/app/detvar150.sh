#!/usr/bin/env bash
# Box 150's companies stay with the declaration they were typed in, with one program used step
# by step: taxpayer A gets a company in the list of box 150 and is saved with Grabar; taxpayer B
# is opened next from the same main window and saved without anything typed; A is opened again
# through Modificar and saved. Each save ends with its notice (saved, or saved with
# inconsistencies), never with an error message; afterwards the stored F909DETVAR holds A's
# company under A's key and nothing under B's, and A's working row is still A's.
# Runs under its own X server (xvfb.sh); usage: detvar150.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

ruc_a=$ruc
ruc_b=20512345678
empresa=20130000011
lista_150='^Detalle Casilla 150 - Inversión en la Amazonía$'
entrada_150='^Registro de Inversiones en la Amazonía$'

prepara_familia
sql "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (6, '$ruc_b', 'OTRA EMPRESA S.A.', 'USUARIO1')" ||
  { echo "no second taxpayer"; exit 1; }

arranca_dc917

# A new declaration's answers that a save requires, from the keyboard as the tab order runs from
# the telephone (clicked on the identification page): it rectifies nothing (No), the ITF (No),
# the first chart, whose question is answered.
responde_preguntas() {
  clic 70 33
  clic 430 319
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space   # OptRectifica: No
  xdotool key Tab Tab Tab Tab space                           # OptITF: No
  xdotool key Tab Tab Tab Tab Tab Tab Tab space               # OptPlan: the first chart
  responde "la pregunta del plan contable" Return
}

# The icon of the message over the form ($mensaje) once it has painted one ($icono): error, aviso
# or informacion.
icono=""
icono_del_mensaje() {
  "$build/tests/app/pantalla" captura "$mensaje" "$tmp/mensaje.png" &&
    icono=$("$build/tests/app/pantalla" icono "$tmp/mensaje.png")
}

# Alt+G on the form ($1 names the declaration): one message comes, the save's notice and not an
# error; Enter closes it and the form is alone again.
graba() {
  xdotool windowfocus --sync "$formulario" 2>/dev/null
  xdotool key --clearmodifiers alt+g
  espera busca_mensaje || { falla "$1: Grabar no mostró su aviso"; return 1; }
  espera icono_del_mensaje || falla "$1: el mensaje de la grabación no muestra un icono"
  [ "$icono" != error ] || falla "$1: Grabar mostró un mensaje de error"
  xdotool windowfocus --sync "$mensaje" 2>/dev/null
  xdotool key Return
  espera hay 1 || falla "$1: el aviso de la grabación no se cerró"
}

# 1. Taxpayer A: Declaraciones > Nueva, the first taxpayer (accepted with no message); on the
#    income-tax page a digit in box 150 opens its list. The page may still be changing when it
#    is clicked: while no list shows, the click and the key are given again.
nueva || exit 1
xdotool key Down
espera vivo && hay 1 || falla "elegir el contribuyente A mostró un mensaje"
abre_lista() {
  hay_ventana "$lista_150" 0 || return 0
  en "$formulario" 355 33 click 1
  en "$formulario" 423 314 click 1
  xdotool key 1
  aparece "$lista_150"
}
espera abre_lista || { falla "la tecla en la casilla 150 no abrió la lista"; exit 1; }
lista=$(xdotool search --onlyvisible --name "$lista_150" | head -1)

# 2. Nuevo: the company's RUC, name and amount, the entry's Grabar; the working row is A's.
nuevo_en_lista "$lista" "$entrada_150" "la inversión"
xdotool type $empresa
xdotool key Tab
xdotool type "SELVA VERDE S.A.C."
xdotool key Tab
xdotool type 700
xdotool key --clearmodifiers alt+g
fila_trabajo() {
  [ "$(sql "SELECT doc_id_d || ' ' || casilla || ' ' || trim(nro_ruc) || ' ' || monto || ' [' || correl || ']'
              FROM TMPF909DETVAR")" = "$ruc_a 150 $empresa 700 []" ]
}
espera fila_trabajo || falla "la inversión no quedó como fila de A: $(sql 'SELECT * FROM TMPF909DETVAR')"
sal_de_entrada_y_lista "$entrada_150" "$lista" "$lista_150" "la inversión" "la casilla 150"

# 3. The answers, Grabar: A is stored with its company; Salir closes the saved declaration without
#    a question.
responde_preguntas
graba "A"
sale_sin_pregunta "la declaración de A grabada"
en_a() {
  sql "SELECT count(*) FROM F909DETVAR WHERE tip_doc_d = 6 AND doc_id_d = '$ruc_a' AND periodo = '2009'
         AND formulario = '0917' AND casilla = '150' AND trim(nro_ruc) = '$empresa' AND monto = 700"
}
[ "$(en_a)" = 1 ] || falla "F909DETVAR no guardó la inversión de A: $(sql 'SELECT * FROM F909DETVAR')"

# 4. Taxpayer B from the same main window: Nueva, the last taxpayer of the list (End), accepted
#    with no message; the answers, nothing typed, Grabar.
nueva || exit 1
xdotool key End
espera vivo && hay 1 || falla "elegir el contribuyente B mostró un mensaje"
responde_preguntas
graba "B"
[ "$(sql "SELECT count(*) FROM CAB WHERE DOC_ID_D = '$ruc_b'")" = 1 ] || falla "la declaración de B no se grabó"
sale_sin_pregunta "la declaración de B grabada"

# 5. A again through Modificar (its row comes first) and Grabar.
modificar || exit 1
graba "A reabierta"
sale_sin_pregunta "la declaración de A reabierta"
xdotool windowfocus --sync "$lista" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_lista 0 || falla "Salir no cerró la lista de declaraciones"

# 6. The stored company is A's alone, once; B's declaration holds none; the working row is A's.
[ "$(en_a)" = 1 ] || falla "F909DETVAR no conserva la inversión de A: $(sql 'SELECT * FROM F909DETVAR')"
[ "$(sql "SELECT count(*) FROM F909DETVAR WHERE doc_id_d <> '$ruc_a'")" = 0 ] ||
  falla "F909DETVAR tiene filas de otro contribuyente: $(sql 'SELECT * FROM F909DETVAR')"
fila_trabajo || falla "la fila de trabajo de A cambió: $(sql 'SELECT * FROM TMPF909DETVAR')"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "detvar150: 6 passed, 0 failed" || echo "detvar150: $fallos failed"
exit $fallos
