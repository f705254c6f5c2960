/*
 * Points the form's key at the working or the sent copy, has copias_trabajo fill the working
 * tables, then writes the outcome as name=value lines. Call EsAbrir first: Abre cuts five
 * characters off the trimmed line without checking them. The key must be set before the copies,
 * which all receive it.
 */
#include "abrir.h"

#include "copias_trabajo.h"
#include "vb.h"

namespace casillas {
namespace {

using declaracion::Control;

std::string Fallo(const copias_trabajo::Resultado& r) {
  return "Error Número : " + std::to_string(r.numeroError) + " - " + r.descripcion;
}

}  // namespace

bool EsAbrir(std::string_view linea) {
  const std::string t = vb::Trim(linea);
  return t == "abrir" || t.starts_with("abrir ");
}

std::optional<std::string> Abre(std::string_view linea, jet::Database* db, declaracion::Formulario& f,
                                declaracion::DatosFormulario& datos, std::ostream& out) {
  if (!db) return "abrir necesita la base de datos (--ini o --db)";
  // "abrir 012" leaves "012"; a bare "abrir" leaves an empty text, which selects the Trabajo key
  // and clears bHistorico.
  const std::string correl = vb::Trim(vb::Trim(linea).substr(5));
  if (correl.size() > 3) return "el correlativo " + correl + " tiene más de 3 caracteres";
  declaracion::Modelo& m = f.m;
  const std::string ruc = vb::Trim(m.sRuc);
  f.clave = correl.empty() ? esquema::ClaveDeclaracion::Trabajo(ruc, f.clave.Periodo(), f.clave.Formulario())
                           : esquema::ClaveDeclaracion::Enviada(ruc, f.clave.Periodo(), f.clave.Formulario(), correl);
  m.bHistorico = !correl.empty();
  m.sCorrel = correl;

  if (const auto r = copias_trabajo::CopiaActa(*db, f.clave); !r.Correcto()) return Fallo(r);
  // r is kept past its check because the trial balance totals printed at the end come from it.
  const copias_trabajo::Resultado r = copias_trabajo::CopiaTodas(*db, f, datos);
  if (!r.Correcto()) return Fallo(r);
  copias_trabajo::EnlazaVehiculos(*db, f.clave, datos.dtaVehiculos);

  for (const auto& [tabla, filas] : copias_trabajo::FilasTrabajo(*db, f.clave)) out << "filas " << tabla << "=" << filas << "\n";
  for (Control c : {Control::txtSaldoFavorFisco, Control::txtSaldoFavorContrib, Control::txtTotalSaldoItanNoAplicado,
                    Control::txtTotalHidrocar})
    out << declaracion::Def(c).nombre << "=" << m.TextoControl(c) << "\n";
  out << "gbReiAnexos=" << f.reiAnexos << "\n";
  if (r.sumasBalance) {
    // Totals are numbered from 1, so element 0 prints as S1.
    for (std::size_t i = 0; i < r.sumasBalance->size(); ++i)
      out << "S" << i + 1 << "=" << declaracion::TextoSuma((*r.sumasBalance)[i]) << "\n";
  }
  return std::nullopt;
}

}  // namespace casillas
