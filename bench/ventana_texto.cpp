// A bare main window that shows text (a menu bar with one menu and a status bar), of the size
// the program's main window opens at: placed as the main window's load places it, then
// maximized over the screen's available area as the main window opens at a first start
// (ventanas::LugarDeVentanas). It pays, as every window with text does, for reading the
// system's font configuration and for a first paint of that size, its back buffer included.
// dc917_bench starts it as a process of its own beside the main program.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "ventanas.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow ventana;
  ventana.menuBar()->addMenu("&Declaraciones");
  ventana.statusBar()->showMessage("Ejercicio 2009");
  ventanas::UbicaForm(&ventana, 0, 0, 7320, 9720);  // as MDIFrm::Load places the main window
  const QRect area = ventana.screen()->availableGeometry();
  ventana.resize(area.size());
  ventana.move(area.topLeft());
  ventana.setWindowState(ventana.windowState() | Qt::WindowMaximized);
  ventana.show();
  return QApplication::exec();
}
