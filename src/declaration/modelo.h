// The declaration form's state without widgets: every box's text and state, the other
// controls the rules read or write (option arrays, check boxes, frames, tabs, combos, a few
// named text boxes, the payment control), the answer fields and the form's flags. Writing a
// box text that differs from the current one raises the change handler at once (depth first);
// writing the same text raises nothing, which is what ends a recalculation cascade. The
// window only mirrors this model.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace declaracion {

enum class Fondo { Blanco, Boton };

// The state of one text box.
struct Caja {
  std::string texto;
  bool enabled = true;
  bool locked = false;
  bool visible = true;
  Fondo fondo = Fondo::Blanco;
  int maxLength = 0;
};

class Modelo {
 public:
  Modelo();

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
  // The box's state (enabled, locked, background, ...). Its text changes only through SetTexto.
  const Caja& TxtValor(int casilla) const;
  void SetEnabled(int casilla, bool on);
  void SetLocked(int casilla, bool on);
  void SetFondo(int casilla, Fondo fondo);
  void SetMaxLength(int casilla, int largo);
  void SetVisible(int casilla, bool on);

  // Whole amount V(n): the text read as the display patterns write numbers ("," groups, a
  // text in parentheses negative), rounded half away from zero to whole units; empty or not
  // a number: 0.
  double V(int casilla) const;
  // Leading number L(n): the numeric prefix of the text only (Val).
  double L(int casilla) const;
  // Habcasilla: enabled, white, unlocked; the text stays. Descasilla: text cleared, disabled,
  // button-face background, locked.
  void Habcasilla(int casilla);
  void Descasilla(int casilla);

  // ---- Other controls, by their names ----
  // Text boxes outside TxtValor (txtSaldoFavorContrib, TxtTelefono, ...): created on first use.
  const std::string& TextoControl(std::string_view nombre) const;
  void SetTextoControl(std::string_view nombre, std::string texto);
  // Option arrays: the selected index, -1 when none. Selecting raises OptionClick.
  int Opcion(std::string_view arreglo) const;
  bool OpcionSel(std::string_view arreglo, int indice) const { return Opcion(arreglo) == indice; }
  void SeleccionaOpcion(std::string_view arreglo, int indice);
  void QuitaOpcion(std::string_view arreglo);  // none selected, raises nothing
  // Check boxes: 0 unchecked, 1 checked.
  int Check(std::string_view nombre) const;
  void SetCheck(std::string_view nombre, int valor);
  // Frames and tabs.
  bool FrameVisible(std::string_view nombre) const;
  void SetFrameVisible(std::string_view nombre, bool on);
  bool TabVisible(std::string_view control, int tab) const;
  void SetTabVisible(std::string_view control, int tab, bool on);
  int Tab(std::string_view control) const;
  void SetTab(std::string_view control, int tab);
  // Combo texts (the selected item's text).
  const std::string& ComboTexto(std::string_view nombre) const;
  void SetComboTexto(std::string_view nombre, std::string texto);

  // Answer fields sCasillaNNN (also sCasilla113, sCasilla120, sCasilla137, 580-582).
  const std::string& Respuesta(int casilla) const;
  void SetRespuesta(int casilla, std::string valor);

  // ---- Form members and flags ----
  int iAccion = 0;
  std::string sRuc, sRazon, sCorrel, sNumControl;
  bool bHistorico = false;
  bool AlgunCambio = false;
  bool bCargando = false;
  bool bPrimeraVez = false;
  std::string sPuedeRegistrar;
  // Loss-compensation detail boxes holding a non-zero amount: bCasilla881 ... bCasilla893.
  std::map<int, bool> bCasilla;
  // Payment control.
  std::string formapago;
  std::string montopago;
  // Where the focus is: a box number, or 0 and the name of another control.
  int focoCasilla = 0;
  std::string focoControl;

  // ---- Events, set by the controller ----
  std::function<void(int casilla)> Change;
  std::function<void(std::string_view arreglo, int indice)> OptionClick;

 private:
  Caja& CajaDe(int casilla);
  const Caja& CajaDe(int casilla) const;

  std::map<int, Caja> cajas_;
  std::map<std::string, std::string, std::less<>> textos_;
  std::map<std::string, int, std::less<>> opciones_;
  std::map<std::string, int, std::less<>> checks_;
  std::map<std::string, bool, std::less<>> frames_;
  std::map<std::string, std::map<int, bool>, std::less<>> tabsVisibles_;
  std::map<std::string, int, std::less<>> tabs_;
  std::map<std::string, std::string, std::less<>> combos_;
  std::map<int, std::string> respuestas_;
};

}  // namespace declaracion
