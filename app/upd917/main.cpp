#include <QApplication>

#include "dialog_host.h"
#include "module1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("upd917");
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  const int codigo = Module1::Main();
  ui::SetModalHost(nullptr);
  return codigo;
}
