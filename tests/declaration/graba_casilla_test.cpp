/*
 * Writes single boxes with GrabaValorCasilla into a database opened for each test and reads the
 * stored DET rows back. One helper counts a box's rows; the other fetches the row under the full
 * declaration key and recomputes its control code, so that a test can compare the stored code with
 * the row's content. The form number is no argument of the write: it comes from the global
 * gsFormulario, set before any write.
 */
#include "graba_casilla.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "family_fixture.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using declaracion::GrabaValorCasilla;
using declaracion::Modelo;

constexpr const char* kRuc = "20000000010";
constexpr const char* kPeriodo = "2009";

struct Guardada {
  std::string valor;
  std::string idcasilla;
  std::string cNumero;
  std::string cNumeroDeLaFila;  // the control code computed again over the stored row
};

class grabaCasilla : public ::testing::Test {
 protected:
  void SetUp() override {
    db = fx.Open();
    gsFormulario = "0917";
  }

  // Counts by box alone, not by the whole key, so a second row under another taxpayer or year
  // would show too.
  long Filas(const std::string& casilla) {
    return db->OpenSnapshot("SELECT * FROM DET WHERE CASILLA = ?", {casilla}).RecordCount();
  }

  // Without a matching row every text is empty and the two control codes agree trivially, so the
  // tests check the value as well.
  Guardada Lee(const std::string& casilla) {
    jet::Recordset rs = db->OpenDynaset(
        "DET", "DOC_ID_D = ? AND TIP_DOC_D = 6 AND PERIODO = ? AND FORMULARIO = ? AND CASILLA = ?",
        {kRuc, kPeriodo, "0917", casilla});
    if (rs.Eof()) return {};
    return {rs["i_valor"].toText(), rs["idcasilla"].toText(), rs["cNumero"].toText(),
            ModFuncionesGenerales::CalculaCNumero(rs, 6)};
  }

  testutils::FamilyFixture fx;
  testutils::ScriptedModalHost host;
  std::unique_ptr<jet::Database> db;
  Modelo m;
};

TEST_F(grabaCasilla, StoredFormByBox) {
  struct Caso {
    const char* casilla;
    const char* valor;
    const char* almacenado;
    const char* idcasilla;
  };
  // Parentheses mean a negative and commas drop out: (1,234) gives -1234. Box 100 rounds 12.5 to
  // 13, while 291 keeps two decimals, 12.50. Box 028 loses its leading zero; 209 and 871 keep
  // theirs.
  for (const Caso& c : std::vector<Caso>{{"101", "(1,234)", "-1234", "01"},
                                         {"100", "12.5", "13", "01"},
                                         {"028", "014", "14", "01"},
                                         {"209", "015", "015", "01"},
                                         {"871", "01", "01", "01"},
                                         {"801", "ACME SAC", "ACME SAC", "01"},
                                         {"291", "12.5", "12.50", "01"},
                                         {"180", "1,500", "1500", "05"},
                                         {"181", "0", "0", "05"}}) {
    // The taxpayer number and the year are stored trimmed.
    ASSERT_TRUE(GrabaValorCasilla(*db, m, c.casilla, c.valor, std::string(" ") + kRuc + " ", " 2009 ")) << c.casilla;
    const Guardada g = Lee(c.casilla);
    EXPECT_EQ(g.valor, c.almacenado) << c.casilla;
    EXPECT_EQ(g.idcasilla, c.idcasilla) << c.casilla;
    EXPECT_EQ(g.cNumero, g.cNumeroDeLaFila) << c.casilla;
  }
  EXPECT_EQ(m.Texto(291), "12.50");  // the box shows what was stored
}

TEST_F(grabaCasilla, ValuesWithoutContentAreSkipped) {
  // Underscores alone are an unfilled input mask, so they count as blank; a plain 0 is content and
  // is stored.
  for (const char* valor : {"", " ", "\t", "\n", "\r", "________", " ________ "}) {
    EXPECT_FALSE(GrabaValorCasilla(*db, m, "100", valor, kRuc, kPeriodo)) << '"' << valor << '"';
  }
  EXPECT_EQ(Filas("100"), 0);
  EXPECT_TRUE(GrabaValorCasilla(*db, m, "100", "0", kRuc, kPeriodo));
  EXPECT_EQ(Lee("100").valor, "0");
}

TEST_F(grabaCasilla, WritingTwiceUpdatesTheOneRowAndItsControlCode) {
  ASSERT_TRUE(GrabaValorCasilla(*db, m, "126", "500", kRuc, kPeriodo));
  const Guardada primera = Lee("126");
  ASSERT_TRUE(GrabaValorCasilla(*db, m, "126", "(700)", kRuc, kPeriodo));
  const Guardada segunda = Lee("126");
  EXPECT_EQ(Filas("126"), 1);
  EXPECT_EQ(segunda.valor, "-700");
  EXPECT_NE(segunda.cNumero, primera.cNumero);
  EXPECT_EQ(segunda.cNumero, segunda.cNumeroDeLaFila);
}

TEST_F(grabaCasilla, AFailedWriteIsReportedAndGivesFalse) {
  db->DropTable("DET");
  host.Expect("Error Número");
  EXPECT_FALSE(GrabaValorCasilla(*db, m, "291", "50", kRuc, kPeriodo));
  // Box 291 shows the stored value after a successful write, so its empty text proves that a
  // failed one leaves the form alone.
  EXPECT_EQ(m.Texto(291), "");
}

}  // namespace
