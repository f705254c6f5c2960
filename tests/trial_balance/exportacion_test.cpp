/*
 * Exports the working trial balance to a text file and checks the outcome, the message and the
 * bytes written. The tests start from an emptied table, add rows with Fila and call ExportaBalance
 * with Datos, at times with one field changed. The file is then looked for where Archivo points,
 * and a failed export must leave no temporary file beside it.
 */
#include "exportacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "balance_prueba.h"
#include "database.h"
#include "modal_host.h"
#include "textfile.h"

namespace {

using balance::ResultadoExportacion;
using Fin = balance::ResultadoExportacion::Fin;
using namespace balance::prueba;

class Exportacion : public BalanceBase {
 protected:
  void SetUp() override {
    BalanceBase::SetUp();
    db_->Execute("DELETE FROM TMPF917BALANCE");
  }

  // A working row of the declaration with its amounts (kColumnas order); "" stays a zero-length
  // text, a missing value (fewer than fourteen) stays Null.
  void Fila(const std::string& codigo, const std::vector<std::string>& importes) {
    // This Fila hides the one of BalanceBase: in these tests the name adds a row, it does not read
    // one.
    std::vector<std::pair<std::string, jet::Value>> columnas = {{"codigo", codigo}, {"descrip", "Cuenta"}};
    // Amounts pair with kColumnas by position, so the list may be shorter than fourteen but never
    // longer. One value fills saldos_ini_d alone and the other thirteen columns are left out of
    // the INSERT.
    for (std::size_t k = 0; k < importes.size(); ++k) columnas.emplace_back(balance::kColumnas[k], importes[k]);
    FilaBalance(*db_, columnas);
  }

  balance::DatosExportacion Datos() const {
    return {Declaracion(), gsRutaTmp, "0917", "2009", kRuc, kRuc, "Formulario 0917"};
  }
  // gsRutaTmp ends in a slash already and the path join adds no second one, so the text of this
  // path can be compared with r.ruta.
  std::filesystem::path Archivo() const { return std::filesystem::path(gsRutaTmp) / "GVX0917_20100066603.txt"; }
};

TEST_F(Exportacion, TheListingMatchesByteForByte) {
  // Four rows give three account lines: 001 has no amounts and is left out, while 601 is listed
  // although its one amount is "0".
  Fila("001", {});
  Fila("101", {"1000", "", "1500", "", "2500", "", "2500", "", "", "", "2500", "0", "", ""});
  Fila("601", {"", "", "", "", "", "", "", "", "", "", "", "", "0", ""});
  Fila("1041", {"", "", "", "", "", "", "", "", "", "", "", "", "", "123456789012345"});
  const ResultadoExportacion r = balance::ExportaBalance(*db_, Datos());
  EXPECT_EQ(r.fin, Fin::Escrita);
  EXPECT_EQ(r.ruta, Archivo().string());
  EXPECT_EQ(r.aviso, (balance::Aviso{"La declaración se encuentra en el directorio " + gsRutaTmp +
                                         " con el nombre: GVX0917_20100066603.txt",
                                     ui::vbInformation, "Formulario 0917"}));
  const std::string bytes = LeeBytes(Archivo());
  EXPECT_EQ(bytes, LeeBytes(Fixture("exportacion.txt")));

  // Read back as the single-byte lines they are.
  std::vector<std::string> lineas;
  for (const auto linea : textfile::SplitLines(bytes)) lineas.emplace_back(linea);
  ASSERT_EQ(lineas.size(), 10u);  // six header lines, three accounts, the piece after the last line end
  EXPECT_EQ(lineas[1].size(), 132u);
  // Indexes 4 and 5 are the last two header lines, 6 to 8 the accounts; they share one width so
  // that the columns line up.
  for (const std::size_t i : {4u, 5u, 6u, 7u, 8u}) EXPECT_EQ(lineas[i].size(), 220u) << "line " << i + 1;
  EXPECT_EQ(lineas[6].substr(0, 10), "   101    ");
  // 1500 occurs once in the row, as its third amount (mov_ejerci_d), so this pins that column: its
  // last digit is at position 54.
  EXPECT_EQ(lineas[6].substr(51, 4), "1500");
  // The accented letter is one byte here; as UTF-8 it would take two and push the rest of the line
  // one place to the right.
  EXPECT_EQ(lineas[5].substr(194, 8), "P\xE9rdidas");
  EXPECT_FALSE(std::filesystem::exists(Archivo().string() + ".tmp"));
}

TEST_F(Exportacion, ASeededTableGivesTheHeaderAloneAndAnEmptyOneNothing) {
  EXPECT_EQ(balance::ExportaBalance(*db_, Datos()).fin, Fin::SinFilas);
  EXPECT_FALSE(std::filesystem::exists(Archivo()));

  Fila("101", {});
  Fila("102", {"", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  // Null amounts and zero-length ones count alike as no amount. The two rows make the result
  // Escrita instead of SinFilas, but neither gets a line, so only the six header lines are found
  // below.
  EXPECT_EQ(balance::ExportaBalance(*db_, Datos()).fin, Fin::Escrita);
  const std::string bytes = LeeBytes(Archivo());
  EXPECT_EQ(bytes.substr(0, 11), "    KOBAL\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 6);
}

TEST_F(Exportacion, ExportingAgainReplacesTheFileAndTheNameKeepsOnlyDigits) {
  Fila("101", {"5"});
  balance::DatosExportacion d = Datos();
  // The dots and slashes are dropped from the name, so the file still lands at Archivo() and not
  // two folders higher.
  d.rucArchivo = "../../" + std::string(kRuc);
  ASSERT_EQ(balance::ExportaBalance(*db_, d).fin, Fin::Escrita);
  const std::string primera = LeeBytes(Archivo());
  db_->Execute("UPDATE TMPF917BALANCE SET saldos_ini_d = '6'");
  ASSERT_EQ(balance::ExportaBalance(*db_, d).fin, Fin::Escrita);
  const std::string segunda = LeeBytes(Archivo());
  // One digit replaces another in a fixed-width column, so an equal size together with the old
  // amount gone shows that the file was replaced, not appended to.
  EXPECT_EQ(primera.size(), segunda.size());
  EXPECT_NE(segunda.find("              6"), std::string::npos);
  EXPECT_EQ(segunda.find("              5"), std::string::npos);
}

TEST_F(Exportacion, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
  Fila("101", {"5"});
  // A folder that is not there.
  balance::DatosExportacion d = Datos();
  d.carpeta = (family_.root() / "no-existe").string() + "/";
  ResultadoExportacion r = balance::ExportaBalance(*db_, d);
  EXPECT_EQ(r.fin, Fin::Fallida);
  EXPECT_EQ(r.aviso, (balance::Aviso{"No se pudo escribir el archivo " + d.carpeta +
                                         "GVX0917_20100066603.txt: la carpeta no existe",
                                     ui::vbCritical, "Formulario 0917"}));

  // A folder standing where the file should go: the temporary file is written, the renaming
  // fails, and neither the folder nor a temporary file is left changed.
  std::filesystem::create_directories(Archivo());
  std::filesystem::path dentro = Archivo() / "algo";
  // A file inside lets the checks below tell whether the folder kept its content.
  EscribeBytes(dentro, "x");
  r = balance::ExportaBalance(*db_, Datos());
  EXPECT_EQ(r.fin, Fin::Fallida);
  ASSERT_TRUE(r.aviso);
  // Only the start of the text is compared, since what follows the colon is the reason for the
  // failure.
  EXPECT_EQ(r.aviso->texto.rfind("No se pudo escribir el archivo " + Archivo().string() + ": ", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(Archivo()));
  EXPECT_EQ(LeeBytes(dentro), "x");
  EXPECT_FALSE(std::filesystem::exists(Archivo().string() + ".tmp"));
}

}  // namespace
