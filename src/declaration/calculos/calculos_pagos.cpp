// Credit boxes 126, 128, 130 and 131: the totals of the monthly rows their assistants keep.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calculos.h"
#include "puerto_datos.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

// Which rows make a box: the assistant's type, the period numbers (1 to 12 the months of the
// fiscal year, 13 to 16 January to April of the next one) and the columns added per row.
struct Asistente {
  const char* tipo;
  int desde;
  int hasta;
  bool todasLasColumnas;
};

// The period text of period number m of fiscal year `periodo`: year followed by the two-digit month.
std::string PeriodoPago(const std::string& periodo, int m) {
  const std::string anio = m <= 12 ? periodo : vb::NumberText(vb::Val(periodo) + 1);
  return anio + vb::Format(static_cast<double>(m <= 12 ? m : m - 12), "00");
}

// Each column is rounded to whole units before it is added.
double ImporteFila(const FilaAsistente& fila, bool todasLasColumnas) {
  if (!todasLasColumnas) return Unidades(fila.saluti);
  return Unidades(fila.saluti) + Unidades(fila.compen) + Unidades(fila.otrcre) + Unidades(fila.pagoR) +
         Unidades(fila.pagoIean) + Unidades(fila.pagoIeanR);
}

// Total of the box's rows in parentheses, floored at 0; empty when no period has a row.
void CalcularPagos(Formulario& f, int casilla, const Asistente& a) {
  std::vector<std::string> periodos;
  for (int m = a.desde; m <= a.hasta; ++m) periodos.push_back(PeriodoPago(f.clave.Periodo(), m));
  std::map<std::string, const FilaAsistente*> porPeriodo;
  std::vector<FilaAsistente> filas;
  const auto [primero, ultimo] = std::minmax_element(periodos.begin(), periodos.end());
  if (f.datos) filas = f.datos->FilasAsistente(a.tipo, *primero, *ultimo);
  for (const auto& fila : filas) porPeriodo.emplace(fila.perPag, &fila);

  double total = 0;
  bool hayFilas = false;
  for (const std::string& p : periodos) {
    const auto it = porPeriodo.find(p);
    if (it == porPeriodo.end()) continue;
    total += ImporteFila(*it->second, a.todasLasColumnas);
    hayFilas = true;
  }
  if (total < 0) total = 0;
  f.m.SetTexto(casilla, hayFilas ? vb::Format(total, kPicDeduccion) : std::string());
}

}  // namespace

void Calcular128(Formulario& f, int casilla) { CalcularPagos(f, casilla, {"4", 1, 16, true}); }
void Calcular130(Formulario& f, int casilla) { CalcularPagos(f, casilla, {"8", 1, 16, false}); }
void Calcular131(Formulario& f, int casilla) { CalcularPagos(f, casilla, {"9", 3, 16, false}); }
void Calcular126(Formulario& f, int casilla) { CalcularPagos(f, casilla, {"7", 4, 12, false}); }

}  // namespace declaracion
