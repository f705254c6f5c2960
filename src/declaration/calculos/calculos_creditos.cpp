// Credits against the tax (504, 506) and the final balance: tax to pay (139) or balance in
// favour (138), the option of box 137, the payment boxes 141, 144, 145 and the total debt 505.
#include <cmath>
#include <string>
#include <utility>

#include "calculos.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

// The regime and rectification answers of the identification tab.
struct Regimen {
  bool inafecto, mineria, hidrocarburos, convenio;
  bool p;  // not rectifying, or the rectification covers the income tax
  bool q;  // not answered Si to rectifying, or it covers the income tax
};

Regimen RegimenDe(const Modelo& m) {
  const bool renta = m.Check(Control::ChkRenta) == 1;
  return {m.Respuesta(217) == "1" || m.OpcionSel(Control::OptInafectacion, 1),
          m.OpcionSel(Control::OptMineria, 1),
          m.OpcionSel(Control::OptHidrocarburos, 1),
          m.Respuesta(804) == "1" || m.OpcionSel(Control::OptConvEstab, 1),
          m.OpcionSel(Control::OptRectifica, 0) || renta,
          !m.OpcionSel(Control::OptRectifica, 1) || renta};
}

// Tax to pay e > 0, common to the general, hydrocarbons and agreement forms; returns t.
std::string ImpuestoAPagar(Modelo& m, const Regimen& r, double e) {
  m.SetTexto(138, "0");
  m.SetTexto(139, vb::Format(e, kPicImporte));
  if (r.p) {
    Abre(m, 141);
    Abre(m, 145);
  }
  return m.Texto(139);
}

// A balance in favour of "(0)" is shown as "0".
std::string SaldoAFavor(std::string texto) { return texto == "(0)" ? "0" : texto; }

// Block B: the general form and the hydrocarbons form of the balance.
std::string BloqueGeneral(Modelo& m, const Regimen& r, bool hidrocarburos) {
  if (r.q) Abre(m, 144);
  const double e = m.V(506) + m.V(131);
  std::string t;
  if (e > 0) {
    t = ImpuestoAPagar(m, r, e);
  } else {
    m.SetTexto(138, SaldoAFavor(vb::Format(std::fabs(e), kPicDeduccion)));
    m.SetTexto(139, "0");
    t = "0";
    if (hidrocarburos) {
      CierraYVacia(m, 145);
      Abre(m, 141);
    } else {
      CierraYVacia(m, 141);
      CierraYVacia(m, 145);
    }
  }

  if (m.V(139) > 0 || (m.Texto(138) == "0" && m.Texto(139) == "0")) {
    VaciaYCierra(m, 137);
    return t;
  }
  if (r.p) Abre(m, 137);
  const double v131 = std::fabs(m.V(131)), v506 = m.V(506);
  const std::string opcion = m.Texto(137);
  if (opcion == "1") {
    m.SetTexto(138, vb::Format(v506 < 0 ? v131 + std::fabs(v506) : v131 - std::fabs(v506), kPicDeduccionAncha));
  } else if (opcion == "2") {
    m.SetTexto(138, v506 < 0 ? m.Texto(506) : std::string("(0)"));
  }
  return t;
}

// Block G: the stability-agreement form; box 137 is left as it is.
std::string BloqueConvenio(Modelo& m, const Regimen& r) {
  if (r.q) Abre(m, 144);
  const double e = m.V(506) + m.V(131);
  if (e > 0) return ImpuestoAPagar(m, r, e);

  const std::string opcion = m.Texto(137);
  std::string saldo;
  if (opcion == "1") {
    saldo = vb::Format(std::fabs(m.V(131)) + std::fabs(m.V(506)), kPicDeduccionAncha);
  } else if (opcion == "2") {
    saldo = m.Texto(506);
  } else {
    saldo = vb::Format(std::fabs(e), kPicDeduccion);
  }
  m.SetTexto(138, SaldoAFavor(std::move(saldo)));
  m.SetTexto(139, "0");
  CierraYVacia(m, 141);
  CierraYVacia(m, 145);
  return "0";
}

// Block M: the totals of the mining annex.
std::string BloqueMineria(Modelo& m, const Regimen& r) {
  const std::string opcion = m.Respuesta(137);
  if (opcion == "1" || opcion == "2") m.SetTexto(137, opcion);
  if (r.p && m.V(138) != 0) Abre(m, 137);

  const std::string contrib = m.TextoControl(Control::txtSaldoFavorContrib);
  if (opcion == "1") {
    m.SetTexto(138, vb::Format(std::string_view(contrib), kPicSaldoMinero));
  } else if (opcion == "2") {
    m.SetTexto(138, vb::Format(Unidades(contrib) + Unidades(m.TextoControl(Control::txtTotalSaldoItanNoAplicado)),
                               kPicSaldoMinero));
  } else if (!contrib.empty()) {
    m.SetTexto(138, vb::Format(std::string_view(contrib), kPicSaldoMinero));
  }
  Abre(m, 141);
  m.SetTexto(139, vb::Format(std::string_view(m.TextoControl(Control::txtSaldoFavorFisco)), kPicImporteAncho));
  return m.Texto(139);
}

}  // namespace

void Calcular504(Formulario& f) {
  Modelo& m = f.m;
  const Regimen r = RegimenDe(m);
  if (r.mineria && !r.hidrocarburos) return;
  const std::string base = r.hidrocarburos ? m.TextoControl(Control::txtTotalHidrocar) : m.Texto(113);
  if (base.empty() && m.Texto(123).empty() && m.Texto(125).empty() && m.Texto(136).empty() &&
      m.Texto(134).empty() && m.Texto(126).empty()) {
    m.SetTexto(504, "");
    return;
  }
  const double resto = std::fabs(Unidades(base)) - std::fabs(m.V(123)) - std::fabs(m.V(125)) -
                       std::fabs(m.V(136)) - std::fabs(m.V(134)) - std::fabs(m.V(126));
  m.SetTexto(504, resto >= 0 ? vb::Format(resto, kPicImporte) : std::string("0"));
}

void Calcular506(Formulario& f) {
  Modelo& m = f.m;
  const Regimen r = RegimenDe(m);
  if (r.mineria && !r.hidrocarburos) return;
  const double resto = m.V(504) - std::fabs(m.V(127)) - std::fabs(m.V(128)) - std::fabs(m.V(129)) -
                       std::fabs(m.V(130)) - std::fabs(m.V(124));
  m.SetTexto(506, vb::Format(resto, kPicConSigno));
}

void Calcular505_138y139(Formulario& f) {
  Modelo& m = f.m;
  if (m.bCargando) return;
  const Regimen r = RegimenDe(m);
  std::string t;
  if (r.inafecto) {
    m.SetTexto(138, "");
    m.SetTexto(139, "");
    for (int casilla : {141, 144, 145}) CierraYVacia(m, casilla);
  } else if (r.mineria || r.hidrocarburos) {
    if (r.hidrocarburos) {
      Calcular504(f);
      Calcular506(f);
      t = BloqueGeneral(m, r, true);
    }
    if (r.mineria) t = BloqueMineria(m, r);
  } else if (r.convenio) {
    t = BloqueConvenio(m, r);
  } else {
    t = BloqueGeneral(m, r, false);
  }
  m.SetTexto(505, vb::Format(Unidades(t) + m.V(142), kPicConSigno));
}

}  // namespace declaracion
