#include <QApplication>
#include <memory>

#include "dialog_host.h"
#include "frm911.h"
#include "inicio.h"
#include "mod_objetos.h"
#include "shared_state.h"

// The windows above the shell register their openers with ModObjetos (mod_objetos.h) here,
// before the main window starts.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("dc917");
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  ModObjetos::RegistraDeclaracion([] {
    auto form = std::make_unique<Frm911>(goBaseDatos.get(), QApplication::activeWindow());
    Frm911* frm911 = form.get();
    return ModObjetos::Declaracion{std::move(form), frm911};
  });
  const int codigo = ModGen00::Main();
  ModObjetos::QuitaRegistros();
  ui::SetModalHost(nullptr);
  return codigo;
}
