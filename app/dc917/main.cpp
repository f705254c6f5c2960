#include <QApplication>

#include "dialog_host.h"
#include "frm_consist.h"
#include "inicio.h"

// The windows above the shell register their openers with ModObjetos (mod_objetos.h) here,
// before the main window starts.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("dc917");
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  RegistraFrmConsist();
  const int codigo = ModGen00::Main();
  ui::SetModalHost(nullptr);
  return codigo;
}
