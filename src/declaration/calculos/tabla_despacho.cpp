// The form's dispatch table: for every box that has any, the calculations and rules that a
// change of its text runs, in order.
#include <string>

#include "cadena.h"

namespace declaracion {
namespace {

// Binds a calculation at compile time, so each instantiation is a separate function with the
// signature that PagoPorSaldo has too: a reference to the context and no result. That lets
// calculations with different parameters stand in the same list of steps. The function must be
// known at compile time; a pointer chosen at run time cannot be the template argument.
template <void (*Calculo)(Formulario&)>
void Calc(Contexto& c) {
  // The calculation gets the form alone; a step that needs the rest of the context has to be a
  // function of Contexto, as PagoPorSaldo is.
  Calculo(c.f);
}

// For calculations that are told their box by number. Casilla is the box the calculation is run
// for, not necessarily the one whose text changed: a change of 481 or 483 runs CalcN<Calcular128,
// 128> and CalcN<Calcular126, 126>, and these still pass 128 and 126.
template <void (*Calculo)(Formulario&, int), int Casilla>
void CalcN(Contexto& c) {
  Calculo(c.f, Casilla);
}

// The calculations that take their box as text ("103", "317", ...).
template <void (*Calculo)(Formulario&, std::string_view), int Casilla>
void CalcT(Contexto& c) {
  // The text is a temporary string that lives until the call returns, so the calculation may read
  // the view but must not keep it. With Casilla 103 it receives "103", without padding or
  // separators.
  Calculo(c.f, std::to_string(Casilla));
}

// ControlPago takes the context and an amount, which fits none of the adapters above. The balance
// is worked out afresh at each change of box 180 or 181, before the rule runs, so the rule gets
// the figure of that moment.
void PagoPorSaldo(Contexto& c) { reglas::ControlPago(c, SaldoDeudaTrib(c.f)); }

// Names the second value of a step; a step written without it keeps that member's default. It
// belongs to the step and not to the row: for box 124, Calcular506 goes without it while
// Calcular505_138y139 and Calcular146 carry it.
constexpr bool kSalvoCargando = true;

}  // namespace

// The table is a local static: it is built on the first call, once even if several threads arrive
// together, and later calls return the same object. The using directive is kept inside the
// function so that rules such as MarcoArrastre can be named briefly here without opening their
// namespace to the rest of the file.
const Tabla& TablaDespacho() {
  using namespace reglas;
  // A row holds ranges of boxes with both ends included, the chart of accounts it applies to, and
  // its steps. Order matters where one total reads another: Calcular358 adds boxes 342 and 356, so
  // it comes last. With 331 at 100 and 344 at 50, the rest empty, 342 becomes 100, 356 becomes 50
  // and 358 becomes 150; run first, 358 would add the old totals, and no row for 342 or 356 would
  // correct it. Excluye likewise precedes the totals that read both boxes of its pair. Box 303 has
  // its own row because it adds Parentesis.
  static const Tabla kTabla = {
      // Income statement, additions, deductions and the loss carried forward.
      {{{100, 101}, {103, 103}, {105, 105}},
       Plan::Cualquiera,
       {{CalcT<Calcular103105, 103>}, {CalcT<Calcular103105, 105>}, {Calc<Calcular106y107>},
        {CalcT<Calcular108, 108>}, {Calc<Calcular110y111>}}},
      {{{106, 108}, {150, 150}},
       Plan::Cualquiera,
       {{CalcT<Calcular108, 108>}, {Calc<Calcular110y111>}, {CalcT<Calcular108, 108>}, {MarcoArrastre}}},
      {{{110, 110}}, Plan::Cualquiera, {{Calc<Calcular113>}}},
      {{{113, 113}},
       Plan::Cualquiera,
       {{Calc<Calcular504>, kSalvoCargando},
        {Calc<Calcular506>, kSalvoCargando},
        {Calc<Calcular505_138y139>, kSalvoCargando},
        {Calc<Calcular146>, kSalvoCargando}}},
      {{{120, 120}}, Plan::Cualquiera, {{Calc<Calcular110y111>}}},

      // Credits and payments on account.
      {{{123, 123}, {125, 125}, {134, 134}, {136, 136}}, Plan::Cualquiera, {{Calc<Calcular504>}, {Calc<Calcular506>}}},
      {{{126, 126}}, Plan::Cualquiera, {{CalcN<Calcular126, 126>}, {Calc<Calcular504>}, {Calc<Calcular506>}}},
      {{{124, 124}, {127, 127}, {129, 129}},
       Plan::Cualquiera,
       {{Calc<Calcular506>}, {Calc<Calcular505_138y139>, kSalvoCargando}, {Calc<Calcular146>, kSalvoCargando}}},
      {{{128, 128}},
       Plan::Cualquiera,
       {{CalcN<Calcular128, 128>},
        {Calc<Calcular506>},
        {Calc<Calcular505_138y139>, kSalvoCargando},
        {Calc<Calcular146>, kSalvoCargando}}},
      {{{130, 130}},
       Plan::Cualquiera,
       {{CalcN<Calcular130, 130>},
        {Calc<Calcular506>},
        {Calc<Calcular505_138y139>, kSalvoCargando},
        {Calc<Calcular146>, kSalvoCargando}}},

      // The balance in favour and its use.
      {{{131, 131}},
       Plan::Cualquiera,
       {{CalcN<Calcular131, 131>, kSalvoCargando},
        {Casilla279Desde131, kSalvoCargando},
        {GrupoSaldoFavor},
        {Reentra137},
        {Calc<Calcular505_138y139>, kSalvoCargando},
        {Calc<Calcular146>, kSalvoCargando}}},
      {{{504, 504}},
       Plan::Cualquiera,
       {{Calc<Calcular506>},
        {GrupoSaldoFavor},
        {Calc<Calcular505_138y139>, kSalvoCargando},
        {Calc<Calcular146>, kSalvoCargando}}},
      {{{140, 142}, {144, 145}},
       Plan::Cualquiera,
       {{GrupoSaldoFavor}, {Calc<Calcular505_138y139>, kSalvoCargando}, {Calc<Calcular146>, kSalvoCargando}}},
      {{{137, 137}}, Plan::Cualquiera, {{UsoSaldoFavor}}},
      {{{138, 139}, {505, 505}}, Plan::Cualquiera, {{Calc<Calcular146>}}},
      {{{506, 506}}, Plan::Cualquiera, {{Casilla279Desde506, kSalvoCargando}}},

      // Balance due and ITF.
      {{{143, 143}, {161, 161}, {163, 164}, {565, 565}}, Plan::Cualquiera, {{Calc<Calcular165>}}},
      {{{155, 155}}, Plan::Cualquiera, {{Calc<Calcular157>}, {Calc<Calcular158>}}},
      {{{156, 156}}, Plan::Cualquiera, {{Calc<Calcular157>}}},
      {{{157, 158}}, Plan::Cualquiera, {{Calc<Calcular159>}}},
      {{{159, 159}}, Plan::Cualquiera, {{Calc<Calcular160>}}},
      {{{160, 160}}, Plan::Cualquiera, {{Calc<Calcular161>}}},
      {{{180, 181}}, Plan::Cualquiera, {{PagoPorSaldo}}},

      // Complementary information.
      {{{208, 208}}, Plan::Cualquiera, {{RucCasilla208, kSalvoCargando}}},
      {{{211, 211}}, Plan::Cualquiera, {{Excluye<211, 212>}}},
      {{{212, 212}}, Plan::Cualquiera, {{Excluye<212, 211>}}},
      {{{226, 226}}, Plan::Cualquiera, {{RucCasilla226, kSalvoCargando}}},
      {{{291, 291}}, Plan::Cualquiera, {{Tope291}}},

      // Balance sheet, first chart of accounts.
      {{{300, 302}, {304, 308}, {310, 311}, {313, 317}, {325, 329}},
       Plan::Plan1,
       {{Calc<Calcular330>}, {CalcT<Calcular317417, 317>}, {CalcT<Calcular328428, 328>}}},
      {{{303, 303}},
       Plan::Plan1,
       {{Calc<Calcular330>}, {CalcT<Calcular317417, 317>}, {CalcT<Calcular328428, 328>}, {Parentesis}}},
      {{{331, 333}, {335, 341}}, Plan::Plan1, {{Calc<Calcular342>}, {Calc<Calcular356>}, {Calc<Calcular358>}}},
      {{{344, 350}}, Plan::Plan1, {{Calc<Calcular356>}, {Calc<Calcular358>}}},
      {{{352, 352}}, Plan::Plan1, {{Excluye<352, 353>}, {Calc<Calcular356>}, {Calc<Calcular358>}}},
      {{{353, 353}}, Plan::Plan1, {{Excluye<353, 352>}, {Calc<Calcular356>}, {Calc<Calcular358>}}},
      {{{354, 354}}, Plan::Plan1, {{Excluye<354, 355>}, {Calc<Calcular356>}, {Calc<Calcular358>}}},
      {{{355, 355}}, Plan::Plan1, {{Excluye<355, 354>}, {Calc<Calcular356>}, {Calc<Calcular358>}}},

      // Balance sheet, second chart of accounts.
      {{{359, 366}, {368, 389}},
       Plan::Plan2,
       {{Calc<Calcular390>},
        {CalcT<Calcular317417, 380>},
        {CalcT<Calcular317417, 381>},
        {CalcT<Calcular317417, 382>},
        {CalcT<Calcular328428, 383>}}},
      {{{367, 367}},
       Plan::Plan2,
       {{Calc<Calcular390>},
        {CalcT<Calcular317417, 380>},
        {CalcT<Calcular317417, 381>},
        {CalcT<Calcular317417, 382>},
        {CalcT<Calcular328428, 383>},
        {Parentesis}}},
      {{{401, 411}}, Plan::Plan2, {{Calc<Calcular412>}, {Calc<Calcular425>}, {Calc<Calcular426>}}},
      {{{414, 416}, {418, 420}}, Plan::Plan2, {{Calc<Calcular425>}, {Calc<Calcular426>}}},
      {{{421, 421}}, Plan::Plan2, {{Excluye<421, 422>}, {Calc<Calcular425>}, {Calc<Calcular426>}}},
      {{{422, 422}}, Plan::Plan2, {{Excluye<422, 421>}, {Calc<Calcular425>}, {Calc<Calcular426>}}},
      {{{423, 423}}, Plan::Plan2, {{Excluye<423, 424>}, {Calc<Calcular425>}, {Calc<Calcular426>}}},
      {{{424, 424}}, Plan::Plan2, {{Excluye<424, 423>}, {Calc<Calcular425>}, {Calc<Calcular426>}}},

      // Income statement by function.
      {{{461, 462}}, Plan::Cualquiera, {{Calc<Calcular463>}}},
      {{{463, 464}}, Plan::Cualquiera, {{Calc<Calcular466y467>}, {PestanaBalance}}},
      {{{466, 469}}, Plan::Cualquiera, {{Calc<Calcular470y471>}}},
      {{{470, 472}, {476, 478}, {480, 480}}, Plan::Cualquiera, {{Calc<Calcular484y485>}}},
      {{{473, 473}, {475, 475}}, Plan::Cualquiera, {{Calc<Calcular484y485>}, {PestanaBalance}}},
      {{{481, 481}},
       Plan::Cualquiera,
       {{Excluye<481, 483>},
        {Calc<Calcular484y485>},
        {Casilla142},
        {CalcN<Calcular128, 128>},
        {CalcN<Calcular126, 126>}}},
      {{{483, 483}},
       Plan::Cualquiera,
       {{Excluye<483, 481>},
        {Calc<Calcular484y485>},
        {Casilla142},
        {CalcN<Calcular128, 128>},
        {CalcN<Calcular126, 126>}}},
      {{{484, 486}}, Plan::Cualquiera, {{Calc<Calcular487y489>}}},
      {{{487, 487}, {489, 490}}, Plan::Cualquiera, {{Calc<Calcular492y493>}}},
  };
  // Callers share this one object through a const reference and do not own it.
  return kTabla;
}

}  // namespace declaracion
