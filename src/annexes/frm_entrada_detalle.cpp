/*
 * Turns a DescriptorEntrada into a working window and moves one row between its controls and the
 * database. Construye makes the controls and registers them by field name; Form_Load fills them
 * when a row is being changed; the buttons run ValidaDatos, then Duplicado or Ausente, then
 * GrabaDatos. Igualdades builds the condition that finds the row, shared by loading, the existence
 * test and writing. Modificado compares with the texts kept by Recuerda, which therefore has to
 * follow each load and each clearing. The handlers refer to the descriptor itself, so it must
 * outlive the window.
 */
#include "frm_entrada_detalle.h"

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

constexpr std::string_view kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";

using ui::Q;

// The hourglass while a row is written.
struct Reloj {
  Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Reloj() { QApplication::restoreOverrideCursor(); }
  // A copy would restore the cursor a second time, so copying is ruled out.
  Reloj(const Reloj&) = delete;
  Reloj& operator=(const Reloj&) = delete;
};

// A list is as wide as the text of its items, without the codes that follow it after a run of
// blanks (a code table's code, a document type's lengths): they are kept in the item for the
// window's rules, out of sight as the lists were designed. A list whose items start with their
// code shows the code and as much of the description as forty-five letters take.
void AnchoCombo(ui::ComboBox& l, bool codigoPrimero, int letra) {
  if (l.count() == 0) return;
  const QFontMetrics medida = l.fontMetrics();
  int ancho = 0;
  for (int i = 0; i < l.count(); ++i) {
    QString texto = l.itemText(i);
    if (codigoPrimero) {
      texto = texto.trimmed();
    } else if (const qsizetype relleno = texto.indexOf(QLatin1String("   ")); relleno >= 0) {
      // Cut at the first run of three blanks: "FACTURA   0011" is measured as "FACTURA".
      texto.truncate(relleno);
    }
    ancho = std::max(ancho, medida.horizontalAdvance(texto));
  }
  if (codigoPrimero) ancho = std::min(ancho, 45 * letra);
  // Room is added for the drop arrow and the margins: a text of 200 pixels with a scroll bar of 16
  // gives 200 + 16 + 24 = 240.
  l.setFixedWidth(ancho + l.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24);
  // Without elision a long item is simply cut at the edge, with no "..." hinting at the code that
  // follows the blanks.
  l.view()->setTextElideMode(Qt::ElideNone);
}

// The code of a code-table item: its last 10 characters, or its first 12, trimmed.
std::string CodigoDe(const CampoEntrada& c, std::string_view item) {
  return vb::Trim(c.codigoItem == CodigoItem::Inicio ? vb::Left(item, 12) : vb::Right(item, 10));
}

}  // namespace

int Mayuscula(int keyAscii) {
  if (keyAscii >= 'a' && keyAscii <= 'z') return keyAscii - 32;
  // The accented small letters sit 32 above their capitals: 241 (ñ) gives 209 (Ñ). 247 is the
  // division sign, and 255 (ÿ) has its capital at 159, outside the pattern, so both are left as
  // they are.
  if (keyAscii >= 224 && keyAscii <= 254 && keyAscii != 247) return keyAscii - 32;
  return keyAscii;
}

bool EnterMueve(int& keyAscii) {
  if (keyAscii != 13) return false;
  ventanas::EnterComoTab("TAB");
  // The caller's key code is cleared, so that the box receives no character for an Enter already
  // turned into a Tab.
  keyAscii = 0;
  return true;
}

const std::vector<const DescriptorEntrada*>& EntradasDetalle() {
  // Built on the first call and kept from then on. It stores the addresses of the descriptors, so
  // the functions must return objects that last as long as the program. A new register has to be
  // added here to be found through this list.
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
  if (Blanco()) return {};
  // Two digits at least: 1 gives "01" and 11 gives "11".
  return codigo < 10 ? "0" + std::to_string(codigo) : std::to_string(codigo);
}

// code + 1 (0 the blank item), length, data kind and length kind, two decimal digits each.
long EmpacaTipoDoc(const TipoDocItem& t) {
  // Code 6, length 11, data kind 1 and length kind 2 give 7, 711, 71101 and finally 7110102.
  // Adding 1 to the code keeps the blank item from making the number negative. The three lower
  // parts must stay under 100, or they spill into the part on their left.
  return ((static_cast<long>(t.codigo + 1) * 100 + t.largo) * 100 + t.tipoDato) * 100 + t.tipoLongitud;
}

// Takes the parts off from the right: 7110102 gives 2, then 1, then 11, and 7 - 1 = 6 for the
// code.
TipoDocItem DesempacaTipoDoc(long dato) {
  TipoDocItem t;
  t.tipoLongitud = static_cast<int>(dato % 100);
  t.tipoDato = static_cast<int>(dato / 100 % 100);
  t.largo = static_cast<int>(dato / 10000 % 100);
  t.codigo = static_cast<int>(dato / 1000000) - 1;
  return t;
}

TipoDocItem LeeTipoDoc(std::string_view item) {
  TipoDocItem t;
  // The item text has fixed positions, counted from 1: the code in the first two, the length at 68
  // and 69, the data kind at 71 and the length kind at 73. A list filled with another layout would
  // be misread here.
  const std::string codigo = vb::Trim(vb::Left(item, 2));
  if (codigo.empty()) {
    // The blank item gets a length of 15, while its code and kinds keep their defaults.
    t.largo = 15;
    return t;
  }
  t.codigo = static_cast<int>(vb::Val(codigo));
  t.largo = static_cast<int>(vb::Val(vb::Mid(item, 68, 2)));
  t.tipoDato = static_cast<int>(vb::Val(vb::Mid(item, 71, 1)));
  t.tipoLongitud = static_cast<int>(vb::Val(vb::Mid(item, 73, 1)));
  return t;
}

FrmEntradaDetalle::FrmEntradaDetalle(const DescriptorEntrada& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent), d_(d), entorno_(std::move(entorno)) {
  // Done before Construye, because building runs hooks that receive this window and can ask for
  // its members.
  ExponeContrato(d.clave, {}, valores_, miembros_);
  Construye();
  // Exposed as a function and not as a value, so reading the member gives the field's text at that
  // moment.
  if (!d.resultado.empty()) miembros_.ExponeCampo(std::string(d.resultado), [this] { return Texto(d_.resultado); });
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
    for (const auto& p : d_.pilas) {
      if (std::ranges::find(p, panel) != p.end()) return &p;
    }
    return nullptr;
  };
  // Finds the place of a field in two steps: the frame of its section, then its panel inside that.
  // dueno and g change together, so that the label is created under the widget whose grid receives
  // it.
  const auto fila = [&, pila](const CampoEntrada& c, QWidget* w) {
    QGridLayout* g = rejilla;
    QWidget* dueno = marco;
    if (!c.seccion.empty()) {
      auto s = secciones_.find(c.seccion);
      if (s == secciones_.end()) {
        auto* frame = new ui::Frame(marco);
        frame->setObjectName(Q("fra_" + std::to_string(secciones_.size())));
        frame->SetCaption(c.seccion);
        // rowCount() as the row number appends below what the grid already holds; the frame spans
        // the label and control columns.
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
        // Looks for a stack already made for another panel of the group. Whichever panel comes
        // first creates it and the rest join it, so the order of the fields does not matter.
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
          // Recorded by panel name: MuestraPanel tells stacked panels from free ones by this map.
          pilas_.emplace(std::string(c.panel), stack);
        }
        it = paneles_.emplace(std::string(c.panel), panel).first;
      }
      dueno = it->second;
      // The cast relies on the QGridLayout given to the panel when it was created above.
      g = static_cast<QGridLayout*>(dueno->layout());
    }
    const int f = g->rowCount();
    auto* etiqueta = new QLabel(Q(c.etiqueta), dueno);
    // Etiqueta searches for this name, so the "lbl_" prefix has to stay the same in both places.
    etiqueta->setObjectName(Q("lbl_" + std::string(c.control)));
    g->addWidget(etiqueta, f, 0);
    g->addWidget(w, f, 1, Qt::AlignLeft);
  };
  // A text box is as wide as the characters it takes (a long name up to forty).
  const int letra = ventanas::AnchoPromedioLetra(this);
  const auto ancho = [letra](ui::TextBox& t, int largo) {
    // With letters of 7 pixels and a frame of 1, a limit of 11 gives 7 * 11 + 2 + 8 = 87 pixels.
    t.setFixedWidth(letra * std::min(largo, 40) + 2 * t.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
  };

  // The handlers made in this loop capture c by reference. It refers to the element in the
  // descriptor's list, not to a copy, so that list must not change while the window lives.
  for (const CampoEntrada& c : d_.campos) {
    switch (c.tipo) {
      case TipoEntrada::Texto: {
        auto* t = new ui::TextBox(this);
        t->setObjectName(Q(c.control));
        if (c.largo > 0) {
          t->SetMaxLength(c.largo);
          // A limit under 8 still gets a box eight letters wide.
          ancho(*t, std::max(c.largo, 8));
        }
        if (c.derecha) t->setAlignment(Qt::AlignRight);
        ui::BlockPaste(*t);
        t->Change = [this, &c] { Cambio(c); };
        fila(c, t);
        campos_.emplace(std::string(c.control), t);
        // Runs last, with the box registered and wired, so the hook can find it by name and
        // override what was set up above.
        if (c.prepara) c.prepara(*this, *t);
        break;
      }
      case TipoEntrada::Fecha: {
        auto* t = new ui::MaskedDate(this);
        t->setObjectName(Q(c.control));
        ui::BlockPaste(*t);
        t->Change = [this, &c, t] {
          Cambio(c);
          const std::string texto = t->Text();
          // A text with '_' is still being typed, so "12/0_/____" passes in silence. A full one
          // that is no date brings the message and the focus back. Cambio has already run by then,
          // so the rules may see an invalid date.
          if (c.fechaInvalida.empty() || texto.find('_') != std::string::npos || vb::ParseDmy(texto)) return;
          Mensaje(c.fechaInvalida);
          t->SetFocus();
        };
        if (c.enterMueve) t->KeyPress = [](int& keyAscii) { EnterMueve(keyAscii); };
        fila(c, t);
        campos_.emplace(std::string(c.control), t);
        break;
      }
      case TipoEntrada::Opciones: {
        // Each array in a container of its own: its buttons exclude only each other.
        QWidget* caja = nullptr;
        QBoxLayout* v = nullptr;
        if (c.enFila) {
          caja = new QWidget(this);
          v = new QHBoxLayout(caja);
          v->setContentsMargins(0, 0, 0, 0);
        } else {
          auto* marcoOpciones = new ui::Frame(this);
          // Inside a captioned frame of its own the array's label stands beside it, in the row.
          marcoOpciones->SetCaption(c.seccion.empty() ? c.etiqueta : "");
          caja = marcoOpciones;
          v = new QVBoxLayout(caja);
        }
        caja->setObjectName(Q(c.control));
        auto arreglo = std::make_unique<ui::OptionArray>();
        for (std::size_t i = 0; i < c.opciones.size(); ++i) {
          auto* b = new ui::OptionButton(caja);
          b->setObjectName(Q(std::string(c.control) + "_" + std::to_string(i)));
          b->SetCaption(c.opciones[i]);
          arreglo->Add(static_cast<int>(i), *b);
          v->addWidget(b);
        }
        // Chosen before Click is connected, so that the initial option does not run the rules in a
        // window still being built.
        if (c.opcionInicial >= 0) (*arreglo)(c.opcionInicial).SetValue(true);
        arreglo->Click = [this, &c](int) { Cambio(c); };
        if (c.enFila) {
          fila(c, caja);
        } else if (c.seccion.empty()) {
          // An array with neither enFila nor a section goes above the main frame. Position 0 means
          // that a later array of this sort lands above an earlier one.
          capa->insertWidget(0, caja);
        } else {
          fila(c, caja);
        }
        campos_.emplace(std::string(c.control), caja);
        // opciones_ owns the array object, while the buttons belong to caja through Qt's parent
        // chain.
        opciones_.emplace(std::string(c.control), std::move(arreglo));
        break;
      }
      case TipoEntrada::Combo: {
        auto* l = new ui::ComboBox(this);
        l->setObjectName(Q(c.control));
        if (c.llena) c.llena(*l);
        if (c.codigoItem == CodigoItem::TipoDocumento) {
          // The attributes are read from the item text once and packed into the item's data, where
          // TipoDoc and Elige look for them. This has to follow llena, which adds the items.
          for (int i = 0; i < l->ListCount(); ++i) l->SetItemData(i, EmpacaTipoDoc(LeeTipoDoc(l->List(i))));
          ventanas::AnchoListaCombo(this, *l, 40);
        }
        if (c.preparaLista) c.preparaLista(*this, *l);
        // The user's choice: a locked list goes back to the item it holds; any other choice
        // runs the field's rules once.
        l->Click = [this, &c, l] {
          // For a locked list bloqueados_ holds the index to return to. The list can still be
          // opened, but the choice is undone here and the rules do not run.
          const auto it = bloqueados_.find(c.control);
          if (it != bloqueados_.end()) {
            l->setCurrentIndex(it->second);
            return;
          }
          Cambio(c);
        };
        AnchoCombo(*l, c.codigoItem == CodigoItem::Inicio, letra);
        fila(c, l);
        campos_.emplace(std::string(c.control), l);
        break;
      }
      case TipoEntrada::Marcas: {
        // Ticking a box clears the others; the clicked box keeps what the click gave it.
        auto* caja = new QWidget(this);
        caja->setObjectName(Q(c.control));
        auto* h = new QHBoxLayout(caja);
        h->setContentsMargins(0, 0, 0, 0);
        // The click handlers keep this reference, so the field's entry in marcas_ must stay in
        // place while the window lives. The list is still growing when the first handlers are
        // made, which is why they hold it and not a copy.
        std::vector<ui::CheckBox*>& cajas = marcas_[std::string(c.control)];
        for (std::size_t i = 0; i < c.opciones.size(); ++i) {
          auto* b = new ui::CheckBox(caja);
          b->setObjectName(Q(std::string(c.control) + "_" + std::to_string(i)));
          b->SetCaption(c.opciones[i]);
          b->Click = [this, &c, b, &cajas] {
            if (marcando_) return;
            if (b->Value() == ui::vbChecked) {
              // While the flag is up the handlers of the boxes being cleared return at once, so
              // one click runs Cambio once. Unticking a box skips this and leaves none marked.
              marcando_ = true;
              for (ui::CheckBox* otra : cajas) {
                if (otra != b) otra->SetValue(ui::vbUnchecked);
              }
              marcando_ = false;
            }
            Cambio(c);
          };
          cajas.push_back(b);
          h->addWidget(b);
        }
        fila(c, caja);
        campos_.emplace(std::string(c.control), caja);
        break;
      }
    }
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
  // These are object names, so a button such as "cmdAccion_0" can be listed too. A name with no
  // widget is skipped and the chain goes on from the last one found: A, missing, C links A to C.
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
  // The values are loaded before the window runs, so that it opens filled in and the modified test
  // has its base.
  Form_Load();
  entorno_.Ejecuta(*this);
}

void FrmEntradaDetalle::Form_Load() {
  // Read first, because what follows depends on whether the window adds a row or changes one.
  accion_ = EnteroMiembro(valores_, "iAccion");
  // Up while code fills the fields, so that the descriptor's hooks can tell loading from editing.
  // Recuerda comes after the last value is in; called earlier, the loaded texts would count as
  // changes.
  bCargando = true;
  if (d_.alCargar) d_.alCargar(*this);
  if (Cambiando()) CargaDatos();
  bCargando = false;
  Recuerda();
  if (VerdadMiembro(valores_, "bHistorico")) {
    // A sent copy: its row shows as it stands and nothing can be stored.
    for (auto& [nombre, w] : campos_) {
      // Line edits become read-only instead of disabled, so a long text can still be scrolled and
      // selected.
      if (auto* t = qobject_cast<QLineEdit*>(w)) t->setReadOnly(true);
      else w->setEnabled(false);
    }
    grabar->SetVisible(false);
  }
}

// ---- Reading the fields ----

ui::TextBox* FrmEntradaDetalle::Caja(std::string_view control) const {
  const auto it = campos_.find(control);
  return it == campos_.end() ? nullptr : dynamic_cast<ui::TextBox*>(it->second);
}

ui::MaskedDate* FrmEntradaDetalle::CajaFecha(std::string_view control) const {
  const auto it = campos_.find(control);
  return it == campos_.end() ? nullptr : dynamic_cast<ui::MaskedDate*>(it->second);
}

ui::OptionArray* FrmEntradaDetalle::Opciones(std::string_view control) const {
  const auto it = opciones_.find(control);
  return it == opciones_.end() ? nullptr : it->second.get();
}

ui::ComboBox* FrmEntradaDetalle::Combo(std::string_view control) const {
  const auto it = campos_.find(control);
  return it == campos_.end() ? nullptr : dynamic_cast<ui::ComboBox*>(it->second);
}

ui::CheckBox* FrmEntradaDetalle::Marca(std::string_view control, int i) const {
  const auto it = marcas_.find(control);
  if (it == marcas_.end() || i < 0 || static_cast<std::size_t>(i) >= it->second.size()) return nullptr;
  return it->second[static_cast<std::size_t>(i)];
}

TipoDocItem FrmEntradaDetalle::TipoDoc(std::string_view control) const {
  ui::ComboBox* l = Combo(control);
  if (l == nullptr || l->ListIndex() < 0) return {};
  return DesempacaTipoDoc(l->ItemData(l->ListIndex()));
}

void FrmEntradaDetalle::Elige(std::string_view control, std::string_view codigo) {
  ui::ComboBox* l = Combo(control);
  const CampoEntrada* campo = nullptr;
  for (const CampoEntrada& c : d_.campos) {
    if (c.control == control) campo = &c;
  }
  int indice = -1;
  const std::string buscado = vb::Trim(codigo);
  for (int i = 0; l != nullptr && campo != nullptr && i < l->ListCount() && indice < 0; ++i) {
    if (campo->codigoItem == CodigoItem::TipoDocumento) {
      const TipoDocItem t = DesempacaTipoDoc(l->ItemData(i));
      // Document types compare as numbers, so "6" and "06" both find code 6. An empty code looks
      // for the blank item, and a text that is not a number finds nothing.
      if (buscado.empty() ? t.Blanco() : !t.Blanco() && vb::IsNumeric(buscado) && t.codigo == vb::Val(buscado))
        indice = i;
    } else if (!buscado.empty() && CodigoDe(*campo, l->List(i)) == buscado) {
      indice = i;
    }
  }
  // Called with -1 as well, so the field's rules run whether or not the code was found.
  EligeIndice(control, indice);
}

void FrmEntradaDetalle::EligeIndice(std::string_view control, int indice) {
  ui::ComboBox* l = Combo(control);
  if (l == nullptr) return;
  l->setCurrentIndex(indice);
  // A locked list chosen by code takes the new index as the one it is held to; otherwise the next
  // click would bring the old item back.
  if (auto it = bloqueados_.find(control); it != bloqueados_.end()) it->second = indice;
  for (const CampoEntrada& c : d_.campos) {
    if (c.control == control) Cambio(c);
  }
}

void FrmEntradaDetalle::Estado(std::string_view control, bool habilitado, bool bloqueado) {
  const auto it = campos_.find(control);
  if (it == campos_.end()) return;
  QWidget* w = it->second;
  if (auto* l = Combo(control)) {
    l->SetEnabled(habilitado);
    // The item held now is the one the list will return to. Choose before locking, or afterwards
    // through EligeIndice, which updates this index.
    if (bloqueado) bloqueados_[std::string(control)] = l->ListIndex();
    else bloqueados_.erase(std::string(control));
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
  if (bloqueados_.contains(control)) return true;
  if (auto* t = Caja(control)) return t->Locked();
  if (auto* f = CajaFecha(control)) return f->Locked();
  return false;
}

bool FrmEntradaDetalle::Habilitado(std::string_view control) const {
  if (auto* l = Combo(control)) return l->Enabled();
  if (auto* t = Caja(control)) return t->Enabled();
  if (auto* f = CajaFecha(control)) return f->Enabled();
  const auto it = campos_.find(control);
  return it != campos_.end() && it->second->isEnabled();
}

void FrmEntradaDetalle::PonTexto(std::string_view control, std::string_view texto) {
  if (ui::TextBox* t = Caja(control)) t->SetText(texto);
  else if (ui::MaskedDate* f = CajaFecha(control)) f->SetText(texto);
}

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

// Tries the kinds of control in turn: boxes give their text; option arrays, check boxes and lists
// give the code of the choice. A name that belongs to no field throws std::logic_error and is not
// read as empty.
std::string FrmEntradaDetalle::Texto(std::string_view control) const {
  if (ui::TextBox* t = Caja(control)) return t->Text();
  if (ui::MaskedDate* f = CajaFecha(control)) return f->Text();
  if (ui::OptionArray* o = Opciones(control)) {
    for (const CampoEntrada& c : d_.campos) {
      if (c.control == control && o->Selected() >= 0) return std::string(c.codigos.at(o->Selected()));
    }
    return {};
  }
  if (const auto m = marcas_.find(control); m != marcas_.end()) {
    for (const CampoEntrada& c : d_.campos) {
      if (c.control != control) continue;
      for (std::size_t i = 0; i < m->second.size(); ++i) {
        // Codes pair with boxes by position; at() throws if the descriptor lists fewer codes than
        // the ticked box needs.
        if (m->second[i]->Value() == ui::vbChecked) return std::string(c.codigos.at(i));
      }
    }
    return {};
  }
  if (ui::ComboBox* l = Combo(control)) {
    for (const CampoEntrada& c : d_.campos) {
      if (c.control != control) continue;
      if (c.codigoItem == CodigoItem::TipoDocumento) return TipoDoc(control).Codigo();
      return l->ListIndex() < 0 ? std::string() : CodigoDe(c, l->List(l->ListIndex()));
    }
  }
  throw std::logic_error("no field " + std::string(control));
}

std::string FrmEntradaDetalle::Trim(std::string_view control) const { return vb::Trim(Texto(control)); }

// Requires a key contract that declares sRuc as text: at() and std::get throw when the member is
// missing or of another type.
const std::string& FrmEntradaDetalle::Ruc() const { return std::get<std::string>(valores_.at("sRuc")); }

std::string FrmEntradaDetalle::Miembro(std::string_view nombre) const { return TextoMiembro(valores_, nombre); }

void FrmEntradaDetalle::Mensaje(std::string_view texto) const {
  ui::MsgBox(texto, ui::vbCritical, windowTitle().toStdString());
}

void FrmEntradaDetalle::Foco(std::string_view control) {
  const auto it = campos_.find(control);
  if (it != campos_.end()) it->second->setFocus(Qt::OtherFocusReason);
}

// A stacked panel replaces its siblings and leaves the panels outside its stack alone. A free
// panel is shown and the other free ones are hidden, so a name that matches no panel hides all the
// free ones.
void FrmEntradaDetalle::MuestraPanel(std::string_view panel) {
  if (const auto p = pilas_.find(panel); p != pilas_.end()) return p->second->setCurrentWidget(paneles_.at(p->first));
  for (auto& [nombre, p] : paneles_) {
    if (!pilas_.contains(nombre)) p->SetVisible(nombre == panel);
  }
}

// ---- Modified ----

void FrmEntradaDetalle::Recuerda() {
  cargados_.clear();
  for (const CampoEntrada& c : d_.campos) cargados_[std::string(c.control)] = Texto(c.control);
}

std::string FrmEntradaDetalle::Cargado(std::string_view control) const {
  const auto it = cargados_.find(control);
  return it == cargados_.end() ? std::string() : it->second;
}

bool FrmEntradaDetalle::Modificado() const {
  // Raised by a load with modificadoAlCargar: the row then counts as modified although nothing was
  // typed, until LimpiaDatos lowers it.
  if (modificadoCargado_) return true;
  for (const CampoEntrada& c : d_.campos) {
    // Texts are compared, not events: typing "5" and then restoring the old text leaves the window
    // unmodified. Fields without marcaCambio are passed over.
    if (c.marcaCambio && Texto(c.control) != Cargado(c.control)) return true;
  }
  return false;
}

void FrmEntradaDetalle::Cambio(const CampoEntrada& c) {
  // The window's hook runs before the field's own, so alElegir works on the state that alCambiar
  // left.
  if (d_.alCambiar) d_.alCambiar(*this);
  if (c.alElegir) c.alElegir(*this);
}

// ---- The row ----

jet::Value FrmEntradaDetalle::ValorClave(const CampoEntrada& c) const {
  // The same value serves to search for the row and to insert it, so a key is found later in the
  // form in which it was stored. A valor hook replaces the field's text altogether.
  if (c.valor) return c.valor(*this);
  const std::string texto = c.escribe == Escribe::Recortado ? Trim(c.control) : Texto(c.control);
  if (c.tipo == TipoEntrada::Fecha) {
    if (const auto f = vb::ParseDmy(texto)) return jet::Value(*f);
    return jet::Value();  // matches no row
  }
  return jet::Value(texto);
}

esquema::Filas FrmEntradaDetalle::Filas(std::optional<esquema::Copia> copia) const {
  return FilasDetalle(*goBaseDatos, d_.tabla, Ruc(), entorno_.Avisos(), copia);
}

// Builds the equalities that single out the row, in a fixed order: fixed columns, member columns,
// key fields and the correlative at the end. It reads the controls as they stand, so the key
// fields must be filled before it is called.
esquema::Igualdades FrmEntradaDetalle::Igualdades(esquema::Filas& filas) const {
  esquema::Igualdades donde;
  for (const ColumnaFija& f : d_.fijas) {
    if (f.enBusqueda) donde.emplace_back(std::string(f.columna), f.valor);
  }
  for (const ColumnaMiembro& m : d_.deMiembros) {
    if (m.enBusqueda) donde.emplace_back(std::string(m.columna), DeMiembro(m));
  }
  // A new row takes the highest number of the declaration's rows (of its kind, where fixed or
  // member columns tell the kinds apart) + 1; 1 for the first.
  jet::Value n;
  if (!d_.correlativo.empty()) n = jet::Value(vb::Val(TextoMiembro(valores_, d_.miembroCorrelativo)));
  if (!d_.correlativo.empty() && Agregando()) {
    // The condition holds the fixed and member columns so far, not the key fields, so the
    // numbering does not restart for each key. Gaps are not reused: rows 1, 2 and 5 give 6.
    jet::Recordset rs = filas.Lista("COALESCE(MAX(" + std::string(d_.correlativo) + "), 0) + 1", donde);
    n = jet::Value(rs.Fields(std::size_t{0}).Value().toDouble());
  }
  for (const CampoEntrada& c : d_.campos) {
    // buscaSi can take a key column out of the search; GrabaDatos still writes that column in a
    // new row.
    if (!c.clave || (c.buscaSi && !c.buscaSi(*this))) continue;
    donde.emplace_back(std::string(c.columna), ValorClave(c));
  }
  // Has to stay last: GrabaDatos takes the new number from the end of this list.
  if (!d_.correlativo.empty()) donde.emplace_back(std::string(d_.correlativo), n);
  return donde;
}

jet::Value FrmEntradaDetalle::DeMiembro(const ColumnaMiembro& m) const {
  const std::string v = TextoMiembro(valores_, m.miembro);
  return m.numero ? jet::Value(vb::Val(v)) : jet::Value(v);
}

jet::Value FrmEntradaDetalle::Escrito(const CampoEntrada& c) const {
  if (c.valor) return c.valor(*this);
  std::string v = c.escribe == Escribe::Recortado ? Trim(c.control) : Texto(c.control);
  // A field ruled out by escribeSi is written empty, so an update clears what its column held; a
  // column to be left alone needs tocaSi, which GrabaDatos tests. A valor hook has already
  // returned above and is not subject to this.
  if (c.escribeSi && !c.escribeSi(*this)) v.clear();
  if (c.tipo == TipoEntrada::Fecha) {
    // A date column takes the date's value, or none.
    if (const auto f = vb::ParseDmy(v)) return jet::Value(*f);
    return jet::Value();
  }
  return jet::Value(v);
}

// True tells the caller not to store. A database error counts as true as well: when the test could
// not be made, the row is not written.
bool FrmEntradaDetalle::Duplicado() {
  try {
    if (ExisteRegistro()) {
      Mensaje(d_.duplicado);
      if (!d_.focoDuplicado.empty()) Foco(d_.focoDuplicado);
      return true;
    }
    // Reached when the key itself is free; these rules look for repeats that the key does not
    // show.
    for (const ReglaEntrada& r : d_.duplicados) {
      if (!r.falla(*this)) continue;
      Mensaje(r.mensaje);
      return true;
    }
  } catch (const jet::Error& e) {
    ErrorBD(e);
    return true;
  }
  return false;
}

bool FrmEntradaDetalle::ExisteRegistro() const {
  esquema::Filas filas = Filas();
  // When adding to a register with a correlative, Igualdades asks for the number after the
  // highest, which no row of that kind holds yet. Repeats in such a register are therefore left to
  // the duplicados rules.
  return filas.Cuenta(Igualdades(filas)) > 0;
}

void FrmEntradaDetalle::CargaDatos() {
  // cargaFila replaces the whole standard load, but the key is locked all the same.
  if (d_.cargaFila) {
    d_.cargaFila(*this);
    return BloqueaClave();
  }
  // The key fields take the values the caller passed (a list's choice runs its rules); the row
  // found by them fills the rest, in the descriptor's order.
  for (const CampoEntrada& c : d_.campos) {
    if (!c.clave) continue;
    const std::string v = TextoMiembro(valores_, c.miembro);
    if (ui::TextBox* t = Caja(c.control)) t->SetText(v);
    if (ui::MaskedDate* f = CajaFecha(c.control)) f->SetText(v);
    if (Combo(c.control) != nullptr) Elige(c.control, v);
    if (ui::OptionArray* o = Opciones(c.control)) {
      for (std::size_t i = 0; i < c.codigos.size(); ++i) {
        if (c.codigos[i] == v) (*o)(static_cast<int>(i)).SetValue(true);
      }
    }
  }
  // Has to follow the loop above, because Igualdades reads the key from the fields just filled.
  esquema::Filas filas = Filas();
  jet::Recordset rs = filas.Lista("*", Igualdades(filas));
  if (rs.Eof()) {
    // No such row: the key stays empty (and locked), so that storing stops at its check.
    for (const CampoEntrada& c : d_.campos) {
      if (!c.clave) continue;
      if (ui::TextBox* t = Caja(c.control)) t->SetText("");
      if (ui::MaskedDate* f = CajaFecha(c.control)) f->SetText("");
      // Set directly and not through EligeIndice, which would run the field's rules for a row that
      // is not there.
      if (Combo(c.control) != nullptr) Combo(c.control)->setCurrentIndex(-1);
      if (ui::OptionArray* o = Opciones(c.control)) {
        for (int i = o->LBound(); i <= o->UBound(); ++i) (*o)(i).SetValue(false);
      }
    }
  } else {
    std::vector<const CampoEntrada*> orden;
    for (const CampoEntrada& c : d_.campos) orden.push_back(&c);
    // When given, ordenCarga selects as well as orders: a field it does not name is not loaded.
    // The order matters because a list's rules run as it is loaded, and escribeSi and tocaSi are
    // asked below with what has been filled in so far.
    if (!d_.ordenCarga.empty()) {
      orden.clear();
      for (std::string_view control : d_.ordenCarga) {
        for (const CampoEntrada& c : d_.campos) {
          if (c.control == control) orden.push_back(&c);
        }
      }
    }
    for (const CampoEntrada* campo : orden) {
      const CampoEntrada& c = *campo;
      if (c.clave || c.columna.empty()) continue;
      // A field the entry does not write is not loaded either (its rules left it as it is).
      if (!c.cargaSiempre && ((c.escribeSi && !c.escribeSi(*this)) || (c.tocaSi && !c.tocaSi(*this)))) continue;
      const jet::Value& v = rs[std::string(c.columna)];
      if (ui::TextBox* t = Caja(c.control)) t->SetText(v.isNull() ? std::string() : v.toText());
      // Shown as "05/03/2024", the day-first form that ParseDmy reads back when the row is stored;
      // a column without a date empties the box.
      if (ui::MaskedDate* f = CajaFecha(c.control))
        f->SetText(v.isDate() ? vb::FormatDate(v.date(), "dd/mm/yyyy") : std::string());
      // A null column reaches Elige as "", which selects the blank document type, or no item in
      // the other lists.
      if (Combo(c.control) != nullptr) Elige(c.control, v.isNull() ? std::string() : v.toText());
      if (ui::OptionArray* o = Opciones(c.control)) {
        const std::string codigo = v.isNull() ? std::string() : v.toText();
        for (std::size_t i = 0; i < c.codigos.size(); ++i) {
          if (c.codigos[i] == codigo) (*o)(static_cast<int>(i)).SetValue(true);
        }
      }
      if (c.tipo == TipoEntrada::Marcas) {
        const std::string codigo = v.isNull() ? std::string() : v.toText();
        for (std::size_t i = 0; i < c.codigos.size(); ++i) {
          // Needs a box for the matching code: Marca returns nullptr past the last one, so codigos
          // must not be longer than opciones.
          if (c.codigos[i] == codigo) Marca(c.control, static_cast<int>(i))->SetValue(ui::vbChecked);
        }
      }
    }
    // Set in this branch alone, so a row that was not found does not raise it.
    modificadoCargado_ = d_.modificadoAlCargar;
  }
  BloqueaClave();
}

void FrmEntradaDetalle::BloqueaClave() {
  for (const CampoEntrada& c : d_.campos) {
    // The soloNuevo fields are locked with the key because GrabaDatos writes them when it inserts
    // and leaves them out of an update.
    if (!c.clave && !c.soloNuevo) continue;
    QWidget* w = campos_.at(std::string(c.control));
    if (ui::OptionArray* o = Opciones(c.control)) {
      for (int i = o->LBound(); i <= o->UBound(); ++i) (*o)(i).SetEnabled(false);
    } else if (Combo(c.control) != nullptr || Caja(c.control) != nullptr || CajaFecha(c.control) != nullptr) {
      // Called without bloqueado, so these fields end up disabled and not locked: Habilitado
      // answers false for them, and an earlier lock on a list is dropped.
      Estado(c.control, false);
    } else {
      w->setEnabled(false);
      FondoBoton(w);
    }
  }
}

bool FrmEntradaDetalle::GrabaDatos() {
  Reloj reloj;
  try {
    // The count, the next number, the row and its control code belong to one transaction. Commit
    // is the last step, and a jet::Error on the way goes to the catch without reaching it.
    jet::Transaction t(*goBaseDatos);
    esquema::Filas filas = Filas();
    // Worked out once and used to the end. Asked again after the insert, Igualdades would give a
    // new row the following number and the control code would miss the row just written.
    const esquema::Igualdades donde = Igualdades(filas);
    const bool existe = filas.Cuenta(donde) > 0;
    // The columns of the entry that are not key: as typed or trimmed, or empty when the field
    // is not written for this entry.
    esquema::Igualdades valores;
    for (const CampoEntrada& c : d_.campos) {
      // Key and soloNuevo columns are left to the insert branch. A field that tocaSi rules out is
      // not named in the statement, so an update keeps what its column holds.
      if (c.clave || c.soloNuevo || c.columna.empty() || (c.tocaSi && !c.tocaSi(*this))) continue;
      valores.emplace_back(std::string(c.columna), Escrito(c));
    }
    for (const ColumnaCalculada& k : d_.calculadas) valores.emplace_back(std::string(k.columna), k.valor(*this));
    static const std::pair<std::string, jet::Value> kSinCodigo{"cNumero", jet::Value(std::string("000000"))};
    // With numeroControl 0 no code is calculated and the column takes six zeros, unless
    // sinNumeroControl leaves it out. Above 0 the code is calculated below, once the row is
    // stored.
    if (!d_.sinNumeroControl && d_.numeroControl == 0) valores.push_back(kSinCodigo);
    // The count decides, not the action. A new row with a stored key would update that row, which
    // is why the buttons run Duplicado first; a changed row no longer stored would be inserted,
    // which Ausente prevents where filaAusente is set.
    if (existe) {
      filas.Actualiza(donde, valores);
    } else {
      // The declaration's key comes from the repository; the register's columns after it.
      esquema::Igualdades fila;
      for (const ColumnaFija& f : d_.fijas) fila.emplace_back(std::string(f.columna), f.valor);
      for (const ColumnaMiembro& m : d_.deMiembros) fila.emplace_back(std::string(m.columna), DeMiembro(m));
      for (const CampoEntrada& c : d_.campos) {
        if (c.clave) fila.emplace_back(std::string(c.columna), ValorClave(c));
        if (c.soloNuevo && !c.columna.empty()) fila.emplace_back(std::string(c.columna), Escrito(c));
      }
      if (!d_.correlativo.empty()) {
        // Igualdades puts the correlative last, hence back(). The number is also kept in the
        // member, where Igualdades looks for it when the window is not adding.
        const jet::Value& n = donde.back().second;
        fila.emplace_back(std::string(d_.correlativo), n);
        valores_[std::string(d_.miembroCorrelativo)] = vb::NumberText(n.toDouble());
      }
      fila.insert(fila.end(), valores.begin(), valores.end());
      filas.Inserta(fila);
    }
    if (d_.numeroControl > 0) {
      // The control code over the row as it now stands, in the table's column order.
      jet::Recordset rs = filas.Lista("*", donde);
      if (!rs.Eof())
        filas.Actualiza(donde, {{"cNumero", jet::Value(ModFuncionesGenerales::CalculaCNumero(rs, d_.numeroControl))}});
    }
    t.Commit();
  } catch (const jet::Error& e) {
    ErrorBD(e);
    return false;
  }
  return true;
}

void FrmEntradaDetalle::LimpiaDatos() {
  // Both flags are up while code empties the fields, so that the hooks run by the changes can tell
  // this from typing.
  bCargando = true;
  bLimpiando = true;
  for (const CampoEntrada& c : d_.campos) {
    if (ui::TextBox* t = Caja(c.control)) t->SetText("");
    if (ui::MaskedDate* f = CajaFecha(c.control)) f->SetText("");
    // seConserva protects options and check boxes. Text and date boxes have been emptied before
    // this test, and the lists are reset further down whatever it says.
    if (c.seConserva) continue;
    if (ui::OptionArray* o = Opciones(c.control)) {
      for (int i = o->LBound(); i <= o->UBound(); ++i) (*o)(i).SetValue(false);
    }
    // Marca returns nullptr past the last box, and at once for a field of another kind, which ends
    // the loop.
    for (int i = 0; ui::CheckBox* b = Marca(c.control, i); ++i) b->SetValue(ui::vbUnchecked);
  }
  // The lists last, the later first: a list's rules may choose in an earlier one's.
  for (auto it = d_.campos.rbegin(); it != d_.campos.rend(); ++it) {
    if (Combo(it->control) != nullptr) EligeIndice(it->control, -1);
  }
  // Runs after the clearing, so it can set starting values, and before Recuerda, so those values
  // become the base and do not count as changes.
  if (d_.alLimpiar) d_.alLimpiar(*this);
  bLimpiando = false;
  bCargando = false;
  modificadoCargado_ = false;
  Recuerda();
}

bool FrmEntradaDetalle::ValidaDatos() {
  // The rules run in the descriptor's order and stop at the first that fails, so a rule can rely
  // on the earlier ones having passed.
  for (const ReglaEntrada& r : d_.reglas) {
    if (!r.falla(*this)) continue;
    const std::string texto = r.texto ? r.texto(*this) : std::string(r.mensaje);
    // aviso changes the icon and nothing else: the entry is refused just the same.
    if (r.aviso) ui::MsgBox(texto, ui::vbExclamation, windowTitle().toStdString());
    else Mensaje(texto);
    if (!r.foco.empty()) Foco(r.foco);
    return false;
  }
  return true;
}

// ---- The buttons ----

bool FrmEntradaDetalle::Ausente() {
  // True tells the caller to stop. A row found missing closes the window, while a failed query is
  // reported and leaves it open. Without filaAusente the test is skipped and storing goes on.
  if (d_.filaAusente.empty() || Agregando()) return false;
  try {
    if (ExisteRegistro()) return false;
  } catch (const jet::Error& e) {
    ErrorBD(e);
    return true;
  }
  Mensaje(d_.filaAusente);
  Cierra(false);
  return true;
}

void FrmEntradaDetalle::Grabar_Click() {
  if (!ValidaDatos()) return;
  if (!Agregando()) {
    // A change goes on unless its row is found missing. An action that neither adds nor changes
    // stores only where otraAccionGraba allows it.
    if (Cambiando() ? Ausente() : !d_.otraAccionGraba) return;
    if (GrabaDatos()) Cierra(true);
    return;
  }
  if (Duplicado()) return;
  if (!GrabaDatos()) return;
  // Asked after the write and before the clearing, while the fields still hold the row just
  // stored.
  if (d_.cierraTrasGrabar && d_.cierraTrasGrabar(*this)) return Cierra(true);
  LimpiaDatos();
  if (!d_.focoLimpio.empty()) {
    // The return comes even when the field is disabled and gets no focus, so focoTrasLimpiar
    // counts only where focoLimpio is empty.
    if (Habilitado(d_.focoLimpio)) Foco(d_.focoLimpio);
    return;
  }
  if (d_.focoTrasLimpiar) {
    for (const CampoEntrada& c : d_.campos) {
      // The first key field still enabled takes the focus; a rule may have disabled the ones
      // before it.
      if (c.clave && campos_.at(std::string(c.control))->isEnabled()) return Foco(c.control);
    }
  }
}

void FrmEntradaDetalle::Salir_Click() {
  // A sent copy leaves without the question, even if a field differs from its remembered text,
  // since nothing of it may be stored.
  if (!Modificado() || VerdadMiembro(valores_, "bHistorico")) return Cierra(false);
  const std::string_view pregunta = d_.pregunta.empty() ? kPregunta : d_.pregunta;
  const int r = ui::MsgBox(pregunta, ui::vbQuestion | ui::vbYesNoCancel, windowTitle().toStdString());
  if (r == ui::vbCancel) return;
  if (r == ui::vbNo) {
    // alDescartar runs when a modified new row is given up. Abandoning a change to a stored row,
    // or leaving an unmodified window, does not call it.
    if (Agregando() && d_.alDescartar) d_.alDescartar(*this);
    return Cierra(false);
  }
  // From here on the steps are those of Grabar_Click, except that the window closes after storing
  // a new row too, instead of clearing for the next. A refusal at any step leaves the entry
  // unstored.
  if (!ValidaDatos()) return;
  if (!Agregando() && (Cambiando() ? Ausente() : !d_.otraAccionGraba)) return;
  // A new row is never written over a stored one, whichever button stores it.
  if (Agregando() && Duplicado()) return;
  if (GrabaDatos()) Cierra(true);
}

}  // namespace anexos
