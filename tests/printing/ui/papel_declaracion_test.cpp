// The declaration's first pages on paper and on screen: each printed sheet's raster against the
// screen page of the same index, for both charts of accounts.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <string>

#include "contexto_declaracion.h"
#include "escritor.h"
#include "family_fixture.h"
#include "filas_declaracion.h"
#include "lector.h"
#include "paginas_adic_deduc.h"
#include "paginas_asistente.h"
#include "paginas_declaracion.h"
#include "painter_sink.h"
#include "renderizador.h"
#include "papel.h"

namespace {

// A declaration with a value in every box the pages print: amounts of every length and sign,
// the identification answers, for the first chart two donations (five pages), for the second
// a sent copy paid by cheque (four pages).
printing::ContextoDeclaracion Llena(const std::string& plan) {
  printing::ContextoDeclaracion c;
  const bool enviada = plan != "1";
  c.clave = enviada ? esquema::ClaveDeclaracion::Enviada("20100066603", "2009", "0917", "1")
                    : esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");
  c.razonSocial = "ACME S.A.";
  for (int n = 100; n < 500; ++n) c.casillas[static_cast<std::size_t>(n)] = std::to_string((n * 7919L % 2000003) - 1000001);
  c.casillas[870] = plan;
  c.casillas[28] = "4411";
  c.casillas[816] = "2";
  c.casillas[802] = "1";
  if (enviada) {
    c.numControl = "4567";
    c.numOrden = "77";
    c.codigoBanco = "09";
    c.numCheque = "123456";
    c.nombreBanco = "BANCO";
  } else {
    c.casillas[819] = "1";
    c.donaciones = {{"20500000001", "BENEFICIARIO 1", "01/03/2009", "1000"},
                    {"20500000002", "BENEFICIARIO 2", "02/03/2009", "2000"}};
  }
  return c;
}

printing::Documento Paginas(const printing::ContextoDeclaracion& c) {
  printing::Documento d;
  printing::Escritor escritor([&](std::string_view linea) { printing::LeeLinea(linea, d); });
  printing::EscribeHojasDeclaracion(escritor, c);
  return d;
}

class PapelDeclaracion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils is not installed";
  }
  std::vector<QImage> Papel(const printing::Documento& d) {
    return prueba::HojasEnPapel(d, std::filesystem::path(dir_.path().toStdString()) / std::to_string(++llamadas_));
  }
  QTemporaryDir dir_;
  int llamadas_ = 0;
};

TEST_F(PapelDeclaracion, EachSheetLooksAsItsScreenPage) {
  for (const char* plan : {"1", "2"}) {
    SCOPED_TRACE(std::string("chart ") + plan);
    const printing::Documento d = Paginas(Llena(plan));
    const std::vector<QImage> papel = Papel(d);
    EXPECT_EQ(papel.size(), std::string(plan) == "1" ? 5u : 4u);
    EXPECT_TRUE(prueba::PapelComoPantalla(d, papel).empty());
  }
}

TEST_F(PapelDeclaracion, ADifferentFigureOnScreenIsSeen) {
  printing::ContextoDeclaracion c = Llena("1");
  const std::vector<QImage> papel = Papel(Paginas(c));
  ASSERT_FALSE(papel.empty());
  // One amount of page index 0 changed in a single digit.
  std::string& importe = c.casillas[300];
  importe.back() = importe.back() == '1' ? '7' : '1';
  const printing::Documento otro = Paginas(c);
  const QImage imagen = printing::Imagen(printing::PaginasEnPantalla(otro, std::nullopt).front(), 150);
  EXPECT_GT(prueba::Diferencias(imagen, papel.front()), 0);
}

// The assistants' pages of a declaration with amounts in every grid: pages A to D, then one
// page for each box the assistants print.
TEST_F(PapelDeclaracion, AssistantPagesLookAsTheirScreenPages) {
  testutils::FamilyFixture fx(testutils::Estado::Actualizada);
  const auto db = fx.Open();
  const auto clave = esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");
  for (int n : {520, 538, 546, 552, 600, 554, 881, 894, 108, 430, 438, 203})
    testutils::InsertaFilas(*db, "DET", clave, n, 1, {{"CASILLA", std::to_string(n)}, {"I_VALOR", std::to_string(n * 37 - 9000)}});
  for (const char* casilla : {"317", "417"})
    for (int clase = 1; clase <= 9; ++clase)
      testutils::InsertaFilas(*db, "F909MOV_IME", clave, clase * 1000 + 7, 1,
                              {{"CASILLA", casilla}, {"CLASEACT", std::to_string(clase)}, {"SEMANA", clase}, {"RETOTROS", "-15"}});
  for (int clase = 1; clase <= 9; ++clase)
    testutils::InsertaFilas(*db, "F909MOVDA_IME", clave, clase * 1000 + 3, 1,
                            {{"CASILLA", "328"}, {"CLASEACT", std::to_string(clase)}, {"SEMANA", clase}});
  for (const char* tipo : {"4", "7", "8", "9"})
    for (const char* mes : {"200903", "200904", "200912", "201001", "201004"})
      testutils::InsertaFilas(*db, "ACTA", clave, 12345, 1, {{"PER_PAG", mes}, {"TIPO_ASIST", tipo}, {"FACTOR", 1.5}});
  const printing::ContextoDeclaracion c = printing::CargaContexto(*db, clave);
  printing::Documento d;
  printing::Escritor escritor([&](std::string_view linea) { printing::LeeLinea(linea, d); });
  std::int16_t hoja = printing::pAsistenteAdicDeduc(escritor, *db, c, 0);
  for (const char* casilla : {"317", "328", "417", "126", "128", "131"})
    hoja = printing::pAsistente(escritor, *db, c, casilla, false, hoja);
  EXPECT_EQ(hoja, 9);
  const std::vector<QImage> papel = Papel(d);
  EXPECT_EQ(papel.size(), 10u);
  EXPECT_TRUE(prueba::PapelComoPantalla(d, papel).empty());
}

}  // namespace
