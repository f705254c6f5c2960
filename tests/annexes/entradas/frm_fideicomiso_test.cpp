// The trust editor, offscreen, opened through the dispatcher as its opener would: its checks in
// order with their messages and focus, the document types shaping each party (options, panels,
// number length), the keys of the lists, the stored row's columns, duplicates by either button,
// clearing for the next trust, changing a stored trust, the modified question and the failures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "mod_objetos.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::Con;
using prueba::kRuc;
using prueba::Pasos;
using prueba::Pon;
constexpr const char* kTitulo = "Inversión en Fideicomiso";
constexpr const char* kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";
constexpr const char* kEmpresa = "20130000011";  // a valid company RUC

// A settlor company, a fiduciary, a beneficiary person (maternal surname empty), an estate.
const Pasos kValido = {{"cboDocumentoFide", "6"}, {"txtNumDocFide", kEmpresa}, {"TxtRazonFide", "ACME SA"},
                       {"cboTipoFid", "01"},      {"txtRazonFidu", "FIDU SA"}, {"cboDocumentoBen", "1"},
                       {"txtNumDocBen", "12345678"}, {"TxtApePatBen", "PEREZ"}, {"txtNombresBen", "JUAN"},
                       {"cboPatrimonio", "02"},   {"txtSaldo", "1500"}};

// The key of the stored valid trust, as the dispatcher's parameter array.
const ModObjetos::Parametros kClave = {std::string("6"), std::string(kEmpresa), std::string("01"),
                                       std::string("FIDU SA"), std::string("1"), std::string("12345678"),
                                       std::string("02")};

class Fideicomiso : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
  }
  // Opens the editor through the dispatcher, shown and active, and runs `guion` in it.
  static void Abre(int accion, const ModObjetos::Parametros& clave, std::function<void(FrmEntradaDetalle&)> guion) {
    prueba::AbrePorClave("frmFideicomiso", kRuc, accion, clave, std::move(guion));
  }
  static void AbreNuevo(std::function<void(FrmEntradaDetalle&)> guion) {
    Abre(0, ModObjetos::Parametros(7, std::string()), std::move(guion));
  }
  // Every trust: settlor, fiduciary, beneficiary, estate; then each party's description columns.
  static std::string Filas() {
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT tipo_doc_fide || ' ' || nro_doc_fide || ' ' || "
                "tip_emp_fidu || ' ' || des_razon_fidu || ' ' || tipo_doc_ben || ' ' || nro_doc_ben || ' ' || "
                "cod_pat_fide || ' ' || semana || ' [' || tipo_des_fide || ' ' || des_nom_razon_fide || ' ' || "
                "IFNULL(des_razon_fide, '-') || '/' || IFNULL(des_apellido_p_fide, '-') || '/' || "
                "IFNULL(des_apellido_m_fide, '-') || '/' || IFNULL(des_nombres_fide, '-') || '] [' || tipo_des_ben "
                "|| ' ' || des_nom_razon_ben || ' ' || IFNULL(des_razon_ben, '-') || '/' || "
                "IFNULL(des_apellido_p_ben, '-') || '/' || IFNULL(des_apellido_m_ben, '-') || '/' || "
                "IFNULL(des_nombres_ben, '-') || '] ' || mto_saldo || ' ' || cnumero AS x FROM TMPF909FIDEICO "
                "WHERE tip_doc_d = 6 AND doc_id_d = ? ORDER BY 1)",
                {kRuc})
        .toText();
  }
  static std::string Foco() { return prueba::NombreDelFoco(); }
  static bool Muestra(FrmEntradaDetalle& f, const char* panel) { return f.Panel(panel)->isVisibleTo(&f); }
};

const std::string kFilaValida = std::string("6 ") + kEmpresa +
                                " 01 FIDU SA 1 12345678 02 0 [0 ACME SA ACME SA/-/-/-] [1 PEREZ , JUAN "
                                "-/PEREZ//JUAN] 1500 000000";

TEST_F(Fideicomiso, EachCheckInOrderWithItsMessageAndFocusAndNothingWritten) {
  Db().Execute("UPDATE ERROR SET DescError = 'Ingrese Nombres' WHERE CodError = '0008'");
  const auto sin = [](const char* control) { return Con(kValido, {{control, ""}}); };
  const struct {
    const char* nombre;
    Pasos pasos;
    std::string mensaje;
    const char* foco;
  } casos[] = {
      {"nada", {}, "Seleccione el Tipo de Documento del Fideicomitente.", "cboDocumentoFide"},
      {"sin numero", sin("txtNumDocFide"), "Ingrese el número de documento del Fideicomitente.", "txtNumDocFide"},
      {"DNI corto", Con(kValido, {{"cboDocumentoFide", "1"}, {"txtNumDocFide", "1234567"}}),
       "Número de Documento Inválido", "txtNumDocFide"},
      {"RUC invalido", Con(kValido, {{"txtNumDocFide", "20130000012"}}), "Número de RUC es Invalido", "txtNumDocFide"},
      {"sin razon", sin("TxtRazonFide"), "Ingrese Razón Social del Fideicomitente", "TxtRazonFide"},
      {"sin nombres", Con(kValido, {{"cboDocumentoFide", "1"}, {"txtNumDocFide", "87654321"}, {"txtApePatFide", "ROSS"}}),
       "Ingrese Nombres del Fideicomitente", "txtApePatFide"},
      // The business name hidden by the names is not checked; the next check fails.
      {"razon oculta", Con(kValido, {{"TxtRazonFide", ""}, {"optDescFide", "1"}, {"txtApePatFide", "ROSS"},
                                     {"txtNombresFide", "ANA"}, {"cboTipoFid", ""}}),
       "Seleccione el Tipo de Empresa Fiduciaria.", "cboTipoFid"},
      {"sin fiduciaria", sin("txtRazonFidu"), "Ingrese la razón social de la empresa Fiduciaria.", "txtRazonFidu"},
      {"sin tipo ben", sin("cboDocumentoBen"), "Seleccione el Tipo de Documento del Beneficiario.",
       "cboDocumentoBen"},
      {"sin numero ben", sin("txtNumDocBen"), "Ingrese el número de documento del Beneficiario.", "txtNumDocBen"},
      {"DNI corto ben", Con(kValido, {{"txtNumDocBen", "1234567"}}), "Número de Documento Inválido", "txtNumDocBen"},
      {"RUC ben", Con(kValido, {{"cboDocumentoBen", "6"}, {"txtNumDocBen", "20130000012"}}),
       "Número de RUC es Invalido", "txtNumDocBen"},
      {"razon ben", Con(kValido, {{"cboDocumentoBen", "6"}, {"txtNumDocBen", kEmpresa}}),
       "Ingrese Razón Social del Beneficiario.", "TxtRazonBen"},
      {"paterno ben", sin("TxtApePatBen"), "Ingrese Nombres del Beneficiario", "TxtApePatBen"},
      {"sin patrimonio", sin("cboPatrimonio"), "Seleccione el Tipo de Patrimonio Fideicometido.", "cboPatrimonio"},
      {"sin saldo", Con(kValido, {{"txtSaldo", "  "}}), "Debe registrar el Saldo .", "txtSaldo"},
      {"saldo cero", Con(kValido, {{"txtSaldo", "000"}}), "El Saldo debe ser mayor a 0.", "txtSaldo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    AbreNuevo([&](FrmEntradaDetalle& f) {
      Pon(f, c.pasos);
      EXPECT_EQ(prueba::FocoTrasRehusar(host_, f, kTitulo, c.mensaje), c.foco);
      EXPECT_TRUE(f.isVisible());
    });
  }
  EXPECT_EQ(Filas(), "");
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, kValido);
    f.grabar->click();
  });
  EXPECT_EQ(Filas(), kFilaValida) << "the maternal surname may stay empty";
}

// What each document type leaves: the number's length, emptied, the type's name; the options
// and the panel shown; the focus.
TEST_F(Fideicomiso, TheDocumentTypeShapesEachParty) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    EXPECT_EQ(f.Caja("txtNumDocFide")->MaxLength(), 8);
    ui::OptionArray& o = *f.Opciones("optDescFide");
    EXPECT_EQ(o.Selected(), 0);
    const struct {
      const char* tipo;
      int largo;
      const char* descripcion;
      int clase;
      bool opciones;
    } casos[] = {{"6", 11, "REG. UNICO DE CONTRIBUYENTES", 0, true},
                 {"1", 8, "DOC. NACIONAL DE IDENTIDAD", 1, false},
                 {"7", 12, "PASAPORTE", 1, false},
                 {"6", 11, "REG. UNICO DE CONTRIBUYENTES", 0, true}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.tipo);
      f.PonTexto("txtNumDocFide", "99");
      Pon(f, {{"cboDocumentoFide", c.tipo}});
      EXPECT_EQ(f.Caja("txtNumDocFide")->MaxLength(), c.largo);
      EXPECT_EQ(f.Texto("txtNumDocFide"), "");
      EXPECT_EQ(f.Trim("txtDescDocFide"), c.descripcion);
      EXPECT_EQ(o.Selected(), c.clase);
      EXPECT_EQ(o(0).Enabled(), c.opciones);
      EXPECT_EQ(o(1).Enabled(), c.opciones);
      EXPECT_EQ(Muestra(f, "fraDescripcionFide_0"), c.clase == 0);
      EXPECT_EQ(Muestra(f, "fraDescripcionFide_1"), c.clase == 1);
      EXPECT_EQ(Foco(), "txtNumDocFide");
    }
    // The other party is left as it was.
    EXPECT_EQ(f.Opciones("optDescBen")->Selected(), 0);
    EXPECT_TRUE(Muestra(f, "fraDescripcionBen_0"));
    // Switching the description keeps the hidden panel's texts.
    Pon(f, {{"TxtRazonFide", "ACME"}, {"optDescFide", "1"}});
    EXPECT_EQ(Foco(), "txtApePatFide");
    EXPECT_TRUE(Muestra(f, "fraDescripcionFide_1"));
    Pon(f, {{"txtApePatFide", "ROSS"}, {"optDescFide", "0"}});
    EXPECT_EQ(Foco(), "TxtRazonFide");
    EXPECT_EQ(f.Texto("TxtRazonFide"), "ACME");
    EXPECT_EQ(f.Texto("txtApePatFide"), "ROSS");
  });
}

// The lists: which types each party is offered, in order; a key in a type list empties the
// number; Enter moves out of none of the four lists; the code lists' descriptions.
TEST_F(Fideicomiso, TheListsTheirKeysAndDescriptions) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    const auto codigos = [&](const char* lista) {
      std::string s;
      const ui::ComboBox& l = *f.Combo(lista);
      for (int i = 0; i < l.ListCount(); ++i) s += vb::Left(l.List(i), 2) + " ";
      return s;
    };
    EXPECT_EQ(codigos("cboDocumentoFide"), "06 01 04 07 ");
    EXPECT_EQ(codigos("cboDocumentoBen"), "06 01 02 03 04 07 00 ");
    EXPECT_EQ(codigos("cboTipoFid"), "01 02 ");
    EXPECT_EQ(codigos("cboPatrimonio"), "01 02 03 04 05 06 99 ");
    for (const char* lista : {"cboDocumentoFide", "cboTipoFid", "cboDocumentoBen", "cboPatrimonio"})
      EXPECT_EQ(f.Combo(lista)->ListIndex(), -1) << lista;
    Pon(f, {{"cboTipoFid", "02"}, {"cboPatrimonio", "03"}});
    EXPECT_EQ(vb::RTrim(f.Texto("txtDescTipoEmpFidu")), "SOCIEDADES DE PROPOSITO ESPECIAL - S.A.C.");
    EXPECT_EQ(vb::RTrim(f.Texto("txtDescTipoPat")), "ACTIVOS MOBILIARIOS(CERTIFICADOS,ACCIONES O BONOS DE TITULIZ");

    Pon(f, {{"cboDocumentoBen", "1"}, {"txtNumDocBen", "1234"}});
    f.Combo("cboDocumentoBen")->setFocus();
    QTest::keyClick(f.Combo("cboDocumentoBen"), Qt::Key_Z);
    EXPECT_EQ(f.Texto("txtNumDocBen"), "") << "a key that chooses nothing still empties the number";
    EXPECT_EQ(f.Texto("cboDocumentoBen"), "01");
    for (const char* lista : {"cboDocumentoFide", "cboTipoFid", "cboDocumentoBen", "cboPatrimonio"}) {
      SCOPED_TRACE(lista);
      f.Combo(lista)->setFocus();
      QTest::keyClick(f.Combo(lista), Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(Foco(), lista);
      EXPECT_TRUE(f.isVisible());
    }
    // A number key before a type: the message, the key dropped, the focus to the type.
    f.Caja("txtNumDocFide")->setFocus();
    host_.ExpectExact("Tipo de Documento Inválido", kTitulo, ui::vbCritical);
    QTest::keyClick(f.Caja("txtNumDocFide"), Qt::Key_Return);
    EXPECT_EQ(Foco(), "cboDocumentoFide");
  });
}

// The keys each box keeps, trimming when a name box is left, and pasting refused with the
// clipboard left as it was.
TEST_F(Fideicomiso, KeysTrimmingAndPaste) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, {{"cboDocumentoFide", "6"}, {"cboDocumentoBen", "7"}});
    const struct {
      const char* caja;
      const char* teclas;
      const char* queda;
    } casos[] = {
        {"txtNumDocFide", "20a1.3", "2013"},      {"txtNumDocBen", "ab-12", "AB12"},
        {"TxtRazonFide", "acme 1", "ACME 1"},    {"txtNombresBen", "jose", "JOSE"},
        {"txtSaldo", "1,500.5x", "15005"},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(c.caja);
      f.Caja(c.caja)->setFocus();
      QTest::keyClicks(f.Caja(c.caja), c.teclas);
      EXPECT_EQ(f.Texto(c.caja), c.queda);
    }
    f.PonTexto("txtRazonFidu", "  FIDU  ");
    f.PonTexto("txtNumDocBen", " AB ");
    f.Caja("txtRazonFidu")->setFocus();
    f.Caja("txtNumDocBen")->setFocus();
    f.Caja("txtSaldo")->setFocus();
    EXPECT_EQ(f.Texto("txtRazonFidu"), "FIDU");
    EXPECT_EQ(f.Texto("txtNumDocBen"), " AB ") << "numbers are not trimmed";
    QApplication::clipboard()->setText("123");
    f.Caja("txtSaldo")->setFocus();
    QTest::keyClick(f.Caja("txtSaldo"), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(f.Texto("txtSaldo"), "15005");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "123");
  });
}

// A stored trust is refused again by either button; a trust that differs in one key field is
// another; after each stored trust the window is empty, the options as they were left.
TEST_F(Fideicomiso, DuplicatesByEitherButtonAndClearingForTheNext) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, kValido);
    f.grabar->click();
    for (const char* caja : {"txtNumDocFide", "TxtRazonFide", "txtRazonFidu", "txtNumDocBen", "TxtApePatBen",
                             "txtNombresBen", "txtSaldo", "txtDescDocFide", "txtDescTipoPat"})
      EXPECT_EQ(f.Texto(caja), "") << caja;
    for (const char* lista : {"cboDocumentoFide", "cboTipoFid", "cboDocumentoBen", "cboPatrimonio"})
      EXPECT_EQ(f.Combo(lista)->ListIndex(), -1) << lista;
    EXPECT_EQ(f.Opciones("optDescBen")->Selected(), 1) << "the options keep their choice";
    EXPECT_EQ(Foco(), "cboDocumentoFide");
    EXPECT_FALSE(f.Modificado());

    Pon(f, Con(kValido, {{"txtSaldo", "9"}}));
    host_.ExpectExact("Ya se registró el dato.", kTitulo, ui::vbCritical);
    f.grabar->click();
    EXPECT_EQ(f.Texto("txtSaldo"), "9") << "the entry kept";
    host_.Expect(kPregunta, ui::vbYes).ExpectExact("Ya se registró el dato.", kTitulo, ui::vbCritical);
    f.salir->click();
    EXPECT_TRUE(f.isVisible());
    Pon(f, {{"cboPatrimonio", "99"}});
    f.grabar->click();
  });
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909FIDEICO").toText(), "2");
  EXPECT_EQ(Db().Lookup("SELECT group_concat(mto_saldo) FROM (SELECT mto_saldo FROM TMPF909FIDEICO ORDER BY cod_pat_fide)")
                .toText(),
            "1500,9");
}

// Changing a stored trust: the key locked, the settlor switched from names to a business name
// writes 0 and the name into both columns, its name columns kept; it loads as a business name.
// Names longer than 60 in all are cut in the joined column only.
TEST_F(Fideicomiso, ChangingAStoredTrust) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, Con(kValido, {{"optDescFide", "1"}, {"txtApePatFide", "ROSS"}, {"txtApeMatFide", "O'NEIL"},
                         {"txtNombresFide", "ANA"}}));
    f.grabar->click();
  });
  EXPECT_NE(Filas().find("[1 ROSS O'NEIL, ANA -/ROSS/O'NEIL/ANA]"), std::string::npos) << Filas();
  Abre(1, kClave, [&](FrmEntradaDetalle& f) {
    for (const char* c : {"cboDocumentoFide", "txtNumDocFide", "cboTipoFid", "txtRazonFidu", "cboDocumentoBen",
                          "txtNumDocBen", "cboPatrimonio"})
      EXPECT_FALSE(f.Habilitado(c)) << c;
    EXPECT_EQ(f.Texto("txtNumDocFide"), kEmpresa);
    EXPECT_EQ(f.Opciones("optDescFide")->Selected(), 1);
    EXPECT_TRUE(Muestra(f, "fraDescripcionFide_1"));
    EXPECT_EQ(f.Texto("txtApeMatFide"), "O'NEIL");
    EXPECT_EQ(f.Texto("txtSaldo"), "1500");
    EXPECT_FALSE(f.Modificado());
    Pon(f, {{"optDescFide", "0"}, {"TxtRazonFide", "NUEVA SA"},
            {"TxtApePatBen", "PEREZPEREZPEREZPEREZ"}, {"txtApeMatBen", "LOPEZLOPEZLOPEZLOPEZ"},
            {"txtNombresBen", "JUANJUANJUANJUANJUAN"}, {"txtSaldo", "2,000"}});
    f.grabar->click();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(Filas(), std::string("6 ") + kEmpresa +
                         " 01 FIDU SA 1 12345678 02 0 [0 NUEVA SA NUEVA SA/ROSS/O'NEIL/ANA] [1 PEREZPEREZPEREZPEREZ "
                         "LOPEZLOPEZLOPEZLOPEZ, JUANJUANJUANJUANJ -/PEREZPEREZPEREZPEREZ/LOPEZLOPEZLOPEZLOPEZ/"
                         "JUANJUANJUANJUANJUAN] 2,000 000000");
  Abre(1, kClave, [&](FrmEntradaDetalle& f) {
    EXPECT_EQ(f.Opciones("optDescFide")->Selected(), 0);
    EXPECT_TRUE(Muestra(f, "fraDescripcionFide_0"));
    EXPECT_EQ(f.Texto("TxtRazonFide"), "NUEVA SA");
    f.salir->click();
    EXPECT_FALSE(f.isVisible());
  });
}

// A key that names no row (a type that is no number included) opens empty, the key locked;
// an action other than 0 and 1 opens empty and stores without the duplicate test.
TEST_F(Fideicomiso, KeysNamingNoRowAndOtherActions) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, kValido);
    f.grabar->click();
  });
  ModObjetos::Parametros inyectada = kClave, otra = kClave;
  inyectada[0] = std::string("6 OR 1=1");
  otra[6] = std::string("99");
  for (const auto& clave : {inyectada, otra}) {
    Abre(1, clave, [&](FrmEntradaDetalle& f) {
      EXPECT_EQ(f.Texto("txtNumDocFide"), "");
      EXPECT_EQ(f.Combo("cboDocumentoFide")->ListIndex(), -1);
      EXPECT_FALSE(f.Habilitado("cboDocumentoFide"));
      f.salir->click();
      EXPECT_FALSE(f.isVisible());
    });
  }
  Abre(2, kClave, [&](FrmEntradaDetalle& f) {
    EXPECT_EQ(f.Texto("txtNumDocFide"), "");
    EXPECT_TRUE(f.Habilitado("cboDocumentoFide"));
    Pon(f, Con(kValido, {{"txtSaldo", "77"}}));
    f.grabar->click();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(Db().Lookup("SELECT group_concat(mto_saldo) FROM TMPF909FIDEICO").toText(), "77");
}

// "&Salir" asks on any change, a person's name alone included; No closes without writing, Yes
// checks and writes; a failing write is reported, nothing written, the window stays.
TEST_F(Fideicomiso, LeavingAndFailures) {
  AbreNuevo([&](FrmEntradaDetalle& f) {
    f.salir->click();
    EXPECT_FALSE(f.isVisible()) << "nothing changed: no question";
  });
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, {{"txtNombresBen", "ANA"}});
    host_.ExpectExact(kPregunta, kTitulo, ui::vbQuestion | ui::vbYesNoCancel, ui::vbCancel);
    f.salir->click();
    EXPECT_TRUE(f.isVisible());
    host_.Expect(kPregunta, ui::vbYes).Expect("Seleccione el Tipo de Documento del Fideicomitente.");
    f.salir->click();
    EXPECT_TRUE(f.isVisible());
    host_.Expect(kPregunta, ui::vbNo);
    f.salir->click();
    EXPECT_FALSE(f.isVisible());
  });
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, kValido);
    host_.Expect(kPregunta, ui::vbYes);
    f.salir->click();
    EXPECT_FALSE(f.isVisible());
  });
  EXPECT_EQ(Filas(), kFilaValida);
  Db().Execute("DROP TABLE TMPF909FIDEICO");
  AbreNuevo([&](FrmEntradaDetalle& f) {
    Pon(f, kValido);
    host_.Expect("Error Número : ");
    f.grabar->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Texto("TxtRazonFide"), "ACME SA");
  });
}

}  // namespace
}  // namespace anexos
