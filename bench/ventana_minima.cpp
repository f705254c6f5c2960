// The least a Qt program showing a window costs: one bare main window, shown until the program
// is ended. dc917_bench starts it as a process of its own beside the main program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow ventana;
  ventana.show();
  return QApplication::exec();
}
