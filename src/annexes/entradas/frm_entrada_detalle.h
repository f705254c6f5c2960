// The entry window of one row of a detail register (the vehicle, donation and reorganised-company
// windows and those that follow them), built from its descriptor (descriptor_entrada.h) over
// the window-free model (entrada_detalle.h), which holds the values, runs the checks and the
// duplicate test and writes the row: the window shows the fields, puts what the user does into
// the model and says what the model refuses (the first failure's message, critical icon, the
// caption as title; a focus or none), clears for the next row, and leaves.
//
// Action 1 enters rows: each one accepted is written and the window clears itself and stays
// open. Any other action changes the row whose key the caller passed: the key fields are loaded
// and locked, and the window closes after writing. The window counts as modified when an edited
// field's text differs from the one it loaded or was cleared to; "&Salir" then asks whether to
// keep the changes, and Yes checks and writes as the store button does, the duplicate test of a
// new row included (so an answer never overwrites a stored row). Opened for a sent copy, the row
// shows read-only and only "&Salir" remains.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QGridLayout>
#include <QStackedWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "basic_controls.h"
#include "check_box.h"
#include "combo_box.h"
#include "database.h"
#include "descriptor_entrada.h"
#include "entorno.h"
#include "entrada_detalle.h"
#include "error.h"
#include "filas.h"
#include "masked_date.h"
#include "mod_objetos.h"
#include "option_button.h"
#include "text_box.h"
#include "ventana_asistente.h"

namespace anexos {

class FrmEntradaDetalle;
class ControlCampo;

// The key of a text box turned to its capital (Windows-1252 letters).
int Mayuscula(int keyAscii);
// Enter in a text box: moves the focus to the next control and types nothing (true); any other
// key is left to the box's filter (false).
bool EnterMueve(int& keyAscii);

class FrmEntradaDetalle : public VentanaAsistente, public ModObjetos::Ventana, private VistaEntrada {
 public:
  FrmEntradaDetalle(const DescriptorEntrada& d, Entorno entorno, QWidget* parent = nullptr);
  ~FrmEntradaDetalle() override;

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  void Form_Load();
  const DescriptorEntrada& Descriptor() const { return d_; }
  // The model, holding every field's value as the window shows it now; the descriptors' checks
  // and written values read it (a hook that has the window passes it where the model is asked).
  const EntradaDetalle& Modelo() const;
  operator const EntradaDetalle&() const { return Modelo(); }  // NOLINT(google-explicit-constructor)

  // ---- What the descriptors' rules and hooks read ----
  // A field's text (an option array's: the chosen option's code, "" none).
  std::string Texto(std::string_view control) const;
  std::string Trim(std::string_view control) const;
  const std::string& Ruc() const;  // the declarant (sRuc)
  std::string Miembro(std::string_view nombre) const;  // a member as text
  bool Agregando() const { return modelo_.Agregando(); }
  bool Cambiando() const { return modelo_.Cambiando(); }
  bool Modificado() const;
  // The register's rows of the open declaration, through their repository: what the window
  // reads and writes (a write is told to the notices the window was given).
  esquema::Filas Filas(std::optional<esquema::Copia> copia = std::nullopt) const;
  // The notices the window's writes are told to.
  esquema::Avisos& Avisos() const { return modelo_.Avisos(); }
  // A refusal or notice titled with the caption, critical icon.
  void Mensaje(std::string_view texto) const;
  void Foco(std::string_view control);
  void MuestraPanel(std::string_view panel);
  ui::Frame* Panel(std::string_view panel) const;
  // The label of a field laid out in the frame's rows (none for a captioned option box).
  QLabel* Etiqueta(std::string_view control) const;

  ui::TextBox* Caja(std::string_view control) const;
  ui::MaskedDate* CajaFecha(std::string_view control) const;
  ui::OptionArray* Opciones(std::string_view control) const;
  ui::ComboBox* Combo(std::string_view control) const;
  // Check box `i` of a field of check boxes (none when there is no such box).
  ui::CheckBox* Marca(std::string_view control, int i) const;
  // The chosen document-type item of a combo (the blank item when none is chosen).
  TipoDocItem TipoDoc(std::string_view control) const;
  // Chooses the item whose code is `codigo` (a document type compared as a number; "" or no
  // match: none), then runs the field's rules once.
  void Elige(std::string_view control, std::string_view codigo);
  // Chooses item `indice` (-1 none) and runs the field's rules once.
  void EligeIndice(std::string_view control, int indice);
  // A control's state: enabled (white) or disabled (button face); a locked combo shows its
  // item and refuses another choice, a locked box its text.
  void Estado(std::string_view control, bool habilitado, bool bloqueado = false);
  void PonTexto(std::string_view control, std::string_view texto);
  bool Bloqueado(std::string_view control) const;
  bool Habilitado(std::string_view control) const;
  // A number text in its shortest form ("0050000" 50000, "12.50" 12.5).
  static std::string NumeroCorto(std::string_view texto);

  ui::CommandButton* grabar = nullptr;  // cmdAccion(0)
  ui::CommandButton* salir = nullptr;   // cmdAccion(1)
  int HelpContextID = 0;
  bool bCargando = false;
  bool bLimpiando = false;  // only while LimpiaDatos clears the entry

  // ---- The procedures of the window ----
  bool ValidaDatos();
  bool ExisteRegistro() const;
  // Writes the row in one transaction; a failure is reported and False returned.
  bool GrabaDatos();
  void LimpiaDatos();
  void CargaDatos();

 private:
  void Construye();
  void Grabar_Click();
  void Salir_Click();
  void Cambio(const CampoEntrada& c);
  bool Duplicado();  // the key's test and the further ones; the first that holds is shown
  void Recuerda();  // the values the modified test compares with
  void BloqueaClave();  // the key fields (and those written on a new row only) locked
  // Changing a row no longer stored: said, the window closed, true (only with filaAusente).
  bool Ausente();
  void ErrorBD(const jet::Error& e) const;  // a failing statement, reported
  // Every field's value, document-type item and state put into the model.
  void Sincroniza() const;
  // How the model puts loaded and cleared values into the fields.
  void Pon(const CampoEntrada& c, const std::string& valor) override;
  void Vacia(const CampoEntrada& c) override;
  void Limpia() override;

  const DescriptorEntrada& d_;
  Entorno entorno_;
  mutable EntradaDetalle modelo_;
  ModObjetos::MiembrosPublicos miembros_;
  std::map<std::string, QWidget*, std::less<>> campos_;
  std::map<std::string, std::unique_ptr<ControlCampo>, std::less<>> controles_;  // by field, of its kind
  std::map<std::string, ui::Frame*, std::less<>> paneles_;
  std::map<std::string, QStackedWidget*, std::less<>> pilas_;  // a stacked panel's stack
  std::map<std::string, std::pair<ui::Frame*, QGridLayout*>, std::less<>> secciones_;
  ControlCampo& De(std::string_view control) const { return *controles_.find(control)->second; }
  // The control of a field when it is of kind T.
  template <class T>
  T* Control(std::string_view control) const {
    const auto it = controles_.find(control);
    return it == controles_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
};

// The members of the dispatcher's contract that `d`'s key fields declare: each field's member,
// set from the element of the opener's array the field names, in the order of the elements.
std::vector<ModObjetos::Asignacion> MiembrosClave(const DescriptorEntrada& d);

}  // namespace anexos
