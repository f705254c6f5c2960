// casillas: drives the declaration form's boxes from standard input, without a window, for
// developers and testers. Every box write goes through the model, so the change chain runs
// exactly as when the user types. The command line, the lines it reads and what it prints are
// in its help (casillas --help, interprete.cpp).
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "abrir.h"
#include "cadena.h"
#include "database.h"
#include "interprete.h"
#include "mod_funciones_generales.h"
#include "profile.h"
#include "puerto_datos_jet.h"
#include "shared_state.h"
#include "validacion.h"
#include "validacion_datos_jet.h"

namespace {

using namespace declaracion;

int Uso() {
  std::cerr << "uso: casillas [--ini | --db ARCHIVO] [--ruc RUC] < lineas   (casillas --help)\n";
  return 2;
}

bool AbreBase(const std::string& ruta, const jet::OpenOptions& opciones) {
  try {
    goBaseDatos = jet::Database::Open(ruta, opciones);
    return true;
  } catch (const jet::Error& e) {
    std::cerr << "casillas: no se pudo abrir la base de datos " << ruta << ": Error " << e.number() << ": "
              << e.description() << "\n";
    return false;
  }
}

// Opens the database of the family's settings as the program does, with the workgroup account,
// but reads the settings only: nothing is written to them.
bool AbreSegunConfiguracion() {
  const std::filesystem::path ini = profile::SettingsFilePath();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ini, ec)) {
    std::cerr << "casillas: no existe el archivo de configuración " << ini.string() << "\n";
    return false;
  }
  ModFuncionesGenerales::LeeIni();
  jet::OpenOptions opciones;
  opciones.workgroup = ModFuncionesGenerales::RutaSystemDB();
  opciones.user = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveUsuarioGrupo);
  opciones.password = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveClaveGrupo);
  return AbreBase(gsRutaBD, opciones);
}

// Without a database the checks find no rows and no tax unit.
class DatosSinBase final : public DatosValidacion {
 public:
  long Registros(Registro) override { return 0; }
  long CuentaMineras(std::string_view) override { return 0; }
  long Donaciones(const esquema::ClaveDeclaracion&) override { return 0; }
  std::string Uit(std::string_view) override { return {}; }
  std::vector<std::optional<std::string>> SaldosContrapartes(const esquema::ClaveDeclaracion&,
                                                             const std::vector<std::string>&) override {
    return {};
  }
  std::optional<double> SumaPorcentajes(const esquema::ClaveDeclaracion&) override { return std::nullopt; }
  bool BalanceConDatos() override { return false; }
  SumasBalance SumaBalance() override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
  std::string archivo;
  std::string ruc;
  bool ini = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help") {
      std::cout << casillas::Ayuda();
      return 0;
    }
    if (a == "--ini") ini = true;
    else if (a == "--db" && i + 1 < argc) archivo = argv[++i];
    else if (a == "--ruc" && i + 1 < argc) ruc = argv[++i];
    else return Uso();
  }
  if (ini && !archivo.empty()) return Uso();

  casillas::HostConsola host(std::cout);
  ui::SetModalHost(&host);
  goUtil = std::make_unique<cUtilitario>();
  gsFormulario = "0917";
  gsPeriodo = "2009";
  if ((ini && !AbreSegunConfiguracion()) || (!archivo.empty() && !AbreBase(archivo, {}))) return 1;

  Modelo m;
  m.sRuc = ruc;
  Formulario f{m};
  f.clave = esquema::ClaveDeclaracion::Trabajo(vb::Trim(ruc), gsPeriodo, gsFormulario);
  std::unique_ptr<PuertoDatosJet> datos;
  if (goBaseDatos) datos = std::make_unique<PuertoDatosJet>(*goBaseDatos, f.clave);
  f.datos = datos.get();
  Cadena cadena(f, TablaDespacho());
  casillas::Interprete interprete(m, host);
  DatosFormulario datosFormulario;
  VistaSimple vista;
  DatosSinBase sinBase;
  std::unique_ptr<DatosValidacionJet> datosValidacion;
  if (goBaseDatos) datosValidacion = std::make_unique<DatosValidacionJet>(*goBaseDatos);
  Validador validador{f, vista, datosValidacion ? static_cast<DatosValidacion&>(*datosValidacion) : sinBase};
  interprete.Validacion(&validador, &vista);

  std::string linea;
  for (int numero = 1; std::getline(std::cin, linea); ++numero) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const auto rechazo = casillas::EsAbrir(linea)
                             ? casillas::Abre(linea, goBaseDatos.get(), f, datosFormulario, std::cout)
                             : interprete.Aplica(linea);
    if (rechazo) {
      std::cerr << "casillas: línea " << numero << " rechazada (" << *rechazo << "): " << linea << "\n";
      ui::SetModalHost(nullptr);
      return 3;
    }
  }
  casillas::Imprime(m, std::cout);
  ui::SetModalHost(nullptr);
  return 0;
}
