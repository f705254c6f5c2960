// The counterparties of the financial-statement boxes, offscreen: the entry's checks in order
// with their messages and focus, the three-tax-unit rule at its boundary (and without a tax
// unit), the type cascade as a state table, the stored row's columns, duplicates by either
// button, changing a row, and the list as the declaration form opens it (captions, the type's
// short name, total, result, the import window).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <set>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "frm_importar_texto.h"
#include "frm_lista_detalle.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::Guion;
using prueba::kRuc;
constexpr const char* kEmpresa = "20130000011";  // a valid company RUC, not the declarant's
constexpr std::string_view kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";

using prueba::Pasos;
using prueba::Pon;

class Contrapartes : public prueba::BaseAnexos {
 protected:
  // The code tables as the set-up run leaves them (document types, tax units, messages).
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
  }
  static std::unique_ptr<FrmEntradaDetalle> Entrada(const std::string& casilla = "335", int accion = 1,
                                                    const std::string& tipo = "", const std::string& numero = "") {
    auto f = std::make_unique<FrmEntradaDetalle>(EntradaContrapartes(), prueba::ConAvisos());
    f->SetMiembro("sRuc", std::string(kRuc));
    f->SetMiembro("iAccion", std::uint8_t(accion));
    f->SetMiembro("sCasilla", casilla);
    f->SetMiembro("bHistorico", false);
    f->SetMiembro("sTipoDoc", tipo);
    f->SetMiembro("sNumDoc", numero);
    f->Form_Load();
    return f;
  }
  static void Fila(const std::string& casilla, int tipo, const std::string& numero, const std::string& razon,
                   const jet::Value& saldo) {
    Db().Execute(
        "INSERT INTO TMPF909CASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, tipo_doc, nro_doc, "
        "tipo_des, des_razon, des_nom_razon, saldo, cnumero) VALUES (6, ?, '2009', '0917', 0, ?, ?, ?, '0', ?, ?, ?, "
        "'000000')",
        {kRuc, casilla, tipo, numero, razon, razon, saldo});
  }
  // The box's rows: type, number, kind, the name columns and the balance.
  static std::string Filas(const std::string& casilla = "335") {
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT tipo_doc || ' ' || nro_doc || ' ' || tipo_des || ' [' || "
                "IFNULL(des_apellido_p, '-') || '/' || IFNULL(des_apellido_m, '-') || '/' || IFNULL(des_nombres, '-') "
                "|| '/' || IFNULL(des_razon, '-') || '] ' || des_nom_razon || ' ' || saldo || ' ' || semana || ' ' || "
                "cnumero AS x FROM TMPF909CASEF WHERE casilla = ? ORDER BY tipo_doc, nro_doc)",
                {casilla})
        .toText();
  }
};

const Pasos kEmpresaValida = {{"cboDocumento", "6"}, {"TxtNumDoc", kEmpresa}, {"TxtRazon", "ACME SA"},
                              {"txtSaldo", "20000"}};

Pasos Con(Pasos base, const Pasos& mas) {
  base.insert(base.end(), mas.begin(), mas.end());
  return base;
}

TEST_F(Contrapartes, EachCheckInOrderWithItsMessageAndFocusAndNothingWritten) {
  const struct {
    const char* nombre;
    std::string casilla;
    Pasos pasos;
    std::string mensaje;
    const char* foco;
  } casos[] = {
      {"nada", "335", {}, "Número de Documento Inválido", "TxtNumDoc"},
      {"sin tipo", "335", {{"cboDocumento", "6"}, {"TxtNumDoc", kEmpresa}, {"cboDocumento", ""}, {"TxtNumDoc", "1"}},
       "Tipo de Documento Inválido", "cboDocumento"},
      {"DNI corto", "335", {{"cboDocumento", "1"}, {"TxtNumDoc", "1234567"}}, "Número de Documento Inválido",
       "TxtNumDoc"},
      {"RUC invalido", "335", {{"cboDocumento", "6"}, {"TxtNumDoc", "20130000012"}}, "Número de RUC es Invalido",
       "TxtNumDoc"},
      {"RUC propio en 303", "303", {{"cboDocumento", "6"}, {"TxtNumDoc", kRuc}},
       "El número de RUC no puede ser igual al del declarante.", "TxtNumDoc"},
      {"sin razon social", "335", {{"cboDocumento", "6"}, {"TxtNumDoc", kEmpresa}}, "Ingrese Razón Social",
       "TxtRazon"},
      {"sin nombres", "335", {{"cboDocumento", "1"}, {"TxtNumDoc", "12345678"}, {"TxtApePat", "PEREZ"}},
       "Ingrese Nombres", "TxtApePat"},
      {"sin saldo", "335", {{"cboDocumento", "6"}, {"TxtNumDoc", kEmpresa}, {"TxtRazon", "ACME"}},
       "Debe ingresar el Saldo al 31/12/2009", "txtSaldo"},
      {"tres UIT justas", "335", Con(kEmpresaValida, {{"txtSaldo", "10650"}}), "El Saldo debe ser Mayor a 3 UIT",
       "txtSaldo"},
  };
  // Message 8 as the ERROR table holds it.
  Db().Execute("DELETE FROM ERROR WHERE CodError = '0008'");
  Db().Execute("INSERT INTO ERROR (CodError, DescError) VALUES ('0008', 'Ingrese Nombres')");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = Entrada(c.casilla);
    f->show();
    QApplication::setActiveWindow(f.get());
    Pon(*f, c.pasos);
    f->grabar->setFocus();
    QApplication::processEvents();
    host_.ExpectExact(c.mensaje, "Detalle de Asistente Casilla " + c.casilla, ui::vbCritical);
    f->grabar->click();
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.foco);
  }
  EXPECT_EQ(Filas(), "");
}

// More than three tax units: 3 x 3550 is refused, one more is taken; the consolidated row takes
// any balance; without a tax unit up to the year any balance above 0 is taken.
TEST_F(Contrapartes, TheThreeTaxUnitsBoundary) {
  const struct {
    const char* nombre;
    Pasos pasos;
    bool acepta;
  } casos[] = {
      {"10650", Con(kEmpresaValida, {{"txtSaldo", "10650"}}), false},
      {"10651", Con(kEmpresaValida, {{"txtSaldo", "10651"}}), true},
      {"consolidado 1", {{"cboDocumento", "99"}, {"txtSaldo", "1"}}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Db().Execute("DELETE FROM TMPF909CASEF");
    auto f = Entrada();
    Pon(*f, c.pasos);
    if (!c.acepta) host_.Expect("El Saldo debe ser Mayor a 3 UIT");
    f->grabar->click();
    EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909CASEF").toText(), c.acepta ? "1" : "0");
  }
  Db().Execute("DELETE FROM TMPF909CASEF");
  Db().Execute("DELETE FROM PARAM WHERE NUMERO = '404'");
  auto f = Entrada();
  Pon(*f, Con(kEmpresaValida, {{"txtSaldo", "1"}}));
  f->grabar->click();
  EXPECT_EQ(Filas(), "6 20130000011 0 [-/-/-/ACME SA] ACME SA 1 0 000000");
}

// What each type leaves: the number (length, state), the name kinds, the business name.
TEST_F(Contrapartes, TheTypeDecidesNumberNameKindAndTheConsolidatedRow) {
  auto f = Entrada();
  f->show();
  const auto clase = [&] { return f->Opciones("optDesc")->Selected(); };
  const auto opciones = [&] { return (*f->Opciones("optDesc"))(0).Enabled(); };
  const struct {
    const char* tipo;
    int largo;
    bool numero;
    int clase;
    bool ambas;
  } casos[] = {{"6", 11, true, 0, true},  {"1", 8, true, 1, false}, {"4", 12, true, 1, false},
               {"7", 12, true, 1, false}, {"0", 15, true, 1, true}, {"99", 16, false, 0, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    Pon(*f, {{"TxtRazon", "PREVIA"}, {"cboDocumento", c.tipo}});
    EXPECT_EQ(f->Caja("TxtNumDoc")->MaxLength(), c.largo);
    EXPECT_EQ(f->Habilitado("TxtNumDoc"), c.numero);
    EXPECT_EQ(clase(), c.clase);
    EXPECT_EQ(opciones(), c.ambas);
    EXPECT_EQ(f->Panel("fraDescripcion_0")->isVisibleTo(f.get()), c.clase == 0);
  }
  EXPECT_EQ(f->Texto("TxtNumDoc"), "000000000000");
  EXPECT_EQ(f->Texto("TxtRazon"), "CONSOLIDADO SALDOS MENORES A 3 UIT");
  EXPECT_FALSE(f->Habilitado("TxtRazon"));
  // From 99 to a RUC: the number is emptied, the business name kept and editable again.
  Pon(*f, {{"cboDocumento", "6"}});
  EXPECT_EQ(f->Texto("TxtNumDoc"), "");
  EXPECT_EQ(f->Texto("TxtRazon"), "CONSOLIDADO SALDOS MENORES A 3 UIT");
  EXPECT_TRUE(f->Habilitado("TxtRazon"));
  // A key in the number before any type is dropped with its message.
  auto g = Entrada();
  g->show();
  QApplication::setActiveWindow(g.get());
  Pon(*g, {{"cboDocumento", "6"}, {"cboDocumento", ""}});
  g->Caja("TxtNumDoc")->setFocus();
  host_.ExpectExact("Tipo de Documento Inválido", "Detalle de Asistente Casilla 335", ui::vbCritical);
  QTest::keyClicks(g->Caja("TxtNumDoc"), "2");
  EXPECT_EQ(g->Texto("TxtNumDoc"), "");
  // The balance: digits only, whole units on leaving, a zero empty.
  g->Caja("txtSaldo")->setFocus();
  QTest::keyClicks(g->Caja("txtSaldo"), "0a,0.");
  EXPECT_EQ(g->Texto("txtSaldo"), "00");
  g->Caja("TxtRazon")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(g->Texto("txtSaldo"), "");
}

TEST_F(Contrapartes, StoredRowsNamesKeptByKindAndDuplicatesByEitherButton) {
  auto f = Entrada();
  f->show();
  Pon(*f, {{"cboDocumento", "1"}, {"TxtNumDoc", "12345678"}, {"TxtApePat", "PEREZ"}, {"txtApeMat", "GOMEZ"},
           {"txtNombre1", "JUAN"}, {"txtSaldo", "15000"}});
  f->grabar->click();
  Pon(*f, {{"cboDocumento", "1"}, {"TxtNumDoc", "87654321"}, {"TxtApePat", "PEREZ"}, {"txtNombre1", "JUAN"},
           {"txtSaldo", "20000"}});
  f->grabar->click();
  EXPECT_EQ(Filas(),
            "1 12345678 1 [PEREZ/GOMEZ/JUAN/-] PEREZ GOMEZ, JUAN 15000 0 000000 | "
            "1 87654321 1 [PEREZ//JUAN/-] PEREZ , JUAN 20000 0 000000");
  EXPECT_FALSE(f->Modificado()) << "cleared after each row";
  // The same document again: refused by Grabar and by Salir's Yes; nothing is overwritten.
  Pon(*f, {{"cboDocumento", "1"}, {"TxtNumDoc", "12345678"}, {"TxtApePat", "OTRO"}, {"txtNombre1", "X"},
           {"txtSaldo", "99999"}});
  host_.ExpectExact("Ya se registró el dato.", "Detalle de Asistente Casilla 335", ui::vbCritical);
  f->grabar->click();
  EXPECT_EQ(f->Texto("TxtApePat"), "OTRO") << "the entry is kept";
  host_.Expect(std::string(kPregunta), ui::vbYes).Expect("Ya se registró el dato.");
  f->salir->click();
  EXPECT_TRUE(f->isVisible());
  EXPECT_NE(Filas().find("PEREZ GOMEZ, JUAN 15000"), std::string::npos);
  // Changed into a business: the surnames stay as stored, the type and number are locked.
  auto g = Entrada("335", 2, "1", "12345678");
  EXPECT_FALSE(g->Modificado());
  EXPECT_FALSE(g->Habilitado("cboDocumento"));
  EXPECT_FALSE(g->Habilitado("TxtNumDoc"));
  EXPECT_EQ(g->Texto("txtApeMat"), "GOMEZ");
  Pon(*g, {{"optDesc", "0"}, {"TxtRazon", "PEREZ HNOS"}, {"txtSaldo", "16000"}});
  g->grabar->click();
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(Filas().substr(0, Filas().find(" | ")),
            "1 12345678 0 [PEREZ/GOMEZ/JUAN/PEREZ HNOS] PEREZ HNOS 16000 0 000000");
  // Opened to change and left untouched: no question.
  auto h = Entrada("335", 2, "1", "12345678");
  h->show();
  h->salir->click();
  EXPECT_FALSE(h->isVisible()) << "closed without asking";
  EXPECT_EQ(std::get<std::string>(h->Lee("txtSaldo")), "16000");
}

// ---- The list, as the declaration form opens it ----

TEST_F(Contrapartes, TheListOfABoxCaptionsTotalTypeNamesResultAndImport) {
  Fila("335", 6, kEmpresa, "ACME", jet::Value("15000"));
  Fila("335", 99, "000000000000", "CONSOLIDADO SALDOS MENORES A 3 UIT", jet::Value("20000"));
  Fila("301", 6, kEmpresa, "OTRA CASILLA", jet::Value("5"));
  gsPlan = "2";
  RegistraAnexos(Guion([&](QDialog& d) {
    if (auto* importa = dynamic_cast<FrmImportarTexto*>(&d)) {
      EXPECT_EQ(importa->windowTitle().toStdString(), "Importar Detalle de Casilla 335");
      importa->cmCancelar->click();
      return;
    }
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    EXPECT_EQ(l.windowTitle().toStdString(), "Asistente de la Casilla 335");
    EXPECT_EQ(l.lblTitulo->text().toStdString(), "Ingrese el Detalle de Proveedores : ");
    EXPECT_EQ(l.lblDesTot->text().toStdString(), "Total Casilla 335 : ");
    EXPECT_EQ(l.HelpContextID, 1056);
    EXPECT_EQ(l.total->Text(), "35,000");
    ui::ListGrid& g = *l.grdDetalleCasilla;
    std::set<std::string> tipos;
    for (int i = 0; i < g.RowCount(); ++i) tipos.insert(vb::Trim(g.CellText(i, g.Columns("tipo_doc").ColIndex())));
    EXPECT_EQ(tipos, (std::set<std::string>{"CONSOLIDAD", "RUC"}));
    EXPECT_EQ(g.CellText(0, g.Columns("saldo").ColIndex()).find(',') != std::string::npos, true);
    // The import opens for the list's box and the list is read again.
    l.cmdImportar->click();
    EXPECT_EQ(l.total->Text(), "35,000");
    // Delete the RUC row.
    for (int i = 0; i < g.RowCount(); ++i) {
      if (g.CellValue(i, g.Columns("tipo_doc").ColIndex()) == "6") g.SetRow(i);
    }
    host_.Expect("¿ Esta seguro de eliminar el registro ? ", ui::vbYes);
    l.cmdAccion[2]->click();
    EXPECT_EQ(l.total->Text(), "20,000");
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frasiscasillasef", "", "", false, "",
                                    {std::string("335"), std::string("Ingrese el Detalle de Proveedores : ")})
                .toText(),
            "20,000");
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909CASEF WHERE casilla = '301'").toText(), "1");
  // An empty box hands back an empty text; a sent copy cannot import or change.
  RegistraAnexos(Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    EXPECT_FALSE(l.cmdImportar->Enabled());
    EXPECT_FALSE(l.cmdAccion[0]->Enabled());
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frasiscasillasef", "", "", true, "001", {std::string("304"), std::string("T")})
                .toText(),
            "");
}

}  // namespace
}  // namespace anexos
