// The test host: opens one of the program's registered windows by name, with the public
// members given as name=value, as its opener in the program would, on the settings of DC000_INI
// (the report folder, ImpresoraPDF). Only for the end-to-end scripts; never installed.
// Its windows open where and as large as the program opens them (ventanas::LugarDeVentanas,
// the program's places), remembered in a file beside DC000_INI, which the host requires: a
// script's windows never touch a user's.
//   anfitrion frmPreview sRut=00000007.PRN
//   anfitrion frmImpxPag Caption="Impresión de 3 páginas" txtTotPaginas=3 Tag=00000007.PRN
//   anfitrion frmVPrevia sRuc=20100066603 sPeriodo=2009 sFormulario=0917 sCodReporte=RPV917 [bAnexo=True]
// frmVPrevia reads the declaration from the settings' database, opened as the program opens it.
// A dispatch key of the annexes' table opens its window through the detail-window dispatcher,
// on the settings' database, with the table registered as the program registers it: the
// arguments sRuc, iAccion, sTotal, sCasilla, bHistorico (1 or 0) and sCorrel, and the
// parameter array's elements by their index; the result is written to the standard output.
//   anfitrion frmAsistGastosSujRet sRuc=20100066603 iAccion=0 0=06 1=X123 2=9211
// The prior-year loss dialog, which no window opens, for the fiscal year 2009:
//   anfitrion frmPerdidaEjercAnt
#include <QApplication>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cutilitario.h"
#include "dialog_host.h"
#include "frm_imp_x_pag.h"
#include "frm_perdida_ejerc_ant.h"
#include "frm_preview.h"
#include "frm_v_previa.h"
#include "mod_funciones_generales.h"
#include "mod_objetos.h"
#include "registro_anexos.h"
#include "shared_state.h"
#include "ventanas.h"

namespace {

bool EsClaveAnexo(std::string_view clave) {
  for (const anexos::EntradaAnexo& a : anexos::TablaAnexos()) {
    if (a.clave == clave) return true;
  }
  return false;
}

// The key's window through the dispatcher, as the program opens it; 1 when there is no
// database or an argument is not understood.
int AbreAnexo(const std::string& clave, int argc, char** argv) {
  std::map<std::string, std::string> args;
  ModObjetos::Parametros elementos;
  for (int i = 2; i < argc; ++i) {
    const std::string par = argv[i];
    const auto igual = par.find('=');
    if (igual == std::string::npos) {
      std::fprintf(stderr, "Falta el signo = en %s\n", par.c_str());
      return 1;
    }
    const std::string nombre = par.substr(0, igual);
    if (!nombre.empty() && std::isdigit(static_cast<unsigned char>(nombre[0]))) {
      const std::size_t k = std::stoul(nombre);
      if (elementos.size() <= k) elementos.resize(k + 1, std::string());
      elementos[k] = par.substr(igual + 1);
    } else {
      args[nombre] = par.substr(igual + 1);
    }
  }
  gsFormulario = "0917";
  gsPeriodo = "2009";
  goUtil = std::make_unique<cUtilitario>();
  if (!ModFuncionesGenerales::AbreBaseDatos()) return 1;
  // The notices of the declaration the windows serve, which every window opened follows.
  esquema::Avisos avisos;
  anexos::Entorno entorno;
  entorno.avisos = [&avisos]() -> esquema::Avisos& { return avisos; };
  anexos::RegistraAnexos(entorno);
  const auto accion = static_cast<std::int16_t>(std::atoi(args["iAccion"].c_str()));
  const jet::Value resultado = ModObjetos::AbreDetalle(args["sRuc"], accion, clave, args["sTotal"], args["sCasilla"],
                                                       args["bHistorico"] == "1", args["sCorrel"], elementos);
  std::printf("%s\n", resultado.isNull() ? "" : resultado.toText().c_str());
  ModObjetos::QuitaRegistros();
  ModFuncionesGenerales::CierraBaseDatos(goBaseDatos);
  goUtil.reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* ini = std::getenv("DC000_INI"); ini == nullptr || *ini == '\0') {
    std::fprintf(stderr, "anfitrion: falta DC000_INI, la configuración de la prueba\n");
    return 2;
  }
  QApplication app(argc, argv);
  const std::unique_ptr<ventanas::LugarDeVentanas> lugares = ventanas::LugarDeVentanas::DelPrograma();
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  ModFuncionesGenerales::LeeIni();
  if (argc > 1 && EsClaveAnexo(argv[1])) {
    const int codigo = AbreAnexo(argv[1], argc, argv);
    ui::SetModalHost(nullptr);
    return codigo;
  }
  printing::RegistraVisor();
  if (argc > 1 && std::string(argv[1]) == "frmPerdidaEjercAnt") {
    gsPeriodo = "2009";
    anexos::FrmPerdidaEjercAnt perdida;
    perdida.Muestra();
    ui::SetModalHost(nullptr);
    return 0;
  }
  const std::map<std::string, std::function<std::unique_ptr<ModObjetos::Ventana>()>> ventanas = {
      {"frmPreview", [] { return std::make_unique<printing::FrmPreview>(); }},
      {"frmImpxPag", [] { return std::make_unique<printing::FrmImpxPag>(); }},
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
      // A Boolean member by its literal (bAnexo=True), any other value as a text.
      const std::string valor = par.substr(igual + 1);
      if (valor == "True" || valor == "False") ventana->SetMiembro(par.substr(0, igual), valor == "True");
      else ventana->SetMiembro(par.substr(0, igual), valor);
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
