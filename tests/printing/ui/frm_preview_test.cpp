// The viewer and the range dialog offscreen, driven with real key events: leafing through the
// pages, printing (as a PDF, through the setting ImpresoraPDF) and the messages after it, and
// the range dialog's checks and key filter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>

#include "frm_imp_x_pag.h"
#include "frm_preview.h"
#include "mod_funciones_generales.h"
#include "profile.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace printing {
namespace {

using testutils::ScriptedModalHost;

// Space clicks a Qt button that has the focus, so the press goes through the same key handling as
// a user's.
void Pulsa(QWidget* control) {
  control->setFocus();
  QTest::keyClick(control, Qt::Key_Space);
}

class VentanasImpresion : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    carpeta_ = std::filesystem::path(dir_.path().toStdString());
    gsRutaRpt = (carpeta_ / "RPT").string();
    std::filesystem::create_directories(gsRutaRpt);
    pdfs_ = carpeta_ / "PDF";
    std::filesystem::create_directories(pdfs_);
    ini_ = (carpeta_ / "DC000.INI").string();
    // The variable points the program's settings at the temporary file. It has to be set before a
    // print reads ImpresoraPDF, or the machine's own settings would decide where the output goes.
    setenv("DC000_INI", ini_.c_str(), 1);
    ASSERT_TRUE(profile::WritePrivateProfileString("Options", "ImpresoraPDF", pdfs_.string(), ini_));
  }
  // The variable and the registered viewer belong to the whole process. Left in place, they would
  // reach into the tests that follow.
  void TearDown() override {
    unsetenv("DC000_INI");
    ModObjetos::QuitaRegistros();
    ResetSharedState();
  }
  // A report of `paginas` pages named 00000007.PRN.
  void Reporte(int paginas) {
    std::ofstream out(std::filesystem::path(gsRutaRpt) / "00000007.PRN", std::ios::binary);
    out << "<!font!>Courier New<!/font!>\r\n";
    // Pages are numbered from 0 in the lines but from 1 in the visible text. The break goes before
    // each page except the first.
    for (int p = 0; p < paginas; ++p)
      out << (p ? "pNuevaHoja\r\n" : "") << "pPos|300|300|PAGINA " << p + 1 << "|True|9|" << p << "|\r\n"
          << "pCuadro|150|250|11000|600|" << p << "|\r\n";
    out << "<!nHojas!>" << paginas << "<!/nHojas!>\r\n<!Color!>&H00FFFFC0&<!/Color!>\r\n";
  }
  // Returns 0 when no PDF was written and -1 when pdfinfo gives no page count, for example because
  // it isn't installed, so a missing tool is not mistaken for a missing file.
  int PaginasPdf() {
    const auto pdf = pdfs_ / "00000007.pdf";
    if (!std::filesystem::exists(pdf)) return 0;
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(pdf.string())});
    p.waitForFinished();
    const QString salida = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& linea : salida.split('\n'))
      if (linea.startsWith("Pages:")) return linea.mid(6).trimmed().toInt();
    return -1;
  }
  // Opens the viewer as the shell does, and plays the user while it is shown.
  void Muestra(std::function<void(FrmPreview&)> guion) {
    // The viewer must be registered before the report is shown, since MuestraReporte calls it. The
    // window is shown without a loop of its own, so the script runs at once, after the pending
    // events are handled. The script is copied because the registration stays after this method
    // returns.
    RegistraVisor([guion](QDialog& d) {
      d.show();
      QApplication::processEvents();
      guion(dynamic_cast<FrmPreview&>(d));
    });
    ModObjetos::MuestraReporte("00000007.PRN", "Vprevia", paginas_);
  }

  QTemporaryDir dir_;
  std::filesystem::path carpeta_, pdfs_;
  std::string ini_;
  std::optional<ModObjetos::PaginasReporte> paginas_;  // the range the viewer is handed
};

TEST_F(VentanasImpresion, PagSgtAndPagAnteriorStopAtTheEnds) {
  Reporte(3);
  ScriptedModalHost host;
  // The checks live in a callback. Without this flag the test would pass if the viewer were never
  // opened.
  bool visto = false;
  Muestra([&](FrmPreview& w) {
    visto = true;
    EXPECT_EQ(w.windowTitle().toStdString(), "Presentación Preliminar");
    // Each pair is a button and the page expected after it, counted from 0. Button 0 goes back and
    // button 1 forward; the first and last pairs press back on page 0, and the fourth presses
    // forward on the last page.
    const std::pair<int, std::int16_t> pasos[] = {{0, 0}, {1, 1}, {1, 2}, {1, 2}, {0, 1}, {0, 0}, {0, 0}};
    EXPECT_EQ(w.lblPagina->text().toStdString(), "Página 1 de 3");
    for (const auto& [boton, pagina] : pasos) {
      Pulsa(w.tlbPrevia[static_cast<std::size_t>(boton)]);
      EXPECT_EQ(w.picPrevia->Pagina().pagina, pagina);
      EXPECT_EQ(w.lblPagina->text().toStdString(), "Página " + std::to_string(pagina + 1) + " de 3");
    }
    Pulsa(w.tlbPrevia[3]);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(visto);
}

TEST_F(VentanasImpresion, RangePreviewAndPrintClosesTheWindow) {
  Reporte(5);
  // The range counts pages from 1, while the model counts from 0: pages 2 and 3 appear below as 1
  // and 2. The label counts inside the range, so it begins at "1 de 2".
  paginas_ = ModObjetos::PaginasReporte{2, 3};
  ScriptedModalHost host;
  host.ExpectExact("Reporte se imprimió satisfactoriamente.\nArchivo PDF generado: " + (pdfs_ / "00000007.pdf").string(),
                   "Presentación Preliminar", ui::vbInformation);
  Muestra([&](FrmPreview& w) {
    EXPECT_EQ(w.picPrevia->Pagina().pagina, 1);
    EXPECT_EQ(w.lblPagina->text().toStdString(), "Página 1 de 2");
    Pulsa(w.tlbPrevia[1]);
    // The second press is already at the end of the range and must not go on to page 4 of the
    // report.
    Pulsa(w.tlbPrevia[1]);
    EXPECT_EQ(w.picPrevia->Pagina().pagina, 2);
    EXPECT_EQ(w.lblPagina->text().toStdString(), "Página 2 de 2");
    // Button 2 prints. With a range the window closes after a successful print, and the PDF holds
    // the two pages of the range and not the five of the report.
    Pulsa(w.tlbPrevia[2]);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(PaginasPdf(), 2);
}

// The range is the range dialog's, handed with the report: another report previewed after a
// range preview (an import's error report after a preview of the declaration) shows whole.
TEST_F(VentanasImpresion, AReportHandedNoRangeShowsWholeAfterARangePreview) {
  Reporte(3);
  paginas_ = ModObjetos::PaginasReporte{2, 3};
  Muestra([&](FrmPreview& w) {
    EXPECT_EQ(w.Modelo().Paginas().size(), 2u);
    w.reject();
  });
  // Clearing the range is the only change between the two previews, so a range remembered inside
  // the viewer would show up as 2 pages instead of 3.
  paginas_.reset();
  bool visto = false;
  Muestra([&](FrmPreview& w) {
    visto = true;
    EXPECT_EQ(w.Modelo().Paginas().size(), 3u);
    EXPECT_EQ(w.lblPagina->text().toStdString(), "Página 1 de 3");
    w.reject();
  });
  EXPECT_TRUE(visto);
}

TEST_F(VentanasImpresion, WithoutRangeEachPrintIsToldAndTheWindowStays) {
  Reporte(3);
  ScriptedModalHost host;
  // One message for each of the two prints.
  host.Expect("Reporte se imprimió satisfactoriamente.").Expect("Reporte se imprimió satisfactoriamente.");
  Muestra([&](FrmPreview& w) {
    Pulsa(w.tlbPrevia[2]);
    Pulsa(w.tlbPrevia[2]);
    EXPECT_TRUE(w.isVisible());
    w.reject();
  });
  // The second print replaces the PDF of the first. If it were added to it, there would be 6
  // pages.
  EXPECT_EQ(PaginasPdf(), 3);
}

TEST_F(VentanasImpresion, AFailedPrintIsNotToldAsPrinted) {
  Reporte(1);
  // The folder doesn't exist, so the PDF can't be created and the print ends with error 75. The
  // window stays open afterwards.
  ASSERT_TRUE(profile::WritePrivateProfileString("Options", "ImpresoraPDF", (carpeta_ / "no" / "existe").string(), ini_));
  ScriptedModalHost host;
  host.ExpectExact("Error Técnico : (75) No se puede escribir el archivo " + (carpeta_ / "no" / "existe" / "00000007.pdf").string() +
                       ": No existe la carpeta o el archivo",
                   "Error al Imprimir", ui::vbCritical);
  Muestra([&](FrmPreview& w) {
    Pulsa(w.tlbPrevia[2]);
    EXPECT_TRUE(w.isVisible());
    w.reject();
  });
}

TEST_F(VentanasImpresion, MissingFileAndARangeBeyondTheLastPage) {
  ScriptedModalHost host;
  host.ExpectExact("Archivo Físico del Reporte no Existe.", "Error al Imprimir", ui::vbCritical);
  // No report has been written yet. The viewer still opens, with an empty page and no counter,
  // once the message has been given.
  Muestra([&](FrmPreview& w) {
    EXPECT_EQ(w.picPrevia->Pagina().elementos, nullptr);
    EXPECT_EQ(w.lblPagina->text().toStdString(), "") << "no report, no page counter";
    w.reject();
  });
  Reporte(5);
  // The report has 5 pages and the range starts at 7. The model then holds a single page without
  // elements, not an empty list, so the window has something to stand on.
  paginas_ = ModObjetos::PaginasReporte{7, 9};
  Muestra([&](FrmPreview& w) {
    EXPECT_EQ(w.Modelo().Paginas().size(), 1u);
    EXPECT_EQ(w.picPrevia->Pagina().elementos, nullptr);
    Pulsa(w.tlbPrevia[2]);  // nothing printed, nothing said
    EXPECT_TRUE(w.isVisible());
    w.reject();
  });
  EXPECT_EQ(PaginasPdf(), 0);
}

// A print without the window says, in PDF mode, which file it wrote; to the printer it says
// nothing.
TEST_F(VentanasImpresion, DirectPrintShowsNoWindowAndNamesThePdfWritten) {
  Reporte(2);
  ScriptedModalHost host;
  host.ExpectExact("Reporte se imprimió satisfactoriamente.\nArchivo PDF generado: " + (pdfs_ / "00000007.pdf").string(),
                   "Presentación Preliminar", ui::vbInformation);
  // This viewer fails the test if it is called. The name "xx" in place of "Vprevia" is what sends
  // the report straight to printing.
  RegistraVisor([](QDialog&) { ADD_FAILURE() << "the window was shown"; });
  ModObjetos::MuestraReporte("00000007.PRN", "xx");
  EXPECT_EQ(PaginasPdf(), 2);
  // An empty setting turns PDF mode off: there is no file path, and the message loses its second
  // line.
  ASSERT_TRUE(profile::WritePrivateProfileString("Options", "ImpresoraPDF", "", ini_));
  EXPECT_EQ(ArchivoPdf("00000007.PRN"), std::filesystem::path());
  EXPECT_EQ(TextoImpreso({}), "Reporte se imprimió satisfactoriamente.");
}

TEST(AvisoImpresionTest, MessagesByOutcome) {
  struct Caso {
    print::Result resultado;
    AvisoImpresion aviso;
  };
  // The title passed in is used for success alone; the failures bring their own. When there was
  // nothing to print the text is empty, and that stands for no message.
  const Caso casos[] = {
      {{}, {"Reporte se imprimió satisfactoriamente.", ui::vbInformation, "T"}},
      {{print::Status::NoPrinter, 0, {}}, {"No existe una impresora seleccionada.Verifique.", ui::vbCritical, "Error al Imprimir"}},
      {{print::Status::Cancelled, 0, {}}, {"La Impresión ha sido Cancelada.", ui::vbCritical, "Error al Imprimir"}},
      {{print::Status::Failed, 482, "La impresora no pudo empezar una página nueva"},
       {"Error Técnico : (482) La impresora no pudo empezar una página nueva", ui::vbCritical, "Error al Imprimir"}},
      {{print::Status::NothingToPrint, 0, {}}, {"", 0, ""}},
  };
  for (const Caso& c : casos) {
    const AvisoImpresion a = Aviso(c.resultado, "T");
    EXPECT_EQ(a.texto, c.aviso.texto);
    EXPECT_EQ(a.estilo, c.aviso.estilo);
    EXPECT_EQ(a.titulo, c.aviso.titulo);
  }
}

// ---- The range dialog ----

class FrmImpxPagTest : public VentanasImpresion {
 protected:
  // The base class goes first, because the dialog needs the folders and settings it prepares. The
  // fields are set by name before the dialog is shown: the caption is also the title of its
  // messages, the total is the limit for the first page, and Tag names the report file.
  void SetUp() override {
    VentanasImpresion::SetUp();
    dialogo_ = std::make_unique<FrmImpxPag>();
    dialogo_->SetMiembro("Caption", std::string("Impresión de 12 páginas"));
    dialogo_->SetMiembro("txtTotPaginas", std::string("12"));
    dialogo_->SetMiembro("Tag", std::string("00000007.PRN"));
      dialogo_->show();
    QApplication::processEvents();
  }
  // Types key by key instead of setting the text, because the filter under test works on key
  // presses. The old content is selected and deleted first.
  static void Escribe(ui::TextBox* caja, const QString& teclas) {
    caja->SetFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Backspace);
    QTest::keyClicks(caja, teclas);
  }
  std::unique_ptr<FrmImpxPag> dialogo_;
};

TEST_F(FrmImpxPagTest, OpensWithTheFirstPageAndTheNotice) {
  EXPECT_EQ(dialogo_->txtPagDesde->Text(), "1");
  EXPECT_EQ(dialogo_->txtPagHasta->Text(), "");
  EXPECT_TRUE(dialogo_->Text1->toPlainText().startsWith(QString::fromUtf8("El reporte generado contiene                  páginas. \n\nSi su consulta")));
  ScriptedModalHost host;
  // The first page comes filled in but the last one doesn't, so accepting at once stops at this
  // check.
  host.ExpectExact("Ingrese página de Fin.", "Impresión de 12 páginas", ui::vbCritical);
  Pulsa(dialogo_->cmdAccion[0]);
}

TEST_F(FrmImpxPagTest, KeyFilterEnterAndTheLockedTotal) {
  ScriptedModalHost host;  // Enter in a page box moves on: it does not press "&Preliminar"
  Escribe(dialogo_->txtPagDesde, "a1b.2 x");
  // Digits, the point and the blank get through and the letters are dropped. That is why the later
  // checks must cope with blanks and with numbers like 1.5.
  EXPECT_EQ(dialogo_->txtPagDesde->Text(), "1.2 ");
  dialogo_->txtPagDesde->SetFocus();
  QTest::keyClick(dialogo_->txtPagDesde, Qt::Key_Return);
  QApplication::processEvents();  // the Tab that Enter sends is queued
  EXPECT_EQ(QApplication::focusWidget(), dialogo_->txtPagHasta);
  EXPECT_EQ(dialogo_->txtPagDesde->Text(), "1.2 ");
  // The total box ignores typing, so the limit for the first page can't be changed by hand.
  QTest::keyClicks(dialogo_->txtTotPaginas, "9");
  EXPECT_EQ(dialogo_->txtTotPaginas->Text(), "12");
}

TEST_F(FrmImpxPagTest, ChecksThenOpensTheViewerOnTheRangeAndStaysOpen) {
  struct Caso {
    QString desde, hasta;
    std::string mensaje;
  };
  // Each pair of values fails a different check. Blanks alone count as nothing typed, 13 is over
  // the total of 12, and 32768 is one more than a signed 16-bit number can hold.
  const Caso casos[] = {
      {"0", "3", "Página inicial debe ser a partir de 1."},
      {"   ", "3", "Ingrese página de inicio."},
      {"13", "30", "Página inicial no debe ser mayor a total de páginas del reporte."},
      {"5", "3", "Página de Inicio debe ser mayor a página de Fin."},
      {"1", "32768", "Página de Fin no debe ser mayor a 32767."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    Escribe(dialogo_->txtPagDesde, c.desde);
    Escribe(dialogo_->txtPagHasta, c.hasta);
    // A new host for each case, so each is expected to give its own message.
    ScriptedModalHost host;
    host.ExpectExact(c.mensaje, "Impresión de 12 páginas", ui::vbCritical);
    Pulsa(dialogo_->cmdAccion[0]);
  }
  Reporte(5);
  // Half a page is rounded and not cut: 1.5 becomes page 2, as the chosen range shows below.
  Escribe(dialogo_->txtPagDesde, "1.5");
  Escribe(dialogo_->txtPagHasta, "3");
  std::vector<std::int16_t> vistas;
  // This viewer notes the pages it was given and returns without showing a window, so the dialog
  // gets control back at once.
  RegistraVisor([&](QDialog& d) {
    auto& w = dynamic_cast<FrmPreview&>(d);
    for (std::size_t i = 0; i < w.Modelo().Paginas().size(); ++i) vistas.push_back(w.Modelo().Paginas()[i].pagina);
  });
  ScriptedModalHost host;
  Pulsa(dialogo_->cmdAccion[0]);
  ASSERT_TRUE(dialogo_->RangoElegido());
  EXPECT_EQ(dialogo_->RangoElegido()->desde, 2);
  EXPECT_EQ(dialogo_->RangoElegido()->hasta, 3);
  // Pages 2 and 3 of the range, counted from 0. This shows that the range reached the viewer and
  // was not just kept in the dialog.
  EXPECT_EQ(vistas, (std::vector<std::int16_t>{1, 2}));
  EXPECT_TRUE(dialogo_->isVisible());
  // The second button closes the dialog; opening the viewer did not.
  Pulsa(dialogo_->cmdAccion[1]);
  EXPECT_FALSE(dialogo_->isVisible());
}

}  // namespace
}  // namespace printing
