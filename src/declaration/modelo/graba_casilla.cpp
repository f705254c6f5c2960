/*
 * Turns the text of a box into the value the DET table stores and writes it as that box's row.
 * ValorAlmacenado decides the stored form, or that there is none; the row then goes out by one of
 * three routes: a lookup with add or edit, a plain insert, or an update-else-insert through
 * esquema::Filas. Each route computes cNumero from the values being written. The two routes that
 * take a Modelo use it for box 291 alone, whose text is set back to the stored value.
 */
#include "graba_casilla.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "esquema.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

constexpr int kTipoDocRuc = 6;

// Boxes stored as the text itself (codes, names and other texts). The telephone (028) is one:
// as a number it would lose its leading zero.
constexpr std::array<std::string_view, 26> kCasillasTexto = {
    "015", "028", "209", "211", "212", "221", "224", "225", "226", "245", "247", "248", "249",
    "250", "251", "252", "253", "254", "580", "581", "582", "610", "721", "790", "812", "871"};

// A tab or line break counts as empty when it is the whole text, so those tests use valor and not
// the trimmed copy.
bool SinValor(std::string_view valor) {
  const std::string recortado = vb::Trim(valor);
  return recortado.empty() || valor == "\t" || valor == "\n" || valor == "\r" || recortado == "________";
}

}  // namespace

std::string CasillaTresCifras(int casilla) {
  std::string texto = std::to_string(casilla);
  // 28 gives "028". min keeps the unsigned subtraction from wrapping when a number has more than
  // three digits.
  return std::string(3 - std::min<std::size_t>(texto.size(), 3), '0') + texto;
}

// The tests run from special to general: no value, stored as text, the percentage of box 291, then
// a whole number, where "1,500" gives "1500". casilla must have its three digits, since "28" would
// miss "028" in the list and be formatted as a number.
std::optional<std::string> ValorAlmacenado(std::string_view casilla, std::string_view valor) {
  if (SinValor(valor)) return std::nullopt;
  if (std::find(kCasillasTexto.begin(), kCasillasTexto.end(), casilla) != kCasillasTexto.end())
    return std::string(valor);
  if (vb::Val(casilla) == 291) return vb::Format(valor, kPicPorcentaje);
  std::string entero = vb::Format(valor, kPicEntero);
  // Box 227 holds the donations list's total, a sum of amounts: stored as that total whether
  // the box showed it bare or in parentheses.
  if (vb::Val(casilla) == 227 && entero.starts_with('-')) entero.erase(0, 1);
  return entero;
}

namespace {

const std::vector<std::string>& ColumnasDet() {
  // Read once and kept; FilaCasilla and the INSERT text in Agrega both follow this order, which
  // pairs each value with its marker.
  static const std::vector<std::string> kColumnas = esquema::Columnas("DET");
  return kColumnas;
}

// The box row whole: its values in DET's column order, cNumero computed over them.
jet::Params FilaCasilla(const esquema::ClaveDeclaracion& declaracion, std::string_view casilla,
                        const std::string& almacenado, const char* idcasilla) {
  const std::vector<std::string>& kColumnas = ColumnasDet();
  jet::Params fila(kColumnas.size());
  for (std::size_t i = 0; i < kColumnas.size(); ++i) {
    const std::string& c = kColumnas[i];
    if (jet::SameName(c, "TIP_DOC_D")) fila[i] = kTipoDocRuc;
    else if (jet::SameName(c, "DOC_ID_D")) fila[i] = declaracion.Ruc();
    else if (jet::SameName(c, "PERIODO")) fila[i] = declaracion.Periodo();
    else if (jet::SameName(c, "FORMULARIO")) fila[i] = declaracion.Formulario();
    else if (jet::SameName(c, "CASILLA")) fila[i] = std::string(casilla);
    else if (jet::SameName(c, "i_valor")) fila[i] = almacenado;
    else if (jet::SameName(c, "idcasilla")) fila[i] = idcasilla;
  }
  // cNumero is expected as DET's last column, hence back(). It is computed after the loop because
  // it covers the other values.
  fila.back() = ModFuncionesGenerales::CalculaCNumero(fila, 6);
  return fila;
}

// The box row added whole.
void Agrega(jet::Database& db, const esquema::ClaveDeclaracion& declaracion, std::string_view casilla,
            const std::string& almacenado, const char* idcasilla) {
  static const std::string kInsercion = [] {
    std::string nombres, marcas;
    for (const std::string& c : ColumnasDet()) {
      nombres += (nombres.empty() ? "\"" : ", \"") + c + "\"";
      marcas += marcas.empty() ? "?" : ", ?";
    }
    return "INSERT INTO DET (" + nombres + ") VALUES (" + marcas + ")";
  }();
  db.Execute(kInsercion, FilaCasilla(declaracion, casilla, almacenado, idcasilla));
}

const char* IdCasilla(int numero) { return (numero == 180 || numero == 181) ? "05" : "01"; }

ResultadoGrabacion Graba(jet::Database& db, Modelo* m, const esquema::ClaveDeclaracion& clave,
                         std::string_view casilla, std::string_view valor, bool sinFila) {
  if (clave.Historica()) throw std::invalid_argument("the box writer writes working declarations only");
  // The key is rebuilt with blanks trimmed from the taxpayer number and period, so the lookup and
  // a new row use the same key.
  const auto declaracion = esquema::ClaveDeclaracion::Trabajo(vb::Trim(clave.Ruc()), vb::Trim(clave.Periodo()),
                                                              clave.Formulario());
  const std::optional<std::string> valorAlmacenado = ValorAlmacenado(casilla, valor);
  // Returns before any database access, so a blank neither clears nor deletes a row stored
  // earlier.
  if (!valorAlmacenado) return {Grabacion::SinValor};

  const int numero = static_cast<int>(vb::Val(casilla));
  const std::string& almacenado = *valorAlmacenado;
  const char* idcasilla = IdCasilla(numero);

  try {
    // The caller vouches that the box has no row yet; nothing is looked up.
    if (sinFila) {
      Agrega(db, declaracion, casilla, almacenado, idcasilla);
    } else {
      auto [donde, params] = declaracion.Donde();
      // Appended last because its marker is the last one in the condition.
      params.emplace_back(std::string(casilla));
      jet::Recordset rs = db.OpenDynaset(declaracion.Tabla("DET"), donde + " AND CASILLA = ?", params);
      if (rs.Eof()) {
        rs.AddNew();
        rs.Fields("DOC_ID_D") = declaracion.Ruc();
        rs.Fields("TIP_DOC_D") = kTipoDocRuc;
        rs.Fields("PERIODO") = declaracion.Periodo();
        rs.Fields("FORMULARIO") = declaracion.Formulario();
        rs.Fields("CASILLA") = std::string(casilla);
      } else {
        rs.Edit();
      }
      rs.Fields("i_valor") = almacenado;
      rs.Fields("idcasilla") = idcasilla;
      // Computed from the recordset's fields, so it has to follow the assignments of i_valor and
      // idcasilla and precede Update.
      rs.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(rs, 6);
      rs.Update();
      rs.Close();
    }
  } catch (const jet::Error& e) {
    // Only jet::Error becomes a result; other exceptions pass to the caller.
    return {Grabacion::Fallida, e.number(), e.description()};
  }
  if (numero == 291 && m) {
    // With 150 typed, the row first holds 150 and the box changes to 100; the second call finds
    // that row and edits it. It passes false for sinFila because the row exists by now, even when
    // this call inserted it.
    m->SetTexto(291, almacenado);
    // The box's change handling may change what it shows (a percentage over 100 becomes 100):
    // the row then stores what the box shows.
    if (m->Texto(291) != almacenado && vb::Format(m->Texto(291), kPicPorcentaje) != almacenado)
      return Graba(db, m, clave, casilla, m->Texto(291), false);
  }
  return {Grabacion::Grabada};
}

}  // namespace

ResultadoGrabacion GrabaValorCasilla(jet::Database& db, Modelo* m, const esquema::ClaveDeclaracion& clave,
                                     std::string_view casilla, std::string_view valor) {
  return Graba(db, m, clave, casilla, valor, false);
}

ResultadoGrabacion AgregaValorCasilla(jet::Database& db, Modelo* m, const esquema::ClaveDeclaracion& clave,
                                      std::string_view casilla, std::string_view valor) {
  return Graba(db, m, clave, casilla, valor, true);
}

bool GrabaValorCasilla(esquema::Filas& det, std::string_view casilla, std::string_view valor) {
  if (det.Clave().Historica()) throw std::invalid_argument("the box writer writes working declarations only");
  const std::optional<std::string> almacenado = ValorAlmacenado(casilla, valor);
  if (!almacenado) return false;
  // The whole row is built, key columns included, because cNumero is computed over them; the loop
  // below then leaves the key out.
  const jet::Params fila =
      FilaCasilla(det.Clave(), casilla, *almacenado, IdCasilla(static_cast<int>(vb::Val(casilla))));
  // The row's own columns, the key's left to the repository.
  esquema::Igualdades valores;
  const std::vector<std::string>& columnas = ColumnasDet();
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    const std::string& c = columnas[i];
    if (jet::SameName(c, "TIP_DOC_D") || jet::SameName(c, "DOC_ID_D") || jet::SameName(c, "PERIODO") ||
        jet::SameName(c, "FORMULARIO") || jet::SameName(c, "CASILLA"))
      continue;
    valores.emplace_back(c, fila[i]);
  }
  const esquema::Igualdades deLaCasilla = {{"CASILLA", jet::Value(std::string(casilla))}};
  // No updated row means the box has none yet, so one is inserted, with CASILLA put back in front
  // of the values. Errors are not caught here and reach the caller.
  if (det.Actualiza(deLaCasilla, valores) == 0) {
    esquema::Igualdades nueva = deLaCasilla;
    nueva.insert(nueva.end(), valores.begin(), valores.end());
    det.Inserta(nueva);
  }
  return true;
}

}  // namespace declaracion
