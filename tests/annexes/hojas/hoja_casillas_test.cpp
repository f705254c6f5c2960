// The box worksheets without windows: boxes 108 and 127 as their descriptors and the one model
// give them (loading, recalculation, the rules of Aceptar, what is stored and handed back), the
// header step and the box-row writer they share, and a walk over every assistant's descriptor.
#include "hoja_casillas.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "anexos_prueba.h"
#include "asistente_mensual.h"
#include "clave_declaracion.h"
#include "esquema.h"
#include "graba_casilla.h"
#include "grabacion_casillas.h"

namespace anexos {
namespace {

using prueba::kRuc;
using Casillas = std::map<std::string, std::string>;  // box -> i_valor

// In box 108, indexes 0 to 6 are the balances of 2002 to 2008 and 7 to 13 the compensations of the
// same years, so a year's pair lies 7 apart.
constexpr Id Monto(int i) { return {"TxtMonto", i}; }
// Here the index is the box number itself, unlike the position that Monto takes.
constexpr Id Valor(int casilla) { return {"TxtValor", casilla}; }

// The descriptors differ but the model is one, so these tests go through the same calls for each
// worksheet: open, type, Valida, Graba, and then one of the two results.
class HojaCasillasTest : public prueba::BaseAnexos {
 protected:

  // Null is not accepted: a box left blank is passed as "".
  static void Llena127(HojaCasillas& h, const char* b202, const char* b203, const char* b204) {
    h.SetTexto(Valor(202), b202);
    h.SetTexto(Valor(203), b203);
    h.SetTexto(Valor(204), b204);
  }
  // Keeps the order in which the failures are reported, so a comparison checks sequence and count
  // as well as wording.
  static std::vector<std::string> Mensajes(const HojaCasillas& h) {
    std::vector<std::string> m;
    for (const Fallo& f : h.Valida()) m.push_back(f.mensaje);
    return m;
  }
};

// ---- Box 108 ----

constexpr const char* kTodas =
    "Deberá ingresar información en todas las casillas. En caso no tener información que registrar, consigne cero (0)";
// This text and the one Mayor builds end in a blank that belongs to the message; the comparisons
// are exact.
constexpr const char* k2002 =
    "El saldo de las pérdidas del ejercicio 2002 no puede ser compensado luego de transcurrido cuatro (4) "
    "ejercicios posteriores a su generación, consigne 0. ";
constexpr const char* k106 =
    "El total de compensación de pérdidas no puede ser mayor que la Renta Neta del ejercicio (Casilla 106)";
// The year of a balance cell is 2002 plus its index: cell 3 paired with cell 10 gives Mayor(2005).
std::string Mayor(int anio) {
  return "La Compensación de pérdidas consignadas para el año " + std::to_string(anio) +
         " no puede ser mayor que el saldo de pérdidas de dicho año ";
}

// Zeros filled in by the opening are real values: the rule that wants all cells filled accepts
// them, and they are stored as rows, unlike blank cells.
TEST_F(HojaCasillasTest, Box108WithoutRowsOpensAtZeroAndAcceptStoresFourteenZeros) {
  HojaCasillas h = Abre(HojaAnexo108(), {{"sValor106", 5000.0}});
  for (int i = 0; i < 14; ++i) EXPECT_EQ(h.Texto(Monto(i)), "0") << i;
  EXPECT_EQ(h.Texto(Id{"TxtTotal"}), "0");
  EXPECT_EQ(h.Texto(Id{"TxtTotalCP"}), "0");
  EXPECT_TRUE(h.Valida().empty());
  h.Graba(Db(), "2009", "0917");
  h.ResultadoAlAceptar();
  const Casillas filas = Det(881, 894);
  // Asserted first, because the loop below would pass without checking anything on an empty map.
  ASSERT_EQ(filas.size(), 14u);
  for (const auto& [casilla, valor] : filas) EXPECT_EQ(valor, "0") << casilla;
  EXPECT_EQ(std::get<double>(*h.BuscaMiembro("dTotal")), 0.0);
}

// The boxes do not run in cell order. From 881 the balances of the first years come first and from
// 885 their compensations, but 889 and 890 are the balance and the compensation of the same year,
// 2006. That is why 890 lands in cell 11 and 893 in cell 6.
TEST_F(HojaCasillasTest, Box108LoadsEachRowIntoTheCellOfItsBoxAndBlankCellsAsZero) {
  Det("881", "1500");  // 2002's balance
  Det("889", "2000");  // 2006's balance
  Det("890", "700");   // 2006's compensation
  Det("893", "abc");   // no number: shown as the format gives it, counts 0
  HojaCasillas h = Abre(HojaAnexo108(), {{"sValor106", 9000.0}});
  EXPECT_EQ(h.Texto(Monto(0)), "1,500");
  EXPECT_EQ(h.Texto(Monto(4)), "2,000");
  EXPECT_EQ(h.Texto(Monto(11)), "700");
  EXPECT_EQ(h.Texto(Monto(6)), "abc");
  EXPECT_EQ(h.Texto(Monto(1)), "0");
  // 1500 + 2000 with "abc" counted as 0; the compensation of 700 goes to the other total.
  EXPECT_EQ(h.Texto(Id{"TxtTotal"}), "3,500");
  EXPECT_EQ(h.Texto(Id{"TxtTotalCP"}), "700");
  EXPECT_EQ(h.EstadoDe(Monto(11)), Estado::Editable) << "a year with net income: compensations are typed";
  // Loading puts zeros into cells that had no row, and this must not count as an edit by the user.
  EXPECT_FALSE(h.Modificada());
}

TEST_F(HojaCasillasTest, Box108WithoutNetIncomeLocksTheCompensationsAndRepeatsTheBalances) {
  // With 106 at 0 the compensation cells stop being input and copy the balance typed 7 positions
  // before them, as the loop below checks pair by pair.
  HojaCasillas h = Abre(HojaAnexo108(), {{"sValor106", 0.0}, {"sValor107", 0.0}});
  h.SetTexto(Monto(1), "300");
  h.SetTexto(Monto(3), "4000");
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(h.Texto(Monto(i + 7)), h.Texto(Monto(i))) << i;
    EXPECT_EQ(h.EstadoDe(Monto(i + 7)), Estado::Bloqueado) << i;
  }
  // 300 + 4000. The total handed back is then the sum of the balances, reached through the copies.
  EXPECT_EQ(h.Texto(Id{"TxtTotalCP"}), "4,300");
  EXPECT_TRUE(h.Valida().empty()) << "the box 106 rule does not apply";
  h.ResultadoAlAceptar();
  EXPECT_EQ(std::get<double>(*h.BuscaMiembro("dTotal")), 4300.0);
}

// A compensation may equal its balance but not exceed it. The total is held against box 106 only
// when box 107 is 0, so the same 6000 over 5000 fails with a 0 and passes with a 10. A balance for
// 2002 needs a positive one for 2003 beside it.
TEST_F(HojaCasillasTest, Box108RulesAllRunInOrderAndEachFailureHasItsMessage) {
  const struct {
    const char* caso;
    std::map<int, std::string> celdas;  // over the loaded zeros
    // Box 106 is the ceiling for the compensations; a nonzero box 107 switches that ceiling off.
    double v106, v107;
    // The full list in order. In the case with several failures, 200 exceeds 2002's 100, then
    // 2003's balance is 0, and last 200 + 9000 = 9200 exceeds 5000.
    std::vector<std::string> mensajes;
  } casos[] = {
      {"zeros pass", {}, 5000, 0, {}},
      {"2005 compensates more than its balance", {{3, "100"}, {10, "150"}}, 5000, 0, {Mayor(2005)}},
      {"total above box 106", {{1, "4000"}, {8, "4000"}, {2, "2000"}, {9, "2000"}}, 5000, 0, {k106}},
      {"total equal to box 106", {{1, "3000"}, {8, "3000"}, {2, "2000"}, {9, "2000"}}, 5000, 0, {}},
      {"total above box 106 with a loss of the year", {{1, "4000"}, {8, "4000"}, {2, "2000"}, {9, "2000"}}, 5000,
       10, {}},
      {"2002 balance without 2003's", {{0, "100"}}, 5000, 0, {k2002}},
      {"2002 balance with 2003's", {{0, "100"}, {1, "50"}}, 5000, 0, {}},
      {"2008 balance empty", {{6, ""}}, 5000, 0, {kTodas}},
      {"a compensation empty", {{9, ""}}, 5000, 0, {kTodas}},
      {"balances of 2002 to 2006 empty: nothing checked",
       {{0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {6, ""}, {7, "900"}},
       5000,
       0,
       {}},
      {"several at once, in order",
       {{0, "100"}, {7, "200"}, {1, "0"}, {8, "0"}, {2, "9000"}, {9, "9000"}},
       5000,
       0,
       {Mayor(2002), k2002, k106}},
      {"the empty compensation is not checked once a balance rule failed", {{3, "1"}, {10, "5"}, {11, ""}}, 5000, 0,
       {Mayor(2005)}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    HojaCasillas h = Abre(HojaAnexo108(), {{"sValor106", c.v106}, {"sValor107", c.v107}});
    // Opening without rows leaves zeros in the cells, so a case lists just the cells that differ,
    // and an empty text here means a zero that the user erased.
    for (const auto& [i, texto] : c.celdas) h.SetTexto(Monto(i), texto);
    EXPECT_EQ(Mensajes(h), c.mensajes);
  }
}

// Rows 881 and 894 are the two ends of the range and must go even though their cells are blank;
// 895 is the first box beyond it.
TEST_F(HojaCasillasTest, Box108AcceptRewritesTheRangeAndWritesOnlyCellsThatAreNotBlank) {
  Det("881", "1");
  Det("894", "2");
  Det("895", "77");  // beyond the range: kept
  HojaCasillas h = Abre(HojaAnexo108(), {{"sValor106", 5000.0}});
  // Clears the zeros that opening supplied; left in place, they would be stored as rows.
  for (int i = 0; i < 14; ++i) h.SetTexto(Monto(i), "");
  h.SetTexto(Monto(6), "1,234");   // 893
  // A half goes up: 12.5 is stored as 13, where rounding halves to the even number would give 12.
  h.SetTexto(Monto(11), "12.5");   // 890, to the nearest unit
  h.Graba(Db(), "2009", "0917");
  EXPECT_EQ(Det(881, 895), (Casillas{{"890", "13"}, {"893", "1234"}, {"895", "77"}}));
}

// In a sent copy a missing row is kept apart from a zero, so blank cells are not filled as they
// are in a working declaration.
TEST_F(HojaCasillasTest, Box108SentCopyReadsItsHistoryRowsReadOnlyAndLeavesWithTheTotalAsLoaded) {
  Det("881", "999");  // the working declaration's: not read
  Hdet("001", "882", "400");
  // Box 886 is the compensation of 2003, cell 8, and the only part of the total: the 400 of box
  // 882 is a balance and does not count.
  Hdet("001", "886", "300");
  Hdet("002", "883", "555");  // another sent copy
  HojaCasillas h = Abre(HojaAnexo108(), {{"sValor106", 5000.0}}, true);
  EXPECT_EQ(h.Texto(Monto(0)), "") << "a box without a row stays empty";
  EXPECT_EQ(h.Texto(Monto(1)), "400");
  EXPECT_EQ(h.Texto(Monto(2)), "");
  EXPECT_EQ(h.Texto(Monto(8)), "300");
  // Disabled, not locked: box 127's sent copy uses the other state, so code that asks whether a
  // field can be edited has to allow for both.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(h.EstadoDe(Monto(i)), Estado::Deshabilitado) << i;
  h.ResultadoAlSalir();
  EXPECT_EQ(std::get<double>(*h.BuscaMiembro("dTotal")), 300.0) << "the total as loaded, not 0";
}

// There is no history row for box 886, so the 400 in cell 8 can only come from the balance in cell
// 1.
TEST_F(HojaCasillasTest, Box108SentCopyWithoutNetIncomeRepeatsTheBalances) {
  Hdet("001", "882", "400");
  HojaCasillas h = Abre(HojaAnexo108(), {{"sValor106", 0.0}}, true);
  EXPECT_EQ(h.Texto(Monto(8)), "400");
}

TEST_F(HojaCasillasTest, Box108CancelHandsBackTheTotalAsLoadedWhateverWasTyped) {
  Det("885", "250");
  HojaCasillas h = Abre(HojaAnexo108(), {{"sValor106", 5000.0}});
  // Cell 7 is where the stored 250 of box 885 was loaded, so the typed value replaces the very
  // figure that makes up the total.
  h.SetTexto(Monto(7), "9,999");
  h.ResultadoAlSalir();
  EXPECT_EQ(std::get<double>(*h.BuscaMiembro("dTotal")), 250.0);
}

// ---- Box 127 ----

TEST_F(HojaCasillasTest, Box127IsDerivedFromBoxes202To204) {
  // 202 less 203 less 204, never below 0: 10000 - 2500 - 1000 = 6,500, and 1000 - 2000 gives 0. A
  // blank box counts as 0, but with the three of them blank the result is blank too, whereas a
  // typed "0" gives "0".
  const struct {
    const char *b202, *b203, *b204, *b127;
  } casos[] = {
      {"", "", "", ""},        {"10000", "2500", "1000", "6,500"}, {"3000", "2000", "1000", "0"},
      {"1000", "2000", "", "0"}, {"", "500", "", "0"},               {"1234567", "", "", "1,234,567"},
      {"0", "", "", "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.b202) + " " + c.b203 + " " + c.b204);
    HojaCasillas h = Abre(HojaSaldoFavorEjercAnt());
    Llena127(h, c.b202, c.b203, c.b204);
    EXPECT_EQ(h.Texto(Valor(127)), c.b127);
  }
}

TEST_F(HojaCasillasTest, Box127AcceptRefusesMoreAppliedThanTheBalanceAndHandsBackTheDeductionDisplay) {
  // Starts with a blank that belongs to the message. The rule has to look at the three boxes
  // themselves, because box 127 shows 0 both when 3000 is exactly used up (2000 + 1000) and when
  // it is exceeded by one (2000 + 1001).
  const std::string kMensaje = " La casilla 202 no puede ser menor a la suma de la casilla 203 + 204.";
  const struct {
    const char *b202, *b203, *b204;
    std::vector<std::string> mensajes;
    const char* sTotal;
  } casos[] = {
      {"10000", "2500", "1000", {}, "(6,500)"},
      {"3000", "2000", "1000", {}, "(0)"},
      {"3000", "2000", "1001", {kMensaje}, ""},
      {"", "500", "", {kMensaje}, ""},
      {"", "", "", {}, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.b202) + " " + c.b203 + " " + c.b204);
    HojaCasillas h = Abre(HojaSaldoFavorEjercAnt());
    Llena127(h, c.b202, c.b203, c.b204);
    EXPECT_EQ(Mensajes(h), c.mensajes);
    // A refused form has no result to hand back, so its sTotal is not looked at.
    if (!c.mensajes.empty()) continue;
    h.ResultadoAlAceptar();
    // Asked for by member name, not by control: this is the text given back to the caller, with
    // the amount in parentheses as a deduction.
    EXPECT_EQ(h.Texto("sTotal"), c.sTotal);
  }
}

TEST_F(HojaCasillasTest, Box127LoadsPlainDigitsAndAcceptReplacesItsRows) {
  Det("202", "8000");
  Det("204", "500");
  HojaCasillas h = Abre(HojaSaldoFavorEjercAnt());
  // Typed boxes load as stored, without grouping; the derived box is grouped: 8000 - 500 = 7,500.
  EXPECT_EQ(h.Texto(Valor(202)), "8000");
  EXPECT_EQ(h.Texto(Valor(203)), "");
  EXPECT_EQ(h.Texto(Valor(127)), "7,500");
  // A typed zero and an erased box are saved differently: 203 gets a row holding "0", and 204
  // loses the row it had.
  h.SetTexto(Valor(203), "0");
  h.SetTexto(Valor(204), "");
  h.Graba(Db(), "2009", "0917");
  EXPECT_EQ(Det(200, 205), (Casillas{{"202", "8000"}, {"203", "0"}}));
}

TEST_F(HojaCasillasTest, Box127LeavingHandsBackTheIncomingValueInTheDeductionDisplay) {
  const struct {
    const char* entrante;
    const char* sTotal;
  } casos[] = {{"-5000", "(5,000)"}, {"5000", "(5,000)"}, {"0", "(0)"}, {"", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrante);
    // A stored balance of 100 would derive a display of "(100)", so the expected texts can come
    // only from the incoming value.
    Det("202", "100");
    HojaCasillas h = Abre(HojaSaldoFavorEjercAnt(), {{"sTotal", std::string(c.entrante)}});
    h.ResultadoAlSalir();
    EXPECT_EQ(h.Texto("sTotal"), c.sTotal);
    // Clears the row so that the next pass adds its own to an empty table.
    Db().Execute("DELETE FROM DET");
  }
}

// The working row of 1 is there to be ignored: 7000 - 1500 = 5,500 comes from the history rows
// alone.
TEST_F(HojaCasillasTest, Box127SentCopyReadsItsHistoryRowsLocked) {
  Det("202", "1");
  Hdet("001", "202", "7000");
  Hdet("001", "203", "1500");
  HojaCasillas h = Abre(HojaSaldoFavorEjercAnt(), {}, true);
  EXPECT_EQ(h.Texto(Valor(202)), "7000");
  EXPECT_EQ(h.Texto(Valor(127)), "5,500");
  for (int n : {202, 203, 204, 127}) EXPECT_EQ(h.EstadoDe(Valor(n)), Estado::Bloqueado) << n;
}

// ---- What every assistant shares ----

TEST_F(HojaCasillasTest, AcceptIsOneTransactionAFailedWriteLeavesEveryTableAsItWas) {
  // This row is the witness of the rollback: Graba replaces the range, so seeing the old "5"
  // afterwards means that its removal was undone too.
  Det("881", "5");
  // It fires on one box inside the range, so the save can fail with part of its work already done;
  // a trigger on every insert would not show that.
  Db().Execute("CREATE TRIGGER falla_det BEFORE INSERT ON DET WHEN NEW.CASILLA = '890' "
               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  // iAccion 0 marks a new declaration, which makes the save add a header first; without it the
  // last check would prove nothing.
  HojaCasillas h = Abre(HojaAnexo108(), {{"sValor106", 5000.0}, {"iAccion", std::int16_t{0}}});
  h.SetTexto(Monto(0), "10");
  EXPECT_THROW(h.Graba(Db(), "2009", "0917"), jet::Error);
  EXPECT_EQ(Det(881, 894), (Casillas{{"881", "5"}}));
  EXPECT_TRUE(Cabeceras().empty()) << "the header placeholder went with the rest";
}

TEST_F(HojaCasillasTest, TheHeaderStepAddsAMissingHeaderOnlyForANewDeclarationAndNeverChangesOne) {
  // Only accion 0 with a nonblank number adds a header, with "0" as its cNumero. Blanks around the
  // number are trimmed before it is stored. A header already there keeps its 482913.
  const struct {
    const char* caso;
    std::int16_t accion;
    std::string ruc;
    bool existe;
    std::vector<std::pair<std::string, std::string>> cabeceras;
  } casos[] = {
      {"new, no header", 0, kRuc, false, {{kRuc, "0"}}},
      {"new, blanks around the number", 0, std::string(" ") + kRuc + " ", false, {{kRuc, "0"}}},
      {"new, header there", 0, kRuc, true, {{kRuc, "482913"}}},
      {"existing declaration", 1, kRuc, false, {}},
      {"blank taxpayer number", 0, "   ", false, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The header of the previous case would otherwise be found and hide whether this one adds its
    // own.
    Db().Execute("DELETE FROM CAB");
    if (c.existe)
      Db().Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, cNumero) "
                   "VALUES (6, ?, '2009', '0917', '482913')",
                   {kRuc});
    HojaCasillas h = Abre(HojaSaldoFavorEjercAnt(), {{"sRuc", c.ruc}, {"iAccion", c.accion}});
    h.SetTexto(Valor(202), "5");
    h.Graba(Db(), "2009", "0917");
    EXPECT_EQ(Cabeceras(), c.cabeceras);
  }
}

TEST_F(HojaCasillasTest, TheBoxWriterStoresBareWholeNumbersAndEditsARowInPlace) {
  const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  // Returns just the outcome, so a case can tell "nothing to store" from "stored" without reading
  // the table.
  const auto graba = [&](const char* casilla, const std::string& valor) {
    return declaracion::GrabaValorCasilla(Db(), nullptr, clave, casilla, valor).estado;
  };
  // Blank text and a mask of underscores count as no value and leave no row, while "0" is a value.
  // Commas and outer blanks are removed, and 99.5 is stored as 100.
  const struct {
    std::string valor;
    declaracion::Grabacion estado;
    std::string almacenado;  // "" for no row
  } casos[] = {
      {"", declaracion::Grabacion::SinValor, ""},
      {"   ", declaracion::Grabacion::SinValor, ""},
      {"________", declaracion::Grabacion::SinValor, ""},
      {"0", declaracion::Grabacion::Grabada, "0"},
      {"1,234,567", declaracion::Grabacion::Grabada, "1234567"},
      {" 42 ", declaracion::Grabacion::Grabada, "42"},
      {"99.5", declaracion::Grabacion::Grabada, "100"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE("[" + c.valor + "]");
    Db().Execute("DELETE FROM DET");
    EXPECT_EQ(graba("883", c.valor), c.estado);
    EXPECT_EQ(Det(883, 883), (c.almacenado.empty() ? Casillas{} : Casillas{{"883", c.almacenado}}));
  }
  // In place: one row, its key as it was, the value, idcasilla and control code new.
  Db().Execute("DELETE FROM DET");
  // The expected control code is learned by writing the same value into an empty table. The edited
  // row must end with the same code, which shows that it is worked out from the new contents and
  // not carried over from the old row.
  ASSERT_EQ(graba("883", "7"), declaracion::Grabacion::Grabada);
  const std::string cNumero7 = Db().Lookup("SELECT cNumero FROM DET").toText();
  Db().Execute("DELETE FROM DET");
  // Puts the row in place beforehand with another value, so the next call has to take the edit
  // path.
  Det("883", "5");
  ASSERT_EQ(graba("883", "7"), declaracion::Grabacion::Grabada);
  jet::Recordset rs = Db().OpenSnapshot("SELECT * FROM DET");
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs["DOC_ID_D"].toText(), kRuc);
  EXPECT_EQ(rs["CASILLA"].toText(), "883");
  EXPECT_EQ(rs["i_valor"].toText(), "7");
  EXPECT_EQ(rs["idcasilla"].toText(), "01");
  EXPECT_EQ(rs["cNumero"].toText(), cNumero7) << "the control code of the row as it now stands";
  // A second row would mean that the writer inserted beside the old row instead of editing it.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
}

TEST_F(HojaCasillasTest, StatementValuesAreBoundSoAHostileTaxpayerNumberIsJustText) {
  // Joined into the statement as text, this would make the condition true for other taxpayers'
  // rows, and both the load and the delete would reach them.
  const std::string hostil = "1' OR '1'='1";
  Det("202", "1");
  HojaCasillas h = Abre(HojaSaldoFavorEjercAnt(), {{"sRuc", hostil}});
  EXPECT_EQ(h.Texto(Valor(202)), "") << "another taxpayer's rows are not read";
  h.Graba(Db(), "2009", "0917");
  EXPECT_EQ(Det(202, 204), (Casillas{{"202", "1"}})) << "nor deleted";
}

// Every assistant's descriptor: each control named once, rule focus on fields, the columns it
// reads in the catalogue, its box ranges kept by the declaration's save.
TEST_F(HojaCasillasTest, EveryDescriptorNamesEachControlOnceAndStaysWithinWhatTheSaveKeeps) {
  // A range has to fit whole inside one kept range; being covered by two neighbouring ones does
  // not count.
  const auto enConservadas = [](RangoCasillas r) {
    for (const declaracion::RangoCasillas& k : declaracion::CasillasConservadas())
      if (r.desde >= k.desde && r.hasta <= k.hasta) return true;
    return false;
  };
  // Names are raised to upper case here and again where they are looked up, so a difference in
  // case between a descriptor and the catalogue is no failure.
  const auto columnas = [](std::string_view tabla) {
    const auto c = esquema::Columnas(tabla);
    std::set<std::string> s;
    for (const std::string& n : c) s.insert(vb::UCase(n));
    return s;
  };
  const auto det = columnas("DET");
  const auto hdet = columnas("HDET");
  const auto acta = columnas("TMPACTA");
  for (const DescriptorHoja* d : HojasDeCasillas()) {
    SCOPED_TRACE(d->ventana);
    // The same address is required, so two descriptors with one key would fail: the lookup can
    // return just one of them.
    EXPECT_EQ(HojaPorClave(d->clave), d);
    // One set for labels, fields, buttons and frame together, because a control name has to be
    // unique across kinds. insert gives false for a name already present.
    std::set<std::string> nombres;
    for (const Rotulo& r : d->rotulos) EXPECT_TRUE(nombres.insert(NombreControl(r.id)).second) << NombreControl(r.id);
    for (const Campo& c : d->campos) EXPECT_TRUE(nombres.insert(NombreControl(c.id)).second) << NombreControl(c.id);
    for (const Boton& b : {d->aceptar, d->salir}) EXPECT_TRUE(nombres.insert(NombreControl(b.id)).second);
    // The import button and the import description go together: either one without the other
    // fails.
    EXPECT_EQ(d->importacion != nullptr, !d->importar.id.control.empty());
    if (d->importacion) {
      EXPECT_TRUE(nombres.insert(NombreControl(d->importar.id)).second);
    }
    if (!d->marco.empty()) {
      EXPECT_TRUE(nombres.insert(std::string(d->marco)).second);
    }
    HojaCasillas h(*d);
    for (const Regla& r : d->reglas) {
      if (!r.foco.control.empty()) {
        // CampoDe throws for a control that is not a field, so a misspelt focus shows up here and
        // not when a rule fails in use.
        EXPECT_NO_THROW(h.CampoDe(r.foco));
      }
    }
    EXPECT_NO_THROW(h.CampoDe(d->resultado.campo));
    if (!d->foco.control.empty()) {
      EXPECT_NE(h.CampoDe(d->foco).tipo, TipoCampo::Total) << "the focus lands on a field it can take";
    }
    // A monthly assistant's columns are TMPACTA's, and its cells are fields of its worksheet.
    if (d->mensual) {
      for (const ColumnaMensual& c : d->mensual->columnas) {
        EXPECT_TRUE(acta.contains(vb::UCase(c.columna))) << c.columna;
        // The months come from the descriptor, both ends included, and each one needs its own cell
        // in each column.
        for (int mes = d->mensual->desde; mes <= d->mensual->hasta; ++mes) {
          EXPECT_NO_THROW(h.CampoDe({c.control, mes}));
        }
      }
    }
    for (const RangoCasillas& r : d->rangos) EXPECT_TRUE(enConservadas(r)) << r.desde << "-" << r.hasta;
    for (const Campo& c : d->campos) {
      // Box 0 marks a field that stores no box, such as a derived total. A box outside the ranges
      // would be missed by the rewrite, and its old row would stay behind.
      if (c.casilla == 0) continue;
      bool enRango = false;
      for (const RangoCasillas& r : d->rangos) enRango |= c.casilla >= r.desde && c.casilla <= r.hasta;
      EXPECT_TRUE(enRango) << c.casilla;
    }
    for (const char* col : {"CASILLA", "I_VALOR", "IDCASILLA", "CNUMERO", "DOC_ID_D", "PERIODO", "FORMULARIO"}) {
      EXPECT_TRUE(det.contains(col)) << col;
      EXPECT_TRUE(hdet.contains(col)) << col;
    }
    EXPECT_TRUE(hdet.contains("CORREL"));
  }
}

// Every kind of worksheet writes through the declaration's repository inside one transaction:
// nothing is told before the outermost commit, then each table it wrote once, in one sending.
TEST_F(HojaCasillasTest, EachWorksheetsWriteIsToldOnceCommittedEachTableOnce) {
  const Mensual& m128 = *HojaAnexo128().mensual;
  const struct {
    const DescriptorHoja* hoja;
    std::map<std::string, Miembro> miembros;
    // For a window that serves more than one box, the one it is opened for; empty elsewhere.
    std::string servida;
    Id campo;
    std::vector<std::string> tablas;
    Id marca = {};  // a check box ticked first
  } casos[] = {
      {&HojaAnexo108(), {{"sValor106", 5000.0}, {"iAccion", std::int16_t{0}}}, "", Monto(0), {"CAB", "DET"}},
      {&HojaSaldoFavorEjercAnt(), {}, "", Valor(202), {"DET"}},
      {&HojaAnexo103(), {}, "", Monto(0), {"DET"}},
      {&HojaAnexo317A(), {}, "317", {"TxtSaldoIni", 1}, {"DET", "F909MOV_IME"}},
      {&HojaAnexo128(), {}, "", CeldaMensual(m128, 1, 0), {"TMPACTA"}},
      {&HojaAdicDeduc(), {{"sNumAnexo", std::string("103")}, {"sCasilla", std::string("520")}}, "",
       Id{"TxtMonto", 1}, {"TMPF917ADICDEDUC"}, Id{"ChkElegir", 1}},
      {&HojaPerGan(),
       {{"nCas", std::int16_t{0}}, {"sNumAnexo", std::string("1")}, {"sNumLote_Con", std::string("C1")},
        {"sTipo", std::string("M")}},
       "", Monto(0), {"TMPF913DISLEG"}},
      {&HojaAdicionesMH(),
       {{"sNumAnexo", std::string(" 1")}, {"sNumLote_Con", std::string("C1")}, {"sTipo", std::string("M")}}, "",
       Monto(0), {"TMPF915ADMINH"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.hoja->ventana);
    // Declared before the worksheet and the listener, which both hold on to it, so it is destroyed
    // after them.
    esquema::Avisos avisos;
    HojaCasillas h(*c.hoja);
    h.SetMiembro("sRuc", std::string(kRuc));
    h.SetMiembro("iAccion", std::int16_t{1});
    // Applied after the two defaults, so a case can replace iAccion.
    for (const auto& [nombre, valor] : c.miembros) h.SetMiembro(nombre, valor);
    h.SetCasillaServida(c.servida);
    h.SetAvisos(&avisos);
    h.Carga(Db(), "2009", "0917");
    // The kind goes first, since ticking it clears and disables fields of the row dialog.
    if (!c.marca.control.empty()) h.SetMarcada(c.marca, true);
    h.SetTexto(c.campo, "1500");
    // Starts listening after the load and the typing, so what it collects comes from the save
    // alone.
    prueba::Avisados avisados(avisos);
    {
      // An outer transaction around the one Graba opens: the inner commit must not tell anything
      // yet, because the outer one could still roll back.
      jet::Transaction t(Db());
      h.Graba(Db(), "2009", "0917");
      EXPECT_TRUE(avisados.tablas.empty()) << "nothing is told before the commit";
      t.Commit();
    }
    EXPECT_EQ(avisados.tablas, c.tablas);
    // One sending even when two tables changed, so a listener sees both changes together.
    EXPECT_EQ(avisados.envios, 1);
  }
}

}  // namespace
}  // namespace anexos
