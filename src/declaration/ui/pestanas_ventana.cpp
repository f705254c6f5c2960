#include "pestanas_ventana.h"

#include <QFocusEvent>
#include <QTabBar>
#include <iterator>
#include <optional>

#include "basic_controls.h"
#include "mod_funciones_generales.h"
#include "tab_control.h"
#include "teclas_casillas.h"
#include "mod_objetos.h"
#include "validacion_datos_jet.h"

namespace vista911 {

using declaracion::Control;
using declaracion::TipoControl;
using declaracion::TextoForma;

namespace {

// The control of each text the checks read (none: the payment data).
std::optional<Control> ControlDe(TextoForma t) {
  switch (t) {
    case TextoForma::CmbRuc: return Control::CmbRuc;
    case TextoForma::txtNumRUC: return Control::txtNumRUC;
    case TextoForma::TxtTelefono: return Control::TxtTelefono;
    case TextoForma::txtmail: return Control::txtmail;
    case TextoForma::TxtUbigeo: return Control::TxtUbigeo;
    case TextoForma::TxtOfReg: return Control::TxtOfReg;
    case TextoForma::TxtFicha: return Control::TxtFicha;
    case TextoForma::TxtFolio: return Control::TxtFolio;
    case TextoForma::TxtAsiento: return Control::TxtAsiento;
    case TextoForma::TxtActFijAmazonia: return Control::TxtActFijAmazonia;
    case TextoForma::cboBaseLegalExonera: return Control::cboBaseLegalExonera;
    case TextoForma::cboBaseLegalInafecta: return Control::cboBaseLegalInafecta;
    case TextoForma::cboTipoReorganizacion: return Control::cboTipoReorganizacion;
    case TextoForma::mkeFechaReorganiza: return Control::mkeFechaReorganiza;
    case TextoForma::codigobanco:
    case TextoForma::numerocheque: break;
  }
  return std::nullopt;
}

// The questions' controls, in the order of declaracion::Pregunta.
constexpr Control kPreguntas[] = {
    Control::OptRectifica,  Control::OptITF,          Control::OptActEco,        Control::OptBeneficiosTrib,
    Control::OptTipoCont,   Control::OptInafectacion, Control::OptDonaciones,    Control::OptConvEstab,
    Control::OptContMonExt, Control::OptDecPagMonExt, Control::OptMineria,       Control::OptHidrocarburos,
    Control::OptReorganizacion, Control::OptItan,     Control::OptItanAnexo,     Control::OptUbicAmazonia,
    Control::OptLeyAmazonia, Control::OptDomFiscal,   Control::OptDomiciliado,   Control::OptZona,
    Control::OptPlan,       Control::OptMermas,       Control::OptDesmedros,     Control::OptRegalias,
    Control::optDesuso,     Control::OptPerdidaExtraord, Control::OptAlquileres, Control::OptOperAdminFin,
    Control::OptOperFinAdmin, Control::optAutos,      Control::optIns,           Control::optSistema,
};
static_assert(std::size(kPreguntas) == static_cast<std::size_t>(declaracion::Pregunta::optSistema) + 1);

jet::Value AbreDetalle(const declaracion::PeticionDetalle& p) {
  const ModObjetos::Parametros parametros(p.parametros.begin(), p.parametros.end());
  return ModObjetos::AbreDetalle(p.sRuc, p.iAccion, p.sObjeto, p.sTotal, p.sCasilla, p.bHistorico, p.sCorrel,
                                 parametros);
}

}  // namespace

std::string VistaModelo::Texto(TextoForma t) const {
  if (t == TextoForma::codigobanco) return m_.codigobanco;
  if (t == TextoForma::numerocheque) return m_.numerocheque;
  const Control c = *ControlDe(t);
  if (declaracion::Def(c).tipo == TipoControl::Combo) return m_.ComboTexto(c);
  const std::string& texto = m_.TextoControl(c);
  return t == TextoForma::mkeFechaReorganiza && texto.empty() ? "__/__/____" : texto;
}

bool VistaModelo::Habilitado(TextoForma t) const {
  const auto c = ControlDe(t);
  return !c || m_.Enabled(*c);
}

int VistaModelo::ChkITF() const { return m_.Check(Control::ChkITF); }

bool VistaModelo::OpcionHabilitada(declaracion::Pregunta p, int indice) const {
  const Control c = kPreguntas[static_cast<std::size_t>(p)];
  return !declaracion::Def(c).Indice(indice) || m_.Enabled(c, indice);
}

PestanasVentana::PestanasVentana(declaracion::Formulario911& form, const Vistas& vistas, QObject* dueno)
    : QObject(dueno), form_(form), vistas_(vistas), vista_(form.m) {
  declaracion::Controlador& controlador = form_.controlador();
  controlador.abreDetalle = AbreDetalle;
  if (jet::Database* db = form_.BaseDatos()) {
    datos_ = std::make_unique<declaracion::DatosValidacionJet>(*db);
    validador_ = std::make_unique<declaracion::Validador>(declaracion::Validador{form_.f, vista_, *datos_});
    controlador.validaContForm1 = [this] { return declaracion::ValidaContForm1(*validador_); };
  }
  for (const declaracion::DefControl& d : declaracion::kControles) {
    if (d.tipo != TipoControl::Pestanas) continue;
    auto* t = vistas.Como<ui::TabControl>(d.id, 0);
    if (!t) continue;
    const Control c = d.id;
    // The binder writes the user's tab to the model (whose Click runs then); a tab the model
    // set is no entry.
    auto previo = t->Click;
    t->Click = [this, t, c, previo](int anterior) {
      const bool delUsuario = form_.m.Tab(c) != t->Tab();
      if (previo) previo(anterior);
      if (delUsuario && form_.m.Tab(c) == t->Tab()) Entra(c);
    };
    for (QObject* o : {static_cast<QObject*>(t), static_cast<QObject*>(t->tabBar())}) {
      filas_[o] = c;
      o->installEventFilter(this);
    }
  }
  form_.m.Suscribe([this](const declaracion::Lote&) { BotonDefecto(); });
}

// The window's form is gone by now (the window's children go after its members): nothing of
// it is touched.
PestanasVentana::~PestanasVentana() = default;

void PestanasVentana::Entra(Control pestanas) {
  ModFuncionesGenerales::ProtegeAccion(declaracion::kTituloFrm911, [&] {
    declaracion::Modelo::Evento evento(form_.m);
    form_.controlador().Dispara(pestanas, declaracion::Evento::GotFocus);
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
  const std::string& nombre = form_.m.botonDefecto;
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
