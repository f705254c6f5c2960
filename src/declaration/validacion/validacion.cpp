// The whole-declaration check: its frame (modes, message file, the taxpayer check, the order of
// the rule groups, the recording of a failure) and what every check shares.
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "database.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "respuestas.h"
#include "shared_state.h"
#include "textfile.h"
#include "validacion_reglas.h"

namespace declaracion {
namespace {

using validacion::Corrida;
using validacion::Regla;
using validacion::Seccion;

// Records the failure whose message `r` holds: True in the stop-at-first mode (the check
// ends), else one line of the message file, counted as an inconsistency.
bool DatoMal(bool alPrimero, textfile::Writer* archivo, ResultadoValidacion& r) {
  if (alPrimero) return true;
  archivo->WriteLine(*r.mensaje);
  r.inconsistencias = true;
  return false;
}

void MuestraError(const Validador& v, int numero, std::string_view descripcion) {
  ModFuncionesGenerales::MuestraErrorBD(numero, descripcion, v.titulo);
}

// The rule groups in the order they run.
std::vector<std::span<const Seccion>> Grupos() {
  return {validacion::SeccionesIdentificacion(), validacion::SeccionesBalance(),
          validacion::SeccionesEstadosFinancieros(), validacion::SeccionesDeuda()};
}

// Runs every rule; False as soon as one fails in the stop-at-first mode.
bool CorreReglas(Corrida& c, textfile::Writer* archivo, ResultadoValidacion& resultado) {
  for (const std::span<const Seccion> grupo : Grupos()) {
    for (const Seccion& s : grupo) {
      if (s.aplica && !s.aplica(c)) continue;
      for (const Regla& r : s.reglas) {
        if (r.aplica && !r.aplica(c)) continue;
        if (!r.falla(c)) continue;
        resultado.mensaje = r.Texto(c);
        if (DatoMal(c.alPrimero, archivo, resultado)) return false;
      }
    }
  }
  return true;
}

}  // namespace

int Respuesta(const Modelo& m, Control pregunta) { return m.Opcion(RespuestaDe(pregunta).control); }

std::string VistaSimple::Texto(Control c) const {
  const auto it = textos.find(c);
  if (it != textos.end()) return it->second;
  return c == Control::mkeFechaReorganiza ? "__/__/____" : "";
}

bool RentaEnAlcance(const Modelo& m) {
  const int rectifica = Respuesta(m, Control::OptRectifica);
  return rectifica == 0 || (rectifica == 1 && m.Check(Control::ChkRenta) == 1);
}

bool ItfEnAlcance(const Modelo& m, const VistaFormulario& vista) {
  const int rectifica = Respuesta(m, Control::OptRectifica);
  return rectifica == 0 || (rectifica == 1 && vista.ChkITF() == 1);
}

namespace validacion {

Corrida::Corrida(Validador& validador, bool primero) : v(validador), m(validador.f.m), alPrimero(primero) {
  const std::string& origen =
      m.iAccion != 0 ? v.vista.Texto(Control::txtNumRUC) : v.vista.Texto(Control::CmbRuc);
  ruc = vb::Trim(vb::Left(origen, 11));
}

esquema::ClaveDeclaracion Corrida::Clave() const {
  return esquema::ClaveDeclaracion::Trabajo(ruc, v.f.clave.Periodo(), v.f.clave.Formulario());
}

const cUtilitario& Util() {
  static const cUtilitario kUtil;
  return goUtil ? *goUtil : kUtil;
}

double Corrida::Monto(int n, std::string_view picture) const {
  return vb::ToNumber(vb::Format(m.Texto(n), picture)).value_or(0);
}

}  // namespace validacion

void CargaUitEjercicio(Validador& v) { v.sUitEjercicio = v.datos.Uit(v.f.clave.Periodo()); }

void CargaUitPeriodo(Validador& v, std::string_view anio) { v.sUitPeriodo = v.datos.Uit(anio); }

ResultadoValidacion ValidaDeclaracion(Validador& v, std::string_view sTipo) {
  Modelo& m = v.f.m;
  const bool alPrimero = sTipo == "2";
  ResultadoValidacion r;
  // Not valid: the check stopped (its first inconsistency, in the stop-at-first mode) or could
  // not run to its end.
  const auto falla = [&r] {
    r.valida = false;
    return r;
  };
  Corrida c(v, alPrimero);

  // The listing mode makes the message file anew; it stays empty when the check stops early.
  std::optional<textfile::Writer> archivo;
  if (!alPrimero) {
    const std::string ruta = gsRutaSistema + "Mens.txt";
    // A new file in place of the old one: the old file's blocks need not reach the disk
    // before the list is written (the file system flushes a file emptied in place when it is
    // closed), and a link left under that name is replaced rather than written through.
    std::error_code ignorado;
    if (std::filesystem::is_symlink(ruta, ignorado) || std::filesystem::is_regular_file(ruta, ignorado))
      std::filesystem::remove(ruta, ignorado);
    archivo.emplace(ruta, textfile::Writer::Mode::Truncate, textfile::Writer::Access::OwnerOnly);
    if (!archivo->ok()) {
      ui::MsgBox("No se pudo escribir el archivo de inconsistencias " + ruta + ".", ui::vbCritical, v.titulo);
      return falla();
    }
    gsArchivoSalida = ruta;
  }

  if (m.iAccion == 0 && vb::Trim(vb::Left(v.vista.Texto(Control::CmbRuc), 11)).empty()) {
    m.SetTab(Control::SSTab1, 0);
    ui::MsgBox("Debe seleccionar un Contribuyente.", ui::vbCritical, v.titulo);
    Modelo::Evento evento(m);
    m.focoCasilla = 0;
    m.focoControl = "CmbRuc";
    return falla();
  }

  try {
    if (!CorreReglas(c, archivo ? &*archivo : nullptr, r)) return falla();
  } catch (const jet::Error& e) {
    if (alPrimero) throw;
    MuestraError(v, e.number(), e.description());
    return falla();
  } catch (const std::overflow_error&) {
    if (alPrimero) throw;
    MuestraError(v, 6, "Desbordamiento");
    return falla();
  }

  if (alPrimero) return r;
  if (!archivo->Close()) {
    ui::MsgBox("No se pudo escribir el archivo de inconsistencias " + gsArchivoSalida + ".", ui::vbCritical,
               v.titulo);
    return falla();
  }
  if (!RentaEnAlcance(m)) return r;
  if (!validacion::DocumentosValidos(c)) return falla();
  return r;
}

}  // namespace declaracion
