// The expenses with withholding of one non-domiciled beneficiary, offscreen and through the
// dispatcher: the row editor's services by country (which boxes are typed, what is computed and
// stored), one rounding whatever the order of entry or a loaded row, its checks in order, the
// duplicate by either button, changing a row with its service locked, clearing, the boxes' keys
// and pictures, a failed write; the assistant's list, names and totals, its refusals and deletes,
// the two totals it hands back, and its round trips to the editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "anexos_prueba.h"
#include "entrada_gastos_no_dom.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "frm_lista_detalle.h"
#include "registro_anexos.h"
#include "vb.h"

namespace anexos {
namespace {

using prueba::kRuc;
using prueba::Pasos;
using prueba::Pon;

// Both titles are also expected as message box captions, and kAsistente is compared with the
// assistant's windowTitle as well.
constexpr const char* kEditor = "Gastos incurridos con No domiciliados deducibles de 3ra. Categoría";
constexpr const char* kAsistente = "Asistente de Gastos Sujetos a Retención";
constexpr const char* kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";
// The trailing blank here, and the inner and outer blanks of kEliminar, are part of the expected
// text. Both go to ExpectExact, so trimming them changes what is tested.
constexpr const char* kDuplicado = "El servicio ya se encuentra registrado ";
constexpr const char* kEliminar = "¿ Esta seguro de eliminar el registro ? ";
constexpr const char* kTipo = "PASAPORTE";
constexpr const char* kNumero = "X123";
// Stands for a country outside the three treated apart (9211, 9764, 9149). With it, service 01
// takes 7 % and 30 % from the code table and its boxes stay shut, whereas with those three the
// percentage and the tax are typed.
constexpr const char* kOtroPais = "9249";

// The fixture drives two windows through ModObjetos::AbreDetalle: the row editor and the assistant
// that lists one beneficiary's rows. A test registers a script for the dialog, opens it, works its
// controls inside the script and then reads the table back through Filas. Gasto and Filas share
// the beneficiary kTipo/kNumero, the same key handed to both windows, so what a window stores is
// what Filas reads. Expected messages are queued on host_ before the click that raises them.
class GastosRetencion : public prueba::BaseAnexos {
 protected:
  // The code tables as the set-up run leaves them (code table 842 among them).
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
  }

  // A stored expense of a beneficiary, its amounts as stored texts.
  static void Gasto(const std::string& servicio, const std::string& tasa, const std::string& base,
                    const std::string& gasto, const std::string& retenc, const std::string& numero = kNumero) {
    // Writes straight to the table, past the editor's checks and arithmetic, so a test can hold
    // combinations the editor would not compute, such as a base of 100.00 on an expense of 0.40.
    // The period, form and week must stay in step with the filter in Filas and with what the
    // windows look up.
    Db().Execute("INSERT INTO TMPF909GNDOMRRTA (tip_doc_d, doc_id_d, periodo, formulario, semana, tipo_doc, nro_doc, "
                 "cod_denom, mto_tasa, mto_base, mto_gasto_costo, mto_retenc, cnumero) VALUES (6, ?, '2009', '0917', "
                 "0, ?, ?, ?, ?, ?, ?, ?, '000000')",
                 {kRuc, kTipo, numero, servicio, tasa, base, gasto, retenc});
  }
  // A beneficiary's rows by service: "code:tasa|base|gasto|retenc|cnumero|semana", joined by " ; ".
  static std::string Filas(const std::string& numero = kNumero) {
    // In SQL, joining with NULL gives NULL and group_concat skips NULLs, so the inner IFNULLs keep
    // a row whose percentage or base is NULL from dropping out of the text. The outer IFNULL turns
    // the result for no rows into an empty string, which the failed write test compares with.
    return Db()
        .Lookup("SELECT IFNULL(group_concat(x, ' ; '), '') FROM (SELECT cod_denom || ':' || IFNULL(mto_tasa, '') || "
                "'|' || IFNULL(mto_base, '') || '|' || mto_gasto_costo || '|' || mto_retenc || '|' || cnumero || '|' "
                "|| semana AS x FROM TMPF909GNDOMRRTA WHERE doc_id_d = ? AND periodo = '2009' AND formulario = "
                "'0917' AND tipo_doc = ? AND nro_doc = ? ORDER BY cod_denom)",
                {kRuc, kTipo, numero})
        .toText();
  }

  // The editor as the assistant opens it (action 0 new, 1 change), run by `guion`.
  static jet::Value Editor(int accion, const std::string& servicio, const std::string& pais,
                           std::function<void(FrmEntradaDetalle&)> guion) {
    // Registered anew on each call, so the script belongs to the window about to open. It has to
    // come before AbreDetalle, because the script runs inside that call and the tests read the
    // table as soon as it returns.
    RegistraAnexos(prueba::Guion<FrmEntradaDetalle>([guion = std::move(guion)](FrmEntradaDetalle& f) {
      // Qt gives keyboard focus to widgets of the active window. Without this, the checks that
      // read QApplication::focusWidget could find nothing focused.
      QApplication::setActiveWindow(&f);
      guion(f);
    }));
    // The last four values are the beneficiary's document type and number, the service and the
    // country. A new expense passes an empty service; a change passes the code of the row to load.
    return ModObjetos::AbreDetalle(kRuc, static_cast<std::int16_t>(accion), "frmGastosNoDomDet", "", "", false, "",
                                   {std::string(kTipo), std::string(kNumero), servicio, pais});
  }
  // The assistant of the beneficiary; the editor it opens is run by `editor`.
  static jet::Value Asistente(std::function<void(FrmListaDetalle&)> lista,
                              std::function<void(FrmEntradaDetalle&)> editor = {},
                              const std::string& pais = kOtroPais) {
    // One script serves both windows, since the assistant opens the editor while its own script is
    // still running. The dialog's dynamic type decides which of the two functions gets it.
    RegistraAnexos(prueba::Guion([lista = std::move(lista), editor = std::move(editor)](QDialog& d) {
      if (auto* e = dynamic_cast<FrmEntradaDetalle*>(&d)) {
        // ASSERT_TRUE returns from this lambda on failure, which requires a void return type. It
        // also stops an empty std::function from being called, which would throw
        // std::bad_function_call.
        ASSERT_TRUE(editor) << "the editor opened unasked";
        return editor(*e);
      }
      // A dialog that is neither window makes this reference cast throw std::bad_cast, so a wrong
      // form cannot pass unnoticed.
      lista(dynamic_cast<FrmListaDetalle&>(d));
    }));
    // Returns the text the assistant hands back when it closes, which the totals tests compare.
    return ModObjetos::AbreDetalle(kRuc, 1, "frmAsistGastosSujRet", "", "", false, "",
                                   {std::string(kTipo), std::string(kNumero), pais});
  }

  // What the assistant hands back for the totals "gasto|retenido": each left-aligned in 30.
  static std::string Devuelto(const std::string& totales) {
    // The argument must contain the bar. Without it find gives npos, npos + 1 wraps to 0 and both
    // halves would be the whole text.
    const std::size_t barra = totales.find('|');
    // The text must not exceed 30 characters: the subtraction is unsigned, so a longer one would
    // ask for an enormous string. "57" gets 28 blanks and "2,500" gets 25.
    const auto ancho = [](std::string t) { return t + std::string(30 - t.size(), ' '); };
    return ancho(totales.substr(0, barra)) + ancho(totales.substr(barra + 1));
  }
  static std::string Foco() {
    QWidget* w = QApplication::focusWidget();
    // An empty name stands for no focus at all, so a comparison fails with a readable message
    // instead of dereferencing null.
    return w == nullptr ? std::string() : w->objectName().toStdString();
  }
  // The grid's shown text of column `columna` in every row.
  static std::vector<std::string> Columna(FrmListaDetalle& l, const char* columna) {
    std::vector<std::string> textos;
    const int c = l.grdDetalleCasilla->Columns(columna).ColIndex();
    // Reads the text as shown, not the stored value: for cod_denom that is the service's name,
    // while CellValue gives its code.
    for (int i = 0; i < l.grdDetalleCasilla->RowCount(); ++i) textos.push_back(vb::Trim(l.grdDetalleCasilla->CellText(i, c)));
    return textos;
  }
  // Makes the row of service `servicio` current.
  static void Elige(FrmListaDetalle& l, const char* servicio) {
    const int c = l.grdDetalleCasilla->Columns("cod_denom").ColIndex();
    for (int i = 0; i < l.grdDetalleCasilla->RowCount(); ++i) {
      // Compares the stored code, because the cell displays the name. If no row matches, the
      // current row stays as it was.
      if (l.grdDetalleCasilla->CellValue(i, c) == servicio) l.grdDetalleCasilla->SetRow(i);
    }
  }
};

// ---- The row editor ----

TEST_F(GastosRetencion, EachServiceByCountryOpensItsBoxesComputesAndStores) {
  // Each case chooses the service first and then applies its steps in the order written, which
  // matters: in "34 9764" the expense comes last and empties the base typed before it. For service
  // 01, 7 % of 1000.60 is 70.042, giving 70.04, and 30 % of that is 21.012, giving 21.01. For
  // service 99, 10 % of 200.55 is 20.055, which rounds up to 20.06.
  const struct {
    const char* nombre;
    const char* servicio;
    const char* pais;
    Pasos pasos;
    bool tasa, base, tributo;  // typed (enabled)
    // The shown text and the stored text differ on purpose: a tax typed as .5 stays ".5" in its
    // box and is stored as 0.50, and a percentage of 150 is already shown as 100.
    const char* muestra;       // tasa|base|tributo as shown
    const char* fila;
  } casos[] = {
      {"01 otro pais", "01", kOtroPais, {{"txtGastoCosto", "1,000.60"}}, false, false, false, "7|70.04|21.01",
       "01:7|70.04|1000.60|21.01|000000|0"},
      {"01 9211", "01", "9211", {{"txtGastoCosto", "1000.60"}, {"txtTasa", "7"}, {"txtTributo", "21"}}, true, false,
       true, "7|70.04|21", "01:7|70.04|1000.60|21.00|000000|0"},
      {"01 9764 porcentaje sobre 100", "01", "9764",
       {{"txtGastoCosto", "1000.60"}, {"txtTasa", "150"}, {"txtTributo", "5"}}, true, false, true, "100|1,000.60|5",
       "01:100|1000.60|1000.60|5.00|000000|0"},
      {"01 9149", "01", "9149", {{"txtTasa", "7"}, {"txtGastoCosto", "1000.60"}, {"txtTributo", "21.01"}}, true, false,
       true, "7|70.04|21.01", "01:7|70.04|1000.60|21.01|000000|0"},
      {"34 otro pais", "34", kOtroPais, {{"txtGastoCosto", "5000"}, {"txtBaseImp", "1234.5"}}, false, true, false,
       "|1234.5|370.35", "34:|1234.50|5000.00|370.35|000000|0"},
      {"34 9211", "34", "9211", {{"txtGastoCosto", "5000"}, {"txtBaseImp", "2000"}, {"txtTributo", "600"}}, false, true,
       true, "|2000|600", "34:|2000.00|5000.00|600.00|000000|0"},
      // Without a percentage a change of the expense empties the typed base.
      {"34 9764 el gasto vacia la base", "34", "9764",
       {{"txtBaseImp", "10"}, {"txtTributo", "3"}, {"txtGastoCosto", "5000"}}, false, true, true, "||3",
       "34:||5000.00|3.00|000000|0"},
      {"99 otro pais", "99", kOtroPais, {{"txtGastoCosto", "200.55"}, {"txtTasa", "10"}, {"txtTributo", "5"}}, true,
       false, true, "10|20.06|5", "99:10|20.06|200.55|5.00|000000|0"},
      {"99 9211", "99", "9211", {{"txtTasa", "10"}, {"txtGastoCosto", "200.55"}, {"txtTributo", "5"}}, true, false, true,
       "10|20.06|5", "99:10|20.06|200.55|5.00|000000|0"},
      {"99 9764", "99", "9764", {{"txtGastoCosto", "0.60"}, {"txtTasa", "50"}, {"txtTributo", ".5"}}, true, false, true,
       "50|0.30|.5", "99:50|0.30|0.60|0.50|000000|0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Several cases store the same service, which the editor refuses as a duplicate while an
    // earlier row exists. The reset also lets Filas be compared with a single row.
    Db().Execute("DELETE FROM TMPF909GNDOMRRTA");
    Editor(0, "", c.pais, [&](FrmEntradaDetalle& f) {
      Pon(f, {{"cboGastos", c.servicio}});
      Pon(f, c.pasos);
      EXPECT_EQ(f.Habilitado("txtTasa"), c.tasa);
      EXPECT_EQ(f.Habilitado("txtBaseImp"), c.base);
      EXPECT_EQ(f.Habilitado("txtTributo"), c.tributo);
      // A shut base is both disabled and locked, and an open one is neither, so the two properties
      // must move together.
      EXPECT_EQ(f.Bloqueado("txtBaseImp"), !c.base);
      EXPECT_EQ(f.Texto("txtTasa") + "|" + f.Texto("txtBaseImp") + "|" + f.Texto("txtTributo"), c.muestra);
      f.grabar->click();
      EXPECT_TRUE(f.isVisible()) << "a new expense leaves the window open for the next";
      // No question is queued here, because a successful store leaves the window empty and
      // unmodified.
      f.salir->click();
    });
    EXPECT_EQ(Filas(), c.fila);
  }
}

TEST_F(GastosRetencion, TheItemsCarryTheirPercentagesAndTheCountriesApartBlankThem) {
  // The name fills the first 70 characters, followed by the two percentages. The item is built by
  // cutting at those fixed positions, so the padding is part of the input.
  const std::string seguros(
      "ACTIVIDADES DE SEGUROS                                                007.00 030.00");
  const std::string item = ItemServicio("01", seguros, kOtroPais);
  EXPECT_EQ(vb::Len(item), 164u);
  // The name starts at position 18 of the item and keeps its 70 character width. The combo list
  // and the name label depend on this layout.
  EXPECT_EQ(vb::Trim(vb::Mid(item, 18, 70)), "ACTIVIDADES DE SEGUROS");
  EXPECT_EQ(BaseDelItem(item) + "/" + TasaDelItem(item), "007.00/030.00");
  // The last code carries a trailing blank and must still be recognised as one of the countries
  // apart.
  for (const char* pais : {"9764", "9211", "9149 "}) {
    SCOPED_TRACE(pais);
    EXPECT_EQ(BaseDelItem(ItemServicio("01", seguros, pais)) + "/" + TasaDelItem(ItemServicio("01", seguros, pais)), "/");
    // One letter and 69 blanks bring the percentages to the same column as in seguros. The 999.99
    // survives for the countries apart while the 030.00 is blanked, unlike service 01, which loses
    // both.
    const std::string capital = ItemServicio("34", "X" + std::string(69, ' ') + "999.99 030.00", pais);
    EXPECT_EQ(BaseDelItem(capital) + "/" + TasaDelItem(capital), "999.99/");
  }
  EXPECT_EQ(BaseDelItem(ItemServicio("99", "OTROS", kOtroPais)), "") << "a short Funcion gives blanks";
  // The list in code order, the 24 services, showing the code.
  Editor(0, "", "9211", [](FrmEntradaDetalle& f) {
    ui::ComboBox& l = *f.Combo("cboGastos");
    EXPECT_EQ(l.ListCount(), 24);
    // Joins the two-digit codes of the first and last items, 01 and 99, so one comparison checks
    // both ends of the order.
    EXPECT_EQ(vb::Left(l.List(0), 2) + vb::Left(l.List(23), 2), "0199");
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_LT(l.width(), l.DroppedWidth()) << "a narrow combo, its list widened to show the names";
    f.salir->click();
  });
}

TEST_F(GastosRetencion, OneRoundingWhateverTheOrderOfEntry) {
  // Service 01 (7 % and 30 %) and 1,000.60: 70.04 and 21.01 in every order, typed or set.
  const std::vector<Pasos> ordenes = {
      {{"cboGastos", "01"}, {"txtGastoCosto", "1,000.60"}},
      {{"txtGastoCosto", "1,000.60"}, {"cboGastos", "01"}},
      {{"txtGastoCosto", "1000.6"}, {"cboGastos", "01"}, {"txtGastoCosto", "1,000.60"}},
  };
  for (const Pasos& pasos : ordenes) {
    SCOPED_TRACE(pasos.front().first);
    Editor(0, "", kOtroPais, [&](FrmEntradaDetalle& f) {
      Pon(f, pasos);
      EXPECT_EQ(f.Texto("txtBaseImp") + " " + f.Texto("txtTributo"), "70.04 21.01");
      // The entry was not stored, so Salir asks. The answer No discards it and leaves the table
      // empty for the next order.
      host_.Expect(kPregunta, ui::vbNo);
      f.salir->click();
    });
  }
  // Typed with the keys, the focus going in and out of the expense.
  Editor(0, "", kOtroPais, [&](FrmEntradaDetalle& f) {
    ui::TextBox& gasto = *f.Caja("txtGastoCosto");
    gasto.setFocus();
    QTest::keyClicks(&gasto, "1000.6");
    f.Combo("cboGastos")->setFocus();
    // Lets Qt deliver pending focus events before the text is read. Leaving the box regroups
    // 1000.6 as 1,000.60, and entering it again strips the comma; neither change of picture may
    // alter the computed base and tax.
    QApplication::processEvents();
    EXPECT_EQ(gasto.Text(), "1,000.60");
    Pon(f, {{"cboGastos", "01"}});
    gasto.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(gasto.Text(), "1000.60");
    EXPECT_EQ(f.Texto("txtBaseImp") + " " + f.Texto("txtTributo"), "70.04 21.01");
    f.grabar->click();
    f.salir->click();
  });
  EXPECT_EQ(Filas(), "01:7|70.04|1000.60|21.01|000000|0");
  // 5 % of 0.10 is exactly 0.005, so this separates rounding away from zero, 0.01, from rounding
  // half to even, 0.00.
  EXPECT_EQ(Porcion(5, "0.10"), "0.01") << "halves away from zero";
  // 0.015 first becomes 0.02, 30 % of that is 0.006, and the result is 0.01. Skipping the first
  // step would give 0.00.
  EXPECT_EQ(Porcion(30, "0.015"), "0.01") << "the amount to two decimals first (0.0045 unrounded)";
}

TEST_F(GastosRetencion, ChangingARowLocksItsServiceAndLoadingKeepsWhatWasStored) {
  // The tax of 5.00 was typed and is not 30 % of the base, which would be 21.01. If loading
  // recomputed it, the stored value would change and the comparison below would show it.
  Gasto("99", "7", "70.04", "1000.60", "5.00");
  Gasto("01", "7", "70.04", "1000.60", "21.01");
  // Loading recomputes nothing it stored: no question, and storing leaves the row as it was.
  Editor(1, "99", kOtroPais, [&](FrmEntradaDetalle& f) {
    EXPECT_EQ(f.Texto("cboGastos"), "99");
    EXPECT_EQ(vb::Trim(f.Texto("lblGastos")), "OTROS");
    EXPECT_FALSE(f.Habilitado("cboGastos"));
    EXPECT_EQ(f.Texto("txtGastoCosto") + "|" + f.Texto("txtTasa") + "|" + f.Texto("txtBaseImp") + "|" +
                  f.Texto("txtTributo"),
              "1000.60|7|70.04|5.00");
    // Filling the boxes raises the same changes as typing, so the form must end the load
    // unmodified; otherwise leaving an untouched row would ask to save it.
    EXPECT_FALSE(f.Modificado());
    f.grabar->click();
    EXPECT_FALSE(f.isVisible()) << "a change closes once stored";
  });
  EXPECT_EQ(Filas(), "01:7|70.04|1000.60|21.01|000000|0 ; 99:7|70.04|1000.60|5.00|000000|0");

  // A changed expense: base and tax follow; Aceptar rewrites the amounts only.
  Editor(1, "01", kOtroPais, [&](FrmEntradaDetalle& f) {
    EXPECT_EQ(f.Texto("txtBaseImp") + " " + f.Texto("txtTributo"), "70.04 21.01");
    f.PonTexto("txtGastoCosto", "2000");
    // 7 % of 2000 is 140.00 and 30 % of that is 42.00, so one edit of the expense has to reach
    // both boxes in turn.
    EXPECT_EQ(f.Texto("txtBaseImp") + " " + f.Texto("txtTributo"), "140.00 42.00");
    f.grabar->click();
  });
  EXPECT_EQ(Filas(), "01:7|140.00|2000.00|42.00|000000|0 ; 99:7|70.04|1000.60|5.00|000000|0");

  // A base an earlier rule took from whole units is shown as the percentage of the expense.
  Db().Execute("UPDATE TMPF909GNDOMRRTA SET mto_base = '70.07' WHERE cod_denom = '99'");
  Editor(1, "99", kOtroPais, [&](FrmEntradaDetalle& f) {
    EXPECT_EQ(f.Texto("txtBaseImp"), "70.04");
    f.salir->click();
    EXPECT_FALSE(f.isVisible());
  });

  // A service with no row: the window stays empty, the service locked; Salir asks nothing.
  Editor(1, "05", kOtroPais, [&](FrmEntradaDetalle& f) {
    EXPECT_EQ(f.Combo("cboGastos")->ListIndex(), -1);
    EXPECT_FALSE(f.Habilitado("cboGastos"));
    EXPECT_EQ(f.Texto("txtGastoCosto"), "");
    f.salir->click();
    EXPECT_FALSE(f.isVisible());
  });
}

TEST_F(GastosRetencion, EachCheckInOrderWithItsMessageAndFocusAndNothingWritten) {
  // The cases follow the order of the checks, each satisfying those before it, so moving a check
  // in the form makes a case report another message. An expense of 0.40 is refused although
  // positive, while 0.60 in the next case gets as far as the percentage.
  const struct {
    const char* nombre;
    Pasos pasos;
    const char* mensaje;
    const char* foco;
  } casos[] = {
      {"nada", {}, "Debe seleccionar el servicio.", "cboGastos"},
      {"sin gasto", {{"cboGastos", "01"}}, "Debe ingresar el Monto de Gasto-Costo.", "txtGastoCosto"},
      {"gasto en blanco", {{"cboGastos", "01"}, {"txtGastoCosto", "  "}}, "Debe ingresar el Monto de Gasto-Costo.",
       "txtGastoCosto"},
      {"gasto 0.40", {{"cboGastos", "01"}, {"txtGastoCosto", "0.40"}}, "El Monto Gasto-Costo debe ser mayor a 0.",
       "txtGastoCosto"},
      {"sin porcentaje", {{"cboGastos", "99"}, {"txtGastoCosto", "0.60"}}, "Debe ingresar el Porcentaje.", "txtTasa"},
      {"porcentaje 0", {{"cboGastos", "99"}, {"txtGastoCosto", "10"}, {"txtTasa", "0"}},
       "El porcentaje debe ser de 1 a 100.", "txtTasa"},
      {"sin tributo", {{"cboGastos", "99"}, {"txtGastoCosto", "10"}, {"txtTasa", "5"}},
       "Debe ingresar el Tributo correctamente.", "txtTributo"},
      {"tributo no numerico", {{"cboGastos", "99"}, {"txtGastoCosto", "10"}, {"txtTasa", "5"}, {"txtTributo", "1.2.3"}},
       "Debe ingresar el Tributo correctamente.", "txtTributo"},
      // The tax box shut: the message, and the focus stays.
      {"base tecleada sin base", {{"cboGastos", "34"}, {"txtGastoCosto", "10"}}, "Debe ingresar el Tributo correctamente.",
       "cmdAccion_0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Editor(0, "", kOtroPais, [&](FrmEntradaDetalle& f) {
      Pon(f, c.pasos);
      // Yields the name of the control focused after the refusal, which tells the user where to
      // correct. cmdAccion_0 means the focus stayed on the store button, since a shut box cannot
      // take it.
      EXPECT_EQ(prueba::FocoTrasRehusar(host_, f, kEditor, c.mensaje), c.foco);
      // Some refused entries leave the form unmodified, such as the one with no steps, and then
      // Salir closes silently. The question is queued just when it will be asked.
      const bool modificado = f.Modificado();
      if (modificado) host_.Expect(kPregunta, ui::vbNo);
      f.salir->click();
    });
  }
  // A base the user types skips the percentage's checks; separators pass the tax's.
  Editor(0, "", "9211", [&](FrmEntradaDetalle& f) {
    // The expense goes before the base because a later change of the expense would empty it. The
    // tax typed as 1,000.5 is stored as 1000.50.
    Pon(f, {{"cboGastos", "34"}, {"txtGastoCosto", "10"}, {"txtBaseImp", "1"}, {"txtTributo", "1,000.5"}});
    f.grabar->click();
    f.salir->click();
  });
  // A single row after this whole sequence also proves that none of the refused entries reached
  // the table.
  EXPECT_EQ(Filas(), "34:|1.00|10.00|1000.50|000000|0");
}

TEST_F(GastosRetencion, ADuplicateIsRefusedByEitherButtonAndAStoredExpenseClearsTheWindow) {
  Editor(0, "", kOtroPais, [&](FrmEntradaDetalle& f) {
    // With no service chosen the percentage starts shut. After storing service 99 it stays open,
    // because clearing empties the boxes without resetting which are enabled.
    EXPECT_FALSE(f.Habilitado("txtTasa"));
    EXPECT_TRUE(f.Habilitado("txtGastoCosto"));
    Pon(f, {{"cboGastos", "99"}, {"txtGastoCosto", "100"}, {"txtTasa", "10"}, {"txtTributo", "1"}});
    f.grabar->click();
    // Cleared: nothing chosen, empty boxes, the focus on the list, the boxes as the service left them.
    EXPECT_EQ(f.Combo("cboGastos")->ListIndex(), -1);
    for (const char* caja : {"lblGastos", "txtGastoCosto", "txtTasa", "txtBaseImp", "txtTributo"})
      EXPECT_EQ(vb::Trim(f.Texto(caja)), "") << caja;
    EXPECT_EQ(Foco(), "cboGastos");
    EXPECT_FALSE(f.Modificado());
    EXPECT_TRUE(f.Habilitado("txtTasa"));
    EXPECT_FALSE(f.Habilitado("txtBaseImp"));

    Pon(f, {{"cboGastos", "99"}, {"txtGastoCosto", "700"}, {"txtTasa", "20"}, {"txtTributo", "9"}});
    // The second entry differs in its amounts, so the duplicate is recognised by service alone,
    // and an overwrite would show in the final comparison.
    host_.ExpectExact(kDuplicado, kEditor, ui::vbCritical);
    f.grabar->click();
    EXPECT_EQ(f.Texto("txtGastoCosto"), "700") << "the entry kept";
    // Salir's Yes makes the same test: nothing overwritten, the window stays.
    host_.ExpectExact(kPregunta, kEditor, ui::vbQuestion | ui::vbYesNoCancel, ui::vbYes)
        .ExpectExact(kDuplicado, kEditor, ui::vbCritical);
    f.salir->click();
    EXPECT_TRUE(f.isVisible());
    host_.Expect(kPregunta, ui::vbCancel);
    f.salir->click();
    EXPECT_TRUE(f.isVisible());
    // Another service through Yes: stored, and the window closes.
    Pon(f, {{"cboGastos", "01"}, {"txtGastoCosto", "50"}});
    host_.Expect(kPregunta, ui::vbYes);
    f.salir->click();
    EXPECT_FALSE(f.isVisible());
  });
  // Service 99 keeps 100.00 from the first store, not the 700 that was refused twice.
  EXPECT_EQ(Filas(), "01:7|3.50|50.00|1.05|000000|0 ; 99:10|10.00|100.00|1.00|000000|0");
  // Leaving at once asks nothing; choosing a service without percentages is no change either.
  Editor(0, "", kOtroPais, [&](FrmEntradaDetalle& f) {
    Pon(f, {{"cboGastos", "99"}});
    f.salir->click();
    EXPECT_FALSE(f.isVisible());
  });
}

TEST_F(GastosRetencion, TheBoxesKeysAndPicturesAndNothingPasted) {
  // Keys are dropped as they arrive. From 12a.3.4- the letter, the second point and the minus
  // disappear, leaving 12.34; the percentage takes whole numbers, so 1.5x loses its point and
  // becomes 15.
  const struct {
    const char* servicio;
    const char* caja;
    const char* teclas;
    const char* queda;
  } casos[] = {
      {"01", "txtGastoCosto", "12a.3.4-", "12.34"},
      {"99", "txtTasa", "1.5x", "15"},
      {"99", "txtTributo", "1.2.3", "1.23"},
      {"34", "txtBaseImp", "9.9.9", "9.99"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caja);
    Editor(0, "", kOtroPais, [&](FrmEntradaDetalle& f) {
      // The service is chosen to open the box under test, since a disabled box could not take the
      // focus or the keys.
      Pon(f, {{"cboGastos", c.servicio}});
      ui::TextBox& t = *f.Caja(c.caja);
      t.setFocus();
      t.SetText("");
      QTest::keyClicks(&t, c.teclas);
      EXPECT_EQ(t.Text(), c.queda);
      QTest::keyClick(&t, Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_NE(QApplication::focusWidget(), &t) << "Enter moves on";
      host_.Expect(kPregunta, ui::vbNo);
      f.salir->click();
    });
  }
  // A known clipboard text makes a paste visible in the box, and lets the end of the test check
  // that blocking it did not empty or replace the clipboard.
  QApplication::clipboard()->setText("999");
  Editor(0, "", kOtroPais, [&](FrmEntradaDetalle& f) {
    // Enter stays in the service list.
    f.Combo("cboGastos")->setFocus();
    QTest::keyClick(f.Combo("cboGastos"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Foco(), "cboGastos");
    EXPECT_EQ(f.Caja("txtGastoCosto")->MaxLength(), 18);
    // The focus order passes over the shut boxes.
    Pon(f, {{"cboGastos", "99"}});
    std::vector<std::string> orden;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      orden.push_back(Foco());
    }
    EXPECT_EQ(orden, (std::vector<std::string>{"txtGastoCosto", "txtTasa", "txtTributo", "cmdAccion_0"}));
    Pon(f, {{"cboGastos", "01"}});
    // The expense: bare and 12 long while edited, grouped and 15 long after; a value below one
    // without its zero.
    ui::TextBox& gasto = *f.Caja("txtGastoCosto");
    gasto.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(gasto.MaxLength(), 12);
    QTest::keyClicks(&gasto, ".5");
    // Shift+Insert is a paste shortcut apart from Ctrl+V, so filtering typed characters alone
    // would not stop it.
    QTest::keyClick(&gasto, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(gasto.Text(), ".5") << "nothing pasted";
    f.Combo("cboGastos")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(gasto.Text(), ".50");
    // Returns to service 99 because the tax box is shut under service 01 and could not be focused
    // below.
    Pon(f, {{"cboGastos", "99"}});
    EXPECT_EQ(gasto.MaxLength(), 15);
    // The tax: 13 long while edited, 10 after a key while it holds no point; grouped when left.
    ui::TextBox& tributo = *f.Caja("txtTributo");
    tributo.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tributo.MaxLength(), 13);
    QTest::keyClicks(&tributo, "1234");
    // Ten places for the whole part; once the point is typed the limit returns to 13, which leaves
    // room for the point and two decimals. The limit is recalculated after each key, so it is read
    // between them.
    EXPECT_EQ(tributo.MaxLength(), 10);
    QTest::keyClicks(&tributo, ".");
    EXPECT_EQ(tributo.MaxLength(), 13);
    QTest::keyClicks(&tributo, "5");
    gasto.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tributo.Text(), "1,234.50");
    EXPECT_EQ(tributo.MaxLength(), 17);
    EXPECT_EQ(f.Caja("txtTasa")->MaxLength(), 3);
    host_.Expect(kPregunta, ui::vbNo);
    f.salir->click();
  });
  EXPECT_EQ(QApplication::clipboard()->text(), "999") << "the clipboard is left alone";
}

TEST_F(GastosRetencion, AFailingWriteIsReportedAndTheWindowKeepsTheEntry) {
  // RAISE(ABORT) in a BEFORE INSERT trigger makes the store fail inside the database, while reads
  // such as the duplicate test still work. The error therefore comes from the write itself.
  Db().Execute("CREATE TRIGGER falla_gasto BEFORE INSERT ON TMPF909GNDOMRRTA BEGIN SELECT RAISE(ABORT, 'disco lleno'); "
               "END");
  Editor(0, "", kOtroPais, [&](FrmEntradaDetalle& f) {
    Pon(f, {{"cboGastos", "01"}, {"txtGastoCosto", "100"}});
    host_.Expect("Error Número : ");
    f.grabar->click();
    EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Texto("txtGastoCosto"), "100");
    // A failed store must leave the form modified, so that Salir still asks before the entry is
    // dropped.
    host_.Expect(kPregunta, ui::vbNo);
    f.salir->click();
  });
  EXPECT_EQ(Filas(), "");
}

// ---- The assistant ----

TEST_F(GastosRetencion, AnEmptyBeneficiaryRefusesModifyAndDeleteAndHandsBackSixtyBlanks) {
  // Shares the type, period and form with the tested beneficiary and differs in its number, so a
  // list filtered too loosely would show a row here.
  Gasto("01", "7", "70.00", "1000.00", "21.00", "OTRO");  // another beneficiary's row
  const jet::Value r = Asistente([&](FrmListaDetalle& l) {
    EXPECT_EQ(l.windowTitle().toStdString(), kAsistente);
    EXPECT_EQ(l.HelpContextID, 1042);
    EXPECT_EQ(l.grdDetalleCasilla->RowCount(), 0);
    for (const char* caja : {"lblTotalGastoCosto", "lblTotBase", "lblTotMtoRet"}) EXPECT_EQ(l.CajaTotal(caja)->Text(), "");
    host_.ExpectExact("No existen datos para modificar.", "Error", ui::vbCritical)
        .ExpectExact("No existen datos para eliminar.", "Error", ui::vbCritical);
    // The buttons by index are 0 new, 1 modify, 2 delete and 3 leave. No editor script was
    // supplied, so opening the editor from here would fail the test.
    l.cmdAccion[1]->click();
    l.cmdAccion[2]->click();
    l.cmdAccion[3]->click();
  });
  // Two totals of 30 characters, both blank: with no rows they come back empty rather than as
  // zeros.
  EXPECT_EQ(r.toText(), std::string(60, ' '));
}

TEST_F(GastosRetencion, TheListNamesEveryServiceAndTotalsInWholeUnits) {
  // Every service of the code table shown by its name.
  std::vector<std::string> nombres;
  jet::Recordset rs = Db().OpenSnapshot("SELECT Argumento, Funcion FROM PARAM WHERE Numero = '842' ORDER BY Argumento");
  for (; !rs.Eof(); rs.MoveNext()) {
    // Amounts this small tell where the rounding happens: 24 times 0.10 is 2.40, shown as 2, and
    // 24 times 0.03 is 0.72, shown as 1. Rounding row by row would give 0 for both.
    Gasto(rs["Argumento"].toText(), "1", "0.10", "10.00", "0.03");
    nombres.push_back(vb::Trim(vb::Left(rs["Funcion"].toText(), 70)));
  }
  ASSERT_EQ(nombres.size(), 24u);
  Asistente([&](FrmListaDetalle& l) {
    // The grid must follow the code order of the query, since the two lists are compared position
    // by position.
    EXPECT_EQ(Columna(l, "cod_denom"), nombres);
    EXPECT_EQ(l.CajaTotal("lblTotalGastoCosto")->Text(), "240");
    EXPECT_EQ(l.CajaTotal("lblTotBase")->Text(), "2");
    EXPECT_EQ(l.CajaTotal("lblTotMtoRet")->Text(), "1");
    l.cmdAccion[3]->click();
  });

  const struct {
    const char* nombre;
    // In the first case the expenses add up to 300.70 and show 301, where rounding row by row
    // would give 300. The withheld 2.11 and 12.02 make 14.13, handed back as 14. In the second the
    // base, 186, differs clearly from the withheld 370, so handing back the wrong total would be
    // seen.
    std::vector<std::vector<std::string>> filas;  // service, base, gasto, retenc
    const char* gasto;
    const char* base;
    const char* resultado;
  } casos[] = {
      {"whole units", {{"01", "7.03", "100.40", "2.11"}, {"02", "120.18", "200.30", "12.02"}}, "301", "127",
       "301                           14                            "},
      {"the base is not handed back",
       {{"01", "86.45", "1235.00", "25.94"}, {"99", "100.00", "0.40", "344.06"}}, "1,235", "186",
       "1,235                         370                           "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Db().Execute("DELETE FROM TMPF909GNDOMRRTA");
    for (const auto& f : c.filas) Gasto(f[0], "1", f[1], f[2], f[3]);
    // The amounts are large enough to upset each total if the filter by document number were
    // missing.
    Gasto("03", "1", "999", "99999", "999", "OTRO");  // another beneficiary: not totalled
    const jet::Value r = Asistente([&](FrmListaDetalle& l) {
      EXPECT_EQ(l.CajaTotal("lblTotalGastoCosto")->Text(), c.gasto);
      EXPECT_EQ(l.CajaTotal("lblTotBase")->Text(), c.base);
      EXPECT_EQ(l.grdDetalleCasilla->RowCount(), static_cast<int>(c.filas.size()));
      l.cmdAccion[3]->click();
    });
    EXPECT_EQ(r.toText(), c.resultado);
  }
}

TEST_F(GastosRetencion, TheListShowsTheAmountsAndDeletesOnlyTheCurrentService) {
  Gasto("01", "7", "70.04", "1000.60", "21.01");
  Gasto("99", "10", "20.06", "200.55", "5.00");
  Gasto("01", "7", "7.00", "100.00", "2.10", "OTRO");  // the same service of another beneficiary
  Asistente([&](FrmListaDetalle& l) {
    ui::ListGrid& g = *l.grdDetalleCasilla;
    // These key columns are present in the grid but hidden.
    for (const char* oculta : {"Tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "tipo_doc", "nro_doc"})
      EXPECT_FALSE(g.Columns(oculta).Visible()) << oculta;
    Elige(l, "01");
    const int fila = g.Row();
    const auto celda = [&](const char* c) { return vb::Trim(g.CellText(fila, g.Columns(c).ColIndex())); };
    EXPECT_EQ(celda("mto_gasto_costo") + " " + celda("mto_tasa") + " " + celda("mto_base") + " " + celda("mto_retenc"),
              "1,000.60 7.00 70.04 21.01");
    // No row current: each button says so and nothing more.
    g.SetRow(-1);
    host_.ExpectExact("Tiene que seleccionar el registro a modificar.", "Error", ui::vbCritical)
        .ExpectExact("Tiene que seleccionar registro a eliminar.", "Error", ui::vbCritical);
    l.cmdAccion[1]->click();
    l.cmdAccion[2]->click();
    // No keeps the row; Yes deletes it, the beneficiary's only.
    Elige(l, "01");
    host_.ExpectExact(kEliminar, kAsistente, ui::vbYesNo, ui::vbNo);
    l.cmdAccion[2]->click();
    // 1000.60 and 200.55 make 1201.15, so the total still includes the row after No. Once it is
    // deleted, 200.55 alone shows as 201.
    EXPECT_EQ(l.CajaTotal("lblTotalGastoCosto")->Text(), "1,201");
    Elige(l, "01");
    host_.ExpectExact(kEliminar, kAsistente, ui::vbYesNo, ui::vbYes);
    l.cmdAccion[2]->click();
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(l.CajaTotal("lblTotalGastoCosto")->Text(), "201");
    EXPECT_EQ(l.CajaTotal("lblTotMtoRet")->Text(), "5");
    l.cmdAccion[3]->click();
  });
  EXPECT_EQ(Filas(), "99:10|20.06|200.55|5.00|000000|0");
  // Deleting by service alone would also have taken this row, which has the same code under
  // another number.
  EXPECT_EQ(Filas("OTRO"), "01:7|7.00|100.00|2.10|000000|0");
}

TEST_F(GastosRetencion, NewAndModifyOpenTheEditorAndTheListFollowsIt) {
  // Records how the assistant opened the editor: action, service and country. A new expense has an
  // empty service, which explains the two blanks in "nuevo  9249".
  std::vector<std::string> aperturas;
  const auto editor = [&](FrmEntradaDetalle& e) {
    aperturas.push_back(std::string(e.Agregando() ? "nuevo" : "cambio") + " " + e.Miembro("sCodServ") + " " +
                        e.Miembro("sCodPais"));
    if (e.Agregando()) {
      // Several services before it closes.
      Pon(e, {{"cboGastos", "01"}, {"txtGastoCosto", "1,000.60"}});
      e.grabar->click();
      Pon(e, {{"cboGastos", "99"}, {"txtGastoCosto", "500"}, {"txtTasa", "10"}, {"txtTributo", "15"}});
      e.grabar->click();
      e.salir->click();
      return;
    }
    EXPECT_FALSE(e.Habilitado("cboGastos"));
    EXPECT_EQ(e.Texto("txtGastoCosto"), "1000.60");
    e.PonTexto("txtGastoCosto", "2000");
    e.grabar->click();
  };
  const jet::Value r = Asistente(
      [&](FrmListaDetalle& l) {
        l.cmdAccion[0]->click();
        EXPECT_EQ(Columna(l, "cod_denom"), (std::vector<std::string>{"ACTIVIDADES DE SEGUROS", "OTROS"}));
        // The sums are 1500.60, 120.04 and 36.01, rounded after adding. They are read right after
        // the click returns, so the assistant must have reloaded its list once the editor closed.
        EXPECT_EQ(l.CajaTotal("lblTotalGastoCosto")->Text(), "1,501");
        EXPECT_EQ(l.CajaTotal("lblTotBase")->Text(), "120");
        EXPECT_EQ(l.CajaTotal("lblTotMtoRet")->Text(), "36");
        Elige(l, "01");
        l.cmdAccion[1]->click();
        // Service 01 now holds 2000, 140.00 and 42.00; with 500, 50.00 and 15.00 of service 99 the
        // totals are 2500, 190 and 57.
        EXPECT_EQ(l.CajaTotal("lblTotalGastoCosto")->Text(), "2,500");
        EXPECT_EQ(l.CajaTotal("lblTotBase")->Text(), "190");
        EXPECT_EQ(l.CajaTotal("lblTotMtoRet")->Text(), "57");
        l.cmdAccion[3]->click();
      },
      editor, "9249");
  EXPECT_EQ(aperturas, (std::vector<std::string>{"nuevo  9249", "cambio 01 9249"}));
  // The totals handed back are those after the change, not those the assistant opened with, and
  // the base of 190 is left out.
  EXPECT_EQ(r.toText(), Devuelto("2,500|57"));
  EXPECT_EQ(Filas(), "01:7|140.00|2000.00|42.00|000000|0 ; 99:10|50.00|500.00|15.00|000000|0");
}

}  // namespace
}  // namespace anexos
