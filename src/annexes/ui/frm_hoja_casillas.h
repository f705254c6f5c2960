// The window of a box worksheet (FrmAnexo108, frmSaldoFavorEjercAnt and the assistants that
// follow them), built from its descriptor (hoja_casillas.h) and mirroring its model. Opened by
// the detail-window dispatcher by its key: the dispatcher sets the members its contract names,
// MuestraModal loads the boxes and runs the window, and the dispatcher reads back the result
// member. Aceptar runs the rules (each failure's message, nothing written, the window open),
// then writes and closes; a failed write is reported and the window stays open. The leaving
// button closes without writing, and so does the window manager's close, through that
// button; Escape does nothing. A sent copy is read-only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "basic_controls.h"
#include "check_box.h"
#include "entorno.h"
#include "hoja_casillas.h"
#include "mod_objetos.h"
#include "text_box.h"
#include "ventana_asistente.h"

class QScrollBar;
class QStackedLayout;

namespace anexos {

class FrmHojaCasillas : public VentanaAsistente, public ModObjetos::Ventana {
 public:
  FrmHojaCasillas(const DescriptorHoja& d, Entorno entorno, QWidget* parent = nullptr);
  ~FrmHojaCasillas() override;

  // ---- The detail contract: exactly the members of the key's contract and the result ----
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;  // loads, then runs the window
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  // The loading: the stored boxes into their fields, a sent copy made read-only.
  void Form_Load();

  HojaCasillas& Modelo() { return modelo_; }
  const HojaCasillas& Modelo() const { return modelo_; }

  // A field's or a label's widget by its control (nullptr when the window has none).
  ui::TextBox* Campo(Id id) const;
  ui::Label* Rotulo(Id id) const;
  ui::CheckBox* Opcion(Id id) const;

  // A row's key (a Windows-1252 code; 13 for a double click): opens the window the row's
  // detail belongs to, takes what it hands back into the row (an Empty result leaves the row as
  // it was), then moves the focus as the row says. Other keys open nothing.
  void TeclaFila(Id fila, int tecla);

  ui::CommandButton* aceptar = nullptr;  // its accept button (CmdGrabar, cmdAccion(0))
  ui::CommandButton* salir = nullptr;    // its leaving button (cmdCancelar, cmdAccion(1))
  ui::CommandButton* importar = nullptr;  // its import button (CmdImportar), where it imports
  ui::Frame* marco = nullptr;            // the frame holding the worksheet, where it has one
  std::vector<ui::Frame*> paginas;       // its pages, where it has them
  // Its scroll bar, where it has one: the one that chooses the page, or the one that scrolls a
  // sheet sideways.
  QScrollBar* barra = nullptr;
  int HelpContextID = 0;

  // A sheet that scrolls sideways: its left view (0) or its right view (1) into sight.
  void MuestraVista(int vista);

 private:
  void Construye();
  void Aplica(const std::vector<Id>& lote);
  void Aceptar_Click();
  void Salir_Click();
  void Campo_Change(Id id);
  void Opcion_Click(Id id);
  void MuestraPagina(int pagina);  // 1 on; the focus goes to its first row
  void MuestraRotulos();           // the captions and what is shown, as the load left them
  bool Graba();                    // the write, its failure shown; false when it failed
  bool eventFilter(QObject* o, QEvent* e) override;  // a double click on a row
  void Salta(const Salto& salto);
  void changeEvent(QEvent* e) override;  // the first activation focuses the descriptor's field
  void EnfocaInicial();
  void Importar_Click();

  const DescriptorHoja& d_;
  Entorno entorno_;
  HojaCasillas modelo_;
  ModObjetos::MiembrosPublicos miembros_;
  std::map<std::string, ui::TextBox*, std::less<>> campos_;
  std::map<std::string, ui::Label*, std::less<>> rotulos_;
  std::map<std::string, ui::CheckBox*, std::less<>> opciones_;
  std::vector<QWidget*> orden_;  // the tab order
  QStackedLayout* pila_ = nullptr;
  bool aplicando_ = false;  // widgets are being set from the model
  bool activada_ = false;   // the window has been active once
  // The notices it follows (a sheet that imports), and whether it is loading or writing itself.
  esquema::Avisos* avisos_ = nullptr;
  int oyente_ = -1;
  bool propio_ = false;
  struct Propio {
    explicit Propio(bool& b) : b_(b), antes_(b) { b_ = true; }
    ~Propio() { b_ = antes_; }
    Propio(const Propio&) = delete;
    Propio& operator=(const Propio&) = delete;
    bool& b_;
    bool antes_;
  };
};

}  // namespace anexos
