/*
 * Builds and runs a grid of months by amount columns laid out from a DescriptorAsistente.
 * Form_Load has the model read the months and Refresca copies them into the boxes; a typed change
 * goes through Celda_Change to the model, and Refresca then shows the new totals. The model holds
 * the figures, and refrescando_ keeps the texts that Refresca sets from being taken for typing.
 * Accepting has the model write, then sets sTotal or dTotal. The opener must set the public
 * members before MuestraModal, because loading uses them.
 */
#include "frm_anexo_mensual.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frm_importar_pagos.h"
#include "importa_pagos.h"
#include "mod_funciones_generales.h"
#include "shared_state.h"
#include "twips.h"
#include "vb.h"
#include "ventanas.h"

namespace anexos {

namespace {

constexpr std::string_view kTituloSql = "Error al Ejecutar Sentencia SQL";

// The length goes along with the pointer because a string_view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An array name and an element number make the object name: "TxtTotal" with 3 gives "TxtTotal_3".
std::string Nombre(std::string_view control, int elemento) {
  return std::string(control) + "_" + std::to_string(elemento);
}

ui::Label* Cabecera(QWidget* padre, std::string_view caption) {
  auto* l = new ui::Label(padre);
  l->SetCaption(caption);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  l->setFrameShape(QFrame::Box);
  // At least the design's column and height; a caption that wraps on more lines takes them.
  l->setMinimumSize(ui::SizeInTwips(1215, 675));
  return l;
}

// A computed box: disabled and outside the focus order, since its text comes from the model
// through Refresca and not from typing.
ui::TextBox* CajaTotal(QWidget* padre, const std::string& nombre) {
  auto* t = new ui::TextBox(padre);
  t->setObjectName(Q(nombre));
  t->setAlignment(Qt::AlignRight);
  t->SetEnabled(false);
  t->setFocusPolicy(Qt::NoFocus);
  t->setMinimumWidth(ui::TwipsToPixelsX(1215));
  FondoBoton(t);
  return t;
}

}  // namespace

FrmAnexoMensual::FrmAnexoMensual(const DescriptorAsistente& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent),
      CmdGrabar(new ui::CommandButton(this)),
      cmdCerrar(new ui::CommandButton(this)),
      d_(d),
      entorno_(std::move(entorno)),
      modelo_(d) {
  // SetMiembro and Lee reach these fields by name through their addresses. The set depends on the
  // descriptor: sCasilla needs conCasilla, and either dTotal or sTotal is exposed to match the
  // kind of result, so the opener must ask for the right one.
  miembros_.Expone("sRuc", &sRuc);
  miembros_.Expone("iAccion", &iAccion);
  miembros_.Expone("bHistorico", &bHistorico);
  miembros_.Expone("sCorrel", &sCorrel);
  if (d_.conCasilla) miembros_.Expone("sCasilla", &sCasilla);
  if (d_.resultado == Resultado::Numero) miembros_.Expone("dTotal", &dTotal);
  else miembros_.Expone("sTotal", &sTotal);
  Construye();
}

void FrmAnexoMensual::Construye() {
  setObjectName(Q(d_.ventana));
  setWindowTitle("Asistente de Cálculo de Casilla");

  auto* rejilla = new QGridLayout;
  rejilla->setHorizontalSpacing(0);
  rejilla->setVerticalSpacing(0);
  Label1[5] = new ui::Label(this);
  Label1[5]->setObjectName("Label1_5");
  Label1[5]->SetCaption(d_.titulo);

  // Headers: the month, each amount column and, in box 128, the month total.
  lblA131[15] = Cabecera(this, d_.cabeceraMes);
  rejilla->addWidget(lblA131[15], 0, 0);
  // After the loop col is the first column past the amounts; the month totals and the grand total
  // use it below.
  int col = 1;
  for (const ColumnaMensual& c : d_.columnas) {
    lblA131[c.elementoCabecera] = Cabecera(this, c.cabecera);
    rejilla->addWidget(lblA131[c.elementoCabecera], 0, col++);
  }
  if (d_.totalPorMes) {
    lblA131[20] = Cabecera(this, "Total");
    rejilla->addWidget(lblA131[20], 0, col);
  }

  // Sized before the cells are made, so that columnas_[k] exists; the maps inside are keyed by
  // month index, not by grid row.
  columnas_.resize(d_.columnas.size());
  for (int indice = d_.desde; indice <= d_.hasta; ++indice) {
    // Row 0 holds the headers. With desde 1 and hasta 12, month 12 takes row 12 and the total row
    // 13.
    const int fila = indice - d_.desde + 1;
    const int elemento = ElementoEtiquetaMes(indice);
    lblA131[elemento] = new ui::Label(this);
    lblA131[elemento]->SetCaption(EtiquetaMes(indice));
    lblA131[elemento]->setAlignment(Qt::AlignCenter);
    rejilla->addWidget(lblA131[elemento], fila, 0);
    for (std::size_t k = 0; k < d_.columnas.size(); ++k) {
      auto* celda = new ui::TextBox(this);
      PreparaImporte(*celda, kPicturesImporte);
      celda->setObjectName(Q(Nombre(d_.columnas[k].control, indice)));
      celda->setAlignment(Qt::AlignRight);
      celda->setMinimumWidth(ui::TwipsToPixelsX(1215));
      // Month and column are captured by value, because the handler outlives the loop variables.
      celda->Change = [this, indice, k] { Celda_Change(indice, k); };
      columnas_[k][indice] = celda;
      rejilla->addWidget(celda, fila, static_cast<int>(k) + 1);
    }
    if (d_.totalPorMes) {
      TxtTotal[indice] = CajaTotal(this, Nombre("TxtTotal", indice));
      rejilla->addWidget(TxtTotal[indice], fila, col);
    }
  }
  for (auto& [elemento, etiqueta] : lblA131) etiqueta->setObjectName(Q(Nombre("lblA131", elemento)));

  // The total, under the column it adds up, with its caption on its left.
  const int filaTotal = d_.hasta - d_.desde + 2;
  // With month totals the grand total stands under them; without, under the first amount column,
  // which leaves column 0 for its caption.
  const int colTotal = d_.totalPorMes ? col : 1;
  total = CajaTotal(this, d_.totalPorMes ? "TxtTotalImp" : "TxtTotal");
  auto* etiquetaTotal = new ui::Label(this);
  etiquetaTotal->SetCaption(d_.etiquetaTotal);
  etiquetaTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (d_.controlEtiquetaTotal == "Label2") {
    Label2 = etiquetaTotal;
    Label2->setObjectName("Label2");
  } else {
    Label1[0] = etiquetaTotal;
    Label1[0]->setObjectName("Label1_0");
  }
  rejilla->addWidget(etiquetaTotal, filaTotal, colTotal - 1);
  rejilla->addWidget(total, filaTotal, colTotal);

  auto* botones = new QHBoxLayout;
  if (d_.importacion) {
    CmdImportar = new ui::CommandButton(this);
    CmdImportar->setObjectName("CmdImportar");
    CmdImportar->SetCaption("&Importar");
    CmdImportar->Click = [this] { CmdImportar_Click(); };
    botones->addWidget(CmdImportar);
  }
  botones->addStretch();
  CmdGrabar->setObjectName("CmdGrabar");
  CmdGrabar->SetCaption("&Aceptar");
  CmdGrabar->Click = [this] { CmdGrabar_Click(); };
  cmdCerrar->setObjectName("cmdCerrar");
  cmdCerrar->SetCaption("&Cancelar");
  cmdCerrar->Click = [this] { Cierra(false); };
  Salida(cmdCerrar);
  botones->addWidget(CmdGrabar);
  botones->addWidget(cmdCerrar);

  auto* todo = new QVBoxLayout(this);
  todo->addWidget(Label1[5]);
  todo->addLayout(rejilla);
  todo->addLayout(botones);
  Abre();

  // Tab order: month by month, left to right, then the buttons; box 126 puts its focused
  // month last.
  std::vector<QWidget*> orden;
  // Without focoAlFinal this is null, no cell matches it below and the plain order stands.
  ui::TextBox* alFinal = d_.focoAlFinal ? columnas_[0][d_.foco] : nullptr;
  for (int indice = d_.desde; indice <= d_.hasta; ++indice) {
    for (auto& columna : columnas_) {
      if (columna[indice] != alFinal) orden.push_back(columna[indice]);
    }
  }
  if (CmdImportar) orden.push_back(CmdImportar);
  orden.push_back(CmdGrabar);
  orden.push_back(cmdCerrar);
  if (alFinal) orden.push_back(alFinal);
  for (std::size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);
}

// The opening size becomes the minimum size too, so the window can grow but not shrink below it.
void FrmAnexoMensual::Abre() {
  const QSize abre = ui::OpeningSize(this, sizeHint().expandedTo(minimumSizeHint()));
  setMinimumSize(abre);
  resize(abre);
}

ui::TextBox* FrmAnexoMensual::Celda(std::string_view control, int indice) const {
  for (std::size_t k = 0; k < d_.columnas.size(); ++k) {
    if (d_.columnas[k].control != control) continue;
    // Searched with find, so a month outside the window's range gives nullptr and adds no entry to
    // the map.
    const auto it = columnas_[k].find(indice);
    return it == columnas_[k].end() ? nullptr : it->second;
  }
  return nullptr;
}

// ---- The detail contract ----

void FrmAnexoMensual::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  miembros_.Asigna(nombre, valor);
}

ModObjetos::Miembro FrmAnexoMensual::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

void FrmAnexoMensual::MuestraModal() {
  Form_Load();
  entorno_.Ejecuta(*this);
}

// ---- Loading ----

void FrmAnexoMensual::Form_Load() {
  ventanas::RelojDeArena reloj;
  const std::string casilla = d_.conCasilla ? sCasilla : std::string(d_.casillaFija);
  setWindowTitle(Q("Asistente de Cálculo de Casilla " + casilla));
  // Needs the caption that Construye keeps in Label1[0]; a descriptor whose caption is "Label2"
  // has no label there and must leave etiquetaConCasilla off.
  if (d_.etiquetaConCasilla) Label1[0]->SetCaption(std::string(d_.etiquetaTotal) + sCasilla + " :");
  // rucAlCargar decides when the shared gsRuc takes this window's sRuc: here, or just before the
  // import in CmdImportar_Click.
  if (d_.rucAlCargar) gsRuc = sRuc;
  // The load stops here when the shared objects are not set, since goBaseDatos is dereferenced
  // right below.
  if (!goBaseDatos || !goUtil)
    throw ModObjetos::Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                            std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
  modelo_.Carga(*goBaseDatos, gsPeriodo);
  Refresca();
  // The cells stay readable but locked, and the buttons whose handlers write or import are hidden.
  if (bHistorico) {
    for (auto& columna : columnas_) {
      for (auto& [indice, celda] : columna) {
        celda->SetLocked(true);
        FondoBoton(celda);
      }
    }
    CmdGrabar->SetVisible(false);
    if (CmdImportar) CmdImportar->SetVisible(false);
  }
  ResultadoDeCarga();
  Abre();  // the captions set here may need more room
}

// For two of the three kinds the result holds the loaded total from the start, so cancelling still
// hands that figure back. With TextoAlAceptar, sTotal keeps its earlier value until the window is
// accepted.
void FrmAnexoMensual::ResultadoDeCarga() {
  switch (d_.resultado) {
    case Resultado::TextoAlAceptar: break;
    case Resultado::TextoDesdeCarga: sTotal = vb::NumberText(modelo_.TotalNumero()); break;
    case Resultado::Numero: dTotal = modelo_.TotalNumero(); break;
  }
}

// The widgets show what the model holds.
void FrmAnexoMensual::Refresca() {
  // Only what differs is set: setting a box's text moves its cursor to the end.
  const auto pon = [](ui::TextBox* caja, const std::string& texto) {
    if (caja->Text() != texto) caja->SetText(texto);
  };
  // Setting a text raises Change; the flag makes Celda_Change return, or half-refreshed boxes
  // would be sent back to the model.
  refrescando_ = true;
  for (std::size_t k = 0; k < columnas_.size(); ++k) {
    for (auto& [indice, celda] : columnas_[k]) pon(celda, modelo_.Celda(indice, k));
  }
  for (auto& [indice, caja] : TxtTotal) pon(caja, modelo_.TotalMes(indice));
  pon(total, modelo_.Total());
  refrescando_ = false;
}

void FrmAnexoMensual::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // activada_ limits this to the first activation, so returning from another window leaves the
  // cursor where it was.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !activada_) {
    activada_ = true;
    EnfocaInicial();
  }
}

void FrmAnexoMensual::EnfocaInicial() {
  ui::TextBox* celda = columnas_[0][d_.foco];
  // Focus that came with the window's activation raised no GotFocus: the cell is edited bare
  // all the same.
  if (celda->hasFocus()) celda->GotFocus();
  else celda->SetFocus();
}

// ---- Editing a cell ----

void FrmAnexoMensual::Celda_Change(int indice, std::size_t columna) {
  if (refrescando_) return;
  // The model takes the text first; Refresca then shows the totals, and the cell itself if the
  // model holds it differently.
  modelo_.SetCelda(indice, columna, columnas_[columna][indice]->Text());
  Refresca();
}

// ---- Buttons ----

void FrmAnexoMensual::CmdGrabar_Click() {
  // A failed write is shown and changes nothing; the window stays open with what was typed.
  if (!ModFuncionesGenerales::ProtegeAccion(
          kTituloSql, [this] { modelo_.Graba(*goBaseDatos, {sRuc, iAccion, gsPeriodo, gsFormulario}); }))
    return;
  // Set before closing, as the opener reads the result afterwards. The text comes from
  // TotalCasilla here, whereas loading uses the number turned to text.
  if (d_.resultado == Resultado::Numero) dTotal = modelo_.TotalNumero();
  else sTotal = modelo_.TotalCasilla();
  Cierra(true);
}

void FrmAnexoMensual::CmdImportar_Click() {
  if (!d_.rucAlCargar) gsRuc = sRuc;
  // Lowered first, so that a value left by an earlier import cannot cause the reload below.
  gbImportado = false;
  ModFuncionesGenerales::ProtegeAccion(std::string(d_.importacion->caption), [this] {
    FrmImportarPagos importacion(*d_.importacion, entorno_, this);
    entorno_.Ejecuta(importacion);
  });
  // The whole load runs again, so the cells show the months as read now and not what was typed
  // before the import.
  if (gbImportado) ModFuncionesGenerales::ProtegeAccion(kTituloSql, [this] { Form_Load(); });
  EnfocaInicial();
}

}  // namespace anexos
