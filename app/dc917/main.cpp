#include <QApplication>

#include "dialog_host.h"
#include "inicio.h"
#include "registro_balance.h"

// The windows above the shell register their openers with ModObjetos (mod_objetos.h) here,
// before the main window starts.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("dc917");
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  balance::RegistraBalance();
  const int codigo = ModGen00::Main();
  ui::SetModalHost(nullptr);
  return codigo;
}
