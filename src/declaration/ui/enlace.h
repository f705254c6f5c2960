// The one binder between the declaration's model and the window's widgets.
//  - Model to widget: when it is made, the binder reads the whole model into the widgets;
//    afterwards each batch of the model (one per user event) refreshes exactly the boxes,
//    controls and members the batch names. Widgets are set under a guard, so that their own
//    change and click events, raised by the set, write nothing back.
//  - Widget to model: what the user types, clicks or selects is written to the model inside a
//    user event (Modelo::Evento); the model's own events then run the rules (the box chain,
//    the click handlers). The widgets' signals never run a rule themselves.
// A failure of a rule that the user's action ran is shown (ProtegeAccion) and goes no
// further than the action.
//  - The focus: wherever it goes, the model's focus names that box or control (each move an
//    event of its own); a batch that names the focus puts it where the model says.
//  - Another model: the window is kept for the next declaration (Frm911::Reinicia), and the
//    binder is given that declaration's model (Enlaza). It reads the whole of it, as when it
//    was made, and puts back what the widgets kept of the one before that no model holds: a
//    label's caption of the layout where the model gives none, and no undo history of edits.
#pragma once

#include <map>
#include <string>

#include "constructor.h"
#include "modelo.h"

namespace vista911 {

class Enlace {
 public:
  Enlace(declaracion::Modelo& m, Vistas& vistas);
  ~Enlace();
  // Follows `m` from now on, in place of the model it followed: the widgets read it whole.
  void Enlaza(declaracion::Modelo& m);
  Enlace(const Enlace&) = delete;
  Enlace& operator=(const Enlace&) = delete;

 private:
  void Conecta();
  void LeeTodo();
  void Aplica(const declaracion::Lote& lote);
  void RefrescaCasilla(int casilla, const declaracion::CambioCasilla& que);
  void RefrescaControl(declaracion::Control c);
  void RefrescaPago();
  void RefrescaFoco();
  // A user's action: written to the model as one event, its failures shown.
  template <class F>
  void DelUsuario(F&& escribe);
  // When `w` is a control of kind T, the focus it gets is written to the model as `nombre`.
  template <class T>
  bool SigueFoco(QWidget* w, const std::string& nombre);

  declaracion::Modelo* m_;
  Vistas& v_;
  // The labels' captions of the layout, for a model that gives them none.
  std::map<QWidget*, std::string> rotulos_;
  int suscripcion_ = 0;
  bool aplicando_ = false;  // widgets are being set from the model
};

}  // namespace vista911
