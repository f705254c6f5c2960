// The working copies of the opening, on a database laid out by the set-up program: rows of two
// taxpayers, two years, two forms and two sent copies of the declaration, so that a copy that
// takes one row too many or too few shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "balance_comprobacion.h"
#include "copias_trabajo.h"
#include "esquema.h"
#include "family_fixture.h"
#include "formulario_prueba.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using declaracion::Control;
using declaracion::Fondo;
using esquema::ClaveDeclaracion;

// kRuc is the taxpayer most tests open; rows under kOtroRuc are mainly there to show that they are
// neither copied nor changed.
constexpr const char* kRuc = "20100066603";
constexpr const char* kOtroRuc = "20999999999";

using Fila = std::map<std::string, jet::Value>;

// A value of the field's type that tells row `n` apart.
jet::Value Valor(const jet::FieldDef& f, int n) {
  // The date uses n as the day of January, so n must stay within 1 to 31 for a table with a date
  // column. Text is cut to the field size: row 3 gives "v3", but in a one-character field each row
  // gives "v" and the column no longer tells rows apart.
  switch (f.type) {
    case jet::dbByte: return n;
    case jet::dbInteger:
    case jet::dbLong: return n * 10;
    case jet::dbDouble: return n + 0.25;
    case jet::dbDate: return vb::Date{2009, 1, n};
    default: return vb::Left("v" + std::to_string(n), static_cast<std::size_t>(f.size));
  }
}

// Every test works on its own database and form. Inserta lays out stored, history or working rows,
// Abre runs the opening on them, and Filas reads a table back for comparison. The form and the
// data controls live as long as the test, so a second Abre meets the selected chart, the box texts
// and the bindings the first one left.
class CopiasTrabajoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shared state is global to the process, gbReiAnexos among it, so it is reset before and
    // after each test to keep one from deciding the outcome of the next.
    ResetSharedState();
    db_ = family_.Open();
  }
  void TearDown() override { ResetSharedState(); }

  // Every column of `tabla` filled for row `n`, with this declaration key (and correlative in a
  // history table), then the given values; written and returned.
  Fila Inserta(const std::string& tabla, int n, const std::string& ruc = kRuc, const std::string& periodo = "2009",
               const std::string& formulario = "0917", const std::string& correl = "", const Fila& otros = {}) {
    // The table must be one the schema knows, since its field list decides the columns; a name
    // without a definition has nothing to fill.
    const jet::TableDef* def = esquema::BuscaTabla(tabla);
    Fila fila;
    for (const jet::FieldDef& f : def->fields) {
      const std::string nombre = vb::LCase(f.name);
      // The key columns take the arguments and the remaining columns a value made from n. correl
      // is filled wherever the table has that column, so a working row inserted without a
      // correlative gets "", the mark of a working declaration.
      fila[nombre] = nombre == "tip_doc_d"    ? jet::Value(6)
                     : nombre == "doc_id_d"   ? jet::Value(ruc)
                     : nombre == "periodo"    ? jet::Value(periodo)
                     : nombre == "formulario" ? jet::Value(formulario)
                     : nombre == "correl"     ? jet::Value(correl)
                                              : Valor(f, n);
    }
    // The given values go in last and win over everything above, key columns included. Names are
    // lower-cased to meet the keys already in the map; otherwise "Codigo" would become a second
    // entry and the INSERT would name the column twice.
    for (const auto& [k, v] : otros) fila[vb::LCase(k)] = v;
    std::string columnas, marcas;
    jet::Params valores;
    // Column names, marks and values are built in one pass over the same map, so the nth mark
    // belongs to the nth column. Binding the values lets a Null or a quote arrive unchanged.
    for (const auto& [k, v] : fila) {
      columnas += (columnas.empty() ? "" : ", ") + k;
      marcas += marcas.empty() ? "?" : ", ?";
      valores.push_back(v);
    }
    db_->Execute("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + marcas + ")", valores);
    return fila;
  }

  // The default order is the rowid, which shows the sequence in which rows were written; several
  // tests depend on it. Column names are lower-cased so that the result can be compared with what
  // Inserta returns.
  std::vector<Fila> Filas(const std::string& tabla, const std::string& orden = "rowid") {
    auto rs = db_->OpenSnapshot("SELECT * FROM " + tabla + " ORDER BY " + orden);
    std::vector<Fila> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      Fila f;
      for (std::size_t i = 0; i < rs.FieldCount(); ++i) f[vb::LCase(rs.Fields(i).Name())] = rs.Fields(i).Value();
      filas.push_back(std::move(f));
    }
    return filas;
  }

  long long Cuenta(const std::string& tabla) { return db_->Lookup("SELECT count(*) FROM " + tabla).toInt(); }

  // The key goes into the form first because CopiaTodas takes the declaration to open from there,
  // not as an argument.
  copias_trabajo::Resultado Abre(const ClaveDeclaracion& clave) {
    form_.f.clave = clave;
    return copias_trabajo::CopiaTodas(*db_, form_.f, datos_);
  }

  // Members are destroyed in reverse order: the data controls go before the database they read,
  // and the database before the family_ that opened it. Keep that order when adding a member.
  testutils::FamilyFixture family_{testutils::Estado::Actualizada};
  testutils::ScriptedModalHost host_;
  std::unique_ptr<jet::Database> db_;
  prueba::Formulario form_;
  declaracion::DatosFormulario datos_;
  const ClaveDeclaracion trabajo_ = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  const ClaveDeclaracion enviada_ = ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "002");
};

// The families the opening copies row by row (the trial balance is seeded instead).
std::vector<std::string> TablasCopiadas() {
  std::vector<std::string> t = copias_trabajo::TablasTrabajo();
  // This relies on the trial balance being the last name in TablasTrabajo. A family listed after
  // it would be dropped here instead, and the trial balance would be checked as a row-by-row copy.
  t.pop_back();
  return t;
}

// What a working row holds: the source row's columns of the working table, except these.
struct Diferencia {
  const char* tabla;
  const char* columna;
  // The working value from the source row's; none: checked by its own test.
  jet::Value (*valor)(const Fila& fuente);
};

jet::Value CodigoFijo(const Fila&) { return jet::Value("000000"); }
// The expected court is empty because the rows compared, 1 and 6, never get an ind_destruccion of
// 2 from Valor, the one value that keeps it.
jet::Value SinJuzgado(const Fila&) { return jet::Value(""); }
// The working column holds the box number as text, so the source value is turned into text before
// the two are compared.
jet::Value CasillaComoTexto(const Fila& f) { return jet::Value(f.at("casilla").toText()); }

// Any pair of table and column not listed here must hold the source value unchanged, so a new
// conversion in the copy needs an entry. A null function leaves the column out of the general
// comparison.
const Diferencia kDiferencias[] = {
    {"TMPF909CASEF", "cnumero", CodigoFijo},    {"TMPF909CASEF", "des_nom_razon", nullptr},
    {"TMPF909ALQUILER", "cnumero", CodigoFijo}, {"TMPF909GNDOMRRTA", "cnumero", CodigoFijo},
    {"TMPF909VEHIC", "cnumero", CodigoFijo},    {"TMPF909DESMEDROS", "id_juzg_paz", SinJuzgado},
    {"TMPF909RTAFTEEXT", "casilla", CasillaComoTexto},
};

// The loop goes over the columns of the working row, so a source column that the working table
// lacks is not looked for. A failed ASSERT leaves this helper but not the test that called it.
void EsperaCopia(const std::string& trabajo, const Fila& fuente, const Fila& copia) {
  for (const auto& [columna, valor] : copia) {
    if (columna == esquema::kMarcaTrabajo) continue;  // the declaration's mark, not the source's
    const Diferencia* d = nullptr;
    for (const Diferencia& x : kDiferencias)
      if (trabajo == x.tabla && columna == x.columna) d = &x;
    // This skip comes before the lookup below because a composed column need not exist in the
    // source row at all.
    if (d && !d->valor) continue;
    ASSERT_TRUE(fuente.contains(columna)) << trabajo << "." << columna;
    EXPECT_EQ(valor, d ? d->valor(fuente) : fuente.at(columna)) << trabajo << "." << columna;
  }
}

TEST_F(CopiasTrabajoTest, EveryFamilyGetsExactlyTheRowsOfTheDeclarationOrOfTheSentCopy) {
  std::map<std::string, Fila> almacenadas, enviadas;
  for (const std::string& trabajo : TablasCopiadas()) {
    const esquema::Familia& f = *esquema::BuscaFamilia(trabajo);
    // Row 1 is the one the working declaration must bring. Rows 2, 3 and 4 each miss it by a
    // single part of the key: the taxpayer, the year, the form. A copy that forgot one condition
    // would bring exactly one of them.
    almacenadas[trabajo] = Inserta(f.almacenada, 1);
    Inserta(f.almacenada, 2, kOtroRuc);
    Inserta(f.almacenada, 3, kRuc, "2008");
    Inserta(f.almacenada, 4, kRuc, "2009", "0915");
    // In the history tables row 6 is the wanted one. Row 5 differs from it in the correlative and
    // row 7 in the taxpayer.
    Inserta(f.historia, 5, kRuc, "2009", "0917", "001");
    enviadas[trabajo] = Inserta(f.historia, 6, kRuc, "2009", "0917", "002");
    Inserta(f.historia, 7, kOtroRuc, "2009", "0917", "002");
    Inserta(trabajo, 8, kOtroRuc);  // another declaration, open in another program
  }
  // Row 8 is read back from the tables rather than kept from Inserta, so that it is later compared
  // with values in the form the database returns.
  std::map<std::string, std::vector<Fila>> deOtra;
  for (const std::string& trabajo : TablasCopiadas()) deOtra[trabajo] = Filas(trabajo);

  // Each working table holds one row of the declaration opened: its source row under the
  // declaration's mark ("" for the working declaration, the correlative for the sent copy); the
  // other declaration's row stays as it was.
  // A sent copy opened after the working declaration leaves the working declaration's rows as
  // they were: each has its own.
  std::map<std::string, Fila> abiertas;
  // The source map is taken by non-const reference because operator[] needs it. An ASSERT that
  // fails inside the lambda ends that call only, and the second opening would still run.
  const auto comprueba = [&](const ClaveDeclaracion& clave, std::map<std::string, Fila>& fuentes) {
    ASSERT_TRUE(Abre(clave).Correcto());
    const std::string marca(esquema::kMarcaTrabajo);
    for (const std::string& trabajo : TablasCopiadas()) {
      SCOPED_TRACE(trabajo);
      auto filas = Filas(trabajo);
      ASSERT_FALSE(filas.empty());
      // Row 8 was inserted before any opening, so it has the lowest rowid and comes first; the
      // declaration's own rows start at index 1.
      EXPECT_EQ(filas[0], deOtra[trabajo].at(0));
      std::vector<Fila> suyas, otras;
      for (std::size_t i = 1; i < filas.size(); ++i) {
        // Rows are sorted by mark. After the second opening a table holds row 8, row 1 under ""
        // and row 6 under "002": row 6 goes to suyas and row 1 to otras.
        ASSERT_TRUE(filas[i].contains(marca));
        (filas[i].at(marca) == jet::Value(clave.MarcaTrabajo()) ? suyas : otras).push_back(filas[i]);
      }
      ASSERT_EQ(suyas.size(), 1u);
      EsperaCopia(trabajo, fuentes[trabajo], suyas[0]);
      // The first opening must leave no row beyond its own. The sent copy must find precisely the
      // row that the first opening left, which is why abiertas is filled by the working
      // declaration alone.
      EXPECT_EQ(otras, clave.Historica() ? std::vector<Fila>{abiertas[trabajo]} : std::vector<Fila>{});
      if (!clave.Historica()) abiertas[trabajo] = suyas[0];
    }
  };
  // The order of these two calls matters: the sent copy is compared with the rows remembered from
  // the working declaration.
  comprueba(trabajo_, almacenadas);
  comprueba(enviada_, enviadas);
}

TEST_F(CopiasTrabajoTest, OpeningTwiceOrAnotherDeclarationInBetweenLeavesTheSameTables) {
  for (const std::string& trabajo : TablasCopiadas()) {
    const esquema::Familia& f = *esquema::BuscaFamilia(trabajo);
    Inserta(f.almacenada, 1);
    Inserta(f.almacenada, 2, kOtroRuc);
  }
  // Without a selected chart the trial balance would stay empty and its table would add nothing to
  // the comparison. The stored account 101 makes it hold an amount too.
  form_.m.SeleccionaOpcion(Control::OptPlan, 1);
  Inserta("F917BALANCE", 1, kRuc, "2009", "0917", "", {{"codigo", "101"}});
  // The declaration's working rows.
  const auto foto = [this] {
    std::map<std::string, std::vector<Fila>> todo;
    for (const std::string& t : copias_trabajo::TablasTrabajo()) {
      todo[t] = Filas(t);
      // Rows of another taxpayer are removed from the picture, since opening kOtroRuc below does
      // add its own. A table without a doc_id_d column would be kept whole.
      std::erase_if(todo[t], [](const Fila& f) { return f.contains("doc_id_d") && f.at("doc_id_d") != jet::Value(kRuc); });
    }
    return todo;
  };
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  const auto primera = foto();
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(foto(), primera);
  // Another declaration opened in between leaves them as they were.
  ASSERT_TRUE(Abre(ClaveDeclaracion::Trabajo(kOtroRuc, "2009", "0917")).Correcto());
  // The third opening's rows for kOtroRuc share the tables with these, so equality here shows that
  // clearing before a copy is limited to the declaration being opened.
  EXPECT_EQ(foto(), primera);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(foto(), primera);
}

// A reopening leaves alone a working table that holds the copy already, value for value and in
// its order (its rows keep their rowids), and copies again one whose rows differ in any way: a
// text changed only in case, a number stored as a text, a row gone, a row more, the same rows
// in another order, a stored row another program changed.
TEST_F(CopiasTrabajoTest, AReopeningLeavesTheCopyThatIsThereAloneAndCopiesAnyWorkingTableThatDiffers) {
  for (const std::string& trabajo : TablasCopiadas()) {
    const esquema::Familia& f = *esquema::BuscaFamilia(trabajo);
    // Two rows for the declaration, not one, because the cases below need an order that can be
    // reversed and a last row that can be deleted while another stays.
    Inserta(f.almacenada, 1);
    Inserta(f.almacenada, 2);
    Inserta(f.almacenada, 3, kOtroRuc);
  }
  // The inner query sorts and the outer joins, giving one text such as "1,2" per table, which is
  // enough to compare the rowids before and after.
  const auto rowids = [this](const std::string& t) {
    return db_->Lookup("SELECT group_concat(r) FROM (SELECT rowid AS r FROM " + t + " ORDER BY rowid)").toText();
  };
  const auto todas = [this] {
    std::map<std::string, std::vector<Fila>> m;
    for (const std::string& t : TablasCopiadas()) m[t] = Filas(t);
    return m;
  };
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // This is the state each case below must return to. Every case therefore starts from an intact
  // copy, whatever the one before it changed.
  const auto copia = todas();
  std::map<std::string, std::string> antes;
  for (const std::string& t : TablasCopiadas()) antes[t] = rowids(t);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(todas(), copia);
  for (const std::string& t : TablasCopiadas()) EXPECT_EQ(rowids(t), antes[t]) << t << " was written again";

  const std::string donde = " WHERE doc_id_d = '" + std::string(kRuc) + "'";
  // The statements are captured by value because they run later, when the loop reaches the case
  // and the argument of this call is gone.
  const auto ejecuta = [this](std::vector<std::string> sentencias) {
    return [this, sentencias] {
      for (const std::string& sql : sentencias) db_->Execute(sql);
    };
  };
  const struct {
    const char* que;
    std::function<void()> cambia;
  } casos[] = {
      {"a text changed only in case", ejecuta({"UPDATE TMPF909ALQUILER SET des_nom_razon = upper(des_nom_razon)" + donde})},
      {"a Null for a text", ejecuta({"UPDATE TMPF909SOCIOS SET cod_pais = NULL" + donde})},
      {"a row gone", ejecuta({"DELETE FROM TMPF913MINERIA WHERE rowid = (SELECT max(rowid) FROM TMPF913MINERIA" + donde + ")"})},
      {"a row more", [this] { Inserta("TMPF909REGALIAS", 9); }},
      {"the same rows in another order",
       ejecuta({"CREATE TEMP TABLE vuelta AS SELECT * FROM TMPF909VEHIC" + donde + " ORDER BY rowid DESC",
                "DELETE FROM TMPF909VEHIC" + donde, "INSERT INTO TMPF909VEHIC SELECT * FROM vuelta", "DROP TABLE vuelta"})},
      {"every row gone at once", ejecuta({"DELETE FROM TMPF909DETVAR"})},
      {"a row changed through an updatable recordset",
       [this] {
         // This change goes through the recordset's own Edit and Update instead of an SQL
         // statement, so a reopening has to notice writes by that route as well.
         jet::Recordset rs = db_->OpenDynaset("TMPF915OPERFIN", "doc_id_d = ?", {std::string(kRuc)});
         rs.Edit();
         rs.Fields("des_nom_razon").SetValue(jet::Value("otro"));
         rs.Update();
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    c.cambia();
    // Guards the case itself: a change that touched no row would leave the tables equal to the
    // copy, and the check after the reopening would pass without proving anything.
    ASSERT_NE(todas(), copia);
    ASSERT_TRUE(Abre(trabajo_).Correcto());
    EXPECT_EQ(todas(), copia);
  }

  // Once a reopening found them equal, the next with nothing changed reads neither side again.
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // The last case made the opening copy again, so the unlogged opening above is the one that
  // compares and finds both sides equal. Only the opening after it, with nothing changed in
  // between, is expected to skip the reading, and that is the one logged.
  std::vector<jet::LoggedStatement> log;
  db_->LogStatements(&log);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // The database was given the address of a local vector, so logging is turned off once the
  // opening is over and before the vector goes away.
  db_->LogStatements(nullptr);
  // The reads that compare a working table with its source are recognised by these words in their
  // SQL. If that wording changes, this search must change with it, or it would find nothing and
  // pass.
  for (const jet::LoggedStatement& st : log) EXPECT_EQ(st.sql.find(" NOT INDEXED "), std::string::npos) << st.sql;

  // Another program changes a stored row between two openings, then this one another.
  family_.Open()->Execute("UPDATE F909DETVAR SET monto = 7" + donde + " AND nro_ruc = 'v1'");
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // The expected tables are built by hand from the first copy. The nro_ruc condition picks row 1
  // and leaves row 2, which holds "v2", and the amount is compared as the text "7", not as a
  // number.
  auto cambiada = copia;
  for (Fila& f : cambiada["TMPF909DETVAR"])
    if (f.at("doc_id_d") == jet::Value(kRuc) && f.at("nro_ruc") == jet::Value("v1")) f["monto"] = jet::Value("7");
  EXPECT_EQ(todas(), cambiada);
  db_->Execute("UPDATE F909SOCIOS SET cod_pais = 'ZZ'" + donde);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // All the rows of this table belong to kRuc, so all of them change. The earlier change to DETVAR
  // stays in cambiada, so the last comparison also shows that it was not lost.
  for (Fila& f : cambiada["TMPF909SOCIOS"]) f["cod_pais"] = jet::Value("ZZ");
  EXPECT_EQ(todas(), cambiada);
}

// The same for the trial balance, seeded from the chart with the stored amounts over it: the
// working column the seeding leaves Null counts too.
TEST_F(CopiasTrabajoTest, AReopeningLeavesTheSeededTrialBalanceAloneUnlessItsRowsDiffer) {
  form_.m.SeleccionaOpcion(Control::OptPlan, 1);
  // One stored account over a whole chart: the opening has to compare the seeded rows as well as
  // the one that carries amounts.
  Inserta("F917BALANCE", 1, kRuc, "2009", "0917", "", {{"codigo", "101"}});
  const auto rowids = [this] {
    return db_->Lookup("SELECT group_concat(r) FROM (SELECT rowid AS r FROM TMPF917BALANCE ORDER BY rowid)").toText();
  };
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  const auto sembrada = Filas("TMPF917BALANCE");
  // More rows than the single stored one, which means that the chart was seeded and that the first
  // and last rows used below are different rows.
  ASSERT_GT(sembrada.size(), 1u);
  const std::string antes = rowids();
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(rowids(), antes) << "seeded again";
  EXPECT_EQ(Filas("TMPF917BALANCE"), sembrada);
  // The three changes touch different things: an amount that came from a stored row, the indica
  // column that seeding leaves Null, and the presence of a row. A comparison limited to the
  // amounts would miss the second.
  for (const char* cambio : {"UPDATE TMPF917BALANCE SET saldos_ini_d = '7' WHERE codigo = '101'",
                             "UPDATE TMPF917BALANCE SET indica = 'X' WHERE rowid = (SELECT max(rowid) FROM TMPF917BALANCE)",
                             "DELETE FROM TMPF917BALANCE WHERE rowid = (SELECT min(rowid) FROM TMPF917BALANCE)"}) {
    SCOPED_TRACE(cambio);
    db_->Execute(cambio);
    ASSERT_NE(Filas("TMPF917BALANCE"), sembrada);
    ASSERT_TRUE(Abre(trabajo_).Correcto());
    EXPECT_EQ(Filas("TMPF917BALANCE"), sembrada);
  }
  // Now the stored side changes, through a second connection, and the working table must follow
  // it: the seeded copy is no longer right although nobody touched it.
  family_.Open()->Execute("UPDATE F917BALANCE SET saldos_ini_d = '9' WHERE codigo = '101'");
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_NE(Filas("TMPF917BALANCE"), sembrada);
  EXPECT_EQ(db_->Lookup("SELECT saldos_ini_d FROM TMPF917BALANCE WHERE codigo = '101'").toText(), "9");
}

TEST_F(CopiasTrabajoTest, RowsComeInTheOrderOfTheTableKeyAndNullsStayNull) {
  // The rows are stored as 30, 10, 20 and must come out as 10, 20, 30. A copy that kept the order
  // of insertion would fail at the first row.
  Inserta("F909ALQUILER", 3, kRuc, "2009", "0917", "", {{"nro_doc", "30"}, {"mto_alquiler", jet::Null{}}});
  Inserta("F909ALQUILER", 1, kRuc, "2009", "0917", "", {{"nro_doc", "10"}, {"mto_alquiler", "500"}});
  Inserta("F909ALQUILER", 2, kRuc, "2009", "0917", "", {{"nro_doc", "20"}, {"des_nom_razon", jet::Null{}}});
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  const auto filas = Filas("TMPF909ALQUILER");
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[0].at("nro_doc"), jet::Value("10"));
  EXPECT_EQ(filas[1].at("nro_doc"), jet::Value("20"));
  EXPECT_TRUE(filas[1].at("des_nom_razon").isNull());
  EXPECT_EQ(filas[2].at("nro_doc"), jet::Value("30"));
  EXPECT_TRUE(filas[2].at("mto_alquiler").isNull());
  EXPECT_EQ(datos_.dtaAlquileres.RecordCount(), 3);
  // The data control must show the same order as the table: its first row is document 10, although
  // that one was stored second.
  EXPECT_EQ(datos_.dtaAlquileres.Modelo()->value(0, datos_.dtaAlquileres.Modelo()->column("nro_doc")).toText(), "10");
}

TEST_F(CopiasTrabajoTest, TheCounterpartyNameIsTheBusinessNameOrTheJoinedPersonNamesCutTo60) {
  struct Caso {
    jet::Value tipoDes;
    jet::Value paterno, materno, nombres, razon;
    jet::Value esperado;
  };
  const std::string veinte(20, 'x');
  // Type "0" takes the business name as it is, and a Null stays Null. Other types, Null included,
  // join "paterno materno, nombres" with Nulls as empty text, so the separators remain: three
  // empty parts give " , ". In the last case 20 + 1 + 20 + 2 characters leave 17 of the 60, which
  // keeps the y's and drops the three z's.
  const Caso casos[] = {
      {"0", "PEREZ", "LOPEZ", "ANA", "EMPRESA SAC", "EMPRESA SAC"},
      {"0", jet::Null{}, jet::Null{}, jet::Null{}, jet::Null{}, jet::Null{}},
      {"1", "PEREZ", "LOPEZ", "ANA MARIA", "EMPRESA SAC", "PEREZ LOPEZ, ANA MARIA"},
      {"1", "", jet::Null{}, "", "X", " , "},
      {jet::Null{}, "PEREZ", jet::Null{}, "ANA", jet::Null{}, "PEREZ , ANA"},
      {"1", veinte, veinte, "yyyyyyyyyyyyyyyyyzzz", jet::Null{}, veinte + " " + veinte + ", yyyyyyyyyyyyyyyyy"},
  };
  int n = 1;
  for (const Caso& c : casos) {
    const int fila = n++;
    // The document number is the position of the case, which ties each resulting row back to the
    // case that produced it.
    Inserta("F909CASEF", fila, kRuc, "2009", "0917", "",
            {{"nro_doc", std::to_string(fila)}, {"tipo_des", c.tipoDes}, {"des_apellido_p", c.paterno},
             {"des_apellido_m", c.materno}, {"des_nombres", c.nombres}, {"des_razon", c.razon}});
  }
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // Sorting by number keeps the rows in line with casos by index. As text, a tenth case would sort
  // before the second.
  const auto filas = Filas("TMPF909CASEF", "CAST(nro_doc AS INTEGER)");
  ASSERT_EQ(filas.size(), std::size(casos));
  for (std::size_t i = 0; i < filas.size(); ++i) EXPECT_EQ(filas[i].at("des_nom_razon"), casos[i].esperado) << i;
}

TEST_F(CopiasTrabajoTest, ACourtIsKeptOnlyForADestructionBeforeAJusticeOfThePeace) {
  // Of the three values, 2 alone keeps its court. For 1 and 0 the working column becomes an empty
  // text, not Null, and the stored text is ignored.
  Inserta("F909DESMEDROS", 1, kRuc, "2009", "0917", "", {{"ind_destruccion", 2}, {"id_juzg_paz", "JUZGADO 5"}});
  Inserta("F909DESMEDROS", 2, kRuc, "2009", "0917", "", {{"ind_destruccion", 1}, {"id_juzg_paz", "JUZGADO 6"}});
  Inserta("F909DESMEDROS", 3, kRuc, "2009", "0917", "", {{"ind_destruccion", 0}, {"id_juzg_paz", "J7"}});
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // num_corr_desm is filled from the row number, so this order is the order of insertion and the
  // indexes below match rows 1, 2 and 3.
  const auto filas = Filas("TMPF909DESMEDROS", "num_corr_desm");
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[0].at("id_juzg_paz"), jet::Value("JUZGADO 5"));
  EXPECT_EQ(filas[1].at("id_juzg_paz"), jet::Value(""));
  EXPECT_EQ(filas[2].at("id_juzg_paz"), jet::Value(""));
  // Unlike the tables listed in kDiferencias with a fixed code, this one carries the source row's
  // own cnumero across.
  EXPECT_EQ(filas[0].at("cnumero"), jet::Value("v1")) << "the stored row control code stays";
}

TEST_F(CopiasTrabajoTest, TheMonthlyRowsOfTheFirstCopyFollowTheFormsTaxpayerNumber) {
  Inserta("ACTA", 1);
  Inserta("ACTA", 2, kOtroRuc);
  Inserta("HACTA", 3, kRuc, "2009", "0917", "001");
  // A leftover working row of the same declaration. It has the same key and the mark "", so the
  // copy must replace it: finding one row with "v1" below shows that "v9" is gone.
  Inserta("TMPACTA", 9);

  // CopiaActa is called directly, without the form, so the key passed here is the sole source of
  // the taxpayer, the year and the correlative.
  ASSERT_TRUE(copias_trabajo::CopiaActa(*db_, trabajo_).Correcto());
  auto filas = Filas("TMPACTA");
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].at("saluti"), jet::Value("v1"));

  // The sent copy's rows go under its mark; the working declaration's stay.
  ASSERT_TRUE(copias_trabajo::CopiaActa(*db_, ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001")).Correcto());
  filas = Filas("TMPACTA");
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].at("saluti"), jet::Value("v1"));
  EXPECT_EQ(filas[1].at("saluti"), jet::Value("v3"));
  EXPECT_EQ(filas[1].at("correl"), jet::Value("001"));

  // A new declaration has no taxpayer yet: nothing is copied, and the rows of the declarations
  // of kRuc (which another program may have open) stay.
  ASSERT_TRUE(copias_trabajo::CopiaActa(*db_, ClaveDeclaracion::Trabajo("", "2009", "0917")).Correcto());
  // The whole table is compared with the rows read before the call, so a clearing that ignored the
  // empty taxpayer number would show at once.
  EXPECT_EQ(Filas("TMPACTA"), filas);
}

TEST_F(CopiasTrabajoTest, AFailingCopyChangesNoTableNoBoxAndNoDataControlAndSaysWhy) {
  Inserta("F909ALQUILER", 1);
  // The 100 of this row becomes the mining total on the form, a value that the failing opening
  // must not replace.
  Inserta("F913MINERIA", 1, kRuc, "2009", "0917", "", {{"mto_sld_fa_fis", "100"}});
  form_.m.SeleccionaOpcion(Control::OptPlan, 1);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // These values come from a successful opening, so the checks at the end compare with real
  // contents and not with an empty form.
  const long alquileres = datos_.dtaAlquileres.RecordCount();
  const std::string caja240 = form_.m.Texto(240);

  Inserta("F909ALQUILER", 2);  // a second rental, and a stored mining total that changed
  db_->Execute("UPDATE F913MINERIA SET mto_sld_fa_fis = '999'");
  db_->DropTable("TMPF909VEHIC");  // copied after the rentals and the mining rows
  // Taken when two rentals are stored but one is in the working table. If the rental copy outlived
  // the failure, the table would hold two rows.
  const auto antes = Filas("TMPF909ALQUILER");

  // The failure comes back as a result with a number and a description, not as an exception, so a
  // caller has to check Correcto before using the form.
  const copias_trabajo::Resultado r = Abre(trabajo_);
  EXPECT_FALSE(r.Correcto());
  EXPECT_EQ(r.numeroError, 3078);
  EXPECT_NE(r.descripcion.find("TMPF909VEHIC"), std::string::npos) << r.descripcion;
  EXPECT_EQ(Filas("TMPF909ALQUILER"), antes);
  // The trial balance of the first opening is still complete, so the failed one did not leave it
  // emptied.
  EXPECT_EQ(Cuenta("TMPF917BALANCE"), 312);
  // Still 100 and not 999: the total is not written to the form when a later copy fails, even
  // though the mining rows come before the missing table.
  EXPECT_EQ(form_.m.TextoControl(Control::txtSaldoFavorFisco), "100");
  EXPECT_EQ(form_.m.Texto(240), caja240);
  EXPECT_EQ(datos_.dtaAlquileres.RecordCount(), alquileres);
  // No transaction may stay open after the failure; otherwise later writes would be held inside it
  // and could be lost with it.
  EXPECT_EQ(db_->TransactionDepth(), 0);
}

// A copy whose source column's checks are looser than the working column's is checked as
// before: a monthly row stored with a zero-length amount, which TMPACTA refuses, fails the copy.
// The copies whose values pass the working checks already run without them, and every
// statement after the copies is checked again.
TEST_F(CopiasTrabajoTest, CopiesThatCouldBreakAWorkingCheckAreCheckedAndTheChecksComeBackAfterTheCopies) {
  // The table name is cut out of the SQL: "INSERT INTO " is 12 characters long, so for TMPACTA the
  // next space is at 19 and 19 - 12 gives its 7 letters. The copies must keep that spelling and
  // spacing for the names to be found.
  std::map<std::string, bool> comprobadas;
  for (const copias_trabajo::Sentencia& s : copias_trabajo::SentenciasCopia(trabajo_))
    if (s.sql.starts_with("INSERT")) comprobadas[s.sql.substr(12, s.sql.find(' ', 12) - 12)] = s.comprobada;
  // at() throws for a table that has no INSERT among the statements, so a missing copy fails the
  // test instead of counting as false.
  EXPECT_FALSE(comprobadas.at("TMPACTA")) << "TMPACTA refuses the zero-length amounts ACTA takes";
  EXPECT_FALSE(comprobadas.at("TMPF909CASEF")) << "the composed name is an expression";
  EXPECT_TRUE(comprobadas.at("TMPF909ALQUILER")) << "its fixed control code passes";
  EXPECT_TRUE(comprobadas.at("TMPF909SOCIOS"));

  // This opening has to succeed first: it runs copies without the working checks, and the next
  // statement shows that they are in force again afterwards.
  Inserta("F909SOCIOS", 1);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(Cuenta("TMPF909SOCIOS"), 1);
  // The working tables check what is written into them again.
  EXPECT_THROW(db_->Execute("UPDATE TMPF909SOCIOS SET des_nom_razon = ?", {std::string(500, 'x')}), jet::Error);

  // The row is written by hand so that saluti is a zero-length text. ACTA accepts it, which means
  // that the failure below comes from the copy into TMPACTA.
  db_->Execute("INSERT INTO ACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, PER_PAG, TIPO_ASIST, saluti) "
               "VALUES (6, ?, '2009', '0917', '200901', '4', '')",
               {std::string(kRuc)});
  const copias_trabajo::Resultado r = Abre(trabajo_);
  EXPECT_FALSE(r.Correcto());
  // In SQLite this setting belongs to the connection and outlasts a statement. It must be back at
  // 0 after a failed opening too, or db_ would go on accepting values that break a check.
  EXPECT_EQ(db_->Lookup("PRAGMA ignore_check_constraints").toInt(), 0);
}

// ---- Mining and hydrocarbon totals, REI and box 142 ----

TEST_F(CopiasTrabajoTest, MiningAndHydrocarbonTotalsReadTheLeadingNumberOfEachAmount) {
  // An amount counts up to the first character that is not part of a number. "1,000" is 1, so the
  // first total is 1234567 + 1 = 1,234,568; "12abc" is 12 and Null adds nothing. The third is
  // 1000000 + 234567.5.
  Inserta("F913MINERIA", 1, kRuc, "2009", "0917", "",
          {{"nro_concesion", "C1"}, {"mto_sld_fa_fis", "1234567"}, {"mto_sld_fa_con", "12abc"},
           {"mto_sld_itan_na", "1000000"}});
  Inserta("F913MINERIA", 2, kRuc, "2009", "0917", "",
          {{"nro_concesion", "C2"}, {"mto_sld_fa_fis", "1,000"}, {"mto_sld_fa_con", jet::Null{}},
           {"mto_sld_itan_na", "234567.5"}});
  // Another taxpayer's amount: if it were added, the first total would end in 573 instead of 568.
  Inserta("F913MINERIA", 3, kOtroRuc, "2009", "0917", "", {{"mto_sld_fa_fis", "5"}});
  Inserta("F913HIDROCAR", 1, kRuc, "2009", "0917", "", {{"nro_lote", "L1"}, {"mto_imp_renta", "2500000"}});
  Inserta("F913HIDROCAR", 2, kRuc, "2009", "0917", "", {{"nro_lote", "L2"}, {"mto_imp_renta", ""}});
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(form_.m.TextoControl(Control::txtSaldoFavorFisco), "1,234,568");
  EXPECT_EQ(form_.m.TextoControl(Control::txtSaldoFavorContrib), "12");
  // This total is shown without thousands separators and keeps its decimals, unlike the other
  // large ones here.
  EXPECT_EQ(form_.m.TextoControl(Control::txtTotalSaldoItanNoAplicado), "1234567.5");
  EXPECT_EQ(form_.m.TextoControl(Control::txtTotalHidrocar), "2,500,000");

  // No rows must give "0" in all four. The form still shows the totals of the opening before, so
  // leaving the controls alone would keep another year's figures.
  ASSERT_TRUE(Abre(ClaveDeclaracion::Trabajo(kRuc, "2008", "0917")).Correcto());  // no rows
  for (Control c : {Control::txtSaldoFavorFisco, Control::txtSaldoFavorContrib, Control::txtTotalSaldoItanNoAplicado,
                    Control::txtTotalHidrocar})
    EXPECT_EQ(form_.m.TextoControl(c), "0");
}

// One case: the REI amounts of a mining row and of a hydrocarbon row, the expected flag, and how
// box 142 must look afterwards.
struct CasoRei {
  jet::Value minPositivo, minNegativo, hidPositivo, hidNegativo;
  bool rei;
  // Box 142 after the opening: text, enabled, locked, background.
  const char* texto;
  bool enabled, locked;
  Fondo fondo;
};

// Adds the case parameter to the common fixture, so each case runs with a database, form and
// shared state of its own.
class CopiasTrabajoRei : public CopiasTrabajoTest, public ::testing::WithParamInterface<CasoRei> {};

TEST_P(CopiasTrabajoRei, Box142FollowsWhichAnnexesCarryRei) {
  const CasoRei& c = GetParam();
  Inserta("F913MINERIA", 1, kRuc, "2009", "0917", "",
          {{"mto_rei_positi", c.minPositivo}, {"mto_rei_negati", c.minNegativo}});
  Inserta("F913HIDROCAR", 1, kRuc, "2009", "0917", "",
          {{"mto_rei_positi", c.hidPositivo}, {"mto_rei_negati", c.hidNegativo}});
  // This taxpayer does have hydrocarbon REI. Were it counted, the cases expecting a false flag or
  // an untouched box would fail.
  Inserta("F913HIDROCAR", 2, kOtroRuc, "2009", "0917", "", {{"mto_rei_positi", "5"}});  // another taxpayer's
  // As the stored boxes left it: a value, the box as laid out (locked, button face).
  form_.Carga({{142, "700"}});
  form_.m.SetLocked(142, true);
  form_.m.SetFondo(142, Fondo::Boton);
  // The global starts as the opposite of what is expected, so the opening has to write it in
  // either direction and a leftover value cannot pass.
  gbReiAnexos = !c.rei;

  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // The flag is kept both in the form and in the global, and the two must agree after the opening.
  EXPECT_EQ(form_.f.reiAnexos, c.rei);
  EXPECT_EQ(gbReiAnexos, c.rei);
  const declaracion::Caja& caja = form_.m.TxtValor(142);
  EXPECT_EQ(caja.texto, c.texto);
  EXPECT_EQ(caja.enabled, c.enabled);
  EXPECT_EQ(caja.locked, c.locked);
  EXPECT_EQ(caja.fondo, c.fondo);
}

// Any text that is not empty counts as REI, even "0": in the first case it sets the flag through
// the mining row, and in the third the "0" of the hydrocarbon row opens the box. Mining alone sets
// the flag but leaves the box as it was.
INSTANTIATE_TEST_SUITE_P(
    Casos, CopiasTrabajoRei,
    ::testing::Values(
        // REI in mining rows only: the box as the stored boxes left it.
        CasoRei{"0", jet::Null{}, jet::Null{}, jet::Null{}, true, "700", true, true, Fondo::Boton},
        // REI in a hydrocarbon row: open.
        CasoRei{jet::Null{}, "", jet::Null{}, "15", true, "700", true, false, Fondo::Blanco},
        CasoRei{"", "3", "0", jet::Null{}, true, "700", true, false, Fondo::Blanco},
        // No REI (Null never counts, nor an empty text): emptied and disabled, not locked.
        CasoRei{jet::Null{}, "", "", jet::Null{}, false, "", false, false, Fondo::Boton},
        CasoRei{"", "", jet::Null{}, jet::Null{}, false, "", false, false, Fondo::Boton}));

TEST_F(CopiasTrabajoTest, ASentCopyKeepsBox142AsSent) {
  // The mining texts are empty and the hydrocarbon row has "1". In a working declaration this
  // would open box 142; here the flag is set and the box must stay locked and disabled.
  Inserta("HF913MINERIA", 1, kRuc, "2009", "0917", "002", {{"mto_rei_positi", ""}, {"mto_rei_negati", ""}});
  Inserta("HF913HIDROCAR", 1, kRuc, "2009", "0917", "002", {{"mto_rei_positi", "1"}});
  form_.Carga({{142, "700"}});
  form_.m.SetLocked(142, true);
  form_.m.SetEnabled(142, false);
  ASSERT_TRUE(Abre(enviada_).Correcto());
  EXPECT_TRUE(gbReiAnexos);
  EXPECT_EQ(form_.m.TxtValor(142).texto, "700");
  EXPECT_TRUE(form_.m.TxtValor(142).locked);
  EXPECT_FALSE(form_.m.TxtValor(142).enabled);

  // With the hydrocarbon row gone the flag turns false. A working declaration would have its box
  // emptied at this point, but the sent one keeps its 700.
  db_->Execute("DELETE FROM HF913HIDROCAR");
  ASSERT_TRUE(Abre(enviada_).Correcto());
  EXPECT_FALSE(gbReiAnexos);
  EXPECT_EQ(form_.m.TxtValor(142).texto, "700");
}

// ---- The trial balance ----

TEST_F(CopiasTrabajoTest, WithoutAChartTheTrialBalanceIsEmptiedAndItsBoxesKeepTheirTexts) {
  // A leftover working row and a stored row for the same declaration: the first must be cleared
  // and the second not loaded, because no chart is chosen.
  Inserta("TMPF917BALANCE", 1);
  Inserta("F917BALANCE", 1, kRuc, "2009", "0917", "", {{"codigo", "101"}});
  form_.Carga({{240, "5"}, {241, "6"}, {242, "7"}, {243, "8"}});
  const copias_trabajo::Resultado r = Abre(trabajo_);
  ASSERT_TRUE(r.Correcto());
  // The absent value says that no total was worked out, which is different from totals of zero;
  // the boxes are left alone in this case.
  EXPECT_FALSE(r.sumasBalance.has_value());
  EXPECT_EQ(Cuenta("TMPF917BALANCE"), 0);
  // Each box was loaded with its number less 235, so 240 still has to read "5" and 243 "8".
  for (int n : {240, 241, 242, 243}) EXPECT_EQ(form_.m.Texto(n), std::to_string(n - 235));
  EXPECT_FALSE(datos_.dtaBalanceAPP.Enlazado());

  // The same controls after an opening with a chart show no account of it.
  form_.m.SeleccionaOpcion(Control::OptPlan, 1);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(datos_.dtaBalanceAPP.RecordCount(), 312);
  // Taking the option away again must clear what the control shows. The 312 accounts it held a
  // moment ago belong to a chart that is no longer chosen.
  form_.m.QuitaOpcion(Control::OptPlan);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(datos_.dtaBalanceAPP.RecordCount(), 0);
}

TEST_F(CopiasTrabajoTest, EachChartSeedsItsAccountsWithoutItsOwnClosingAccount) {
  struct Caso {
    int plan;
    const char* cierre;
    const char* otroCierre;  // the other plan's closing code, added to this chart: it stays
    long long cuentas;
  };
  // The counts include the added code and exclude the chart's own closing account: chart 1 seeds
  // 312 accounts by itself, and the extra "89" makes 313.
  for (const Caso& c : {Caso{1, "891", "89", 313}, Caso{2, "89", "891", 1056}}) {
    SCOPED_TRACE(c.plan);
    db_->Execute("INSERT INTO F917BALCUEN (formulario, plan, codigo, descrip, indica) VALUES ('0917', ?, ?, 'X', '1')",
                 {std::to_string(c.plan), c.otroCierre});
    // A stored row for the closing account itself. It must not bring that account back into the
    // working table.
    Inserta("F917BALANCE", 1, kRuc, "2009", "0917", "", {{"codigo", c.cierre}});
    form_.m.SeleccionaOpcion(Control::OptPlan, c.plan);
    ASSERT_TRUE(Abre(trabajo_).Correcto());
    const auto filas = Filas("TMPF917BALANCE");
    ASSERT_EQ(static_cast<long long>(filas.size()), c.cuentas);  // the chart, one more, one less
    // Starting from the empty text, each code must be strictly greater than the one before, which
    // checks the order and rules out duplicates in one step.
    std::string anterior;
    for (const Fila& f : filas) {
      const std::string codigo = f.at("codigo").toText();
      EXPECT_NE(codigo, c.cierre);
      EXPECT_LT(anterior, codigo);
      anterior = codigo;
      // The sole stored row is that of the excluded account, so no account may carry an amount.
      for (std::string_view importe : declaracion::kImportesBalance) EXPECT_TRUE(f.at(std::string(importe)).isNull());
      EXPECT_TRUE(f.at("indica").isNull());
      EXPECT_TRUE(f.at("cnumero").isNull());
    }
    EXPECT_EQ(db_->Lookup("SELECT count(*) FROM TMPF917BALANCE WHERE codigo = ?", {c.otroCierre}).toInt(), 1);
    // Needed before the second chart: there "891" is an ordinary account, and the row stored for
    // it in the first pass would put amounts on it and break the check that all are Null.
    db_->Execute("DELETE FROM F917BALANCE");
  }
}

// The trial balance the opening loads in one statement holds what seeding the chart and then
// laying the stored amounts over it hold, row for row and in order, for either chart: with a
// stored row of each closing account, one of a code the chart lacks and another taxpayer's.
TEST_F(CopiasTrabajoTest, TheBalanceLoadedInOneStatementIsTheSeededChartWithItsStoredAmounts) {
  // All five rows are filled in full, so each carries a saldos_ini_d. If any but the first were
  // laid over an account, the count at the end would exceed one.
  Inserta("F917BALANCE", 1, kRuc, "2009", "0917", "", {{"codigo", "101"}, {"saldos_ini_d", "5"}});
  Inserta("F917BALANCE", 1, kRuc, "2009", "0917", "", {{"codigo", "891"}});
  Inserta("F917BALANCE", 1, kRuc, "2009", "0917", "", {{"codigo", "89"}});
  Inserta("F917BALANCE", 1, kRuc, "2009", "0917", "", {{"codigo", "ZZZ9"}});
  Inserta("F917BALANCE", 1, "20999999999", "2009", "0917", "", {{"codigo", "102"}});
  for (const char* plan : {"1", "2"}) {
    SCOPED_TRACE(plan);
    // Seeding comes first because the stored amounts are laid over accounts that must already be
    // in the working table.
    declaracion::SiembraBalance(*db_, plan, trabajo_);
    declaracion::RestauraBalance(*db_, plan, trabajo_);
    const std::vector<Fila> dosPasos = Filas("TMPF917BALANCE");
    // The load runs over the rows that the two steps left. It has to replace them; adding to them
    // would double the table and fail the comparison.
    declaracion::CargaBalance(*db_, plan, trabajo_);
    EXPECT_EQ(Filas("TMPF917BALANCE"), dosPasos);
    EXPECT_EQ(db_->Lookup("SELECT saldos_ini_d FROM TMPF917BALANCE WHERE codigo = '101'").toText(), "5");
    EXPECT_EQ(db_->Lookup("SELECT count(*) FROM TMPF917BALANCE WHERE saldos_ini_d IS NOT NULL").toInt(), 1);
  }
}

TEST_F(CopiasTrabajoTest, DescriptionsAreTrimmedAndCutTo80) {
  // Trimming comes before cutting. Without its spaces the text has 81 characters and loses just
  // the final "c"; cut first, it would lose two of the a's and the "b" as well.
  const std::string larga = "  " + std::string(79, 'a') + "bc  ";
  db_->Execute(
      "INSERT INTO F917BALCUEN (formulario, plan, codigo, descrip, indica) VALUES ('0917', '1', '0001', ?, '1')",
      {larga});
  form_.m.SeleccionaOpcion(Control::OptPlan, 1);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(db_->Lookup("SELECT descrip FROM TMPF917BALANCE WHERE codigo = '0001'").toText(),
            std::string(79, 'a') + "b");
  // The closing account is not seeded, so there is no row to read and the lookup gives Null.
  EXPECT_EQ(db_->Lookup("SELECT descrip FROM TMPF917BALANCE WHERE codigo = '891'").isNull(), true);
}

TEST_F(CopiasTrabajoTest, StoredAmountsAreLaidOverTheirAccountsAndTotalledIntoBoxes240To243) {
  // Assets 950, liabilities 800, losses 600, gains 750: a profit of 150.
  const auto cuenta = [this](const char* codigo, Fila importes, const std::string& tabla = "F917BALANCE",
                             const std::string& ruc = kRuc, const std::string& correl = "") {
    // Amounts that a case does not give are set to Null here. Otherwise Inserta would fill them
    // with texts such as "v1", and columns meant to be absent would hold something.
    for (std::string_view c : declaracion::kImportesBalance)
      if (!importes.contains(std::string(c))) importes[std::string(c)] = jet::Null{};
    importes["codigo"] = codigo;
    Inserta(tabla, 1, ruc, "2009", "0917", correl, importes);
  };
  // The texts are kept as typed but count by their leading number: "1,500" adds 1 and "12abc" adds
  // 12 to their columns.
  cuenta("101", {{"cuenta_bal_a", "900"}, {"saldos_ini_d", "1,500"}, {"mov_ejerci_d", "12abc"}});
  cuenta("421", {{"cuenta_bal_a", "50"}, {"cuenta_bal_p", "800"}});
  cuenta("601", {{"result_nat_p", "600"}, {"mov_ejerci_h", "0.5"}});
  // Neither text begins with a number, so both add 0; the empty one must still arrive as an empty
  // text and not as Null.
  cuenta("701", {{"result_nat_g", "750"}, {"tran_cance_h", "x9"}, {"saldos_ini_h", ""}});
  cuenta("891", {{"cuenta_bal_a", "1000000"}});   // the closing account: never laid over
  cuenta("99999", {{"cuenta_bal_a", "1000000"}}); // no such account in the chart: dropped
  // The next three rows reuse accounts of the chart under another taxpayer or a sent copy. Any of
  // them leaking in would change the 950 or the 800.
  cuenta("101", {{"cuenta_bal_a", "7"}}, "F917BALANCE", kOtroRuc);
  cuenta("101", {{"cuenta_bal_a", "3"}}, "HF917BALANCE", kRuc, "002");
  cuenta("421", {{"cuenta_bal_p", "10"}}, "HF917BALANCE", kRuc, "001");

  form_.m.SeleccionaOpcion(Control::OptPlan, 1);
  const copias_trabajo::Resultado r = Abre(trabajo_);
  ASSERT_TRUE(r.Correcto());
  EXPECT_EQ(db_->Lookup("SELECT saldos_ini_d FROM TMPF917BALANCE WHERE codigo = '101'").toText(), "1,500");
  EXPECT_EQ(db_->Lookup("SELECT saldos_ini_h FROM TMPF917BALANCE WHERE codigo = '701'"), jet::Value(""));
  EXPECT_TRUE(db_->Lookup("SELECT saldos_ini_h FROM TMPF917BALANCE WHERE codigo = '601'").isNull());
  EXPECT_EQ(db_->Lookup("SELECT count(*) FROM TMPF917BALANCE WHERE codigo IN ('891', '99999')").toInt(), 0);
  ASSERT_TRUE(r.sumasBalance.has_value());
  declaracion::SumasBalance esperadas{};
  // The totals follow the column order of kImportesBalance. Positions 10 to 13 are the assets, 900
  // + 50 = 950, the liabilities 800, the losses 600 and the gains 750.
  const char* const totales[] = {"1", "0", "12", "0.5", "0", "0", "0", "0", "0", "0", "950", "800", "600", "750"};
  for (std::size_t i = 0; i < esperadas.size(); ++i) esperadas[i] = declaracion::MontoExacto::DeTexto(totales[i]);
  EXPECT_EQ(*r.sumasBalance, esperadas);
  // Assets exceed liabilities by 950 - 800 = 150, shown in 241, and gains exceed losses by 750 -
  // 600 = 150, shown in 242. The opposite box of each pair gets "0", not an empty text.
  EXPECT_EQ(form_.m.Texto(240), "0");
  EXPECT_EQ(form_.m.Texto(241), "150");
  EXPECT_EQ(form_.m.Texto(242), "150");
  EXPECT_EQ(form_.m.Texto(243), "0");
  EXPECT_EQ(datos_.dtaBalanceAPP.RecordCount(), 312);
  // Adding up the working table separately must give the same totals as the opening returned, so
  // the two ways of getting them cannot drift apart.
  EXPECT_EQ(declaracion::SumaBalance(*db_, trabajo_), esperadas);

  // A sent copy: the amounts of its own correlative only.
  const copias_trabajo::Resultado h = Abre(enviada_);
  ASSERT_TRUE(h.Correcto());
  // Correlative 002 has the 3 in assets. The 10 in liabilities belongs to 001, so position 11
  // stays at 0 and box 241 shows 3.
  EXPECT_EQ((*h.sumasBalance)[10].Texto(), "3");
  EXPECT_EQ((*h.sumasBalance)[11].Texto(), "0");
  EXPECT_EQ(form_.m.Texto(240), "0");
  EXPECT_EQ(form_.m.Texto(241), "3");
}

TEST_F(CopiasTrabajoTest, AChartWithoutAccountsTotalsZero) {
  // The chart is chosen but has no accounts. Unlike the case with no chart at all, there are
  // totals, all zero, and they overwrite the 5 and the 8 in the boxes.
  db_->Execute("DELETE FROM F917BALCUEN WHERE plan = '2'");
  form_.m.SeleccionaOpcion(Control::OptPlan, 2);
  form_.Carga({{240, "5"}, {243, "8"}});
  const copias_trabajo::Resultado r = Abre(trabajo_);
  ASSERT_TRUE(r.Correcto());
  EXPECT_EQ(*r.sumasBalance, declaracion::SumasBalance{});
  for (int n : {240, 241, 242, 243}) EXPECT_EQ(form_.m.Texto(n), "0") << n;
}

TEST(BalanceComprobacion, TheResultOfTheYearShowsInBothPairsOfBoxes) {
  struct Caso {
    const char* activo;
    const char* pasivo;
    const char* perdidas;
    const char* ganancias;
    const char* c240;
    const char* c241;
    const char* c242;
    const char* c243;
  };
  // 240 and 241 take the difference between assets and liabilities, 242 and 243 that between gains
  // and losses, with "0" on the other side. The pairs are worked out separately: 100.5 against 100
  // gives 0.5, while 0.25 against 0 gives 0.25. In the last case the odd result needs exact
  // arithmetic, since doubles of that size go in steps of 2.
  const Caso casos[] = {
      {"950", "800", "600", "750", "0", "150", "150", "0"},
      {"100", "250", "90", "40", "150", "0", "0", "50"},
      {"1500", "1000", "700", "1200", "0", "500", "500", "0"},
      {"1000", "1500", "1200", "700", "500", "0", "0", "500"},
      {"300", "300", "80", "80", "0", "0", "0", "0"},
      {"100.5", "100", "0", "0.25", "0", "0.5", "0.25", "0"},
      // Past what a double holds exactly: 1,056 accounts of 13 digits each.
      {"10559999999998944", "1", "0", "0", "0", "10559999999998943", "0", "0"},
  };
  for (const Caso& c : casos) {
    // A new form for each case, so a box that was not written cannot pass with the text of the
    // case before.
    prueba::Formulario form;
    declaracion::SumasBalance s{};
    s[10] = declaracion::MontoExacto::DeTexto(c.activo);
    s[11] = declaracion::MontoExacto::DeTexto(c.pasivo);
    s[12] = declaracion::MontoExacto::DeTexto(c.perdidas);
    s[13] = declaracion::MontoExacto::DeTexto(c.ganancias);
    std::vector<int> orden;
    // The hook is called as each box is about to change, so orden records the sequence of the
    // writes. Other boxes that change along the way are left out.
    form.AntesDeCadaCambio([&orden](int casilla) {
      if (casilla >= 240 && casilla <= 243) orden.push_back(casilla);
    });
    declaracion::ResultadoBalance(form.m, s);
    EXPECT_EQ(form.m.Texto(240), c.c240) << c.activo;
    EXPECT_EQ(form.m.Texto(241), c.c241) << c.activo;
    EXPECT_EQ(form.m.Texto(242), c.c242) << c.activo;
    EXPECT_EQ(form.m.Texto(243), c.c243) << c.activo;
    EXPECT_TRUE(std::is_sorted(orden.begin(), orden.end())) << "written in the order 240 to 243";
  }
}

TEST_F(CopiasTrabajoTest, TheTrialBalanceHoldsDataOnceATypedColumnHoldsAnyText) {
  form_.m.SeleccionaOpcion(Control::OptPlan, 1);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  // A freshly seeded chart has rows but no amounts, so the number of rows does not decide the
  // answer.
  EXPECT_FALSE(declaracion::BalanceConDatos(*db_, trabajo_));
  db_->Execute("UPDATE TMPF917BALANCE SET suma_mayor_d = '5', saldo_deudor = '5', cuenta_bal_a = '5', "
               "result_nat_g = '5' WHERE codigo = '101'");
  EXPECT_FALSE(declaracion::BalanceConDatos(*db_, trabajo_)) << "derived columns only";
  // Even "0" in a typed column counts as data: what matters is that there is a text, not its
  // amount.
  db_->Execute("UPDATE TMPF917BALANCE SET mov_ejerci_h = '0' WHERE codigo = '102'");
  EXPECT_TRUE(declaracion::BalanceConDatos(*db_, trabajo_));
}

// ---- Data controls ----

TEST_F(CopiasTrabajoTest, TheOpeningBindsEachDataControlToItsWorkingRows) {
  // Operations 1 and 2 get type 1 and the third type 2. Two data controls divide this one table by
  // type, which is why they count 2 and 1 below.
  for (int n = 1; n <= 3; ++n)
    Inserta("F915OPERFIN", n, kRuc, "2009", "0917", "", {{"ind_tipo_oper", n == 3 ? 2 : 1}});
  Inserta("F909VEHIC", 1, kRuc, "2009", "0917", "", {{"cod_categ", "A3"}});
  Inserta("F913MINERIA", 1);
  Inserta("F913HIDROCAR", 1);
  Inserta("F915DESUSO", 1);
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  EXPECT_EQ(datos_.dtaOperAdministradas.RecordCount(), 2);
  EXPECT_EQ(datos_.dtaAdministradorOper.RecordCount(), 1);
  EXPECT_EQ(datos_.dtaMineria.RecordCount(), 1);
  EXPECT_EQ(datos_.dtaHidrocarburos.RecordCount(), 1);
  EXPECT_EQ(datos_.dtaDesuso.RecordCount(), 1);
  // A table without rows still gets its control bound. An empty control and an unbound one are
  // different states, and the next check tells them apart.
  EXPECT_EQ(datos_.dtaSocios.RecordCount(), 0);
  EXPECT_TRUE(datos_.dtaSocios.Enlazado());
  for (const char* libre : {"dtaPerdidaTributaria", "dtaNoDomiciliados", "dtaDistribucionUtilidades"})
    EXPECT_FALSE(datos_.Busca(libre).Enlazado()) << libre;

  // The vehicles: the category twice, then bound to the declaration's key.
  jet::QueryModel* vehiculos = datos_.dtaVehiculos.Modelo();
  // Without a row the read at index 0 below would have nothing to look at, so the test stops here.
  ASSERT_EQ(datos_.dtaVehiculos.RecordCount(), 1);
  EXPECT_EQ(vehiculos->value(0, vehiculos->column("cilindrada")).toText(), "A3");
  copias_trabajo::EnlazaVehiculos(*db_, ClaveDeclaracion::Trabajo(kOtroRuc, "2009", "0917"), datos_.dtaVehiculos);
  EXPECT_EQ(datos_.dtaVehiculos.Modelo(), vehiculos) << "grids keep showing the same model";
  EXPECT_EQ(datos_.dtaVehiculos.RecordCount(), 0);
  // A sent copy's working rows are its own: none were copied for it.
  copias_trabajo::EnlazaVehiculos(*db_, enviada_, datos_.dtaVehiculos);
  EXPECT_EQ(datos_.dtaVehiculos.RecordCount(), 0);
  // Binding back to the first key brings the row back: the earlier bindings changed what the
  // control showed, not the working table.
  copias_trabajo::EnlazaVehiculos(*db_, trabajo_, datos_.dtaVehiculos);
  EXPECT_EQ(datos_.dtaVehiculos.RecordCount(), 1);

  // Rows added to a working table show at the next refresh; released rows come back with it.
  Inserta("TMPF915OPERFIN", 9, kRuc, "2009", "0917", "", {{"ind_tipo_oper", 2}});
  // The row inserted above is the second of type 2. The control does not pick it up by itself; its
  // count is expected to change after this call.
  datos_.dtaAdministradorOper.Refresh();
  EXPECT_EQ(datos_.dtaAdministradorOper.RecordCount(), 2);
  datos_.Libera();
  for (declaracion::ControlDatos* c : datos_.Todos()) EXPECT_EQ(c->RecordCount(), 0) << c->Nombre();
  // Releasing empties the controls but keeps what they are bound to, so a refresh is enough and no
  // new binding is needed.
  datos_.dtaMineria.Refresh();
  EXPECT_EQ(datos_.dtaMineria.RecordCount(), 1);
}

TEST_F(CopiasTrabajoTest, AGridIsBoundOnlyToAWorkingTableAndADataControlOnlyByItsName) {
  declaracion::ControlDatos dta("dtaPrueba");
  // A stored table is refused even though it exists: the grids must show working copies, not the
  // saved declaration.
  EXPECT_THROW(declaracion::RefrescaGrilla(*db_, "F909ALQUILER", trabajo_, dta), std::invalid_argument);
  // The table name becomes part of the SQL text, so the whole of it must match a working table;
  // starting with a valid name is not enough.
  EXPECT_THROW(declaracion::RefrescaGrilla(*db_, "TMPF909ALQUILER; DROP TABLE CAB", trabajo_, dta),
               std::invalid_argument);
  // A refused call must leave the control as it was, without a half-made binding.
  EXPECT_FALSE(dta.Enlazado());
  // Letter case does not matter in a table name, and the record source takes the schema's spelling
  // rather than the caller's.
  declaracion::RefrescaGrilla(*db_, "tmpf909alquiler", trabajo_, dta);
  EXPECT_EQ(dta.RecordSource(), "SELECT * FROM TMPF909ALQUILER WHERE " + trabajo_.DondeTrabajo().sql);
  EXPECT_EQ(dta.RecordCount(), 0);
  // Control names, unlike table names, must match in case as well; an unknown name throws instead
  // of returning an empty control.
  EXPECT_THROW(datos_.Busca("dtavehiculos"), std::out_of_range);
  // The search gives back the member itself and not a copy, so binding through the result binds
  // the form's own control.
  EXPECT_EQ(&datos_.Busca("dtaVehiculos"), &datos_.dtaVehiculos);
  EXPECT_EQ(datos_.Todos().size(), 16u);
}

TEST_F(CopiasTrabajoTest, RowCountsOfEveryWorkingTableInOpeningOrder) {
  Inserta("F909SOCIOS", 1);
  Inserta("F909SOCIOS", 2, kRuc, "2009", "0917", "", {{"tipo_socio", "02"}});
  ASSERT_TRUE(Abre(trabajo_).Correcto());
  const auto filas = copias_trabajo::FilasTrabajo(*db_, trabajo_);
  // The 24 tables copied row by row and the trial balance. The latter is listed even when no chart
  // is chosen, with a count of 0.
  ASSERT_EQ(filas.size(), 25u);
  EXPECT_EQ(filas.front().first, "TMPACTA");
  EXPECT_EQ(filas.back().first, "TMPF917BALANCE");
  // Tables without rows must appear with 0 instead of being left out, so the list keeps the same
  // length and order for any declaration.
  for (const auto& [tabla, n] : filas) EXPECT_EQ(n, tabla == "TMPF909SOCIOS" ? 2 : 0) << tabla;
}

}  // namespace
