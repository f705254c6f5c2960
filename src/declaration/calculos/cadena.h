// The change dispatcher of the declaration form's boxes (TxtValor_Change): on every change of
// a box text it runs the actions that the dispatch table lists for that box, in order, and
// then marks the declaration as modified unless the form is loading. Actions are plain
// functions over the form: the box calculations, and the entry rules that tie boxes together
// (below). Each write of a different box text inside an action runs the dispatcher for that
// box before the write returns, so one change ripples depth first until a write leaves a text
// as it was.
//
// The dispatcher runs whatever table it is given; TablaDespacho() is the form's own.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calculos.h"
#include "modelo.h"

namespace declaracion {

// Title of the form's messages: its caption.
inline constexpr std::string_view kTituloFrm911 = "917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra. Categoría e ITF";

class Cadena;

// What one action works on: the form, the dispatcher (for the exclusive-pair question and the
// nested handling of another box) and the box whose change is being handled.
struct Contexto {
  Formulario& f;
  Cadena& cadena;
  int casilla;
};

using Accion = void (*)(Contexto&);

struct Paso {
  Accion accion;
  bool salvoCargando = false;  // skipped while the form loads a declaration (bCargando)
};

// The chart of accounts a row needs selected in OptPlan; other rows run under either.
enum class Plan { Cualquiera, Plan1, Plan2 };

struct Rango {
  int desde;
  int hasta;
};

// One row of the table: the boxes it serves and its actions in order.
struct FilaDespacho {
  std::vector<Rango> casillas;
  Plan plan = Plan::Cualquiera;
  std::vector<Paso> pasos;
};

using Tabla = std::vector<FilaDespacho>;

// The form's dispatch table.
const Tabla& TablaDespacho();

class Cadena {
 public:
  // Installs itself as the model's change handler; a box listed in two rows of the table is
  // a fault of the table (std::logic_error).
  Cadena(Formulario& f, const Tabla& tabla);
  // Removes the change handler.
  ~Cadena();
  Cadena(const Cadena&) = delete;
  Cadena& operator=(const Cadena&) = delete;

  // The handling of box `casilla` run again by a rule: its steps, and the declaration counts
  // as modified (unless loading).
  void TxtValor_Change(int casilla);

  // Boxes `casilla` and `casillaSgt` may not both be filled: when they are, asks which one
  // keeps its value, empties the other and moves the focus.
  void pTemCasillas(int casilla, int casillaSgt);

 private:
  // The model's change of box `casilla`: its steps; the declaration counts as modified (unless
  // loading) when the handling leaves a box holding another value than before it.
  void Cambio(int casilla);
  void Pasos(int casilla);

  Formulario& f_;
  int profundidad_ = 0;                // changes being handled, the outermost first
  std::map<int, std::string> antes_;  // the boxes they changed, with their texts before
  std::map<int, const FilaDespacho*> filas_;
};

// The entry rules, as actions of the table.
namespace reglas {

// The loss carry-forward question (frame FrameArrastre2005), after boxes 106, 107, 108, 150.
void MarcoArrastre(Contexto& c);
// Box 137: opening or closing it and the balance in favour in box 138 that it chooses.
void UsoSaldoFavor(Contexto& c);
// Boxes 131, 140, 141, 142, 144, 145, 504: boxes 137, 141 and 145 by the balance.
void GrupoSaldoFavor(Contexto& c);
// Box 279 after a change of box 131 (once box 131 is recalculated).
void Casilla279Desde131(Contexto& c);
// Box 279 after a change of box 506.
void Casilla279Desde506(Contexto& c);
// The handling of box 137 run again, nested, after box 131.
void Reentra137(Contexto& c);
// Box 142 open only with an inflation-adjustment result (boxes 481, 483).
void Casilla142(Contexto& c);
// Payment control: the amount to pay `saldo` (empty when boxes 180 and 181 are both blank).
void ControlPago(Contexto& c, const std::string& saldo);
// RUC checks of boxes 208 and 226.
void RucCasilla208(Contexto& c);
void RucCasilla226(Contexto& c);
// Box 291 is a percentage: at most 100.
void Tope291(Contexto& c);
// Boxes 303 and 367 shown in parentheses.
void Parentesis(Contexto& c);
// The trial-balance tab (tab 3 of SSTab3) by OptActEco.
void PestanaBalance(Contexto& c);

template <int Casilla, int Otra>
void Excluye(Contexto& c) {
  c.cadena.pTemCasillas(Casilla, Otra);
}

}  // namespace reglas

}  // namespace declaracion
