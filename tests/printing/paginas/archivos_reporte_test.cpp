// The report files of full declarations, byte for byte against the files kept beside this test:
// the declaration's report with its annexes for each variant of the pages, and the older
// preview's printed file for each. A file that differs is written next to the test program
// (NAME.PRN.nuevo) and the first line that differs is told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "clave_declaracion.h"
#include "declaracion_completa.h"
#include "family_fixture.h"
#include "reporte_declaracion.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "v_previa.h"

namespace {

using esquema::ClaveDeclaracion;

constexpr const char* kRuc = "20100066603";

std::string Lee(const std::filesystem::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The line (from 1) where two files first differ, 0 when they are equal.
std::size_t PrimeraDiferencia(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  std::size_t linea = 1;
  // Counts the line ends in the common start: "a\nb" against "a\nc" gives 2. When one file is the
  // beginning of the other, the loop ends with the shorter one and the line where it stops is
  // told.
  for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) linea += a[i] == '\n' ? 1 : 0;
  return linea;
}

void ComparaConReferencia(const std::filesystem::path& escrito, const std::string& nombre) {
  const std::string actual = Lee(escrito);
  // Without this check, a report and a reference that were both missing would compare as equal.
  // The assertion leaves just this helper, so the caller's loop goes on with its next case.
  ASSERT_FALSE(actual.empty()) << nombre;
  const std::filesystem::path referencia = std::filesystem::path(DC917_REFERENCIA_PAGINAS) / nombre;
  const std::string esperado = Lee(referencia);
  const std::size_t linea = PrimeraDiferencia(actual, esperado);
  if (linea == 0) return;
  const std::filesystem::path nuevo = std::filesystem::current_path() / (nombre + ".nuevo");
  std::filesystem::copy_file(escrito, nuevo, std::filesystem::copy_options::overwrite_existing);
  ADD_FAILURE() << nombre << " differs from " << referencia << " from line " << linea << "; written: " << nuevo;
}

// The name is part of the written file's name and of the reference's, so renaming a case means
// renaming its two reference files.
struct Caso {
  const char* nombre;
  prueba::Variante variante;
  bool enviada;
};
constexpr Caso kCasos[] = {
    {"plan1_cheque", {true, true, true}, false},
    {"plan2_efectivo_enviada", {false, false, false}, true},
};

class ArchivosReporte : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    goBaseDatos = fx_.Open();
    gsUsuario = "USUARIO1";
    gsRutaRpt = (fx_.systemFolder() / "RPT").string();
    std::filesystem::create_directories(gsRutaRpt);
  }
  void TearDown() override { ResetSharedState(); }
  static ClaveDeclaracion Clave(const Caso& c) {
    return c.enviada ? ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "3")
                     : ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  }

  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
};

TEST_F(ArchivosReporte, TheDeclarationWithItsAnnexes) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    // Both cases share one database. Their keys keep the rows apart, one a working declaration and
    // the other a sent one, and the taxpayer's row is inserted once because both have the same
    // RUC.
    prueba::DeclaracionCompleta(*goBaseDatos, Clave(c)).Llena(c.variante);
    const std::filesystem::path ruta = fx_.root() / (std::string(c.nombre) + ".PRN");
    int avisos = 0;
    const int paginas = printing::pIniciaReporte(*goBaseDatos, {Clave(c), true, {}, {}}, ruta,
                                                 [&](const printing::AvisoReporte&) { ++avisos; });
    EXPECT_EQ(avisos, 0);
    EXPECT_GT(paginas, 20);
    ComparaConReferencia(ruta, std::string("declaracion_") + c.nombre + ".PRN");
  }
}

TEST_F(ArchivosReporte, TheOlderPreviewPrintedWithItsAnnexes) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    // Each case expects its output as 00000001.PRN, so the spool rows and the report files of the
    // case before must go first.
    goBaseDatos->Execute("DELETE FROM SPOOL");
    for (const auto& f : std::filesystem::directory_iterator(gsRutaRpt)) std::filesystem::remove(f.path());
    prueba::DeclaracionCompleta(*goBaseDatos, Clave(c)).Llena(c.variante);
    testutils::ScriptedModalHost host;
    // The print function handed in does nothing and returns a default result, so no printer is
    // needed.
    printing::VPrevia v([](const printing::Documento&, const std::string&) { return print::Result{}; });
    v.sRuc = kRuc;
    v.sPeriodo = "2009";
    v.sFormulario = "0917";
    v.bHistorico = c.enviada;
    // The sent copy's number must be the "3" that Clave puts in the key, or the preview would look
    // for a declaration that was not filled.
    v.sCorrel = c.enviada ? "3" : "";
    v.sCodReporte = "RPV917";
    v.bAnexo = true;
    v.Form_Load();
    // The closing message is announced before pImprimir because the message comes up during that
    // call.
    host.Expect("finalizada");
    v.pImprimir();
    ComparaConReferencia(std::filesystem::path(gsRutaRpt) / "00000001.PRN", std::string("previa_") + c.nombre + ".PRN");
  }
}

}  // namespace
