/*
 * Checks the list of inconsistencies on paper and on screen. Both sides read the text file named
 * by the shared `gsArchivoSalida`, so a test writes that file first and then prints it or opens
 * the viewer. Printing goes to a recording sink, whose pages are compared item by item, or to a
 * real PDF; the viewer is checked for content, size and the way it closes. Messages are queued in
 * the scripted host before the call that shows them.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <QApplication>
#include <QFontInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frm_consist.h"
#include "imprime_inconsistencias.h"
#include "painter_sink.h"
#include "recording_sink.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "textfile.h"

namespace {

using print::RecordingSink;
using Item = RecordingSink::Item;

// Shared by two suites through aliases, one for printing and one for the viewer. Each test gets
// its own temporary folder, and the shared state is reset afterwards so that neither the path nor
// the acceptance mark reaches the next test.
class frmConsistBase : public ::testing::Test {
 protected:
  void SetUp() override { gsArchivoSalida = (std::filesystem::path(dir_.path().toStdString()) / "Mens.txt").string(); }
  void TearDown() override { ResetSharedState(); }

  // A list of n messages, written as the validation writes it.
  static std::vector<std::string> Lista(int n) {
    std::vector<std::string> lineas;
    // Line i depends on i alone, so `Lista(n).back()` is the text of line n in a list of any
    // length.
    for (int i = 1; i <= n; ++i) lineas.push_back("Casilla " + std::to_string(100 + i) + ": AÑO inválido");
    return lineas;
  }
  // A failed ASSERT leaves this helper only; the calling test goes on.
  void Escribe(const std::vector<std::string>& lineas) { ASSERT_TRUE(textfile::WriteLines(gsArchivoSalida, lineas)); }

  QTemporaryDir dir_;
  testutils::ScriptedModalHost host_;
};

using FrmConsistImprime = frmConsistBase;

// The pointers refer to items inside the page, so the page must outlive the result and stay
// unchanged.
std::vector<const Item*> Textos(const RecordingSink::Page& pagina) {
  std::vector<const Item*> textos;
  for (const Item& item : pagina.items)
    if (item.kind == Item::Kind::Text) textos.push_back(&item);
  return textos;
}

// The four edges of the frame from (300, top) to (10000, bottom), in drawing order.
void EsperaMarco(const RecordingSink::Page& pagina, double abajo) {
  std::vector<const Item*> lineas;
  for (const Item& item : pagina.items)
    if (item.kind == Item::Kind::Line) lineas.push_back(&item);
  ASSERT_EQ(lineas.size(), 4u);
  // Left, right, top and bottom edge, in that order. Only the bottom varies, since it follows the
  // last row printed on the page.
  const QPointF esquinas[4][2] = {{{300, 720}, {300, abajo}},
                                  {{10000, 720}, {10000, abajo}},
                                  {{300, 720}, {10000, 720}},
                                  {{300, abajo}, {10000, abajo}}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lineas[i]->at, esquinas[i][0]) << "edge " << i;
    EXPECT_EQ(lineas[i]->to, esquinas[i][1]) << "edge " << i;
    EXPECT_EQ(lineas[i]->width, 1);
  }
}

TEST_F(FrmConsistImprime, AOneLineListIsTheDocumentsFirstPage) {
  Escribe({"Casilla 101: AÑO inválido"});
  RecordingSink sink;
  // A fixed date and time is passed in, so the heading can be checked for known digits.
  ModFuncion::ImprimeInconsistencias(sink, QDateTime(QDate(2010, 3, 4), QTime(13, 5, 6)));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  ASSERT_EQ(sink.Documents().size(), 1u);
  ASSERT_EQ(sink.Documents()[0].size(), 1u);
  const RecordingSink::Page& pagina = sink.Documents()[0][0];
  const std::vector<const Item*> textos = Textos(pagina);
  // Four heading texts, one line of the list and the count.
  ASSERT_EQ(textos.size(), 6u);
  const struct {
    double x, y;
    bool negrita;
    const char* texto;  // nullptr: the date or the time
  } esperados[] = {
      {400, 300, true, nullptr},
      {4500, 300, true, "INCONSISTENCIAS DETECTADAS "},
      {400, 570, true, nullptr},
      {3500, 570, true, "DECLARACION PAGO ANUAL IMPUESTO A LA RENTA 3RA. CAT. 2006"},
      {400, 1000, false, " 1. Casilla 101: AÑO inválido"},
      {500, 1270, false, " Inconsistencias Detectadas :  1"},
  };
  for (std::size_t i = 0; i < textos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(textos[i]->at, QPointF(esperados[i].x, esperados[i].y));
    EXPECT_EQ(textos[i]->font, (print::TextFont{"Courier new", 8, esperados[i].negrita, false, false}));
    if (esperados[i].texto) {
      EXPECT_EQ(textos[i]->text, esperados[i].texto);
    }
  }
  EXPECT_NE(textos[0]->text.find("10"), std::string::npos) << textos[0]->text;  // the year
  EXPECT_NE(textos[2]->text.find("05"), std::string::npos) << textos[2]->text;  // minutes
  EXPECT_NE(textos[2]->text.find("06"), std::string::npos) << textos[2]->text;  // and seconds
  // The line is at 1000 and the count one step of 270 lower at 1270; the frame closes another step
  // below, at 1540.
  EsperaMarco(pagina, 1540);
}

TEST_F(FrmConsistImprime, FortyLinesToAPageEachPageFramedAndTheCountAfterTheLastLine) {
  const struct {
    int lineas;
    std::vector<int> porPagina;
  } casos[] = {{1, {1}}, {39, {39}}, {40, {40}}, {41, {40, 1}}, {120, {40, 40, 40}}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.lineas);
    Escribe(Lista(caso.lineas));
    RecordingSink sink;
    ModFuncion::ImprimeInconsistencias(sink);
    ASSERT_EQ(sink.Documents().size(), 1u);
    const RecordingSink::Document& paginas = sink.Documents()[0];
    ASSERT_EQ(paginas.size(), caso.porPagina.size());

    int n = 0;
    for (std::size_t p = 0; p < paginas.size(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1));
      std::vector<const Item*> textos = Textos(paginas[p]);
      // The heading is on the first page alone, yet the lines of later pages start at the same
      // height of 1000.
      const std::size_t cabecera = p == 0 ? 4 : 0;
      const bool ultima = p + 1 == paginas.size();
      ASSERT_EQ(textos.size(), cabecera + caso.porPagina[p] + (ultima ? 1 : 0));
      for (int k = 1; k <= caso.porPagina[p]; ++k) {
        const Item& linea = *textos[cabecera + k - 1];
        ++n;
        EXPECT_EQ(linea.text, " " + std::to_string(n) + ". " + Lista(n).back());
        EXPECT_EQ(linea.at, QPointF(400, 1000 + 270 * (k - 1)));
      }
      // Height of the row after the last line. With 40 lines it is 1000 + 270 * 40 = 11800: the
      // last page puts the count there and closes the frame at 12070, while an earlier page closes
      // its frame at 11800.
      const double siguiente = 1000 + 270 * caso.porPagina[p];
      if (ultima) {
        EXPECT_EQ(textos.back()->text, " Inconsistencias Detectadas :  " + std::to_string(caso.lineas));
        EXPECT_EQ(textos.back()->at, QPointF(500, siguiente));
        EsperaMarco(paginas[p], siguiente + 270);
      } else {
        EsperaMarco(paginas[p], siguiente);
      }
    }
    EXPECT_EQ(n, caso.lineas);
  }
}

TEST_F(FrmConsistImprime, LongLinesAreNotWrappedAndEachRunPrintsTheListAgain) {
  const std::string larga(200, 'X');
  Escribe({larga, "corta"});
  RecordingSink sink;
  ModFuncion::ImprimeInconsistencias(sink);
  Escribe({"otra"});
  ModFuncion::ImprimeInconsistencias(sink);
  ASSERT_EQ(sink.Documents().size(), 2u);
  const auto primera = Textos(sink.Documents()[0].at(0));
  EXPECT_EQ(primera.at(4)->text, " 1. " + larga);
  // The next line is a single step lower, so the 200 characters took one row. Index 4 is the first
  // list line because the heading takes 0 to 3.
  EXPECT_EQ(primera.at(5)->at, QPointF(400, 1270));
  const auto segunda = Textos(sink.Documents()[1].at(0));
  EXPECT_EQ(segunda.at(4)->text, " 1. otra");
  // The count follows directly after one line, so nothing of the first run's list or numbering
  // carried over.
  EXPECT_EQ(segunda.at(5)->text, " Inconsistencias Detectadas :  1");
}

TEST_F(FrmConsistImprime, FailuresShowTheirMessagesTitledImpresion) {
  const struct {
    print::Result falla;
    const char* mensaje;
  } casos[] = {
      {{print::Status::NoPrinter, 0, {}}, "No existe una impresora seleccionada.Verifique."},
      {{print::Status::Cancelled, 0, {}}, "La Impresión ha sido Cancelada."},
      {{print::Status::NothingToPrint, 0, {}}, "No Existe Información a Imprimir.Verifique."},
      {{print::Status::Failed, 75, "Error de acceso"}, "Error Técnico : ( 75) Error de acceso"},
  };
  Escribe(Lista(3));
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    RecordingSink sink;
    // The failure comes at the end of the document, after the pages were drawn. No document may be
    // kept then, and the cursor override must be gone as after a success.
    sink.FailNextEndDoc(caso.falla);
    host_.ExpectExact(caso.mensaje, "Impresión", ui::vbCritical);
    ModFuncion::ImprimeInconsistencias(sink);
    EXPECT_TRUE(sink.Documents().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }

  // A missing list file is reported as error 53 before anything is drawn, so the current page
  // stays empty.
  std::filesystem::remove(gsArchivoSalida);
  RecordingSink sink;
  host_.ExpectExact("Error Técnico : ( 53) No se encontró el archivo", "Impresión", ui::vbCritical);
  ModFuncion::ImprimeInconsistencias(sink);
  EXPECT_TRUE(sink.Documents().empty());
  EXPECT_TRUE(sink.Current().at(0).items.empty());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FrmConsistImprime, APdfOfTheListOpensWithItsPages) {
  for (const auto& [lineas, paginas] : {std::pair{41, 2}, std::pair{120, 3}}) {
    SCOPED_TRACE(lineas);
    Escribe(Lista(lineas));
    const auto pdf = std::filesystem::path(dir_.path().toStdString()) / ("lista" + std::to_string(lineas) + ".pdf");
    auto sink = print::OpenPdf(pdf);
    ModFuncion::ImprimeInconsistencias(*sink);
    // The file is read while the sink still exists, so the print call itself must have completed
    // the PDF.
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 4), "%PDF");
    int cuenta = 0;
    // The search text also matches the page tree's "/Type /Pages", which the 12-character
    // comparison leaves out, so one hit is counted per page object.
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
      if (bytes.compare(at, 12, "/Type /Pages") != 0) ++cuenta;
    EXPECT_EQ(cuenta, paginas);
  }
}

using FrmConsistTest = frmConsistBase;

TEST_F(FrmConsistTest, ShowsTheListFileUnchangedAndReadOnly) {
  {
    // The bytes are single-byte Western text, D1 for Ñ and E1 for á, with CR LF line ends. The
    // viewer must decode them and keep the empty line and the final line end. The inner scope
    // closes the file before the form reads it.
    std::ofstream f(gsArchivoSalida, std::ios::binary);
    f << "Casilla 101: A\xD1O inv\xE1lido\r\n\r\nCasilla 102: monto\r\n";
  }
  FrmConsist frm;
  EXPECT_EQ(frm.windowTitle(), "Inconsistencias detectadas");
  EXPECT_EQ(frm.Label1->text(), "En su declaración se han detectado las siguientes inconsistencias :");
  EXPECT_EQ(frm.TxtPreliminar->toPlainText(), "Casilla 101: AÑO inválido\n\nCasilla 102: monto\n");
  EXPECT_TRUE(frm.TxtPreliminar->isReadOnly());
  EXPECT_EQ(frm.TxtPreliminar->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(frm.TxtPreliminar->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(frm.TxtPreliminar->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(QFontInfo(frm.TxtPreliminar->font()).family(), "Liberation Mono");
  EXPECT_DOUBLE_EQ(frm.TxtPreliminar->font().pointSizeF(), 8.25);
  EXPECT_EQ(frm.cmdImprimir->text(), "&Imprimir");
  EXPECT_EQ(frm.CmdGrabar->text(), "&Aceptar");
  EXPECT_FALSE(frm.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(frm.windowFlags() & Qt::WindowSystemMenuHint);
}

// The viewer opens at a size that shows the list: a short one at the design size, a longer one
// whole, a list larger than the screen within the screen (the rest scrolls).
TEST_F(FrmConsistTest, OpensLargeEnoughToShowTheListWithinTheScreen) {
  const QSize pantalla = QGuiApplication::primaryScreen()->availableGeometry().size();
  const std::string larga = "Casilla 101: " + std::string(95, 'X');
  struct Caso {
    int lineas;
    std::string linea;
  };
  // Two short lines fit the design size, 20 lines of 108 characters need a larger window, and 400
  // lines of 216 characters are the case meant to exceed the screen.
  for (const Caso& c : {Caso{2, "Casilla 101: monto"}, Caso{20, larga}, Caso{400, larga + larga}}) {
    Escribe(std::vector<std::string>(static_cast<std::size_t>(c.lineas), c.linea));
    FrmConsist frm;
    frm.show();
    // Lets pending layout events run, so the viewport has its real size before it is measured.
    QApplication::processEvents();
    const QFontMetrics medida(frm.TxtPreliminar->font());
    const QSize vista = frm.TxtPreliminar->viewport()->size();
    const bool cabeAncho = vista.width() >= medida.horizontalAdvance(QString::fromStdString(c.linea));
    const bool cabeAlto = vista.height() >= c.lineas * medida.lineSpacing();
    EXPECT_TRUE(frm.width() <= pantalla.width() && frm.height() <= pantalla.height()) << c.lineas;
    // From its place, the window reaches no further than the screen's edges.
    const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is left + width - 1, and bottom() likewise, hence the + 1 on both limits.
    EXPECT_TRUE(frm.x() >= zona.left() && frm.y() >= zona.top() && frm.x() + frm.width() <= zona.right() + 1 &&
                frm.y() + frm.height() <= zona.bottom() + 1)
        << c.lineas << " " << frm.x() << "," << frm.y() << " " << frm.width() << "x" << frm.height();
    // For each direction, either the text fits or the window already takes the full screen;
    // scrolling is accepted only in the second case.
    EXPECT_TRUE(cabeAncho || frm.width() == pantalla.width()) << c.lineas << " " << vista.width();
    EXPECT_TRUE(cabeAlto || frm.height() == pantalla.height()) << c.lineas << " " << vista.height();
    EXPECT_TRUE(frm.width() >= frm.minimumWidth() && frm.height() >= frm.minimumHeight());
    if (c.lineas == 2) {
      EXPECT_EQ(frm.size(), frm.minimumSize()) << "a short list at the design size";
    }
    frm.hide();
  }
}

TEST_F(FrmConsistTest, ImprimirPrintsAndStaysOpenOnlyAceptarClosesAndMarksTheList) {
  Escribe(Lista(2));
  RecordingSink sink;
  FrmConsist frm;
  // The print action is a replaceable function, so the button can be tested against the recording
  // sink instead of a printer.
  frm.Imprime = [&sink] { ModFuncion::ImprimeInconsistencias(sink); };
  frm.show();
  // An arrow override is in force while the viewer is open. The ASSERT guards the next line, which
  // dereferences the cursor.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);

  frm.cmdImprimir->click();
  frm.cmdImprimir->click();
  EXPECT_EQ(sink.Documents().size(), 2u);
  EXPECT_TRUE(frm.isVisible());
  // Printing leaves the mark empty; only accepting sets it to "A", so a caller can tell the two
  // apart.
  EXPECT_EQ(gsMarcaConsist, "");

  EXPECT_FALSE(frm.close());  // neither the window manager nor Escape closes it
  EXPECT_TRUE(frm.isVisible());

  frm.CmdGrabar->click();
  EXPECT_EQ(gsMarcaConsist, "A");
  EXPECT_FALSE(frm.isVisible());
  EXPECT_EQ(frm.result(), QDialog::Accepted);
  // Closing through Aceptar also removes the cursor override that showing the form put in place.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
