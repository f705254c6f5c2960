/*
 * Lets the user pick a declaration in a grid and preview or print it. Form_Load lays out the
 * window and fills the list, for which the overrides here supply the query, the columns and the
 * error text. Accion copies the current row into a FilaImpresion, hands it to ImpresionDeclaracion
 * and, for a preview, opens the range dialog. The flag bHistorico_ picks layout, query and
 * columns, so it has to be set before Form_Load runs.
 */
#include "frm_tip_prn_r.h"

#include <QApplication>
#include <QKeyEvent>

#include "barra_estado.h"
#include "codigos_tabla.h"
#include "frm_imp_x_pag.h"
#include "shared_state.h"
#include "ubica.h"
#include "vb.h"
#include "ventanas.h"

namespace printing {
namespace {

// Columns of the lists, by index (the working list has the first four and its state).
enum Columna { kRuc, kNombre, kPeriodo, kFormulario, kNorden, kFecEnv, kControl, kCorrel };
enum Boton { kPreliminar, kImprimir, kSalir };

}  // namespace

FrmTipPrnR::FrmTipPrnR(QWidget* parent) : VentanaLista(parent, 3, kSalir, "CmdImprimir"), ChkAnexo(new ui::CheckBox(this)) {
  setObjectName("FrmTipPrnR");
  setWindowTitle("Imprimir Declaraciones Enviadas");
  Frame1->SetCaption("Declaraciones Enviadas");
  Label1[0]->SetCaption("Seleccione la Declaración que desea imprimir :");
  CmdOpciones[kPreliminar]->SetCaption("&Preliminar");
  CmdOpciones[kImprimir]->SetCaption("&Imprimir");
  ChkAnexo->setObjectName("ChkAnexo");
  ChkAnexo->SetCaption("Con Anexos");
  miembros_.Expone("bHistorico", &bHistorico_);
  grdContrib->installEventFilter(this);
  // The dialog gets its three values before it runs modally, and lives on the stack, so it is gone
  // before Accion reloads the list.
  AbreRango = [this](const DialogoRango& d) {
    FrmImpxPag rango(this);
    rango.SetMiembro("Caption", d.caption);
    rango.SetMiembro("txtTotPaginas", d.total);
    rango.SetMiembro("Tag", d.archivo);
    rango.MuestraModal();
  };
}

bool FrmTipPrnR::Historico() const { return bHistorico_; }

void FrmTipPrnR::Form_Load() {
  {
    // The hourglass lasts until this block closes, so it covers the load but not the focus change
    // after it.
    ventanas::RelojDeArena reloj;
    // The window as designed for the sent copies; narrower for the working declarations, whose
    // list has four columns.
    const int angosto = bHistorico_ ? 0 : 1985;
    // Left edge of the first button; the others follow at steps of 1335. For working declarations
    // they stand at 2710, 4045 and 5380, and the last ends at 6685, inside the narrowed width of
    // 8985 - 1985 = 7000.
    const int izquierda = bHistorico_ ? 4710 : 2710;
    Coloca({0, 0, 8985 - angosto, 4500}, {105, 120, 8745 - angosto - 145 * !bHistorico_, 3375},
           {165, 360, 7980 - angosto, 270}, {135, 690, 8475 - angosto - 175 * !bHistorico_, 2460},
           {{izquierda, 3615, 1305, 375}, {izquierda + 1335, 3615, 1305, 375}, {izquierda + 2670, 3615, 1305, 375}});
    registro::Ubica(ChkAnexo, 165, 3660, 1800, 285);
    ui::AnchorInParent(ChkAnexo, ui::kKeepBottom);
    if (!bHistorico_) {
      setWindowTitle("Imprimir Declaraciones");
      Frame1->SetCaption("Declaraciones Registradas");
    }
    ventanas::CentraForm(this);
    // An empty list disables the grid, which Accion takes as nothing to print and the focus call
    // below checks.
    if (Atrapa([this] { pCargadatos(); }) && grdContrib->RowCount() == 0) grdContrib->SetEnabled(false);
  }
  if (grdContrib->Enabled()) grdContrib->SetFocus();
  HelpContextID = bHistorico_ ? 1023 : 1022;
}

registro::Consulta FrmTipPrnR::ConsultaLista() const {
  const registro::Alcance alcance{gsPeriodo, gsFormulario, codigos_tabla::TipoUsuario(), gsUsuario};
  return bHistorico_ ? registro::ListaEnviadas(alcance) : registro::ListaDeclaraciones(alcance);
}

void FrmTipPrnR::ConfiguraColumnas() {
  if (!bHistorico_) {
    Titula({{"RUC", 1200}, {"Razón Social", 3300}, {"Periodo", 800}, {"Formulario", 900}});
    // Hides whatever the query returns after the fourth column; the cells can still be read by
    // index.
    for (int c = kNorden; c < grdContrib->ColumnCount(); ++c) grdContrib->Columns(c).SetVisible(false);
    return;
  }
  Titula({{"RUC", 1200},
          {"Razón Social", 2700},
          {"Periodo", 800},
          {"Formulario", 900},
          {"N.Orden", 1000},
          {"Fecha Env.", 1100},
          {"Control", 800},
          {"Corr", 500}});
  grdContrib->Columns(kFecEnv).SetNumberFormat("dd/mm/yyyy");
}

// For a working declaration numControl and correl stay empty, as its list has other data, or none,
// at those indexes.
FilaImpresion FrmTipPrnR::FilaActual() const {
  FilaImpresion f{Celda(kRuc), Celda(kNombre), Celda(kPeriodo), Celda(kFormulario), {}, {}};
  if (bHistorico_) {
    f.numControl = Celda(kControl);
    f.correl = Celda(kCorrel);
  }
  return f;
}

void FrmTipPrnR::Accion(int index) {
  // Nothing to print: no row (an empty list, or none chosen).
  if (!grdContrib->Enabled() || ListaVacia()) return;
  // The row is noted and copied before the report runs, because the reload at the end refills the
  // grid. Genera also writes the row's period and form into gsPeriodo and gsFormulario, which
  // ConsultaLista reads on that reload.
  RecuerdaFila();
  const FilaImpresion fila = FilaActual();
  const bool anexos = ChkAnexo->Value() == ui::vbChecked;
  ImpresionDeclaracion impresion(bHistorico_);
  if (index == kImprimir) {
    impresion.Imprimir(fila, anexos);
    return;
  }
  const auto dialogo = impresion.Preliminar(fila, anexos);
  if (!dialogo) return;
  AbreRango(*dialogo);
  // Back to the row chosen.
  pCargadatos();
}

std::string FrmTipPrnR::TextoError(int numero, std::string_view descripcion) const {
  return "Error Número : " + std::to_string(numero) + "\n" + std::string(descripcion);
}

void FrmTipPrnR::MuestraEnBarra(const std::string& ruc, const std::string& nombre) {
  barra_estado::ActualizaBarraEstado(ruc, nombre, gsPeriodo, gsFormulario);
}

// Both Enter keys, main and keypad, act as a click on "&Preliminar". Returning true keeps the key
// from the grid.
bool FrmTipPrnR::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == grdContrib && evento->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      CmdOpciones_Click(kPreliminar);
      return true;
    }
  }
  return VentanaLista::eventFilter(objeto, evento);
}

void RegistraImpresion() {
  // The active window is looked up when the opener calls the factory, not at registration, so the
  // parent is the one current at that time.
  ModObjetos::RegistraImpresion([] { return std::make_unique<FrmTipPrnR>(QApplication::activeWindow()); });
}

}  // namespace printing
