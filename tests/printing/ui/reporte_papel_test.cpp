// A stored declaration's whole report, written by the driver as the print chooser has it
// written, on paper: as many sheets as the file implies, portrait, each as its screen page; and
// the register lists on paper as on screen, the vehicles' sheets landscape.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "clave_declaracion.h"
#include "family_fixture.h"
#include "filas_declaracion.h"
#include "escritor.h"
#include "lector.h"
#include "listas_declaracion.h"
#include "papel.h"
#include "reporte_declaracion.h"

namespace {

TEST(ReportePapel, TheWholeReportPrintsItsSheetsEachAsOnScreen) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  testutils::FamilyFixture fx{testutils::Estado::Actualizada};
  auto db = fx.Open();
  const auto clave = esquema::ClaveDeclaracion::Enviada("20100066603", "2009", "0917", "1");
  int n = 1;
  for (const auto& [casilla, valor] : std::vector<std::pair<const char*, const char*>>{
           {"870", "2"}, {"819", "1"}, {"359", "-1500"}, {"100", "1234567890123"}, {"028", "4411"}, {"816", "2"}})
    testutils::InsertaFilas(*db, "HDET", clave, n++, 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
  testutils::InsertaFilas(*db, "HCAB", clave, 1, 1, {{"BCOLIBRAD", "09"}, {"NROCHEQUE", jet::Value()}, {"NORDEN", 77}});
  testutils::InsertaFilas(*db, "HF911DONAC", clave, 1, 51);
  QTemporaryDir dir;
  const std::filesystem::path carpeta = dir.path().toStdString();
  std::vector<printing::AvisoReporte> avisos;
  // With the annexes: after the break and the portrait tag, the assistants' pages of the second
  // chart.
  const int total = printing::pIniciaReporte(*db, {clave, true, "ACME S.A.", "C-1"}, carpeta / "r.PRN",
                                             [&](const printing::AvisoReporte& a) { avisos.push_back(a); });
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(total, 18 + 2);  // the second chart's annexes and two pages of donations
  const auto documento = printing::LeeArchivo(carpeta / "r.PRN");
  ASSERT_TRUE(documento);
  const auto hojas = printing::Hojas(*documento, std::nullopt);
  // Pages 0 to 3, the donations' two and the complementary page; pages A and B of boxes 103 and
  // 105, the lists of their "Otros" rows, pages C and D, the movements of boxes 380 to 383 and
  // the three payment pages.
  EXPECT_EQ(hojas.size(), 20u);
  const std::vector<QImage> papel = prueba::HojasEnPapel(*documento, carpeta / "papel");
  EXPECT_EQ(papel.size(), hojas.size());
  for (const QImage& hoja : papel) EXPECT_LT(hoja.width(), hoja.height());
  // The "Otros" lists' titles run past the sheet's width: those two sheets print smaller.
  EXPECT_EQ(prueba::PapelComoPantalla(*documento, papel), (std::vector<std::int16_t>{9, 10}));
}

TEST(ReportePapel, RegisterListsOnPaperAsOnScreenTheVehiclesLandscape) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  testutils::FamilyFixture fx{testutils::Estado::Actualizada};
  auto db = fx.Open();
  printing::ContextoDeclaracion contexto;
  contexto.clave = esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");
  testutils::InsertaFilas(*db, "F909ALQUILER", contexto.clave, 1, 2, {{"TIPO_DOC", 6}, {"MTO_ALQUILER", "1500"}});
  testutils::InsertaFilas(*db, "F909VEHIC", contexto.clave, 1, 25, {{"COD_CATEG", "A2"}, {"POR_DEPREC", "20"}});
  printing::ListasConFilas hay;
  hay.alquileres = hay.vehiculos = true;
  printing::Documento documento;
  printing::Escritor escritor([&](std::string_view l) { printing::LeeLinea(l, documento); });
  printing::EscribeListasAnexos(escritor, *db, contexto, hay, -1);  // from page index 0
  QTemporaryDir dir;
  // The rentals' sheet, then the vehicles' two, landscape.
  const std::vector<QImage> papel = prueba::HojasEnPapel(documento, std::filesystem::path(dir.path().toStdString()));
  ASSERT_EQ(papel.size(), 3u);
  for (std::size_t i = 0; i < papel.size(); ++i) EXPECT_EQ(papel[i].width() > papel[i].height(), i >= 1) << i;
  EXPECT_TRUE(prueba::PapelComoPantalla(documento, papel).empty());
}

}  // namespace
