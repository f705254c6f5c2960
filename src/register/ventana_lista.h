// What the two lists of the register share: a modal window without a close box, a frame
// around a prompt and a read-only grid over the list query (DtaNew), an action button, "&Salir"
// and, in the list of sent copies, a third button. The list is read when the window loads and
// again after each action (not on every activation, which message boxes raise too); the row
// acted on is made current again (the last row when the list has become shorter). A double
// click on a row is the action button; a change of row shows the row's taxpayer in the status
// bar while the window is enabled. Failures are shown in a box titled "Error".
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "basic_controls.h"
#include "list_grid.h"
#include "mod_objetos.h"
#include "query_model.h"
#include "registro.h"

namespace registro {

class VentanaLista : public QDialog, public ModObjetos::Ventana {
 public:
  ~VentanaLista() override;

  // ModObjetos::Ventana: loads the window and shows it until "&Salir".
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  // The load event: placement, the texts of the mode and the list.
  virtual void Form_Load() = 0;
  void CmdOpciones_Click(int index);

  ui::Frame* Frame1;
  std::array<ui::Label*, 1> Label1;
  ui::ListGrid* grdContrib;
  // 0 the action, 1 "&Salir", then the window's own; or in the order a window gives, "&Salir"
  // at the place it names.
  std::vector<ui::CommandButton*> CmdOpciones;
  // The list's rows; none before the list is first read and after "&Salir".
  std::unique_ptr<jet::QueryModel> DtaNew;
  // The topic of the program's help file that this window stands for.
  int HelpContextID = 0;

 protected:
  VentanaLista(QWidget* parent, int botones) : VentanaLista(parent, botones, 1, "CmdOpciones") {}
  // `botones` buttons named `nombreBotones`, the one at `salir` "&Salir".
  VentanaLista(QWidget* parent, int botones, int salir, const char* nombreBotones);

  // The list query of the current state.
  virtual Consulta ConsultaLista() const = 0;
  // Captions, widths and pictures of the columns, once the grid has them.
  virtual void ConfiguraColumnas() = 0;
  // A button other than "&Salir"; runs under the window's error trap.
  virtual void Accion(int index) = 0;
  // The failure box: its text from the error number and description.
  virtual std::string TextoError(int numero, std::string_view descripcion) const = 0;
  // The status bar, for the current row or, on "&Salir", for no taxpayer.
  virtual void MuestraEnBarra(const std::string& ruc, const std::string& nombre) = 0;

  // Sizes the window (its client area, `ventana` width and height) and places its controls at
  // their design places, in twips: the frame, within it the prompt and the grid, and the
  // buttons in their order. The window opens at that size (ui::OpenResizableInTwips), or wider
  // when its list's columns, once they have their widths, need more (within the screen); when
  // the user enlarges it, the frame, prompt and grid grow with it and the buttons keep to its
  // bottom right corner.
  struct Lugar {
    int left, top, width, height;
  };
  void Coloca(Lugar ventana, Lugar marco, Lugar prompt, Lugar grilla, std::initializer_list<Lugar> botones);
  // Captions and widths (twips) of the grid's columns, from the first.
  struct Titulo {
    const char* caption;
    int ancho;
  };
  void Titula(std::initializer_list<Titulo> titulos);
  // Reads the list; the remembered row becomes current when `recordada`, else the first.
  void pCargadatos(bool recordada = true);
  // Runs `accion` under the window's error trap: a failure is shown and ends it. True when it
  // ran through.
  bool Atrapa(const std::function<void()>& accion);
  bool ListaVacia() const { return grdContrib->RowCount() == 0 || grdContrib->Row() < 0; }
  // The stored text of a column of the current row.
  std::string Celda(int columna) const { return grdContrib->CellValue(grdContrib->Row(), columna); }
  // Remembers the current row as the one acted on.
  void RecuerdaFila() { posicion_ = grdContrib->Row(); }
  int Recordada() const { return posicion_; }

  ModObjetos::MiembrosPublicos miembros_;

 private:
  void reject() override;  // neither Escape nor the window manager closes it
  // Once the columns have their widths: the window widened (within the screen) for the grid to
  // show every visible column side by side.
  void AnchoParaColumnas();
  void Salir();

  int posicion_ = 0;
  int salir_ = 1;
};

// Disables a window while a window it opened is shown, and enables it again.
class Deshabilitada {
 public:
  explicit Deshabilitada(QWidget* ventana) : ventana_(ventana) { ventana_->setEnabled(false); }
  ~Deshabilitada() { ventana_->setEnabled(true); }
  Deshabilitada(const Deshabilitada&) = delete;
  Deshabilitada& operator=(const Deshabilitada&) = delete;

 private:
  QWidget* ventana_;
};

}  // namespace registro
