#include "respuestas.h"

#include <stdexcept>

#include "modelo.h"

namespace declaracion {
namespace {

using C = Control;
using K = Codificacion;
using G = SeGuarda;

constexpr DefRespuesta kRespuestas[] = {
    {803, C::OptTipoCont, K::SiNo},          {804, C::OptConvEstab, K::SiNo},
    {807, C::OptDomiciliado, K::SiNo},       {821, C::OptActEco, K::SiNo},
    {810, C::OptLeyAmazonia, K::SiNo},       {809, C::OptUbicAmazonia, K::SiNo},
    {860, C::OptDomFiscal, K::SiNo},         {811, C::OptZona, K::Zona},
    {829, C::OptAlquileres, K::SiNo},        {217, C::OptInafectacion, K::SiNo},
    {819, C::OptDonaciones, K::SiNo},        {813, C::OptContMonExt, K::SiNo},
    {816, C::OptDecPagMonExt, K::Moneda},    {802, C::OptBeneficiosTrib, K::SiNo},
    {822, C::OptMineria, K::SiNo},           {820, C::OptHidrocarburos, K::SiNo},
    {823, C::OptReorganizacion, K::SiNo},    {824, C::OptItan, K::SiNo},
    {825, C::OptItanAnexo, K::SiNo},         {826, C::chkItanPagos, K::Check, G::Renta, 0},
    {828, C::chkItanPagos, K::Check, G::Renta, 1}, {874, C::OptMermas, K::SiNo},
    {873, C::OptDesmedros, K::SiNo},         {875, C::OptRegalias, K::SiNo},
    {827, C::OptPerdidaExtraord, K::SiNo},   {878, C::OptITF, K::SiNo, G::Siempre},
    {870, C::OptPlan, K::Plan, G::Siempre},  {218, C::OptOperFinAdmin, K::SiNo},
    {219, C::OptOperAdminFin, K::SiNo},      {880, C::OptArrastre2005, K::Arrastre, G::RentaArrastre},
    {805, C::OptRectifica, K::Rectifica, G::Siempre}, {895, C::optAutos, K::Autos},
    {661, C::optIns, K::SiNo},               {662, C::optSistema, K::Sistema},
    {830, C::optDesuso, K::SiNo},
};

}  // namespace

std::span<const DefRespuesta> Respuestas() { return kRespuestas; }

const DefRespuesta& RespuestaDe(Control c, int indice) {
  for (const DefRespuesta& r : kRespuestas)
    if (r.control == c && r.indice == indice) return r;
  throw std::out_of_range(std::string(Def(c).nombre) + " is no stored answer");
}

std::string CodigoRespuesta(const Modelo& m, const DefRespuesta& r) {
  if (r.codificacion == K::Check) return m.Check(r.control, r.indice) == 1 ? "1" : "0";
  const int i = m.Opcion(r.control);
  switch (r.codificacion) {
    case K::Moneda:
    case K::Plan: return i == 1 ? "1" : i == 2 ? "2" : "";
    case K::Sistema: return i == 0 ? "A" : i == 1 ? "B" : "";
    default: return i == 0 ? "0" : i == 1 ? "1" : "";
  }
}

}  // namespace declaracion
