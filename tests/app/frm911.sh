#!/usr/bin/env bash
# The declaration window as a user reaches it: Nueva of the main window opens it; a taxpayer
# without a declaration is accepted, one who has a declaration for the year is refused with
# the window's message. Runs under its own X server (xvfb.sh); usage: frm911.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

# The windows whose title is exactly the declaration window's (its messages carry it too).
ventanas() { xdotool search --onlyvisible --name "$titulo" 2>/dev/null | wc -l; }
hay() { [ "$(ventanas)" -eq "$1" ]; }

prepara_familia
# A second taxpayer, who already has a declaration for 2009.
sqlite3 "$tmp/GVX/DC000.MDB" \
  "INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (6, '20512345678', 'OTRA EMPRESA S.A.', 'USUARIO1');
   INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CNUMERO) VALUES (6, '20512345678', '2009', '0917', '123456');" ||
  { echo "no second taxpayer"; exit 1; }

arranca_dc917

# 1. Declaraciones > Nueva opens the declaration window: the menu's own window is waited for
# before its item is chosen.
nueva

# 2. The focus is on the taxpayers: the first one (the family's, without a declaration) is
# accepted without a message; the focus goes on to the telephone.
xdotool windowfocus --sync "$formulario" 2>/dev/null
xdotool key Down
espera vivo || falla "el programa terminó"
hay 1 || falla "elegir un contribuyente sin declaración mostró un mensaje"

# 3. Back on the taxpayers, the next one has a declaration: the refusal.
xdotool key shift+Tab Down
espera hay 2 || falla "elegir un contribuyente con declaración no mostró el rechazo"
xdotool key Return
espera hay 1 || falla "el mensaje de rechazo no se cerró"

# 4. Esc leaves: picking a taxpayer modified the declaration, so the save question comes (the
# form's title again); Esc answers No and the window closes with nothing stored.
xdotool key Escape
espera hay 2 || falla "salir no preguntó si guardar los cambios"
xdotool key Escape
espera hay 0 || falla "la declaración no se cerró"
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"
[ "$(sqlite3 "$tmp/GVX/DC000.MDB" "SELECT count(*) FROM CAB WHERE DOC_ID_D <> '20512345678'")" = 0 ] ||
  falla "salir sin guardar dejó una cabecera"

[ $fallos -eq 0 ] && echo "frm911: 4 passed, 0 failed" || echo "frm911: $fallos failed"
exit $fallos
