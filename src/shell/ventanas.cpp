#include "ventanas.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "combo_box.h"
#include "modal_host.h"
#include "opener.h"
#include "profile.h"
#include "scroll_to_fit.h"
#include "shared_state.h"
#include "send_tab.h"
#include "twips.h"

namespace ventanas {

int AnchoPromedioLetra(QWidget* ventana) {
  static constexpr char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static constexpr int kCuantas = 52;
  const QFontMetrics medida(QFontDatabase::systemFont(QFontDatabase::GeneralFont), ventana);
  return medida.horizontalAdvance(QString::fromLatin1(kLetras)) / kCuantas;
}

void UbicaForm(QWidget* ventana, int left, int top, int height, int width) {
  ventana->setWindowState(ventana->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  ventana->move(ui::TwipsToPixelsX(left), ui::TwipsToPixelsY(top));
  const QSize borde = ventana->frameGeometry().size() - ventana->size();
  ventana->resize(ui::OpeningSize(ventana, ui::SizeInTwips(width, height) - borde));
}

void AnchoListaCombo(QWidget* ventana, ui::ComboBox& combo, int caracteres) {
  AnchoListaCombo(ventanas::AnchoPromedioLetra(ventana), combo, caracteres);
}

void AnchoListaCombo(int anchoLetra, ui::ComboBox& combo, int caracteres) {
  combo.SetDroppedWidth(anchoLetra * (caracteres - 2));
}

void CentraForm(QWidget* ventana) {
  QWidget* duenio = ventana->parentWidget();
  if (duenio != nullptr) ventanas::CentraEnMDI(duenio->window(), ventana);
}

void CentraEnMDI(QWidget* principal, QWidget* ventana) {
  const QSize grande = principal->frameGeometry().size();
  const QSize chica = ventana->frameGeometry().size();
  const int izquierda = static_cast<int>(
      std::floor((ui::PixelsToTwipsX(grande.width()) - ui::PixelsToTwipsX(chica.width())) / 2.0));
  const int arriba =
      static_cast<int>(std::lround((ui::PixelsToTwipsY(grande.height()) - ui::PixelsToTwipsY(chica.height())) / 2.0));
  // The corner of the main window in the coordinates `move` takes for this window.
  const QPoint esquinaGlobal =
      principal->isWindow() ? principal->frameGeometry().topLeft() : principal->mapToGlobal(QPoint(0, 0));
  QWidget* padre = ventana->isWindow() ? nullptr : ventana->parentWidget();
  const QPoint esquina = padre != nullptr ? padre->mapFromGlobal(esquinaGlobal) : esquinaGlobal;
  ventana->move(esquina + QPoint(ui::TwipsToPixelsX(izquierda), ui::TwipsToPixelsY(arriba)));
}

void MuestraAyuda() {
  if (!desktop::OpenHelpFile(gsArchivoAyuda))
    ui::MsgBox("No se encuentra el archivo de ayuda " + gsArchivoAyuda + ".", ui::vbExclamation, "Ayuda");
}

void EnterComoTab(std::string_view tecla) {
  if (tecla == "TAB") ui::SendTab();
}

namespace {

QRect Disponible(const QWidget* ventana) {
  const QRect marco = ventana->frameGeometry();
  const QScreen* pantalla = QGuiApplication::screenAt(marco.center());
  if (pantalla == nullptr) pantalla = ventana->screen();
  if (pantalla == nullptr) pantalla = QGuiApplication::primaryScreen();
  return pantalla != nullptr ? pantalla->availableGeometry() : QRect();
}

// The windows whose place is kept: top-level windows and dialogs with a name; message boxes
// open where their owner is, as each question is new.
bool SeRecuerda(const QObject* objeto) {
  const auto* w = qobject_cast<const QWidget*>(objeto);
  if (w == nullptr || !w->isWindow() || w->objectName().isEmpty() || qobject_cast<const QMessageBox*>(w)) return false;
  const Qt::WindowType tipo = w->windowType();
  return tipo == Qt::Window || tipo == Qt::Dialog;
}

QString Clave(const QWidget* ventana) { return QStringLiteral("ventanas/") + ventana->objectName(); }

// Set on a window from its showing until its frame is known.
constexpr const char* kSinMarco = "dc917SinMarco";

// The window's frame, once the window system knows it: a frame that holds the window. Until a
// window manager has framed a window, what the toolkit reports may not hold it (a point at the
// screen's corner); the window alone stands for its frame then.
QRect Marco(const QWidget* ventana) {
  const QRect marco = ventana->frameGeometry();
  return marco.contains(ventana->geometry()) ? marco : ventana->geometry();
}

// The width in pixels, frame and all, that the window needs for a window manager's title bar
// to show its whole title: the title in the window's font in bold (the face managers draw
// titles in, about the desktop's size), and room beside it for the manager's icon and three
// buttons, each about as wide as the bar is high. 0 for a window without a title.
int AnchoDelTitulo(const QWidget* ventana) {
  QString titulo = ventana->windowTitle();
  titulo.remove(QStringLiteral("[*]"));
  if (titulo.isEmpty()) return 0;
  QFont letra = ventana->font();
  letra.setBold(true);
  const QFontMetrics medida(letra);
  return medida.horizontalAdvance(titulo) + 4 * (medida.height() + 6);
}

// The width, without its frame, that the window needs for its whole title, within the screen.
int AnchoParaSuTitulo(const QWidget* ventana) {
  const int borde = Marco(ventana).width() - ventana->width();
  const QRect area = Disponible(ventana);
  const int necesita = AnchoDelTitulo(ventana) - borde;
  return area.isEmpty() ? necesita : std::min(necesita, area.width() - borde);
}

// A window narrower than its title bar needs is widened to it, within the screen: a window
// manager cuts a title wider than its bar. A window of fixed size keeps a fixed size.
void AnchoParaElTitulo(QWidget* ventana) {
  const int necesita = AnchoParaSuTitulo(ventana);
  if (ventana->width() >= necesita) return;
  if (ventana->minimumWidth() == ventana->maximumWidth()) ventana->setMinimumWidth(necesita);
  if (ventana->maximumWidth() < necesita) ventana->setMaximumWidth(necesita);
  ventana->resize(necesita, ventana->height());
}

// Set on a message box once its layout holds the width of its title.
constexpr const char* kConTitulo = "dc917ConTitulo";
// Set on a window once it was widened for a vertical scroll bar.
constexpr const char* kConBarra = "dc917ConBarra";

}  // namespace

void AjustaAPantalla(QWidget* ventana) {
  if (ventana->isMaximized() || ventana->isFullScreen()) return;
  const QRect area = Disponible(ventana);
  if (area.isEmpty()) return;
  const QSize borde = Marco(ventana).size() - ventana->size();
  const QSize cabe = (area.size() - borde).expandedTo(QSize(1, 1));
  if (ventana->width() > cabe.width() || ventana->height() > cabe.height()) {
    QSize tamano = ventana->size();
    // Made shorter than it asks, its content scrolls: the vertical scroll bar is given its room
    // beside the content (once), so that no horizontal bar is needed for the width it takes.
    if (tamano.height() > cabe.height() && !ventana->property(kConBarra).toBool()) {
      ventana->setProperty(kConBarra, true);
      const int barra = ventana->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ventana);
      tamano.rwidth() += barra;
      if (ventana->minimumWidth() == ventana->maximumWidth()) ventana->setFixedWidth(tamano.width());
      else if (ventana->maximumWidth() < tamano.width()) ventana->setMaximumWidth(tamano.width());
    }
    ventana->setMinimumSize(ventana->minimumSize().boundedTo(cabe));
    ventana->resize(tamano.boundedTo(cabe));
  }
  const QRect antes = Marco(ventana);
  QRect marco = antes;
  if (marco.right() > area.right()) marco.moveRight(area.right());
  if (marco.bottom() > area.bottom()) marco.moveBottom(area.bottom());
  if (marco.left() < area.left()) marco.moveLeft(area.left());
  if (marco.top() < area.top()) marco.moveTop(area.top());
  // `move` places a window's frame.
  if (marco.topLeft() != antes.topLeft()) ventana->move(ventana->frameGeometry().topLeft() + marco.topLeft() - antes.topLeft());
}

namespace {

// The size the window's layout asks for.
QSize LoQuePide(const QWidget* ventana) { return ventana->sizeHint().expandedTo(ventana->minimumSizeHint()); }

// The window made as large as its layout asks, where it is smaller, in the directions given,
// within the screen; then brought within the screen as every window is. Taller than the screen
// holds, it is left to AjustaAPantalla to bound, which gives the vertical scroll bar its room
// beside the content.
void CreceHastaLoQuePide(QWidget* ventana, Qt::Orientations crece = Qt::Horizontal | Qt::Vertical) {
  QSize pide = LoQuePide(ventana);
  if (!pide.isValid()) return;
  if (!(crece & Qt::Horizontal)) pide.setWidth(0);
  if (!(crece & Qt::Vertical)) pide.setHeight(0);
  QSize tamano = ventana->size().expandedTo(pide).boundedTo(ventana->maximumSize());
  if (tamano == ventana->size()) return;
  const QRect area = Disponible(ventana);
  if (!area.isEmpty()) {
    const QSize cabe = (area.size() - (Marco(ventana).size() - ventana->size())).expandedTo(QSize(1, 1));
    if (tamano.height() <= cabe.height()) tamano = tamano.boundedTo(cabe.expandedTo(ventana->size()));
  }
  ventana->resize(tamano);
  AjustaAPantalla(ventana);
}

// Whether the window holds its content in an area that scrolls only where the screen lacks
// room: the window is meant to show all of that content.
bool MuestraTodo(const QWidget* ventana) {
  if (ventana->layout() == nullptr) return false;
  const auto areas = ventana->findChildren<QScrollArea*>();
  return std::ranges::any_of(areas, [](QScrollArea* a) { return dynamic_cast<ui::ScrollToFit*>(a) != nullptr; });
}

// Where the size such a window's content asked for, when the window was hidden, is kept.
QString ClaveDelContenido(const QWidget* ventana) { return QStringLiteral("contenido/") + ventana->objectName(); }

}  // namespace

void CreceASuContenido(QWidget* parte) {
  QWidget* ventana = parte->window();
  if (!ventana->isVisible() || ventana->isMaximized() || ventana->isFullScreen() || ventana->layout() == nullptr) return;
  // What each layout between the part and the window asks for is measured again now, not when
  // the layouts next take their turn in the event loop.
  for (QWidget* w = parte; w != ventana; w = w->parentWidget()) w->updateGeometry();
  CreceHastaLoQuePide(ventana);
}

LugarDeVentanas::LugarDeVentanas(std::filesystem::path archivo, QString principal, QStringList llenan)
    : archivo_(std::move(archivo)), principal_(std::move(principal)), llenan_(std::move(llenan)) {
  QApplication::instance()->installEventFilter(this);
}

LugarDeVentanas::~LugarDeVentanas() { QApplication::instance()->removeEventFilter(this); }

std::filesystem::path LugarDeVentanas::ArchivoDelUsuario() {
  return profile::SettingsFilePath().parent_path() / "dc917-ventanas.ini";
}

std::unique_ptr<LugarDeVentanas> LugarDeVentanas::DelPrograma() {
  return std::make_unique<LugarDeVentanas>(ArchivoDelUsuario(), QStringLiteral("MDIFrm"),
                                           QStringList{QStringLiteral("Frm911")});
}

namespace {

void AnchoDeMensaje(QMessageBox* mensaje) {
  auto* rejilla = qobject_cast<QGridLayout*>(mensaje->layout());
  if (rejilla == nullptr || mensaje->property(kConTitulo).toBool()) return;
  const int necesita = AnchoParaSuTitulo(mensaje);
  if (mensaje->width() >= necesita) return;
  mensaje->setProperty(kConTitulo, true);
  const QMargins m = rejilla->contentsMargins();
  rejilla->addItem(new QSpacerItem(necesita - m.left() - m.right(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                   rejilla->rowCount(), 0, 1, rejilla->columnCount());
  const int antes = mensaje->width();
  QEvent nueva(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(mensaje, &nueva);
  mensaje->move(mensaje->pos() - QPoint((mensaje->width() - antes) / 2, 0));
  AjustaAPantalla(mensaje);
}

}  // namespace

bool LugarDeVentanas::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  if ((tipo == QEvent::Show || tipo == QEvent::Hide) && !evento->spontaneous() && SeRecuerda(objeto)) {
    auto* ventana = static_cast<QWidget*>(objeto);
    if (tipo == QEvent::Show) {
      Restaura(ventana);
      ventana->setProperty(kSinMarco, true);
    } else {
      Guarda(ventana);
    }
  }
  // A window manager draws its frame only once the window shows: each time the window moves or
  // changes size with its frame known, it is brought within the screen again, frame and all,
  // until the manager shows it there (the manager's answer to a move is itself a move).
  if ((tipo == QEvent::Move || tipo == QEvent::Resize) && evento->spontaneous() && SeRecuerda(objeto)) {
    auto* ventana = static_cast<QWidget*>(objeto);
    if (ventana->property(kSinMarco).toBool() && Marco(ventana) != ventana->geometry()) {
      const QRect area = Disponible(ventana);
      if (area.isEmpty() || area.contains(Marco(ventana))) ventana->setProperty(kSinMarco, false);
      else AjustaAPantalla(ventana);
    }
  }
  // A message box sizes itself to its text as it shows, and again on each new layout; once it
  // has, as its window is about to show on the screen, its layout is given a row as wide as its
  // title needs and it sizes itself again, about its centre.
  if (tipo == QEvent::Show && objeto->isWindowType()) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->windowHandle() != objeto) continue;
      if (auto* mensaje = qobject_cast<QMessageBox*>(w)) AnchoDeMensaje(mensaje);
      break;
    }
  }
  return QObject::eventFilter(objeto, evento);
}

void LugarDeVentanas::Restaura(QWidget* ventana) {
  const QSettings ajustes(QString::fromStdString(archivo_.string()), QSettings::IniFormat);
  const QByteArray guardado = ajustes.value(Clave(ventana)).toByteArray();
  if (!guardado.isEmpty() && ventana->restoreGeometry(guardado)) {
    AnchoParaElTitulo(ventana);
    // A window meant to show all its content that showed all of it when it was left (in each
    // direction) shows all of it again, where it was left: its content may ask for more now
    // (another layout of the window, a taller panel). Made smaller than its content by the
    // user, it keeps that size. Left by an earlier version, nothing tells how much its content
    // asked then: it shows all of it.
    if (!ventana->isMaximized() && !ventana->isFullScreen() && MuestraTodo(ventana)) {
      const QSize pedia = ajustes.value(ClaveDelContenido(ventana), QSize(0, 0)).toSize();
      Qt::Orientations crece;
      if (ventana->width() >= pedia.width()) crece |= Qt::Horizontal;
      if (ventana->height() >= pedia.height()) crece |= Qt::Vertical;
      if (crece) CreceHastaLoQuePide(ventana, crece);
    }
    AjustaAPantalla(ventana);
    return;
  }
  if (ventana->objectName() == principal_) {
    const QRect area = Disponible(ventana);
    if (!area.isEmpty()) {
      ventana->resize(area.size() - (ventana->frameGeometry().size() - ventana->size()));
      ventana->move(area.topLeft());
    }
    ventana->setWindowState(ventana->windowState() | Qt::WindowMaximized);
    return;
  }
  // A window with a layout that was given no size opens at the size its content asks for (Qt
  // would stop it at two thirds of the screen), within the screen.
  if (!ventana->testAttribute(Qt::WA_Resized) && ventana->layout() != nullptr)
    ventana->resize(ventana->sizeHint().expandedTo(ventana->minimumSizeHint()));
  if (llenan_.contains(ventana->objectName())) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* principal = qobject_cast<QMainWindow*>(w);
      if (principal == nullptr || principal->objectName() != principal_ || !principal->isVisible()) continue;
      QWidget* trabajo = principal->centralWidget() != nullptr ? principal->centralWidget() : principal;
      const QSize borde = ventana->frameGeometry().size() - ventana->size();
      const QPoint esquina = trabajo->mapToGlobal(QPoint(0, 0));
      ventana->setMinimumSize(ventana->minimumSize().boundedTo(trabajo->size() - borde));
      ventana->resize(trabajo->size() - borde);
      ventana->move(esquina);
      break;
    }
  }
  AnchoParaElTitulo(ventana);
  AjustaAPantalla(ventana);
}

void LugarDeVentanas::Guarda(QWidget* ventana) {
  std::error_code error;
  std::filesystem::create_directories(archivo_.parent_path(), error);
  {
    QSettings ajustes(QString::fromStdString(archivo_.string()), QSettings::IniFormat);
    ajustes.setValue(Clave(ventana), ventana->saveGeometry());
    if (MuestraTodo(ventana)) ajustes.setValue(ClaveDelContenido(ventana), LoQuePide(ventana));
  }
  // The user's own file, as every file the program makes: its owner's only.
  std::filesystem::permissions(archivo_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, error);
}

RelojDeArena::RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
RelojDeArena::~RelojDeArena() { QApplication::restoreOverrideCursor(); }

}  // namespace ventanas
