// The code-table combos, their selectors and the grid value lists, over the family database
// with the few PARAM rows each case needs.
#include "combos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combo_box.h"
#include "family_fixture.h"
#include "list_grid.h"
#include "query_model.h"
#include "shared_state.h"
#include "vb.h"

namespace {

using namespace combos;


std::string Blancos(std::size_t n) { return std::string(n, ' '); }

// A table-044 Funcion: names, document length, list order, context flags, TipoDato and
// TipoLongitud at their positions.
std::string TipoDoc(const std::string& largo, const std::string& corto, const std::string& largoDoc,
                    const std::string& orden, const std::vector<int>& marcas, char tipoDato, char tipoLongitud) {
  // All 130 positions start as '0', so a context flag missing from `marcas` reads as off. `pon`
  // counts positions from 1 and overwrites exactly `ancho` characters, padding or cutting the
  // text, so no field shifts the ones after it: "RUC" at 32 with width 11 fills positions 32 to
  // 42.
  std::string f(130, '0');
  const auto pon = [&f](std::size_t posicion, const std::string& texto, std::size_t ancho) {
    f.replace(posicion - 1, ancho, (texto + Blancos(ancho)).substr(0, ancho));
  };
  pon(1, largo, 30);
  pon(31, "", 1);
  pon(32, corto, 11);
  pon(43, "", 3);
  pon(46, largoDoc, 2);
  pon(48, "", 8);
  pon(56, orden, 2);
  // The flags are 1-based positions too: 89 sets index 88.
  for (const int m : marcas) f[static_cast<std::size_t>(m - 1)] = '1';
  // Positions 128 to 130 read "5 1" for the RUC row, the same three characters that end its list
  // item after the document length.
  f[127] = tipoDato;
  f[128] = ' ';
  f[129] = tipoLongitud;
  return f;
}

// Fixture for the fills, the selectors and the grid lists. The code under test reads the shared
// `goBaseDatos`, so a case first adds its PARAM rows, then fills `combo_` and compares the items.
// Tables such as 976 and 030 also hold rows that the family database brings along.
class CombosParam : public ::testing::Test {
 protected:
  void SetUp() override {
    goBaseDatos = family_.Open();
    // The window is the combo's Qt parent and deletes it, so the raw pointer needs no delete.
    combo_ = new ui::ComboBox(&window_);
    // Records the index at each click, so a case can check the path a selector took and not just
    // where it ended.
    combo_->Click = [this] { clicks_.push_back(combo_->ListIndex()); };
  }
  // The shared handle is released here, before the members are destroyed, so the database is
  // closed while `family_` still exists.
  void TearDown() override { goBaseDatos.reset(); }

  void Param(const std::string& numero, const std::string& argumento, const std::string& funcion) {
    goBaseDatos->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, '')",
                         {jet::Value(numero), jet::Value(argumento), jet::Value(funcion)});
  }
  // The rows go in out of list order, so a sorted result must come from the order field. Types 2
  // and 3 carry flag 89 like the others, which shows that the fills for 89 leave them out by code.
  // Type 1 has both flags and type 4 has 97 alone.
  void TiposDeDocumento() {
    Param("044", "6", TipoDoc("REG. UNICO DE CONTRIBUYENTES", "RUC", "11", "01", {89}, '5', '1'));
    Param("044", "1", TipoDoc("DOC. NACIONAL DE IDENTIDAD", "DNI", "08", "03", {89, 97}, '5', '1'));
    Param("044", "2", TipoDoc("CARNET DE FUERZAS POLICIALES", "CARNET FFPP", "12", "02", {89}, '0', '0'));
    Param("044", "3", TipoDoc("CARNET DE FUERZAS ARMADAS", "CARNET FFAA", "12", "04", {89}, '0', '0'));
    Param("044", "7", TipoDoc("PASAPORTE", "PASAPORTE", "12", "08", {89}, '0', '0'));
    Param("044", "0", TipoDoc("OTROS TIPOS DE DOCUMENTOS", "OTROS", "15", "05", {89}, '0', '0'));
    Param("044", "4", TipoDoc("CARNET DE EXTRANJERIA", "CARNET EXT.", "12", "06", {97}, '0', '0'));
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < combo_->ListCount(); ++i) items.push_back(combo_->List(i));
    return items;
  }
  // The code at the right end of each description-first item.
  std::vector<std::string> CodigosAlFinal() const {
    std::vector<std::string> codigos;
    // The code follows a description padded to 170 characters, so the last 10 characters are
    // blanks and the code: for "ES", eight blanks and two letters. A blank first item gives an
    // empty string.
    for (const std::string& item : Items()) codigos.push_back(vb::Trim(vb::Right(item, 10)));
    return codigos;
  }

  testutils::FamilyFixture family_;
  QWidget window_;
  ui::ComboBox* combo_ = nullptr;
  std::vector<int> clicks_;
};

TEST_F(CombosParam, DocumentTypesInListOrderWithoutTypes02And03) {
  TiposDeDocumento();
  // Flag 89 selects six of the seven types. Without 2 and 3 there remain 6, 1, 0 and 7, whose
  // order fields are 01, 03, 05 and 08. The final 0 asks for no blank first item.
  combos::LlenaTipoDocCorto(*combo_, 89, 0);
  const std::vector<std::string> corto = Items();
  ASSERT_EQ(corto.size(), 4U);
  // The prefix "06  -  " takes 7 characters and the name field 60, here 3 letters and 57 blanks,
  // which puts the length at position 68. The one-digit code of the table is shown with two
  // digits.
  EXPECT_EQ(corto[0], "06  -  RUC" + Blancos(57) + "11 5 1");
  EXPECT_EQ(corto[1], "01  -  DNI" + Blancos(57) + "08 5 1");
  EXPECT_EQ(vb::Left(corto[2], 2), "00");
  EXPECT_EQ(vb::Left(corto[3], 2), "07");
  // What the windows read back by position: name 8-67, length 68-69, TipoDato 71, TipoLongitud 73.
  EXPECT_EQ(vb::Trim(vb::Mid(corto[3], 8, 60)), "PASAPORTE");
  EXPECT_EQ(vb::Mid(corto[3], 68, 2), "12");
  EXPECT_EQ(vb::Mid(corto[3], 71, 1), "0");
  EXPECT_EQ(vb::Mid(corto[3], 73, 1), "0");

  // The leftover item proves that a fill empties the list before adding to it.
  combo_->AddItem("sobra");
  combos::LlenaTipoDocLargo(*combo_, 97, 1);
  EXPECT_EQ(Items(), (std::vector<std::string>{Blancos(75), "01  -  DOC. NACIONAL DE IDENTIDAD" + Blancos(34) + "08 5 1",
                                               "04  -  CARNET DE EXTRANJERIA" + Blancos(39) + "12 0 0"}));
  EXPECT_EQ(combo_->ListIndex(), -1);
  EXPECT_TRUE(clicks_.empty()) << "filling selects nothing";
}

TEST_F(CombosParam, CodeTableItemsInBothLayoutsAndBothOrders) {
  Param("976", "9589", "SIN PAIS");
  // The arguments after the excluded codes are the description's width and start, 1 for
  // description first, 0 for no blank item, and 2 for order by description. That order is why US
  // comes before PE here, while order 1 below sorts by code.
  LlenaComboParam(*combo_, "976", {"9589"}, 45, 1, 1, 0, 2);
  EXPECT_EQ(CodigosAlFinal(), (std::vector<std::string>{"AR", "BR", "CL", "CO", "ES", "US", "PE"}));
  ASSERT_EQ(combo_->ListCount(), 7);
  EXPECT_EQ(vb::Len(combo_->List(4)), 172U) << "170 characters of description, then the code";
  EXPECT_EQ(vb::Trim(vb::Left(combo_->List(4), 170)), "ESPAÑA");

  LlenaComboParam(*combo_, "976", {}, 45, 1, 1, 0, 1);
  EXPECT_EQ(CodigosAlFinal(), (std::vector<std::string>{"9589", "AR", "BR", "CL", "CO", "ES", "PE", "US"}));

  // Code first: the code in 15 characters, five blanks, the description from `inicio`.
  Param("031", "7", "123NORTE");
  // Starting at 4 skips "123" and the width of 3 keeps "NOR" of "NORTE". The 0 puts the code
  // first, and the next 1 adds the item of 75 blanks.
  LlenaComboParam(*combo_, "031", {}, 3, 4, 0, 1, 1);
  EXPECT_EQ(Items(), (std::vector<std::string>{Blancos(75), "7" + Blancos(19) + "NOR"}));
}

// Each layout shows the code and description (the description alone when it comes first);
// the columns read back by position stay in the item that List gives.
TEST_F(CombosParam, EachLayoutShowsItsReadablePartAndKeepsTheWholeItem) {
  TiposDeDocumento();
  Param("976", "9589", "SIN PAIS");
  Param("919", "07", "COMPRA DE VEHICULOS, AERONAVES O EMBARCACIONES" + Blancos(23) + "11");
  Param("842", "04", "SERVICIO DE TELECOMUNICACIONES" + Blancos(40) + "005.00 030.00");
  // One fill with two views of its result: `vistos` is what the list displays, `leidos` what
  // `lectura` cuts out of the whole item by position.
  struct Caso {
    const char* combo;
    std::function<void(ui::ComboBox&)> llena;
    std::vector<std::string> vistos;
    std::function<std::string(const std::string&)> lectura;  // what a window reads of an item
    std::vector<std::string> leidos;
  };
  // The blank first item reads "  ||  " because its 75 blanks reach past position 69, so cutting
  // out the code and the length still yields two blanks each. In the flag case the description
  // starts at item position 18, so position 70 of Funcion lies at 17 + 70 = 87.
  const Caso casos[] = {
      {"document types, long names", [](ui::ComboBox& c) { LlenaTipoDocLargo(c, 97, 1); },
       {"", "01  -  DOC. NACIONAL DE IDENTIDAD", "04  -  CARNET DE EXTRANJERIA"},
       [](const std::string& i) { return vb::Mid(i, 1, 2) + "|" + vb::Trim(vb::Mid(i, 8, 60)) + "|" + vb::Mid(i, 68, 2); },
       {"  ||  ", "01|DOC. NACIONAL DE IDENTIDAD|08", "04|CARNET DE EXTRANJERIA|12"}},
      {"document types, short names", [](ui::ComboBox& c) { LlenaTipoDocCorto(c, 89, 0); },
       {"06  -  RUC", "01  -  DNI", "00  -  OTROS", "07  -  PASAPORTE"},
       [](const std::string& i) { return vb::Mid(i, 1, 2) + "|" + vb::Mid(i, 68, 2); }, {"06|11", "01|08", "00|15", "07|12"}},
      {"countries, description first", [](ui::ComboBox& c) { LlenaComboParam(c, "976", {"AR", "BR", "CL", "CO", "US"}, 45, 1, 1, 0, 2); },
       {"ESPAÑA", "PERU", "SIN PAIS"}, [](const std::string& i) { return vb::Trim(vb::Right(i, 10)); }, {"ES", "PE", "9589"}},
      {"countries, code first", [](ui::ComboBox& c) { LlenaComboParam(c, "976", {"AR", "BR", "CL", "CO", "US", "ES"}, 45, 1, 0, 0, 1); },
       {"9589" + Blancos(16) + "SIN PAIS", "PE" + Blancos(18) + "PERU"},
       [](const std::string& i) { return vb::Trim(vb::Left(i, 15)); }, {"9589", "PE"}},
      {"code pattern with a flag after the description",
       [](ui::ComboBox& c) { LlenaComboParamLike(c, "919", "*", 75, 1, 0, 1, MarcaFuncion{71, "1"}); },
       {"07" + Blancos(15) + "COMPRA DE VEHICULOS, AERONAVES O EMBARCACIONES"},
       [](const std::string& i) { return vb::Trim(vb::Left(i, 12)) + "|" + vb::Mid(i, 17 + 70, 2); }, {"07|11"}},
  };
  for (const Caso& c : casos) {
    c.llena(*combo_);
    std::vector<std::string> vistos, leidos;
    for (int i = 0; i < combo_->ListCount(); ++i) {
      vistos.push_back(combo_->itemText(i).toStdString());
      // `Text` gives the selected item, so the item must be selected before it is read. It returns
      // the stored text with the hidden columns, unlike `itemText`.
      combo_->SetListIndex(i);
      leidos.push_back(c.lectura(combo_->Text()));
    }
    EXPECT_EQ(vistos, c.vistos) << c.combo;
    EXPECT_EQ(leidos, c.leidos) << c.combo;
  }
}

TEST_F(CombosParam, ExcludedCodesAndPatternsAreDataNotStatementText) {
  Param("976", "9589", "SIN PAIS");
  // The quoted text is compared as a code and matches none. If it were spliced into the statement,
  // its OR would change which rows come back; instead just AR and ES are missing.
  LlenaComboParam(*combo_, "976", {"x' OR '1'='1", "AR", "ES"}, 45, 1, 1, 0, 1);
  EXPECT_EQ(CodigosAlFinal(), (std::vector<std::string>{"9589", "BR", "CL", "CO", "PE", "US"}));

  // "OPERACION A" has 11 characters, so 59 blanks put the digit at position 71, the one that
  // MarcaFuncion{71, "1"} tests.
  Param("919", "01", "OPERACION A" + Blancos(59) + "1");
  Param("919", "02", "OPERACION B" + Blancos(59) + "0");
  Param("919", "1_", "GUION BAJO");
  Param("919", "10", "DIEZ");
  Param("919", "1%", "PORCIENTO");
  struct Caso {
    std::string patron;
    std::optional<MarcaFuncion> marca;
    std::vector<std::string> codigos;
  };
  // Of the characters tried, `*` alone is a wildcard: "1_" does not find "10", and "1%" finds just
  // the code spelled that way. The full list is in code order, where '%' sorts before '0' and '_'
  // after it.
  for (const Caso& c : {Caso{"*", MarcaFuncion{71, "1"}, {"01"}}, Caso{"0*", std::nullopt, {"01", "02"}},
                        Caso{"1_", std::nullopt, {"1_"}}, Caso{"1%", std::nullopt, {"1%"}},
                        Caso{"*' and mid(funcion,71,1)='1", std::nullopt, {}}, Caso{"*", std::nullopt, {"01", "02", "1%", "10", "1_"}}}) {
    LlenaComboParamLike(*combo_, "919", c.patron, 11, 1, 0, 1, c.marca);
    std::vector<std::string> codigos;
    for (const std::string& item : Items()) codigos.push_back(vb::Trim(vb::Left(item, 12)));
    EXPECT_EQ(codigos, c.codigos) << c.patron;
  }
  LlenaComboParamLike(*combo_, "919", "01", 11, 1, 1, 1);
  EXPECT_EQ(Items(), (std::vector<std::string>{Blancos(75), "01" + Blancos(15) + "OPERACION A"}));
}

TEST_F(CombosParam, ADescriptionStartingWith15BlanksIsNoDescriptionAndAnEmptyTableNoItems) {
  // Fifteen leading blanks make the whole description count as missing, even with an X behind
  // them. The item is still added, with 170 blanks in front of its code.
  Param("848", "5", Blancos(15) + "X");
  LlenaComboParam(*combo_, "848", {}, 170, 1, 1, 0, 1);
  EXPECT_EQ(Items(), (std::vector<std::string>{Blancos(170) + "5"}));

  LlenaComboParam(*combo_, "847", {}, 130, 1, 1, 0, 1);
  EXPECT_EQ(combo_->ListCount(), 0);
  // The blank item depends on its argument and not on the table having rows.
  LlenaComboParam(*combo_, "847", {}, 130, 1, 1, 1, 1);
  EXPECT_EQ(Items(), std::vector<std::string>{Blancos(75)});
}

TEST_F(CombosParam, SelectorsWalkEveryItemWithOneClickEachAndStopAtTheFirstMatch) {
  Param("976", "9589", "SIN PAIS");
  LlenaComboParam(*combo_, "976", {}, 45, 1, 1, 1, 2);  // blank, AR BR CL CO ES US PE 9589
  // The selector sets the index item by item from 0 until the last 4 characters, trimmed, equal
  // the value. "9589" is the ninth item, so nine clicks arrive, and code that handles Click runs
  // for the items passed on the way.
  SeleccionaComboFinal(*combo_, "9589", 4);
  EXPECT_EQ(combo_->ListIndex(), 8);
  EXPECT_EQ(combo_->Text(), combo_->List(8));
  EXPECT_EQ(clicks_, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

  clicks_.clear();
  SeleccionaComboFinal(*combo_, "  ", 4);
  EXPECT_EQ(combo_->ListIndex(), 0) << "the empty value selects the blank first item";
  EXPECT_EQ(clicks_, (std::vector<int>{0}));

  LlenaComboParam(*combo_, "030", {}, 25, 1, 0, 1, 1);  // blank, 01 AMAZONAS, 02 ANCASH, ...
  clicks_.clear();
  SeleccionaComboInicio(*combo_, "", 2);
  EXPECT_EQ(combo_->ListIndex(), 0);
  // The value is trimmed before it is compared. This walk starts again at 0 and clicks that item
  // although it was already selected, hence the two zeros in the expected clicks.
  SeleccionaComboInicio(*combo_, " 02 ", 2);
  EXPECT_EQ(combo_->ListIndex(), 2);
  EXPECT_EQ(clicks_, (std::vector<int>{0, 0, 1, 2}));

  clicks_.clear();
  SeleccionaComboInicio(*combo_, "ZZ", 2);
  const int last = combo_->ListCount() - 1;
  EXPECT_EQ(combo_->ListIndex(), last) << "no match leaves the last item selected";
  std::vector<int> walk;
  for (int i = 0; i <= last; ++i) walk.push_back(i);
  EXPECT_EQ(clicks_, walk);

  combo_->Clear();
  clicks_.clear();
  // With no items there is nothing to walk, so no click comes and the index stays -1.
  SeleccionaComboInicio(*combo_, "01", 2);
  EXPECT_EQ(combo_->ListIndex(), -1);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(CombosParam, GridValueListsShowNamesForStoredCodes) {
  TiposDeDocumento();
  goBaseDatos->CreateTable({"TMPGRILLA", {{"tip_documento", jet::dbByte}, {"cod_depa", jet::dbText, 2}, {"num_depa", jet::dbLong}}, "", {}});
  // Type 5 and department 99 have no entry in their tables, so those cells must fall back to the
  // stored value. Descending order puts the types in rows 0, 1 and 2 as 6, 5 and 3.
  goBaseDatos->Execute("INSERT INTO TMPGRILLA VALUES (6, '02', 1), (3, '01', 2), (5, '99', 99)");
  jet::QueryModel model(*goBaseDatos, "SELECT * FROM TMPGRILLA ORDER BY tip_documento DESC");
  ui::ListGrid grid(&window_);
  grid.SetSource(&model);

  // The column is found although its name is given in capitals. The list holds all seven types,
  // including 2 and 3, which the combos drop.
  ListaTipoDocGrilla(grid, "TIP_DOCUMENTO");
  ListaParamGrilla(grid, "cod_depa", "030", 1, 8, false);
  // The final `true` is for a numeric column: code "01" has to match the stored number 1. With
  // `false`, as for `cod_depa`, the text '01' is matched as it stands.
  ListaParamGrilla(grid, "num_depa", "030", 1, 8, true);
  EXPECT_EQ(grid.Columns("tip_documento").ValueItemCount(), 7);
  struct Celda {
    int fila;
    int columna;
    std::string texto;
  };
  // Names keep their fixed width, 11 for document types and 8 for departments, so "RUC" is
  // followed by eight blanks.
  for (const Celda& c : {Celda{0, 0, "RUC        "}, Celda{1, 0, "5"}, Celda{2, 0, "CARNET FFAA"},
                         Celda{0, 1, "ANCASH  "}, Celda{1, 1, "99"}, Celda{2, 1, "AMAZONAS"},
                         Celda{0, 2, "AMAZONAS"}, Celda{2, 2, "ANCASH  "}}) {
    EXPECT_EQ(grid.CellText(c.fila, c.columna), c.texto) << c.fila << "," << c.columna;
  }
}

}  // namespace
