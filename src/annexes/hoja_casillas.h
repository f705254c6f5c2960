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
#include "database.h"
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
  Salto enter = {};  // none: Enter moves on in tab order
};

enum class EstiloRotulo : std::uint8_t {
  Plano,        // plain text, left-aligned
  Derecha,      // plain text, right-aligned (a total's caption)
  Titulo,       // a heading, centred over its columns
  Cabecera,     // a column heading: bordered, centred, wrapped
  Descripcion,  // a row's description: bordered
  Casilla,      // a box number: bordered, centred, bold
};

struct Rotulo {
  Id id;
  std::string_view texto;
  EstiloRotulo estilo = EstiloRotulo::Plano;
  int fila = 0, columna = 0, columnas = 1;
  int filas = 1;  // grid rows it spans
};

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

struct Movimientos;  // hoja_movimientos.h

struct DescriptorHoja {
  std::string_view clave;    // dispatch key
  std::string_view ventana;  // window name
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
  int ayudaOtroPlan = 0;  // the help topic when gsPlan is not "1" (0: `ayuda` always)
  void (*calculaCampo)(HojaCasillas&, Id) = nullptr;  // runs after a change of that field
  Desplazamiento desplazamiento = {};
  const Movimientos* movimientos = nullptr;  // its rows are kept in a movement table instead of DET
};

// Box 108's loss compensation worksheet (FrmAnexo108) and box 127's prior-year credit balance
// (frmSaldoFavorEjercAnt), each in its own file.
const DescriptorHoja& HojaAnexo108();
const DescriptorHoja& HojaSaldoFavorEjercAnt();
// Boxes 317 and 380 to 382 (FrmAnexo317A) and boxes 328 and 383 (FrmAnexo328B): the nine
// asset classes' movements, each in its own file.
const DescriptorHoja& HojaAnexo317A();
const DescriptorHoja& HojaAnexo328B();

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

  // The box served, for a worksheet that serves several (gsCasillaAsistente).
  void SetCasillaServida(std::string casilla) { servida_ = std::move(casilla); }
  const std::string& CasillaServida() const { return servida_; }
  // Label texts the load decided (by the box served, the period), in the order it set them.
  void SetRotulo(Id id, std::string texto) { rotulos_.emplace_back(id, std::move(texto)); }
  const std::vector<std::pair<Id, std::string>>& RotulosCargados() const { return rotulos_; }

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
  // Aceptar's writes, in one transaction: the header placeholder of a new declaration, the
  // delete of every box row of the ranges, and one row per stored field that is not blank,
  // by box number. A database failure raises jet::Error and leaves every table as it was.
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
  Miembro cargado_;
  Observador observador_;
  std::vector<Id> lote_;
  int nivel_ = 0;
  std::string servida_;
  std::vector<std::pair<Id, std::string>> rotulos_;
};

// The condition on the box number of the ranges, as the declaration's save writes it
// (" AND (CAST(CASILLA AS INTEGER) BETWEEN ? AND ? OR ...)"), its values appended to `params`.
std::string CondicionRangos(const std::vector<RangoCasillas>& rangos, jet::Params& params);

}  // namespace anexos
