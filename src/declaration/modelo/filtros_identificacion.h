// The single text boxes of the declaration form outside TxtValor (the taxpayer's e-mail and
// telephone, the names of the legal representative and of the accountant, the public-registry
// entry, the Amazon fixed assets, the order number of a sent copy, the taxpayer number and the
// location code): which keys each takes, its length, whether pasting into it is blocked and
// whether typing in it marks the declaration modified. The window looks a box up by its
// objectName (and element) and routes its keys here. Keys are Windows-1252 codes; a refused
// key becomes 0 and is dropped without a message.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "modelo.h"

namespace declaracion {

enum class FiltroTexto : std::uint8_t {
  Ninguno,   // no key handler
  Digitos,   // "0" to "9" and Backspace
  Nombre,    // upper-cased by the utility; letters, digits, Ñ, blank, Backspace
  Registro,  // upper-cased by the utility; letters, digits, "-", Backspace
  Correo,    // an e-mail address: no blank, one "@"
  Numerico,  // the utility's number filter without decimals
};

struct CajaIdentificacion {
  std::string_view nombre;  // objectName
  int indice = -1;          // the element of an array, -1 for a single box
  FiltroTexto filtro = FiltroTexto::Ninguno;
  int largo = 0;            // MaxLength
  bool sinPegar = false;    // nothing can be pasted into it
  bool marcaModificado = false;  // a key typed in it marks the declaration modified
};

// Every such box, in the order of the form's tabs.
std::span<const CajaIdentificacion> CajasIdentificacion();
// The box of that objectName and element, or nullptr.
const CajaIdentificacion* BuscaCajaIdentificacion(std::string_view nombre, int indice = -1);

// The key kept by the box's filter, or 0; `texto` is the box's text before the key.
int FiltraTeclaIdentificacion(const CajaIdentificacion& caja, int tecla, std::string_view texto);

// A keystroke in the box: Enter moves on (`enterComoTab`), then the filter decides, then the
// declaration counts as modified when the box says so.
void KeyPressIdentificacion(Modelo& m, const std::function<void()>& enterComoTab, const CajaIdentificacion& caja,
                            std::string_view texto, int& tecla);

// Every change of an order-number part marks the declaration modified.
void TxtNumOrdenE_Change(Modelo& m);
// Every change of the location box copies it, trimmed, into the form's location code.
void TxtUbigeo_Change(Modelo& m, std::string_view texto);

}  // namespace declaracion
