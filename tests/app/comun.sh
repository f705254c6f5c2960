# What the end-to-end scripts share: a private settings file and runtime folder that go with the
# script, the failure count, and the bounded wait. Sourced with the build folder as $1.
#
# Every program a script starts keeps its error output in a file $tmp/*.log. At the end the main
# program, if it still runs, is ended as a user ends it (Declaraciones > Salir), so that what it
# does on leaving (and, under the sanitizer build, the leak check at exit) runs too; the script
# then fails when any of those files holds a sanitizer's report, or when the program did not end
# well.
set -u
build=$1
tmp=$(mktemp -d)
comun=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
trap fin_del_guion EXIT
export DC000_INI="$tmp/DC000.INI" XDG_RUNTIME_DIR="$tmp/run"
# Leaks of the desktop's libraries are not the programs' (lsan_x11.supp).
export LSAN_OPTIONS="suppressions=$comun/lsan_x11.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
mkdir -m 700 "$XDG_RUNTIME_DIR"
fallos=0
falla() { echo "FALLA: $*"; fallos=$((fallos + 1)); }

# Whether text (a program's error output) holds a report of AddressSanitizer, LeakSanitizer or
# UndefinedBehaviorSanitizer.
informe_sanitizador() { grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error: ' <<<"$1"; }
# Fails when the output $1 of the program named $2 holds a sanitizer's report.
sin_informe() {
  informe_sanitizador "$1" || return 0
  falla "informe del sanitizador en $2: $(grep -m8 -E 'ERROR:|SUMMARY:|runtime error:|^    #[0-9]' <<<"$1")"
}

# The end of every script: dc917 ended with Salir when it still runs, the other programs
# stopped, every error output read for sanitizer reports; the script's own code stands unless
# one of them fails it.
fin_del_guion() {
  local rc=$? registro
  termina_dc917
  kill $(jobs -p) 2>/dev/null
  wait 2>/dev/null
  for registro in "$tmp"/*.log; do
    [ -f "$registro" ] && sin_informe "$(cat "$registro")" "$(basename "$registro")"
  done
  rm -rf "$tmp"
  [ "$rc" -eq 0 ] && [ "$fallos" -gt 0 ] && rc=$fallos
  exit "$rc"
}

# The stand-in family's taxpayer, its database, the declaration window's title (its messages
# carry it too) and `hay N`: that many windows carry it. A script may name them otherwise.
ruc=20100066603
base="$tmp/GVX/DC000.MDB"
titulo='^917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra\. Categoría e ITF$'
hay() { [ "$(xdotool search --onlyvisible --name "$titulo" 2>/dev/null | wc -l)" -eq "$1" ]; }
sql() { sqlite3 "$base" "$1"; }

# Waits until a command succeeds. What is waited for decides the step; the bound (a clock's
# $ESPERA_LIMITE seconds, 300 unless set) only ends a hang, and is long because on a loaded
# machine the programs may take minutes to start or answer.
espera() {
  local hasta=$((SECONDS + ${ESPERA_LIMITE:-300}))
  until "$@"; do
    [ "$SECONDS" -lt "$hasta" ] || return 1
    sleep 0.05
  done
}

# Whether window $1 shows (is mapped, and so can take the focus).
se_ve() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# Gives the keyboard focus to window $1 and waits until the X server reports it there, so that
# the keys sent next reach it (and its program, which reads them in order, has taken the focus
# before it reads them). The focus is given again while it is elsewhere: a program that shows or
# closes a window late may still move the focus itself. False when the window does not show.
enfoca() {
  local w=${1:-}
  [ -n "$w" ] || return 1
  foco_en_w() {
    se_ve "$w" || return 0
    [ "$(command xdotool getwindowfocus 2>/dev/null)" = "$w" ] && return 0
    command xdotool windowfocus "$w" 2>/dev/null
    [ "$(command xdotool getwindowfocus 2>/dev/null)" = "$w" ]
  }
  espera foco_en_w && se_ve "$w"
}
# The scripts give the focus with `xdotool windowfocus [--sync] W`; xdotool's own --sync gives
# up silently after some seconds, so that form is answered by enfoca. Every other use of xdotool
# is xdotool's.
xdotool() {
  if [ "${1:-}" = windowfocus ]; then
    shift
    [ "${1:-}" = --sync ] && shift
    enfoca "${1:-}"
    return
  fi
  command xdotool "$@"
}

# xdotool with the pointer at X Y of window W first, then the rest of the command: en W X Y
# click 1. Waiting for a move that is not needed (the pointer already there) lasts until xdotool
# gives up, some 15 s, so the pointer leaves the spot by a pixel before it goes there.
en() {
  local w=$1 x=$2 y=$3
  shift 3
  xdotool mousemove --window "$w" $((x + 1)) "$y" mousemove --sync --window "$w" "$x" "$y" "$@"
}

# The stand-in family installation, its database brought up to date.
prepara_familia() {
  "$build/tools/gvxfamilia" "$tmp/GVX" >/dev/null 2>"$tmp/gvxfamilia.log" || { echo "no stand-in"; exit 1; }
  QT_QPA_PLATFORM=offscreen "$build/app/upd917" >"$tmp/upd917.log" 2>&1 ||
    { echo "set-up failed: $(cat "$tmp/upd917.log")"; exit 1; }
}

# The program still runs; the window other than $2 that carries title $1 (a message over it).
vivo() { kill -0 "$programa" 2>/dev/null; }
otra() { for w in $(xdotool search --onlyvisible --name "$1"); do [ "$w" != "$2" ] && echo "$w"; done | head -1; }

# A click at X Y of the declaration window; `clics X Y N`: N clicks in a row at one place (a tab
# bar's arrow).
# How many windows titled $1 show; whether $2 of them do.
cuenta() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
hay_ventana() { [ "$(cuenta "$1")" -eq "$2" ]; }
# cierra_con_enter VENTANA PID QUÉ: the box titled VENTANA (a pattern) that the program PID
# shows is answered with Enter, and the program then ends; its exit code in rc (QUÉ names the
# program in a failure).
cierra_con_enter() {
  local w
  w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
  if [ -n "$w" ]; then
    xdotool windowfocus --sync "$w" 2>/dev/null
    xdotool key Return
  fi
  espera sh -c "! kill -0 $2 2>/dev/null" || falla "$3 no terminó tras Enter"
  wait "$2"; rc=$?
}
clic() { en "$formulario" "$1" "$2" click 1; }
# Whether one window titled $1 shows within a short look: the look of a step given to espera,
# which gives the step again while it fails. A step given again too soon acts twice on a slow
# program, so each look that fails doubles the next one (from 3 s, up to 96 s).
mirada=3
mira() {
  local hasta=$((SECONDS + mirada))
  until "$@"; do
    if [ "$SECONDS" -ge "$hasta" ]; then
      [ "$mirada" -ge 96 ] || mirada=$((mirada * 2))
      return 1
    fi
    sleep 0.05
  done
}
aparece() { mira hay_ventana "$1" 1; }
clics() { en "$formulario" "$1" "$2" click --repeat "$3" --delay 20 1; }
# Thirty wheel steps of button $3 (4 up, 5 down, 6 left, 7 right) over the form at $1 $2.
rueda() { en "$formulario" "$1" "$2" click --repeat 30 --delay 20 "$3"; }
# The declaration window's size as the screen shows it ($ancho, $alto). The form fills the main
# window, so what a page pushes to its bottom (the buttons under a list) or to its right (a tab
# bar's arrows, the tabs of a bar scrolled to its end) stands at a distance from the window's
# bottom or right edge: `clic_abajo X DY` clicks DY above the bottom edge, `clic_derecha DX Y`
# DX left of the right edge, `clics_derecha DX Y N` N times there.
ancho=0
alto=0
medidas() {
  local WIDTH=0 HEIGHT=0 X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$formulario" 2>/dev/null)"
  ancho=$WIDTH
  alto=$HEIGHT
}
clic_abajo() { medidas; clic "$1" $((alto - $2)); }
clic_derecha() { medidas; clic $((ancho - $1)) "$2"; }
clics_derecha() { medidas; clics $((ancho - $1)) "$2" "$3"; }
# A tab bar whose tabs do not fit, scrolled to its end with its right arrow (which stops there):
# the tab bar of the complementary information's tabs, under the main one.
flecha_complementaria() { clics_derecha 39 68 20; }
# "Generar &Archivo" of the trial-balance page on view: its message, closed with Enter; the
# listing it wrote is in $listado (empty, and said, when there is none).
genera_listado() {
  clic_abajo 95 188
  responde "el mensaje de Generar Archivo" Return
  listado=$(find "$tmp/GVX" -name "GVX0917_${ruc}.txt" | head -1)
  [ -n "$listado" ] || falla "no hay listado"
}
# On the identification page: Si to the trial balance, the chart at $1 $2, and its
# question answered No (the default button), which still takes the chart.
elige_plan() {
  clic 273 503
  clic "$1" "$2"
  espera hay 2 || falla "elegir el plan no preguntó"
  local pregunta
  pregunta=$(otra "$titulo" "$formulario")
  xdotool windowfocus --sync "$pregunta" 2>/dev/null
  xdotool key Return
  espera hay 1 || falla "la pregunta del plan no se cerró"
}
# The two charts of that page.
primer_plan=(125 624)
segundo_plan=(125 650)

# The family's launcher stand-in, then dc917 until its main window shows ($programa, $principal).
programa=""
principal=""
dc917=""
busca_principal() { principal=$(xdotool search --onlyvisible --name ' - v 1\.0$' 2>/dev/null | head -1); [ -n "$principal" ]; }
arranca_dc917() {
  QT_QPA_PLATFORM=xcb "$build/tools/lanzador" >"$tmp/lanzador.log" 2>&1 &
  espera sh -c 'xwininfo -root -tree | grep -q "\"Programa GVX\""' || falla "el lanzador no aparece"
  QT_QPA_PLATFORM=xcb "$build/app/dc917" >"$tmp/dc917.log" 2>&1 &
  programa=$!
  dc917=$programa
  espera busca_principal || { falla "la ventana principal no aparece: $(cat "$tmp/dc917.log")"; exit 1; }
}

# The windows dc917 shows besides its main window.
otras_de_dc917() { xdotool search --onlyvisible --pid "$dc917" 2>/dev/null | grep -vx "$principal"; }
cuantas_otras() { otras_de_dc917 | wc -l; }
# Closes them as a user does, the last shown first: its "&Salir"; a question that comes (one
# window more) is answered No with Escape, and a message that Salir does not reach is closed
# with Escape too.
cierra_ventanas_dc917() {
  local w antes _
  for _ in 1 2 3 4 5 6 7 8; do
    w=$(otras_de_dc917 | tail -1)
    [ -n "$w" ] || return 0
    antes=$(cuantas_otras)
    xdotool windowfocus --sync "$w" 2>/dev/null
    xdotool key --clearmodifiers alt+s
    cambio() { [ "$(cuantas_otras)" -ne "$antes" ]; }
    mira cambio
    if [ "$(cuantas_otras)" -ge "$antes" ]; then
      xdotool key Escape
      menos() { [ "$(cuantas_otras)" -lt "$antes" ]; }
      mira menos
    fi
  done
}

# dc917, when it still runs, ended as a user ends it: the windows still open closed with their
# Salir, then Declaraciones > Salir on its main window; it must end with code 0. A program that
# this does not end is a failure, and it is stopped.
termina_dc917() {
  [ -n "$dc917" ] && kill -0 "$dc917" 2>/dev/null || return 0
  local rc=0
  dc917_corre() { kill -0 "$dc917" 2>/dev/null; }
  dc917_termino() { ! dc917_corre; }
  cierra_ventanas_dc917
  if menu_de d s && espera dc917_termino; then
    wait "$dc917" || rc=$?
    [ "$rc" -eq 0 ] || falla "dc917 terminó con código $rc al salir: $(tail -5 "$tmp/dc917.log")"
  else
    falla "Declaraciones > Salir no terminó dc917"
    kill "$dc917" 2>/dev/null
  fi
  dc917=""
}

# Declaraciones and then the item of access key $1: the menu's own window is waited for before
# its item is chosen. `menu_de KEY ITEM`: the same for the menu of access key KEY.
# A key lost on a loaded machine (sent as the program moved the focus) is given again, but
# only after Escape: Escape closes the menu if the first key opened it after all, and does
# nothing on the main window otherwise, so the menu opens once whatever became of the first key.
# A menu of the main window is a window of the program that shows over it without the window
# manager (override-redirect) and belongs to it (transient for it).
menu_abierto() {
  local w
  for w in $(command xdotool search --onlyvisible --class dc917 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
      xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "$(printf '0x%x$' "$principal")" && return 0
  done
  return 1
}
menu_de() {
  local intento hasta=$((SECONDS + ${ESPERA_LIMITE:-300}))
  for intento in 1 2 3 4 5 6 7 8; do
    enfoca "$principal" || break
    [ "$intento" -eq 1 ] || command xdotool key Escape
    command xdotool key --clearmodifiers "alt+$1"
    if mira menu_abierto; then
      command xdotool key "$2"
      return 0
    fi
    [ "$SECONDS" -lt "$hasta" ] || break
  done
  falla "el menú alt+$1 no se abrió"
  return 1
}
menu_declaraciones() { menu_de d "$1"; }

# Declaraciones > Nueva: the declaration window opens with the focus on the taxpayers
# ($formulario). Each script gives the form's title ($titulo) and `hay N` (that many windows
# carry it).
nueva() {
  menu_declaraciones n || return 1
  espera hay 1 || { falla "Nueva no abrió la declaración"; return 1; }
  formulario=$(xdotool search --onlyvisible --name "$titulo" | head -1)
  xdotool windowfocus --sync "$formulario" 2>/dev/null
}

# A working declaration of taxpayer $1 stored in the family's database: its header and the box
# rows given as box:value ("805:0 100:50000 ...").
guarda_declaracion() {
  local ruc=$1 filas="" fila
  for fila in $2; do
    filas+="INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA)
              VALUES (6, '$ruc', '2009', '0917', '${fila%%:*}', '${fila#*:}', '01');"
  done
  sqlite3 "$tmp/GVX/DC000.MDB" \
    "INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CNUMERO) VALUES (6, '$ruc', '2009', '0917', '123456');
     $filas" || { echo "no stored declaration"; exit 1; }
}

# Leaving with "&Salir" a declaration that nothing changed: the window closes without a
# question ($1 says after what); a question is a failure, answered No.
sale_sin_pregunta() {
  xdotool windowfocus --sync "$formulario" 2>/dev/null
  xdotool key --clearmodifiers alt+s
  cerrada_o_pregunta() { hay 0 || hay 2; }
  espera cerrada_o_pregunta || { falla "$1: Salir no hizo nada"; return; }
  if hay 2; then
    falla "$1: Salir preguntó si guardar los cambios"
    responde "la pregunta de guardar" Escape
  fi
}

# Leaving a modified declaration with "&Salir": the save question comes, Escape answers No and
# the window closes.
sale_sin_grabar() {
  xdotool windowfocus --sync "$formulario" 2>/dev/null
  xdotool key --clearmodifiers alt+s
  espera hay 2 || falla "salir no preguntó si guardar"
  local pregunta
  pregunta=$(otra "$titulo" "$formulario")
  xdotool windowfocus --sync "$pregunta" 2>/dev/null
  xdotool key Escape
  espera hay 0 || falla "la declaración no se cerró"
}

# An assistant of the page "Créd. contra Imp. Renta" of a new declaration: the page, box 128,
# then the keys given (a digit opens the assistant of the box that has the focus), until one
# window titled $1 shows. The page may still be changing when the box is clicked: while no
# assistant shows, the page, the box and the keys are given again. Given to espera.
abre_asistente_creditos() {
  local patron=$1
  shift
  hay_ventana "$patron" 0 || return 0
  en "$formulario" 518 33 click 1
  en "$formulario" 423 346 click 1
  xdotool key "$@"
  aparece "$patron"
}

# The box that has the focus in the form shows $1: its text, selected with the keyboard, is the
# X selection. Given to espera: the keys are sent again on each look, as the focus comes back
# to the box only once an assistant's window has gone.
casilla_muestra() {
  xdotool windowfocus --sync "$formulario" 2>/dev/null
  xdotool key End shift+Home
  [ "$("$build/tools/seleccion" 2>/dev/null)" = "$1" ]
}

# The message over the form (a window with its title that is not the form), once it shows.
formulario=""
mensaje=""
busca_mensaje() {
  mensaje=$(xdotool search --onlyvisible --name "$titulo" 2>/dev/null | grep -vx "$formulario" | head -1)
  [ -n "$mensaje" ]
}
# Answers the next message with a key and waits until it has gone.
responde() {
  espera busca_mensaje || { falla "no apareció $1"; return 1; }
  xdotool windowfocus --sync "$mensaje" 2>/dev/null
  xdotool key "$2"
  espera sh -c "! xdotool search --onlyvisible --name '$titulo' 2>/dev/null | grep -qx $mensaje" ||
    { falla "$1 no se cerró"; return 1; }
}
# Answers with Enter each message that comes over the form until `$@` holds (at most six
# messages); false when it never does.
contesta_hasta() {
  local n
  for n in 1 2 3 4 5 6; do
    cond_o_mensaje() { "$@" || busca_mensaje; }
    espera cond_o_mensaje "$@" || return 1
    "$@" && return 0
    xdotool windowfocus --sync "$mensaje" 2>/dev/null
    xdotool key Return
    espera sh -c "! xdotool search --onlyvisible --name '$titulo' 2>/dev/null | grep -qx $mensaje" || return 1
  done
  "$@"
}

# Declaraciones > Modificar: the list of working declarations ($lista) opens (unless it is open
# already), and a double-click on its first row opens that declaration ($formulario). The grid's
# first row lies below the grid's header; the grid is placed in scaled twips.
lista=""
listas() { xdotool search --onlyvisible --name '^Modificar Declaraciones$' 2>/dev/null | wc -l; }
hay_lista() { [ "$(listas)" -eq "$1" ]; }
modificar() {
  if ! hay_lista 1; then
    menu_declaraciones m || return 1
    espera hay_lista 1 || { falla "Modificar no abrió la lista"; return 1; }
  fi
  lista=$(xdotool search --onlyvisible --name '^Modificar Declaraciones$' | head -1)
  en "$lista" 120 87 click --repeat 2 --delay 60 1
  espera hay 1 || { falla "el doble clic no abrió la declaración"; return 1; }
  formulario=$(xdotool search --onlyvisible --name "$titulo" | head -1)
  xdotool windowfocus --sync "$formulario" 2>/dev/null
}

# "&Nuevo" of list window $1: the entry window titled $2 ($3 names it in a failure) opens and
# has the focus; $entrada is its id.
# The donation typed into the donations' entry in tab order: RUC, name, date and amount (the
# focus left on the amount).
escribe_donacion() {
  xdotool type 20130000011
  xdotool key Tab
  xdotool type "CRUZ ROJA"
  xdotool key Tab
  xdotool type 05032009
  xdotool key Tab
  xdotool type 1000.60
}

# The mining regime of a new declaration: the stability agreement Si (Exonerac. y otros benef),
# then the clicks "$@" gives as x y pairs (other answers of that page), then No to hydrocarbons
# and Si to mining (Minería e Hidrocarb.), each page scrolled to its right end (where it is wider
# than the window), the answers beside their questions.
responde_mineria() {
  clic 245 68
  rueda 400 300 7
  clic 340 147
  while [ $# -ge 2 ]; do
    clic "$1" "$2"
    shift 2
  done
  clic 394 68
  rueda 400 300 7
  clic 358 297
  clic 359 140
}

nuevo_en_lista() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key --clearmodifiers alt+n
  espera hay_ventana "$2" 1 || falla "Nuevo no abrió la ventana de $3"
  entrada=$(xdotool search --onlyvisible --name "$2" | head -1)
  xdotool windowfocus --sync "$entrada" 2>/dev/null
}

# "&Salir" of the entry window $entrada titled $1 (cleared: no question), then of list window $2
# titled $3; $4 and $5 name them in a failure.
# Salir of the entry window $entrada, titled $1, which asks whether to keep the changes: Enter
# answers Yes, and the window closes ($2 names it in the failures).
sal_guardando() {
  xdotool windowfocus --sync "$entrada" 2>/dev/null
  xdotool key --clearmodifiers alt+s
  espera hay_ventana "$1" 2 || { falla "Salir no preguntó si guardar los cambios"; return 1; }
  xdotool windowfocus --sync "$(otra "$1" "$entrada")" 2>/dev/null
  xdotool key Return
  espera hay_ventana "$1" 0 || falla "Sí no cerró la ventana de $2"
}

# Salir of the entry window $entrada, titled $1, which closes without a question ($2 names it in
# the failures).
sal_de_entrada() {
  xdotool windowfocus --sync "$entrada" 2>/dev/null
  xdotool key --clearmodifiers alt+s
  espera hay_ventana "$1" 0 || falla "Salir no cerró la ventana de $2"
}

sal_de_entrada_y_lista() {
  sal_de_entrada "$1" "$4"
  xdotool windowfocus --sync "$2" 2>/dev/null
  xdotool key --clearmodifiers alt+s
  espera hay_ventana "$3" 0 || falla "Salir no cerró la lista de $5"
}

# Box 404's list of counterparties ($lista), opened from the page "Pasivo y Patrimonio" by a digit
# typed in box 404 (the steps given again while no list shows), once the second chart is chosen.
lista_404='^Asistente de la Casilla 404$'
importa_404='^Importar Detalle de Casilla 404$'
abre_lista_404() {
  abre_404() {
    hay_ventana "$lista_404" 1 && return 0
    clic 195 33
    clic 163 68
    clic 434 219
    xdotool key 1
    aparece "$lista_404"
  }
  espera abre_404 || { falla "la tecla en la casilla 404 no abrió la lista de contrapartes"; return 1; }
  lista=$(xdotool search --onlyvisible --name "$lista_404" | head -1)
}
# Its "&Importar", on the user's folder ($importa), and "&Aceptar" with every line new and
# valid: the run ends with "Carga satisfactoria." (titled "Mensaje"), answered with Enter.
importa_en_lista_404() {
  xdotool windowfocus --sync "$lista" 2>/dev/null
  xdotool key --clearmodifiers alt+i
  espera hay_ventana "$importa_404" 1 || { falla "Importar no abrió la ventana de importación"; return 1; }
  importa=$(xdotool search --onlyvisible --name "$importa_404" | head -1)
  xdotool windowfocus --sync "$importa" 2>/dev/null
  xdotool key --clearmodifiers alt+a
  espera hay_ventana '^Mensaje$' 1 ||
    { falla "la importación no terminó con su mensaje: $(cat "$tmp/dc917.log")"; return 1; }
  mensaje=$(xdotool search --onlyvisible --name '^Mensaje$' | head -1)
  xdotool windowfocus --sync "$mensaje" 2>/dev/null
  xdotool key Return
  espera hay_ventana '^Mensaje$' 0 || falla "el mensaje no se cerró"
}

# A detail window opened alone by the test host (anfitrion detalle KEY RUC ACTION PARAMS...),
# titled $1 ($2 names it in a failure); the rest are the host's arguments. $ventana its window,
# $programa the host.
ventana=""
abre_en_anfitrion() {
  local patron=$1 nombre=$2
  shift 2
  QT_QPA_PLATFORM=xcb "$build/tests/app/anfitrion" "$@" >"$tmp/anfitrion.log" 2>&1 &
  programa=$!
  espera hay_ventana "$patron" 1 || { falla "$nombre no aparece: $(cat "$tmp/anfitrion.log")"; exit 1; }
  ventana=$(xdotool search --onlyvisible --name "$patron" | head -1)
  xdotool windowfocus --sync "$ventana" 2>/dev/null
}
# "&Salir" of that window, which asks nothing: it closes and the host ends.
sal_del_anfitrion() {
  xdotool windowfocus --sync "$ventana" 2>/dev/null
  xdotool key --clearmodifiers alt+s
  espera hay_ventana "$1" 0 || falla "Salir no cerró $2"
  terminado() { ! kill -0 "$programa" 2>/dev/null; }
  espera terminado || falla "el anfitrión de $2 no terminó"
}

# The report viewer, opened by the test host on report file $1 of the family's RPT folder:
# $visor its window, $programa the host. `acepta_impresion`: after "Imprimir", its message is
# answered with Enter.
titulo_visor='^Presentación Preliminar$'
hay_visores() { hay_ventana "$titulo_visor" "$1"; }
abre_visor() {
  QT_QPA_PLATFORM=xcb "$build/tests/app/anfitrion" frmPreview "sRut=$1" >"$tmp/anfitrion.log" 2>&1 &
  programa=$!
  espera hay_visores 1 || { falla "el visor no aparece: $(cat "$tmp/anfitrion.log")"; exit 1; }
  visor=$(xdotool search --onlyvisible --name "$titulo_visor" | head -1)
  xdotool windowfocus --sync "$visor" 2>/dev/null
}
acepta_impresion() {
  espera hay_visores 2 || falla "Imprimir no dijo nada"
  local mensaje
  mensaje=$(otra "$titulo_visor" "$visor")
  [ -n "$mensaje" ] && xdotool windowfocus --sync "$mensaje" 2>/dev/null && xdotool key Return
  espera hay_visores 1 || falla "el mensaje no se cerró"
}

# The pages of PDF $1 as the screen shows them (96 dots per inch), $tmp/hoja-N.pgm; then
# `visor_en_pagina N`: the viewer ($visor) shows page N, the one of them its screen matches best
# (pantalla cual). Looked at again while it does not: the page may still be painting.
hojas_en_pantalla() { rm -f "$tmp"/hoja-*.pgm; pdftoppm -r 96 -gray "$1" "$tmp/hoja"; }
visor_muestra() {
  "$build/tests/app/pantalla" captura "$visor" "$tmp/pantalla.png" &&
    [ "$("$build/tests/app/pantalla" cual "$tmp/pantalla.png" "$tmp"/hoja-*.pgm 2>"$tmp/cual.log")" = "$1" ]
}
visor_en_pagina() { espera visor_muestra "$1"; }

# Words of a PDF the report tool printed, where its items put them. The x and y (points) of the
# first word $2 on page $1 of PDF $3.
donde() { pdftotext -bbox -f "$1" -l "$1" "$3" - | grep -m1 ">$2</word>" | sed -E 's/.*xMin="([0-9.]+)" yMin="([0-9.]+)".*/\1 \2/'; }
# The sheet's margin in points (mx, my) from the place of "KOBAL", at 300, 350 twips, on page 1.
margen_pdf() {
  read -r mx my <<<"$(donde 1 KOBAL "$1")"
  mx=$(awk -v a="$mx" 'BEGIN { print a - 15 }')
  my=$(awk -v a="$my" 'BEGIN { print a - 17.5 }')
}
# Twips at 72 points an inch, 20 a point, past the sheet's margin; within 1.5 points.
cerca() { awk -v a="$1" -v m="$2" -v b="$3" 'BEGIN { d = a - m - b / 20; exit !(d > -1.5 && d < 1.5) }'; }
en_lugar() {  # page word pdf xTwips yTwips
  local p
  p=$(donde "$1" "$2" "$3")
  [ -n "$p" ] || { falla "página $1 de $3 sin $2"; return; }
  set -- "$1" "$2" "$3" "$4" "$5" $p
  cerca "$6" "$mx" "$4" && cerca "$7" "$my" "$5" || falla "$2 de la página $1 en $6,$7 en vez de $4,$5 twips"
}
# The right end (points, past the margin) of word $2 of page $1.
fin() { pdftotext -bbox -f "$1" -l "$1" "$3" - | grep -m1 ">$2</word>" | sed -E 's/.*xMax="([0-9.]+)".*/\1/'; }

# A window manager (openbox) on this script's display, once it has taken the screen; HOME is a
# folder of the script's own, so that neither the manager nor the program reads a user's
# settings.
arranca_gestor() {
  export HOME="$tmp/home"
  mkdir -p "$HOME"
  command -v openbox >/dev/null || { echo "no window manager (openbox): scripts/deps installs it"; exit 1; }
  openbox >"$tmp/openbox.log" 2>&1 &
  gestor() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  espera gestor || { falla "el gestor de ventanas no arrancó: $(cat "$tmp/openbox.log")"; exit 1; }
}

# Where window $1 is on the screen and how large: x y width height.
# Window $1 (named $2 in a failure) made two thirds its size and then moved 60 and 40 pixels
# through the window manager (the requests a user's drag of the frame makes), each change
# waited for; its place after both in x2 y2 a2 h2.
achica_y_mueve() {
  local x0 y0 a0 h0 x1 y1
  read -r x0 y0 a0 h0 <<<"$(geometria "$1")"
  xdotool windowsize "$1" $((a0 * 2 / 3)) $((h0 * 2 / 3))
  menor() { local a h; read -r _ _ a h <<<"$(geometria "$1")"; [ "$a" -lt "$a0" ] && [ "$h" -lt "$h0" ]; }
  espera menor "$1" || falla "$2 no se achicó: $(geometria "$1")"
  read -r x1 y1 _ _ <<<"$(geometria "$1")"
  xdotool windowmove "$1" $((x1 + 60)) $((y1 + 40))
  movida() { local x y; read -r x y _ _ <<<"$(geometria "$1")"; [ "$x" -ne "$x1" ] && [ "$y" -ne "$y1" ]; }
  espera movida "$1" || falla "$2 no se movió: $(geometria "$1")"
  read -r x2 y2 a2 h2 <<<"$(geometria "$1")"
}

geometria() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
                          /Width:/ { a = $2 } /Height:/ { h = $2 } END { print x, y, a, h }'
}
# The frame of window $1 as the manager draws it (x y width height of its outermost window).
marco() {
  local w=$1 padre raiz
  raiz=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  while padre=$(xwininfo -children -id "$w" 2>/dev/null | awk '/Parent window id:/ { print $4 }') &&
        [ -n "$padre" ] && [ "$raiz" != "$padre" ]; do
    w=$padre
  done
  geometria "$w"
}
# Window $1 ($2 names it) lies within the screen, frame and all.
cabe() {
  local x y a h ancho alto
  read -r ancho alto <<<"$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')"
  read -r x y a h <<<"$(marco "$1")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + a)) -le "$ancho" ] && [ $((y + h)) -le "$alto" ] ||
    falla "$2 en $x,$y ${a}x$h no cabe en la pantalla de ${ancho}x$alto"
}

# The text of the form's box at (x, y), selected with the mouse from there to x2, then the
# selection printed.
lee() {
  en "$formulario" "$1" "$2" mousedown 1 mousemove --sync --window "$formulario" "$3" "$2" mouseup 1
  QT_QPA_PLATFORM=xcb "$build/tools/seleccion" 2>/dev/null
}
# Reads with `$2...` until it gives `$1` (the window may still be catching up); the last
# reading is left in $leido.
leido=""
muestra() {
  local esperado=$1
  shift
  lee_esperado() { leido=$("$@"); [ "$leido" = "$esperado" ]; }
  espera lee_esperado "$@"
}
