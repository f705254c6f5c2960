/*
 * Builds the one ordered table of stored answers and translates what a control shows into the text
 * of its box. The form's fixed rows come first, and the rows of the annex registers are then woven
 * in at the places their cargaTras names. The table is made on first use and kept unchanged, so
 * spans and references into it stay valid.
 */
#include "respuestas.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "modelo.h"
#include "registros_anexo.h"

namespace declaracion {
namespace {

using C = Control;
using K = Codificacion;
using G = SeGuarda;

// The form's own answers; the annex registers' (registros_anexo.h) stand among them where their
// table says.
constexpr DefRespuesta kPropias[] = {
    {803, C::OptTipoCont, K::SiNo},
    {804, C::OptConvEstab, K::SiNo},
    {807, C::OptDomiciliado, K::SiNo},
    {821, C::OptActEco, K::SiNo},
    {810, C::OptLeyAmazonia, K::SiNo},
    {809, C::OptUbicAmazonia, K::SiNo},
    {860, C::OptDomFiscal, K::SiNo},
    {811, C::OptZona, K::Zona},
    {217, C::OptInafectacion, K::SiNo},
    {819, C::OptDonaciones, K::SiNo},
    {813, C::OptContMonExt, K::SiNo},
    {816, C::OptDecPagMonExt, K::Moneda},
    {802, C::OptBeneficiosTrib, K::SiNo},
    {822, C::OptMineria, K::SiNo},
    {820, C::OptHidrocarburos, K::SiNo},
    {823, C::OptReorganizacion, K::SiNo},
    {824, C::OptItan, K::SiNo},
    {825, C::OptItanAnexo, K::SiNo},
    {826, C::chkItanPagos, K::Check, G::Renta, 0},
    {828, C::chkItanPagos, K::Check, G::Renta, 1},
    {878, C::OptITF, K::SiNo, G::Siempre},
    {870, C::OptPlan, K::Plan, G::Siempre},
    {880, C::OptArrastre2005, K::Arrastre, G::RentaArrastre},
    {805, C::OptRectifica, K::Rectifica, G::Siempre},
    {661, C::optIns, K::SiNo},
    {662, C::optSistema, K::Sistema},
};

}  // namespace

std::span<const DefRespuesta> Respuestas() {
  static const std::vector<DefRespuesta> kRespuestas = [] {
    std::vector<DefRespuesta> t(std::begin(kPropias), std::end(kPropias));
    // Each register's answer right after the one it follows, which may be another register's.
    std::vector<const RegistroAnexo*> faltan;
    for (const RegistroAnexo& r : RegistrosAnexo()) faltan.push_back(&r);
    // Repeated passes let a register follow the answer of one that stands later in the registers'
    // table: it waits until that row has been placed.
    while (!faltan.empty()) {
      const std::size_t antes = faltan.size();
      std::erase_if(faltan, [&](const RegistroAnexo* r) {
        const DefRespuesta nueva{r->casilla, r->pregunta, r->codificacion};
        if (r->cargaTras == 0) {
          t.push_back(nueva);
          return true;
        }
        const auto tras = std::ranges::find(t, r->cargaTras, &DefRespuesta::casilla);
        if (tras == t.end()) return false;
        // Two registers that follow the same box end up in reverse order, since the later one goes
        // in directly behind the box.
        t.insert(tras + 1, nueva);
        return true;
      });
      // A pass that places nothing means a box that is missing or registers that follow each other
      // in a circle; without this check the loop would not end.
      if (faltan.size() == antes)
        throw std::logic_error("registro de anexo " + std::string(faltan.front()->nombre) +
                               ": su respuesta sigue a una que no hay");
    }
    return t;
  }();
  return kRespuestas;
}

// The element must match too: chkItanPagos is found with 0 (box 826) or 1 (box 828), while the
// default -1 throws.
const DefRespuesta& RespuestaDe(Control c, int indice) {
  for (const DefRespuesta& r : Respuestas())
    if (r.control == c && r.indice == indice) return r;
  throw std::out_of_range(std::string(Def(c).nombre) + " is no stored answer");
}

std::string CodigoRespuesta(const Modelo& m, const DefRespuesta& r) {
  if (r.codificacion == K::Check) return m.Check(r.control, r.indice) == 1 ? "1" : "0";
  const int i = m.Opcion(r.control);
  switch (r.codificacion) {
    case K::Moneda:
    // Option 0 has no code here and gives "", as does no choice.
    case K::Plan: return i == 1 ? "1" : i == 2 ? "2" : "";
    case K::Sistema: return i == 0 ? "A" : i == 1 ? "B" : "";
    default: return i == 0 ? "0" : i == 1 ? "1" : "";
  }
}

}  // namespace declaracion
