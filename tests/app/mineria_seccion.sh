#!/usr/bin/env bash
# A new mining concession as a user fills it in the program: a new declaration with a stability
# agreement, "Si" to mining (after "No" to hydrocarbons), the sub-tab "Minería" of the financial
# statements and its "&Nuevo": a code and a name, the balance and net sales, Enter in
# "Adiciones" opens the additions, one amount on line 2 and "&Aceptar" bring their total back, a
# rate, "&Grabar" stores the concession and clears the window for the next annex, "&Salir" closes
# it without a question. The working tables hold the concession and its additions. The controls
# are clicked at their places in the window, which the layout fixes.
# Runs under its own X server (xvfb.sh); usage: mineria_seccion.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"
source "$(dirname "$0")/concesion.sh"
anexo='^Mineras - Anexo$'
adiciones='^Mineras - Asistente de Cálculo de Adiciones - Anexo  1$'

prepara_familia
arranca_dc917
nueva
xdotool key Down
elige_plan "${primer_plan[@]}"
responde_mineria
# Estados Financieros: the mining answer's message, then the sub-tab Minería and "&Nuevo" (under
# its list, near the window's bottom).
clic 195 33
espera hay 2 || falla "la respuesta minera no avisó"
aviso=$(otra "$titulo" "$formulario")
xdotool windowfocus --sync "$aviso" 2>/dev/null
xdotool key Return
espera hay 1 || falla "el aviso no se cerró"
abre_anexo() {
  hay_ventana "$anexo" 1 && return 0
  clic 614 68
  clic_abajo 82 162
  aparece "$anexo"
}
espera abre_anexo || { falla "Nuevo de la sección minera no abrió el anexo"; exit 1; }
ventana=$(xdotool search --onlyvisible --name "$anexo" | head -1)
xdotool windowfocus --sync "$ventana" 2>/dev/null
llena_concesion 5 "$tmp/dc917.log"

# 5. Salir: cleared by the save, it closes without a question.
xdotool windowfocus --sync "$ventana" 2>/dev/null
teclas alt+s
espera hay_ventana "$anexo" 0 || falla "Salir no cerró la ventana"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "mineria_seccion: 5 passed, 0 failed" || echo "mineria_seccion: $fallos failed"
exit $fallos
