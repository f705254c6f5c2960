/*
 * Connects the form's widgets to the declaration rules. Key, focus and double-click handlers of
 * the boxes run inside DelUsuario, which groups the model changes of one action, while mouse moves
 * reach eventFilter, which has the help computed into ayuda_ and painted by MuestraAyuda. Handlers
 * read form_ when they run, so Enlaza can switch declarations without wiring the widgets again.
 * The maps casillas_ and fondos_, filled in the constructor, decide how a watched object is
 * treated.
 */
#include "eventos_formulario.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>

#include "cadena.h"
#include "combo_box.h"
#include "edicion_casillas.h"
#include "filtros_identificacion.h"
#include "itan_documento_zona.h"
#include "mod_funciones_generales.h"
#include "mod_objetos.h"
#include "no_paste.h"
#include "send_tab.h"
#include "shared_state.h"
#include "text_box.h"

namespace vista911 {

jet::Value AbreDetalle(const declaracion::PeticionDetalle& p) {
  const ModObjetos::Parametros parametros(p.parametros.begin(), p.parametros.end());
  // Gains entries only for what the request carries: six named values when noDomiciliado is set,
  // then sCasillaServida when it is not empty. Otherwise an empty list is passed on.
  ModObjetos::Entregas entregas;
  if (const auto& n = p.noDomiciliado)
    entregas = {{"sTipoDoc", n->tipoDoc}, {"sNumDoc", n->numDoc},       {"sBeneficiario", n->beneficiario},
                {"sPais", n->pais},       {"sDireccion", n->direccion}, {"sRetencion", n->retencion}};
  if (!p.casillaServida.empty()) entregas.emplace_back("sCasillaServida", p.casillaServida);
  return ModObjetos::AbreDetalle(p.sRuc, p.iAccion, p.sObjeto, p.sTotal, p.sCasilla, p.bHistorico, p.sCorrel,
                                 parametros, p.queVe, entregas);
}

namespace {

using declaracion::Control;

// The original's colours are written blue-green-red.
QColor ColorDe(std::uint32_t bgr) {
  // The lowest byte is red: 0x0000FF gives QColor(255, 0, 0) and 0xFF0000 gives QColor(0, 0, 255).
  // Bits above the third byte are ignored.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

// The pointer is over a frame's or the window's own background: nothing under it but a plain
// container or a disabled control (which takes no mouse of its own).
bool EsFondo(const QWidget* debajo) {
  // Comparing meta-objects matches QWidget itself, so an enabled label or group box, though
  // derived from it, is not background.
  return !debajo || !debajo->isEnabled() || debajo->metaObject() == &QWidget::staticMetaObject;
}

}  // namespace

EventosFormulario::EventosFormulario(declaracion::Formulario911& form, const Vistas& vistas, QWidget& ventana,
                                     QLineEdit& ayuda, QLineEdit& ayuda1)
    : QObject(&ventana),
      form_(&form),
      ventana_(ventana),
      ayuda_0_(ayuda),
      ayuda_1_(ayuda1),
      paleta_0_(ayuda.palette()),
      paleta_1_(ayuda1.palette()) {
  servicios_.abreDetalle = AbreDetalle;
  EnlazaFormulario();
  servicios_.enterComoTab = ui::SendTab;

  for (const auto& [numero, caja] : vistas.casillas) {
    ui::TextBox* t = caja;
    const int n = numero;
    casillas_[t] = n;
    t->KeyPress = [this, n](int& tecla) {
      DelUsuario([&] { declaracion::TxtValor_KeyPress(form_->m, servicios_, n, tecla); });
    };
    // The handler already on the box is copied before being replaced, and runs first, outside
    // DelUsuario. Without the copy its work would be lost.
    auto entra = t->GotFocus;
    t->GotFocus = [this, n, entra] {
      if (entra) entra();
      DelUsuario([&] { declaracion::TxtValor_GotFocus(form_->m, n); });
    };
    auto sale = t->LostFocus;
    t->LostFocus = [this, n, sale] {
      if (sale) sale();
      DelUsuario([&] { declaracion::TxtValor_LostFocus(form_->m, n); });
    };
    ui::BlockPaste(*t);
    // Without tracking, Qt reports moves only while a button is held, and the help must follow a
    // plain hover.
    t->setMouseTracking(true);
    t->installEventFilter(this);
  }

  for (const declaracion::CajaIdentificacion& caja : declaracion::CajasIdentificacion()) {
    const declaracion::DefControl& d = declaracion::BuscaControl(caja.nombre);
    // A negative indice selects the control's first index, d.primero. A null result skips the
    // entry.
    auto* t = vistas.Como<ui::TextBox>(d.id, caja.indice < 0 ? d.primero : caja.indice);
    if (!t) continue;
    t->SetMaxLength(caja.largo);
    if (caja.sinPegar) ui::BlockPaste(*t);
    if (caja.filtro == declaracion::FiltroTexto::Ninguno) continue;
    // The handler keeps this pointer, so the table behind CajasIdentificacion must outlive the
    // box.
    const declaracion::CajaIdentificacion* c = &caja;
    t->KeyPress = [this, c, t](int& tecla) {
      DelUsuario([&] { declaracion::KeyPressIdentificacion(form_->m, ui::SendTab, *c, t->Text(), tecla); });
    };
  }
  if (auto* zona = vistas.Como<ui::ComboBox>(Control::CmbZona, 0))
    zona->KeyPress = [](int& tecla) { declaracion::CmbZona_KeyPress(ui::SendTab, tecla); };

  // A frame hears the moves over its own background: the plain containers inside it pass
  // theirs on (a move is dropped at the first widget that does not track the mouse).
  const auto fondo = [this](QWidget* w) {
    if (!w) return;
    // Used as a set: lookups test the key and do not read the stored true.
    fondos_[w] = true;
    w->setMouseTracking(true);
    w->installEventFilter(this);
    for (QWidget* hijo : w->findChildren<QWidget*>())
      if (hijo->metaObject() == &QWidget::staticMetaObject) hijo->setMouseTracking(true);
  };
  const declaracion::DefControl& marcos = declaracion::Def(Control::frame1);
  for (int i = marcos.primero; i < marcos.primero + marcos.cuantos; ++i) fondo(vistas.De(Control::frame1, i));
  fondo(vistas.De(Control::Frame17, 0));
  // Registered without fondo, which would turn on tracking in every plain container below the
  // window.
  fondos_[&ventana_] = true;
  ventana_.setMouseTracking(true);
  ventana_.installEventFilter(this);
}

// Needed for each form taken on, because these hooks live in the form's controller and model. A
// box has an assistant only if Asistida knows it and HayDetalle accepts its key.
void EventosFormulario::EnlazaFormulario() {
  form_->controlador().abreDetalle = AbreDetalle;
  form_->m.AsistenteDisponible = [](int casilla) {
    const declaracion::CasillaAsistida* a = declaracion::Asistida(casilla);
    return a && ModObjetos::HayDetalle(std::string(a->clave));
  };
}

// Call this while the former form still exists, or an event in between would reach a destroyed
// one. form_ must change before EnlazaFormulario, which writes through it. The saved palettes are
// restored because MuestraAyuda recolours the lines.
void EventosFormulario::Enlaza(declaracion::Formulario911& form) {
  form_ = &form;
  EnlazaFormulario();
  ayuda_ = {};
  ayuda_0_.setPalette(paleta_0_);
  ayuda_1_.setPalette(paleta_1_);
  ayuda_0_.clear();
  ayuda_1_.clear();
}

template <class F>
void EventosFormulario::DelUsuario(F&& accion) {
  ModFuncionesGenerales::ProtegeAccion(declaracion::kTituloFrm911, [&] {
    // Lives inside the guarded call, so it is destroyed before an exception leaves this lambda.
    declaracion::Modelo::Evento evento(form_->m);
    accion();
  });
}

bool EventosFormulario::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::MouseMove) {
    auto* w = static_cast<QWidget*>(objeto);
    if (const auto caja = casillas_.find(objeto); caja != casillas_.end()) {
      if (w->isEnabled()) {
        const declaracion::DatosAyuda datos{form_->f.clave.Periodo(), form_->f.tasaRenta};
        declaracion::TxtValor_MouseMove(form_->m, datos, caja->second, ayuda_);
        MuestraAyuda();
      } else {
        // A disabled box has no mouse of its own: the frame around it has it.
        QWidget* marco = w->parentWidget();
        while (marco && (marco == &ventana_ || !fondos_.contains(marco))) marco = marco->parentWidget();
        // The climb passes over the window although it is in fondos_, so a disabled box outside
        // the frames leaves the help unchanged.
        if (marco) General();
      }
    } else if (fondos_.contains(objeto)) {
      const QWidget* debajo = w->childAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
      // The window's own background is what no control covers.
      if (w == &ventana_ ? debajo == nullptr : EsFondo(debajo)) General();
    }
  } else if (evento->type() == QEvent::MouseButtonDblClick) {
    if (const auto caja = casillas_.find(objeto); caja != casillas_.end())
      DelUsuario([&] { declaracion::TxtValor_DblClick(form_->m, servicios_, caja->second); });
  }
  // The event is not consumed: the base filter returns false, so the widget still handles it.
  return QObject::eventFilter(objeto, evento);
}

void EventosFormulario::General() {
  declaracion::AyudaGeneral(form_->m, ayuda_);
  MuestraAyuda();
}

void EventosFormulario::MuestraAyuda() {
  for (QLineEdit* linea : {&ayuda_0_, &ayuda_1_}) {
    // Starting from the current palette keeps the line's other colours, such as the Base set in
    // Frm911::Pie.
    QPalette p = linea->palette();
    p.setColor(QPalette::Text, ColorDe(ayuda_.color));
    linea->setPalette(p);
  }
  ayuda_0_.setText(QString::fromStdString(ayuda_.txtAyuda));
  ayuda_1_.setText(QString::fromStdString(ayuda_.txtAyuda1));
}

}  // namespace vista911
