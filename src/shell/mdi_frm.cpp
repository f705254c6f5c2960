#include "mdi_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <optional>

#include "frm_acercade.h"
#include "frm_consultas.h"
#include "mod_funciones_generales.h"
#include "mod_objetos.h"
#include "modal_host.h"
#include "opener.h"
#include "shared_state.h"
#include "tabla_codigos.h"
#include "vb.h"
#include "ventanas.h"

namespace {

// How long after the commit that filled the log its fold waits: past the repainting and the
// message that follow a save.
constexpr int kEsperaPliegueMs = 250;
constexpr const char* kTitulo = "917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra. Categoría e ITF - v 1.0";

// A standard image of the style at the one size the window shows (16 pixels): the style's
// standardIcon reads every size it has of each image, which costs the start of the program.
QIcon Icono(QStyle::StandardPixmap imagen) {
  return QIcon(QApplication::style()->standardPixmap(imagen));
}

using ventanas::RelojDeArena;

// Without its settings and its system folder nothing of the program can work: say so and end.
bool CarpetaDelSistemaValida(const std::string& problema) {
  if (problema.empty()) return true;
  QApplication::restoreOverrideCursor();
  ui::MsgBox(problema, ui::vbCritical, "Error al ejecutar el módulo");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  return false;
}

}  // namespace

MDIFrm::MDIFrm()
    : BarradeEstadoGVX1(new BarradeEstadoGVX(this)),
      tlbMenu(new QToolBar(this)),
      Picture2(new QWidget(this)) {
  setObjectName("MDIFrm");
  setWindowTitle(QString::fromUtf8(kTitulo));
  setWindowIcon(Icono(QStyle::SP_ComputerIcon));

  auto* declara = menuBar()->addMenu("&Declaraciones");
  declara->setObjectName("mnuDeclara");
  Item(declara, "mnuNueva", "&Nueva", &MDIFrm::mnuNueva_Click);
  Item(declara, "mnuModificar", "&Modificar", &MDIFrm::mnuModificar_Click);
  Item(declara, "mnuEliminar", "&Eliminar", &MDIFrm::mnuEliminar_Click);
  declara->addSeparator()->setObjectName("rayita1");
  Item(declara, "mnuImprimir", "&Imprimir", &MDIFrm::mnuImprimir_Click);
  declara->addSeparator()->setObjectName("rayita");
  Item(declara, "mnuSalir", "&Salir", &MDIFrm::mnuSalir_Click);

  auto* enviadas = menuBar()->addMenu("Declaraciones &Enviadas");
  enviadas->setObjectName("mnuDeclarEnv");
  Item(enviadas, "mnuRegistrar", "&Registrar número de orden", &MDIFrm::mnuRegistrar_Click);
  Item(enviadas, "mnuEliminar1", "&Eliminar", &MDIFrm::mnuEliminar1_Click);
  enviadas->addSeparator()->setObjectName("Raya1");
  Item(enviadas, "Recuperar", "&Recuperar Declaración", &MDIFrm::Recuperar_Click);
  enviadas->addSeparator()->setObjectName("Raya2");
  Item(enviadas, "mnuImprimir1", "&Imprimir", &MDIFrm::mnuImprimir1_Click);

  auto* consultas = menuBar()->addMenu("&Consultas");
  consultas->setObjectName("mnuConsultas");
  Item(consultas, "mnuDocIdent", "&Bancos", &MDIFrm::mnuDocIdent_Click);
  Item(consultas, "mnupais", "&Paises", &MDIFrm::mnupais_Click);
  Item(consultas, "mnuUIT", "&UIT", &MDIFrm::mnuUIT_Click);

  auto* ayuda = menuBar()->addMenu("&Ayuda");
  ayuda->setObjectName("mnuayuda");
  Item(ayuda, "mnuContenido", "&Contenido", &MDIFrm::MostrarHelp);
  ayuda->addSeparator()->setObjectName("rayita2");
  Item(ayuda, "mnuAcercade", "Acerca &de GVX", &MDIFrm::mnuAcercade_Click);

  // The last item of the menu bar is itself a command.
  Item(nullptr, "Verificar", "&Verificar Versión", &MDIFrm::Verificar_Click);

  // Toolbar: ten buttons; 6, 8 and 9 hold their place and do nothing.
  tlbMenu->setObjectName("tlbMenu");
  tlbMenu->setMovable(false);
  tlbMenu->setIconSize(QSize(16, 16));
  const QStyle::StandardPixmap imagenes[] = {QStyle::SP_FileIcon,           QStyle::SP_FileDialogDetailedView,
                                             QStyle::SP_TrashIcon,          QStyle::SP_FileDialogContentsView,
                                             QStyle::SP_FileDialogListView, QStyle::SP_DialogCloseButton,
                                             QStyle::SP_DialogHelpButton};
  struct Boton {
    const char* tooltip;
    int imagen;  // 1-based image of the list; 0 none
  };
  const Boton kBotones[10] = {{"Nueva", 1}, {"Modificar", 2}, {"Eliminar", 3}, {"Imprimir", 4}, {"Salir", 6},
                              {"", 0},      {"Num. Orden", 5}, {"", 0},        {"", 0},         {"Ayuda", 7}};
  for (int i = 0; i < 10; ++i) {
    QAction* a = tlbMenu->addAction(QString());
    a->setObjectName(QString("tlbMenu%1").arg(i + 1));
    if (kBotones[i].imagen) a->setIcon(Icono(imagenes[kBotones[i].imagen - 1]));
    a->setToolTip(QString::fromUtf8(kBotones[i].tooltip));
    connect(a, &QAction::triggered, this, [this, i, a] {
      ModFuncionesGenerales::ProtegeAccion(a->toolTip().toStdString(), [this, i] { tlbMenu_ButtonClick(i + 1); });
    });
    botones.push_back(a);
    if (QWidget* w = tlbMenu->widgetForAction(a)) {
      w->setMouseTracking(true);
      w->installEventFilter(this);
    }
  }
  tlbMenu->setMouseTracking(true);
  tlbMenu->installEventFilter(this);
  addToolBar(Qt::TopToolBarArea, tlbMenu);

  Picture2->setObjectName("Picture2");
  Picture2->setAutoFillBackground(true);
  QPalette gris = Picture2->palette();
  gris.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  Picture2->setPalette(gris);
  Picture2->setMouseTracking(true);
  Picture2->installEventFilter(this);
  setCentralWidget(Picture2);
  setStatusBar(BarradeEstadoGVX1);
  goBarraEstado = BarradeEstadoGVX1;
}

MDIFrm::~MDIFrm() {
  if (goBarraEstado == BarradeEstadoGVX1) goBarraEstado = nullptr;
}

QAction* MDIFrm::Item(QMenu* padre, const char* nombre, const char* caption, void (MDIFrm::*handler)()) {
  QAction* a = padre ? padre->addAction(QString::fromUtf8(caption)) : menuBar()->addAction(QString::fromUtf8(caption));
  a->setObjectName(nombre);
  // A command that fails reports why, titled with its name, and the program goes on.
  connect(a, &QAction::triggered, this, [this, handler, titulo = QString::fromUtf8(caption).remove('&').toStdString()] {
    ModFuncionesGenerales::ProtegeAccion(titulo, [this, handler] { (this->*handler)(); });
  });
  menu[nombre] = a;
  return a;
}

bool MDIFrm::Load() {
  gsFormulario = "0917";
  gsPeriodo = "2009";
  ventanas::UbicaForm(this, 0, 0, 7320, 9720);
  // The main window may be maximized: it opens so at first (ventanas::LugarDeVentanas).
  setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
  show();
  {
    RelojDeArena reloj;
    // The window paints itself before the work without a window starts. It takes no input
    // yet: no command may run before the database is open.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ModFuncionesGenerales::Arranque arranque = ModFuncionesGenerales::PreparaArranque();
    ModFuncionesGenerales::AplicaAjustes(arranque.ajustes);
    if (!CarpetaDelSistemaValida(arranque.problema)) return false;
    if (!ModFuncionesGenerales::AceptaApertura(std::move(*arranque.apertura))) return false;
    // A commit that fills the log (a save that rewrote most of a large declaration) leaves its
    // folding into the file to the event loop, once the user has what the commit stored on the
    // screen; closing the database folds what is left.
    goBaseDatos->FoldLogLater([](std::function<void()> pliegue) {
      QTimer::singleShot(kEsperaPliegueMs, qApp, std::move(pliegue));
    });
    gsArchivoAyuda = gsRutaSistema + gsFormulario + "/Dc917.hlp";
    barra_estado::ActualizaBarraEstado("", "", gsPeriodo, gsFormulario);
  }
  IniciaVersion();
  gbRecupera = false;
  // The database is open: the declaration window is built ahead on the event loop's first pass,
  // once the main window waits for the user, so that the first opening finds it built.
  QTimer::singleShot(0, this, [] { ModObjetos::PreparaDeclaracion(); });
  return true;
}

void MDIFrm::IniciaVersion() {
  gsVersion = "1.0";
  gsFechaVersion = "10/01/2009";
  try {
    if (const auto funcion = esquema::TablaCodigos(*goBaseDatos, "856").Funcion(gsFormulario)) {
      gsVersion = vb::Mid(*funcion, 1, 3);
      gsFechaVersion = vb::Mid(*funcion, 5, 10);
    }
  } catch (const jet::Error& e) {
    // The defaults stay; the user is told why.
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Versión del programa", ui::vbExclamation);
  }
}

std::string MDIFrm::DireccionVersion() const {
  std::string fecha = gsFechaVersion;
  if (auto d = vb::ParseDmy(gsFechaVersion)) fecha = vb::FormatDate(*d, "ddmmyyyy");
  std::string sitio = ModFuncionesGenerales::LeeClave("SitioWeb");
  if (sitio.empty()) sitio = "https://gvx.example";
  return sitio + "/gvx/gvxdown/zazevozadurevo/zazevozadurevo.htm?p=0917&v=" + gsVersion + "&f=" + fecha + "#p917";
}

void MDIFrm::LimpiaNombre() { BarradeEstadoGVX1->setRazonsocial(""); }

void MDIFrm::mnuNueva_Click() {
  {
    RelojDeArena reloj;
    giOpcionMenu = 0;
    LimpiaNombre();
  }
  ModObjetos::AbreDeclaracion(0, {});
}

void MDIFrm::mnuModificar_Click() {
  LimpiaNombre();
  giOpcionMenu = 1;
  ModObjetos::AbreContAbrir(1);
}

void MDIFrm::mnuEliminar_Click() {
  LimpiaNombre();
  ModObjetos::AbreContAbrir(3);
}

void MDIFrm::mnuImprimir_Click() {
  LimpiaNombre();
  ModObjetos::AbreImpresion(false);
}

void MDIFrm::mnuRegistrar_Click() {
  LimpiaNombre();
  giOpcionMenu = 1;
  ModObjetos::AbreContAbrirEnv();
}

void MDIFrm::mnuEliminar1_Click() {
  LimpiaNombre();
  giOpcionMenu = 3;
  ModObjetos::AbreContAbrirEnv();
}

void MDIFrm::Recuperar_Click() {
  giOpcionMenu = 1;
  gbRecupera = true;
  ModObjetos::AbreContAbrirEnv();
  gbRecupera = false;
}

void MDIFrm::mnuImprimir1_Click() {
  LimpiaNombre();
  ModObjetos::AbreImpresion(true);
}

void MDIFrm::AbreConsulta(std::int16_t modo) {
  giOpcionMenu = modo;
  LimpiaNombre();
  FrmConsultas consulta(this);
  consulta.exec();
}

void MDIFrm::mnuDocIdent_Click() { AbreConsulta(1); }
void MDIFrm::mnupais_Click() { AbreConsulta(2); }
void MDIFrm::mnuUIT_Click() { AbreConsulta(3); }

void MDIFrm::mnuAcercade_Click() {
  std::optional<FrmAcercade> acerca;
  {
    RelojDeArena reloj;
    acerca.emplace(this);
  }
  acerca->exec();
}

void MDIFrm::Verificar_Click() {
  const std::string direccion = DireccionVersion();
  if (!desktop::OpenUrl(direccion)) {
    ui::MsgBox("No se pudo abrir en el navegador la página de versiones " + direccion + ".", ui::vbExclamation,
               "Verificar Versión");
  }
}

void MDIFrm::MostrarHelp() {
  LimpiaNombre();
  ventanas::MuestraAyuda();
}

void MDIFrm::mnuSalir_Click() { close(); }

void MDIFrm::closeEvent(QCloseEvent* event) {
  // What the program wrote is folded into the database file before the program ends; when it
  // cannot be, the user was told and the program ends with a failure code.
  const bool cerrada = ModFuncionesGenerales::CierraBaseDatos(goBaseDatos);
  goUtil.reset();
  event->accept();
  QApplication::exit(cerrada ? 0 : 1);
}

void MDIFrm::tlbMenu_ButtonClick(int boton) {
  switch (boton) {
    case 1: mnuNueva_Click(); break;
    case 2: mnuModificar_Click(); break;
    case 3: mnuEliminar_Click(); break;
    case 4: mnuImprimir_Click(); break;
    case 5: mnuSalir_Click(); break;
    case 7: mnuRegistrar_Click(); break;
    case 10: MostrarHelp(); break;
    default: break;  // placeholders
  }
}

void MDIFrm::tlbMenu_MouseMove(int x) {
  // Over Nueva, Modificar, Eliminar, Imprimir and the placeholders 6 and 8 the name stays.
  for (int boton : {1, 2, 3, 4, 6, 8}) {
    const QWidget* w = tlbMenu->widgetForAction(botones[static_cast<std::size_t>(boton - 1)]);
    if (w && x >= w->x() && x <= w->x() + w->width()) return;
  }
  LimpiaNombre();
}

bool MDIFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    const auto* m = static_cast<QMouseEvent*>(event);
    if (watched == Picture2) {
      LimpiaNombre();
    } else if (auto* w = qobject_cast<QWidget*>(watched); w && (w == tlbMenu || w->parentWidget() == tlbMenu)) {
      tlbMenu_MouseMove(w == tlbMenu ? m->position().toPoint().x() : w->mapToParent(m->position().toPoint()).x());
    }
  }
  return QMainWindow::eventFilter(watched, event);
}
