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
#pragma once

#include <string>

#include "constructor.h"
#include "modelo.h"

namespace vista911 {

class Enlace {
 public:
  Enlace(declaracion::Modelo& m, Vistas& vistas);
  ~Enlace();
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

  declaracion::Modelo& m_;
  Vistas& v_;
  int suscripcion_ = 0;
  bool aplicando_ = false;  // widgets are being set from the model
};

}  // namespace vista911
