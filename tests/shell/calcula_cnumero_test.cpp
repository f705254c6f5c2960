// Row control codes worked out by hand from the rule: the first three digits are the last
// three of the sum of the numeric values of the first n fields; the last three are the last
// three of the sum of (position x Windows-1252 code) over every character of the fields after
// them, the last field left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "clave_declaracion.h"
#include "esquema.h"
#include "family_fixture.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "vb.h"

namespace {

using jet::Value;
using ModFuncionesGenerales::CalculaCNumero;

class CalculaCNumeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = family_.Open();
    db_->CreateTable({"FILA",
                      {{"tip_doc_d", jet::dbByte},
                       {"doc_id_d", jet::dbText, 15},
                       {"periodo", jet::dbText, 6},
                       {"formulario", jet::dbText, 4},
                       {"casilla", jet::dbText, 3},
                       {"i_valor", jet::dbText, 15, false, true},
                       {"fecha", jet::dbDate},
                       {"nombre", jet::dbText, 20, false, true},
                       {"cnumero", jet::dbText, 6}},
                      "PK_FILA",
                      {"doc_id_d", "casilla"}});
  }

  // Starts a new row with the usual values; the test changes what it needs before computing.
  jet::Recordset NewRow() {
    auto rs = db_->OpenDynaset("FILA", "0");
    rs.AddNew();
    rs.Fields("tip_doc_d") = Value(6);
    rs.Fields("doc_id_d") = Value("20100066603");
    rs.Fields("periodo") = Value("2009");
    rs.Fields("formulario") = Value("0917");
    rs.Fields("casilla") = Value("100");
    rs.Fields("i_valor") = Value(" 1500 ");
    rs.Fields("fecha") = Value(vb::Date{2009, 3, 5, 14, 30, 0});
    rs.Fields("nombre") = Value("Ñ–a");
    return rs;
  }

  testutils::FamilyFixture family_;
  std::unique_ptr<jet::Database> db_;
};

TEST_F(CalculaCNumeroTest, WorkedExamplesForEveryGroupSize) {
  struct Case {
    int n;
    const char* expected;
  };
  // n = 6: 6 + 20100066603 + 2009 + 917 + 100 + 1500 = 20100071135 -> 135;
  //        "20090305" gives 1824 and "Ñ–a" 1x209 + 2x150 + 3x97 = 800: 2624 -> 624.
  // n = 0: nothing summed -> 000; every field but the last weighted: 7855 -> 855.
  // n = 8: the date counts as the number 20090305 and "Ñ–a" as 0: 20120161440 -> 440; no
  //        second group -> 000.
  // n beyond the fields: the same as n = 8 plus cnumero itself, which is still empty.
  for (const Case& c : std::vector<Case>{{6, "135624"}, {0, "000855"}, {8, "440000"}, {9, "440000"}}) {
    auto rs = NewRow();
    EXPECT_EQ(CalculaCNumero(rs, c.n), c.expected) << "n = " << c.n;
  }
}

TEST_F(CalculaCNumeroTest, NullAndEmptyTextContributeNothingAndTimeIsIgnored) {
  auto with_null = NewRow();
  with_null.Fields("i_valor") = Value();
  with_null.Fields("nombre") = Value();
  with_null.Fields("fecha") = Value(vb::Date{2009, 3, 5});
  // 20100071135 - 1500 = 20100069635 -> 635; only the date is weighted: 1824 -> 824.
  EXPECT_EQ(CalculaCNumero(with_null, 6), "635824");

  auto with_empty = NewRow();
  with_empty.Fields("i_valor") = Value("");
  with_empty.Fields("nombre") = Value("   ");
  EXPECT_EQ(CalculaCNumero(with_empty, 6), "635824");
}

TEST_F(CalculaCNumeroTest, CodeIsStoredWithTheRowAndRecomputedFromTheStoredRow) {
  auto rs = NewRow();
  rs.Fields("cnumero") = Value(CalculaCNumero(rs, 6));
  rs.Update();

  auto stored = db_->OpenDynaset("FILA", "doc_id_d = ?", {Value("20100066603")});
  ASSERT_FALSE(stored.Eof());
  EXPECT_EQ(stored["cnumero"].toText(), "135624");
  // The receiving side recomputes it from the row as stored: same code.
  EXPECT_EQ(CalculaCNumero(stored, 6), "135624");
}

// A working table's row ends with the mark of its declaration after cnumero: read by position,
// the row gets the code its stored copy gets, whatever the mark and the code it held before.
TEST_F(CalculaCNumeroTest, AWorkingRowsMarkIsNoPartOfItsCode) {
  jet::TableDef trabajo = *db_->GetTableDef("FILA");
  trabajo.name = "TMPFILA";
  trabajo.primaryKeyName = "PK_TMPFILA";
  jet::FieldDef marca{std::string(esquema::kMarcaTrabajo), jet::dbText, 3, true, true};
  marca.defaultText = "";
  trabajo.fields.push_back(marca);
  db_->CreateTable(trabajo);
  for (const char* correl : {"", "001"}) {
    SCOPED_TRACE(std::string("mark '") + correl + "'");
    for (const auto& [n, esperado] : std::vector<std::pair<int, const char*>>{{6, "135624"}, {0, "000855"}, {8, "440000"}}) {
      auto fila = NewRow();
      auto rs = db_->OpenDynaset("TMPFILA", "0");
      rs.AddNew();
      for (std::size_t i = 0; i + 1 < fila.FieldCount(); ++i) rs.Fields(i) = fila.Fields(i).Value();
      rs.Fields("cnumero") = Value("123456");  // a code computed before the row changed
      rs.Fields(esquema::kMarcaTrabajo) = Value(correl);
      EXPECT_EQ(CalculaCNumero(rs, n), esperado) << "n = " << n;
    }
  }
}

TEST(CalculaCNumeroNumbers, NumericTextsNumbersAndFlags) {
  testutils::FamilyFixture family;
  auto db = family.Open();
  db->CreateTable({"NUMS",
                   {{"a", jet::dbText, 10}, {"b", jet::dbText, 10}, {"c", jet::dbDouble}, {"marca", jet::dbBoolean},
                    {"cnumero", jet::dbText, 6}},
                   "",
                   {}});
  struct Case {
    const char* a;
    const char* b;
    double c;
    bool marca;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"12.5", "0.5", 0.25, false, "013000"},   // 13.25 written as a whole number: 13
      {"1,234", "(5)", -0.5, true, "229000"},   // 1228.5 rounds half away from zero: 1229; a flag adds nothing
      {"12abc", "-3", 1000, false, "997000"},   // a text that is not a number counts 0
  };
  for (const auto& c : cases) {
    auto rs = db->OpenDynaset("NUMS", "0");
    rs.AddNew();
    rs.Fields("a") = Value(c.a);
    rs.Fields("b") = Value(c.b);
    rs.Fields("c") = Value(c.c);
    rs.Fields("marca") = Value(c.marca);
    EXPECT_EQ(CalculaCNumero(rs, 3), c.expected) << c.a << " " << c.b;
  }
}

}  // namespace

TEST(CalculaCNumeroFila, LargeSumsAndCharactersOutsideTheCodePage) {
  struct Case {
    const char* nota;
    std::vector<Value> fila;  // the last value stands for cNumero and is left out
    int n;
    const char* expected;
  };
  const std::vector<Case> cases = {
      // Whole sums: 6 + 20100066603 + 2009 -> 20100068618.
      {"whole numbers and numeric texts", {Value(6), Value(" 20100066603 "), Value("2009"), Value()}, 3, "618000"},
      // A negative sum counts by its size: -1500 + 6 = -1494.
      {"negative sum", {Value("-1500"), Value(6), Value()}, 2, "494000"},
      // A sum of sixteen digits is written with fifteen significant ones, as the number
      // format writes it: 1234567890123456 + 1000 = 1234567890124456 -> ...12446 and a zero.
      {"sum of sixteen digits", {Value("1234567890123456"), Value(1000), Value()}, 2, "460000"},
      // 10^15 + 7 -> 100000000000001 and a zero.
      {"sum of 10^15 and more", {Value(1000000000000000LL), Value(7), Value()}, 2, "010000"},
      // Fifteen digits are written exactly: 999999999999000 + 999.
      {"sum of fifteen digits", {Value("999999999999000"), Value(999), Value()}, 2, "999000"},
      // 2.5 + 0.25 = 2.75 written as the whole number 3; 0.5 alone rounds away from zero to 1.
      {"fractions", {Value(2.5), Value("0.25"), Value()}, 2, "003000"},
      {"a half", {Value(0.5), Value()}, 1, "001000"},
      // "aΩ", a stray lead byte, "A€": 1x97 + 2x63 ("Ω" is not in the code page) + 3x63 (a
      // byte that starts no character is one character) + 4x65 + 5x128 = 1312.
      {"characters outside the code page", {Value("a\xCE\xA9\xC3" "A\xE2\x82\xAC"), Value()}, 0, "000312"},
      // U+0081 is one of the code page's five unassigned codes: "?" (63); "ñ" is 241.
      // 1x63 + 2x241 = 545, then 12 as a whole number weighs 1x49 + 2x50 = 149: 694.
      {"unassigned code and a number weighted", {Value("\xC2\x81\xC3\xB1"), Value(12), Value()}, 0, "000694"},
      // Blanks around a text are not weighed: " ab " weighs 1x97 + 2x98 = 293.
      {"blanks around a weighted text", {Value(" ab "), Value()}, 0, "000293"},
  };
  for (const Case& c : cases) EXPECT_EQ(CalculaCNumero(c.fila, c.n), c.expected) << c.nota;
}

// A date counts as its "yyyymmdd" text: summed as that number, weighed as those characters.
// 2009-03-05 weighs 1x50 + 2x48 + 3x48 + 4x57 + 5x48 + 6x51 + 7x48 + 8x53 = 1824. Years of
// fewer than four digits are padded; one of five digits keeps them all.
TEST(CalculaCNumeroFila, DatesCountAsTheirEightDigits) {
  EXPECT_EQ(CalculaCNumero({Value(vb::Date{2009, 3, 5, 14, 30, 0}), Value()}, 0), "000824");
  EXPECT_EQ(CalculaCNumero({Value(vb::Date{2009, 3, 5}), Value()}, 1), "305000");
  for (const vb::Date& d : {vb::Date{5, 1, 1}, vb::Date{1899, 12, 30}, vb::Date{2010, 10, 9}, vb::Date{9999, 12, 31},
                            vb::Date{10000, 1, 2}}) {
    const std::string texto = vb::FormatDate(d, "yyyymmdd");
    for (const int n : {0, 1})
      EXPECT_EQ(CalculaCNumero({Value(d), Value()}, n), CalculaCNumero({Value(texto), Value()}, n)) << texto << " " << n;
  }
}

// The control code computed inside SQLite (the save's statements) against the same rule in
// C++, over rows of every stored table that carries a code: accents, Ñ, quotes, empty and
// blank texts, Null, dates with and without a time, decimals, flags.
TEST(CalculaCNumeroSql, GivesTheCodeOfTheRuleOverEveryStoredTable) {
  testutils::FamilyFixture family;
  auto db = family.Open();
  ModFuncionesGenerales::RegistraCNumero(*db);
  ModFuncionesGenerales::RegistraCNumero(*db);  // again: nothing changes
  std::vector<std::pair<std::string, int>> tablas = {{"DET", 6}, {"CAB", 5}, {"ACTA", 5}, {"HDET", 7}};
  for (const esquema::Familia& f : esquema::Familias())
    if (f.columnasCodigo > 0) tablas.emplace_back(f.almacenada, f.columnasCodigo);
  const char* const textos[] = {"Ñandú", "O'Brien \"Q\"", "", "  Áé ñ  ", "1,234.56", "-12.5", "'", "0012", " 7 "};
  const Value numeros[] = {Value(12.5), Value(-3), Value(0.25), Value(), Value(1e15 + 3)};
  const Value fechas[] = {Value(vb::Date{2009, 12, 31, 13, 45, 10}), Value(vb::Date{2010, 1, 2}), Value()};
  std::size_t probadas = 0;
  for (const auto& [tabla, n] : tablas) {
    SCOPED_TRACE(tabla);
    jet::TableDef def = esquema::DefTabla(tabla);
    if (!jet::SameName(def.fields.back().name, "cNumero")) continue;
    if (!db->TableExists(def.name)) db->CreateTable(def);
    db->Execute("DELETE FROM \"" + def.name + "\"");
    std::string columnas, marcas;
    std::vector<ModFuncionesGenerales::ValorCodigo> fila;
    for (const jet::FieldDef& c : def.fields) {
      columnas += (columnas.empty() ? "\"" : ", \"") + c.name + "\"";
      marcas += marcas.empty() ? "?" : ", ?";
      fila.push_back({"\"" + c.name + "\"", c.type});
    }
    for (int k = 0; k < 6; ++k) {
      jet::Params valores;
      for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const jet::FieldDef& c = def.fields[i];
        const bool clave = std::ranges::any_of(def.primaryKey, [&](const std::string& p) { return jet::SameName(p, c.name); });
        const std::size_t j = static_cast<std::size_t>(k) + i;
        switch (c.type) {
          case jet::dbText: {
            std::string t = clave ? std::to_string(k) : textos[j % std::size(textos)];
            t = vb::Left(t, static_cast<std::size_t>(c.size));
            valores.emplace_back(t.empty() && !c.allowZeroLength ? Value() : Value(t));
            break;
          }
          case jet::dbDate: valores.push_back(fechas[j % std::size(fechas)]); break;
          case jet::dbDouble:
          case jet::dbSingle:
          case jet::dbCurrency: valores.push_back(numeros[j % std::size(numeros)]); break;
          case jet::dbBoolean: valores.emplace_back(j % 2 == 0); break;
          default: valores.emplace_back(clave ? k : static_cast<int>(j % 200)); break;
        }
        if (c.required && valores.back().isNull()) valores.back() = c.type == jet::dbText ? Value("x") : Value(1);
      }
      db->Execute("INSERT INTO \"" + def.name + "\" (" + columnas + ") VALUES (" + marcas + ")", valores);
    }
    for (int cuantas : {0, n, static_cast<int>(def.fields.size()) + 1}) {
      auto rs = db->OpenSnapshot("SELECT " + columnas + ", " + ModFuncionesGenerales::LlamadaCNumero(cuantas, fila) +
                                 " FROM \"" + def.name + "\" ORDER BY rowid");
      for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<Value> valores;
        for (std::size_t i = 0; i < def.fields.size(); ++i) valores.push_back(rs.Fields(i).Value());
        EXPECT_EQ(rs.Fields(def.fields.size()).Value().toText(), CalculaCNumero(valores, cuantas)) << "n = " << cuantas;
        ++probadas;
      }
    }
  }
  EXPECT_GT(probadas, 6u * 3u * 20u);  // every table took part
}
