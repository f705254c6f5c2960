// Another program of the family for the tests of one declaration open in two programs: with a
// connection of its own to the family's database it opens a declaration form as the program
// does, and writes on its output, one line each, what the user would have seen:
//   mensaje <TAB> style <TAB> title <TAB> text      each message shown (answered with its default)
//   abierta <TAB> 1|0                               what the opening returned
//   elegido <TAB> sRuc <TAB> sPuedeRegistrar        after each taxpayer picked in CmbRuc
// otro_formulario SYSTEM_FOLDER 1 RUC           opens RUC's working declaration of 2009
// otro_formulario SYSTEM_FOLDER 0 RUC...        opens a new declaration and picks each RUC in turn
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "controles.h"
#include "cutilitario.h"
#include "database.h"
#include "formulario911.h"
#include "modal_host.h"
#include "plantillas.h"
#include "shared_state.h"
#include "vb.h"

namespace {

struct HostQueCuenta final : ui::ModalHost {
  int messageBox(const ui::MessageRequest& pedido) override {
    std::printf("mensaje\t%d\t%s\t%s\n", pedido.style, pedido.title.c_str(), pedido.text.c_str());
    const auto respuestas = pedido.answers();
    const std::size_t d = pedido.defaultButton();
    return d > 0 && d <= respuestas.size() ? respuestas[d - 1] : ui::vbOK;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  HostQueCuenta host;
  ui::SetModalHost(&host);
  try {
    const std::filesystem::path sistema = argv[1];
    jet::OpenOptions opciones;
    opciones.workgroup = sistema / "DC000.MDW";
    opciones.user = testutils::kUsuarioPrueba;
    opciones.password = testutils::kClavePrueba;
    goBaseDatos = jet::Database::Open(sistema / "DC000.MDB", opciones);
    goUtil = std::make_unique<cUtilitario>();
    gsRutaSistema = sistema.string() + "/";
    gsFormulario = "0917";
    gsPeriodo = "2009";
    gsUsuario = "USUARIO1";
    const int accion = std::stoi(argv[2]);
    {
      declaracion::Formulario911 form(goBaseDatos.get());
      form.m.iAccion = static_cast<std::int16_t>(accion);
      if (accion == 1) {
        form.m.sRuc = argv[3];
        form.m.sRazon = "EMPRESA DEMOSTRACION S.A.C.";
      }
      const bool abierta = form.Form_Load();
      std::printf("abierta\t%d\n", abierta ? 1 : 0);
      if (abierta && accion == 0) {
        form.Form_Activate();
        declaracion::Modelo& m = form.m;
        for (int i = 3; i < argc; ++i) {
          const std::string ruc = argv[i];
          const auto& items = m.ComboItems(declaracion::Control::CmbRuc);
          for (std::size_t j = 0; j < items.size(); ++j)
            if (items[j].starts_with(ruc)) {
              declaracion::Modelo::Evento e(m);
              m.SetComboListIndex(declaracion::Control::CmbRuc, static_cast<int>(j));
            }
          std::printf("elegido\t%s\t%s\n", m.sRuc.c_str(), m.sPuedeRegistrar.c_str());
        }
      }
    }
    std::fflush(stdout);
    goBaseDatos.reset();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
