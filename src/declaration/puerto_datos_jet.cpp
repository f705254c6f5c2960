/*
 * Runs the form's three snapshot reads and copies each row into plain structs, so no recordset
 * outlives the call. SQL text and parameter list grow side by side: the markers are matched by
 * position, so a condition and its value must be appended at the same step. Two reads switch to
 * the history tables and add CORREL when the model shows a sent copy; the assistant read filters
 * by its type alone. No matching rows gives an empty vector.
 */
#include "puerto_datos_jet.h"

#include <string>

#include "recordset.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {

std::vector<FilaDetalle> PuertoDatosJet::FilasDetalle(int desde, int hasta) {
  jet::Params params{jet::Value(vb::Trim(m_.sRuc)), jet::Value(gsPeriodo), jet::Value(gsFormulario)};
  std::string sql = m_.bHistorico ? "SELECT CASILLA, I_VALOR FROM HDET" : "SELECT CASILLA, I_VALOR FROM DET";
  sql += " WHERE DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ?";
  if (m_.bHistorico) {
    // This value has to go in between the three key values and the range limits, as its marker
    // does in the text.
    sql += " AND CORREL = ?";
    params.emplace_back(m_.sCorrel);
  }
  // Both limits are included and compared as numbers, but the order is that of the column itself:
  // held as text, box 1000 comes before box 113.
  sql += " AND VAL(CASILLA) >= ? AND VAL(CASILLA) <= ? ORDER BY CASILLA";
  params.emplace_back(desde);
  params.emplace_back(hasta);

  std::vector<FilaDetalle> filas;
  for (auto rs = db_.OpenSnapshot(sql, params); !rs.Eof(); rs.MoveNext())
    filas.push_back({static_cast<int>(vb::Val(rs["CASILLA"].toText())), rs["I_VALOR"].toText()});
  return filas;
}

std::vector<FilaAsistente> PuertoDatosJet::FilasAsistente(std::string_view tipo) {
  std::vector<FilaAsistente> filas;
  for (auto rs = db_.OpenSnapshot("SELECT PER_PAG, SALUTI, COMPEN, OTRCRE, PAGO_R, PAGO_IEAN, PAGO_IEAN_R "
                                  "FROM TMPACTA WHERE TIPO_ASIST = ? ORDER BY PER_PAG",
                                  {jet::Value(tipo)});
       !rs.Eof(); rs.MoveNext()) {
    filas.push_back({rs["PER_PAG"].toText(), rs["SALUTI"].toText(), rs["COMPEN"].toText(), rs["OTRCRE"].toText(),
                     rs["PAGO_R"].toText(), rs["PAGO_IEAN"].toText(), rs["PAGO_IEAN_R"].toText()});
  }
  return filas;
}

std::vector<FilaMovimiento> PuertoDatosJet::FilasMovimiento(Movimiento tabla, std::string_view casilla) {
  std::string sql = "SELECT CLASEACT, SALDOFIN FROM ";
  // The prefix goes before the whole name, so a sent copy reads HF909MOV_IME or HF909MOVDA_IME.
  if (m_.bHistorico) sql += "H";
  sql += tabla == Movimiento::Activos ? "F909MOV_IME" : "F909MOVDA_IME";
  sql += " WHERE TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?";
  jet::Params params{jet::Value(vb::Trim(m_.sRuc)), jet::Value(gsPeriodo), jet::Value(gsFormulario)};
  if (m_.bHistorico) {
    sql += " AND CORREL = ?";
    params.emplace_back(m_.sCorrel);
  }
  sql += " AND CASILLA = ? ORDER BY CLASEACT";
  params.emplace_back(casilla);

  std::vector<FilaMovimiento> filas;
  for (auto rs = db_.OpenSnapshot(sql, params); !rs.Eof(); rs.MoveNext())
    filas.push_back({rs["CLASEACT"].toText(), rs["SALDOFIN"].toText()});
  return filas;
}

}  // namespace declaracion
