#include "frm_hoja_casillas.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>

#include "cutilitario.h"
#include "esquema.h"
#include "frm_importar_pagos.h"
#include "hoja_movimientos.h"
#include "importa_pagos.h"
#include "miembros_contrato.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "scroll_to_fit.h"
#include "shared_state.h"
#include "twips.h"
#include "vb.h"
#include "ventanas.h"
#include "texto_qt.h"

namespace anexos {

namespace {

constexpr std::string_view kTituloSql = "Error al Ejecutar Sentencia SQL";
constexpr int kAnchoColumna = 1305;  // twips: a column of a sheet that scrolls sideways

using ui::Q;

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

ui::TextBox* HaceTotal(const anexos::Campo& c, QWidget* padre) {
  ui::TextBox* t = Caja(c, padre);
  t->SetEnabled(false);
  t->setFocusPolicy(Qt::NoFocus);
  FondoBoton(t);
  return t;
}

// A row that only its keys change: read-only, cyan while it may open its window's detail.
void FondoFila(QWidget* w, bool gris) {
  if (gris) return FondoBoton(w);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, QColor(0, 255, 255));
  w->setPalette(p);
}

ui::TextBox* HaceFila(const anexos::Campo& c, QWidget* padre) {
  ui::TextBox* t = Caja(c, padre);
  PreparaImporte(*t, c.pictures);
  t->SetLocked(true);
  FondoFila(t, false);
  return t;
}

// A subtracting amount: edited as its magnitude in bare digits, shown in parentheses; a blank
// box stays blank.
ui::TextBox* HaceDeduccion(const anexos::Campo& c, QWidget* padre) {
  ui::TextBox* t = Caja(c, padre);
  const Pictures p = c.pictures;
  PreparaImporte(*t, {{}, 0, {}, p.largoMuestra});
  t->GotFocus = [t, p] {
    t->SetMaxLength(p.largoEdicion);
    if (!vb::Trim(t->Text()).empty()) t->SetText(vb::Format(std::fabs(Cifra(t->Text())), p.edicion));
  };
  t->LostFocus = [t, p] {
    t->SetMaxLength(p.largoMuestra);
    if (!vb::Trim(t->Text()).empty()) t->SetText(vb::Format(std::fabs(Cifra(t->Text())), p.muestra));
  };
  return t;
}

// A percentage: the numeric filter with its point, one point, three characters without it.
ui::TextBox* HacePorcentaje(const anexos::Campo& c, QWidget* padre) {
  ui::TextBox* t = Caja(c, padre);
  PreparaImporte(*t, c.pictures);
  t->KeyPress = [t](int& tecla) {
    if (tecla == 13) ventanas::EnterComoTab("TAB");
    const TeclaPorcentaje r = TeclaDePorcentaje(goUtil->FiltraNumerico(tecla, true, false, false), t->Text());
    tecla = r.tecla;
    t->SetMaxLength(r.largo);
    if (r.texto) t->SetText(*r.texto);
  };
  return t;
}

// A total of charges: locked (the model's state), its focus texts by its pictures, and any key
// moves on.
ui::TextBox* HaceTotalCargos(const anexos::Campo& c, QWidget* padre) {
  ui::TextBox* t = Caja(c, padre);
  PreparaImporte(*t, c.pictures);
  t->KeyPress = [](int& tecla) {
    ventanas::EnterComoTab("TAB");
    tecla = 0;
  };
  return t;
}

// A total the focus reaches: locked (the model's state), nothing more.
ui::TextBox* HaceTotalEnfocable(const anexos::Campo& c, QWidget* padre) { return Caja(c, padre); }

using FabricaCampo = ui::TextBox* (*)(const anexos::Campo&, QWidget*);
constexpr std::array<FabricaCampo, 7> kFabricas = {HaceImporte,    HaceTotal,       HaceFila,          HaceDeduccion,
                                                   HacePorcentaje, HaceTotalCargos, HaceTotalEnfocable};  // by TipoCampo

// The rows of two grids side by side as tall as the taller of each (the fixed captions and the
// sheet that scrolls past them): each row as its tallest widget needs, and a heading over several
// rows its last row taller when they fall short.
void IgualaFilas(const std::array<QGridLayout*, 2>& rejillas, int desde) {
  const auto alto = [](QWidget* w) {
    const auto* l = qobject_cast<QLabel*>(w);
    return l && l->wordWrap() ? l->heightForWidth(std::max(l->minimumWidth(), 1)) : w->sizeHint().height();
  };
  int filas = 0;
  for (QGridLayout* g : rejillas) filas = std::max(filas, g->rowCount());
  std::vector<int> altos(static_cast<std::size_t>(filas), 0);
  struct Largo {
    int fila, span, alto;
  };
  std::vector<Largo> largos;
  for (QGridLayout* g : rejillas) {
    for (int i = 0; i < g->count(); ++i) {
      int fila = 0, columna = 0, span = 0, columnas = 0;
      g->getItemPosition(i, &fila, &columna, &span, &columnas);
      QWidget* w = g->itemAt(i)->widget();
      if (!w || fila < desde) continue;
      if (span == 1) altos[static_cast<std::size_t>(fila)] = std::max(altos[static_cast<std::size_t>(fila)], alto(w));
      else largos.push_back({fila, span, alto(w)});
    }
  }
  for (const Largo& l : largos) {
    int suma = (l.span - 1) * rejillas[0]->verticalSpacing();
    for (int f = l.fila; f < l.fila + l.span; ++f) suma += altos[static_cast<std::size_t>(f)];
    if (suma < l.alto) altos[static_cast<std::size_t>(l.fila + l.span - 1)] += l.alto - suma;
  }
  for (QGridLayout* g : rejillas) {
    for (int f = desde; f < filas; ++f) {
      g->setRowMinimumHeight(f, altos[static_cast<std::size_t>(f)]);
      g->setRowStretch(f, 0);
    }
  }
}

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
    case EstiloRotulo::Concepto:
      l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      l->setFrameShape(QFrame::Box);
      l->setWordWrap(true);
      l->setMinimumWidth(ui::TwipsToPixelsX(6000));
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
  if (r.alto > 0) l->setMinimumHeight(ui::TwipsToPixelsY(r.alto));
  return l;
}

}  // namespace

FrmHojaCasillas::FrmHojaCasillas(const DescriptorHoja& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent), d_(d), entorno_(std::move(entorno)), modelo_(d) {
  // The members its contract sets, each with its type, and the result; the window reads
  // them from its model, where they live.
  std::vector<std::string> nombres;
  for (const ModObjetos::Asignacion& a : d.contrato.miembros) {
    modelo_.SetMiembro(a.miembro, TipoDe(a.fuente));
    nombres.emplace_back(a.miembro);
  }
  nombres.emplace_back(d.resultado.miembro);
  for (const std::string& nombre : nombres) {
    std::visit([&](auto& v) { miembros_.Expone(nombre, &v); }, modelo_.MiembroDe(nombre));
  }
  Construye();
  modelo_.Observa([this](const std::vector<Id>& lote) { Aplica(lote); });
  // A sheet that imports its months follows the committed changes of the monthly rows: an
  // import that replaced them is loaded again as soon as it is committed (its own writes and
  // loads excepted).
  if (d_.importacion) {
    avisos_ = &entorno_.Avisos();
    oyente_ = avisos_->Escucha([this](std::span<const esquema::Aviso> lote) {
      if (propio_) return;
      const esquema::Familia* acta = esquema::BuscaFamilia("TMPACTA");
      const bool filasMensuales = std::ranges::any_of(lote, [acta](const esquema::Aviso& a) {
        return a.copia == esquema::Copia::Trabajo && esquema::BuscaFamilia(a.familia) == acta;
      });
      if (filasMensuales) ModFuncionesGenerales::ProtegeAccion(kTituloSql, [this] { Form_Load(); });
    });
  }
}

FrmHojaCasillas::~FrmHojaCasillas() {
  if (avisos_) avisos_->Deja(oyente_);
  modelo_.Observa({});
}

void FrmHojaCasillas::Construye() {
  setObjectName(Q(d_.ventana));
  setWindowTitle(Q(d_.titulo));
  HelpContextID = d_.ayuda;

  // The fields scroll where the screen is smaller than the window; the buttons stay below.
  // The area comes first, so that the focus chain starts with its fields.
  auto* contenido = new QWidget;
  auto* area = new ui::ScrollToFit(contenido, this);
  QWidget* hoja = contenido;
  if (!d_.marco.empty()) {
    marco = new ui::Frame(contenido);
    marco->setObjectName(Q(d_.marco));
    hoja = marco;
    auto* solo = new QVBoxLayout(contenido);
    solo->setContentsMargins(0, 0, 0, 0);
    solo->addWidget(marco);
  }
  // The frame's own layout; without a frame, the content's.
  auto* rejilla = marco ? new QGridLayout(marco) : new QGridLayout(contenido);
  rejilla->setHorizontalSpacing(2);
  rejilla->setVerticalSpacing(2);
  // Pages: frames that take turns in one place of the grid, chosen by the scroll bar.
  std::vector<QGridLayout*> rejillasPagina;
  if (!d_.paginas.marcos.empty()) {
    auto* pila = new QWidget(hoja);
    pila_ = new QStackedLayout(pila);
    for (const std::string_view nombre : d_.paginas.marcos) {
      auto* f = new ui::Frame(pila);
      f->setObjectName(Q(nombre));
      auto* g = new QGridLayout(f);
      g->setHorizontalSpacing(2);
      g->setVerticalSpacing(2);
      pila_->addWidget(f);
      paginas.push_back(f);
      rejillasPagina.push_back(g);
    }
    rejilla->addWidget(pila, d_.paginas.fila, d_.paginas.columna, 1, d_.paginas.columnas);
    if (!d_.paginas.barra.empty()) {
      barra = new QScrollBar(Qt::Vertical, hoja);
      barra->setObjectName(Q(d_.paginas.barra));
      barra->setRange(1, static_cast<int>(paginas.size()));
      barra->setPageStep(1);
      barra->setValue(1);
      rejilla->addWidget(barra, d_.paginas.fila, d_.paginas.columna + d_.paginas.columnas);
      connect(barra, &QScrollBar::valueChanged, this, &FrmHojaCasillas::MuestraPagina);
    }
  }
  const auto padreDe = [&](int pagina) -> QWidget* { return pagina > 0 ? paginas.at(pagina - 1) : hoja; };

  // A sheet that scrolls sideways: the titles above it in `rejilla`, its row captions in a grid
  // that stays, the rest in a grid that scrolls under the scroll bar.
  const Desplazamiento& desp = d_.desplazamiento;
  QScrollArea* desplazable = nullptr;
  std::array<QGridLayout*, 2> lados{};
  if (desp.columnasFijas > 0) {
    desplazable = new QScrollArea(this);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setFocusPolicy(Qt::NoFocus);  // the focus starts in, and moves between, the boxes
    desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    barra = desplazable->horizontalScrollBar();
    barra->setObjectName(Q(desp.barra));
    barra->setFocusPolicy(Qt::StrongFocus);
    auto* lamina = new QWidget;
    lados = {new QGridLayout, new QGridLayout(lamina)};
    for (QGridLayout* g : lados) {
      g->setContentsMargins(0, 0, 0, 0);
      g->setHorizontalSpacing(2);
      g->setVerticalSpacing(2);
    }
    desplazable->setWidget(lamina);
  }
  // Each widget in its page's grid, or in the window's, or in one of the two grids of the sheet
  // that scrolls sideways.
  const auto coloca = [&](QWidget* w, int pagina, int fila, int columna, int filas, int columnas) {
    if (pagina > 0) return rejillasPagina.at(pagina - 1)->addWidget(w, fila, columna, filas, columnas);
    if (!desplazable || fila < desp.primeraFila) return rejilla->addWidget(w, fila, columna, filas, columnas);
    const bool fija = columna < desp.columnasFijas;
    lados[fija ? 0 : 1]->addWidget(w, fila, columna, filas, columnas);
    // The sheet's columns keep one width, so that each view shows the columns it is for.
    if (!fija && columnas == 1) w->setFixedWidth(ui::TwipsToPixelsX(kAnchoColumna));
  };
  for (const anexos::Rotulo& r : d_.rotulos) {
    ui::Label* l = HaceRotulo(r, padreDe(r.pagina));
    rotulos_[NombreControl(r.id)] = l;
    if (desplazable && r.pagina == 0 && r.fila >= desp.primeraFila && r.columna < desp.columnasFijas) {
      l->setWordWrap(true);  // the row captions keep the width of their column
      l->setFixedWidth(ui::TwipsToPixelsX(2100));
    }
    coloca(l, r.pagina, r.fila, r.columna, r.filas, r.columnas);
  }
  std::vector<QWidget*>& orden = orden_;
  std::vector<QWidget*> trasBotones;  // fields that come after the buttons in tab order
  for (const anexos::Opcion& o : d_.opciones) {
    auto* caja = new ui::CheckBox(padreDe(o.pagina));
    caja->setObjectName(Q(NombreControl(o.id)));
    caja->SetCaption(o.caption);
    opciones_[NombreControl(o.id)] = caja;
    coloca(caja, o.pagina, o.fila, o.columna, 1, 1);
    caja->Click = [this, id = o.id] { Opcion_Click(id); };
    orden.push_back(caja);
  }
  for (const anexos::Campo& c : d_.campos) {
    ui::TextBox* t = kFabricas.at(static_cast<std::size_t>(c.tipo))(c, padreDe(c.pagina));
    campos_[NombreControl(c.id)] = t;
    coloca(t, c.pagina, c.fila, c.columna, 1, 1);
    if (c.tipo == TipoCampo::Total) continue;
    t->Change = [this, id = c.id] { Campo_Change(id); };
    if (c.tipo == TipoCampo::Fila) {
      // A row types nothing: its keys open the window of its detail.
      t->KeyPress = [this, id = c.id](int& keyAscii) {
        const int tecla = keyAscii;
        keyAscii = 0;
        TeclaFila(id, tecla);
      };
      t->installEventFilter(this);
    } else if (!c.enter.destino.control.empty()) {
      // Enter moves as the field says instead of to the next control.
      t->KeyPress = [this, salto = c.enter, tecla = t->KeyPress](int& k) {
        if (k != 13) return tecla(k);
        k = 0;
        Salta(salto);
      };
    }
    (c.trasBotones ? trasBotones : orden).push_back(t);
  }
  if (desplazable) {
    IgualaFilas(lados, desp.primeraFila);
    lados[1]->setRowStretch(lados[1]->rowCount(), 1);
    lados[0]->setRowStretch(lados[0]->rowCount(), 1);
    const QSize lamina = desplazable->widget()->sizeHint();
    desplazable->widget()->resize(lamina);
    desplazable->setMinimumHeight(lamina.height() + barra->sizeHint().height());
    desplazable->setMinimumWidth(ui::TwipsToPixelsX(9405 - 2100));
    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(2);
    cuerpo->addLayout(lados[0]);
    cuerpo->addWidget(desplazable, 1);
    rejilla->addLayout(cuerpo, desp.primeraFila, 0, 1, std::max(rejilla->columnCount(), 1));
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
  if (d_.importacion) {
    importar = boton(d_.importar);
    importar->Click = [this] { Importar_Click(); };
    botones->addWidget(importar);
    orden.push_back(importar);
  }
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(salir);
  orden.push_back(aceptar);
  if (desplazable) orden.push_back(barra);  // a sheet's scroll bar between the two buttons
  orden.push_back(salir);
  if (pila_ && barra) orden.push_back(barra);  // the bar that chooses the page comes last
  orden.insert(orden.end(), trasBotones.begin(), trasBotones.end());

  auto* todo = new QVBoxLayout(this);
  todo->addWidget(area, 1);
  todo->addLayout(botones);
  for (std::size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

  // The fields as the model starts them.
  std::vector<Id> todos;
  for (const anexos::Campo& c : d_.campos) todos.push_back(c.id);
  Aplica(todos);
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

ui::CheckBox* FrmHojaCasillas::Opcion(Id id) const {
  const auto it = opciones_.find(NombreControl(id));
  return it == opciones_.end() ? nullptr : it->second;
}

// ---- The detail contract ----

void FrmHojaCasillas::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  miembros_.Asigna(nombre, valor);
}

ModObjetos::Miembro FrmHojaCasillas::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

void FrmHojaCasillas::MuestraModal() {
  Form_Load();
  entorno_.Ejecuta(*this);
}

void FrmHojaCasillas::Form_Load() {
  ventanas::RelojDeArena reloj;
  const Propio propio(propio_);
  if (!goBaseDatos || !goUtil)
    throw ModObjetos::Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                            std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
  HelpContextID = d_.ayudaOtroPlan != 0 && gsPlan != "1" ? d_.ayudaOtroPlan : d_.ayuda;
  modelo_.SetCasillaServida(modelo_.Texto("sCasillaServida"));
  modelo_.SetAvisos(&entorno_.Avisos());
  modelo_.Carga(*goBaseDatos, gsPeriodo, gsFormulario);
  MuestraRotulos();
  if (modelo_.Historico()) {
    if (marco) marco->SetEnabled(false);
    if (d_.enviada.ocultaAceptar) aceptar->SetVisible(false);
    else aceptar->SetEnabled(false);
    if (importar) importar->SetVisible(false);
  }
}

void FrmHojaCasillas::MuestraRotulos() {
  setWindowTitle(Q(modelo_.Titulo()));
  for (const anexos::Rotulo& r : d_.rotulos) {
    ui::Label* l = Rotulo(r.id);
    l->SetCaption(modelo_.TextoRotulo(r.id));
    l->SetVisible(modelo_.Visible(r.id));
  }
  for (const anexos::Campo& c : d_.campos) Campo(c.id)->SetVisible(modelo_.Visible(c.id));
  // The window takes the size of what it now shows. The size hints cached along the way are
  // dropped here, not by the layout requests the changes posted (which the event loop would
  // handle only once the window shows).
  for (QWidget* w : findChildren<QWidget*>()) w->updateGeometry();
  for (QLayout* l : findChildren<QLayout*>()) l->invalidate();
  if (layout()) layout()->activate();
  const QSize abre = ui::OpeningSize(this, sizeHint().expandedTo(minimumSizeHint()));
  setMinimumSize(abre);
  resize(abre);
}

// ---- Pages ----

void FrmHojaCasillas::MuestraPagina(int pagina) {
  if (!pila_) return;
  pila_->setCurrentIndex(pagina - 1);
  for (const anexos::Campo& c : d_.campos) {
    if (c.pagina == pagina && c.tipo != TipoCampo::Total) {
      Campo(c.id)->SetFocus();
      return;
    }
  }
}

// ---- Rows that open their detail ----

void FrmHojaCasillas::TeclaFila(Id id, int tecla) {
  const AperturaFila* a = modelo_.AperturaDe(id);
  const std::optional<FocoTras> foco = a ? TeclaAbre(*a, tecla) : std::nullopt;
  if (!foco) return;
  // The dispatcher runs the window modally and returns once it has closed; its result is
  // taken and the focus moved here, with no window event left to run in between.
  ModObjetos::Parametros parametros;
  for (const std::string_view m : a->miembros) parametros.emplace_back(modelo_.Texto(m));
  parametros.insert(parametros.end(), a->parametros.begin(), a->parametros.end());
  const auto accion = static_cast<std::int16_t>(modelo_.Numero("iAccion"));
  const jet::Value r = ModObjetos::AbreDetalle(modelo_.Texto("sRuc"), accion, std::string(a->clave), modelo_.Texto(id),
                                               a->casilla, modelo_.Historico(), modelo_.Texto("sCorrel"), parametros,
                                               "El detalle de la casilla " + a->casilla);
  // The row shows its text in the picture of where the focus ends up: the window may get its
  // activation back from the window manager only later, and focus moves made before that
  // raise no focus events.
  const Pictures& p = modelo_.CampoDe(id).pictures;
  const std::string texto = r.isNull() ? modelo_.Texto(id) : r.toText();
  modelo_.Evento([&] {
    modelo_.SetTexto(id, vb::Format(std::string_view(texto), *foco == FocoTras::Vuelve ? p.edicion : p.muestra));
  });
  ui::TextBox* fila = Campo(id);
  fila->SetFocus();
  switch (*foco) {
    case FocoTras::Vuelve: break;
    case FocoTras::Tab: {
      auto it = std::find(orden_.begin(), orden_.end(), fila);
      for (it = it == orden_.end() ? it : it + 1; it != orden_.end(); ++it) {
        if ((*it)->isVisibleTo(this) && (*it)->isEnabled()) {
          (*it)->setFocus(Qt::TabFocusReason);
          break;
        }
      }
      break;
    }
    case FocoTras::Pagina:
      if (barra && barra->value() < barra->maximum()) barra->setValue(barra->value() + 1);
      break;
  }
}

bool FrmHojaCasillas::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick) {
    for (const anexos::Campo& c : d_.campos) {
      if (c.tipo == TipoCampo::Fila && Campo(c.id) == o) {
        TeclaFila(c.id, 13);  // a double click is Enter on the row
        return true;
      }
    }
  }
  return VentanaAsistente::eventFilter(o, e);
}

// ---- The field focused on opening ----

void FrmHojaCasillas::changeEvent(QEvent* e) {
  VentanaAsistente::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !activada_ && !d_.foco.control.empty()) {
    activada_ = true;
    EnfocaInicial();
  }
}

void FrmHojaCasillas::EnfocaInicial() {
  ui::TextBox* t = Campo(d_.foco);
  if (!t) return;
  // Focus that came with the window's activation raised no GotFocus: the box shows its focus
  // text all the same.
  if (!t->hasFocus()) t->SetFocus();
  else if (t->GotFocus) t->GotFocus();
}

// ---- Views and Enter moves ----

void FrmHojaCasillas::MuestraVista(int vista) {
  if (barra) barra->setValue(vista == 0 ? barra->minimum() : barra->maximum());
}

void FrmHojaCasillas::Salta(const Salto& salto) {
  if (salto.vista >= 0) MuestraVista(salto.vista);
  // A field on a page not in front: that page comes forward, its first row focused.
  if (const ui::TextBox* t = Campo(salto.destino); t && !t->isVisibleTo(this)) {
    const int pagina = modelo_.CampoDe(salto.destino).pagina;
    if (pagina > 0) {
      if (barra) barra->setValue(pagina);
      else MuestraPagina(pagina);
      return;
    }
  }
  if (ui::TextBox* t = Campo(salto.destino)) t->SetFocus();
}

// ---- The binder: model to widgets ----

void FrmHojaCasillas::Aplica(const std::vector<Id>& lote) {
  aplicando_ = true;
  for (const Id& id : lote) {
    if (modelo_.EsOpcion(id)) {
      ui::CheckBox* caja = Opcion(id);
      const int valor = modelo_.Marcada(id) ? ui::vbChecked : ui::vbUnchecked;
      if (caja->Value() != valor) caja->SetValue(valor);
      continue;
    }
    const anexos::Campo& c = modelo_.CampoDe(id);
    ui::TextBox* t = Campo(id);
    // Only a different text is set: setting a box's text moves its cursor to the end.
    if (t->Text() != modelo_.Texto(id)) t->SetText(modelo_.Texto(id));
    if (c.tipo == TipoCampo::Total) continue;
    const Estado e = modelo_.EstadoDe(id);
    if (c.tipo == TipoCampo::Fila) {
      FondoFila(t, e != Estado::Editable);
      continue;
    }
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
  modelo_.Evento([&] { modelo_.SetTexto(id, texto); });
}

void FrmHojaCasillas::Opcion_Click(Id id) {
  if (aplicando_) return;
  const bool marcada = Opcion(id)->Value() == ui::vbChecked;
  modelo_.Evento([&] { modelo_.SetMarcada(id, marcada); });
}

// ---- Buttons ----

void FrmHojaCasillas::Aceptar_Click() {
  const std::vector<Fallo> fallos = modelo_.Valida();
  const auto icono = d_.iconoReglas == Icono::Exclamacion ? ui::vbExclamation : ui::vbCritical;
  for (const Fallo& f : fallos) {
    ui::MsgBox(f.mensaje, icono, modelo_.Titulo());
    if (ui::TextBox* t = f.foco.control.empty() ? nullptr : Campo(f.foco)) t->SetFocus();
  }
  if (!fallos.empty()) return;
  if (!Graba()) return;
  modelo_.ResultadoAlAceptar();
  Cierra(true);
}

// A failed write is shown and changes nothing; the window stays open with what was typed.
bool FrmHojaCasillas::Graba() {
  return ModFuncionesGenerales::ProtegeAccion(kTituloSql, [this] {
    ventanas::RelojDeArena reloj;
    const Propio propio(propio_);
    modelo_.Graba(*goBaseDatos, gsPeriodo, gsFormulario);
  });
}

// The import window replaces the rows it imports; the window loads them again when told of
// the commit (a failed load is shown), and the months the file did not fill keep what they held.
void FrmHojaCasillas::Importar_Click() {
  gsRuc = modelo_.Texto("sRuc");
  gbImportado = false;
  ModFuncionesGenerales::ProtegeAccion(std::string(d_.importacion->caption), [this] {
    FrmImportarPagos importacion(*d_.importacion, entorno_, this);
    entorno_.Ejecuta(importacion);
  });
  EnfocaInicial();
}

void FrmHojaCasillas::Salir_Click() {
  if (d_.salirGraba) {
    // It keeps what the rows' windows have already stored: it writes as Aceptar does (a sent
    // copy nothing) and hands back the same.
    if (!modelo_.Historico() && !Graba()) return;
    modelo_.ResultadoAlAceptar();
    Cierra(true);
    return;
  }
  modelo_.ResultadoAlSalir();
  Cierra(false);
}

}  // namespace anexos
