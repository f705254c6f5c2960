#include "frm911.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "aplica_grilla.h"
#include "barra_estado.h"
#include "combo_box.h"
#include "copias_trabajo.h"
#include "esquema.h"
#include "basic_controls.h"
#include "enlace.h"
#include "eventos_formulario.h"
#include "forma_de_pago_gvx.h"
#include "frm_ubigeo.h"
#include "list_grid.h"
#include "mod_funciones_generales.h"
#include "pestanas_ventana.h"
#include "recordset.h"
#include "shared_state.h"
#include "tabla_codigos.h"
#include "validacion.h"
#include "text_box.h"
#include "twips.h"
#include "vb.h"
#include "ventanas.h"

using declaracion::Control;

Frm911::Frm911(jet::Database* db, QWidget* parent)
    : QDialog(parent), db_(db), datos_(std::make_unique<declaracion::Formulario911>(db, static_cast<declaracion::PuertoVista*>(this))) {
  setObjectName("Frm911");
  setWindowTitle(QString::fromStdString(std::string(declaracion::kTituloFrm911)));
  auto* capa = new QVBoxLayout(this);
  vista911::Constructor constructor(*this, vistas_);
  // The tab control fills the window above its foot.
  capa->addWidget(constructor.ConstruyeTodo(), 1);
  capa->addWidget(Pie(constructor));
  if (db) CargaBancos();
  enlace_ = std::make_unique<vista911::Enlace>(datos_->m, vistas_);
  eventos_ = new vista911::EventosFormulario(*datos_, vistas_, *this, *TxtAyuda, *TxtAyuda1);
  EnlazaControlador();
  pestanas_ = new vista911::PestanasVentana(*datos_, vistas_, this);
  // F1 opens the help file. The tabs keep the help context of the one in view (HelpContextID),
  // but the desktop's handler opens the file at its start: it takes no topic.
  auto* ayuda = new QShortcut(QKeySequence(Qt::Key_F1), this);
  ayuda->setContext(Qt::WindowShortcut);
  connect(ayuda, &QShortcut::activated, this, [] { ventanas::MuestraAyuda(); });

  ExponeMiembros();
}

Frm911::~Frm911() = default;

void Frm911::ExponeMiembros() {
  declaracion::Modelo& m = datos_->m;
  miembros_.Expone("iAccion", &m.iAccion);
  miembros_.Expone("sRuc", &m.sRuc);
  miembros_.Expone("sRazon", &m.sRazon);
  miembros_.Expone("bHistorico", &m.bHistorico);
  miembros_.Expone("sCorrel", &m.sCorrel);
  miembros_.Expone("sNumControl", &m.sNumControl);
  miembros_.Expone("AlgunCambio", &m.AlgunCambio);
}

void Frm911::Reinicia() {
  ultimaValidacion_.reset();
  // The grids let go of the rows of the declaration shown before its data controls go.
  for (const auto& [clave, widget] : vistas_.controles)
    if (declaracion::Def(clave.first).tipo == declaracion::TipoControl::Grilla)
      if (auto* grilla = dynamic_cast<ui::ListGrid*>(widget)) {
        grilla->SetSource(nullptr);
        grilla->SetColumnFooters(false);
      }
  items_.clear();
  activado_ = false;
  moviendoGrillas_ = false;
  reloj_.reset();
  for (const auto& [w, tamano] : tamanos_) {
    w->setMinimumSize(tamano.first);
    w->setMaximumSize(tamano.second);
  }
  tamanos_.clear();
  for (const auto& [combo, ancho] : anchosLista_) combo->view()->setMinimumWidth(ancho);
  anchosLista_.clear();
  // The new form is bound before the old one goes: the binders let go of its model first.
  std::unique_ptr<declaracion::Formulario911> anterior = std::move(datos_);
  datos_ = std::make_unique<declaracion::Formulario911>(db_, static_cast<declaracion::PuertoVista*>(this));
  enlace_->Enlaza(datos_->m);
  eventos_->Enlaza(*datos_);
  pestanas_->Enlaza(*datos_);
  ExponeMiembros();
  anterior.reset();
  if (db_) CargaBancos();
  for (QAbstractScrollArea* area : findChildren<QAbstractScrollArea*>()) {
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
  }
}

// The foot of the window: the two help lines, "&Validar", "&Grabar" and "&Salir".
QWidget* Frm911::Pie(vista911::Constructor& constructor) {
  auto* pie = new QWidget(this);
  auto* capa = new QGridLayout(pie);
  capa->setContentsMargins(0, 0, 0, 0);
  TxtAyuda = new QLineEdit(pie);
  TxtAyuda1 = new QLineEdit(pie);
  for (QLineEdit* linea : {TxtAyuda, TxtAyuda1}) {
    linea->setReadOnly(true);
    linea->setFrame(false);
    linea->setFocusPolicy(Qt::NoFocus);
    QPalette p = linea->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    linea->setPalette(p);
  }
  TxtAyuda->setObjectName("TxtAyuda");
  TxtAyuda1->setObjectName("TxtAyuda1");
  capa->addWidget(TxtAyuda, 0, 0);
  capa->addWidget(TxtAyuda1, 1, 0);
  auto boton = [&](Control c, const char* texto, int columna) {
    auto* b = static_cast<ui::CommandButton*>(constructor.Hace(c, 0, pie));
    b->SetCaption(texto);
    capa->addWidget(b, 0, columna, 2, 1);
    return b;
  };
  boton(Control::CmdValidar, "&Validar", 1)->Click = [this] {
    ModFuncionesGenerales::ProtegeAccion(declaracion::kTituloFrm911, [&] {
      ultimaValidacion_ = datos_->CmdValidar_Click();
    });
  };
  boton(Control::CmdGrabar, "&Grabar", 2)->Click = [this] {
    ModFuncionesGenerales::ProtegeAccion(declaracion::kTituloFrm911, [&] { datos_->CmdGrabar_Click(); });
  };
  boton(Control::CmdCancelar, "&Salir", 3)->Click = [this] { reject(); };
  capa->setColumnStretch(0, 1);
  return pie;
}

// "&Salir", Esc and the close box leave through CmdCancelar_Click, which may keep the window
// open.
void Frm911::reject() {
  bool cerrar = false;
  ModFuncionesGenerales::ProtegeAccion(declaracion::kTituloFrm911, [&] { cerrar = datos_->CmdCancelar_Click(); });
  if (cerrar) QDialog::reject();
}

void Frm911::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) { miembros_.Asigna(nombre, valor); }

ModObjetos::Miembro Frm911::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

bool Frm911::Abre() {
  if (!datos_->Form_Load()) return false;
  MuestraGrillas();
  return true;
}

void Frm911::MuestraGrillas() {
  moviendoGrillas_ = true;
  struct Fin {
    bool& bandera;
    ~Fin() { bandera = false; }
  } fin{moviendoGrillas_};
  for (const declaracion::DescriptorGrilla& d : declaracion::GrillasFormulario()) {
    auto* grilla = vistas_.Como<ui::ListGrid>(declaracion::BuscaControl(d.grilla).id, 0);
    if (!grilla) continue;
    declaracion::AplicaGrilla(*grilla, datos_->datos.Busca(d.datos), d, datos_->f.clave.Periodo());
    AplicaColumnas(declaracion::BuscaControl(d.grilla).id);
  }
  if (datos_->sumasBalance)
    if (auto* balance = vistas_.Como<ui::ListGrid>(Control::grdBalanceAPP, 0))
      declaracion::PiesBalance(*balance, *datos_->sumasBalance);
}

void Frm911::EnlazaControlador() {
  for (const auto& [clave, widget] : vistas_.controles) {
    const Control control = clave.first;
    const int indice = clave.second;
    switch (declaracion::Def(control).tipo) {
      case declaracion::TipoControl::Boton: {
        auto* boton = dynamic_cast<ui::CommandButton*>(widget);
        // What the window answers itself.
        if (!boton || boton->Click || control == Control::CmdCancelar || control == Control::CmdGrabar ||
            control == Control::CmdValidar)
          break;
        boton->Click = [this, control, indice] { AlControlador([&] { datos_->controlador().Click(control, indice); }); };
        break;
      }
      case declaracion::TipoControl::Grilla: {
        auto* grilla = dynamic_cast<ui::ListGrid*>(widget);
        if (!grilla) break;
        grilla->RowColChange = [this, control, grilla](int, int) {
          datos_->controlador().fila[control] = grilla->Row();
          if (moviendoGrillas_) return;
          const int fila = grilla->Row();
          AlControlador([&] { datos_->controlador().Dispara(control, declaracion::Evento::FilaCambia, fila); });
        };
        grilla->DblClick = [this, control] {
          AlControlador([&] { datos_->controlador().Dispara(control, declaracion::Evento::DblClick); });
        };
        break;
      }
      default:
        break;
    }
  }
}

template <class F>
void Frm911::AlControlador(F&& accion) {
  const bool antes = moviendoGrillas_;
  moviendoGrillas_ = true;
  ModFuncionesGenerales::ProtegeAccion(declaracion::kTituloFrm911, [&] {
    declaracion::Modelo::Evento evento(datos_->m);
    accion();
  });
  SincronizaGrillas();
  moviendoGrillas_ = antes;
}

void Frm911::SincronizaGrillas() {
  for (const auto& [control, fila] : datos_->controlador().fila) {
    auto* grilla = vistas_.Como<ui::ListGrid>(control, 0);
    if (grilla && fila != grilla->Row() && fila >= -1 && fila < grilla->RowCount()) grilla->SetRow(fila);
  }
}

void Frm911::MuestraModal() {
  if (!Abre()) return;
  exec();
}

void Frm911::Activa() { datos_->Form_Activate(); }

ui::TextBox* Frm911::TxtValor(int casilla) const {
  const auto it = vistas_.casillas.find(casilla);
  return it == vistas_.casillas.end() ? nullptr : it->second;
}

void Frm911::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (activado_) return;
  activado_ = true;
  Activa();
}

void Frm911::mousePressEvent(QMouseEvent* e) {
  QDialog::mousePressEvent(e);
  datos_->Form_Click();
}

void Frm911::focusInEvent(QFocusEvent* e) {
  QDialog::focusInEvent(e);
  datos_->Form_GotFocus();
}

// ---- What the form asks of its window ----

void Frm911::ActualizaBarraEstado(const std::string& ruc, const std::string& nombre, const std::string& periodo,
                                  const std::string& formulario) {
  barra_estado::ActualizaBarraEstado(ruc, nombre, periodo, formulario);
}

// A registered order number unloads the form: the window closes without leaving again.
void Frm911::CierraVentana() { QDialog::reject(); }

void Frm911::UbicaForm(int left, int top, int height, int width) { ventanas::UbicaForm(this, left, top, height, width); }

void Frm911::PunteroEspera(bool on) {
  if (on && !reloj_) reloj_.emplace();
  if (!on) reloj_.reset();
}

void Frm911::AnchoListaCombo(Control combo, int caracteres) {
  if (auto* c = vistas_.Como<ui::ComboBox>(combo, 0)) {
    anchosLista_.try_emplace(c, c->view()->minimumWidth());
    ventanas::AnchoListaCombo(this, *c, caracteres);
  }
}

void Frm911::AnchoControl(Control c, int twips) {
  // The design's width. Of a combo, the design's text field scales with the font, and its
  // arrow and frame are the style's (the design's took 375 twips, 25 pixels).
  if (QWidget* w = vistas_.De(c, 0)) {
    tamanos_.try_emplace(w, w->minimumSize(), w->maximumSize());
    int ancho = ui::TwipsToPixelsX(twips);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      constexpr int kMarcoDiseno = 375;
      QStyleOptionComboBox opcion;
      opcion.initFrom(combo);
      const int marco = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &opcion, QSize(0, 0), combo).width();
      ancho = std::max(ancho, marco + ui::TwipsToPixelsX(twips - kMarcoDiseno));
    }
    w->setFixedWidth(ancho);
  }
}

void Frm911::ItemValorColumna(Control grilla, const std::string& columna, double valor, const std::string& texto) {
  items_[grilla][columna].emplace_back(valor, texto);
  AplicaColumnas(grilla);
}

void Frm911::AplicaColumnas(Control grilla) {
  auto* g = vistas_.Como<ui::ListGrid>(grilla, 0);
  const auto it = items_.find(grilla);
  if (!g || it == items_.end()) return;
  for (const auto& [nombre, items] : it->second) {
    for (int i = 0; i < g->ColumnCount(); ++i) {
      ui::GridColumn& columna = g->Columns(i);
      if (!jet::SameName(columna.Name(), nombre)) continue;
      columna.ClearValueItems();
      for (const auto& [valor, texto] : items) columna.AddValueItem(valor, texto);
    }
  }
}

void Frm911::AbreDetalleBalance(const std::string& codigo, const esquema::ClaveDeclaracion& clave) {
  ModObjetos::AbreDetalleBalance(codigo, clave);
}

void Frm911::AbreTransferencia(const std::string& ruc, const std::string& razonSocial,
                               const esquema::ClaveDeclaracion& clave) {
  ModObjetos::AbreTransferencia(ruc, razonSocial, clave);
}

void Frm911::GeneraArchivoBalance(const std::string& rucArchivo, const std::string& ruc, const std::string& titulo,
                                  const esquema::ClaveDeclaracion& clave) {
  ModObjetos::GeneraArchivoBalance(rucArchivo, ruc, titulo, clave);
}

void Frm911::MuestraGrilla(Control grilla, int fila) {
  auto* g = vistas_.Como<ui::ListGrid>(grilla, 0);
  if (!g) return;
  // The rows shown anew are not the user's choice of a row: no row-change handler runs.
  const bool antes = moviendoGrillas_;
  moviendoGrillas_ = true;
  struct Fin {
    bool& bandera;
    bool antes;
    ~Fin() { bandera = antes; }
  } fin{moviendoGrillas_, antes};
  const std::string_view nombre = declaracion::Def(grilla).nombre;
  for (const declaracion::DescriptorGrilla& d : declaracion::GrillasFormulario()) {
    if (d.grilla != nombre) continue;
    declaracion::AplicaGrilla(*g, datos_->datos.Busca(d.datos), d, datos_->f.clave.Periodo());
    AplicaColumnas(grilla);
  }
  if (grilla == Control::grdBalanceAPP && datos_->sumasBalance) declaracion::PiesBalance(*g, *datos_->sumasBalance);
  if (fila >= -1 && fila < g->RowCount()) g->SetRow(fila);
}

// ---- The trial-balance tab ----

// The banks of the payment control: code table 004, the short name at characters 38 to 49.
void Frm911::CargaBancos() {
  std::vector<std::pair<std::string, std::string>> bancos;
  for (const esquema::FilaCodigo& fila : esquema::TablaCodigos(*db_, "004").Filas())
    bancos.emplace_back(vb::Trim(fila.argumento), vb::Trim(vb::Mid(fila.funcion, 38, 12)));
  vistas_.pago->SetBancos(std::move(bancos));
}

// The location picker over this window, for the zone asked and preset with the form's code;
// the code it took becomes the form's, and closing it activates the form again.
void Frm911::MuestraUbigeo(const std::string& titulo, const std::string& zona, std::string& codigo) {
  {
    FrmUbigeo selector(zona, codigo, this);
    selector.setWindowTitle(QString::fromStdString(titulo));
    selector.exec();
    if (const std::optional<std::string>& elegido = selector.Elegido()) codigo = *elegido;
  }
  Activa();
}

// ---- The program's one window ----

// One opening's use of the kept window: what the opener asks of a window goes to it; letting
// the loan go makes it ready for the next declaration.
class ReservaFrm911::Prestamo final : public ModObjetos::Ventana {
 public:
  Prestamo(ReservaFrm911& reserva, Frm911& ventana) : reserva_(reserva), ventana_(ventana) {}
  ~Prestamo() override { reserva_.Devuelve(); }
  Prestamo(const Prestamo&) = delete;
  Prestamo& operator=(const Prestamo&) = delete;

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override {
    ventana_.SetMiembro(nombre, valor);
  }
  void MuestraModal() override {
    // Over the window it was opened from, as a window made for it with that parent is.
    if (QWidget* activa = QApplication::activeWindow(); activa && activa != &ventana_) {
      ventana_.winId();
      if (ventana_.windowHandle() && activa->windowHandle())
        ventana_.windowHandle()->setTransientParent(activa->windowHandle());
    }
    ventana_.MuestraModal();
  }
  ModObjetos::Miembro Lee(std::string_view nombre) const override { return ventana_.Lee(nombre); }

 private:
  ReservaFrm911& reserva_;
  Frm911& ventana_;
};

ReservaFrm911::ReservaFrm911() = default;
ReservaFrm911::~ReservaFrm911() = default;

ModObjetos::Declaracion ReservaFrm911::Presta() {
  if (prestada_ || (ventana_ && ventana_->BaseDatos() != goBaseDatos.get())) {
    if (!prestada_) ventana_.reset();
    else {
      auto propia = std::make_unique<Frm911>(goBaseDatos.get(), QApplication::activeWindow());
      Frm911* frm911 = propia.get();
      return ModObjetos::Declaracion{std::move(propia), frm911};
    }
  }
  if (!ventana_) ventana_ = std::make_unique<Frm911>(goBaseDatos.get());
  prestada_ = true;
  return ModObjetos::Declaracion{std::make_unique<Prestamo>(*this, *ventana_), ventana_.get()};
}

void ReservaFrm911::Prepara() {
  if (prestada_ || !goBaseDatos || (ventana_ && ventana_->BaseDatos() == goBaseDatos.get())) return;
  // Kept only once built and measured: a window half made is left to the first opening.
  auto ventana = std::make_unique<Frm911>(goBaseDatos.get());
  // The grids' headings measured now, while nobody waits, so that the first opening finds them
  // measured as every later one does: the descriptors' captions and the columns of the tables
  // the data controls read.
  for (const declaracion::DescriptorGrilla& d : declaracion::GrillasFormulario()) {
    const auto* grilla = ventana->Vistas().Como<ui::ListGrid>(declaracion::BuscaControl(d.grilla).id, 0);
    if (!grilla) continue;
    std::vector<std::string> titulos;
    for (const declaracion::ColumnaGrilla& c : d.columnas) {
      titulos.emplace_back(c.campo);
      if (!c.tituloTrasPeriodo.empty())
        titulos.push_back(std::string(c.titulo) + gsPeriodo + std::string(c.tituloTrasPeriodo));
      else if (!c.titulo.empty())
        titulos.emplace_back(c.titulo);
    }
    std::string tabla = "TMPF917BALANCE";  // the trial balance's control, which the opening binds apart
    if (d.datos != "dtaBalanceAPP") {
      try {
        tabla = copias_trabajo::SeleccionDe(d.datos, {}).tabla;
      } catch (const std::out_of_range&) {
        tabla.clear();
      }
    }
    if (const jet::TableDef* def = esquema::BuscaTabla(tabla))
      for (const jet::FieldDef& campo : def->fields) titulos.push_back(campo.name);
    grilla->MeasureCaptions(titulos);
  }
  ventana_ = std::move(ventana);
}

void ReservaFrm911::Devuelve() {
  prestada_ = false;
  if (!ventana_) return;
  ventana_->hide();
  try {
    ventana_->Reinicia();
  } catch (...) {
    ventana_.reset();  // the next opening builds a window anew
  }
}
