#include "frm_consist.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "modal_host.h"
#include "printer.h"
#include "shared_state.h"
#include "textfile.h"
#include "twips.h"

namespace {

void Ubica(QWidget* w, int x, int y, int ancho, int alto) {
  w->setGeometry(ui::TwipsToPixelsX(x), ui::TwipsToPixelsY(y), ui::TwipsToPixelsX(ancho), ui::TwipsToPixelsY(alto));
}

// The whole list file as text: each line ends with its line end, as on disk.
QString ContenidoDeLaLista() {
  QString texto;
  if (const auto lineas = textfile::ReadLines(gsArchivoSalida))
    for (const std::string& linea : *lineas) texto += QString::fromStdString(linea) + QLatin1Char('\n');
  return texto;
}

}  // namespace

FrmConsist::FrmConsist(QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel("En su declaración se han detectado las siguientes inconsistencias :", this)),
      TxtPreliminar(new QPlainTextEdit(this)),
      cmdImprimir(new QPushButton("&Imprimir", this)),
      CmdGrabar(new QPushButton("&Aceptar", this)) {
  setObjectName("FrmConsist");
  setWindowTitle("Inconsistencias detectadas");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  move(ui::TwipsToPixelsX(375), ui::TwipsToPixelsY(1935));
  resize(ui::SizeInTwips(8250, 4125));

  Label1->setObjectName("Label1");
  Ubica(Label1, 285, 120, 5010, 285);

  TxtPreliminar->setObjectName("TxtPreliminar");
  Ubica(TxtPreliminar, 240, 480, 7800, 2580);
  TxtPreliminar->setFrameShape(QFrame::NoFrame);
  TxtPreliminar->setReadOnly(true);
  TxtPreliminar->setLineWrapMode(QPlainTextEdit::NoWrap);
  TxtPreliminar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TxtPreliminar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TxtPreliminar->setFont(print::ResolveFont({"Courier New", 8.25, false, false, false}));

  cmdImprimir->setObjectName("cmdImprimir");
  Ubica(cmdImprimir, 5410, 3615, 1305, 375);
  CmdGrabar->setObjectName("CmdGrabar");
  Ubica(CmdGrabar, 6740, 3615, 1305, 375);
  // The list grows with the window; the buttons keep to its bottom right corner.
  ui::AnchorInParent(Label1, ui::kGrowWidth);
  ui::AnchorInParent(TxtPreliminar, ui::kGrow);
  ui::AnchorInParent(cmdImprimir, ui::kBottomRight);
  ui::AnchorInParent(CmdGrabar, ui::kBottomRight);
  ui::OpenResizableInTwips(this, 8250, 4125);
  cmdImprimir->setAutoDefault(false);
  CmdGrabar->setAutoDefault(false);

  connect(cmdImprimir, &QPushButton::clicked, this, [this] { Imprime(); });
  connect(CmdGrabar, &QPushButton::clicked, this, [this] {
    gsMarcaConsist = 'A';  // the list was acknowledged
    accept();
  });

  // Load.
  TxtPreliminar->setPlainText(ContenidoDeLaLista());
  AbreAlTamanoDeLaLista();
}

// The window opens large enough to show the whole list (its widest line and all its lines),
// never smaller than its design and never beyond the available screen; what does not fit
// scrolls.
void FrmConsist::AbreAlTamanoDeLaLista() {
  const QFontMetrics medida(TxtPreliminar->font());
  int ancho = 0, lineas = 0;
  for (const QString& linea : TxtPreliminar->toPlainText().split(QLatin1Char('\n'))) {
    ancho = std::max(ancho, medida.horizontalAdvance(linea));
    ++lineas;
  }
  const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TxtPreliminar);
  const int margen = 2 * static_cast<int>(TxtPreliminar->document()->documentMargin()) + 2 * TxtPreliminar->frameWidth() + 4;
  const QSize lista(ancho + barra + margen, lineas * medida.lineSpacing() + barra + margen);
  const QSize falta = (lista - TxtPreliminar->size()).expandedTo(QSize(0, 0));
  if (falta.isNull()) return;
  resize(ui::OpeningSize(this, size() + falta));
  // Grown, it keeps within the screen from its design place.
  if (const QScreen* pantalla = screen()) {
    const QRect zona = pantalla->availableGeometry();
    move(std::clamp(x(), zona.left(), std::max(zona.left(), zona.right() + 1 - width())),
         std::clamp(y(), zona.top(), std::max(zona.top(), zona.bottom() + 1 - height())));
  }
}

void FrmConsist::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The default pointer while the list is shown, whatever the opener had set.
  if (!cursorPuesto_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  cursorPuesto_ = true;
}

void FrmConsist::hideEvent(QHideEvent* event) {
  if (cursorPuesto_) QApplication::restoreOverrideCursor();
  cursorPuesto_ = false;
  QDialog::hideEvent(event);
}

void FrmConsist::reject() {}

void RegistraFrmConsist() {
  ui::RegisterModalWindow("FrmConsist", [] {
    FrmConsist visor;
    visor.exec();
  });
}
