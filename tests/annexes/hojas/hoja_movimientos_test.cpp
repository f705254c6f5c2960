// The nine-class movement worksheets without windows (boxes 317, 380 to 382, 328 and 383): row
// totals, totals of charges, the percentage's keys and cap, the load of each box served (its
// labels, its stored rows, a sent copy), Aceptar's writes in one transaction and what each
// leaving hands back.
#include "hoja_movimientos.h"

#include <gtest/gtest.h>

#include <map>

#include "anexos_prueba.h"
#include "clave_declaracion.h"
#include "esquema.h"
#include "grabacion_casillas.h"
#include "mod_funciones_generales.h"

namespace anexos {
namespace {

using prueba::kRuc;

// A class number doubles as the index of a control array, so C("TxtTotal", 4) is the row total of
// class 4; the box total has no index and gets its own constant below.
constexpr Id C(std::string_view control, int clase) { return {control, clase}; }
const Id kTotalCas{"TxtTotalCas"};

// Tests put rows straight into the tables with Movimiento and Det, open a worksheet with Abre, and
// read the result back from its controls or, after Graba, from the tables with Guardadas and Det.
class HojaMovimientos : public prueba::BaseAnexos {
 protected:
  // A stored movement row of the working declaration (`tabla` F909MOV_IME or F909MOVDA_IME):
  // box served, class, then the value columns in table order.
  static void Movimiento(const std::string& tabla, const std::string& casilla, const std::string& clase,
                         const std::vector<std::string>& valores, const std::string& correl = "") {
    // The column list, the markers and the parameters grow side by side and must stay in the same
    // order, since parameters bind by position. Period 2009, form 0917 and week 0 are fixed here
    // and have to agree with what Abre passes to Carga.
    std::string columnas = "TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, CLASEACT";
    std::string marcas = "6, ?, '2009', '0917', 0, ?, ?";
    jet::Params p{kRuc, casilla, clase};
    // The correlative exists in the history twins and not in the working tables, so it joins the
    // insert when one is given. It goes in before the value columns, which keeps its parameter
    // ahead of theirs.
    if (!correl.empty()) {
      columnas += ", CORREL";
      marcas += ", ?";
      p.emplace_back(correl);
    }
    const std::vector<std::string> nombres = Columnas(tabla);
    // A shorter list leaves the trailing columns out of the insert; a list longer than
    // Columnas(tabla) would index past its end.
    for (std::size_t i = 0; i < valores.size(); ++i) {
      columnas += ", " + nombres[i];
      marcas += ", ?";
      // An empty string goes in as a default jet::Value, not as empty text, so a test can tell a
      // box left blank from one holding "0".
      p.push_back(valores[i].empty() ? jet::Value() : jet::Value(valores[i]));
    }
    // The 'x' is a dummy control code. Rows written by Graba are later compared with the
    // calculated code, which a seeded row left untouched would not match.
    Db().Execute("INSERT INTO " + tabla + " (" + columnas + ", CNUMERO) VALUES (" + marcas + ", 'x')", p);
  }
  // The name is searched rather than compared, so HF909MOV_IME gets the same columns as
  // F909MOV_IME. The order matters twice: Movimiento pairs values with it and Guardadas joins by
  // it.
  static std::vector<std::string> Columnas(const std::string& tabla) {
    if (tabla.find("MOVDA") != std::string::npos)
      return {"SaldoIni",         "Deprec",         "CarDPSaldoIni", "CarDPCompMej",   "CarDPCosto", "CarDPIncMayorVal",
              "CarDPIncRevVol",   "CarDPOtras",     "CarDPTotCarPer", "RetVentas",     "SaldoFin"};
    return {"SaldoIni", "AdiCompMej", "AdiAportes", "AdiCosto", "AdiIncMayorVal", "AdiIncRevVol",
            "AdiOtras", "RetVentas",  "RetOtros",   "SaldoFin"};
  }
  // The stored rows of a box served, by class: the value columns joined by "|".
  static std::map<std::string, std::string> Guardadas(const std::string& tabla, const std::string& casilla) {
    // The map is keyed by class, so two rows of one class would collapse into one entry and its
    // size counts distinct classes. The query does not filter by declaration, which suits tests
    // that store a single one.
    std::map<std::string, std::string> filas;
    jet::Recordset rs = Db().OpenSnapshot("SELECT * FROM " + tabla + " WHERE CASILLA = ?", {casilla});
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string s;
      const std::vector<std::string> columnas = Columnas(tabla);
      // The bar goes between values, so n columns give n - 1 bars: a blank row of ten columns
      // reads as nine bars, one of eleven as ten.
      for (std::size_t i = 0; i < columnas.size(); ++i) s += (i == 0 ? "" : "|") + rs[columnas[i]].toText();
      filas[rs["CLASEACT"].toText()] = s;
    }
    return filas;
  }
  static HojaCasillas Abre(const DescriptorHoja& d, const std::string& casilla, bool historico = false,
                           std::int16_t accion = 1) {
    // The members and the box served are set before Carga, because loading depends on them: the
    // box picks the titles and rows, and bHistorico with sCorrel picks a sent copy. The
    // correlative is always given but has no effect on a working declaration.
    HojaCasillas h(d);
    h.SetMiembro("sRuc", std::string(kRuc));
    h.SetMiembro("iAccion", accion);
    h.SetMiembro("bHistorico", historico);
    h.SetMiembro("sCorrel", std::string("001"));
    h.SetCasillaServida(casilla);
    h.Carga(Db(), "2009", "0917");
    return h;
  }
  static std::string Rotulo(const HojaCasillas& h, std::string_view control, int indice = -1) {
    return h.TextoRotulo(Id{control, indice});
  }
};

TEST_F(HojaMovimientos, RowTotalsAddTheAdditionsAndTakeAwayTheRetirementsMagnitudesNeverBelowZero) {
  // A row with nothing but blanks totals blank, while a single "0" or a text that is no number
  // makes it "0". Retirements count by magnitude, so "(300)" and "300" both take away 300, and 100
  // - 300 stops at 0. Mixed case: 5,000 + 250 - 1,234 - 16 = 4,000. The last case exceeds 32 bits.
  const struct {
    std::vector<std::string> sumas, restas;
    std::string total;
  } casos[] = {
      {{"", "", ""}, {"", ""}, ""},
      {{" ", ""}, {""}, ""},
      {{"0"}, {""}, "0"},
      {{"100"}, {"300"}, "0"},
      {{"100"}, {"(300)"}, "0"},
      {{"10,000", "300", "50"}, {""}, "10,350"},
      {{"5,000", "250"}, {"(1,234)", "16"}, "4,000"},
      {{"abc", "7"}, {""}, "7"},
      {{""}, {"abc"}, "0"},
      {{"12345678901", "1"}, {}, "12,345,678,902"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.total);
    EXPECT_EQ(TotalDeFila(c.sumas, c.restas), c.total);
  }
}

TEST_F(HojaMovimientos, ChargesAddUpIntoTheirTotalAndTheRowTotalButThePercentageInNeither) {
  HojaCasillas h = Abre(HojaAnexo328B(), "328");
  // The steps build on one another in the same class 2 row, so their order matters. The percentage
  // alone leaves all totals blank; later 10,000 + (300 + 50) - 400 gives 9,950, and clearing the
  // 50 brings the charges to 300 and the row to 9,900.
  const struct {
    const char* control;
    const char* texto;
    const char* cargos;
    const char* fila;
    const char* casilla;
  } pasos[] = {
      {"TxtDeprec", "10", "", "", ""},
      {"TxtSaldoIni", "10000", "", "10,000", "10,000"},
      {"TxtCarDPSaldoIni", "300", "300", "10,300", "10,300"},
      {"TxtCarDPCompMej", "50", "350", "10,350", "10,350"},
      {"TxtRetVentas", "(400)", "350", "9,950", "9,950"},
      {"TxtCarDPCompMej", "", "300", "9,900", "9,900"},
      {"TxtCarDPTotCarPer", "7", "300", "9,900", "9,900"},  // a total of charges shows its sum again
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(std::string(p.control) + "=" + p.texto);
    h.SetTexto(C(p.control, 2), p.texto);
    EXPECT_EQ(h.Texto(C("TxtCarDPTotCarPer", 2)), p.cargos);
    EXPECT_EQ(h.Texto(C("TxtTotal", 2)), p.fila);
    EXPECT_EQ(h.Texto(kTotalCas), p.casilla);
  }
  // A second class joins in: 9,900 of class 2 plus 100 of class 5 makes 10,000.
  h.SetTexto(C("TxtSaldoIni", 5), "100");
  EXPECT_EQ(h.Texto(kTotalCas), "10,000") << "the box total sums every row total";
}

TEST_F(HojaMovimientos, APercentageAbove100BecomesTheCapAndItsKeysKeepOnePoint) {
  HojaCasillas h = Abre(HojaAnexo328B(), "383");
  // The cap applies strictly above 100: "100" stays exactly as typed, without decimals, while
  // "100.01" turns into "100.00". Values within the limit are not reformatted either, so "99.5"
  // remains.
  for (const auto& [tecleado, queda] : std::vector<std::pair<std::string, std::string>>{
           {"150", "100.00"}, {"100", "100"}, {"100.01", "100.00"}, {"99.5", "99.5"}, {"", ""}}) {
    h.SetTexto(C("TxtDeprec", 1), tecleado);
    EXPECT_EQ(h.Texto(C("TxtDeprec", 1)), queda) << tecleado;
  }
  // The keys after the utility component's numeric filter (0: it dropped the key).
  const struct {
    // In these cases the number in the result is 3 while neither the text nor the key holds a
    // point, and 6 once one of them does. A second point comes back as key 0. The optional text
    // appears when the text already exceeds 100: "150" is replaced by "100.00", yet the number
    // stays 3 because it follows the text before the replacement.
    int tecla;
    std::string texto;
    TeclaPorcentaje r;
  } casos[] = {
      {'5', "", {'5', 3, std::nullopt}},
      {'5', "12", {'5', 3, std::nullopt}},
      {'.', "12", {'.', 6, std::nullopt}},
      {'.', "12.", {0, 6, std::nullopt}},
      {'5', "12.5", {'5', 6, std::nullopt}},
      {8, "12.5", {8, 6, std::nullopt}},
      {0, "12", {0, 3, std::nullopt}},
      {'1', "150", {'1', 3, "100.00"}},
      {'1', "100.00", {'1', 6, std::nullopt}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.tecla) + " on [" + c.texto + "]");
    EXPECT_EQ(TeclaDePorcentaje(c.tecla, c.texto), c.r);
  }
}

TEST_F(HojaMovimientos, EachBoxServedLoadsItsTitlesAndOnlyItsOwnRows) {
  // Boxes 317 and 380 share a table, so a load that ignored the box served would mix their totals.
  // For 380, 2000 + 500 - 300 = 2200; for 383, 100 + 10 = 110, with the 12.5 percentage left out.
  // The boxes without rows must show a blank total, not 0.
  Movimiento("F909MOV_IME", "317", "1", {"1000", "", "", "", "", "", "", "", "", "1000"});
  Movimiento("F909MOV_IME", "380", "2", {"2000", "500", "", "", "", "", "", "-300", "", "2200"});
  Movimiento("F909MOVDA_IME", "383", "3", {"100", "12.5", "10", "", "", "", "", "", "10", "", "110"});
  const struct {
    const DescriptorHoja& d;
    const char* casilla;
    const char* titulo;
    const char* subtitulo;
    const char* total;
  } casos[] = {
      {HojaAnexo317A(), "317", "RESUMEN DEL MOVIMIENTO DE INMUEBLES, MAQUINARIA Y EQUIPO", "", "1,000"},
      {HojaAnexo317A(), "380", "RESUMEN DEL MOVIMIENTO DE INVERSIONES INMOBILIARIAS", "", "2,200"},
      {HojaAnexo317A(), "381", "RESUMEN DEL MOVIMIENTO DE ACTIVOS ADQUIRIDOS EN ARRENDAMIENTO FINANCIERO", "", ""},
      {HojaAnexo317A(), "382", "RESUMEN DEL MOVIMIENTO DE INMUEBLES, MAQUINARIA Y EQUIPO", "", ""},
      {HojaAnexo328B(), "328", "RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION ACUMULADA DE INMUEBLES, MAQUINARIA Y EQUIPO",
       "", ""},
      {HojaAnexo328B(), "383", "RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION DE INVER INMOBILIARIAS, ACTIVOS ADQUIRIDOS",
       "EN ARRENDAMIENTO FINANCIERO E IME ACUMULADOS", "110"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.casilla);
    HojaCasillas h = Abre(c.d, c.casilla);
    EXPECT_EQ(Rotulo(h, "Label2"), c.titulo);
    EXPECT_EQ(Rotulo(h, "Label4"), c.subtitulo);
    EXPECT_EQ(Rotulo(h, "Label3"), "Valor histórico al 31 de diciembre de 2009");
    // Label1 is addressed through index 0 of a control array, unlike the other labels, which take
    // Rotulo's default of -1.
    EXPECT_EQ(Rotulo(h, "Label1", 0), std::string("Total casilla ") + c.casilla);
    EXPECT_EQ(h.Texto(kTotalCas), c.total);
  }
}

TEST_F(HojaMovimientos, LoadingShowsEachStoredValueInItsPictureAndTheStoredClosingBalanceLast) {
  // Class 2's closing balance disagrees with its figures: the stored one shows. Class 3 holds a
  // text that is no number; classes 0 and 10 are not classes of the sheet.
  Movimiento("F909MOV_IME", "317", "2", {"1234567", "", "", "", "", "", "", "-1234", "", "99"});
  // The blank closing balance here contradicts the 5 in the second column, which shows that
  // loading trusts the stored value and does not recompute the row.
  Movimiento("F909MOV_IME", "317", "3", {"abc", "5", "", "", "", "", "", "xyz", "", ""});
  Movimiento("F909MOV_IME", "317", "0", {"7", "", "", "", "", "", "", "", "", "7"});
  Movimiento("F909MOV_IME", "317", "10", {"8", "", "", "", "", "", "", "", "", "8"});
  HojaCasillas h = Abre(HojaAnexo317A(), "317");
  EXPECT_EQ(h.Texto(C("TxtSaldoIni", 2)), "1,234,567");
  // Retirements are stored negative and shown in parentheses; Aceptar does the reverse and stores
  // a typed magnitude as a negative.
  EXPECT_EQ(h.Texto(C("TxtRetVentas", 2)), "(1,234)");
  EXPECT_EQ(h.Texto(C("TxtRetOtros", 2)), "");
  EXPECT_EQ(h.Texto(C("TxtTotal", 2)), "99");
  EXPECT_EQ(h.Texto(C("TxtSaldoIni", 3)), "abc");
  EXPECT_EQ(h.Texto(C("TxtRetVentas", 3)), "xyz");
  EXPECT_EQ(h.Texto(C("TxtTotal", 3)), "") << "its stored closing balance, blank";
  // The box total comes from the row totals shown: 99 plus a blank. Had the rows of classes 0 and
  // 10 been taken in, their 7 and 8 would appear in it.
  EXPECT_EQ(h.Texto(kTotalCas), "99");
  // An edit recomputes its own row from its figures: "abc" counts 0, the 5 is replaced by 6, and
  // "xyz" takes away 0. Class 2 is not touched and keeps its stored 99, so the box total is 99 + 6
  // = 105.
  h.SetTexto(C("TxtAdiCompMej", 3), "6");
  EXPECT_EQ(h.Texto(C("TxtTotal", 3)), "6") << "texts that are no number count 0";
  EXPECT_EQ(h.Texto(kTotalCas), "105");
  for (int clase : {1, 4, 9}) EXPECT_EQ(h.Texto(C("TxtSaldoIni", clase)), "") << clase;
  EXPECT_EQ(h.EstadoDe(C("TxtSaldoIni", 2)), Estado::Editable);

  // The stored total of charges, 999, disagrees with the single charge of 100 on purpose, so the
  // check below can tell a recomputed total from a stored one.
  Movimiento("F909MOVDA_IME", "328", "7", {"1000", "12.5", "100", "", "", "", "", "", "999", "-50", "1050"});
  HojaCasillas d = Abre(HojaAnexo328B(), "328");
  // A loaded percentage is shown with two decimals, whereas one typed in keeps the form it was
  // typed in.
  EXPECT_EQ(d.Texto(C("TxtDeprec", 7)), "12.50");
  EXPECT_EQ(d.Texto(C("TxtCarDPTotCarPer", 7)), "100") << "recomputed from the charges loaded";
  EXPECT_EQ(d.Texto(C("TxtRetVentas", 7)), "(50)");
  EXPECT_EQ(d.Texto(C("TxtTotal", 7)), "1,050");
  EXPECT_EQ(d.EstadoDe(C("TxtCarDPTotCarPer", 7)), Estado::Bloqueado);
  EXPECT_EQ(d.EstadoDe(C("TxtTotal", 7)), Estado::Bloqueado);
}

TEST_F(HojaMovimientos, ASentCopyReadsItsCorrelativesHistoryRowsLocked) {
  // Three rows compete for box 381: a working row, the history row of correlative 001 and one of
  // 002. Abre asks for 001, so neither the 5 of class 1 nor the 1 of class 2 may show.
  Movimiento("F909MOV_IME", "381", "1", {"5", "", "", "", "", "", "", "", "", "5"});
  Movimiento("HF909MOV_IME", "381", "1", {"8,000", "250", "", "", "", "", "", "", "", "8250"}, "001");
  Movimiento("HF909MOV_IME", "381", "2", {"1", "", "", "", "", "", "", "", "", "1"}, "002");
  HojaCasillas h = Abre(HojaAnexo317A(), "381", true);
  EXPECT_EQ(h.Texto(C("TxtSaldoIni", 1)), "8,000");
  EXPECT_EQ(h.Texto(C("TxtSaldoIni", 2)), "");
  EXPECT_EQ(h.Texto(kTotalCas), "8,250");
  for (const Campo& c : HojaAnexo317A().campos) {
    // Total fields are left out of this check; it covers the fields a user could otherwise edit,
    // which are all locked in a sent copy.
    if (c.tipo != TipoCampo::Total) {
      EXPECT_EQ(h.EstadoDe(c.id), Estado::Bloqueado) << NombreControl(c.id);
    }
  }
  h.ResultadoAlSalir();
  EXPECT_EQ(h.Texto("sTotal"), "8,250");
}

TEST_F(HojaMovimientos, ABoxTheWorksheetDoesNotServeIsRefusedAtLoad) {
  // The refused values differ in kind: none given, 318, which is a class box rather than a box
  // served, 328, which belongs to the other worksheet, and "0317", which shows that the box is
  // matched as text and not as a number.
  for (const char* casilla : {"", "318", "328", "0317"}) {
    HojaCasillas h(HojaAnexo317A());
    h.SetMiembro("sRuc", std::string(kRuc));
    // Setting a wrong box does not fail by itself; the exception comes from Carga, so this call
    // stays outside EXPECT_THROW.
    h.SetCasillaServida(casilla);
    EXPECT_THROW(h.Carga(Db(), "2009", "0917"), std::invalid_argument) << casilla;
  }
  HojaCasillas d(HojaAnexo328B());
  d.SetCasillaServida("317");
  EXPECT_THROW(d.Carga(Db(), "2009", "0917"), std::invalid_argument);
}

TEST_F(HojaMovimientos, AcceptRewritesTheClassBoxesAndNineRowsOfTheBoxServedOnly) {
  const struct {
    const DescriptorHoja& d;
    const char* casilla;
    const char* tabla;
    int desde, hasta;  // the boxes the class boxes lie among
    const char* claseCuatro;
    const char* otra;  // another box served of the same table, left alone
  } casos[] = {
      {HojaAnexo317A(), "317", "F909MOV_IME", 318, 397, "322", "380"},
      {HojaAnexo317A(), "380", "F909MOV_IME", 601, 609, "604", "317"},
      {HojaAnexo317A(), "381", "F909MOV_IME", 611, 619, "614", "382"},
      {HojaAnexo317A(), "382", "F909MOV_IME", 621, 629, "624", "381"},
      {HojaAnexo328B(), "328", "F909MOVDA_IME", 555, 597, "558", "383"},
      {HojaAnexo328B(), "383", "F909MOVDA_IME", 631, 639, "634", "328"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.casilla);
    // Several cases share a table and each leaves saved rows behind, so both tables are emptied
    // first; otherwise the counts below would include earlier cases.
    Db().Execute("DELETE FROM DET");
    Db().Execute(std::string("DELETE FROM ") + c.tabla);
    const bool activos = std::string_view(c.tabla) == "F909MOV_IME";
    // The seeded rows have a key but no values: ten columns for the assets table, eleven for the
    // depreciation one. The first must be replaced by Graba, the second must survive.
    const std::vector<std::string> vacia(activos ? 10 : 11, "");
    Movimiento(c.tabla, c.casilla, "1", vacia);
    Movimiento(c.tabla, c.otra, "1", vacia);
    // Det with two texts stores a box; with two numbers it reads back the boxes in that range.
    Det(std::to_string(c.desde), "77");  // class 1's box, which Aceptar removes
    Det("320", "5");                      // box 320 is no class box
    HojaCasillas h = Abre(c.d, c.casilla);
    // Class 4 alone gets figures: 5000 - 1234 = 3766, the amount expected in its class box, in its
    // row's closing balance and in sTotal. After Aceptar sTotal has no thousands separator, unlike
    // the value handed back on leaving.
    h.SetTexto(C("TxtSaldoIni", 4), "5000");
    h.SetTexto(C("TxtRetVentas", 4), "1234");
    if (!activos) h.SetTexto(C("TxtDeprec", 4), "12.5");
    h.Graba(Db(), "2009", "0917");
    h.ResultadoAlAceptar();
    EXPECT_EQ(h.Texto("sTotal"), "3766");
    auto clases = Det(c.desde, c.hasta);
    // Box 320 falls within 318 to 397 for box 317 yet is no class box, so it is taken out before
    // comparing and checked for survival on its own. In the other cases the erase finds nothing.
    clases.erase("320");
    EXPECT_EQ(clases, (std::map<std::string, std::string>{{c.claseCuatro, "3766"}}));
    EXPECT_EQ(Det(320, 320).size(), 1u);
    const auto filas = Guardadas(c.tabla, c.casilla);
    // This must be an ASSERT: the at("4") below would throw if the class were absent. All nine
    // classes get a row, even the eight without figures.
    ASSERT_EQ(filas.size(), 9u);
    const std::string vacias = activos ? "|||||||||" : "||||||||||";
    for (const auto& [clase, valores] : filas) {
      if (clase != "4") {
        EXPECT_EQ(valores, vacias) << clase;
      }
    }
    // Bars mark the columns left blank. The retirement is the eighth of ten columns for assets and
    // the tenth of eleven for depreciation, where the total of charges before it stays blank
    // because no charge was typed. The percentage is stored with two decimals.
    EXPECT_EQ(filas.at("4"), activos ? "5000|||||||-1234||3766" : "5000|12.50||||||||-1234|3766");
    EXPECT_EQ(Guardadas(c.tabla, c.otra).size(), 1u);
    // The control code of each row as the row control code rule gives it.
    jet::Recordset rs = Db().OpenSnapshot(std::string("SELECT * FROM ") + c.tabla + " WHERE CASILLA = ?", {c.casilla});
    for (; !rs.Eof(); rs.MoveNext()) EXPECT_EQ(rs["cNumero"].toText(), ModFuncionesGenerales::CalculaCNumero(rs, 7));
  }
}

TEST_F(HojaMovimientos, AcceptWithEveryBoxEmptyOrOnlyPercentagesRemovesTheBoxServedsRowsAndHandsBackNothing) {
  // Both boxes start with the same figures in the same table and a class box each, so anything
  // lost from 383 would show that the deletion reached beyond 328.
  Movimiento("F909MOVDA_IME", "328", "6", {"100", "5", "", "", "", "", "", "", "", "", "100"});
  Movimiento("F909MOVDA_IME", "383", "6", {"100", "5", "", "", "", "", "", "", "", "", "100"});
  Det("594", "100");
  Det("636", "100");
  HojaCasillas h = Abre(HojaAnexo328B(), "328");
  // Clearing the opening balance leaves class 6 with just its 5 percent, and class 2 gets just 40.
  // Percentages do not count as content, so the totals turn blank and Graba writes no rows at all,
  // instead of nine.
  h.SetTexto(C("TxtSaldoIni", 6), "");
  h.SetTexto(C("TxtDeprec", 2), "40");
  EXPECT_EQ(h.Texto(C("TxtTotal", 6)), "");
  EXPECT_EQ(h.Texto(kTotalCas), "");
  h.Graba(Db(), "2009", "0917");
  h.ResultadoAlAceptar();
  EXPECT_EQ(h.Texto("sTotal"), "");
  EXPECT_TRUE(Guardadas("F909MOVDA_IME", "328").empty()) << "the percentage goes too";
  EXPECT_TRUE(Det(555, 597).empty());
  EXPECT_EQ(Guardadas("F909MOVDA_IME", "383").size(), 1u);
  EXPECT_EQ(Det(631, 639).size(), 1u);
}

TEST_F(HojaMovimientos, LeavingHandsBackTheBoxTotalAsLoadedWithItsSeparators) {
  HojaCasillas vacia = Abre(HojaAnexo317A(), "317");
  // The typed 5 changes the total on screen, but leaving hands back the total kept from the load,
  // which was blank.
  vacia.SetTexto(C("TxtSaldoIni", 1), "5");
  vacia.ResultadoAlSalir();
  EXPECT_EQ(vacia.Texto("sTotal"), "") << "no box total when loaded";

  Movimiento("F909MOV_IME", "317", "1", {"8000", "250", "", "", "", "", "", "", "", "8250"});
  Movimiento("F909MOVDA_IME", "383", "1", {"8000", "", "250", "", "", "", "", "", "", "", "8250"});
  for (const auto& [d, casilla] :
       std::vector<std::pair<const DescriptorHoja*, const char*>>{{&HojaAnexo317A(), "317"}, {&HojaAnexo328B(), "383"}}) {
    SCOPED_TRACE(casilla);
    HojaCasillas h = Abre(*d, casilla);
    // This raises the total on screen to 8,250 + 1,000 = 9,250, so the loaded and current totals
    // differ and the check can tell which one is handed back.
    h.SetTexto(C("TxtSaldoIni", 2), "1000");
    h.ResultadoAlSalir();
    EXPECT_EQ(h.Texto("sTotal"), "8,250") << "not the unsaved 9,250";
  }
}

TEST_F(HojaMovimientos, AcceptIsOneTransactionAFailedInsertLeavesThePreviousRowsAndClassBoxes) {
  Movimiento("F909MOV_IME", "380", "2", {"700", "", "", "", "", "", "", "", "", "700"});
  Det("602", "700");
  // The trigger is created after the seed row and fires for class 5 alone, so other writes can go
  // through before the failure. In SQLite, RAISE(ABORT) undoes the failing statement but leaves
  // the transaction open; the earlier writes disappear only if the transaction is rolled back.
  Db().Execute("CREATE TRIGGER falla_mov BEFORE INSERT ON F909MOV_IME WHEN NEW.CLASEACT = '5' "
               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  HojaCasillas h = Abre(HojaAnexo317A(), "380", false, 0);
  h.SetTexto(C("TxtSaldoIni", 2), "900");
  EXPECT_THROW(h.Graba(Db(), "2009", "0917"), jet::Error);
  // The old 700 must be back in both places, the row and class box 602, with no trace of the 900
  // typed.
  EXPECT_EQ(Guardadas("F909MOV_IME", "380"), (std::map<std::string, std::string>{{"2", "700|||||||||700"}}));
  EXPECT_EQ(Det(601, 609), (std::map<std::string, std::string>{{"602", "700"}}));
  EXPECT_TRUE(Cabeceras().empty()) << "the header placeholder went with the rest";
}

// Both worksheets' data: their columns are those of the stored table and its history twin, in
// the table's order; each box served has nine class boxes, all within its delete ranges, which
// the declaration's save keeps.
TEST_F(HojaMovimientos, EachBoxServedsClassBoxesLieInItsRangesAndItsColumnsInItsTables) {
  // Both ends of a kept range are inclusive. A class box outside these ranges would be lost when
  // the declaration itself is saved.
  const auto conservada = [](int casilla) {
    for (const declaracion::RangoCasillas& k : declaracion::CasillasConservadas())
      if (casilla >= k.desde && casilla <= k.hasta) return true;
    return false;
  };
  for (const DescriptorHoja* d : {&HojaAnexo317A(), &HojaAnexo328B()}) {
    SCOPED_TRACE(d->ventana);
    ASSERT_NE(d->movimientos, nullptr);
    const Movimientos& m = *d->movimientos;
    // The same column list serves the working table and its history twin, so it is compared with
    // both; the key resolves the table name for each.
    for (const auto& clave : {esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"),
                              esquema::ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001")}) {
      const std::vector<std::string> columnas = esquema::Columnas(clave.Tabla(m.tabla));
      std::vector<std::string> valores;
      for (const std::string& c : columnas) {
        const std::string u = vb::UCase(c);
        // Key columns, the control code and the correlative are not worksheet values. What remains
        // is compared in order and in upper case, so a column added to or moved in the table fails
        // here until the descriptor follows.
        if (u != "TIP_DOC_D" && u != "DOC_ID_D" && u != "PERIODO" && u != "FORMULARIO" && u != "SEMANA" &&
            u != "CASILLA" && u != "CLASEACT" && u != "CNUMERO" && u != "CORREL")
          valores.push_back(u);
      }
      std::vector<std::string> nuestras;
      for (const ColumnaMovimiento& c : m.columnas) nuestras.push_back(vb::UCase(c.columna));
      EXPECT_EQ(nuestras, valores) << clave.Tabla(m.tabla);
    }
    // The closing balance has to be the last column of the descriptor, as it is in both tables.
    EXPECT_EQ(m.columnas.back().papel, Papel::TotalFila);
    for (const CasillaServida& s : m.servidas) {
      SCOPED_TRACE(s.casilla);
      int enRangos = 0;
      for (const RangoCasillas& r : s.rangos) {
        EXPECT_TRUE(conservada(r.desde) && conservada(r.hasta)) << r.desde << "-" << r.hasta;
        // Ranges include both ends, so 601 to 609 would count 609 - 601 + 1 = 9 boxes. With the
        // widths adding up to kClases and each class box found inside a range below, Aceptar's
        // deletion by range has no room for a foreign box.
        enRangos += r.hasta - r.desde + 1;
      }
      EXPECT_EQ(enRangos, kClases) << "the ranges hold the class boxes and nothing else";
      for (int casilla : s.clases) {
        bool dentro = false;
        for (const RangoCasillas& r : s.rangos) dentro |= casilla >= r.desde && casilla <= r.hasta;
        EXPECT_TRUE(dentro) << casilla;
      }
    }
  }
}

}  // namespace
}  // namespace anexos
