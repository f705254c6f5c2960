// The older preview's window offscreen on the family fixture, driven with real clicks: the
// page shown and its indicator at both ends, the bars and the page's place, printing as a PDF
// (setting ImpresoraPDF) and closing after it with iOpcion 2.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>

#include "family_fixture.h"
#include "filas_declaracion.h"
#include "frm_v_previa.h"
#include "previa_prueba.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace printing {
namespace {

using testutils::ScriptedModalHost;

class FrmVPreviaTest : public FamiliaPrevia {
 protected:
  // The PDF folder is made here and named in the settings before a test opens a window, and it
  // lies under the fixture's root, so a test's files start again at 00000001.
  void SetUp() override {
    FamiliaPrevia::SetUp();
    pdfs_ = fx_.root() / "PDF";
    std::filesystem::create_directories(pdfs_);
    fx_.WriteSettings("[Options]\nImpresoraPDF=" + pdfs_.string() + "\n");
    const auto clave = esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");
    testutils::InsertaFilas(*goBaseDatos, "DET", clave, 1, 1, {{"CASILLA", "342"}, {"I_VALOR", "-1500"}});
  }
  // The window as its opener sets it up, loaded and shown.
  std::unique_ptr<FrmVPrevia> Abre(std::int16_t opcion = 0) {
    // The declaration and the option are set before Carga, which loads the pages from them.
    auto f = std::make_unique<FrmVPrevia>();
    f->SetMiembro("sRuc", std::string("20100066603"));
    f->SetMiembro("sPeriodo", std::string("2009"));
    f->SetMiembro("sFormulario", std::string("0917"));
    f->SetMiembro("sCodReporte", std::string("RPV917"));
    f->SetMiembro("iOpcion", opcion);
    f->Carga();
    f->show();
    QApplication::processEvents();
    return f;
  }
  static void Clic(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Gives -1 when pdfinfo prints no "Pages:" line, as for a file that does not exist, so a failed
  // print cannot pass for a page count.
  int PaginasPdf(const std::string& nombre) {
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString((pdfs_ / nombre).string())});
    p.waitForFinished();
    for (const QString& linea : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
      if (linea.startsWith("Pages:")) return linea.mid(6).trimmed().toInt();
    return -1;
  }

  std::filesystem::path pdfs_;
};

TEST_F(FrmVPreviaTest, PagesWithTheToolbarAndScrollsThePage) {
  ScriptedModalHost host;
  auto f = Abre();
  EXPECT_EQ(f->windowTitle().toStdString(), "Vista Preliminar del Impuesto a la Renta");
  EXPECT_EQ(f->txtPag->text(), "1/5");
  EXPECT_TRUE(f->txtPag->isReadOnly());
  EXPECT_EQ(f->txtPag->toolTip().toStdString(), "Número de Paginas");
  EXPECT_EQ(f->picPrevia->Pagina().pagina, 0);
  ASSERT_TRUE(f->picPrevia->Pagina().elementos);
  EXPECT_EQ(f->vsbPic->maximum(), 11570);
  EXPECT_EQ(f->hsbPrevia->maximum(), 2000);
  const QStringList textos = {"Pag Anterior", "Pag Sgt", "Imprimir", "Salir"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f->botones[static_cast<std::size_t>(i)]->text(), textos[i]);

  // Going back on the first page leaves the indicator at 1/5.
  Clic(f->botones[0]);
  EXPECT_EQ(f->txtPag->text(), "1/5");
  // The page moves against the bar: a value of 1500 puts the model's top at -1500, and the widget
  // goes above its place.
  f->vsbPic->setValue(1500);
  EXPECT_EQ(f->Modelo().picPrevia.top, -1500);
  EXPECT_LT(f->picPrevia->y(), 0);
  // A new page starts at its top, so the bar and the widget both return to 0 from the scroll
  // above.
  Clic(f->botones[1]);
  EXPECT_EQ(f->txtPag->text(), "2/5");
  EXPECT_EQ(f->picPrevia->Pagina().pagina, 1);
  EXPECT_EQ(f->vsbPic->value(), 0);
  EXPECT_EQ(f->picPrevia->y(), 0);
  // From page 2 three clicks reach page 5; the fourth must change nothing.
  for (int i = 0; i < 4; ++i) Clic(f->botones[1]);
  EXPECT_EQ(f->txtPag->text(), "5/5");
  Clic(f->botones[3]);
  EXPECT_FALSE(f->isVisible());
}

TEST_F(FrmVPreviaTest, PrintsAsAPdfAndClosesWithOption2) {
  ScriptedModalHost host;
  auto f = Abre();
  // The message is announced before the click because it comes up while the click is being
  // handled.
  host.Expect("La impresión del Reporte ha sido finalizada.");
  Clic(f->botones[2]);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(PaginasPdf("00000001.pdf"), 5);
  // Paging after a print still shows the preview's pages.
  Clic(f->botones[1]);
  EXPECT_EQ(f->txtPag->text(), "2/5");
  ASSERT_TRUE(f->picPrevia->Pagina().elementos);

  // The second window prints in the same folder, so its file takes the next number, 00000002. With
  // option 2 the window closes itself after the message, where the first one, with option 0,
  // stayed open.
  auto g = Abre(2);
  host.Expect("La impresión del Reporte ha sido finalizada.");
  Clic(g->botones[2]);
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(PaginasPdf("00000002.pdf"), 5);
}

}  // namespace
}  // namespace printing
