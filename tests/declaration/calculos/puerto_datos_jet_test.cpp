/*
 * Checks which rows the data port reads from a database opened anew for each test, and what the
 * reads cost. Tests insert rows through the fixture's helpers, build the port on the same
 * connection and a key, then read it directly or through calculations that write totals into the
 * model. Rows just outside the wanted key or range sit beside the wanted ones, so a condition that
 * is too wide shows up as an extra row. The last tests watch the statements themselves: how often
 * a read reaches the database, and whether SQLite plans it over an index.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "cadena.h"
#include "calculos.h"
#include "family_fixture.h"
#include "puerto_datos_jet.h"
#include "scripted_modal_host.h"

namespace {

using declaracion::FilaAsistente;
using declaracion::FilaDetalle;
using declaracion::FilaMovimiento;
using declaracion::Modelo;
using declaracion::Movimiento;
using declaracion::PuertoDatosJet;
using esquema::ClaveDeclaracion;

constexpr const char* kRuc = "20100070970";

class PuertoDatosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = family_.Open();
  }

  // The values are bound, so a taxpayer number with quotes in it is stored as written, which the
  // test on bound keys relies on.
  void Detalle(const std::string& ruc, const std::string& periodo, const std::string& casilla, const std::string& valor) {
    db_->Execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA) "
                 "VALUES (6, ?, ?, '0917', ?, ?, '01')",
                 {ruc, periodo, casilla, valor});
  }
  void Historia(const std::string& correl, const std::string& casilla, const std::string& valor) {
    db_->Execute("INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, I_VALOR, IDCASILLA) "
                 "VALUES (6, ?, '2009', '0917', ?, ?, ?, '01')",
                 {kRuc, correl, casilla, valor});
  }
  // The table name is joined into the SQL because SQLite binds values, not identifiers. An empty
  // correl leaves out the CORREL column, as for the rows of the working tables.
  void Movimientos(const std::string& tabla, const std::string& correl, const std::string& casilla,
                   const std::string& clase, const std::string& saldo) {
    jet::Params params{kRuc, casilla, clase, saldo};
    std::string columnas = "TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, CLASEACT, SALDOFIN";
    std::string valores = "6, ?, '2009', '0917', 0, ?, ?, ?";
    if (!correl.empty()) {
      columnas += ", CORREL";
      valores += ", ?";
      // CORREL is the last column and the last placeholder, so its value has to be appended after
      // the other four; the values bind by position.
      params.emplace_back(correl);
    }
    db_->Execute("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + valores + ")", params);
  }

  testutils::FamilyFixture family_{testutils::Estado::Actualizada};
  testutils::ScriptedModalHost host_;
  std::unique_ptr<jet::Database> db_;
  Modelo m_;
  ClaveDeclaracion clave_ = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
};

std::vector<std::pair<int, std::string>> Pares(const std::vector<FilaDetalle>& filas) {
  std::vector<std::pair<int, std::string>> out;
  for (const auto& f : filas) out.emplace_back(f.casilla, f.valor);
  return out;
}

// Boxes 519 and 547 sit one outside 520 to 546, so the first check proves that both ends are
// included and nothing beyond them. Box 546 has an empty value and still counts as a row.
TEST_F(PuertoDatosTest, DetailRowsOfTheDeclarationByNumericBoxRange) {
  for (const auto& [casilla, valor] : std::vector<std::pair<std::string, std::string>>{
           {"519", "1"}, {"520", "100"}, {"546", ""}, {"547", "3"}, {"590", "25"}, {"881", "500"}})
    Detalle(kRuc, "2009", casilla, valor);
  Detalle("20999999999", "2009", "521", "7");  // another taxpayer
  Detalle(kRuc, "2010", "522", "7");           // another year
  Historia("001", "523", "7");                 // a sent copy

  PuertoDatosJet puerto(*db_, clave_);
  EXPECT_EQ(Pares(puerto.FilasDetalle(520, 546)), (std::vector<std::pair<int, std::string>>{{520, "100"}, {546, ""}}));
  EXPECT_EQ(Pares(puerto.FilasDetalle(590, 590)), (std::vector<std::pair<int, std::string>>{{590, "25"}}));
  EXPECT_TRUE(puerto.FilasDetalle(882, 894).empty());
}

// The working row (100) and copy 001 (10) hold the same box 520 as copy 002 (20), so reading the
// wrong table or skipping the correlative changes the value. Box 103 ends at 25, the 20 of box 520
// plus the 5 of box 590 in copy 002.
TEST_F(PuertoDatosTest, ASentCopyReadsOnlyTheRowsOfItsCorrelative) {
  Detalle(kRuc, "2009", "520", "100");
  Historia("001", "520", "10");
  Historia("002", "520", "20");
  Historia("002", "590", "5");
  Movimientos("F909MOV_IME", "", "317", "1", "100");
  Movimientos("HF909MOV_IME", "001", "317", "1", "11");
  Movimientos("HF909MOV_IME", "002", "317", "2", "22");

  clave_ = ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "002");
  PuertoDatosJet puerto(*db_, clave_);
  EXPECT_EQ(Pares(puerto.FilasDetalle(520, 546)), (std::vector<std::pair<int, std::string>>{{520, "20"}}));
  const auto movimientos = puerto.FilasMovimiento(Movimiento::Activos, "317");
  ASSERT_EQ(movimientos.size(), 1u);
  EXPECT_EQ(movimientos[0].claseAct, "2");
  EXPECT_EQ(movimientos[0].saldoFin, "22");

  declaracion::Formulario f{m_, &puerto};
  declaracion::Calcular103105(f, "103");
  EXPECT_EQ(m_.Texto(103), "25");
}

// Box 317 sums its two classes, 100 + 25 = 125, without the 9 of box 380 in the same table. Box
// 328 finds its 40 in F909MOVDA_IME and shows it in parentheses, and 383, with no rows, stays
// empty.
TEST_F(PuertoDatosTest, MovementRowsOfOneTableAndBox) {
  Movimientos("F909MOV_IME", "", "317", "1", "100");
  Movimientos("F909MOV_IME", "", "317", "3", "25");
  Movimientos("F909MOV_IME", "", "380", "1", "9");
  Movimientos("F909MOVDA_IME", "", "328", "1", "40");

  PuertoDatosJet puerto(*db_, clave_);
  declaracion::Formulario f{m_, &puerto};
  declaracion::Calcular317417(f, "317");
  declaracion::Calcular328428(f, "328");
  declaracion::Calcular328428(f, "383");
  EXPECT_EQ(m_.Texto(317), "125");
  EXPECT_EQ(m_.Texto(328), "(40)");
  EXPECT_EQ(m_.Texto(383), "");
}

TEST_F(PuertoDatosTest, AssistantRowsOfOneType) {
  // The amounts besides SALUTI are fixed at 1, 2, 3, 4 and 5, which add 15 to a row's total. The
  // arguments come as period, type, SALUTI, while the placeholders take taxpayer, period, SALUTI,
  // type.
  const auto acta = [&](const std::string& periodo, const std::string& tipo, const std::string& saluti,
                        const std::string& ruc = kRuc) {
    db_->Execute("INSERT INTO TMPACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, PER_PAG, SALUTI, COMPEN, OTRCRE, "
                 "PAGO_R, PAGO_IEAN, PAGO_IEAN_R, TIPO_ASIST) VALUES (6, ?, '2009', '0917', ?, ?, '1', '2', '3', '4', "
                 "'5', ?)",
                 {ruc, periodo, saluti, tipo});
  };
  acta("200901", "4", "100");
  acta("201004", "4", "200");
  acta("200901", "8", "999");
  acta("200812", "4", "7");  // periods outside the range asked
  acta("201005", "4", "7");
  acta("200902", "4", "5000", "20100066603");  // another declaration's working row

  PuertoDatosJet puerto(*db_, clave_);
  const auto filas = puerto.FilasAsistente("4", "200901", "201004");
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].perPag, "200901");
  EXPECT_EQ(filas[0].saluti, "100");
  EXPECT_EQ(filas[0].pagoIeanR, "5");
  EXPECT_EQ(filas[1].perPag, "201004");
  declaracion::Formulario f{m_, &puerto, clave_};
  declaracion::Calcular128(f, 128);
  EXPECT_EQ(m_.Texto(128), "(330)");  // (100 + 15) + (200 + 15)
}

// Spliced into the SQL, the quotes of this number would close the literal and turn the rest into
// an OR condition. Box 521 of the other taxpayer lies inside the range read, so it could then come
// back as a second row.
TEST_F(PuertoDatosTest, KeyValuesAreBoundNotSpliced) {
  const std::string ruc = "20'OR'1'='1";
  Detalle(ruc, "2009", "520", "100");
  Detalle(kRuc, "2009", "521", "7");
  clave_ = ClaveDeclaracion::Trabajo(ruc, "2009", "0917");
  PuertoDatosJet puerto(*db_, clave_);
  EXPECT_EQ(Pares(puerto.FilasDetalle(520, 546)), (std::vector<std::pair<int, std::string>>{{520, "100"}}));
}

// Box rows store three-digit texts; a text of the range that is not the number it reads as
// (a shorter or a lettered one) is not a row of that box, as when the rows were chosen by number.
TEST_F(PuertoDatosTest, DetailRowsOfOtherTextsInTheRangeAreNotTaken) {
  // As text, 53 and 52A sort between 520 and 546, so a plain text range would take them. Text 028
  // has to be found as 28, and an upper limit of 1200 has to reach 999 although the text 1200
  // sorts before 990.
  for (const auto& [casilla, valor] : std::vector<std::pair<std::string, std::string>>{
           {"028", "28"}, {"52", "x"}, {"53", "x"}, {"52A", "x"}, {"520", "100"}, {"546", "7"}, {"999", "9"}})
    Detalle(kRuc, "2009", casilla, valor);
  PuertoDatosJet puerto(*db_, clave_);
  EXPECT_EQ(Pares(puerto.FilasDetalle(520, 546)), (std::vector<std::pair<int, std::string>>{{520, "100"}, {546, "7"}}));
  EXPECT_EQ(Pares(puerto.FilasDetalle(20, 30)), (std::vector<std::pair<int, std::string>>{{28, "28"}}));
  EXPECT_EQ(Pares(puerto.FilasDetalle(990, 1200)), (std::vector<std::pair<int, std::string>>{{999, "9"}}));
  EXPECT_TRUE(puerto.FilasDetalle(547, 546).empty());
}

// Each read is served by the table's key: the detail boxes and the monthly rows by a range of
// it, so that a read touches only the rows it returns, however many other rows there are.
// Within one user event a read runs once; a write of this connection (kept or undone) and the
// end of the event make the next read run again. Outside an event every read runs.
TEST_F(PuertoDatosTest, AReadServesItsEventUntilTheConnectionWritesOrTheEventEnds) {
  Detalle(kRuc, "2009", "881", "500");
  PuertoDatosJet puerto(*db_, clave_, &m_);
  std::vector<jet::LoggedStatement> corridas;
  db_->LogStatements(&corridas);
  // Each step: what it does, then the rows a read of 881 to 894 gives and the statements the read ran.
  const auto lee = [&](const char* paso, std::vector<std::pair<int, std::string>> esperadas, std::size_t lecturas) {
    corridas.clear();
    EXPECT_EQ(Pares(puerto.FilasDetalle(881, 894)), esperadas) << paso;
    std::size_t selects = 0;
    for (const auto& c : corridas) selects += c.sql.starts_with("SELECT");
    EXPECT_EQ(selects, lecturas) << paso;
  };
  lee("outside an event", {{881, "500"}}, 1);
  lee("outside an event, again", {{881, "500"}}, 1);
  {
    Modelo::Evento evento(m_);
    lee("first read of the event", {{881, "500"}}, 1);
    lee("same read", {{881, "500"}}, 0);
    EXPECT_TRUE(puerto.FilasDetalle(520, 546).empty());  // another range is a read of its own
    // The read of 520 to 546 in between must not push out the kept result of 881 to 894.
    lee("after another range", {{881, "500"}}, 0);
    Detalle(kRuc, "2009", "882", "7");
    lee("after a row written in the event", {{881, "500"}, {882, "7"}}, 1);
    {
      // No Commit is called, so the delete is rolled back when t leaves its block. The next read
      // has to run again, or it would go on giving box 882 alone.
      jet::Transaction t(*db_);
      db_->Execute("DELETE FROM DET WHERE CASILLA = ?", {"881"});
      lee("inside a transaction that deleted a row", {{882, "7"}}, 1);
    }  // undone
    lee("after the delete was undone", {{881, "500"}, {882, "7"}}, 1);
  }
  Modelo::Evento otro(m_);
  lee("next event", {{881, "500"}, {882, "7"}}, 1);
  // Detaches the log while corridas still exists; the connection belongs to the fixture and
  // outlives this local list.
  db_->LogStatements(nullptr);
}

// The recalculation chain asks for some detail ranges once per step that needs them: one
// keystroke still runs each statement once.
TEST_F(PuertoDatosTest, AKeystrokeRunsEachOfItsStatementsOnce) {
  for (const char* casilla : {"520", "547", "590", "881", "882", "890"}) Detalle(kRuc, "2009", casilla, "1000");
  declaracion::Formulario f{m_};
  f.clave = clave_;
  PuertoDatosJet puerto(*db_, f.clave, &m_);
  f.datos = &puerto;
  declaracion::Cadena cadena(f, declaracion::TablaDespacho());
  m_.SeleccionaOpcion(declaracion::Control::OptPlan, 1);
  std::vector<jet::LoggedStatement> corridas;
  db_->LogStatements(&corridas);
  for (const char* texto : {"5,000,000", "(3,000,000)"}) {
    corridas.clear();
    m_.SetTexto(461, texto);
    // Without this minimum the pair check below would pass on an empty log.
    EXPECT_GE(corridas.size(), 3u) << texto;
    for (std::size_t i = 0; i < corridas.size(); ++i)
      for (std::size_t k = 0; k < i; ++k) EXPECT_FALSE(corridas[i] == corridas[k]) << corridas[i].sql;
  }
  db_->LogStatements(nullptr);
}

TEST_F(PuertoDatosTest, ReadsAreServedByTheKeyRange) {
  std::vector<std::string> sentencias;
  // sqlite3_sql gives the text with its placeholders unexpanded, so it can be prepared again under
  // EXPLAIN QUERY PLAN without binding values.
  sqlite3_trace_v2(
      db_->handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* ctx, void* p, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
        if (sql) static_cast<std::vector<std::string>*>(ctx)->push_back(sql);
        return 0;
      },
      &sentencias);
  const auto plan = [&](const std::string& sql) {
    std::string detalle;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_->handle(), ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &stmt, nullptr), SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) detalle += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)) + std::string("\n");
    sqlite3_finalize(stmt);
    for (auto& c : detalle) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return detalle;
  };
  const auto planDe = [&](auto&& lectura) {
    sentencias.clear();
    lectura();
    EXPECT_EQ(sentencias.size(), 1u);
    // EXPECT_EQ does not stop the test, so an empty list must be caught before front() is called.
    return sentencias.empty() ? std::string() : plan(sentencias.front());
  };

  for (const ClaveDeclaracion& clave :
       {ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"), ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001")}) {
    clave_ = clave;
    PuertoDatosJet puerto(*db_, clave_);
    const std::string detalle = planDe([&] { puerto.FilasDetalle(520, 546); });
    EXPECT_NE(detalle.find("USING INDEX"), std::string::npos) << detalle;
    // SQLite writes both limits of a range as > and < in the plan, inclusive or not, so this text
    // shows that the box range is part of the index search rather than a filter on rows already
    // read.
    EXPECT_NE(detalle.find("CASILLA>? AND CASILLA<?"), std::string::npos) << detalle;
    const std::string movimientos = planDe([&] { puerto.FilasMovimiento(Movimiento::Activos, "317"); });
    EXPECT_NE(movimientos.find("USING INDEX"), std::string::npos) << movimientos;
    const std::string mensuales = planDe([&] { puerto.FilasAsistente("4", "200901", "201004"); });
    EXPECT_NE(mensuales.find("USING INDEX"), std::string::npos) << mensuales;
    EXPECT_NE(mensuales.find("PER_PAG>? AND PER_PAG<?"), std::string::npos) << mensuales;
  }
  sqlite3_trace_v2(db_->handle(), 0, nullptr, nullptr);
}

}  // namespace
