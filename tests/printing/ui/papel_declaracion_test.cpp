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
#include "lector.h"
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

class papelDeclaracion : public ::testing::Test {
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

TEST_F(papelDeclaracion, EachSheetLooksAsItsScreenPage) {
  for (const char* plan : {"1", "2"}) {
    SCOPED_TRACE(std::string("chart ") + plan);
    const printing::Documento d = Paginas(Llena(plan));
    const std::vector<QImage> papel = Papel(d);
    EXPECT_EQ(papel.size(), std::string(plan) == "1" ? 5u : 4u);
    prueba::PapelComoPantalla(d, papel);
  }
}

TEST_F(papelDeclaracion, ADifferentFigureOnScreenIsSeen) {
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

}  // namespace
