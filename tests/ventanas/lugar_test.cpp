// Where windows come back: the size, place and maximized state the user left, after a restart
// of the program (a new keeper reading the same file), always within the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <string>

#include <sys/stat.h>

#include <fstream>

#include "first_write.h"
#include "scroll_to_fit.h"
#include "ventanas.h"

namespace {

class LugarTest : public ::testing::Test {
 protected:
  std::filesystem::path Archivo() const { return std::filesystem::path(carpeta_.path().toStdString()) / "ventanas.ini"; }
  std::unique_ptr<ventanas::LugarDeVentanas> Arranca() const {
    return std::make_unique<ventanas::LugarDeVentanas>(Archivo(), QStringLiteral("Principal"),
                                                       QStringList{QStringLiteral("Llena")});
  }
  static QRect Pantalla() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  static std::unique_ptr<QDialog> Dialogo(const char* nombre, QSize tamano) {
    auto d = std::make_unique<QDialog>();
    d->setObjectName(nombre);
    d->resize(tamano);
    return d;
  }
  QTemporaryDir carpeta_;
};

TEST_F(LugarTest, AWindowMovedResizedOrMaximizedComesBackSoAfterARestart) {
  const QRect dejada(Pantalla().topLeft() + QPoint(37, 41), QSize(333, 222));
  {
    const auto keeper = Arranca();
    auto movida = Dialogo("Movida", {200, 100});
    movida->show();
    movida->setGeometry(dejada);
    movida->hide();
    auto grande = Dialogo("Grande", {200, 100});
    grande->show();
    grande->setWindowState(Qt::WindowMaximized);
    grande->hide();
  }
  ASSERT_TRUE(std::filesystem::exists(Archivo()));
  const auto keeper = Arranca();
  auto movida = Dialogo("Movida", {200, 100});
  movida->move(5, 5);
  movida->show();
  EXPECT_EQ(movida->geometry(), dejada);
  auto grande = Dialogo("Grande", {200, 100});
  grande->show();
  EXPECT_TRUE(grande->isMaximized());
  // A window of another name keeps the place it gives itself.
  auto otra = Dialogo("Otra", {210, 110});
  otra->move(Pantalla().topLeft() + QPoint(10, 20));
  otra->show();
  EXPECT_EQ(otra->frameGeometry().topLeft(), Pantalla().topLeft() + QPoint(10, 20));
  EXPECT_EQ(otra->size(), QSize(210, 110));
}

// The places file is the user's own, whatever the umask: made its owner's only, and one an
// earlier run left open to others made so when it is written again.
TEST_F(LugarTest, ThePlacesFileIsItsOwnersOnly) {
  const mode_t umask = ::umask(0);
  for (const bool existia : {false, true}) {
    SCOPED_TRACE(existia ? "an earlier file" : "a new file");
    std::filesystem::remove(Archivo());
    if (existia) {
      std::ofstream(Archivo()) << "[General]\n";
      std::filesystem::permissions(Archivo(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
    }
    const auto keeper = Arranca();
    auto d = Dialogo("Movida", {200, 100});
    d->show();
    d->hide();
    ASSERT_TRUE(std::filesystem::exists(Archivo()));
    EXPECT_EQ(testutils::Permissions(Archivo()), 0600);
  }
  ::umask(umask);
}

TEST_F(LugarTest, AWindowOpensWithinTheScreenWhateverItsDesignOrWhatWasSaved) {
  const QRect area = Pantalla();
  {
    // Saved on a larger screen, far to the right and below.
    const auto keeper = Arranca();
    auto d = Dialogo("Lejos", {300, 200});
    d->show();
    d->setGeometry(area.right() + 500, area.bottom() + 400, 300, 200);
    d->hide();
  }
  const auto keeper = Arranca();
  auto lejos = Dialogo("Lejos", {10, 10});
  lejos->show();
  EXPECT_TRUE(area.contains(lejos->frameGeometry())) << lejos->frameGeometry().x() << "," << lejos->frameGeometry().y();
  EXPECT_EQ(lejos->size(), QSize(300, 200));
  // Designed taller and wider than the screen and placed below its top.
  auto alta = Dialogo("Alta", {area.width() + 90, area.height() + 60});
  alta->setMinimumSize(area.width() + 90, area.height() + 60);
  alta->move(area.topLeft() + QPoint(0, 20));
  alta->show();
  EXPECT_TRUE(area.contains(alta->frameGeometry()));
  EXPECT_EQ(alta->frameGeometry().size(), area.size());

  // Content taller than the screen in a scroll area: the window opens as high as the screen,
  // the content scrolls up and down, and the scroll bar's width is added, so that nothing
  // scrolls sideways.
  auto larga = Dialogo("Larga", {10, 10});
  auto* contenido = new QWidget;
  auto* alto = new QWidget;
  alto->setFixedSize(400, area.height() + 200);
  (new QVBoxLayout(contenido))->addWidget(alto);
  auto* desplazable = new ui::ScrollToFit(contenido);
  (new QVBoxLayout(larga.get()))->addWidget(desplazable);
  larga->resize(larga->sizeHint());
  larga->show();
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(larga->frameGeometry()));
  EXPECT_TRUE(desplazable->verticalScrollBar()->isVisible());
  EXPECT_FALSE(desplazable->horizontalScrollBar()->isVisible())
      << larga->width() << " wide, the content " << contenido->width() << " in " << desplazable->viewport()->width();
}

// A window as the entry windows are: its content (a block `contenido` large and, below it, a
// panel `altoPanel` high, hidden) in a ScrollToFit, a button below.
struct Entrada {
  std::unique_ptr<QDialog> ventana;
  ui::ScrollToFit* area = nullptr;
  QWidget* panel = nullptr;
};
Entrada ConContenido(const char* nombre, QSize contenido, int altoPanel = 10) {
  Entrada e{std::make_unique<QDialog>()};
  e.ventana->setObjectName(nombre);
  auto* marco = new QWidget;
  auto* capa = new QVBoxLayout(marco);
  auto* bloque = new QWidget;
  bloque->setFixedSize(contenido);
  capa->addWidget(bloque);
  e.panel = new QWidget;
  e.panel->setFixedSize(contenido.width(), altoPanel);
  e.panel->hide();
  capa->addWidget(e.panel);
  auto* raiz = new QVBoxLayout(e.ventana.get());
  e.area = new ui::ScrollToFit(marco);
  raiz->addWidget(e.area, 1);
  raiz->addWidget(new QPushButton(QStringLiteral("&Salir")));
  return e;
}

// A window that shows all its content, left showing all of it and opened again with a larger
// content (another layout of the same window), comes back as large as the content now asks,
// where it was left or moved in only as far as the screen needs; in a direction the user made
// it smaller than its content, it keeps the size it was left at; left larger, as it was left. A
// window of any other content comes back as it was left. Left by an earlier version (no size of
// its content kept), it comes back as large as its content asks.
TEST_F(LugarTest, AWindowThatShowedAllItsContentComesBackNoSmallerThanItAsksWhereItWasLeft) {
  const QRect area = Pantalla();
  const QSize corto(300, 200), largo(360, 260);
  enum Vuelve { kComoSeDejo, kCrece, kCreceSoloAlto };
  struct Caso {
    const char* nombre;
    bool todo;        // its content in a ScrollToFit
    QPoint dejada;    // where it was left, from the screen's corner (none: at its bottom right)
    QSize crece;      // left this much larger than its content asked then (negative: smaller)
    Vuelve vuelve;
    bool anterior = false;  // the file left without the size its content asked
  };
  const Caso casos[] = {
      {"Justa", true, {30, 40}, {0, 0}, kCrece},
      {"Esquina", true, {-1, -1}, {0, 0}, kCrece},
      {"Grande", true, {30, 40}, {100, 100}, kComoSeDejo},
      {"Achicada", true, {30, 40}, {-80, -60}, kComoSeDejo},
      {"Angosta", true, {30, 40}, {-80, 0}, kCreceSoloAlto},
      {"Anterior", true, {30, 40}, {-80, -60}, kCrece, true},
      {"Lista", false, {30, 40}, {-80, -60}, kComoSeDejo},
  };
  const auto abre = [](const Caso& c, QSize contenido) {
    if (c.todo) return ConContenido(c.nombre, contenido).ventana;
    auto d = std::make_unique<QDialog>();
    d->setObjectName(c.nombre);
    (new QVBoxLayout(d.get()))->addWidget(new QPlainTextEdit);
    return d;
  };
  std::map<std::string, QSize> dejadas;
  {
    const auto keeper = Arranca();
    for (const Caso& c : casos) {
      auto d = abre(c, corto);
      d->show();
      QApplication::processEvents();
      const QSize tamano = d->sizeHint().expandedTo(d->minimumSizeHint()) + c.crece;
      ASSERT_TRUE(tamano.expandedTo(d->minimumSize()) == tamano) << c.nombre;
      const QPoint dejada = c.dejada.x() >= 0 ? area.topLeft() + c.dejada
                                              : area.bottomRight() - QPoint(tamano.width(), tamano.height()) + QPoint(1, 1);
      d->setGeometry(QRect(dejada, tamano));
      dejadas[c.nombre] = d->size();
      d->hide();
    }
  }
  {
    QSettings ajustes(QString::fromStdString(Archivo().string()), QSettings::IniFormat);
    for (const Caso& c : casos) {
      if (c.anterior) ajustes.remove(QStringLiteral("contenido/") + c.nombre);
    }
  }
  const auto keeper = Arranca();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto d = abre(c, largo);
    d->show();
    QApplication::processEvents();
    const QSize dejado = dejadas[c.nombre], pide = d->sizeHint().expandedTo(d->minimumSizeHint());
    ASSERT_TRUE(c.vuelve == kComoSeDejo || dejado.height() < pide.height()) << "left shorter than it now asks";
    const QSize esperado = c.vuelve == kCrece          ? dejado.expandedTo(pide)
                           : c.vuelve == kCreceSoloAlto ? QSize(dejado.width(), pide.height())
                                                        : dejado;
    EXPECT_EQ(d->size(), esperado);
    EXPECT_TRUE(area.contains(d->frameGeometry()));
    if (c.dejada.x() >= 0) {
      EXPECT_EQ(d->geometry().topLeft(), area.topLeft() + c.dejada);
    } else {
      EXPECT_EQ(d->frameGeometry().bottomRight(), area.bottomRight()) << "moved in no further than needed";
    }
  }
}

// A part of a shown window shown (a taller panel): the window grows to show all its content,
// moved up only as far as the screen needs; taller than the screen, it is as high as the screen
// and its content scrolls up and down only; made larger by the user, it stays as it is.
TEST_F(LugarTest, APartShownGrowsItsWindowWithinTheScreen) {
  const QRect area = Pantalla();
  struct Caso {
    const char* nombre;
    int altoPanel;
    QSize crece;  // made this much larger than it asks before the panel shows
  };
  const Caso casos[] = {
      {"dos renglones", 60, {}},
      {"mas alto que la pantalla", area.height() + 100, {}},
      {"agrandada", 60, {40, 120}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entrada e = ConContenido("Panel", {360, 200}, c.altoPanel);
    QDialog& d = *e.ventana;
    d.resize(d.sizeHint() + c.crece);
    d.move(area.left() + 50, area.bottom() + 1 - d.height() - 10);
    d.show();
    QApplication::processEvents();
    const QRect antes = d.frameGeometry();
    e.panel->show();
    ventanas::CreceASuContenido(e.panel);
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(d.frameGeometry()));
    EXPECT_EQ(d.frameGeometry().left(), antes.left());
    EXPECT_FALSE(e.area->horizontalScrollBar()->isVisible());
    if (!c.crece.isEmpty()) {
      EXPECT_EQ(d.frameGeometry(), antes);
      EXPECT_FALSE(e.area->verticalScrollBar()->isVisible());
    } else if (c.altoPanel < area.height()) {
      EXPECT_EQ(d.size(), d.sizeHint());
      EXPECT_EQ(d.frameGeometry().bottom(), area.bottom());
      EXPECT_FALSE(e.area->verticalScrollBar()->isVisible());
    } else {
      EXPECT_EQ(d.frameGeometry().height(), area.height());
      EXPECT_TRUE(e.area->verticalScrollBar()->isVisible());
    }
  }
}

TEST_F(LugarTest, AtFirstStartTheMainWindowIsMaximizedAndTheDeclarationFillsItsWorkArea) {
  const auto keeper = Arranca();
  QMainWindow principal;
  principal.setObjectName("Principal");
  principal.menuBar()->addMenu("&Declaración");
  auto* trabajo = new QWidget;
  principal.setCentralWidget(trabajo);
  principal.statusBar()->showMessage("Listo");
  principal.resize(400, 300);
  principal.show();
  QApplication::processEvents();
  EXPECT_TRUE(principal.isMaximized());
  EXPECT_EQ(principal.frameGeometry(), Pantalla());
  auto llena = Dialogo("Llena", {300, 200});
  llena->show();
  EXPECT_EQ(llena->frameGeometry(), QRect(trabajo->mapToGlobal(QPoint(0, 0)), trabajo->size()));
  EXPECT_TRUE(principal.geometry().contains(llena->frameGeometry()));
}

}  // namespace
