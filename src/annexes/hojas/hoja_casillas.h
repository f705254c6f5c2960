// The box worksheet: an assistant whose amount boxes are rows of the declaration's box table
// (DET, or HDET for a sent copy), checked by ordered rules and handed back to the declaration
// box as a total. Each assistant is one descriptor (data) with a few hooks where it departs
// (its recalculation, its rules); the model below holds the boxes' texts and states and reads
// and writes the rows, without widgets, so that tests drive it and the one window
// (frm_hoja_casillas.h) only mirrors it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cabecera.h"
#include "contrato_detalle.h"
#include "database.h"
#include "filas.h"
#include "importes.h"

namespace anexos {

// A public member of a window: the dispatcher's member type (text, 16-bit integer, byte,
// Boolean, double).
using Miembro = std::variant<std::string, std::int16_t, std::uint8_t, bool, double>;

// A control by its established name: a control array and its element, or a single control
// (element -1).
struct Id {
  std::string_view control;
  int indice = -1;
  friend bool operator==(const Id&, const Id&) = default;
};
// Its object name: "TxtMonto_3", "Label2".
std::string NombreControl(Id id);

// A range of box numbers, both ends included.
struct RangoCasillas {
  int desde, hasta;
};

// What a field is; the window makes each kind's widget with its own factory.
enum class TipoCampo : std::uint8_t {
  Importe,  // an amount box the user types (or that the rules fill, when locked)
  Total,    // a total: disabled, grey, never focused
  Fila,     // a read-only row whose keys open the window that owns its detail (cyan; grey when
            // not Editable, as a sent copy shows it)
  Deduccion,       // an amount that subtracts: edited as bare digits, shown as its magnitude in parentheses
  Porcentaje,      // a percentage up to 100.00, with one point
  TotalCargos,     // a total the focus reaches (locked, grey): its focus texts by its pictures; any key moves on
  TotalEnfocable,  // a total the focus reaches (locked, grey), with no keys of its own
};

// How a field takes input: editable, locked (shown grey, still focused) or disabled.
enum class Estado : std::uint8_t { Editable, Bloqueado, Deshabilitado };

// Where Enter takes the focus instead of the next control: the view of a sheet that scrolls
// sideways (-1: the view stays), then the field.
struct Salto {
  int vista = -1;
  Id destino = {};
};

struct Campo {
  Id id;
  TipoCampo tipo = TipoCampo::Importe;
  int casilla = 0;  // the box it is stored as; 0: not stored
  int fila = 0, columna = 0;  // its place in the worksheet's grid
  Pictures pictures = {};
  Estado estado = Estado::Editable;  // as the window opens
  int pagina = 0;  // the page (1 on) holding it, in a worksheet with pages; 0: the window itself
  Salto enter = {};  // none: Enter moves on in tab order
  bool trasBotones = false;  // it comes after the buttons in tab order
};

enum class EstiloRotulo : std::uint8_t {
  Plano,        // plain text, left-aligned
  Derecha,      // plain text, right-aligned (a total's caption)
  Titulo,       // a heading, centred over its columns
  Cabecera,     // a column heading: bordered, centred, wrapped
  Descripcion,  // a row's description: bordered
  Casilla,      // a box number: bordered, centred, bold
  Concepto,     // a row's description with its legal basis: bordered, wrapped
};

struct Rotulo {
  Id id;
  std::string_view texto;
  EstiloRotulo estilo = EstiloRotulo::Plano;
  int fila = 0, columna = 0, columnas = 1;
  int filas = 1;   // grid rows it spans
  int pagina = 0;  // as a field's
  int alto = 0;    // its least height in twips; 0: what its text needs
};

// A check box of the worksheet, ticked or not; the descriptor's `marca` hook runs when it changes.
struct Opcion {
  Id id;
  std::string_view caption;
  int fila = 0, columna = 0;
  int pagina = 0;
};

// Frames that take turns in one place, each a page of the worksheet, and the scroll bar that
// chooses one (none: a single frame shown alone). They sit in the window's grid at `fila`.
struct Paginas {
  std::vector<std::string_view> marcos;
  std::string_view barra;
  int fila = 0, columna = 0, columnas = 1;
};

// Where the focus goes once the window a row's key opened has closed: back to the row, on to
// the next control in tab order, or to the next page (whose first row takes it).
enum class FocoTras : std::uint8_t { Vuelve, Tab, Pagina };

// What the keys of a row of a row-list worksheet open: the window of dispatch key `clave` with
// the row's text as its incoming total, `casilla` and `parametros`; Enter and a double click
// (`trasIntro`) and Backspace or a digit (`trasTecla`) then move the focus as they say.
struct AperturaFila {
  Id fila;
  std::string_view clave;
  std::string casilla;
  std::vector<std::string> parametros;
  FocoTras trasIntro = FocoTras::Tab;
  FocoTras trasTecla = FocoTras::Vuelve;
  // Text members of the window whose values come first in the array, before `parametros`, as
  // they stand when the row opens its window.
  std::vector<std::string_view> miembros = {};
};
// Where the focus goes after `tecla` (a Windows-1252 code) opened the row's window; nullopt: the
// key opens nothing (only Enter, Backspace and the digits open it).
std::optional<FocoTras> TeclaAbre(const AperturaFila& a, int tecla);

// The icon of the rules' messages.
enum class Icono : std::uint8_t { Critico, Exclamacion };

class HojaCasillas;

// A rule of Aceptar: its message when it fails (nullopt when it passes). A rule with
// `trasRegla` runs only when the rule of that index passed. `foco`, when it names a field, is
// focused after the message.
struct Regla {
  std::optional<std::string> (*falla)(const HojaCasillas&);
  int trasRegla = -1;
  Id foco = {};
};

struct Fallo {
  std::string mensaje;
  Id foco;
};

struct Boton {
  Id id;
  std::string_view caption;
};

// What the window hands back in its result member.
struct ResultadoHoja {
  enum class AlSalir : std::uint8_t {
    ComoSeCargo,        // what Aceptar would have handed back right after the load
    EntranteEnPicture,  // the incoming text's magnitude in `picture` ("" stays "")
    CampoComoSeCargo,   // the text of `campo` as the load left it
  };
  std::string_view miembro;  // "dTotal" (a number) or "sTotal" (a text)
  Id campo;                  // the field whose value Aceptar hands back
  std::string_view picture;  // the text's picture ("" for an empty field); none: the value as a number
  AlSalir salir = AlSalir::ComoSeCargo;
};

// A sent copy is read-only: its stored fields take `campos`, and the accept button is hidden
// or disabled.
struct Enviada {
  Estado campos = Estado::Bloqueado;
  bool ocultaAceptar = false;
};

// A sheet wider than its window: the grid rows above `primeraFila` are titles across the
// window; of the rest, the grid columns below `columnasFijas` stay in place (the row captions)
// and the others scroll sideways under the scroll bar `barra`, between the left view (0) and
// the right view (1).
struct Desplazamiento {
  int primeraFila = 0;
  int columnasFijas = 0;  // 0: the sheet does not scroll
  std::string_view barra = {};
};

struct Movimientos;            // hoja_movimientos.h
struct Mensual;                // asistente_mensual.h
struct DescriptorImportacion;  // importa_pagos.h

struct DescriptorHoja {
  std::string_view clave;    // dispatch key
  std::string_view ventana;  // window name
  // What the dispatcher sets on the window opened by its key, and reads back from it.
  ModObjetos::Terminos contrato;
  std::string_view titulo;   // caption
  int ayuda = 0;             // help topic
  std::string_view marco = {};  // the frame holding the worksheet; a sent copy disables it
  std::vector<Rotulo> rotulos;
  std::vector<Campo> campos;  // in tab order
  std::vector<RangoCasillas> rangos;  // the boxes it reads and rewrites
  std::string_view picCarga;  // a stored i_valor is shown in this picture
  bool ceroEnBlanco = false;  // a working declaration's blank stored fields load as "0"
  void (*calcula)(HojaCasillas&) = nullptr;  // runs after every change of a field
  bool (*validaSi)(const HojaCasillas&) = nullptr;  // false: Aceptar stores without its rules
  std::vector<Regla> reglas;
  Enviada enviada;
  Boton aceptar, salir;
  ResultadoHoja resultado;
  // ---- Optional: rows that open windows, pages, check boxes, and where the rows are kept ----
  std::vector<AperturaFila> aperturas = {};  // by row
  Paginas paginas = {};
  std::vector<Opcion> opciones = {};
  void (*marca)(HojaCasillas&, Id) = nullptr;  // runs after a check box changed
  Icono iconoReglas = Icono::Critico;
  // The leaving button writes as Aceptar does (without the rules) and hands back Aceptar's
  // result; in a sent copy it writes nothing.
  bool salirGraba = false;
  // In place of reading and writing box rows of DET: the worksheet's own load (run inside the
  // load's batch) and its own write (which opens its own transaction).
  void (*carga)(HojaCasillas&, jet::Database&, const DatosDeclaracion&) = nullptr;
  void (*graba)(const HojaCasillas&, jet::Database&, const DatosDeclaracion&) = nullptr;
  // In place of `resultado`'s rules: the result member after Aceptar and after leaving.
  Miembro (*alAceptar)(const HojaCasillas&) = nullptr;
  Miembro (*alSalir)(const HojaCasillas&) = nullptr;
  int ayudaOtroPlan = 0;  // the help topic when gsPlan is not "1" (0: `ayuda` always)
  void (*calculaCampo)(HojaCasillas&, Id) = nullptr;  // runs after a change of that field
  Desplazamiento desplazamiento = {};
  const Movimientos* movimientos = nullptr;  // a movement sheet's columns and boxes served
  const Mensual* mensual = nullptr;  // a monthly assistant's months and columns kept in TMPACTA
  // The field focused when the window first becomes active, and again after an import; none:
  // the first one in tab order.
  Id foco = {};
  // A button before the accept button that runs the import of `importacion` and, when it
  // imported, loads the window again; hidden in a sent copy. nullptr: no such button.
  const DescriptorImportacion* importacion = nullptr;
  Boton importar = {};
};

// Box 108's loss compensation worksheet (FrmAnexo108) and box 127's prior-year credit balance
// (frmSaldoFavorEjercAnt), each in its own file.
const DescriptorHoja& HojaAnexo108();
const DescriptorHoja& HojaSaldoFavorEjercAnt();
// Boxes 103 and 105 summed from their addition and deduction rows (FrmAnexo103, FrmAnexo105),
// the row dialog behind them (frmAdicDeduc) and the breakdowns of boxes 476, 477 and 486
// (frmPerGan), each in its own file.
const DescriptorHoja& HojaAnexo103();
const DescriptorHoja& HojaAnexo105();
const DescriptorHoja& HojaAdicDeduc();
const DescriptorHoja& HojaPerGan();
// The additions and deductions of a mining concession or hydrocarbon block (DetAdicionesMH,
// DetDeduccionesMH), typed lines kept in one row per concession or block. They take no iAccion
// from the dispatcher, so they are not among the box assistants below; the annexes' table
// registers them.
const DescriptorHoja& HojaAdicionesMH();
const DescriptorHoja& HojaDeduccionesMH();
// Boxes 317 and 380 to 382 (FrmAnexo317A) and boxes 328 and 383 (FrmAnexo328B): the nine
// asset classes' movements, each in its own file.
const DescriptorHoja& HojaAnexo317A();
const DescriptorHoja& HojaAnexo328B();
// The monthly assistants of boxes 128, 130, 131 and 126 (FrmAnexo128, FrmAnexo130, FrmAnexo131,
// FrmAnexo126), each in its own file.
const DescriptorHoja& HojaAnexo128();
const DescriptorHoja& HojaAnexo130();
const DescriptorHoja& HojaAnexo131();
const DescriptorHoja& HojaAnexo126();

// The box assistants, and one by its dispatch key (nullptr for another key).
const std::vector<const DescriptorHoja*>& HojasDeCasillas();
const DescriptorHoja* HojaPorClave(std::string_view clave);

class HojaCasillas {
 public:
  explicit HojaCasillas(const DescriptorHoja& d);

  const DescriptorHoja& Descriptor() const { return d_; }

  // ---- Public members ----
  // sRuc, iAccion, bHistorico, sCorrel and the result member exist from the start; the window
  // adds the others its contract sets. Their addresses stay put (the window binds them).
  Miembro& MiembroDe(std::string_view nombre);
  const Miembro* BuscaMiembro(std::string_view nombre) const;
  void SetMiembro(std::string_view nombre, Miembro valor);
  std::string Texto(std::string_view miembro) const;  // a text member, "" when missing
  double Numero(std::string_view miembro) const;      // a numeric or Boolean member, 0 when missing
  bool Historico() const { return Numero("bHistorico") != 0; }

  // ---- Fields ----
  const Campo& CampoDe(Id id) const;  // std::out_of_range for a control it does not have
  const std::string& Texto(Id id) const;
  const std::string& Guardado(Id id) const;  // as the load left it
  double Valor(Id id) const { return Importe(Texto(id)); }
  Estado EstadoDe(Id id) const;
  // A different text runs the recalculation, which may change other fields (depth first); the
  // same text does nothing, which ends a cascade.
  void SetTexto(Id id, std::string texto);
  void SetEstado(Id id, Estado estado);
  bool Modificada() const;  // some field differs from what the load left
  const AperturaFila* AperturaDe(Id fila) const;  // nullptr for a field that opens nothing

  // ---- Check boxes, captions and what is shown (set by the load; the window shows them) ----
  bool Marcada(Id opcion) const;  // std::out_of_range for a check box it does not have
  // A change runs the descriptor's `marca` hook, then the batch is told, as for a field.
  void SetMarcada(Id opcion, bool marcada);
  bool EsOpcion(Id id) const;
  const std::string& Titulo() const { return titulo_; }
  void SetTitulo(std::string titulo) { titulo_ = std::move(titulo); }
  // A label's caption: the descriptor's unless the load changed it.
  std::string TextoRotulo(Id rotulo) const;
  void SetRotulo(Id rotulo, std::string texto);
  // Whether a field or a label is shown (all are, until the load hides some).
  bool Visible(Id id) const;
  void SetVisible(Id id, bool visible);

  // The notices the writes are told to, the declaration's rows' (none: nobody is told).
  void SetAvisos(esquema::Avisos* avisos) { avisos_ = avisos; }
  esquema::Avisos* Avisos() const { return avisos_; }
  // The declaration the worksheet works for: its taxpayer number and year trimmed, its action
  // and the notices.
  DatosDeclaracion Declaracion(const std::string& periodo, const std::string& formulario) const;

  // The box served, for a worksheet that serves several (its window's member sCasillaServida).
  void SetCasillaServida(std::string casilla) { servida_ = std::move(casilla); }
  const std::string& CasillaServida() const { return servida_; }

  // ---- Batches ----
  // What a user event changed (texts and states), once its cascade has ended.
  using Observador = std::function<void(const std::vector<Id>&)>;
  void Observa(Observador o) { observador_ = std::move(o); }
  template <class F>
  void Evento(F&& f) {
    ++nivel_;
    struct Fin {
      HojaCasillas& h;
      ~Fin() {
        if (--h.nivel_ == 0) h.Notifica();
      }
    } fin{*this};
    f();
  }

  // ---- Life ----
  // Reads the stored boxes of the declaration (DET, or HDET of sCorrel for a sent copy) into
  // their fields, then makes a sent copy read-only and notes the result as loaded.
  void Carga(jet::Database& db, const std::string& periodo, const std::string& formulario);
  // The rules of Aceptar, all of them in order: what failed (empty: it may store).
  std::vector<Fallo> Valida() const;
  // Aceptar's writes, in one transaction through the declaration's repository (each table's
  // change told once it is committed): the header placeholder of a new declaration, the delete
  // of every box row of the ranges, and one row per stored field that is not blank, by box
  // number. A database failure raises jet::Error and leaves every table as it was.
  void Graba(jet::Database& db, const std::string& periodo, const std::string& formulario) const;
  // The result member after Aceptar, and after leaving without it.
  void ResultadoAlAceptar();
  void ResultadoAlSalir();

 private:
  std::size_t Indice(Id id) const;
  Miembro ResultadoActual() const;
  void Marca(Id id);
  void Notifica();

  const DescriptorHoja& d_;
  std::map<std::string, Miembro, std::less<>> miembros_;
  std::vector<std::string> textos_, guardados_;
  std::vector<Estado> estados_;
  std::vector<char> marcas_;
  std::string titulo_;
  std::map<std::string, std::string, std::less<>> rotulos_;
  std::vector<std::string> ocultos_;
  Miembro cargado_;
  Observador observador_;
  std::vector<Id> lote_;
  int nivel_ = 0;
  std::string servida_;
  esquema::Avisos* avisos_ = nullptr;
};

// The ranges as bounds on the box number (CASILLA read as a whole number), one per range.
std::vector<esquema::Entre> EntreRangos(const std::vector<RangoCasillas>& rangos);

}  // namespace anexos
