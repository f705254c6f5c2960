/*
 * Holds the form's state in maps and tells a controller about two kinds of change: a box text that
 * differs and an option being selected. The boxes are a fixed set created by the constructor, and
 * asking for another number throws. The other controls and the answers get an entry when first
 * written, and reading one that was never written gives a default without storing it. Handlers run
 * inside the writing call, so by the time it returns other boxes may have changed too.
 */
#include "modelo.h"

#include <algorithm>
#include <stdexcept>

#include "vb.h"

namespace declaracion {
namespace {

// A list written as ranges: {100, 101}, {105, 108} ...; a single box is {n, n}.
std::vector<int> Expande(std::initializer_list<std::pair<int, int>> rangos) {
  // Both ends are included and the order of the ranges is kept: {105, 108} gives 105, 106, 107,
  // 108.
  std::vector<int> out;
  for (const auto& [desde, hasta] : rangos)
    for (int n = desde; n <= hasta; ++n) out.push_back(n);
  return out;
}

// The getters return references, so a missing entry needs an empty string that outlives the call.
const std::string kVacio;

}  // namespace

const std::vector<int>& Modelo::vCasillas() {
  // The order is deliberately not ascending near the end (876, 877, 610, 481 ...); sorting this
  // list would change the order in which the save walks the boxes.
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

const std::vector<int>& Modelo::CasillasTxtValor() {
  static const std::vector<int> kTodas = [] {
    // Works on a copy, so the save order stays untouched; the 13 extra boxes bring 207 to 220. The
    // sort is what lets EsTxtValor use a binary search.
    std::vector<int> v = vCasillas();
    for (int n : {1, 2, 3, 4, 5, 6, 12, 245, 249, 264, 854, 856, 858}) v.push_back(n);
    std::sort(v.begin(), v.end());
    return v;
  }();
  return kTodas;
}

bool Modelo::EsTxtValor(int casilla) {
  const auto& v = CasillasTxtValor();
  return std::binary_search(v.begin(), v.end(), casilla);
}

Modelo::Modelo() {
  for (int n : CasillasTxtValor()) cajas_.emplace(n, Caja{});
}

Caja& Modelo::CajaDe(int casilla) {
  const auto it = cajas_.find(casilla);
  if (it == cajas_.end()) throw std::out_of_range("TxtValor(" + std::to_string(casilla) + ") does not exist");
  return it->second;
}

// The cast only shares the lookup, which changes nothing in the map.
const Caja& Modelo::CajaDe(int casilla) const { return const_cast<Modelo*>(this)->CajaDe(casilla); }

const std::string& Modelo::Texto(int casilla) const { return CajaDe(casilla).texto; }

// The new text is stored before the handler is called, so whatever it recalculates already reads
// the new value. The handler may write further boxes, which nests more calls here.
void Modelo::SetTexto(int casilla, std::string texto) {
  Caja& c = CajaDe(casilla);
  if (c.texto == texto) return;
  c.texto = std::move(texto);
  if (Change) Change(casilla);
}

const Caja& Modelo::TxtValor(int casilla) const { return CajaDe(casilla); }
void Modelo::SetEnabled(int casilla, bool on) { CajaDe(casilla).enabled = on; }
void Modelo::SetLocked(int casilla, bool on) { CajaDe(casilla).locked = on; }
void Modelo::SetFondo(int casilla, Fondo fondo) { CajaDe(casilla).fondo = fondo; }
void Modelo::SetMaxLength(int casilla, int largo) { CajaDe(casilla).maxLength = largo; }
void Modelo::SetVisible(int casilla, bool on) { CajaDe(casilla).visible = on; }

double Modelo::V(int casilla) const {
  // The pattern has no decimals, so the rounding happens in the text and the result is read back:
  // "1,234.5" becomes "1235", then 1235. Where ToNumber finds no number the amount is 0.
  const std::string redondeado = vb::Format(std::string_view(Texto(casilla)), "###########0");
  return vb::ToNumber(redondeado).value_or(0);
}

// Not interchangeable with V: Val stops at the comma, so "1,234.5" gives 1 here.
double Modelo::L(int casilla) const { return vb::Val(Texto(casilla)); }

void Modelo::Habcasilla(int casilla) {
  Caja& c = CajaDe(casilla);
  c.enabled = true;
  c.fondo = Fondo::Blanco;
  c.locked = false;
}

// Clearing through SetTexto lets the boxes that depend on this one recalculate, unless it was
// empty already. The state is set after that cascade, so the box ends disabled and locked even if
// a handler enabled it meanwhile.
void Modelo::Descasilla(int casilla) {
  SetTexto(casilla, "");
  Caja& c = CajaDe(casilla);
  c.enabled = false;
  c.fondo = Fondo::Boton;
  c.locked = true;
}

const std::string& Modelo::TextoControl(std::string_view nombre) const {
  const auto it = textos_.find(nombre);
  return it == textos_.end() ? kVacio : it->second;
}

void Modelo::SetTextoControl(std::string_view nombre, std::string texto) {
  textos_[std::string(nombre)] = std::move(texto);
}

int Modelo::Opcion(std::string_view arreglo) const {
  const auto it = opciones_.find(arreglo);
  return it == opciones_.end() ? -1 : it->second;
}

// Unlike SetTexto, this raises the event even when the same index is selected again. The index is
// stored first, so the handler sees the new selection.
void Modelo::SeleccionaOpcion(std::string_view arreglo, int indice) {
  opciones_[std::string(arreglo)] = indice;
  if (OptionClick) OptionClick(arreglo, indice);
}

void Modelo::QuitaOpcion(std::string_view arreglo) { opciones_[std::string(arreglo)] = -1; }

int Modelo::Check(std::string_view nombre) const {
  const auto it = checks_.find(nombre);
  return it == checks_.end() ? 0 : it->second;
}

void Modelo::SetCheck(std::string_view nombre, int valor) { checks_[std::string(nombre)] = valor; }

bool Modelo::FrameVisible(std::string_view nombre) const {
  const auto it = frames_.find(nombre);
  return it == frames_.end() ? true : it->second;
}

void Modelo::SetFrameVisible(std::string_view nombre, bool on) { frames_[std::string(nombre)] = on; }

// Visible unless hidden explicitly: hiding tab 2 of a control leaves its other tabs without an
// entry, and they still count as shown.
bool Modelo::TabVisible(std::string_view control, int tab) const {
  const auto it = tabsVisibles_.find(control);
  if (it == tabsVisibles_.end()) return true;
  const auto t = it->second.find(tab);
  return t == it->second.end() ? true : t->second;
}

void Modelo::SetTabVisible(std::string_view control, int tab, bool on) {
  tabsVisibles_[std::string(control)][tab] = on;
}

int Modelo::Tab(std::string_view control) const {
  const auto it = tabs_.find(control);
  return it == tabs_.end() ? 0 : it->second;
}

void Modelo::SetTab(std::string_view control, int tab) { tabs_[std::string(control)] = tab; }

const std::string& Modelo::ComboTexto(std::string_view nombre) const {
  const auto it = combos_.find(nombre);
  return it == combos_.end() ? kVacio : it->second;
}

void Modelo::SetComboTexto(std::string_view nombre, std::string texto) { combos_[std::string(nombre)] = std::move(texto); }

const std::string& Modelo::Respuesta(int casilla) const {
  const auto it = respuestas_.find(casilla);
  return it == respuestas_.end() ? kVacio : it->second;
}

// Answers are not tied to the box set: any number is accepted, such as 803, which is no TxtValor
// box.
void Modelo::SetRespuesta(int casilla, std::string valor) { respuestas_[casilla] = std::move(valor); }

}  // namespace declaracion
