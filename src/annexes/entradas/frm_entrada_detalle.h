// The entry window of one row of a detail register (the vehicle, donation and reorganised-company
// windows and those that follow them), built from its descriptor: its fields bound to columns of
// one working table, the row found by the declaration and its key fields, the checks in their
// order (the first failure's message, critical icon, the caption as title; a focus or none),
// the duplicate test of a new row, the write (add or change, one transaction), clearing for the
// next row, and leaving.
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
#include "entorno.h"
#include "error.h"
#include "filas.h"
#include "masked_date.h"
#include "mod_objetos.h"
#include "option_button.h"
#include "text_box.h"
#include "ventana_asistente.h"

namespace anexos {

class FrmEntradaDetalle;

enum class TipoEntrada : std::uint8_t {
  Texto,     // a text box
  Fecha,     // a masked date box "__/__/____", bound to a date column
  Opciones,  // an option array, the chosen option's code stored
  Combo,     // a drop-down list filled from a code table, the chosen item's code stored
  Marcas,    // check boxes of which at most one is ticked, the ticked one's code stored ("" none)
};

// How a combo item's code is read: a document-type item (code, length and flags in its
// ItemData; its first two characters as typed), a code-table item with the description
// first (the code is its last 10 characters, trimmed), or an item with the code first (its
// first 12 characters, trimmed).
enum class CodigoItem : std::uint8_t { TipoDocumento, Final, Inicio };

// What a document-type item carries as its ItemData: the code (-1 for the blank first item),
// the document length, the data kind (not 0: digits only) and the length kind.
struct TipoDocItem {
  int codigo = -1;
  int largo = 0;
  int tipoDato = 0;
  int tipoLongitud = 0;
  bool Blanco() const { return codigo < 0; }
  std::string Codigo() const;  // two digits; "" for the blank item
};
long EmpacaTipoDoc(const TipoDocItem& t);
TipoDocItem DesempacaTipoDoc(long dato);
// The item read by the positions of its text (1-2 code, 68-69 length, 71 and 73 flags).
TipoDocItem LeeTipoDoc(std::string_view item);

// How a field's text goes into its column (and into the lookup, for a key field).
enum class Escribe : std::uint8_t { ComoTeclea, Recortado };

struct CampoEntrada {
  std::string_view control;  // the control's name (an option array's: its buttons are <name>_<i>)
  std::string_view etiqueta{};
  TipoEntrada tipo = TipoEntrada::Texto;
  int largo = 0;  // MaxLength; 0 none
  std::string_view columna{};
  Escribe escribe = Escribe::ComoTeclea;
  bool clave = false;        // part of the row's key: looked up by, locked when changing a row
  bool marcaCambio = true;   // an edit of it marks the window modified
  bool derecha = false;      // right-aligned
  std::string_view miembro{};  // the member that carries its key value when changing a row
  std::vector<std::string_view> opciones{};  // an option array's captions
  std::vector<std::string_view> codigos{};   // and the code each option stores
  std::string_view panel{};                  // the panel that holds it; "" the window's frame
  // A date box's message at once when its text, complete, is no date (focus back to it).
  std::string_view fechaInvalida{};
  // Written only while this holds (else the empty text); none: always.
  std::function<bool(const FrmEntradaDetalle&)> escribeSi{};
  // The box's own input (key filter, focus texts, its change); runs once the box exists.
  std::function<void(FrmEntradaDetalle&, ui::TextBox&)> prepara{};
  // ---- Combos, cascades and computed values ----
  // Fills a combo (a `combos::` call); a document-type list gets its items' ItemData after it.
  std::function<void(ui::ComboBox&)> llena{};
  CodigoItem codigoItem = CodigoItem::Final;
  // Runs once after each change of the field's text or selection (typed, chosen or set by the
  // window), after the window's `alCambiar`: the cascades that fill, lock and enable other
  // fields. It reads `bLimpiando` to do less while the window clears itself.
  std::function<void(FrmEntradaDetalle&)> alElegir{};
  // What is looked up and written for the field, in place of its text (a number, a date, a
  // normalised amount).
  std::function<jet::Value(const FrmEntradaDetalle&)> valor{};
  // A key field takes part in the lookup only while this holds (none: always).
  std::function<bool(const FrmEntradaDetalle&)> buscaSi{};
  // Not a key, but written on a new row only and locked when changing a row.
  bool soloNuevo = false;
  bool enterMueve = true;  // Enter in a date box moves to the next control
  // Written (and loaded) only while this holds; otherwise its column is left as stored.
  std::function<bool(const FrmEntradaDetalle&)> tocaSi{};
  // An option array in the frame's rows (its label, then its buttons side by side), in place
  // of a captioned box above the frame.
  bool enFila = false;
  // The captioned frame inside the window's that holds it, in the order the frames first come
  // ("" the window's own).
  std::string_view seccion{};
  // The list's own input (its keys, its list width); runs once the list is filled.
  std::function<void(FrmEntradaDetalle&, ui::ComboBox&)> preparaLista{};
  // Kept as it stands when the entry is cleared for the next row (an option array's choice).
  bool seConserva = false;
  int opcionInicial = -1;  // the option an option array holds when the window opens (-1 none)
  bool cargaSiempre = false;  // loaded with the row even when `tocaSi` would not write it
};

// A check: when `falla` holds, `mensaje` is shown and the focus goes to `foco` ("" stays).
struct ReglaEntrada {
  std::function<bool(const FrmEntradaDetalle&)> falla;
  std::string_view mensaje;
  std::string_view foco{};
  // The message when it is built at check time (a code-table text, the fiscal year).
  std::function<std::string(const FrmEntradaDetalle&)> texto{};
  bool aviso = false;  // the exclamation icon in place of the critical one
};

// A column of every row of the register with a fixed value: in the lookup and written on a new
// row (`enBusqueda` false: written on a new row only).
struct ColumnaFija {
  std::string_view columna;
  jet::Value valor;
  bool enBusqueda = true;
};

// A column equal to a member's text (its number when `numero`): in the lookup and written on a
// new row (`enBusqueda` false: written on a new row only).
struct ColumnaMiembro {
  std::string_view columna;
  std::string_view miembro;
  bool numero = false;
  bool enBusqueda = true;
};

// A column written with each stored row from the fields (a name joined from others).
struct ColumnaCalculada {
  std::string_view columna;
  std::function<jet::Value(const FrmEntradaDetalle&)> valor;
};

struct DescriptorEntrada {
  std::string_view clave;    // the dispatch key
  std::string_view ventana;  // the window's name
  std::string_view titulo;
  std::string_view marco{};  // the frame's caption around the fields; "" none
  int ayuda = 0;
  std::string_view tabla;    // the working table, rows by the declaration's key (TIP_DOC_D 6)
  std::vector<ColumnaFija> fijas{};
  std::vector<CampoEntrada> campos;
  std::vector<std::string_view> paneles{};  // panels in one place, one shown at a time
  std::vector<ReglaEntrada> reglas;
  std::string_view duplicado = "Ya se registró el dato.";
  std::string_view grabar = "&Grabar";
  // After a field's text changed (typed or set by the window): e.g. which panel shows.
  std::function<void(FrmEntradaDetalle&)> alCambiar{};
  bool focoTrasLimpiar = false;  // the first key box takes the focus after a cleared entry
  // ---- Later additions ----
  // Further tests of a new row after the key's, in order: a row that holds is refused with its
  // message, by "&Grabar" and by "&Salir"'s Yes alike.
  std::vector<ReglaEntrada> duplicados{};
  // A row loaded to be changed counts as modified from the start ("&Salir" asks).
  bool modificadoAlCargar = false;
  // A generated correlative: the row's key column, numbered highest + 1 within the declaration
  // when a row is added, and the member that carries it (set to the number given).
  std::string_view correlativo{};
  std::string_view miembroCorrelativo{};
  // After a new row is stored: true closes the window (else it clears for the next row).
  std::function<bool(FrmEntradaDetalle&)> cierraTrasGrabar{};
  // The focus after a cleared entry, when enabled ("" the first key box, as focoTrasLimpiar).
  std::string_view focoLimpio{};
  // Columns by the members (the box served), in the lookup and on a new row.
  std::vector<ColumnaMiembro> deMiembros{};
  // Columns computed from the fields, written with each stored row.
  std::vector<ColumnaCalculada> calculadas{};
  // Before the row is loaded: the caption, labels and help topic by the members.
  std::function<void(FrmEntradaDetalle&)> alCargar{};
  // A field whose text the window hands back as a member of that name ("" none).
  std::string_view resultado{};
  // The table has no row control code (cNumero is not written).
  bool sinNumeroControl = false;
  std::string_view salir = "&Salir";  // the leave button's caption
  // The action that enters new rows, and the one that changes a row (-1: any other than the
  // new one); with another action the store button does nothing once the checks pass.
  int accionNueva = 1;
  int accionCambio = -1;
  // Loads the row to change in place of reading the table (the key fields' lock stays).
  std::function<void(FrmEntradaDetalle&)> cargaFila{};
  std::string_view pregunta{};  // "&Salir"'s question, when not the shape's
  // After "&Salir"'s No on a new entry, before the window closes.
  std::function<void(FrmEntradaDetalle&)> alDescartar{};
  std::string_view focoDuplicado{};  // the focus after the duplicate refusal ("" stays)
  // When not 0, cNumero is the row control code of the stored row, its first this many
  // columns the key part.
  int numeroControl = 0;
  // Changing a row that is no longer stored: this message, nothing written, the window closes
  // ("" the row is added again).
  std::string_view filaAusente{};
  // The order the stored row's columns are put into their fields when a row is loaded, by
  // control (each one's rules run as it is put); empty: the fields' order.
  std::vector<std::string_view> ordenCarga{};
  // After the fields are cleared for the next row, while bLimpiando holds: the cascades an
  // option left unselected does not run by itself.
  std::function<void(FrmEntradaDetalle&)> alLimpiar{};
  // A failing statement is reported under the window's caption (else "Error al Ejecutar
  // Sentencia SQL").
  bool errorBajoTitulo = false;
  // Groups of panels that share one place each (a stack): one panel of each group shows.
  std::vector<std::vector<std::string_view>> pilas{};
  // With an action that neither enters nor changes rows, the store button (and "&Salir"'s Yes)
  // writes the entry without the duplicate test and closes the window.
  bool otraAccionGraba = false;
  // The order Tab and Enter follow, by control (an option's button as <array>_<i>, the buttons
  // as cmdAccion_0 and cmdAccion_1), when it is not the fields' order followed by the buttons;
  // hidden and disabled controls are passed over.
  std::vector<std::string_view> ordenFoco{};
};

// The key of a text box turned to its capital (Windows-1252 letters).
int Mayuscula(int keyAscii);
// Enter in a text box: moves the focus to the next control and types nothing (true); any other
// key is left to the box's filter (false).
bool EnterMueve(int& keyAscii);

// Every entry window's descriptor.
const std::vector<const DescriptorEntrada*>& EntradasDetalle();
// The descriptors, one per window (a file each).
const DescriptorEntrada& EntradaVehiculos();
const DescriptorEntrada& EntradaDonaciones();
const DescriptorEntrada& EntradaEmpresasReorg();
const DescriptorEntrada& EntradaSocios();
const DescriptorEntrada& EntradaMermas();
const DescriptorEntrada& EntradaDesmedros();
const DescriptorEntrada& EntradaRegalias();
const DescriptorEntrada& EntradaContrapartes();
const DescriptorEntrada& EntradaFuenteExt();
const DescriptorEntrada& EntradaAmazonia();
const DescriptorEntrada& EntradaAlquileres();
const DescriptorEntrada& EntradaNoDomiciliados();
const DescriptorEntrada& EntradaPerdidasExtraord();
const DescriptorEntrada& EntradaOperacFinancieras();
const DescriptorEntrada& EntradaDesuso();
const DescriptorEntrada& EntradaFideicomiso();
const DescriptorEntrada& EntradaInversionExt();
// The norm-based credit entry, one descriptor per box it serves ("136", "125", "129", "546",
// "554", "1", "2"); none for another box.
const DescriptorEntrada* EntradaCreditos(std::string_view casilla);

class FrmEntradaDetalle : public VentanaAsistente, public ModObjetos::Ventana {
 public:
  explicit FrmEntradaDetalle(const DescriptorEntrada& d, Entorno entorno = {}, QWidget* parent = nullptr);
  ~FrmEntradaDetalle() override;

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  void Form_Load();
  const DescriptorEntrada& Descriptor() const { return d_; }

  // ---- What the descriptors' rules and hooks read ----
  // A field's text (an option array's: the chosen option's code, "" none).
  std::string Texto(std::string_view control) const;
  std::string Trim(std::string_view control) const;
  const std::string& Ruc() const;  // the declarant (sRuc)
  std::string Miembro(std::string_view nombre) const;  // a member as text
  bool Agregando() const { return accion_ == d_.accionNueva; }
  bool Cambiando() const { return d_.accionCambio < 0 ? !Agregando() : accion_ == d_.accionCambio; }
  bool Modificado() const;
  // The register's rows of the open declaration, through their repository: what the window
  // reads and writes (a write is told to the notices the window was given).
  esquema::Filas Filas(std::optional<esquema::Copia> copia = std::nullopt) const;
  // The notices the window's writes are told to.
  esquema::Avisos& Avisos() const { return entorno_.Avisos(); }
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
  jet::Value Escrito(const CampoEntrada& c) const;  // what a field writes
  jet::Value DeMiembro(const ColumnaMiembro& m) const;
  // The row's equalities beyond the declaration's key: the fixed and member columns, the key
  // fields' current values and the correlative (the next free one when adding).
  esquema::Igualdades Igualdades(esquema::Filas& filas) const;
  jet::Value ValorClave(const CampoEntrada& c) const;
  void Recuerda();  // the texts the modified test compares with
  void BloqueaClave();  // the key fields (and those written on a new row only) locked
  // Changing a row no longer stored: said, the window closed, true (only with filaAusente).
  bool Ausente();
  std::string Cargado(std::string_view control) const;
  void ErrorBD(const jet::Error& e) const;  // a failing statement, reported

  const DescriptorEntrada& d_;
  Entorno entorno_;
  std::map<std::string, ModObjetos::Miembro, std::less<>> valores_;
  ModObjetos::MiembrosPublicos miembros_;
  int accion_ = 0;
  std::map<std::string, QWidget*, std::less<>> campos_;
  std::map<std::string, std::unique_ptr<ui::OptionArray>, std::less<>> opciones_;
  std::map<std::string, ui::Frame*, std::less<>> paneles_;
  std::map<std::string, QStackedWidget*, std::less<>> pilas_;  // a stacked panel's stack
  std::map<std::string, std::pair<ui::Frame*, QGridLayout*>, std::less<>> secciones_;
  std::map<std::string, std::string, std::less<>> cargados_;
  std::map<std::string, int, std::less<>> bloqueados_;  // locked combos and the item they hold
  bool modificadoCargado_ = false;
  std::map<std::string, std::vector<ui::CheckBox*>, std::less<>> marcas_;
  bool marcando_ = false;  // while a tick clears the other boxes
};

}  // namespace anexos
