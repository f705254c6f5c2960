/*
 * Ties the form's widgets to one declaration model in both directions. Conecta installs the
 * callbacks that turn typing, clicks and focus moves into model writes, while LeeTodo (the whole
 * model) and Aplica (one batch) go through the same Refresca methods to carry model state back to
 * the widgets. Those methods mostly compare before they set, so a widget that already agrees is
 * left alone. The two directions share aplicando_: while it is set, DelUsuario drops what the
 * widgets report. Callbacks are installed once and reach the model through m_, so changing the
 * model needs a new read and subscription but no new wiring.
 */
#include "enlace.h"

#include <QLineEdit>
#include <QPalette>
#include <algorithm>

#include "basic_controls.h"
#include "cadena.h"
#include "check_box.h"
#include "combo_box.h"
#include "forma_de_pago_gvx.h"
#include "list_grid.h"
#include "masked_date.h"
#include "mod_funciones_generales.h"
#include "option_button.h"
#include "tab_control.h"
#include "text_box.h"

namespace vista911 {
namespace {

using declaracion::CambioCasilla;
using declaracion::Def;
using declaracion::DefControl;
using declaracion::Fondo;
using declaracion::Lote;
using declaracion::Modelo;
using declaracion::TipoControl;

QColor Color(Fondo fondo, const QWidget& w) {
  switch (fondo) {
    case Fondo::Blanco:
      return Qt::white;
    case Fondo::Boton:
      return w.palette().color(QPalette::Button);
    case Fondo::Cian:
      return QColor(0, 255, 255);
    case Fondo::Sistema:
      return QColor(200, 200, 200);  // the scroll bars' colour
  }
  // Reached only by a value outside the cases above. With no default in the switch, a compiler can
  // warn when an enumerator is added without a colour.
  return Qt::white;
}

// The background as a property of the widget, so that an unchanged one costs nothing (a
// palette set again makes the widget's style work again).
void PonFondo(QWidget& w, Fondo fondo) {
  // A widget without the property has never been painted here and counts as white. Asked for
  // Blanco first, it returns untouched; asked for Cian it is painted and marked, and a later
  // Blanco then differs from the mark and paints it white again.
  const QVariant anterior = w.property("fondo");
  if (anterior.isValid() ? anterior.toInt() == static_cast<int>(fondo) : fondo == Fondo::Blanco) return;
  w.setProperty("fondo", static_cast<int>(fondo));
  QPalette p = w.palette();
  p.setColor(QPalette::Base, Color(fondo, w));
  w.setPalette(p);
}

// A control's own flags; a widget the form never shows stays hidden.
template <class T>
void PonFlags(T& w, bool enabled, bool visible, const Vistas& v) {
  if (w.Enabled() != enabled) w.SetEnabled(enabled);
  if (w.Visible() != visible && std::find(v.ocultos.begin(), v.ocultos.end(), &w) == v.ocultos.end())
    w.SetVisible(visible);
}

// The element a focus name stands for: "TxtTelefono", "TxtNumOrdenE(0)".
QWidget* WidgetDeFoco(const std::string& nombre, const Vistas& v) {
  // For "TxtNumOrdenE(0)" the parenthesis is at 12: the first 12 characters are the name, and
  // std::stoi reads "0)" up to the parenthesis, giving 0. Without a parenthesis the whole string
  // is the name and the control's first element is taken.
  const auto parentesis = nombre.find('(');
  try {
    const DefControl& d = declaracion::BuscaControl(nombre.substr(0, parentesis));
    const int indice = parentesis == std::string::npos ? d.primero : std::stoi(nombre.substr(parentesis + 1));
    return v.De(d.id, indice);
  } catch (const std::exception&) {
    // An index that std::stoi cannot read ends here too, so the caller gets null and moves no
    // focus.
    return nullptr;  // a control this window does not have
  }
}

}  // namespace

// The order matters: the captions are saved before LeeTodo, which may replace them with the
// model's, and the subscription comes last, once the widgets agree with the model. The Vistas are
// held by reference and must outlive the binder.
Enlace::Enlace(Modelo& m, Vistas& vistas) : m_(&m), v_(vistas) {
  for (const auto& [clave, w] : v_.controles)
    if (Def(clave.first).tipo == TipoControl::Etiqueta) rotulos_[w] = static_cast<ui::Label*>(w)->Caption();
  Conecta();
  LeeTodo();
  suscripcion_ = m_->Suscribe([this](const Lote& lote) { Aplica(lote); });
}

// The subscribed lambda holds this, so it must be withdrawn before the binder goes; the model must
// still exist at this point.
Enlace::~Enlace() { m_->Desuscribe(suscripcion_); }

// The old model must still be alive here, since the subscription is withdrawn from it first.
// Conecta is not called again: its callbacks read m_ when they run, and a second pass would wrap
// each GotFocus handler once more.
void Enlace::Enlaza(Modelo& m) {
  m_->Desuscribe(suscripcion_);
  m_ = &m;
  LeeTodo();
  // What the user typed before is no edit of this declaration: Ctrl+Z finds nothing to undo.
  aplicando_ = true;
  // QLineEdit::setText clears the undo and redo history even when the text is the same. LeeTodo
  // has already released the guard, so it is taken again around these sets.
  for (const auto& [n, caja] : v_.casillas)
    if (caja->isUndoAvailable() || caja->isRedoAvailable()) caja->setText(caja->text());
  for (const auto& [clave, w] : v_.controles)
    if (auto* t = dynamic_cast<QLineEdit*>(w); t && (t->isUndoAvailable() || t->isRedoAvailable())) t->setText(t->text());
  aplicando_ = false;
  suscripcion_ = m_->Suscribe([this](const Lote& lote) { Aplica(lote); });
}

template <class F>
void Enlace::DelUsuario(F&& escribe) {
  // Changes that come from a refresh stop here; otherwise each batch would be written back to the
  // model as a new user event. The Evento is destroyed at the end of the inner lambda, so its
  // closing still runs inside ProtegeAccion.
  if (aplicando_) return;
  ModFuncionesGenerales::ProtegeAccion(declaracion::kTituloFrm911, [&] {
    Modelo::Evento evento(*m_);
    escribe();
  });
}

template <class T>
bool Enlace::SigueFoco(QWidget* w, const std::string& nombre) {
  // Returns false when the widget is of another kind, which lets Conecta try the kinds in a chain
  // of || until one matches. A handler already in GotFocus is kept and runs after the model's
  // event.
  auto* control = dynamic_cast<T*>(w);
  if (!control) return false;
  auto previo = control->GotFocus;
  control->GotFocus = [this, nombre, previo] {
    // As an event of its own, whatever the binder is doing: the batch carries the move, so that
    // a rule that sends the focus back where it was before (a check's message after the
    // button was pressed) is a change the window follows.
    ModFuncionesGenerales::ProtegeAccion(declaracion::kTituloFrm911, [&] {
      Modelo::Evento evento(*m_);
      // The box number and the control name exclude each other. RefrescaFoco looks at the number
      // first, so one left over would win over the name written next.
      m_->focoCasilla = 0;
      m_->focoControl = nombre;
    });
    if (previo) previo();
  };
  return true;
}

void Enlace::Conecta() {
  for (auto& [n, caja] : v_.casillas) {
    ui::TextBox* t = caja;
    const int casilla = n;
    t->Change = [this, t, casilla] { DelUsuario([&] { m_->SetTexto(casilla, t->Text()); }); };
    auto previo = t->GotFocus;
    t->GotFocus = [this, casilla, previo] {
      m_->focoCasilla = casilla;
      m_->focoControl.clear();
      if (previo) previo();
    };
  }
  for (auto& [clave, arreglo] : v_.opciones) {
    const declaracion::Control c = clave;
    arreglo->Click = [this, c](int indice) {
      DelUsuario([&] { m_->SeleccionaOpcion(c, indice); });
      // The handler may have selected the former answer again: the model did not change, so
      // the buttons are put back here.
      if (aplicando_ || m_->Opcion(c) == indice) return;
      // The test above has returned if a refresh was under way, so clearing the guard afterwards
      // cannot end someone else's pass early.
      aplicando_ = true;
      RefrescaControl(c);
      aplicando_ = false;
    };
  }
  for (const auto& [clave, w] : v_.controles) {
    // Named copies, not a structured binding: the lambdas below capture them.
    const auto c = clave.first;
    const auto indice = clave.second;
    const std::string nombre = NombreDe(c, indice);
    switch (Def(c).tipo) {
      case TipoControl::Check: {
        auto* b = static_cast<ui::CheckBox*>(w);
        b->Click = [this, b, c, indice] { DelUsuario([&] { m_->SetCheck(c, indice, b->Value()); }); };
        break;
      }
      case TipoControl::Pestanas: {
        auto* t = static_cast<ui::TabControl*>(w);
        t->Click = [this, t, c](int) { DelUsuario([&] { m_->SetTab(c, t->Tab()); }); };
        break;
      }
      case TipoControl::Combo: {
        auto* b = static_cast<ui::ComboBox*>(w);
        b->Click = [this, b, c] { DelUsuario([&] { m_->SetComboListIndex(c, b->ListIndex()); }); };
        break;
      }
      case TipoControl::Texto: {
        auto* t = static_cast<ui::TextBox*>(w);
        t->Change = [this, t, c, indice] { DelUsuario([&] { m_->SetTextoControl(c, indice, t->Text()); }); };
        break;
      }
      case TipoControl::Fecha: {
        auto* t = static_cast<ui::MaskedDate*>(w);
        t->Change = [this, t, c] { DelUsuario([&] { m_->SetTextoControl(c, t->Text()); }); };
        break;
      }
      // No value is written from these: option buttons are bound per array above, and command
      // buttons and grids only have their focus followed below.
      case TipoControl::Opciones:
      case TipoControl::Marco:
      case TipoControl::Etiqueta:
      case TipoControl::Boton:
      case TipoControl::Grilla:
        break;
    }
    // Wherever the user puts the focus (a button pressed included), the model knows it.
    SigueFoco<ui::TextBox>(w, nombre) || SigueFoco<ui::ComboBox>(w, nombre) ||
        SigueFoco<ui::CommandButton>(w, nombre) || SigueFoco<ui::CheckBox>(w, nombre) ||
        SigueFoco<ui::OptionButton>(w, nombre) || SigueFoco<ui::MaskedDate>(w, nombre) ||
        SigueFoco<ui::ListGrid>(w, nombre);
  }
  if (FormaDePagoGVX* pago = v_.pago) {
    // The three values go in as one event, so they reach the model together. The amount,
    // montopago, only travels from the model to the control.
    pago->Change = [this, pago] {
      DelUsuario([&] {
        m_->formapago = pago->formapago();
        m_->codigobanco = pago->codigobanco();
        m_->numerocheque = pago->numerocheque();
      });
    };
  }
}

void Enlace::LeeTodo() {
  aplicando_ = true;
  // Serves as a mask with every aspect on; its box number 0 is not used, because RefrescaCasilla
  // takes the number from its first argument. The focus is not touched by a full read.
  const CambioCasilla todo{0, true, true, true, true, true, true};
  for (const auto& [n, caja] : v_.casillas) RefrescaCasilla(n, todo);
  for (const DefControl& d : declaracion::kControles) RefrescaControl(d.id);
  RefrescaPago();
  aplicando_ = false;
}

void Enlace::Aplica(const Lote& lote) {
  aplicando_ = true;
  // Releases the guard on every way out, an exception included; left set, it would make DelUsuario
  // ignore the user from then on.
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{aplicando_};
  for (const CambioCasilla& c : lote.casillas) RefrescaCasilla(c.casilla, c);
  for (const declaracion::CambioControl& c : lote.controles) RefrescaControl(c.control);
  if (lote.Cambio(declaracion::Miembro::formapago) || lote.Cambio(declaracion::Miembro::montopago) ||
      lote.Cambio(declaracion::Miembro::codigobanco) || lote.Cambio(declaracion::Miembro::numerocheque))
    RefrescaPago();
  // Last, because RefrescaFoco skips a disabled widget and the same batch may have just enabled
  // it.
  if (lote.Cambio(declaracion::Miembro::foco)) RefrescaFoco();
}

void Enlace::RefrescaCasilla(int casilla, const CambioCasilla& que) {
  const auto it = v_.casillas.find(casilla);
  if (it == v_.casillas.end()) return;
  ui::TextBox& t = *it->second;
  const declaracion::Caja& c = m_->TxtValor(casilla);
  // When the user types, the box already holds the model's text and is not set again, which would
  // move the cursor to the end and drop the undo history. If a rule changed the text, the two
  // differ and the model's wins.
  if (que.texto && t.Text() != c.texto) t.SetText(c.texto);
  if (que.enabled || que.visible) PonFlags(t, c.enabled, c.visible, v_);
  if (que.locked) t.SetLocked(c.locked);
  if (que.fondo) PonFondo(t, c.fondo);
  if (que.maxLength) t.SetMaxLength(c.maxLength);
}

void Enlace::RefrescaControl(declaracion::Control c) {
  const DefControl& d = Def(c);
  if (d.tipo == TipoControl::Pestanas) {
    auto* t = v_.Como<ui::TabControl>(c, 0);
    if (!t) return;
    // Bounded by both the widget's pages and the catalogue's count, so neither is indexed past its
    // end.
    for (int i = 0; i < t->Tabs() && i < d.cuantos; ++i) {
      t->SetTabVisible(i, m_->Visible(c, i));
      t->SetTabEnabled(i, m_->Enabled(c, i));
    }
    if (t->Tab() != m_->Tab(c)) t->SetTab(m_->Tab(c));
    return;
  }
  // Elements run from primero: with primero 1 and cuantos 3 they are 1, 2 and 3. Those with no
  // widget in the window are skipped.
  for (int i = d.primero; i < d.primero + d.cuantos; ++i) {
    QWidget* w = v_.De(c, i);
    if (!w) continue;
    // Every control has its own Enabled and Visible flags (ui/control.h).
    const bool enabled = m_->Enabled(c, i), visible = m_->Visible(c, i);
    switch (d.tipo) {
      case TipoControl::Opciones: {
        auto* b = static_cast<ui::OptionButton*>(w);
        PonFlags(*b, enabled, visible, v_);
        if (m_->OpcionSel(c, i) != b->Value()) b->SetValue(m_->OpcionSel(c, i));
        break;
      }
      case TipoControl::Check: {
        auto* b = static_cast<ui::CheckBox*>(w);
        PonFlags(*b, enabled, visible, v_);
        if (b->Value() != m_->Check(c, i)) b->SetValue(m_->Check(c, i));
        break;
      }
      case TipoControl::Marco:
        PonFlags(*static_cast<ui::Frame*>(w), enabled, visible, v_);
        break;
      case TipoControl::Combo: {
        auto* b = static_cast<ui::ComboBox*>(w);
        PonFlags(*b, enabled, visible, v_);
        const auto& items = m_->ComboItems(c);
        // The list is rebuilt only if the count or some item differs: "A, B" against "A, C" passes
        // the count and fails at k = 1. The selection is compared afterwards, because it refers to
        // the list as it now stands.
        bool iguales = b->ListCount() == static_cast<int>(items.size());
        for (int k = 0; iguales && k < b->ListCount(); ++k) iguales = b->List(k) == items[static_cast<std::size_t>(k)];
        if (!iguales) {
          b->Clear();
          for (const std::string& item : items) b->AddItem(item);
        }
        if (b->ListIndex() != m_->ComboListIndex(c)) b->SetListIndex(m_->ComboListIndex(c));
        PonFondo(*b, m_->FondoDe(c));
        break;
      }
      case TipoControl::Texto: {
        auto* t = static_cast<ui::TextBox*>(w);
        PonFlags(*t, enabled, visible, v_);
        if (t->Text() != m_->TextoControl(c, i)) t->SetText(m_->TextoControl(c, i));
        PonFondo(*t, m_->FondoDe(c));
        break;
      }
      case TipoControl::Fecha: {
        auto* t = static_cast<ui::MaskedDate*>(w);
        PonFlags(*t, enabled, visible, v_);
        if (t->Text() != m_->TextoControl(c)) t->SetText(m_->TextoControl(c));
        PonFondo(*t, m_->FondoDe(c));
        break;
      }
      case TipoControl::Etiqueta: {
        auto* l = static_cast<ui::Label*>(w);
        PonFlags(*l, enabled, visible, v_);
        // A label's caption is the layout's unless the rules give it one (lblocul).
        const std::string& texto = m_->TextoControl(c, i);
        // An empty text means that the model gives no caption, so a label cannot be blanked this
        // way.
        if (!texto.empty()) {
          if (l->Caption() != texto) l->SetCaption(texto);
        } else if (const auto r = rotulos_.find(w); r != rotulos_.end() && l->Caption() != r->second) {
          l->SetCaption(r->second);
        }
        break;
      }
      case TipoControl::Boton:
        PonFlags(*static_cast<ui::CommandButton*>(w), enabled, visible, v_);
        break;
      case TipoControl::Grilla:
        PonFlags(*static_cast<ui::ListGrid*>(w), enabled, visible, v_);
        break;
      // Not reached, since tab controls return before the loop; the case keeps the switch
      // complete.
      case TipoControl::Pestanas:
        break;
    }
  }
}

void Enlace::RefrescaPago() {
  FormaDePagoGVX* pago = v_.pago;
  if (!pago) return;
  pago->setFormapago(m_->formapago);
  pago->setCodigobanco(m_->codigobanco);
  // Set only when different, so that a number being typed is not replaced by itself.
  if (pago->numerocheque() != m_->numerocheque) pago->setNumerocheque(m_->numerocheque);
  pago->setMontopago(m_->montopago);
}

void Enlace::RefrescaFoco() {
  QWidget* w = nullptr;
  if (m_->focoCasilla != 0) {
    const auto it = v_.casillas.find(m_->focoCasilla);
    if (it != v_.casillas.end()) w = it->second;
  } else if (!m_->focoControl.empty()) {
    w = WidgetDeFoco(m_->focoControl, v_);
  }
  // With no focus named, no matching widget or a disabled one, the focus stays where it is. Qt's
  // isEnabled also counts the parents, so a box in a disabled frame is passed over.
  if (w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

}  // namespace vista911
