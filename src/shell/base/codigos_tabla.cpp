/*
 * Answers look-ups by fetching one row and cutting fields out of its fixed-width Funcion text, at
 * positions counted from 1. Most calls go through FuncionParam, which turns a failed read into "no
 * row" after telling the user; PrimerValor does the same for the users and message tables. Uit
 * stands apart: it reads the connection it is given and handles no error. SqlContribuyentes only
 * builds a query, but reads the document type and the user's type to decide its conditions.
 */
#include "codigos_tabla.h"

#include <optional>

#include "clave_declaracion.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "shared_state.h"
#include "tabla_codigos.h"
#include "vb.h"

namespace {

using ModFuncionesGenerales::kDescObjetoNoEstablecido;
using ModFuncionesGenerales::kErrorObjetoNoEstablecido;

void MuestraError(int numero, std::string_view descripcion) {
  ModFuncionesGenerales::MuestraErrorBD(numero, descripcion, "Error");
}

// First column of the first row of a query; nullopt when there is no row. A failed read is
// shown and counts as no row.
std::optional<jet::Value> PrimerValor(std::string_view sql, const jet::Params& params) {
  if (!goBaseDatos) {
    MuestraError(kErrorObjetoNoEstablecido, kDescObjetoNoEstablecido);
    return std::nullopt;
  }
  try {
    auto rs = goBaseDatos->OpenSnapshot(sql, params);
    // No row and a Null column differ here: a row whose first column is Null still gives a Value.
    if (rs.Eof()) return std::nullopt;
    return rs.Fields(0).Value();
  } catch (const jet::Error& e) {
    MuestraError(e.number(), e.description());
    return std::nullopt;
  }
}

// A code table of goBaseDatos; none, after the message, without the database.
std::optional<esquema::TablaCodigos> Codigos(std::string_view tabla) {
  if (!goBaseDatos) {
    MuestraError(kErrorObjetoNoEstablecido, kDescObjetoNoEstablecido);
    return std::nullopt;
  }
  return esquema::TablaCodigos(*goBaseDatos, tabla);
}

// Funcion of a code row ("" when it is null); nullopt when the row is absent. A failed read is
// shown and counts as no row.
std::optional<std::string> FuncionParam(std::string_view tabla, std::string_view codigo) {
  const auto codigos = Codigos(tabla);
  // Codigos has already shown the message, so nothing more is reported here.
  if (!codigos) return std::nullopt;
  try {
    return codigos->Funcion(codigo);
  } catch (const jet::Error& e) {
    MuestraError(e.number(), e.description());
    return std::nullopt;
  }
}

// The slice is cut before trimming, so positions keep their meaning and the text after the field
// stays out. For "150101", DescParam030 looks up "15" and DescParam031 looks up "1501".
std::string NombreUbicacion(std::string_view tabla, std::string_view codigo, std::size_t largo) {
  return vb::Trim(vb::Mid(FuncionParam(tabla, codigo).value_or(""), 1, largo));
}

// Fields of a document type's row (table 044).
constexpr std::string_view kTablaTipoDoc = "044";
// Val turns a blank field into 0, which the callers read as "not set" for the two flags and as
// length zero here.
double LenDoc(std::string_view funcion) { return vb::Val(vb::Mid(funcion, 46, 2)); }
double TipoDato(std::string_view funcion) { return vb::Val(vb::Mid(funcion, 128, 1)); }
double TipoLongitud(std::string_view funcion) { return vb::Val(vb::Mid(funcion, 130, 1)); }

// The taxpayer-number row to go by when table 044 lacks type 6: eleven characters at most,
// digits only.
std::string FilaRucIncorporada() {
  // String indexes count from 0 and the field positions from 1, so 45, 127 and 129 here are
  // positions 46, 128 and 130 of the readers above. The '0' means "at most" eleven, so
  // SqlContribuyentes adds no length condition when it falls back on this row.
  std::string funcion(130, ' ');
  funcion.replace(45, 2, "11");
  funcion[127] = '5';
  funcion[129] = '0';
  return funcion;
}

}  // namespace

namespace codigos_tabla {

std::string DescParam030(std::string_view ubigeo) { return NombreUbicacion("030", vb::Left(ubigeo, 2), 25); }
std::string DescParam031(std::string_view ubigeo) { return NombreUbicacion("031", vb::Left(ubigeo, 4), 30); }
std::string DescParam001(std::string_view ubigeo) { return NombreUbicacion("001", ubigeo, 30); }

std::string TipoUsuario() {
  const auto tipo = PrimerValor("SELECT Tipo FROM CLAVES WHERE Usuario = ?", {jet::Value(gsUsuario)});
  // A failed read also gives "1", which keeps the user to the narrower list of taxpayers.
  return tipo ? tipo->toText() : "1";
}

std::string MensajeError(int numero) {
  // The number is padded to match the stored key: 57 is looked up as "0057".
  const auto texto = PrimerValor("SELECT DescError FROM ERROR WHERE CodError = ?",
                                 {jet::Value(vb::Format(static_cast<double>(numero), "0000"))});
  return texto ? texto->toText() : "";
}

std::string DescTipoDoc(std::string_view tipo, std::uint8_t clase) {
  const auto funcion = FuncionParam(kTablaTipoDoc, vb::Trim(tipo));
  if (!funcion) return {};
  return clase == 1 ? vb::Mid(*funcion, 1, 30) : vb::Mid(*funcion, 32, 11);
}

bool TipoDocValido(std::string_view tipo, int posicion) {
  const std::string codigo = vb::Trim(tipo);
  // Compared as text before any read, so the code must come without leading zeros.
  if (codigo == "2" || codigo == "3") return false;
  const auto funcion = FuncionParam(kTablaTipoDoc, codigo);
  if (!funcion) return false;
  // A position of 0 or less asks for no flag, and is settled before the cast, which would turn a
  // negative into a huge position.
  return posicion <= 0 || vb::Mid(*funcion, static_cast<std::size_t>(posicion), 1) == "1";
}

bool ExisteParam(std::string_view tabla, std::string_view codigo) {
  // A row whose Funcion is null still exists: FuncionParam gives "" for it, not nullopt.
  return FuncionParam(tabla, vb::Trim(codigo)).has_value();
}

std::string ValorParam(std::string_view tabla, std::string_view codigo, int largo, int inicio) {
  // Both bounds are checked before the casts to unsigned below; a length of 0 passes and gives "".
  if (largo < 0 || inicio < 1) return {};
  const auto funcion = FuncionParam(tabla, codigo);
  if (!funcion) return {};
  std::string valor = vb::Mid(*funcion, static_cast<std::size_t>(inicio), static_cast<std::size_t>(largo));
  if (tabla == kTablaTipoDoc && vb::Trim(valor) == "OTROS") valor.clear();
  return valor;
}

bool NumeroDocValido(std::string_view tipo, std::string_view numero) {
  if (vb::Trim(numero).empty() || vb::Trim(tipo).empty()) return false;
  // Going through a number drops leading zeros, so "06" is looked up as "6".
  const auto funcion = FuncionParam(kTablaTipoDoc, vb::NumberText(vb::Val(tipo)));
  if (!funcion) return false;
  if (!goUtil) {
    MuestraError(kErrorObjetoNoEstablecido, kDescObjetoNoEstablecido);
    return false;
  }
  const auto largo = static_cast<double>(vb::Len(vb::Trim(numero)));
  // With a length of 11, ten characters fail when the flag is nonzero and pass when it is 0.
  const bool largoBien = TipoLongitud(*funcion) != 0 ? largo == LenDoc(*funcion) : largo <= LenDoc(*funcion);
  const bool caracteresBien =
      TipoDato(*funcion) != 0 ? goUtil->EsNumerico(numero, 0, 0, 0) : goUtil->EsAlfanumerico(numero, 0, 0);
  return largoBien && caracteresBien;
}

std::string Uit(jet::Database& db, std::string_view anio) {
  const auto uit = esquema::TablaCodigos(db, "404").UltimaHasta(4, anio);
  // A null amount in the row found gives "" too; no earlier row is tried in its place.
  if (!uit || uit->nula) return {};
  return vb::NumberText(vb::Val(vb::Trim(uit->funcion)));
}

ConsultaSql SqlContribuyentes(std::string_view /*formulario: "0917" adds no condition*/) {
  const std::string ruc = FuncionParam(kTablaTipoDoc, "6").value_or(FilaRucIncorporada());
  // The values must follow the order of the placeholders: the document type first, then the user,
  // whose value is added together with its condition.
  ConsultaSql consulta{" SELECT * FROM CONT  WHERE Tip_doc_d=? ", {jet::Value(esquema::kTipoDocRuc)}};
  // Here the flag must be exactly 1, while NumeroDocValido takes any nonzero flag as an exact
  // length.
  if (LenDoc(ruc) == 11 && TipoLongitud(ruc) == 1) consulta.sql += " AND len(trim(Doc_id_d))=11 ";
  if (TipoUsuario() != "0") {
    consulta.sql += " AND Usuario =? Order by Tip_doc_d, doc_id_d ";
    consulta.params.emplace_back(gsUsuario);
  } else {
    consulta.sql += " ORDER BY Tip_doc_d, doc_id_d ";
  }
  return consulta;
}

}  // namespace codigos_tabla
