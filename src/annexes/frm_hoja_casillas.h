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
#include "entorno.h"
#include "hoja_casillas.h"
#include "mod_objetos.h"
#include "text_box.h"
#include "ventana_asistente.h"

class QScrollBar;

namespace anexos {

class FrmHojaCasillas : public VentanaAsistente, public ModObjetos::Ventana {
 public:
  explicit FrmHojaCasillas(const DescriptorHoja& d, Entorno entorno = {}, QWidget* parent = nullptr);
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

  ui::CommandButton* aceptar = nullptr;  // its accept button (CmdGrabar, cmdAccion(0))
  ui::CommandButton* salir = nullptr;    // its leaving button (cmdCancelar, cmdAccion(1))
  ui::Frame* marco = nullptr;            // the frame holding the worksheet, where it has one
  QScrollBar* barra = nullptr;           // the scroll bar of a sheet that scrolls sideways
  int HelpContextID = 0;

  // A sheet that scrolls sideways: its left view (0) or its right view (1) into sight.
  void MuestraVista(int vista);

 private:
  void Construye();
  void Aplica(const std::vector<Id>& lote);
  void Aceptar_Click();
  void Salir_Click();
  void Campo_Change(Id id);
  void Salta(const Salto& salto);

  const DescriptorHoja& d_;
  Entorno entorno_;
  HojaCasillas modelo_;
  ModObjetos::MiembrosPublicos miembros_;
  std::map<std::string, ui::TextBox*, std::less<>> campos_;
  std::map<std::string, ui::Label*, std::less<>> rotulos_;
  bool aplicando_ = false;  // widgets are being set from the model
};

}  // namespace anexos
