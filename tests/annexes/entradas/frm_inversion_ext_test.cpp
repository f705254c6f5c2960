// The foreign-investment editor, opened through the dispatcher, and the prior-year loss dialog,
// offscreen: the checks in order, the share and balance keys and pictures, the lists, the stored
// row (a share only when the link calls for one), duplicates by either button, changing a row,
// the modified question; the loss dialog's year, amount and leaving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "frm_perdida_ejerc_ant.h"
#include "mod_objetos.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::Con;
using prueba::kRuc;
using prueba::Pasos;
using prueba::Pon;
constexpr const char* kTitulo = "Inversiones en el Extranjero";
constexpr const char* kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";

// A share held in a company of the United States (link 02 calls for a share).
const Pasos kValido = {{"TxtBeneficiario", "ACME INC"}, {"cboPais", "US"},   {"cboVinculacion", "02"},
                       {"txtPorcentaje", "50"},         {"cboTipoOper", "05"}, {"txtSaldo", "1500"}};
const ModObjetos::Parametros kClave = {std::string("ACME INC"), std::string("US"), std::string("02"),
                                       std::string("05")};

class InversionExt : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
    // A code the list leaves out.
    Db().Execute("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('976', '9589', 'AAA SIN PAIS', '')");
  }
  static void Abre(int accion, const ModObjetos::Parametros& clave, std::function<void(FrmEntradaDetalle&)> guion) {
    prueba::AbrePorClave("frmInverExtranjero", kRuc, accion, clave, std::move(guion));
  }
  static void AbreNuevo(std::function<void(FrmEntradaDetalle&)> guion) {
    Abre(0, ModObjetos::Parametros(4, std::string()), std::move(guion));
  }
  static std::string Filas() {
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT des_emp_ext || ' ' || cod_pais || ' ' || cod_vinc || ' ' "
                "|| tipo_oper || ' ' || IFNULL(mto_porc, '-') || ' ' || mto_saldo || ' ' || semana || ' ' || cnumero "
                "AS x FROM TMPF909INVEXT WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2009' ORDER BY 1)",
                {kRuc})
        .toText();
  }
  static std::string Foco() { return prueba::NombreDelFoco(); }
};

TEST_F(InversionExt, EachCheckInOrderWithItsMessageAndFocus) {
  const struct {
    const char* nombre;
    Pasos pasos;
    std::string mensaje;
    const char* foco;
  } casos[] = {
      {"nada", {}, "Ingrese el beneficiario.", "TxtBeneficiario"},
      {"sin nombre ni saldo", Con(kValido, {{"TxtBeneficiario", "  "}, {"txtSaldo", ""}}), "Ingrese el beneficiario.",
       "TxtBeneficiario"},
      {"sin pais", Con(kValido, {{"cboPais", ""}}), "Seleccione el País.", "cboPais"},
      {"pais que no esta", Con(kValido, {{"cboPais", "9589"}}), "Seleccione el País.", "cboPais"},
      {"sin vinculo", Con(kValido, {{"cboVinculacion", ""}}), "Seleccione la vinculación.", "cboVinculacion"},
      {"sin porcentaje", Con(kValido, {{"txtPorcentaje", ""}}), "Ingrese el porcentaje.", "txtPorcentaje"},
      {"sin operacion", Con(kValido, {{"cboTipoOper", ""}}), "Seleccione el tipo de operación.", "cboTipoOper"},
      {"sin saldo", Con(kValido, {{"txtSaldo", " "}}), "Debe registrar el Saldo .", "txtSaldo"},
      {"saldo cero", Con(kValido, {{"txtSaldo", "0"}}), "El Saldo debe ser mayor a 0.", "txtSaldo"},
      {"porcentaje cero", Con(kValido, {{"txtPorcentaje", "0.00"}}),
       "El porcentaje debe ser mayor que 0 y menor o igual a 100%.", "txtPorcentaje"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    AbreNuevo([&](FrmEntradaDetalle& f) {
      Pon(f, c.pasos);
      EXPECT_EQ(prueba::FocoTrasRehusar(host_, f, kTitulo, c.mensaje), c.foco);
    });
  }
  EXPECT_EQ(Filas(), "");
  // 100 passes; a link that calls for no share empties and closes the box, and none is stored.
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, Con(kValido, {{"txtPorcentaje", "100"}}));
    f.grabar->click();
    Pon(f, kValido);
    Pon(f, {{"cboVinculacion", "01"}});
    EXPECT_EQ(f.Texto("txtPorcentaje"), "");
    EXPECT_FALSE(f.Habilitado("txtPorcentaje"));
    f.grabar->click();
    EXPECT_EQ(Foco(), "TxtBeneficiario");
  });
  EXPECT_EQ(Filas(), "ACME INC US 01 05 - 1500 0 000000 | ACME INC US 02 05 100 1500 0 000000");
}

// The share: one point, three characters without it, a value above 100 "100.00"; the balance
// and the name: the keys each keeps, 12 digits then 15 with separators, the name trimmed.
TEST_F(InversionExt, TheShareBalanceAndNameKeys) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, {{"cboVinculacion", "02"}});
    const struct {
      const char* caja;
      const char* teclas;
      const char* queda;
    } casos[] = {
        {"txtPorcentaje", "12.5.3", "12.53"}, {"txtPorcentaje", "0995", "099"}, {"txtPorcentaje", "150", "100.00"},
        {"txtPorcentaje", "a9", "9"},         {"txtSaldo", "12a3.4", "1234"},  {"TxtBeneficiario", "acme-1 sa", "ACME1 SA"},
        {"txtSaldo", "12345678901234", "123456789012"},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(c.teclas);
      f.PonTexto(c.caja, "");
      f.Caja(c.caja)->setFocus();
      QTest::keyClicks(f.Caja(c.caja), c.teclas);
      EXPECT_EQ(f.Texto(c.caja), c.queda);
    }
    f.Caja("txtPorcentaje")->setFocus();
    EXPECT_EQ(f.Texto("txtSaldo"), "123,456,789,012");
    EXPECT_EQ(f.Caja("txtSaldo")->MaxLength(), 15);
    f.Caja("txtSaldo")->setFocus();
    EXPECT_EQ(f.Texto("txtSaldo"), "123456789012");
    f.PonTexto("TxtBeneficiario", "  ACME  ");
    f.Caja("TxtBeneficiario")->setFocus();
    f.Caja("txtSaldo")->setFocus();
    EXPECT_EQ(f.Texto("TxtBeneficiario"), "ACME");
    // Enter stays in the link and operation lists and moves on from the country's.
    for (const auto& [lista, sigue] : {std::pair{"cboVinculacion", true}, {"cboTipoOper", true}, {"cboPais", false}}) {
      SCOPED_TRACE(lista);
      f.Combo(lista)->setFocus();
      QTest::keyClick(f.Combo(lista), Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(Foco() == lista, sigue);
    }
  });
}

// The lists' contents and orders, and what each choice shows beside it.
TEST_F(InversionExt, TheListsAndTheirDescriptions) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    const auto codigos = [&](const char* lista) {
      std::string s;
      const ui::ComboBox& l = *f.Combo(lista);
      for (int i = 0; i < l.ListCount(); ++i) s += vb::Trim(vb::Left(l.List(i), 12)) + " ";
      return s;
    };
    EXPECT_EQ(codigos("cboPais"), "AR BR CL CO ES US PE ") << "by name, 9589 left out";
    EXPECT_EQ(codigos("cboVinculacion"), "01 02 03 04 05 06 07 99 ");
    EXPECT_EQ(codigos("cboTipoOper"), "01 02 03 04 05 06 07 99 ");
    Pon(f, {{"cboPais", "US"}, {"cboVinculacion", "99"}, {"cboTipoOper", "07"}});
    EXPECT_EQ(f.Texto("lblPais"), "ESTADOS UNIDOS");
    EXPECT_EQ(vb::RTrim(f.Texto("txtDescVinc")), "OTRO TIPO DE VINCULACION");
    EXPECT_EQ(f.Texto("txtDesTipoOper"), "COMPRA DE VEHICULOS, AERONAVES");
  });
}

// A stored investment is refused again by either button; "&Salir" asks after a change of the
// name alone.
TEST_F(InversionExt, DuplicatesAndTheModifiedQuestion) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, kValido);
    f.grabar->click();
    Pon(f, Con(kValido, {{"txtSaldo", "9"}}));
    host_.ExpectExact("Ya se registró esta información", kTitulo, ui::vbCritical);
    f.grabar->click();
    host_.Expect(kPregunta, ui::vbYes).ExpectExact("Ya se registró esta información", kTitulo, ui::vbCritical);
    f.salir->click();
    EXPECT_TRUE(f.isVisible());
  });
  AbreNuevo([&](FrmEntradaDetalle& f) {
    f.salir->click();
    EXPECT_FALSE(f.isVisible()) << "nothing changed: no question";
  });
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, {{"TxtBeneficiario", "OTRA"}});
    host_.ExpectExact(kPregunta, kTitulo, ui::vbQuestion | ui::vbYesNoCancel, ui::vbNo);
    f.salir->click();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(Filas(), "ACME INC US 02 05 50 1500 0 000000");
}

// The balance typed and the entry accepted from the balance box, by the access key or by a click
// on the button: either way the box is left first, and the row holds the balance as the box shows
// it once left.
TEST_F(InversionExt, TheBalanceIsStoredAsShownWhicheverWayAceptarIsPressed) {
  const struct {
    const char* nombre;
    std::function<void(FrmEntradaDetalle&)> acepta;
  } casos[] = {
      {"Alt+A", [](FrmEntradaDetalle&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier); }},
      {"click", [](FrmEntradaDetalle& f) { QTest::mouseClick(f.grabar, Qt::LeftButton); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Db().Execute("DELETE FROM TMPF909INVEXT");
    AbreNuevo([&](FrmEntradaDetalle& f) {
      Pon(f, Con(kValido, {{"txtSaldo", ""}}));
      ui::TextBox& saldo = *f.Caja("txtSaldo");
      saldo.setFocus();
      QApplication::processEvents();
      QTest::keyClicks(&saldo, "1000");
      ASSERT_EQ(Foco(), "txtSaldo");
      c.acepta(f);
      EXPECT_EQ(f.Texto("txtSaldo"), "") << "accepted and cleared for the next";
    });
    EXPECT_EQ(Filas(), "ACME INC US 02 05 50 1,000 0 000000");
  }
}

// Changing a row: the name and the three lists locked, the share and balance loaded and
// rewritten, the window closed; a key naming no row opens empty and locked.
TEST_F(InversionExt, ChangingAStoredInvestment) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, kValido);
    f.grabar->click();
  });
  Abre(1, kClave, [&](FrmEntradaDetalle& f) {
    for (const char* c : {"TxtBeneficiario", "cboPais", "cboVinculacion", "cboTipoOper"})
      EXPECT_FALSE(f.Habilitado(c)) << c;
    EXPECT_EQ(f.Texto("txtPorcentaje"), "50");
    EXPECT_TRUE(f.Habilitado("txtPorcentaje"));
    EXPECT_EQ(f.Texto("txtSaldo"), "1500");
    Pon(f, {{"txtPorcentaje", "75.5"}, {"txtSaldo", "2,000"}});
    f.grabar->click();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(Filas(), "ACME INC US 02 05 75.5 2,000 0 000000");
  ModObjetos::Parametros otra = kClave;
  otra[1] = std::string("US' OR '1'='1");
  Abre(1, otra, [&](FrmEntradaDetalle& f) {
    EXPECT_EQ(f.Texto("TxtBeneficiario"), "");
    EXPECT_FALSE(f.Habilitado("TxtBeneficiario"));
    f.salir->click();
    EXPECT_FALSE(f.isVisible());
  });
  // A failing write is reported; nothing is written and the window stays.
  Db().Execute("DROP TABLE TMPF909INVEXT");
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, kValido);
    host_.Expect("Error Número : ");
    f.grabar->click();
    EXPECT_TRUE(f.isVisible());
  });
}

// The loss dialog: a year outside 1950 to the fiscal year said at once, the year kept and the
// focus on it; the amount's lengths and pictures; "&Aceptar" does nothing, "&Salir" and the
// window manager's close close it.
TEST_F(InversionExt, ThePriorYearLossDialog) {
  bool corrio = false;
  FrmPerdidaEjercAnt d(prueba::Guion([&](QDialog&) {
    corrio = true;
  }));
  d.show();
  QApplication::setActiveWindow(&d);
  const struct {
    const char* teclas;
    bool rehusa;
  } anios[] = {{"1949", true}, {"2010", true}, {"1950", false}, {"2009", false}, {"195", false}};
  for (const auto& a : anios) {
    SCOPED_TRACE(a.teclas);
    d.MkeAnho->SetText("");
    d.txtImporte->setFocus();
    d.MkeAnho->setFocus();
    d.MkeAnho->setCursorPosition(0);
    if (a.rehusa)
      host_.ExpectExact("El año no es válido.", "Pérdida tributaria compensable de Ejercicios anteriores",
                        ui::vbCritical);
    QTest::keyClicks(d.MkeAnho, a.teclas);
    QApplication::processEvents();
    EXPECT_EQ(d.MkeAnho->ClipText(), a.teclas);
    EXPECT_EQ(Foco(), "MkeAnho");
  }
  d.txtImporte->setFocus();
  QTest::keyClicks(d.txtImporte, "12a34567890123");
  EXPECT_EQ(d.txtImporte->Text(), "123456789012");
  d.MkeAnho->setFocus();
  EXPECT_EQ(d.txtImporte->Text(), "123,456,789,012");
  d.txtImporte->setFocus();
  EXPECT_EQ(d.txtImporte->Text(), "123456789012");
  d.aceptar->click();
  EXPECT_TRUE(d.isVisible());
  d.salir->click();
  EXPECT_FALSE(d.isVisible());
  FrmPerdidaEjercAnt e;
  e.show();
  e.close();
  EXPECT_FALSE(e.isVisible());
  d.Muestra();
  EXPECT_TRUE(corrio);
}

}  // namespace
}  // namespace anexos
