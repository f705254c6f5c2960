#!/usr/bin/env bash
# The mining sub-tab as a user reaches it in a new declaration under a stability agreement whose
# accounts are not kept in foreign currency: "Si" to mining, then "Estados Financieros" shows its
# two messages (consolidated figures, figures adjusted for inflation), and a click on the sub-tab
# "Minería" shows the second again; once each is answered the sub-tab is open (its "&Nuevo" opens
# the mining annex). Its totals are for reading: keys typed at the total in favour of the fisc
# change nothing on screen. A picture of the sub-tab is kept in capturas/. The controls are
# clicked at their places in the window, which the layout fixes.
# Runs under its own X server (xvfb.sh); usage: mineria_pestana.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
anexo='^Mineras - Anexo$'

# Answers with Enter each message over the form, counting them, until none comes within a look.
contestados=0
contesta_todos() {
  contestados=0
  while mira busca_mensaje; do
    xdotool windowfocus --sync "$mensaje" 2>/dev/null
    xdotool key Return
    espera sh -c "! xdotool search --onlyvisible --name '$titulo' 2>/dev/null | grep -qx $mensaje" || return 1
    contestados=$((contestados + 1))
  done
}
# The bytes (4 a pixel) of rows Y-6 .. Y+6, columns X0 .. X1, of window picture $1.
zona() {
  local f=$1 y=$2 x0=$3 x1=$4 cabecera linea colores fila
  cabecera=$(od -An -tu4 --endian=big -j0 -N4 "$f" | tr -d ' ')
  linea=$(od -An -tu4 --endian=big -j48 -N4 "$f" | tr -d ' ')
  colores=$(od -An -tu4 --endian=big -j76 -N4 "$f" | tr -d ' ')
  for fila in $(seq $((y - 6)) $((y + 6))); do
    od -An -tx1 -j$((cabecera + colores * 12 + fila * linea + x0 * 4)) -N$(((x1 - x0) * 4)) "$f" || return 1
  done
}

prepara_familia
arranca_dc917
nueva
xdotool key Down
elige_plan "${primer_plan[@]}"
# 1. The mining regime, with accounts in foreign currency No beside the agreement.
responde_mineria 329 242

# 2. Estados Financieros: its two messages, answered.
clic 195 33
contesta_todos || falla "un mensaje de los estados financieros no se cerró"
[ "$contestados" -eq 2 ] || falla "los estados financieros mostraron $contestados mensajes en vez de 2"

# 3. A click on the sub-tab Minería: its message answered, the sub-tab is open; its "&Nuevo"
# opens the annex, whose Salir closes it.
clic 614 68
contesta_todos || falla "el mensaje de la pestaña Minería no se cerró"
[ "$contestados" -eq 1 ] || falla "la pestaña Minería mostró $contestados mensajes en vez de 1"
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key --clearmodifiers alt+n
if espera hay_ventana "$anexo" 1; then
  ventana=$(xdotool search --onlyvisible --name "$anexo" | head -1)
  xdotool windowfocus --sync "$ventana" 2>/dev/null
  xdotool key --clearmodifiers alt+s
  espera hay_ventana "$anexo" 0 || falla "Salir no cerró el anexo"
else
  falla "tras sus mensajes la pestaña Minería no quedó abierta: Nuevo no abrió el anexo"
fi

# 4. The total in favour of the fisc (134 pixels above the window's bottom) takes no keys: its
# picture is the same after a click into it and two digits.
mkdir -p "$build/capturas"
imagen="$build/capturas/frm911-mineria.xwd"
xdotool windowfocus --sync "$formulario" 2>/dev/null
medidas
xwd -id "$formulario" -silent -out "$imagen" || falla "no se pudo tomar la imagen"
antes=$(zona "$imagen" $((alto - 134)) 285 475) && [ -n "$antes" ] || falla "la imagen no muestra el total"
clic_abajo 134 380
xdotool type 99
xwd -id "$formulario" -silent -out "$tmp/despues.xwd" || falla "no se pudo tomar la imagen"
[ "$(zona "$tmp/despues.xwd" $((alto - 134)) 285 475)" = "$antes" ] || falla "el total a favor del fisco tomó lo tecleado"

# 5. Nothing typed reached the declaration's boxes: Salir asks whether to keep the answers given
# above, and No leaves it.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "mineria_pestana: 5 passed, 0 failed" || echo "mineria_pestana: $fallos failed"
exit $fallos
