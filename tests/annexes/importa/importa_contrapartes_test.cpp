// The counterparties' import of a financial-statement box, headless: every check of a line with
// its report lines, the rows it writes and updates, the layout refusals and the stops that leave
// the table as it was, the report's pages, and the report file byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cutilitario.h"
#include "importa_prueba.h"
#include "vb.h"

namespace anexos {
namespace {

using prueba::kRuc;
constexpr const char* kEmpresa = "20130000011";  // a valid company RUC

class ImportaContrapartes : public prueba::BaseImportacion {
 protected:
  const DescriptorImportacionTexto& d = ImportacionContrapartes();

  // The document columns of a report line after its margin: five blanks, the type in 12
  // characters, the number in 20.
  static std::string Columnas(const std::string& tipo, const std::string& numero) {
    return "     " + goUtil->JustificaIzq(tipo, 12) + goUtil->JustificaIzq(numero, 20);
  }

  // The box's rows: type, number, kind, the name columns, the balance.
  static std::vector<std::string> Filas(const std::string& casilla = "404") {
    std::vector<std::string> filas;
    jet::Recordset rs = Db().OpenSnapshot(
        "SELECT tipo_doc || ' ' || nro_doc || ' ' || IFNULL(tipo_des, '-') || ' [' || IFNULL(des_apellido_p, '-') || "
        "'/' || IFNULL(des_apellido_m, '-') || '/' || IFNULL(des_nombres, '-') || '/' || IFNULL(des_razon, '-') || "
        "'] ' || IFNULL(des_nom_razon, '-') || ' ' || saldo || ' ' || semana || ' ' || cnumero AS x "
        "FROM TMPF909CASEF WHERE casilla = ? ORDER BY tipo_doc, nro_doc",
        {casilla});
    for (; !rs.Eof(); rs.MoveNext()) filas.push_back(rs["x"].toText());
    return filas;
  }
};

TEST_F(ImportaContrapartes, EachCheckWritesItsReportLinesAndRejectsTheLine) {
  CompruebaCasos(d, {
      {"6|20130000011|0||||ACME|20000|", {}},
      {"||||||||", {"El tipo de documento está en blanco",
                    "Debe registar el Saldo. Numérico de hasta 12 posiciones sin Decimales ni comas"}},
      {"|20130000011|0||||ACME|20000|", {"El tipo de documento está en blanco"}},
      {"5|123|||||X|20000|", {"El tipo de documento no es válido.",
                              "Si el tipo de documento es diferente de RUC debe registrar por lo menos Apellido "
                              "Paterno y Nombres."}},
      {"3|123||A||B||20000|", {"El tipo de documento no es válido."}},
      // A type that is no number is no type 0.
      {"AB|X1|1|PEREZ||ANA||20000|", {"El tipo de documento no es válido."}},
      {"0x10|X1|1|PEREZ||ANA||20000|", {"El tipo de documento no es válido."}},
      {"nan|X1|1|PEREZ||ANA||20000|", {"El tipo de documento no es válido."}},
      {"6||0||||ACME|20000|", {"El número de documento está en blanco", "El número de documento es inválido"}},
      {"6|2013000001|0||||ACME|20000|", {"El número de documento es inválido"}},
      {"6|20130000012|0||||ACME|20000|", {"El número de RUC es inválido"}},
      {"6|20130000011|||||ACME|20000|",
       {"Debe registar 1 o 0 según vaya a consignar : 1=Nombres  0=Razón Social"}},
      {"6|20130000011|2|A||B||20000|", {"Debe registar 1 o 0 según vaya a consignar : 1=Nombres  0=Razón Social"}},
      {"6|20130000011|0|||||20000|", {"Si indicó 0 debe registrar Razón Social."}},
      {"6|20130000011|1|PEREZ||||20000|", {"Si indicó 1 debe registrar por lo menos Apellido Paterno y Nombres."}},
      {"0|X1|1|PEREZ|GOMEZ|ABCDEFGHIJKLMNOPQRSTU||20000|",
       {"Apellidos y Nombres no pueden exceder de 20 caracteres"}},
      {"1|12345678||PEREZ||||20000|", {"Si el tipo de documento es diferente de RUC debe registrar por lo menos "
                                      "Apellido Paterno y Nombres."}},
      {"1|12345678||ABCDEFGHIJKLMNOPQRSTU||ANA||20000|", {"Apellidos y Nombres no pueden exceder de 20 caracteres"}},
      {"6|20130000011|0||||ACME|12.5|",
       {"El Saldo debe ser Numérico de hasta 12 posiciones sin Decimales ni comas", "El Saldo debe ser Mayor a 3 UIT"}},
      {"6|20130000011|0||||ACME|1234567890123|",
       {"El Saldo debe ser Numérico de hasta 12 posiciones sin Decimales ni comas"}},
      // Three tax units of 3,550 are not enough; one unit more is.
      {"6|20130000011|0||||ACME|10650|", {"El Saldo debe ser Mayor a 3 UIT"}},
      {"6|20130000011|0||||ACME|10651|", {}},
      {"99||||||||", {"Debe registar el Saldo. Numérico de hasta 12 posiciones sin Decimales ni comas"}},
      {"99|||||||0|", {"El Saldo no puede ser 0"}},
      {"99|||||||5|", {}},
      // A number longer than its type allows.
      {"0|ABCDEFGHIJKLMNOP|0||||X|20000|", {"El número de documento es inválido"}},
  }, 37);
}

TEST_F(ImportaContrapartes, RowsByTypeAndAnUpdateOfTheSameDocument) {
  Db().Execute(
      "INSERT INTO TMPF909CASEF (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, tipo_doc, nro_doc, "
      "tipo_des, des_razon, des_nom_razon, des_apellido_p, saldo, cnumero) "
      "VALUES (6, ?, '2009', '0917', 0, '404', 6, ?, '0', 'VIEJA', 'VIEJA', 'QUEDA', '1', 'abcdef')",
      {kRuc, kEmpresa});
  const auto r = Corre(d, {"  6 | 20130000011 | 0 | | | | Cruz del Sur S.A. | 20000 |  ",
                           "099|||||||7|",
                           "99|||||||8|extra|campos|",
                           "1|12345678||pérez|gómez|ñusta||15000|",
                           "0|X1|1|Ramos||Luz|Razón|16000|"});
  ASSERT_EQ(r.fin, ImportaTexto::Fin::Completa);
  EXPECT_EQ(r.cuenta.adicionados, 3);
  EXPECT_EQ(r.cuenta.modificados, 2);  // the RUC row and the second consolidation
  EXPECT_EQ(r.cuenta.rechazados, 0);
  EXPECT_TRUE(r.MuestraReporte());
  EXPECT_EQ(Lineas(), (std::vector<std::string>{Columnas("6", kEmpresa) + std::string(kAvisoActualiza),
                                                Columnas("99", "") + std::string(kAvisoActualiza)}));
  EXPECT_EQ(Filas(), (std::vector<std::string>{
                         "0 X1 1 [RAMOS//LUZ/-] RAMOS , LUZ 16000 0 000000",
                         "1 12345678 1 [PÉREZ/GÓMEZ/ÑUSTA/-] PÉREZ GÓMEZ, ÑUSTA 15000 0 000000",
                         // Updated: what the rule of its kind sets; the father's surname kept.
                         "6 20130000011 0 [QUEDA/-/-/CRUZ DEL SUR S.A.] CRUZ DEL SUR S.A. 20000 0 000000",
                         "99 000000000000 0 [-/-/-/CONSOLIDADO SALDOS MENORES A 3 UIT] CONSOLIDADO SALDOS MENORES A "
                         "3 UIT 8 0 000000"}));
  EXPECT_EQ(Spool("RPJ041"), 1);
  EXPECT_EQ(rutaReporte_.parent_path(), std::filesystem::path(gsRutaRpt));
}

TEST_F(ImportaContrapartes, LayoutRefusalsAndAnEmptyFileNameFileAndLineAndTouchNothing) {
  Corre(d, {"99|||||||5|"});
  const std::vector<std::string> antes = Filas();
  const std::string archivo = "0917" + std::string(kRuc) + "404.TXT";
  const struct {
    std::vector<std::string> lineas;
    std::string mensaje;
  } casos[] = {
      {{"6|20130000011|0||||ACME|20000|", "6|20130000011|0||||ACME|20000"},
       "Cada línea del archivo debe terminar con el separardor |\nArchivo: " + archivo + ", línea 2"},
      {{"6|20130000011|0||||ACME|20000|", ""},
       "Cada línea del archivo debe terminar con el separardor |\nArchivo: " + archivo + ", línea 2"},
      {{"6|20130000011|0||||ACME|"},
       "El archivo de Importación no tiene el número de campos correctos\nArchivo: " + archivo + ", línea 1"},
      {{}, "El archivo " + (carpeta_ / archivo).string() + " no contiene registros."},
  };
  for (const auto& caso : casos) {
    host_.ExpectExact(caso.mensaje, std::string(d.caption), ui::vbCritical);
    if (caso.lineas.empty()) {
      std::ofstream(carpeta_ / archivo, std::ios::trunc).flush();
      auto c = Contexto();
      EXPECT_EQ(Corre(d, c).fin, ImportaTexto::Fin::Rehusada);
    } else {
      EXPECT_EQ(Corre(d, caso.lineas).fin, ImportaTexto::Fin::Rehusada);
    }
  }
  EXPECT_EQ(Filas(), antes);
  EXPECT_EQ(Spool("RPJ041"), 1);
  // Blanks after the last "|" and a line of any length pass; no file: its own message.
  const std::string larga = "6|20130000011|0||||" + std::string(300, 'A') + "|20000|";
  EXPECT_EQ(Corre(d, {"99|||||||5|   ", larga}).fin, ImportaTexto::Fin::Completa);
  EXPECT_EQ(Filas()[0].substr(0, 40), "6 20130000011 0 [-/-/-/" + std::string(17, 'A'));
  std::filesystem::remove(carpeta_ / archivo);
  host_.ExpectExact("En el directorio no existen archivos a importar.", std::string(d.caption), ui::vbCritical);
  auto c = Contexto();
  EXPECT_EQ(Corre(d, c).fin, ImportaTexto::Fin::SinArchivo);
}

// A file larger than any register's is refused before it is read (a sparse file: no disk
// used), naming it and its size: no row, no report, no queue row.
TEST_F(ImportaContrapartes, AFileLargerThanTheImportReadsIsRefusedAndTouchesNothing) {
  Corre(d, {"99|||||||5|"});
  const std::vector<std::string> antes = Filas();
  auto c = Contexto();
  const std::filesystem::path ruta = carpeta_ / NombreArchivoImportacion(d, c);
  std::ofstream(ruta, std::ios::trunc).flush();
  std::filesystem::resize_file(ruta, textfile::kMaxImportBytes + 1);
  items_.clear();
  host_.ExpectExact("El archivo " + ruta.string() +
                        " tiene 67,108,865 bytes y pasa del tamaño admitido de 67,108,864 bytes.",
                    std::string(d.caption), ui::vbCritical);
  EXPECT_EQ(Corre(d, c).fin, ImportaTexto::Fin::Rehusada);
  EXPECT_EQ(Filas(), antes);
  EXPECT_EQ(Spool("RPJ041"), 1);  // the first run's only
  EXPECT_TRUE(items_.empty()) << "no report was begun";
}

TEST_F(ImportaContrapartes, AFailingWriteRollsTheWholeRunBackAndDeletesItsReport) {
  Corre(d, {"99|||||||5|"});
  const std::vector<std::string> antes = Filas();
  Db().Execute("CREATE TRIGGER falla BEFORE INSERT ON TMPF909CASEF WHEN NEW.nro_doc = '20100070970' "
               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  host_.Expect("\nArchivo: 0917" + std::string(kRuc) + "404.TXT, línea 3");
  const auto r = Corre(d, {"6|20130000011|0||||ACME|20000|", "99|||||||9|", "6|20100070970|0||||YO|20000|",
                           "6|20130000011|0||||ACME|30000|"});
  EXPECT_EQ(r.fin, ImportaTexto::Fin::Error);
  EXPECT_TRUE(host_.shown().back().text.starts_with("Error Número "));
  EXPECT_EQ(Filas(), antes);
  EXPECT_EQ(Spool("RPJ041"), 1);  // the first run's only
  EXPECT_FALSE(std::filesystem::exists(rutaReporte_));
}

// A report folder that cannot take the report: the message names the folder and the reason,
// nothing is stored and the queue keeps no row of the report.
TEST_F(ImportaContrapartes, AReportFolderThatCannotTakeTheReportIsNamed) {
  Corre(d, {"99|||||||5|"});
  const std::vector<std::string> antes = Filas();
  // A file where the folder should be fails as a read-only folder does, even for root.
  std::filesystem::remove_all(gsRutaRpt);
  std::ofstream(gsRutaRpt) << "no es carpeta";
  host_.Expect("No se puede crear el reporte 00000002.PRN en la carpeta " + gsRutaRpt + ": La ruta no es una carpeta.");
  auto c = Contexto();
  Archivo(d, {"6|20130000011|0||||ACME|20000|"}, c);
  const auto r = Corre(d, c, prueba::EscritorDelPrograma());
  EXPECT_EQ(r.fin, ImportaTexto::Fin::Error);
  EXPECT_EQ(host_.shown().back().text.find("Archivo: "), std::string::npos) << "the import file is not at fault";
  EXPECT_EQ(Filas(), antes);
  EXPECT_EQ(Spool("RPJ041"), 1);
  std::filesystem::remove(gsRutaRpt);
  std::filesystem::create_directories(gsRutaRpt);
}

// A report whose page counter would pass its limit: it stops at its last page, the import goes
// on and stores its good lines, and the end says so.
TEST_F(ImportaContrapartes, AReportAtItsPageLimitStopsAndTheGoodLinesAreStored) {
  // Each such line writes five report lines; a page holds 43 below its header.
  std::vector<std::string> lineas(30, "5||||||||");
  lineas.push_back("6|20130000011|0||||ACME|20000|");
  auto c = Contexto();
  Archivo(d, lineas, c);
  host_.ExpectExact("El reporte de errores llegó a su límite de 3 páginas: las líneas rechazadas después de ese punto "
                    "no figuran en él. Se rechazaron 30 líneas en total.",
                    std::string(d.caption), ui::vbExclamation);
  const auto r = Corre(d, c, {}, 2);
  EXPECT_EQ(r.fin, ImportaTexto::Fin::Completa);
  EXPECT_EQ(r.cuenta.rechazados, 30);
  EXPECT_EQ(r.cuenta.adicionados, 1);
  ASSERT_EQ(Filas().size(), 1u);
  int saltos = 0;
  for (const Item& i : items_) saltos += i.texto == "pNuevaHoja";
  EXPECT_EQ(saltos, 2) << "three pages";
  EXPECT_EQ(items_.back().hoja, 2);
}

TEST_F(ImportaContrapartes, AnErrorInsideTheChecksRejectsTheLineWithAReportLine) {
  DescriptorImportacionTexto falla = d;
  falla.revisa = [](const ContextoImportacion& c, const Campos& f, const cUtilitario& u) -> std::vector<std::string> {
    if (f[1] == "1") throw jet::Error(3024, "No se encuentra el archivo");
    return ImportacionContrapartes().revisa(c, f, u);
  };
  host_.ExpectExact("3024 - No se encuentra el archivo", std::string(d.caption), ui::vbCritical);
  const auto r = Corre(falla, {"6|1|0||||X|20000|", "6|20130000011|0||||ACME|20000|"});
  EXPECT_EQ(r.fin, ImportaTexto::Fin::Completa);
  EXPECT_EQ(r.cuenta.rechazados, 1);
  EXPECT_EQ(r.cuenta.adicionados, 1);
  EXPECT_EQ(Lineas(), std::vector<std::string>{Columnas("6", "1") + "3024 - No se encuentra el archivo"});
}

TEST_F(ImportaContrapartes, TheReportFileByteForByteAndItsSecondPage) {
  std::vector<std::string> lineas(44, "6|20130000012|0||||ACME|20000|");
  lineas.insert(lineas.begin(), "6|20130000011|0||||ACME|20000|");
  auto c = Contexto();
  Archivo(d, lineas, c);
  const auto r = Corre(d, c, prueba::EscritorDelPrograma());
  ASSERT_EQ(r.fin, ImportaTexto::Fin::Completa);
  EXPECT_EQ(r.cuenta.rechazados, 44);
  std::ifstream in(std::filesystem::path(gsRutaRpt) / r.reporte, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Ten blanks before a refused line's type: the margin of every report line and its own five.
  const std::string error = std::string(10, ' ') + "6" + std::string(11, ' ') + "20130000012" + std::string(9, ' ') +
                            "El número de RUC es inválido";
  const auto cabecera = [&](int hoja) {
    const auto pos = [&](int linea, const std::string& texto) {
      return "pPos|100|" + std::to_string(700 + 270 * linea) + "|     " + texto + "|False|8|" + std::to_string(hoja) +
             "|\r\n";
    };
    return "<!font!>Courier New<!/font!>\r\n<!fontsize!>8<!/fontsize!>\r\n<!bold!>\r\n" +
           pos(1, "19/12/2026" + std::string(90, ' ') + "Pag . " + std::to_string(hoja + 1)) + pos(2, "10:11:12") +
           pos(3, std::string(10, ' ') +
                      "ERRORES AL IMPORTAR DETALLE DE CASILLAS EN ESTADOS FINANCIEROS - CASILLA 404") +
           pos(4, "RUC :20100070970") + pos(5, "") +
           pos(6, "Tipo Documento   Numero Documento    Descripcion Error") +
           pos(7, std::string(14, '-') + "   " + std::string(17, '-') + "   " + std::string(77, '-')) +
           "<!/bold!>\r\n";
  };
  std::string esperado = cabecera(0);
  for (int linea = 8; linea <= 50; ++linea)
    esperado += "pPos|100|" + std::to_string(700 + 270 * linea) + "|" + error + "|False|8|0|\r\n";
  esperado += "pNuevaHoja\r\n" + cabecera(1) + "pPos|100|2860|" + error + "|False|8|1|\r\n";
  EXPECT_EQ(bytes, vb::ToCp1252(esperado));
}

}  // namespace
}  // namespace anexos
