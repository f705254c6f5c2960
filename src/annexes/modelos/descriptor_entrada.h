// What an entry window of a detail register is made of, as data: its fields bound to columns of
// one working table, its checks in their order, the further duplicate tests, the fixed, member
// and computed columns, and the hooks where a window departs from the shape. The checks and the
// values written read the window-free model (entrada_detalle.h); the hooks that fill lists,
// filter keys or move the focus get the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "contrato_detalle.h"
#include "value.h"

namespace ui {
class ComboBox;
class TextBox;
}  // namespace ui

namespace anexos {

class EntradaDetalle;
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
  // The element of the opener's array that member is set from: the dispatcher's contract takes
  // a key field's member from here (-1: the field's member is not in the contract).
  int elemento = -1;
  std::vector<std::string_view> opciones{};  // an option array's captions
  std::vector<std::string_view> codigos{};   // and the code each option stores
  std::string_view panel{};                  // the panel that holds it; "" the window's frame
  // A date box's message at once when its text, complete, is no date (focus back to it).
  std::string_view fechaInvalida{};
  // Written only while this holds (else the empty text); none: always.
  std::function<bool(const EntradaDetalle&)> escribeSi{};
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
  std::function<jet::Value(const EntradaDetalle&)> valor{};
  // A key field takes part in the lookup only while this holds (none: always).
  std::function<bool(const EntradaDetalle&)> buscaSi{};
  // Not a key, but written on a new row only and locked when changing a row.
  bool soloNuevo = false;
  bool enterMueve = true;  // Enter in a date box moves to the next control
  // Written (and loaded) only while this holds; otherwise its column is left as stored.
  std::function<bool(const EntradaDetalle&)> tocaSi{};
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
  std::function<bool(const EntradaDetalle&)> falla;
  std::string_view mensaje;
  std::string_view foco{};
  // The message when it is built at check time (a code-table text, the fiscal year).
  std::function<std::string(const EntradaDetalle&)> texto{};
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
  std::function<jet::Value(const EntradaDetalle&)> valor;
};

struct DescriptorEntrada {
  // ---- The window, its fields and its row ----
  std::string_view clave;    // the dispatch key
  std::string_view ventana;  // the window's name
  // What the dispatcher sets on the window opened by its key (beyond the key fields' members,
  // which `campos` declare), and reads back from it.
  ModObjetos::Terminos contrato;
  std::string_view titulo;
  std::string_view marco{};  // the frame's caption around the fields; "" none
  int ayuda = 0;
  std::string_view tabla;    // the working table, rows by the declaration's key (TIP_DOC_D 6)
  std::vector<ColumnaFija> fijas{};
  std::vector<CampoEntrada> campos;
  std::vector<std::string_view> paneles{};  // panels in one place, one shown at a time
  // Groups of panels that share one place each (a stack): one panel of each group shows.
  std::vector<std::vector<std::string_view>> pilas{};
  // The order Tab and Enter follow, by control (an option's button as <array>_<i>, the buttons
  // as cmdAccion_0 and cmdAccion_1), when it is not the fields' order followed by the buttons;
  // hidden and disabled controls are passed over.
  std::vector<std::string_view> ordenFoco{};
  std::vector<ReglaEntrada> reglas;
  std::string_view grabar = "&Grabar";
  std::string_view salir = "&Salir";  // the leave button's caption
  // After a field's text changed (typed or set by the window): e.g. which panel shows.
  std::function<void(FrmEntradaDetalle&)> alCambiar{};
  // Columns by the members (the box served), in the lookup and on a new row.
  std::vector<ColumnaMiembro> deMiembros{};
  // Columns computed from the fields, written with each stored row.
  std::vector<ColumnaCalculada> calculadas{};
  // The table has no row control code (cNumero is not written).
  bool sinNumeroControl = false;
  // When not 0, cNumero is the row control code of the stored row, its first this many
  // columns the key part.
  int numeroControl = 0;
  // A failing statement is reported under the window's caption (else "Error al Ejecutar
  // Sentencia SQL").
  bool errorBajoTitulo = false;

  // ---- By phase ----
  // Opening: what the window does before and while it loads the row to change.
  struct FaseCarga {
    // Before the row is loaded: the caption, labels and help topic by the members.
    std::function<void(FrmEntradaDetalle&)> alCargar{};
    // Loads the row to change in place of reading the table (the key fields' lock stays).
    std::function<void(FrmEntradaDetalle&)> cargaFila{};
    // The order the stored row's columns are put into their fields when a row is loaded, by
    // control (each one's rules run as it is put); empty: the fields' order.
    std::vector<std::string_view> ordenCarga{};
    // A row loaded to be changed counts as modified from the start ("&Salir" asks).
    bool modificadoAlCargar = false;
  } carga{};
  // Adding: the action that enters rows, the duplicate tests of a new row, its number and what
  // follows its write.
  struct FaseAlta {
    int accionNueva = 1;  // the action that enters new rows
    std::string_view duplicado = "Ya se registró el dato.";
    // Further tests of a new row after the key's, in order: a row that holds is refused with its
    // message, by "&Grabar" and by "&Salir"'s Yes alike.
    std::vector<ReglaEntrada> duplicados{};
    std::string_view focoDuplicado{};  // the focus after the duplicate refusal ("" stays)
    // A generated correlative: the row's key column, numbered highest + 1 within the declaration
    // when a row is added, and the member that carries it (set to the number given).
    std::string_view correlativo{};
    std::string_view miembroCorrelativo{};
    // After a new row is stored: true closes the window (else it clears for the next row).
    std::function<bool(FrmEntradaDetalle&)> cierraTrasGrabar{};
    bool focoTrasLimpiar = false;  // the first key box takes the focus after a cleared entry
    // The focus after a cleared entry, when enabled ("" the first key box, as focoTrasLimpiar).
    std::string_view focoLimpio{};
    // After the fields are cleared for the next row, while bLimpiando holds: the cascades an
    // option left unselected does not run by itself.
    std::function<void(FrmEntradaDetalle&)> alLimpiar{};
  } alta{};
  // Changing: the action that changes the row the caller passed, and a row no longer stored.
  struct FaseCambio {
    // The action that changes a row (-1: any other than the new one); with an action that is
    // neither, the store button does nothing once the checks pass.
    int accionCambio = -1;
    // Changing a row that is no longer stored: this message, nothing written, the window closes
    // ("" the row is added again).
    std::string_view filaAusente{};
    // With an action that neither enters nor changes rows, the store button (and "&Salir"'s Yes)
    // writes the entry without the duplicate test and closes the window.
    bool otraAccionGraba = false;
  } cambio{};
  // Leaving: "&Salir"'s question and answers, and what the window hands back.
  struct FaseSalida {
    std::string_view pregunta{};  // "&Salir"'s question, when not the shape's
    // After "&Salir"'s No on a new entry, before the window closes.
    std::function<void(FrmEntradaDetalle&)> alDescartar{};
    // A field whose text the window hands back as a member of that name ("" none).
    std::string_view resultado{};
  } salida{};
};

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

}  // namespace anexos
