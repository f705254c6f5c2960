/*
 * Builds the one object the printed declaration reads: a run of queries fills it step by step and
 * hands it back by value. Order matters, because later steps ask the object about what earlier
 * ones stored: the bank's name is looked up only once the header has given a bank code, and the
 * location and the donations depend on box values read from the detail rows. A missing row leaves
 * its fields empty instead of failing.
 */
#include "contexto_declaracion.h"

#include "database.h"
#include "recordset.h"
#include "tabla_codigos.h"
#include "vb.h"

namespace printing {
namespace {

// The trimmed slice of Funcion of a code row; empty without the row.
std::string Param(jet::Database& db, const char* tabla, const std::string& codigo, int largo) {
  return vb::Trim(esquema::TablaCodigos(db, tabla).Corte(codigo, {1, largo}).value_or(""));
}

}  // namespace

const std::string& ContextoDeclaracion::Casilla(int n) const {
  static const std::string kVacia;
  // Index 0 exists in the vector but is never served here; a number outside 1 to 899 gets the
  // shared empty text, so the returned reference stays valid.
  return n >= 1 && n <= kUltimaCasilla ? casillas[static_cast<std::size_t>(n)] : kVacia;
}

ContextoDeclaracion CargaContexto(jet::Database& db, const esquema::ClaveDeclaracion& clave) {
  ContextoDeclaracion c;
  c.clave = clave;
  {
    const auto contribuyente = clave.Contribuyente();
    jet::Recordset rs = db.OpenSnapshot("SELECT NOMBRE FROM CONT WHERE " + contribuyente.sql, contribuyente.params);
    if (!rs.Eof()) c.razonSocial = rs["NOMBRE"].toText();
  }
  {
    const auto donde = clave.Donde();
    jet::Recordset rs = db.OpenSnapshot("SELECT * FROM " + clave.Tabla("CAB") + " WHERE " + donde.sql, donde.params);
    if (!rs.Eof()) {
      if (clave.Historica()) {
        c.numOrden = rs["NORDEN"].toText();
        c.numControl = rs["CONTROL"].toText();
      }
      // A payment in cash has a single blank, or nothing, for its bank code.
      if (const std::string banco = rs["bcolibrad"].toText(); !banco.empty() && banco != " ") {
        c.codigoBanco = banco;
        c.numCheque = rs["nrocheque"].toText();
      }
    }
  }
  if (c.PagoCheque()) {
    if (const auto nombre = esquema::TablaCodigos(db, "004").Corte(c.codigoBanco, {38, 12})) c.nombreBanco = vb::Trim(*nombre);
  }
  const auto donde = clave.Donde();
  jet::Recordset rs = db.OpenSnapshot(
      "SELECT CASILLA, I_VALOR FROM " + clave.Tabla("DET") + " WHERE " + donde.sql + " ORDER BY CASILLA", donde.params);
  for (; !rs.Eof(); rs.MoveNext()) {
    const double n = vb::Val(rs["CASILLA"].toText());
    if (n < 1 || n > ContextoDeclaracion::kUltimaCasilla) continue;
    // The cast drops a fraction, so "12.5" lands in box 12; when two rows give the same box the
    // later one wins.
    c.casillas[static_cast<std::size_t>(n)] = rs["I_VALOR"].toText();
  }
  if (const std::string ubigeo = vb::Trim(c.Casilla(812)); !ubigeo.empty()) {
    // With "150122" the look-ups use "15", "1501" and "150122"; a name not found leaves its part
    // empty but keeps the " - " around it.
    c.ubicacion = Param(db, "030", vb::Left(ubigeo, 2), 25) + " - " +
                  vb::Trim(vb::Left(Param(db, "031", vb::Left(ubigeo, 4), 30), 25)) + " - " + Param(db, "001", ubigeo, 30);
  }
  if (c.ConDonaciones()) {
    jet::Recordset d = db.OpenSnapshot("SELECT * FROM " + clave.Tabla("F911DONAC") + " WHERE " + donde.sql +
                                           " ORDER BY tip_documento, num_documento, fec_donacion",
                                       donde.params);
    for (; !d.Eof(); d.MoveNext()) {
      const jet::Value& fecha = d["fec_donacion"];
      c.donaciones.push_back({d["num_documento"].toText(), d["des_nom_razon"].toText(),
                              fecha.isDate() ? vb::FormatDate(fecha.date(), "dd/mm/yyyy") : fecha.toText(),
                              d["mto_donacion"].toText()});
    }
  }
  return c;
}

}  // namespace printing
