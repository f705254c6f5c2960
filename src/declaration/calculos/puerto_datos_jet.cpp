/*
 * Builds the SQL for the three kinds of stored rows and copies the results into plain structures.
 * Each read takes its filter and parameters from the declaration key, appends its own in
 * placeholder order, and passes the statement with a reader function to one shared routine. That
 * routine either runs the reader or returns rows kept from the same statement earlier in the user
 * event. The three lists of kept rows share one event number and write version, so they are
 * dropped together.
 */
#include "puerto_datos_jet.h"

#include <algorithm>
#include <string>

#include "graba_casilla.h"
#include "modelo.h"
#include "recordset.h"
#include "vb.h"

namespace declaracion {

template <typename Fila, typename Lee>
std::vector<Fila> PuertoDatosJet::Lectura(std::vector<Leida<Fila>>& leidas, std::string sql, jet::Params params,
                                          Lee lee) {
  const std::uint64_t evento = modelo_ ? modelo_->EventoEnCurso() : 0;
  // Outside an event, or without a model, nothing marks when kept rows would expire, so the
  // statement runs and its rows are not stored.
  if (evento == 0) return lee(sql, params);
  const std::uint64_t version = db_.WriteVersion();
  // A write during the event changes the version, so a later step of the same event reads the new
  // rows.
  if (evento != evento_ || version != version_) {
    detalle_.clear();
    asistente_.clear();
    movimiento_.clear();
    evento_ = evento;
    version_ = version;
  }
  // Text and parameters must both match, so a different range, type or key gets its own entry.
  for (const auto& l : leidas)
    if (l.sql == sql && l.params == params) return l.filas;
  std::vector<Fila> filas = lee(sql, params);
  // The statement and parameters are moved only now, after the reader has used them; the kept rows
  // are a copy, so the caller may change its own.
  leidas.push_back({std::move(sql), std::move(params), filas});
  return filas;
}

std::vector<FilaDetalle> PuertoDatosJet::FilasDetalle(int desde, int hasta) {
  desde = std::max(desde, 0);
  // Bounds must stay within three digits for text order to follow number order: as text, "1000"
  // sorts before "999". A request for 990 to 1200 reads 990 to 999.
  hasta = std::min(hasta, 999);
  if (desde > hasta) return {};
  auto [donde, params] = clave_.Donde();
  params.emplace_back(CasillaTresCifras(desde));
  params.emplace_back(CasillaTresCifras(hasta));
  std::string sql = "SELECT CASILLA, I_VALOR FROM " + clave_.Tabla("DET") + " WHERE " + donde +
                    " AND CASILLA >= ? AND CASILLA <= ? ORDER BY CASILLA";
  return Lectura(detalle_, std::move(sql), std::move(params), [&](const std::string& s, const jet::Params& p) {
    std::vector<FilaDetalle> filas;
    for (auto rs = db_.OpenSnapshot(s, p); !rs.Eof(); rs.MoveNext()) {
      // The text range also holds texts that are not three digits ("52", "52A"): the number decides.
      const int casilla = static_cast<int>(vb::Val(rs["CASILLA"].toText()));
      // As text, "52" falls between "500" and "530", but its number 52 does not, so the row is
      // dropped.
      if (casilla >= desde && casilla <= hasta) filas.push_back({casilla, rs["I_VALOR"].toText()});
    }
    return filas;
  });
}

std::vector<FilaAsistente> PuertoDatosJet::FilasAsistente(std::string_view tipo, std::string_view desde,
                                                          std::string_view hasta) {
  // The declaration's own working rows (a sent copy's under its mark).
  auto [donde, params] = clave_.DondeTrabajo();
  params.emplace_back(desde);
  params.emplace_back(hasta);
  // The type goes last because its placeholder closes the WHERE clause, unlike the argument order
  // of this method.
  params.emplace_back(tipo);
  return Lectura(asistente_,
                 "SELECT PER_PAG, SALUTI, COMPEN, OTRCRE, PAGO_R, PAGO_IEAN, PAGO_IEAN_R "
                 "FROM TMPACTA WHERE " + donde + " AND PER_PAG >= ? AND PER_PAG <= ? AND TIPO_ASIST = ? "
                 "ORDER BY PER_PAG",
                 std::move(params),
                 [&](const std::string& s, const jet::Params& p) {
                   std::vector<FilaAsistente> filas;
                   for (auto rs = db_.OpenSnapshot(s, p); !rs.Eof(); rs.MoveNext()) {
                     // Filled by position: the order must follow the fields of FilaAsistente, all
                     // of them strings, so a swap would still compile.
                     filas.push_back({rs["PER_PAG"].toText(), rs["SALUTI"].toText(), rs["COMPEN"].toText(),
                                      rs["OTRCRE"].toText(), rs["PAGO_R"].toText(), rs["PAGO_IEAN"].toText(),
                                      rs["PAGO_IEAN_R"].toText()});
                   }
                   return filas;
                 });
}

std::vector<FilaMovimiento> PuertoDatosJet::FilasMovimiento(Movimiento tabla, std::string_view casilla) {
  auto [donde, params] = clave_.Donde();
  // Compared as the caller wrote it, without the three-digit padding the detail boxes get.
  params.emplace_back(casilla);
  std::string sql = "SELECT CLASEACT, SALDOFIN FROM " +
                    clave_.Tabla(tabla == Movimiento::Activos ? "F909MOV_IME" : "F909MOVDA_IME") + " WHERE " + donde +
                    " AND CASILLA = ? ORDER BY CLASEACT";
  return Lectura(movimiento_, std::move(sql), std::move(params), [&](const std::string& s, const jet::Params& p) {
    std::vector<FilaMovimiento> filas;
    for (auto rs = db_.OpenSnapshot(s, p); !rs.Eof(); rs.MoveNext())
      filas.push_back({rs["CLASEACT"].toText(), rs["SALDOFIN"].toText()});
    return filas;
  });
}

}  // namespace declaracion
