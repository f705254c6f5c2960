// The contract of a detail window, as data, without the dispatcher: what the dispatcher sets on
// the window it opens by a key, and what it reads back. Each window's descriptor states its
// terms (src/annexes); the windows' registry declares them to the dispatcher at start.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ModObjetos {

// Where a member's value comes from.
enum class Fuente : std::uint8_t {
  Ruc,            // argument sRuc
  Accion,         // argument iAccion, 16-bit
  AccionByte,     // argument iAccion converted to a byte
  Historico,      // argument bHistorico
  Correl,         // argument sCorrel
  Total,          // argument sTotal
  Casilla,        // argument sCasilla
  TotalEntero16,  // argument sTotal read as a number (Val), rounded half to even, 16-bit
  TotalFormato,   // argument sTotal formatted "############0"
  Texto,          // text of element k
  EsUno,          // element k equals "1"
  Booleano,       // truth value of element k
  Numero,         // element k trimmed, as a double
  Entrega,        // the text the opener handed over under the member's name ("" when none)
};

// When a member is set: always, or only when an argument (trimmed) is "1" or "2".
enum class Cuando : std::uint8_t { Siempre, CasillaUnoODos, TotalUnoODos };

struct Asignacion {
  std::string_view miembro;
  Fuente fuente;
  int k = -1;  // element index, for the sources that read one
  Cuando cuando = Cuando::Siempre;
};

// What the window returns: "", its sTotal, its dTotal, the displayed text of a field, or the
// texts of two fields, each left-aligned in 30 characters and joined.
enum class Da : std::uint8_t { Vacio, STotal, DTotal, Campo, DosCampos };

// What a window's descriptor states of its contract beyond its key and window name.
struct Terminos {
  std::vector<Asignacion> miembros;  // in the order they are set
  Da resultado = Da::Vacio;
  std::string_view campo = {};   // for Da::Campo and Da::DosCampos
  std::string_view campo2 = {};  // for Da::DosCampos
};

struct Contrato {
  std::string_view clave;             // the dispatch key
  std::string_view ventana;           // the window it opens
  std::vector<Asignacion> miembros;   // in the order they are set
  Da resultado;
  std::string_view campo = {};   // for Da::Campo and Da::DosCampos
  std::string_view campo2 = {};  // for Da::DosCampos
};

inline Contrato ConTerminos(std::string_view clave, std::string_view ventana, const Terminos& t) {
  return {clave, ventana, t.miembros, t.resultado, t.campo, t.campo2};
}

// What the descriptors write their contracts with (`using namespace ModObjetos::miembros`): the
// members most windows take, and the contract's vocabulary.
namespace miembros {
using ::ModObjetos::Cuando;
using ::ModObjetos::Da;
using ::ModObjetos::Fuente;
using ::ModObjetos::Terminos;

inline constexpr Asignacion kRuc{"sRuc", Fuente::Ruc};
inline constexpr Asignacion kAccion{"iAccion", Fuente::Accion};
inline constexpr Asignacion kAccionByte{"iAccion", Fuente::AccionByte};
inline constexpr Asignacion kHistorico{"bHistorico", Fuente::Historico};
inline constexpr Asignacion kCorrel{"sCorrel", Fuente::Correl};

// The text of element k.
constexpr Asignacion E(std::string_view miembro, int k, Cuando cuando = Cuando::Siempre) {
  return {miembro, Fuente::Texto, k, cuando};
}
}  // namespace miembros

}  // namespace ModObjetos
