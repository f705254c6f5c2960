/*
 * Builds a worksheet window from a descriptor and keeps its widgets and its HojaCasillas model in
 * step. The constructor declares the contract's members in the model, creates the widgets and then
 * starts observing the model. Typing in a box goes through Campo_Change into the model, whose
 * recalculation may change other fields; the batch of changed ids comes back to Aplica, which
 * updates the boxes. The aplicando_ flag keeps those updates from being taken for typing.
 * MuestraModal loads before it runs the window, and both closing buttons set the result member
 * before they close.
 */
#include "frm_hoja_casillas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <array>

#include "miembros_contrato.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "shared_state.h"
#include "twips.h"
#include "vb.h"
#include "ventanas.h"

namespace anexos {

namespace {

constexpr std::string_view kTituloSql = "Error al Ejecutar Sentencia SQL";

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

ui::TextBox* Caja(const anexos::Campo& c, QWidget* padre) {
  auto* t = new ui::TextBox(padre);
  t->setObjectName(Q(NombreControl(c.id)));
  t->setAlignment(Qt::AlignRight);
  t->setMinimumWidth(ui::TwipsToPixelsX(1215));
  return t;
}

// ---- The widget factory of each kind of field ----

ui::TextBox* HaceImporte(const anexos::Campo& c, QWidget* padre) {
  ui::TextBox* t = Caja(c, padre);
  PreparaImporte(*t, c.pictures);
  return t;
}

// Aplica leaves the enabled state and background of a Total alone, so what is set here lasts for
// the window's life.
ui::TextBox* HaceTotal(const anexos::Campo& c, QWidget* padre) {
  ui::TextBox* t = Caja(c, padre);
  t->SetEnabled(false);
  t->setFocusPolicy(Qt::NoFocus);
  FondoBoton(t);
  return t;
}

using FabricaCampo = ui::TextBox* (*)(const anexos::Campo&, QWidget*);
// Indexed by the numeric value of TipoCampo, so the order must follow the enum: Importe is 0 and
// Total is 1.
constexpr std::array<FabricaCampo, 2> kFabricas = {HaceImporte, HaceTotal};  // by TipoCampo

ui::Label* HaceRotulo(const anexos::Rotulo& r, QWidget* padre) {
  auto* l = new ui::Label(padre);
  l->setObjectName(Q(NombreControl(r.id)));
  l->SetCaption(r.texto);
  switch (r.estilo) {
    case EstiloRotulo::Plano: l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    case EstiloRotulo::Derecha: l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    case EstiloRotulo::Titulo: l->setAlignment(Qt::AlignCenter); break;
    case EstiloRotulo::Cabecera:
      l->setAlignment(Qt::AlignCenter);
      l->setWordWrap(true);
      l->setFrameShape(QFrame::Box);
      l->setMinimumWidth(ui::TwipsToPixelsX(1215));
      break;
    case EstiloRotulo::Descripcion:
      l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      l->setFrameShape(QFrame::Box);
      break;
    case EstiloRotulo::Casilla: {
      l->setAlignment(Qt::AlignCenter);
      l->setFrameShape(QFrame::Box);
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
      l->setMinimumWidth(ui::TwipsToPixelsX(495));
      break;
    }
  }
  return l;
}

}  // namespace

// The descriptor is held by reference, here and in the model, so it must outlive the window.
FrmHojaCasillas::FrmHojaCasillas(const DescriptorHoja& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent), d_(d), entorno_(std::move(entorno)), modelo_(d) {
  // The members its contract sets, each with its type, and the result; the window reads
  // them from its model, where they live.
  std::vector<std::string> nombres;
  for (const ModObjetos::Asignacion& a : ContratoDe(d.clave).miembros) {
    // Storing a value of the source's type fixes which alternative the model's variant holds, and
    // that has to happen before the address is taken below.
    modelo_.SetMiembro(a.miembro, TipoDe(a.fuente));
    nombres.emplace_back(a.miembro);
  }
  nombres.emplace_back(d.resultado.miembro);
  for (const std::string& nombre : nombres) {
    // The address bound is that of the alternative inside the variant, not of the variant. A
    // member must therefore keep its type from here on; storing another type in it would leave the
    // binding pointing at the wrong kind of object.
    std::visit([&](auto& v) { miembros_.Expone(nombre, &v); }, modelo_.MiembroDe(nombre));
  }
  Construye();
  // Observing starts once the widgets exist, because Aplica looks them up in campos_. Construye
  // fills the boxes the first time by calling Aplica itself.
  modelo_.Observa([this](const std::vector<Id>& lote) { Aplica(lote); });
}

// The observer captures this window. Members are destroyed in reverse order, campos_ before
// modelo_, so the model must not be able to call Aplica by then.
FrmHojaCasillas::~FrmHojaCasillas() { modelo_.Observa({}); }

void FrmHojaCasillas::Construye() {
  setObjectName(Q(d_.ventana));
  setWindowTitle(Q(d_.titulo));
  HelpContextID = d_.ayuda;

  // Parent of the labels and boxes: the frame if there is one, else the window. The buttons are
  // children of the window in both cases, so disabling the frame for a sent copy leaves the
  // leaving button usable.
  QWidget* hoja = this;
  if (!d_.marco.empty()) {
    marco = new ui::Frame(this);
    marco->setObjectName(Q(d_.marco));
    hoja = marco;
  }
  // The frame's own layout; without a frame, a layout the window's takes in below.
  auto* rejilla = marco ? new QGridLayout(marco) : new QGridLayout;
  rejilla->setHorizontalSpacing(2);
  rejilla->setVerticalSpacing(2);
  for (const anexos::Rotulo& r : d_.rotulos) {
    ui::Label* l = HaceRotulo(r, hoja);
    rotulos_[NombreControl(r.id)] = l;
    rejilla->addWidget(l, r.fila, r.columna, 1, r.columnas);
  }
  std::vector<QWidget*> orden;
  for (const anexos::Campo& c : d_.campos) {
    ui::TextBox* t = kFabricas.at(static_cast<std::size_t>(c.tipo))(c, hoja);
    campos_[NombreControl(c.id)] = t;
    rejilla->addWidget(t, c.fila, c.columna);
    // A total is placed in the grid but gets no Change handler and no place in the tab order.
    if (c.tipo == TipoCampo::Total) continue;
    t->Change = [this, id = c.id] { Campo_Change(id); };
    orden.push_back(t);
  }

  const auto boton = [this](const Boton& b) {
    auto* w = new ui::CommandButton(this);
    w->setObjectName(Q(NombreControl(b.id)));
    w->SetCaption(b.caption);
    return w;
  };
  aceptar = boton(d_.aceptar);
  salir = boton(d_.salir);
  aceptar->Click = [this] { Aceptar_Click(); };
  salir->Click = [this] { Salir_Click(); };
  Salida(salir);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(salir);
  orden.push_back(aceptar);
  orden.push_back(salir);

  auto* todo = new QVBoxLayout(this);
  if (marco) todo->addWidget(marco);
  else todo->addLayout(rejilla);
  todo->addLayout(botones);
  // Links neighbours in pairs: with boxes A and B the calls are A to B, B to aceptar, aceptar to
  // salir. The buttons come last because they were appended after the fields.
  for (std::size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  // The fields as the model starts them.
  std::vector<Id> todos;
  for (const anexos::Campo& c : d_.campos) todos.push_back(c.id);
  Aplica(todos);
  // expandedTo takes the larger width and the larger height separately: 300x200 with 250x220 gives
  // 300x220. The resulting size is also the minimum, so the window can grow but not shrink below
  // it.
  const QSize abre = ui::OpeningSize(this, sizeHint().expandedTo(minimumSizeHint()));
  setMinimumSize(abre);
  resize(abre);
}

ui::TextBox* FrmHojaCasillas::Campo(Id id) const {
  const auto it = campos_.find(NombreControl(id));
  return it == campos_.end() ? nullptr : it->second;
}

ui::Label* FrmHojaCasillas::Rotulo(Id id) const {
  const auto it = rotulos_.find(NombreControl(id));
  return it == rotulos_.end() ? nullptr : it->second;
}

// ---- The detail contract ----

void FrmHojaCasillas::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  miembros_.Asigna(nombre, valor);
}

ModObjetos::Miembro FrmHojaCasillas::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

// An error raised while loading leaves here before Ejecuta, so the window is not run with
// half-loaded boxes.
void FrmHojaCasillas::MuestraModal() {
  Form_Load();
  entorno_.Ejecuta(*this);
}

void FrmHojaCasillas::Form_Load() {
  ventanas::RelojDeArena reloj;
  // Checked before goBaseDatos is dereferenced, so a missing shared object surfaces as the
  // application's own error.
  if (!goBaseDatos || !goUtil)
    throw ModObjetos::Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                            std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
  modelo_.Carga(*goBaseDatos, gsPeriodo, gsFormulario);
  if (modelo_.Historico()) {
    if (marco) marco->SetEnabled(false);
    if (d_.enviada.ocultaAceptar) aceptar->SetVisible(false);
    else aceptar->SetEnabled(false);
  }
}

// ---- The binder: model to widgets ----

void FrmHojaCasillas::Aplica(const std::vector<Id>& lote) {
  // SetText can fire a box's Change, and Campo_Change returns at once while this flag is set.
  // Without it, a text coming from the model would be sent back as if the user had typed it.
  aplicando_ = true;
  for (const Id& id : lote) {
    const anexos::Campo& c = modelo_.CampoDe(id);
    ui::TextBox* t = Campo(id);
    // Only a different text is set: setting a box's text moves its cursor to the end.
    if (t->Text() != modelo_.Texto(id)) t->SetText(modelo_.Texto(id));
    if (c.tipo == TipoCampo::Total) continue;
    // Editable gives enabled, unlocked and not grey; Bloqueado gives enabled, locked and grey, so
    // it can still take the focus; Deshabilitado gives disabled and grey.
    const Estado e = modelo_.EstadoDe(id);
    t->SetEnabled(e != Estado::Deshabilitado);
    t->SetLocked(e == Estado::Bloqueado);
    FondoBoton(t, e != Estado::Editable);
  }
  aplicando_ = false;
}

// ---- Widgets to the model: the user's edits ----

void FrmHojaCasillas::Campo_Change(Id id) {
  if (aplicando_) return;
  const std::string texto = Campo(id)->Text();
  // Evento holds notification back until the outermost level ends, so the edit and its
  // recalculated totals reach Aplica as one batch.
  modelo_.Evento([&] { modelo_.SetTexto(id, texto); });
}

// ---- Buttons ----

void FrmHojaCasillas::Aceptar_Click() {
  const std::vector<Fallo> fallos = modelo_.Valida();
  for (const Fallo& f : fallos) {
    ui::MsgBox(f.mensaje, ui::vbCritical, d_.titulo);
    // Each failure is shown in turn and moves the focus if it names a field, so with failures on A
    // and then B the focus ends on B.
    if (ui::TextBox* t = f.foco.control.empty() ? nullptr : Campo(f.foco)) t->SetFocus();
  }
  if (!fallos.empty()) return;
  // A failed write is shown and changes nothing; the window stays open with what was typed.
  if (!ModFuncionesGenerales::ProtegeAccion(kTituloSql, [this] {
        ventanas::RelojDeArena reloj;
        modelo_.Graba(*goBaseDatos, gsPeriodo, gsFormulario);
      }))
    return;
  // Reached only after a successful write, so the result handed back matches what was stored.
  modelo_.ResultadoAlAceptar();
  Cierra(true);
}

void FrmHojaCasillas::Salir_Click() {
  modelo_.ResultadoAlSalir();
  Cierra(false);
}

}  // namespace anexos
