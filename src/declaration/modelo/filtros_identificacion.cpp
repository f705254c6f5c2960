/*
 * Decides which keys the identification boxes accept and records their changes in Modelo. A fixed
 * table gives each box its filter, length, and paste and modified flags; BuscaCajaIdentificacion
 * finds a row, and KeyPressIdentificacion passes the key through that row's filter, writing the
 * result back into the caller's key. The name, registry, e-mail and number filters rely on a
 * cUtilitario.
 */
#include "filtros_identificacion.h"

#include <array>

#include "cutilitario.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {
namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEnie = 209;  // Ñ

using F = FiltroTexto;

// TxtNumOrdenE has two rows, told apart by index. Their modified flag is false because
// TxtNumOrdenE_Change sets AlgunCambio instead.
constexpr std::array<CajaIdentificacion, 15> kCajas{{
    {"txtNumRUC", -1, F::Ninguno, 11, true, false},
    {"txtmail", -1, F::Correo, 45, true, true},
    {"TxtTelefono", -1, F::Numerico, 10, true, true},
    {"TxtActFijAmazonia", -1, F::Digitos, 12, true, true},
    {"TxtOfReg", -1, F::Registro, 15, true, true},
    {"TxtFicha", -1, F::Registro, 15, true, true},
    {"TxtFolio", -1, F::Registro, 15, true, true},
    {"TxtAsiento", -1, F::Registro, 15, true, true},
    {"TxtUbigeo", -1, F::Ninguno, 8, false, false},
    {"TxtNumOrdenE", 0, F::Numerico, 10, false, false},
    {"TxtNumOrdenE", 1, F::Numerico, 2, false, false},
    {"txtApellidoRL", -1, F::Nombre, 15, true, true},
    {"txtNombreRL", -1, F::Nombre, 15, true, true},
    {"TxtNombreA", -1, F::Nombre, 15, true, true},
    {"TxtNombreN", -1, F::Nombre, 15, true, true},
}};

bool EsDigito(int c) { return c >= '0' && c <= '9'; }
bool EsLetra(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// goUtil is looked up on each call, so setting it later takes effect; until then a local instance
// serves.
const cUtilitario& Util() {
  static const cUtilitario util;
  return goUtil ? *goUtil : util;
}

}  // namespace

std::span<const CajaIdentificacion> CajasIdentificacion() { return kCajas; }

const CajaIdentificacion* BuscaCajaIdentificacion(std::string_view nombre, int indice) {
  for (const CajaIdentificacion& c : CajasIdentificacion())
    if (c.nombre == nombre && c.indice == indice) return &c;
  return nullptr;
}

int FiltraTeclaIdentificacion(const CajaIdentificacion& caja, int tecla, std::string_view texto) {
  switch (caja.filtro) {
    case F::Ninguno: return tecla;
    case F::Digitos: return EsDigito(tecla) || tecla == kBackspace ? tecla : 0;
    case F::Nombre: {
      // The test runs on the key FiltraTecla returns, and that key, not the typed one, is the
      // result.
      const int c = Util().FiltraTecla(tecla);
      return EsLetra(c) || EsDigito(c) || c == kEnie || c == ' ' || c == kBackspace ? c : 0;
    }
    case F::Registro: {
      const int c = Util().FiltraTecla(tecla);
      return EsLetra(c) || EsDigito(c) || c == '-' || c == kBackspace ? c : 0;
    }
    case F::Correo:
      if (tecla == ' ') return 0;
      if (tecla == '@' && texto.find('@') != std::string_view::npos) return 0;
      // An underscore passes before TeclaLetra is asked. That call only answers yes or no, so the
      // typed key goes back unchanged.
      if (tecla == '_') return tecla;
      return Util().TeclaLetra(tecla, false) ? tecla : 0;
    case F::Numerico: return Util().FiltraNumerico(tecla, false, false, false);
  }
  return 0;
}

void KeyPressIdentificacion(Modelo& m, const std::function<void()>& enterComoTab, const CajaIdentificacion& caja,
                            std::string_view texto, int& tecla) {
  if (caja.filtro == F::Ninguno) return;
  if (tecla == kEnter && enterComoTab) enterComoTab();
  // Enter still goes through the filter after the callback, so a Digitos box turns it into 0. The
  // modified flag below does not depend on the filter's answer.
  tecla = FiltraTeclaIdentificacion(caja, tecla, texto);
  if (caja.marcaModificado) m.AlgunCambio = true;
}

void TxtNumOrdenE_Change(Modelo& m) { m.AlgunCambio = true; }

void TxtUbigeo_Change(Modelo& m, std::string_view texto) { m.sUbigeo = vb::Trim(texto); }

}  // namespace declaracion
