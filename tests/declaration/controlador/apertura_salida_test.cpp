// The form opened and left as the window opens and leaves it: the sent copy's lock at its two
// steps, the identification inputs as the loading selects them, and "&Salir".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base_declaracion.h"
#include "bloqueo_enviada.h"
#include "controlador.h"
#include "edicion_casillas.h"
#include "formulario911.h"
#include "graba_casilla.h"
#include "teclas_casillas.h"
#include "vb.h"

namespace {

using declaracion::Control;
using declaracion::Fondo;
using declaracion::Formulario911;
using declaracion::Modelo;
using prueba::kRuc;

struct VistaBarra final : declaracion::PuertoVista {
  std::vector<std::string> barra;
  void ActualizaBarraEstado(const std::string& ruc, const std::string& nombre, const std::string&,
                            const std::string&) override {
    barra.push_back(ruc + "|" + nombre);
  }
};

std::string Tres(int n) {
  std::string texto = std::to_string(n);
  return std::string(3 - std::min<std::size_t>(3, texto.size()), '0') + texto;
}

class AperturaSalida : public prueba::BaseDeclaracion {
 protected:
  void TearDown() override { ResetSharedState(); }

  std::unique_ptr<Formulario911> Abre(const std::string& correl = "") {
    auto form = std::make_unique<Formulario911>(&db(), &vista);
    form->m.iAccion = 1;
    form->m.sRuc = kRuc;
    form->m.sRazon = "EMPRESA";
    form->m.bHistorico = !correl.empty();
    form->m.sCorrel = correl;
    EXPECT_TRUE(form->Form_Load());
    return form;
  }
  void Acta(const std::string& tabla, const std::string& correl, const std::string& tipo) {
    const bool historia = !correl.empty();
    db().Execute("INSERT INTO " + tabla + " (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO" +
                     (historia ? ", CORREL" : "") + ", PER_PAG, saluti, TIPO_ASIST) VALUES (6, ?, '2009', '0917'" +
                     (historia ? ", ?" : "") + ", '200905', '300', ?)",
                 historia ? jet::Params{kRuc, correl, tipo} : jet::Params{kRuc, tipo});
  }
  // A sent copy with a reorganisation total in box 278.
  void Enviada() {
    Hcab(kRuc, "001", jet::Value(4567.0));
    Hdet(kRuc, "001", "278", "900");
    Hdet(kRuc, "001", "100", "5000");
  }

  VistaBarra vista;
};

TEST_F(AperturaSalida, ASentCopyOpensWithBothLockGroups) {
  Enviada();
  auto form = Abre("001");
  const Modelo& m = form->m;
  EXPECT_TRUE(m.TxtValor(100).locked);
  EXPECT_FALSE(m.TxtValor(103).locked) << "one of the boxes left open";
  EXPECT_TRUE(m.TxtValor(128).locked) << "left open, and read-only as in every declaration";
  EXPECT_EQ(m.TxtValor(278).fondo, Fondo::Cian);
  EXPECT_FALSE(m.TxtValor(113).enabled);
  EXPECT_FALSE(m.Enabled(Control::TxtTelefono));
  EXPECT_FALSE(m.Enabled(Control::txtmail));
  EXPECT_FALSE(m.Enabled(Control::CmdValidar));
  EXPECT_FALSE(m.Enabled(Control::cmdSocios, 3));
  EXPECT_TRUE(m.Enabled(Control::CmdGrabar));
  EXPECT_TRUE(m.Enabled(Control::TxtNumOrdenE, 0));
  EXPECT_TRUE(m.Enabled(Control::fraNOrden));
}

TEST_F(AperturaSalida, InRecoverModeSavingAndTheOrderNumberAreLockedToo) {
  Enviada();
  gbRecupera = true;
  auto form = Abre("001");
  const Modelo& m = form->m;
  EXPECT_FALSE(m.Enabled(Control::CmdGrabar));
  EXPECT_FALSE(m.Enabled(Control::TxtNumOrdenE, 0));
  EXPECT_FALSE(m.Enabled(Control::TxtNumOrdenE, 1));
  EXPECT_FALSE(m.Enabled(Control::fraNOrden));
}

TEST_F(AperturaSalida, AWorkingDeclarationOpensWithoutTheLockWhateverTheRecoverMode) {
  Cab(kRuc);
  Det(kRuc, "278", "900");
  gbRecupera = true;
  auto form = Abre();
  const Modelo& m = form->m;
  EXPECT_FALSE(m.TxtValor(461).locked);
  EXPECT_TRUE(m.Enabled(Control::TxtTelefono));
  EXPECT_TRUE(m.Enabled(Control::CmdValidar));
  EXPECT_TRUE(m.Enabled(Control::CmdGrabar));
  EXPECT_TRUE(m.Enabled(Control::cmdSocios, 3));
}

TEST_F(AperturaSalida, ADeclarationStoredWithBothITANUsesKeepsItsRowsAndBox126) {
  Cab(kRuc);
  for (const auto& [casilla, valor] : std::vector<std::pair<const char*, const char*>>{
           {"826", "1"}, {"828", "1"}, {"126", "-300"}})
    Det(kRuc, casilla, valor);
  Acta("ACTA", "", "7");
  auto form = Abre();
  const Modelo& m = form->m;
  EXPECT_EQ(m.Check(Control::chkItanPagos, 0), 1);
  EXPECT_EQ(m.Check(Control::chkItanPagos, 1), 1);
  EXPECT_EQ(db().Lookup("SELECT count(*) FROM TMPACTA WHERE TIPO_ASIST = '7'").toInt(), 1);
  EXPECT_EQ(m.Texto(126), "(300)");
  EXPECT_TRUE(m.TxtValor(126).enabled);
  EXPECT_EQ(m.TxtValor(126).fondo, Fondo::Cian);
}

// The counterparties' working rows of the declaration are its stored rows after every opening,
// whatever the working table held (a row never saved, a row changed), and another
// declaration's rows there stay as they were.
TEST_F(AperturaSalida, EachOpeningLeavesTheDeclarationsStoredCounterpartiesInTheWorkingTable) {
  Cab(kRuc);
  const auto contraparte = [&](const std::string& tabla, const std::string& ruc, const std::string& documento,
                               const std::string& saldo) {
    db().Execute("INSERT INTO " + tabla +
                     " (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, tipo_doc, nro_doc, tipo_des, "
                     "des_razon, saldo, cnumero) VALUES (6, ?, '2009', '0917', 0, '404', 6, ?, '0', 'RAZON', ?, "
                     "'000000')",
                 {ruc, documento, saldo});
  };
  const auto filas = [&](const std::string& ruc) {
    std::vector<std::string> t;
    for (auto rs = db().OpenSnapshot("SELECT nro_doc, saldo FROM TMPF909CASEF WHERE doc_id_d = ? ORDER BY rowid", {ruc});
         !rs.Eof(); rs.MoveNext())
      t.push_back(rs.Fields(0).Value().toText() + "=" + rs.Fields(1).Value().toText());
    return t;
  };
  contraparte("F909CASEF", kRuc, "20100000001", "100");
  contraparte("F909CASEF", kRuc, "20100000002", "200");
  contraparte("TMPF909CASEF", kRuc, "20100000009", "900");  // typed, never saved
  contraparte("TMPF909CASEF", prueba::kRucOtro, "20100000007", "700");
  const std::vector<std::string> guardadas = {"20100000001=100", "20100000002=200"};
  const std::vector<std::string> otra = {"20100000007=700"};
  for (const char* cambio : {"", "", "UPDATE TMPF909CASEF SET saldo = '5' WHERE nro_doc = '20100000002'",
                             "DELETE FROM TMPF909CASEF WHERE nro_doc = '20100000001'"}) {
    SCOPED_TRACE(cambio);
    if (*cambio) db().Execute(cambio);
    Abre();
    EXPECT_EQ(filas(kRuc), guardadas);
    EXPECT_EQ(filas(prueba::kRucOtro), otra);
  }
}

TEST_F(AperturaSalida, TheStoredDocumentTypeKeepsItsNumberAndLimitsIt) {
  Cab(kRuc);
  for (const auto& [casilla, valor] : std::vector<std::pair<const char*, const char*>>{
           {"225", "06"}, {"226", "20512345678"}, {"209", "15"}})
    Det(kRuc, casilla, valor);
  auto form = Abre();
  const Modelo& m = form->m;
  EXPECT_EQ(m.Texto(225), "06");
  EXPECT_EQ(m.Texto(226), "20512345678");
  EXPECT_EQ(m.TextoControl(Control::lblocul), "06");
  EXPECT_EQ(m.TxtValor(226).maxLength, static_cast<int>(vb::Val(vb::Mid(m.ComboTexto(Control::cboTipDocRepLegal), 68, 2))));
  EXPECT_EQ(m.Texto(209), "15");
}

TEST_F(AperturaSalida, LeavingANewDeclarationAnAssistantBeganDeletesItAndResetsTheStatusBar) {
  auto form = std::make_unique<Formulario911>(&db(), &vista);
  ASSERT_TRUE(form->Form_Load());
  Modelo& m = form->m;
  const auto& items = m.ComboItems(Control::CmbRuc);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].starts_with(kRuc)) m.SetComboListIndex(Control::CmbRuc, static_cast<int>(i));
  ASSERT_EQ(m.sPuedeRegistrar, "S");
  // The monthly assistant's header placeholder and rows.
  Cab(kRuc, "0");
  Acta("ACTA", "", "4");
  m.AlgunCambio = true;
  host_.Expect("¿La declaración ha sido modificada, desea guardar los cambios?", ui::vbNo);
  vista.barra.clear();
  EXPECT_TRUE(form->CmdCancelar_Click());
  EXPECT_EQ(Cuenta("CAB"), 0);
  EXPECT_EQ(Cuenta("ACTA"), 0);
  EXPECT_EQ(vista.barra, (std::vector<std::string>{"|"}));
}

TEST_F(AperturaSalida, VisitingAnyTabOfAnUnchangedDeclarationLeavesItUnmodified) {
  Cab(kRuc);
  for (const auto& [casilla, valor] : std::vector<std::pair<const char*, const char*>>{
           {"100", "250000"}, {"300", "1500"}, {"359", "2500"}, {"331", "1800"}, {"401", "3200"},
           {"461", "250000"}, {"123", "300"}, {"141", "100"}})
    Det(kRuc, casilla, valor);
  {
    // Stored as the program stores it: every box with the text the opening computed for it.
    auto primera = Abre();
    const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
    for (int n : Modelo::CasillasTxtValor())
      declaracion::GrabaValorCasilla(db(), &primera->m, clave, Tres(n), primera->m.Texto(n));
  }
  auto form = Abre();
  Modelo& m = form->m;
  declaracion::Controlador& c = form->controlador();
  ASSERT_FALSE(m.AlgunCambio);
  struct Visita {
    Control pestanas;
    int tab;
  };
  std::vector<Visita> visitas;
  const auto todas = [&](Control pestanas, int cuantas) {
    for (int tab = 0; tab < cuantas; ++tab) visitas.push_back({pestanas, tab});
  };
  // Each sub-tab from the main tab that holds it, which the first visit of the list chooses.
  todas(Control::SSTab1, 7);
  visitas.push_back({Control::SSTab1, 0});
  todas(Control::SSTab2, 6);
  visitas.push_back({Control::SSTab1, 1});
  todas(Control::SSTab3, 6);
  visitas.push_back({Control::SSTab1, 5});
  todas(Control::SSTab4, 10);
  visitas.push_back({Control::SSTab4, 7});
  todas(Control::SSTab6, 2);
  visitas.push_back({Control::SSTab4, 8});
  todas(Control::SSTab7, 2);
  for (const Visita& v : visitas) {
    SCOPED_TRACE(std::string(declaracion::Def(v.pestanas).nombre) + " " + std::to_string(v.tab));
    // As the window runs a tab the user chooses: its Click, the control's entry, then the box
    // the entry puts the focus on, which the focus leaves again for "&Salir".
    m.SetTab(v.pestanas, v.tab);
    c.Dispara(v.pestanas, declaracion::Evento::GotFocus);
    if (const int casilla = m.focoCasilla; casilla != 0) {
      declaracion::TxtValor_GotFocus(m, casilla);
      declaracion::TxtValor_LostFocus(m, casilla);
    }
    EXPECT_FALSE(m.AlgunCambio);
    m.AlgunCambio = false;
  }
}

TEST_F(AperturaSalida, TheAssistedBoxesOpenCyanAndTheRulesThatColourThemStillWin) {
  Cab(kRuc);
  Enviada();
  // A working declaration opens them cyan, 227 and 278 aside; a sent copy's lock paints every
  // box it locks button face (the boxes it leaves open, 128 among them, stay cyan).
  for (const std::string correl : {"", "001"}) {
    SCOPED_TRACE(correl);
    auto form = Abre(correl);
    const Modelo& m = form->m;
    for (const declaracion::CasillaAsistida& a : declaracion::CasillasAsistidas()) {
      if (a.casilla == 227 || a.casilla == 278) continue;
      const auto abiertas = declaracion::CasillasAbiertasEnviada();
      const bool bloqueada = !correl.empty() && std::ranges::find(abiertas, a.casilla) == abiertas.end();
      EXPECT_EQ(m.TxtValor(a.casilla).fondo, bloqueada ? Fondo::Boton : Fondo::Cian) << a.casilla;
    }
  }
  // An answer that closes an assisted box paints it button face.
  auto form = Abre();
  Modelo& m = form->m;
  m.SetCheck(Control::chkItanPagos, 1, 1);
  EXPECT_EQ(m.TxtValor(126).fondo, Fondo::Cian);
  m.SetCheck(Control::chkItanPagos, 1, 0);
  EXPECT_EQ(m.TxtValor(126).fondo, Fondo::Boton);
}

// The three totals of the mining and hydrocarbon sections are for reading on every opening
// (disabled, on the button face), while the opening still writes the rows' totals into them;
// the mining ITAN total is never shown.
TEST_F(AperturaSalida, TheMiningAndHydrocarbonTotalsAreForReadingAndTheITANTotalNeverShows) {
  Cab(kRuc);
  Det(kRuc, "822", "1");
  db().Execute("INSERT INTO F913MINERIA (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_concesion, "
               "mto_sld_fa_fis, mto_sld_fa_con, mto_sld_itan_na, cnumero) VALUES (6, ?, '2009', '0917', 1, 'C1', ?, ?, ?, '123456')",
               {kRuc, "99", "1500", "7"});
  db().Execute("INSERT INTO F913HIDROCAR (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_lote, "
               "mto_imp_renta, cnumero) VALUES (6, ?, '2009', '0917', 1, 'L1', ?, '123456')",
               {kRuc, "2500"});
  Enviada();
  struct Total {
    Control control;
    bool visible;
    const char* guardada;  // the total of the stored declaration's rows
  };
  const Total totales[] = {{Control::txtSaldoFavorFisco, true, "99"},
                           {Control::txtSaldoFavorContrib, true, "1,500"},
                           {Control::txtTotalHidrocar, true, "2,500"},
                           {Control::txtTotalSaldoItanNoAplicado, false, "7"}};
  struct Apertura {
    const char* que;
    std::unique_ptr<Formulario911> form;
  };
  Apertura aperturas[] = {{"nueva", std::make_unique<Formulario911>(nullptr)}, {"guardada", Abre()}, {"enviada", Abre("001")}};
  for (const Apertura& a : aperturas) {
    const Modelo& m = a.form->m;
    for (const Total& t : totales) {
      SCOPED_TRACE(std::string(a.que) + " " + std::string(declaracion::Def(t.control).nombre));
      EXPECT_EQ(m.Visible(t.control), t.visible);
      if (!t.visible) continue;
      EXPECT_FALSE(m.Enabled(t.control));
      EXPECT_EQ(m.FondoDe(t.control), Fondo::Boton);
    }
  }
  for (const Total& t : totales) EXPECT_EQ(aperturas[1].form->m.TextoControl(t.control), t.guardada);
}

// Box 209 is written by the zone combo alone: locked against typing on every opening, as the
// boxes only an assistant writes are, and the combo still writes it.
TEST_F(AperturaSalida, TheZoneBoxIsLockedAndOnlyItsComboWritesIt) {
  Cab(kRuc);
  Det(kRuc, "209", "15");
  Enviada();
  struct Apertura {
    const char* que;
    std::unique_ptr<Formulario911> form;
  };
  Apertura aperturas[] = {{"nueva", std::make_unique<Formulario911>(nullptr)}, {"guardada", Abre()}, {"enviada", Abre("001")}};
  for (Apertura& a : aperturas) {
    SCOPED_TRACE(a.que);
    Modelo& m = a.form->m;
    EXPECT_TRUE(m.TxtValor(209).locked);
    std::string lima(115, ' ');
    lima.replace(0, 4, "LIMA");
    m.SetComboItems(Control::CmbZona, {std::string(115, ' '), lima + "15", std::string(115, ' ') + "04"});
    m.SetComboListIndex(Control::CmbZona, 2);
    EXPECT_EQ(m.Texto(209), "04");
    EXPECT_TRUE(m.TxtValor(209).locked);
  }
  EXPECT_EQ(aperturas[1].form->m.Texto(209), "04");
}

}  // namespace
