// A bare main window of the program's main window's size that shows text (a menu bar with one
// menu and a status bar): it pays, as every window with text does, for reading the system's
// font configuration and for a first paint of that size. dc917_bench starts it as a process of
// its own beside the main program.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "ventanas.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow ventana;
  ventana.menuBar()->addMenu("&Declaraciones");
  ventana.statusBar()->showMessage("Ejercicio 2009");
  ventanas::UbicaForm(&ventana, 0, 0, 7320, 9720);  // as MDIFrm::Load places the main window
  ventana.show();
  return QApplication::exec();
}
