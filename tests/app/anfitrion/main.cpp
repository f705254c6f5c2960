// The test host: opens one of the program's registered windows by name, with the public
// members given as name=value, as its opener in the program would, on the settings of DC000_INI
// (the report folder, ImpresoraPDF). Only for the end-to-end scripts; never installed.
//   anfitrion frmPreview sRut=00000007.PRN
//   anfitrion frmImpxPag Caption="Impresión de 3 páginas" txtTotPaginas=3 Tag=00000007.PRN
// A detail window of the annexes opens through the dispatcher, on the settings' database, for
// the declarant, the action and the parameter array given (the fiscal year 2009, form 0917):
//   anfitrion detalle frmFideicomiso 20100066603 0 "" "" "" "" "" "" ""
// The prior-year loss dialog, which no window opens, for the fiscal year 2009:
//   anfitrion frmPerdidaEjercAnt
#include <QApplication>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "dialog_host.h"
#include "frm_imp_x_pag.h"
#include "frm_perdida_ejerc_ant.h"
#include "frm_preview.h"
#include "mod_funciones_generales.h"
#include "mod_objetos.h"
#include "registro_anexos.h"
#include "shared_state.h"

namespace {

int AbreDetalle(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "uso: anfitrion detalle CLAVE RUC ACCION [parametro ...]\n");
    return 2;
  }
  goUtil = std::make_unique<cUtilitario>();
  if (!ModFuncionesGenerales::AbreBaseDatos()) return 1;
  gsPeriodo = "2009";
  gsFormulario = "0917";
  anexos::RegistraAnexos();
  ModObjetos::Parametros parametros;
  for (int i = 5; i < argc; ++i) parametros.emplace_back(std::string(argv[i]));
  ModObjetos::AbreDetalle(argv[3], static_cast<std::int16_t>(std::stoi(argv[4])), argv[2], "", "", false, "",
                          parametros);
  const bool cerrada = ModFuncionesGenerales::CierraBaseDatos(goBaseDatos);
  goUtil.reset();
  return cerrada ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  ModFuncionesGenerales::LeeIni();
  printing::RegistraVisor();
  if (argc > 1 && std::string(argv[1]) == "frmPerdidaEjercAnt") {
    gsPeriodo = "2009";
    anexos::FrmPerdidaEjercAnt perdida;
    perdida.Muestra();
    ui::SetModalHost(nullptr);
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "detalle") {
    const int codigo = AbreDetalle(argc, argv);
    ModObjetos::QuitaRegistros();
    ui::SetModalHost(nullptr);
    return codigo;
  }
  const std::map<std::string, std::function<std::unique_ptr<ModObjetos::Ventana>()>> ventanas = {
      {"frmPreview", [] { return std::make_unique<printing::FrmPreview>(); }},
      {"frmImpxPag", [] {
         gbRangoPaginas = true;  // as the print chooser opens it
         return std::make_unique<printing::FrmImpxPag>();
       }},
  };
  const auto it = argc > 1 ? ventanas.find(argv[1]) : ventanas.end();
  if (it == ventanas.end()) {
    std::fprintf(stderr, "uso: anfitrion VENTANA [miembro=valor ...]\n");
    return 2;
  }
  auto ventana = it->second();
  try {
    for (int i = 2; i < argc; ++i) {
      const std::string par = argv[i];
      const auto igual = par.find('=');
      if (igual == std::string::npos) throw ModObjetos::Error(5, "Falta el signo = en " + par);
      ventana->SetMiembro(par.substr(0, igual), par.substr(igual + 1));
    }
  } catch (const ModObjetos::Error& e) {
    std::fprintf(stderr, "%d: %s\n", e.numero(), e.what());
    return 1;
  }
  ventana->MuestraModal();
  ventana.reset();
  ModObjetos::QuitaRegistros();
  ui::SetModalHost(nullptr);
  return 0;
}
