// The catalogue of the declaration form's controls outside the box array TxtValor that the
// rules read or write: each one declared once with its kind and, for arrays and tab controls,
// its indices. Code names a control by its constant (`Control::OptPlan`), so that a misspelt
// name does not compile; a name that comes from outside (a line of the box driver, a widget
// built from this catalogue) is looked up with `BuscaControl`, which refuses an undeclared
// name. The window builds its widgets from `kControles`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace declaracion {

enum class TipoControl : std::uint8_t {
  Opciones,  // an array of option buttons: at most one selected
  Check,     // a check box, or an array of check boxes
  Marco,     // a frame: shown or hidden
  Pestanas,  // a tab control: its current tab and each tab shown or hidden
  Combo,     // a combo box: the selected item's text
  Texto,     // a text box outside TxtValor
};

// The declared controls, in the order of kControles.
enum class Control : std::uint8_t {
  // Option arrays.
  OptActEco,
  OptArrastre2005,
  OptBeneficiosTrib,
  OptConvEstab,
  OptDomFiscal,
  OptDomiciliado,
  OptHidrocarburos,
  OptInafectacion,
  OptLeyAmazonia,
  OptMineria,
  OptPlan,
  OptRectifica,
  OptTipoCont,
  OptUbicAmazonia,
  OptZona,
  // Check boxes.
  ChkRenta,
  chkItanPagos,
  // Frames.
  FraPlan,
  FrameArrastre2005,
  // Tab controls.
  SSTab1,
  SSTab2,
  SSTab3,
  SSTab4,
  // Combos.
  cboBeneficiosTrib,
  cboTipDocRepLegal,
  // Text boxes.
  TxtTotalSaldo,
  txtSaldoFavorContrib,
  txtSaldoFavorFisco,
  txtTotalHidrocar,
  txtTotalSaldoItanNoAplicado,
};

struct DefControl {
  Control id;
  std::string_view nombre;
  TipoControl tipo;
  // Indices: an option or check-box array's buttons are primero .. primero + cuantos - 1; a
  // tab control's tabs are 0 .. cuantos - 1; a single check box, frame, combo or text box
  // has cuantos 1 and no index.
  int primero = 0;
  int cuantos = 1;

  bool Indice(int i) const { return i >= primero && i < primero + cuantos; }
};

inline constexpr std::array<DefControl, 30> kControles{{
    {Control::OptActEco, "OptActEco", TipoControl::Opciones, 0, 2},
    {Control::OptArrastre2005, "OptArrastre2005", TipoControl::Opciones, 0, 2},
    {Control::OptBeneficiosTrib, "OptBeneficiosTrib", TipoControl::Opciones, 0, 2},
    {Control::OptConvEstab, "OptConvEstab", TipoControl::Opciones, 0, 2},
    {Control::OptDomFiscal, "OptDomFiscal", TipoControl::Opciones, 0, 2},
    {Control::OptDomiciliado, "OptDomiciliado", TipoControl::Opciones, 0, 2},
    {Control::OptHidrocarburos, "OptHidrocarburos", TipoControl::Opciones, 0, 2},
    {Control::OptInafectacion, "OptInafectacion", TipoControl::Opciones, 0, 2},
    {Control::OptLeyAmazonia, "OptLeyAmazonia", TipoControl::Opciones, 0, 2},
    {Control::OptMineria, "OptMineria", TipoControl::Opciones, 0, 2},
    {Control::OptPlan, "OptPlan", TipoControl::Opciones, 1, 2},  // 1 the revised chart, 2 the business chart
    {Control::OptRectifica, "OptRectifica", TipoControl::Opciones, 0, 2},
    {Control::OptTipoCont, "OptTipoCont", TipoControl::Opciones, 0, 2},
    {Control::OptUbicAmazonia, "OptUbicAmazonia", TipoControl::Opciones, 0, 2},
    {Control::OptZona, "OptZona", TipoControl::Opciones, 0, 2},
    {Control::ChkRenta, "ChkRenta", TipoControl::Check},
    {Control::chkItanPagos, "chkItanPagos", TipoControl::Check, 0, 2},  // 0 "Gasto", 1 "Crédito"
    {Control::FraPlan, "FraPlan", TipoControl::Marco},
    {Control::FrameArrastre2005, "FrameArrastre2005", TipoControl::Marco},
    {Control::SSTab1, "SSTab1", TipoControl::Pestanas, 0, 7},
    {Control::SSTab2, "SSTab2", TipoControl::Pestanas, 0, 6},
    {Control::SSTab3, "SSTab3", TipoControl::Pestanas, 0, 6},
    {Control::SSTab4, "SSTab4", TipoControl::Pestanas, 0, 10},
    {Control::cboBeneficiosTrib, "cboBeneficiosTrib", TipoControl::Combo},
    {Control::cboTipDocRepLegal, "cboTipDocRepLegal", TipoControl::Combo},
    {Control::TxtTotalSaldo, "TxtTotalSaldo", TipoControl::Texto},
    {Control::txtSaldoFavorContrib, "txtSaldoFavorContrib", TipoControl::Texto},
    {Control::txtSaldoFavorFisco, "txtSaldoFavorFisco", TipoControl::Texto},
    {Control::txtTotalHidrocar, "txtTotalHidrocar", TipoControl::Texto},
    {Control::txtTotalSaldoItanNoAplicado, "txtTotalSaldoItanNoAplicado", TipoControl::Texto},
}};

inline constexpr std::size_t kNumControles = kControles.size();

constexpr std::size_t Posicion(Control c) { return static_cast<std::size_t>(c); }

// The catalogue is reviewed like data: each row in the order of its constant, sizes that fit
// the model's state (a tab's visibility is one bit of 32), names unique.
constexpr bool CatalogoEnOrden() {
  for (std::size_t i = 0; i < kNumControles; ++i) {
    const DefControl& d = kControles[i];
    if (Posicion(d.id) != i || d.cuantos < 1 || d.cuantos > 32 || d.primero < 0) return false;
    const bool indexado =
        d.tipo == TipoControl::Opciones || d.tipo == TipoControl::Check || d.tipo == TipoControl::Pestanas;
    if (!indexado && (d.cuantos != 1 || d.primero != 0)) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (kControles[j].nombre == d.nombre) return false;
  }
  return true;
}
static_assert(CatalogoEnOrden());

// The declaration of control c.
constexpr const DefControl& Def(Control c) { return kControles[Posicion(c)]; }

// The declared control of that name (exact spelling); std::out_of_range when none is.
const DefControl& BuscaControl(std::string_view nombre);

}  // namespace declaracion
