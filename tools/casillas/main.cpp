// casillas: drives the declaration form's boxes from standard input, without a window, for
// developers and testers. Every box write goes through the model, so the change chain runs
// exactly as when the user types; `abrir` first opens a declaration as the window does. The
// command line, the lines it reads and what it prints are in its help (casillas --help,
// interprete.cpp).
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "abrir.h"
#include "anexo_mh.h"
#include "database.h"
#include "formulario911.h"
#include "interprete.h"
#include "lineas_anexos.h"
#include "mod_funciones_generales.h"
#include "profile.h"
#include "shared_state.h"
#include "validacion.h"
#include "validacion_datos_jet.h"

namespace {

using namespace declaracion;

int Uso() {
  std::cerr << "uso: casillas [--ini | --db ARCHIVO] [--ruc RUC] [abrir [--razon NOMBRE] [--correl C]] < lineas"
               "   (casillas --help)\n";
  return 2;
}

// The window's side of the opening: the status bar, as a line.
struct VistaConsola final : PuertoVista {
  void ActualizaBarraEstado(const std::string& ruc, const std::string& nombre, const std::string& periodo,
                            const std::string& formulario) override {
    std::cout << "BARRA " << ruc << "|" << nombre << "|" << periodo << "|" << formulario << "\n";
  }
  // The picker answers with the next `ubigeo` line; when it closes the form is active again.
  void MuestraUbigeo(const std::string& titulo, const std::string&, std::string& codigo) override {
    selector.Elige(titulo, std::cout, codigo);
    if (form) form->Form_Activate();
  }
  casillas::SelectorUbigeo selector;
  Formulario911* form = nullptr;
};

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

// The annex mode: the annex opened as its window opens it, the lines applied, the state printed.
int CorreAnexo(const casillas::OpcionesAnexo& o, const std::string& ruc, casillas::HostConsola& host) {
  anexos::AnexoMH a(*o.d, goBaseDatos.get(), gsPeriodo, gsFormulario);
  a.sRuc = ruc;
  a.sNumAnexo = o.numero;
  a.codigo = o.codigo;
  a.iAccion = o.codigo.empty() ? 1 : 2;
  a.bActivaRei = o.rei;
  a.extra = o.extra;
  a.Evento([&] { a.Abrir(); });
  casillas::InterpreteAnexo interprete(a, host);
  std::string linea;
  for (int numero = 1; std::getline(std::cin, linea); ++numero) {
    if (const auto rechazo = interprete.Aplica(linea)) {
      std::cerr << "casillas: línea " << numero << " rechazada (" << *rechazo << "): " << linea << "\n";
      return 3;
    }
  }
  casillas::ImprimeAnexo(a, std::cout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string archivo;
  std::string ruc, razon, correl;
  bool ini = false, abrir = false;
  std::optional<casillas::OpcionesAnexo> anexo;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help") {
      std::cout << casillas::Ayuda() << casillas::AyudaAnexo();
      return 0;
    }
    if (a == "anexo" && !abrir) {
      // The annex mode takes the rest of the command line.
      anexo = casillas::LeeOpcionesAnexo(std::vector<std::string_view>(argv + i + 1, argv + argc));
      if (!anexo) return Uso();
      break;
    }
    if (a == "--ini") ini = true;
    else if (a == "--db" && i + 1 < argc) archivo = argv[++i];
    else if (a == "--ruc" && i + 1 < argc) ruc = argv[++i];
    else if (a == "abrir") abrir = true;
    else if (abrir && a == "--razon" && i + 1 < argc) razon = argv[++i];
    else if (abrir && a == "--correl" && i + 1 < argc) correl = argv[++i];
    else return Uso();
  }
  if (ini && !archivo.empty()) return Uso();
  if (abrir && !ini && archivo.empty()) {
    std::cerr << "casillas: abrir necesita una base de datos (--ini o --db ARCHIVO)\n";
    return 2;
  }

  casillas::HostConsola host(std::cout);
  ui::SetModalHost(&host);
  goUtil = std::make_unique<cUtilitario>();
  gsFormulario = "0917";
  gsPeriodo = "2009";
  if ((ini && !AbreSegunConfiguracion()) || (!archivo.empty() && !AbreBase(archivo, {}))) return 1;
  if (anexo) {
    const int estado = CorreAnexo(*anexo, ruc, host);
    ui::SetModalHost(nullptr);
    return estado;
  }

  VistaConsola vista;
  Formulario911 form(goBaseDatos.get(), &vista);
  vista.form = &form;
  Modelo& m = form.m;
  m.sRuc = ruc;
  form.f.clave = esquema::ClaveDeclaracion::Trabajo(vb::Trim(ruc), gsPeriodo, gsFormulario);
  if (abrir) {
    // A stored declaration of the taxpayer given (a sent copy with its correlative), else a new one.
    m.iAccion = ruc.empty() ? 0 : 1;
    m.sRazon = razon;
    m.bHistorico = !correl.empty();
    m.sCorrel = correl;
    if (!form.Form_Load()) {
      ui::SetModalHost(nullptr);
      return 1;
    }
    form.Form_Activate();
  }
  casillas::Interprete interprete(m, host);
  VistaSimple vistaValidacion;
  DatosSinBase sinBase;
  std::unique_ptr<DatosValidacionJet> datosValidacion;
  if (goBaseDatos) datosValidacion = std::make_unique<DatosValidacionJet>(*goBaseDatos);
  Validador validador{form.f, vistaValidacion,
                      datosValidacion ? static_cast<DatosValidacion&>(*datosValidacion) : sinBase};
  interprete.Validacion(&validador, &vistaValidacion);
  interprete.Preguntas(&form.controlador(), &vista.selector);
  interprete.Controlador(&form.controlador());
  casillas::DetallesEnConsola(form.controlador(), std::cout);
  interprete.Formulario(&form);
  form.controlador().validaContForm1 = [&validador] { return ValidaContForm1(validador); };

  std::string linea;
  for (int numero = 1; std::getline(std::cin, linea); ++numero) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const auto rechazo = casillas::EsAbrir(linea)
                             ? casillas::Abre(linea, goBaseDatos.get(), form.f, form.datos, std::cout)
                             : interprete.Aplica(linea);
    if (rechazo) {
      std::cerr << "casillas: línea " << numero << " rechazada (" << *rechazo << "): " << linea << "\n";
      ui::SetModalHost(nullptr);
      return 3;
    }
  }
  casillas::Imprime(m, std::cout);
  casillas::ImprimePreguntas(m, std::cout);
  casillas::ImprimePestanas(m, std::cout);
  if (abrir) casillas::ImprimeControles(m, std::cout);
  if (goBaseDatos) casillas::ImprimeAnexos(form.controlador(), std::cout);
  ui::SetModalHost(nullptr);
  return 0;
}
