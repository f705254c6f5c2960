// lanzador: stands in for the family's launcher where the family is not installed. dc917 starts
// only while a window titled "Programa GVX" is on the desktop; this one stays until it is closed.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Programa GVX"));
  window.resize(360, 120);
  window.show();
  return app.exec();
}
