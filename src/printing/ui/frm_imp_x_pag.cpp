/*
 * Builds the page-range dialog in code around the measured size of its notice and hands the typed
 * range to the viewer. Frame, buttons and window take their positions from the control placed
 * before them, so the order of the constructor's steps matters. A click on the first button copies
 * the box texts into a RangoPaginas, whose checks give either a message to show or a range. That
 * range is kept in rango_ and passed on with the file name in tag_.
 */
#include "frm_imp_x_pag.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <tuple>
#include <utility>
#include <variant>

#include "modal_host.h"
#include "shared_state.h"
#include "twips.h"
#include "ventanas.h"

namespace printing {
namespace {

// The run of blanks in the first line leaves room for the total, which txtTotPaginas shows on top
// of the notice.
constexpr const char* kAviso =
    "El reporte generado contiene                  páginas. \n"
    "\n"
    "Si su consulta contiene más de 10 páginas puede\n"
    "ocasionar la caida del programa debido a la saturación de \n"
    "la memoria de la computadora.\n"
    "Se recomienda imprimir en rangos no mayores a 10 páginas.\n";

// A page box of the frame with its label: Enter moves to the next control; only Backspace,
// digits, "." and blanks go in.
std::pair<ui::Label*, ui::TextBox*> CajaPagina(ui::Frame* marco, const char* etiqueta, const char* nombre,
                                               int xEtiqueta, int xCaja) {
  auto* label = new ui::Label(marco);
  label->SetCaption(etiqueta);
  ui::PlaceInTwips(label, xEtiqueta, 300, 675, 315);
  auto* caja = new ui::TextBox(marco);
  caja->setObjectName(nombre);
  ui::PlaceInTwips(caja, xCaja, 300, 615, 315);
  label->setBuddy(caja);
  caja->KeyPress = [](int& k) {
    // Enter is 13, which the filter does not accept, so after the move the key still becomes 0.
    if (k == 13) ventanas::EnterComoTab("TAB");
    RangoPaginas::FiltraTecla(k);
  };
  return {label, caja};
}

}  // namespace

FrmImpxPag::FrmImpxPag(QWidget* parent) : QDialog(parent) {
  setObjectName("frmImpxPag");
  QFont negrita = font();
  negrita.setBold(true);

  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName("Text1");
  Text1->setPlainText(QString::fromUtf8(kAviso));
  Text1->setReadOnly(true);
  Text1->setFrameShape(QFrame::NoFrame);
  Text1->setFont(negrita);
  Text1->setFocusPolicy(Qt::NoFocus);
  Text1->setBackgroundRole(QPalette::Button);
  // The notice shows whole, without a scroll bar: its lines in the bold font's metrics.
  const QFontMetrics medida(negrita);
  int anchoAviso = 0;
  for (const QString& linea : QString::fromUtf8(kAviso).split(QLatin1Char('\n')))
    anchoAviso = std::max(anchoAviso, medida.horizontalAdvance(linea));
  const int margenAviso = 2 * static_cast<int>(Text1->document()->documentMargin()) + 4;
  // Each side takes the larger of the designed size and the measured one. The text ends in a line
  // break, so blockCount is 7 for its six lines, which leaves one line height to spare.
  const QSize aviso(std::max(ui::TwipsToPixelsX(5355), anchoAviso + margenAviso),
                    std::max(ui::TwipsToPixelsY(1215), Text1->document()->blockCount() * medida.lineSpacing() + margenAviso));
  Text1->setGeometry(QRect(QPoint(ui::TwipsToPixelsX(120), ui::TwipsToPixelsY(120)), aviso));
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  // Has to be created after Text1: a later sibling stacks on top, and this box lies over the
  // notice's first line.
  txtTotPaginas = new ui::TextBox(this);
  txtTotPaginas->setObjectName("txtTotPaginas");
  txtTotPaginas->SetLocked(true);
  txtTotPaginas->setFrame(false);
  txtTotPaginas->setAlignment(Qt::AlignCenter);
  txtTotPaginas->setFont(negrita);
  txtTotPaginas->setFocusPolicy(Qt::NoFocus);
  ui::PlaceInTwips(txtTotPaginas, 2760, 120, 735, 255);

  marco = new ui::Frame(this);
  marco->SetCaption("Imprimir");
  // The frame below the notice, the buttons below the frame, each as far apart as designed.
  ui::PlaceInTwips(marco, 180, 1440, 5235, 795);
  // QRect::bottom() is y + height - 1, hence the + 1. With the notice at its designed height the
  // frame lands at about 120 + 1215 + 105 = 1440 twips, the y given above.
  marco->move(marco->x(), Text1->geometry().bottom() + 1 + ui::TwipsToPixelsY(105));
  marco->resize(Text1->width() - ui::TwipsToPixelsX(120), marco->height());
  std::tie(Label2, txtPagDesde) = CajaPagina(marco, "&Desde :", "txtPagDesde", 180, 900);
  std::tie(Label1, txtPagHasta) = CajaPagina(marco, "&Hasta :", "txtPagHasta", 1980, 2640);

  const char* textos[] = {"&Preliminar", "&Cancelar"};
  const int izquierda[] = {2750, 4100};
  for (int i = 0; i < 2; ++i) {
    cmdAccion[i] = new ui::CommandButton(this);
    cmdAccion[i]->SetCaption(textos[i]);
    cmdAccion[i]->setObjectName(QString("cmdAccion_%1").arg(i));
    ui::PlaceInTwips(cmdAccion[i], izquierda[i], 2400 - 400, 1305, 375);
    // The buttons shift right by as much as the notice outgrew 5355 twips, 0 when it did not; the
    // y from PlaceInTwips is replaced.
    cmdAccion[i]->move(cmdAccion[i]->x() + Text1->width() - ui::TwipsToPixelsX(5355),
                       marco->geometry().bottom() + 1 + ui::TwipsToPixelsY(120));
    cmdAccion[i]->Click = [this, i] { cmdAccion_Click(i); };
  }
  cmdAccion[0]->setDefault(true);
  setFixedSize(Text1->geometry().right() + 1 + ui::TwipsToPixelsX(150),
               cmdAccion[0]->geometry().bottom() + 1 + ui::TwipsToPixelsY(105));
  setTabOrder(txtPagDesde, txtPagHasta);
  setTabOrder(txtPagHasta, cmdAccion[0]);
  setTabOrder(cmdAccion[0], cmdAccion[1]);

  txtPagDesde->SetText("1");
  miembros_.Expone("Tag", &tag_);
  miembros_.ExponeCampo("txtTotPaginas", [this] { return txtTotPaginas->Text(); });
  miembros_.ExponeCampo("txtPagDesde", [this] { return txtPagDesde->Text(); });
  miembros_.ExponeCampo("txtPagHasta", [this] { return txtPagHasta->Text(); });
}

void FrmImpxPag::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  // Caption is not registered in miembros_ and txtTotPaginas only with a getter, so both are
  // written to their widgets here. A value that is not a string falls through to Asigna.
  if ((nombre == "Caption" || nombre == "txtTotPaginas") && std::holds_alternative<std::string>(valor)) {
    const QString texto = QString::fromStdString(std::get<std::string>(valor));
    if (nombre == "Caption") setWindowTitle(texto);
    else txtTotPaginas->SetText(std::get<std::string>(valor));
    return;
  }
  miembros_.Asigna(nombre, valor);
}

ModObjetos::Miembro FrmImpxPag::Lee(std::string_view nombre) const {
  if (nombre == "Caption") return windowTitle().toStdString();
  return miembros_.Lee(nombre);
}

void FrmImpxPag::cmdAccion_Click(int indice) {
  if (indice == 1) {
    reject();
    return;
  }
  RangoPaginas rango;
  rango.txtTotPaginas = txtTotPaginas->Text();
  rango.txtPagDesde = txtPagDesde->Text();
  rango.txtPagHasta = txtPagHasta->Text();
  const auto resultado = rango.Preliminar();
  // A failed check leaves rango_ as it was, so RangoElegido still gives the last range that
  // passed.
  if (const auto* fallo = std::get_if<RangoPaginas::Fallo>(&resultado)) {
    ui::MsgBox(fallo->mensaje, ui::vbCritical, windowTitle().toStdString());
    return;
  }
  rango_ = std::get<Rango>(resultado);
  // The casts to int16_t keep the values, as Preliminar refuses a last page above 32767 and a
  // first page beyond the last.
  ModObjetos::MuestraReporte(tag_, "Vprevia",
                             ModObjetos::PaginasReporte{static_cast<std::int16_t>(rango_->desde),
                                                        static_cast<std::int16_t>(rango_->hasta)});
}

}  // namespace printing
