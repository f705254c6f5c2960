#include <QApplication>
#include <memory>

#include "dialog_host.h"
#include "escritor.h"
#include "folder_chooser.h"
#include "frm911.h"
#include "frm_consist.h"
#include "registro_anexos.h"
#include "frm_cont_abrir.h"
#include "frm_cont_abrir_env.h"
#include "frm_preview.h"
#include "frm_tip_prn_r.h"
#include "inicio.h"
#include "mod_objetos.h"
#include "registro_balance.h"
#include "shared_state.h"
#include "ventanas.h"

// The windows above the shell register their openers with ModObjetos (mod_objetos.h) here,
// before the main window starts. A window opened from the main window belongs to it.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("dc917");
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  // The declaration window is kept for every opening; it goes with the registrations, before the
  // application. The main window has it built once the database is open and the main window
  // waits for the user (ModObjetos::PreparaDeclaracion), so that the first opening does not
  // wait for it.
  auto reserva = std::make_shared<ReservaFrm911>();
  ModObjetos::RegistraDeclaracion([reserva] { return reserva->Presta(); }, [reserva] { reserva->Prepara(); });
  RegistraFrmConsist();
  balance::RegistraBalance();
  ModObjetos::RegistraContAbrir([] { return std::make_unique<FrmContAbrir>(QApplication::activeWindow()); });
  ModObjetos::RegistraContAbrirEnv([] { return std::make_unique<FrmContAbrirEnv>(QApplication::activeWindow()); });
  printing::RegistraVisor();
  printing::RegistraImpresion();
  // The payment imports ask for their folder with the same folder dialog as the trial balance's.
  anexos::Entorno entorno;
  entorno.eligeCarpeta = [](const std::filesystem::path& inicio) -> std::optional<std::filesystem::path> {
    const std::string carpeta = ui::AskFolder(nullptr, inicio.string());
    if (carpeta.empty()) return std::nullopt;
    return std::filesystem::path(carpeta);
  };
  // The text imports write their error reports with the report writer.
  entorno.abreReporte = [](const std::filesystem::path& ruta) -> std::optional<anexos::SalidaReporte> {
    std::shared_ptr<printing::Escritor> escritor = printing::Escritor::Abre(ruta);
    if (!escritor) return std::nullopt;
    return anexos::SalidaReporte{
        [escritor](std::int16_t x, std::int16_t y, std::string_view texto, bool negrita, int tamano,
                   std::int16_t hoja) { escritor->pImprimePos(x, y, texto, negrita, tamano, hoja); },
        [escritor] { return escritor->Cierra(); }};
  };
  // The detail windows write through the open declaration's notices, which its lists follow.
  // They open from the declaration window; one opened while none is open writes through the
  // notices of the windows opened so, which only they follow.
  esquema::Avisos sinDeclaracion;
  entorno.avisos = [&sinDeclaracion]() -> esquema::Avisos& {
    return goFrm911 ? goFrm911->Datos().avisos : sinDeclaracion;
  };
  anexos::RegistraAnexos(std::move(entorno));
  // Every window comes back where the user left it; the declaration window first fills the
  // main window's work area.
  const std::unique_ptr<ventanas::LugarDeVentanas> lugares = ventanas::LugarDeVentanas::DelPrograma();
  const int codigo = ModGen00::Main();
  ModObjetos::QuitaRegistros();
  ui::SetModalHost(nullptr);
  return codigo;
}
