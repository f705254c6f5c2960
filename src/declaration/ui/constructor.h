// Builds the declaration window's widgets from its layout (disposicion.h): a registry maps
// each kind of row to the factory that makes its widgets, and the builder lays each frame's
// and page's rows out in a grid layout, row after row, in the order the layout gives, which is
// also the tab order. Every control of the catalogue is built with the catalogue's name
// (`TxtRazon`; an array's element as `frame1(4)`), every box as `TxtValor(461)`. A grid, a
// tab control or a frame that holds one takes the room its page or frame has beyond what the
// rows need, so that the tab control fills the window and the grids their pages; each page
// scrolls only when its rows need more than the window gives. Widths of boxes, texts and
// wrapped labels are the design's, in twips scaled to the font in use (ui/twips.h).
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "controles.h"
#include "disposicion.h"
#include "option_button.h"

class FormaDePagoGVX;
class QGridLayout;

namespace ui {
class TextBox;
}  // namespace ui

namespace vista911 {

// The widgets built, by what they show.
struct Vistas {
  std::map<int, ui::TextBox*> casillas;                    // TxtValor(n)
  std::map<std::pair<Control, int>, QWidget*> controles;   // each element; a single control at its index 0
  std::map<Control, std::unique_ptr<ui::OptionArray>> opciones;
  FormaDePagoGVX* pago = nullptr;
  std::vector<QWidget*> ocultos;  // never shown, whatever the model says

  QWidget* De(declaracion::Control c, int indice) const;
  template <class T>
  T* Como(declaracion::Control c, int indice) const {
    return dynamic_cast<T*>(De(c, indice));
  }
};

// The object name of a control's element: the name, and for an array the index in brackets.
std::string NombreDe(Control c, int indice);
std::string NombreCasilla(int casilla);

class Constructor {
 public:
  // Builds into `raiz` (the window) and records the widgets in `vistas`.
  Constructor(QWidget& raiz, Vistas& vistas) : raiz_(raiz), vistas_(vistas) {}

  // Builds the whole layout and the hidden controls; returns the widget of the layout's root.
  // A control or box placed twice is a fault of the layout (std::logic_error).
  QWidget* ConstruyeTodo();

  // A factory: lays out the widgets of one row at line `linea` of a grid layout.
  using Fabrica = void (*)(Constructor&, const Fila&, QGridLayout&, int linea);
  // The factory of each kind of row.
  static Fabrica FabricaDe(Tipo tipo);

  // ---- For the factories ----
  // Lays out rows one per line of a new grid layout on `contenedor`.
  void Filas(const std::vector<Fila>& filas, QWidget& contenedor);
  // The widget of a control's element, made for its kind and recorded.
  QWidget* Hace(Control c, int indice, QWidget* padre);
  ui::TextBox* HaceCasilla(int casilla, QWidget* padre);
  // The label of a row: the row's named label, or a plain one with its text (none when empty).
  QWidget* Rotulo(const Fila& fila, QWidget* padre);
  Vistas& vistas() { return vistas_; }

 private:
  void Registra(Control c, int indice, QWidget* w);

  QWidget& raiz_;
  Vistas& vistas_;
};

}  // namespace vista911
