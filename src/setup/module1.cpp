#include "module1.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "clave_declaracion.h"
#include "codigos.h"
#include "comprobaciones.h"
#include "correcciones.h"
#include "esquema.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "plan.h"
#include "profile.h"
#include "recordset.h"
#include "tabla_codigos.h"
#include "textfile.h"
#include "vb.h"
#include "workgroup.h"

namespace Module1 {
namespace {

constexpr std::string_view kFormulario = "0917";

// Engine errors of the set-up's statements that mean "already so" and are passed over.
bool Silenciosa(int numero) {
  static const std::set<int> kSilenciosas = {jet::kTableExists,     jet::kCannotDeleteIndex,   jet::kPrimaryKeyExists,
                                             jet::kNoSuchIndex,     jet::kIndexExists,         jet::kNoSuchRelationship,
                                             jet::kRelationshipExists};
  return kSilenciosas.contains(numero);
}

// Engine errors after which no statement can write: the run stops at the first one.
bool NoSePuedeEscribir(int numero) {
  static const std::set<int> kDefinitivas = {jet::kReadOnly,  jet::kRecordLocked,     jet::kLockedExclusively,
                                             jet::kDiskFull,  jet::kDiskError,        jet::kDamagedDatabase,
                                             jet::kUnrecognizedFormat};
  return kDefinitivas.contains(numero);
}

// Statements of the current run that failed with a message.
int sentenciasFallidas = 0;

// The database of the run in progress, whose account may still be being checked (opened
// with the account alongside): no message of the run is shown before the account has passed,
// as a refused account's one message is the refusal.
jet::Database* baseDeLaCorrida = nullptr;

void CuentaAntesDeAvisar() {
  if (baseDeLaCorrida) baseDeLaCorrida->AwaitAccount();
}

using jet::SameName;
// Table names turned to upper case, as the existence test compares them.
std::string Mayusculas(std::string_view s) { return vb::UCase(s); }

// Gives a table the primary key `nombre` on `columnas`, dropping a key of that name or of the
// engine's default name first. Nothing happens when the key is already so.
void ReestableceClave(jet::Database& db, std::string_view tabla, std::string_view nombre,
                      const std::vector<std::string>& columnas) {
  const auto def = db.GetTableDef(tabla);
  if (!def) throw jet::Error::Of(jet::kTableDoesNotExist, tabla);
  if (SameName(def->primaryKeyName, nombre) && def->primaryKey.size() == columnas.size() &&
      std::equal(columnas.begin(), columnas.end(), def->primaryKey.begin(), SameName)) {
    return;
  }
  jet::Transaction t(db);
  for (const std::string_view vieja : {nombre, std::string_view("PrimaryKey")}) {
    Ejecuta([&] { db.DropConstraint(tabla, vieja); });
  }
  db.AddPrimaryKey(tabla, nombre, columnas);
  t.Commit();
}

using Cambios = std::vector<jet::Database::FieldSetting>;

// The zero-length correction of a table (upper-case name): the fields of the first row that
// names it; none for a table no row names.
Cambios CambiosVacios(const std::string& nombre) {
  Cambios cambios;
  for (const auto& fila : setup::FilasPermiteVacios()) {
    if (std::find(fila.tablas.begin(), fila.tablas.end(), nombre) == fila.tablas.end()) continue;
    for (const auto campo : fila.campos) cambios.push_back({std::string(campo), jet::Database::FieldSetting::AllowZeroLength, true});
    if (nombre == "TMPF917BALANCE") cambios.push_back({"descrip", jet::Database::FieldSetting::AllowZeroLength, true});
    break;
  }
  return cambios;
}

// The range correction of a table as defined: date and byte fields not required, every other
// field accepting a zero-length text.
Cambios CambiosRango(const jet::TableDef& def, int primero, int excluidos) {
  const int ultimo = std::min(static_cast<int>(def.fields.size()) - excluidos, static_cast<int>(def.fields.size()) - 1);
  Cambios cambios;
  for (int pos = std::max(primero, 0); pos <= ultimo; ++pos) {
    const jet::FieldDef& f = def.fields[static_cast<std::size_t>(pos)];
    if (f.type == jet::dbDate || f.type == jet::dbByte) cambios.push_back({f.name, jet::Database::FieldSetting::Required, false});
    else cambios.push_back({f.name, jet::Database::FieldSetting::AllowZeroLength, true});
  }
  return cambios;
}

// A table the run creates is created with the corrections it would get afterwards (the same
// definition, without making the table again for each correction).
jet::TableDef Corregida(jet::TableDef def) {
  const std::string nombre = Mayusculas(def.name);
  const auto vacios = setup::TablasPermiteVacios();
  if (std::find(vacios.begin(), vacios.end(), nombre) != vacios.end())
    jet::Database::ApplyFieldSettings(def, CambiosVacios(nombre));
  for (const auto& r : setup::RangosCampos())
    if (SameName(r.tabla, def.name)) jet::Database::ApplyFieldSettings(def, CambiosRango(def, r.primero, r.excluidos));
  return def;
}

// ---- Working tables laid out anew ----

// Whether a table as it stands has the columns of its definition (names, types and text sizes,
// in order) and its key. Field settings are left to the corrections, which keep the rows.
bool MismasColumnas(const jet::TableDef& actual, const jet::TableDef& def) {
  const auto igual = [](const jet::FieldDef& a, const jet::FieldDef& b) {
    return SameName(a.name, b.name) && a.type == b.type && (a.type != jet::dbText || a.size == b.size);
  };
  return std::equal(actual.fields.begin(), actual.fields.end(), def.fields.begin(), def.fields.end(), igual) &&
         std::equal(actual.primaryKey.begin(), actual.primaryKey.end(), def.primaryKey.begin(), def.primaryKey.end(),
                    SameName);
}

// Whether the rows of a table laid out as `actual` can be carried into `def`: it has every key
// column of `def` (a row without its declaration's key would belong to no declaration). The
// mark counts as there: a row of a layout without it was the working declaration's, and takes
// the mark's default, "".
bool FilasTransportables(const jet::TableDef& actual, const jet::TableDef& def) {
  return std::ranges::all_of(def.primaryKey, [&](const std::string& k) {
    return SameName(k, esquema::kMarcaTrabajo) || actual.field(k) != nullptr;
  });
}

// Makes a working table again under `def`, carrying its rows across: every column of `def`
// that the table had takes the row's value, the others their default (the mark "") or stay
// empty. Rows that cannot be carried
// (FilasTransportables) are let go: the caller made sure no other program holds the database,
// so they belong to no declaration that is open. One savepoint: on a failure (a value the new
// definition refuses) the table stays as it was.
void RehaceConFilas(jet::Database& db, const jet::TableDef& actual, const jet::TableDef& def) {
  const std::string tabla = "main.\"" + actual.name + "\"";
  const std::string copia = "temp.\"" + actual.name + "$relevo\"";
  const bool conFilas = !db.Lookup("SELECT 1 FROM " + tabla + " LIMIT 1").isNull() && FilasTransportables(actual, def);
  jet::Transaction t(db);
  if (conFilas) db.Execute("CREATE TABLE " + copia + " AS SELECT * FROM " + tabla);
  db.DropTable(actual.name);
  db.CreateTable(def);
  if (conFilas) {
    std::string columnas;
    for (const jet::FieldDef& f : def.fields)
      if (actual.field(f.name)) columnas += (columnas.empty() ? "\"" : ", \"") + f.name + "\"";
    db.Execute("INSERT INTO main.\"" + def.name + "\" (" + columnas + ") SELECT " + columnas + " FROM " + copia);
    db.Execute("DROP TABLE " + copia);
  }
  t.Commit();
}

// The table definitions a run reads, each read once and kept as the run changes it: the working
// tables' layout check and the corrections share them, and a table is only made again where a
// correction changes its definition.
class Definiciones {
 public:
  explicit Definiciones(jet::Database& db) : db_(db) {}

  // The table's definition as the database holds it (none when the table is missing).
  const std::optional<jet::TableDef>& Lee(std::string_view tabla) { return Leida(tabla); }

  // Whether a table (its name given in upper case) exists: the names are read once, in one
  // statement, and kept as the run creates tables.
  bool Existe(const std::string& mayusculas) {
    if (!nombres_) {
      nombres_.emplace();
      for (const std::string& n : db_.TableNames()) nombres_->insert(Mayusculas(n));
    }
    return nombres_->contains(mayusculas);
  }

  // A table the run has just created from `def`, its corrections applied (Corregida): the
  // database holds it as `def` says, and correcting it again changes nothing.
  void Creada(jet::TableDef def) {
    const std::string nombre = Mayusculas(def.name);
    if (nombres_) nombres_->insert(nombre);
    defs_[nombre] = std::move(def);
    corregidas_.insert(nombre);
  }

  // Forgets a table made again (or one whose creation failed), so that the next reading sees
  // it, and the tables there are, as they are now.
  void Olvida(std::string_view tabla) {
    defs_.erase(Mayusculas(tabla));
    corregidas_.erase(Mayusculas(tabla));
    nombres_.reset();
  }

  // Applies the settings to a table (given in any case); nothing happens when the table is
  // missing or already so.
  void Corrige(std::string_view tabla, const std::function<Cambios(const jet::TableDef&)>& cambiosDe) {
    if (corregidas_.contains(Mayusculas(tabla))) return;
    std::optional<jet::TableDef>& leida = Leida(tabla);
    if (!leida) return;
    jet::TableDef& def = *leida;
    const Cambios cambios = cambiosDe(def);
    if (cambios.empty()) return;
    jet::TableDef corregida = def;
    jet::Database::ApplyFieldSettings(corregida, cambios);
    if (corregida == def) return;
    if (Ejecuta([&] { db_.SetFieldSettings(def, cambios); })) def = std::move(corregida);
  }

 private:
  std::optional<jet::TableDef>& Leida(std::string_view tabla) {
    const std::string nombre = Mayusculas(tabla);
    auto it = defs_.find(nombre);
    if (it == defs_.end()) {
      // A table the names say is missing is not looked for again.
      std::optional<jet::TableDef> def;
      if (!nombres_ || nombres_->contains(nombre)) def = db_.GetTableDef(tabla);
      it = defs_.emplace(nombre, std::move(def)).first;
    }
    return it->second;
  }

  jet::Database& db_;
  std::unordered_map<std::string, std::optional<jet::TableDef>> defs_;  // by upper-case name
  std::optional<std::unordered_set<std::string>> nombres_;            // upper case, once read
  std::unordered_set<std::string> corregidas_;  // created by the run with their corrections
};

// The working tables, which set-up lays out itself: the catalogue's definition, corrected.
std::vector<jet::TableDef> TablasDeRelevo() {
  std::vector<jet::TableDef> tablas;
  for (const auto& t : esquema::TablasCreadas())
    if (t.trabajo) tablas.push_back(Corregida(t.def));
  return tablas;
}

// A working table that must be laid out anew and whose rows cannot be carried across, with
// how many rows it holds.
struct SinRelevo {
  std::string tabla;
  long filas = 0;
};

// The working tables that must be laid out anew and whose rows cannot be carried across, each
// holding rows, in the catalogue's order (none when every such table is as the catalogue has
// it, or empty). Their rows belong to no declaration, so they are counted whole.
std::vector<SinRelevo> FilasSinRelevo(jet::Database& db, Definiciones& defs) {
  std::vector<SinRelevo> tablas;
  for (const jet::TableDef& def : TablasDeRelevo()) {
    if (!defs.Existe(Mayusculas(def.name))) continue;
    const auto& actual = defs.Lee(def.name);
    if (!actual || MismasColumnas(*actual, def) || FilasTransportables(*actual, def)) continue;
    const long filas = static_cast<long>(db.Lookup("SELECT count(*) FROM main.\"" + actual->name + "\"").toInt());
    if (filas > 0) tablas.push_back({def.name, filas});
  }
  return tablas;
}

// What a working table's rows are, as the message that keeps them names them ("" where the
// table's name says enough).
std::string QueFilas(std::string_view tabla) {
  if (SameName(tabla, "TMPACTA")) return " de asistentes mensuales";
  if (SameName(tabla, "TMPF917BALANCE")) return " del balance de comprobación";
  return "";
}

// "a", "a y b", "a, b y c".
std::string Enumera(const std::vector<std::string>& partes) {
  std::string texto;
  for (std::size_t i = 0; i < partes.size(); ++i) {
    if (i > 0) texto += i + 1 == partes.size() ? " y " : ", ";
    texto += partes[i];
  }
  return texto;
}

// The message of a run that stops because the rows of working tables to be laid out anew
// cannot be kept while another program of the family holds the database.
std::string MensajeSinRelevo(const std::vector<SinRelevo>& tablas, const std::string& base) {
  const std::string conservar =
      " mientras otro programa de la familia usa la base de datos.\nCierre los demás programas de la familia, "
      "grabando antes la declaración abierta, y ejecute de nuevo la actualización. No se cambió nada.";
  if (tablas.size() == 1) {
    const SinRelevo& t = tablas.front();
    const std::string filas = t.filas == 1 ? "su única fila" + QueFilas(t.tabla) + " no se puede conservar"
                                           : "sus " + std::to_string(t.filas) + " filas" + QueFilas(t.tabla) +
                                                 " no se pueden conservar";
    return "La tabla de trabajo " + t.tabla + " de la base de datos " + base +
           " debe crearse de nuevo con otras columnas, y " + filas + conservar;
  }
  std::vector<std::string> nombres, cuantas;
  for (const SinRelevo& t : tablas) {
    nombres.push_back(t.tabla);
    cuantas.push_back(std::to_string(t.filas) + QueFilas(t.tabla) + " en " + t.tabla);
  }
  return "Las tablas de trabajo " + Enumera(nombres) + " de la base de datos " + base +
         " deben crearse de nuevo con otras columnas, y sus filas (" + Enumera(cuantas) + ") no se pueden conservar" +
         conservar;
}

// True when no other connection has the database open: leaving the write-ahead log needs the
// file alone, and SQLite refuses at once while any other program holds it (even one only
// reading). The database is then in rollback-journal mode until UseWriteAheadLog again.
bool SoloEstePrograma(jet::Database& db) {
  try {
    return jet::SameName(db.Lookup("PRAGMA journal_mode = DELETE").toText(), "delete");
  } catch (const jet::Error&) {
    return false;
  }
}

}  // namespace

bool Ejecuta(const std::function<void()>& operacion) {
  try {
    operacion();
    return true;
  } catch (const jet::Error& e) {
    if (NoSePuedeEscribir(e.number())) throw;
    if (!Silenciosa(e.number())) {
      CuentaAntesDeAvisar();
      ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Ejecutar Sentencia SQL");
      ++sentenciasFallidas;
    }
    return false;
  }
}

bool EjecutaSQL(jet::Database& db, std::string_view sql, const jet::Params& params) {
  return Ejecuta([&] { db.Execute(sql, params); });
}

namespace {

enum class Insercion { Hecha, Existe, Fallida };

// An INSERT ... ON CONFLICT (key) DO NOTHING: one statement both looks the row up by the
// table's key and writes it when it is new. (An INSERT ... SELECT ... WHERE NOT EXISTS on the
// same table made SQLite fill a temporary table for every row, dearer than the look-up it saved.)
// Only a row with the same key is let be; any other refusal is reported as before.
Insercion InsertaSiFalta(jet::Database& db, std::string_view sql, const jet::Params& params) {
  long filas = 0;
  if (!Ejecuta([&] { filas = db.Execute(sql, params); })) return Insercion::Fallida;
  return filas > 0 ? Insercion::Hecha : Insercion::Existe;
}

}  // namespace

bool ExisteTabla(jet::Database& db, std::string_view nombre) {
  // Table names are unique without regard to case: at most one can be the one asked for.
  const jet::Value guardado =
      db.Lookup("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {nombre});
  return !guardado.isNull() && Mayusculas(guardado.toText()) == nombre;
}

namespace {

void CreaTablas(jet::Database& db, Definiciones& defs) {
  jet::Transaction transaccion(db);
  for (const auto& t : esquema::TablasCreadas()) {
    const std::string& nombre = t.def.name;
    if (t.trabajo) {
      // Working rows may be another program's unsaved work: the table is made again only when
      // its columns or key are not the catalogue's, its rows carried across.
      jet::TableDef def = Corregida(t.def);
      const auto actual = defs.Existe(Mayusculas(nombre)) ? defs.Lee(nombre) : std::nullopt;
      if (!actual) {
        if (Ejecuta([&] { db.CreateTable(def); })) defs.Creada(std::move(def));
        else defs.Olvida(nombre);
      } else if (!MismasColumnas(*actual, def)) {
        if (Ejecuta([&] { RehaceConFilas(db, *actual, def); })) defs.Creada(std::move(def));
        else defs.Olvida(nombre);
      }
      // The monthly rows are keyed with the working table, as the run always did.
      if (nombre == "TMPACTA") {
        Ejecuta([&] {
          ReestableceClave(db, "ACTA", "PK_ACTA",
                           {"tip_doc_d", "doc_id_d", "periodo", "formulario", "per_pag", "tipo_asist"});
        });
        Ejecuta([&] {
          ReestableceClave(db, "HACTA", "PK_HACTA",
                           {"tip_doc_d", "doc_id_d", "periodo", "formulario", "correl", "per_pag", "tipo_asist"});
        });
      }
      continue;
    }
    // Each table is tested on its own, so that a family missing only its working or its
    // history copy gets it back; a table that exists is never touched.
    if (!defs.Existe(Mayusculas(nombre))) {
      jet::TableDef def = Corregida(t.def);
      if (Ejecuta([&] { db.CreateTable(def); })) defs.Creada(std::move(def));
      else defs.Olvida(nombre);
    }
  }
  transaccion.Commit();
}

}  // namespace

void CreaTablas(jet::Database& db) {
  Definiciones defs(db);
  CreaTablas(db, defs);
}

void PermiteVacios(jet::Database& db, std::string_view tabla) {
  const std::string nombre = Mayusculas(tabla);
  if (!db.TableExists(nombre)) return;
  const Cambios cambios = CambiosVacios(nombre);
  // A field the table lacks, or one that is not text, keeps its setting.
  if (!cambios.empty()) Ejecuta([&] { db.SetFieldSettings(nombre, cambios); });
}

void AjustaRangoCampos(jet::Database& db, std::string_view tabla, int primero, int excluidos) {
  const auto def = db.GetTableDef(tabla);
  if (!def) return;
  const Cambios cambios = CambiosRango(*def, primero, excluidos);
  // A setting the engine refuses (a number field) leaves that field as it was.
  if (!cambios.empty()) Ejecuta([&] { db.SetFieldSettings(tabla, cambios); });
}

namespace {

void Corrige(Definiciones& defs, jet::Database& db) {
  jet::Transaction t(db);
  for (const auto tabla : setup::TablasPermiteVacios())
    defs.Corrige(tabla, [&](const jet::TableDef&) { return CambiosVacios(Mayusculas(tabla)); });
  for (const auto& r : setup::RangosCampos())
    defs.Corrige(r.tabla, [&](const jet::TableDef& def) { return CambiosRango(def, r.primero, r.excluidos); });
  t.Commit();
}

}  // namespace

bool ExisteParam(jet::Database& db, std::string_view numero, std::string_view argumento) {
  return esquema::TablaCodigos(db, numero).Existe(argumento);
}

void GrabaParam(jet::Database& db, std::string_view numero, std::string_view argumento, std::string_view funcion,
                std::string_view correl) {
  if (InsertaSiFalta(db,
                     "INSERT INTO Param VALUES (?, ?, ?, ?) ON CONFLICT (Numero, Argumento) DO NOTHING",
                     {numero, argumento, funcion, correl}) == Insercion::Existe) {
    EjecutaSQL(db, "UPDATE Param SET Funcion = ?, Correl_param = ? WHERE Numero = ? AND Argumento = ?",
               {funcion, correl, numero, argumento});
  }
}

void ActualizaParam(jet::Database& db, std::string_view numero, std::string_view argumento,
                    std::string_view funcion, std::string_view correl) {
  // A row that is not there is left out by the condition itself.
  EjecutaSQL(db, "UPDATE Param SET Funcion = ?, Correl_param = ? WHERE Numero = ? AND Argumento = ?",
             {funcion, correl, numero, argumento});
}

void GrabaReporte(jet::Database& db, std::string_view codigo, std::string_view descripcion) {
  if (InsertaSiFalta(db, "INSERT INTO Reportes VALUES (?, ?, 1) ON CONFLICT (CodRep) DO NOTHING",
                     {codigo, descripcion}) == Insercion::Existe) {
    EjecutaSQL(db, "UPDATE Reportes SET DescRep = ? WHERE CodRep = ?", {descripcion, codigo});
  }
}

void GrabaCuenta(jet::Database& db, std::string_view plan, std::string_view codigo, std::string_view descripcion,
                 std::string_view indica) {
  if (InsertaSiFalta(db,
                     "INSERT INTO F917BALCUEN VALUES (?, ?, ?, ?, ?) ON CONFLICT (formulario, plan, codigo) DO NOTHING",
                     {kFormulario, plan, codigo, descripcion, indica}) == Insercion::Existe) {
    EjecutaSQL(db, "UPDATE F917BALCUEN SET descrip = ?, Indica = ? WHERE plan = ? AND codigo = ? AND formulario = ?",
               {descripcion, indica, plan, codigo, kFormulario});
  }
}

std::filesystem::path RutaEnvio(const std::string& carpeta) { return ModFuncionesGenerales::ConSeparador(carpeta) + "TMP/env917.txt"; }

namespace {

// ---- Loading only what differs ----------------------------------------------------------------

// Upper-case key of a row, as the tables compare their text keys (without regard to case).
std::string Clave(std::initializer_list<std::string_view> partes) {
  std::string clave;
  for (const std::string_view p : partes) {
    clave += Mayusculas(p);
    clave += '\x1f';
  }
  return clave;
}

// A stored value is what the load would write: the same text, or the same number.
bool Igual(const jet::Value& guardado, const jet::Value& debe) {
  if (debe.isNumber()) return guardado.isNumber() && guardado.toDouble() == debe.toDouble();
  if (debe.isText()) return guardado.isText() && guardado.text() == debe.text();
  return guardado == debe;
}

bool Iguales(const jet::Params& guardados, const jet::Params& deben) {
  if (guardados.size() != deben.size()) return false;
  for (std::size_t i = 0; i < deben.size(); ++i)
    if (!Igual(guardados[i], deben[i])) return false;
  return true;
}

// The PARAM steps run over the rows as they stand: each row a step touches ends as the steps
// leave it, and only a row that ends otherwise than it stood is written (inserted, changed or
// deleted), so the rows end as running every step would leave them.
void CargaParam(jet::Database& db) {
  struct Fila {
    std::string numero, argumento;
    std::optional<jet::Params> antes, despues;  // funcion and correl; none when absent
  };
  std::unordered_map<std::string, Fila> filas;
  std::vector<std::string> orden;  // keys in the order the steps first touch them
  std::unordered_map<std::string, jet::Params> guardadas;
  for (esquema::FilaParam& f : esquema::TablaCodigos::Todas(db))
    guardadas[Clave({f.numero, f.argumento})] = {std::move(f.funcion), std::move(f.correl)};
  for (const auto pasos : {setup::PasosParamInicio(), setup::PasosParamMedio(), setup::PasosParamFinal()}) {
    for (const auto& p : pasos) {
      const std::string clave = Clave({p.numero, p.argumento});
      auto [it, nueva] = filas.try_emplace(clave);
      Fila& f = it->second;
      if (nueva) {
        f.numero = std::string(p.numero);
        f.argumento = std::string(p.argumento);
        if (const auto g = guardadas.find(clave); g != guardadas.end()) f.antes = g->second;
        f.despues = f.antes;
        orden.push_back(clave);
      }
      switch (p.op) {
        case setup::Operacion::Graba:
          if (!f.despues) {  // inserted with the step's own spelling of its key
            f.numero = std::string(p.numero);
            f.argumento = std::string(p.argumento);
          }
          f.despues = jet::Params{p.funcion, p.correl};
          break;
        case setup::Operacion::Actualiza:
          if (f.despues) f.despues = jet::Params{p.funcion, p.correl};
          break;
        case setup::Operacion::Borra: f.despues.reset(); break;
      }
    }
  }
  jet::Transaction t(db);
  for (const std::string& clave : orden) {
    const Fila& f = filas.at(clave);
    if (f.despues && !f.antes) {
      EjecutaSQL(db, "INSERT INTO Param VALUES (?, ?, ?, ?)", {f.numero, f.argumento, (*f.despues)[0], (*f.despues)[1]});
    } else if (f.antes && !f.despues) {
      EjecutaSQL(db, "DELETE FROM Param WHERE Numero = ? AND Argumento = ?", {f.numero, f.argumento});
    } else if (f.antes && !Iguales(*f.antes, *f.despues)) {
      EjecutaSQL(db, "UPDATE Param SET Funcion = ?, Correl_param = ? WHERE Numero = ? AND Argumento = ?",
                 {(*f.despues)[0], (*f.despues)[1], f.numero, f.argumento});
    }
  }
  t.Commit();
}

// The report catalogue: a missing report is inserted (active), another description changed.
void CargaReportes(jet::Database& db) {
  std::unordered_map<std::string, jet::Value> guardados;
  for (auto rs = db.OpenSnapshot("SELECT CodRep, DescRep FROM Reportes"); !rs.Eof(); rs.MoveNext())
    guardados[Clave({rs.Fields(0).Value().toText()})] = rs.Fields(1).Value();
  jet::Transaction t(db);
  for (const auto& r : setup::Reportes()) {
    const auto g = guardados.find(Clave({r.codigo}));
    if (g == guardados.end()) GrabaReporte(db, r.codigo, r.descripcion);
    else if (!Igual(g->second, jet::Value(r.descripcion)))
      EjecutaSQL(db, "UPDATE Reportes SET DescRep = ? WHERE CodRep = ?", {r.descripcion, r.codigo});
  }
  t.Commit();
}

// The form's chart: its rows end as the chart (an account it lacks is deleted, a missing one
// inserted, another description or kind changed); other forms' rows are not touched.
void CargaPlan(jet::Database& db) {
  struct Guardada {
    jet::Value plan, codigo;
    jet::Params valores;  // descrip, Indica
    bool enElPlan = false;
  };
  std::unordered_map<std::string, Guardada> guardadas;
  std::vector<std::string> orden;
  for (auto rs = db.OpenSnapshot("SELECT plan, codigo, descrip, Indica FROM F917BALCUEN WHERE formulario = ?",
                                 {kFormulario});
       !rs.Eof(); rs.MoveNext()) {
    const std::string clave = Clave({rs.Fields(0).Value().toText(), rs.Fields(1).Value().toText()});
    guardadas[clave] = {rs.Fields(0).Value(), rs.Fields(1).Value(), {rs.Fields(2).Value(), rs.Fields(3).Value()}};
    orden.push_back(clave);
  }
  jet::Transaction t(db);
  for (const auto& c : setup::PlanDeCuentas()) {
    const std::string_view indica(&c.indica, 1);
    const auto g = guardadas.find(Clave({c.plan, c.codigo}));
    if (g == guardadas.end()) {
      EjecutaSQL(db, "INSERT INTO F917BALCUEN VALUES (?, ?, ?, ?, ?)", {kFormulario, c.plan, c.codigo, c.descrip, indica});
      continue;
    }
    g->second.enElPlan = true;
    if (!Iguales(g->second.valores, {c.descrip, indica}))
      EjecutaSQL(db, "UPDATE F917BALCUEN SET descrip = ?, Indica = ? WHERE plan = ? AND codigo = ? AND formulario = ?",
                 {c.descrip, indica, c.plan, c.codigo, kFormulario});
  }
  for (const std::string& clave : orden) {
    const Guardada& g = guardadas.at(clave);
    if (!g.enElPlan)
      EjecutaSQL(db, "DELETE FROM F917BALCUEN WHERE formulario = ? AND plan = ? AND codigo = ?",
                 {kFormulario, g.plan, g.codigo});
  }
  t.Commit();
}

// The rows of envio_t a list of tables to send gives, by table, in the order of the list (a
// table named twice keeps the values of its last line): every column after formulario.
struct ListaEnvio {
  std::vector<std::string> orden;
  std::unordered_map<std::string, jet::Params> filas;
  std::string sello;  // the lines read, for the record of what was loaded
};

std::optional<ListaEnvio> LeeEnvio(const std::filesystem::path& archivo) {
  const auto falla = [&](const std::string& donde) {
    CuentaAntesDeAvisar();
    ui::MsgBox("No se pudo cargar la lista de tablas a enviar.\n" + archivo.string() + donde, ui::vbCritical,
               "Mensaje");
    return std::nullopt;
  };
  const auto lineas = textfile::ReadLines(archivo);
  if (!lineas) return falla(": no se puede leer el archivo.");
  ListaEnvio lista;
  for (std::size_t i = 0; i < lineas->size(); ++i) {
    const std::string& linea = (*lineas)[i];
    if (vb::Trim(linea).empty()) break;
    const std::string donde = ", línea " + std::to_string(i + 1) + ": ";
    std::string error;
    const auto fila = setup::LeeLineaEnvio(linea, &error);
    if (!fila) return falla(donde + error);
    if (!esquema::BuscaTabla(fila->tabla_o)) return falla(donde + "la tabla " + fila->tabla_o + " no es de este formulario.");
    const std::string clave = Clave({fila->tabla_o});
    auto [it, nueva] = lista.filas.try_emplace(clave);
    if (nueva) lista.orden.push_back(clave);
    it->second = {fila->tabla_o,       fila->tabla_d,    fila->tabla_ext,    fila->indice,  fila->obliga,
                  fila->c_tip_doc_d,   fila->c_doc_id_d, fila->c_Formulario, fila->c_periodo, fila->c_estado,
                  fila->c_envio,       fila->c_semana};
    lista.sello += linea;
    lista.sello += '\n';
  }
  return lista;
}

void GrabaEnvio(jet::Database& db, const ListaEnvio& lista) {
  std::unordered_map<std::string, jet::Params> guardadas;
  for (auto rs = db.OpenSnapshot("SELECT tabla_o, tabla_d, tabla_ext, indice, obliga, c_tip_doc_d, c_doc_id_d, "
                                 "c_Formulario, c_periodo, c_estado, c_envio, c_semana FROM envio_t WHERE formulario = ?",
                                 {kFormulario});
       !rs.Eof(); rs.MoveNext()) {
    jet::Params fila;
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) fila.push_back(rs.Fields(i).Value());
    guardadas[Clave({fila[0].toText()})] = std::move(fila);
  }
  jet::Transaction t(db);
  for (const std::string& clave : lista.orden) {
    const jet::Params& fila = lista.filas.at(clave);
    const auto g = guardadas.find(clave);
    // The row's values after its table name, then the form and the table name, as both
    // statements take them.
    jet::Params valores(fila.begin() + 1, fila.end());
    valores.push_back(kFormulario);
    valores.push_back(fila[0]);
    if (g == guardadas.end()) {
      EjecutaSQL(db,
                 "INSERT INTO envio_t (tabla_d, tabla_ext, indice, obliga, c_tip_doc_d, c_doc_id_d, "
                 "c_Formulario, c_periodo, c_estado, c_envio, c_semana, formulario, tabla_o) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 valores);
    } else if (!Iguales(jet::Params(g->second.begin() + 1, g->second.end()), jet::Params(fila.begin() + 1, fila.end()))) {
      EjecutaSQL(db,
                 "UPDATE envio_t SET tabla_d = ?, tabla_ext = ?, indice = ?, obliga = ?, c_tip_doc_d = ?, "
                 "c_doc_id_d = ?, c_Formulario = ?, c_periodo = ?, c_estado = ?, c_envio = ?, c_semana = ? "
                 "WHERE formulario = ? AND tabla_o = ?",
                 valores);
    }
  }
  t.Commit();
}

// ---- What a run loaded --------------------------------------------------------------------------

// Each part of the reference data is recorded with two stamps: one of the data the run loaded
// (the steps, rows or lines this program carries or read) and one of the rows of its table as
// the load left them. A part whose data and rows both match what was recorded is current and
// is not loaded again; any other is loaded, changing only the rows that differ.
constexpr std::string_view kTablaCargas = "CARGA917";

// A 64-bit hash over texts separated so that no two lists of texts give the same input. The
// bytes are taken eight at a time, as one little-endian word, so that a stamp of the whole
// schema or chart costs a fraction of one taken byte by byte; each text and its separator go
// on where the last one ended, so the bytes of a word may come from several texts.
class Sello {
 public:
  Sello& operator<<(std::string_view texto) {
    Bytes(texto);
    Bytes("\x1f");
    return *this;
  }

  std::string Hex() const { return Hex(Valor()); }
  static std::string Hex(std::uint64_t h) {
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 0; i < 16; ++i) hex[static_cast<std::size_t>(15 - i)] = kDigitos[(h >> (4 * i)) & 0xf];
    return hex;
  }
  // The stamp as a number.
  std::uint64_t Valor() const {
    // The bytes left over (zeros after them) and the length close the stamp, and every bit of
    // the state is spread over the result.
    char ultima[sizeof resto_] = {};
    std::copy_n(resto_, lleno_, ultima);
    std::uint64_t h = Mezcla(h_, Carga(ultima));
    h = Mezcla(h, largo_);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
  }

 private:
  void Bytes(std::string_view texto) {
    const char* p = texto.data();
    std::size_t n = texto.size();
    largo_ += n;
    if (lleno_ > 0) {
      const std::size_t k = std::min(n, sizeof resto_ - lleno_);
      std::copy_n(p, k, resto_ + lleno_);
      lleno_ += k;
      p += k;
      n -= k;
      if (lleno_ < sizeof resto_) return;
      Palabra(Carga(resto_));
      lleno_ = 0;
    }
    for (; n >= sizeof resto_; p += sizeof resto_, n -= sizeof resto_) Palabra(Carga(p));
    std::copy_n(p, n, resto_);
    lleno_ = n;
  }
  static std::uint64_t Carga(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
  }
  static std::uint64_t Mezcla(std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * 0x9e3779b97f4a7c15ULL;
    return h ^ (h >> 32);
  }
  void Palabra(std::uint64_t w) { h_ = Mezcla(h_, w); }
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
  std::uint64_t largo_ = 0;
  char resto_[8] = {};
  std::size_t lleno_ = 0;
};

// Bumped when the way a part is loaded changes, so that every part is loaded again once.
constexpr std::string_view kVersionCarga = "1";

std::string SelloParam() {
  Sello s;
  s << kVersionCarga;
  for (const auto pasos : {setup::PasosParamInicio(), setup::PasosParamMedio(), setup::PasosParamFinal()})
    for (const auto& p : pasos) s << std::to_string(static_cast<int>(p.op)) << p.numero << p.argumento << p.funcion << p.correl;
  return s.Hex();
}

std::string SelloReportes() {
  Sello s;
  s << kVersionCarga;
  for (const auto& r : setup::Reportes()) s << r.codigo << r.descripcion;
  return s.Hex();
}

std::string SelloPlan() {
  Sello s;
  s << kVersionCarga;
  for (const auto& c : setup::PlanDeCuentas()) s << c.plan << c.codigo << c.descrip << std::string_view(&c.indica, 1);
  return s.Hex();
}

// The stamp of a set of rows, whatever order they are read in: each row stamped on its own
// (each value with its kind: a Null is told from a text, a number from its digits in a text),
// and the rows' stamps added up with their count. The rows of a part are its keys' rows, so the
// same rows give the same stamp however the table came to keep them, and the table is read
// straight through rather than along its key. Registered on the connection as the aggregate
// SelloFilas917(columns...), so that no text of the rows is built to be stamped.
class SelloDeFilas final : public jet::Database::Aggregate {
 public:
  void Step(const std::vector<jet::Value>& fila) override {
    Sello s;
    for (const jet::Value& v : fila) {
      if (v.isNull()) s << "N";
      else if (v.isText()) (s << "T") << v.text();
      else if (v.isInteger()) (s << "I") << std::to_string(v.toInt());
      else (s << "R") << v.toText();
    }
    suma_ += s.Valor();
    ++filas_;
  }
  jet::Value Final() override {
    Sello s;
    s << Sello::Hex(suma_) << std::to_string(filas_);
    return s.Hex();
  }

 private:
  std::uint64_t suma_ = 0;
  std::uint64_t filas_ = 0;
};

// The rows of a part's table that its load writes: the PARAM rows of the numbers its steps
// name, the reports of the catalogue, the chart's and the list's rows of this form. Other forms'
// rows are not the part's, so a change of theirs does not make it load again. (The column of
// each condition is written +column so that the table is read through, row after row, instead
// of through its key's index and back into the table for each row.)
std::string SelloFilas(jet::Database& db, std::string_view tabla) {
  RegistraFunciones(db);
  std::string sql;
  jet::Params valores;
  const auto lista = [&](const std::vector<std::string>& textos) {
    std::string marcas;
    for (const std::string& t : textos) {
      marcas += marcas.empty() ? "?" : ", ?";
      valores.emplace_back(t);
    }
    return "(" + marcas + ")";
  };
  if (tabla == "PARAM") {
    std::vector<std::string> numeros;
    for (const auto pasos : {setup::PasosParamInicio(), setup::PasosParamMedio(), setup::PasosParamFinal()})
      for (const auto& p : pasos)
        if (std::find(numeros.begin(), numeros.end(), p.numero) == numeros.end()) numeros.emplace_back(p.numero);
    sql = "SELECT SelloFilas917(Numero, Argumento, Funcion, Correl_param) FROM Param WHERE +Numero IN " + lista(numeros);
  } else if (tabla == "Reportes") {
    std::vector<std::string> codigos;
    for (const auto& r : setup::Reportes()) codigos.emplace_back(r.codigo);
    sql = "SELECT SelloFilas917(CodRep, DescRep, Activo) FROM Reportes WHERE +CodRep IN " + lista(codigos);
  } else if (tabla == "F917BALCUEN") {
    sql = "SELECT SelloFilas917(plan, codigo, descrip, Indica) FROM F917BALCUEN WHERE +formulario = ?";
    valores.emplace_back(kFormulario);
  } else {
    sql = "SELECT SelloFilas917(tabla_o, tabla_d, tabla_ext, indice, obliga, c_tip_doc_d, c_doc_id_d, c_Formulario, "
          "c_periodo, c_estado, c_envio, c_semana) FROM envio_t WHERE +formulario = ?";
    valores.emplace_back(kFormulario);
  }
  return db.Lookup(sql, valores).toText();
}

struct Registro {
  std::string datos, filas;
};

class Cargas {
 public:
  // The record of earlier runs, when there is one.
  explicit Cargas(jet::Database& db) : db_(db), hay_(db.TableExists(kTablaCargas)) {
    if (!hay_) return;
    for (auto rs = db.OpenSnapshot("SELECT Parte, Sello, Filas FROM CARGA917"); !rs.Eof(); rs.MoveNext())
      registros_[rs.Fields(0).Value().toText()] = {rs.Fields(1).Value().toText(), rs.Fields(2).Value().toText()};
  }

  // Whether the last record of a part has these stamps.
  bool AlDia(const std::string& parte, const std::string& datos, const std::string& filas) const {
    const auto r = registros_.find(parte);
    return r != registros_.end() && r->second.datos == datos && r->second.filas == filas;
  }
  // The same with the rows' stamp taken only when the part's data is as recorded.
  bool AlDia(const std::string& parte, const std::string& datos, const std::function<std::string()>& filas) const {
    const auto r = registros_.find(parte);
    return r != registros_.end() && r->second.datos == datos && r->second.filas == filas();
  }

  // Records a part's stamps (nothing is written when they are the recorded ones).
  void Registra(const std::string& parte, const std::string& datos, const std::string& filas) {
    if (AlDia(parte, datos, filas)) return;
    if (!hay_) {
      jet::TableDef def{std::string(kTablaCargas),
                        {{.name = "Parte", .type = jet::dbText, .size = 20, .required = true},
                         {.name = "Sello", .type = jet::dbText, .size = 16},
                         {.name = "Filas", .type = jet::dbText, .size = 16}},
                        "PK_CARGA917",
                        {"Parte"}};
      if (!Ejecuta([&] { db_.CreateTable(def); })) return;
      hay_ = true;
    }
    if (EjecutaSQL(db_,
                   "INSERT INTO CARGA917 (Parte, Sello, Filas) VALUES (?, ?, ?) "
                   "ON CONFLICT (Parte) DO UPDATE SET Sello = excluded.Sello, Filas = excluded.Filas",
                   {parte, datos, filas}))
      registros_[parte] = {datos, filas};
  }

  // Loads a part unless what was recorded says it is current, and records what it loaded
  // (nothing when a statement of its load failed, so that the next run loads it again).
  void Carga(std::string_view tabla, const std::string& datos, const std::function<void()>& carga) {
    const std::string parte(tabla);
    const auto r = registros_.find(parte);
    if (r != registros_.end() && r->second.datos == datos && r->second.filas == SelloFilas(db_, tabla)) return;
    const int fallidasAntes = sentenciasFallidas;
    carga();
    if (sentenciasFallidas != fallidasAntes) return;
    Registra(parte, datos, SelloFilas(db_, tabla));
  }

 private:
  jet::Database& db_;
  bool hay_;
  std::map<std::string, Registro> registros_;
};

// ---- The tables' layout -------------------------------------------------------------------------

// The layout a run gives the tables is recorded as one more part: a stamp of the catalogue (the
// tables the run creates, as corrected, and the corrections) and one of every table and index
// as the database holds them after the run. When both match, the tables are as a run leaves
// them and the run passes over creating and correcting them; a table or setting changed by
// anyone else changes the second stamp. (The keys the run gives ACTA and HACTA are written in
// this file: a change to them bumps kVersionCarga.)
constexpr std::string_view kParteEsquema = "ESQUEMA";

std::string SelloCatalogo() {
  Sello s;
  s << kVersionCarga << kParteEsquema;
  for (const auto& t : esquema::TablasCreadas()) {
    const jet::TableDef def = Corregida(t.def);
    s << t.prueba << def.name << def.primaryKeyName;
    for (const jet::FieldDef& f : def.fields)
      s << f.name << std::to_string(f.type) << std::to_string(f.size) << (f.required ? "R" : "-")
        << (f.allowZeroLength ? "Z" : "-");
    for (const std::string& k : def.primaryKey) s << k;
  }
  for (const auto& fila : setup::FilasPermiteVacios()) {
    for (const auto t : fila.tablas) s << t;
    s << "|";
    for (const auto c : fila.campos) s << c;
  }
  for (const auto t : setup::TablasPermiteVacios()) s << t;
  for (const auto& r : setup::RangosCampos()) s << r.tabla << std::to_string(r.primero) << std::to_string(r.excluidos);
  return s.Hex();
}

// The stamps of the data this program carries (the PARAM steps, the reports, the chart and the
// catalogue), which stay as they are while it runs: computed once, and computed by Main while the
// database opens.
struct SellosPropios {
  std::string param, reportes, plan, catalogo;
};

const SellosPropios& Propios() {
  static const SellosPropios sellos{SelloParam(), SelloReportes(), SelloPlan(), SelloCatalogo()};
  return sellos;
}

// The stamp of every table and index as the database holds them: each entry's type, name and
// definition, stamped as a part's rows are (SelloFilas917), read as the catalogue keeps them.
std::string SelloEsquema(jet::Database& db) {
  RegistraFunciones(db);
  return db.Lookup("SELECT SelloFilas917(type, name, sql) FROM sqlite_master").toText();
}

bool CargaDatos(jet::Database& db, const std::string& carpeta, Cargas& cargas) {
  // The PARAM steps are one part: a later step may undo or overwrite an earlier one's row.
  cargas.Carga("PARAM", Propios().param, [&] { CargaParam(db); });
  cargas.Carga("Reportes", Propios().reportes, [&] { CargaReportes(db); });
  cargas.Carga("F917BALCUEN", Propios().plan, [&] { CargaPlan(db); });
  const auto lista = LeeEnvio(RutaEnvio(carpeta));
  if (!lista) return false;
  cargas.Carga("envio_t", (Sello() << kVersionCarga << lista->sello).Hex(), [&] { GrabaEnvio(db, *lista); });
  return true;
}

}  // namespace

void RegistraFunciones(jet::Database& db) {
  db.RegisterAggregate("SelloFilas917", [] { return std::make_unique<SelloDeFilas>(); });
}

bool CargaEnvio(jet::Database& db, const std::filesystem::path& archivo) {
  const auto lista = LeeEnvio(archivo);
  if (!lista) return false;
  GrabaEnvio(db, *lista);
  return true;
}

bool CargaDatos(jet::Database& db, const std::string& carpeta) {
  Cargas cargas(db);
  return CargaDatos(db, carpeta, cargas);
}

bool ActualizaBaseDatos(jet::Database& db, const std::string& carpeta) {
  sentenciasFallidas = 0;
  bool enSolitario = false;  // the database left the write-ahead log for the run
  baseDeLaCorrida = &db;
  struct FinDeLaCorrida {
    ~FinDeLaCorrida() { baseDeLaCorrida = nullptr; }
  } finDeLaCorrida;
  try {
    // The family's programs share the file through the write-ahead log. A file not in it yet
    // (a family just installed) takes it once the run's transaction is committed, as after a
    // run that left it (below): the run's tables and rows then go straight into the file, each
    // page written once, where through the log each would be written twice (into the log, then
    // into the file); and the switch, a write, comes after the account has passed, like the
    // run's own work.
    bool alLogAlFinal = !db.UsesWriteAheadLog();
    // A working table whose rows cannot be carried into its new layout is laid out anew only
    // while no other program of the family holds the database: those rows may be a declaration
    // open there, not saved yet. Otherwise the run stops before it changes anything.
    Cargas cargas(db);
    const std::string& catalogo = Propios().catalogo;
    const bool esquemaAlDia = cargas.AlDia(std::string(kParteEsquema), catalogo, [&] { return SelloEsquema(db); });
    Definiciones defs(db);
    if (const auto sinRelevo = esquemaAlDia ? std::vector<SinRelevo>{} : FilasSinRelevo(db, defs);
        !sinRelevo.empty()) {
      // Whether another program holds the file is only known from the log.
      db.AwaitAccount();
      if (alLogAlFinal) db.UseWriteAheadLog();
      if (!SoloEstePrograma(db)) {
        ui::MsgBox(MensajeSinRelevo(sinRelevo, db.Name().string()), ui::vbCritical, "Mensaje");
        return false;
      }
      enSolitario = alLogAlFinal = true;
    }
    // One transaction around the run, so that the file is written out once: each step commits
    // into it, and a step that fails leaves undone only its own work, as on its own.
    jet::Transaction run(db);
    if (!esquemaAlDia) {
      CreaTablas(db, defs);
      Corrige(defs, db);
    }
    const bool esquemaSinFallos = sentenciasFallidas == 0;
    const bool cargados = CargaDatos(db, carpeta, cargas);
    // The layout is recorded last, as the run leaves it (the record's own table included); a
    // run that found it current changed no table.
    if (!esquemaAlDia && esquemaSinFallos) cargas.Registra(std::string(kParteEsquema), catalogo, SelloEsquema(db));
    run.Commit();  // waits for the account
    if (alLogAlFinal) db.UseWriteAheadLog();
    return cargados && sentenciasFallidas == 0;
  } catch (const jet::Error& e) {
    db.AwaitAccount();  // a refused account is the caller's to report, not the run's
    if (enSolitario) {
      try {
        db.UseWriteAheadLog();
      } catch (const jet::Error&) {  // the next program to open the database sets it again
      }
    }
    // One message for a database that cannot be written at all (or any error outside the
    // statements themselves); the run's transaction is undone, so the database stays as it
    // was, and a new run does the work.
    std::string texto = e.description();
    if (NoSePuedeEscribir(e.number()))
      texto += "\nLa actualización se detuvo: no se puede escribir en la base de datos " + db.Name().string() + ".";
    ModFuncionesGenerales::MuestraErrorBD(e.number(), texto, "Error al Ejecutar Sentencia SQL");
    return false;
  }
}

namespace {

// The database of a system folder and the account that opens it, as the settings name them.
struct Conexion {
  std::filesystem::path base;
  jet::OpenOptions opciones;
};

Conexion ConexionDe(const std::string& carpeta) {
  const std::string nombre =
      profile::GetPrivateProfileString("Options", "DBName", "", profile::SettingsFilePath(), 255);
  Conexion c;
  c.base = ModFuncionesGenerales::ConSeparador(carpeta) + nombre;
  c.opciones.workgroup = carpeta + "/DC000.MDW";
  c.opciones.user = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveUsuarioGrupo);
  c.opciones.password = ModFuncionesGenerales::LeeClave(ModFuncionesGenerales::kClaveClaveGrupo);
  c.opciones.busyTimeoutMs = ModFuncionesGenerales::LeeEsperaBloqueoMs();
  return c;
}

// ---- A run with nothing to do ---------------------------------------------------------------------

// A run that completed leaves beside the database a note: the file as the system describes it
// once the run has closed it, and a stamp of the data the run carried (this program's own and
// the list of tables to send, byte for byte). A later run that finds the file as the note
// describes it - the same file, size, modification and change times, and no log or journal
// beside it holding another program's work not yet folded in - and the same data reads no table:
// the file is the one that run left. Any write to the file after the note gives the file a
// change time no earlier than the note's own (both come from the file system's clock), so a note
// counts only when the file's last change came clearly before the note was written; a file
// written while the run closed it, or just after, gets a full run. The account is checked all
// the same.
struct EstadoArchivo {
  long long dispositivo = 0, nodo = 0, tamano = 0, mSeg = 0, mNano = 0, cSeg = 0, cNano = 0;
};

std::optional<EstadoArchivo> EstadoDe(const std::filesystem::path& archivo) {
  struct stat st {};
  if (::stat(archivo.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return EstadoArchivo{static_cast<long long>(st.st_dev),        static_cast<long long>(st.st_ino),
                       static_cast<long long>(st.st_size),       static_cast<long long>(st.st_mtim.tv_sec),
                       static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ctim.tv_sec),
                       static_cast<long long>(st.st_ctim.tv_nsec)};
}

std::filesystem::path RutaNota(const std::filesystem::path& base) { return base.string() + ".upd917"; }

// Whether beside the database there is work of a program not yet folded into the file: a
// write-ahead log holding frames, or a journal.
bool TrabajoAparte(const std::filesystem::path& base) {
  std::error_code ec;
  const auto log = std::filesystem::path(base.string() + "-wal");
  if (std::filesystem::exists(log, ec) && std::filesystem::file_size(log, ec) != 0) return true;
  return std::filesystem::exists(std::filesystem::path(base.string() + "-journal"), ec) || ec;
}

// The stamp of the data a run carries; empty when the list of tables to send cannot be read.
std::string SelloDeLaCorrida(const std::string& carpeta) {
  std::ifstream envio(RutaEnvio(carpeta), std::ios::binary);
  if (!envio) return {};
  const std::string lista((std::istreambuf_iterator<char>(envio)), std::istreambuf_iterator<char>());
  if (envio.bad()) return {};
  const SellosPropios& p = Propios();
  return (Sello() << kVersionCarga << p.param << p.reportes << p.plan << p.catalogo << lista).Hex();
}

std::string TextoEstado(const EstadoArchivo& e) {
  std::ostringstream s;
  s << e.dispositivo << ' ' << e.nodo << ' ' << e.tamano << ' ' << e.mSeg << ' ' << e.mNano << ' ' << e.cSeg << ' '
    << e.cNano;
  return s.str();
}

// Writes the note of a run that completed, with `sello`, the stamp of the data it carried (or
// removes an earlier one when the file has work of another program beside it, or when the stamp
// could not be taken). A note that cannot be written only costs the next run its speed.
void AnotaCorrida(const std::filesystem::path& base, const std::string& sello) {
  std::error_code ec;
  const std::filesystem::path nota = RutaNota(base);
  const auto estado = EstadoDe(base);
  if (!estado || estado->tamano == 0 || sello.empty() || TrabajoAparte(base)) {
    std::filesystem::remove(nota, ec);
    return;
  }
  const std::filesystem::path nueva = nota.string() + ".nueva";
  const int fd = textfile::OpenOwnerOnly(nueva, O_WRONLY | O_TRUNC);
  if (fd < 0) return;
  const std::string texto = base.string() + "\n" + TextoEstado(*estado) + "\n" + sello + "\n";
  bool escrito = ::write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size());
  escrito = ::close(fd) == 0 && escrito;
  if (!escrito || ::rename(nueva.c_str(), nota.c_str()) != 0) std::filesystem::remove(nueva, ec);
}

// Whether the file is as the note of the last run describes it, the note written clearly after
// the file's last change, with no work of another program beside it; `sello` receives the
// note's stamp of the data, compared by the caller once the account is checked.
bool ArchivoComoLoDejo(const std::filesystem::path& base, std::string* sello) {
  std::ifstream nota(RutaNota(base));
  std::string archivo, estado;
  if (!std::getline(nota, archivo) || !std::getline(nota, estado) || !std::getline(nota, *sello)) return false;
  const auto actual = EstadoDe(base);
  const auto deLaNota = EstadoDe(RutaNota(base));
  if (archivo != base.string() || !actual || !deLaNota || TextoEstado(*actual) != estado) return false;
  constexpr long long kNano = 1000000000LL;
  constexpr long long kMargen = 10000000LL;  // 10 ms: more than a tick of the clock that stamps files
  const long long cambio = actual->cSeg * kNano + actual->cNano;
  const long long anotada = deLaNota->cSeg * kNano + deLaNota->cNano;
  return anotada - cambio > kMargen && !TrabajoAparte(base);
}

// Whether an error of the opening or of the check below says that the file is damaged: a
// damaged page or table definition, or a file SQLite cannot read as a database at all (but an
// empty one, which is no database rather than a damaged one, and is told so).
bool DiceDanada(const jet::Error& e, const std::filesystem::path& base) {
  if (e.number() == jet::kDamagedDatabase) return true;
  std::error_code ec;
  return e.number() == jet::kUnrecognizedFormat && std::filesystem::file_size(base, ec) > 0 && !ec;
}

// Whether SQLite's quick check finds the file damaged: every page of every table and index is
// read and its structure checked, so a damaged page of a table the run never reads is found
// too. CHECK constraints are left out: a value they would refuse is no damage, and they are
// most of the check's cost. Any other error (a lock held past the wait) is thrown.
bool FallaComprobacion(jet::Database& db) {
  try {
    jet::ChecksOff sinRestricciones(db);
    return db.Lookup("PRAGMA main.quick_check(1)").toText() != "ok";
  } catch (const jet::Error& e) {
    if (DiceDanada(e, db.Name())) return true;
    throw;
  }
}

// The one message of a damaged database, which the run leaves as it found it: the engine's
// finding, the remedy and the error number, in the connection message's form. The note of the
// last run goes, so that no later run passes over the file.
void AvisaDanada(const jet::Error& e, const std::filesystem::path& base) {
  std::error_code ec;
  std::filesystem::remove(RutaNota(base), ec);
  ModFuncionesGenerales::MensajeConexion(
      jet::Error(e.number(), e.description() +
                                 "\nRestaure una copia de respaldo de la base de datos dañada y ejecute de nuevo la "
                                 "actualización; no se cambió nada."),
      "- Base de datos esta bloqueda");
}

// Opens the database and checks that it is sound before anything is written to it. A damaged
// file is reported as such (AvisaDanada), whether the opening or the check found it; any other
// failure with the connection message. A refused account is the one message in every case.
std::unique_ptr<jet::Database> Abre(const Conexion& c) {
  std::unique_ptr<jet::Database> db;
  try {
    db = jet::Database::Open(c.base, c.opciones);
    if (!FallaComprobacion(*db)) return db;
    db->AwaitAccount();
    AvisaDanada(jet::Error::Of(jet::kDamagedDatabase, c.base.string()), c.base);
  } catch (const jet::Error& e) {
    if (db) {
      try {
        db->AwaitAccount();
      } catch (const jet::Error& cuenta) {
        ModFuncionesGenerales::MensajeConexion(cuenta, "- Base de datos esta bloqueda");
        return nullptr;
      }
    }
    if (DiceDanada(e, c.base)) AvisaDanada(e, c.base);
    else ModFuncionesGenerales::MensajeConexion(e, "- Base de datos esta bloqueda");
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<jet::Database> AbreBaseDatos(const std::string& carpeta) { return Abre(ConexionDe(carpeta)); }

int Main() {
  if (const std::string problema = ModFuncionesGenerales::ProblemaArchivoConfiguracion(); !problema.empty()) {
    ui::MsgBox(problema, ui::vbCritical, "Mensaje");
    return 1;
  }
  std::string carpeta = ModFuncionesGenerales::LeeClave("SysPath");
  if (carpeta.empty()) {
    ui::MsgBox("Debe instalar primero el GVX ", ui::vbInformation, "Mensaje");
    return 1;
  }
  if (carpeta.ends_with("//")) carpeta.pop_back();
  if (const std::string problema = ModFuncionesGenerales::ProblemaCarpetaSistema(carpeta); !problema.empty()) {
    ui::MsgBox(problema, ui::vbCritical, "Mensaje");
    return 1;
  }
  // The stamps of the program's own data are computed on a thread of their own while the
  // database opens (beside the account's check and the reading of the table definitions).
  std::future<void> propios;
  try {
    propios = std::async(std::launch::async, [] { Propios(); });
  } catch (const std::system_error&) {  // no thread: the run computes them when it needs them
  }
  Conexion conexion = ConexionDe(carpeta);
  // Nothing to do when the file is the one the last run left and the data is the same: the
  // account alone is checked, as the opening would check it.
  if (std::string sello; ArchivoComoLoDejo(conexion.base, &sello)) {
    try {
      if (!conexion.opciones.workgroup.empty())
        jet::Workgroup::LogOn(conexion.opciones.workgroup, conexion.opciones.user, conexion.opciones.password);
    } catch (const jet::Error& e) {
      ModFuncionesGenerales::MensajeConexion(e, "- Base de datos esta bloqueda");
      return 1;
    }
    if (propios.valid()) propios.get();
    if (SelloDeLaCorrida(carpeta) == sello) return 0;
  }
  // The account is checked while the run works in its transaction: nothing is committed, and
  // no message shown, before it has passed.
  conexion.opciones.checkAccountAlongside = true;
  auto db = Abre(conexion);
  if (!db) return 1;
  if (propios.valid()) propios.get();
  bool actualizada = false;
  try {
    actualizada = ActualizaBaseDatos(*db, carpeta);
    db->AwaitAccount();  // a run that committed nothing has not waited for it
  } catch (const jet::Error& e) {  // the account's: the run undid its work
    db.reset();
    ModFuncionesGenerales::MensajeConexion(e, "- Base de datos esta bloqueda");
    return 1;
  }
  // The stamp of the data the run carried is taken before the close. After it the run only
  // looks at the file and writes the note, asking the allocator for nothing large: the first
  // large request after the close would first fold together the many small blocks the
  // connection freed as it closed, which the end of the program leaves undone.
  const std::string sello = actualizada ? SelloDeLaCorrida(carpeta) : std::string();
  // The run's work is in the write-ahead log until it is folded into the file.
  const bool cerrada = ModFuncionesGenerales::CierraBaseDatos(db);
  if (!actualizada || !cerrada) return 1;
  AnotaCorrida(conexion.base, sello);
  return 0;
}

}  // namespace Module1
