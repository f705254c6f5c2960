#include "grabacion_tablas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "clave_declaracion.h"
#include "comprobaciones.h"
#include "esquema.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "vb.h"

namespace declaracion {
namespace {

constexpr int kTipoDocRuc = 6;
constexpr int kMaxAnexo = 255;  // nro_anexo is a byte column

// Columns set otherwise than from the same-named working column.
enum class Especial { Ninguna, Balance, DetVar, Desmedros, RentaExterior };

// A family the save copies back: how (from the catalogue) and its special columns.
struct TablaCopia {
  const esquema::Familia& familia;
  Especial especial;
  const char* almacenada() const { return familia.almacenada.c_str(); }
};

Especial EspecialDe(std::string_view almacenada) {
  if (almacenada == "F917BALANCE") return Especial::Balance;
  if (almacenada == "F909DETVAR") return Especial::DetVar;
  if (almacenada == "F909DESMEDROS") return Especial::Desmedros;
  if (almacenada == "F909RTAFTEEXT") return Especial::RentaExterior;
  return Especial::Ninguna;
}

// The families the save copies back.
const std::vector<TablaCopia>& Tablas() {
  static const std::vector<TablaCopia> kTablas = [] {
    std::vector<TablaCopia> t;
    for (const esquema::Familia& f : esquema::Familias())
      if (f.guardado != esquema::CuandoSeGuarda::NoSeCopia) t.push_back({f, EspecialDe(f.almacenada)});
    return t;
  }();
  return kTablas;
}

// The order of removals and copies: a table's removal stands before its copy, and the
// removals of F915ADMINH, F913DISLEG and F915OTRAS stand apart from their copies. A family the
// catalogue copies back and this list does not name is removed and copied after them.
enum class Accion { Borra, Copia };
struct Paso {
  Accion accion;
  const char* tabla;
};
const std::vector<Paso> kPasosPropios = {
    {Accion::Borra, "F909CASEF"},     {Accion::Copia, "F909CASEF"},
    {Accion::Borra, "F911DONAC"},     {Accion::Copia, "F911DONAC"},
    {Accion::Borra, "F909GNDOMRRTA"}, {Accion::Copia, "F909GNDOMRRTA"},
    {Accion::Borra, "F917BALANCE"},   {Accion::Copia, "F917BALANCE"},
    {Accion::Borra, "F909VEHIC"},     {Accion::Copia, "F909VEHIC"},
    {Accion::Borra, "F909ALQUILER"},  {Accion::Copia, "F909ALQUILER"},
    {Accion::Borra, "F909DETVAR"},    {Accion::Copia, "F909DETVAR"},
    {Accion::Borra, "F913MINERIA"},   {Accion::Copia, "F913MINERIA"},
    {Accion::Borra, "F913HIDROCAR"},  {Accion::Copia, "F913HIDROCAR"},
    {Accion::Borra, "F915ADMINH"},    {Accion::Borra, "F913DISLEG"},
    {Accion::Borra, "F917ADICDEDUC"}, {Accion::Copia, "F917ADICDEDUC"},
    {Accion::Borra, "F915OTRAS"},     {Accion::Copia, "F915ADMINH"},
    {Accion::Copia, "F913DISLEG"},    {Accion::Copia, "F915OTRAS"},
    {Accion::Borra, "F915DEMINH"},    {Accion::Copia, "F915DEMINH"},
    {Accion::Borra, "F915DESUSO"},    {Accion::Copia, "F915DESUSO"},
    {Accion::Borra, "F915REOEMP"},    {Accion::Copia, "F915REOEMP"},
    {Accion::Borra, "F909RTAFTEEXT"}, {Accion::Copia, "F909RTAFTEEXT"},
    {Accion::Borra, "F917CREDITOS"},  {Accion::Copia, "F917CREDITOS"},
    {Accion::Borra, "F909SOCIOS"},    {Accion::Copia, "F909SOCIOS"},
    {Accion::Borra, "F909MERMAS"},    {Accion::Copia, "F909MERMAS"},
    {Accion::Borra, "F909DESMEDROS"}, {Accion::Copia, "F909DESMEDROS"},
    {Accion::Borra, "F909REGALIAS"},  {Accion::Copia, "F909REGALIAS"},
    {Accion::Borra, "F909PEREXTRA"},  {Accion::Copia, "F909PEREXTRA"},
    {Accion::Borra, "F915OPERFIN"},   {Accion::Copia, "F915OPERFIN"},
};

const std::vector<Paso>& Pasos() {
  static const std::vector<Paso> kPasos = [] {
    std::vector<Paso> t = kPasosPropios;
    for (const TablaCopia& tabla : Tablas()) {
      const char* nombre = tabla.familia.almacenada.c_str();
      if (std::ranges::any_of(t, [&](const Paso& p) { return tabla.familia.almacenada == p.tabla; })) continue;
      t.push_back({Accion::Borra, nombre});
      t.push_back({Accion::Copia, nombre});
    }
    return t;
  }();
  return kPasos;
}

const TablaCopia& Tabla(std::string_view nombre) {
  for (const TablaCopia& t : Tablas())
    if (t.familia.almacenada == nombre) return t;
  throw std::logic_error("no copy-back table " + std::string(nombre));
}

bool Cumple(esquema::CuandoSeGuarda g, const CondicionesCopia& c) {
  using G = esquema::CuandoSeGuarda;
  switch (g) {
    case G::NoSeCopia: return false;
    case G::Siempre: return true;
    case G::Renta: return c.renta;
    case G::Donaciones: return c.renta && c.donaciones;
    case G::Balance: return c.renta && c.balance;
    case G::Mineria: return c.renta && c.mineria;
    case G::Hidrocarburos: return c.renta && c.hidrocarburos && c.hidrocarburosSiHabilitado;
    case G::MineriaOHidrocarburos: return c.renta && (c.mineria || c.hidrocarburos);
  }
  return false;
}

esquema::ClaveDeclaracion::Condicion Clave(const CondicionesCopia& c) {
  return esquema::ClaveDeclaracion::Trabajo(c.ruc, c.periodo, c.formulario).Donde();
}

std::string Nombre(std::string_view columna) { return "\"" + std::string(columna) + "\""; }

// " WHERE " and the declaration's working key: a working table holds the rows of every
// declaration open in the family's programs, and the save copies its own only (the varied boxes'
// rows too, whose stored taxpayer number the save sets itself).
esquema::ClaveDeclaracion::Condicion DondeTrabajo(const CondicionesCopia& c) {
  auto donde = esquema::ClaveDeclaracion::Trabajo(c.ruc, c.periodo, c.formulario).DondeTrabajo();
  donde.sql = " WHERE " + donde.sql;
  return donde;
}

// An SQL expression over the working row with the values of its "?", in their order.
struct Expresion {
  std::string sql;
  jet::Params valores{};
  int tipo = 0;  // the field type the control code reads its value as
};

// One INSERT ... SELECT: the stored columns written, each with its expression over the working
// row, and the row control code computed inside SQLite over `codigo` (ModFuncionesGenerales::
// LlamadaCNumero), from the working rows of `trabajo` in the order `orden`; with the two queries
// that tell whether the declaration's stored rows (those `guardadas` selects) are already the
// rows it would write.
struct Insercion {
  std::string sql;
  jet::Params params;
  // The rows the insertion would write, as it would write them: its own SELECT (with its
  // values), a Null for each column of the stored table it leaves out.
  std::string escritas;
  // The declaration's stored rows in the order they were written, every column as the
  // insertion lists it and then the others, with the key's values.
  std::string guardadas;
  jet::Params clave;
};

// " FROM " the declaration's working rows of `trabajo` (`donde` its working key's condition),
// found through the key.
std::string DesdeTrabajo(const std::string& trabajo, const esquema::ClaveDeclaracion::Condicion& donde) {
  return " FROM " + Nombre(trabajo) + donde.sql;
}

Insercion Inserta(const jet::TableDef& almacenada, const std::vector<std::string>& columnas,
                  const std::vector<Expresion>& valores, int n, const std::vector<Expresion>& codigo,
                  const std::string& trabajo, const esquema::ClaveDeclaracion::Condicion& donde,
                  const std::string& orden, const esquema::ClaveDeclaracion::Condicion& guardadas) {
  std::string nombres, lista;
  jet::Params params;
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    nombres += (i ? ", " : "") + Nombre(columnas[i]);
    lista += (i ? ", " : "") + valores[i].sql;
    params.insert(params.end(), valores[i].valores.begin(), valores[i].valores.end());
  }
  std::vector<ModFuncionesGenerales::ValorCodigo> fila;
  for (const Expresion& e : codigo) {
    fila.push_back({e.sql, e.tipo});
    params.insert(params.end(), e.valores.begin(), e.valores.end());
  }
  params.insert(params.end(), donde.params.begin(), donde.params.end());
  nombres += ", \"cNumero\"";
  lista += ", " + ModFuncionesGenerales::LlamadaCNumero(n, fila);
  // The columns of the stored table the insertion leaves out take Null (no column has a default).
  std::string otras, nulos;
  for (const jet::FieldDef& campo : almacenada.fields) {
    if (jet::SameName(campo.name, "cNumero") ||
        std::ranges::any_of(columnas, [&](const std::string& c) { return jet::SameName(c, campo.name); }))
      continue;
    otras += ", " + Nombre(campo.name);
    nulos += ", NULL";
  }
  const std::string desde = DesdeTrabajo(trabajo, donde) + " ORDER BY " + orden;
  // The stored rows in the order of their rowids, read along the table between the first and
  // the last of the declaration's rows (found through the key's index): rows a copy wrote lie
  // together there, and the reading needs no sorting.
  const std::string tabla = Nombre(almacenada.name);
  jet::Params clave;
  for (int i = 0; i < 2; ++i) clave.insert(clave.end(), guardadas.params.begin(), guardadas.params.end());
  return {"INSERT INTO " + tabla + " (" + nombres + ") SELECT " + lista + desde, params,
          "SELECT " + lista + nulos + desde,
          "WITH extremos AS MATERIALIZED (SELECT min(rowid) AS primera, max(rowid) AS ultima FROM " + tabla +
              " WHERE " + guardadas.sql + ") SELECT " + nombres + otras + " FROM " + tabla +
              " NOT INDEXED WHERE rowid BETWEEN (SELECT primera FROM extremos) AND (SELECT ultima FROM extremos) AND " +
              guardadas.sql + " ORDER BY rowid",
          clave};
}

// The rows of a copy written one by one where they differ from the stored ones
// (jet::Database::WriteChangedRows): the declaration's stored rows and the rows the copy would
// write, each with its rowid first and read along its table in rowid order between the first
// and the last of the declaration's rows (found through the key's index), and the statements
// that remove, change and add a row. [0] leaves the control code out of the rows compared
// and computes it for each row written from the row's values; [1] compares it too, read from
// the stored row and computed for every wanted row, and writes the one computed.
//
// Where the declaration's stored rows and its working rows stand in runs of rowids that pair
// one for one (each side fills a run without a gap, as after a save while rows are only
// changed in place), the stored row of each working row is the one as far from its run's first
// stored rowid as the working row is from the run's first working rowid: one UPDATE a run
// (`desplazada`) compares each pair in the engine and writes the pairs that differ. A pair
// whose key, declaration or mark differs (the rows stand otherwise) makes it fail (the
// function kDesalineada): nothing it wrote stays, and the rows are lined up one by one.
struct PorFilas {
  std::string guardadas[2], deseadas[2];
  jet::Params valoresGuardadas, valoresDeseadas[2];
  std::vector<int> clave;  // the places of the stored key's columns among the columns compared
  std::string quita, cambia[2], agrega[2];
  // The first and last rowid and the rows of either side.
  std::string extremos;
  jet::Params valoresExtremos;
  // The UPDATE of a run's pairs and its values (the first and last working rowid, the distance
  // to the stored rows and the declaration's own values follow them).
  std::string desplazada[2];
  jet::Params valoresDesplazada[2];
  jet::Params declaracion;  // the declaration's values the working rows' own are tested against
  // The working table's first and last rowid (of every declaration) and the rows a run of its
  // rowids holds (its first and last rowid follow); the rows such a run holds.
  std::string vecinas, rango;
};

constexpr const char* kDesalineada = "FilaDesalineada";

std::string Parametro(std::size_t i) { return "?" + std::to_string(i); }

// `columnas` the stored columns written with their `valores`; `codigo` the new row for its code,
// `codigoColumna` naming for each of its values the written column it is (-1 for none, whose
// value is Null); `otras` the stored columns left out, which take Null.
PorFilas ComponePorFilas(const jet::TableDef& almacenada, const std::vector<std::string>& columnas,
                         const std::vector<Expresion>& valores, int n, const std::vector<Expresion>& codigo,
                         const std::vector<int>& codigoColumna, const std::vector<std::string>& otras,
                         const std::string& trabajo, const esquema::ClaveDeclaracion::Condicion& donde,
                         const esquema::ClaveDeclaracion::Condicion& guardadas, const jet::Params& declaracion) {
  PorFilas p;
  const std::string tabla = Nombre(almacenada.name);
  std::string nombres, lista, otrasNombres, nulos;
  jet::Params listaValores, codigoValores;
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    nombres += (i ? ", " : "") + Nombre(columnas[i]);
    lista += (i ? ", " : "") + valores[i].sql;
    listaValores.insert(listaValores.end(), valores[i].valores.begin(), valores[i].valores.end());
  }
  std::vector<ModFuncionesGenerales::ValorCodigo> fila, filaLigada;
  for (std::size_t i = 0; i < codigo.size(); ++i) {
    fila.push_back({codigo[i].sql, codigo[i].tipo});
    codigoValores.insert(codigoValores.end(), codigo[i].valores.begin(), codigo[i].valores.end());
    // The written row's own values, bound from the second parameter on (the first is a rowid).
    const int k = codigoColumna[i];
    filaLigada.push_back({k < 0 ? "NULL" : Parametro(static_cast<std::size_t>(k) + 2), codigo[i].tipo});
  }
  for (const std::string& o : otras) {
    otrasNombres += ", " + Nombre(o);
    nulos += ", NULL";
  }
  const std::string codigoSql = ModFuncionesGenerales::LlamadaCNumero(n, fila);
  const std::string codigoLigado = ModFuncionesGenerales::LlamadaCNumero(n, filaLigada);
  const std::string desdeTrabajo =
      "WITH extremos AS MATERIALIZED (SELECT min(rowid) AS primera, max(rowid) AS ultima FROM " + Nombre(trabajo) +
      donde.sql + ") SELECT rowid, " + lista;
  const std::string rangoTrabajo = " FROM " + Nombre(trabajo) + " NOT INDEXED" + donde.sql +
                                   " AND rowid BETWEEN (SELECT primera FROM extremos) AND (SELECT ultima FROM "
                                   "extremos) ORDER BY rowid";
  const std::string desdeGuardadas = "WITH extremos AS MATERIALIZED (SELECT min(rowid) AS primera, max(rowid) AS ultima FROM " +
                                     tabla + " WHERE " + guardadas.sql + ") SELECT rowid, " + nombres;
  const std::string rangoGuardadas = otrasNombres + " FROM " + tabla +
                                     " NOT INDEXED WHERE rowid BETWEEN (SELECT primera FROM extremos) AND (SELECT "
                                     "ultima FROM extremos) AND " + guardadas.sql + " ORDER BY rowid";
  p.guardadas[0] = desdeGuardadas + rangoGuardadas;
  p.guardadas[1] = desdeGuardadas + ", \"cNumero\"" + rangoGuardadas;
  p.valoresGuardadas = guardadas.params;
  p.valoresGuardadas.insert(p.valoresGuardadas.end(), guardadas.params.begin(), guardadas.params.end());
  for (int con = 0; con < 2; ++con) {
    p.deseadas[con] = desdeTrabajo + (con ? ", " + codigoSql : std::string()) + nulos + rangoTrabajo;
    jet::Params& v = p.valoresDeseadas[con];
    v = donde.params;
    v.insert(v.end(), listaValores.begin(), listaValores.end());
    if (con) v.insert(v.end(), codigoValores.begin(), codigoValores.end());
    v.insert(v.end(), donde.params.begin(), donde.params.end());
  }
  for (const std::string& k : almacenada.primaryKey)
    for (std::size_t i = 0; i < columnas.size(); ++i)
      if (jet::SameName(columnas[i], k)) p.clave.push_back(static_cast<int>(i));

  p.quita = "DELETE FROM " + tabla + " WHERE rowid = ?";
  for (int con = 0; con < 2; ++con) {
    // The wanted row's columns: those written, the code when read with them, those left out.
    const std::size_t codigoEn = columnas.size() + 2;
    const std::size_t otrasDesde = codigoEn + (con ? 1 : 0);
    const std::string codigoEscrito = con ? Parametro(codigoEn) : codigoLigado;
    std::string sets, valoresFila;
    for (std::size_t i = 0; i < columnas.size(); ++i) {
      valoresFila += (i ? ", " : "") + Parametro(i + 2);
      if (std::ranges::find(p.clave, static_cast<int>(i)) != p.clave.end()) continue;  // a pair's key is the same
      sets += Nombre(columnas[i]) + " = " + Parametro(i + 2) + ", ";
    }
    sets += "\"cNumero\" = " + codigoEscrito;
    valoresFila += ", " + codigoEscrito;
    for (std::size_t j = 0; j < otras.size(); ++j) {
      sets += ", " + Nombre(otras[j]) + " = " + Parametro(otrasDesde + j);
      valoresFila += ", " + Parametro(otrasDesde + j);
    }
    p.cambia[con] = "UPDATE " + tabla + " SET " + sets + " WHERE rowid = ?1";
    p.agrega[con] = "INSERT INTO " + tabla + " (" + nombres + ", \"cNumero\"" + otrasNombres + ") VALUES (" +
                    valoresFila + ")";
  }

  p.extremos = "SELECT s.primera, s.ultima, s.filas, w.primera, w.ultima, w.filas FROM (SELECT min(rowid) AS primera, "
               "max(rowid) AS ultima, count(*) AS filas FROM " + tabla + " WHERE " + guardadas.sql +
               ") AS s, (SELECT min(rowid) AS primera, max(rowid) AS ultima, count(*) AS filas FROM " +
               Nombre(trabajo) + donde.sql + ") AS w";
  p.valoresExtremos = guardadas.params;
  p.valoresExtremos.insert(p.valoresExtremos.end(), donde.params.begin(), donde.params.end());
  p.rango = "SELECT count(*) FROM " + Nombre(trabajo) + " NOT INDEXED WHERE rowid BETWEEN ? AND ?";
  p.vecinas = "SELECT (SELECT min(rowid) FROM " + Nombre(trabajo) + "), (SELECT max(rowid) FROM " + Nombre(trabajo) +
              "), (" + p.rango + ")";
  // The working rows' values as the copy computes them, each under a name of its own (the
  // stored table has the same column names), from the working table alone; with the row's own
  // declaration and mark, which must be the declaration's, byte for byte. A column of the
  // declaration copied as it is to a key column needs no test of its own: the pair's key test
  // finds it the same as the stored row's, which is the declaration's.
  const std::string_view propias[] = {"tip_doc_d", "doc_id_d", "periodo", "formulario", esquema::kMarcaTrabajo};
  std::string nuevas = "SELECT rowid AS fila_";
  for (std::size_t i = 0; i < columnas.size(); ++i) nuevas += ", " + valores[i].sql + " AS v" + std::to_string(i);
  std::string suyas;
  for (std::size_t i = 0; i < std::size(propias); ++i) {
    const auto copiada = std::ranges::find_if(columnas, [&](const std::string& c) { return jet::SameName(c, propias[i]); });
    if (copiada != columnas.end()) {
      const auto k = static_cast<std::size_t>(copiada - columnas.begin());
      if (std::ranges::find(p.clave, static_cast<int>(k)) != p.clave.end() && valores[k].sql == Nombre(*copiada) &&
          valores[k].valores.empty())
        continue;
    }
    nuevas += ", " + Nombre(propias[i]) + " AS d" + std::to_string(i);
    suyas += " AND w.d" + std::to_string(i) + " IS ? COLLATE BINARY";
    p.declaracion.push_back(declaracion[i]);
  }
  nuevas += ", " + codigoSql + " AS codigo_ FROM " + Nombre(trabajo) + " NOT INDEXED WHERE rowid BETWEEN ? AND ?";
  std::string sets, claves, iguales;
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    const std::string par = "s." + Nombre(columnas[i]) + " IS w.v" + std::to_string(i) + " COLLATE BINARY";
    if (std::ranges::find(p.clave, static_cast<int>(i)) != p.clave.end()) {
      claves += (claves.empty() ? "" : " AND ") + par;
    } else {
      sets += Nombre(columnas[i]) + " = w.v" + std::to_string(i) + ", ";
      iguales += " AND " + par;
    }
  }
  sets += "\"cNumero\" = w.codigo_";
  for (const std::string& o : otras) {
    sets += ", " + Nombre(o) + " = NULL";
    iguales += " AND s." + Nombre(o) + " IS NULL";
  }
  if (claves.empty()) claves = "1";
  for (int con = 0; con < 2; ++con) {
    p.desplazada[con] = "UPDATE " + tabla + " AS s SET " + sets + " FROM (" + nuevas +
                        ") AS w WHERE s.rowid = w.fila_ + ? AND NOT (CASE WHEN " + claves + suyas + " THEN 1 ELSE " +
                        kDesalineada + "() END" + iguales +
                        (con ? " AND s.\"cNumero\" IS w.codigo_ COLLATE BINARY" : "") + ")";
    jet::Params& v = p.valoresDesplazada[con];
    v = listaValores;
    v.insert(v.end(), codigoValores.begin(), codigoValores.end());
  }
  return p;
}

// Whether the declaration's stored rows are the rows the insertion would write after their
// removal: as many, in the order it would write them (a copy writes in its reading order, so
// the stored rows' rowids follow that order), each value the same in kind and bytes, the
// control code included. Then the removal and the copy would leave the same rows, but for
// their rowids, and both are left out. Both sides are read inside the save's transaction,
// so nothing writes in between. Stored rows equal to the insertion's pass the stored table's
// checks as the insertion's would: they are in the table, whose checks every row meets (a
// change of a field's settings rebuilds the table through its checks).
bool YaGuardadas(jet::Database& db, const Insercion& i) { return db.SameRows(i.guardadas, i.clave, i.escritas, i.params); }

// The closing account of the trial balance under the first two charts ("" under any other).
std::string CuentaResultado(const CondicionesCopia& c) { return c.plan == "1" ? "891" : c.plan == "2" ? "89" : ""; }

// The closing account of the trial balance gets the result of the year from boxes 240 to 243,
// under the first two charts; written with the checks on (`sinChecks` ended first).
void FilaResultado(jet::Database& db, const TablaCopia& t, const CondicionesCopia& c,
                   std::optional<jet::ChecksOff>& sinChecks) {
  const std::string cuenta = CuentaResultado(c);
  if (t.especial != Especial::Balance || cuenta.empty()) return;
  sinChecks.reset();
  auto [donde, params] = Clave(c);
  params.emplace_back(cuenta);
  jet::Recordset rs = db.OpenDynaset("F917BALANCE", donde + " AND CODIGO = ?", params);
  if (rs.Eof()) {
    rs.AddNew();
    rs.Fields("TIP_DOC_D") = kTipoDocRuc;
    rs.Fields("Doc_id_d") = c.ruc;
    rs.Fields("periodo") = c.periodo;
    rs.Fields("Formulario") = c.formulario;
    rs.Fields("Codigo") = cuenta;
  } else {
    rs.Edit();
  }
  const char* columnas[] = {"cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};
  for (std::size_t i = 0; i < 4; ++i) rs.Fields(columnas[i]) = c.resultado[i];
  rs.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(rs, 5);
  rs.Update();
  rs.Close();
}

// The copy of one family's working rows into its stored table: one insertion, in the order they
// are read (the working table's order when the catalogue gives one, then as stored), and whether
// it runs with the checks off.
struct CopiaCompuesta {
  Insercion insercion;
  bool comprobada = true;
  // When only texts of the working rows may fail the stored table's checks: the query telling
  // whether some row holds such a text (with its values). The copy runs with the checks off
  // when none does, and with them on, to fail as it must, when one does.
  std::string prueba{};
  jet::Params pruebaValores{};
  // The stored table's key columns, each with the value the copy writes there: what a refused
  // copy names (ClaveRepetida).
  std::vector<std::pair<std::string, Expresion>> clave{};
  esquema::ClaveDeclaracion::Condicion donde{};  // the working rows copied
  // The copy written row by row where the stored rows differ, for a family whose rows are
  // copied one for one in rowid order with their code over the written values.
  std::optional<PorFilas> porFilas{};
};

CopiaCompuesta Compone(jet::Database& db, const TablaCopia& t, const CondicionesCopia& c) {
  const jet::TableDef& almacenada = esquema::DefTabla(t.almacenada());
  const jet::TableDef& trabajo = esquema::DefTabla(t.familia.trabajo);
  const std::string& ordenTrabajo = t.familia.ordenTrabajo;
  const std::string orden = (ordenTrabajo.empty() ? std::string() : ordenTrabajo + ", ") + "rowid";
  using esquema::NumeroAnexo;
  const NumeroAnexo anexo = t.familia.anexo;
  // The annex numbers 1, 2, 3 in that order; the mining rule keeps 0 and starts the others at
  // 0 when some row has 0 (each row takes its place's number all the same).
  const std::string lugar = "row_number() OVER (ORDER BY " + orden + ")";
  const std::string cero = "Val(\"nro_anexo\") = 0";
  // Only the declaration's own working rows are copied, and counted for the mining rule.
  const auto donde = DondeTrabajo(c);
  const std::string numero =
      anexo == NumeroAnexo::Minero ? "CASE WHEN " + cero + " THEN 0 ELSE " + lugar + " - (SELECT EXISTS (SELECT 1 FROM " +
                                         Nombre(trabajo.name) + donde.sql + " AND " +
                                         cero + ")) END"
                                   : lugar;
  const jet::Params numeroValores = anexo == NumeroAnexo::Minero ? donde.params : jet::Params{};

  std::vector<std::string> columnas;  // the stored columns written, cNumero aside
  std::vector<Expresion> valores;     // their values
  std::vector<Expresion> fila;        // the new row in the stored column order, for its code
  std::vector<int> filaColumna;       // for each value of `fila`, the written column it is (-1 none)
  // Every value written passes the stored table's checks already (a copy of a working column
  // whose checks are the same or stricter, a bound value that passes them, the code): the copy
  // then runs with the checks off. Annex numbers and box 123 read as a number are checked.
  // The checks are the definitions' as the database holds them (the set-up may have changed a
  // field's settings since the catalogue's).
  const jet::TableDef& checksAlmacenada = db.TableDefinition(almacenada.name);
  const jet::TableDef& checksTrabajo = db.TableDefinition(trabajo.name);
  bool comprobada = true;
  // The texts taken from the working row that may fail the stored column's checks, each as the
  // condition of its failure; `probable` false when some other value may fail them.
  std::string fallos;
  bool probable = true;
  for (std::size_t i = 0; i < almacenada.fields.size(); ++i) {
    const jet::FieldDef& campo = almacenada.fields[i];
    const bool ultima = i + 1 == almacenada.fields.size();  // cNumero
    Expresion e{"NULL"};
    const jet::FieldDef* destino = checksAlmacenada.field(campo.name);
    bool pasa = destino != nullptr;
    const jet::FieldDef* origen = ultima ? nullptr : trabajo.field(campo.name);
    if (origen) {
      e = {Nombre(origen->name), {}, origen->type};
      const jet::FieldDef* fuente = checksTrabajo.field(origen->name);
      pasa = pasa && fuente && jet::ChecksCover(*destino, *fuente);
    }
    const auto fijo = [&](jet::Value v) {
      pasa = destino && jet::PassesChecks(*destino, v);
      e = {"?", {std::move(v)}};
    };
    switch (t.especial) {
      case Especial::Balance:
        if (i == 0) fijo(kTipoDocRuc);
        else if (i == 1) fijo(c.ruc);
        else if (i == 2) fijo(c.periodo);
        else if (i == 3) fijo(c.formulario);
        else if (jet::SameName(campo.name, "indica")) e = {"NULL"};  // not written
        break;
      case Especial::DetVar:
        if (jet::SameName(campo.name, "doc_id_d")) fijo(c.sRuc);
        break;
      case Especial::Desmedros:
        if (jet::SameName(campo.name, "id_juzg_paz")) {
          e = {"CASE WHEN \"ind_destruccion\" IS NULL OR Val(\"ind_destruccion\") <> 2 THEN '1' ELSE " + e.sql + " END"};
          pasa = pasa && jet::PassesChecks(*destino, jet::Value("1"));
        }
        break;
      case Especial::RentaExterior:
        if (jet::SameName(campo.name, "casilla")) {
          e = {"CASE WHEN typeof(" + e.sql + ") IN ('text', 'blob') THEN CAST(Val(" + e.sql + ") AS INTEGER) ELSE " + e.sql + " END"};
          pasa = false;
        }
        break;
      case Especial::Ninguna: break;
    }
    if (anexo != NumeroAnexo::Copiado && jet::SameName(campo.name, "nro_anexo")) {
      e = {numero, numeroValores};
      pasa = false;
    }
    if (ultima) {
      e = {"NULL"};
      pasa = destino && jet::PassesChecks(*destino, jet::Value("000000"));  // six digits
    }
    comprobada = comprobada && pasa;
    if (!pasa) {
      // A text column takes a text as it is; any other column may convert the value first.
      const bool texto = destino && (destino->type == jet::dbText || destino->type == jet::dbMemo);
      if (texto && origen && e.valores.empty())
        fallos += (fallos.empty() ? "(" : " OR (") + jet::FailsChecks(*destino, e.sql) + ")";
      else
        probable = false;
    }
    fila.push_back(e);
    const bool escrita = !(ultima || (t.especial == Especial::Balance && jet::SameName(campo.name, "indica")));
    filaColumna.push_back(escrita ? static_cast<int>(columnas.size()) : -1);
    if (!escrita) continue;
    columnas.push_back(campo.name);
    valores.push_back(std::move(e));
  }
  if (t.familia.codigoDeTrabajo) {  // over the working row as it is
    fila.clear();
    for (const jet::FieldDef& campo : trabajo.fields)
      if (!jet::SameName(campo.name, esquema::kMarcaTrabajo)) fila.push_back({Nombre(campo.name), {}, campo.type});
  }
  CopiaCompuesta copia{Inserta(checksAlmacenada, columnas, valores, t.familia.columnasCodigo, fila, trabajo.name, donde,
                                orden, Clave(c)),
                        comprobada};
  if (!comprobada && probable) {
    copia.prueba = "SELECT EXISTS (SELECT 1" + DesdeTrabajo(trabajo.name, donde) +
                   " AND (" + fallos + "))";
    copia.pruebaValores = donde.params;
  }
  for (const std::string& k : almacenada.primaryKey)
    for (std::size_t i = 0; i < columnas.size(); ++i)
      if (jet::SameName(columnas[i], k)) copia.clave.emplace_back(columnas[i], valores[i]);
  copia.donde = donde;
  // Row by row: the rows a copy writes are the working rows one for one, read in rowid order,
  // each written from its own row (no annex number counted over the others), with its code
  // over the values written.
  if (anexo == NumeroAnexo::Copiado && ordenTrabajo.empty() && !t.familia.codigoDeTrabajo) {
    std::vector<std::string> otras;
    for (const jet::FieldDef& campo : checksAlmacenada.fields)
      if (!jet::SameName(campo.name, "cNumero") &&
          std::ranges::none_of(columnas, [&](const std::string& k) { return jet::SameName(k, campo.name); }))
        otras.push_back(campo.name);
    const auto clave = esquema::ClaveDeclaracion::Trabajo(c.ruc, c.periodo, c.formulario);
    copia.porFilas = ComponePorFilas(checksAlmacenada, columnas, valores, t.familia.columnasCodigo, fila,
                                     filaColumna, otras, trabajo.name, donde, Clave(c),
                                     {kTipoDocRuc, c.ruc, c.periodo, c.formulario, clave.MarcaTrabajo()});
  }
  return copia;
}

// The text of the first key the copy would write twice, or that a stored row of another
// declaration holds already: "columna = valor, ..." in the key's order; "" when none is found.
std::string ClaveRepetida(jet::Database& db, const TablaCopia& t, const CopiaCompuesta& copia) {
  std::string lista, nombres, iguales;
  jet::Params params;
  for (std::size_t i = 0; i < copia.clave.size(); ++i) {
    const auto& [columna, e] = copia.clave[i];
    const std::string alias = Nombre("k" + std::to_string(i));
    lista += (i ? ", " : "") + e.sql + " AS " + alias;
    nombres += (i ? ", " : "") + alias;
    iguales += (i ? " AND s." : "s.") + Nombre(columna) + " = e." + alias;
    params.insert(params.end(), e.valores.begin(), e.valores.end());
  }
  params.insert(params.end(), copia.donde.params.begin(), copia.donde.params.end());
  const std::string escritas = "(SELECT " + lista + DesdeTrabajo(t.familia.trabajo, copia.donde) + ") AS e";
  std::vector<jet::Value> repetida;
  const auto toma = [&repetida](const std::vector<jet::Value>& fila) {
    if (repetida.empty()) repetida = fila;
  };
  db.ForEachRow("SELECT " + nombres + " FROM " + escritas + " GROUP BY " + nombres + " HAVING count(*) > 1 LIMIT 1",
                params, toma);
  if (repetida.empty())
    db.ForEachRow("SELECT " + nombres + " FROM " + escritas + " WHERE EXISTS (SELECT 1 FROM " + Nombre(t.almacenada()) +
                      " AS s WHERE " + iguales + ") LIMIT 1",
                  params, toma);
  std::string texto;
  for (std::size_t i = 0; i < repetida.size() && i < copia.clave.size(); ++i)
    texto += (i ? ", " : "") + copia.clave[i].first + " = " + (repetida[i].isNull() ? "Null" : repetida[i].toText());
  return texto;
}

// A copy the database refuses because it would repeat a key of the stored table: the table and
// the key, so that the user and whoever helps can tell which rows collide. The save is undone
// whole by its caller.
jet::Error Repetida(jet::Database& db, const TablaCopia& t, const CopiaCompuesta& copia) {
  std::string clave;
  try {
    clave = ClaveRepetida(db, t, copia);
  } catch (const jet::Error&) {
    // The message still names the table.
  }
  std::string columnas;
  for (const auto& k : copia.clave) columnas += (columnas.empty() ? "" : ", ") + k.first;
  return jet::Error(jet::kDuplicateKey,
                    "La declaración no fue grabada: la tabla " + std::string(t.almacenada()) +
                        " recibiría dos filas con la misma clave (" + (clave.empty() ? columnas : clave) +
                        "). La declaración grabada antes quedó como estaba.");
}

// The checks as a copy's writes need them: off when every value it writes passes them already.
// `sinChecks` keeps the checks off from one copy to the next (turning them on or off makes every
// prepared statement be prepared again): only a write that needs them turns them on again.
void Comprobaciones(jet::Database& db, const CopiaCompuesta& copia, std::optional<jet::ChecksOff>& sinChecks) {
  if (copia.comprobada || (!copia.prueba.empty() && db.Lookup(copia.prueba, copia.pruebaValores).toInt() == 0)) {
    if (!sinChecks) sinChecks.emplace(db);
  } else {
    sinChecks.reset();
  }
}

// Writes the copy whole, with the checks as it needs them; then the trial balance's closing
// account.
void Copia(jet::Database& db, const TablaCopia& t, const CopiaCompuesta& copia, const CondicionesCopia& c,
           std::optional<jet::ChecksOff>& sinChecks) {
  Comprobaciones(db, copia, sinChecks);
  try {
    db.Execute(copia.insercion.sql, copia.insercion.params);
  } catch (const jet::Error& e) {
    if (e.number() != jet::kDuplicateKey) throw;
    throw Repetida(db, t, copia);
  }
  FilaResultado(db, t, c, sinChecks);
}

// Runs of the declaration's stored rows and of its working rows that pair one for one, as far
// from the first rowid of their run on either side: the first stored rowid, the first working
// rowid, the rows.
using Tramo = std::array<long long, 3>;
// The runs a save keeps for the next one, at most (beyond, the next save finds them again).
constexpr std::size_t kTramosRecordados = 8;

// The one run of either side, read through each table's key: each side fills a run of rowids
// without a gap, with as many rows; none otherwise. `vacias`: neither side has a row.
std::vector<Tramo> TramoDeExtremos(jet::Database& db, const PorFilas& p, bool& vacias) {
  std::vector<jet::Value> e;
  db.ForEachRow(p.extremos, p.valoresExtremos, [&e](const std::vector<jet::Value>& fila) { e = fila; });
  vacias = e.size() == 6 && e[2].toInt() == 0 && e[5].toInt() == 0;
  if (e.size() != 6 || e[0].isNull() || e[3].isNull()) return {};
  const long long filas = e[2].toInt();
  if (filas != e[5].toInt() || e[1].toInt() - e[0].toInt() + 1 != filas || e[4].toInt() - e[3].toInt() + 1 != filas)
    return {};
  return {Tramo{e[0].toInt(), e[3].toInt(), filas}};
}

// Whether the working table holds a row at each rowid of the runs the last save paired and no
// other row (of any declaration): its first and last rows are the runs' first and last, and
// between them stand the runs' rows alone. Then every working row of the declaration is in a
// run (a row added since would stand outside them, as SQLite numbers a new row above every
// other), and a row at one of their rowids that is not the one the save paired is found by the
// UPDATE (its key, its declaration or its mark differs from its stored row's).
bool TramosVigentes(jet::Database& db, const PorFilas& p, const std::vector<Tramo>& tramos) {
  long long filas = 0;
  for (const Tramo& t : tramos) filas += t[2];
  const long long primera = tramos.front()[1], ultima = tramos.back()[1] + tramos.back()[2] - 1;
  std::vector<jet::Value> v;
  db.ForEachRow(p.vecinas, {jet::Value(primera), jet::Value(ultima)},
                [&v](const std::vector<jet::Value>& fila) { v = fila; });
  if (v.size() != 3 || v[0].isNull() || v[0].toInt() != primera || v[1].toInt() != ultima || v[2].toInt() != filas)
    return false;
  if (tramos.size() == 1) return true;  // the rows fill the run's rowids
  for (const Tramo& t : tramos)
    if (db.Lookup(p.rango, {jet::Value(t[1]), jet::Value(t[1] + t[2] - 1)}).toInt() != t[2]) return false;
  return true;
}

// How many times this thread's saves found a pair of rows whose key differs (kDesalineada).
thread_local long tDesalineadas = 0;

// Compares the pairs of rows of a run in the engine and writes those that differ; false when a
// pair's key, declaration or mark differs, and then the run's rows were left as they were.
bool CopiaDesplazada(jet::Database& db, const PorFilas& p, int con, const Tramo& t) {
  jet::Params valores = p.valoresDesplazada[con];
  valores.insert(valores.end(), {jet::Value(t[1]), jet::Value(t[1] + t[2] - 1), jet::Value(t[0] - t[1])});
  valores.insert(valores.end(), p.declaracion.begin(), p.declaracion.end());
  const long antes = tDesalineadas;
  try {
    db.Execute(p.desplazada[con], valores);
  } catch (const jet::Error&) {
    if (tDesalineadas == antes) throw;
    return false;  // the statement wrote nothing
  }
  return true;
}

// The copy written row by row (PorFilas): the stored rows end as the copy would leave them, in
// the same order, but only the rows that differ are written: the pairs of the run of either
// side compared in the engine when the rows stand in one (the run the last save left, while
// the working side still fills it, or else the one read through the keys), the rows lined up
// one by one otherwise. A stored row whose key another stored row of the copy takes later is
// removed before any row is added, so that the database refuses a repeated key as it refuses
// the copy's. `sabido`: the stored rows are known to be what a copy wrote, each code over its
// row's values (KnownFirstUnchanged), so that a row whose values are the same has the same code
// and the codes are computed only for the rows written; with what the last save kept.
// Returns what the connection keeps with the rows written: the run of either side, when the
// rows stand in one.
std::vector<std::int64_t> CopiaPorFilas(jet::Database& db, const TablaCopia& t, const CopiaCompuesta& copia,
                                        const CondicionesCopia& c, std::optional<jet::ChecksOff>& sinChecks,
                                        const std::optional<std::vector<std::int64_t>>& sabido) {
  const PorFilas& p = *copia.porFilas;
  const int con = sabido ? 0 : 1;
  std::vector<std::int64_t> nota;
  const auto porTramos = [&](const std::vector<Tramo>& tramos) {
    for (const Tramo& t : tramos)
      if (!CopiaDesplazada(db, p, con, t)) return false;
    return !tramos.empty();
  };
  try {
    std::vector<Tramo> tramos;
    if (sabido && !sabido->empty() && sabido->size() % 3 == 0)
      for (std::size_t k = 0; k < sabido->size(); k += 3) tramos.push_back({(*sabido)[k], (*sabido)[k + 1], (*sabido)[k + 2]});
    // The runs the last save left, while the working side still fills them; else the one run
    // of either side, read through the keys. A run whose rows stand otherwise may follow others
    // already written: the rows lined up one by one then find those equal. The checks are set
    // as the writes need them once there may be some to make (with neither side holding a row
    // there are none, and the switch is not turned for them).
    const bool vigentes = !tramos.empty() && TramosVigentes(db, p, tramos);
    bool vacias = false;
    if (!vigentes) tramos = TramoDeExtremos(db, p, vacias);
    if (!vacias) {
      Comprobaciones(db, copia, sinChecks);
      if (!porTramos(tramos)) {
        const jet::Database::RowChanges hechos =
            db.WriteChangedRows(p.guardadas[con], p.valoresGuardadas, p.deseadas[con], p.valoresDeseadas[con],
                                p.clave, p.quita, p.cambia[con], p.agrega[con]);
        tramos.clear();
        for (const jet::Database::RowRun& r : hechos.runs) tramos.push_back({r.stored, r.wanted, r.rows});
      }
      if (tramos.size() <= kTramosRecordados)
        for (const Tramo& t : tramos) nota.insert(nota.end(), t.begin(), t.end());
    }
  } catch (const jet::Error& e) {
    if (e.number() != jet::kDuplicateKey) throw;
    throw Repetida(db, t, copia);
  }
  FilaResultado(db, t, c, sinChecks);
  return nota;
}

long Cuenta(jet::Database& db, const std::string& sql, const jet::Params& params) {
  return db.Lookup(sql, params).toInt();
}

}  // namespace

std::string AnexosExcedidos(jet::Database& db, const CondicionesCopia& c) {
  for (const Paso& p : Pasos()) {  // in the save's order: the first table over the limit is named
    if (p.accion != Accion::Copia) continue;
    const TablaCopia& t = Tabla(p.tabla);
    const esquema::NumeroAnexo anexo = t.familia.anexo;
    if (anexo == esquema::NumeroAnexo::Copiado || !Cumple(t.familia.guardado, c)) continue;
    const std::string& trabajo = t.familia.trabajo;
    const auto donde = DondeTrabajo(c);
    long mayor = Cuenta(db, "SELECT COUNT(*) FROM \"" + trabajo + "\"" + donde.sql, donde.params);
    if (anexo == esquema::NumeroAnexo::Minero &&
        Cuenta(db, "SELECT COUNT(*) FROM \"" + trabajo + "\"" + donde.sql + " AND nro_anexo = 0", donde.params) > 0)
      mayor -= 1;
    if (mayor > kMaxAnexo)
      return "El anexo " + trabajo.substr(3) + " tiene " + std::to_string(mayor) +
             " anexos numerados; no se pueden grabar más de " + std::to_string(kMaxAnexo) +
             ". La declaración no fue grabada.";
  }
  return {};
}

void CopiaTablasTrabajo(jet::Database& db, const CondicionesCopia& c) {
  ModFuncionesGenerales::RegistraCNumero(db);
  db.RegisterFunction(kDesalineada, [](const std::vector<jet::Value>&) -> jet::Value {
    ++tDesalineadas;
    throw std::runtime_error("fila desalineada");
  });
  const auto [donde, params] = Clave(c);
  // The copies composed at their table's removal, which each stands before its copy; those whose
  // stored rows are already what they would write are left out with their removal (a removal of
  // a table not copied always runs). Between a removal and its copy the save writes other
  // stored tables only, and reads no stored table, so the test made at the removal still holds.
  //
  // A family whose rows are copied one for one (PorFilas) is not removed and copied: at its
  // copy, its stored rows are compared with the rows the copy would write, side by side in
  // their order, and only the rows that differ are removed, changed or added, so that the table
  // ends as the copy would leave it, row for row and in the same order. The others (the mining
  // annexes, numbered over all their rows) are removed and copied whole.
  //
  // The connection also remembers, table by table, the stored rows a save wrote or found to be
  // the copy's (jet::Database::KnownSameRows): while neither the working nor the stored rows
  // may have been written since and no other program has committed anything to the file, the
  // next save leaves the table alone without reading it. Once only the working rows may have
  // been written (KnownFirstUnchanged), the stored rows are still what the copy wrote, each
  // code over its row's values: the rows are compared without their codes, and a code is
  // computed for each row written only. Otherwise the codes are compared too. A whole copy,
  // once something may have written either side, is made without comparing first (the rows
  // have most likely changed). The trial balance, whose closing account the save writes after
  // the copy, is always compared with its codes.
  //
  // Removals run with the checks as they are: a removal has none to meet.
  std::map<std::string_view, CopiaCompuesta> copias;
  std::set<std::string_view> guardadas, recordadas;
  std::optional<jet::ChecksOff> sinChecks;
  for (const Paso& p : Pasos()) {
    const TablaCopia& t = Tabla(p.tabla);
    const bool copiada = Cumple(t.familia.guardado, c);
    if (p.accion == Accion::Borra) {
      if (copiada) {
        const CopiaCompuesta& copia = copias.emplace(p.tabla, Compone(db, t, c)).first->second;
        const Insercion& i = copia.insercion;
        if (copia.porFilas) {
          // Written row by row at its copy, when the stored rows are not known to be the copy's.
          if (t.especial != Especial::Balance) recordadas.insert(p.tabla);
          continue;
        }
        recordadas.insert(p.tabla);
        const std::optional<bool> sabido = db.KnownSameRows(i.guardadas, i.clave, i.escritas, i.params);
        if (sabido == true || (!sabido && db.SameRowsRemembered(i.guardadas, i.clave, i.escritas, i.params))) {
          guardadas.insert(p.tabla);
          continue;
        }
      }
      db.Execute("DELETE FROM \"" + t.familia.almacenada + "\" WHERE " + donde, params);
    } else if (copiada) {
      if (guardadas.contains(p.tabla)) {
        FilaResultado(db, t, c, sinChecks);
        continue;
      }
      const CopiaCompuesta& copia = copias.at(p.tabla);
      const Insercion& i = copia.insercion;
      std::vector<std::int64_t> nota;
      if (copia.porFilas) {
        const bool recordada = recordadas.contains(p.tabla);
        // Asked before KnownSameRows, which forgets what it finds out of date.
        const auto sabido = recordada ? db.KnownFirstUnchanged(i.guardadas, i.clave, i.escritas, i.params)
                                      : std::nullopt;
        if (recordada && db.KnownSameRows(i.guardadas, i.clave, i.escritas, i.params) == true) continue;
        nota = CopiaPorFilas(db, t, copia, c, sinChecks, sabido);
      } else {
        Copia(db, t, copia, c, sinChecks);
      }
      if (recordadas.contains(p.tabla)) db.RememberSameRows(i.guardadas, i.clave, i.escritas, i.params, std::move(nota));
    }
  }
}

std::optional<long long> GrabaActa(jet::Database& db, const std::string& ruc, const std::string& periodo,
                                   const std::string& formulario, bool renta) {
  ModFuncionesGenerales::RegistraCNumero(db);
  const auto declaracion = esquema::ClaveDeclaracion::Trabajo(ruc, periodo, formulario);
  const auto clave = declaracion.Donde();
  const auto& [donde, params] = clave;
  // The declaration's own working rows: TMPACTA holds every open declaration's.
  const auto deTrabajo = declaracion.DondeTrabajo();
  const int anio = static_cast<int>(vb::Val(periodo));
  for (int p = 1; p <= 16; ++p) {
    const int a = p <= 12 ? anio : anio + 1;
    const int mes = p <= 12 ? p : p - 12;
    const std::string perPag = std::to_string(a) + (mes < 10 ? "0" : "") + std::to_string(mes);
    jet::Params conFactor{p <= 15 ? 1.0 : 0.0};
    conFactor.insert(conFactor.end(), deTrabajo.params.begin(), deTrabajo.params.end());
    conFactor.emplace_back(perPag);
    db.Execute("UPDATE TMPACTA SET factor = ? WHERE " + deTrabajo.sql + " AND per_pag = ?", conFactor);
  }
  const std::string borra = "DELETE FROM ACTA WHERE " + donde;
  if (!renta) {
    db.Execute(borra, params);
    return std::nullopt;
  }

  // Every working row, the amounts and the factor as they stand (the stored columns are text
  // as the working ones are; a column the assistant left empty stays null: the stored columns
  // take no zero-length text, and both give the same control code).
  const jet::TableDef& acta = esquema::DefTabla("ACTA");
  const jet::TableDef& tmpActa = esquema::DefTabla("TMPACTA");
  std::vector<std::string> columnas;
  std::vector<Expresion> valores, fila;
  for (const jet::FieldDef& campo : acta.fields) {
    Expresion e{"NULL"};
    if (jet::SameName(campo.name, "TIP_DOC_D")) e = {"?", {kTipoDocRuc}};
    else if (jet::SameName(campo.name, "DOC_ID_D")) e = {"?", {ruc}};
    else if (jet::SameName(campo.name, "PERIODO")) e = {"?", {periodo}};
    else if (jet::SameName(campo.name, "FORMULARIO")) e = {"?", {formulario}};
    else if (jet::SameName(campo.name, "cNumero")) e = {"NULL"};
    else if (const jet::FieldDef* origen = tmpActa.field(campo.name)) e = {Nombre(origen->name), {}, origen->type};
    fila.push_back(e);
    if (jet::SameName(campo.name, "cNumero")) continue;
    columnas.push_back(campo.name);
    valores.push_back(std::move(e));
  }
  const Insercion insercion = Inserta(db.TableDefinition("ACTA"), columnas, valores, 5, fila, "TMPACTA",
                                     {" WHERE " + deTrabajo.sql, deTrabajo.params}, "rowid", clave);
  // Left alone when the stored rows are those the copy would write, as the detail tables are.
  if (!YaGuardadas(db, insercion)) {
    db.Execute(borra, params);
    db.Execute(insercion.sql, insercion.params);
  }

  double total = 0;
  for (jet::Recordset rs = db.OpenSnapshot("SELECT pago_iean_r FROM TMPACTA WHERE " + deTrabajo.sql +
                                               " AND tipo_asist = '4' ORDER BY rowid",
                                           deTrabajo.params);
       !rs.Eof(); rs.MoveNext())
    total = vb::RoundHalfAwayFromZero(total + vb::Val(rs.Fields(0).Value().toText()));
  return static_cast<long long>(total);
}

void GrabaCabecera(jet::Database& db, const Cabecera& c) {
  const auto [donde, params] = esquema::ClaveDeclaracion::Trabajo(c.sRuc, c.periodo, c.formulario).Donde();
  jet::Recordset rs = db.OpenDynaset("CAB", donde, params);
  if (rs.Eof()) {
    rs.AddNew();
    rs.Fields("Doc_id_d") = c.sRuc;
    rs.Fields("TIP_DOC_D") = kTipoDocRuc;
    rs.Fields("periodo") = c.periodo;
    rs.Fields("Formulario") = c.formulario;
  } else {
    rs.Edit();
  }
  rs.Fields("fec_pro") = c.fecPro;
  const std::string importe = c.saldoDeuda.empty() ? std::string() : vb::Format(c.saldoDeuda, "###########0");
  if (c.formapago == "C") {
    rs.Fields("bcolibrad") = c.codigobanco;
    rs.Fields("nrocheque") = c.numerocheque;
    rs.Fields("cheque") = importe.empty() ? std::string(" ") : importe;  // the column takes no empty text
    rs.Fields("Efectivo") = " ";
  } else {
    rs.Fields("bcolibrad") = " ";
    rs.Fields("nrocheque") = " ";
    rs.Fields("cheque") = " ";
    rs.Fields("Efectivo") = vb::Trim(importe).empty() ? std::string(" ") : importe;
  }
  rs.Fields("estado") = c.consistente ? 0 : 9;
  rs.Fields("rectifica") = c.rectifica;
  rs.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(rs, 5);
  rs.Update();
  rs.Close();
}

}  // namespace declaracion
