// A window whose shape depends on a member the dispatcher sets after creating it (the box it
// serves): the members are kept as they come, and when the window is shown the descriptor they
// call for is chosen and its window built, given the members and shown. Afterwards the members
// are read from that window.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "entorno.h"
#include "mod_objetos.h"

namespace anexos {

using MiembrosDados = std::map<std::string, ModObjetos::Miembro, std::less<>>;

class VentanaVariante : public ModObjetos::Ventana {
 public:
  using Elige = std::function<std::unique_ptr<ModObjetos::Ventana>(const MiembrosDados&, const Entorno&)>;
  VentanaVariante(Elige elige, Entorno entorno) : elige_(std::move(elige)), entorno_(std::move(entorno)) {}

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  // The window built for the members given (after MuestraModal), or none.
  ModObjetos::Ventana* Elegida() const { return ventana_.get(); }

 private:
  Elige elige_;
  Entorno entorno_;
  MiembrosDados miembros_;
  std::unique_ptr<ModObjetos::Ventana> ventana_;
};

// The windows chosen by their box. The norm-based credits list (key "frmAnexo136").
std::unique_ptr<ModObjetos::Ventana> ListaCreditosElegida(const MiembrosDados& m, const Entorno& e);
// The norm-based credit entry (key "frmDetalleCredReinversIng").
std::unique_ptr<ModObjetos::Ventana> EntradaCreditosElegida(const MiembrosDados& m, const Entorno& e);

}  // namespace anexos
