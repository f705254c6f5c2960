/*
 * Stores one box value of a declaration as a row of DET, keyed by taxpayer, period, form and box.
 * The text is first put into the shape its box calls for, then the row is added, or rewritten when
 * the key already exists. A blank value returns false before the database is touched, so a row
 * stored earlier keeps its value; a database error also returns false, but after a message.
 */
#include "graba_casilla.h"

#include <algorithm>
#include <array>
#include <string>

#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "recordset.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {
namespace {

// The filter of the search spells out the same 6: if they differed, added rows would not be found
// again.
constexpr int kTipoDocRuc = 6;

// Boxes stored as the text itself (codes, names and other texts).
constexpr std::array<std::string_view, 25> kCasillasTexto = {
    "015", "209", "211", "212", "221", "224", "225", "226", "245", "247", "248", "249", "250",
    "251", "252", "253", "254", "580", "581", "582", "610", "721", "790", "812", "871"};

bool SinValor(std::string_view valor) {
  const std::string recortado = vb::Trim(valor);
  return recortado.empty() || valor == "\t" || valor == "\n" || valor == "\r" || recortado == "________";
}

}  // namespace

bool GrabaValorCasilla(jet::Database& db, Modelo& m, std::string_view casilla, std::string_view valor,
                       std::string_view ruc, std::string_view periodo) {
  const std::string elRuc = vb::Trim(ruc);
  const std::string elPeriodo = vb::Trim(periodo);
  if (SinValor(valor)) return false;

  const int numero = static_cast<int>(vb::Val(casilla));
  std::string almacenado;
  // Matched on the box as passed: "015" is kept as text, while "15" would be formatted as a
  // number.
  if (std::find(kCasillasTexto.begin(), kCasillasTexto.end(), casilla) != kCasillasTexto.end())
    almacenado = std::string(valor);
  else if (numero == 291)
    almacenado = vb::Format(valor, "##0.00");
  else
    almacenado = vb::Format(valor, "###########0");

  try {
    jet::Recordset rs = db.OpenDynaset(
        "DET", "DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ? AND CASILLA = ?",
        {elRuc, elPeriodo, gsFormulario, std::string(casilla)});
    if (rs.Eof()) {
      rs.AddNew();
      rs.Fields("DOC_ID_D") = elRuc;
      rs.Fields("TIP_DOC_D") = kTipoDocRuc;
      rs.Fields("PERIODO") = elPeriodo;
      rs.Fields("FORMULARIO") = gsFormulario;
      rs.Fields("CASILLA") = std::string(casilla);
    } else {
      rs.Edit();
    }
    rs.Fields("i_valor") = almacenado;
    rs.Fields("idcasilla") = (numero == 180 || numero == 181) ? "05" : "01";
    // Computed from the row itself, so it comes after the key and value fields are set.
    rs.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(rs, 6);
    rs.Update();
    rs.Close();
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Ejecutar Sentencia SQL");
    return false;
  }
  // Reached only once the row is stored; the model then shows the rounded text, "12.50" for
  // "12.5".
  if (numero == 291) m.SetTexto(291, almacenado);
  return true;
}

}  // namespace declaracion
