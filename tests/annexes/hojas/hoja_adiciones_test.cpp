// The worksheets of boxes 103 and 105, their row dialog frmAdicDeduc and the breakdowns of
// frmPerGan, without windows: the key table of the rows, the derived amount, Aceptar's states of
// the row dialog in order, what each stores and hands back, and both modes of frmPerGan.
#include <gtest/gtest.h>

#include <map>

#include "anexos_prueba.h"
#include "hoja_adic_deduc.h"
#include "hoja_casillas.h"

namespace anexos {
namespace {

using prueba::kRuc;
using Casillas = std::map<std::string, std::string>;  // box -> i_valor

// The same control name serves three windows, so the index changes meaning: a row in the
// worksheets of boxes 103 and 105; book base 0, tax base 1 and derived amount 2 in the row dialog;
// parts 0 to 4 in frmPerGan.
constexpr Id Monto(int i) { return {"TxtMonto", i}; }
// Index 0 ends up as "T" and index 1 as "P" in the tipo column that Detalles reads back.
constexpr Id kTemporal{"ChkElegir", 0}, kPermanente{"ChkElegir", 1};

// The helpers open a dialog with the members its caller would hand over, and read a whole table
// back as one map, so a comparison also catches a row that should not be there.
class HojaAdiciones : public prueba::BaseAnexos {
 protected:
  // totIni is the value the caller already held: ResultadoAlSalir hands it back as plain digits,
  // whatever was typed in between.
  static HojaCasillas Fila(const std::string& anexo, const std::string& casilla, const std::string& totIni = "") {
    return Abre(HojaAdicDeduc(), {{"sNumAnexo", anexo},
                                  {"sCasilla", casilla},
                                  {"sTipoAdicDeduc", std::string("Gastos de ejercicios anteriores")},
                                  {"TotIni", totIni}});
  }
  // A nonzero nCas (476, 477 or 486 here) picks a breakdown of the declaration, kept in
  // gaDistribucion. With nCas 0 the annex, concession and tipo name a row of TMPF913DISLEG
  // instead. TotIni starts empty, so a test that needs an incoming value sets the member after
  // opening.
  static HojaCasillas PerGan(std::int16_t nCas, const std::string& tipo = "", const std::string& anexo = "",
                             const std::string& lote = "", bool historico = false) {
    return Abre(
        HojaPerGan(),
        {{"nCas", nCas}, {"TotIni", std::string()}, {"sNumAnexo", anexo}, {"sNumLote_Con", lote}, {"sTipo", tipo}},
        historico);
  }
  // The rows a query gives as key and value.
  static std::map<std::string, std::string> Lee(const std::string& sql) {
    // Rows sharing a key collapse into the last one read, so the first column of the query has to
    // tell the rows apart.
    std::map<std::string, std::string> filas;
    for (jet::Recordset rs = Db().OpenSnapshot(sql); !rs.Eof(); rs.MoveNext())
      filas[rs.Fields(std::size_t{0}).Value().toText()] = rs.Fields(std::size_t{1}).Value().toText();
    return filas;
  }
  // The rows of TMPF917ADICDEDUC: anexo/casilla -> tipo|base contable|base tributaria|monto|cnumero.
  static std::map<std::string, std::string> Detalles() {
    // In SQL a NULL joined with || makes the whole text NULL, so each nullable column is replaced
    // by a marker first. The marker also tells a column stored as NULL from one stored as an empty
    // text. cnumero has no marker and is expected to be filled.
    return Lee(
        "SELECT anexo || '/' || casilla, IFNULL(tipo, '<null>') || '|' || IFNULL(mto_base_cont, '<null>') || '|' "
        "|| IFNULL(mto_base_trib, '<null>') || '|' || IFNULL(mto_adic_deduc, '<null>') || '|' || cnumero "
        "FROM TMPF917ADICDEDUC");
  }
  // The rows of TMPF913DISLEG: nro_anexo/num_conc_lote -> the five parts and the total.
  static std::map<std::string, std::string> Distribuciones() {
    // The key holds neither the taxpayer nor the sent copy's mark, so this suits tests where a
    // concession has one row. A working row and a sent copy's row of the same concession would
    // fall on the same key.
    return Lee(
        "SELECT nro_anexo || '/' || num_conc_lote, IFNULL(mto_tra, '<null>') || '|' || IFNULL(mto_com, "
        "'<null>') || '|' || IFNULL(mto_pat, '<null>') || '|' || IFNULL(mto_inv, '<null>') || '|' || "
        "IFNULL(mto_dis, '<null>') || '|' || IFNULL(mto_tot, '<null>') FROM TMPF913DISLEG");
  }
  // The member must exist and hold text: the pointer is dereferenced unchecked, and std::get
  // throws if another type is stored there.
  static std::string Resultado(const HojaCasillas& h) { return std::get<std::string>(*h.BuscaMiembro("sTotal")); }
};

// ---- The rows of boxes 103 and 105 ----

TEST_F(HojaAdiciones, EachRowKeyOpensItsWindowWithItsBoxAndParametersAndSaysWhereTheFocusGoes) {
  // In the cases below the box follows from the row: 520 plus the row for annex 103 up to row 26,
  // and 547 plus the row for annex 105 up to row 7. The transfer pricing row at the end breaks the
  // run, with 590 for row 27 and 600 for row 8.
  const std::string kOtros = "frmAnexo136", kFila = "frmAdicDeduc";
  // Digits, Enter (13) and Backspace (8) open the window; a letter, a blank, Tab (9) and a minus
  // do not. Where the focus goes depends on both row and key: Enter gives Tab on row 4 of annex
  // 103 but Pagina on row 12, and a digit gives Vuelve there but Tab on row 3 of annex 105.
  const struct {
    const DescriptorHoja& hoja;
    int fila;
    int tecla;
    std::optional<FocoTras> foco;  // nullopt: nothing opens
    // Left empty in the cases that open nothing, where they are not compared.
    std::string clave, casilla;
    // The annex number and then the caption the dialog shows, compared character by character,
    // double blanks included. The "Otros" window takes no parameters.
    std::vector<std::string> parametros;
  } casos[] = {
      {HojaAnexo103(),
       4,
       13,
       FocoTras::Tab,
       kFila,
       "524",
       {"103",
        "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros activos "
        "intangibles similares"}},
      {HojaAnexo103(),
       0,
       '7',
       FocoTras::Vuelve,
       kFila,
       "520",
       {"103", "Mayor depreciación como consecuencia de revaluaciones voluntarias"}},
      {HojaAnexo103(),
       12,
       13,
       FocoTras::Pagina,
       kFila,
       "532",
       {"103", "Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el exterior"}},
      {HojaAnexo103(),
       12,
       8,
       FocoTras::Vuelve,
       kFila,
       "532",
       {"103", "Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el exterior"}},
      {HojaAnexo103(), 26, 13, FocoTras::Tab, kOtros, "546", {}},
      {HojaAnexo103(), 26, '0', FocoTras::Vuelve, kOtros, "546", {}},
      {HojaAnexo103(),
       27,
       13,
       FocoTras::Tab,
       kFila,
       "590",
       {"103", "Ajustes por aplicación de las normas de Precios de Transferencia"}},
      {HojaAnexo103(),
       27,
       '9',
       FocoTras::Vuelve,
       kFila,
       "590",
       {"103", "Ajustes por aplicación de las normas de Precios de Transferencia"}},
      {HojaAnexo103(), 4, 'a', std::nullopt, {}, {}, {}},
      {HojaAnexo103(), 4, ' ', std::nullopt, {}, {}, {}},
      {HojaAnexo103(), 4, 9, std::nullopt, {}, {}, {}},
      {HojaAnexo105(),
       3,
       '5',
       FocoTras::Tab,
       kFila,
       "550",
       {"105", "Deducciones  para lo señalado en el Artídulo 63 en empresas de construcción o similares"}},
      {HojaAnexo105(),
       2,
       13,
       FocoTras::Tab,
       kFila,
       "549",
       {"105",
        "La amortización de llaves, marcas, patentes, procedimientos de fabricación, juanillos y otros activos "
        "intangibles similares"}},
      {HojaAnexo105(), 7, '1', FocoTras::Vuelve, kOtros, "554", {}},
      {HojaAnexo105(), 7, 13, FocoTras::Tab, kOtros, "554", {}},
      {HojaAnexo105(),
       8,
       8,
       FocoTras::Tab,
       kFila,
       "600",
       {"105", "Ajustes por aplicación de las normas de precios de transferencia"}},
      {HojaAnexo105(), 8, '-', std::nullopt, {}, {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.hoja.ventana) + " fila " + std::to_string(c.fila) + " tecla " + std::to_string(c.tecla));
    const HojaCasillas h(c.hoja);
    // The opening belongs to the row and is found whatever the key; TeclaAbre then decides whether
    // that key uses it.
    const AperturaFila* a = h.AperturaDe(Monto(c.fila));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(TeclaAbre(*a, c.tecla), c.foco);
    // A refused key still leaves the row's real opening in `a`, which would not match the blank
    // expectations.
    if (!c.foco) continue;
    EXPECT_EQ(a->clave, c.clave);
    EXPECT_EQ(a->casilla, c.casilla);
    EXPECT_EQ(a->parametros, c.parametros);
  }
}

// Every worksheet's rows: each row of kind Fila opens a window and each opening names such a row,
// its box is the row's own (the "Otros" list's too), and the row's box is in the ranges rewritten.
TEST_F(HojaAdiciones, EveryRowOpensItsOwnBoxAndEveryOpeningIsARow) {
  for (const DescriptorHoja* d : HojasDeCasillas()) {
    SCOPED_TRACE(d->ventana);
    const HojaCasillas h(*d);
    for (const Campo& c : d->campos) {
      const AperturaFila* a = h.AperturaDe(c.id);
      // Tested as an equivalence: a row without an opening fails, and so does an opening attached
      // to a field of another kind.
      EXPECT_EQ(a != nullptr, c.tipo == TipoCampo::Fila) << NombreControl(c.id);
      if (a) {
        EXPECT_EQ(a->casilla, std::to_string(c.casilla));
      }
    }
    // The opposite direction, since the loop over the fields cannot notice an opening whose row is
    // missing from them.
    for (const AperturaFila& a : d->aperturas) EXPECT_EQ(h.CampoDe(a.fila).tipo, TipoCampo::Fila);
  }
  // Boxes 520 to 546 are 27 rows, and 590 makes 28.
  EXPECT_EQ(HojaAnexo103().aperturas.size(), 28u);
  // Boxes 547 to 554 are 8 rows, and 600 makes 9.
  EXPECT_EQ(HojaAnexo105().aperturas.size(), 9u);
}

// The stored boxes are picked at the edges: 519 lies just before the first row's box, and 547 just
// after the last box of the run, so a range one too wide would show or delete a neighbour.
TEST_F(HojaAdiciones, RowsLoadTheirBoxesTheTotalFollowsAndBothButtonsRewriteTheRangeAlone) {
  BaseAnexos::Det("524", "2600");
  BaseAnexos::Det("590", "0");
  BaseAnexos::Det("530", "abc");
  BaseAnexos::Det("519", "7");
  BaseAnexos::Det("547", "8");  // box 105's: neither shown nor touched
  HojaCasillas h = Abre(HojaAnexo103());
  EXPECT_EQ(h.Texto(Monto(4)), "2,600");
  EXPECT_EQ(h.Texto(Monto(27)), "0");
  EXPECT_EQ(h.Texto(Monto(10)), "abc") << "a stored text that is no number shows as the picture gives it";
  EXPECT_EQ(h.Texto(Id{"txtTotal"}), "2,600") << "and counts 0";
  // Once rows 4 and 10 are blank, row 27's "0" is the one value left. A total of 0 and an empty
  // total are different results, and the next two steps separate them.
  h.SetTexto(Monto(4), "");
  h.SetTexto(Monto(10), "");
  EXPECT_EQ(h.Texto(Id{"txtTotal"}), "0") << "a row holding 0 keeps the total";
  h.SetTexto(Monto(27), "");
  EXPECT_EQ(h.Texto(Id{"txtTotal"}), "") << "every row empty: no total";
  // A grouped amount is typed on purpose: the total handed back is 1500 + 25 as "1525", and the
  // stored value is "1500", both without the comma.
  h.SetTexto(Monto(26), "1,500");
  h.SetTexto(Monto(0), "25");
  h.Graba(Db(), "2009", "0917");
  h.ResultadoAlAceptar();
  EXPECT_EQ(Resultado(h), "1525");
  // Boxes 524, 530 and 590 had rows and were blanked, so the rewrite removes them without storing
  // a zero in their place.
  EXPECT_EQ(Det(500, 700), (Casillas{{"519", "7"}, {"520", "25"}, {"546", "1500"}, {"547", "8"}}));
}

// Box 553 is row 6 and box 600 is row 8. Had box 546 been counted, the total would be 1,243
// instead of 1,234.
TEST_F(HojaAdiciones, Box105LoadsItsNineBoxesAndHandsBackTheirTotalAsPlainDigits) {
  BaseAnexos::Det("553", "1000");
  BaseAnexos::Det("600", "234");
  BaseAnexos::Det("546", "9");  // box 103's
  HojaCasillas h = Abre(HojaAnexo105());
  EXPECT_EQ(h.Texto(Monto(6)), "1,000");
  EXPECT_EQ(h.Texto(Monto(8)), "234");
  EXPECT_EQ(h.Texto(Id{"TxtTotal"}), "1,234");
  h.ResultadoAlAceptar();
  EXPECT_EQ(Resultado(h), "1234");
}

TEST_F(HojaAdiciones, SentCopyRowsComeFromItsHistoryRowsGrey) {
  // A working row of the same box with another value: showing "1" would mean that the sent copy
  // was read from the wrong table.
  BaseAnexos::Det("524", "1");
  Hdet("001", "524", "2600");
  HojaCasillas h = Abre(HojaAnexo103(), {}, true);
  EXPECT_EQ(h.Texto(Monto(4)), "2,600");
  for (int i = 0; i < 28; ++i) EXPECT_EQ(h.EstadoDe(Monto(i)), Estado::Bloqueado) << i;
}

// ---- The row dialog ----

TEST_F(HojaAdiciones, CalcularMontoDerivesTheAmountFromTheBasesPresent) {
  // With both bases present the amount is their difference without sign, so 900/200 and 200/900
  // both give 700, and it is grouped: 5000 less 1000 is "4,000". A single base comes back as bare
  // digits, "1,500" as "1500". Text that is no number leaves the other base as the amount, while
  // two equal bases give "0", not an empty text.
  const struct {
    const char *contable, *tributaria, *monto;
  } casos[] = {
      {"900", "200", "700"}, {"200", "900", "700"}, {"5000", "1000", "4,000"},
      {"1,500", "", "1500"}, {"", "300", "300"},    {"", "", ""},
      {"700", "700", "0"},   {"0", "0", "0"},       {"abc", "250", "250"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(CalcularMonto(c.contable, c.tributaria), c.monto) << c.contable << " " << c.tributaria;
}

// The steps build on one another in a single dialog, so their order matters: each expectation
// depends on what the earlier ticks cleared or disabled.
TEST_F(HojaAdiciones, TheKindChoiceIsExclusiveAndDecidesHowTheAmountIsDerived) {
  HojaCasillas h = Fila("103", "524");
  h.SetTexto(Monto(0), "900");
  h.SetTexto(Monto(1), "200");
  EXPECT_EQ(h.Texto(Monto(2)), "") << "no kind: the amount waits";
  h.SetMarcada(kTemporal, true);
  EXPECT_EQ(h.Texto(Monto(2)), "700");
  h.SetMarcada(kPermanente, true);
  EXPECT_FALSE(h.Marcada(kTemporal));
  // Ticking the permanent kind empties the book base as well as disabling it, so the 900 typed
  // earlier is gone for good.
  EXPECT_EQ(h.Texto(Monto(0)), "");
  EXPECT_EQ(h.EstadoDe(Monto(0)), Estado::Deshabilitado);
  EXPECT_EQ(h.Texto(Monto(2)), "200") << "a permanent difference is the tax base";
  h.SetMarcada(kPermanente, false);
  EXPECT_EQ(h.EstadoDe(Monto(0)), Estado::Deshabilitado) << "unticking changes nothing else";
  // Ticking the temporary kind is what makes the book base editable again, but it comes back
  // empty; the amount is then the tax base alone, 200, until 1500 is typed and gives 1500 - 200 =
  // 1,300.
  h.SetMarcada(kTemporal, true);
  EXPECT_FALSE(h.Marcada(kPermanente));
  EXPECT_EQ(h.EstadoDe(Monto(0)), Estado::Editable);
  EXPECT_EQ(h.Texto(Monto(2)), "200");
  h.SetTexto(Monto(0), "1500");
  EXPECT_EQ(h.Texto(Monto(2)), "1,300");
  h.SetMarcada(kTemporal, false);
  h.SetTexto(Monto(0), "");
  h.SetTexto(Monto(1), "");
  EXPECT_EQ(h.Texto(Monto(2)), "") << "no kind and no base: no amount";
}

// The temporary kind asks for the book base, then the tax base, then refuses two zeros. The check
// is not on the derived amount: 700/700 derives 0 and still passes. The permanent kind looks at
// the tax base alone, which must be present and above 0. The annex decides between "Adición" and
// "Deducción", and the two kinds word the zero differently ("Cero" and "0").
TEST_F(HojaAdiciones, AcceptStatesInOrderEachWithItsMessageOrTheStoredRow) {
  // Left unscoped so that a value converts to int for the trace text.
  enum Tipo { Ninguno, Temporal, Permanente };
  const struct {
    const char* anexo;
    Tipo tipo;
    const char *contable, *tributaria;
    const char* mensaje;  // "": it stores
  } casos[] = {
      {"103", Ninguno, "5", "", "Si ha ingresado algun monto debe elegir entre Temporal o Permanente"},
      {"103", Ninguno, "", "", ""},
      {"103", Temporal, "", "200", "Debe ingresar Base Contable"},
      {"103", Temporal, "900", "", "Debe ingresar Base Tributaria"},
      {"103", Temporal, "0", "0", "Monto Adición debe ser mayor a Cero"},
      {"105", Temporal, "0", "0", "Monto Deducción debe ser mayor a Cero"},
      {"103", Temporal, "900", "200", ""},
      {"103", Temporal, "700", "700", ""},
      {"103", Permanente, "", "", "Debe ingresar Base Tributaria"},
      {"105", Permanente, "", "0", "Monto Deducción debe ser mayor a 0"},
      {"103", Permanente, "", "0", "Monto Adición debe ser mayor a 0"},
      {"105", Permanente, "", "2600", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.anexo) + " " + std::to_string(c.tipo) + " " + c.contable + "/" + c.tributaria);
    HojaCasillas h = Fila(c.anexo, "524");
    // The kind is ticked before the bases are typed, because ticking the permanent kind clears the
    // book base and would wipe a value entered earlier.
    if (c.tipo == Temporal) h.SetMarcada(kTemporal, true);
    if (c.tipo == Permanente) h.SetMarcada(kPermanente, true);
    h.SetTexto(Monto(0), c.contable);
    h.SetTexto(Monto(1), c.tributaria);
    const std::vector<Fallo> fallos = h.Valida();
    if (*c.mensaje) {
      // Asserted, not just expected, since the next line indexes the list; it also fixes that a
      // refusal reports a single message.
      ASSERT_EQ(fallos.size(), 1u);
      EXPECT_EQ(fallos[0].mensaje, c.mensaje);
    } else {
      EXPECT_TRUE(fallos.empty());
    }
  }
}

// Each block closes its dialog before the next one opens, so what a later dialog shows comes from
// the table and not from a window still alive.
TEST_F(HojaAdiciones, TheRowDialogStoresItsRowByAnnexAndBoxAndReopensIt) {
  {
    HojaCasillas h = Fila("103", "524");
    h.SetMarcada(kTemporal, true);
    // 5,900 - 200 = 5,700: the caller gets the grouped text, while the table keeps 5900, 200 and
    // 5700 as bare digits.
    h.SetTexto(Monto(0), "5,900");
    h.SetTexto(Monto(1), "200");
    h.Graba(Db(), "2009", "0917");
    h.ResultadoAlAceptar();
    EXPECT_EQ(Resultado(h), "5,700") << "the amount's text as shown";
  }
  {
    HojaCasillas h = Fila("105", "524");  // the other annex's row of the same box
    h.SetMarcada(kPermanente, true);
    h.SetTexto(Monto(1), "2600");
    h.Graba(Db(), "2009", "0917");
  }
  {
    HojaCasillas h = Fila("103", "525");
    h.SetMarcada(kTemporal, true);
    h.SetTexto(Monto(0), "700");
    h.SetTexto(Monto(1), "700");
    h.Graba(Db(), "2009", "0917");
    h.ResultadoAlAceptar();
    EXPECT_EQ(Resultado(h), "0") << "equal bases hand back 0 and store no amount";
  }
  // Annex and box together are the key, so 103/524 and 105/524 live side by side. A permanent row
  // keeps its book base NULL, and the row with equal bases keeps a NULL amount although its dialog
  // handed back "0".
  EXPECT_EQ(Detalles(), (std::map<std::string, std::string>{{"103/524", "T|5900|200|5700|0"},
                                                            {"103/525", "T|700|700|<null>|0"},
                                                            {"105/524", "P|<null>|2600|2600|0"}}));
  // The bases come back as stored, without grouping; the derived amount is grouped, which is how
  // the two can be told apart here.
  HojaCasillas h = Fila("103", "524");
  EXPECT_TRUE(h.Marcada(kTemporal));
  EXPECT_EQ(h.Texto(Monto(0)), "5900");
  EXPECT_EQ(h.Texto(Monto(1)), "200");
  EXPECT_EQ(h.Texto(Monto(2)), "5,700") << "derived again from the bases";
  // Emptied and stored: the row goes.
  h.SetMarcada(kTemporal, false);
  h.SetTexto(Monto(0), "");
  h.SetTexto(Monto(1), "");
  // No kind and no base is a valid state, and that is what makes deleting a row possible: Aceptar
  // passes and the save then removes it.
  EXPECT_TRUE(h.Valida().empty());
  h.Graba(Db(), "2009", "0917");
  h.ResultadoAlAceptar();
  EXPECT_EQ(Resultado(h), "");
  // Only the key of this dialog may go; the count that follows checks that 103/525 and 105/524 are
  // still there.
  EXPECT_EQ(Detalles().count("103/524"), 0u);
  EXPECT_EQ(Detalles().size(), 2u);
}

TEST_F(HojaAdiciones, LeavingHandsBackTheIncomingValueAsPlainDigits) {
  // Grouping commas and the parentheses of a deduction are dropped. Blank text becomes empty, but
  // "0" stays "0", so a caller can still tell zero from nothing.
  for (const auto& [entrante, sale] : std::vector<std::pair<std::string, std::string>>{
           {"1,234", "1234"}, {"(1,234)", "1234"}, {"", ""}, {"  ", ""}, {"0", "0"}}) {
    HojaCasillas fila = Fila("103", "524", entrante);
    fila.SetMarcada(kTemporal, true);
    // Typed so that a result taken from the dialog's own amount would be "9" and not the incoming
    // value.
    fila.SetTexto(Monto(0), "9");
    fila.ResultadoAlSalir();
    EXPECT_EQ(Resultado(fila), sale) << entrante;
    HojaCasillas pergan = PerGan(486);
    // Set after opening, which shows that the member is read on leaving and not remembered from
    // the load.
    pergan.SetMiembro("TotIni", entrante);
    pergan.ResultadoAlSalir();
    EXPECT_EQ(Resultado(pergan), sale) << entrante;
  }
  EXPECT_TRUE(Detalles().empty()) << "leaving writes nothing";
}

TEST_F(HojaAdiciones, ValuesAreBoundSoQuotesInTheKeyAreJustText) {
  // Quotes in both parts of the key would end a literal early if the statement were put together
  // from text; the write here and the read on the last line both use them.
  HojaCasillas h = Fila("1'3", "5'4");
  h.SetMarcada(kPermanente, true);
  h.SetTexto(Monto(1), "10");
  h.Graba(Db(), "2009", "0917");
  EXPECT_EQ(Detalles(), (std::map<std::string, std::string>{{"1'3/5'4", "P|<null>|10|10|0"}}));
  // Reopening under the same key checks that loading binds its values too.
  EXPECT_EQ(Fila("1'3", "5'4").Texto(Monto(1)), "10");
}

// ---- frmPerGan ----

TEST_F(HojaAdiciones, DeclarationModeReadsAndWritesTheCellsOfItsBreakdown) {
  // The cell of breakdown 477 is set beforehand so the save of 476 can be seen to leave it alone.
  gaDistribucion(476, 430) = "500";
  gaDistribucion(477, 432) = "1";
  HojaCasillas h = PerGan(476);
  EXPECT_EQ(h.Titulo(), "Otros Ingresos No Gravados");
  EXPECT_EQ(h.Texto(Monto(0)), "500");
  EXPECT_EQ(h.Texto(Monto(1)), "");
  EXPECT_EQ(h.Texto(Id{"TxtTotal"}), "500");
  // The label index carries two things: 0 to 4 are the box numbers and 5 to 9 the captions of the
  // same parts, so part 1 has its number in label 1 and its caption in label 6.
  EXPECT_EQ(h.TextoRotulo({"lblCas", 1}), "431");
  EXPECT_EQ(h.TextoRotulo({"lblCas", 6}), "Ingresos Exonerados");
  // Breakdown 476 has two parts, boxes 430 and 431, so the fields and labels from the third part
  // on are hidden, and so is lblTip, which breakdown 486 shows.
  for (const Id id : {Monto(2), Monto(4), Id{"lblCas", 3}, Id{"lblCas", 9}, Id{"lblTip", 0}})
    EXPECT_FALSE(h.Visible(id));
  h.SetTexto(Monto(0), "");
  h.SetTexto(Monto(1), "1,250");
  EXPECT_EQ(h.Texto(Id{"TxtTotal"}), "1,250");
  h.Graba(Db(), "2009", "0917");
  h.ResultadoAlAceptar();
  // In this mode the result and the cells keep the text as shown, comma included, unlike the bare
  // digits written to the tables.
  EXPECT_EQ(Resultado(h), "1,250");
  EXPECT_EQ(gaDistribucion(476, 430), "");
  EXPECT_EQ(gaDistribucion(476, 431), "1,250");
  EXPECT_EQ(gaDistribucion(477, 432), "1") << "another breakdown's cell";

  HojaCasillas v = PerGan(477);
  EXPECT_EQ(v.Titulo(), "Enajenación de Valores y Bienes Muebles");
  EXPECT_EQ(v.TextoRotulo({"lblCas", 0}), "432");
  EXPECT_EQ(v.TextoRotulo({"lblCas", 5}), "Ingresos Afectos");
  EXPECT_EQ(v.Texto(Id{"TxtTotal"}), "1");

  // Five parts in boxes 434 to 438: 1000 + 2000 + 3000 + 4000 + 5000 = 15,000.
  for (int k = 0; k < 5; ++k) gaDistribucion(486, 434 + k) = std::to_string(1000 * (k + 1));
  HojaCasillas d = PerGan(486);
  EXPECT_EQ(d.Titulo(), "Distribución Legal de la Renta");
  EXPECT_EQ(d.Texto(Id{"TxtTotal"}), "15,000");
  EXPECT_EQ(d.TextoRotulo({"lblCas", 4}), "438");
  EXPECT_EQ(d.TextoRotulo({"lblCas", 9}), "Distribución Legal de la Renta Neta, ACM ");
  EXPECT_TRUE(d.Visible({"lblTip", 0}));
  EXPECT_TRUE(d.Visible(Monto(4)));
  // The save made above for 476 went to the cells alone; the table belongs to the annex mode.
  EXPECT_TRUE(Distribuciones().empty());
}

TEST_F(HojaAdiciones, AnnexModeKeepsOneRowPerConcessionFoundByItsNumberAlone) {
  // nCas 0 selects the annex mode, where the concession "C-7" takes the place of the box numbers.
  HojaCasillas h = PerGan(0, "M", "1", "C-7");
  EXPECT_EQ(h.TextoRotulo({"lblCas", 0}), "") << "no box numbers in an annex";
  EXPECT_EQ(h.TextoRotulo({"lblCas", 5}), "Participación de los Trabajadores");
  EXPECT_EQ(h.Texto(Id{"TxtTotal"}), "");
  h.SetTexto(Monto(0), "1,000");
  h.SetTexto(Monto(3), "250");
  h.Graba(Db(), "2009", "0917");
  h.ResultadoAlAceptar();
  EXPECT_EQ(Resultado(h), "1,250");
  // Parts left blank are stored as NULL, not as 0, and the total 1000 + 250 is stored beside them
  // as bare digits.
  EXPECT_EQ(Distribuciones(), (std::map<std::string, std::string>{{"1/C-7", "1000|<null>|<null>|250|<null>|1250"}}));

  // The save renumbers the annexes in copy order: the row now carries annex 2.
  Db().Execute("UPDATE TMPF913DISLEG SET nro_anexo = 2");
  // Opened with annex 1 although the row now says 2. A search by annex number as well would show
  // an empty dialog, and its save could then leave a second row for the concession.
  HojaCasillas r = PerGan(0, "M", "1", "C-7");
  EXPECT_EQ(r.Texto(Monto(0)), "1,000");
  EXPECT_EQ(r.Texto(Monto(3)), "250");
  EXPECT_EQ(r.Texto(Id{"TxtTotal"}), "1,250");
  for (int k = 0; k < 5; ++k) r.SetTexto(Monto(k), "");
  r.Graba(Db(), "2009", "0917");
  r.ResultadoAlAceptar();
  EXPECT_EQ(Resultado(r), "");
  EXPECT_TRUE(Distribuciones().empty()) << "a cleared distribution leaves no row, whatever its annex number";
}

TEST_F(HojaAdiciones, AnnexModeShowsStoredMagnitudesAndASentCopyLocked) {
  // The sent copy's working row is under its mark; the working declaration's row of the same
  // concession stays out of it.
  Db().Execute(
      "INSERT INTO TMPF913DISLEG (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, num_conc_lote, "
      "mto_tra, mto_com, mto_pat, mto_inv, mto_dis, mto_tot, correl) VALUES (6, ?, '2009', '0917', 3, 'L-1', "
      "'-1200', '', NULL, 'abc', '5', '1205', ?), (6, ?, '2009', '0917', 3, 'L-1', '9', '9', '9', '9', '9', "
      "'45', '')",
      {kRuc, "001", kRuc});
  // The sign is dropped before adding: 1200 + 0 + 5 = 1,205, where a signed sum would give -1,195.
  // An empty text and a NULL both show as blank. The 9s and the total of 45 belong to the working
  // row and would appear if the mark were ignored.
  HojaCasillas h = PerGan(0, "H", "3", "L-1", true);
  EXPECT_EQ(h.Texto(Monto(0)), "1,200");
  EXPECT_EQ(h.Texto(Monto(1)), "");
  EXPECT_EQ(h.Texto(Monto(2)), "");
  EXPECT_EQ(h.Texto(Monto(3)), "0") << "a stored text that is no number counts 0";
  EXPECT_EQ(h.Texto(Id{"TxtTotal"}), "1,205");
  for (int k = 0; k < 5; ++k) EXPECT_EQ(h.EstadoDe(Monto(k)), Estado::Bloqueado) << k;
}

// The triggers make the database itself refuse the insert, so the error comes up through the real
// save. Both stores must let it reach the caller as jet::Error; swallowing it would let Aceptar
// close as if the row were stored.
TEST_F(HojaAdiciones, AFailedStoreRaisesAndLeavesTheTableAsItWas) {
  Db().Execute("CREATE TRIGGER falla BEFORE INSERT ON TMPF917ADICDEDUC BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  Db().Execute("CREATE TRIGGER falla2 BEFORE INSERT ON TMPF913DISLEG BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  HojaCasillas h = Fila("103", "524");
  h.SetMarcada(kPermanente, true);
  h.SetTexto(Monto(1), "10");
  EXPECT_THROW(h.Graba(Db(), "2009", "0917"), jet::Error);
  EXPECT_TRUE(Detalles().empty());
  HojaCasillas p = PerGan(0, "M", "1", "C-7");
  p.SetTexto(Monto(0), "10");
  EXPECT_THROW(p.Graba(Db(), "2009", "0917"), jet::Error);
  EXPECT_TRUE(Distribuciones().empty());
}

}  // namespace
}  // namespace anexos
