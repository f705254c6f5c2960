// The tax paid abroad by country (box 123), offscreen: the entry window's checks in order, its
// country list, the stored rows with their normalised amounts, duplicates by either button,
// changing a row; the list through the dispatcher with its country names, total, refusals,
// deletes, the round trip to the entry window and a sent copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "frm_lista_detalle.h"
#include "registro_anexos.h"
#include "vb.h"

namespace anexos {
namespace {

using prueba::kRuc;
// Title of the entry window's messages, while kLista below is both the list's window title and the
// title of its delete question.
constexpr const char* kTitulo = "Registro Inversiones en el Extranjero";
constexpr const char* kLista = "Detalle Casilla 123 - Crédito por Impuesto a la Renta de Fuente Extranjera";

// Drives the entry window in two ways: built directly through Entrada, or opened from the list
// when ModObjetos::AbreDetalle runs the registered script. Pais puts rows in the table without a
// window, and Filas reads back what a test left there.
class FuenteExt : public prueba::BaseAnexos {
 protected:
  // The code tables as the set-up run leaves them, and a country that is never offered.
  void SetUp() override {
    BaseAnexos::SetUp();
    // The global database handle is released before Actualiza runs and opened again afterwards, so
    // the insert below already finds the updated tables.
    goBaseDatos.reset();
    family_.Actualiza();
    goBaseDatos = family_.Open();
    // The name starts with AAA so that, if this code were ever offered, it would come before
    // ARGENTINA and break the list test at its first entry.
    Db().Execute("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('976', '9589', 'AAA SIN PAIS', '')");
  }
  // Builds the window without the dispatcher. The members go in before Form_Load, which for action
  // 2 fills the boxes from the row of `pais`; action 1 starts a new entry. The window comes back
  // hidden, so a test that checks focus or closing must show it first.
  static std::unique_ptr<FrmEntradaDetalle> Entrada(int accion = 1, const std::string& pais = "", bool historico = false) {
    auto f = std::make_unique<FrmEntradaDetalle>(EntradaFuenteExt(), prueba::ConAvisos());
    f->SetMiembro("sRuc", std::string(kRuc));
    f->SetMiembro("iAccion", std::uint8_t(accion));
    f->SetMiembro("bHistorico", historico);
    f->SetMiembro("sCorrel", std::string());
    f->SetMiembro("sCodPais", pais);
    f->Form_Load();
    return f;
  }
  // Inserts a row directly, past the window's checks. The correl column is not named, so the row
  // takes that column's default.
  static void Pais(const std::string& codigo, const jet::Value& monto, const std::string& casilla = "123",
                   const std::string& ruc = kRuc) {
    Db().Execute("INSERT INTO TMPF909RTAFTEEXT (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, casilla, cod_pais, "
                 "mto_impuesto, cNumero) VALUES (6, ?, '2009', '0917', ?, ?, ?, '000000')",
                 {ruc, casilla, codigo, monto});
  }
  // This declaration's rows of box 123: country, amount and control code, by country.
  static std::string Filas() {
    // Rows are sorted by their joined text, which begins with the country code. With no rows
    // group_concat gives null, which the tests read as an empty string. There is no filter on
    // correl, so a sent copy's rows would appear here too.
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT cod_pais || ' ' || mto_impuesto || ' ' || cNumero AS x "
                "FROM TMPF909RTAFTEEXT WHERE DOC_ID_D = ? AND casilla = '123' ORDER BY 1)",
                {kRuc})
        .toText();
  }
};

TEST_F(FuenteExt, EachCheckInOrderWithItsMessageAndFocusAndNothingWritten) {
  // The country is checked before the amount: with both empty, the country's message comes. Blanks
  // count as no amount, while "000" counts as an amount that is zero. Code 9589 is in PARAM but
  // not in the list, so choosing it leaves no country chosen.
  const struct {
    const char* nombre;
    const char* pais;
    const char* monto;
    const char* mensaje;
    const char* foco;
  } casos[] = {
      {"nada", "", "", "Seleccione el país ", "cboPais"},
      {"monto sin pais", "", "100", "Seleccione el país ", "cboPais"},
      {"sin monto", "PE", "", "Registre el monto del impuesto.", "TxtMtoImpuesto"},
      {"monto en blanco", "PE", "   ", "Registre el monto del impuesto.", "TxtMtoImpuesto"},
      {"cero", "PE", "0", "El monto del impuesto debe ser mayor a 0.", "TxtMtoImpuesto"},
      {"ceros", "PE", "000", "El monto del impuesto debe ser mayor a 0.", "TxtMtoImpuesto"},
      {"pais que no esta", "9589", "100", "Seleccione el país ", "cboPais"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A fresh window for each case, so no choice or focus carries over from the one before.
    auto f = Entrada();
    prueba::Activa(*f);
    f->Elige("cboPais", c.pais);
    f->PonTexto("TxtMtoImpuesto", c.monto);
    EXPECT_EQ(prueba::FocoTrasRehusar(host_, *f, kTitulo, c.mensaje), c.foco);
  }
  EXPECT_EQ(Filas(), "");
}

TEST_F(FuenteExt, TheCountriesByNameWithoutTheCodeThatIsNoCountry) {
  auto f = Entrada();
  ui::ComboBox& l = *f->Combo("cboPais");
  std::vector<std::string> codigos;
  for (int i = 0; i < l.ListCount(); ++i) {
    // The list shows names, so each entry is chosen in turn to read its code through Texto.
    f->EligeIndice("cboPais", i);
    codigos.push_back(f->Texto("cboPais"));
  }
  // US comes before PE because the order follows the names: ESPAÑA, ESTADOS UNIDOS, PERU.
  EXPECT_EQ(codigos, (std::vector<std::string>{"AR", "BR", "CL", "CO", "ES", "US", "PE"}));
  EXPECT_EQ(vb::Trim(l.List(0)).rfind("ARGENTINA", 0), 0u) << "the name first, the code out of sight";
  // A second window, because the loop above has moved the first one's choice.
  auto g = Entrada();
  EXPECT_EQ(g->Combo("cboPais")->ListIndex(), -1) << "no country chosen at load";
}

TEST_F(FuenteExt, RowsStoredOnePerCountryAndADuplicateIsRefusedByEitherButton) {
  auto f = Entrada();
  f->Elige("cboPais", "PE");
  // Leading zeros are dropped on storing: "00120" is read back as 120, and "1500.50" further down
  // as 1500.5.
  f->PonTexto("TxtMtoImpuesto", "00120");
  f->grabar->click();
  EXPECT_EQ(Filas(), "PE 120 000000");
  EXPECT_EQ(f->Combo("cboPais")->ListIndex(), -1) << "cleared for the next country";
  EXPECT_EQ(f->Texto("TxtMtoImpuesto"), "");
  // Storing also resets the modified state, so leaving now would raise no question.
  EXPECT_FALSE(f->Modificado());

  f->Elige("cboPais", "AR");
  f->PonTexto("TxtMtoImpuesto", "1500.50");
  f->grabar->click();
  // Peru again: refused by Aceptar with the amount kept, and by Salir's Yes (nothing overwritten).
  f->Elige("cboPais", "PE");
  f->PonTexto("TxtMtoImpuesto", "7");
  host_.ExpectExact("Ya se registró el dato.", kTitulo, ui::vbCritical);
  f->grabar->click();
  EXPECT_EQ(f->Texto("TxtMtoImpuesto"), "7");
  // Two messages in order: Yes to the question runs the same store as Aceptar, which then meets
  // the duplicate.
  host_.Expect("¿El formulario ha sido modificado, desea guardar los cambios?", ui::vbYes)
      .Expect("Ya se registró el dato.");
  f->salir->click();
  EXPECT_EQ(Filas(), "AR 1500.5 000000 | PE 120 000000");
  // A country chosen without an amount typed leaves without a question.
  auto g = Entrada();
  // Shown first, since a window that was never shown would pass the isVisible check below without
  // having closed.
  g->show();
  g->Elige("cboPais", "CL");
  g->salir->click();
  EXPECT_FALSE(g->isVisible());
}

TEST_F(FuenteExt, ChangingACountryLocksItAndRewritesOnlyItsAmount) {
  Pais("CL", jet::Value("300"));
  Pais("CL", jet::Value("999"), "123", "20100113610");  // another declarant's row stays
  // Action 2 with a country loads that declarant's row, 300 here and not the other's 999.
  auto f = Entrada(2, "CL");
  f->show();
  EXPECT_EQ(f->Texto("cboPais"), "CL");
  EXPECT_FALSE(f->Combo("cboPais")->isEnabled());
  EXPECT_EQ(f->Texto("TxtMtoImpuesto"), "300");
  f->PonTexto("TxtMtoImpuesto", "0450.00");
  f->grabar->click();
  // Storing a change closes the window, whereas storing a new row leaves it open for the next.
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Filas(), "CL 450 000000");
  EXPECT_EQ(Db().Lookup("SELECT mto_impuesto FROM TMPF909RTAFTEEXT WHERE DOC_ID_D = '20100113610'").toText(), "999");

  // A sent copy: the row shown, nothing to store.
  auto h = Entrada(2, "CL", true);
  EXPECT_FALSE(h->grabar->Visible());
  EXPECT_EQ(h->Texto("TxtMtoImpuesto"), "450");
}

TEST_F(FuenteExt, TheListNamesTheCountriesTotalsDeletesAndHandsTheTotalBackInParentheses) {
  Pais("AR", jet::Value("1500"));
  Pais("US", jet::Value("2750"));
  Pais("PE", jet::Value("5"), "124");  // another box's row is neither listed nor summed
  // The script stands in for the user and runs only when AbreDetalle below opens the list, so it
  // must be registered first.
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    EXPECT_EQ(l.windowTitle().toStdString(), kLista);
    EXPECT_EQ(l.total->Text(), "4,250");
    EXPECT_EQ(l.grdDetalleCasilla->RowCount(), 2);
    EXPECT_FALSE(l.grdDetalleCasilla->Columns("casilla").Visible());
    const int pais = l.grdDetalleCasilla->Columns("cod_pais").ColIndex();
    std::vector<std::string> nombres;
    for (int i = 0; i < l.grdDetalleCasilla->RowCount(); ++i) nombres.push_back(vb::Trim(l.grdDetalleCasilla->CellText(i, pais)));
    // Sorted here because the grid's own row order is not what this test checks.
    std::ranges::sort(nombres);
    EXPECT_EQ(nombres, (std::vector<std::string>{"ARGENTINA", "ESTADOS UNIDOS"}));
    for (int i = 0; i < l.grdDetalleCasilla->RowCount(); ++i) {
      if (vb::Trim(l.grdDetalleCasilla->CellText(i, pais)) == "ARGENTINA") l.grdDetalleCasilla->SetRow(i);
    }
    host_.ExpectExact("¿ Esta seguro de eliminar el registro ? ", kLista, ui::vbQuestion | ui::vbYesNo, ui::vbNo);
    l.cmdAccion[2]->click();
    EXPECT_EQ(l.total->Text(), "4,250");
    // The row is looked up again after the No, so the second delete does not depend on which row
    // the refusal left current.
    for (int i = 0; i < l.grdDetalleCasilla->RowCount(); ++i) {
      if (vb::Trim(l.grdDetalleCasilla->CellText(i, pais)) == "ARGENTINA") l.grdDetalleCasilla->SetRow(i);
    }
    host_.ExpectExact("¿ Esta seguro de eliminar el registro ? ", kLista, ui::vbQuestion | ui::vbYesNo, ui::vbYes);
    l.cmdAccion[2]->click();
    // 4,250 less Argentina's 1,500.
    EXPECT_EQ(l.total->Text(), "2,750");
    l.cmdAccion[3]->click();
  }));
  // The list's total comes back as the call's result, in parentheses, once button 3 has closed the
  // list.
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo123", "", "", false, "", {}).toText(), "(2,750)");
  EXPECT_EQ(Filas(), "US 2750 000000");

  // The last row deleted: an empty total and an empty result.
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    host_.Expect("¿ Esta seguro de eliminar el registro ? ", ui::vbYes);
    // Only the US row is left and it is already current, so no row is chosen first.
    l.cmdAccion[2]->click();
    EXPECT_EQ(l.total->Text(), "");
    host_.ExpectExact("No existen datos para modificar.", "Error", ui::vbCritical);
    l.cmdAccion[1]->click();
    host_.ExpectExact("No existen datos para eliminar.", "Error", ui::vbCritical);
    l.cmdAccion[2]->click();
    l.cmdAccion[3]->click();
  }));
  // With no rows the result is empty text, not a zero in parentheses.
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo123", "", "", false, "", {}).toText(), "");
}

TEST_F(FuenteExt, NewAndModifyFromTheListAndASentCopyKeepsOnlySalir) {
  Pais("CL", jet::Value("100"));
  // One script serves both windows: clicking New or Modify in the list opens the entry window,
  // which calls the script again inside that click. The cast tells which window it was given.
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    if (auto* e = dynamic_cast<FrmEntradaDetalle*>(&d)) {
      // The country list is locked when changing a row, so its state tells a new entry from a
      // change.
      if (e->Combo("cboPais")->isEnabled()) {  // new: one country more
        e->Elige("cboPais", "ES");
        e->PonTexto("TxtMtoImpuesto", "800");
        e->grabar->click();
        // A new entry stays open after storing, so it has to be left explicitly for the list's
        // click to return; the change below closes by itself.
        e->salir->click();
      } else {  // modify: the country passed, its amount changed
        EXPECT_EQ(e->Texto("cboPais"), "CL");
        e->PonTexto("TxtMtoImpuesto", "200");
        e->grabar->click();
      }
      return;
    }
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    l.cmdAccion[0]->click();
    // 100 for Chile plus the 800 just stored for Spain; after Chile changes to 200 the total is
    // 1,000.
    EXPECT_EQ(l.total->Text(), "900");
    const int pais = l.grdDetalleCasilla->Columns("cod_pais").ColIndex();
    for (int i = 0; i < l.grdDetalleCasilla->RowCount(); ++i) {
      if (vb::Trim(l.grdDetalleCasilla->CellText(i, pais)) == "CHILE") l.grdDetalleCasilla->SetRow(i);
    }
    const int fila = l.grdDetalleCasilla->Row();
    l.cmdAccion[1]->click();
    EXPECT_EQ(l.grdDetalleCasilla->Row(), fila) << "the changed row stays current";
    EXPECT_EQ(l.total->Text(), "1,000");
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo123", "", "", false, "", {}).toText(), "(1,000)");
  EXPECT_EQ(Filas(), "CL 200 000000 | ES 800 000000");

  // Sent copy 1 open: its working rows are under its mark, apart from the working declaration's.
  Db().Execute("INSERT INTO TMPF909RTAFTEEXT (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, casilla, cod_pais, "
               "mto_impuesto, cNumero, correl) VALUES (6, ?, '2009', '0917', '123', 'CL', 300, '000000', ?)",
               {kRuc, "1"});
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    // New, Modify and Delete are disabled for a sent copy; button 3 still closes the list.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(l.cmdAccion[i]->Enabled());
    EXPECT_EQ(l.grdDetalleCasilla->RowCount(), 1) << "the sent copy's row alone";
    l.grdDetalleCasilla->DblClick();  // opens nothing: an unexpected window would fail
    l.cmdAccion[3]->click();
  }));
  // The copy is chosen by the flag and its mark "1". Its 300 alone is totalled; mixed with the
  // working rows it would be 1,300.
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo123", "", "", true, "1", {}).toText(), "(300)");
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909RTAFTEEXT WHERE correl = ''").toText(), "2")
      << "the working declaration's rows stay as they were";
}

}  // namespace
}  // namespace anexos
