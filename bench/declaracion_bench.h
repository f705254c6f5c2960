// What the keystroke benchmarks type into: the form of a declaration of 2009, reading a
// database when given one, and the fill of every income-statement, tax and ITF input.
#pragma once

#include <memory>
#include <utility>

#include "calculos.h"
#include "modelo.h"
#include "puerto_datos_jet.h"

struct FormularioBench {
  declaracion::Modelo m;
  declaracion::Formulario f{m};
  std::unique_ptr<declaracion::PuertoDatosJet> puerto;

  FormularioBench(const char* ruc, jet::Database* db) {
    m.sRuc = ruc;
    f.clave = esquema::ClaveDeclaracion::Trabajo(ruc, "2009", "0917");
    if (db) puerto = std::make_unique<declaracion::PuertoDatosJet>(*db, f.clave, &m);
    f.datos = puerto.get();
  }
};

inline void LlenaDeclaracion(declaracion::Modelo& m) {
  m.SeleccionaOpcion(declaracion::Control::OptPlan, 1);
  const std::pair<int, const char*> valores[] = {
      {461, "5,000,000"}, {462, "(100,000)"}, {464, "(2,000,000)"}, {468, "(300,000)"}, {469, "(400,000)"},
      {472, "(50,000)"},  {473, "20,000"},    {475, "10,000"},      {476, "5,000"},     {477, "1,000"},
      {478, "(500)"},     {480, "(20,000)"},  {486, "(10,000)"},    {490, "(300,000)"}, {123, "(1,000)"},
      {125, "(2,000)"},   {155, "900,000"},   {156, "1,000"},       {163, "(100)"},     {164, "50"},
  };
  for (const auto& [casilla, texto] : valores) m.SetTexto(casilla, texto);
}
