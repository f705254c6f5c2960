/*
 * Turns a window's contract into typed storage: each assignment gets a map entry whose default
 * value fixes its type, and pointers to those entries are then published as members.
 */
#include "miembros_contrato.h"

#include <stdexcept>

namespace anexos {

const ModObjetos::Contrato& ContratoDe(std::string_view clave) {
  for (const ModObjetos::Contrato& c : ModObjetos::ContratoDetalle()) {
    if (c.clave == clave) return c;
  }
  throw std::logic_error("the detail contract has no key " + std::string(clave));
}

ModObjetos::Miembro TipoDe(ModObjetos::Fuente f) {
  using enum ModObjetos::Fuente;
  switch (f) {
    case Accion:
    case TotalEntero16: return std::int16_t{0};
    case AccionByte: return std::uint8_t{0};
    case Historico:
    case EsUno:
    case Booleano: return false;
    case Numero: return 0.0;
    case Ruc:
    case Correl:
    case Total:
    case Casilla:
    case TotalFormato:
    case Texto:
    case Entrega: break;
  }
  return std::string();
}

void ExponeContrato(const ModObjetos::Terminos& contrato, std::string_view resultado,
                    std::map<std::string, ModObjetos::Miembro, std::less<>>& valores,
                    ModObjetos::MiembrosPublicos& miembros, std::span<const ModObjetos::Asignacion> propios) {
  for (const ModObjetos::Asignacion& a : contrato.miembros) valores[std::string(a.miembro)] = TipoDe(a.fuente);
  // Written after the contract's own, so a field declared under the same name settles the type;
  // the result, written last, is a string whatever was there.
  for (const ModObjetos::Asignacion& a : propios) valores[std::string(a.miembro)] = TipoDe(a.fuente);
  if (!resultado.empty()) valores[std::string(resultado)] = std::string();
  for (auto& [nombre, valor] : valores) {
    // What is exposed is the address of the value inside the map's variant, so no entry may be
    // erased or given another type afterwards.
    std::visit([&, n = nombre](auto& v) { miembros.Expone(n, &v); }, valor);
  }
}

}  // namespace anexos
