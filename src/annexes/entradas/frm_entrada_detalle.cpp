/*
 * Builds and runs a data-entry dialog from a descriptor that gives its fields, rules and hooks.
 * The constructor exposes the contract members and makes the controls, and MuestraModal loads the
 * form before running it. The controls hold what the user sees, while a model holds a copy that
 * answers the questions of validity, duplicates and storing. Sincroniza must therefore refresh
 * that copy before the model is asked, which Modelo does for its callers. The flags bCargando and
 * bLimpiando are up while the form fills or empties itself, so that field rules can hold back.
 */
#include "frm_entrada_detalle.h"

#include "campos_entrada.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "entrada_gastos_no_dom.h"
#include "error.h"
#include "miembros_contrato.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "no_paste.h"
#include "recordset.h"
#include "scroll_to_fit.h"
#include "shared_state.h"
#include "vb.h"
#include "ventanas.h"
#include "texto_qt.h"

namespace anexos {

namespace {

using ui::Q;

// The hourglass while a row is written.
struct Reloj {
  // Qt stacks override cursors, so each set needs one restore. The destructor gives it on the
  // normal path and on the early return after a database error.
  Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Reloj() { QApplication::restoreOverrideCursor(); }
  // A copy would restore the cursor a second time for a single set.
  Reloj(const Reloj&) = delete;
  Reloj& operator=(const Reloj&) = delete;
};

}  // namespace

// Works on Latin-1 codes, where capitals lie 32 below small letters: 241 (ñ) becomes 209 (Ñ). Code
// 247 is the division sign, not a letter, and 255 has no capital in the set, so both stay as they
// are.
int Mayuscula(int keyAscii) {
  if (keyAscii >= 'a' && keyAscii <= 'z') return keyAscii - 32;
  if (keyAscii >= 224 && keyAscii <= 254 && keyAscii != 247) return keyAscii - 32;
  return keyAscii;
}

// Returns true when the key was Enter, and zeroes it so that the box receives nothing. Key
// handlers should then stop, as there is no key left to filter.
bool EnterMueve(int& keyAscii) {
  if (keyAscii != 13) return false;
  ventanas::EnterComoTab("TAB");
  keyAscii = 0;
  return true;
}

const std::vector<const DescriptorEntrada*>& EntradasDetalle() {
  // The list holds addresses, so a descriptor must outlive it, as the function-local statics of
  // EntradaVehiculos and EntradaSocios do.
  static const std::vector<const DescriptorEntrada*> kEntradas = {
      &EntradaVehiculos(), &EntradaDonaciones(), &EntradaEmpresasReorg(), &EntradaSocios(),
      &EntradaMermas(),    &EntradaDesmedros(),  &EntradaRegalias(),      &EntradaContrapartes(),
      &EntradaFuenteExt(), &EntradaAmazonia(),  &EntradaAlquileres(), &EntradaNoDomiciliados(),
      &EntradaGastosNoDom(), &EntradaPerdidasExtraord(), &EntradaOperacFinancieras(), &EntradaDesuso(),
      &EntradaFideicomiso(), &EntradaInversionExt()};
  return kEntradas;
}

// ---- Document-type items ----

std::string TipoDocItem::Codigo() const {
  // The zero in front keeps codes at two characters, as the lists and rules compare them: 6 gives
  // "06" and 11 gives "11".
  if (Blanco()) return {};
  return codigo < 10 ? "0" + std::to_string(codigo) : std::to_string(codigo);
}

// code + 1 (0 the blank item), length, data kind and length kind, two decimal digits each.
long EmpacaTipoDoc(const TipoDocItem& t) {
  // Code 6, length 11, data kind 1 and length kind 0 give 7110100. The last three parts must stay
  // between 0 and 99, or they would spill into their neighbour.
  return ((static_cast<long>(t.codigo + 1) * 100 + t.largo) * 100 + t.tipoDato) * 100 + t.tipoLongitud;
}

// Undoes EmpacaTipoDoc from the right: 7110100 gives 0, then 1, then 11, and 7 - 1 = 6. A packed
// code part of 0 comes back as -1, the blank item.
TipoDocItem DesempacaTipoDoc(long dato) {
  TipoDocItem t;
  t.tipoLongitud = static_cast<int>(dato % 100);
  t.tipoDato = static_cast<int>(dato / 100 % 100);
  t.largo = static_cast<int>(dato / 10000 % 100);
  t.codigo = static_cast<int>(dato / 1000000) - 1;
  return t;
}

// Reads an item by fixed columns: the code in 1 and 2, the length in 68 and 69, the data kind in
// 71 and the length kind in 73. Changing the item's layout means changing these positions too.
TipoDocItem LeeTipoDoc(std::string_view item) {
  TipoDocItem t;
  const std::string codigo = vb::Trim(vb::Left(item, 2));
  if (codigo.empty()) {
    // With no type chosen the number may still have up to 15 characters.
    t.largo = 15;
    return t;
  }
  t.codigo = static_cast<int>(vb::Val(codigo));
  t.largo = static_cast<int>(vb::Val(vb::Mid(item, 68, 2)));
  t.tipoDato = static_cast<int>(vb::Val(vb::Mid(item, 71, 1)));
  t.tipoLongitud = static_cast<int>(vb::Val(vb::Mid(item, 73, 1)));
  return t;
}

// Pairs the key fields with the contract members they are filled from. A key field without a
// member name, or with a negative element, is left out.
std::vector<ModObjetos::Asignacion> MiembrosClave(const DescriptorEntrada& d) {
  std::vector<ModObjetos::Asignacion> miembros;
  for (const CampoEntrada& c : d.campos) {
    if (c.clave && !c.miembro.empty() && c.elemento >= 0)
      miembros.push_back({c.miembro, ModObjetos::Fuente::Texto, c.elemento});
  }
  // The order follows the element number, not the place on the screen; fields with equal numbers
  // keep their declared order.
  std::ranges::stable_sort(miembros, {}, &ModObjetos::Asignacion::k);
  return miembros;
}

FrmEntradaDetalle::FrmEntradaDetalle(const DescriptorEntrada& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent),
      d_(d),
      entorno_(std::move(entorno)),
      modelo_(d, *goBaseDatos, [this]() -> esquema::Avisos& { return entorno_.Avisos(); }) {
  // The contract is exposed before the controls exist, since it needs only the model's values and
  // the descriptor.
  ExponeContrato(d.contrato, {}, modelo_.Valores(), miembros_, MiembrosClave(d));
  Construye();
  // The result is read from the field when it is asked for, so it gives the text at that moment
  // and not the one at construction.
  if (!d.salida.resultado.empty()) miembros_.ExponeCampo(std::string(d.salida.resultado), [this] { return Texto(d_.salida.resultado); });
}

FrmEntradaDetalle::~FrmEntradaDetalle() = default;

void FrmEntradaDetalle::Construye() {
  setObjectName(Q(d_.ventana));
  setWindowTitle(Q(d_.titulo));
  HelpContextID = d_.ayuda;

  auto* capa = new QVBoxLayout(this);
  auto* marco = new ui::Frame(this);
  marco->setObjectName("fraDesc");
  marco->SetCaption(d_.marco);
  // The boxes scroll where the screen is smaller than the window; the buttons stay below.
  capa->addWidget(new ui::ScrollToFit(marco, this), 1);
  auto* rejilla = new QGridLayout(marco);
  // The boxes in the frame's rows (or in their own frame's), in their order; a panel takes the
  // next row when its first box comes, and holds its boxes in rows of its own; the panels of a
  // stack share the row of its first.
  const auto pila = [this](std::string_view panel) -> const std::vector<std::string_view>* {
    // Gives the group of panels that share one stack, or null for a panel that stands alone.
    for (const auto& p : d_.pilas) {
      if (std::ranges::find(p, panel) != p.end()) return &p;
    }
    return nullptr;
  };
  const auto fila = [&, pila](const CampoEntrada& c, QWidget* w) {
    QGridLayout* g = rejilla;
    QWidget* dueno = marco;
    // The section is settled before the panel, so a panel is created inside its first field's
    // section. The frame is made when its first field comes and found by name afterwards.
    if (!c.seccion.empty()) {
      auto s = secciones_.find(c.seccion);
      if (s == secciones_.end()) {
        auto* frame = new ui::Frame(marco);
        frame->setObjectName(Q("fra_" + std::to_string(secciones_.size())));
        frame->SetCaption(c.seccion);
        rejilla->addWidget(frame, rejilla->rowCount(), 0, 1, 2);
        s = secciones_.emplace(std::string(c.seccion), std::pair{frame, new QGridLayout(frame)}).first;
      }
      dueno = s->second.first;
      g = s->second.second;
    }
    if (!c.panel.empty()) {
      auto it = paneles_.find(c.panel);
      if (it == paneles_.end()) {
        auto* panel = new ui::Frame(dueno);
        panel->setObjectName(Q(c.panel));
        panel->setFlat(true);
        new QGridLayout(panel);
        const auto* grupo = pila(c.panel);
        QStackedWidget* stack = nullptr;
        // Another panel of the group may have made the stack already. Only when none has is a new
        // one created, which is how the group comes to share one row.
        for (std::string_view otro : grupo != nullptr ? *grupo : std::vector<std::string_view>{}) {
          if (const auto p = pilas_.find(otro); p != pilas_.end()) stack = p->second;
        }
        if (grupo == nullptr) {
          g->addWidget(panel, g->rowCount(), 0, 1, 2);
        } else {
          if (stack == nullptr) {
            stack = new QStackedWidget(dueno);
            g->addWidget(stack, g->rowCount(), 0, 1, 2);
          }
          stack->addWidget(panel);
          pilas_.emplace(std::string(c.panel), stack);
        }
        it = paneles_.emplace(std::string(c.panel), panel).first;
      }
      dueno = it->second;
      // The cast holds because the panel was given a QGridLayout when it was created above.
      g = static_cast<QGridLayout*>(dueno->layout());
    }
    // Label and control must use the same row, so the number is taken once: adding the label makes
    // rowCount grow.
    const int f = g->rowCount();
    auto* etiqueta = new QLabel(Q(c.etiqueta), dueno);
    etiqueta->setObjectName(Q("lbl_" + std::string(c.control)));
    g->addWidget(etiqueta, f, 0);
    g->addWidget(w, f, 1, Qt::AlignLeft);
  };
  // Each field's control from the factory of its kind.
  const int letra = ventanas::AnchoPromedioLetra(this);
  for (const CampoEntrada& c : d_.campos) {
    // The cambio callback stays usable after this loop because it refers to the field inside
    // d_.campos. The enFila callback refers to the local fila, so it may be called only while
    // Construye runs.
    Montaje m{.ventana = *this,
              .enFila = [&fila, &c](QWidget* w) { fila(c, w); },
              .arriba = [capa](QWidget* w) { capa->insertWidget(0, w); },
              .cambio = [this, &c] { Cambio(c); },
              .letra = letra};
    std::unique_ptr<ControlCampo> control = FabricaCampos::Comun().Hace(c, m);
    // The control is registered under its name before Prepara, so that preparation can already
    // find it through the form. Fields declared later are not there yet.
    campos_.emplace(std::string(c.control), control->Widget());
    ControlCampo& hecho = *control;
    controles_.emplace(std::string(c.control), std::move(control));
    hecho.Prepara();
  }

  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  grabar = new ui::CommandButton(this);
  grabar->setObjectName("cmdAccion_0");
  grabar->SetCaption(d_.grabar);
  grabar->Click = [this] { Grabar_Click(); };
  salir = new ui::CommandButton(this);
  salir->setObjectName("cmdAccion_1");
  salir->SetCaption(d_.salir);
  salir->Click = [this] { Salir_Click(); };
  botones->addWidget(grabar);
  botones->addWidget(salir);
  capa->addLayout(botones);
  Salida(salir);
  if (!d_.paneles.empty()) MuestraPanel(d_.paneles.front());
  QWidget* anterior = nullptr;
  // A name that finds no widget is skipped and its neighbours are joined. The search is by object
  // name, so the buttons can be listed as well as the fields.
  for (std::string_view control : d_.ordenFoco) {
    auto* w = findChild<QWidget*>(Q(control));
    if (w == nullptr) continue;
    if (anterior != nullptr) QWidget::setTabOrder(anterior, w);
    anterior = w;
  }
}

void FrmEntradaDetalle::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  miembros_.Asigna(nombre, valor);
}

ModObjetos::Miembro FrmEntradaDetalle::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

void FrmEntradaDetalle::MuestraModal() {
  Form_Load();
  entorno_.Ejecuta(*this);
}

void FrmEntradaDetalle::Form_Load() {
  // The loading hook runs before the row is read, and a row is read only when changing one.
  // Recuerda comes last so that the state it keeps is the loaded one, not the empty boxes.
  bCargando = true;
  if (d_.carga.alCargar) d_.carga.alCargar(*this);
  if (Cambiando()) CargaDatos();
  bCargando = false;
  Recuerda();
  if (modelo_.Historico()) {
    // A sent copy: its row shows as it stands and nothing can be stored.
    for (auto& [nombre, w] : campos_) {
      // A read-only text box still lets its text be selected and scrolled, which a disabled one
      // would not.
      if (auto* t = qobject_cast<QLineEdit*>(w)) t->setReadOnly(true);
      else w->setEnabled(false);
    }
    grabar->SetVisible(false);
  }
}

// ---- Reading the fields ----

ui::TextBox* FrmEntradaDetalle::Caja(std::string_view control) const {
  // Gives null both for an unknown name and for a field of another kind, so callers can probe one
  // kind after another, as Estado does.
  const auto it = campos_.find(control);
  return it == campos_.end() ? nullptr : dynamic_cast<ui::TextBox*>(it->second);
}

ui::MaskedDate* FrmEntradaDetalle::CajaFecha(std::string_view control) const {
  const auto it = campos_.find(control);
  return it == campos_.end() ? nullptr : dynamic_cast<ui::MaskedDate*>(it->second);
}

ui::OptionArray* FrmEntradaDetalle::Opciones(std::string_view control) const {
  auto* o = Control<CampoOpciones>(control);
  return o == nullptr ? nullptr : &o->Arreglo();
}

ui::ComboBox* FrmEntradaDetalle::Combo(std::string_view control) const {
  auto* l = Control<CampoCombo>(control);
  return l == nullptr ? nullptr : &l->Lista();
}

ui::CheckBox* FrmEntradaDetalle::Marca(std::string_view control, int i) const {
  auto* m = Control<CampoMarcas>(control);
  return m == nullptr ? nullptr : m->Marca(i);
}

TipoDocItem FrmEntradaDetalle::TipoDoc(std::string_view control) const {
  auto* l = Control<CampoCombo>(control);
  return l == nullptr ? TipoDocItem{} : l->TipoDoc();
}

void FrmEntradaDetalle::Elige(std::string_view control, std::string_view codigo) {
  auto* l = Control<CampoCombo>(control);
  EligeIndice(control, l == nullptr ? -1 : l->Indice(codigo));
}

// Runs the field's rules itself after the choice. When TipoSocio picks "06", TipoDocumento has
// already run by the time Elige returns, so states set after the call win over those the rule set.
void FrmEntradaDetalle::EligeIndice(std::string_view control, int indice) {
  auto* l = Control<CampoCombo>(control);
  if (l == nullptr) return;
  l->EligeIndice(indice);
  Cambio(l->Campo());
}

// Sets both states, so a call also replaces an earlier lock. A control that is neither list, text
// box nor date box has no lock here, and bloqueado is ignored for it.
void FrmEntradaDetalle::Estado(std::string_view control, bool habilitado, bool bloqueado) {
  const auto it = campos_.find(control);
  if (it == campos_.end()) return;
  QWidget* w = it->second;
  if (auto* l = Control<CampoCombo>(control)) {
    l->Lista().SetEnabled(habilitado);
    l->Traba(bloqueado);
  } else if (auto* t = Caja(control)) {
    t->SetEnabled(habilitado);
    t->SetLocked(bloqueado);
  } else if (auto* f = CajaFecha(control)) {
    f->SetEnabled(habilitado);
    f->SetLocked(bloqueado);
  } else {
    w->setEnabled(habilitado);
  }
  FondoBoton(w, !habilitado);
}

bool FrmEntradaDetalle::Bloqueado(std::string_view control) const {
  if (auto* l = Control<CampoCombo>(control)) return l->Trabado();
  if (auto* t = Caja(control)) return t->Locked();
  if (auto* f = CajaFecha(control)) return f->Locked();
  return false;
}

// Asks the same object that Estado sets, the list itself for a combo. An unknown name counts as
// disabled.
bool FrmEntradaDetalle::Habilitado(std::string_view control) const {
  if (auto* l = Combo(control)) return l->Enabled();
  if (auto* t = Caja(control)) return t->Enabled();
  if (auto* f = CajaFecha(control)) return f->Enabled();
  const auto it = campos_.find(control);
  return it != campos_.end() && it->second->isEnabled();
}

// Only text and date boxes take text; for other fields the call does nothing. A list is set
// through Elige.
void FrmEntradaDetalle::PonTexto(std::string_view control, std::string_view texto) {
  if (ui::TextBox* t = Caja(control)) t->SetText(texto);
  else if (ui::MaskedDate* f = CajaFecha(control)) f->SetText(texto);
}

// The text passes through a number, so an empty box gives zero rather than an empty text.
std::string FrmEntradaDetalle::NumeroCorto(std::string_view texto) { return vb::NumberText(vb::Val(vb::Trim(texto))); }

QLabel* FrmEntradaDetalle::Etiqueta(std::string_view control) const {
  return findChild<QLabel*>(Q("lbl_" + std::string(control)));
}

void FrmEntradaDetalle::ErrorBD(const jet::Error& e) const {
  ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(),
                                        d_.errorBajoTitulo ? windowTitle().toStdString() : "Error al Ejecutar Sentencia SQL");
}

ui::Frame* FrmEntradaDetalle::Panel(std::string_view panel) const {
  const auto it = paneles_.find(panel);
  return it == paneles_.end() ? nullptr : it->second;
}

std::string FrmEntradaDetalle::Texto(std::string_view control) const {
  const auto it = controles_.find(control);
  // A wrong name stops here, unlike in Caja or Combo, since an empty text would look like a field
  // left blank.
  if (it == controles_.end()) throw std::logic_error("no field " + std::string(control));
  return it->second->Texto();
}

std::string FrmEntradaDetalle::Trim(std::string_view control) const { return vb::Trim(Texto(control)); }

const std::string& FrmEntradaDetalle::Ruc() const { return modelo_.Ruc(); }

std::string FrmEntradaDetalle::Miembro(std::string_view nombre) const { return modelo_.Miembro(nombre); }

void FrmEntradaDetalle::Mensaje(std::string_view texto) const {
  ui::MsgBox(texto, ui::vbCritical, windowTitle().toStdString());
}

void FrmEntradaDetalle::Foco(std::string_view control) {
  const auto it = campos_.find(control);
  if (it != campos_.end()) it->second->setFocus(Qt::OtherFocusReason);
}

void FrmEntradaDetalle::MuestraPanel(std::string_view panel) {
  // A stack is as large as its largest panel.
  if (const auto p = pilas_.find(panel); p != pilas_.end()) return p->second->setCurrentWidget(paneles_.at(p->first));
  ui::Frame* mostrado = nullptr;
  for (auto& [nombre, p] : paneles_) {
    // Panels in a stack are shown and hidden by their stack, so their visibility is not touched
    // here.
    if (pilas_.contains(nombre)) continue;
    const bool ver = nombre == panel;
    // Only a panel that was hidden counts as newly shown; asking again for the current one does
    // not resize the window.
    if (ver && p->isHidden()) mostrado = p;
    p->SetVisible(ver);
  }
  // The panel shown in place of another may be taller: the window grows to show all of it.
  if (mostrado != nullptr) ventanas::CreceASuContenido(mostrado);
}

// ---- The model ----

void FrmEntradaDetalle::Sincroniza() const {
  for (const CampoEntrada& c : d_.campos) {
    modelo_.Pon(c.control, Texto(c.control));
    if (c.codigoItem == CodigoItem::TipoDocumento && c.tipo == TipoEntrada::Combo)
      modelo_.PonTipoDoc(c.control, TipoDoc(c.control));
    modelo_.PonHabilitado(c.control, Habilitado(c.control));
    if (const ui::OptionArray* o = Opciones(c.control)) {
      modelo_.PonEleccion(c.control, o->Selected());
    } else if (const ui::ComboBox* l = Combo(c.control)) {
      const int i = l->ListIndex();
      // With nothing chosen the index is negative, so the list is not asked for a text.
      modelo_.PonEleccion(c.control, i, i < 0 ? std::string() : l->List(i));
    }
  }
}

const EntradaDetalle& FrmEntradaDetalle::Modelo() const {
  Sincroniza();
  return modelo_;
}

void FrmEntradaDetalle::Recuerda() {
  Sincroniza();
  modelo_.Recuerda();
}

bool FrmEntradaDetalle::Modificado() const { return Modelo().Modificado(); }

void FrmEntradaDetalle::Cambio(const CampoEntrada& c) {
  // The hook for the whole form runs before the field's own rule, so the field's rule has the last
  // word.
  if (d_.alCambiar) d_.alCambiar(*this);
  if (c.alElegir) c.alElegir(*this);
}

// ---- The row ----

esquema::Filas FrmEntradaDetalle::Filas(std::optional<esquema::Copia> copia) const { return modelo_.Filas(copia); }

// True means "do not store". It is returned for a duplicate and also when the query fails, because
// then nobody knows whether the row exists.
bool FrmEntradaDetalle::Duplicado() {
  try {
    const std::optional<Rechazo> r = Modelo().Duplicado();
    if (!r) return false;
    Mensaje(r->mensaje);
    if (!r->foco.empty()) Foco(r->foco);
  } catch (const jet::Error& e) {
    ErrorBD(e);
  }
  return true;
}

bool FrmEntradaDetalle::ExisteRegistro() const { return Modelo().Existe(); }

void FrmEntradaDetalle::Pon(const CampoEntrada& c, const std::string& v) {
  // Putting one value may set off rules that change other controls, so the model is brought level
  // again before the next field.
  De(c.control).Pon(v);
  Sincroniza();
}

void FrmEntradaDetalle::Vacia(const CampoEntrada& c) {
  De(c.control).Vacia();
  Sincroniza();
}

void FrmEntradaDetalle::CargaDatos() {
  // A descriptor's own loader replaces the model's reading of the row. Either way the key is
  // locked afterwards, so the change stays on the row that was opened.
  if (d_.carga.cargaFila) {
    d_.carga.cargaFila(*this);
    return BloqueaClave();
  }
  Sincroniza();
  modelo_.Carga(this);
  BloqueaClave();
}

void FrmEntradaDetalle::BloqueaClave() {
  for (const CampoEntrada& c : d_.campos) {
    if (c.clave || c.soloNuevo) De(c.control).Bloquea();
  }
}

// On a database error the message is shown and false returned, so the callers leave the window
// open with the typed data.
bool FrmEntradaDetalle::GrabaDatos() {
  Reloj reloj;
  try {
    Sincroniza();
    modelo_.Graba();
  } catch (const jet::Error& e) {
    ErrorBD(e);
    return false;
  }
  return true;
}

void FrmEntradaDetalle::LimpiaDatos() {
  Sincroniza();
  modelo_.Limpia(this);
}

void FrmEntradaDetalle::Limpia() {
  // Rules check bLimpiando: TipoSocio, for one, returns at once, so emptying its list does not
  // write values back into boxes just cleared. Both flags stay up through the alLimpiar hook.
  bCargando = true;
  bLimpiando = true;
  for (const CampoEntrada& c : d_.campos) {
    if (ControlCampo& k = De(c.control); !k.LimpiaAlFinal()) k.Limpia();
  }
  // The lists last, the later first: a list's rules may choose in an earlier one's.
  for (auto it = d_.campos.rbegin(); it != d_.campos.rend(); ++it) {
    if (ControlCampo& k = De(it->control); k.LimpiaAlFinal()) k.Limpia();
  }
  if (d_.alta.alLimpiar) d_.alta.alLimpiar(*this);
  bLimpiando = false;
  bCargando = false;
  Sincroniza();
}

bool FrmEntradaDetalle::ValidaDatos() {
  const std::optional<Rechazo> r = Modelo().Valida();
  if (!r) return true;
  // A notice differs only in its icon; it stops the storing just as an error does.
  if (r->aviso) ui::MsgBox(r->mensaje, ui::vbExclamation, windowTitle().toStdString());
  else Mensaje(r->mensaje);
  if (!r->foco.empty()) Foco(r->foco);
  return false;
}

// ---- The buttons ----

bool FrmEntradaDetalle::Ausente() {
  // True tells the caller to stop. Without a message for a missing row the test is skipped, and a
  // new row has nothing to look for. A failed query also stops, but leaves the window open.
  if (d_.cambio.filaAusente.empty() || Agregando()) return false;
  try {
    if (ExisteRegistro()) return false;
  } catch (const jet::Error& e) {
    ErrorBD(e);
    return true;
  }
  Mensaje(d_.cambio.filaAusente);
  Cierra(false);
  return true;
}

void FrmEntradaDetalle::Grabar_Click() {
  if (!ValidaDatos()) return;
  if (!Agregando()) {
    // When changing, the row must still exist. An action that is neither adding nor changing
    // stores only if the descriptor allows it.
    if (Cambiando() ? Ausente() : !d_.cambio.otraAccionGraba) return;
    if (GrabaDatos()) Cierra(true);
    return;
  }
  if (Duplicado()) return;
  if (!GrabaDatos()) return;
  // Asked after storing and before clearing, so the new row is already counted: in EntradaSocios
  // 48 rows keep the window open and 49 close it.
  if (d_.alta.cierraTrasGrabar && d_.alta.cierraTrasGrabar(*this)) return Cierra(true);
  LimpiaDatos();
  if (!d_.alta.focoLimpio.empty()) {
    // When the descriptor names a field for the focus, the search below is not tried, even if that
    // field is disabled.
    if (Habilitado(d_.alta.focoLimpio)) Foco(d_.alta.focoLimpio);
    return;
  }
  if (d_.alta.focoTrasLimpiar) {
    for (const CampoEntrada& c : d_.campos) {
      if (c.clave && campos_.at(std::string(c.control))->isEnabled()) return Foco(c.control);
    }
  }
}

void FrmEntradaDetalle::Salir_Click() {
  // An empty question means there is nothing to ask about, and the window closes without storing.
  const std::string_view pregunta = Modelo().Pregunta();
  if (pregunta.empty()) return Cierra(false);
  const int r = ui::MsgBox(pregunta, ui::vbQuestion | ui::vbYesNoCancel, windowTitle().toStdString());
  if (r == ui::vbCancel) return;
  if (r == ui::vbNo) {
    // The discard hook runs only for a new row; dropping changes to a stored one just closes the
    // window.
    if (Agregando() && d_.salida.alDescartar) d_.salida.alDescartar(*this);
    return Cierra(false);
  }
  // Yes passes the same checks as Grabar_Click, and a refusal leaves the window open unless
  // Ausente has closed it.
  if (!ValidaDatos()) return;
  if (!Agregando() && (Cambiando() ? Ausente() : !d_.cambio.otraAccionGraba)) return;
  // A new row is never written over a stored one, whichever button stores it.
  if (Agregando() && Duplicado()) return;
  // Unlike Grabar_Click, this closes after a new row too, instead of clearing the boxes for the
  // next one.
  if (GrabaDatos()) Cierra(true);
}

}  // namespace anexos
