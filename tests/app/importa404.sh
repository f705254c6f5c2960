#!/usr/bin/env bash
# Box 404's counterparties imported as a user does it: the second chart is chosen on the
# identification page (box 404 belongs to it), a digit typed in box 404 on the page "Pasivo y
# Patrimonio" opens its list, "&Importar" opens the import window on the user's folder, which
# holds the fixture file, "&Aceptar" imports its two lines ("Carga satisfactoria."), "&Salir"
# leaves the import and the list, whose total box 404 then shows; TMPF909CASEF holds the rows
# and the report queue the run's report.
# Runs under its own X server (xvfb.sh); usage: importa404.sh BUILD_DIR
source "$(dirname "$0")/comun.sh" "$1"

prepara_familia
# The user's folder, where the import window starts, holds the file of box 404.
export HOME="$tmp/casa"
mkdir -p "$HOME"
cp "$(dirname "$0")/../fixtures/importa/0917${ruc}404.TXT" "$HOME/"

arranca_dc917

# 1. Declaraciones > Nueva, and the family's taxpayer.
nueva
xdotool key Down

# 2. The identification page at its end: Si to the trial balance, then the second chart.
elige_plan "${segundo_plan[@]}"

# 3. Estados Financieros > Pasivo y Patrimonio, box 404 and a digit: its list opens.
abre_lista_404

# 4. "&Importar": the import window, on the user's folder. 5. "&Aceptar": both lines are new and
#    valid, so the run ends with "Carga satisfactoria." (titled "Mensaje"), answered with Enter.
importa_en_lista_404
filas() {
  [ "$(sql "SELECT group_concat(casilla || ' ' || tipo_doc || ' ' || nro_doc || ' ' || saldo, ';') FROM
            (SELECT * FROM TMPF909CASEF ORDER BY tipo_doc)")" = "404 1 12345678 15000;404 6 20130000011 25000" ]
}
espera filas || falla "las contrapartes no se importaron: $(sql 'SELECT * FROM TMPF909CASEF')"
[ "$(sql "SELECT COUNT(*) FROM SPOOL WHERE CodRep = 'RPJ041'")" = 1 ] || falla "el reporte no se registró"

# 6. "&Salir" of the import, then of the list, which read its rows again.
entrada=$importa
sal_de_entrada_y_lista "$importa_404" "$lista" "$lista_404" "la importación" "contrapartes"

# 7. Box 404 shows the list's total of the imported rows.
espera casilla_muestra "40,000" || falla "la casilla 404 no muestra el total: $("$build/tools/seleccion" 2>/dev/null)"

# 8. Leaving: the save question (the declaration was modified), No.
sale_sin_grabar
vivo || falla "el programa terminó: $(cat "$tmp/dc917.log")"

[ $fallos -eq 0 ] && echo "importa404: 8 passed, 0 failed" || echo "importa404: $fallos failed"
exit $fallos
