# The step the donation scripts share; sourced after comun.sh, once the declaration window
# $formulario shows a new declaration. abre_lista_227 [identificacion]: the page of
# exonerations scrolled to its right end (the wheel stops there), Si to the donations question
# and a digit in box 227, beside their labels,
# until the list of box 227 shows (the page may still be changing when it is clicked: while no
# list shows, the clicks and the key are given again); with an argument the identification tab
# is chosen first. It leaves the list's window in $lista.
lista_227='^Detalle Casilla 227 - Detalle de Donaciones$'
entrada_227='^Detalle de Donaciones -  Casilla 227$'

abre_lista() {
  [ "$(cuenta "$lista_227")" -eq 0 ] || return 0
  [ -z "${1:-}" ] || en "$formulario" 70 33 click 1
  en "$formulario" 245 68 click 1
  rueda 400 300 7
  clic 361 780
  clic 430 825
  xdotool key 1
  aparece "$lista_227"
}
abre_lista_227() {
  espera abre_lista "$@" || falla "la tecla en la casilla 227 no abrió la lista de donaciones"
  lista=$(xdotool search --onlyvisible --name "$lista_227" | head -1)
}
