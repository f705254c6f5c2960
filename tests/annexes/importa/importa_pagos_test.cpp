// The payment imports from compressed files: the expected name, and each archive a user can
// be handed (good, broken, hostile) with its outcome, its message, the rows it leaves and
// nothing written anywhere.
#include "importa_pagos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "anexos_prueba.h"
#include "zip_fixture.h"

namespace anexos {
namespace {

namespace fs = std::filesystem;
using Fin = ImportaPagos::Fin;
using prueba::FilaActa;
using prueba::kNulo;
using prueba::kRuc;
using testutils::ZipMember;

constexpr const char* kDanado = "El Archivo esta dañado";
constexpr const char* kExtraccion = "¡Ha ocurrido un error al descomprimir. Reintente la operación!.";
constexpr const char* kSinArchivo = "No se ha encontrado el archivo de información";
constexpr const char* kTerminado = "La importación ha terminado satisfactoriamente";
constexpr const char* kPagos = "Importar Pagos a Cuenta";

class ImportaPagosTest : public prueba::BaseAnexos {
 protected:

  static ImportaPagos Motor(const DescriptorImportacion& d) { return {d, Db(), *goUtil}; }
  static std::string Archivo(const DescriptorImportacion& d) { return Motor(d).KeyNombreArchivo(kRuc, "0917"); }
  static std::string Datos(const DescriptorImportacion& d) { return NombreDatos(Archivo(d)); }
  void Zip(const std::vector<ZipMember>& miembros, const DescriptorImportacion& d = ImportacionPagosACuenta()) {
    testutils::WriteZip(carpeta_ / Archivo(d), miembros);
  }
  void ZipDatos(const std::string& texto, const DescriptorImportacion& d = ImportacionPagosACuenta()) {
    Zip({{Datos(d), texto}}, d);
  }

  // Runs the import and checks that it wrote nothing beside the archive nor in the current folder.
  Fin Importa(const DescriptorImportacion& d = ImportacionPagosACuenta()) {
    const auto carpeta = testutils::ListTree(carpeta_);
    const auto actual = testutils::ListTree(fs::current_path());
    const Fin fin = Motor(d).Importa(carpeta_, kRuc, "2009", "0917");
    EXPECT_EQ(testutils::ListTree(carpeta_), carpeta);
    EXPECT_EQ(testutils::ListTree(fs::current_path()), actual);
    return fin;
  }

};

TEST_F(ImportaPagosTest, TheExpectedNameComesFromTheTaxpayerNumber) {
  const struct {
    const char* ruc;
    const char* pagos;
    const char* itan;
  } casos[] = {
      {"00000000000", "191799999999999_PC.ZIP", "191799999999999_ITAN.ZIP"},  // 22 and 24 characters
      {"20100070970", "591779899929029_PC.ZIP", "591779899929029_ITAN.ZIP"},  // 1 becomes 8, 9 becomes 0
      {"2010007097A", "591779899929029_PC.ZIP", ""},                           // a letter counts as 0
      {"2010007097", "", ""},
      {"201000709701", "", ""},
      {"", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruc);
    EXPECT_EQ(Motor(ImportacionPagosACuenta()).KeyNombreArchivo(c.ruc, "0917"), c.pagos);
    if (*c.itan) {
      EXPECT_EQ(Motor(ImportacionItan()).KeyNombreArchivo(c.ruc, "0917"), c.itan);
    }
  }
  EXPECT_EQ(Motor(ImportacionPagosACuenta()).KeyNombreArchivo("00000000000", "0917").size(), 22u);
  EXPECT_EQ(Motor(ImportacionItan()).KeyNombreArchivo("00000000000", "0917").size(), 24u);
  EXPECT_EQ(NombreDatos("191799999999999_pc.zip"), "191799999999999_pc.001");
}

// Each kind of faulty archive, on top of rows of every code that a refused import keeps.
TEST_F(ImportaPagosTest, EachArchiveEndsWithItsMessageAndRowsOnlyChangeWhenItSucceeds) {
  const std::string datos = Datos(ImportacionPagosACuenta());
  const fs::path fuga = fs::temp_directory_path() / datos;
  const struct Caso {
    const char* nombre;
    std::function<void()> prepara;
    Fin fin;
    const char* mensaje;
    const char* titulo;
    int estilo;
    std::vector<FilaActa> filas;  // of code "4" afterwards; empty: as before
  } casos[] = {
      {"a good file",
       [&] { ZipDatos("200901|100|5|7|8|9|50|\r\n200902|1,000|||||0|\r\n"); },
       Fin::Importado, kTerminado, kPagos, ui::vbInformation,
       // per_pag, saluti, compen, otrcre, pago_r, pago_iean, pago_iean_r, factor
       {{"200901", "100", "5", "9", "50", "7", "8", kNulo}, {"200902", "1,000", kNulo, kNulo, "0", kNulo, kNulo, kNulo}}},
      {"six separators", [&] { ZipDatos("200901|100|||||\r\n200902|1|||||0|\r\n"); }, Fin::Danado,
       kDanado, "", ui::vbCritical, {}},
      {"eight separators", [&] { ZipDatos("200901|1|||||0|\r\n200902|1|||||0||\r\n"); },
       Fin::Danado, kDanado, "", ui::vbCritical, {}},
      {"a blank line ends the data",
       [&] { ZipDatos("200901|1|||||0|\r\n   \r\n200902|no es una linea\r\n"); }, Fin::Importado,
       kTerminado, kPagos, ui::vbInformation, {{"200901", "1", kNulo, kNulo, "0", kNulo, kNulo, kNulo}}},
      {"a repeated period", [&] { ZipDatos("200901|1|||||0|\r\n200901|2|||||0|\r\n"); },
       Fin::Importado, kTerminado, kPagos, ui::vbInformation, {{"200901", "1", kNulo, kNulo, "0", kNulo, kNulo, kNulo}}},
      {"empty fields", [&] { ZipDatos("|5|||||0|\r\n200903|  ||||| |\r\n"); }, Fin::Importado,
       kTerminado, kPagos, ui::vbInformation, {{"200903", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo}}},
      {"../x", [&] { Zip({{"../" + datos, "200901|1|||||0|\r\n"}}); }, Fin::Danado, kDanado, "",
       ui::vbCritical, {}},
      {"/tmp/x", [&] { Zip({{fuga.string(), "200901|1|||||0|\r\n"}}); }, Fin::Danado, kDanado, "",
       ui::vbCritical, {}},
      {"a link", [&] { Zip({ZipMember(datos, "/etc/passwd").Mode(S_IFLNK | 0777)}); },
       Fin::Danado, kDanado, "", ui::vbCritical, {}},
      {"a 2 GiB claim",
       [&] {
         Zip({ZipMember(datos, "200901|1|||||0|\r\n").Stored()});
         testutils::ClaimSize(carpeta_ / Archivo(ImportacionPagosACuenta()), 0x80000000u);
       },
       Fin::Danado, kDanado, "", ui::vbCritical, {}},
      {"encryption", [&] { Zip({ZipMember(datos, "200901|1|||||0|\r\n").Password("clave")}); },
       Fin::ErrorExtraccion, kExtraccion, kPagos, ui::vbCritical, {}},
      {"no data file", [&] { Zip({{"LEEME.TXT", "200901|1|||||0|\r\n"}}); }, Fin::SinArchivo,
       kSinArchivo, kPagos, ui::vbExclamation, {}},
      {"not a ZIP",
       [&] {
         std::ofstream(carpeta_ / Archivo(ImportacionPagosACuenta()), std::ios::binary) << "200901|1|||||0|\r\n";
       },
       Fin::ErrorExtraccion, kExtraccion, kPagos, ui::vbCritical, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (std::string(c.nombre) == "encryption" && !testutils::CanEncrypt()) continue;
    Db().Execute("DELETE FROM TMPACTA");
    OtrasFilas();
    const auto antes = TodasLasFilas();
    fs::remove_all(carpeta_);
    fs::create_directory(carpeta_);
    c.prepara();
    host_.ExpectExact(c.mensaje, c.titulo, c.estilo);
    EXPECT_EQ(Importa(), c.fin);
    EXPECT_EQ(Filas("4"), c.filas.empty() ? antes.at("4") : c.filas);
    for (const char* otro : {"7", "8", "9"}) EXPECT_EQ(Filas(otro), antes.at(otro)) << otro;
    EXPECT_FALSE(fs::exists(fuga));
  }
}

TEST_F(ImportaPagosTest, LinesThatWouldNotFitTheirColumnsRejectTheWholeFile) {
  Acta("4", "200905", "40");
  const auto antes = Filas("4");
  for (const char* linea : {"2009011|1|||||0|",                     // period of 7
                                   "200901|1234567890123456|||||0|",                     // amount of 16
                                   "200901|1|||||0",                                     // no closing "|"
                                   "200901|1|||||0|x"}) {
    SCOPED_TRACE(linea);
    ZipDatos(std::string("200902|2|||||0|\r\n") + linea + "\r\n");
    host_.ExpectExact(kDanado, "", ui::vbCritical);
    EXPECT_EQ(Importa(), Fin::Danado);
    EXPECT_EQ(Filas("4"), antes);
  }
}

TEST_F(ImportaPagosTest, BlanksAroundALineAndItsFieldsAreTrimmedAndLettersUpperCased) {
  ZipDatos("  200913 | 1,234 | abc |||| 0 |   \r\n201004|123456789012345||||||\r\n");
  host_.Expect(kTerminado);
  EXPECT_EQ(Importa(), Fin::Importado);
  EXPECT_EQ(Filas("4"), (std::vector<FilaActa>{{"200913", "1,234", "ABC", kNulo, "0", kNulo, kNulo, kNulo},
                                               {"201004", "123456789012345", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo}}))
      << "fields are not tested: a month 13 and grouped amounts are stored as they come";
}

// A data file without a line before its first blank one would leave the box without rows.
TEST_F(ImportaPagosTest, AFileWithNoDataLineIsRefusedNamingTheArchiveAndChangesNothing) {
  const struct {
    const char* nombre;
    std::string texto;
  } casos[] = {
      {"empty", ""},
      {"a byte-order mark alone", "\xEF\xBB\xBF"},
      {"blank lines", "\r\n  \r\n"},
      {"starting blank", "\r\n200901|1|||||0|\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Db().Execute("DELETE FROM TMPACTA");
    OtrasFilas();
    const auto antes = TodasLasFilas();
    ASSERT_FALSE(antes.at("4").empty());
    ZipDatos(c.texto);
    host_.ExpectExact("El archivo " + (carpeta_ / Archivo(ImportacionPagosACuenta())).string() + " no contiene registros.",
                      kPagos, ui::vbExclamation);
    EXPECT_EQ(Importa(), Fin::SinRegistros);
    EXPECT_EQ(TodasLasFilas(), antes);
  }
}

TEST_F(ImportaPagosTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  ZipDatos("\xEF\xBB\xBF" "200901|1|||||0|\r\n");
  host_.Expect(kTerminado);
  EXPECT_EQ(Importa(), Fin::Importado);
  EXPECT_EQ(Filas("4"), (std::vector<FilaActa>{{"200901", "1", kNulo, kNulo, "0", kNulo, kNulo, kNulo}}));
}

TEST_F(ImportaPagosTest, TheItanImportReplacesOnlyCode9AndTakesTwoFields) {
  OtrasFilas();
  Acta("9", "200904", "1");
  const auto antes = TodasLasFilas();
  ZipDatos("200903|30|\r\n201004|40|\r\n", ImportacionItan());
  host_.ExpectExact(kTerminado, "Importar Pagos del ITAN", ui::vbInformation);
  EXPECT_EQ(Importa(ImportacionItan()), Fin::Importado);
  EXPECT_EQ(Filas("9"), (std::vector<FilaActa>{{"200903", "30", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo},
                                               {"201004", "40", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo}}));
  for (const char* otro : {"4", "7", "8"}) EXPECT_EQ(Filas(otro), antes.at(otro)) << otro;
  EXPECT_TRUE(OtraDeclaracionIntacta()) << "another declaration's rows of the same code stay";

  ZipDatos("200903|30||\r\n", ImportacionItan());
  host_.ExpectExact(kDanado, "", ui::vbCritical);
  EXPECT_EQ(Importa(ImportacionItan()), Fin::Danado) << "three fields hold three separators";
}

TEST_F(ImportaPagosTest, ImportingTheSameFileTwiceLeavesTheSameRows) {
  ZipDatos("200901|1|||||0|\r\n200902|2|||||0|\r\n");
  host_.Expect(kTerminado).Expect(kTerminado);
  EXPECT_EQ(Importa(), Fin::Importado);
  const auto una = Filas("4");
  EXPECT_EQ(Importa(), Fin::Importado);
  EXPECT_EQ(Filas("4"), una);
}

// The rows replaced are told once the import's transaction is committed; a failed import
// tells nothing.
TEST_F(ImportaPagosTest, ReplacedRowsAreToldOnceCommittedAndAFailedImportTellsNothing) {
  esquema::Avisos avisos;
  const ImportaPagos motor(ImportacionPagosACuenta(), Db(), *goUtil, &avisos);
  {
    prueba::Avisados avisados(avisos);
    motor.TraDatos({"200901|1|||||0|", "200902|2|||||0|"}, kRuc, "2009", "0917");
    EXPECT_EQ(avisados.tablas, std::vector<std::string>{"TMPACTA"});
    EXPECT_EQ(avisados.envios, 1);
  }
  EXPECT_EQ(Filas("4").size(), 2u);
  FallaMarzo();
  prueba::Avisados avisados(avisos);
  EXPECT_THROW(motor.TraDatos({"200901|1|||||0|", "200903|3|||||0|"}, kRuc, "2009", "0917"), jet::Error);
  EXPECT_TRUE(avisados.tablas.empty());
  EXPECT_EQ(Filas("4").size(), 2u);
}

TEST_F(ImportaPagosTest, TheArchiveAndItsDataFileAreFoundWithoutRegardToCase) {
  const std::string archivo = Archivo(ImportacionPagosACuenta());
  const std::string minusculas = "591779899929029_pc.zip";
  ASSERT_EQ(archivo, "591779899929029_PC.ZIP");
  testutils::WriteZip(carpeta_ / minusculas, {{"591779899929029_Pc.001", "200901|1|||||0|\r\n"}});
  EXPECT_EQ(ImportaPagos::BuscaArchivo(carpeta_, archivo).nombre, minusculas);
  host_.Expect(kTerminado);
  EXPECT_EQ(Importa(), Fin::Importado);
  EXPECT_EQ(Filas("4").size(), 1u);
}

TEST_F(ImportaPagosTest, AFailureWhileStoringLeavesTheRowsAsTheyWere) {
  Acta("4", "200905", "40");
  Acta("4", "200906", "60");
  const auto antes = Filas("4");
  FallaMarzo();
  ZipDatos("200901|1|||||0|\r\n200902|2|||||0|\r\n200903|3|||||0|\r\n");
  host_.Expect("Error Número : ");
  EXPECT_EQ(Importa(), Fin::ErrorBaseDatos);
  EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
  EXPECT_EQ(Filas("4"), antes);
}

TEST_F(ImportaPagosTest, AFolderThatCannotBeReadIsATechnicalErrorWithItsReason) {
  Acta("4", "200905", "40");
  const auto antes = Filas("4");
  const std::string archivo = (carpeta_ / "no-es-carpeta").string();
  std::ofstream(archivo) << "x";
  const struct {
    fs::path carpeta;
    const char* mensaje;
  } casos[] = {
      {carpeta_ / "no-existe", "Error tecnico:  2\nNo existe la carpeta o el archivo\nIntente nuevamente por favor."},
      {archivo, "Error tecnico:  20\nLa ruta no es una carpeta\nIntente nuevamente por favor."},
  };
  for (const auto& c : casos) {
    host_.ExpectExact(c.mensaje, kPagos, ui::vbCritical);
    EXPECT_EQ(Motor(ImportacionPagosACuenta()).Importa(c.carpeta, kRuc, "2009", "0917"), Fin::ErrorLectura);
  }
  EXPECT_EQ(Filas("4"), antes);
}

TEST_F(ImportaPagosTest, AFolderWithoutTheFileOrATaxpayerNumberWithoutANameFindsNothing) {
  testutils::WriteZip(carpeta_ / "OTRO_PC.ZIP", {{"OTRO_PC.001", "200901|1|||||0|\r\n"}});
  host_.ExpectExact(kSinArchivo, kPagos, ui::vbExclamation).ExpectExact(kSinArchivo, kPagos, ui::vbExclamation);
  EXPECT_EQ(Importa(), Fin::SinArchivo);
  EXPECT_EQ(Motor(ImportacionPagosACuenta()).Importa(carpeta_, "2010007097", "2009", "0917"), Fin::SinArchivo);
}

TEST_F(ImportaPagosTest, GbImportadoStaysTrueOnceAnImportReplacedTheRows) {
  EXPECT_TRUE(ImportaPagos::Importado(Fin::Importado, false));
  for (const Fin f : {Fin::Danado, Fin::ErrorExtraccion, Fin::SinArchivo, Fin::ErrorBaseDatos, Fin::SinPermiso}) {
    EXPECT_TRUE(ImportaPagos::Importado(f, true)) << "the rows an earlier import stored are still there";
    EXPECT_FALSE(ImportaPagos::Importado(f, false));
  }
}

}  // namespace
}  // namespace anexos
