/*
 * Builds the about box in its constructor: a title above a framed panel of labels, and a button
 * that accepts the dialog. Etiqueta makes each label from measures in twips. Once the widgets
 * exist, the window is centred and the version and date texts are filled in, the date being looked
 * up with the current gsFormulario.
 */
#include "frm_acercade.h"

#include <QFrame>

#include "codigos_tabla.h"
#include "shared_state.h"
#include "ventanas.h"
#include "twips.h"

namespace {

// `x` and `y` are relative to `padre`, so labels of the panel are placed from the panel's corner
// and not the window's. `padre` also owns the label and deletes it.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto, int x, int y, int ancho, int alto,
                 double puntos, bool negrita, QColor color) {
  auto* l = new QLabel(texto, padre);
  l->setObjectName(nombre);
  l->setAlignment(Qt::AlignCenter);
  l->setGeometry(ui::TwipsToPixelsX(x), ui::TwipsToPixelsY(y), ui::TwipsToPixelsX(ancho), ui::TwipsToPixelsY(alto));
  QFont f("Liberation Sans");
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  return l;
}

}  // namespace

FrmAcercade::FrmAcercade(QWidget* mdi) : QDialog(mdi) {
  setObjectName("frmAcercade");
  setWindowTitle("Acerca de Programa GVX ");
  // CustomizeWindowHint with only the title hint leaves the title bar without a close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  ui::FixSizeInTwips(this, 5355, 4320);
  setAutoFillBackground(true);
  QPalette gris = palette();
  gris.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(gris);

  const QColor rojo(0x80, 0, 0);
  // Must be created before the panel, whose geometry is worked out from this label's height.
  Text2 = Etiqueta(this, "Text2", "Programa GVX", 600, 1260, 4275, 615, 12, true, rojo);
  auto* panel = new QFrame(this);
  panel->setObjectName("SSPanel1");
  panel->setFrameShape(QFrame::Panel);
  // The title's height is added to the top and taken off the panel's height, so the bottom edge
  // stays at about 1140 + 2535 = 3675 twips, above the button at 3780.
  panel->setGeometry(ui::TwipsToPixelsX(240), ui::TwipsToPixelsY(1140) + Text2->height(), ui::TwipsToPixelsX(4875),
                     ui::TwipsToPixelsY(2535) - Text2->height());
  Text1 = Etiqueta(panel, "Text1", "Renta Anual 2009 3ra Categoría", 120, 120, 4635, 375, 9.75, true, rojo);
  auto* linea = new QFrame(panel);
  linea->setObjectName("Line1");
  linea->setFrameShape(QFrame::HLine);
  linea->setGeometry(ui::TwipsToPixelsX(120), ui::TwipsToPixelsY(540), ui::TwipsToPixelsX(4635), 2);
  Text3 = Etiqueta(panel, "Text3", "Actualización al", 120, 660, 4635, 300, 8, false, Qt::black);
  txtVersion = Etiqueta(panel, "txtVersion", "", 1500, 1020, 1875, 300, 8, false, Qt::black);
  Text4 = Etiqueta(panel, "Text4", "Programa de declaración de la familia GVX", 120, 1380, 4635, 300, 8, false,
                   Qt::black);
  cmdAceptar = new QPushButton("&Aceptar", this);
  cmdAceptar->setObjectName("cmdAceptar");
  cmdAceptar->setGeometry(ui::TwipsToPixelsX(3780), ui::TwipsToPixelsY(3780), ui::TwipsToPixelsX(1305),
                          ui::TwipsToPixelsY(375));
  connect(cmdAceptar, &QPushButton::clicked, this, &QDialog::accept);

  // Load: centred in the main window, the fixed version text, the version date of the code table.
  ventanas::CentraEnMDI(mdi, this);
  txtVersion->setText("Versión 1.0");
  // Appends to the label's present text, so this step may run only once per window; a second run
  // would add the date again.
  Text3->setText(Text3->text() + " " +
                 QString::fromStdString(codigos_tabla::ValorParam("856", gsFormulario, 10, 5)));
}
