// The declaration window's layout, as data: the tab controls with their pages, the frames in
// them and the rows of each frame, in the order the user goes through them (the tab order).
// A row is one line of a frame: a box, a pair of boxes, a question, check boxes, a combo, a
// text box, a date, a label, a grid, a button array or the payment control. Controls carry
// the names of the catalogue (controles.h) and boxes their numbers; the builder (constructor.h)
// lays the rows out in grid layouts, without coordinates.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "controles.h"

namespace vista911 {

using declaracion::Control;

enum class Tipo : std::uint8_t {
  Pestanas,  // a tab control: its rows are its pages
  Pagina,    // a page of a tab control: texto is its caption
  Marco,     // a frame: texto is its caption (none when empty)
  Casilla,   // a box: texto or the label, the box number and TxtValor(casilla)
  Par,       // two boxes on one line: a profit and a loss, an income-tax and an ITF amount
  Pregunta,  // a question: its label and the option buttons of control, with their captions
  Checks,    // the check boxes of control, with their captions
  Combo,     // a combo, and the box it mirrors (casilla) when it has one
  Texto,     // a text box of the catalogue; an array's elements are listed in opciones
  Ruc,       // the taxpayer number: the combo CmbRuc and the box txtNumRUC, one of them shown
  Fecha,     // a masked date box
  Etiqueta,  // a label of its own
  Grilla,    // a grid
  Botones,   // the command buttons of control, with their captions
  Pago,      // the payment control FormaDePagoGVX1
  Oculto,    // a control or box that no page shows
  // Boxes side by side on one line after the row's label, under headings: each of filas is a
  // group of them, its texto the group's heading over them and its opciones its boxes (indice
  // the box number, texto its own heading).
  Cuadro,
};
inline constexpr int kNumTiposFila = 17;

// An element of an array with its caption: an option button, check box or command button.
struct Opcion {
  int indice;
  std::string_view texto;
};

struct Fila {
  Tipo tipo;
  std::string_view texto{};         // the row's label, a frame's or page's caption
  std::optional<Control> control{};  // the control the row shows (a frame or tab control's own)
  int indice = -1;                  // the element of an array the row shows (frame1(4))
  int casilla = 0;                  // the box (of a Casilla, Par, Combo or Oculto row)
  int casilla2 = 0;                 // the second box of a Par row
  std::optional<Control> rotulo{};  // the label is this control (Label1 with `etiqueta`, lblDonaciones)
  int etiqueta = -1;                // the element of rotulo
  std::vector<Opcion> opciones{};   // the buttons of a Pregunta, Checks or Botones row; a Texto row's elements
  std::vector<Fila> filas{};        // a tab control's pages, a page's or frame's rows
};

// The whole form: the main tab control SSTab1 with everything it holds.
const Fila& Disposicion();
// What no page shows: the boxes of TxtValor that no rule places, and the hidden controls.
const std::vector<Fila>& Ocultos();

}  // namespace vista911
