#include "edicion_casillas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "formulario_prueba.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using namespace declaracion;

// An item of the representative's document-type combo: code, name, length, data kind, length kind.
std::string ItemDocumento(const std::string& codigo, const std::string& nombre, const std::string& largo,
                          const std::string& tipoDato) {
  std::string nombreAncho = nombre;
  nombreAncho.resize(60, ' ');
  return codigo + "  -  " + nombreAncho + largo + " " + tipoDato + " 1";
}

class EdicionCasillas : public ::testing::Test {
 protected:
  void SetUp() override { ResetSharedState(); }
  void TearDown() override { ResetSharedState(); }

  testutils::ScriptedModalHost host;
  prueba::Formulario form;
};

TEST_F(EdicionCasillas, EnteringShowsTheBareNumberAndLeavingFormatsItByGroup) {
  struct Caso {
    int casilla;
    const char* texto;
    const char* editado;
    int largoEntrada;
    const char* mostrado;
    int largoSalida;
  };
  const Caso casos[] = {
      {108, "(1,234)", "1234", 17, "(1,234)", 17},  // D1 / L1
      {108, "", "", 17, "", 17},                    // D1 keeps a blank, L1 too
      {101, "", "0", 12, "(0)", 17},                // D2 / L1: a blank becomes 0, then (0)
      {131, "", "", 12, "(0)", 17},                 // D1 / L2
      {127, "", "0", 12, "(0)", 17},                // D2 / L2
      {100, "1,234", "1234", 12, "1,234", 17},      // an ordinary amount
      {100, "(1,234)", "-1234", 12, "-1,234", 17},  // a signed total in parentheses
      {328, "(12,345)", "12345", 19, "(12,345)", 19},
      {486, "(5)", "5", 12, "(5)", 19},
      {227, "(1,234)", "-1234", 12, "(1,234)", 17},  // ordinary on entry, L2 on exit
      {113, "1,234", "1234", 17, "1,234", 17},
      {103, "12,000", "12000", 15, "12,000", 17},
      {208, "20100066603", "20100066603", 11, "20100066603", 11},
      {228, "7", "7", 2, "7", 17},
      {137, "1", "1", 1, "1", 17},
      {224, " 2009 ", " 2009 ", 10, "2009", 10},  // as it is, only trimmed on exit
      {291, " 12.50 ", " 12.50 ", 6, "12.50", 6},
      {212, " c-1 ", " c-1 ", 12, "c-1", 12},
      {317, "1,000", "1,000", 20, "1,000", 17},
  };
  // The transforms alone: a model without the chain, which would recompute some of these boxes.
  Modelo m;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.casilla) + " \"" + c.texto + "\"");
    m.SetTexto(c.casilla, c.texto);
    TxtValor_GotFocus(m, c.casilla);
    EXPECT_EQ(m.Texto(c.casilla), c.editado);
    EXPECT_EQ(m.TxtValor(c.casilla).maxLength, c.largoEntrada);
    TxtValor_LostFocus(m, c.casilla);
    EXPECT_EQ(m.Texto(c.casilla), c.mostrado);
    EXPECT_EQ(m.TxtValor(c.casilla).maxLength, c.largoSalida);
  }
}

TEST_F(EdicionCasillas, TheRewritesRunTheBoxsChain) {
  std::vector<int> cambios;
  form.AntesDeCadaCambio([&](int n) {
    if (n == 100 || n == 106) cambios.push_back(n);
  });
  form.m.SetTexto(100, "1,234");
  cambios.clear();
  TxtValor_GotFocus(form.m, 100);
  TxtValor_LostFocus(form.m, 100);
  EXPECT_EQ(cambios, (std::vector<int>{100, 100})) << "box 106 already holds 1,234";
  EXPECT_EQ(form.m.Texto(106), "1,234");
}

TEST_F(EdicionCasillas, EnteringAndLeavingABoxModifiesTheDeclarationOnlyWhenWhatItHoldsChanges) {
  struct Caso {
    int casilla;
    const char* texto;
    bool modifica;
  };
  const Caso casos[] = {
      {108, "(1,234)", false},  // "1234" to edit, "(1,234)" again: one value
      {108, "", false},
      {300, "1,500", false},
      {100, "1,234", false},
      {328, "(12,345)", false},
      {103, "12,000", false},
      {137, "1", false},
      {291, " 12.50 ", false},
      {127, "", true},  // a blank becomes "0", then "(0)": a value the declaration did not hold
      {131, "", true},
      {224, " 2009 ", true},  // a text box keeps its text as typed: trimmed, it holds another
  };
  Modelo& m = form.m;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.casilla) + " \"" + c.texto + "\"");
    m.SetTexto(c.casilla, c.texto);
    m.AlgunCambio = false;
    TxtValor_GotFocus(m, c.casilla);
    TxtValor_LostFocus(m, c.casilla);
    EXPECT_EQ(m.AlgunCambio, c.modifica);
  }
}

TEST_F(EdicionCasillas, AnAssistedBoxWhoseAssistantIsNotBuiltKeepsItsText) {
  Modelo m;
  m.AsistenteDisponible = [](int casilla) { return casilla == 130; };
  struct Caso {
    int casilla;
    const char* editado;
    const char* mostrado;
  };
  const Caso casos[] = {
      {127, "", ""},        // assisted, no assistant: a blank stays blank
      {131, "", ""},
      {130, "0", "(0)"},    // assisted, its assistant built
      {101, "0", "(0)"},    // not assisted
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.casilla);
    m.SetTexto(c.casilla, "");
    TxtValor_GotFocus(m, c.casilla);
    EXPECT_EQ(m.Texto(c.casilla), c.editado);
    TxtValor_LostFocus(m, c.casilla);
    EXPECT_EQ(m.Texto(c.casilla), c.mostrado);
  }
}

TEST_F(EdicionCasillas, ALockedBoxIsLeftEntirelyAsItIs) {
  form.Pon({{128, " (700) "}});
  form.m.SetLocked(128, true);
  form.m.SetMaxLength(128, 3);
  TxtValor_GotFocus(form.m, 128);
  TxtValor_LostFocus(form.m, 128);
  EXPECT_EQ(form.m.Texto(128), " (700) ");
  EXPECT_EQ(form.m.TxtValor(128).maxLength, 3);
}

TEST_F(EdicionCasillas, ADisabledBoxIsPreparedPlainAndShownSigned) {
  // Box 180 is prepared by the validation command while it is disabled.
  form.Pon({{180, "1,234"}});
  form.m.SetEnabled(180, false);
  TxtValor_GotFocus(form.m, 180);
  EXPECT_EQ(form.m.Texto(180), "1234");
  EXPECT_EQ(form.m.TxtValor(180).maxLength, 13);
  form.Pon({{180, "-1234"}});
  TxtValor_LostFocus(form.m, 180);
  EXPECT_EQ(form.m.Texto(180), "(1,234)");
  EXPECT_EQ(form.m.TxtValor(180).maxLength, 18);
}

TEST_F(EdicionCasillas, TheRepresentativesDocumentTypeLimitsBox226) {
  form.m.SetComboTexto(Control::cboTipDocRepLegal, ItemDocumento("01", "DNI", " 8", "1"));
  TxtValor_GotFocus(form.m, 226);
  EXPECT_EQ(form.m.TxtValor(226).maxLength, 8);
  TxtValor_LostFocus(form.m, 226);
  EXPECT_EQ(form.m.TxtValor(226).maxLength, 8);

  form.m.SetComboTexto(Control::cboTipDocRepLegal, ItemDocumento("07", "PASAPORTE", "12", "0"));
  TxtValor_GotFocus(form.m, 226);
  EXPECT_EQ(form.m.TxtValor(226).maxLength, 12);

  // A type without a length: 8 to type, no limit once left.
  form.m.SetComboTexto(Control::cboTipDocRepLegal, ItemDocumento("00", "OTROS", "  ", "0"));
  TxtValor_GotFocus(form.m, 226);
  EXPECT_EQ(form.m.TxtValor(226).maxLength, 8);
  TxtValor_LostFocus(form.m, 226);
  EXPECT_EQ(form.m.TxtValor(226).maxLength, 0);
}

TEST_F(EdicionCasillas, TheGroupsAreTheFormsLists) {
  // L1 is D1 and D2 without the boxes that always show parentheses.
  std::vector<int> d;
  for (int n : CasillasD1()) d.push_back(n);
  for (int n : CasillasD2()) d.push_back(n);
  std::vector<int> l1(CasillasL1().begin(), CasillasL1().end());
  for (int n : {127, 130, 131, 138, 279}) std::erase(d, n);
  std::sort(d.begin(), d.end());
  EXPECT_EQ(l1, d);
  for (int n : CasillasL2()) EXPECT_EQ(SalidaDe(n), Salida::DeduccionSiempre) << n;
  EXPECT_EQ(EntradaDe(227), Entrada::Importe);
  for (std::span<const int> grupo : {CasillasD1(), CasillasD2(), CasillasL2(), CasillasTexto()})
    for (int n : grupo) EXPECT_TRUE(Modelo::EsTxtValor(n)) << n;
}

}  // namespace
