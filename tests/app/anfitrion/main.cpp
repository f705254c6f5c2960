// The test host: opens one of the program's registered windows by name, with the public
// members given as name=value, as its opener in the program would, on the settings of DC000_INI
// (the report folder, ImpresoraPDF). Only for the end-to-end scripts; never installed.
//   anfitrion frmPreview sRut=00000007.PRN
//   anfitrion frmImpxPag Caption="Impresión de 3 páginas" txtTotPaginas=3 Tag=00000007.PRN
//   anfitrion frmVPrevia sRuc=20100066603 sPeriodo=2009 sFormulario=0917 sCodReporte=RPV917
// frmVPrevia reads the declaration from the settings' database, opened as the program opens it.
#include <QApplication>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "dialog_host.h"
#include "frm_imp_x_pag.h"
#include "frm_preview.h"
#include "frm_v_previa.h"
#include "mod_funciones_generales.h"
#include "mod_objetos.h"
#include "shared_state.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  ModFuncionesGenerales::LeeIni();
  printing::RegistraVisor();
  const std::map<std::string, std::function<std::unique_ptr<ModObjetos::Ventana>()>> ventanas = {
      {"frmPreview", [] { return std::make_unique<printing::FrmPreview>(); }},
      {"frmImpxPag", [] {
         gbRangoPaginas = true;  // as the print chooser opens it
         return std::make_unique<printing::FrmImpxPag>();
       }},
      {"frmVPrevia", []() -> std::unique_ptr<ModObjetos::Ventana> {
         if (!ModFuncionesGenerales::AbreBaseDatos()) return nullptr;
         return std::make_unique<printing::FrmVPrevia>();
       }},
  };
  const auto it = argc > 1 ? ventanas.find(argv[1]) : ventanas.end();
  if (it == ventanas.end()) {
    std::fprintf(stderr, "uso: anfitrion VENTANA [miembro=valor ...]\n");
    return 2;
  }
  auto ventana = it->second();
  if (!ventana) return 1;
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
