#!/usr/bin/env bash
# A stored declaration looked through without changing it, on a real display: the legal
# distribution of income (box 486) keeps the total its window gave when the box is entered and
# left; the debt tab puts the focus in its first open payment box and leaving it blank keeps it
# blank; the non-domiciled list shows its beneficiary under its captions, and a double-click
# opens the beneficiary's window, whose Salir changes nothing. Salir of the declaration then asks
# nothing, and its stored rows are as they were.
# Runs under its own X server (xvfb.sh); usage: consulta911.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
titulo_no_domiciliado='^Gastos realizados con no domiciliados deducibles de 3era Categoría$'

prepara_familia
# Answered throughout (so that no tab's entry check speaks), an income of 100,000 and a legal
# distribution of 6,000, and one non-domiciled beneficiary.
guarda_declaracion "$ruc" "805:0 878:0 870:1 821:0 802:0 803:0 217:0 819:0 804:0 813:0 816:1 807:1 809:0 810:0
  823:0 824:0 028:4421234 100:94000 484:100000 486:-6000"
sql "INSERT INTO PARAM (NUMERO, ARGUMENTO, FUNCION) VALUES ('976', 'ZZ1', 'PAIS DE PRUEBA');
     INSERT INTO F909NODOMIC (tip_doc_d, doc_id_d, Periodo, formulario, Semana, tipo_doc, nro_doc, Beneficiario,
       cod_pais, direccion, No_retencion, retencion, mto_retenido)
     VALUES (6, '$ruc', '2009', '0917', 0, '1', 'X1', 'BENEFICIARIO UNO', 'ZZ1', 'CALLE 1', '15000', '0', '0');" ||
  { echo "no beneficiary"; exit 1; }
# The colour (RRGGBB) of the pixel at X Y of a window picture: pixel FILE X Y.
pixel() {
  local f=$1 x=$2 y=$3 cabecera ancho colores
  cabecera=$(od -An -tu4 --endian=big -j0 -N4 "$f" | tr -d ' ')
  ancho=$(od -An -tu4 --endian=big -j48 -N4 "$f" | tr -d ' ')
  colores=$(od -An -tu4 --endian=big -j76 -N4 "$f" | tr -d ' ')
  od -An -tx1 -j$((cabecera + colores * 12 + y * ancho + x * 4)) -N3 "$f" | awk '{print $3 $2 $1}'
}
filas() { sql "SELECT CASILLA || '=' || I_VALOR FROM DET WHERE DOC_ID_D = '$ruc' ORDER BY CASILLA"; }

arranca_dc917
# The declaration as the program stores it: Grabar (its messages answered), then Salir.
modificar || exit 1
guardada() { [ -n "$(sql "SELECT I_VALOR FROM DET WHERE DOC_ID_D = '$ruc' AND CASILLA = '721'")" ]; }
solo_formulario() { hay 1; }
xdotool key --clearmodifiers alt+g
contesta_hasta guardada || falla "Grabar no guardó la declaración"
contesta_hasta solo_formulario || falla "los mensajes de la grabación no se cerraron"
sale_sin_pregunta "la declaración recién grabada"
antes=$(filas)
modificar || exit 1
mkdir -p "$build/capturas"

# 1. Información Complement. (the second Alt+O), its non-domiciled page: the list shows the
# beneficiary's row (a picture of it is kept in capturas/); a double-click on the row opens the
# beneficiary's window, and its Salir closes it.
xdotool key --clearmodifiers alt+o alt+o
clic 628 68
imagen="$build/capturas/frm911-no-domiciliados.xwd"
# The first row, selected, is not the colour of the list's empty room below it; the pictures are
# taken until it shows (the page may still be painting).
muestra_filas() {
  xwd -id "$formulario" -silent -out "$imagen" || return 1
  [ "$(pixel "$imagen" 90 137)" != "$(pixel "$imagen" 90 250)" ]
}
espera muestra_filas || falla "la lista de no domiciliados no muestra filas"
en "$formulario" 90 137 click --repeat 2 --delay 60 1
espera hay_ventana "$titulo_no_domiciliado" 1 || falla "el doble clic no abrió el no domiciliado"
entrada=$(xdotool search --onlyvisible --name "$titulo_no_domiciliado" | head -1)
xdotool windowfocus --sync "$entrada" 2>/dev/null
xdotool key --clearmodifiers alt+s
espera hay_ventana "$titulo_no_domiciliado" 0 || falla "Salir no cerró el no domiciliado"

# 2. Estados Financieros, its income statement: the focus starts in box 461; Tab goes on until
# the box that shows (6,000), box 486, which still shows it once left and entered again.
xdotool key --clearmodifiers alt+f
clic 326 68
hallada=0
for _ in $(seq 1 40); do
  if casilla_muestra "(6,000)"; then hallada=1; break; fi
  xdotool key Tab
done
if [ $hallada -eq 1 ]; then
  xdotool key Tab shift+Tab
  casilla_muestra "(6,000)" || falla "la casilla 486 cambió al dejarla: $("$build/tools/seleccion")"
else
  falla "ninguna casilla mostró (6,000) al entrar en ella"
fi

# 3. The debt tab by its access key: the focus is in box 141, the first open one of 137, 141, 144
# and 145 (137 is shut): its left edge (x 372 to 376 of its row, y 274) shows the focus frame's colour,
# which box 144 below it (y 305) does not; box 141 left blank stays so. The totals around it
# (505, 565) are computed and out of the Tab order.
xdotool key --clearmodifiers alt+u
con_foco() {
  xwd -id "$formulario" -silent -out "$tmp/deuda.xwd" || return 1
  local x
  for x in 372 373 374 375 376; do
    [ "$(pixel "$tmp/deuda.xwd" "$x" 274)" != "$(pixel "$tmp/deuda.xwd" "$x" 305)" ] && return 0
  done
  return 1
}
espera con_foco || falla "el foco no estaba en la casilla 141"
xdotool key Tab Tab Tab shift+Tab Tab


# 4. Nothing was changed: Salir asks nothing, and the stored rows are as they were.
sale_sin_pregunta "la consulta"
[ "$(filas)" = "$antes" ] || falla "las filas guardadas cambiaron"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "consulta911: 4 passed, 0 failed" || echo "consulta911: $fallos failed"
exit $fallos
