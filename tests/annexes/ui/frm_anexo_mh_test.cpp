// The mining and hydrocarbon annex windows as the declaration form opens them, through the
// dispatcher by their keys, played with key events offscreen: the opening states, a typed
// amount rippling to the last result, the signed and rate rules, a digit in "Adiciones", a
// save that clears for the next annex, and leaving.
#include "frm_anexo_mh.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "anexos_prueba.h"
#include "avisos_prueba.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::kRuc;
using Guion = std::function<void(FrmAnexoMH&)>;

// What the user does in a window the annex opens (an assistant).
std::function<void(QDialog&)> gOtra;

Entorno ConGuion(Guion guion) {
  Entorno e = prueba::ConAvisos();
  e.ejecuta = [guion = std::move(guion)](QDialog& d) {
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    if (auto* w = dynamic_cast<FrmAnexoMH*>(&d)) guion(*w);
    else if (gOtra) gOtra(d);
  };
  return e;
}

void Teclea(ui::TextBox* caja, const QString& teclas) {
  ASSERT_NE(caja, nullptr);
  caja->SetFocus();
  QTest::keyClicks(caja, teclas);
}

// Keys that carry their text in the event, as the keyboard delivers a letter outside ASCII.
void TecleaTexto(ui::TextBox* caja, const QString& teclas) {
  ASSERT_NE(caja, nullptr);
  caja->SetFocus();
  for (const QChar c : teclas) {
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(caja, &tecla);
  }
}

class FrmAnexoMHTest : public prueba::BaseAnexos {
 protected:
  // The window of `clave` opened by the dispatcher as the section's "&Nuevo" opens it.
  static void Abre(const char* clave, Guion guion, const std::string& anexo = "0", const std::string& codigo = "",
                   const std::string& rei = "1", const std::string& extra = "0") {
    RegistraAnexos(ConGuion(std::move(guion)));
    ModObjetos::AbreDetalle(kRuc, codigo.empty() ? 1 : 2, clave, "", "", false, "", {anexo, codigo, rei, extra});
  }
};

TEST_F(FrmAnexoMHTest, UnaConcesionTecleadaSeGrabaYQuedaLaSiguiente) {
  bool corrio = false;
  Abre("frmDetalleMineras", [&](FrmAnexoMH& w) {
    corrio = true;
    EXPECT_EQ(w.windowTitle().toStdString(), "Mineras - Anexo");
    EXPECT_EQ(w.titulo->text().toStdString(), "Anexo  3");
    EXPECT_FALSE(w.Caja(22)->Enabled());
    EXPECT_TRUE(w.Caja(17)->Locked());
    Teclea(w.Caja(0), "c1");
    EXPECT_EQ(w.Caja(0)->Text(), "C1");
    TecleaTexto(w.Caja(1), QStringLiteral("Ñawpa Pérez"));
    EXPECT_EQ(w.Caja(1)->Text(), "ÑAWPA PEREZ") << "Ñ kept, the accented letter as its capital";
    Teclea(w.Caja(8), "1000a");
    EXPECT_EQ(w.Caja(8)->Text(), "1000");
    EXPECT_EQ(w.Caja(15)->Text(), "1,000");
    EXPECT_TRUE(w.Caja(22)->Enabled());
    Teclea(w.Caja(24), "30");
    EXPECT_EQ(w.Caja(26)->Text(), "300");
    EXPECT_EQ(w.Caja(35)->Text(), "(0)");
    EXPECT_EQ(w.Caja(34)->Text(), "300");
    Teclea(w.Caja(5), "1000");
    QTest::keyClick(w.Caja(5), '-');
    EXPECT_EQ(w.Caja(5)->Text(), "-1000");
    QTest::keyClick(w.Caja(5), '-');
    EXPECT_EQ(w.Caja(5)->Text(), "-1000");
    w.Caja(5)->selectAll();
    QTest::keyClicks(w.Caja(5), "1000");
    Teclea(w.Caja(6), "400");
    Teclea(w.Caja(7), "600");
    EXPECT_EQ(w.Caja(6)->Text(), "400");
    EXPECT_EQ(w.Caja(5)->Text(), "1,000") << "left: shown grouped";
    w.grabar->click();
    EXPECT_EQ(w.titulo->text().toStdString(), "Anexo  4");
    EXPECT_EQ(w.Caja(0)->Text(), "");
    EXPECT_TRUE(w.Caja(0)->Enabled());
    EXPECT_TRUE(w.isVisible()) << "a new annex stays open for the next";
    w.salir->click();
    EXPECT_FALSE(w.isVisible()) << "cleared: nothing to ask";
  }, "2");
  EXPECT_TRUE(corrio);
  EXPECT_EQ(Db().Lookup("SELECT nro_anexo || '|' || des_activ_rel || '|' || mto_tot_activo || '|' || mto_sld_fa_fis "
                        "FROM TMPF913MINERIA WHERE nro_concesion = 'C1'")
                .toText(),
            "3|ÑAWPA PEREZ|1000|300");
}

TEST_F(FrmAnexoMHTest, LaTasaYUnDigitoEnDeduccionesDeUnLote) {
  Abre("frmDetalleHidrocarburos", [](FrmAnexoMH& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), "Hidrocarburos - Anexo");
    EXPECT_FALSE(w.Caja(17)->Enabled()) << "no loss of other contracts for this declaration";
    w.Caja(25)->SetFocus();
    QTest::keyClicks(w.Caja(25), "1234.5.6");
    EXPECT_EQ(w.Caja(25)->Text(), "123.56") << "a second point dropped; six characters in all";
    {
      // Without a block number the deductions do not open.
      testutils::ScriptedModalHost host;
      host.ExpectExact(
          "Para ingresar a registrar las Deducciones debe primero ingresar el Número de Lote en Exploración y/o "
          "Explotación o Actividad",
          "Hidrocarburos - Anexo", ui::vbCritical);
      w.Caja(19)->SetFocus();
      QTest::keyClick(w.Caja(19), '5');
      EXPECT_TRUE(w.Caja(0)->Enabled());
    }
    Teclea(w.Caja(0), "L9");
    // A digit opens the deductions, which hand back their total (40 on line 1, then Aceptar).
    gOtra = [](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString(), "Hidrocarburos - Asistente de Cálculo de Deducciones - Anexo  1");
      auto* linea = d.findChild<ui::TextBox*>("TxtMonto_1");
      ASSERT_NE(linea, nullptr);
      linea->SetFocus();
      QTest::keyClicks(linea, "40");
      d.findChild<ui::CommandButton*>("CmdGrabar")->click();
    };
    w.Caja(19)->SetFocus();
    QTest::keyClick(w.Caja(19), '5');
    gOtra = nullptr;
    EXPECT_EQ(w.Caja(19)->Text(), "40") << "its total as handed back";
    EXPECT_EQ(w.Caja(21)->Text(), "(40)");
    EXPECT_FALSE(w.Caja(0)->Enabled()) << "the block number is kept once a window opened";
    testutils::ScriptedModalHost host;
    host.ExpectExact("¿El formulario ha sido modificado, desea guardar los cambios?", "Hidrocarburos - Anexo",
                     ui::vbYesNoCancel | ui::vbQuestion, ui::vbNo);
    w.salir->click();
    EXPECT_FALSE(w.isVisible());
  }, "0", "", "1", "0");
  EXPECT_EQ(Db().Lookup("SELECT count(*) FROM TMPF913HIDROCAR").toInt(), 0);
  // No: the deductions box holds an amount, so its row stays.
  EXPECT_EQ(Db().Lookup("SELECT num_conc_lote || '|' || nro_anexo || '|' || mto_deduc_2 || '|' || mto_deduc_tot "
                        "FROM TMPF915DEMINH")
                .toText(),
            "L9|1|40|40");
}

TEST_F(FrmAnexoMHTest, UnaConcesionGuardadaSeAbreCargada) {
  Db().Execute("INSERT INTO TMPF913MINERIA (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_concesion, "
               "des_activ_rel, mto_vtas_netas, mto_cost_vntas, ind_sistema) VALUES (6, ?, '2009', '0917', 0, 'S0', "
               "'Sin convenio', '900', '-100', 'A')",
               {kRuc});
  Abre("frmDetalleMineras", [](FrmAnexoMH& w) {
    EXPECT_EQ(w.titulo->text().toStdString(), " Anexo de Concesiones sin Convenio de Estabilidad ");
    EXPECT_FALSE(w.Fecha(kFirma)->isVisibleTo(&w));
    EXPECT_FALSE(w.Caja(4)->isVisibleTo(&w));
    EXPECT_EQ(w.Caja(0)->Text(), "S0");
    EXPECT_FALSE(w.Caja(0)->Enabled());
    EXPECT_EQ(w.Caja(9)->Text(), "(100)");
    EXPECT_EQ(w.Caja(15)->Text(), "") << "a computed box ends with its stored value, none here";
    EXPECT_TRUE(w.Opcion(0)->Value());
    testutils::ScriptedModalHost host;
    host.Expect("desea guardar los cambios", ui::vbCancel);
    w.salir->click();
    EXPECT_TRUE(w.isVisible()) << "a loaded annex counts as modified: Cancel stays";
    host.Expect("desea guardar los cambios", ui::vbNo);
    w.salir->click();
  }, "0", "S0", "0", "1");
}

}  // namespace
}  // namespace anexos

namespace anexos {
namespace {

// The additions of a concession on their own, as the annex's "Adiciones" box opens them: Enter
// on line 12 turns to page 2 on line 13, and a digit on "Otros" opens the list of other
// additions of the concession (box "1") and is not typed.
TEST_F(FrmAnexoMHTest, LasAdicionesPasanDePaginaYOtrosAbreSuLista) {
  std::vector<std::string> listas;
  gOtra = [&](QDialog& d) {
    if (d.objectName() == "DetAdicionesMH") {
      auto* doce = d.findChild<ui::TextBox*>("TxtMonto_12");
      ASSERT_NE(doce, nullptr);
      doce->SetFocus();
      QTest::keyClick(doce, Qt::Key_Return);
      auto* trece = d.findChild<ui::TextBox*>("TxtMonto_13");
      EXPECT_TRUE(trece->isVisibleTo(&d)) << "page 2 in front";
      EXPECT_FALSE(doce->isVisibleTo(&d));
      EXPECT_TRUE(trece->hasFocus());
      auto* otros = d.findChild<ui::TextBox*>("TxtMonto_26");
      otros->SetFocus();
      QTest::keyClick(otros, '4');
      EXPECT_EQ(otros->Text(), "") << "the digit opened the list and was not typed";
      d.findChild<ui::CommandButton*>("CmdGrabar")->click();
      return;
    }
    listas.push_back(d.windowTitle().toStdString());
    d.findChild<ui::CommandButton*>("cmdAccion_3")->click();  // Salir
  };
  RegistraAnexos(ConGuion([](FrmAnexoMH&) {}));
  const jet::Value r = ModObjetos::AbreDetalle(kRuc, 0, "DetAdicionesMH", "", "", false, "",
                                               {std::string(" 1"), std::string("C1"), std::string("M")});
  gOtra = nullptr;
  EXPECT_EQ(listas, std::vector<std::string>{"Otras Adiciones"});
  EXPECT_EQ(r, jet::Value(""));
}

}  // namespace
}  // namespace anexos
