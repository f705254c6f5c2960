// casillas: drives the declaration form's boxes from standard input, without a window, for
// developers and testers. Every box write goes through the model, so the change chain runs
// exactly as when the user types.
//
//   casillas [--ini | --db FILE] [--ruc RUC]
//
//   --ini      opens the shared database named by the family's settings file, as the program does
//   --db FILE  opens that database file
//   (neither)  runs without a database: the calculations read no stored rows
//
// Lines read:
//   NNN=text            writes box NNN
//   answer NNN=value    sets the answer field of box NNN
//   option NAME=index   selects option `index` of option array NAME
//   reply yes|no        the answer to the next Yes/No question (Yes when none is given)
//   load                toggles the loading flag (bCargando)
// Messages are printed as they are shown. At the end every box is printed with its text and
// state, then the form's flags.
#include <cstdio>
#include <deque>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "cadena.h"
#include "database.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "puerto_datos_jet.h"
#include "shared_state.h"
#include "vb.h"

namespace {

using namespace declaracion;

class HostConsola final : public ui::ModalHost {
 public:
  int messageBox(const ui::MessageRequest& r) override {
    int respuesta = ui::vbOK;
    if (r.buttons() == ui::vbYesNo || r.buttons() == ui::vbYesNoCancel) {
      respuesta = respuestas.empty() ? ui::vbYes : respuestas.front();
      if (!respuestas.empty()) respuestas.pop_front();
    }
    std::cout << "MSG [" << r.title << "] " << r.text << " -> " << Boton(respuesta) << "\n";
    return respuesta;
  }
  std::deque<int> respuestas;

 private:
  static const char* Boton(int r) { return r == ui::vbYes ? "Si" : r == ui::vbNo ? "No" : "Aceptar"; }
};

int Uso() {
  std::cerr << "uso: casillas [--ini | --db ARCHIVO] [--ruc RUC] < lineas\n";
  return 2;
}

// "NNN=text" split at the first "="; false when there is none.
bool Parte(std::string_view linea, std::string& clave, std::string& valor) {
  const auto igual = linea.find('=');
  if (igual == std::string_view::npos) return false;
  clave = vb::Trim(linea.substr(0, igual));
  valor = std::string(linea.substr(igual + 1));
  return true;
}

bool Entero(const std::string& texto, int& n) {
  if (texto.empty() || !vb::IsNumeric(texto)) return false;
  n = static_cast<int>(vb::Val(texto));
  return true;
}

void Imprime(const Modelo& m) {
  for (int n : Modelo::CasillasTxtValor()) {
    const Caja& c = m.TxtValor(n);
    std::printf("%03d|%s|%s%s%s%s\n", n, c.texto.c_str(), c.enabled ? "E" : "-", c.locked ? "L" : "-",
                c.visible ? "V" : "-", c.fondo == Fondo::Boton ? "B" : "-");
  }
  std::cout << "AlgunCambio=" << m.AlgunCambio << "\n"
            << "bCargando=" << m.bCargando << "\n"
            << "formapago=" << m.formapago << "\n"
            << "montopago=" << m.montopago << "\n"
            << "foco=" << (m.focoCasilla != 0 ? std::to_string(m.focoCasilla) : m.focoControl) << "\n"
            << "FrameArrastre2005=" << m.FrameVisible("FrameArrastre2005") << "\n"
            << "OptArrastre2005=" << m.Opcion("OptArrastre2005") << "\n"
            << "SSTab1=" << m.Tab("SSTab1") << "\n"
            << "SSTab4=" << m.Tab("SSTab4") << "\n"
            << "SSTab3(3).visible=" << m.TabVisible("SSTab3", 3) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string archivo;
  std::string ruc;
  bool ini = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--ini") ini = true;
    else if (a == "--db" && i + 1 < argc) archivo = argv[++i];
    else if (a == "--ruc" && i + 1 < argc) ruc = argv[++i];
    else return Uso();
  }

  HostConsola host;
  ui::SetModalHost(&host);
  goUtil = std::make_unique<cUtilitario>();
  gsFormulario = "0917";
  gsPeriodo = "2009";
  if (ini) {
    ModFuncionesGenerales::LeeIni();
    if (!ModFuncionesGenerales::AbreBaseDatos()) return 1;
  } else if (!archivo.empty()) {
    try {
      goBaseDatos = jet::Database::Open(archivo);
    } catch (const jet::Error& e) {
      std::cerr << "Error " << e.number() << ": " << e.description() << "\n";
      return 1;
    }
  }

  Modelo m;
  m.sRuc = ruc;
  Formulario f{m};
  f.clave = esquema::ClaveDeclaracion::Trabajo(vb::Trim(ruc), gsPeriodo, gsFormulario);
  std::unique_ptr<PuertoDatosJet> datos;
  if (goBaseDatos) datos = std::make_unique<PuertoDatosJet>(*goBaseDatos, f.clave);
  f.datos = datos.get();
  Cadena cadena(f, TablaDespacho());

  std::string linea;
  std::string clave, valor;
  int n = 0;
  for (int numero = 1; std::getline(std::cin, linea); ++numero) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const std::string_view l = linea;
    if (vb::Trim(l).empty()) continue;
    if (vb::Trim(l) == "load") {
      m.bCargando = !m.bCargando;
    } else if (l.starts_with("reply ")) {
      const std::string r = vb::LCase(vb::Trim(l.substr(6)));
      host.respuestas.push_back(r == "no" ? ui::vbNo : ui::vbYes);
    } else if (l.starts_with("answer ") && Parte(l.substr(7), clave, valor) && Entero(clave, n)) {
      m.SetRespuesta(n, valor);
    } else if (l.starts_with("option ") && Parte(l.substr(7), clave, valor) && Entero(vb::Trim(valor), n)) {
      m.SeleccionaOpcion(clave, n);
    } else if (Parte(l, clave, valor) && Entero(clave, n) && Modelo::EsTxtValor(n)) {
      m.SetTexto(n, valor);
    } else {
      std::cerr << "linea " << numero << " no reconocida: " << linea << "\n";
    }
  }
  Imprime(m);
  ui::SetModalHost(nullptr);
  return 0;
}
