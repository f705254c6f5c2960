/*
 * Shows the pages of a VPrevia model in a fixed-size window with two scroll bars and a toolbar.
 * Button clicks and bar moves go to the model first; Aplica then copies its places, ranges and
 * page onto the controls. The model works in twips, so Aplica converts to pixels and paintEvent
 * converts measured button positions back. Carga must run before the window is shown modally, as
 * MuestraModal does.
 */
#include "frm_v_previa.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include "renderizador.h"

namespace printing {
namespace {

constexpr const char* kTitulo = "Vista Preliminar del Impuesto a la Renta";
constexpr int kAnchoSalir = 1000;  // twips: the page indicator stands 1000 after its left

// With no range, the whole document is printed. When no sink could be opened, the result of the
// opening is passed on; otherwise destino keeps the sink alive until printing ends.
print::Result ImprimeEnDestino(const Documento& documento, const std::string& archivo) {
  print::Opened destino = AbreDestino(archivo);
  if (!destino.sink) return destino.result;
  return Imprime(documento, std::nullopt, *destino.sink);
}

}  // namespace

FrmVPrevia::FrmVPrevia(QWidget* parent, Ejecuta ejecuta, VPrevia::Imprime imprime)
    : QDialog(parent),
      modelo_(imprime ? std::move(imprime) : VPrevia::Imprime(ImprimeEnDestino)),
      ejecuta_(ejecuta ? std::move(ejecuta) : Ejecuta([](QDialog& d) { d.exec(); })) {
  setObjectName("frmVPrevia");
  setWindowTitle(QString::fromUtf8(kTitulo));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  picFondo = new QWidget(this);
  picFondo->setObjectName("picFondo");
  picFondo->setAutoFillBackground(true);
  QPalette gris = picFondo->palette();
  gris.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  picFondo->setPalette(gris);
  picPrevia = new PaginaVista(picFondo);
  hsbPrevia = new QScrollBar(Qt::Horizontal, this);
  hsbPrevia->setObjectName("hsbPrevia");
  vsbPic = new QScrollBar(Qt::Vertical, this);
  vsbPic->setObjectName("vsbPic");
  for (QScrollBar* b : {hsbPrevia, vsbPic}) b->setFocusPolicy(Qt::NoFocus);
  tlbPrevia = new QWidget(this);
  tlbPrevia->setObjectName("tlbPrevia");
  espaciador = new QWidget(tlbPrevia);
  const char* textos[] = {"Pag Anterior", "Pag Sgt", "Imprimir", "Salir"};
  for (std::size_t i = 0; i < botones.size(); ++i) {
    botones[i] = new QPushButton(QString::fromUtf8(textos[i]), tlbPrevia);
    // Stops Enter from pressing the focused button, which a QDialog would otherwise allow.
    botones[i]->setAutoDefault(false);
    // The toolbar counts the spacer as button 1, so the array positions 0 to 3 become the model's
    // buttons 2 to 5.
    const int indice = static_cast<int>(i) + 2;
    connect(botones[i], &QPushButton::clicked, this, [this, indice] { Boton(indice); });
  }
  txtPag = new QLineEdit(tlbPrevia);
  txtPag->setObjectName("txtPag");
  txtPag->setReadOnly(true);
  txtPag->setFrame(false);
  txtPag->setFocusPolicy(Qt::NoFocus);
  txtPag->setToolTip(QString::fromUtf8("Número de Paginas"));
  connect(hsbPrevia, &QScrollBar::valueChanged, this, [this](int v) {
    // Aplica sets range and value, which fires this signal too; without the test the model would
    // take the window's own update for a move by the user and Aplica would call itself again.
    if (aplicando_) return;
    modelo_.CambiaH(v);
    Aplica();
  });
  connect(vsbPic, &QScrollBar::valueChanged, this, [this](int v) {
    if (aplicando_) return;
    modelo_.CambiaV(v);
    Aplica();
  });
  // The exposed names point at the model's own fields, so there is no second copy to keep in step.
  miembros_.Expone("sRuc", &modelo_.sRuc);
  miembros_.Expone("sPeriodo", &modelo_.sPeriodo);
  miembros_.Expone("sFormulario", &modelo_.sFormulario);
  miembros_.Expone("bHistorico", &modelo_.bHistorico);
  miembros_.Expone("sCorrel", &modelo_.sCorrel);
  miembros_.Expone("sNOrdenR", &modelo_.sNOrdenR);
  miembros_.Expone("sCodReporte", &modelo_.sCodReporte);
  miembros_.Expone("bAnexo", &modelo_.bAnexo);
  miembros_.Expone("iOpcion", &modelo_.iOpcion);
  const QSize tamano = PaginaVista::EnPixeles(QSizeF(modelo_.ventana.width, modelo_.ventana.height), logicalDpiX());
  setFixedSize(tamano);
}

void FrmVPrevia::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) { miembros_.Asigna(nombre, valor); }
ModObjetos::Miembro FrmVPrevia::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

void FrmVPrevia::Carga() {
  move(modelo_.ventana.left, modelo_.ventana.top);
  // The model is loaded first, then laid out for its window size, and only then copied to the
  // controls.
  modelo_.Form_Load();
  modelo_.Redimensiona(modelo_.ventana.width, modelo_.ventana.height);
  Aplica();
}

void FrmVPrevia::MuestraModal() {
  Carga();
  botones[0]->setFocus();
  ejecuta_(*this);
}

void FrmVPrevia::Boton(int indice) {
  const bool cierra = modelo_.Boton(indice);
  // The controls are refreshed even when the button closes the window, so they match the model
  // before accept ends the modal run.
  Aplica();
  if (cierra) accept();
}

// The model's places and ranges onto the controls.
void FrmVPrevia::Aplica() {
  // Set for the whole update, so the bars' signals are ignored until the last control is in place.
  aplicando_ = true;
  const double dpi = logicalDpiX();
  const auto pone = [dpi](QWidget* w, const VPrevia::Lugar& l) {
    const QSize esquina = PaginaVista::EnPixeles(QSizeF(l.left, l.top), dpi);
    w->setGeometry(QRect(QPoint(esquina.width(), esquina.height()),
                         PaginaVista::EnPixeles(QSizeF(l.width, l.height), dpi)));
  };
  const VPrevia& m = modelo_;
  pone(picFondo, m.picFondo);
  picPrevia->Muestra(m.Mostrada(), QSizeF(m.picPrevia.width, m.picPrevia.height));
  // The page moves to negative positions as it scrolls. The distance is converted without its
  // sign, which is put back below: -1440 twips at 96 dpi become -96 pixels.
  const QSize origen = PaginaVista::EnPixeles(QSizeF(std::abs(m.picPrevia.left), std::abs(m.picPrevia.top)), dpi);
  picPrevia->move(m.picPrevia.left < 0 ? -origen.width() : origen.width(),
                  m.picPrevia.top < 0 ? -origen.height() : origen.height());
  pone(hsbPrevia, m.hsbPrevia.lugar);
  pone(vsbPic, m.vsbPic.lugar);
  for (auto [barra, datos] : {std::pair{hsbPrevia, &m.hsbPrevia}, std::pair{vsbPic, &m.vsbPic}}) {
    // The range goes before the value, because a scroll bar clamps a new value to the range it has
    // at that moment.
    barra->setRange(datos->min, datos->max);
    barra->setSingleStep(datos->smallChange);
    barra->setPageStep(datos->largeChange);
    barra->setValue(datos->value);
  }
  // A copy, so that placing the toolbar at the window's bottom edge leaves the model's own place
  // unchanged.
  VPrevia::Lugar barra = m.tlbPrevia;
  barra.top = m.ventana.height - barra.height;
  pone(tlbPrevia, barra);
  // Running left edge in twips: it starts after the spacer and grows by each button's width.
  int x = m.anchoEspaciador;
  pone(espaciador, {0, 0, std::max(0, x), barra.height});
  // Each button as wide as its caption needs; "Salir" leaves the page indicator its place.
  for (QPushButton* b : botones) {
    // The size hint is in pixels and goes back to twips, rounded: 80 pixels at 96 dpi are 80 *
    // 1440 / 96 = 1200.
    const int ancho = b == botones.back()
                          ? kAnchoSalir
                          : static_cast<int>(b->sizeHint().width() * print::kTwipsPerInch / dpi + 0.5);
    pone(b, {x, 0, ancho, barra.height});
    x += ancho;
  }
  pone(txtPag, {m.txtPagLugar.left, 0, m.txtPagLugar.width, barra.height});
  txtPag->setText(QString::fromStdString(m.txtPag));
  aplicando_ = false;
}

// The model needs the real height of the buttons and the left edge of "Salir" to place the spacer
// and the page indicator. Aplica runs only if one of these places changed; calling it on each
// paint could move controls and ask for new paints without end.
void FrmVPrevia::paintEvent(QPaintEvent* e) {
  const double dpi = logicalDpiX();
  const int alto = static_cast<int>(botones[0]->height() * print::kTwipsPerInch / dpi + 0.5);
  const int izquierda = static_cast<int>(botones[3]->x() * print::kTwipsPerInch / dpi + 0.5);
  const int antes = modelo_.anchoEspaciador;
  const int txtAntes = modelo_.txtPagLugar.left;
  modelo_.Pinta(alto, izquierda);
  if (modelo_.anchoEspaciador != antes || modelo_.txtPagLugar.left != txtAntes) Aplica();
  QDialog::paintEvent(e);
}

void FrmVPrevia::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // The layout uses the model's window size in twips, not the pixel size of the event.
  modelo_.Redimensiona(modelo_.ventana.width, modelo_.ventana.height);
  Aplica();
}

}  // namespace printing
