#include <QApplication>

#include "dialog_host.h"
#include "folder_chooser.h"
#include "frm_anexo_mensual.h"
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
  // The payment imports ask for their folder with the same folder dialog as the trial balance's.
  anexos::Entorno entorno;
  entorno.eligeCarpeta = [](const std::filesystem::path& inicio) -> std::optional<std::filesystem::path> {
    const std::string carpeta = ui::AskFolder(nullptr, inicio.string());
    if (carpeta.empty()) return std::nullopt;
    return std::filesystem::path(carpeta);
  };
  anexos::RegistraAsistentesMensuales(std::move(entorno));
  const int codigo = ModGen00::Main();
  ui::SetModalHost(nullptr);
  return codigo;
}
