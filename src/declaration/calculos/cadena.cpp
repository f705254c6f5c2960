/*
 * Runs the steps of the matching table row when a box text changes, and holds the rules those
 * steps use to open, close and fill boxes. The constructor indexes the table by box and hooks
 * Cambio into the model, so a SetTexto inside a step re-enters Cambio and the rules nest. Cambio
 * remembers the texts from before the outermost change and compares them when it ends. The rules
 * keep no state of their own: they work on the Modelo reached through the Contexto, as earlier
 * steps have left it.
 */
#include "cadena.h"

#include <cmath>
#include <stdexcept>

#include "cutilitario.h"
#include "edicion_casillas.h"
#include "modal_host.h"
#include "reglas_casillas.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {
namespace {

bool Mineria(const Modelo& m) { return m.OpcionSel(Control::OptMineria, 1); }
bool Hidrocarburos(const Modelo& m) { return m.OpcionSel(Control::OptHidrocarburos, 1); }

// The rectification allows box 137: not rectifying, or rectifying the income tax.
bool RectificacionPermite137(const Modelo& m) {
  return m.OpcionSel(Control::OptRectifica, 0) || m.Check(Control::ChkRenta) == 1;
}

void Abre137SiPermite(Modelo& m) {
  if (RectificacionPermite137(m)) Abre(m, 137);
}

void Foco(Modelo& m, int casilla) {
  m.focoCasilla = casilla;
  m.focoControl.clear();
}

// Calcular108 sets these flags when the stored balance of a loss year is not zero. A box without
// an entry counts as not flagged.
bool AlgunaPerdidaCompensada(const Modelo& m) {
  for (int n : {882, 883, 884, 889, 891, 893}) {
    const auto it = m.bCasilla.find(n);
    if (it != m.bCasilla.end() && it->second) return true;
  }
  return false;
}

bool PlanSeleccionado(const Modelo& m, Plan plan) {
  switch (plan) {
    case Plan::Plan1:
      return m.OpcionSel(Control::OptPlan, 1);
    case Plan::Plan2:
      return m.OpcionSel(Control::OptPlan, 2);
    case Plan::Cualquiera:
      break;
  }
  return true;
}

// Falls back to a default instance while the shared goUtil is unset, so the RUC checks can run
// without it.
const cUtilitario& Util() {
  static const cUtilitario kUtil;
  return goUtil ? *goUtil : kUtil;
}

}  // namespace

// filas_ keeps pointers into `tabla`, so the table must outlive this object and stay unchanged.
// The handler is installed last: a table that throws leaves the model's handler as it was.
Cadena::Cadena(Formulario& f, const Tabla& tabla) : f_(f) {
  for (const FilaDespacho& fila : tabla) {
    for (const Rango& r : fila.casillas) {
      for (int n = r.desde; n <= r.hasta; ++n) {
        if (!filas_.emplace(n, &fila).second)
          throw std::logic_error("box " + std::to_string(n) + " is listed twice in the dispatch table");
      }
    }
  }
  f_.m.Change = [this](int casilla) { Cambio(casilla); };
}

Cadena::~Cadena() { f_.m.Change = nullptr; }

// The plan is checked once, before the first step, but bCargando is read again for each step. A
// box without a row does nothing.
void Cadena::Pasos(int casilla) {
  Modelo& m = f_.m;
  const auto it = filas_.find(casilla);
  if (it == filas_.end() || !PlanSeleccionado(m, it->second->plan)) return;
  Contexto c{f_, *this, casilla};
  for (const Paso& paso : it->second->pasos) {
    if (paso.salvoCargando && m.bCargando) continue;
    paso.accion(c);
  }
}

// Calls Pasos directly, so AlgunCambio is set outside loading even if no box ends with another
// value. Writes made by the steps still pass through Cambio.
void Cadena::TxtValor_Change(int casilla) {
  Pasos(casilla);
  if (!f_.m.bCargando) f_.m.AlgunCambio = true;
}

void Cadena::Cambio(int casilla) {
  Modelo& m = f_.m;
  // try_emplace keeps the first text recorded: a box going from "10" to "" to "20" in one chain is
  // compared with "10". Nothing is recorded while loading.
  if (!m.bCargando) antes_.try_emplace(casilla, m.TextoAnterior());
  // When the outermost change's handling ends, whichever way: a box whose text holds another
  // value than before the change (MismoValor) makes the declaration modified. A text of the
  // same value ("1,500" shown for editing as "1500", a total written again as it was) and a
  // box emptied and filled again on the way change nothing, so entering and leaving a box,
  // or a tab that recomputes its totals, leave the declaration unmodified.
  struct Nivel {
    Cadena& cadena;
    explicit Nivel(Cadena& c) : cadena(c) { ++cadena.profundidad_; }
    ~Nivel() {
      if (--cadena.profundidad_ > 0) return;
      Modelo& modelo = cadena.f_.m;
      for (const auto& [n, antes] : cadena.antes_) {
        if (!MismoValor(n, antes, modelo.Texto(n))) {
          modelo.AlgunCambio = true;
          break;
        }
      }
      cadena.antes_.clear();
    }
  } nivel(*this);
  Pasos(casilla);
}

// Boxes 211 and 212 clash when both hold text; other pairs clash only when both amounts differ
// from zero, so "0" beside "50" asks nothing. An answer other than Yes empties `casilla`. Emptying
// a box runs its own dispatch, where the pair no longer clashes.
void Cadena::pTemCasillas(int casilla, int casillaSgt) {
  Modelo& m = f_.m;
  const bool textos = casilla == 211 || casilla == 212;
  const bool conflicto = textos ? !m.Texto(casilla).empty() && !m.Texto(casillaSgt).empty()
                                : std::fabs(m.V(casilla)) != 0 && std::fabs(m.V(casillaSgt)) != 0;
  if (!conflicto) return;
  const std::string uno = std::to_string(casilla);
  const std::string otro = std::to_string(casillaSgt);
  const int respuesta = ui::MsgBox("Las casillas " + uno + " y " + otro + " son excluyentes.\n" +
                                       "¿Desea registrar información en la casilla " + uno + "?.",
                                   ui::vbQuestion + ui::vbYesNo, kTituloFrm911);
  if (respuesta == ui::vbYes) {
    m.SetTexto(casillaSgt, "");
    Foco(m, casilla);
  } else {
    m.SetTexto(casilla, "");
    Foco(m, casillaSgt);
  }
}

namespace reglas {

void MarcoArrastre(Contexto& c) {
  Modelo& m = c.f.m;
  if (m.OpcionSel(Control::OptTipoCont, 1) || vb::Trim(m.Texto(107)).empty() || m.V(107) == 0) {
    m.SetFrameVisible(Control::FrameArrastre2005, false);
    return;
  }
  m.SetFrameVisible(Control::FrameArrastre2005, true);
  const auto eligeA = [&m] {
    if (!m.OpcionSel(Control::OptArrastre2005, 0) && !m.OpcionSel(Control::OptArrastre2005, 1))
      m.SeleccionaOpcion(Control::OptArrastre2005, 0);
  };
  // Option 0 is chosen before the loss flags are read, so a frame hidden because of them still has
  // an answer. An earlier choice is kept.
  eligeA();
  if (AlgunaPerdidaCompensada(m)) m.SetFrameVisible(Control::FrameArrastre2005, false);
  else eligeA();
}

void UsoSaldoFavor(Contexto& c) {
  Modelo& m = c.f.m;
  if (Mineria(m)) {
    if (m.V(138) == 0) {
      VaciaYCierra(m, 137);
    } else {
      Abre137SiPermite(m);
      const std::string uso = m.Texto(137);
      const std::string& saldo = m.TextoControl(Control::txtSaldoFavorContrib);
      // With 1,000 in txtSaldoFavorContrib and 200 in the ITAN total, choice 1 gives box 138 an
      // amount of 1,000 and choice 2 gives 1,200.
      if (uso == "1") {
        m.SetTexto(138, vb::Format(std::string_view(saldo), kPicSaldoMinero));
      } else if (uso == "2") {
        const double total = Unidades(saldo) + Unidades(m.TextoControl(Control::txtTotalSaldoItanNoAplicado));
        m.SetTexto(138, vb::Format(total, kPicSaldoMinero));
      }
    }
    CierraSalvoCargando(m, {145});
    Abre(m, 141);
    return;
  }
  // The zero test compares texts: "0" in both boxes closes box 137, but two blank boxes do not.
  if (m.L(139) > 0 || (m.Texto(138) == "0" && m.Texto(139) == "0")) {
    VaciaYCierra(m, 137);
    return;
  }
  Abre137SiPermite(m);
  const std::string uso = m.Texto(137);
  const double a506 = m.V(506);
  const double a131 = std::fabs(m.V(131));
  // With box 506 at -300 and box 131 at 200, choice 1 gives 500 and choice 2 copies box 506. With
  // box 506 at 50, choice 1 gives 150 and choice 2 gives "(0)". BloqueGeneral applies the same
  // four cases, so a change here must be matched there.
  if (a506 < 0) {
    if (uso == "1") m.SetTexto(138, vb::Format(std::fabs(a506) + a131, kPicDeduccionAncha));
    else if (uso == "2") m.SetTexto(138, m.Texto(506));
  } else {
    if (uso == "1") m.SetTexto(138, vb::Format(a131 - std::fabs(a506), kPicDeduccionAncha));
    else if (uso == "2") m.SetTexto(138, "(0)");
  }
}

// Only opens and closes boxes; unlike UsoSaldoFavor it does not write box 138.
void GrupoSaldoFavor(Contexto& c) {
  Modelo& m = c.f.m;
  if (Mineria(m)) {
    if (m.V(138) != 0) Abre137SiPermite(m);
    else VaciaYCierra(m, 137);
    CierraSalvoCargando(m, {145});
    Abre(m, 141);
    return;
  }
  if (m.L(139) > 0) {
    VaciaYCierra(m, 137);
    if (RectificacionPermite137(m)) {
      Abre(m, 141);
      Abre(m, 145);
    }
    return;
  }
  if (m.Texto(138) != "0" || m.Texto(139) != "0") Abre137SiPermite(m);
  else VaciaYCierra(m, 137);
  // A negative sum is a balance in favour: -300 and 200 give -100, so there is nothing to pay
  // through 141 and 145, though hydrocarbons keep 141 open. A sum of zero or more leaves both as
  // they are.
  if (m.V(506) + m.V(131) >= 0) return;
  if (Hidrocarburos(m)) {
    CierraSalvoCargando(m, {145});
    Abre(m, 141);
  } else {
    CierraSalvoCargando(m, {141, 145});
  }
}

// With box 131 at 100 and box 506 at 40, box 279 gets 60. When box 506 is as large as box 131 in
// magnitude, box 279 keeps its text.
void Casilla279Desde131(Contexto& c) {
  Modelo& m = c.f.m;
  const double a506 = std::fabs(m.V(506));
  const double a131 = std::fabs(m.V(131));
  if (a506 >= a131) return;
  m.SetTexto(279, a506 > 0 ? vb::NumberText(a131 - a506) : m.Texto(131));
}

// Writes box 279 in every case, unlike Casilla279Desde131: a box 506 at or below zero copies box
// 131, and one that covers box 131 gives "0".
void Casilla279Desde506(Contexto& c) {
  Modelo& m = c.f.m;
  const double a506 = m.V(506);
  if (a506 <= 0) {
    m.SetTexto(279, m.Texto(131));
    return;
  }
  const double a131 = std::fabs(m.V(131));
  m.SetTexto(279, a131 > a506 ? vb::NumberText(a506 - a131) : "0");
}

void Reentra137(Contexto& c) { c.cadena.TxtValor_Change(137); }

void Casilla142(Contexto& c) {
  Modelo& m = c.f.m;
  if (Mineria(m) || Hidrocarburos(m)) return;
  // Box 481 must be positive, while box 483 counts with either sign. With reiAnexos set, the box
  // is left as it stands.
  if (m.V(481) > 0 || std::fabs(m.V(483)) > 0) m.Habcasilla(142);
  else if (!c.f.reiAnexos) m.Descasilla(142);
}

void ControlPago(Contexto& c, const std::string& saldo) {
  Modelo& m = c.f.m;
  // Blank is not zero: "0" sets formapago to "E", while an empty amount leaves formapago alone and
  // only empties montopago.
  if (!saldo.empty() && Unidades(saldo) == 0) m.formapago = "E";
  m.montopago = saldo;
}

void RucCasilla208(Contexto& c) {
  Modelo& m = c.f.m;
  const std::string& ruc = m.Texto(208);
  // Other lengths are ignored, so a number still being typed raises no message. An invalid one
  // stays in the box and gets the focus.
  if (vb::Len(ruc) != 11 || Util().ValidaRuc(vb::Trim(ruc))) return;
  ui::MsgBox("El RUC no es Válido.", ui::vbCritical, kTituloFrm911);
  m.SetTab(Control::SSTab1, 5);
  Foco(m, 208);
}

void RucCasilla226(Contexto& c) {
  Modelo& m = c.f.m;
  const std::string& documento = m.Texto(226);
  // The check applies only when the chosen document type begins with "06".
  if (vb::Left(m.ComboTexto(Control::cboTipDocRepLegal), 2) != "06" || vb::Len(documento) != 11 ||
      Util().ValidaRuc(vb::Trim(documento)))
    return;
  ui::MsgBox("El RUC no es válido.", ui::vbCritical, kTituloFrm911);
  m.SetTab(Control::SSTab1, 5);
  m.SetTab(Control::SSTab4, 0);
  Foco(m, 226);
}

void Tope291(Contexto& c) {
  Modelo& m = c.f.m;
  // Writing "100" dispatches this box again, and 100 passes the test, which ends the recursion.
  if (!m.Texto(291).empty() && m.L(291) > 100) m.SetTexto(291, "100");
}

// Rewrites the box whose change is being handled, so it runs again on its own result. Taking the
// absolute value makes the second pass produce the same text, and an unchanged text dispatches
// nothing. Blank and zero are left as typed.
void Parentesis(Contexto& c) {
  Modelo& m = c.f.m;
  std::string t = vb::Format(std::string_view(m.Texto(c.casilla)), kPicImporte);
  if (vb::Trim(t).empty()) t = "0";
  if (t == "0") return;
  // A text that is not an amount has no absolute value: it stays as typed.
  if (const auto importe = vb::ToNumber(t)) m.SetTexto(c.casilla, vb::Format(std::fabs(*importe), kPicDeduccion));
}

void PestanaBalance(Contexto& c) {
  Modelo& m = c.f.m;
  m.SetTabVisible(Control::SSTab3, 3, m.OpcionSel(Control::OptActEco, 1));
}

}  // namespace reglas

}  // namespace declaracion
