// The small checks of the declaration form: dates of a masked date box and pairs of boxes.
#include "modal_host.h"
#include "shared_state.h"
#include "validacion.h"
#include "validaciones.h"
#include "vb.h"

namespace declaracion {
namespace {

// "dd/mm/yyyy" between two keys "yyyymmdd", compared as texts. The day is not tested on its
// own: within the bounds any two digits pass.
bool FechaEntre(std::string_view texto, std::string_view desde, std::string_view hasta) {
  // An underscore is a mask position not yet filled in, so an unfinished date is refused before it
  // is cut into pieces.
  if (texto.find('_') != std::string_view::npos) return false;
  // Year, month and day are joined in that order so that text order is date order: "05/03/2004"
  // becomes "20040305".
  const std::string clave = vb::Right(texto, 4) + vb::Mid(texto, 4, 2) + vb::Mid(texto, 1, 2);
  if (vb::Val(clave) <= 0) return false;
  // Both bounds are included.
  if (clave < desde || clave > hasta) return false;
  // A range of several years lets a wrong month through the comparison: "20031305" lies between
  // "18500101" and "20041231", and only this test refuses it.
  const double mes = vb::Val(vb::Trim(vb::Mid(texto, 4, 2)));
  return mes >= 1 && mes <= 12;
}

}  // namespace

bool ValidaPer_Ann(std::string_view texto, std::string_view psAnno) {
  const std::string anno(psAnno);
  return FechaEntre(texto, anno + "0101", anno + "1231");
}

bool ValidaPer(std::string_view texto) {
  return FechaEntre(texto, "18500101", vb::FormatDate(validaciones::Hoy(), "yyyymmdd"));
}

// Box n is paired with box n + 100, so 350 goes with 450. A pair with an empty side or with equal
// whole amounts needs no question; on any answer but yes the adjusted box is emptied and takes the
// focus.
bool ConfirmaAjuste(Modelo& m, int n, std::string_view titulo) {
  const int ajustada = n + 100;
  if (m.Texto(ajustada).empty() || m.Texto(n).empty()) return true;
  const auto entero = [&](int casilla) { return vb::Val(vb::Format(m.Texto(casilla), "############")); };
  if (entero(n) == entero(ajustada)) return true;
  if (ui::MsgBox("Recuerde que sólo son materias de ajuste por inflación las partidas no monetarias. ¿Está seguro "
                 "de ajustar en esta casilla?",
                 ui::vbQuestion | ui::vbYesNo, titulo) == ui::vbYes)
    return true;
  Modelo::Evento evento(m);
  m.SetTexto(ajustada, "");
  m.focoCasilla = ajustada;
  m.focoControl.clear();
  return false;
}

// Exactly one filled box of the two is the failing case. With mensaje at 0 the pair still fails,
// but no text is set.
ResultadoValidacion ValidaParCasillas(const Modelo& m, int a, int b, int mensaje) {
  if (m.Texto(a).empty() == m.Texto(b).empty()) return {};
  ResultadoValidacion r{false, true};
  if (mensaje != 0)
    r.mensaje = "Estados Financieros : Ingrese valor en las casillas " + std::to_string(a) + " y " + std::to_string(b);
  return r;
}

// Once a is filled, exactly one of b and c must be filled; an empty a passes whatever the others
// hold.
ResultadoValidacion ValidaCasillaAlterna(const Modelo& m, int a, int b, int mensaje, int c) {
  if (m.Texto(a).empty()) return {};
  const bool llenaB = !m.Texto(b).empty(), llenaC = !m.Texto(c).empty();
  if (llenaB != llenaC) return {};
  ResultadoValidacion r{false, true};
  // At this point b and c are both filled or both empty, so llenaB alone picks the text.
  if (mensaje != 0)
    r.mensaje = llenaB ? "Solo debe Ingresar valor en una de las dos casillas (" + std::to_string(c) + " o " +
                             std::to_string(b) + ")"
                       : "Estados Financieros-Pasivo y Patrimonio : Ingrese valor en las casillas " +
                             std::to_string(a) + " y (" + std::to_string(c) + " o " + std::to_string(b) + ")";
  return r;
}

}  // namespace declaracion
