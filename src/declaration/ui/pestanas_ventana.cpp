#include "pestanas_ventana.h"

#include <QFocusEvent>
#include <QTabBar>

#include "basic_controls.h"
#include "eventos_formulario.h"
#include "mod_funciones_generales.h"
#include "tab_control.h"
#include "teclas_casillas.h"
#include "mod_objetos.h"
#include "validacion_datos_jet.h"

namespace vista911 {

using declaracion::Control;
using declaracion::TipoControl;

PestanasVentana::PestanasVentana(declaracion::Formulario911& form, const Vistas& vistas, QObject* dueno)
    : QObject(dueno), form_(&form), vistas_(vistas) {
  EnlazaFormulario();
  for (const declaracion::DefControl& d : declaracion::kControles) {
    if (d.tipo != TipoControl::Pestanas) continue;
    auto* t = vistas.Como<ui::TabControl>(d.id, 0);
    if (!t) continue;
    const Control c = d.id;
    // The binder writes the user's tab to the model (whose Click runs then); a tab the model
    // set is no entry.
    auto previo = t->Click;
    t->Click = [this, t, c, previo](int anterior) {
      const bool delUsuario = form_->m.Tab(c) != t->Tab();
      if (previo) previo(anterior);
      if (delUsuario && form_->m.Tab(c) == t->Tab()) Entra(c);
    };
    for (QObject* o : {static_cast<QObject*>(t), static_cast<QObject*>(t->tabBar())}) {
      filas_[o] = c;
      o->installEventFilter(this);
    }
  }
}

void PestanasVentana::EnlazaFormulario() {
  declaracion::Controlador& controlador = form_->controlador();
  controlador.abreDetalle = AbreDetalle;
  validador_.reset();
  datos_.reset();
  vista_ = std::make_unique<declaracion::VistaModelo>(form_->m);
  if (jet::Database* db = form_->BaseDatos()) {
    datos_ = std::make_unique<declaracion::DatosValidacionJet>(*db);
    validador_ = std::make_unique<declaracion::Validador>(declaracion::Validador{form_->f, *vista_, *datos_});
    controlador.validaContForm1 = [this] { return declaracion::ValidaContForm1(*validador_); };
  }
  form_->m.Suscribe([this](const declaracion::Lote&) { BotonDefecto(); });
}

// The form before is let go with its model, and its subscription with it.
void PestanasVentana::Enlaza(declaracion::Formulario911& form) {
  form_ = &form;
  EnlazaFormulario();
  BotonDefecto();
}

// The window's form is gone by now (the window's children go after its members): nothing of
// it is touched.
PestanasVentana::~PestanasVentana() = default;

void PestanasVentana::Entra(Control pestanas) {
  ModFuncionesGenerales::ProtegeAccion(declaracion::kTituloFrm911, [&] {
    declaracion::Modelo::Evento evento(form_->m);
    form_->controlador().Dispara(pestanas, declaracion::Evento::GotFocus);
  });
}

bool PestanasVentana::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::FocusIn) {
    // The keyboard moving into the tab row; the mouse's entry is the tab it chooses, and the
    // focus the form itself gives names the control already.
    const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
    const auto it = filas_.find(objeto);
    if (it != filas_.end() && (razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason ||
                               razon == Qt::ShortcutFocusReason))
      Entra(it->second);
  }
  return QObject::eventFilter(objeto, evento);
}

void PestanasVentana::BotonDefecto() {
  const std::string& nombre = form_->m.botonDefecto;
  if (nombre == boton_) return;
  const auto boton = [this](const std::string& n) -> ui::CommandButton* {
    if (n.empty()) return nullptr;
    const auto parentesis = n.find('(');
    try {
      const declaracion::DefControl& d = declaracion::BuscaControl(n.substr(0, parentesis));
      const int i = parentesis == std::string::npos ? d.primero : std::stoi(n.substr(parentesis + 1));
      return vistas_.Como<ui::CommandButton>(d.id, i);
    } catch (const std::exception&) {
      return nullptr;
    }
  };
  if (auto* anterior = boton(boton_)) anterior->setDefault(false);
  if (auto* nuevo = boton(nombre)) nuevo->setDefault(true);
  boton_ = nombre;
}

}  // namespace vista911
