// The keystrokes of the boxes of TxtValor: Enter moves on, a digit, Backspace or Enter in an
// assisted box opens its assistant window through the detail dispatcher and writes the total
// it hands back, and every key then passes its box's key rule (which characters a box takes,
// upper-cased in the text boxes). Keys are Windows-1252 codes; a refused key becomes 0.
//
// The assisted boxes and the key rules are data, below. What the handler asks outside the
// model (the dispatcher, the Tab keystroke, the window's pending events) it asks of a
// ServiciosTeclas, which the window or a test fills in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modelo.h"
#include "value.h"

namespace declaracion {

// The non-domiciled beneficiary chosen in the form's list, handed to its window to be changed.
struct NoDomiciliadoElegido {
  std::string tipoDoc, numDoc, beneficiario, pais, direccion, retencion;
  bool operator==(const NoDomiciliadoElegido&) const = default;
};

// The arguments of one call of the detail dispatcher (ModObjetos::AbreDetalle), in its order.
struct PeticionDetalle {
  std::string sRuc;
  std::int16_t iAccion = 0;
  std::string sObjeto;  // the dispatch key
  std::string sTotal;
  std::string sCasilla;
  bool bHistorico = false;
  std::string sCorrel;
  std::vector<std::string> parametros;
  // What the user asked the window from, named in the message when the window is not built
  // yet: "El asistente de la casilla 127", "La opción Nuevo de la sección Alquileres Pagados".
  std::string queVe;
  // Handed to the window beyond the arguments (its contract's members of that name).
  std::optional<NoDomiciliadoElegido> noDomiciliado{};
  // The box a worksheet that serves several boxes is opened for (the fixed-asset assistants'
  // 317, 328 and 380 to 383); empty for the others.
  std::string casillaServida{};

  bool operator==(const PeticionDetalle&) const = default;
};

struct ServiciosTeclas {
  // Opens the window of a dispatch key and returns its total; Empty (Null) when no window
  // opened or it failed. None: nothing opens.
  std::function<jet::Value(const PeticionDetalle&)> abreDetalle;
  // Enter as Tab: the focus moves to the next control once the key's event has ended.
  std::function<void()> enterComoTab;
  // Lets the window's pending events run (a repaint after an assistant closed).
  std::function<void()> eventosPendientes;
};

// Where an argument of the dispatch comes from.
enum class Origen : std::uint8_t {
  Vacio,    // the empty text
  TextoDe,  // the text of a box
  Literal,  // a fixed text
};

struct Argumento {
  Origen origen = Origen::Vacio;
  int casilla = 0;             // Origen::TextoDe
  std::string_view texto = {};  // Origen::Literal
};

// The parameter array handed to the assistant.
enum class Parametros : std::uint8_t {
  Ninguno,
  Magnitudes106y107,  // boxes 106 and 107 as bare magnitudes ("1234")
  Detalle,            // the box number and the prompt of the detail worksheet
  OtrosIngresos,      // the box's own text, then three empty texts
};

struct CasillaAsistida {
  int casilla;
  std::string_view clave;  // the dispatch key, exactly as the dispatcher compares it
  Argumento total;
  Argumento casillaArg;
  Parametros parametros = Parametros::Ninguno;
  std::string_view indicacion = {};   // Parametros::Detalle: the prompt the worksheet shows
  bool casillaAsistente = false;      // the request names the box as the one its worksheet serves
  bool deduccionInmediata = false;    // the total is shown in parentheses at once
};

// The 38 assisted boxes, ascending.
std::span<const CasillaAsistida> CasillasAsistidas();
// The assisted box n, or nullptr.
const CasillaAsistida* Asistida(int casilla);
// Whether the user may type in the assisted box: only the box worksheets of 103, 105 and 108
// and the fixed-asset boxes 317, 328 and 380 to 383 take typed amounts. Every other assisted
// box is read-only (locked): it takes the focus, its keys open its assistant, and entering or
// leaving it keeps the text its assistant gave it.
bool Tecleable(const CasillaAsistida& a);

// Whether box n holds a result that only the calculations write (the income statement's
// results, the balance sheet's totals, the taxable income, the debt and ITF balances): the
// user never types in it. The form keeps such a box locked and out of the Tab and Enter
// order; the calculations write it as before.
bool Calculada(int casilla);

// The boxes that only a combo writes (209, the accountant's zone code): the form keeps them
// locked, as it keeps the assisted boxes that only their assistant writes.
std::span<const int> CasillasDeCombo();

// The dispatch an assisted box makes in the form's present state (its totals, box and
// parameters read from the model and the form's members).
PeticionDetalle PeticionDe(const Modelo& m, const CasillaAsistida& a);

// The key rule of a box (step after Enter and the assistant): the key kept, possibly
// upper-cased, or 0. Box 291's second decimal point and box 137 are handled by
// TxtValor_KeyPress itself; here 291 asks the utility filter and 137 keeps "1", "2" and
// Backspace.
int ReglaTecla(const Modelo& m, int casilla, int tecla);

// The keystroke `tecla` in box n: Enter moves on (in box 113 too); an assisted box's digit,
// Backspace or Enter opens its assistant and writes its total (an Empty result leaves the
// box as it was) and the key is then dropped; every other key passes the box's rule. The
// text then loses its leading blanks and the declaration counts as modified, except after a
// second decimal point in box 291 and after a key in an assisted box whose assistant window is
// not built yet (Modelo::AsistenteDisponible), which leaves it as it was. In box 137 an
// accepted key replaces its one character, and sCasilla137 always holds what the box shows.
void TxtValor_KeyPress(Modelo& m, const ServiciosTeclas& s, int casilla, int& tecla);
// A double click opens an assisted box's assistant as Enter does; other boxes do nothing.
void TxtValor_DblClick(Modelo& m, const ServiciosTeclas& s, int casilla);

}  // namespace declaracion
