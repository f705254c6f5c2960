#include "puerto_datos_jet.h"

#include <algorithm>
#include <string>

#include "graba_casilla.h"
#include "recordset.h"
#include "vb.h"

namespace declaracion {

std::vector<FilaDetalle> PuertoDatosJet::FilasDetalle(int desde, int hasta) {
  desde = std::max(desde, 0);
  hasta = std::min(hasta, 999);
  if (desde > hasta) return {};
  auto [donde, params] = clave_.Donde();
  params.emplace_back(CasillaTresCifras(desde));
  params.emplace_back(CasillaTresCifras(hasta));
  const std::string sql = "SELECT CASILLA, I_VALOR FROM " + clave_.Tabla("DET") + " WHERE " + donde +
                          " AND CASILLA >= ? AND CASILLA <= ? ORDER BY CASILLA";

  std::vector<FilaDetalle> filas;
  for (auto rs = db_.OpenSnapshot(sql, params); !rs.Eof(); rs.MoveNext()) {
    // The text range also holds texts that are not three digits ("52", "52A"): the number decides.
    const int casilla = static_cast<int>(vb::Val(rs["CASILLA"].toText()));
    if (casilla >= desde && casilla <= hasta) filas.push_back({casilla, rs["I_VALOR"].toText()});
  }
  return filas;
}

std::vector<FilaAsistente> PuertoDatosJet::FilasAsistente(std::string_view tipo, std::string_view desde,
                                                          std::string_view hasta) {
  std::vector<FilaAsistente> filas;
  for (auto rs = db_.OpenSnapshot("SELECT PER_PAG, SALUTI, COMPEN, OTRCRE, PAGO_R, PAGO_IEAN, PAGO_IEAN_R "
                                  "FROM TMPACTA WHERE PER_PAG >= ? AND PER_PAG <= ? AND TIPO_ASIST = ? "
                                  "ORDER BY PER_PAG",
                                  {jet::Value(desde), jet::Value(hasta), jet::Value(tipo)});
       !rs.Eof(); rs.MoveNext()) {
    filas.push_back({rs["PER_PAG"].toText(), rs["SALUTI"].toText(), rs["COMPEN"].toText(), rs["OTRCRE"].toText(),
                     rs["PAGO_R"].toText(), rs["PAGO_IEAN"].toText(), rs["PAGO_IEAN_R"].toText()});
  }
  return filas;
}

std::vector<FilaMovimiento> PuertoDatosJet::FilasMovimiento(Movimiento tabla, std::string_view casilla) {
  auto [donde, params] = clave_.Donde();
  params.emplace_back(casilla);
  const std::string sql = "SELECT CLASEACT, SALDOFIN FROM " +
                          clave_.Tabla(tabla == Movimiento::Activos ? "F909MOV_IME" : "F909MOVDA_IME") + " WHERE " +
                          donde + " AND CASILLA = ? ORDER BY CLASEACT";

  std::vector<FilaMovimiento> filas;
  for (auto rs = db_.OpenSnapshot(sql, params); !rs.Eof(); rs.MoveNext())
    filas.push_back({rs["CLASEACT"].toText(), rs["SALDOFIN"].toText()});
  return filas;
}

}  // namespace declaracion
