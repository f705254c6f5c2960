/*
 * Turns a declaration's key into table names and into SQL fragments, with the values kept apart as
 * parameters in the order of their question marks. The flag set when the key is built chooses
 * stored or history tables and whether the correlative joins the key. Fragments for working tables
 * start from a plain working key and add the mark.
 */
#include "clave_declaracion.h"

#include <stdexcept>
#include <utility>

#include "esquema.h"

namespace esquema {

ClaveDeclaracion ClaveDeclaracion::Trabajo(std::string ruc, std::string periodo, std::string formulario) {
  ClaveDeclaracion c;
  c.ruc_ = std::move(ruc);
  c.periodo_ = std::move(periodo);
  c.formulario_ = std::move(formulario);
  return c;
}

ClaveDeclaracion ClaveDeclaracion::Abierta(std::string ruc, std::string periodo, std::string formulario,
                                           bool enviada, std::string correl) {
  return enviada ? Enviada(std::move(ruc), std::move(periodo), std::move(formulario), std::move(correl))
                 : Trabajo(std::move(ruc), std::move(periodo), std::move(formulario));
}

ClaveDeclaracion ClaveDeclaracion::Enviada(std::string ruc, std::string periodo, std::string formulario,
                                           std::string correl) {
  ClaveDeclaracion c = Trabajo(std::move(ruc), std::move(periodo), std::move(formulario));
  c.correl_ = std::move(correl);
  // This flag, not the correlative's text, makes the key historical: an empty correlative still
  // selects the history tables.
  c.historica_ = true;
  return c;
}

std::string ClaveDeclaracion::Tabla(std::string_view familia) const {
  const Familia* f = BuscaFamilia(familia);
  // A working table's name finds its family too, so "TMPF909CASEF" yields F909CASEF or HF909CASEF,
  // never the working table itself.
  if (!f) throw std::invalid_argument(std::string(familia) + " is no table family");
  return historica_ ? f->historia : f->almacenada;
}

ClaveDeclaracion::Condicion ClaveDeclaracion::Contribuyente(std::string_view alias) const {
  const std::string a = alias.empty() ? std::string() : std::string(alias) + ".";
  // The document type is written into the text, so the first parameter is the taxpayer number.
  return {a + "TIP_DOC_D = " + std::to_string(kTipoDocRuc) + " AND " + a + "DOC_ID_D = ?", {jet::Value(ruc_)}};
}

ClaveDeclaracion::Condicion ClaveDeclaracion::Donde(std::string_view alias) const {
  const std::string a = alias.empty() ? std::string() : std::string(alias) + ".";
  Condicion c = Contribuyente(alias);
  c.sql += " AND " + a + "PERIODO = ? AND " + a + "FORMULARIO = ?";
  c.params.emplace_back(periodo_);
  c.params.emplace_back(formulario_);
  if (historica_) {
    c.sql += " AND " + a + "CORREL = ?";
    c.params.emplace_back(correl_);
  }
  return c;
}

ClaveDeclaracion::Condicion ClaveDeclaracion::DondeTrabajo(std::string_view alias) const {
  // Rebuilt without the correlative: a sent copy's own condition would already test CORREL, the
  // same column as the mark.
  Condicion c = Trabajo(ruc_, periodo_, formulario_).Donde(alias);
  c.sql += " AND ";
  if (!alias.empty()) c.sql += std::string(alias) + ".";
  c.sql += std::string(kMarcaTrabajo) + " = ?";
  c.params.emplace_back(MarcaTrabajo());
  return c;
}

ClaveDeclaracion::Insercion ClaveDeclaracion::ValoresTrabajo() const {
  // From a sent copy's own values the correlative column would be listed twice in the insert.
  Insercion v = Trabajo(ruc_, periodo_, formulario_).Valores();
  v.columnas += ", " + std::string(kMarcaTrabajo);
  v.marcas += ", ?";
  v.params.emplace_back(MarcaTrabajo());
  return v;
}

ClaveDeclaracion::Insercion ClaveDeclaracion::Valores() const {
  Insercion v{"TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO", "?, ?, ?, ?",
              {jet::Value(kTipoDocRuc), jet::Value(ruc_), jet::Value(periodo_), jet::Value(formulario_)}};
  if (historica_) {
    v.columnas += ", CORREL";
    v.marcas += ", ?";
    v.params.emplace_back(correl_);
  }
  return v;
}

}  // namespace esquema
