#include "importacion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "balance_prueba.h"
#include "database.h"
#include "exportacion.h"
#include "first_write.h"
#include "limite_archivo.h"
#include "modal_host.h"
#include "textfile.h"

namespace {

using balance::Clase;
using balance::Importacion;
using balance::ResultadoImportacion;
using Fin = balance::ResultadoImportacion::Fin;
using namespace balance::prueba;

// ---- Lines ----

TEST(RevisaImporteTest, EachValueEndsWithTheCodeOfItsRule) {
  const struct {
    const char* valor;
    const char* codigo;
  } casos[] = {
      {"", ""},
      {"0", ""},
      {"007", ""},                 // leading zeros pass
      {"123456789012", ""},        // twelve digits pass
      {"1234567890123", "0984"},   // thirteen do not
      {"-5", "0983"},              // negative rather than not numeric
      {"- 5", "0983"},             // blanks inside do not hide the sign
      {"5-", "0885"},
      {"1,5", "0885"},
      {"1a", "0885"},
      {"1\b2", "0885"},            // a Backspace code is no digit
      {"1\r2", "0885"},            // nor is a carriage return
      {"1.5", "0980"},
      {".", "0980"},
      {"-1.5", "0980"},            // a point fails whatever came before
      {"12345678901a3", "0984"},   // too long, whatever came before
  };
  for (const auto& c : casos) EXPECT_EQ(balance::RevisaImporte(c.valor), c.codigo) << '"' << c.valor << '"';
}

// The chart of a test: 101 a balance account, 601 a results account, 891 the closing one.
std::optional<std::string> Cuenta(const std::string& codigo) {
  static const std::map<std::string, std::string> kPlan = {{"101", "1"}, {"601", "2"}, {"891", "9"}};
  const auto it = kPlan.find(codigo);
  if (it == kPlan.end()) return std::nullopt;
  return it->second;
}

TEST(RevisaLineaTest, TheFirstFailingFieldFromTheLeftGivesTheCode) {
  const struct {
    const char* linea;
    const char* codigo;
    const char* cuenta;  // field 1 as read
  } casos[] = {
      {"101|1000|0|500|200|50|30|", "", "101"},
      {"601|||100|300|||", "", "601"},
      {"891|1|2|3|4|5|6|", "", "891"},
      {"101| | | | | | |", "", "101"},          // blanks between the separators are empty amounts
      {"  101  |1|2|3|4|5|6|  ", "", "101"},    // blanks around fields and after the last one
      {"999|1|2|3|4|5|6|", "0876", "999"},
      {"|1|2|3|4|5|6|", "0876", ""},
      {"abc|1||||||", "0876", "ABC"},           // upper-cased before the look-up
      {"x' or '1'='1|1||||||", "0876", "X' OR '1'='1"},
      {"601|5||1|2|||", "0881", "601"},
      {"601||5|1|2|||", "0881", "601"},
      {"101|x|-5|||||", "0885", "101"},         // field 2 fails before field 3
      {"101|1|2|3|4|5|-5|", "0983", "101"},
      {"101|||||||", "0981", "101"},
      {"999|||||||", "0981", "999"},            // nothing to import, whatever the account
      {"|||||||", "0981", ""},
      {"101||||||| ", "0981", "101"},           // blanks after the last separator count for nothing
      {"999|x|||||| ", "0876", "999"},
  };
  for (const auto& c : casos) {
    const balance::LineaRevisada r = balance::RevisaLinea(c.linea, Cuenta);
    EXPECT_EQ(r.codigo, c.codigo) << c.linea;
    EXPECT_EQ(r.campos[0], c.cuenta) << c.linea;
  }
  const balance::LineaRevisada leida = balance::RevisaLinea(" 101 | 0100 |0|500|200|50|30|", Cuenta);
  EXPECT_EQ(leida.clase, Clase::Balance);
  EXPECT_EQ(leida.campos, (balance::Campos{"101", "0100", "0", "500", "200", "50", "30"}));
  EXPECT_EQ(balance::RevisaLinea("601|||100|300|||", Cuenta).clase, Clase::Resultados);
}

TEST(ColumnasDeTest, EachKindWritesItsColumns) {
  using Columnas = std::array<std::optional<std::string>, balance::kImportes>;
  const std::optional<std::string> n;  // not written: keeps its seeded state
  EXPECT_EQ(balance::ColumnasDe(Clase::Balance, {"101", "1000", "0", "500", "200", "50", "30"}),
            (Columnas{"1000", "0", "500", "200", "1500", "200", "1300", "0", "50", "30", "1320", "0", n, n}));
  EXPECT_EQ(balance::ColumnasDe(Clase::Resultados, {"601", "", "", "100", "300", "", ""}),
            (Columnas{n, n, "100", "300", "100", "300", "0", "200", "", "", n, n, "0", "200"}));
  // Equal sides on both sums and transfers: zeros, never empty.
  EXPECT_EQ(balance::ColumnasDe(Clase::Balance, {"102", "", "", "", "", "", ""}),
            (Columnas{"", "", "", "", "0", "0", "0", "0", "", "", "0", "0", n, n}));
  EXPECT_EQ(balance::ColumnasDe(Clase::Resultados, {"602", "", "", "07", "7", "5", "5"}),
            (Columnas{n, n, "07", "7", "07", "7", "0", "0", "5", "5", n, n, "0", "0"}));
  // A net credit after transfers lands on the right.
  EXPECT_EQ(balance::ColumnasDe(Clase::Balance, {"103", "100", "", "", "", "", "150"}),
            (Columnas{"100", "", "", "", "100", "0", "100", "0", "", "150", "0", "50", n, n}));
  EXPECT_EQ(balance::ColumnasDe(Clase::Otra, {"891", "1", "2", "3", "4", "5", "6"}), Columnas{});
}

TEST(ImportacionNombres, FilesAreNamedFromTheTaxpayersDigitsOnly) {
  EXPECT_EQ(balance::RaizArchivo("0917", kRuc, "2009"), "0917201000666032009");
  EXPECT_EQ(balance::RaizArchivo("0917", "../../20100066603", "2009"), "0917201000666032009");
}

// ---- The whole file, on the family's database ----

class ImportacionTest : public BalanceBase {
 protected:
  void SetUp() override {
    BalanceBase::SetUp();
    carpeta_ = family_.root() / "datos";
    std::filesystem::create_directories(carpeta_);
  }

  balance::DatosImportacion Datos(const std::string& plan = "1") {
    return {Declaracion(), carpeta_.string(), kRuc, "COMERCIAL PEÑA S.A.C.", plan, "0917", "2009", gsRutaRpt,
            [] { return vb::Date{2010, 3, 4, 13, 5, 6}; }};
  }
  ResultadoImportacion Importa(const std::string& bytes, const std::string& plan = "1") {
    EscribeBytes(carpeta_ / kArchivo, bytes);
    return Importacion(*db_, Datos(plan)).Ejecuta();
  }
  std::filesystem::path Errores() const {
    return family_.systemFolder() / "RPT" / "0917201000666032009.Err";
  }

  std::filesystem::path carpeta_;
};

TEST_F(ImportacionTest, ThreeGoodLinesFillTheirRowsAndNothingElse) {
  TablaPrevia();
  const ResultadoImportacion r = Importa(LeeBytes(Fixture("tres_cuentas.txt")));
  EXPECT_EQ(r.fin, Fin::Completa);
  EXPECT_EQ(r.transferidos, 3);
  EXPECT_EQ(r.rechazados, 0);
  EXPECT_EQ(r.aviso, (balance::Aviso{"La importación fue satisfactoria.", ui::vbExclamation, "Importar"}));
  EXPECT_FALSE(std::filesystem::exists(Errores()));

  // The whole chart of plan 1, its closing account included, in text order of the codes.
  EXPECT_EQ(Filas(), 313);
  EXPECT_EQ(Tabla().front()[0], "001");
  EXPECT_EQ(Tabla().back()[0], "891");
  EXPECT_EQ(Fila("101"), (std::map<std::string, std::string>{
                             {"saldos_ini_d", "1000"}, {"saldos_ini_h", "0"},    {"mov_ejerci_d", "500"},
                             {"mov_ejerci_h", "200"},  {"suma_mayor_d", "1500"}, {"suma_mayor_h", "200"},
                             {"saldo_deudor", "1300"}, {"saldo_acreed", "0"},    {"tran_cance_d", "50"},
                             {"tran_cance_h", "30"},   {"cuenta_bal_a", "1320"}, {"cuenta_bal_p", "0"},
                             {"result_nat_p", "<null>"}, {"result_nat_g", "<null>"}}));
  EXPECT_EQ(Fila("601"), (std::map<std::string, std::string>{
                             {"saldos_ini_d", "<null>"}, {"saldos_ini_h", "<null>"}, {"mov_ejerci_d", "100"},
                             {"mov_ejerci_h", "300"},    {"suma_mayor_d", "100"},    {"suma_mayor_h", "300"},
                             {"saldo_deudor", "0"},      {"saldo_acreed", "200"},    {"tran_cance_d", ""},
                             {"tran_cance_h", ""},       {"cuenta_bal_a", "<null>"}, {"cuenta_bal_p", "<null>"},
                             {"result_nat_p", "0"},      {"result_nat_g", "200"}}));
  for (const auto& [columna, valor] : Fila("891")) EXPECT_EQ(valor, "<null>") << columna;
  for (const auto& [columna, valor] : Fila("102")) EXPECT_EQ(valor, "<null>") << columna;
  EXPECT_EQ(db_->Lookup("SELECT descrip FROM TMPF917BALANCE WHERE codigo = '101'").toText(), "Caja");
}

TEST_F(ImportacionTest, AByteOrderMarkAtTheStartIsSkipped) {
  const std::string sinMarca = LeeBytes(Fixture("tres_cuentas.txt"));
  const ResultadoImportacion esperado = Importa(sinMarca);
  ASSERT_EQ(esperado.transferidos, 3);
  const auto tabla = Tabla();

  const ResultadoImportacion r = Importa("\xEF\xBB\xBF" + sinMarca);
  EXPECT_EQ(r.fin, esperado.fin);
  EXPECT_EQ(r.transferidos, 3);
  EXPECT_EQ(r.rechazados, 0);
  EXPECT_EQ(r.aviso, esperado.aviso);
  EXPECT_EQ(Tabla(), tabla);
  EXPECT_FALSE(std::filesystem::exists(Errores()));

  // Only at the very start: before a later line the mark is part of that line's account.
  const ResultadoImportacion segunda = Importa("101|1||||||\r\n\xEF\xBB\xBF" "102|1||||||\r\n");
  EXPECT_EQ(segunda.transferidos, 1);
  EXPECT_EQ(segunda.rechazados, 1);
}

TEST_F(ImportacionTest, RejectedLinesGoToTheErrorFileByteForByte) {
  const ResultadoImportacion r = Importa(LeeBytes(Fixture("con_errores.txt")));
  EXPECT_EQ(r.fin, Fin::Completa);
  EXPECT_EQ(r.transferidos, 3);
  EXPECT_EQ(r.rechazados, 13);
  EXPECT_EQ(r.archivoErrores, Errores().string());
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto, "El archivo " + (carpeta_ / kArchivo).string() +
                                " tiene errores. Verifique los errores en: " + Errores().string());
  EXPECT_EQ(r.aviso->estilo, ui::vbCritical);
  EXPECT_EQ(LeeBytes(Errores()), LeeBytes(Fixture("con_errores.Err")));
  // The injected code changed no row: only the three good lines hold amounts.
  const long long conImportes =
      db_->Lookup("SELECT count(*) FROM TMPF917BALANCE WHERE saldos_ini_d IS NOT NULL OR mov_ejerci_d IS NOT NULL")
          .toInt();
  EXPECT_EQ(conImportes, 3);
  EXPECT_EQ(Fila("109")["saldos_ini_d"], "123456789012");
  EXPECT_EQ(Fila("001")["saldos_ini_d"], "<null>");
}

// The error file and the exported trial balance name the taxpayer: whatever the umask, and
// where an earlier file that everyone could read stood, only their owner may read them.
TEST_F(ImportacionTest, TheErrorFileAndTheExportAreTheirOwnersOnly) {
  struct Caso {
    const char* que;
    std::filesystem::path archivo;
    std::function<void()> escribe;
  };
  const std::vector<Caso> casos = {
      {"error file", Errores(), [&] { Importa(LeeBytes(Fixture("con_errores.txt"))); }},
      {"export", std::filesystem::path(gsRutaTmp) / balance::NombreExportacion("0917", kRuc),
       [&] { balance::ExportaBalance(*db_, {Declaracion(), gsRutaTmp, "0917", "2009", kRuc, kRuc, "Formulario 0917"}); }},
  };
  const mode_t umask = ::umask(0);
  for (const auto& c : casos) {
    for (const bool anterior : {false, true}) {
      SCOPED_TRACE(std::string(c.que) + (anterior ? ", over an earlier file" : ", new"));
      std::filesystem::remove(c.archivo);
      if (anterior) {
        EscribeBytes(c.archivo, "anterior");
        std::filesystem::permissions(c.archivo, std::filesystem::perms(0644));
      }
      c.escribe();
      EXPECT_EQ(testutils::Permissions(c.archivo), 0600);
      EXPECT_GT(std::filesystem::file_size(c.archivo), 8u) << "not written";
    }
  }
  ::umask(umask);
}

TEST_F(ImportacionTest, AWholeFileRefusalChangesNothing) {
  const struct {
    const char* caso;
    std::string bytes;
    const char* mensaje;
    const char* titulo;
    int linea;
  } casos[] = {
      {"six separators", "101|1|2|3|4|5|6|\r\n102|1|2|3|4|5|\r\n",
       "El archivo de importación no tiene el número de campos correctos", "Importar", 2},
      {"eight separators", "101|1|2|3|4|5|6||\r\n", "El archivo de importación no tiene el número de campos correctos",
       "Importar", 1},
      {"an empty line at the end", "101|1|2|3|4|5|6|\r\n\r\n",
       "El archivo de importación no tiene el número de campos correctos", "Importar", 2},
      {"an empty line inside", "101|1|2|3|4|5|6|\n\n102|1|2|3|4|5|6|\n",
       "El archivo de importación no tiene el número de campos correctos", "Importar", 2},
      {"text after the last separator", "101|1|2|3|4|5|6|\r\n102|1|2|3|4|5|6|x\r\n",
       "Cada línea del archivo debe terminar con el separador |", "Error en archivo a cargar", 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::filesystem::remove(Errores());
    TablaPrevia();
    const auto antes = Tabla();
    const ResultadoImportacion r = Importa(c.bytes);
    EXPECT_EQ(r.fin, Fin::Rehusada);
    EXPECT_EQ(r.transferidos + r.rechazados, 0);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->texto, std::string(c.mensaje) + "\nArchivo: " + (carpeta_ / kArchivo).string() + ", línea " +
                                  std::to_string(c.linea));
    EXPECT_EQ(r.aviso->titulo, c.titulo);
    EXPECT_EQ(r.aviso->estilo, ui::vbCritical);
    EXPECT_EQ(Tabla(), antes);
    EXPECT_FALSE(std::filesystem::exists(Errores())) << "no error file for a refused file";
  }
}

TEST_F(ImportacionTest, AStopBetweenLinesLeavesTheTrialBalanceAsItWas) {
  TablaPrevia();
  const auto antes = Tabla();
  EscribeBytes(carpeta_ / kArchivo, "101|1|2|3|4|5|6|\r\n102|1|2|3|4|5|6|\r\n103|1|2|3|4|5|6|\r\n");
  int vistas = 0;
  const ResultadoImportacion r = Importacion(*db_, Datos()).Ejecuta([&](int transferidos, int rechazados) {
    EXPECT_EQ(transferidos + rechazados, vistas) << "the counts so far come before each line";
    return ++vistas < 3;
  });
  EXPECT_EQ(r.fin, Fin::Detenida);
  EXPECT_EQ(r.transferidos, 2);
  EXPECT_FALSE(r.aviso);
  EXPECT_EQ(Tabla(), antes);
}

TEST_F(ImportacionTest, ADatabaseErrorMidwayStopsWithItsReasonAndChangesNothing) {
  TablaPrevia();
  const auto antes = Tabla();
  db_->Execute("CREATE TRIGGER falla BEFORE UPDATE ON TMPF917BALANCE WHEN NEW.codigo = '103' "
               "BEGIN SELECT RAISE(ABORT, 'disco rayado'); END");
  const ResultadoImportacion r = Importa("101|1|2|3|4|5|6|\r\n103|1|2|3|4|5|6|\r\n104|1|2|3|4|5|6|\r\n");
  EXPECT_EQ(r.fin, Fin::Error);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto.rfind("Error Tecnico: ", 0), 0u) << r.aviso->texto;
  EXPECT_EQ(r.aviso->titulo, "Error");
  EXPECT_EQ(Tabla(), antes);
}

TEST_F(ImportacionTest, ALineWhoseRowIsMissingCountsRejected) {
  // The seeding's row of 102 disappears at once: the chart has the account, the table not.
  db_->Execute("CREATE TRIGGER quita AFTER INSERT ON TMPF917BALANCE WHEN NEW.codigo = '102' "
               "BEGIN DELETE FROM TMPF917BALANCE WHERE codigo = '102'; END");
  const ResultadoImportacion r = Importa("101|1|2|3|4|5|6|\r\n102|1|2|3|4|5|6|\r\n");
  EXPECT_EQ(r.transferidos, 1);
  EXPECT_EQ(r.rechazados, 1);
  EXPECT_NE(vb::FromCp1252(LeeBytes(Errores())).find("102      El codigo de cuenta no es válido\r\n"), std::string::npos);
}

TEST_F(ImportacionTest, FolderFileAndReadingFailuresAreReported) {
  TablaPrevia();
  const auto antes = Tabla();
  balance::DatosImportacion sinCarpeta = Datos();
  sinCarpeta.carpeta.clear();
  ResultadoImportacion r = Importacion(*db_, sinCarpeta).Ejecuta();
  EXPECT_EQ(r.aviso, (balance::Aviso{"Seleccionar directorio donde se encuentran\nlos archivos a transferir",
                                     ui::vbInformation, "Mensaje"}));

  r = Importacion(*db_, Datos()).Ejecuta();  // no file yet
  EXPECT_EQ(r.aviso, (balance::Aviso{"En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta"
                                     "\nArchivo: " + (carpeta_ / kArchivo).string(),
                                     ui::vbCritical, "Error"}));

  // A file that opens but cannot be read.
  std::filesystem::create_symlink("/proc/self/mem", carpeta_ / kArchivo);
  r = Importacion(*db_, Datos()).Ejecuta();
  EXPECT_EQ(r.fin, Fin::Error);
  ASSERT_TRUE(r.aviso);
  EXPECT_EQ(r.aviso->texto.rfind("Error Tecnico: 57 Error de E/S en el dispositivo: ", 0), 0u) << r.aviso->texto;
  EXPECT_EQ(r.aviso->titulo, "Error");
  EXPECT_EQ(Tabla(), antes);
  EXPECT_FALSE(std::filesystem::exists(Errores()));
}

TEST_F(ImportacionTest, TheFileIsFoundWhateverTheCaseOfItsName) {
  EscribeBytes(carpeta_ / "0917201000666032009.txt", "101|1||||||\r\n");
  const ResultadoImportacion r = Importacion(*db_, Datos()).Ejecuta();
  EXPECT_EQ(r.fin, Fin::Completa);
  EXPECT_EQ(r.archivo, (carpeta_ / "0917201000666032009.txt").string());
  EXPECT_EQ(Fila("101")["saldos_ini_d"], "1");
}

TEST_F(ImportacionTest, AFileWithoutLinesIsRefusedAndTheTrialBalanceKeepsItsAmounts) {
  for (const std::string& bytes : {std::string(), std::string("\xEF\xBB\xBF")}) {
    TablaPrevia();
    const auto antes = Tabla();
    const ResultadoImportacion r = Importa(bytes);
    EXPECT_EQ(r.fin, Fin::Rehusada);
    EXPECT_EQ(r.aviso, (balance::Aviso{"El archivo " + (carpeta_ / kArchivo).string() + " no contiene registros.",
                                       ui::vbCritical, "Importar"}));
    EXPECT_EQ(Tabla(), antes);
    EXPECT_FALSE(std::filesystem::exists(Errores()));
  }
}

// A file larger than any trial balance is refused before it is read (a sparse file: no disk
// used), naming it and its size; the working trial balance keeps its amounts and no error file
// is made.
TEST_F(ImportacionTest, AFileLargerThanTheImportReadsIsRefusedAndChangesNothing) {
  TablaPrevia();
  const auto antes = Tabla();
  std::filesystem::remove(Errores());
  EscribeBytes(carpeta_ / kArchivo, "");
  std::filesystem::resize_file(carpeta_ / kArchivo, textfile::kMaxImportBytes + 1);
  const ResultadoImportacion r = Importacion(*db_, Datos()).Ejecuta();
  EXPECT_EQ(r.fin, Fin::Rehusada);
  EXPECT_EQ(r.transferidos + r.rechazados, 0);
  EXPECT_EQ(r.aviso, (balance::Aviso{"El archivo " + (carpeta_ / kArchivo).string() +
                                         " tiene 67,108,865 bytes y pasa del tamaño admitido de 67,108,864 bytes.",
                                     ui::vbCritical, "Importar"}));
  EXPECT_EQ(Tabla(), antes);
  EXPECT_FALSE(std::filesystem::exists(Errores()));
}

// The error file is made only for a rejected line: a report folder that cannot take it stops
// only an import that has one to write, naming the file there, and nothing of it stays.
TEST_F(ImportacionTest, AReportFolderThatCannotTakeTheErrorFile) {
  const std::filesystem::path rpt = family_.systemFolder() / "RPT";
  TablaPrevia();
  const auto antes = Tabla();
  // A file where the folder should be fails as a read-only folder does, even for root.
  std::filesystem::remove_all(rpt);
  EscribeBytes(rpt, "no es carpeta");
  ResultadoImportacion r = Importa("101|1||||||\r\n");
  EXPECT_EQ(r.fin, Fin::Completa) << "nothing to reject, nothing to write there";
  EXPECT_EQ(r.transferidos, 1);

  // A file in the folder's place, or no folder at all: the message names the folder and why.
  const struct {
    bool archivo;
    std::string texto;
  } casos[] = {
      {true, "Error Tecnico: 75 La ruta " + rpt.string() + " no es una carpeta: no se puede crear el archivo " +
                 Errores().string()},
      {false, "Error Tecnico: 76 No se ha encontrado la carpeta " + rpt.string() + ": no se puede crear el archivo " +
                  Errores().string()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    std::filesystem::remove_all(rpt);
    if (c.archivo) EscribeBytes(rpt, "no es carpeta");
    TablaPrevia();
    r = Importa("101|1||||||\r\n999|1||||||\r\n");
    EXPECT_EQ(r.fin, Fin::Error);
    ASSERT_TRUE(r.aviso);
    EXPECT_EQ(r.aviso->texto, c.texto);
    EXPECT_EQ(Tabla(), antes);
  }
  std::filesystem::remove_all(rpt);
  std::filesystem::create_directory(rpt);
}

// A disk that fills while the error file is written: the import stops, the trial balance stays
// as it was and no partial error file is left.
TEST_F(ImportacionTest, ADiskThatFillsWhileTheErrorFileIsWrittenLeavesNoPartOfIt) {
  TablaPrevia();
  const auto antes = Tabla();
  std::string rechazos;
  for (int i = 0; i < 20000; ++i) rechazos += "999|1||||||\r\n";
  EscribeBytes(carpeta_ / kArchivo, "101|1||||||\r\n" + rechazos);
  // Files may grow to 128 KB: the error file's 900 KB do not fit (the database's changes wait
  // in memory until the import is stored).
  const std::string falla = testutils::ConArchivosHasta(128 * 1024, [&]() -> std::string {
    const ResultadoImportacion r = Importacion(*db_, Datos()).Ejecuta();
    if (r.fin != Fin::Error) return "the import did not stop";
    if (!r.aviso || r.aviso->texto != "Error Tecnico: 61 Disco lleno: " + Errores().string())
      return "message: " + (r.aviso ? r.aviso->texto : std::string("none"));
    if (std::filesystem::exists(Errores())) return "a partial error file stays";
    return {};
  });
  EXPECT_EQ(falla, "");
  EXPECT_EQ(Tabla(), antes);
  EXPECT_FALSE(std::filesystem::exists(Errores()));
}

TEST_F(ImportacionTest, RepeatedAccountsAndSecondImports) {
  ResultadoImportacion r;
  // The same account twice: both count, the later values stay.
  r = Importa("101|1||||||\r\n101|2||||||\r\n");
  EXPECT_EQ(r.transferidos, 2);
  EXPECT_EQ(Fila("101")["saldos_ini_d"], "2");

  // A second import starts again from a freshly seeded table.
  r = Importa("102|5||||||\r\n");
  EXPECT_EQ(r.transferidos, 1);
  EXPECT_EQ(Fila("101")["saldos_ini_d"], "<null>");
  EXPECT_EQ(Fila("102")["saldos_ini_d"], "5");
}

TEST_F(ImportacionTest, PlanTwoAndNoPlan) {
  ResultadoImportacion r = Importa("89|1|2|3|4|5|6|\r\n101|1||||||\r\n", "2");
  EXPECT_EQ(r.transferidos, 2);
  EXPECT_EQ(Filas(), 1056);
  const std::string cortada = db_->Lookup("SELECT descrip FROM TMPF917BALANCE WHERE codigo = '763'").toText();
  EXPECT_EQ(vb::Len(cortada), 80u) << "descriptions are cut to 80 characters";

  // Without a chart the table is emptied and every account is unknown.
  r = Importa("101|1||||||\r\n", "");
  EXPECT_EQ(r.fin, Fin::Completa);
  EXPECT_EQ(r.rechazados, 1);
  EXPECT_EQ(Filas(), 0);
}

}  // namespace
