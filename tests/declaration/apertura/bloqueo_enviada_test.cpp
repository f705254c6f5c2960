/*
 * Checks the two-step lock put on a declaration opened as history: which boxes become locked or
 * disabled, which background they take, and which controls go grey. The fixture marks its model as
 * historical, and Abre runs the first step and then the second on it, passing the recover flag to
 * the second alone. The tests then read the model back against the published lists of open boxes
 * and blocked controls, so a change to those lists moves the expectations with it, except for the
 * counts and elements written out here.
 */
#include "bloqueo_enviada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace declaracion;

bool Abierta(int n) {
  const auto abiertas = CasillasAbiertasEnviada();
  return std::find(abiertas.begin(), abiertas.end(), n) != abiertas.end();
}

class BloqueoEnviada : public ::testing::Test {
 protected:
  void SetUp() override { m.bHistorico = true; }
  void Abre(bool recupera) {
    BloqueaEnviadaPrimero(m);
    BloqueaEnviadaSegundo(m, recupera);
  }
  Modelo m;
};

TEST_F(BloqueoEnviada, ASentCopyLocksEveryBoxButTheOpenOnes) {
  Abre(false);
  // Without a value, box 278 takes the same background as the other locked boxes, so this loop
  // needs no exception for it.
  for (int n : Modelo::vCasillas()) {
    SCOPED_TRACE(n);
    EXPECT_EQ(m.TxtValor(n).locked, !Abierta(n));
    EXPECT_EQ(m.TxtValor(n).fondo, Abierta(n) ? Fondo::Blanco : Fondo::Boton);
  }
  EXPECT_EQ(CasillasAbiertasEnviada().size(), 21u);
  // Box 113 ends disabled, not merely locked.
  EXPECT_FALSE(m.TxtValor(113).enabled);
  EXPECT_TRUE(m.TxtValor(128).enabled);
}

TEST_F(BloqueoEnviada, Box278TurnsCyanOnlyWithAValue) {
  Abre(false);
  EXPECT_EQ(m.TxtValor(278).fondo, Fondo::Boton);
  Modelo lleno;
  lleno.bHistorico = true;
  lleno.SetTexto(278, "1,000");
  // The first step alone gives the cyan, so the second is not run. A fresh model is used because m
  // was already locked while its box 278 was empty.
  BloqueaEnviadaPrimero(lleno);
  EXPECT_EQ(lleno.TxtValor(278).fondo, Fondo::Cian);
  EXPECT_TRUE(lleno.TxtValor(278).locked);
}

TEST_F(BloqueoEnviada, BothGroupsDisableTheirControlsEveryElement) {
  Abre(false);
  for (auto grupo : {BloqueoPrimerGrupo(), BloqueoSegundoGrupo()}) {
    for (const ControlBloqueado& b : grupo) {
      const DefControl& d = BuscaControl(b.nombre);
      for (int i = d.primero; i < d.primero + d.cuantos; ++i) {
        // A negative indice stands for the whole control array; otherwise just that element is
        // blocked and its neighbours are skipped.
        if (b.indice >= 0 && i != b.indice) continue;
        EXPECT_FALSE(d.Arreglo() ? m.Enabled(d.id, i) : m.Enabled(d.id)) << b.nombre << "(" << i << ")";
      }
    }
  }
  EXPECT_TRUE(m.Enabled(Control::frame1, 1)) << "only the tax-debt tab's frame";
  EXPECT_FALSE(m.Enabled(Control::Label1, 27));
  EXPECT_TRUE(m.Enabled(Control::Label1, 25));
  EXPECT_FALSE(m.Enabled(Control::cmdDistribucion, 3));
  EXPECT_FALSE(m.Enabled(Control::cmdSocios, 3));
  EXPECT_EQ(m.FondoDe(Control::txtmail), Fondo::Boton);
  EXPECT_EQ(m.TxtValor(113).fondo, Fondo::Boton);
}

TEST_F(BloqueoEnviada, OutsideRecoverModeSavingAndTheOrderNumberStayUsable) {
  Abre(false);
  EXPECT_FALSE(m.Enabled(Control::CmdValidar));
  EXPECT_TRUE(m.Enabled(Control::CmdGrabar));
  EXPECT_TRUE(m.Enabled(Control::TxtNumOrdenE, 0));
  EXPECT_TRUE(m.Enabled(Control::TxtNumOrdenE, 1));
  EXPECT_TRUE(m.Enabled(Control::fraNOrden));
}

TEST_F(BloqueoEnviada, RecoverModeTakesSavingAndTheOrderNumberToo) {
  Abre(true);
  EXPECT_FALSE(m.Enabled(Control::CmdValidar));
  EXPECT_FALSE(m.Enabled(Control::CmdGrabar));
  EXPECT_FALSE(m.Enabled(Control::TxtNumOrdenE, 0));
  EXPECT_FALSE(m.Enabled(Control::TxtNumOrdenE, 1));
  EXPECT_FALSE(m.Enabled(Control::fraNOrden));
}

TEST_F(BloqueoEnviada, AWorkingDeclarationGetsNoneOfItWhateverTheRecoverMode) {
  m.bHistorico = false;
  // With bHistorico true this value would turn box 278 cyan, so its white background below shows
  // that the flag is checked first.
  m.SetTexto(278, "5");
  Abre(true);
  for (int n : Modelo::CasillasTxtValor()) {
    EXPECT_FALSE(m.TxtValor(n).locked) << n;
    EXPECT_TRUE(m.TxtValor(n).enabled) << n;
    EXPECT_EQ(m.TxtValor(n).fondo, Fondo::Blanco) << n;
  }
  for (const DefControl& d : kControles) {
    if (d.tipo == TipoControl::Pestanas) continue;
    for (int i = d.primero; i < d.primero + d.cuantos; ++i)
      EXPECT_TRUE(d.Arreglo() ? m.Enabled(d.id, i) : m.Enabled(d.id)) << d.nombre << "(" << i << ")";
  }
}

}  // namespace
