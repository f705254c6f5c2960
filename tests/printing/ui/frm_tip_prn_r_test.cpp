// The print chooser offscreen: both lists, the empty list, Preliminar and Imprimir with and
// without annexes (the spool rows, the report files, the range dialog's data, the range of a
// direct print), the row chosen remembered, Enter and double click.
#include "frm_tip_prn_r.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <filesystem>
#include <optional>

#include "registro_prueba.h"
#include "textfile.h"

namespace {

using namespace registro_prueba;

// The viewer as the print reaches it: what it was asked, and whether it was handed a range.
struct Impresion {
  std::string archivo, modo;
  bool rango = false;
};
class VisorGrabado final : public ModObjetos::VisorReporte {
 public:
  explicit VisorGrabado(std::vector<Impresion>& impresiones) : impresiones_(impresiones) {}
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro&) override {
    if (nombre == "iPaginaDesde" || nombre == "iPaginaHasta") rango_ = true;
  }
  ModObjetos::Miembro Lee(std::string_view) const override { return std::string(); }
  void MuestraModal() override {}
  void pDesencripta(std::string_view archivo, std::string_view modo) override {
    impresiones_.push_back({std::string(archivo), std::string(modo), rango_});
  }

 private:
  std::vector<Impresion>& impresiones_;
  bool rango_ = false;
};

class FrmTipPrnRTest : public RegistroPrueba {
 protected:
  void SetUp() override {
    RegistroPrueba::SetUp();
    gsRutaRpt = (fx_.root() / "RPT").string();
    std::filesystem::create_directories(gsRutaRpt);
    Cabecera(Trabajo(kRucA), jet::Value());
    Cabecera(Trabajo(kRucC), jet::Value());
    Cabecera(Trabajo(kRucB), jet::Value());  // of another user
    CabeceraEnviada(Enviada(kRucA, "001"), 111, {2010, 2, 10}, "A-1");
    CabeceraEnviada(Enviada(kRucA, "002"), 112, {2010, 4, 20}, "A-2");
    ModObjetos::RegistraVisor([this] { return std::make_unique<VisorGrabado>(impresiones_); });
  }
  std::unique_ptr<printing::FrmTipPrnR> Abre(bool historico) {
    auto w = std::make_unique<printing::FrmTipPrnR>();
    w->SetMiembro("bHistorico", historico);
    w->AbreRango = [this](const printing::DialogoRango& d) { rangos_.push_back(d); };
    w->Form_Load();
    return w;
  }
  std::vector<std::string> Spool() {
    std::vector<std::string> filas;
    for (jet::Recordset rs = db().OpenSnapshot("SELECT CodRep, Archivo, Doc_id_d FROM SPOOL ORDER BY Archivo"); !rs.Eof();
         rs.MoveNext())
      filas.push_back(rs["CodRep"].toText() + " " + rs["Archivo"].toText() + " " + rs["Doc_id_d"].toText());
    return filas;
  }
  std::vector<std::string> Lineas(const std::string& archivo) {
    return textfile::ReadLines(std::filesystem::path(gsRutaRpt) / archivo).value_or(std::vector<std::string>{});
  }

  std::vector<Impresion> impresiones_;
  std::vector<printing::DialogoRango> rangos_;
};

TEST_F(FrmTipPrnRTest, TheWorkingOrTheSentListWithItsTextsColumnsAndHelp) {
  const auto t = Abre(false);
  EXPECT_EQ(t->windowTitle().toStdString(), "Imprimir Declaraciones");
  EXPECT_EQ(t->Frame1->Caption(), "Declaraciones Registradas");
  EXPECT_EQ(t->Label1[0]->Caption(), "Seleccione la Declaración que desea imprimir :");
  EXPECT_EQ(t->ChkAnexo->Caption(), "Con Anexos");
  EXPECT_EQ(t->CmdOpciones[0]->Caption(), "&Preliminar");
  EXPECT_EQ(t->CmdOpciones[1]->Caption(), "&Imprimir");
  EXPECT_EQ(t->CmdOpciones[2]->Caption(), "&Salir");
  EXPECT_EQ(t->CmdOpciones[0]->objectName(), "CmdImprimir");
  EXPECT_EQ(t->HelpContextID, 1022);
  // ANA's taxpayers only, by RUC; four columns shown.
  ASSERT_EQ(t->grdContrib->RowCount(), 2);
  EXPECT_EQ(t->grdContrib->CellText(0, 0), kRucA);
  EXPECT_EQ(t->grdContrib->CellText(1, 0), kRucC);
  int visibles = 0;
  for (int c = 0; c < t->grdContrib->ColumnCount(); ++c) visibles += t->grdContrib->Columns(c).Visible();
  EXPECT_EQ(visibles, 4);
  EXPECT_EQ(t->grdContrib->Columns(1).Caption(), "Razón Social");

  const auto e = Abre(true);
  EXPECT_EQ(e->Frame1->Caption(), "Declaraciones Enviadas");
  EXPECT_EQ(e->HelpContextID, 1023);
  ASSERT_EQ(e->grdContrib->RowCount(), 2);
  EXPECT_EQ(e->grdContrib->CellText(0, 7), "002");  // the newest sent copy first
  EXPECT_EQ(e->grdContrib->CellText(0, 5), "20/04/2010");
  int columnas = 0;
  for (int c = 0; c < e->grdContrib->ColumnCount(); ++c) columnas += e->grdContrib->Columns(c).Visible();
  EXPECT_EQ(columnas, 8);
  EXPECT_EQ(e->grdContrib->Columns(4).Caption(), "N.Orden");
  EXPECT_EQ(e->grdContrib->Columns(7).Caption(), "Corr");

  // A user of type "0" sees every taxpayer.
  gsUsuario = "JEFE";
  EXPECT_EQ(Abre(false)->grdContrib->RowCount(), 3);
}

TEST_F(FrmTipPrnRTest, BothListsOpenWideEnoughForEveryShownColumn) {
  for (bool historico : {false, true}) {
    SCOPED_TRACE(historico);
    auto w = Abre(historico);
    w->show();
    EXPECT_TRUE(MuestraSusColumnas(*w, *w->grdContrib));
    w->hide();
  }
}

TEST_F(FrmTipPrnRTest, WithoutDeclarationsTheGridIsDisabledAndTheButtonsDoNothing) {
  gsUsuario = "NADIE";
  const auto w = Abre(false);
  EXPECT_FALSE(w->grdContrib->Enabled());
  w->CmdOpciones[0]->click();
  w->CmdOpciones[1]->click();
  EXPECT_TRUE(Spool().empty());
  EXPECT_TRUE(rangos_.empty());
  EXPECT_TRUE(impresiones_.empty());
}

TEST_F(FrmTipPrnRTest, PreliminarAndImprimirRegisterAndWriteANewReportEachAndDirectPrintsAreWhole) {
  const auto w = Abre(false);
  w->grdContrib->SetRow(1);
  w->CmdOpciones[0]->click();  // Preliminar
  ASSERT_EQ(rangos_.size(), 1u);
  EXPECT_EQ(rangos_[0].caption, "Impresión de 5 páginas");
  EXPECT_EQ(rangos_[0].total, "5");
  EXPECT_EQ(rangos_[0].archivo, "00000001.PRN");
  EXPECT_EQ(w->grdContrib->Row(), 1);  // back on the row chosen
  EXPECT_EQ(gsRuc, kRucC);
  const auto lineas = Lineas("00000001.PRN");
  ASSERT_FALSE(lineas.empty());
  EXPECT_EQ(lineas.front(), "<!font!>Courier New<!/font!>");
  EXPECT_EQ(lineas.back(), "<!Color!>&H00FFFFC0&<!/Color!>");

  w->ChkAnexo->SetValue(ui::vbChecked);
  w->CmdOpciones[1]->click();  // Imprimir, with annexes
  ASSERT_EQ(impresiones_.size(), 1u);
  EXPECT_EQ(impresiones_[0].archivo, "00000002.PRN");
  EXPECT_NE(impresiones_[0].modo, "Vprevia");
  EXPECT_FALSE(impresiones_[0].rango);  // the whole file, not the preview's range
  EXPECT_EQ(Spool(), (std::vector<std::string>{"RPJ038 00000001.PRN " + std::string(kRucC),
                                                "RPJ040 00000002.PRN " + std::string(kRucC)}));
  const auto conAnexos = Lineas("00000002.PRN");
  // With the annexes, for a declaration without box 870 (the second chart): 18 pages.
  EXPECT_NE(std::find(conAnexos.begin(), conAnexos.end(), "<!nHojas!>18<!/nHojas!>"), conAnexos.end());
}

TEST_F(FrmTipPrnRTest, AfterAGenerationErrorWhatWasWrittenIsStillShownOrPrinted) {
  db().Execute("DROP TABLE F909SOCIOS");
  const auto w = Abre(false);
  host_.Expect("Error Técnico : (");
  w->CmdOpciones[0]->click();
  ASSERT_EQ(host_.shown().size(), 1u);
  EXPECT_EQ(host_.shown()[0].title, "Impresión");
  EXPECT_EQ(host_.shown()[0].icon(), ui::vbCritical);
  ASSERT_EQ(rangos_.size(), 1u);
  EXPECT_EQ(rangos_[0].caption, "Impresión de 1 páginas");  // not the total of another report
  EXPECT_EQ(Lineas(rangos_[0].archivo), std::vector<std::string>{"<!font!>Courier New<!/font!>"});
  host_.Expect("Error Técnico : (");
  w->CmdOpciones[1]->click();
  ASSERT_EQ(impresiones_.size(), 1u);
  EXPECT_EQ(impresiones_[0].archivo, "00000002.PRN");
}

// A report folder that is missing, or that cannot take the file: the message names the folder,
// no range dialog opens and the queue keeps no row of a report that was not written.
TEST_F(FrmTipPrnRTest, AReportFolderThatCannotTakeTheReportIsNamedAndLeavesNoQueueRow) {
  const auto w = Abre(false);
  for (const bool comoArchivo : {false, true}) {
    SCOPED_TRACE(comoArchivo ? "a file in its place" : "missing");
    std::filesystem::remove_all(gsRutaRpt);
    if (comoArchivo) textfile::WriteLines(gsRutaRpt, {"no es carpeta"});
    const std::string mensaje = "No se puede crear el archivo del reporte en la carpeta " + gsRutaRpt + ": " +
                                (comoArchivo ? "La ruta no es una carpeta." : "No existe la carpeta o el archivo.");
    host_.ExpectExact(mensaje, "Impresión", ui::vbCritical);
    w->CmdOpciones[0]->click();  // Preliminar
    EXPECT_TRUE(rangos_.empty());
    host_.ExpectExact(mensaje, "Impresión", ui::vbCritical);
    w->CmdOpciones[1]->click();  // Imprimir: the same message, no print
    EXPECT_TRUE(impresiones_.empty());
    EXPECT_TRUE(Spool().empty());
  }
  std::filesystem::remove_all(gsRutaRpt);
  std::filesystem::create_directories(gsRutaRpt);
}

TEST_F(FrmTipPrnRTest, EnterAndDoubleClickInTheGridPreview) {
  const auto w = Abre(true);
  w->grdContrib->SetRow(1);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(w->grdContrib, &enter);
  ASSERT_EQ(rangos_.size(), 1u);
  EXPECT_EQ(w->grdContrib->Row(), 1);
  // The sent copy's own report: its correlative's rows, its control number.
  const auto lineas = Lineas(rangos_[0].archivo);
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "pPos|9900|2000|       A-1|False|8|0|"), lineas.end());
  emit w->grdContrib->doubleClicked(w->grdContrib->model()->index(0, 0));
  EXPECT_EQ(rangos_.size(), 2u);
  EXPECT_EQ(Spool().size(), 2u);
}

TEST_F(FrmTipPrnRTest, SalirClearsTheTaxpayerFromTheStatusBar) {
  const auto w = Abre(false);
  w->grdContrib->SetRow(1);
  EXPECT_EQ(barra_.numdoc(), kRucC);
  w->CmdOpciones[2]->click();
  EsperaSalida(*w);
}

}  // namespace
