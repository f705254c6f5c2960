/*
 * Feeds the list of working declarations and carries out its single action on the current row,
 * editing or deleting, as iOpcion says. The inherited VentanaLista holds the grid and the loading;
 * the overrides here give it the query, the columns, the error text and the status bar update.
 * Form_Load reads iOpcion for the captions and Accion reads it again for the action, so it must be
 * set before loading and stay unchanged while the window is open. Both actions reload the list
 * when they finish.
 */
#include "frm_cont_abrir.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "barra_estado.h"
#include "codigos_tabla.h"
#include "modal_host.h"
#include "shared_state.h"
#include "twips.h"
#include "vb.h"
#include "ventanas.h"

namespace {

// A new QPixmap starts with undefined pixels, so the fill has to come before any painting; it also
// lets the cell's background show around the drawing.
QPixmap Lienzo(int ancho, int alto) {
  QPixmap lienzo(ancho, alto);
  lienzo.fill(Qt::transparent);
  return lienzo;
}

// Saved consistent.
QPixmap Visto() {
  QPixmap visto = Lienzo(25, 18);
  QPainter p(&visto);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 160, 0), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath trazo;
  trazo.moveTo(6, 9);
  trazo.lineTo(11, 14);
  trazo.lineTo(20, 3);
  p.drawPath(trazo);
  return visto;
}

// Being worked on.
QPixmap Disquete() {
  QPixmap disquete = Lienzo(16, 16);
  QPainter p(&disquete);
  // Covers pixels 1 to 14 of 16, leaving a clear margin of one pixel. Paint order matters: the
  // dark slot at x 9 lies inside the grey strip (x 4 to 11) and would be hidden if it were drawn
  // first.
  p.fillRect(1, 1, 14, 14, QColor(40, 40, 120));
  p.fillRect(4, 1, 8, 5, QColor(200, 200, 200));
  p.fillRect(9, 2, 2, 3, QColor(40, 40, 120));
  p.fillRect(3, 9, 10, 6, Qt::white);
  return disquete;
}

// Saved with inconsistencies.
QPixmap Aspa() {
  QPixmap aspa = Lienzo(23, 16);
  QPainter p(&aspa);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(210, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 2), QPointF(17, 13));
  p.drawLine(QPointF(17, 2), QPointF(6, 13));
  return aspa;
}

}  // namespace

FrmContAbrir::FrmContAbrir(QWidget* parent) : VentanaLista(parent, 2) {
  setObjectName("FrmContAbrir");
  setWindowTitle("Actualizar Declaraciones");
  Coloca({0, 0, 7635, 4590}, {120, 120, 7380, 3735}, {240, 300, 3615, 270}, {105, 645, 7125, 2955},
         {{4780, 4035, 1305, 375}, {6100, 4035, 1305, 375}});
  Frame1->SetCaption("Declaraciones Registradas");
  Label1[0]->SetCaption("Seleccione la Declaración que desea actualizar :");
  CmdOpciones[0]->SetCaption("&Modificar");
  miembros_.Expone("iOpcion", &iOpcion);
}

// A value of iOpcion other than 1 or 3 keeps the constructor's captions, and Accion then does
// nothing.
void FrmContAbrir::Form_Load() {
  ventanas::RelojDeArena reloj;
  ventanas::CentraForm(this);
  if (iOpcion == 1) {
    setWindowTitle("Modificar Declaraciones");
    Label1[0]->SetCaption("Seleccione la Declaración que desea modificar :");
    CmdOpciones[0]->SetCaption("&Modificar");
  } else if (iOpcion == 3) {
    setWindowTitle("Eliminar Declaraciones");
    Label1[0]->SetCaption("Seleccione la Declaración que desea eliminar :");
    CmdOpciones[0]->SetCaption("&Eliminar");
  }
  Atrapa([this] { pCargadatos(); });
  HelpContextID = 1022;
}

// Reads the shared period and form at the time of the call. Eliminar builds its key from the same
// two globals, so they must still be those of the rows shown.
registro::Consulta FrmContAbrir::ConsultaLista() const {
  return registro::ListaDeclaraciones({gsPeriodo, gsFormulario, codigos_tabla::TipoUsuario(), gsUsuario});
}

void FrmContAbrir::ConfiguraColumnas() {
  Titula({{"RUC", 2196}, {"Razón Social", 4445}, {"Periodo", 1931}, {"Formulario", 2064}, {"", 1005}});
  // Index 4 is the untitled fifth column of the Titula call above; inserting a column before it
  // means changing this index too.
  ui::GridColumn& estado = grdContrib->Columns(4);
  estado.AddValueItem(0, Visto());
  estado.AddValueItem(1, Disquete());
  estado.AddValueItem(9, Aspa());
}

// The button's index is ignored: the mode alone chooses the action.
void FrmContAbrir::Accion(int) {
  if (iOpcion == 1) Modificar();
  else if (iOpcion == 3) Eliminar();
}

void FrmContAbrir::Modificar() {
  if (ListaVacia()) return;
  // Remembered before the declaration form opens, because the list is reloaded afterwards.
  RecuerdaFila();
  ModObjetos::AbreDeclaracion(1, {vb::Trim(Celda(0)), vb::Trim(Celda(1)), false});
  ventanas::RelojDeArena reloj;
  pCargadatos();
}

void FrmContAbrir::Eliminar() {
  if (ListaVacia()) return;
  const std::string pregunta = "¿Confirma que va a eliminar la declaración de\r\n\r\n" + vb::Trim(Celda(1)) + "?";
  // The second button, No, is the default, so pressing Enter straight away deletes nothing.
  if (ui::MsgBox(pregunta, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, windowTitle().toStdString()) !=
      ui::vbYes) {
    return;
  }
  ventanas::RelojDeArena reloj;
  // The taxpayer number as the list holds it.
  registro::EliminaDeclaracion(*goBaseDatos, esquema::ClaveDeclaracion::Trabajo(Celda(0), gsPeriodo, gsFormulario));
  // The deleted row cannot be returned to, so unlike Modificar no row is remembered and the reload
  // is given false.
  pCargadatos(false);
}

std::string FrmContAbrir::TextoError(int numero, std::string_view descripcion) const {
  return std::to_string(numero) + "\n" + std::string(descripcion);
}

void FrmContAbrir::MuestraEnBarra(const std::string& ruc, const std::string& nombre) {
  barra_estado::ActualizaBarraEstado(ruc, nombre, gsPeriodo, gsFormulario);
}
