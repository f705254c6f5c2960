/*
 * Holds the form's state in memory, without widgets: numbered boxes, declared controls and answer
 * fields, each in a vector reached through a slot. A typical setter returns early when nothing
 * changes, opens an Evento, records the old value through a ...ParaCambiar method, writes, and
 * then calls its hook if it has one. Events nest, so whatever a hook writes belongs to the same
 * outermost event. When that one closes, Termina compares old and new values, and Entrega hands
 * the net differences to the observers as one Lote. Old values are recorded only while tracking is
 * on, so writes must happen inside an event.
 */
#include "modelo.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

// A list written as ranges: {100, 101}, {105, 108} ...; a single box is {n, n}.
std::vector<int> Expande(std::initializer_list<std::pair<int, int>> rangos) {
  // Keeps the order in which the ranges are written, without sorting or removing repeats: {105,
  // 108} gives 105, 106, 107, 108. A range whose start is above its end adds nothing.
  std::vector<int> out;
  for (const auto& [desde, hasta] : rangos)
    for (int n = desde; n <= hasta; ++n) out.push_back(n);
  return out;
}

// Box numbers have three digits: the slot of each number in an ascending list, -1 for none.
constexpr int kNumeros = 1000;
using Indice = std::array<std::int16_t, kNumeros>;

// The numbers must lie in 0..999, as they index the array unchecked. With a list that starts 1, 2,
// 3, 4, 5, 6, 12, entry 12 holds 6 and entry 7 stays at -1.
Indice IndiceDe(const std::vector<int>& ascendentes) {
  Indice indice;
  indice.fill(-1);
  for (std::size_t i = 0; i < ascendentes.size(); ++i)
    indice[static_cast<std::size_t>(ascendentes[i])] = static_cast<std::int16_t>(i);
  return indice;
}

// The range is tested before the array is read, so any int may be passed. `que` only names the
// array in the message, as in "TxtValor(7) does not exist".
std::size_t SlotEn(const Indice& indice, int casilla, const char* que) {
  if (casilla < 0 || casilla >= kNumeros || indice[static_cast<std::size_t>(casilla)] < 0)
    throw std::out_of_range(std::string(que) + "(" + std::to_string(casilla) + ") does not exist");
  return static_cast<std::size_t>(indice[static_cast<std::size_t>(casilla)]);
}

// How a message names each kind, in the order of TipoControl.
constexpr const char* kNombreTipo[] = {"an option array", "a check box", "a frame",   "a tab control",
                                       "a combo box",     "a text box",  "a date box", "a label",
                                       "a command button", "a grid"};
// A kind added to TipoControl needs its name in the same position above; the assert catches a
// missing name, but not a wrong order.
static_assert(std::size(kNombreTipo) == kNumTipos);

// An enum can hold a value outside its declared names through a cast. This check stops such a
// value before it is used as a position in the tables.
const DefControl& DefDe(Control c) {
  if (Posicion(c) >= kNumControles)
    throw std::out_of_range("control " + std::to_string(Posicion(c)) + " is not declared");
  return Def(c);
}

// Checks the kind as well as the existence. The state's fields are shared by all kinds, so `valor`
// of a wrong control would otherwise be read with another meaning.
const DefControl& DefDe(Control c, TipoControl tipo) {
  const DefControl& d = DefDe(c);
  if (d.tipo != tipo)
    throw std::invalid_argument(std::string(d.nombre) + " is not " + kNombreTipo[static_cast<int>(tipo)]);
  return d;
}

// Leaves the decision to the declaration, which knows the control's first index and count.
void CompruebaIndice(const DefControl& d, int indice) {
  if (!d.Indice(indice))
    throw std::out_of_range(std::string(d.nombre) + "(" + std::to_string(indice) + ") does not exist");
}

// The element of an index in the state's vectors.
std::size_t Elemento(const DefControl& d, int indice) {
  // The check must come first: a smaller index would make the subtraction negative and the cast
  // huge. In an array that starts at 1, index 3 is element 2.
  CompruebaIndice(d, indice);
  return static_cast<std::size_t>(indice - d.primero);
}

// The element of a single control; an array needs its index.
std::size_t Unico(const DefControl& d) {
  // Refusing an array here stops a call without an index from silently acting on its first
  // element.
  if (d.Arreglo())
    throw std::invalid_argument(std::string(d.nombre) + " is an array: give the index");
  return 0;
}

// Combos are left out because their text is tied to the item list and the selected position, and
// has methods of its own.
bool TieneTexto(TipoControl t) {
  return t == TipoControl::Texto || t == TipoControl::Fecha || t == TipoControl::Etiqueta;
}

}  // namespace

// A linear search by exact spelling, meant for names known only at run time; code that has the
// Control value reaches the declaration directly.
const DefControl& BuscaControl(std::string_view nombre) {
  for (const DefControl& d : kControles)
    if (d.nombre == nombre) return d;
  throw std::out_of_range("control " + std::string(nombre) + " is not declared");
}

// ---- Box lists ----

const std::vector<int>& Modelo::vCasillas() {
  // This list is not ascending: 610 follows 877, and 481, 120 and others come later still. Its
  // order is kept for callers that walk it, so a binary search needs the sorted list of
  // CasillasTxtValor instead.
  static const std::vector<int> kLista = Expande({
      {100, 101}, {103, 103}, {105, 108}, {110, 111}, {113, 113}, {123, 131}, {134, 134}, {136, 142}, {144, 146},
      {150, 150}, {155, 161}, {163, 165}, {180, 181}, {201, 201}, {208, 209}, {211, 212}, {215, 216}, {222, 222},
      {224, 228}, {240, 243}, {275, 279}, {289, 291}, {300, 308}, {310, 311}, {313, 317}, {325, 333}, {335, 342},
      {344, 350}, {352, 356}, {358, 358}, {461, 464}, {466, 473}, {475, 478}, {480, 480}, {484, 487}, {489, 490},
      {492, 493}, {504, 506}, {565, 565}, {876, 877}, {610, 610}, {481, 481}, {483, 483}, {120, 120}, {143, 143},
      {238, 238}, {359, 390}, {401, 412}, {414, 416}, {418, 426},
  });
  return kLista;
}

// The position in this list is the box's slot in cajas_, in the saved originals and in the
// batches. It has to stay fixed and ascending, so it is built once and returned as constant.
const std::vector<int>& Modelo::CasillasTxtValor() {
  static const std::vector<int> kTodas = [] {
    // Works on a copy, which leaves the order of vCasillas untouched while the extra boxes are
    // added and the whole is sorted.
    std::vector<int> v = vCasillas();
    for (int n : {1, 2, 3, 4, 5, 6, 12, 245, 249, 264, 854, 856, 858}) v.push_back(n);
    std::sort(v.begin(), v.end());
    return v;
  }();
  return kTodas;
}

// Answers without raising, unlike the accessors, which throw for an unknown number.
bool Modelo::EsTxtValor(int casilla) {
  const auto& v = CasillasTxtValor();
  return std::binary_search(v.begin(), v.end(), casilla);
}

// Not sorted in code, so new ranges must be written in ascending order: EsRespuesta searches it by
// halves. Some numbers, such as 113 and 120, are also text boxes; the two values are stored apart.
const std::vector<int>& Modelo::CasillasRespuesta() {
  static const std::vector<int> kLista = Expande({
      {113, 113}, {120, 120}, {137, 137}, {217, 219}, {580, 582}, {661, 662}, {802, 805}, {807, 807}, {809, 811},
      {813, 813}, {816, 816}, {819, 830}, {860, 860}, {870, 870}, {873, 875}, {878, 878}, {880, 880}, {895, 895},
  });
  return kLista;
}

bool Modelo::EsRespuesta(int casilla) {
  const auto& v = CasillasRespuesta();
  return std::binary_search(v.begin(), v.end(), casilla);
}

// ---- State ----

Modelo::Modelo()
    : cajas_(CasillasTxtValor().size()), controles_(kNumControles), respuestas_(CasillasRespuesta().size()) {
  // Gives each control only the vectors its kind uses. Accessors check the kind before indexing
  // them, as an option array, for instance, has no texts.
  for (const DefControl& d : kControles) {
    EstadoControl& e = controles_[Posicion(d.id)];
    const auto n = static_cast<std::size_t>(d.cuantos);
    // A tab control starts on its first page; the other kinds keep the default of the state's
    // `valor`.
    if (d.tipo == TipoControl::Pestanas) e.valor = 0;
    if (d.tipo == TipoControl::Check) e.checks.assign(n, 0);
    // Both flags are stored in the negative, so filling with zeros means enabled and visible.
    e.apagado.assign(n, 0);
    e.oculto.assign(n, 0);
    // A combo has a single text, element 0, however it is declared; text boxes, dates and labels
    // have one for each index.
    if (TieneTexto(d.tipo) || d.tipo == TipoControl::Combo) e.textos.assign(d.tipo == TipoControl::Combo ? 1 : n, "");
  }
  // The stores of originals need the same number of slots as the state they shadow, so they are
  // sized after it. The state vectors are not resized afterwards, which keeps references into them
  // valid while hooks run.
  cajasAntes_.Prepara(cajas_.size());
  controlesAntes_.Prepara(controles_.size());
  respuestasAntes_.Prepara(respuestas_.size());
}

// The index is static and shared by all models, since it depends only on the fixed list; a lookup
// is then one array read.
std::size_t Modelo::Slot(int casilla) const {
  static const Indice kIndice = IndiceDe(CasillasTxtValor());
  return SlotEn(kIndice, casilla, "TxtValor");
}

// Answers have their own index: the same number can lead to different slots here and in Slot.
std::size_t Modelo::SlotRespuesta(int casilla) const {
  static const Indice kIndice = IndiceDe(CasillasRespuesta());
  return SlotEn(kIndice, casilla, "sCasilla");
}

// Reaches a box without recording anything. Code that writes goes through CajaParaCambiar, or
// observers would not learn of the change.
Caja& Modelo::CajaDe(int casilla) { return cajas_[Slot(casilla)]; }
const Caja& Modelo::CajaDe(int casilla) const { return cajas_[Slot(casilla)]; }

// Call it inside an Evento and before writing: the value it saves is whatever the box holds at
// that moment.
Caja& Modelo::CajaParaCambiar(int casilla) {
  const std::size_t slot = Slot(casilla);
  // Without observers tracking is normally off, and a write then costs no copy of the box.
  if (rastreo_) cajasAntes_.Guarda(slot, cajas_[slot], generacion_);
  return cajas_[slot];
}

const std::string& Modelo::Texto(int casilla) const { return CajaDe(casilla).texto; }

// An equal text ends here, with no event and no Change call. This also stops two boxes whose hooks
// set each other, once their texts settle.
void Modelo::SetTexto(int casilla, std::string texto) {
  if (CajaDe(casilla).texto == texto) return;
  Evento evento(*this);
  // The old text is kept in anterior_ for the Change hook. A hook that sets another box's text
  // overwrites it, so it must be read before such a write.
  anterior_ = std::exchange(CajaParaCambiar(casilla).texto, std::move(texto));
  // Runs while the event is still open, so the boxes recalculated by the hook reach the observers
  // together with this one.
  if (Change) Change(casilla);
}

const Caja& Modelo::TxtValor(int casilla) const { return CajaDe(casilla); }

// One body for the box's properties other than its text: the member pointer says which field is
// compared and written. No hook is called for these.
template <typename T>
void Modelo::SetEstado(int casilla, T Caja::*campo, T valor) {
  if (CajaDe(casilla).*campo == valor) return;
  Evento evento(*this);
  CajaParaCambiar(casilla).*campo = valor;
}

void Modelo::SetEnabled(int casilla, bool on) { SetEstado(casilla, &Caja::enabled, on); }
void Modelo::SetLocked(int casilla, bool on) { SetEstado(casilla, &Caja::locked, on); }
void Modelo::SetFondo(int casilla, Fondo fondo) { SetEstado(casilla, &Caja::fondo, fondo); }
void Modelo::SetMaxLength(int casilla, int largo) { SetEstado(casilla, &Caja::maxLength, largo); }
void Modelo::SetVisible(int casilla, bool on) { SetEstado(casilla, &Caja::visible, on); }

double Modelo::V(int casilla) const { return Unidades(Texto(casilla)); }

double Modelo::L(int casilla) const { return vb::Val(Texto(casilla)); }

// Changes access and colour but keeps the text. There is no test for equal values: a box already
// in this state is recorded, then dropped by ArmaLote because nothing differs.
void Modelo::Habcasilla(int casilla) {
  Evento evento(*this);
  Caja& c = CajaParaCambiar(casilla);
  c.enabled = true;
  c.fondo = Fondo::Blanco;
  c.locked = false;
}

// The outer event joins the clearing and the three property changes into one batch.
void Modelo::Descasilla(int casilla) {
  Evento evento(*this);
  // Clearing comes first, so its Change hook still sees the box with its former properties.
  // Whatever the hook does to them is overwritten below, and the box ends disabled.
  SetTexto(casilla, "");
  Caja& c = CajaParaCambiar(casilla);
  c.enabled = false;
  c.fondo = Fondo::Boton;
  c.locked = true;
}

// ---- Declared controls ----

const Modelo::EstadoControl& Modelo::EstadoDe(Control c, TipoControl tipo) const {
  DefDe(c, tipo);
  return controles_[Posicion(c)];
}

// The kind is checked before anything is recorded, so a wrong call leaves no trace in the saved
// originals.
Modelo::EstadoControl& Modelo::EstadoParaCambiar(Control c, TipoControl tipo) {
  DefDe(c, tipo);
  return EstadoParaCambiar(c);
}

const Modelo::EstadoControl& Modelo::EstadoDe(Control c) const {
  DefDe(c);
  return controles_[Posicion(c)];
}

// The way to write a control's state: open an event first, then take the reference, then change
// it.
Modelo::EstadoControl& Modelo::EstadoParaCambiar(Control c) {
  DefDe(c);
  const std::size_t slot = Posicion(c);
  // Copies the whole state, including texts and items, but only at the first change of that
  // control in the current generation.
  if (rastreo_) controlesAntes_.Guarda(slot, controles_[slot], generacion_);
  return controles_[slot];
}

// Shared by the setters of the per-element flags. The caller passes an element already checked by
// Unico or Elemento, since it is used here unchecked.
template <typename T>
void Modelo::SetElemento(Control c, std::vector<T> EstadoControl::*campo, std::size_t elemento, T valor) {
  // Compares through the read-only access, so a setter that changes nothing neither opens an event
  // nor copies the state.
  if ((EstadoDe(c).*campo)[elemento] == valor) return;
  Evento evento(*this);
  (EstadoParaCambiar(c).*campo)[elemento] = std::move(valor);
}

// The stored flag means disabled, hence the comparison with 0. For an array this form throws, and
// the one with an index must be used.
bool Modelo::Enabled(Control c) const { return EstadoDe(c).apagado[Unico(DefDe(c))] == 0; }
bool Modelo::Enabled(Control c, int indice) const { return EstadoDe(c).apagado[Elemento(DefDe(c), indice)] == 0; }
void Modelo::SetEnabled(Control c, bool on) {
  // The type is given explicitly because the vector would deduce std::uint8_t and the 0 or 1 would
  // deduce int, and the call would not compile. Note the inversion: on stores 0.
  SetElemento<std::uint8_t>(c, &EstadoControl::apagado, Unico(DefDe(c)), on ? 0 : 1);
}
void Modelo::SetEnabled(Control c, int indice, bool on) {
  SetElemento<std::uint8_t>(c, &EstadoControl::apagado, Elemento(DefDe(c), indice), on ? 0 : 1);
}

bool Modelo::Visible(Control c) const { return EstadoDe(c).oculto[Unico(DefDe(c))] == 0; }
bool Modelo::Visible(Control c, int indice) const { return EstadoDe(c).oculto[Elemento(DefDe(c), indice)] == 0; }
void Modelo::SetVisible(Control c, bool on) {
  SetElemento<std::uint8_t>(c, &EstadoControl::oculto, Unico(DefDe(c)), on ? 0 : 1);
}
void Modelo::SetVisible(Control c, int indice, bool on) {
  SetElemento<std::uint8_t>(c, &EstadoControl::oculto, Elemento(DefDe(c), indice), on ? 0 : 1);
}

namespace {
// Only these three kinds have a colour to set through a Control; the numbered boxes keep theirs in
// Caja.
const DefControl& DefConFondo(Control c) {
  const DefControl& d = DefDe(c);
  if (d.tipo != TipoControl::Texto && d.tipo != TipoControl::Fecha && d.tipo != TipoControl::Combo)
    throw std::invalid_argument(std::string(d.nombre) + " has no background of its own");
  return d;
}
// Throws before `textos` is indexed, which matters because that vector is empty for kinds without
// text.
const DefControl& DefConTexto(Control c) {
  const DefControl& d = DefDe(c);
  if (!TieneTexto(d.tipo)) throw std::invalid_argument(std::string(d.nombre) + " is not a text box, date or label");
  return d;
}
}  // namespace

Fondo Modelo::FondoDe(Control c) const {
  DefConFondo(c);
  return controles_[Posicion(c)].fondo;
}

// FondoDe has already checked the kind, so the write below can use the access without a kind.
void Modelo::SetFondo(Control c, Fondo fondo) {
  if (FondoDe(c) == fondo) return;
  Evento evento(*this);
  EstadoParaCambiar(c).fondo = fondo;
}

const std::string& Modelo::TextoControl(Control c) const {
  const DefControl& d = DefConTexto(c);
  return controles_[Posicion(c)].textos[Unico(d)];
}

const std::string& Modelo::TextoControl(Control c, int indice) const {
  const DefControl& d = DefConTexto(c);
  return controles_[Posicion(c)].textos[Elemento(d, indice)];
}

void Modelo::SetTextoControl(Control c, std::string texto) {
  const DefControl& d = DefConTexto(c);
  // Turns the single control into its declared first index, so the other overload does all the
  // work. Unico adds 0, and is there to throw for an array.
  SetTextoControl(c, d.primero + static_cast<int>(Unico(d)), std::move(texto));
}

void Modelo::SetTextoControl(Control c, int indice, std::string texto) {
  const DefControl& d = DefConTexto(c);
  const std::size_t e = Elemento(d, indice);
  // Index and kind are checked by now, so the element can be read directly.
  if (controles_[Posicion(c)].textos[e] == texto) return;
  Evento evento(*this);
  EstadoParaCambiar(c).textos[e] = std::move(texto);
  // A label cannot be typed in and calls no hook, though its change still reaches the observers.
  // Note that the hook gets the declared index, not the element.
  if (TextoChange && d.tipo != TipoControl::Etiqueta) TextoChange(c, indice);
}

int Modelo::Opcion(Control arreglo) const { return EstadoDe(arreglo, TipoControl::Opciones).valor; }

bool Modelo::OpcionSel(Control arreglo, int indice) const {
  CompruebaIndice(DefDe(arreglo, TipoControl::Opciones), indice);
  return controles_[Posicion(arreglo)].valor == indice;
}

// One number holds the whole array's selection, so choosing an index releases the previous one by
// itself.
void Modelo::SeleccionaOpcion(Control arreglo, int indice) {
  CompruebaIndice(DefDe(arreglo, TipoControl::Opciones), indice);
  Evento evento(*this);
  // Only the write depends on a change. The hook below runs even when the option was already
  // selected, so a caller can use this to run the option's action again.
  if (controles_[Posicion(arreglo)].valor != indice) EstadoParaCambiar(arreglo, TipoControl::Opciones).valor = indice;
  if (OptionClick) OptionClick(arreglo, indice);
}

// Leaves -1, meaning that no option is selected, and calls no OptionClick.
void Modelo::QuitaOpcion(Control arreglo) {
  if (EstadoDe(arreglo, TipoControl::Opciones).valor == -1) return;
  Evento evento(*this);
  EstadoParaCambiar(arreglo, TipoControl::Opciones).valor = -1;
}

// Reads element 0, which answers for the control only when it is a single check box; more than one
// needs the index.
int Modelo::Check(Control c) const {
  const DefControl& d = DefDe(c, TipoControl::Check);
  if (d.cuantos != 1)
    throw std::invalid_argument(std::string(d.nombre) + " is an array of check boxes: give the index");
  return controles_[Posicion(c)].checks[0];
}

int Modelo::Check(Control c, int indice) const {
  const DefControl& d = DefDe(c, TipoControl::Check);
  return controles_[Posicion(c)].checks[Elemento(d, indice)];
}

void Modelo::SetCheck(Control c, int valor) {
  // Called for its checks alone: it throws for another kind or for several check boxes, and its
  // result is dropped.
  Check(c);  // a single check box
  SetCheck(c, Def(c).primero, valor);
}

void Modelo::SetCheck(Control c, int indice, int valor) {
  // This read also validates kind and index, which is why the subtraction below needs no check of
  // its own.
  if (Check(c, indice) == valor) return;
  Evento evento(*this);
  EstadoParaCambiar(c, TipoControl::Check).checks[static_cast<std::size_t>(indice - Def(c).primero)] = valor;
  if (CheckClick) CheckClick(c, indice);
}

// Adds the kind check to the general Visible, which in turn refuses an array of frames without an
// index.
bool Modelo::FrameVisible(Control marco) const {
  DefDe(marco, TipoControl::Marco);
  return Visible(marco);
}

bool Modelo::FrameVisible(Control marco, int indice) const {
  DefDe(marco, TipoControl::Marco);
  return Visible(marco, indice);
}

void Modelo::SetFrameVisible(Control marco, bool on) {
  DefDe(marco, TipoControl::Marco);
  SetVisible(marco, on);
}

void Modelo::SetFrameVisible(Control marco, int indice, bool on) {
  DefDe(marco, TipoControl::Marco);
  SetVisible(marco, indice, on);
}

// Pages use the same hidden flags as the elements of an array, one for each page. ArmaLote reports
// them as bits instead of as the control's visibility.
bool Modelo::TabVisible(Control pestanas, int tab) const {
  DefDe(pestanas, TipoControl::Pestanas);
  return Visible(pestanas, tab);
}

void Modelo::SetTabVisible(Control pestanas, int tab, bool on) {
  DefDe(pestanas, TipoControl::Pestanas);
  SetVisible(pestanas, tab, on);
}

int Modelo::Tab(Control pestanas) const { return EstadoDe(pestanas, TipoControl::Pestanas).valor; }

// The hook runs only when the page really changes, unlike those of SeleccionaOpcion and
// SetComboListIndex.
void Modelo::SetTab(Control pestanas, int tab) {
  CompruebaIndice(DefDe(pestanas, TipoControl::Pestanas), tab);
  if (Tab(pestanas) == tab) return;
  Evento evento(*this);
  EstadoParaCambiar(pestanas, TipoControl::Pestanas).valor = tab;
  if (TabClick) TabClick(pestanas);
}

const std::vector<std::string>& Modelo::ComboItems(Control combo) const {
  return EstadoDe(combo, TipoControl::Combo).items;
}

// A new list drops the selection and the text, even if the old text is among the new items; a
// caller that wants it back must set it again. No hook is called.
void Modelo::SetComboItems(Control combo, std::vector<std::string> items) {
  const EstadoControl& e = EstadoDe(combo, TipoControl::Combo);
  // Nothing to do only if the items match and nothing is selected or typed. The same items with a
  // selection still go on, to clear it.
  if (e.items == items && e.valor == -1 && e.textos[0].empty()) return;
  Evento evento(*this);
  EstadoControl& cambia = EstadoParaCambiar(combo);
  cambia.items = std::move(items);
  cambia.valor = -1;
  cambia.textos[0].clear();
}

int Modelo::ComboListIndex(Control combo) const { return EstadoDe(combo, TipoControl::Combo).valor; }

void Modelo::SetComboListIndex(Control combo, int indice) {
  const EstadoControl& e = EstadoDe(combo, TipoControl::Combo);
  // -1 is valid and means no selection, so an empty list accepts -1 and nothing else.
  if (indice < -1 || indice >= static_cast<int>(e.items.size()))
    throw std::out_of_range(std::string(Def(combo).nombre) + " has no item " + std::to_string(indice));
  Evento evento(*this);
  // The text always follows the position: the item's own text, or empty for -1.
  const std::string texto = indice < 0 ? std::string() : e.items[static_cast<std::size_t>(indice)];
  if (e.valor != indice || e.textos[0] != texto) {
    EstadoControl& cambia = EstadoParaCambiar(combo);
    cambia.valor = indice;
    cambia.textos[0] = texto;
  }
  // Called even when the selection was already this one, and for -1 too; the write above is what
  // depends on a change.
  if (ComboClick) ComboClick(combo);
}

const std::string& Modelo::ComboTexto(Control combo) const { return EstadoDe(combo, TipoControl::Combo).textos[0]; }

void Modelo::SetComboTexto(Control combo, std::string texto) {
  const EstadoControl& e = EstadoDe(combo, TipoControl::Combo);
  // The position is found from the text by exact match, and repeated items give the first. With
  // items "A", "B", the text "B" gives 1 and "b" gives -1, while the text is kept in both cases.
  const auto it = std::find(e.items.begin(), e.items.end(), texto);
  const int indice = it == e.items.end() ? -1 : static_cast<int>(it - e.items.begin());
  // Both are compared, as the text can match while the position does not.
  if (e.textos[0] == texto && e.valor == indice) return;
  Evento evento(*this);
  EstadoControl& cambia = EstadoParaCambiar(combo);
  cambia.textos[0] = std::move(texto);
  cambia.valor = indice;
}

// Differs from SetComboTexto in calling TextoChange, for text edited in the combo. The outer event
// is needed so that what the hook writes shares the batch with the text itself.
void Modelo::EditaComboTexto(Control combo, std::string texto) {
  if (ComboTexto(combo) == texto) return;
  Evento evento(*this);
  SetComboTexto(combo, std::move(texto));
  if (TextoChange) TextoChange(combo, 0);
}

// ---- Answer fields ----

const std::string& Modelo::Respuesta(int casilla) const { return respuestas_[SlotRespuesta(casilla)]; }

// Answers have no hook; observers alone hear of the change. The original is saved before the
// write, as for boxes and controls.
void Modelo::SetRespuesta(int casilla, std::string valor) {
  const std::size_t slot = SlotRespuesta(casilla);
  if (respuestas_[slot] == valor) return;
  Evento evento(*this);
  if (rastreo_) respuestasAntes_.Guarda(slot, respuestas_[slot], generacion_);
  respuestas_[slot] = std::move(valor);
}

// ---- Observers ----

template <typename T>
void Modelo::Originales<T>::Prepara(std::size_t n) {
  // Mark 0 means never recorded, so a generation must not be 0. The saved values mean nothing
  // until their slot is marked.
  antes.resize(n);
  marca.assign(n, 0);
}

template <typename T>
void Modelo::Originales<T>::Guarda(std::size_t slot, const T& valor, std::uint32_t generacion) {
  // Only the first value of a generation is kept. A box that goes from "5" to "7" and back to "5"
  // keeps "5" as its original, and ArmaLote then finds no difference.
  if (marca[slot] == generacion) return;
  marca[slot] = generacion;
  antes[slot] = valor;
  // The list of touched slots lets ArmaLote visit only these, not the whole model.
  tocados.push_back(static_cast<std::uint16_t>(slot));
}

int Modelo::Suscribe(Observador observador) {
  // Only the first observer needs this: with others present, the members were already being
  // compared and the writes tracked.
  if (observadores_.empty() && nuevos_.empty()) {
    // Without this refresh, the first batch would report member changes made before anyone was
    // listening.
    miembrosVistos_ = MiembrosActuales();
    // Inside an event: what changes from now on is what the new observer has not read.
    if (profundidad_ > 0) rastreo_ = true;
  }
  // While a batch is handed over the list does not move: a new observer waits beside it.
  (entregando_ ? nuevos_ : observadores_).push_back({siguienteNumero_, std::move(observador)});
  // Numbers only grow, so one that was cancelled does not soon name another observer. The caller
  // keeps it for Desuscribe.
  return siguienteNumero_++;
}

// An unknown number is ignored. Both lists are searched, as an observer may cancel one that was
// added during the same delivery.
void Modelo::Desuscribe(int numero) {
  for (auto* lista : {&observadores_, &nuevos_}) {
    for (auto it = lista->begin(); it != lista->end(); ++it) {
      if (it->numero != numero) continue;
      // While a batch is handed over the observer may be running: it leaves the list afterwards.
      if (entregando_) it->activo = false;
      else lista->erase(it);
      // Must leave at once: after the erase the iterator is no longer valid.
      return;
    }
  }
}

// Remembers how many exceptions were in flight at the start. The destructor compares against this,
// so an event opened during another exception's unwinding still counts as ended normally.
Modelo::Evento::Evento(Modelo& m) : m_(m), excepciones_(std::uncaught_exceptions()) {
  // Only the outermost event counts and starts tracking; inner ones just add to the depth.
  if (m_.profundidad_++ == 0) {
    ++m_.eventosEmpezados_;
    m_.Empieza();
  }
}

// Delivery happens in this destructor and an observer may throw. Destructors are noexcept by
// default, so without noexcept(false) such an exception would end the program.
Modelo::Evento::~Evento() noexcept(false) {
  // The depth drops to 0 before Termina, so a write made by an observer opens an outermost event
  // of its own.
  if (--m_.profundidad_ == 0) m_.Termina(std::uncaught_exceptions() > excepciones_);
}

// Turns tracking on but never off, so what an event ended by an exception left recorded is kept.
void Modelo::Empieza() {
  if (!observadores_.empty()) rastreo_ = true;
}

void Modelo::Termina(bool porExcepcion) {
  // An event ended by an exception keeps what it recorded for the next event's batch.
  if (!rastreo_ || porExcepcion) return;
  // Also resets the tracking, so it must run even when it turns out that nothing differs.
  Lote lote = ArmaLote();
  if (!lote.Vacio()) Entrega(std::move(lote));
}

// The bit of Miembro for each field of Miembros: the focus is its last two fields.
std::uint32_t Modelo::MiembrosCambiados() const {
  // Ties the tuple to the bits: there is one field more than bits because two fields share the
  // last bit. A field added without its bit fails to compile.
  static_assert(std::tuple_size_v<Miembros> == kNumMiembros + 1);
  // These members are not recorded on writing; a snapshot is compared with the last one seen when
  // the event ends.
  const auto actuales = MiembrosActuales();
  // Caps the position at the last bit. If kNumMiembros were 4, fields 0 to 4 would map to bits 0,
  // 1, 2, 3 and 3.
  const auto bit = [](std::size_t campo) { return 1u << std::min<std::size_t>(campo, kNumMiembros - 1); };
  // A tuple can be indexed only by constants, so the index sequence expands into one comparison
  // for each field, joined with a bitwise or.
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return ((std::get<I>(miembrosVistos_) != std::get<I>(actuales) ? bit(I) : 0u) | ...);
  }(std::make_index_sequence<std::tuple_size_v<Miembros>>{});
}

// Builds the batch from net differences and leaves the tracking ready for the next event. The
// comparing must be over before the generation moves on.
Lote Modelo::ArmaLote() {
  Lote lote;
  // Slots are recorded in the order of writing. Sorting them lists the boxes by ascending number,
  // since slots follow that order.
  std::sort(cajasAntes_.tocados.begin(), cajasAntes_.tocados.end());
  const auto& numeros = CasillasTxtValor();
  for (std::uint16_t slot : cajasAntes_.tocados) {
    const Caja& a = cajasAntes_.antes[slot];
    const Caja& b = cajas_[slot];
    // Touched does not mean changed: a value that was set and then restored is dropped here.
    if (a == b) continue;
    lote.casillas.push_back({numeros[slot], a.texto != b.texto, a.enabled != b.enabled, a.locked != b.locked,
                             a.visible != b.visible, a.fondo != b.fondo, a.maxLength != b.maxLength});
  }
  std::sort(controlesAntes_.tocados.begin(), controlesAntes_.tocados.end());
  for (std::uint16_t slot : controlesAntes_.tocados) {
    const EstadoControl& a = controlesAntes_.antes[slot];
    const EstadoControl& b = controles_[slot];
    if (a == b) continue;
    // For tab controls the hidden flags belong to pages, so they fill `tabs` and the visibility
    // flag stays false.
    const bool pestanas = kControles[slot].tipo == TipoControl::Pestanas;
    // One bit for each page whose visibility changed: pages 0 and 2 give 1 | 4 = 5. The mask has
    // 32 bits, which limits a tab control to 32 pages.
    std::uint32_t tabs = 0;
    if (pestanas)
      for (std::size_t t = 0; t < a.oculto.size(); ++t)
        if (a.oculto[t] != b.oculto[t]) tabs |= 1u << t;
    lote.controles.push_back({kControles[slot].id, a.valor != b.valor || a.checks != b.checks,
                              !pestanas && a.oculto != b.oculto, tabs, a.textos != b.textos, a.apagado != b.apagado,
                              a.fondo != b.fondo, a.items != b.items});
  }
  std::sort(respuestasAntes_.tocados.begin(), respuestasAntes_.tocados.end());
  for (std::uint16_t slot : respuestasAntes_.tocados)
    if (respuestasAntes_.antes[slot] != respuestas_[slot]) lote.respuestas.push_back(CasillasRespuesta()[slot]);
  lote.miembros = MiembrosCambiados();
  // Moves the snapshot forward, or the same change would be reported in each later batch.
  if (lote.miembros != 0) miembrosVistos_ = MiembrosActuales();

  // Only the lists of slots are emptied. The saved values and marks may stay, because the new
  // generation below makes the marks out of date without walking them.
  cajasAntes_.tocados.clear();
  controlesAntes_.tocados.clear();
  respuestasAntes_.tocados.clear();
  if (++generacion_ == 0) {  // the marks start again after 2^32 events
    for (auto* marca : {&cajasAntes_.marca, &controlesAntes_.marca, &respuestasAntes_.marca})
      std::fill(marca->begin(), marca->end(), 0);
    // Skips 0, the value of a cleared mark; with generation 0, Guarda would take each slot as
    // already recorded.
    generacion_ = 1;
  }
  // Recording stops until the next outermost event turns it on again in Empieza.
  rastreo_ = false;
  return lote;
}

// Delivers batches in the order they were made, even when observers cause new ones: those join the
// queue instead of being delivered from within.
void Modelo::Entrega(Lote lote) {
  pendientes_.push_back(std::move(lote));
  if (entregando_) return;  // an observer wrote to the model: its batch follows this one
  entregando_ = true;
  // Its destructor restores the lists on return and also when an observer throws. In that case the
  // batches still waiting are discarded, and later events can deliver again.
  struct Cierre {
    Modelo& m;
    ~Cierre() {
      m.entregando_ = false;
      m.pendientes_.clear();
      std::erase_if(m.observadores_, [](const Suscripcion& s) { return !s.activo; });
      for (Suscripcion& s : m.nuevos_)
        if (s.activo) m.observadores_.push_back(std::move(s));
      m.nuevos_.clear();
    }
  } cierre{*this};
  // Goes by index and reads the size each time: an observer's write appends to this vector, which
  // would invalidate iterators.
  for (std::size_t i = 0; i < pendientes_.size(); ++i) {
    // Moved into a local because a reference into the vector would dangle if it grew during the
    // calls below. Observers cancelled meanwhile are skipped, and new ones wait for a later
    // delivery.
    const Lote actual = std::move(pendientes_[i]);  // the list grows while observers write
    for (const Suscripcion& s : observadores_)
      if (s.activo) s.observador(actual);
  }
}

// With iAccion at 0 the number is the first 11 characters of the combo's text, so a description
// after it is ignored; otherwise the text box is used uncut. Trimming comes after the cut, so a
// shorter number followed by spaces loses them.
std::string RucEnPantalla(const Modelo& m) {
  return vb::Trim(m.iAccion == 0 ? vb::Left(m.ComboTexto(Control::CmbRuc), 11) : m.TextoControl(Control::txtNumRUC));
}

}  // namespace declaracion
