#include "graba_casilla.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "family_fixture.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "scripted_modal_host.h"

namespace {

using declaracion::GrabaValorCasilla;
using declaracion::Grabacion;
using declaracion::Modelo;
using esquema::ClaveDeclaracion;

constexpr const char* kRuc = "20000000010";
constexpr const char* kPeriodo = "2009";

struct Guardada {
  std::string valor;
  std::string idcasilla;
  std::string cNumero;
  std::string cNumeroDeLaFila;  // the control code computed again over the stored row
};

class GrabaCasilla : public ::testing::Test {
 protected:
  void SetUp() override { db = fx.Open(); }

  // Writes box `casilla` of the fixture's declaration; true when a row was written.
  bool Graba(const std::string& casilla, const std::string& valor) {
    return GrabaValorCasilla(*db, &m, clave, casilla, valor).estado == Grabacion::Grabada;
  }

  long Filas(const std::string& casilla) {
    return db->OpenSnapshot("SELECT * FROM DET WHERE CASILLA = ?", {casilla}).RecordCount();
  }

  Guardada Lee(const std::string& casilla) {
    auto [donde, valores] = clave.Donde();
    valores.emplace_back(casilla);
    jet::Recordset rs = db->OpenDynaset("DET", donde + " AND CASILLA = ?", valores);
    if (rs.Eof()) return {};
    return {rs["i_valor"].toText(), rs["idcasilla"].toText(), rs["cNumero"].toText(),
            ModFuncionesGenerales::CalculaCNumero(rs, 6)};
  }

  testutils::FamilyFixture fx;
  testutils::ScriptedModalHost host;
  std::unique_ptr<jet::Database> db;
  Modelo m;
  ClaveDeclaracion clave = ClaveDeclaracion::Trabajo(kRuc, kPeriodo, "0917");
};

TEST_F(GrabaCasilla, StoredFormByBox) {
  struct Caso {
    const char* casilla;
    const char* valor;
    const char* almacenado;
    const char* idcasilla;
  };
  for (const Caso& c : std::vector<Caso>{{"101", "(1,234)", "-1234", "01"},
                                         {"100", "12.5", "13", "01"},
                                         {"227", "4,700", "4700", "01"},  // the donations total
                                         {"227", "(4,700)", "4700", "01"},
                                         {"227", "-4,700", "4700", "01"},
                                         {"028", "014", "014", "01"},  // a telephone, as typed
                                         {"209", "015", "015", "01"},
                                         {"871", "01", "01", "01"},
                                         {"801", "ACME SAC", "ACME SAC", "01"},
                                         {"291", "12.5", "12.50", "01"},
                                         {"180", "1,500", "1500", "05"},
                                         {"181", "0", "0", "05"}}) {
    // The taxpayer number and the year are stored trimmed.
    const auto conBlancos = ClaveDeclaracion::Trabajo(std::string(" ") + kRuc + " ", " 2009 ", "0917");
    ASSERT_EQ(GrabaValorCasilla(*db, &m, conBlancos, c.casilla, c.valor).estado, Grabacion::Grabada) << c.casilla;
    const Guardada g = Lee(c.casilla);
    EXPECT_EQ(g.valor, c.almacenado) << c.casilla;
    EXPECT_EQ(g.idcasilla, c.idcasilla) << c.casilla;
    EXPECT_EQ(g.cNumero, g.cNumeroDeLaFila) << c.casilla;
  }
  EXPECT_EQ(m.Texto(291), "12.50");  // the box shows what was stored
}

TEST_F(GrabaCasilla, ValuesWithoutContentAreSkipped) {
  for (const char* valor : {"", " ", "\t", "\n", "\r", "________", " ________ "}) {
    const auto r = GrabaValorCasilla(*db, &m, clave, "100", valor);
    EXPECT_EQ(r.estado, Grabacion::SinValor) << '"' << valor << '"';
    EXPECT_EQ(r.numeroError, 0);
  }
  EXPECT_EQ(Filas("100"), 0);
  EXPECT_TRUE(Graba("100", "0"));
  EXPECT_EQ(Lee("100").valor, "0");
}

TEST_F(GrabaCasilla, WritingTwiceUpdatesTheOneRowAndItsControlCode) {
  ASSERT_TRUE(Graba("126", "500"));
  const Guardada primera = Lee("126");
  ASSERT_TRUE(Graba("126", "(700)"));
  const Guardada segunda = Lee("126");
  EXPECT_EQ(Filas("126"), 1);
  EXPECT_EQ(segunda.valor, "-700");
  EXPECT_NE(segunda.cNumero, primera.cNumero);
  EXPECT_EQ(segunda.cNumero, segunda.cNumeroDeLaFila);
}

// Box 291's change handling caps it to 100: the stored row holds what the box then shows.
TEST_F(GrabaCasilla, APercentageCappedByItsChangeHandlingIsStoredAsShown) {
  m.Change = [&](int n) {
    if (n == 291 && m.L(291) > 100) m.SetTexto(291, "100");
  };
  for (const auto& [valor, almacenado] : std::vector<std::pair<std::string, std::string>>{
           {"1,500", "100.00"}, {"100.5", "100.00"}, {"99.5", "99.50"}}) {
    ASSERT_TRUE(Graba("291", valor));
    EXPECT_EQ(Lee("291").valor, almacenado) << valor;
    EXPECT_EQ(m.Texto(291), almacenado) << valor;
  }
}

// A failed write shows nothing (the scripted host fails on any message) and hands back the
// database's error; the box keeps its text.
TEST_F(GrabaCasilla, AFailedWriteGivesTheErrorAndShowsNothing) {
  db->DropTable("DET");
  const auto r = GrabaValorCasilla(*db, &m, clave, "291", "50");
  EXPECT_EQ(r.estado, Grabacion::Fallida);
  EXPECT_EQ(r.numeroError, jet::kTableNotFound);
  EXPECT_EQ(r.descripcion, jet::Description(jet::kTableNotFound, "DET"));
  EXPECT_EQ(m.Texto(291), "");
}

// A value too long for the row is refused by the database: the write fails with the size error
// and leaves the stored row as it was.
TEST_F(GrabaCasilla, ARefusedValueLeavesTheStoredRow) {
  ASSERT_TRUE(Graba("801", "ACME SAC"));
  const auto r = GrabaValorCasilla(*db, &m, clave, "015", std::string(300, 'x'));
  EXPECT_EQ(r.estado, Grabacion::Fallida);
  EXPECT_NE(r.numeroError, 0);
  EXPECT_FALSE(r.descripcion.empty());
  EXPECT_EQ(Filas("015"), 0);
  EXPECT_EQ(Lee("801").valor, "ACME SAC");
}

TEST_F(GrabaCasilla, ASentCopyIsNeverWrittenHere) {
  EXPECT_THROW(GrabaValorCasilla(*db, &m, ClaveDeclaracion::Enviada(kRuc, kPeriodo, "0917", "001"), "100", "5"),
               std::invalid_argument);
  EXPECT_EQ(Filas("100"), 0);
}

}  // namespace
