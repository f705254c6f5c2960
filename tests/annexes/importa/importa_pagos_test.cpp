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

// The tests compare these texts whole, punctuation included. The messages that name a cause begin
// with one of the first three and add lines below it; kPagos is a window title and not a message.
constexpr const char* kDanado = "El Archivo esta dañado";
constexpr const char* kExtraccion = "¡Ha ocurrido un error al descomprimir. Reintente la operación!.";
constexpr const char* kSinArchivo = "No se ha encontrado el archivo de información";
constexpr const char* kTerminado = "La importación ha terminado satisfactoriamente";
constexpr const char* kPagos = "Importar Pagos a Cuenta";

// The helpers take a descriptor and default to the payments import, so an ITAN test has to pass
// its own descriptor to each helper it calls. The archive name and the data file name come from
// the code under test; the literal names are pinned in the first test and again in the test on
// upper and lower case.
class ImportaPagosTest : public prueba::BaseAnexos {
 protected:

  // A new engine for each call, so no import can lean on state left in an earlier one. It gets no
  // Avisos; the test of the notices builds its own engine for that.
  static ImportaPagos Motor(const DescriptorImportacion& d) { return {d, Db(), *goUtil}; }
  static std::string Archivo(const DescriptorImportacion& d) { return Motor(d).KeyNombreArchivo(kRuc, "0917"); }
  // The archive's name with its extension replaced: for 591779899929029_PC.ZIP it is
  // 591779899929029_PC.001.
  static std::string Datos(const DescriptorImportacion& d) { return NombreDatos(Archivo(d)); }
  // Takes the members as given, so a test can use a wrong name, a link mode or a password, while
  // the archive itself keeps the name the import looks for.
  void Zip(const std::vector<ZipMember>& miembros, const DescriptorImportacion& d = ImportacionPagosACuenta()) {
    testutils::WriteZip(carpeta_ / Archivo(d), miembros);
  }
  void ZipDatos(const std::string& texto, const DescriptorImportacion& d = ImportacionPagosACuenta()) {
    Zip({{Datos(d), texto}}, d);
  }

  // The messages that name the archive and the cause after the window's own words.
  std::string Ruta(const DescriptorImportacion& d = ImportacionPagosACuenta()) const {
    return (carpeta_ / Archivo(d)).string();
  }
  // Three lines: the window's words, the full path of the archive, and the cause.
  std::string Danado(const std::string& causa, const DescriptorImportacion& d = ImportacionPagosACuenta()) const {
    return std::string(kDanado) + "\nArchivo: " + Ruta(d) + "\n" + causa;
  }
  // For faults found inside the data file: the cause starts with the data file's name, so the
  // message names both the archive and the file within it.
  std::string EnDatos(const std::string& falla, const DescriptorImportacion& d = ImportacionPagosACuenta()) const {
    return Danado(Datos(d) + ": " + falla, d);
  }
  std::string Extraccion(const std::string& causa) const {
    return std::string(kExtraccion) + "\nArchivo: " + Ruta() + "\n" + causa;
  }

  // Runs the import and checks that it wrote nothing beside the archive nor in the current folder.
  Fin Importa(const DescriptorImportacion& d = ImportacionPagosACuenta()) {
    // Both listings are taken after the test has put its archive in place, so the archive is part
    // of what must stay as it was. The current folder is listed too because a member extracted
    // under a relative name would land there.
    const auto carpeta = testutils::ListTree(carpeta_);
    const auto actual = testutils::ListTree(fs::current_path());
    const Fin fin = Motor(d).Importa(carpeta_, kRuc, "2009", "0917");
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // Fin cannot do.
    EXPECT_EQ(testutils::ListTree(carpeta_), carpeta);
    EXPECT_EQ(testutils::ListTree(fs::current_path()), actual);
    return fin;
  }

};

// In these names the last eleven digits are 9 minus each digit of the number: 20100070970 gives
// 79899929029. The part before them depends on the number too, 1917 in one case and 5917 in the
// other. A number that has not exactly eleven characters gives an empty name.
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
    // An empty itan means that the ITAN name is not checked for that row, not that an empty name
    // is expected.
    if (*c.itan) {
      EXPECT_EQ(Motor(ImportacionItan()).KeyNombreArchivo(c.ruc, "0917"), c.itan);
    }
  }
  // Fifteen digits plus "_PC.ZIP" make 22 characters, and plus "_ITAN.ZIP" make 24.
  EXPECT_EQ(Motor(ImportacionPagosACuenta()).KeyNombreArchivo("00000000000", "0917").size(), 22u);
  EXPECT_EQ(Motor(ImportacionItan()).KeyNombreArchivo("00000000000", "0917").size(), 24u);
  // Just the extension changes; the lower case of the rest is kept.
  EXPECT_EQ(NombreDatos("191799999999999_pc.zip"), "191799999999999_pc.001");
}

// Each kind of faulty archive, on top of rows of every code that a refused import keeps.
TEST_F(ImportaPagosTest, EachArchiveEndsWithItsMessageAndRowsOnlyChangeWhenItSucceeds) {
  const std::string datos = Datos(ImportacionPagosACuenta());
  // An absolute member name that points outside the import's folder. Importa does not list that
  // place, so the loop checks at the end of each case that no such file appeared.
  const fs::path fuga = fs::temp_directory_path() / datos;
  // One message serves four cases below: the relative path, the absolute path, the link and the
  // data file that figures twice.
  const std::string enUnaCarpeta =
      "El archivo de datos " + datos +
      " está guardado con una carpeta o una unidad en su nombre, es un enlace o una carpeta, o figura más de una vez.";
  // The rows expected are in column order, which is not the order of the fields: fields 4 and 5 go
  // to pago_iean and pago_iean_r, field 6 to otrcre and field 7 to pago_r. So
  // 200901|100|5|7|8|9|50| is stored as 200901, 100, 5, 9, 50, 7, 8 and a null factor. The cases
  // also fix that a repeated period keeps its first line, that a line without a period is skipped,
  // and that nothing after a blank line is read or checked.
  const struct Caso {
    const char* nombre;
    std::function<void()> prepara;
    Fin fin;
    std::string mensaje;
    const char* titulo;
    int estilo;
    // Since an empty list stands for "unchanged", a case here cannot express an import that leaves
    // code "4" without rows.
    std::vector<FilaActa> filas;  // of code "4" afterwards; empty: as before
  } casos[] = {
      {"a good file",
       [&] { ZipDatos("200901|100|5|7|8|9|50|\r\n200902|1,000|||||0|\r\n"); },
       Fin::Importado, kTerminado, kPagos, ui::vbInformation,
       // per_pag, saluti, compen, otrcre, pago_r, pago_iean, pago_iean_r, factor
       {{"200901", "100", "5", "9", "50", "7", "8", kNulo}, {"200902", "1,000", kNulo, kNulo, "0", kNulo, kNulo, kNulo}}},
      {"six separators", [&] { ZipDatos("200901|100|||||\r\n200902|1|||||0|\r\n"); }, Fin::Danado,
       EnDatos("La línea 1 tiene 6 separadores | y debe tener 7."), "", ui::vbCritical, {}},
      {"eight separators", [&] { ZipDatos("200901|1|||||0|\r\n200902|1|||||0||\r\n"); },
       Fin::Danado, EnDatos("La línea 2 tiene 8 separadores | y debe tener 7."), "", ui::vbCritical, {}},
      {"a blank line ends the data",
       [&] { ZipDatos("200901|1|||||0|\r\n   \r\n200902|no es una linea\r\n"); }, Fin::Importado,
       kTerminado, kPagos, ui::vbInformation, {{"200901", "1", kNulo, kNulo, "0", kNulo, kNulo, kNulo}}},
      {"a repeated period", [&] { ZipDatos("200901|1|||||0|\r\n200901|2|||||0|\r\n"); },
       Fin::Importado, kTerminado, kPagos, ui::vbInformation, {{"200901", "1", kNulo, kNulo, "0", kNulo, kNulo, kNulo}}},
      {"empty fields", [&] { ZipDatos("|5|||||0|\r\n200903|  ||||| |\r\n"); }, Fin::Importado,
       kTerminado, kPagos, ui::vbInformation, {{"200903", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo, kNulo}}},
      {"../x", [&] { Zip({{"../" + datos, "200901|1|||||0|\r\n"}}); }, Fin::Danado, Danado(enUnaCarpeta), "",
       ui::vbCritical, {}},
      {"/tmp/x", [&] { Zip({{fuga.string(), "200901|1|||||0|\r\n"}}); }, Fin::Danado, Danado(enUnaCarpeta), "",
       ui::vbCritical, {}},
      {"a link", [&] { Zip({ZipMember(datos, "/etc/passwd").Mode(S_IFLNK | 0777)}); },
       Fin::Danado, Danado(enUnaCarpeta), "", ui::vbCritical, {}},
      {"two data files", [&] { Zip({{datos, "200901|1|||||0|\r\n"}, {"otra/" + datos, "200902|2|||||0|\r\n"}}); },
       Fin::Danado, Danado(enUnaCarpeta), "", ui::vbCritical, {}},
      {"a 2 GiB claim",
       [&] {
         // The member really holds a few bytes; just its declared size is changed, so the refusal
         // has to come from the claim. 0x80000000 is 2,147,483,648, one more than a signed 32-bit
         // integer holds, and far above the 1,048,576 bytes admitted.
         Zip({ZipMember(datos, "200901|1|||||0|\r\n").Stored()});
         testutils::ClaimSize(carpeta_ / Archivo(ImportacionPagosACuenta()), 0x80000000u);
       },
       Fin::Danado, Danado("El archivo de datos " + datos + " pasa del tamaño admitido de 1,048,576 bytes."), "",
       ui::vbCritical, {}},
      {"encryption", [&] { Zip({ZipMember(datos, "200901|1|||||0|\r\n").Password("clave")}); },
       Fin::ErrorExtraccion, Extraccion("El archivo de datos " + datos + " está protegido con contraseña."), kPagos,
       ui::vbCritical, {}},
      {"damaged data",
       [&] {
         // Stored without compression, so there is no compressed stream that could fail to unpack:
         // the checksum is what has to reveal the changed bytes.
         Zip({ZipMember(datos, "200901|1|||||0|\r\n").Stored()});
         testutils::DamageData(carpeta_ / Archivo(ImportacionPagosACuenta()));
       },
       Fin::ErrorExtraccion,
       Extraccion("Los datos de " + datos +
                  " están dañados: no se pueden descomprimir o su suma de comprobación (CRC) no coincide."),
       kPagos, ui::vbCritical, {}},
      {"no data file", [&] { Zip({{"LEEME.TXT", "200901|1|||||0|\r\n"}}); }, Fin::SinArchivo,
       std::string(kSinArchivo) + "\nEl archivo comprimido " + Ruta() + " no contiene el archivo de datos " + datos + ".",
       kPagos, ui::vbExclamation, {}},
      {"not a ZIP",
       [&] {
         // The text would be a good data line; it is refused because the file has no ZIP
         // structure, whatever its extension says.
         std::ofstream(carpeta_ / Archivo(ImportacionPagosACuenta()), std::ios::binary) << "200901|1|||||0|\r\n";
       },
       Fin::ErrorExtraccion, Extraccion("No es un archivo comprimido ZIP o su índice está dañado."), kPagos,
       ui::vbCritical, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The skip goes by the case's name, so renaming the case makes it run even where the test
    // tools cannot encrypt.
    if (std::string(c.nombre) == "encryption" && !testutils::CanEncrypt()) continue;
    // The order matters: the table is filled again and copied before the import, because a case
    // that succeeds has replaced the rows of code "4" that the next one compares with.
    Db().Execute("DELETE FROM TMPACTA");
    OtrasFilas();
    const auto antes = TodasLasFilas();
    // The folder is emptied before prepara writes into it, so that no archive of an earlier case
    // is found in place of this one.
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

// The first line of each file is good and the second is at fault, so finding the old row alone
// proves that nothing is stored until the whole file has passed.
TEST_F(ImportaPagosTest, LinesThatWouldNotFitTheirColumnsRejectTheWholeFile) {
  Acta("4", "200905", "40");
  const auto antes = Filas("4");
  // The last two cases show that the ending is checked before the separators are counted: a line
  // without its final | has 6 of them, yet the message speaks of the ending. The line ending in x
  // has the right 7 and is refused all the same.
  const struct {
    const char* linea;
    const char* causa;
  } casos[] = {
      {"2009011|1|||||0|", "La línea 2, el campo 1 tiene 7 caracteres y admite 6."},  // period of 7
      {"200901|1234567890123456|||||0|", "La línea 2, el campo 2 tiene 16 caracteres y admite 15."},  // amount of 16
      {"200901|1|||||0", "La línea 2 no termina con el separador |."},
      {"200901|1|||||0|x", "La línea 2 no termina con el separador |."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    ZipDatos(std::string("200902|2|||||0|\r\n") + c.linea + "\r\n");
    host_.ExpectExact(EnDatos(c.causa), "", ui::vbCritical);
    EXPECT_EQ(Importa(), Fin::Danado);
    EXPECT_EQ(Filas("4"), antes);
  }
}

// Every field after the period is an amount: one that is no number refuses the whole file,
// naming the line and the field, and nothing changes; empty fields and numbers (signed,
// decimal, grouped by thousands) pass.
TEST_F(ImportaPagosTest, AnAmountThatIsNoNumberRefusesTheFileNamingItsLineAndField) {
  Acta("4", "200905", "40");
  const auto antes = Filas("4");
  const struct {
    // A std::string because one case holds a character 0 in the middle of a field; a plain C
    // string would end there and lose the rest of the line.
    std::string linea;
    const char* causa;
  } casos[] = {
      {"200902|1'--|||||0|", "La línea 2, el campo 2 no es un importe: \"1'--\"."},
      {std::string("200902|1|5") + '\0' + "0||||0|", "La línea 2, el campo 3 no es un importe: \"5[carácter 0]0\"."},
      {"200902|1||||ABC|0|", "La línea 2, el campo 6 no es un importe: \"ABC\"."},
      {"200902|1|||1.2.3||0|", "La línea 2, el campo 5 no es un importe: \"1.2.3\"."},
      {"200902|1|||||-|", "La línea 2, el campo 7 no es un importe: \"-\"."},
      {"200902|1,23|||||0|", "La línea 2, el campo 2 no es un importe: \"1,23\"."},
  };
  // The trace shows the cause and not the line, which may hold that character 0.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.causa);
    ZipDatos("200901|2|||||0|\r\n" + c.linea + "\r\n");
    host_.ExpectExact(EnDatos(c.causa), "", ui::vbCritical);
    EXPECT_EQ(Importa(), Fin::Danado);
    EXPECT_EQ(Filas("4"), antes);
  }
  // The values are stored as written, with sign, decimals and thousands comma, and without the
  // blanks around the 7. 1,000 passes where 1,23 was refused, because a comma must be followed by
  // a group of three digits.
  ZipDatos("200901|-5|12.5|1,000| 7 ||0|\r\n", ImportacionPagosACuenta());
  host_.Expect(kTerminado);
  EXPECT_EQ(Importa(), Fin::Importado);
  EXPECT_EQ(Filas("4"), (std::vector<FilaActa>{{"200901", "-5", "12.5", kNulo, "0", "1,000", "7", kNulo}}));

  ZipDatos("200903|3'0|\r\n", ImportacionItan());
  host_.ExpectExact(EnDatos("La línea 1, el campo 2 no es un importe: \"3'0\".", ImportacionItan()), "",
                    ui::vbCritical);
  EXPECT_EQ(Importa(ImportacionItan()), Fin::Danado);
}

// A period is the year's four digits and a month 01 to 12: any other refuses the whole file,
// naming its line, in either import, and nothing changes; the months of both years pass.
TEST_F(ImportaPagosTest, APeriodThatIsNoMonthRefusesTheFileNamingItsLine) {
  // The cases cover months 00 and 13, letters, a period one character short and a blank inside six
  // characters. 201004 passes although the import is for 2009.
  const struct {
    const char* periodo;
    bool valido;
  } casos[] = {
      {"2009AB", false}, {"209913", false}, {"000000", false}, {"200913", false}, {"200900", false},
      {"20091", false},  {"2009 1", false}, {"200903", true},  {"200912", true},  {"201004", true},
  };
  for (const DescriptorImportacion* d : {&ImportacionPagosACuenta(), &ImportacionItan()}) {
    // Completes a line that already has two separators to the number its import asks for: five
    // more for the payments' 7, none for the ITAN's 2.
    const std::string relleno(static_cast<std::size_t>(d->separadores - 2), '|');
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(d->caption) + ": " + c.periodo);
      // Needed in each round, since a valid period replaces the rows and the next refusal must be
      // compared with a full table.
      Db().Execute("DELETE FROM TMPACTA");
      OtrasFilas();
      const auto antes = TodasLasFilas();
      ZipDatos("200901|1|" + relleno + "\r\n" + c.periodo + "|2|" + relleno + "\r\n", *d);
      if (c.valido) {
        host_.Expect(kTerminado);
        EXPECT_EQ(Importa(*d), Fin::Importado);
        // The descriptor's tipo is the code its rows are stored under. The filler leaves the
        // payments' last field empty, so it is null here and not "0" as in other tests.
        EXPECT_EQ(Filas(std::string(d->tipo)),
                  (std::vector<FilaActa>{{"200901", "1", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo},
                                         {c.periodo, "2", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo}}));
        continue;
      }
      host_.ExpectExact(EnDatos("La línea 2, el campo 1 no es un período AAAAMM con un mes de 01 a 12: \"" +
                                    std::string(c.periodo) + "\".",
                                *d),
                        "", ui::vbCritical);
      EXPECT_EQ(Importa(*d), Fin::Danado);
      EXPECT_EQ(TodasLasFilas(), antes);
    }
  }
}

TEST_F(ImportaPagosTest, BlanksAroundALineAndItsFieldsAreTrimmedAndLettersUpperCased) {
  // The blanks after the last | do not break the rule that a line ends with it. The second line
  // has an amount of exactly 15 characters, the longest admitted, and one with an exponent, which
  // counts as a number and is stored as 1E3.
  ZipDatos("  200912 | 1,234 | 7 |||| 0 |   \r\n 201004 |123456789012345| 1e3 |||||\r\n");
  host_.Expect(kTerminado);
  EXPECT_EQ(Importa(), Fin::Importado);
  EXPECT_EQ(Filas("4"), (std::vector<FilaActa>{{"200912", "1,234", "7", kNulo, "0", kNulo, kNulo, kNulo},
                                               {"201004", "123456789012345", "1E3", kNulo, kNulo, kNulo, kNulo, kNulo}}))
      << "grouped amounts are stored as they come";
}

// A data file without a line before its first blank one would leave the box without rows.
TEST_F(ImportaPagosTest, AFileWithNoDataLineIsRefusedNamingTheArchiveAndChangesNothing) {
  // In the last case a good line follows the blank one; it is not reached, so the file counts as
  // having no records.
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
    // Without rows beforehand, the check that nothing changed would prove nothing.
    ASSERT_FALSE(antes.at("4").empty());
    ZipDatos(c.texto);
    host_.ExpectExact("El archivo " + (carpeta_ / Archivo(ImportacionPagosACuenta())).string() + " no contiene registros.",
                      kPagos, ui::vbExclamation);
    EXPECT_EQ(Importa(), Fin::SinRegistros);
    EXPECT_EQ(TodasLasFilas(), antes);
  }
}

TEST_F(ImportaPagosTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // The literal is split because a hexadecimal escape takes in all the hexadecimal digits that
  // follow: joined, \xBF would swallow the period's digits.
  ZipDatos("\xEF\xBB\xBF" "200901|1|||||0|\r\n");
  host_.Expect(kTerminado);
  EXPECT_EQ(Importa(), Fin::Importado);
  EXPECT_EQ(Filas("4"), (std::vector<FilaActa>{{"200901", "1", kNulo, kNulo, "0", kNulo, kNulo, kNulo}}));
}

TEST_F(ImportaPagosTest, TheItanImportReplacesOnlyCode9AndTakesTwoFields) {
  OtrasFilas();
  // A row of a period the file does not bring, so that its absence afterwards shows that the
  // code's old rows were removed and not merely added to.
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
  host_.ExpectExact(EnDatos("La línea 1 tiene 3 separadores | y debe tener 2.", ImportacionItan()), "", ui::vbCritical);
  EXPECT_EQ(Importa(ImportacionItan()), Fin::Danado) << "three fields hold three separators";
}

TEST_F(ImportaPagosTest, ImportingTheSameFileTwiceLeavesTheSameRows) {
  ZipDatos("200901|1|||||0|\r\n200902|2|||||0|\r\n");
  // One expected message for each of the two runs.
  host_.Expect(kTerminado).Expect(kTerminado);
  EXPECT_EQ(Importa(), Fin::Importado);
  const auto una = Filas("4");
  EXPECT_EQ(Importa(), Fin::Importado);
  EXPECT_EQ(Filas("4"), una);
}

// The rows replaced are told once the import's transaction is committed; a failed import
// tells nothing.
TEST_F(ImportaPagosTest, ReplacedRowsAreToldOnceCommittedAndAFailedImportTellsNothing) {
  // Declared before the engine, which receives its address, so that it outlives it.
  esquema::Avisos avisos;
  const ImportaPagos motor(ImportacionPagosACuenta(), Db(), *goUtil, &avisos);
  {
    prueba::Avisados avisados(avisos);
    // TraDatos takes the lines already read, with no archive and no message. A failure in it comes
    // out as a jet::Error, where Importa ends with Fin::ErrorBaseDatos.
    motor.TraDatos({"200901|1|||||0|", "200902|2|||||0|"}, kRuc, "2009", "0917");
    // Two lines stored, but the table is told once and in a single notice.
    EXPECT_EQ(avisados.tablas, std::vector<std::string>{"TMPACTA"});
    EXPECT_EQ(avisados.envios, 1);
  }
  EXPECT_EQ(Filas("4").size(), 2u);
  // From here on storing the period 200903 fails. It is set after the first import, whose two rows
  // must survive the second.
  FallaMarzo();
  prueba::Avisados avisados(avisos);
  EXPECT_THROW(motor.TraDatos({"200901|1|||||0|", "200903|3|||||0|"}, kRuc, "2009", "0917"), jet::Error);
  EXPECT_TRUE(avisados.tablas.empty());
  // The failed run had a good line before the bad one; had its work been kept, one row would be
  // left and not two.
  EXPECT_EQ(Filas("4").size(), 2u);
}

TEST_F(ImportaPagosTest, TheArchiveAndItsDataFileAreFoundWithoutRegardToCase) {
  const std::string archivo = Archivo(ImportacionPagosACuenta());
  const std::string minusculas = "591779899929029_pc.zip";
  // Makes sure that the lower-case literal is the same name the import looks for; otherwise the
  // test would fail for another reason.
  ASSERT_EQ(archivo, "591779899929029_PC.ZIP");
  testutils::WriteZip(carpeta_ / minusculas, {{"591779899929029_Pc.001", "200901|1|||||0|\r\n"}});
  // The name returned is the one the folder has, not the one searched for, so the file can also be
  // opened where names are case-sensitive.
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
  // The failure comes at the third line, when the old rows have to be replaced and two new ones
  // are good: the rows of 200905 and 200906 must come back.
  ZipDatos("200901|1|||||0|\r\n200902|2|||||0|\r\n200903|3|||||0|\r\n");
  // Just the start of the text is given, because the rest comes from the database error; the title
  // is therefore checked apart.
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
  // The numbers are the system's error codes: 2 for a path that does not exist and 20 for one that
  // is not a folder.
  const struct {
    fs::path carpeta;
    std::string mensaje;
  } casos[] = {
      {carpeta_ / "no-existe", "Error tecnico:  2\nNo existe la carpeta o el archivo\nCarpeta: " +
                                   (carpeta_ / "no-existe").string() + "\nIntente nuevamente por favor."},
      {archivo, "Error tecnico:  20\nLa ruta no es una carpeta\nCarpeta: " + archivo + "\nIntente nuevamente por favor."},
  };
  for (const auto& c : casos) {
    host_.ExpectExact(c.mensaje, kPagos, ui::vbCritical);
    // Calls the engine directly because the helper always imports from carpeta_.
    EXPECT_EQ(Motor(ImportacionPagosACuenta()).Importa(c.carpeta, kRuc, "2009", "0917"), Fin::ErrorLectura);
  }
  EXPECT_EQ(Filas("4"), antes);
}

TEST_F(ImportaPagosTest, AFolderWithoutTheFileOrATaxpayerNumberWithoutANameFindsNothing) {
  // A well-formed archive with the right ending but another name: it must not be taken for the
  // taxpayer's.
  testutils::WriteZip(carpeta_ / "OTRO_PC.ZIP", {{"OTRO_PC.001", "200901|1|||||0|\r\n"}});
  // The messages are given in the order of the two calls below: first the missing file, then the
  // number of ten characters, for which no name can be formed.
  host_
      .ExpectExact(std::string(kSinArchivo) + "\nLa carpeta " + carpeta_.string() + " no tiene el archivo " +
                       Archivo(ImportacionPagosACuenta()) + ".",
                   kPagos, ui::vbExclamation)
      .ExpectExact(std::string(kSinArchivo) +
                       "\nEl número de RUC \"2010007097\" no tiene 11 caracteres: no se puede saber el nombre del "
                       "archivo.",
                   kPagos, ui::vbExclamation);
  EXPECT_EQ(Importa(), Fin::SinArchivo);
  EXPECT_EQ(Motor(ImportacionPagosACuenta()).Importa(carpeta_, "2010007097", "2009", "0917"), Fin::SinArchivo);
}

TEST_F(ImportaPagosTest, GbImportadoStaysTrueOnceAnImportReplacedTheRows) {
  EXPECT_TRUE(ImportaPagos::Importado(Fin::Importado, false));
  // For each of these outcomes the result is the flag passed in; Fin::Importado gives true even
  // when the flag was false.
  for (const Fin f : {Fin::Danado, Fin::ErrorExtraccion, Fin::SinArchivo, Fin::ErrorBaseDatos, Fin::SinPermiso}) {
    EXPECT_TRUE(ImportaPagos::Importado(f, true)) << "the rows an earlier import stored are still there";
    EXPECT_FALSE(ImportaPagos::Importado(f, false));
  }
}

}  // namespace
}  // namespace anexos
