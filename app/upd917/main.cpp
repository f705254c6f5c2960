#include <QApplication>

#include "module1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("upd917");
  return Module1::Main();
}
