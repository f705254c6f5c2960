// The non-domiciled beneficiary window, offscreen: its checks in order with their messages and
// focus, the three tax units at the boundary, the stored row of F909NODOMIC with its control
// code, the one-row close and the duplicate, changing a row from the globals (and a row gone),
// the beneficiary's name as a change, the working expenses dropped only when no stored
// beneficiary owns them, the amount's two pictures, the keys each box drops and a sent copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "mod_funciones_generales.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::kRuc;
constexpr const char* kTitulo = "Gastos realizados con no domiciliados deducibles de 3era Categoría";
constexpr const char* kPregunta = "¿Los datos han sido modificados, desea guardar los cambios?";

using prueba::Pasos;
using prueba::Con;
using prueba::Pon;

// A complete entry that passes the checks; each test changes just the boxes it is about. The
// amount 20000 clears the three-unit floor of 2009, which is 3 x 3550 = 10650.
const Pasos kValido = {{"txtTipoDoc", "PASAPORTE"}, {"txtNumDoc", "X123"}, {"TxtBeneficiario", "JOHN SMITH"},
                       {"cboPais", "US"},           {"txtDireccion", "MAIN ST 1"}, {"txtSinRetencion", "20000"}};

// Fixture for a window that takes its starting values from members set before loading, where
// action 0 stores a new row, 1 rewrites the chosen one and other actions store nothing. The tests
// hand over a chosen beneficiary through Elegido and then open the window with Entrada.
class NoDomiciliados : public prueba::BaseAnexos {
 protected:
  // The code tables as the set-up run leaves them (the tax unit of 2009 is 3550).
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
    // The chosen beneficiary is a static member, so it outlives a test; without this a later new
    // entry would open with an earlier test's document and country.
    elegido_.clear();
  }
  // Builds the window and sets its members by name before Form_Load, because loading fills the
  // boxes from them. The members of elegido_ go in last, just before the load. The window is
  // returned loaded but not shown; a test that checks visibility or focus shows or activates it
  // itself.
  static std::unique_ptr<FrmEntradaDetalle> Entrada(int accion = 0, bool historico = false) {
    auto f = std::make_unique<FrmEntradaDetalle>(EntradaNoDomiciliados(), prueba::ConAvisos());
    f->SetMiembro("sRuc", std::string(kRuc));
    f->SetMiembro("iAccion", std::int16_t(accion));
    f->SetMiembro("bHistorico", historico);
    f->SetMiembro("sCorrel", std::string());
    for (const auto& [miembro, valor] : elegido_) f->SetMiembro(miembro, valor);
    f->Form_Load();
    return f;
  }
  // The beneficiary the declaration form's list hands over for a change.
  static void Elegido(const std::string& tipo, const std::string& numero, const std::string& pais,
                      const std::string& monto) {
    // The name and address are fixed to the same values Guardado writes, so a window opened for a
    // change starts with the stored row's name and address. The country and amount come from the
    // caller, who can pass a padded code, an unknown one or an empty amount.
    elegido_ = {{"sTipoDoc", tipo},       {"sNumDoc", numero},           {"sBeneficiario", "JOHN SMITH"},
                {"sPais", pais},          {"sDireccion", "MAIN ST 1"},   {"sRetencion", monto}};
  }
  static inline std::vector<std::pair<std::string, std::string>> elegido_;
  static void Guardado(const std::string& tipo, const std::string& numero) {
    // Writes the row straight to the table without the window's checks, with '000000' as its
    // control code and 20000 as its amount.
    Db().Execute("INSERT INTO F909NODOMIC (TIP_DOC_D, DOC_ID_D, Periodo, FORMULARIO, Semana, tipo_doc, nro_doc, "
                 "Beneficiario, cod_pais, direccion, No_retencion, retencion, mto_retenido, cnumero) VALUES (6, ?, "
                 "'2009', '0917', 0, ?, ?, 'JOHN SMITH', 'US', 'MAIN ST 1', '20000', '0', '0', '000000')",
                 {kRuc, tipo, numero});
  }
  // A working expense is tied to a beneficiary by document type and number alone, so it can exist
  // before any beneficiary row with that document has been stored.
  static void Gasto(const std::string& tipo, const std::string& numero) {
    Db().Execute("INSERT INTO TMPF909GNDOMRRTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, semana, tipo_doc, nro_doc, "
                 "cod_denom, mto_base, cnumero) VALUES (6, ?, '2009', '0917', 0, ?, ?, '01', '100', '000000')",
                 {kRuc, tipo, numero});
  }
  static std::string Filas() {
    // The inner query sorts the rows so that the joined text is stable, and with no rows the
    // aggregate reads as an empty string. The control code is left out here; the test that cares
    // about it reads it separately.
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT tipo_doc || '/' || nro_doc || '/' || Beneficiario || '/' "
                "|| cod_pais || '/' || direccion || '/' || No_retencion || '/' || retencion || '/' || mto_retenido || "
                "'/' || Semana AS x FROM F909NODOMIC WHERE DOC_ID_D = ? ORDER BY 1)",
                {kRuc})
        .toText();
  }
  static std::string Gastos() { return Db().Lookup("SELECT COUNT(*) FROM TMPF909GNDOMRRTA").toText(); }
};

TEST_F(NoDomiciliados, EachCheckInOrderWithItsMessageAndFocusAndNothingWritten) {
  // Each case breaks one step of the valid entry, apart from the first, which fills in nothing. At
  // the boundary 10650 is exactly three units and is refused, and so is 10650.4; the next test
  // shows 10651 being stored.
  const struct {
    const char* nombre;
    Pasos pasos;
    const char* mensaje;
    const char* foco;
  } casos[] = {
      {"nada", {}, "Ingrese el tipo de documento.", "txtTipoDoc"},
      {"sin numero", Con(kValido, {{"txtNumDoc", " "}}), "Ingrese el número de documento.", "txtNumDoc"},
      {"sin beneficiario", Con(kValido, {{"TxtBeneficiario", ""}}), "Ingrese el beneficiario.", "TxtBeneficiario"},
      {"sin pais", Con(kValido, {{"cboPais", ""}}), "Ingrese el País.", "cboPais"},
      {"pais que no esta", Con(kValido, {{"cboPais", "9589"}}), "Ingrese el País.", "cboPais"},
      {"sin direccion", Con(kValido, {{"txtDireccion", "  "}}), "Ingrese la dirección.", "txtDireccion"},
      {"sin monto", Con(kValido, {{"txtSinRetencion", ""}}), "Debe ingresar el monto no Sujeto a retención.",
       "txtSinRetencion"},
      {"monto cero", Con(kValido, {{"txtSinRetencion", "0"}}), "Debe ingresar el monto no Sujeto a retención.",
       "txtSinRetencion"},
      {"tres UIT", Con(kValido, {{"txtSinRetencion", "10650"}}),
       "El monto No sujeto a retención debe ser mayor a 3 UIT.", "txtSinRetencion"},
      {"tres UIT con decimales", Con(kValido, {{"txtSinRetencion", "10650.4"}}),
       "El monto No sujeto a retención debe ser mayor a 3 UIT.", "txtSinRetencion"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = Entrada();
    prueba::Activa(*f);
    Pon(*f, c.pasos);
    // The refusal must show this message under the window's title and leave the focus on the box
    // at fault. The window is activated beforehand because Qt reports a focus widget only for an
    // active window.
    EXPECT_EQ(prueba::FocoTrasRehusar(host_, *f, kTitulo, c.mensaje), c.foco);
  }
  EXPECT_EQ(Filas(), "");
}

TEST_F(NoDomiciliados, ANewBeneficiaryIsStoredAtOnceWithItsControlCodeAndTheWindowCloses) {
  auto f = Entrada();
  f->show();
  // The smallest whole amount above 3 x 3550 = 10650, so this is the accepted side of the
  // boundary.
  Pon(*f, Con(kValido, {{"txtSinRetencion", "10651"}}));
  f->grabar->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Filas(), "PASAPORTE/X123/JOHN SMITH/US/MAIN ST 1/10651/0/0/0");
  // The whole row is read back so that the control code can be computed again from the stored
  // values and compared with the one the window wrote. The check against 000000 then shows that a
  // real code was stored.
  jet::Recordset rs = Db().OpenSnapshot("SELECT * FROM F909NODOMIC");
  EXPECT_EQ(rs["cnumero"].toText(), ModFuncionesGenerales::CalculaCNumero(rs, 7));
  EXPECT_NE(rs["cnumero"].toText(), "000000");

  // The same document again, in other letters' case: refused, the focus on the beneficiary.
  auto g = Entrada();
  prueba::Activa(*g);
  // The beneficiary differs on purpose: the type and number alone decide that the entry is a
  // duplicate.
  Pon(*g, Con(kValido, {{"txtTipoDoc", "pasaporte"}, {"txtNumDoc", "x123"}, {"TxtBeneficiario", "OTRO"}}));
  EXPECT_EQ(prueba::FocoTrasRehusar(host_, *g, kTitulo, "Ya se registró el gasto."), "TxtBeneficiario");
  // Answering Yes on leaving goes through the same duplicate test as the store button, so a second
  // message follows the question and the stored row stays as it was.
  host_.Expect(kPregunta, ui::vbYes).Expect("Ya se registró el gasto.");
  g->salir->click();
  EXPECT_EQ(Filas(), "PASAPORTE/X123/JOHN SMITH/US/MAIN ST 1/10651/0/0/0");

  // Without a tax unit up to the year every amount above 0 passes.
  Db().Execute("DELETE FROM PARAM WHERE NUMERO = '404'");
  auto h = Entrada();
  Pon(*h, Con(kValido, {{"txtNumDoc", "Y9"}, {"txtSinRetencion", "1"}}));
  h->grabar->click();
  EXPECT_EQ(Db().Lookup("SELECT No_retencion FROM F909NODOMIC WHERE nro_doc = 'Y9'").toText(), "1");
}

TEST_F(NoDomiciliados, AChangeComesFromTheGlobalsAndAVanishedRowIsSaidNotSaved) {
  Guardado("PASAPORTE", "X123");
  // The country arrives padded with spaces and must still find its item in the list; the amount
  // arrives empty and must show as 0.
  Elegido("PASAPORTE", "X123", "US  ", "");
  auto f = Entrada(1);
  f->show();
  EXPECT_FALSE(f->Caja("txtTipoDoc")->isEnabled());
  EXPECT_FALSE(f->Caja("txtNumDoc")->isEnabled());
  EXPECT_EQ(f->Texto("cboPais"), "US");
  EXPECT_EQ(f->Texto("lblPais"), "ESTADOS UNIDOS");
  EXPECT_EQ(f->Texto("txtSinRetencion"), "0") << "an empty amount shows 0";
  // Loading a chosen beneficiary does not count as a change here, although the empty amount has
  // become 0 in its box.
  EXPECT_FALSE(f->Modificado());
  // The beneficiary's name alone is a change: Salir asks, Yes stores it.
  f->PonTexto("txtSinRetencion", "30000");
  f->PonTexto("TxtBeneficiario", "JANE DOE");
  host_.Expect(kPregunta, ui::vbYes);
  f->salir->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Filas(), "PASAPORTE/X123/JANE DOE/US/MAIN ST 1/30000/0/0/0");

  auto n = Entrada(1);
  n->PonTexto("txtSinRetencion", "30000");
  n->PonTexto("TxtBeneficiario", "SOLO EL NOMBRE");
  EXPECT_TRUE(n->Modificado());

  // A country not in the list: none chosen.
  Elegido("PASAPORTE", "X123", "9589", "20000");
  auto p = Entrada(1);
  // 9589 is a country code the list leaves out, so no item is selected.
  EXPECT_EQ(p->Combo("cboPais")->ListIndex(), -1);

  // The row gone meanwhile: said, nothing written, the window closed.
  Elegido("PASAPORTE", "X123", "US", "20000");
  auto g = Entrada(1);
  g->show();
  // The row is removed after the window has loaded, so the store step finds nothing to rewrite. It
  // must not insert the row again: the table is still empty at the end.
  Db().Execute("DELETE FROM F909NODOMIC");
  host_.ExpectExact("El gasto ya no está registrado: no se grabaron los cambios.", kTitulo, ui::vbCritical);
  g->grabar->click();
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(Filas(), "");

  // Another action: the store button does nothing once the checks pass.
  auto h = Entrada(2);
  h->show();
  Pon(*h, kValido);
  h->grabar->click();
  EXPECT_TRUE(h->isVisible());
  EXPECT_EQ(Filas(), "");
}

TEST_F(NoDomiciliados, AnAbandonedEntryDropsTheWorkingExpensesOnlyOfADocumentNoStoredBeneficiaryOwns) {
  // The expense is dropped only when a document was typed and no stored beneficiary has it. With
  // the document typed and no beneficiary the count falls from 1 to 0; with a stored one it stays
  // 1; with nothing typed the window has no document to clean up after and the count also stays 1.
  const struct {
    const char* nombre;
    bool guardado;
    bool edita;
    const char* quedan;
  } casos[] = {
      {"sin beneficiario guardado", false, true, "0"},
      {"con beneficiario guardado", true, true, "1"},
      {"sin editar", false, false, "1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The cases share one database, so both tables are emptied and the single expense is put back
    // before each of them.
    Db().Execute("DELETE FROM F909NODOMIC");
    Db().Execute("DELETE FROM TMPF909GNDOMRRTA");
    Gasto("PASAPORTE", "X123");
    if (c.guardado) Guardado("PASAPORTE", "X123");
    auto f = Entrada();
    f->show();
    if (c.edita) {
      Pon(*f, {{"txtTipoDoc", "PASAPORTE"}, {"txtNumDoc", "X123"}});
      // The question is due only in the edited cases. Answering No abandons the entry, which is
      // the path that may delete the expenses.
      host_.ExpectExact(kPregunta, kTitulo, ui::vbQuestion | ui::vbYesNoCancel, ui::vbNo);
    }
    f->salir->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Gastos(), c.quedan);
  }
}

TEST_F(NoDomiciliados, TheAmountsPicturesAndTheKeysEachBoxDrops) {
  auto f = Entrada();
  prueba::Activa(*f);
  ui::TextBox& m = *f->Caja("txtSinRetencion");
  m.setFocus();
  QTest::keyClicks(&m, "1234567");
  f->Caja("txtDireccion")->setFocus();
  // Lets pending focus events run before the text is read, since the separators appear when the
  // box loses the focus and go when it gets it back.
  QApplication::processEvents();
  EXPECT_EQ(m.Text(), "1,234,567");
  m.setFocus();
  QApplication::processEvents();
  EXPECT_EQ(m.Text(), "1234567");
  EXPECT_EQ(m.MaxLength(), 12);

  // Letters come out in capitals and each box has its own set of accepted keys: the type keeps
  // spaces but drops the hyphen, the number drops both, the name drops the apostrophe, and the
  // address drops the point and the #.
  const struct {
    const char* caja;
    const char* teclas;
    const char* queda;
  } casos[] = {
      {"txtTipoDoc", "pas 1-", "PAS 1"},
      {"txtNumDoc", "ab 1-", "AB1"},
      {"TxtBeneficiario", "o'neil 2", "ONEIL 2"},
      {"txtDireccion", "av. sol #3", "AV SOL 3"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caja);
    f->Caja(c.caja)->setFocus();
    QTest::keyClicks(f->Caja(c.caja), c.teclas);
    EXPECT_EQ(f->Texto(c.caja), c.queda);
  }
  QTest::keyClick(f->Caja("txtNumDoc"), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), f->Caja("txtNumDoc")) << "Enter moves on";
}

TEST_F(NoDomiciliados, ASentCopyIsReadOnlyAndTheWindowOpensByItsKey) {
  Guardado("PASAPORTE", "X123");
  Elegido("PASAPORTE", "X123", "US", "20000");
  // The second argument marks the window as showing a sent copy: the store button is hidden and
  // the name box can be read but not edited.
  auto f = Entrada(1, true);
  EXPECT_FALSE(f->grabar->Visible());
  EXPECT_TRUE(f->Caja("TxtBeneficiario")->isReadOnly());

  // The script runs while the dispatcher has the window open, so its checks are made during the
  // AbreDetalle call below. A window opened for a new entry hands back an empty text, and the
  // table then holds two rows, X123 and Z7.
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    auto& e = dynamic_cast<FrmEntradaDetalle&>(d);
    EXPECT_EQ(e.windowTitle().toStdString(), kTitulo);
    Pon(e, Con(kValido, {{"txtNumDoc", "Z7"}}));
    e.grabar->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 0, "frmNoDomic", "", "", false, "", {"", ""}).toText(), "");
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM F909NODOMIC").toText(), "2");
}

}  // namespace
}  // namespace anexos
