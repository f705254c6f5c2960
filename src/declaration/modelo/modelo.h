// The declaration form's state without widgets: every box's text and state, the declared
// controls the rules read or write (controles.h), the answer fields and the form's members.
// Writing a box text that differs from the current one raises the change handler at once
// (depth first); writing the same text raises nothing, which is what ends a recalculation
// cascade. The window only mirrors this model.
//
// Views follow the model through observers, apart from the change handler: each user event
// (an `Evento` scope; nested scopes join the outermost; a write outside any scope is an event
// of its own) ends by handing every observer one batch (`Lote`) of what the event changed.
// The batch compares the state at the end of the event with the state at its start: each box,
// control, answer and member is named once, and a value that changed and changed back within
// the event is not named. An event that changes nothing hands over no batch.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "controles.h"

namespace declaracion {

// The backgrounds the rules give: white (&HFFFFFF), the button face (&H8000000F), cyan
// (&HFFFF00, a box whose amount an assistant window gives) and the system colour &H80000000.
enum class Fondo { Blanco, Boton, Cian, Sistema };

// The state of one text box.
struct Caja {
  std::string texto;
  bool enabled = true;
  bool locked = false;
  bool visible = true;
  Fondo fondo = Fondo::Blanco;
  int maxLength = 0;

  bool operator==(const Caja&) const = default;
};

// The form's members that a batch names, one bit each in Lote::miembros.
enum class Miembro : std::uint8_t {
  iAccion,
  sRuc,
  sRazon,
  sCorrel,
  sNumControl,
  bHistorico,
  AlgunCambio,
  bCargando,
  bPrimeraVez,
  sPuedeRegistrar,
  bCasilla,
  formapago,
  montopago,
  codigobanco,
  numerocheque,
  foco,  // focoCasilla or focoControl
};
inline constexpr int kNumMiembros = 16;

// What changed in one box.
struct CambioCasilla {
  int casilla = 0;
  bool texto = false;
  bool enabled = false;
  bool locked = false;
  bool visible = false;
  bool fondo = false;
  bool maxLength = false;

  bool operator==(const CambioCasilla&) const = default;
};

// What changed in one declared control.
struct CambioControl {
  Control control{};
  bool valor = false;      // the selected option or item, a check box's value or the current tab
  bool visible = false;    // an element shown or hidden (a tab control: see tabs)
  std::uint32_t tabs = 0;  // the tabs shown or hidden (bit t: tab t)
  bool texto = false;      // a combo's, text box's, date's or label's text
  bool enabled = false;    // an element (a tab) enabled or disabled
  bool fondo = false;      // the background
  bool items = false;      // a combo's list

  bool operator==(const CambioControl&) const = default;
};

// One user event's changes.
struct Lote {
  std::vector<CambioCasilla> casillas;   // ascending box numbers
  std::vector<CambioControl> controles;  // in the catalogue's order
  std::vector<int> respuestas;           // ascending box numbers of the answer fields
  std::uint32_t miembros = 0;            // bit Miembro

  bool Cambio(Miembro m) const { return (miembros >> static_cast<int>(m)) & 1u; }
  bool Vacio() const { return casillas.empty() && controles.empty() && respuestas.empty() && miembros == 0; }
};

class Modelo {
 public:
  Modelo();
  Modelo(const Modelo&) = delete;
  Modelo& operator=(const Modelo&) = delete;

  // ---- Boxes of the control array TxtValor ----
  // The 220 boxes of TxtValor, ascending.
  static const std::vector<int>& CasillasTxtValor();
  // The 207 boxes the save walks, in their order.
  static const std::vector<int>& vCasillas();
  static bool EsTxtValor(int casilla);

  // Text of box n (std::out_of_range for a number that is not a TxtValor box).
  const std::string& Texto(int casilla) const;
  // Writes the text; a different text raises Change(casilla) before returning.
  void SetTexto(int casilla, std::string texto);
  // Inside Change(casilla), until the handler writes another box: the text the box held
  // before the write that raised it.
  const std::string& TextoAnterior() const { return anterior_; }
  // The box's state (enabled, locked, background, ...). Its text changes only through SetTexto.
  const Caja& TxtValor(int casilla) const;
  void SetEnabled(int casilla, bool on);
  void SetLocked(int casilla, bool on);
  void SetFondo(int casilla, Fondo fondo);
  void SetMaxLength(int casilla, int largo);
  void SetVisible(int casilla, bool on);

  // Whole amount V(n): the text in whole units (Unidades, reglas_casillas.h).
  double V(int casilla) const;
  // Leading number L(n): the numeric prefix of the text only (Val).
  double L(int casilla) const;
  // Habcasilla: enabled, white, unlocked; the text stays. Descasilla: text cleared, disabled,
  // button-face background, locked.
  void Habcasilla(int casilla);
  void Descasilla(int casilla);

  // ---- Declared controls (controles.h) ----
  // Each accessor throws std::invalid_argument for a control of another kind and
  // std::out_of_range for an index the control does not have; the accessors without an index
  // serve single controls (an array's, std::invalid_argument). Initially no option or item is
  // selected, check boxes are unchecked, everything is shown and enabled with a white
  // background, each tab control is on tab 0, combos have no items and texts are empty.
  //
  // Enabled and Visible are the control's own flags, of any kind; for a tab control the
  // index is the tab (TabEnabled, TabVisible).
  bool Enabled(Control c) const;
  bool Enabled(Control c, int indice) const;
  void SetEnabled(Control c, bool on);
  void SetEnabled(Control c, int indice, bool on);
  bool Visible(Control c) const;
  bool Visible(Control c, int indice) const;
  void SetVisible(Control c, bool on);
  void SetVisible(Control c, int indice, bool on);
  // The background of a text box, date or combo.
  Fondo FondoDe(Control c) const;
  void SetFondo(Control c, Fondo fondo);
  // Texts of text boxes (txtSaldoFavorContrib, TxtNumOrdenE(1) ...), the date box (as shown,
  // "__/__/____" or "30/06/2009") and labels. A different text of a text box or date raises
  // TextoChange.
  const std::string& TextoControl(Control c) const;
  const std::string& TextoControl(Control c, int indice) const;
  void SetTextoControl(Control c, std::string texto);
  void SetTextoControl(Control c, int indice, std::string texto);
  // Option arrays: the selected index, -1 when none. Selecting raises OptionClick.
  int Opcion(Control arreglo) const;
  bool OpcionSel(Control arreglo, int indice) const;
  void SeleccionaOpcion(Control arreglo, int indice);
  void QuitaOpcion(Control arreglo);  // none selected, raises nothing
  // Check boxes: 0 unchecked, 1 checked, 2 grayed. A check-box array takes the index. A
  // different value raises CheckClick.
  int Check(Control c) const;
  int Check(Control c, int indice) const;
  void SetCheck(Control c, int valor);
  void SetCheck(Control c, int indice, int valor);
  // Frames and tabs.
  bool FrameVisible(Control marco) const;
  bool FrameVisible(Control marco, int indice) const;
  void SetFrameVisible(Control marco, bool on);
  void SetFrameVisible(Control marco, int indice, bool on);
  bool TabVisible(Control pestanas, int tab) const;
  void SetTabVisible(Control pestanas, int tab, bool on);
  int Tab(Control pestanas) const;
  // Another tab raises TabClick.
  void SetTab(Control pestanas, int tab);
  // Combos: the items, the selected one (ListIndex, -1 for none) and its text. Selecting an
  // item (0 or more) raises ComboClick, also when it was selected already, as the selectors
  // that walk a list expect; clearing the selection (-1) raises it too. New items leave none
  // selected and raise nothing.
  const std::vector<std::string>& ComboItems(Control combo) const;
  void SetComboItems(Control combo, std::vector<std::string> items);
  int ComboListIndex(Control combo) const;
  void SetComboListIndex(Control combo, int indice);
  const std::string& ComboTexto(Control combo) const;
  // Puts the text as the combo's text, selecting the first item that equals it (none when no
  // item does); raises nothing.
  void SetComboTexto(Control combo, std::string texto);
  // The user edits the combo's text: as SetComboTexto, and a different text raises
  // TextoChange(combo, 0).
  void EditaComboTexto(Control combo, std::string texto);

  // ---- Answer fields sCasillaNNN ----
  // The boxes that have one, ascending: the questions' answers, the stored values of boxes
  // 113, 120 and 137 and the e-mail segments 580 to 582.
  static const std::vector<int>& CasillasRespuesta();
  static bool EsRespuesta(int casilla);
  // std::out_of_range for a box without an answer field.
  const std::string& Respuesta(int casilla) const;
  void SetRespuesta(int casilla, std::string valor);

  // ---- Form members and flags ----
  std::int16_t iAccion = 0;  // 0 a new declaration, 1 a stored one or a sent copy
  std::string sRuc, sRazon, sCorrel, sNumControl;
  bool bHistorico = false;
  bool AlgunCambio = false;
  bool bCargando = false;
  bool bPrimeraVez = false;
  std::string sPuedeRegistrar;
  // The location code: as the box TxtUbigeo last changed it (trimmed), or as the location
  // picker took it; the form's activation shows it in the box.
  std::string sUbigeo;
  // Loss-compensation detail boxes holding a non-zero amount: bCasilla881 ... bCasilla893.
  std::map<int, bool> bCasilla;
  // Payment control FormaDePagoGVX1: "E" cash, "C" cheque, "X" none chosen; the amount to
  // pay; the bank's code and the cheque's number.
  std::string formapago;
  std::string montopago;
  std::string codigobanco;
  std::string numerocheque;
  // Where the focus is: a box number, or 0 and the name of another control.
  int focoCasilla = 0;
  std::string focoControl;
  // The help topic F1 opens (the tab in view sets it); 0 none.
  int HelpContextID = 0;
  // The button Enter presses ("cmdNoDomic(0)"); empty: none.
  std::string botonDefecto;
  // Whether the assistant window of assisted box n is built (the window asks the detail
  // dispatcher); none: every one is.
  std::function<bool(int casilla)> AsistenteDisponible;

  // ---- Events, set by the controller ----
  // The recalculation chain: synchronous, depth first, one handler.
  std::function<void(int casilla)> Change;
  std::function<void(Control arreglo, int indice)> OptionClick;
  std::function<void(Control c, int indice)> CheckClick;
  std::function<void(Control combo)> ComboClick;
  std::function<void(Control c, int indice)> TextoChange;
  // A tab control's current tab changed (by the user or by code).
  std::function<void(Control pestanas)> TabClick;

  // ---- Observers ----
  // The members are plain fields: a batch names a member whose value differs from the one
  // the previous batch saw, whenever it was written. A new observer reads the whole model
  // once; the batches then tell it what changes after it subscribed (one subscribed while
  // batches are handed over hears the events after that). An observer that writes to the
  // model starts an event of its own, handed over after the current batch.
  using Observador = std::function<void(const Lote&)>;
  // Returns the number with which to unsubscribe.
  int Suscribe(Observador observador);
  void Desuscribe(int numero);

  // The number of the user event under way (its outermost scope), a new one for each event;
  // 0 between events. What is read for one event may serve until this number changes.
  std::uint64_t EventoEnCurso() const { return profundidad_ > 0 ? eventosEmpezados_ : 0; }

  // A user event: the model's writes inside it hand over one batch when the outermost scope
  // ends. When it ends by an exception the batch waits and joins the next event's.
  class Evento {
   public:
    explicit Evento(Modelo& m);
    ~Evento() noexcept(false);
    Evento(const Evento&) = delete;
    Evento& operator=(const Evento&) = delete;

   private:
    Modelo& m_;
    int excepciones_;
  };

 private:
  std::string anterior_;  // TextoAnterior
  // One control's state; the vectors go by element (by tab for a tab control).
  struct EstadoControl {
    int valor = -1;                        // selected option or item, current tab
    std::vector<int> checks;               // check boxes' values
    std::vector<std::uint8_t> apagado;     // 1: disabled
    std::vector<std::uint8_t> oculto;      // 1: hidden
    std::vector<std::string> textos;       // texts (a combo's selected item at 0)
    std::vector<std::string> items;        // a combo's list
    Fondo fondo = Fondo::Blanco;

    bool operator==(const EstadoControl&) const = default;
  };
  // The members a batch compares, in the order of Miembro (the focus is two fields).
  using Miembros = std::tuple<std::int16_t, std::string, std::string, std::string, std::string, bool, bool, bool, bool,
                              std::string, std::map<int, bool>, std::string, std::string, std::string,
                              std::string, int, std::string>;
  // The state an event found in each thing it changed, to compare at its end.
  template <typename T>
  struct Originales {
    std::vector<T> antes;                 // by slot
    std::vector<std::uint32_t> marca;     // generation in which antes[slot] was saved
    std::vector<std::uint16_t> tocados;   // slots saved in this generation
    void Prepara(std::size_t n);
    void Guarda(std::size_t slot, const T& valor, std::uint32_t generacion);
  };

  std::size_t Slot(int casilla) const;
  Caja& CajaDe(int casilla);
  const Caja& CajaDe(int casilla) const;
  Caja& CajaParaCambiar(int casilla);
  // Writes one field of a box's state; an equal value changes nothing.
  template <typename T>
  void SetEstado(int casilla, T Caja::*campo, T valor);
  const EstadoControl& EstadoDe(Control c, TipoControl tipo) const;
  EstadoControl& EstadoParaCambiar(Control c, TipoControl tipo);
  // Any kind; the element of an index (std::out_of_range) or of a single control.
  const EstadoControl& EstadoDe(Control c) const;
  EstadoControl& EstadoParaCambiar(Control c);
  // Writes one element of a vector of the state; an equal value changes nothing.
  template <typename T>
  void SetElemento(Control c, std::vector<T> EstadoControl::*campo, std::size_t elemento, T valor);
  std::size_t SlotRespuesta(int casilla) const;
  auto MiembrosActuales() const {
    return std::tie(iAccion, sRuc, sRazon, sCorrel, sNumControl, bHistorico, AlgunCambio, bCargando, bPrimeraVez,
                    sPuedeRegistrar, bCasilla, formapago, montopago, codigobanco, numerocheque, focoCasilla,
                    focoControl);
  }
  std::uint32_t MiembrosCambiados() const;

  void Empieza();
  void Termina(bool porExcepcion);
  Lote ArmaLote();
  void Entrega(Lote lote);

  std::vector<Caja> cajas_;                        // by slot: ascending box numbers
  std::vector<EstadoControl> controles_;           // by catalogue position
  std::vector<std::string> respuestas_;            // by slot of CasillasRespuesta

  struct Suscripcion {
    int numero;
    Observador observador;
    bool activo = true;
  };
  std::vector<Suscripcion> observadores_;
  std::vector<Suscripcion> nuevos_;  // subscribed while a batch is handed over
  int siguienteNumero_ = 1;
  int profundidad_ = 0;       // open event scopes
  std::uint64_t eventosEmpezados_ = 0;
  bool rastreo_ = false;      // the current event records what it changes
  bool entregando_ = false;   // observers are being handed a batch
  std::uint32_t generacion_ = 1;
  Originales<Caja> cajasAntes_;
  Originales<EstadoControl> controlesAntes_;
  Originales<std::string> respuestasAntes_;
  Miembros miembrosVistos_;   // the members as the last batch saw them
  std::vector<Lote> pendientes_;
};

// The taxpayer number the form shows, trimmed: for a new declaration the first 11 characters of
// the taxpayer combo, else the read-only number box.
std::string RucEnPantalla(const Modelo& m);

}  // namespace declaracion
