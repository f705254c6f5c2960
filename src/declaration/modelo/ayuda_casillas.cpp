/*
 * Chooses the two help lines and their colour for the box under the mouse. A sorted table maps a
 * box to its formula and says what happens to the second line; boxes 111 and 113 are worked out in
 * code from the fiscal year, the rate and the model, and a box without a row gets the general
 * reminder. The caller's LineasAyuda is updated in place and should be kept between calls, because
 * some rows leave part of it as it was.
 */
#include "ayuda_casillas.h"

#include <algorithm>
#include <array>

namespace declaracion {
namespace {

// Second lines for boxes that share one signed result: 106 and 107 show the same formula, and the
// note tells which of them takes 0.
constexpr std::string_view kNegativo = "(Si es negativo ‘0’)";
constexpr std::string_view kPositivo = "(Si es positivo ‘0’)";

// A row with its own second line, either a sign note or, for box 330, the rest of a formula too
// long for one line.
constexpr FormulaAyuda Par(int casilla, std::string_view primera, std::string_view segunda) {
  return {casilla, primera, Segunda::Texto, segunda};
}
// A row that leaves the second line alone, so what shows there depends on the box visited before.
constexpr FormulaAyuda Queda(int casilla, std::string_view primera) {
  return {casilla, primera, Segunda::SinCambio};
}

// Rows 119 and 500 name boxes the form does not have; the mouse never passes over them.
constexpr std::array<FormulaAyuda, 33> kFormulas{{
    {100, "c100 = c487"},
    {101, "c101 = c489"},
    Par(106, "c106 = c100 - c101 + c103 - c105", kNegativo),
    Par(107, "c107 = c100 - c101 + c103 - c105", kPositivo),
    Par(110, "c110 = c106 - c108 - c150", kNegativo),
    {111, "", Segunda::Calculada},
    {113, "", Segunda::Calculada},
    Par(119, "c119 = c500", kPositivo),
    Queda(138, "c138 = c504 - c127 - c128 - c129       (Si es positivo ‘0’)"),
    Queda(139, "c139 = c504 - c127 - c128 - c129       (Si es negativo ‘0’)"),
    {146, "c146 = c505 - c141 - c144 + c145"},
    {157, "c157 = c155 - c156"},
    {165, "c165 = c565 - c163 + c164"},
    Par(330, "c330=c300+c301+c302+c304-c303+c305+c306+c307+c308+c310+c311+c313+",
        "c314+c315+c316+c317-c328+c325-c326+c327+c329"),
    {342, "c342 = c331 + c332 + c333 + c335 + c336 + c337 + c338 + c339 + c340 + c341"},
    {356, "c356 = c344 + c345 + c346 + c347 + c349 +  c348 + c350 + c352 - c353 + c354 - c355"},
    {358, "c358 = c342 + c356"},
    {463, "c463 = c461 - c462"},
    Par(466, "c466 = c463 - c464", kNegativo),
    Par(467, "c467 = c463 - c464", kPositivo),
    Par(470, "c470 = c466 - c467 - c468 - c469", kNegativo),
    Par(471, "c471 = c466 - c467 - c468 - c469", kPositivo),
    Par(484, "c484 = c470-c471-c472+c473+c475+c476+c477-c478-c480 + c481 - c483", kNegativo),
    Par(485, "c485 = c470-c471-c472+c473+c475+c476+c477-c478-c480 + c481 - c483 ", kPositivo),
    Par(487, "c487 = c484 - c485 - c486", kNegativo),
    Par(489, "c489 = c484 - c485 - c486", kPositivo),
    Par(492, "c492 = c487 - c489 - c490", kNegativo),
    Par(493, "c493 = c487 - c489 - c490", kPositivo),
    Par(500, "c500 = c113 - c114", kNegativo),
    Par(504, "c504 = c113 - c123 - c136 - c134 - c125", kNegativo),
    Queda(505, "c505 = c139 + c142"),
    Queda(565, "c565 = c161"),
    {610, "", Segunda::Vacia, {}, false},
}};

// The search finds the first row not below the number, hence the equality check: 112 lands on row
// 113 and gives null, and 700 runs off the end and gives null too.
const FormulaAyuda* Fila(int casilla) {
  const auto it = std::ranges::lower_bound(kFormulas, casilla, {}, &FormulaAyuda::casilla);
  return it != kFormulas.end() && it->casilla == casilla ? &*it : nullptr;
}

// Strictly ascending, so a repeated box fails as well. An array size larger than the rows written
// would also fail, since the spare rows hold box 0 at the end.
constexpr bool FilasEnOrden() {
  for (std::size_t i = 1; i < kFormulas.size(); ++i)
    if (kFormulas[i - 1].casilla >= kFormulas[i].casilla) return false;
  return true;
}
static_assert(FilasEnOrden());

// The first line of box 113: the exonerated pay nothing; with a stability agreement or
// without domicile the rate is not this form's to tell.
std::string Primera113(const Modelo& m, std::string_view tasa) {
  // The first match wins, so an exonerated taxpayer with a stability agreement still gets "c113 =
  // 0". Each test accepts either the stored answer or the selected option. With nothing answered
  // the formula shows: a rate of "30" gives "c113 = c110 * 30 %".
  if (m.Respuesta(803) == "1" || m.OpcionSel(Control::OptTipoCont, 1)) return "c113 = 0";
  if (m.Respuesta(804) == "1" || m.OpcionSel(Control::OptConvEstab, 1)) return "";
  if (m.Respuesta(807) == "0" || m.OpcionSel(Control::OptDomiciliado, 0)) return "";
  return "c113 = c110 * " + std::string(tasa) + " %";
}

}  // namespace

std::span<const FormulaAyuda> FormulasAyuda() { return kFormulas; }

void AyudaGeneral(const Modelo& m, LineasAyuda& a) {
  a.color = kColorNegro;
  a.txtAyuda = "Anotar los importes en nuevos soles sin considerar céntimos.";
  a.txtAyuda1.clear();
  if (m.Tab(Control::SSTab1) == 5) {
    a.txtAyuda = "El registro de esta información es de caracter obligatorio";
    a.txtAyuda1 = "en los conceptos que le correspondan.";
  }
}

void TxtValor_MouseMove(const Modelo& m, const DatosAyuda& d, int casilla, LineasAyuda& a) {
  const FormulaAyuda* fila = Fila(casilla);
  if (!fila) {
    AyudaGeneral(m, a);
    return;
  }
  // Box 610 empties both lines and so has no reason to recolour them.
  if (fila->tocaColor) a.color = kColorFormula;
  // Computed rows return from here, before the table's texts are used. A new row marked Calculada
  // needs its own case: without one its first line would come from the table and the second would
  // stay as it was.
  switch (casilla) {
    case 111: {
      const std::string periodo(d.periodo);
      a.txtAyuda = "c111=(c106 ó cas 107)+MIN(Cas 107,Cas 120))-Tot. saldo Pérd. al 31/12/" + periodo +
                   " Si cas108 >= cas106";
      a.txtAyuda1 = "c111 =  - (Total saldo de Pérdidas al 31/12/" + periodo +
                    " - c108)                        Si cas108 < cas106";
      return;
    }
    case 113:
      a.txtAyuda = Primera113(m, d.tasaRenta);
      // The first line may be empty as well, in which case box 113 shows no help at all.
      a.txtAyuda1.clear();
      return;
    default: break;
  }
  a.txtAyuda = std::string(fila->primera);
  switch (fila->segunda) {
    case Segunda::Vacia: a.txtAyuda1.clear(); break;
    case Segunda::Texto: a.txtAyuda1 = std::string(fila->texto2); break;
    case Segunda::SinCambio:
    case Segunda::Calculada: break;
  }
}

}  // namespace declaracion
