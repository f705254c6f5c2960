#include "frm_entrada_detalle.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "error.h"
#include "miembros_contrato.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "no_paste.h"
#include "recordset.h"
#include "shared_state.h"
#include "vb.h"
#include "ventanas.h"

namespace anexos {

namespace {

constexpr std::string_view kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The declaration's part of every lookup: the rows of the open declaration.
constexpr std::string_view kDeclaracion = "TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?";

// The hourglass while a row is written.
struct Reloj {
  Reloj() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Reloj() { QApplication::restoreOverrideCursor(); }
  Reloj(const Reloj&) = delete;
  Reloj& operator=(const Reloj&) = delete;
};

}  // namespace

int Mayuscula(int keyAscii) {
  if (keyAscii >= 'a' && keyAscii <= 'z') return keyAscii - 32;
  if (keyAscii >= 224 && keyAscii <= 254 && keyAscii != 247) return keyAscii - 32;
  return keyAscii;
}

bool EnterMueve(int& keyAscii) {
  if (keyAscii != 13) return false;
  ventanas::EnterComoTab("TAB");
  keyAscii = 0;
  return true;
}

const std::vector<const DescriptorEntrada*>& EntradasDetalle() {
  static const std::vector<const DescriptorEntrada*> kEntradas = {&EntradaVehiculos(), &EntradaDonaciones(),
                                                                  &EntradaEmpresasReorg()};
  return kEntradas;
}

FrmEntradaDetalle::FrmEntradaDetalle(const DescriptorEntrada& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent), d_(d), entorno_(std::move(entorno)) {
  ExponeContrato(d.clave, {}, valores_, miembros_);
  Construye();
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
  capa->addWidget(marco);
  auto* rejilla = new QGridLayout(marco);
  // The boxes in the frame's rows, in their order; a panel takes the next row when its first
  // box comes, and holds its boxes in rows of its own.
  const auto fila = [&](const CampoEntrada& c, QWidget* w) {
    QGridLayout* g = rejilla;
    QWidget* dueno = marco;
    if (!c.panel.empty()) {
      auto it = paneles_.find(c.panel);
      if (it == paneles_.end()) {
        auto* panel = new ui::Frame(marco);
        panel->setObjectName(Q(c.panel));
        panel->setFlat(true);
        new QGridLayout(panel);
        rejilla->addWidget(panel, rejilla->rowCount(), 0, 1, 2);
        it = paneles_.emplace(std::string(c.panel), panel).first;
      }
      dueno = it->second;
      g = static_cast<QGridLayout*>(dueno->layout());
    }
    const int f = g->rowCount();
    g->addWidget(new QLabel(Q(c.etiqueta), dueno), f, 0);
    g->addWidget(w, f, 1);
  };

  for (const CampoEntrada& c : d_.campos) {
    switch (c.tipo) {
      case TipoEntrada::Texto: {
        auto* t = new ui::TextBox(this);
        t->setObjectName(Q(c.control));
        if (c.largo > 0) t->SetMaxLength(c.largo);
        if (c.derecha) t->setAlignment(Qt::AlignRight);
        ui::BlockPaste(*t);
        t->Change = [this, &c] { Cambio(c); };
        fila(c, t);
        campos_.emplace(std::string(c.control), t);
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
          if (c.fechaInvalida.empty() || texto.find('_') != std::string::npos || vb::ParseDmy(texto)) return;
          Mensaje(c.fechaInvalida);
          t->SetFocus();
        };
        t->KeyPress = [](int& keyAscii) { EnterMueve(keyAscii); };
        fila(c, t);
        campos_.emplace(std::string(c.control), t);
        break;
      }
      case TipoEntrada::Opciones: {
        auto* caja = new ui::Frame(this);
        caja->setObjectName(Q(c.control));
        caja->SetCaption(c.etiqueta);
        auto* v = new QVBoxLayout(caja);
        auto arreglo = std::make_unique<ui::OptionArray>();
        for (std::size_t i = 0; i < c.opciones.size(); ++i) {
          auto* b = new ui::OptionButton(caja);
          b->setObjectName(Q(std::string(c.control) + "_" + std::to_string(i)));
          b->SetCaption(c.opciones[i]);
          arreglo->Add(static_cast<int>(i), *b);
          v->addWidget(b);
        }
        arreglo->Click = [this, &c](int) { Cambio(c); };
        capa->insertWidget(0, caja);
        campos_.emplace(std::string(c.control), caja);
        opciones_.emplace(std::string(c.control), std::move(arreglo));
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
  salir->SetCaption("&Salir");
  salir->Click = [this] { Salir_Click(); };
  botones->addWidget(grabar);
  botones->addWidget(salir);
  capa->addLayout(botones);
  Salida(salir);
  if (!d_.paneles.empty()) MuestraPanel(d_.paneles.front());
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
  accion_ = EnteroMiembro(valores_, "iAccion");
  bCargando = true;
  if (accion_ != 1) CargaDatos();
  bCargando = false;
  Recuerda();
  if (VerdadMiembro(valores_, "bHistorico")) {
    // A sent copy: its row shows as it stands and nothing can be stored.
    for (auto& [nombre, w] : campos_) {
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

ui::Frame* FrmEntradaDetalle::Panel(std::string_view panel) const {
  const auto it = paneles_.find(panel);
  return it == paneles_.end() ? nullptr : it->second;
}

std::string FrmEntradaDetalle::Texto(std::string_view control) const {
  if (ui::TextBox* t = Caja(control)) return t->Text();
  if (ui::MaskedDate* f = CajaFecha(control)) return f->Text();
  if (ui::OptionArray* o = Opciones(control)) {
    for (const CampoEntrada& c : d_.campos) {
      if (c.control == control && o->Selected() >= 0) return std::string(c.codigos.at(o->Selected()));
    }
    return {};
  }
  throw std::logic_error("no field " + std::string(control));
}

std::string FrmEntradaDetalle::Trim(std::string_view control) const { return vb::Trim(Texto(control)); }

const std::string& FrmEntradaDetalle::Ruc() const { return std::get<std::string>(valores_.at("sRuc")); }

void FrmEntradaDetalle::Mensaje(std::string_view texto) const { ui::MsgBox(texto, ui::vbCritical, d_.titulo); }

void FrmEntradaDetalle::Foco(std::string_view control) {
  const auto it = campos_.find(control);
  if (it != campos_.end()) it->second->setFocus(Qt::OtherFocusReason);
}

void FrmEntradaDetalle::MuestraPanel(std::string_view panel) {
  for (auto& [nombre, p] : paneles_) p->SetVisible(nombre == panel);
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
  for (const CampoEntrada& c : d_.campos) {
    if (c.marcaCambio && Texto(c.control) != Cargado(c.control)) return true;
  }
  return false;
}

void FrmEntradaDetalle::Cambio(const CampoEntrada&) {
  if (d_.alCambiar) d_.alCambiar(*this);
}

// ---- The row ----

jet::Value FrmEntradaDetalle::ValorClave(const CampoEntrada& c) const {
  const std::string texto = c.escribe == Escribe::Recortado ? Trim(c.control) : Texto(c.control);
  if (c.tipo == TipoEntrada::Fecha) {
    if (const auto f = vb::ParseDmy(texto)) return jet::Value(*f);
    return jet::Value();  // matches no row
  }
  return jet::Value(texto);
}

std::string FrmEntradaDetalle::Condicion(jet::Params& p) const {
  std::string sql(kDeclaracion);
  p = {Ruc(), gsPeriodo, gsFormulario};
  for (const ColumnaFija& f : d_.fijas) {
    if (!f.enBusqueda) continue;
    sql += " AND " + std::string(f.columna) + " = ?";
    p.push_back(f.valor);
  }
  for (const CampoEntrada& c : d_.campos) {
    if (!c.clave) continue;
    sql += " AND " + std::string(c.columna) + " = ?";
    p.push_back(ValorClave(c));
  }
  return sql;
}

bool FrmEntradaDetalle::ExisteRegistro() const {
  jet::Params p;
  const std::string sql = "SELECT COUNT(*) FROM " + std::string(d_.tabla) + " WHERE " + Condicion(p);
  return goBaseDatos->Lookup(sql, p).toDouble() > 0;
}

void FrmEntradaDetalle::CargaDatos() {
  // The key fields take the values the caller passed; the row found by them fills the rest.
  for (const CampoEntrada& c : d_.campos) {
    if (!c.clave) continue;
    const std::string v = TextoMiembro(valores_, c.miembro);
    if (ui::TextBox* t = Caja(c.control)) t->SetText(v);
    if (ui::MaskedDate* f = CajaFecha(c.control)) f->SetText(v);
    if (ui::OptionArray* o = Opciones(c.control)) {
      for (std::size_t i = 0; i < c.codigos.size(); ++i) {
        if (c.codigos[i] == v) (*o)(static_cast<int>(i)).SetValue(true);
      }
    }
  }
  jet::Params p;
  const std::string sql = "SELECT * FROM " + std::string(d_.tabla) + " WHERE " + Condicion(p);
  jet::Recordset rs = goBaseDatos->OpenSnapshot(sql, p);
  if (rs.Eof()) {
    // No such row: the key stays empty (and locked), so that storing stops at its check.
    for (const CampoEntrada& c : d_.campos) {
      if (!c.clave) continue;
      if (ui::TextBox* t = Caja(c.control)) t->SetText("");
      if (ui::MaskedDate* f = CajaFecha(c.control)) f->SetText("");
      if (ui::OptionArray* o = Opciones(c.control)) {
        for (int i = o->LBound(); i <= o->UBound(); ++i) (*o)(i).SetValue(false);
      }
    }
  } else {
    for (const CampoEntrada& c : d_.campos) {
      if (c.clave || c.columna.empty()) continue;
      const jet::Value& v = rs[std::string(c.columna)];
      if (ui::TextBox* t = Caja(c.control)) t->SetText(v.isNull() ? std::string() : v.toText());
      if (ui::MaskedDate* f = CajaFecha(c.control))
        f->SetText(v.isDate() ? vb::FormatDate(v.date(), "dd/mm/yyyy") : std::string());
    }
  }
  for (const CampoEntrada& c : d_.campos) {
    if (!c.clave) continue;
    QWidget* w = campos_.at(std::string(c.control));
    if (ui::OptionArray* o = Opciones(c.control)) {
      for (int i = o->LBound(); i <= o->UBound(); ++i) (*o)(i).SetEnabled(false);
    } else {
      w->setEnabled(false);
      FondoBoton(w);
    }
  }
}

bool FrmEntradaDetalle::GrabaDatos() {
  Reloj reloj;
  try {
    jet::Transaction t(*goBaseDatos);
    jet::Params p;
    const std::string condicion = Condicion(p);
    const std::string tabla(d_.tabla);
    const bool existe = goBaseDatos->Lookup("SELECT COUNT(*) FROM " + tabla + " WHERE " + condicion, p).toDouble() > 0;
    // The columns of the entry that are not key: as typed or trimmed, or empty when the field
    // is not written for this entry.
    std::vector<std::pair<std::string, jet::Value>> valores;
    for (const CampoEntrada& c : d_.campos) {
      if (c.clave || c.columna.empty()) continue;
      std::string v = c.escribe == Escribe::Recortado ? Trim(c.control) : Texto(c.control);
      if (c.escribeSi && !c.escribeSi(*this)) v.clear();
      valores.emplace_back(std::string(c.columna), jet::Value(v));
    }
    valores.emplace_back("cNumero", jet::Value(std::string("000000")));
    if (existe) {
      std::string sql = "UPDATE " + tabla + " SET ";
      jet::Params q;
      for (std::size_t i = 0; i < valores.size(); ++i) {
        sql += (i ? ", " : "") + valores[i].first + " = ?";
        q.push_back(valores[i].second);
      }
      sql += " WHERE " + condicion;
      q.insert(q.end(), p.begin(), p.end());
      goBaseDatos->Execute(sql, q);
    } else {
      std::vector<std::pair<std::string, jet::Value>> fila = {
          {"TIP_DOC_D", jet::Value(6)}, {"DOC_ID_D", jet::Value(Ruc())}, {"PERIODO", jet::Value(gsPeriodo)},
          {"FORMULARIO", jet::Value(gsFormulario)}};
      for (const ColumnaFija& f : d_.fijas) fila.emplace_back(std::string(f.columna), f.valor);
      for (const CampoEntrada& c : d_.campos) {
        if (c.clave) fila.emplace_back(std::string(c.columna), ValorClave(c));
      }
      fila.insert(fila.end(), valores.begin(), valores.end());
      std::string columnas, marcas;
      jet::Params q;
      for (const auto& [columna, valor] : fila) {
        columnas += (columnas.empty() ? "" : ", ") + columna;
        marcas += marcas.empty() ? "?" : ", ?";
        q.push_back(valor);
      }
      goBaseDatos->Execute("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + marcas + ")", q);
    }
    t.Commit();
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Ejecutar Sentencia SQL");
    return false;
  }
  if (d_.trasGrabar) d_.trasGrabar();
  return true;
}

void FrmEntradaDetalle::LimpiaDatos() {
  bCargando = true;
  for (const CampoEntrada& c : d_.campos) {
    if (ui::TextBox* t = Caja(c.control)) t->SetText("");
    if (ui::MaskedDate* f = CajaFecha(c.control)) f->SetText("");
    if (ui::OptionArray* o = Opciones(c.control)) {
      for (int i = o->LBound(); i <= o->UBound(); ++i) (*o)(i).SetValue(false);
    }
  }
  bCargando = false;
  Recuerda();
}

bool FrmEntradaDetalle::ValidaDatos() {
  for (const ReglaEntrada& r : d_.reglas) {
    if (!r.falla(*this)) continue;
    Mensaje(r.mensaje);
    if (!r.foco.empty()) Foco(r.foco);
    return false;
  }
  return true;
}

// ---- The buttons ----

void FrmEntradaDetalle::Grabar_Click() {
  if (!ValidaDatos()) return;
  if (!Agregando()) {
    if (GrabaDatos()) Cierra(true);
    return;
  }
  if (ExisteRegistro()) return Mensaje(d_.duplicado);
  if (!GrabaDatos()) return;
  LimpiaDatos();
  if (d_.focoTrasLimpiar) {
    for (const CampoEntrada& c : d_.campos) {
      if (c.clave && campos_.at(std::string(c.control))->isEnabled()) return Foco(c.control);
    }
  }
}

void FrmEntradaDetalle::Salir_Click() {
  if (!Modificado() || VerdadMiembro(valores_, "bHistorico")) return Cierra(false);
  const int r = ui::MsgBox(kPregunta, ui::vbQuestion | ui::vbYesNoCancel, d_.titulo);
  if (r == ui::vbCancel) return;
  if (r == ui::vbNo) return Cierra(false);
  if (!ValidaDatos()) return;
  // A new row is never written over a stored one, whichever button stores it.
  if (Agregando() && ExisteRegistro()) return Mensaje(d_.duplicado);
  if (GrabaDatos()) Cierra(true);
}

}  // namespace anexos
