#include "campos_entrada.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QStyle>
#include <algorithm>
#include <stdexcept>

#include "basic_controls.h"
#include "frm_entrada_detalle.h"
#include "masked_date.h"
#include "no_paste.h"
#include "text_box.h"
#include "texto_qt.h"
#include "vb.h"
#include "ventanas.h"

namespace anexos {

namespace {

using ui::Q;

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
      texto.truncate(relleno);
    }
    ancho = std::max(ancho, medida.horizontalAdvance(texto));
  }
  if (codigoPrimero) ancho = std::min(ancho, 45 * letra);
  l.setFixedWidth(ancho + l.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24);
  l.view()->setTextElideMode(Qt::ElideNone);
}

// The code of a code-table item: its last 10 characters, or its first 12, trimmed.
std::string CodigoDe(const CampoEntrada& c, std::string_view item) {
  return vb::Trim(c.codigoItem == CodigoItem::Inicio ? vb::Left(item, 12) : vb::Right(item, 10));
}

// A box of the window's kind `Caja`, named after its field: its value is
// its text, and it is emptied for the next row and locked as a key field like any box.
template <class Caja>
class CampoDeCaja : public ControlCampo {
 public:
  CampoDeCaja(const CampoEntrada& c, Montaje& m) : ControlCampo(c), ventana_(m.ventana), caja_(new Caja(&m.ventana)) {
    caja_->setObjectName(Q(c.control));
  }
  QWidget* Widget() const override { return caja_; }
  std::string Texto() const override { return caja_->Text(); }
  void Pon(const std::string& valor) override { caja_->SetText(valor); }
  void Vacia() override { caja_->SetText(""); }
  void Limpia() override { caja_->SetText(""); }
  void Bloquea() override { ventana_.Estado(c_.control, false); }

 protected:
  FrmEntradaDetalle& ventana_;
  Caja* caja_;
};

// A text box, as wide as the characters it takes (a long name up to forty).
class CampoTexto : public CampoDeCaja<ui::TextBox> {
 public:
  CampoTexto(const CampoEntrada& c, Montaje& m) : CampoDeCaja(c, m) {
    if (c.largo > 0) {
      caja_->SetMaxLength(c.largo);
      caja_->setFixedWidth(m.letra * std::min(std::max(c.largo, 8), 40) +
                           2 * caja_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    }
    if (c.derecha) caja_->setAlignment(Qt::AlignRight);
    ui::BlockPaste(*caja_);
    caja_->Change = m.cambio;
    m.enFila(caja_);
  }
  void Prepara() override {
    if (c_.prepara) c_.prepara(ventana_, *caja_);
  }
};

// A masked date box; a complete text that is no date is said at once when the field asks.
class CampoFecha : public CampoDeCaja<ui::MaskedDate> {
 public:
  CampoFecha(const CampoEntrada& c, Montaje& m) : CampoDeCaja(c, m) {
    ui::BlockPaste(*caja_);
    caja_->Change = [this, cambio = m.cambio] {
      cambio();
      const std::string texto = caja_->Text();
      if (c_.fechaInvalida.empty() || texto.find('_') != std::string::npos || vb::ParseDmy(texto)) return;
      ventana_.Mensaje(c_.fechaInvalida);
      caja_->SetFocus();
    };
    if (c.enterMueve) caja_->KeyPress = [](int& keyAscii) { EnterMueve(keyAscii); };
    m.enFila(caja_);
  }
};

}  // namespace

// ---- Option arrays ----

CampoOpciones::CampoOpciones(const CampoEntrada& c, Montaje& m) : ControlCampo(c) {
  // Each array in a container of its own: its buttons exclude only each other.
  QBoxLayout* v = nullptr;
  if (c.enFila) {
    caja_ = new QWidget(&m.ventana);
    v = new QHBoxLayout(caja_);
    v->setContentsMargins(0, 0, 0, 0);
  } else {
    auto* marco = new ui::Frame(&m.ventana);
    // Inside a captioned frame of its own the array's label stands beside it, in the row.
    marco->SetCaption(c.seccion.empty() ? c.etiqueta : "");
    caja_ = marco;
    v = new QVBoxLayout(caja_);
  }
  caja_->setObjectName(Q(c.control));
  for (std::size_t i = 0; i < c.opciones.size(); ++i) {
    auto* b = new ui::OptionButton(caja_);
    b->setObjectName(Q(std::string(c.control) + "_" + std::to_string(i)));
    b->SetCaption(c.opciones[i]);
    arreglo_.Add(static_cast<int>(i), *b);
    v->addWidget(b);
  }
  if (c.opcionInicial >= 0) arreglo_(c.opcionInicial).SetValue(true);
  arreglo_.Click = [cambio = m.cambio](int) { cambio(); };
  if (c.enFila || !c.seccion.empty()) m.enFila(caja_);
  else m.arriba(caja_);
}

std::string CampoOpciones::Texto() const {
  const int i = arreglo_.Selected();
  return i < 0 ? std::string() : std::string(c_.codigos.at(static_cast<std::size_t>(i)));
}

void CampoOpciones::Pon(const std::string& valor) {
  for (std::size_t i = 0; i < c_.codigos.size(); ++i) {
    if (c_.codigos[i] == valor) arreglo_(static_cast<int>(i)).SetValue(true);
  }
}

void CampoOpciones::Vacia() {
  for (int i = arreglo_.LBound(); i <= arreglo_.UBound(); ++i) arreglo_(i).SetValue(false);
}

void CampoOpciones::Limpia() {
  if (!c_.seConserva) Vacia();
}

void CampoOpciones::Bloquea() {
  for (int i = arreglo_.LBound(); i <= arreglo_.UBound(); ++i) arreglo_(i).SetEnabled(false);
}

// ---- Lists ----

CampoCombo::CampoCombo(const CampoEntrada& c, Montaje& m) : ControlCampo(c), ventana_(m.ventana) {
  lista_ = new ui::ComboBox(&m.ventana);
  lista_->setObjectName(Q(c.control));
  if (c.llena) c.llena(*lista_);
  if (c.codigoItem == CodigoItem::TipoDocumento) {
    for (int i = 0; i < lista_->ListCount(); ++i)
      lista_->SetItemData(i, EmpacaTipoDoc(LeeTipoDoc(lista_->List(i))));
    ventanas::AnchoListaCombo(&m.ventana, *lista_, 40);
  }
  if (c.preparaLista) c.preparaLista(m.ventana, *lista_);
  // The user's choice: a locked list goes back to the item it holds; any other choice runs the
  // field's rules once.
  lista_->Click = [this, cambio = m.cambio] {
    if (trabado_) {
      lista_->setCurrentIndex(*trabado_);
      return;
    }
    cambio();
  };
  AnchoCombo(*lista_, c.codigoItem == CodigoItem::Inicio, m.letra);
  m.enFila(lista_);
}

TipoDocItem CampoCombo::TipoDoc() const {
  if (lista_->ListIndex() < 0) return {};
  return DesempacaTipoDoc(lista_->ItemData(lista_->ListIndex()));
}

std::string CampoCombo::Texto() const {
  if (c_.codigoItem == CodigoItem::TipoDocumento) return TipoDoc().Codigo();
  return lista_->ListIndex() < 0 ? std::string() : CodigoDe(c_, lista_->List(lista_->ListIndex()));
}

int CampoCombo::Indice(std::string_view codigo) const {
  const std::string buscado = vb::Trim(codigo);
  for (int i = 0; i < lista_->ListCount(); ++i) {
    if (c_.codigoItem == CodigoItem::TipoDocumento) {
      const TipoDocItem t = DesempacaTipoDoc(lista_->ItemData(i));
      if (buscado.empty() ? t.Blanco() : !t.Blanco() && vb::IsNumeric(buscado) && t.codigo == vb::Val(buscado))
        return i;
    } else if (!buscado.empty() && CodigoDe(c_, lista_->List(i)) == buscado) {
      return i;
    }
  }
  return -1;
}

void CampoCombo::EligeIndice(int indice) {
  lista_->setCurrentIndex(indice);
  if (trabado_) trabado_ = indice;
}

void CampoCombo::Traba(bool trabado) {
  if (trabado) trabado_ = lista_->ListIndex();
  else trabado_.reset();
}

void CampoCombo::Pon(const std::string& valor) { ventana_.Elige(c_.control, valor); }

void CampoCombo::Vacia() { lista_->setCurrentIndex(-1); }

void CampoCombo::Limpia() { ventana_.EligeIndice(c_.control, -1); }

void CampoCombo::Bloquea() { ventana_.Estado(c_.control, false); }

// ---- Check boxes ----

CampoMarcas::CampoMarcas(const CampoEntrada& c, Montaje& m) : ControlCampo(c) {
  // Ticking a box clears the others; the clicked box keeps what the click gave it.
  caja_ = new QWidget(&m.ventana);
  caja_->setObjectName(Q(c.control));
  auto* h = new QHBoxLayout(caja_);
  h->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < c.opciones.size(); ++i) {
    auto* b = new ui::CheckBox(caja_);
    b->setObjectName(Q(std::string(c.control) + "_" + std::to_string(i)));
    b->SetCaption(c.opciones[i]);
    b->Click = [this, b, cambio = m.cambio] {
      if (marcando_) return;
      if (b->Value() == ui::vbChecked) {
        marcando_ = true;
        for (ui::CheckBox* otra : cajas_) {
          if (otra != b) otra->SetValue(ui::vbUnchecked);
        }
        marcando_ = false;
      }
      cambio();
    };
    cajas_.push_back(b);
    h->addWidget(b);
  }
  m.enFila(caja_);
}

std::string CampoMarcas::Texto() const {
  for (std::size_t i = 0; i < cajas_.size(); ++i) {
    if (cajas_[i]->Value() == ui::vbChecked) return std::string(c_.codigos.at(i));
  }
  return {};
}

void CampoMarcas::Pon(const std::string& valor) {
  for (std::size_t i = 0; i < c_.codigos.size(); ++i) {
    if (c_.codigos[i] == valor) cajas_.at(i)->SetValue(ui::vbChecked);
  }
}

void CampoMarcas::Limpia() {
  if (c_.seConserva) return;
  for (ui::CheckBox* b : cajas_) b->SetValue(ui::vbUnchecked);
}

void CampoMarcas::Bloquea() {
  caja_->setEnabled(false);
  FondoBoton(caja_);
}

ui::CheckBox* CampoMarcas::Marca(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= cajas_.size()) return nullptr;
  return cajas_[static_cast<std::size_t>(i)];
}

// ---- The factory ----

void FabricaCampos::Registra(TipoEntrada tipo, Crea crea) { tipos_[tipo] = std::move(crea); }

std::unique_ptr<ControlCampo> FabricaCampos::Hace(const CampoEntrada& c, Montaje& m) const {
  const auto it = tipos_.find(c.tipo);
  if (it == tipos_.end()) throw std::logic_error("no control for the kind of field " + std::string(c.control));
  return it->second(c, m);
}

namespace {

template <class T>
FabricaCampos::Crea De() {
  return [](const CampoEntrada& c, Montaje& m) -> std::unique_ptr<ControlCampo> { return std::make_unique<T>(c, m); };
}

}  // namespace

const FabricaCampos& FabricaCampos::Comun() {
  static const FabricaCampos f = [] {
    FabricaCampos f;
    f.Registra(TipoEntrada::Texto, De<CampoTexto>());
    f.Registra(TipoEntrada::Fecha, De<CampoFecha>());
    f.Registra(TipoEntrada::Opciones, De<CampoOpciones>());
    f.Registra(TipoEntrada::Combo, De<CampoCombo>());
    f.Registra(TipoEntrada::Marcas, De<CampoMarcas>());
    return f;
  }();
  return f;
}

}  // namespace anexos
