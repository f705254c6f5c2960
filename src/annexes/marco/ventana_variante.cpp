/*
 * Holds the members in a map until MuestraModal picks the window, then forwards SetMiembro and Lee
 * to it; before that, reading a name not yet set raises error 438.
 */
#include "ventana_variante.h"


namespace anexos {

void VentanaVariante::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  if (ventana_) return ventana_->SetMiembro(nombre, valor);
  miembros_[std::string(nombre)] = valor;
}

void VentanaVariante::MuestraModal() {
  ventana_ = elige_(miembros_, entorno_);
  // The kept members go in first, because the window is shown modally.
  for (const auto& [nombre, valor] : miembros_) ventana_->SetMiembro(nombre, valor);
  ventana_->MuestraModal();
}

ModObjetos::Miembro VentanaVariante::Lee(std::string_view nombre) const {
  if (ventana_) return ventana_->Lee(nombre);
  const auto it = miembros_.find(nombre);
  if (it == miembros_.end()) throw ModObjetos::Error(438, "El objeto no admite esta propiedad o método: " + std::string(nombre));
  return it->second;
}

}  // namespace anexos
