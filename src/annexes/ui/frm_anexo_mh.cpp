/*
 * Shows an annex's boxes, its agreement dates and the choice of loss system in a window whose
 * values and rules live in modelo_. The controls are built once from the descriptor; what the user
 * does goes to the model through Evento, and Refresca, given to the model as its observer, copies
 * the model's state back into the controls. The flag aplicando_ keeps that copying from being
 * taken for typing. The dispatcher sets the members before MuestraModal, where Form_Load hands
 * them to the model and opens it.
 */
#include "frm_anexo_mh.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "mod_funciones_generales.h"
#include "no_paste.h"
#include "scroll_to_fit.h"
#include "shared_state.h"
#include "twips.h"
#include "vb.h"
#include "ventanas.h"
#include "texto_qt.h"

namespace anexos {

namespace {

using ui::Q;

void Pinta(QWidget* w, Fondo f) {
  if (f == Fondo::Cian) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(0, 255, 255));
    w->setPalette(p);
    return;
  }
  // Boton and Sistema are treated alike, and the values left over pass false.
  FondoBoton(w, f == Fondo::Boton || f == Fondo::Sistema);
}

}  // namespace

// The model starts without a database, period or form; Form_Load gives it all three before opening
// it.
FrmAnexoMH::FrmAnexoMH(const DescriptorMH& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent), d_(d), entorno_(std::move(entorno)), modelo_(d, nullptr, "", "") {
  setObjectName(Q(d_.clave));
  setWindowTitle(Q(d_.titulo));
  // Each name is tied to the address of a field of the window, so SetMiembro fills the field and
  // not the model.
  miembros_.Expone("sRuc", &sRuc_);
  miembros_.Expone("iAccion", &iAccion_);
  miembros_.Expone("bHistorico", &bHistorico_);
  miembros_.Expone("sCorrel", &sCorrel_);
  miembros_.Expone("sNumAnexo", &sNumAnexo_);
  miembros_.Expone(std::string(d_.miembroCodigo), &codigo_);
  miembros_.Expone("bActivaRei", &bActivaRei_);
  miembros_.Expone(std::string(d_.miembroExtra), &extra_);
  Construye();
  // Registered after Construye, because Refresca writes to controls that must exist by then.
  modelo_.Observa([this] { Refresca(); });
  modelo_.abreDetalle = [this](std::string_view clave,
                               const std::vector<std::string>& elementos) -> std::optional<std::string> {
    const ModObjetos::Parametros p(elementos.begin(), elementos.end());
    std::string queVe = "La ventana de ";
    // The caption of the box that opens this window completes the text.
    for (const CajaMH& c : d_.cajas)
      if (c.clave == clave) queVe += std::string(c.caption);
    const jet::Value r = ModObjetos::AbreDetalle(modelo_.sRuc, static_cast<std::int16_t>(modelo_.iAccion),
                                                 std::string(clave), "", "", modelo_.bHistorico, modelo_.sCorrel, p,
                                                 queVe);
    // A Null result becomes nullopt, which the model can tell from a window that handed back an
    // empty text.
    if (r.isNull()) return std::nullopt;
    return r.toText();
  };
}

// Boxes are found by the descriptor's index, not by their position; an index without a box gives
// null, which the callers test for.
ui::TextBox* FrmAnexoMH::Caja(int caja) const {
  const auto it = cajas_.find(caja);
  return it == cajas_.end() ? nullptr : it->second;
}

// Any control other than kFirma gives the vigencia_ box, so callers make sure first that they have
// a date.
ui::MaskedDate* FrmAnexoMH::Fecha(int control) const { return control == kFirma ? firma_ : vigencia_; }

void FrmAnexoMH::Construye() {
  // The two frames scroll where the screen is smaller than the window; the buttons stay below.
  auto* raiz = new QVBoxLayout(this);
  auto* contenido = new QWidget;
  auto* cuerpo = new QVBoxLayout(contenido);
  cuerpo->setContentsMargins(0, 0, 0, 0);
  raiz->addWidget(new ui::ScrollToFit(contenido, this), 1);
  auto* marco = new ui::Frame(contenido);
  marco->setTitle(Q(d_.marco));
  cuerpo->addWidget(marco);
  auto* vertical = new QVBoxLayout(marco);
  titulo = new ui::Label(marco);
  titulo->setObjectName("lblTab2_0");
  titulo->setAlignment(Qt::AlignCenter);
  QFont negrita = titulo->font();
  negrita.setBold(true);
  titulo->setFont(negrita);
  vertical->addWidget(titulo);
  auto* rejilla = new QGridLayout();
  vertical->addLayout(rejilla);

  int fila = 0, columna = 0;
  // Puts a label and its control side by side at the current place and moves one row down, so the
  // order of the calls is the order on screen.
  const auto lugar = [&](QWidget* rotulo, QWidget* w) {
    rejilla->addWidget(rotulo, fila, columna);
    rejilla->addWidget(w, fila, columna + 1);
    ++fila;
  };
  const auto fecha = [&](int control, std::string_view nombre, std::string_view caption) {
    auto* l = new ui::Label(marco);
    l->SetCaption(caption);
    auto* f = new ui::MaskedDate(marco);
    f->setObjectName(Q(nombre));
    ui::BlockPaste(*f);
    f->Change = [this, f, control] {
      // Text put in by Refresca must not go back to the model as if the user had typed it.
      if (!aplicando_) modelo_.Evento([&] { modelo_.SetFecha(control, f->Text()); });
    };
    // Enter in a date goes straight on as a Tab; in a box the model decides, through Tecla.
    f->KeyPress = [](int& tecla) {
      if (tecla == 13) ventanas::EnterComoTab("TAB");
    };
    f->GotFocus = [this, control] { modelo_.Evento([&] { modelo_.SetFoco(control); }); };
    rotulosConvenio_.push_back(l);
    lugar(l, f);
    return f;
  };
  for (const CajaMH& c : d_.cajas) {
    if (c.indice == 15) {  // the income-tax part on the right
      // The rows start again at the top, in columns 2 and 3. The boxes of this part must therefore
      // follow index 15 in the descriptor, and the others come before it.
      fila = 0;
      columna = 2;
    }
    auto* l = new ui::Label(marco);
    l->SetCaption(c.caption);
    auto* t = new ui::TextBox(marco);
    t->setObjectName(Q("TxtValor_" + std::to_string(c.indice)));
    t->setMinimumWidth(ui::TwipsToPixelsX(c.indice == 1 ? 3000 : 1500));
    if (c.indice > 1) t->setAlignment(Qt::AlignRight);
    ui::BlockPaste(*t);
    const int i = c.indice;
    t->Change = [this, t, i] {
      if (!aplicando_) modelo_.Evento([&] { modelo_.SetTexto(i, t->Text()); });
    };
    t->KeyPress = [this, i](int& tecla) { Tecla(i, tecla); };
    t->GotFocus = [this, i] {
      modelo_.Evento([&] {
        modelo_.SetFoco(i);
        modelo_.GotFocus(i);
      });
      // The box already has the focus, so Refresca need not set it again when the model names this
      // same box.
      focoAplicado_ = i;
    };
    t->LostFocus = [this, i] { modelo_.Evento([&] { modelo_.LostFocus(i); }); };
    t->installEventFilter(this);
    cajas_[i] = t;
    rotulosCajas_[i] = l;
    lugar(l, t);
    // The dates take the two rows below box 1. They are created nowhere else and Refresca uses
    // both without a test, so a descriptor needs a box of index 1.
    if (i == 1) {
      firma_ = fecha(kFirma, "mkeFecFirma", "Fecha de Firma del Convenio");
      vigencia_ = fecha(kVigencia, "mkeFecVigencia", "Fecha de Vigencia del Convenio");
    }
  }

  marcoSistema = new ui::Frame(contenido);
  marcoSistema->setObjectName(Q(d_.marcoSistema));
  auto* sistema = new QHBoxLayout(marcoSistema);
  auto* leyenda = new ui::Label(marcoSistema);
  leyenda->SetCaption("Seleccionar sistema de arrastre de pérdidas A o B");
  sistema->addWidget(leyenda);
  // The index is also the model's value for the system: 0 is A and 1 is B, both in SetSistema and
  // when Refresca compares with Sistema().
  for (int k = 0; k < 2; ++k) {
    opciones_[k] = new ui::OptionButton(marcoSistema);
    opciones_[k]->setObjectName(Q("optSistema_" + std::to_string(k)));
    opciones_[k]->SetCaption(k == 0 ? "A" : "B");
    optSistema_.Add(k, *opciones_[k]);
    sistema->addWidget(opciones_[k]);
  }
  optSistema_.Click = [this](int k) {
    if (!aplicando_) modelo_.Evento([&] { modelo_.SetSistema(k); });
  };
  cuerpo->addWidget(marcoSistema);

  auto* botones = new QHBoxLayout();
  grabar = new ui::CommandButton(this);
  grabar->setObjectName("CmdGrabar");
  grabar->setText("&Grabar");
  grabar->Click = [this] { Grabar_Click(); };
  salir = new ui::CommandButton(this);
  salir->setObjectName("CmdCancelar");
  salir->setText("&Salir");
  salir->Click = [this] { Salir_Click(); };
  botones->addStretch();
  botones->addWidget(grabar);
  botones->addWidget(salir);
  raiz->addLayout(botones);
  Salida(salir);
}

void FrmAnexoMH::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  miembros_.Asigna(nombre, valor);
}

ModObjetos::Miembro FrmAnexoMH::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

void FrmAnexoMH::MuestraModal() {
  Form_Load();
  entorno_.Ejecuta(*this);
}

void FrmAnexoMH::Form_Load() {
  // Tested before the model is touched, which would otherwise be given a null database.
  if (!goBaseDatos)
    throw ModObjetos::Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                            std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
  HelpContextID = 1039;
  modelo_.SetBase(goBaseDatos.get(), gsPeriodo, gsFormulario);
  modelo_.SetAvisos(&entorno_.Avisos());
  // The members are copied once, before Abrir runs with them; one set later through SetMiembro
  // stays in the window's field until the next load.
  modelo_.sRuc = sRuc_;
  modelo_.iAccion = iAccion_;
  modelo_.bHistorico = bHistorico_;
  modelo_.sCorrel = sCorrel_;
  modelo_.sNumAnexo = sNumAnexo_;
  modelo_.codigo = codigo_;
  modelo_.bActivaRei = bActivaRei_;
  modelo_.extra = extra_;
  modelo_.Evento([&] { modelo_.Abrir(); });
  Refresca();
}

void FrmAnexoMH::Refresca() {
  // Raised while the controls are written, so that their Change and Click handlers leave the model
  // alone.
  aplicando_ = true;
  for (const auto& [i, t] : cajas_) {
    const anexos::Caja& c = modelo_.CajaDe(i);
    t->SetText(c.texto);
    t->SetEnabled(c.enabled);
    t->SetLocked(c.locked);
    t->SetVisible(c.visible);
    rotulosCajas_[i]->SetVisible(c.visible);
    t->SetMaxLength(c.maxLength);
    Pinta(t, c.fondo);
  }
  for (int control : {kFirma, kVigencia}) {
    const FechaMH& f = modelo_.Fecha(control);
    ui::MaskedDate* w = Fecha(control);
    // A date is written only when the control shows something else, and kFechaVacia is passed on
    // as an empty text.
    if (w->Text() != f.texto) w->SetText(f.texto == kFechaVacia ? std::string() : f.texto);
    w->SetEnabled(f.enabled);
    w->SetVisible(f.visible);
    Pinta(w, f.fondo);
  }
  for (ui::Label* l : rotulosConvenio_) l->SetVisible(modelo_.RotulosConvenio());
  marcoSistema->SetEnabled(modelo_.MarcoSistema());
  for (int k = 0; k < 2; ++k) {
    opciones_[k]->SetValue(modelo_.Sistema() == k);
    opciones_[k]->SetEnabled(modelo_.OpcionHabilitada(k));
  }
  titulo->SetCaption(modelo_.Titulo());
  // Lowered before the focus moves, so that a change made by the focus handlers reaches the model.
  aplicando_ = false;
  const int foco = modelo_.Foco();
  // The focus moves only when the model names another control than the last one applied: with 3
  // applied and 5 asked for it goes to 5, and later refreshes that still say 5 leave the user
  // where he is. kSinFoco moves nothing.
  if (foco != focoAplicado_ && foco != kSinFoco) {
    // Noted before SetFocus, whose handlers can lead back into Refresca; the inner pass then finds
    // nothing left to move.
    focoAplicado_ = foco;
    if (foco == kFirma || foco == kVigencia) Fecha(foco)->SetFocus();
    else if (ui::TextBox* t = Caja(foco)) t->SetFocus();
  }
}

void FrmAnexoMH::Tecla(int caja, int& tecla) {
  bool tab = false;
  // The key is passed by reference, so the model can change it for the control. `tab` tells
  // whether to go on to the next control.
  modelo_.Evento([&] { tab = modelo_.Tecla(caja, tecla); });
  if (!tab) return;
  // A box that opens a window needs its own way on, since the focus has been in another window
  // meanwhile.
  if (modelo_.Definicion(caja).regla == Teclas::Abre) TrasVentana(caja);
  else ventanas::EnterComoTab("TAB");
}

// Once the window a box opened has closed, the focus goes back to the box and on to the next
// control at once: nothing waits in the event queue, and a Tab keystroke would reach whichever
// window the window manager has made active by then.
void FrmAnexoMH::TrasVentana(int caja) {
  if (ui::TextBox* t = Caja(caja)) t->setFocus(Qt::OtherFocusReason);
  focusNextChild();
}

void FrmAnexoMH::DobleClic(int caja) {
  // In a box that opens no window a double click does nothing.
  if (modelo_.Definicion(caja).regla != Teclas::Abre) return;
  bool abierta = false;
  modelo_.Evento([&] { abierta = modelo_.AbreVentana(caja); });
  // The focus goes on only when a window was really opened; otherwise it stays in the box.
  if (abierta) TrasVentana(caja);
}

bool FrmAnexoMH::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick)
    for (const auto& [i, t] : cajas_)
      if (t == o) {
        DobleClic(i);
        // The double click ends here for every box, even one where DobleClic did nothing, so the
        // text box never handles it itself.
        return true;
      }
  return VentanaAsistente::eventFilter(o, e);
}

void FrmAnexoMH::Grabar_Click() {
  ventanas::RelojDeArena reloj;
  bool cierra = false;
  modelo_.Evento([&] { cierra = modelo_.Grabar(); });
  // Closed only once Evento has returned, not from inside the model's work. When the model answers
  // false the window stays open with what was typed.
  if (cierra) Cierra(true);
}

void FrmAnexoMH::Salir_Click() {
  bool cierra = false;
  modelo_.Evento([&] { cierra = modelo_.Salir(); });
  // The model may refuse to leave, and the window then stays; Cierra gets false here, where a
  // completed save passes true.
  if (cierra) Cierra(false);
}

}  // namespace anexos
