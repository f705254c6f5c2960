// The set-up run on a family installation: what a first run leaves, that a second one changes
// nothing, the creation of missing tables, the field-setting corrections and the start-up
// failures.
#include "mod_funciones_generales.h"
#include "module1.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "clave_declaracion.h"
#include "codigos.h"
#include "correcciones.h"
#include "esquema.h"
#include "family_fixture.h"
#include "jet_fixture.h"
#include "modal_host.h"
#include "plan.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "volcado.h"

namespace {

using jet::test::ErrorNumberOf;

std::string Mayus(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

long long Cuenta(jet::Database& db, const std::string& tabla, const std::string& where = "1",
                 const jet::Params& params = {}) {
  return db.Lookup("SELECT count(*) FROM \"" + tabla + "\" WHERE " + where, params).toInt();
}

// Inserts one row: every field holds a plain value of its type (dates stay empty), except
// those given by lower-case name.
void Inserta(jet::Database& db, const std::string& tabla, const std::map<std::string, jet::Value>& valores) {
  const auto def = db.GetTableDef(tabla);
  if (!def) throw std::runtime_error("no table " + tabla);
  std::string columnas, marcas;
  jet::Params params;
  for (const auto& f : def->fields) {
    std::string clave = f.name;
    std::transform(clave.begin(), clave.end(), clave.begin(), [](unsigned char c) { return std::tolower(c); });
    columnas += (columnas.empty() ? "\"" : ", \"") + f.name + "\"";
    marcas += marcas.empty() ? "?" : ", ?";
    if (const auto it = valores.find(clave); it != valores.end()) params.push_back(it->second);
    else if (f.type == jet::dbDate) params.emplace_back();
    else if (f.type == jet::dbText) params.emplace_back("1");
    else params.emplace_back(1);
  }
  db.Execute("INSERT INTO \"" + def->name + "\" (" + columnas + ") VALUES (" + marcas + ")", params);
}

class Module1Test : public ::testing::Test {
 protected:
  std::unique_ptr<jet::Database> Abre() const { return family_.Open(); }
  // Runs the program; every message it shows must have been expected on host_.
  int Ejecuta() { return Module1::Main(); }

  void Configura(const std::string& sysPath, const std::string& dbName = "DC000.MDB",
                 const std::string& clave = testutils::FamilyFixture::kPassword, const std::string& mas = "") const {
    family_.WriteSettings("[Options]\r\nSysPath=" + sysPath + "\r\nDBName=" + dbName +
                          "\r\nSysUser=USUARIO1\r\nWorkgroupUser=" + testutils::FamilyFixture::kUser +
                          "\r\nWorkgroupPassword=" + clave + "\r\n" + mas);
  }
  std::string Sistema() const { return family_.systemFolder().string(); }

  testutils::FamilyFixture family_;
  testutils::ScriptedModalHost host_;
};

// ---- First run ------------------------------------------------------------------------------

// Fields the corrections may change, by upper-case table name and lower-case field name.
std::set<std::pair<std::string, std::string>> CamposCorregibles() {
  std::set<std::pair<std::string, std::string>> campos;
  const auto minus = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const auto tabla : setup::TablasPermiteVacios()) {
    for (const auto& fila : setup::FilasPermiteVacios()) {
      if (std::find(fila.tablas.begin(), fila.tablas.end(), tabla) == fila.tablas.end()) continue;
      for (const auto campo : fila.campos) campos.emplace(std::string(tabla), minus(std::string(campo)));
      break;
    }
  }
  campos.emplace("TMPF917BALANCE", "descrip");
  for (const auto& r : setup::RangosCampos()) {
    const auto& def = *esquema::BuscaTabla(r.tabla);
    const int ultimo = static_cast<int>(def.fields.size()) - r.excluidos;
    for (int i = r.primero; i <= ultimo; ++i)
      campos.emplace(std::string(r.tabla), minus(def.fields[static_cast<std::size_t>(i)].name));
  }
  return campos;
}

TEST_F(Module1Test, FirstRunCreatesEveryTableAsCataloguedAndLoadsTheReferenceData) {
  {
    auto db = Abre();
    // Rows an older set-up left behind: districts that no longer exist.
    for (const char* distrito : {"160203", "160209", "160111"})
      db->Execute("INSERT INTO PARAM VALUES ('001', ?, 'VIEJO', '000')", {distrito});
  }
  std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> esperado;
  {
    auto db = Abre();
    for (auto rs = db->OpenSnapshot("SELECT Numero, Argumento, Funcion, Correl_param FROM PARAM"); !rs.Eof();
         rs.MoveNext()) {
      esperado[{rs.Fields(0).Value().toText(), rs.Fields(1).Value().toText()}] = {rs.Fields(2).Value().toText(),
                                                                                 rs.Fields(3).Value().toText()};
    }
  }
  ASSERT_EQ(Ejecuta(), 0);
  EXPECT_TRUE(host_.shown().empty());

  auto db = Abre();
  const auto corregibles = CamposCorregibles();
  for (const auto& t : esquema::TablasCreadas()) {
    SCOPED_TRACE(t.def.name);
    const auto def = db->GetTableDef(t.def.name);
    ASSERT_TRUE(def.has_value());
    EXPECT_EQ(def->name, t.def.name);
    EXPECT_EQ(def->primaryKeyName, t.def.primaryKeyName);
    EXPECT_EQ(def->primaryKey, t.def.primaryKey);
    ASSERT_EQ(def->fields.size(), t.def.fields.size());
    for (std::size_t i = 0; i < def->fields.size(); ++i) {
      const jet::FieldDef& hay = def->fields[i];
      const jet::FieldDef& debe = t.def.fields[i];
      SCOPED_TRACE(debe.name);
      EXPECT_EQ(hay.name, debe.name);
      EXPECT_EQ(hay.type, debe.type);
      EXPECT_EQ(hay.size, debe.size);
      // No field but a working table's mark refuses a Null; the mark's default is "".
      EXPECT_EQ(hay.required, t.trabajo && jet::SameName(debe.name, esquema::kMarcaTrabajo));
      EXPECT_EQ(hay.defaultText, debe.defaultText);
      std::string campo = debe.name;
      for (auto& c : campo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const bool corregido = corregibles.contains({Mayus(t.def.name), campo}) && debe.type == jet::dbText;
      EXPECT_EQ(hay.allowZeroLength, corregido || debe.allowZeroLength);
    }
  }
  EXPECT_EQ(Cuenta(*db, "TMPACTA"), 0);
  for (const auto& [tabla, clave] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"ACTA", {"tip_doc_d", "doc_id_d", "periodo", "formulario", "per_pag", "tipo_asist"}},
           {"HACTA", {"tip_doc_d", "doc_id_d", "periodo", "formulario", "correl", "per_pag", "tipo_asist"}}}) {
    const auto def = db->GetTableDef(tabla);
    EXPECT_EQ(def->primaryKeyName, "PK_" + tabla);
    std::vector<std::string> columnas;
    for (const auto& c : def->primaryKey) columnas.push_back([&] {
      std::string s = c;
      for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return s;
    }());
    EXPECT_EQ(columnas, clave) << tabla;
  }

  // Report catalogue.
  ASSERT_EQ(setup::Reportes().size(), 5u);
  EXPECT_EQ(Cuenta(*db, "Reportes"), 5);
  for (const auto& r : setup::Reportes()) {
    EXPECT_EQ(db->Lookup("SELECT DescRep FROM Reportes WHERE CodRep = ?", {r.codigo}), jet::Value(r.descripcion));
    EXPECT_EQ(db->Lookup("SELECT Activo FROM Reportes WHERE CodRep = ?", {r.codigo}).toInt(), 1);
  }

  // The list of tables to send: one row per line of the shipped file.
  const auto lineas = [&] {
    std::ifstream in(family_.systemFolder() / "TMP" / "env917.txt");
    long long n = 0;
    for (std::string l; std::getline(in, l);) n += !l.empty() && l != "\r";
    return n;
  }();
  EXPECT_EQ(lineas, 30);
  EXPECT_EQ(Cuenta(*db, "envio_t", "formulario = '0917'"), lineas);
  auto cab = db->OpenSnapshot("SELECT * FROM envio_t WHERE tabla_o = 'CAB'");
  ASSERT_FALSE(cab.Eof());
  const std::vector<jet::Value> filaCab = {"0917", "CAB", "HCAB", "", 1, 1, 1, 2.0, 4.0, 3.0, 5.0, 0.0, 0.0};
  for (std::size_t i = 0; i < filaCab.size(); ++i) {
    const jet::Value& v = cab.Fields(i).Value();
    if (filaCab[i].isText()) EXPECT_EQ(v, filaCab[i]) << cab.Fields(i).Name();
    else EXPECT_EQ(v.toDouble(), filaCab[i].toDouble()) << cab.Fields(i).Name();
  }

  // Chart of accounts.
  EXPECT_EQ(Cuenta(*db, "F917BALCUEN", "formulario = '0917' AND plan = '1'"), 313);
  EXPECT_EQ(Cuenta(*db, "F917BALCUEN", "formulario = '0917' AND plan = '2'"), 1056);
  std::vector<std::tuple<std::string, std::string, std::string, std::string>> cargado, lista;
  for (auto rs = db->OpenSnapshot("SELECT formulario, plan, codigo, descrip, Indica FROM F917BALCUEN"); !rs.Eof();
       rs.MoveNext()) {
    EXPECT_EQ(rs.Fields(0).Value(), jet::Value("0917"));
    cargado.emplace_back(rs.Fields(1).Value().toText(), rs.Fields(2).Value().toText(), rs.Fields(3).Value().toText(),
                         rs.Fields(4).Value().toText());
  }
  for (const auto& c : setup::PlanDeCuentas())
    lista.emplace_back(c.plan, c.codigo, c.descrip, std::string(1, c.indica));
  std::sort(cargado.begin(), cargado.end());
  std::sort(lista.begin(), lista.end());
  EXPECT_EQ(cargado, lista);

  // PARAM: what was there, with the steps applied in their order.
  for (const auto tramo : {setup::PasosParamInicio(), setup::PasosParamMedio(), setup::PasosParamFinal()}) {
    for (const auto& p : tramo) {
      const std::pair<std::string, std::string> clave{std::string(p.numero), std::string(p.argumento)};
      switch (p.op) {
        case setup::Operacion::Graba: esperado[clave] = {std::string(p.funcion), std::string(p.correl)}; break;
        case setup::Operacion::Actualiza:
          if (esperado.contains(clave)) esperado[clave] = {std::string(p.funcion), std::string(p.correl)};
          break;
        case setup::Operacion::Borra: esperado.erase(clave); break;
      }
    }
  }
  std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> param;
  for (auto rs = db->OpenSnapshot("SELECT Numero, Argumento, Funcion, Correl_param FROM PARAM"); !rs.Eof();
       rs.MoveNext()) {
    ASSERT_TRUE(rs.Fields(3).Value().isText()) << "Correl_param is never null";
    param[{rs.Fields(0).Value().toText(), rs.Fields(1).Value().toText()}] = {rs.Fields(2).Value().toText(),
                                                                            rs.Fields(3).Value().toText()};
  }
  EXPECT_EQ(param, esperado);
  for (const char* distrito : {"160203", "160209", "160111"})
    EXPECT_EQ(Cuenta(*db, "PARAM", "Numero = '001' AND Argumento = ?", {distrito}), 0) << distrito;
  EXPECT_EQ(Cuenta(*db, "PARAM", "Numero = '044' AND Argumento IN ('97', '98')"), 0);
  EXPECT_EQ(Cuenta(*db, "PARAM", "Numero = '044'"), 18);
}

TEST_F(Module1Test, SecondRunChangesNothing) {
  ASSERT_EQ(Ejecuta(), 0);
  {
    auto db = Abre();
    Inserta(*db, "F909CASEF", {{"tip_doc_d", 6}, {"des_razon", ""}});
    Inserta(*db, "HF915DESUSO", {{"correl", "001"}});
    Inserta(*db, "ACTA", {{"per_pag", "200901"}, {"tipo_asist", "4"}});
    Inserta(*db, "HACTA", {{"per_pag", "200902"}, {"tipo_asist", "8"}});
    db->Execute("INSERT INTO envio_t (formulario, tabla_o, tabla_d, tabla_ext, indice, obliga, c_tip_doc_d, "
                "c_doc_id_d, c_Formulario, c_periodo, c_estado, c_envio, c_semana) "
                "VALUES ('0915', 'CAB', 'X', '', 1, 1, 1, 1, 1, 1, 1, 1, 1)");
  }
  // A table the run rebuilds (to re-key or correct it) would take a new place among the tables.
  const auto orden = [this] { return Abre()->TableNames(); };
  const auto antes = testutils::Volcado(*Abre());
  const auto ordenAntes = orden();
  ASSERT_EQ(Ejecuta(), 0);
  const auto despues = testutils::Volcado(*Abre());
  EXPECT_EQ(orden(), ordenAntes);
  ASSERT_EQ(antes.size(), despues.size());
  for (const auto& [tabla, contenido] : antes) {
    ASSERT_TRUE(despues.contains(tabla)) << tabla;
    EXPECT_EQ(despues.at(tabla), contenido) << tabla;
  }
}

// The statements of one run over an open database that write a row (a table made again
// copies its rows with an INSERT too).
// Whatever it writes, the run reads no table's definition twice; it reads some when
// `leeDefiniciones` (the tables' layout is not as the last run left it), none otherwise.
std::vector<std::string> EscriturasDeUnaCorrida(jet::Database& db, const std::string& carpeta,
                                                bool leeDefiniciones = false) {
  std::vector<jet::LoggedStatement> log;
  db.LogStatements(&log);
  const bool bien = Module1::ActualizaBaseDatos(db, carpeta);
  db.LogStatements(nullptr);
  EXPECT_TRUE(bien);
  std::vector<std::string> escrituras;
  std::map<std::string, int> leidas;
  for (const auto& s : log) {
    for (const char* verbo : {"INSERT", "UPDATE", "DELETE", "REPLACE"})
      if (s.sql.starts_with(verbo)) escrituras.push_back(s.sql);
    if (s.sql.find("pragma_table_info") != std::string::npos) {
      EXPECT_EQ(++leidas[Mayus(s.params.at(0).toText())], 1) << s.params.at(0).toText();
    }
  }
  EXPECT_EQ(leidas.empty(), !leeDefiniciones);
  return escrituras;
}

// A run after a run finds the reference data and the tables' layout current: it writes no
// row and reads no table definition.
TEST_F(Module1Test, ARunAfterARunWritesNoRowAndReadsNoDefinition) {
  ASSERT_EQ(Ejecuta(), 0);
  auto db = Abre();
  EXPECT_EQ(EscriturasDeUnaCorrida(*db, Sistema()), std::vector<std::string>{});
  EXPECT_TRUE(host_.shown().empty());
}

// The change time of a file, in nanoseconds.
long long CambioDe(const std::filesystem::path& archivo) {
  struct stat st {};
  if (::stat(archivo.c_str(), &st) != 0) throw std::runtime_error("no file " + archivo.string());
  return static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
}

// The run's note of the file counts only when written clearly after the file's last change:
// this rewrites a scratch file beside the database until the file system's clock is 20 ms past
// that change (a wait for the clock, whatever the machine's speed).
void EsperaElRelojDeArchivos(const std::filesystem::path& base) {
  const auto borrador = base.parent_path() / "reloj.tmp";
  do {
    std::ofstream(borrador) << "x";
  } while (CambioDe(borrador) - CambioDe(base) <= 20000000LL);
  std::filesystem::remove(borrador);
}

// A run on the file the last complete run left, with the same data, reads nothing of it: it
// completes while another program holds the file exclusively. Whatever happened to the file or
// the data since, the run reads it, and a code table changed since is loaded again.
TEST_F(Module1Test, ARunOnTheFileTheLastRunLeftReadsNothingOfItAndAnyChangeSinceIsRead) {
  Configura(Sistema() + "/", "DC000.MDB", testutils::FamilyFixture::kPassword, "LockWaitSeconds=0\r\n");
  const auto base = family_.databaseFile();
  const auto nota = std::filesystem::path(base.string() + ".upd917");
  const std::string kFuncion = "SELECT Funcion FROM PARAM WHERE Numero = '996' AND Argumento = '370'";
  const std::string kCambia = "UPDATE PARAM SET Funcion = 'CAMBIADA' WHERE Numero = '996' AND Argumento = '370'";
  ASSERT_EQ(Ejecuta(), 0);
  const std::string funcion = Abre()->Lookup(kFuncion).toText();
  ASSERT_NE(funcion, "CAMBIADA");
  // A run once the clock has moved on past the file's last change: its note counts.
  const auto CorridaAnotada = [&] {
    EsperaElRelojDeArchivos(base);
    ASSERT_EQ(Ejecuta(), 0);
  };
  // A run while another program holds the file exclusively: one that reads it says so and fails.
  const auto CorridaConLaBaseRetenida = [&] {
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(base.c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> otro(raw, sqlite3_close);
    EXPECT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM PARAM;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    return Ejecuta();
  };
  const auto LaFuncion = [&] { return Abre()->Lookup(kFuncion).toText(); };

  // Nothing since: the run reads nothing, however often.
  CorridaAnotada();
  const std::size_t mostrados = host_.shown().size();
  EXPECT_EQ(CorridaConLaBaseRetenida(), 0);
  EXPECT_EQ(CorridaConLaBaseRetenida(), 0);
  EXPECT_EQ(host_.shown().size(), mostrados);

  // A code table changed by another program that has closed the file: loaded again.
  Abre()->Execute(kCambia);
  ASSERT_EQ(LaFuncion(), "CAMBIADA");
  ASSERT_EQ(Ejecuta(), 0);
  EXPECT_EQ(LaFuncion(), funcion);

  // The same change still in the log of a program that keeps the file open: loaded again.
  CorridaAnotada();
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(base.c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> otro(raw, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, kCambia.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_GT(std::filesystem::file_size(base.string() + "-wal"), 0u);
    ASSERT_EQ(Ejecuta(), 0);
    EXPECT_EQ(LaFuncion(), funcion);
  }

  // The list of tables to send, or the data the note stamps (as another version of this
  // program left it), not as the last run found them: the run reads the file.
  CorridaAnotada();
  const auto envio = Module1::RutaEnvio(Sistema());
  const std::string lista = [&] {
    std::ifstream f(envio, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }();
  const auto Escribe = [](const std::filesystem::path& archivo, const std::string& texto) {
    std::ofstream(archivo, std::ios::binary | std::ios::trunc) << texto;
  };
  const std::string anotado = [&] {
    std::ifstream f(nota);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }();
  ASSERT_EQ(std::count(anotado.begin(), anotado.end(), '\n'), 3);
  struct Caso {
    const char* que;
    std::function<void()> cambia, deshace;
  };
  const std::vector<Caso> casos = {
      {"the list of tables to send", [&] { Escribe(envio, lista + "\r\n"); }, [&] { Escribe(envio, lista); }},
      {"the stamp of the data", [&] { Escribe(nota, anotado.substr(0, anotado.rfind('\n', anotado.size() - 2) + 1) + "0\n"); },
       [&] { Escribe(nota, anotado); }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    caso.cambia();
    host_.ExpectExact(" 3051- Base de datos esta bloqueda", "Error de Conección", ui::vbOKOnly);
    EXPECT_EQ(CorridaConLaBaseRetenida(), 1);
    caso.deshace();
    EXPECT_EQ(CorridaConLaBaseRetenida(), 0);
  }
}

// A table another program dropped, or a field setting it changed, after the last run: the next
// run sees the layout changed, reads each definition once, creates and corrects again, and the
// run after it finds everything current.
TEST_F(Module1Test, ALayoutChangedSinceTheLastRunIsMadeAgain) {
  ASSERT_EQ(Ejecuta(), 0);
  const auto antes = testutils::Volcado(*Abre());
  const auto vacios = [](jet::Database& db) { return db.GetTableDef("F909CASEF")->field("des_razon")->allowZeroLength; };
  for (const bool quitaTabla : {true, false}) {
    SCOPED_TRACE(quitaTabla ? "a table dropped" : "a field setting changed");
    auto db = Abre();
    if (quitaTabla) db->Execute("DROP TABLE TMPF909VEHIC");
    else db->SetFieldSettings("F909CASEF", {{"des_razon", jet::Database::FieldSetting::AllowZeroLength, false}});
    ASSERT_NE(db->TableExists("TMPF909VEHIC") && vacios(*db), true);
    EXPECT_EQ(EscriturasDeUnaCorrida(*db, Sistema(), true), std::vector<std::string>{});
    EXPECT_TRUE(db->TableExists("TMPF909VEHIC"));
    EXPECT_TRUE(vacios(*db));
    EXPECT_EQ(EscriturasDeUnaCorrida(*db, Sistema()), std::vector<std::string>{});
  }
  const auto despues = testutils::Volcado(*Abre());
  for (const auto& [tabla, contenido] : antes) {
    ASSERT_TRUE(despues.contains(tabla)) << tabla;
    EXPECT_EQ(despues.at(tabla), contenido) << tabla;
  }
  EXPECT_TRUE(host_.shown().empty());
}

// Rows changed since the last run, or data the last run did not load, are loaded again: only
// the rows that differ are written, and the record says the data is current again.
TEST_F(Module1Test, AChangedCodeTableIsLoadedAgainRowByRow) {
  ASSERT_EQ(Ejecuta(), 0);
  auto db = Abre();
  const auto antes = testutils::Volcado(*db);
  db->Execute("UPDATE PARAM SET Funcion = 'CAMBIADA' WHERE Numero = '996' AND Argumento = '370'");
  db->Execute("DELETE FROM PARAM WHERE Numero = '044' AND Argumento = '1'");
  db->Execute("INSERT INTO F917BALCUEN VALUES ('0917', '1', '99999', 'SOBRANTE', '1')");
  db->Execute("UPDATE F917BALCUEN SET Indica = '9' WHERE formulario = '0917' AND plan = '2' AND codigo = '763'");
  // The record of the report catalogue as an older program with other reports left it.
  db->Execute("UPDATE CARGA917 SET Sello = 'otro' WHERE Parte = 'Reportes'");
  const auto escrituras = EscriturasDeUnaCorrida(*db, Sistema());
  // Only the record of the report catalogue changes: the rows of the others are as recorded again.
  EXPECT_EQ(escrituras,
            (std::vector<std::string>{
                "UPDATE Param SET Funcion = ?, Correl_param = ? WHERE Numero = ? AND Argumento = ?",
                "INSERT INTO Param VALUES (?, ?, ?, ?)",
                "INSERT INTO CARGA917 (Parte, Sello, Filas) VALUES (?, ?, ?) ON CONFLICT (Parte) DO UPDATE SET Sello "
                "= excluded.Sello, Filas = excluded.Filas",
                "UPDATE F917BALCUEN SET descrip = ?, Indica = ? WHERE plan = ? AND codigo = ? AND formulario = ?",
                "DELETE FROM F917BALCUEN WHERE formulario = ? AND plan = ? AND codigo = ?"}));
  const auto despues = testutils::Volcado(*db);
  for (const auto& [tabla, contenido] : antes) {
    if (Mayus(tabla) == "TMPACTA") continue;
    ASSERT_TRUE(despues.contains(tabla)) << tabla;
    EXPECT_EQ(despues.at(tabla), contenido) << tabla;
  }
  EXPECT_EQ(EscriturasDeUnaCorrida(*db, Sistema()), std::vector<std::string>{});
}

// The same rows kept in another order (another program wrote the chart back, its last row
// first) are the rows the last run left: the next run writes nothing, not even its record.
TEST_F(Module1Test, TheSameRowsKeptInAnotherOrderAreCurrent) {
  ASSERT_EQ(Ejecuta(), 0);
  auto db = Abre();
  const auto primera = [&] { return db->Lookup("SELECT codigo FROM F917BALCUEN ORDER BY rowid LIMIT 1").toText(); };
  const std::string antes = primera();
  db->Execute("CREATE TEMP TABLE copia AS SELECT * FROM F917BALCUEN ORDER BY rowid DESC");
  db->Execute("DELETE FROM F917BALCUEN");
  db->Execute("INSERT INTO F917BALCUEN SELECT * FROM copia ORDER BY rowid");
  db->Execute("DROP TABLE temp.copia");
  ASSERT_NE(primera(), antes);
  EXPECT_EQ(EscriturasDeUnaCorrida(*db, Sistema()), std::vector<std::string>{});
}

// ---- Table creation ---------------------------------------------------------------------------

// One table of the CASEF family is missing while the other two hold rows: only it comes back,
// laid out as catalogued, and the others keep their rows.
class Module1FamiliaIncompleta : public Module1Test, public ::testing::WithParamInterface<std::string> {};

TEST_P(Module1FamiliaIncompleta, OnlyTheMissingTableIsCreated) {
  const std::string falta = GetParam();
  const std::vector<std::string> familia = {"F909CASEF", "TMPF909CASEF", "HF909CASEF"};
  ASSERT_EQ(Ejecuta(), 0);
  std::map<std::string, std::string> antes;
  {
    auto db = Abre();
    for (const auto& t : familia) {
      if (t == falta) continue;
      Inserta(*db, t, {{"des_razon", "RAZON " + t}});
    }
    db->DropTable(falta);
    antes = testutils::Volcado(*db);
  }
  ASSERT_EQ(Ejecuta(), 0);
  auto db = Abre();
  const auto despues = testutils::Volcado(*db);
  for (const auto& t : familia) {
    if (t == falta) continue;
    EXPECT_EQ(despues.at(t), antes.at(t)) << t;
  }
  const auto def = db->GetTableDef(falta);
  ASSERT_TRUE(def.has_value());
  const jet::TableDef& catalogo = *esquema::BuscaTabla(falta);
  EXPECT_EQ(def->primaryKeyName, catalogo.primaryKeyName);
  EXPECT_EQ(def->primaryKey, catalogo.primaryKey);
  ASSERT_EQ(def->fields.size(), catalogo.fields.size());
  for (std::size_t i = 0; i < def->fields.size(); ++i) EXPECT_EQ(def->fields[i].name, catalogo.fields[i].name);
  EXPECT_EQ(Cuenta(*db, falta), 0);
  // Corrected in the run that created it.
  EXPECT_TRUE(def->field("des_apellido_p")->allowZeroLength);
}

INSTANTIATE_TEST_SUITE_P(Module1, Module1FamiliaIncompleta,
                         ::testing::Values("F909CASEF", "TMPF909CASEF", "HF909CASEF"),
                         [](const auto& info) { return info.param; });

// A working table that only its editor uses: a database of an older set-up, which lacks it,
// gets it as catalogued; one that has it keeps it with its rows.
class Module1SoloTrabajo : public Module1Test, public ::testing::WithParamInterface<std::string> {};

TEST_P(Module1SoloTrabajo, CreatedWhenMissingAndLeftAloneOtherwise) {
  const std::string tabla = GetParam();
  ASSERT_EQ(Ejecuta(), 0);
  {
    auto db = Abre();
    ASSERT_TRUE(Module1::ExisteTabla(*db, tabla));
    db->DropTable(tabla);
  }
  ASSERT_EQ(Ejecuta(), 0);
  {
    auto db = Abre();
    const auto def = db->GetTableDef(tabla);
    ASSERT_TRUE(def.has_value());
    EXPECT_EQ(def->primaryKey, esquema::BuscaTabla(tabla)->primaryKey);
    EXPECT_EQ(def->fields.size(), esquema::BuscaTabla(tabla)->fields.size());
    Inserta(*db, tabla, {{"tip_doc_d", 6}, {"mto_saldo", "1,500"}});
  }
  ASSERT_EQ(Ejecuta(), 0);
  auto db = Abre();
  EXPECT_EQ(Cuenta(*db, tabla, "mto_saldo = '1,500'"), 1);
}

INSTANTIATE_TEST_SUITE_P(Module1, Module1SoloTrabajo, ::testing::Values("TMPF909FIDEICO", "TMPF909INVEXT"),
                         [](const auto& info) { return info.param; });

TEST_F(Module1Test, ATableStoredInLowerCaseCountsAsPresent) {
  {
    auto db = Abre();
    jet::TableDef def = *esquema::BuscaTabla("F909CASEF");
    def.name = "f909casef";
    def.primaryKeyName = "PK_f909casef";
    db->CreateTable(def);
    Inserta(*db, "f909casef", {{"des_razon", "GUARDADA"}});
    EXPECT_FALSE(Module1::ExisteTabla(*db, "f909casef"));
    EXPECT_TRUE(Module1::ExisteTabla(*db, "F909CASEF"));
  }
  ASSERT_EQ(Ejecuta(), 0);
  auto db = Abre();
  EXPECT_EQ(db->GetTableDef("F909CASEF")->name, "f909casef");
  EXPECT_EQ(db->GetTableDef("F909CASEF")->primaryKeyName, "PK_f909casef");
  EXPECT_EQ(Cuenta(*db, "F909CASEF", "des_razon = 'GUARDADA'"), 1);
  EXPECT_FALSE(Module1::ExisteTabla(*db, "f909casef"));
  EXPECT_FALSE(Module1::ExisteTabla(*db, "F909NOEXISTE"));
}

// The assistants' working rows may be a declaration open in another program, not saved yet.
TEST_F(Module1Test, TheAssistantsWorkingRowsOutliveEveryRunAndAnOlderLayoutKeepsThem) {
  ASSERT_EQ(Ejecuta(), 0);
  const jet::TableDef catalogo = *Abre()->GetTableDef("TMPACTA");
  {
    auto db = Abre();
    Inserta(*db, "TMPACTA", {{"doc_id_d", "20100066603"}, {"per_pag", "200901"}, {"tipo_asist", "4"}});
    Inserta(*db, "TMPACTA", {{"doc_id_d", "20100070970"}, {"per_pag", "200901"}, {"tipo_asist", "4"}});
  }
  ASSERT_EQ(Ejecuta(), 0);
  EXPECT_EQ(Cuenta(*Abre(), "TMPACTA"), 2) << "a table as catalogued is left as it is";

  // A layout with the declaration's key but without a column and with a narrower one: made
  // again as catalogued, every row carried across, the missing column empty.
  {
    auto db = Abre();
    jet::TableDef antigua = catalogo;
    std::erase_if(antigua.fields, [](const jet::FieldDef& f) { return jet::SameName(f.name, "factor"); });
    for (auto& f : antigua.fields)
      if (jet::SameName(f.name, "saluti")) f.size = 10;
    db->DropTable("TMPACTA");
    db->CreateTable(antigua);
    Inserta(*db, "TMPACTA", {{"doc_id_d", "20100066603"}, {"per_pag", "200901"}, {"tipo_asist", "4"}, {"saluti", "1500"}});
    Inserta(*db, "TMPACTA", {{"doc_id_d", "20100066603"}, {"per_pag", "200902"}, {"tipo_asist", "4"}});
  }
  ASSERT_EQ(Ejecuta(), 0);
  {
    auto db = Abre();
    EXPECT_EQ(*db->GetTableDef("TMPACTA"), catalogo);
    EXPECT_EQ(Cuenta(*db, "TMPACTA", "doc_id_d = '20100066603' AND factor IS NULL"), 2);
    EXPECT_EQ(Cuenta(*db, "TMPACTA", "per_pag = '200901' AND saluti = '1500'"), 1);
  }

  // The previous program's layout, without the declaration's key: its rows belong to no
  // declaration. While another program holds the database they may be its open declaration's:
  // the run says so, changes nothing and fails; alone, it lays the table out anew.
  jet::TableDef sinClave = catalogo;
  std::erase_if(sinClave.fields, [](const jet::FieldDef& f) {
    return jet::SameName(f.name, "tip_doc_d") || jet::SameName(f.name, "doc_id_d") || jet::SameName(f.name, "periodo") ||
           jet::SameName(f.name, "formulario") || jet::SameName(f.name, esquema::kMarcaTrabajo);
  });
  sinClave.primaryKey = {"per_pag", "tipo_asist"};
  {
    auto db = Abre();
    db->DropTable("TMPACTA");
    db->CreateTable(sinClave);
    Inserta(*db, "TMPACTA", {{"per_pag", "200901"}, {"tipo_asist", "4"}});
    Inserta(*db, "TMPACTA", {{"per_pag", "200902"}, {"tipo_asist", "4"}});
    Inserta(*db, "TMPACTA", {{"per_pag", "200903"}, {"tipo_asist", "4"}});
  }
  {
    auto otroPrograma = Abre();
    (void)otroPrograma->Lookup("SELECT count(*) FROM TMPACTA");
    host_.ExpectExact("La tabla de trabajo TMPACTA de la base de datos " + family_.databaseFile().string() +
                          " debe crearse de nuevo con otras columnas, y sus 3 filas de asistentes mensuales no se "
                          "pueden conservar mientras otro programa de la familia usa la base de datos.\nCierre los "
                          "demás programas de la familia, grabando antes la declaración abierta, y ejecute de nuevo "
                          "la actualización. No se cambió nada.",
                      "Mensaje", ui::vbCritical);
    EXPECT_EQ(Ejecuta(), 1);
    EXPECT_EQ(*otroPrograma->GetTableDef("TMPACTA"), sinClave);
    EXPECT_EQ(Cuenta(*otroPrograma, "TMPACTA"), 3);
  }
  ASSERT_EQ(Ejecuta(), 0);
  auto db = Abre();
  EXPECT_EQ(*db->GetTableDef("TMPACTA"), catalogo);
  EXPECT_EQ(Cuenta(*db, "TMPACTA"), 0);
  EXPECT_EQ(db->Lookup("PRAGMA journal_mode").toText(), "wal") << "the run leaves the write-ahead log as it found it";
}

// A working table as the set-up before the working mark laid it out: the catalogue's columns
// and key without the mark.
jet::TableDef SinMarca(jet::TableDef def) {
  std::erase_if(def.fields, [](const jet::FieldDef& f) { return jet::SameName(f.name, esquema::kMarcaTrabajo); });
  std::erase_if(def.primaryKey, [](const std::string& k) { return jet::SameName(k, esquema::kMarcaTrabajo); });
  return def;
}

// A working table as laid out for the open declaration alone: without the declaration's key
// and the mark, keyed on `clave` (no primary key when empty), as the trial balance was.
jet::TableDef SinClaveDeDeclaracion(jet::TableDef def, std::vector<std::string> clave) {
  std::erase_if(def.fields, [](const jet::FieldDef& f) {
    using namespace std::string_view_literals;
    for (const std::string_view c : {"tip_doc_d"sv, "doc_id_d"sv, "periodo"sv, "formulario"sv, esquema::kMarcaTrabajo})
      if (jet::SameName(f.name, c)) return true;
    return false;
  });
  if (clave.empty()) def.primaryKeyName.clear();
  def.primaryKey = std::move(clave);
  return def;
}

// A working table laid out again as `def`, holding the given rows (the other fields as Inserta
// fills them).
void RehaceCon(jet::Database& db, const jet::TableDef& def, const std::vector<std::map<std::string, jet::Value>>& filas) {
  db.DropTable(def.name);
  db.CreateTable(def);
  for (const auto& fila : filas) Inserta(db, def.name, fila);
}

// The rows of `tabla` that meet `where`, each value of `columnas` in order, sorted by them.
std::string FilasDe(jet::Database& db, const std::string& tabla, const std::vector<std::string>& columnas,
                    const std::string& where = "1") {
  std::string lista, orden;
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    lista += (i ? ", \"" : "\"") + columnas[i] + "\"";
    orden += (i ? "," : "") + std::to_string(i + 1);
  }
  std::ostringstream out;
  auto rs = db.OpenSnapshot("SELECT " + lista + " FROM \"" + tabla + "\" WHERE " + where + " ORDER BY " + orden);
  testutils::EscribeFilas(rs, out);
  return out.str();
}

std::vector<std::string> NombresDe(const jet::TableDef& def) {
  std::vector<std::string> nombres;
  for (const auto& f : def.fields) nombres.push_back(f.name);
  return nombres;
}

// Working rows two taxpayers typed in the layout before the working mark: the run lays each
// table out as catalogued and carries every row across, values and kinds intact, as the working
// declaration's (mark ""). A later run that reads the layouts again finds them current.
TEST_F(Module1Test, WorkingRowsOfTheLayoutBeforeTheMarkAreCarriedAcrossAsTheWorkingDeclarations) {
  ASSERT_EQ(Ejecuta(), 0);
  const std::string a = "20100066603", b = "20100070970";
  struct Caso {
    std::string tabla;
    std::vector<std::map<std::string, jet::Value>> filas;
  };
  // Both taxpayers with a row of the same key within the declaration: only the declaration's
  // key tells them apart.
  const std::vector<Caso> casos = {
      {"TMPF909DETVAR",
       {{{"tip_doc_d", 6}, {"doc_id_d", a}, {"casilla", "150"}, {"nro_ruc", "20131312955"}, {"des_razon", "AMAZONICA SA"},
         {"monto", "12500"}},
        {{"tip_doc_d", 6}, {"doc_id_d", b}, {"casilla", "150"}, {"nro_ruc", "20131312955"}, {"des_razon", ""},
         {"monto", "730"}},
        {{"tip_doc_d", 6}, {"doc_id_d", b}, {"casilla", "150"}, {"nro_ruc", "20100047218"}, {"monto", "0"}}}},
      {"TMPF909SOCIOS",
       {{{"tip_doc_d", 6}, {"doc_id_d", a}, {"tipo_socio", "01"}, {"tipo_doc_socio", 1}, {"nro_doc_socio", "07654321"},
         {"des_nom_razon", "QUISPE MAMANI ROSA"}, {"fec_nac_socio", vb::Date{1961, 4, 30}}, {"porcentaje", "60.00"},
         {"fec_cosnt_socio", vb::Date{1998, 11, 2}}},
        {{"tip_doc_d", 6}, {"doc_id_d", b}, {"tipo_socio", "01"}, {"tipo_doc_socio", 1}, {"nro_doc_socio", "07654321"},
         {"des_nom_razon", "QUISPE MAMANI ROSA"}, {"fec_nac_socio", vb::Date{1961, 4, 30}}, {"porcentaje", "5.5"}}}},
      {"TMPF909FIDEICO",
       {{{"tip_doc_d", 6}, {"doc_id_d", a}, {"semana", 0}, {"tipo_doc_fide", 6}, {"nro_doc_fide", "20512345678"},
         {"mto_saldo", "1,500"}},
        {{"tip_doc_d", 6}, {"doc_id_d", b}, {"semana", 0}, {"tipo_doc_fide", 6}, {"nro_doc_fide", "20512345678"},
         {"mto_saldo", "-20"}}}},
  };
  std::map<std::string, jet::TableDef> catalogo;
  std::map<std::string, std::string> antes;
  {
    auto db = Abre();
    for (const Caso& c : casos) {
      catalogo[c.tabla] = *db->GetTableDef(c.tabla);
      const jet::TableDef previa = SinMarca(catalogo[c.tabla]);
      RehaceCon(*db, previa, c.filas);
      antes[c.tabla] = FilasDe(*db, c.tabla, NombresDe(previa));
    }
  }
  ASSERT_EQ(Ejecuta(), 0);
  {
    auto db = Abre();
    const std::string deTrabajo = "\"" + std::string(esquema::kMarcaTrabajo) + "\" = ''";
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.tabla);
      EXPECT_EQ(*db->GetTableDef(c.tabla), catalogo[c.tabla]);
      EXPECT_EQ(Cuenta(*db, c.tabla), static_cast<long long>(c.filas.size()));
      EXPECT_EQ(FilasDe(*db, c.tabla, NombresDe(SinMarca(catalogo[c.tabla])), deTrabajo), antes[c.tabla]);
    }
  }
  const auto despues = testutils::Volcado(*Abre());
  {
    auto db = Abre();
    db->DropTable("TMPF909VEHIC");  // the next run reads every layout again
    EXPECT_EQ(EscriturasDeUnaCorrida(*db, Sistema(), true), std::vector<std::string>{});
  }
  EXPECT_EQ(testutils::Volcado(*Abre()), despues);
  EXPECT_TRUE(host_.shown().empty());
}

// Working rows that belong to no declaration (the trial balance without the declaration's key;
// the monthly rows beside it in a case) are let go only while no other program holds the
// database. While one does, the run names each such table and its rows, fails and changes
// nothing, not even the tables whose rows it could carry across.
struct SinRelevoCaso {
  std::string caso;
  long filasBalance;  // the trial balance's rows without the declaration's key
  long filasActa;     // TMPACTA's rows in its layout without the declaration's key; 0: as catalogued
  std::string tablas, filas;  // the message's words before and after the database's name
};

void PrintTo(const SinRelevoCaso& c, std::ostream* os) { *os << c.caso; }

class Module1SinRelevo : public Module1Test, public ::testing::WithParamInterface<SinRelevoCaso> {};

TEST_P(Module1SinRelevo, RowsOfNoDeclarationGoOnlyWhenNoOtherProgramHoldsTheDatabase) {
  const SinRelevoCaso& caso = GetParam();
  ASSERT_EQ(Ejecuta(), 0);
  jet::TableDef balance, acta, detvar;
  {
    auto db = Abre();
    balance = *db->GetTableDef("TMPF917BALANCE");
    acta = *db->GetTableDef("TMPACTA");
    detvar = *db->GetTableDef("TMPF909DETVAR");
    std::vector<std::map<std::string, jet::Value>> cuentas = {
        {{"codigo", "101"}, {"descrip", "Caja"}, {"saldos_ini_d", "4321"}},
        {{"codigo", "104"}, {"descrip", ""}, {"saldos_ini_h", "15"}}};
    cuentas.resize(static_cast<std::size_t>(caso.filasBalance));
    RehaceCon(*db, SinClaveDeDeclaracion(balance, {}), cuentas);
    RehaceCon(*db, SinMarca(detvar), {{{"doc_id_d", "20100066603"}, {"casilla", "150"}, {"monto", "880"}}});
    if (caso.filasActa > 0) {
      std::vector<std::map<std::string, jet::Value>> filas;
      for (long i = 1; i <= caso.filasActa; ++i) filas.push_back({{"per_pag", "20090" + std::to_string(i)}});
      RehaceCon(*db, SinClaveDeDeclaracion(acta, {"per_pag", "tipo_asist"}), filas);
    }
  }
  const auto antes = testutils::Volcado(*Abre());
  {
    auto db = Abre();
    auto otroPrograma = Abre();
    (void)otroPrograma->Lookup("SELECT count(*) FROM TMPF917BALANCE");
    host_.ExpectExact(caso.tablas + " de la base de datos " + family_.databaseFile().string() + " " + caso.filas +
                          " mientras otro programa de la familia usa la base de datos.\n"
                          "Cierre los demás programas de la familia, grabando antes la declaración abierta, y "
                          "ejecute de nuevo la actualización. No se cambió nada.",
                      "Mensaje", ui::vbCritical);
    EXPECT_FALSE(Module1::ActualizaBaseDatos(*db, Sistema()));
    EXPECT_EQ(testutils::Volcado(*otroPrograma), antes);
  }
  ASSERT_EQ(Ejecuta(), 0);
  auto db = Abre();
  EXPECT_EQ(*db->GetTableDef("TMPF917BALANCE"), balance);
  EXPECT_EQ(Cuenta(*db, "TMPF917BALANCE"), 0);
  EXPECT_EQ(*db->GetTableDef("TMPACTA"), acta);
  EXPECT_EQ(Cuenta(*db, "TMPACTA"), 0);
  EXPECT_EQ(*db->GetTableDef("TMPF909DETVAR"), detvar);
  EXPECT_EQ(Cuenta(*db, "TMPF909DETVAR", "doc_id_d = '20100066603' AND monto = '880' AND correl = ''"), 1);
  EXPECT_EQ(db->Lookup("PRAGMA journal_mode").toText(), "wal");
}

INSTANTIATE_TEST_SUITE_P(
    Module1, Module1SinRelevo,
    ::testing::Values(
        SinRelevoCaso{"TheTrialBalance", 2, 0, "La tabla de trabajo TMPF917BALANCE",
                      "debe crearse de nuevo con otras columnas, y sus 2 filas del balance de comprobación no se "
                      "pueden conservar"},
        SinRelevoCaso{"TheTrialBalancesOnlyRow", 1, 0, "La tabla de trabajo TMPF917BALANCE",
                      "debe crearse de nuevo con otras columnas, y su única fila del balance de comprobación no se "
                      "puede conservar"},
        SinRelevoCaso{"TheTrialBalanceAndTheMonthlyRows", 2, 1, "Las tablas de trabajo TMPF917BALANCE y TMPACTA",
                      "deben crearse de nuevo con otras columnas, y sus filas (2 del balance de comprobación en "
                      "TMPF917BALANCE y 1 de asistentes mensuales en TMPACTA) no se pueden conservar"}),
    [](const auto& info) { return info.param.caso; });

// The assistants' monthly rows keyed in other ways before the run.
struct ClavePrevia {
  std::string caso;
  std::string tabla;
  std::string nombre;  // "" for no key
  std::vector<std::string> columnas;
  std::string nombreFinal;
};

void PrintTo(const ClavePrevia& c, std::ostream* os) { *os << c.caso; }

class Module1ClaveActa : public Module1Test, public ::testing::WithParamInterface<ClavePrevia> {};

TEST_P(Module1ClaveActa, KeyAfterTheRun) {
  const ClavePrevia& caso = GetParam();
  const std::vector<std::string> acta = {"tip_doc_d", "doc_id_d", "periodo", "formulario", "per_pag", "tipo_asist"};
  const std::vector<std::string> hacta = {"tip_doc_d", "doc_id_d",   "periodo",   "formulario",
                                          "correl",    "per_pag", "tipo_asist"};
  const auto& debida = caso.tabla == "ACTA" ? acta : hacta;
  const std::string otra = caso.tabla == "ACTA" ? "HACTA" : "ACTA";
  {
    auto db = Abre();
    db->DropConstraint(caso.tabla, "PK_" + caso.tabla);
    if (!caso.nombre.empty()) db->AddPrimaryKey(caso.tabla, caso.nombre, caso.columnas);
    Inserta(*db, caso.tabla, {{"per_pag", "200901"}, {"tipo_asist", "4"}, {"saluti", "100"}});
    Inserta(*db, caso.tabla, {{"per_pag", "200902"}, {"tipo_asist", "4"}, {"saluti", "200"}});
  }
  const auto comprueba = [&] {
    auto db = Abre();
    const auto def = db->GetTableDef(caso.tabla);
    EXPECT_EQ(def->primaryKeyName, caso.nombreFinal);
    const auto& columnas = caso.nombreFinal == "PK_" + caso.tabla ? debida : caso.columnas;
    ASSERT_EQ(def->primaryKey.size(), columnas.size());
    for (std::size_t i = 0; i < columnas.size(); ++i) EXPECT_EQ(Mayus(def->primaryKey[i]), Mayus(columnas[i]));
    EXPECT_EQ(Cuenta(*db, caso.tabla), 2);
    EXPECT_EQ(Cuenta(*db, caso.tabla, "per_pag = '200902' AND saluti = '200'"), 1);
    EXPECT_EQ(db->GetTableDef(otra)->primaryKeyName, "PK_" + otra);
  };
  ASSERT_EQ(Ejecuta(), 0);
  comprueba();
  ASSERT_EQ(Ejecuta(), 0);  // a second run leaves it so
  comprueba();
}

const std::vector<std::string> kSeisActa = {"tip_doc_d", "doc_id_d", "periodo", "formulario", "per_pag", "tipo_asist"};

INSTANTIATE_TEST_SUITE_P(
    Module1, Module1ClaveActa,
    ::testing::Values(
        ClavePrevia{"PrimaryKeyOnTheSix", "ACTA", "PrimaryKey", kSeisActa, "PK_ACTA"},
        ClavePrevia{"PkActaOnOtherColumns", "ACTA", "PK_ACTA", {"tip_doc_d", "doc_id_d", "per_pag"}, "PK_ACTA"},
        ClavePrevia{"PrimaryKeyOnOtherColumns", "ACTA", "PrimaryKey", {"doc_id_d", "per_pag"}, "PK_ACTA"},
        ClavePrevia{"NoKey", "ACTA", "", {}, "PK_ACTA"},
        ClavePrevia{"OtherNameIsKept", "ACTA", "PK_OTRA", {"doc_id_d", "per_pag"}, "PK_OTRA"},
        ClavePrevia{"HactaPrimaryKey", "HACTA", "PrimaryKey", {"tip_doc_d", "doc_id_d", "per_pag"}, "PK_HACTA"}),
    [](const auto& info) { return info.param.caso; });

// ---- Field-setting corrections --------------------------------------------------------------

struct Insercion {
  std::string tabla;
  std::map<std::string, jet::Value> valores;
  int error;  // 0 when the row is taken
};

TEST_F(Module1Test, CorrectedFieldsTakeEmptyValuesAndTheOthersStillRefuseThem) {
  ASSERT_EQ(Ejecuta(), 0);
  auto db = Abre();
  const jet::Value vacio("");
  const jet::Value nulo;
  const std::vector<Insercion> casos = {
      {"TMPF909CASEF",
       {{"des_apellido_p", vacio}, {"des_apellido_m", vacio}, {"des_nombres", vacio}, {"des_razon", vacio},
        {"des_nom_razon", vacio}},
       0},
      {"F909CASEF", {{"des_apellido_p", vacio}, {"des_nombres", vacio}, {"des_razon", vacio}}, 0},
      {"F909CASEF", {{"saldo", vacio}}, jet::kZeroLengthString},
      {"F909SOCIOS", {{"nro_doc_socio", vacio}, {"cod_pais", vacio}, {"fec_nac_socio", nulo}}, 0},
      {"F909SOCIOS", {{"porcentaje", vacio}}, jet::kZeroLengthString},
      {"TMPF915OPERFIN",
       {{"tip_documento", nulo},
        {"fec_ini_contrato", nulo},
        {"fec_fin_contrato", nulo},
        {"num_documento", vacio},
        {"des_nom_razon", vacio},
        {"cnumero", vacio}},
       0},
      {"TMPF915OPERFIN", {{"ind_plazo", vacio}}, jet::kZeroLengthString},
      {"F915OPERFIN", {{"cnumero", vacio}}, jet::kZeroLengthString},
      {"TMPF909DESMEDROS", {{"id_juzg_paz", vacio}, {"des_ape_nom", vacio}}, 0},
      {"F909DESMEDROS", {{"id_juzg_paz", vacio}}, jet::kZeroLengthString},
      {"TMPF917BALANCE", {{"descrip", vacio}, {"indica", vacio}}, 0},
      {"F917BALANCE", {{"indica", vacio}}, 0},
      {"TMPF915DESUSO", {{"fec_desuso", nulo}, {"mto_bien", vacio}}, 0},
      {"F915DESUSO", {{"mto_bien", vacio}}, jet::kZeroLengthString},
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    const Insercion& c = casos[i];
    SCOPED_TRACE(c.tabla + " case " + std::to_string(i));
    auto valores = c.valores;
    valores.emplace("doc_id_d", "R" + std::to_string(i));  // a key of its own for each row
    EXPECT_EQ(ErrorNumberOf([&] { Inserta(*db, c.tabla, valores); }), c.error);
  }
  // A setting the engine refuses on a number, byte or date field leaves its type alone.
  const auto socios = db->GetTableDef("F909SOCIOS");
  EXPECT_EQ(socios->field("tipo_doc_socio")->type, jet::dbByte);
  EXPECT_EQ(socios->field("fec_nac_socio")->type, jet::dbDate);
  EXPECT_FALSE(db->GetTableDef("TMPF915OPERFIN")->field("ind_plazo")->allowZeroLength);
}

// The two corrections called on their own, on a table created without them.
TEST_F(Module1Test, CorrectionsFindTablesInAnyCaseAndPassOverMissingOnes) {
  auto db = Abre();
  db->CreateTable(*esquema::BuscaTabla("F909CASEF"));
  db->CreateTable(*esquema::BuscaTabla("TMPF915OPERFIN"));
  const auto casef = *db->GetTableDef("F909CASEF");
  ASSERT_FALSE(casef.field("des_nombres")->allowZeroLength);

  Module1::PermiteVacios(*db, "f909casef");
  const auto corregida = *db->GetTableDef("F909CASEF");
  for (const char* campo : {"des_apellido_p", "des_apellido_m", "des_nombres", "des_razon"})
    EXPECT_TRUE(corregida.field(campo)->allowZeroLength) << campo;
  for (const char* campo : {"doc_id_d", "nro_doc", "saldo", "cnumero"})
    EXPECT_FALSE(corregida.field(campo)->allowZeroLength) << campo;

  // A table that no row names, a missing table, a range beyond the table's last field.
  const auto antes = testutils::Volcado(*db);
  Module1::PermiteVacios(*db, "TMPF915OPERFIN");
  Module1::PermiteVacios(*db, "F909VEHIC");
  Module1::AjustaRangoCampos(*db, "F909VEHIC", 6, 2);
  Module1::AjustaRangoCampos(*db, "TMPF915OPERFIN", 13, 1);
  Module1::AjustaRangoCampos(*db, "TMPF915OPERFIN", 7, 20);
  EXPECT_EQ(testutils::Volcado(*db), antes);
  EXPECT_FALSE(db->TableExists("F909VEHIC"));

  // Lower case reaches the table in the range correction as well.
  Module1::AjustaRangoCampos(*db, "tmpf915operfin", 7, 1);
  const auto operfin = *db->GetTableDef("TMPF915OPERFIN");
  for (const char* campo : {"num_documento", "des_nom_razon", "cnumero"})
    EXPECT_TRUE(operfin.field(campo)->allowZeroLength) << campo;
  for (const char* campo : {"doc_id_d", "ind_plazo"}) EXPECT_FALSE(operfin.field(campo)->allowZeroLength) << campo;
  for (const auto& f : operfin.fields) EXPECT_EQ(f.required, jet::SameName(f.name, esquema::kMarcaTrabajo)) << f.name;
}

// ---- Start-up failures ----------------------------------------------------------------------

std::string Contenido(const std::filesystem::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Module1Test, WithoutTheSystemFolderTheDatabaseIsNotOpened) {
  const std::string base = Contenido(family_.databaseFile());
  const auto hora = std::filesystem::last_write_time(family_.databaseFile());
  for (const std::string& ajustes : {std::string("[Options]\r\nSysPath=\r\nDBName=DC000.MDB\r\n"),
                                    std::string("[Options]\r\nSysPath=    \r\nDBName=DC000.MDB\r\n"),
                                    std::string("[Options]\r\nDBName=DC000.MDB\r\n"), std::string()}) {
    SCOPED_TRACE(ajustes);
    family_.WriteSettings(ajustes);
    host_.ExpectExact("Debe instalar primero el GVX ", "Mensaje", ui::vbInformation);
    EXPECT_NE(Ejecuta(), 0);
  }
  EXPECT_EQ(Contenido(family_.databaseFile()), base);
  EXPECT_EQ(std::filesystem::last_write_time(family_.databaseFile()), hora);
}

TEST_F(Module1Test, TheSystemFolderMayEndWithOneTwoOrNoSeparators) {
  for (const char* fin : {"//", "", "/"}) {
    SCOPED_TRACE(std::string("SysPath ending in \"") + fin + "\"");
    Configura(Sistema() + fin);
    ASSERT_EQ(Ejecuta(), 0);
    auto db = Abre();
    EXPECT_TRUE(db->TableExists("F909CASEF"));
    EXPECT_EQ(Cuenta(*db, "envio_t"), 30);
  }
}

TEST_F(Module1Test, ConnectionFailuresShowTheEngineErrorAndStop) {
  const std::string base = Contenido(family_.databaseFile());
  struct Caso {
    std::string sysPath, dbName, clave;
    int numero;
    std::string objeto;
  };
  // The file the message names shows how the folder and the name were joined.
  const std::string noExiste = Sistema() + "/NOEXISTE.MDB";
  const std::vector<Caso> casos = {
      {Sistema() + "/", "NOEXISTE.MDB", testutils::FamilyFixture::kPassword, jet::kFileNotFound, noExiste},
      {Sistema() + "//", "NOEXISTE.MDB", testutils::FamilyFixture::kPassword, jet::kFileNotFound, noExiste},
      {Sistema(), "NOEXISTE.MDB", testutils::FamilyFixture::kPassword, jet::kFileNotFound, noExiste},
      {Sistema() + "/", "DC000.MDB", "mala", jet::kBadAccount, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sysPath + " " + std::to_string(c.numero));
    Configura(c.sysPath, c.dbName, c.clave);
    host_.ExpectExact(jet::Description(c.numero, c.objeto) + "\n " + std::to_string(c.numero), "Error de Conección",
                      ui::vbOKOnly);
    EXPECT_NE(Ejecuta(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(family_.systemFolder() / "NOEXISTE.MDB"));
  EXPECT_EQ(Contenido(family_.databaseFile()), base);
}

// The account is checked while the run works: a refused one is the run's only message, even
// where a step of the run fails before the check ends, and the database is left as it was, in
// the mode it was in, with no note of a run. The same run with the account accepted ends in
// the write-ahead log.
TEST_F(Module1Test, ARefusedAccountIsTheOnlyMessageAndTheRunLeavesNothing) {
  std::filesystem::remove(Module1::RutaEnvio(Sistema() + "/"));  // the run's load of the list fails
  const std::filesystem::path base = family_.databaseFile();
  const std::string antes = Contenido(base);
  Configura(Sistema() + "/", "DC000.MDB", "mala");
  host_.ExpectExact(jet::Description(jet::kBadAccount, "") + "\n " + std::to_string(jet::kBadAccount),
                    "Error de Conección", ui::vbOKOnly);
  EXPECT_NE(Ejecuta(), 0);
  EXPECT_EQ(host_.shown().size(), 1u);
  EXPECT_EQ(Contenido(base), antes);
  for (const char* junto : {"-journal", "-wal", ".upd917"})
    EXPECT_FALSE(std::filesystem::exists(base.string() + junto)) << junto;

  Configura(Sistema() + "/");
  host_.Expect("No se pudo cargar la lista de tablas a enviar.");
  EXPECT_NE(Ejecuta(), 0);
  EXPECT_TRUE(Abre()->UsesWriteAheadLog());
  EXPECT_EQ(Cuenta(*Abre(), "F917BALCUEN"), 1369);
}

// Settings that cannot be read are not missing settings, and a system folder that is not one
// is not a missing workgroup file: each says what is wrong with which file, before the database
// is touched.
TEST_F(Module1Test, TheSettingsAndTheSystemFolderAreCheckedBeforeTheDatabase) {
  const std::string base = Contenido(family_.databaseFile());
  const auto archivo = family_.root() / "archivo";
  std::ofstream(archivo) << "x";
  const std::vector<std::pair<std::string, std::string>> casos = {
      {Sistema() + "/NOHAY/", "No existe la carpeta del sistema " + Sistema() + "/NOHAY/."},
      {archivo.string(), "La carpeta del sistema " + archivo.string() + " no es una carpeta."},
  };
  for (const auto& [sysPath, mensaje] : casos) {
    Configura(sysPath);
    host_.ExpectExact(mensaje, "Mensaje", ui::vbCritical);
    EXPECT_EQ(Ejecuta(), 1) << sysPath;
  }
  std::filesystem::remove(family_.settingsFile());
  std::filesystem::create_directory(family_.settingsFile());
  host_.ExpectExact("No se puede leer el archivo de configuración " + family_.settingsFile().string() +
                        ": no es un archivo de texto (es una carpeta, una tubería o un dispositivo).",
                    "Mensaje", ui::vbCritical);
  EXPECT_EQ(Ejecuta(), 1);
  EXPECT_TRUE(Contenido(family_.databaseFile()) == base) << "the database changed";
}

// SQLite would take an empty file for a new database and lay every table out in it.
TEST_F(Module1Test, AnEmptyFileIsNoDatabase) {
  const auto vacia = family_.systemFolder() / "VACIA.MDB";
  std::ofstream{vacia};
  Configura(Sistema() + "/", "VACIA.MDB");
  host_.ExpectExact(jet::Description(jet::kUnrecognizedFormat, vacia.string()) + "\n 3343", "Error de Conección",
                    ui::vbOKOnly);
  EXPECT_EQ(Ejecuta(), 1);
  EXPECT_EQ(std::filesystem::file_size(vacia), 0u);
}

// The run leaves the file in write-ahead logging, and the main program, opening and closing
// it, keeps it so.
TEST_F(Module1Test, TheRunLeavesTheDatabaseInWriteAheadLogAndTheProgramsKeepIt) {
  ASSERT_EQ(Ejecuta(), 0);
  const auto Modo = [this] {
    sqlite3* raw = nullptr;
    sqlite3_open(family_.databaseFile().c_str(), &raw);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &stmt, nullptr);
    std::string modo;
    if (sqlite3_step(stmt) == SQLITE_ROW) modo = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
    return modo;
  };
  EXPECT_EQ(Modo(), "wal");
  ModFuncionesGenerales::LeeIni();
  ASSERT_TRUE(ModFuncionesGenerales::AbreBaseDatos());
  goBaseDatos->Execute("DELETE FROM SPOOL");
  goBaseDatos.reset();
  EXPECT_EQ(Modo(), "wal");
  ASSERT_EQ(Ejecuta(), 0);
  EXPECT_EQ(Modo(), "wal");
}

// Another program that keeps the file open (here a connection that has read it) keeps the run's
// work in the write-ahead log when the run closes the file; the run folds it into the file
// first, so that the file copied alone, as a backup copies it, is the whole database.
class Module1Cierre : public Module1Test {
 protected:
  void SetUp() override {
    Abre()->UseWriteAheadLog();
    ASSERT_EQ(sqlite3_open(family_.databaseFile().c_str(), &otro_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otro_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void TearDown() override { sqlite3_close(otro_); }
  std::string Registro() const { return family_.databaseFile().string() + "-wal"; }

  sqlite3* otro_ = nullptr;
};

TEST_F(Module1Cierre, TheDatabaseFileAloneHoldsTheRunsWork) {
  ASSERT_EQ(Ejecuta(), 0);
  EXPECT_EQ(std::filesystem::file_size(Registro()), 0u);
  const auto copia = family_.root() / "copia" / "DC000.MDB";
  std::filesystem::create_directories(copia.parent_path());
  std::filesystem::copy_file(family_.databaseFile(), copia);
  auto db = jet::Database::Open(copia);
  EXPECT_EQ(db->Lookup("PRAGMA integrity_check").toText(), "ok");
  EXPECT_TRUE(db->TableExists("F909CASEF"));
  EXPECT_TRUE(testutils::Volcado(*db) == testutils::Volcado(*Abre())) << "the copy differs from the database";
}

// A reader that keeps an older state of the file past the wait: the log cannot be folded in.
// The user is told where the work is, the run fails, and nothing of the work is lost.
TEST_F(Module1Cierre, ALogThatCannotBeFoldedInIsReportedAndFailsTheRun) {
  Configura(Sistema() + "/", "DC000.MDB", testutils::FamilyFixture::kPassword, "LockWaitSeconds=0\r\n");
  ASSERT_EQ(sqlite3_exec(otro_, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string base = family_.databaseFile().string();
  host_.ExpectExact("Error Número : 3260\n" + jet::Description(jet::kRecordLocked) +
                        "\nLos últimos cambios siguen en el archivo " + base + "-wal: una copia de " + base +
                        " sin ese archivo no los tiene.",
                    "Error al Cerrar la Base de Datos", ui::vbCritical);
  EXPECT_EQ(Ejecuta(), 1);
  ASSERT_EQ(sqlite3_exec(otro_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(Abre()->TableExists("F909CASEF"));
}

// Where nothing can be written, every statement would fail the same way: the run stops at the
// first with one message that says so, and says it failed.
TEST_F(Module1Test, ADatabaseThatCannotBeWrittenStopsTheRunWithOneMessage) {
  struct Caso {
    const char* que;
    std::function<void(jet::Database&)> prepara;
    int numero;
  };
  const std::vector<Caso> casos = {
      {"read-only", [](jet::Database& db) { db.Execute("PRAGMA query_only = 1"); }, jet::kReadOnly},
      {"disk full",
       [](jet::Database& db) {
         db.Lookup("PRAGMA max_page_count = " + std::to_string(db.Lookup("PRAGMA page_count").toInt()));
       },
       jet::kDiskFull},
      {"damaged rows", [](jet::Database&) {}, jet::kDamagedDatabase},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    if (c.numero == jet::kDamagedDatabase) jet::test::DamageTable(family_.databaseFile(), "PARAM");
    auto db = Abre();
    c.prepara(*db);
    const std::size_t mostrados = host_.shown().size();
    host_.ExpectExact("Error Número : " + std::to_string(c.numero) + "\n" +
                          jet::Description(c.numero, family_.databaseFile().string()) +
                          "\nLa actualización se detuvo: no se puede escribir en la base de datos " +
                          family_.databaseFile().string() + ".",
                      "Error al Ejecutar Sentencia SQL", ui::vbCritical);
    EXPECT_FALSE(Module1::ActualizaBaseDatos(*db, Sistema()));
    EXPECT_EQ(host_.shown().size(), mostrados + 1);
  }
}

// Another program holding the write lock past the wait (here no wait at all): the run stops at
// the first statement with one message and ends with a failure code.
TEST_F(Module1Test, ALockHeldPastTheWaitStopsTheRunWithOneMessage) {
  Configura(Sistema() + "/", "DC000.MDB", testutils::FamilyFixture::kPassword, "LockWaitSeconds=0\r\n");
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open(family_.databaseFile().c_str(), &raw);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> otro(raw, sqlite3_close);
  ASSERT_EQ(rc, SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE; DELETE FROM ERROR;", nullptr, nullptr, nullptr), SQLITE_OK);
  host_.ExpectExact("Error Número : 3260\n" + jet::Description(jet::kRecordLocked) +
                        "\nLa actualización se detuvo: no se puede escribir en la base de datos " + Sistema() +
                        "/DC000.MDB.",
                    "Error al Ejecutar Sentencia SQL", ui::vbCritical);
  EXPECT_EQ(Ejecuta(), 1);
  ASSERT_EQ(sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  otro.reset();
  // Once the other program is done, a new run completes the set-up.
  ASSERT_EQ(Ejecuta(), 0);
  EXPECT_TRUE(Abre()->TableExists("F909CASEF"));
}

TEST_F(Module1Test, ADatabaseHeldExclusivelyIsReportedAsLocked) {
  Configura(Sistema() + "/", "DC000.MDB", testutils::FamilyFixture::kPassword, "LockWaitSeconds=0\r\n");
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open(family_.databaseFile().c_str(), &raw);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> otro(raw, sqlite3_close);
  ASSERT_EQ(rc, SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  host_.ExpectExact(" 3051- Base de datos esta bloqueda", "Error de Conección", ui::vbOKOnly);
  EXPECT_NE(Ejecuta(), 0);
  otro.reset();
  EXPECT_FALSE(Abre()->TableExists("F909CASEF"));
}


// ---- A damaged database ---------------------------------------------------------------------

// SQLite's own quick check of a closed file, through a connection of its own: its first line,
// or the error that kept it from running.
std::string ComprobacionRapida(const std::filesystem::path& archivo) {
  auto otro = jet::test::OpenOther(archivo);
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(otro.get(), "PRAGMA quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  std::string resultado = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                                           : std::string("error ") + sqlite3_errstr(rc);
  sqlite3_finalize(stmt);
  return resultado;
}

// Overwrites one page of a closed database file with noise, as a failing disk would.
void DanaPagina(const std::filesystem::path& archivo, long long pagina, long long tamano) {
  std::fstream f(archivo, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp((pagina - 1) * tamano);
  for (long long i = 0; i < tamano; ++i) f.put(static_cast<char>((i * 7 + 13) % 251));
  if (!f) throw std::runtime_error("cannot damage " + archivo.string());
}

// The first byte of a page's header: a b-tree page's kind (2, 5, 10 or 13), read from the file.
int ClaseDePagina(const std::filesystem::path& archivo, long long pagina, long long tamano) {
  std::ifstream f(archivo, std::ios::binary);
  f.seekg((pagina - 1) * tamano + (pagina == 1 ? 100 : 0));
  return f.get();
}

// A database damaged where the run itself reads nothing (the box rows of a declaration saved
// after the last run, at the file's end too), at its header, or cut short: the run says that
// the file is damaged and how to mend it, fails, and leaves the file and its log byte for byte
// as they were, with no note that would let a later run pass over it. Once a sound copy is back,
// the run completes.
TEST_F(Module1Test, ADamagedDatabaseIsReportedAndLeftAsItWas) {
  ASSERT_EQ(Ejecuta(), 0);
  const std::filesystem::path base = family_.databaseFile();
  const std::filesystem::path log = base.string() + "-wal", nota = base.string() + ".upd917";
  long long tamano = 0, paginas = 0, raizDet = 0;
  {
    auto db = Abre();
    jet::Transaction t(*db);
    for (int casilla = 100; casilla < 1000; ++casilla)
      Inserta(*db, "DET", {{"doc_id_d", "20100066603"}, {"casilla", std::to_string(casilla)}, {"i_valor", "1500"}});
    t.Commit();
    db->Checkpoint();
    tamano = db->Lookup("PRAGMA page_size").toInt();
    paginas = db->Lookup("PRAGMA page_count").toInt();
    raizDet = db->Lookup("SELECT rootpage FROM sqlite_master WHERE name = 'DET'").toInt();
    // Every page is one of a table or an index, which the check reads: none is free.
    ASSERT_EQ(db->Lookup("PRAGMA freelist_count").toInt(), 0);
  }
  ASSERT_FALSE(std::filesystem::exists(log));
  ASSERT_EQ(ComprobacionRapida(base), "ok");
  const std::string sana = Contenido(base);
  for (const long long p : {raizDet, paginas})
    EXPECT_TRUE(std::set<int>({2, 5, 10, 13}).contains(ClaseDePagina(base, p, tamano))) << "page " << p;

  const std::string remedio =
      "\nRestaure una copia de respaldo de la base de datos dañada y ejecute de nuevo la actualización; no se cambió "
      "nada.\n ";
  const std::string danada = jet::Description(jet::kDamagedDatabase, base.string()) + remedio + "3049";
  const std::string noReconocida = jet::Description(jet::kUnrecognizedFormat, base.string()) + remedio + "3343";
  // Another program that keeps the file open with its work in the log, not folded in (its
  // rows are of PARAM, none on the damaged page).
  jet::test::OtherConnection otro(nullptr, sqlite3_close);
  const auto ConTrabajoEnElLog = [&] {
    otro = jet::test::OpenOther(base);
    ASSERT_EQ(sqlite3_exec(otro.get(), "PRAGMA wal_autocheckpoint = 0; UPDATE PARAM SET Funcion = 'OTRA' WHERE Numero = '996'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_GT(std::filesystem::file_size(log), 0u);
    DanaPagina(base, raizDet, tamano);
  };
  struct Caso {
    const char* que;
    std::function<void()> dana;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"the box rows' first page", [&] { DanaPagina(base, raizDet, tamano); }, danada},
      {"the last page", [&] { DanaPagina(base, paginas, tamano); }, danada},
      {"the header", [&] { DanaPagina(base, 1, tamano); }, noReconocida},
      {"the last page cut off", [&] { std::filesystem::resize_file(base, static_cast<std::uintmax_t>((paginas - 1) * tamano)); },
       danada},
      {"the box rows' first page, another program's work in the log", ConTrabajoEnElLog, danada},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ASSERT_EQ(Ejecuta(), 0);  // the sound file, its note written
    ASSERT_TRUE(std::filesystem::exists(nota));
    c.dana();
    EXPECT_NE(ComprobacionRapida(base), "ok");
    const std::string antes = Contenido(base);
    const bool conLog = std::filesystem::exists(log);
    const std::string logAntes = conLog ? Contenido(log) : "";
    host_.ExpectExact(c.mensaje, "Error de Conección", ui::vbOKOnly);
    EXPECT_EQ(Ejecuta(), 1);
    EXPECT_TRUE(Contenido(base) == antes) << "the database changed";
    EXPECT_EQ(std::filesystem::exists(log), conLog);
    if (conLog) {
      EXPECT_TRUE(Contenido(log) == logAntes) << "the log changed";
    }
    EXPECT_FALSE(std::filesystem::exists(nota));
    otro.reset();
    std::filesystem::remove(log);
    std::filesystem::remove(base.string() + "-shm");
    std::ofstream(base, std::ios::binary | std::ios::trunc) << sana;
  }

  // A refused account is the one message, the damage unsaid.
  DanaPagina(base, raizDet, tamano);
  Configura(Sistema() + "/", "DC000.MDB", "mala");
  host_.ExpectExact(jet::Description(jet::kBadAccount, "") + "\n " + std::to_string(jet::kBadAccount),
                    "Error de Conección", ui::vbOKOnly);
  EXPECT_EQ(Ejecuta(), 1);
  EXPECT_TRUE(Contenido(base) != sana);
  std::ofstream(base, std::ios::binary | std::ios::trunc) << sana;
  Configura(Sistema() + "/");
  EXPECT_EQ(Ejecuta(), 0);
  EXPECT_TRUE(Contenido(base) == sana) << "a sound file the run found current changed";
}

}  // namespace
