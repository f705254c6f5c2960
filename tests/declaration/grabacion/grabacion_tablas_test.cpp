// The copy-back of the working detail tables, the monthly assistant rows and the header row.
#include "grabacion_tablas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "comprobaciones.h"
#include "grabacion_prueba.h"
#include "mod_funciones_generales.h"
#include "jet_fixture.h"
#include "volcado.h"

namespace {

using declaracion::CondicionesCopia;
using namespace grabacion_prueba;

struct Tabla {
  const char* almacenada;
  int n;  // leading columns of its row control code
};
// The 24 stored tables with the count of their control code.
const std::vector<Tabla> kTablas = {
    {"F909CASEF", 8},     {"F911DONAC", 7},     {"F909GNDOMRRTA", 8}, {"F917BALANCE", 5},  {"F909VEHIC", 7},
    {"F909ALQUILER", 6},  {"F909DETVAR", 7},    {"F913MINERIA", 6},   {"F913HIDROCAR", 6}, {"F917ADICDEDUC", 6},
    {"F915ADMINH", 6},    {"F913DISLEG", 6},    {"F915OTRAS", 9},     {"F915DEMINH", 6},   {"F915DESUSO", 8},
    {"F915REOEMP", 6},    {"F909RTAFTEEXT", 6}, {"F917CREDITOS", 9},  {"F909SOCIOS", 7},   {"F909MERMAS", 8},
    {"F909DESMEDROS", 8}, {"F909REGALIAS", 7},  {"F909PEREXTRA", 5},  {"F915OPERFIN", 6},
};

std::vector<std::string> SinUltima(std::vector<std::string> filas) {
  for (auto& f : filas) f.erase(f.rfind('|'));
  return filas;
}

// A declaration's rows of a stored table in rowid order, each value with its kind.
std::string PorRowid(jet::Database& db, const std::string& tabla, const std::string& ruc) {
  std::ostringstream out;
  auto rs = db.OpenSnapshot("SELECT * FROM " + tabla + " WHERE doc_id_d = ? ORDER BY rowid", {ruc});
  testutils::EscribeFilas(rs, out);
  return out.str();
}
std::string RowidsDe(jet::Database& db, const std::string& tabla, const std::string& ruc) {
  std::string ids;
  for (auto rs = db.OpenSnapshot("SELECT rowid FROM " + tabla + " WHERE doc_id_d = ? ORDER BY rowid", {ruc}); !rs.Eof();
       rs.MoveNext())
    ids += rs.Fields(0).Value().toText() + ",";
  return ids;
}

class CopiaTrabajo : public GrabacionPrueba {
 protected:
  static CondicionesCopia Todo() {
    CondicionesCopia c;
    c.ruc = c.sRuc = kRuc;
    c.periodo = "2009";
    c.formulario = "0917";
    c.renta = c.donaciones = c.balance = c.mineria = c.hidrocarburos = c.hidrocarburosSiHabilitado = true;
    c.plan = "1";
    c.resultado = {"100", "200", "300", "400"};
    return c;
  }
  // Three working rows in every table, five stored rows of this declaration and two of another.
  // Every working and stored table emptied, then filled as LlenaTodo fills them.
  void VaciaYLlenaTodo() {
    for (const Tabla& t : kTablas) {
      db().Execute(std::string("DELETE FROM TMP") + t.almacenada);
      db().Execute(std::string("DELETE FROM ") + t.almacenada);
    }
    LlenaTodo();
  }
  void LlenaTodo() {
    for (const Tabla& t : kTablas) {
      const std::string tmp = std::string("TMP") + t.almacenada;
      Filas(tmp, 1, 3, {{"IND_DESTRUCCION", 2}});
      Filas(t.almacenada, 100, 5);
      Filas(t.almacenada, 200, 2, {}, kOtroRuc);
    }
  }
};

TEST_F(CopiaTrabajo, EveryTableInScopeHoldsExactlyItsWorkingRowsWithFreshCodes) {
  LlenaTodo();
  std::map<std::string, std::vector<std::string>> otros, trabajo;
  for (const Tabla& t : kTablas) {
    otros[t.almacenada] = Guardadas(t.almacenada, kOtroRuc);
    trabajo[t.almacenada] = Guardadas(std::string("TMP") + t.almacenada);
  }
  declaracion::CopiaTablasTrabajo(db(), Todo());

  for (const Tabla& t : kTablas) {
    SCOPED_TRACE(t.almacenada);
    const std::string nombre = t.almacenada;
    EXPECT_EQ(Guardadas(nombre, kOtroRuc), otros[nombre]);
    EXPECT_EQ(Guardadas("TMP" + nombre), trabajo[nombre]) << "the working rows are only read";
    if (nombre == "F917BALANCE") {
      EXPECT_EQ(Cuantas(nombre), 4);  // three accounts and the closing account 891
    } else if (nombre == "F909CASEF") {
      EXPECT_EQ(Cuantas(nombre), 3);
    } else if (nombre == "F913DISLEG" || nombre == "F915OTRAS") {
      EXPECT_EQ(SinUltima(Guardadas(nombre)), trabajo[nombre]);  // their working tables have no cNumero
    } else {
      EXPECT_EQ(SinUltima(Guardadas(nombre)), SinUltima(trabajo[nombre]));
    }
    if (nombre == "F913DISLEG" || nombre == "F915OTRAS") continue;  // computed over the working row
    for (auto rs = db().OpenDynaset(nombre, "DOC_ID_D = ?", {std::string(kRuc)}); !rs.Eof(); rs.MoveNext())
      EXPECT_EQ(rs["cNumero"].toText(), ModFuncionesGenerales::CalculaCNumero(rs, t.n));
  }
}

// A save over the rows an earlier save stored: whatever differs between the stored rows and
// the working rows, the stored tables end as a full copy leaves them, row for row in rowid
// order, value for value with its kind; only the rows that differ are written (a stored row
// that is already the copy's keeps its rowid), and another declaration's rows are never
// touched.
class SaveOverStored : public CopiaTrabajo {
 protected:
  static constexpr const char* kTabla = "F909VEHIC";

  std::string Valores(const std::string& tabla, const std::string& ruc = kRuc) { return PorRowid(db(), tabla, ruc); }
  std::string Rowids(const std::string& tabla, const std::string& ruc = kRuc) { return RowidsDe(db(), tabla, ruc); }
  // The rowid of the declaration's `n`-th F909VEHIC row (from 0).
  jet::Value Rowid(int n) {
    return db().Lookup(std::string("SELECT rowid FROM ") + kTabla + " WHERE doc_id_d = ? ORDER BY rowid LIMIT 1 OFFSET ?",
                       {std::string(kRuc), n});
  }
  // Moves a F909VEHIC row past every other row: the same values under a new rowid.
  void Mueve(const jet::Value& rowid) {
    const std::string tabla = kTabla;
    db().Execute("CREATE TEMP TABLE movida AS SELECT * FROM " + tabla + " WHERE rowid = ?", {rowid});
    db().Execute("DELETE FROM " + tabla + " WHERE rowid = ?", {rowid});
    db().Execute("INSERT INTO " + tabla + " SELECT * FROM movida");
    db().Execute("DROP TABLE movida");
  }
  // The declaration's rows of every stored table, each with its rowid and every value as SQLite
  // holds it (its kind and bytes).
  using Estado = std::map<std::string, std::set<std::string>>;
  Estado Filas() {
    Estado e;
    for (const Tabla& t : kTablas) {
      std::string fila = "rowid";
      for (const std::string& c : esquema::Columnas(t.almacenada)) fila += " || '|' || quote(\"" + c + "\")";
      db().ForEachRow("SELECT " + fila + " FROM " + t.almacenada + " WHERE doc_id_d = ?", {std::string(kRuc)},
                      [&](const std::vector<jet::Value>& f) { e[t.almacenada].insert(f[0].toText()); });
    }
    return e;
  }
  // For each table whose rows a save wrote: how many rows it left that were not there (a row
  // written, or added) and how many that were there it left not so (a row changed, or removed).
  using Escritas = std::map<std::string, std::pair<long, long>>;
  static Escritas Diferencia(const Estado& antes, const Estado& despues) {
    Escritas d;
    for (const Tabla& t : kTablas) {
      const std::set<std::string> vacio;
      const auto& a = antes.contains(t.almacenada) ? antes.at(t.almacenada) : vacio;
      const auto& b = despues.contains(t.almacenada) ? despues.at(t.almacenada) : vacio;
      const auto nuevas = std::ranges::count_if(b, [&](const std::string& f) { return !a.contains(f); });
      const auto idas = std::ranges::count_if(a, [&](const std::string& f) { return !b.contains(f); });
      if (nuevas || idas) d[t.almacenada] = {static_cast<long>(nuevas), static_cast<long>(idas)};
    }
    return d;
  }
};

TEST_F(SaveOverStored, EndsAsAFullCopyAndWritesOnlyTheRowsThatDiffer) {
  struct Caso {
    const char* nombre;
    std::function<void()> cambia;  // run between the two saves
    long escritas, idas;           // F909VEHIC's rows written or added, and changed or removed
  };
  const std::string marcaDe2 = "UPDATE F909VEHIC SET des_marca = ? WHERE rowid = ?";
  const std::vector<Caso> casos = {
      {"nothing changed", [] {}, 0, 0},
      {"one stored value", [&] { db().Execute(marcaDe2, {"OTRA", Rowid(1)}); }, 1, 1},
      {"one working value",
       [&] {
         db().Execute("UPDATE TMPF909VEHIC SET des_marca = ? WHERE rowid = (SELECT min(rowid) + 1 FROM TMPF909VEHIC)",
                      {"NUEVA"});
       },
       1, 1},
      {"the same bytes stored as another kind",
       [&] { db().Execute("UPDATE F909VEHIC SET des_marca = CAST(des_marca AS BLOB) WHERE rowid = ?", {Rowid(0)}); },
       1, 1},
      {"an empty text stored for a Null", [&] { db().Execute(marcaDe2, {"", Rowid(2)}); }, 1, 1},
      {"one stored row more", [&] { testutils::InsertaFilas(db(), kTabla, Clave(), 50, 1); }, 0, 1},
      // The rows after it are written again after the one added, in the working order.
      {"one stored row missing", [&] { db().Execute("DELETE FROM F909VEHIC WHERE rowid = ?", {Rowid(1)}); }, 2, 1},
      {"a damaged control code",
       [&] { db().Execute("UPDATE F909VEHIC SET cnumero = ? WHERE rowid = ?", {"000000", Rowid(1)}); },
       1, 1},
      {"the same rows in another order", [&] { Mueve(Rowid(0)); }, 2, 2},
      {"a key changed in a working row",
       [&] {
         db().Execute("UPDATE TMPF909VEHIC SET des_placa = ? WHERE rowid = (SELECT min(rowid) + 1 FROM TMPF909VEHIC)",
                      {"PLACA-9"});
       },
       2, 2},
      {"another declaration's row between the declaration's rows",
       [&] {
         // The last row moves on, and a row of another declaration takes its place.
         const jet::Value ultima = Rowid(2);
         Mueve(ultima);
         testutils::InsertaFilas(db(), kTabla, Clave(kOtroRuc), 300, 1);
         db().Execute("UPDATE F909VEHIC SET rowid = ? WHERE rowid = (SELECT max(rowid) FROM F909VEHIC)", {ultima});
       },
       0, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    VaciaYLlenaTodo();
    db().Execute("UPDATE TMPF909VEHIC SET des_marca = NULL WHERE rowid = (SELECT max(rowid) FROM TMPF909VEHIC)");
    declaracion::CopiaTablasTrabajo(db(), Todo());
    // Another program stores a row of its own after the save: a row written again cannot take
    // back the rowid it had.
    for (const Tabla& t : kTablas) CopiaTrabajo::Filas(t.almacenada, 400, 1, {}, kOtroRuc);
    {
      jet::ChecksOff sin(db());  // a stored value the table's checks would refuse, as another program may leave
      caso.cambia();
    }
    std::map<std::string, std::string> otros;
    for (const Tabla& t : kTablas) otros[t.almacenada] = Rowids(t.almacenada, kOtroRuc) + Valores(t.almacenada, kOtroRuc);
    const Estado antes = Filas();

    declaracion::CopiaTablasTrabajo(db(), Todo());

    // The trial balance's closing row is written after the copy, so its table always differs.
    Escritas esperadas = {{"F917BALANCE", {1, 1}}};
    if (caso.escritas || caso.idas) esperadas[kTabla] = {caso.escritas, caso.idas};
    EXPECT_EQ(Diferencia(antes, Filas()), esperadas);
    std::map<std::string, std::string> guardadas;
    for (const Tabla& t : kTablas) {
      guardadas[t.almacenada] = Valores(t.almacenada);
      EXPECT_EQ(Rowids(t.almacenada, kOtroRuc) + Valores(t.almacenada, kOtroRuc), otros[t.almacenada]) << t.almacenada;
    }

    // What a copy over no stored rows of the declaration leaves.
    for (const Tabla& t : kTablas)
      db().Execute(std::string("DELETE FROM ") + t.almacenada + " WHERE doc_id_d = ?", {std::string(kRuc)});
    declaracion::CopiaTablasTrabajo(db(), Todo());
    for (const Tabla& t : kTablas) EXPECT_EQ(guardadas[t.almacenada], Valores(t.almacenada)) << t.almacenada;
  }
}

// Inside the save's transaction the connection remembers what each save stored: a save after a
// save reads no stored table; one after this connection wrote a working table reads that
// table's stored rows only and writes the rows that differ; one after another program
// committed anything compares every table and writes what differs, but for the mining annexes
// (numbered over all their rows), which are copied whole without comparing first; and the
// stored rows end as a full copy leaves them. (The trial balance, its closing row written after
// the copy, is always compared, and its closing row removed and written again: two rows.)
TEST_F(SaveOverStored, ASaveAfterASaveReadsAndWritesOnlyWhatMayHaveChanged) {
  LlenaTodo();
  const std::set<std::string> enteras = {"F913MINERIA", "F913HIDROCAR", "F915ADMINH",
                                         "F913DISLEG",  "F915DEMINH",   "F915OTRAS"};
  std::set<std::string> todas, porFilas;
  for (const Tabla& t : kTablas) {
    todas.insert(t.almacenada);
    if (!enteras.contains(t.almacenada)) porFilas.insert(t.almacenada);
  }
  // Whether a statement reads the declaration's stored rows of `tabla`.
  const auto lee = [](const std::string& sql, const std::string& tabla) {
    const std::string nombre = "\"" + tabla + "\"";
    return (sql.starts_with("WITH extremos") && sql.find(" FROM " + nombre + " NOT INDEXED") != std::string::npos) ||
           (sql.starts_with("SELECT s.primera") && sql.find(" FROM " + nombre + " WHERE") != std::string::npos) ||
           sql.starts_with("UPDATE " + nombre + " AS s");
  };
  const auto otroPrograma = [&](const std::string& sql, const jet::Params& valores = {}) {
    return [&, sql, valores] {
      auto otra = jet::Database::Open(fx_.databaseFile());
      otra->Execute(sql, valores);
    };
  };
  const std::string vehiculo = "(SELECT min(rowid) + 1 FROM TMPF909VEHIC)";
  constexpr long kBalance = 2;              // the closing row removed and added again
  constexpr long kEnteras = 6 * (3 + 3);    // the mining annexes' three rows removed and copied
  const struct {
    const char* que;
    std::function<void()> cambia;
    std::set<std::string> leidas;
    long filas;  // the rows the save writes, adds or removes
  } pasos[] = {
      // The declaration's stored rows are other rows (five of them against three): each table
      // loses its five and takes the three (the trial balance its closing row too).
      {"the first save", [] {}, todas, 24 * (5 + 3) + 1},
      {"nothing changed", [] {}, {"F917BALANCE"}, kBalance},
      {"a working value changed",
       [&] { db().Execute("UPDATE TMPF909VEHIC SET des_marca = ? WHERE rowid = " + vehiculo, {"NUEVA"}); },
       {"F909VEHIC", "F917BALANCE"}, 1 + kBalance},
      // The rows from it on are removed and added again, in the working order.
      {"a working key changed",
       [&] { db().Execute("UPDATE TMPF909VEHIC SET des_placa = ? WHERE rowid = " + vehiculo, {"PLACA-9"}); },
       {"F909VEHIC", "F917BALANCE"}, 2 + 2 + kBalance},
      // Where the declaration's last working row stood, the same row of a sent copy's working
      // copy (another mark): the stored row of the one gone is removed.
      {"a working row of a sent copy at the rowid of one saved",
       [&] {
         db().Execute("DELETE FROM TMPF909VEHIC WHERE rowid = (SELECT max(rowid) FROM TMPF909VEHIC)");
         testutils::InsertaFilas(db(), "TMPF909VEHIC", esquema::ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001"),
                                 3, 1);
       },
       {"F909VEHIC", "F917BALANCE"}, 1 + kBalance},
      {"another program committed anything", otroPrograma("DELETE FROM SPOOL"), porFilas, kEnteras + kBalance},
      {"another program damaged a stored control code",
       otroPrograma("UPDATE F909VEHIC SET cnumero = '000000' WHERE rowid = (SELECT min(rowid) FROM F909VEHIC WHERE "
                    "doc_id_d = ?)",
                    {std::string(kRuc)}),
       porFilas, 1 + kEnteras + kBalance},
      {"nothing changed since", [] {}, {"F917BALANCE"}, kBalance},
  };
  for (const auto& paso : pasos) {
    SCOPED_TRACE(paso.que);
    paso.cambia();
    std::vector<jet::LoggedStatement> log;
    const std::uint64_t antes = db().WriteVersion();
    {
      jet::Transaction t(db());
      db().LogStatements(&log);
      declaracion::CopiaTablasTrabajo(db(), Todo());
      db().LogStatements(nullptr);
      t.Commit();
    }
    EXPECT_EQ(static_cast<long>(db().WriteVersion() - antes), paso.filas);
    std::set<std::string> leidas;
    for (const jet::LoggedStatement& s : log)
      for (const Tabla& t : kTablas)
        if (lee(s.sql, t.almacenada)) leidas.insert(t.almacenada);
    EXPECT_EQ(leidas, paso.leidas);
  }

  // What a copy over no stored rows of the declaration leaves.
  std::map<std::string, std::string> guardadas;
  for (const Tabla& t : kTablas) guardadas[t.almacenada] = Valores(t.almacenada);
  for (const Tabla& t : kTablas)
    db().Execute(std::string("DELETE FROM ") + t.almacenada + " WHERE doc_id_d = ?", {std::string(kRuc)});
  declaracion::CopiaTablasTrabajo(db(), Todo());
  for (const Tabla& t : kTablas) EXPECT_EQ(guardadas[t.almacenada], Valores(t.almacenada)) << t.almacenada;
}

TEST_F(CopiaTrabajo, OutOfScopeTablesLoseTheirStoredRowsAndKeepTheirWorkingRows) {
  struct Caso {
    const char* nombre;
    void (*ajusta)(CondicionesCopia&);
    std::vector<std::string> vacias;  // the stored tables left without rows of the declaration
  };
  std::vector<std::string> todasMenosAdicDeduc;
  for (const Tabla& t : kTablas)
    if (std::string(t.almacenada) != "F917ADICDEDUC") todasMenosAdicDeduc.push_back(t.almacenada);
  const std::vector<Caso> casos = {
      {"ITF rectified alone", [](CondicionesCopia& c) { c.renta = false; }, todasMenosAdicDeduc},
      {"no donations", [](CondicionesCopia& c) { c.donaciones = false; }, {"F911DONAC"}},
      {"no trial balance", [](CondicionesCopia& c) { c.balance = false; }, {"F917BALANCE"}},
      {"hydrocarbons Si disabled, no mining",
       [](CondicionesCopia& c) {
         c.hidrocarburosSiHabilitado = false;
         c.mineria = false;
       },
       {"F913HIDROCAR", "F913MINERIA"}},
      {"neither mining nor hydrocarbons",
       [](CondicionesCopia& c) { c.mineria = c.hidrocarburos = false; },
       {"F913HIDROCAR", "F913MINERIA", "F915ADMINH", "F913DISLEG", "F915OTRAS", "F915DEMINH"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    VaciaYLlenaTodo();
    CondicionesCopia c = Todo();
    caso.ajusta(c);
    declaracion::CopiaTablasTrabajo(db(), c);
    for (const Tabla& t : kTablas) {
      const std::string nombre = t.almacenada;
      const bool vacia = std::find(caso.vacias.begin(), caso.vacias.end(), nombre) != caso.vacias.end();
      EXPECT_EQ(Cuantas(nombre) == 0, vacia) << nombre;
      EXPECT_EQ(Cuantas("TMP" + nombre), 3) << nombre;
      EXPECT_EQ(Cuantas(nombre, kOtroRuc), 2) << nombre;
    }
  }
}

TEST_F(CopiaTrabajo, AnnexNumbers) {
  struct Caso {
    const char* tabla;
    std::vector<int> trabajo;
    std::vector<std::string> guardados;
  };
  for (const Caso& c : std::vector<Caso>{{"F913MINERIA", {9, 0, 5, 2}, {"0", "1", "2", "3"}},
                                         {"F913MINERIA", {5, 9, 2}, {"1", "2", "3"}},
                                         {"F913HIDROCAR", {0, 3, 7}, {"1", "2", "3"}},
                                         {"F915DEMINH", {4, 0}, {"1", "2"}},
                                         {"F915OTRAS", {7, 3}, {"3", "7"}}}) {
    SCOPED_TRACE(c.tabla);
    db().Execute(std::string("DELETE FROM TMP") + c.tabla);
    for (std::size_t i = 0; i < c.trabajo.size(); ++i)
      Filas(std::string("TMP") + c.tabla, static_cast<int>(i) + 1, 1, {{"NRO_ANEXO", c.trabajo[i]}});
    declaracion::CopiaTablasTrabajo(db(), Todo());
    EXPECT_EQ(Columna(c.tabla, "nro_anexo", "nro_anexo"), c.guardados);
  }
  // The mining rows keep their other columns: the concession follows its working annex.
  db().Execute("DELETE FROM TMPF913MINERIA");
  Filas("TMPF913MINERIA", 1, 1, {{"NRO_ANEXO", 7}, {"NRO_CONCESION", "C7"}});
  Filas("TMPF913MINERIA", 2, 1, {{"NRO_ANEXO", 0}, {"NRO_CONCESION", "C0"}});
  declaracion::CopiaTablasTrabajo(db(), Todo());
  EXPECT_EQ(Columna("F913MINERIA", "nro_concesion", "nro_anexo"), (std::vector<std::string>{"C0", "C7"}));
}

TEST_F(CopiaTrabajo, ColumnsSetOtherwiseThanFromTheWorkingRow) {
  // F909DETVAR takes the form's taxpayer number, and the declaration's own working rows alone:
  // another taxpayer's open declaration keeps its row.
  Filas("TMPF909DETVAR", 1, 1);
  Filas("TMPF909DETVAR", 2, 1, {}, "99999999999");
  // Impairments not before a justice of the peace store 1 in the key column.
  Filas("TMPF909DESMEDROS", 1, 1, {{"IND_DESTRUCCION", 1}, {"ID_JUZG_PAZ", ""}});
  Filas("TMPF909DESMEDROS", 2, 1, {{"IND_DESTRUCCION", 2}, {"ID_JUZG_PAZ", "JP-9"}});
  // Box 123 as a number.
  Filas("TMPF909RTAFTEEXT", 1, 1, {{"CASILLA", "123"}});
  CondicionesCopia c = Todo();
  c.sRuc = kRuc;
  declaracion::CopiaTablasTrabajo(db(), c);

  EXPECT_EQ(Columna("F909DETVAR", "doc_id_d", "1"), std::vector<std::string>{kRuc});
  EXPECT_EQ(db().Lookup("SELECT COUNT(*) FROM F909DETVAR WHERE doc_id_d <> ?", {std::string(kRuc)}).toInt(), 0);
  EXPECT_EQ(Cuantas("TMPF909DETVAR", "99999999999"), 1);
  EXPECT_EQ(Columna("F909DESMEDROS", "id_juzg_paz", "ind_destruccion"), (std::vector<std::string>{"1", "JP-9"}));
  const jet::Value casilla = db().Lookup("SELECT casilla FROM F909RTAFTEEXT");
  EXPECT_TRUE(casilla.isInteger());
  EXPECT_EQ(casilla.toInt(), 123);
  // The counterparty name shown while editing never reaches the stored table, nor does the
  // working mark.
  EXPECT_EQ(esquema::Columnas("F909CASEF").size() + 2, esquema::Columnas("TMPF909CASEF").size());
}

TEST_F(CopiaTrabajo, AValueTheStoredTableRefusesStopsTheCopyWithItsError) {
  struct Caso {
    const char* tabla;
    std::map<std::string, jet::Value> valores;
    int numero;
  };
  // The working table takes an empty amount, or an empty court of a destruction, that the
  // stored one refuses; box 123 read as a number that is no byte.
  for (const Caso& caso : std::vector<Caso>{{"TMPF915DESUSO", {{"MTO_BIEN", ""}}, 3315},
                                            {"TMPF909DESMEDROS", {{"IND_DESTRUCCION", 2}, {"ID_JUZG_PAZ", ""}}, 3315},
                                            {"TMPF909RTAFTEEXT", {{"CASILLA", "999"}}, 3349}}) {
    SCOPED_TRACE(caso.tabla);
    for (const Tabla& t : kTablas) db().Execute(std::string("DELETE FROM TMP") + t.almacenada);
    Filas(caso.tabla, 1, 1, caso.valores);
    jet::Transaction t(db());
    try {
      declaracion::CopiaTablasTrabajo(db(), Todo());
      ADD_FAILURE() << "copied";
    } catch (const jet::Error& e) {
      EXPECT_EQ(e.number(), caso.numero);
    }
  }
  // The checks are on again for what follows.
  EXPECT_THROW(db().Execute("INSERT INTO F915DESUSO (tip_doc_d, doc_id_d, periodo, formulario, cod_activo, mto_bien) "
                            "VALUES (6, 'x', '2009', '0917', '1', '')"),
               jet::Error);
}

TEST_F(CopiaTrabajo, ControlCodeOfTheLegalDistributionAndOtherAdditionsComesFromTheWorkingRow) {
  // Working annex 40 becomes 1; the code's first part still sums 40; its second part leaves
  // mto_tot out (and F915OTRAS has no second part at all).
  Filas("TMPF913DISLEG", 1, 1,
        {{"NRO_ANEXO", 40}, {"NUM_CONC_LOTE", "7"}, {"MTO_TRA", "A"}, {"MTO_COM", ""}, {"MTO_PAT", ""},
         {"MTO_INV", ""}, {"MTO_DIS", ""}, {"MTO_TOT", "ZZZ"}});
  Filas("TMPF915OTRAS", 1, 1,
        {{"NRO_ANEXO", 3}, {"NUM_CONC_LOTE", "1"}, {"TIP_ADI_DED", 1}, {"TIP_NORMA", 2}, {"NUM_NORMA", "5"},
         {"MTO_CREDITO", "9999"}});
  declaracion::CopiaTablasTrabajo(db(), Todo());
  // 6 + 20000000010 + 2009 + 917 + 40 + 7 = 20000002989 -> "989"; "A" at position 1 -> 65.
  EXPECT_EQ(Columna("F913DISLEG", "cNumero", "1"), std::vector<std::string>{"989065"});
  EXPECT_EQ(Columna("F913DISLEG", "nro_anexo", "1"), std::vector<std::string>{"1"});
  // 6 + 20000000010 + 2009 + 917 + 3 + 1 + 1 + 2 + 5 = 20000002954.
  EXPECT_EQ(Columna("F915OTRAS", "cNumero", "1"), std::vector<std::string>{"954000"});
}

TEST_F(CopiaTrabajo, TrialBalanceClosingRowByPlan) {
  struct Caso {
    const char* plan;
    const char* cuentaDeTrabajo;  // "" for none
    std::vector<std::string> codigos;
  };
  for (const Caso& caso : std::vector<Caso>{{"1", "", {"10", "891"}},
                                            {"2", "", {"10", "89"}},
                                            {"1", "891", {"10", "891"}},
                                            {"", "", {"10"}},
                                            {"3", "", {"10"}}}) {
    SCOPED_TRACE(std::string(caso.plan) + "/" + caso.cuentaDeTrabajo);
    db().Execute("DELETE FROM TMPF917BALANCE");
    Filas("TMPF917BALANCE", 1, 1, {{"CODIGO", "10"}, {"SALDOS_INI_D", "5"}});
    if (*caso.cuentaDeTrabajo) Filas("TMPF917BALANCE", 2, 1, {{"CODIGO", caso.cuentaDeTrabajo}, {"SALDOS_INI_D", "77"}});
    CondicionesCopia c = Todo();
    c.plan = caso.plan;
    declaracion::CopiaTablasTrabajo(db(), c);
    EXPECT_EQ(Columna("F917BALANCE", "codigo", "codigo"), caso.codigos);
    if (caso.codigos.size() < 2) continue;
    auto rs = db().OpenDynaset("F917BALANCE", "CODIGO = ?", {caso.codigos[1]});
    EXPECT_EQ(rs["saldos_ini_d"].toText(), *caso.cuentaDeTrabajo ? "77" : "");
    EXPECT_EQ(rs["cuenta_bal_a"].toText() + "," + rs["cuenta_bal_p"].toText() + "," + rs["result_nat_p"].toText() +
                  "," + rs["result_nat_g"].toText(),
              "100,200,300,400");
    EXPECT_EQ(rs["doc_id_d"].toText(), kRuc);
    EXPECT_EQ(rs["cNumero"].toText(), ModFuncionesGenerales::CalculaCNumero(rs, 5));
  }
  // A condition that holds over an empty working table still stores the closing row.
  db().Execute("DELETE FROM TMPF917BALANCE");
  declaracion::CopiaTablasTrabajo(db(), Todo());
  EXPECT_EQ(Columna("F917BALANCE", "codigo", "codigo"), std::vector<std::string>{"891"});
}

TEST_F(CopiaTrabajo, ATrialBalanceHoldingItsClosingRowIsLeftAloneAndTakesTheNewResult) {
  Filas("TMPF917BALANCE", 1, 1, {{"CODIGO", "10"}});
  Filas("TMPF917BALANCE", 2, 1,
        {{"CODIGO", "891"}, {"CUENTA_BAL_A", "100"}, {"CUENTA_BAL_P", "200"}, {"RESULT_NAT_P", "300"},
         {"RESULT_NAT_G", "400"}});
  CondicionesCopia c = Todo();
  declaracion::CopiaTablasTrabajo(db(), c);
  Filas("F917BALANCE", 50, 1, {}, kOtroRuc);  // rows written again cannot take back their rowids
  const std::string rowids = RowidsDe(db(), "F917BALANCE", kRuc), filas = PorRowid(db(), "F917BALANCE", kRuc);

  declaracion::CopiaTablasTrabajo(db(), c);
  EXPECT_EQ(RowidsDe(db(), "F917BALANCE", kRuc), rowids);
  EXPECT_EQ(PorRowid(db(), "F917BALANCE", kRuc), filas);

  // Another result: the closing row takes it, as after a full copy.
  c.resultado = {"1", "2", "3", "4"};
  declaracion::CopiaTablasTrabajo(db(), c);
  EXPECT_EQ(RowidsDe(db(), "F917BALANCE", kRuc), rowids);
  const std::string despues = PorRowid(db(), "F917BALANCE", kRuc);
  db().Execute("DELETE FROM F917BALANCE WHERE doc_id_d = ?", {std::string(kRuc)});
  declaracion::CopiaTablasTrabajo(db(), c);
  EXPECT_EQ(PorRowid(db(), "F917BALANCE", kRuc), despues);
  auto rs = db().OpenDynaset("F917BALANCE", "DOC_ID_D = ? AND CODIGO = '891'", {std::string(kRuc)});
  EXPECT_EQ(rs["cuenta_bal_a"].toText() + rs["result_nat_g"].toText(), "14");
}

TEST_F(CopiaTrabajo, MoreAnnexesThanAByteHoldsAreRefusedBeforeWriting) {
  CondicionesCopia c = Todo();
  for (int n = 1; n <= 255; ++n)
    db().Execute("INSERT INTO TMPF913HIDROCAR (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_lote) "
                 "VALUES (6, ?, '2009', '0917', 0, ?)",
                 {std::string(kRuc), std::to_string(n)});
  EXPECT_EQ(declaracion::AnexosExcedidos(db(), c), "");
  db().Execute("INSERT INTO TMPF913HIDROCAR (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_lote) "
               "VALUES (6, ?, '2009', '0917', 0, '256')",
               {std::string(kRuc)});
  const std::string mensaje = declaracion::AnexosExcedidos(db(), c);
  EXPECT_NE(mensaje.find("F913HIDROCAR"), std::string::npos) << mensaje;
  EXPECT_NE(mensaje.find("256"), std::string::npos) << mensaje;
  // Out of scope the table is not numbered, so nothing is refused.
  c.hidrocarburos = false;
  EXPECT_EQ(declaracion::AnexosExcedidos(db(), c), "");
}

TEST_F(CopiaTrabajo, AFailureMidCopyInsideATransactionLeavesTheDatabaseAsItWas) {
  LlenaTodo();
  // A destruction before a justice of the peace without its court: the twenty-first table
  // refuses it, after the others were copied.
  Filas("TMPF909DESMEDROS", 50, 1, {{"IND_DESTRUCCION", 2}, {"ID_JUZG_PAZ", ""}});
  const auto antes = testutils::Volcado(db());
  try {
    jet::Transaction t(db());
    declaracion::CopiaTablasTrabajo(db(), Todo());
    t.Commit();
    FAIL() << "the empty court was accepted";
  } catch (const jet::Error& e) {
    EXPECT_EQ(e.number(), 3315);
  }
  EXPECT_EQ(testutils::Volcado(db()), antes);
}

using ActaTest = GrabacionPrueba;

TEST_F(ActaTest, FactorsCopyAndBox284) {
  auto Asistente = [&](const std::string& per, const std::string& tipo, const jet::Value& iean,
                       const std::string& ruc = kRuc) {
    db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist, saluti, "
                 "pago_iean_r, factor) VALUES (6, ?, '2009', '0917', ?, ?, '12', ?, 7.5)",
                 {ruc, per, tipo, iean});
  };
  Asistente("200912", "4", "100");
  Asistente("201003", "4", "250");
  Asistente("201004", "4", " ");
  Asistente("201004", "9", "999");
  Asistente("201105", "8", jet::Value());
  Asistente("200906", "4", "1000", kOtroRuc);  // another program's declaration, not this save's
  Filas("ACTA", 1, 2);  // stale stored rows
  Filas("ACTA", 5, 1, {}, kOtroRuc);

  EXPECT_EQ(declaracion::GrabaActa(db(), kRuc, "2009", "0917", true), 350);
  std::vector<std::string> factores;
  for (auto rs = db().OpenSnapshot("SELECT per_pag, tipo_asist, factor FROM ACTA WHERE doc_id_d = ? ORDER BY 1, 2",
                                   {std::string(kRuc)});
       !rs.Eof(); rs.MoveNext())
    factores.push_back(rs["per_pag"].toText() + rs["tipo_asist"].toText() + "=" + rs["factor"].toText());
  EXPECT_EQ(factores,
            (std::vector<std::string>{"2009124=1", "2010034=1", "2010044=0", "2010049=0", "2011058=7.5"}));
  EXPECT_EQ(Cuantas("ACTA", kOtroRuc), 1);
  EXPECT_EQ(db().Lookup("SELECT factor FROM TMPACTA WHERE doc_id_d = ?", {std::string(kOtroRuc)}).toDouble(), 7.5)
      << "another declaration's working row keeps its factor";
  for (auto rs = db().OpenDynaset("ACTA", "DOC_ID_D = ?", {std::string(kRuc)}); !rs.Eof(); rs.MoveNext()) {
    // The columns the assistant left empty stay empty.
    EXPECT_EQ(rs["pago_iean_r"].isNull(), rs["per_pag"].toText() == "201105");
    EXPECT_TRUE(rs["compen"].isNull());
    EXPECT_EQ(rs["cNumero"].toText(), ModFuncionesGenerales::CalculaCNumero(rs, 5));
  }

  // Out of scope: factors stamped, stored rows gone, nothing copied, no box 284.
  db().Execute("UPDATE TMPACTA SET factor = 3");
  EXPECT_EQ(declaracion::GrabaActa(db(), kRuc, "2009", "0917", false), std::nullopt);
  EXPECT_EQ(Cuantas("ACTA"), 0);
  EXPECT_EQ(db().Lookup("SELECT factor FROM TMPACTA WHERE per_pag = '201003'").toDouble(), 1.0);
}

TEST_F(ActaTest, ASaveLeavesTheStoredRowsAloneWhenTheyAreTheCopyAndRewritesThemOtherwise) {
  for (const char* per : {"200901", "200902", "201004"})
    db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist, saluti, "
                 "pago_iean_r) VALUES (6, ?, '2009', '0917', ?, '4', '12', '100')",
                 {std::string(kRuc), std::string(per)});
  declaracion::GrabaActa(db(), kRuc, "2009", "0917", true);
  Filas("ACTA", 5, 1, {}, kOtroRuc);  // stored by another program after the save
  const std::string filas = PorRowid(db(), "ACTA", kRuc), rowids = RowidsDe(db(), "ACTA", kRuc);

  EXPECT_EQ(declaracion::GrabaActa(db(), kRuc, "2009", "0917", true), 300);
  EXPECT_EQ(RowidsDe(db(), "ACTA", kRuc), rowids);
  EXPECT_EQ(PorRowid(db(), "ACTA", kRuc), filas);

  // A damaged code, or a factor stamped otherwise: the rows are written again, as the copy writes them.
  int otras = 6;
  for (const char* cambio : {"UPDATE ACTA SET cNumero = '000000' WHERE doc_id_d = ? AND per_pag = '200902'",
                             "UPDATE ACTA SET factor = 2 WHERE doc_id_d = ? AND per_pag = '201004'"}) {
    SCOPED_TRACE(cambio);
    Filas("ACTA", otras++, 1, {}, kOtroRuc);  // rows written again cannot take back their rowids
    db().Execute(cambio, {std::string(kRuc)});
    const std::string antes = RowidsDe(db(), "ACTA", kRuc);
    const std::string otra = RowidsDe(db(), "ACTA", kOtroRuc) + PorRowid(db(), "ACTA", kOtroRuc);
    declaracion::GrabaActa(db(), kRuc, "2009", "0917", true);
    EXPECT_NE(RowidsDe(db(), "ACTA", kRuc), antes);
    EXPECT_EQ(PorRowid(db(), "ACTA", kRuc), filas);
    EXPECT_EQ(RowidsDe(db(), "ACTA", kOtroRuc) + PorRowid(db(), "ACTA", kOtroRuc), otra);
  }
}

TEST_F(ActaTest, Box284RoundsEachPartialSumHalfAwayFromZero) {
  struct Caso {
    std::vector<std::string> montos;
    long long total;
  };
  for (const Caso& c : std::vector<Caso>{{{"0.5", "0.5"}, 2}, {{"2.5"}, 3}, {{"-0.5", "1.4"}, 0}, {{}, 0},
                                         {{"12abc", "x"}, 12}}) {
    db().Execute("DELETE FROM TMPACTA");
    for (std::size_t i = 0; i < c.montos.size(); ++i)
      db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist, pago_iean_r) "
                   "VALUES (6, '" + std::string(kRuc) + "', '2009', '0917', ?, '4', ?)",
                   {"2009" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1), c.montos[i]});
    EXPECT_EQ(declaracion::GrabaActa(db(), kRuc, "2009", "0917", true), c.total) << c.montos.size();
  }
}

using CabeceraTest = GrabacionPrueba;

TEST_F(CabeceraTest, InsertedOnceThenEditedWithPaymentStateAndCode) {
  declaracion::Cabecera c{kRuc, "2009", "0917", "01/02/2010", "E", "XX", "", "150", true, "0"};
  declaracion::GrabaCabecera(db(), c);
  EXPECT_EQ(Guardadas("CAB").size(), 1u);
  auto Fila = [&] {
    auto rs = db().OpenDynaset("CAB", "DOC_ID_D = ?", {std::string(kRuc)});
    EXPECT_EQ(rs["cNumero"].toText(), ModFuncionesGenerales::CalculaCNumero(rs, 5));
    return rs["fec_pro"].toText() + "|" + rs["bcolibrad"].toText() + "|" + rs["nrocheque"].toText() + "|" +
           rs["cheque"].toText() + "|" + rs["Efectivo"].toText() + "|" + rs["estado"].toText() + "|" +
           rs["rectifica"].toText();
  };
  EXPECT_EQ(Fila(), "01/02/2010| | | |150|0|0");

  struct Caso {
    const char* forma;
    const char* saldo;
    bool consistente;
    const char* rectifica;
    const char* fila;
  };
  for (const Caso& k : std::vector<Caso>{{"E", "", true, "1", "02/02/2010| | | | |0|1"},
                                         {"X", "1,500", false, "", "02/02/2010| | | |1500|9|"},
                                         {"C", "1,500", true, "0", "02/02/2010|11|000123|1500| |0|0"},
                                         {"C", "", true, "0", "02/02/2010|11|000123| | |0|0"}}) {
    c = {kRuc, "2009", "0917", "02/02/2010", k.forma, "11", "000123", k.saldo, k.consistente, k.rectifica};
    declaracion::GrabaCabecera(db(), c);
    EXPECT_EQ(Fila(), k.fila) << k.forma << k.saldo;
  }
  EXPECT_EQ(Guardadas("CAB").size(), 1u);
}

}  // namespace
