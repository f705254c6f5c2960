// Where windows come back: the size, place and maximized state the user left, after a restart
// of the program (a new keeper reading the same file), always within the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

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
