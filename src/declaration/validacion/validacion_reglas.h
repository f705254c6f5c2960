// Inside the checks: one run's state, the readings of boxes and answers the rules share, and
// the shape of a rule. Each group of rules is a `static const` table in its own file; the
// engine (validacion.cpp) runs the tables in order.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cutilitario.h"
#include "reglas_casillas.h"
#include "validacion.h"
#include "vb.h"

namespace declaracion::validacion {

// One run of a check: the form, the mode, and what the rules looked up once.
struct Corrida {
  Validador& v;
  const Modelo& m;
  bool alPrimero = false;  // stop-at-first mode
  std::string ruc;         // the check's taxpayer number
  std::optional<SumasBalance> sumas;

  Corrida(Validador& validador, bool primero);

  const std::string& Periodo() const { return v.f.clave.Periodo(); }
  // The working declaration the check's statements select.
  esquema::ClaveDeclaracion Clave() const;

  // ---- Boxes ----
  const std::string& Texto(int n) const { return m.Texto(n); }
  bool Vacia(int n) const { return m.Texto(n).empty(); }             // exactly ""
  bool EnBlanco(int n) const { return vb::Trim(m.Texto(n)).empty(); }  // "" once trimmed
  bool Habilitada(int n) const { return m.TxtValor(n).enabled; }
  double Numero(int n) const { return vb::Val(m.Texto(n)); }  // the leading number
  // The text formatted with the picture, then read as a number (groups dropped, parentheses
  // negative, empty or no number 0).
  double Monto(int n, std::string_view picture = kPicEntero) const;

  // ---- Answers and texts ----
  int Opcion(Control p) const { return Respuesta(m, p); }
  bool Sel(Control p, int i) const { return Opcion(p) == i; }
  bool SinRespuesta(Control p) const { return Opcion(p) < 0; }
  bool OpcionHab(Control p, int i) const { return v.vista.OpcionHabilitada(p, i); }
  std::string Txt(Control t) const { return v.vista.Texto(t); }

  // ---- Scopes ----
  bool Renta() const { return RentaEnAlcance(m); }
  bool Itf() const { return ItfEnAlcance(m, v.vista); }
};

using Prueba = bool (*)(Corrida&);
using Mensaje = std::string (*)(Corrida&);

// A rule: when it applies (nullptr: always) and its test fails, its message is recorded: the
// fixed `texto`, or, for a message that joins values, what `mensaje` composes.
struct Regla {
  std::string_view id;
  Prueba aplica;
  Prueba falla;
  std::string_view texto;
  Mensaje mensaje = nullptr;

  std::string Texto(Corrida& c) const { return mensaje ? mensaje(c) : std::string(texto); }
};

// A group of rules run one after the other when the group applies (nullptr: always).
struct Seccion {
  Prueba aplica;
  std::span<const Regla> reglas;
};

// The groups of the whole-declaration check, in the order they run.
std::span<const Seccion> SeccionesIdentificacion();
std::span<const Seccion> SeccionesBalance();
std::span<const Seccion> SeccionesEstadosFinancieros();
std::span<const Seccion> SeccionesDeuda();

// The final document checks of the listing mode: the first that fails is shown in a message box
// (tab 5, sub-tab 0, focus on its box); False then.
bool DocumentosValidos(Corrida& c);

// The utility component: the program's one, or one of the checks' own when none is set.
const cUtilitario& Util();

// The reorganisation date wrong: the empty mask, not a date, or not inside the declared year.
bool FechaReorganizacionMal(const Corrida& c);

}  // namespace declaracion::validacion
