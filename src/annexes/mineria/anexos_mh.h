// The annex of one mining concession or one hydrocarbon block, without a window: its boxes
// (TxtValor by index, with text, Enabled, Locked, background, MaxLength and Visible), its two
// agreement dates, the loss carry-forward choice (optSistema, which may have none selected, in
// its frame), the window's members and flags, and the procedures of its record: load, checks,
// write, the duplicate test, clearing, the carry-forward rule and the exclusive REI boxes.
//
// A box's text follows the declaration model's rule: writing a different text runs the box's
// change steps at once (depth first), so that one change flows down the calculation chain; the
// same text runs nothing, which ends the cascade. A calculation that writes two boxes therefore
// runs the next one twice, first with one new and one old input: the texts left are those of
// the last run.
//
// Mining and hydrocarbons are two static const descriptors over this one engine (anexo_mineria.cpp,
// anexo_hidrocarburos.cpp): the box table, the leaving table, the column table of the working
// table, and hooks where one of them departs (its opening, its checks, its clearing).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contrato_detalle.h"
#include "database.h"
#include "filas.h"
#include "modelo.h"

namespace anexos {

using declaracion::Caja;
using declaracion::Fondo;

// Controls of the annex other than the boxes, where the focus may go.
inline constexpr int kFirma = -2;      // mkeFecFirma
inline constexpr int kVigencia = -3;   // mkeFecVigencia
inline constexpr int kSinFoco = -1;
// An empty masked date.
inline constexpr std::string_view kFechaVacia = "__/__/____";

class AnexoMH;

// One thing a change of a box runs (a calculation, a rule); `caja` is the box that changed.
using Paso = void (*)(AnexoMH&, int caja);

// How a box takes keys (the window's; the model keeps it for the window and the tests).
enum class Teclas : std::uint8_t { Codigo, Nombre, Digitos, ConSigno, Tasa, Abre, Ninguna };

// The state of a box as the window opens.
enum class Inicial : std::uint8_t {
  Blanco,         // typed into
  Cian,           // locked: another window gives its amount
  Gris,           // disabled, button face
  GrisBloqueado,  // disabled and locked, button face
  GrisEnfocable,  // locked, button face, still takes the focus
};

struct CajaMH {
  int indice;
  std::string_view caption;
  int max;  // MaxLength at design (0: none)
  Inicial inicial;
  Teclas regla;
  std::vector<Paso> pasos;       // what its change runs, in order (then bModificado)
  std::string_view clave = {};   // Teclas::Abre: the dispatch key of the window it opens
};

// How leaving a box shows its text.
enum class Muestra : std::uint8_t {
  Igual,      // unchanged
  Deduccion,  // its magnitude in parentheses
  ConSigno,   // plain when 0 or more, else its magnitude in parentheses
  Tasa,       // "###0.00"
  Importe,    // "###,###,###,##0"
};
struct AlSalir {
  std::vector<int> cajas;  // empty: every box no other row names
  int limite;
  Muestra muestra;
  int otraCaja = -1, otroLimite = 0;  // a second box whose limit the leaving sets too
};

// How a stored column is shown when the row is loaded, and how the box is written back.
enum class Carga : std::uint8_t { ComoGuardado, Deduccion, ConSigno, Fecha, Sistema };
enum class Graba : std::uint8_t { Texto, Entero, Tasa, Fecha, Sistema };
// A column of the working table by position, and the control it belongs to (a box index,
// kFirma, kVigencia, or -1 for the option pair).
struct ColumnaMH {
  int pos;
  int caja;
  Carga carga;
  Graba graba;
};

// The boxes of the tax section: the total taxable income and the total loss, the prior-year
// losses and the Amazonia investment, the net taxable income, the rate, the minimum tax and the
// income tax. The carry-forward rule reads the total loss, the prior-year losses and box 4.
struct CajasRenta {
  int totalRenta, totalPerdida, perdidaAnterior, amazonia, rentaNeta, tasa, minimo, impuesto;
};

struct DescriptorMH {
  std::string_view clave;          // dispatch key of the window
  std::string_view ventana;        // the window's name
  // What the dispatcher sets on the window opened by its key, and reads back from it.
  ModObjetos::Terminos contrato;
  std::string_view titulo;         // the window's caption, the title of every message
  std::string_view marco;          // the frame's caption
  std::string_view marcoSistema;   // the carry-forward frame's name
  bool sistemaHabilitado;          // that frame enabled at design
  char tipo;                       // 'M' or 'H', the last element of the assistants' arrays
  std::string_view tabla;          // the working table
  std::string_view columnaCodigo;  // its code column (nro_concesion, nro_lote)
  std::string_view miembroCodigo;  // sNumConcesion, sNumLote
  std::string_view miembroExtra;   // bSinConvenio, bActivaPerdOtrCont
  int numCajas;                    // TxtValor(0) to TxtValor(numCajas - 1), without 2 and 3
  std::vector<CajaMH> cajas;       // by index (2 and 3 left out)
  std::vector<AlSalir> alSalir;    // in order; the last one with no boxes is the rest
  int limiteAlSalir;               // the limit every leaving sets first, even of an empty box (0: none)
  std::vector<ColumnaMH> columnas;  // the load's walk, in position order
  int ultimaGrabada;               // the save walks the columns up to this position
  std::string_view picConSignoCarga;  // a stored signed amount of 0 or more
  bool limiteConSignoSiempre;      // a stored signed amount raises the limit also when positive
  CajasRenta renta;
  std::string_view yaRegistrado;   // "&Grabar" of a new annex whose code has a row
  std::string_view numeroDe;       // what box 0 holds, as the messages name it ("Número de Concesión ")
  bool (*valida)(AnexoMH&);        // ValidaDatos
  void (*abre)(AnexoMH&);          // Form_Load
  void (*limpia)(AnexoMH&);        // LimpiaDatos
};

const DescriptorMH& AnexoMineria();
const DescriptorMH& AnexoHidrocarburos();

// The boxes both annexes have alike, 5 to 14 (the balance sheet totals and the income
// statement down to the legal distribution), with the steps a change of an income box runs
// (`rei`: of the two REI boxes).
std::vector<CajaMH> CajasBalanceYResultado(const std::vector<Paso>& ingreso, const std::vector<Paso>& rei);
// Box tables joined in order.
std::vector<CajaMH> Une(std::initializer_list<std::vector<CajaMH>> partes);

// A masked date box.
struct FechaMH {
  std::string texto{kFechaVacia};
  bool enabled = true;
  bool visible = true;
  Fondo fondo = Fondo::Blanco;
  bool operator==(const FechaMH&) const = default;
};

class AnexoMH {
 public:
  // `db` may be null: then nothing is read or written (a load finds no row).
  AnexoMH(const DescriptorMH& d, jet::Database* db, std::string periodo, std::string formulario);
  AnexoMH(const AnexoMH&) = delete;
  AnexoMH& operator=(const AnexoMH&) = delete;

  const DescriptorMH& Descriptor() const { return d_; }
  jet::Database* BaseDatos() const { return db_; }
  // The database and the declaration's year and form, for a model made before they were known.
  void SetBase(jet::Database* db, std::string periodo, std::string formulario) {
    db_ = db;
    periodo_ = std::move(periodo);
    formulario_ = std::move(formulario);
  }
  const std::string& Periodo() const { return periodo_; }
  // The notices the annex's writes are told to (none: nobody is told).
  void SetAvisos(esquema::Avisos* avisos) { avisos_ = avisos; }

  // ---- Members (the dispatcher's) and flags ----
  std::string sRuc, sCorrel, sNumAnexo;
  std::string codigo;  // sNumConcesion or sNumLote
  int iAccion = 1;
  bool bHistorico = false;
  bool bActivaRei = false;
  bool extra = false;  // bSinConvenio (mining) or bActivaPerdOtrCont (hydrocarbons)
  bool bobliga = false;
  bool bModificado = false;
  bool bCargando = false;

  // ---- Boxes ----
  bool Existe(int caja) const;
  const CajaMH& Definicion(int caja) const;  // std::out_of_range for a box it does not have
  const Caja& CajaDe(int caja) const;
  const std::string& Texto(int caja) const { return CajaDe(caja).texto; }
  // A different text runs the box's change steps before returning; the same text nothing.
  void SetTexto(int caja, std::string texto);
  void SetEnabled(int caja, bool v);
  void SetLocked(int caja, bool v);
  void SetFondo(int caja, Fondo f);
  void SetMaxLength(int caja, int n);
  void SetVisible(int caja, bool v);
  // Opens (enabled, white) or closes (disabled, button face) a box; text and Locked stay.
  void Abre(int caja);
  void Cierra(int caja);
  void VaciaYCierra(int caja);

  // ---- Dates (kFirma, kVigencia) ----
  const FechaMH& Fecha(int control) const;
  // A different text runs the date check (and, for the effective date, the carry-forward
  // rule); it does not mark the annex modified.
  void SetFecha(int control, std::string texto);
  void SetFechaEstado(int control, bool enabled, bool visible, Fondo fondo);

  // ---- The carry-forward choice ----
  int Sistema() const { return sistema_; }  // 0 "A", 1 "B", -1 none
  void SetSistema(int opcion) { Cambia(sistema_, opcion); }
  bool MarcoSistema() const { return marcoSistema_; }
  bool OpcionHabilitada(int opcion) const { return opcionHabilitada_[opcion != 0]; }
  void SetMarcoSistema(bool enabled) { Cambia(marcoSistema_, enabled); }
  void SetOpcionHabilitada(int opcion, bool enabled) { Cambia(opcionHabilitada_[opcion != 0], enabled); }

  // ---- Title and labels ----
  const std::string& Titulo() const { return titulo_; }  // lblTab2(0)
  void SetTitulo(std::string t) { Cambia(titulo_, std::move(t)); }
  bool RotulosConvenio() const { return rotulosConvenio_; }  // lblTab2(12) to lblTab2(14)
  void SetRotulosConvenio(bool v) { Cambia(rotulosConvenio_, v); }

  // ---- Focus ----
  int Foco() const { return foco_; }
  // Moves the focus, unless the control is disabled (or hidden, or not there).
  void SetFoco(int control);

  // ---- The window's events the model runs ----
  // Entering a box: its MaxLength, and its text without separators.
  void GotFocus(int caja);
  // Leaving a box: its MaxLength and its text in the picture of the leaving table.
  void LostFocus(int caja);

  // ---- The record ----
  void Abrir();         // Form_Load
  void CargaDatos();    // the row of `codigo`
  bool ValidaDatos();   // the first failing check: its message and focus, false
  // Adds the row (no row for `codigo`) or rewrites it. A refused write is reported ("Error
  // Número : " n, a line feed and the description, under the caption) and changes nothing;
  // the result says whether it wrote.
  bool GrabaDatos();
  bool ExisteRegistro();  // a row with the code typed in box 0
  void LimpiaDatos();
  void SistemaPerdida();
  // The choice unavailable: its frame disabled, both options unselected and disabled.
  void SistemaNoDisponible();
  void CasillasExcluyentes(int p, int q);
  // "&Grabar": the checks, the duplicate test of a new annex, the write and, for a new annex,
  // the clearing for the next one. True when the window closes (a changed annex written).
  bool Grabar();

  // "&Salir": without changes it closes; else it asks whether to save. Yes checks and writes
  // (a new annex whose code has a row is refused as "&Grabar" refuses it); No deletes the
  // additions or deductions rows of the code when their box is empty; Cancel stays. True when
  // the window closes.
  bool Salir();

  // ---- Keys ----
  // A key typed into a box (a Windows-1252 code), changed to what the box takes (0: dropped),
  // as its key rule says; Enter in a cyan box, or a digit in the additions and deductions boxes,
  // opens that box's window. True when the focus moves on to the next control (Enter as Tab).
  bool Tecla(int caja, int& tecla);
  // Opens the window of a cyan box (Enter or a double click; `porTecla`: a digit): refused
  // while box 0 is empty, or for a new annex whose code has a row; else box 0 is locked for
  // good, the window opens through `abreDetalle` and what it hands back becomes the box's text
  // (nothing back: the box keeps its text). True when it opened.
  bool AbreVentana(int caja);
  // The dispatcher: the window of `clave` with the parameter array; its total, or nullopt when
  // it handed back nothing (a window not registered).
  std::function<std::optional<std::string>(std::string_view clave, const std::vector<std::string>& elementos)>
      abreDetalle;

  // The highest annex number among the declaration's rows of the table (0 without rows).
  int UltimoAnexo();

  // ---- Batches: a view hears once, at the end of the outermost event, that something changed ----
  void Observa(std::function<void()> o) { observador_ = std::move(o); }
  template <class F>
  void Evento(F&& f) {
    ++nivel_;
    struct Fin {
      AnexoMH& a;
      ~Fin() {
        if (--a.nivel_ == 0 && a.cambio_) {
          a.cambio_ = false;
          if (a.observador_) a.observador_();
        }
      }
    } fin{*this};
    f();
  }

  // The message box under the window's caption.
  int Mensaje(std::string_view texto, int estilo) const;
  // The rows of `tabla` (the annex's own when empty) of the declaration, through their
  // repository, in the working copy.
  esquema::Filas Filas(std::string_view tabla = {}) const;

 private:
  template <class T, class V>
  void Cambia(T& campo, V&& valor) {
    if (campo == valor) return;
    campo = std::forward<V>(valor);
    cambio_ = true;
  }
  Caja& Mut(int caja);
  void Change(int caja);
  void FechaChange(int control);

  const DescriptorMH& d_;
  jet::Database* db_;
  std::string periodo_, formulario_;
  esquema::Avisos* avisos_ = nullptr;
  std::vector<Caja> cajas_;
  std::vector<int> indice_;  // box -> its row of d_.cajas, -1 when it does not exist
  FechaMH firma_, vigencia_;
  int sistema_ = -1;
  bool marcoSistema_ = true;
  bool opcionHabilitada_[2] = {true, true};
  std::string titulo_ = "Anexo 1";
  bool rotulosConvenio_ = true;
  int foco_ = kSinFoco;
  std::function<void()> observador_;
  int nivel_ = 0;
  bool cambio_ = false;
};

// ---- The calculations and rules both annexes share, as change steps ----
namespace pasos {
// The result before tax: boxes 8 to 14 into 15 (profit) and 16 (loss).
void UtilPerd(AnexoMH& a, int);
// The descriptor's tax section (CajasRenta): the net taxable income, floored at zero; the
// income tax, at least the minimum tax; the Amazonia box open only while the total taxable
// income is positive (else emptied and closed).
void RentaNeta(AnexoMH& a, int);
void Impuesto(AnexoMH& a, int);
void ReglaAmazonia(AnexoMH& a, int);
void Sistema(AnexoMH& a, int);          // SistemaPerdida
void Excluyente(AnexoMH& a, int caja);  // the two REI boxes, unless loading
}  // namespace pasos

// ---- The checks both records share, each true when it passes (else its message and focus) ----
namespace revisa {
// The signature date, the effective date and their order; `firmaFueraDeRango` is the message
// of a complete signature date outside 01/01/1950 to 31/12 of the period.
bool Fechas(AnexoMH& a, std::string_view firmaFueraDeRango);
bool Plazo(AnexoMH& a);              // box 4 blank, or 1 to 99
bool AlgunoLleno(AnexoMH& a, const std::vector<int>& cajas);  // the income statement
bool Amazonia(AnexoMH& a);           // at most 20 % of a positive total taxable income
bool Tasa(AnexoMH& a);               // typed, at most 100
bool Lleno(AnexoMH& a, int caja, int foco);  // "Debe registrar datos en el balance."
bool Balance(AnexoMH& a);            // assets = liabilities + equity, all typed
bool SistemaElegido(AnexoMH& a);     // A or B when obligatory
}  // namespace revisa

// The income tax exactly: `base` whole units times `tasaCentesimas` (the rate in hundredths of a
// percent point, 2950 for 29.50 %) over 10,000, with the minimum tax when it is greater; the
// result in whole units, halves away from zero.
long long ImpuestoExacto(long long base, long long tasaCentesimas, long long minimo);
// A rate box read with "###########0.00", in hundredths (0 when empty or no number).
long long TasaCentesimas(std::string_view texto);
// A box read in whole units ("," ignored, parentheses negative, no number 0), its magnitude,
// and a whole amount in a number picture.
long long Unidades(std::string_view texto);
long long Magnitud(const AnexoMH& a, int caja);
std::string Formato(long long v, std::string_view picture);

}  // namespace anexos
