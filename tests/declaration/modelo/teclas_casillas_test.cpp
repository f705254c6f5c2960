#include "teclas_casillas.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "edicion_casillas.h"
#include "formulario911.h"
#include "formulario_prueba.h"
#include "mod_objetos.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using namespace declaracion;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

std::string ItemDocumento(const std::string& tipoDato) {
  std::string item = "01  -  DNI";
  item.resize(67, ' ');
  return item + " 8 " + tipoDato + " 1";
}

// The form with services that record what the handler asks: each dispatch, and how many Tabs.
class TeclasCasillas : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    form.m.sRuc = "20100066603";
    form.m.iAccion = 1;
    s.abreDetalle = [this](const PeticionDetalle& p) {
      peticiones.push_back(p);
      return total;
    };
    s.enterComoTab = [this] { ++tabs; };
  }
  void TearDown() override { ResetSharedState(); }

  // Types one key; returns the key as the handler leaves it.
  int Teclea(int casilla, int tecla) {
    TxtValor_KeyPress(form.m, s, casilla, tecla);
    return tecla;
  }
  int Teclea(int casilla, char c) { return Teclea(casilla, static_cast<int>(static_cast<unsigned char>(c))); }

  testutils::ScriptedModalHost host;
  prueba::Formulario form;
  ServiciosTeclas s;
  std::vector<PeticionDetalle> peticiones;
  jet::Value total = jet::Value("");
  int tabs = 0;
};

TEST_F(TeclasCasillas, EnterInAPlainBoxMovesOnAndIsDropped) {
  EXPECT_EQ(Teclea(300, kEnter), 0);
  EXPECT_EQ(tabs, 1);
  // Box 113 has no assistant: Enter moves on there too.
  EXPECT_EQ(Teclea(113, kEnter), 0);
  EXPECT_EQ(tabs, 2);
  EXPECT_TRUE(peticiones.empty());
  EXPECT_TRUE(form.m.AlgunCambio);
}

TEST_F(TeclasCasillas, KeyRulesKeepTheirCharactersInTheirOrder) {
  struct Caso {
    int casilla;
    const char* teclas;
    const char* quedan;  // each key as it passes; '~' marks a refused one
  };
  const Caso casos[] = {
      {300, "12a.-", "12~~~"},
      {128, "x", "~"},  // a letter in an assisted box opens nothing
      {212, "c-1/2ñ .", "C-1/2~ ."},
      {211, "ab,", "AB~"},
      {225, "0a", "0A"},
      {201, "ab 1-", "AB 1~"},
      {227, "x", "X"},  // not a digit: no assistant, the text rule
      {291, "1.5a", "1.5~"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.casilla) + " " + c.teclas);
    std::string quedan;
    for (const char* p = c.teclas; *p; ++p) {
      // "ñ" is two bytes of UTF-8: type its code page character.
      int tecla = static_cast<unsigned char>(*p);
      if (tecla == 0xC3) tecla = 0xF1, ++p;
      const int k = Teclea(c.casilla, tecla);
      quedan += k == 0 ? '~' : static_cast<char>(k);
    }
    EXPECT_EQ(quedan, c.quedan);
  }
  EXPECT_TRUE(peticiones.empty());
  EXPECT_EQ(Teclea(300, kBackspace), kBackspace);
}

TEST_F(TeclasCasillas, Box226TakesWhatTheDocumentTypeAllows) {
  form.m.SetComboTexto(Control::cboTipDocRepLegal, ItemDocumento("1"));
  EXPECT_EQ(Teclea(226, 'a'), 0);
  EXPECT_EQ(Teclea(226, '7'), '7');
  form.m.SetComboTexto(Control::cboTipDocRepLegal, ItemDocumento("0"));
  EXPECT_EQ(Teclea(226, 'a'), 'A');
  EXPECT_EQ(Teclea(226, 'b'), 'B');
  EXPECT_EQ(Teclea(226, '1'), '1');
  EXPECT_EQ(Teclea(226, '-'), 0);
  // No type chosen counts as letters and digits.
  form.m.SetComboTexto(Control::cboTipDocRepLegal, "");
  EXPECT_EQ(Teclea(226, 'z'), 'Z');
}

TEST_F(TeclasCasillas, ASecondDecimalPointIn291IsRefusedWithoutMarkingTheDeclaration) {
  form.Pon({{291, "12.5"}});
  form.m.AlgunCambio = false;
  EXPECT_EQ(Teclea(291, '.'), 0);
  EXPECT_FALSE(form.m.AlgunCambio);
  EXPECT_EQ(Teclea(291, '0'), '0');
  EXPECT_TRUE(form.m.AlgunCambio);
}

TEST_F(TeclasCasillas, Box137HoldsOneOptionAndItsFieldFollowsTheBox) {
  form.m.SetRespuesta(137, "");
  EXPECT_EQ(Teclea(137, '3'), 0);
  EXPECT_EQ(form.m.Texto(137), "");
  Teclea(137, '2');
  EXPECT_EQ(form.m.Texto(137), "2");
  EXPECT_EQ(form.m.Respuesta(137), "2");
  // A refused key keeps the option the box shows (it used to empty it).
  Teclea(137, 'x');
  EXPECT_EQ(form.m.Respuesta(137), "2");
  // Another option replaces the one character.
  Teclea(137, '1');
  EXPECT_EQ(form.m.Texto(137), "1");
  EXPECT_EQ(form.m.Respuesta(137), "1");
  Teclea(137, kBackspace);
  EXPECT_EQ(form.m.Texto(137), "");
  EXPECT_EQ(form.m.Respuesta(137), "");
}

TEST_F(TeclasCasillas, ADigitInAnAssistedBoxOpensItsAssistantAndWritesItsTotal) {
  // The assistant stores its rows, from which the chain recomputes the box as well.
  form.datos.asistente = {{"4", {"200903", "700", "", "", "", "", ""}}};
  total = jet::Value("(700)");
  form.m.focoCasilla = 0;
  form.m.focoControl = "SSTab1";
  EXPECT_EQ(Teclea(128, '5'), 0);
  ASSERT_EQ(peticiones.size(), 1u);
  EXPECT_EQ(peticiones[0], (PeticionDetalle{"20100066603", 1, "frmanexo128", "", "", false, "", {}, "El asistente de la casilla 128"}));
  EXPECT_EQ(form.m.Texto(128), "(700)");
  EXPECT_EQ(form.m.focoCasilla, 128);
  EXPECT_EQ(form.m.focoControl, "");
  EXPECT_EQ(tabs, 1);
}

TEST_F(TeclasCasillas, EachAssistedBoxHandsItsTotalsBoxAndParameters) {
  form.Pon({{106, "1,234"}, {107, "(500)"}, {108, "(9)"}, {125, "(3)"}, {476, "77"}, {130, "(8)"}});
  struct Caso {
    int casilla;
    PeticionDetalle peticion;
    const char* casillaServida;
  };
  const std::string r = "20100066603";
  const Caso casos[] = {
      {103, {r, 1, "frmAnexo103", "1,234", "(9)", false, "", {}, "El asistente de la casilla 103"}, ""},
      {108, {r, 1, "frmAnexo108", "", "", false, "", {"1234", "500"}, "El asistente de la casilla 108"}, ""},
      {125, {r, 1, "frmAnexo136", "(3)", "125", false, "", {}, "El asistente de la casilla 125"}, ""},
      {130, {r, 1, "frmAnexo130", "(8)", "130", false, "", {}, "El asistente de la casilla 130"}, ""},
      {317, {r, 1, "frmanexo317A", "317", "317", false, "", {}, "El asistente de la casilla 317"}, "317"},
      {383, {r, 1, "frmanexo328B", "383", "383", false, "", {}, "El asistente de la casilla 383"}, "383"},
      {335,
       {r, 1, "frasiscasillasef", "", "", false, "", {"335", "Ingrese el Detalle de Proveedores : "},
        "El asistente de la casilla 335"},
       ""},
      {476, {r, 1, "frmpergan", "476", "476", false, "", {"77", "", "", ""}, "El asistente de la casilla 476"}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.casilla);
    peticiones.clear();
    total = jet::Value();  // nothing comes back: the boxes keep their texts for the next case
    TxtValor_DblClick(form.m, s, c.casilla);
    ASSERT_EQ(peticiones.size(), 1u);
    PeticionDetalle esperada = c.peticion;
    esperada.casillaServida = c.casillaServida;
    EXPECT_EQ(peticiones[0], esperada);
    EXPECT_EQ(peticiones[0].casillaServida, c.casillaServida);
  }
  peticiones.clear();
  TxtValor_DblClick(form.m, s, 100);
  EXPECT_TRUE(peticiones.empty()) << "box 100 has no assistant";
}

TEST_F(TeclasCasillas, TheAssistantsResultReplacesTheBoxOnlyWhenThereIsOne) {
  form.Pon({{150, "5,000"}});
  // No window (not registered, or failed): the box stays as it was.
  total = jet::Value();
  EXPECT_EQ(Teclea(150, '1'), 0);
  EXPECT_EQ(form.m.Texto(150), "5,000");
  // A number is written as plain digits, and the key that opened it types nothing after it.
  total = jet::Value(1500.0);
  EXPECT_EQ(Teclea(150, '1'), 0);
  EXPECT_EQ(form.m.Texto(150), "1500");
  // An empty text empties the box.
  total = jet::Value("");
  Teclea(150, kBackspace);
  EXPECT_EQ(form.m.Texto(150), "");
  // Box 486 shows the total in parentheses at once.
  total = jet::Value(1500.0);
  Teclea(486, kEnter);
  EXPECT_EQ(form.m.Texto(486), "(1,500)");
}

TEST_F(TeclasCasillas, ASentDeclarationsAssistantsShowTheSentCopy) {
  form.m.bHistorico = true;
  form.m.sCorrel = "12";
  Teclea(130, kEnter);
  ASSERT_EQ(peticiones.size(), 1u);
  EXPECT_EQ(peticiones[0].sObjeto, "frmAnexo130");
  EXPECT_TRUE(peticiones[0].bHistorico);
  EXPECT_EQ(peticiones[0].sCorrel, "12");
}

TEST_F(TeclasCasillas, AKeyDropsTheTextsLeadingBlanks) {
  form.Pon({{300, "  12"}});
  Teclea(300, '3');
  EXPECT_EQ(form.m.Texto(300), "12");
}

TEST(CasillasAsistidasTest, AreTheFormsThirtyEightWithKeysOfTheDispatcher) {
  std::set<int> casillas;
  for (const CasillaAsistida& a : CasillasAsistidas()) {
    casillas.insert(a.casilla);
    EXPECT_TRUE(Modelo::EsTxtValor(a.casilla)) << a.casilla;
    bool enContrato = false;
    for (const ModObjetos::Contrato& c : ModObjetos::ContratoDetalle()) enContrato |= c.clave == a.clave;
    EXPECT_TRUE(enContrato) << a.clave;
  }
  EXPECT_EQ(casillas.size(), 38u);
}

// The assisted boxes that only their assistant writes are locked from the form's start: the
// focus reaches them, a key opens the assistant and types nothing, and entering and leaving
// keep its total, also the ones that would read a parenthesised total as 0 or blank as "(0)".
TEST(CasillasAsistidasTest, OnlyTheWorksheetAndFixedAssetBoxesTakeTypingTheOthersAreLockedAndKeepTheirTotal) {
  ResetSharedState();
  testutils::ScriptedModalHost host;
  const std::set<int> tecleables = {103, 105, 108, 317, 328, 380, 381, 382, 383};
  Formulario911 form(nullptr);
  ServiciosTeclas s;
  s.abreDetalle = [](const PeticionDetalle&) { return jet::Value(); };  // closed without a total
  for (const CasillaAsistida& a : CasillasAsistidas()) {
    SCOPED_TRACE(a.casilla);
    const bool tecleable = tecleables.contains(a.casilla);
    EXPECT_EQ(Tecleable(a), tecleable);
    EXPECT_EQ(form.m.TxtValor(a.casilla).locked, !tecleable);
    if (tecleable) continue;
    for (const char* texto : {"(6,000)", "", "1,500"}) {
      // The text an assistant left, without the chain, which recomputes some of these boxes
      // from their rows (none here).
      auto cadena = std::move(form.m.Change);
      form.m.Change = nullptr;
      form.m.SetTexto(a.casilla, texto);
      form.m.Change = std::move(cadena);
      const int largo = form.m.TxtValor(a.casilla).maxLength;
      TxtValor_GotFocus(form.m, a.casilla);
      EXPECT_EQ(form.m.Texto(a.casilla), texto);
      int tecla = '7';
      TxtValor_KeyPress(form.m, s, a.casilla, tecla);
      EXPECT_EQ(tecla, 0);
      TxtValor_LostFocus(form.m, a.casilla);
      EXPECT_EQ(form.m.Texto(a.casilla), texto);
      EXPECT_EQ(form.m.TxtValor(a.casilla).maxLength, largo);
    }
  }
  ResetSharedState();
}

// The legal distribution of income comes back from its window in parentheses; leaving the box
// keeps it, so the income after it (487) stays reduced by it.
TEST(CasillasAsistidasTest, TheLegalDistributionKeepsItsTotalWhenTheBoxIsLeft) {
  ResetSharedState();
  testutils::ScriptedModalHost host;
  Formulario911 form(nullptr);
  ServiciosTeclas s;
  s.abreDetalle = [](const PeticionDetalle&) { return jet::Value(6000.0); };
  form.m.SetTexto(484, "100,000");
  ASSERT_EQ(form.m.Texto(487), "100,000");
  TxtValor_GotFocus(form.m, 486);
  int tecla = kEnter;
  TxtValor_KeyPress(form.m, s, 486, tecla);
  EXPECT_EQ(form.m.Texto(486), "(6,000)");
  EXPECT_EQ(form.m.Texto(487), "94,000");
  TxtValor_LostFocus(form.m, 486);
  TxtValor_GotFocus(form.m, 486);
  TxtValor_LostFocus(form.m, 486);
  EXPECT_EQ(form.m.Texto(486), "(6,000)");
  EXPECT_EQ(form.m.Texto(487), "94,000");
  ResetSharedState();
}

// A window registered under a dispatch key: it takes whatever members the dispatcher sets and
// hands back a total of each kind.
class VentanaTotal : public ModObjetos::Ventana {
 public:
  explicit VentanaTotal(std::vector<std::string>* abiertas) : abiertas_(abiertas) {}
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override {
    if (nombre == "sCasilla" && std::holds_alternative<std::string>(valor)) casilla_ = std::get<std::string>(valor);
  }
  void MuestraModal() override { abiertas_->push_back(casilla_); }
  ModObjetos::Miembro Lee(std::string_view nombre) const override {
    if (nombre == "dTotal") return 2500.0;
    return std::string("2,500");
  }

 private:
  std::vector<std::string>* abiertas_;
  std::string casilla_;
};

TEST_F(TeclasCasillas, TheDispatcherOpensEachAssistedBoxsWindowAndItsTotalComesBack) {
  std::vector<std::string> abiertas;
  for (const CasillaAsistida& a : CasillasAsistidas())
    ModObjetos::RegistraVentana(a.clave, [&abiertas] { return std::make_unique<VentanaTotal>(&abiertas); });
  s.abreDetalle = [](const PeticionDetalle& p) {
    ModObjetos::Parametros parametros(p.parametros.begin(), p.parametros.end());
    return ModObjetos::AbreDetalle(p.sRuc, p.iAccion, p.sObjeto, p.sTotal, p.sCasilla, p.bHistorico, p.sCorrel,
                                   parametros, p.queVe);
  };
  // A model without the chain, which would recompute some of these boxes from their rows.
  Modelo m;
  for (const CasillaAsistida& a : CasillasAsistidas()) {
    SCOPED_TRACE(a.casilla);
    TxtValor_DblClick(m, s, a.casilla);
    const bool numero = a.clave == "frmAnexo108" || a.clave == "frmAnexo126" || a.clave == "frmAnexo131";
    EXPECT_EQ(m.Texto(a.casilla), a.casilla == 486 ? "(2,500)" : numero ? "2500" : "2,500");
  }
  EXPECT_EQ(abiertas.size(), 38u);
  ModObjetos::QuitaRegistros();
}

}  // namespace
