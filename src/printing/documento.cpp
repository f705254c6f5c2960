/*
 * Builds the page model as two parallel records and derives the screen's pages from them. Agrega
 * stores an item under its page and a step in the sequence that points at it. PaginasEnPantalla
 * picks the shown pages from the page map, then replays the sequence to find their backgrounds.
 */
#include "documento.h"

#include <set>
#include <utility>

namespace printing {

void Documento::Agrega(std::int16_t pagina, Elemento elemento) {
  auto& lista = paginas_[pagina];
  // The step takes the list's size before the push, which is the new item's index: De finds it
  // there.
  secuencia_.push_back({Paso::Tipo::Elemento, pagina, static_cast<std::uint32_t>(lista.size())});
  lista.push_back(std::move(elemento));
  ++elementos_;
}

std::vector<PaginaPantalla> PaginasEnPantalla(const Documento& documento, const std::optional<Rango>& rango) {
  const auto dentro = [&](std::int16_t p) { return p >= 0 && (!rango || rango->Contiene(p)); };
  std::set<std::int16_t> mostradas;
  if (!rango || rango->desde <= 1) mostradas.insert(0);
  for (const auto& [pagina, elementos] : documento.PorPagina())
    if (dentro(pagina)) mostradas.insert(pagina);

  std::vector<PaginaPantalla> paginas;
  if (mostradas.empty()) {
    paginas.push_back({-1, kColorPagina, nullptr});
    mostradas.insert(-1);
  }
  for (std::int16_t p : mostradas) {
    const auto it = documento.PorPagina().find(p);
    if (p >= 0) paginas.push_back({p, kColorPagina, it == documento.PorPagina().end() ? nullptr : &it->second});
  }
  // The colour of the first page follows every tag; a later page copies it when its first
  // item is met.
  std::uint32_t primera = kColorPagina;
  std::map<std::int16_t, std::uint32_t> propias;
  for (const Paso& paso : documento.Secuencia()) {
    if (paso.tipo == Paso::Tipo::Color) primera = paso.valor;
    else if (paso.tipo == Paso::Tipo::Elemento && dentro(paso.pagina) && paso.pagina != paginas.front().pagina)
      propias.try_emplace(paso.pagina, primera);
  }
  paginas.front().fondo = primera;
  // The lookup cannot fail: a page after the first is shown only because it has items, and its
  // first item recorded a colour above.
  for (std::size_t i = 1; i < paginas.size(); ++i) paginas[i].fondo = propias.at(paginas[i].pagina);
  return paginas;
}

}  // namespace printing
