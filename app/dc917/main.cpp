#include <QApplication>

#include "dialog_host.h"
#include "frm_anexo_mensual.h"
#include "inicio.h"

// The windows above the shell register their openers with ModObjetos (mod_objetos.h) here,
// before the main window starts.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("dc917");
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  anexos::RegistraAsistentesMensuales();
  const int codigo = ModGen00::Main();
  ui::SetModalHost(nullptr);
  return codigo;
}
