/*
 * Exercises RegistraSpool against a real SPOOL table: the row it stores, the file name it returns,
 * what happens when it fails, and how it behaves when several processes call it at once. The
 * function takes its connection and user from the globals goBaseDatos and gsUsuario, so the
 * fixture sets both, and fixes the clock, before a test body runs. Tests then read SPOOL back
 * through the same connection. Where a failure is provoked, the expected message is queued in
 * host_ before the call.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "family_fixture.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "spool.h"
#include "validaciones.h"

namespace {

using jet::Value;
using spool::RegistraSpool;

class SpoolRegistro : public ::testing::Test {
 protected:
  void SetUp() override {
    goBaseDatos = family_.Open();
    gsUsuario = "operador";
    validaciones::FijaReloj([] { return vb::Date{2010, 3, 31}; });
  }
  void TearDown() override {
    validaciones::FijaReloj(nullptr);
    // The connection is dropped while family_ still exists, because that member's destructor
    // deletes the directory holding the database.
    goBaseDatos.reset();
  }
  long Filas() { return goBaseDatos->Lookup("SELECT count(*) FROM SPOOL").toInt(); }

  testutils::FamilyFixture family_;
  testutils::ScriptedModalHost host_;
};

TEST_F(SpoolRegistro, SequencesCountPerCodeAndFileNumbersOverTheWholeTable) {
  struct Caso {
    const char* codigo;
    const char* archivo;
    const char* secuencia;
  };
  const Caso casos[] = {
      {"RPJ038", "00000001.PRN", "000001"}, {"RPJ040", "00000002.PRN", "000001"},
      {"RPJ041", "00000003.PRN", "000001"}, {"RPJ038", "00000004.PRN", "000002"},
      {"RPJ042", "00000005.PRN", "000001"}, {"RPJ038", "00000006.PRN", "000003"},
  };
  // The order of the cases matters, since each call builds on the rows before it: RPJ038 comes
  // first, fourth and sixth, so it gets files 1, 4 and 6 but sequences 1, 2 and 3.
  for (const Caso& c : casos) {
    const std::string nombre = RegistraSpool(c.codigo, 6, "20100047218");
    EXPECT_EQ(nombre, c.archivo) << c.codigo;
    jet::Recordset rs = goBaseDatos->OpenSnapshot(
        "SELECT Archivo, CodRep, Secuencia, Fecha, Usuario, TIP_DOC_D, Doc_id_d FROM SPOOL WHERE Archivo = ?", {Value(nombre)});
    ASSERT_EQ(rs.RecordCount(), 1) << nombre;
    EXPECT_EQ(rs["Archivo"].toText(), nombre);  // exactly as stored, capital ".PRN" included
    EXPECT_EQ(rs["CodRep"].toText(), c.codigo);
    EXPECT_EQ(rs["Secuencia"].toText(), c.secuencia) << c.codigo;
    EXPECT_EQ(rs["Fecha"], Value(vb::Date{2010, 3, 31}));
    EXPECT_EQ(rs["Usuario"].toText(), "operador");
    EXPECT_EQ(rs["TIP_DOC_D"].toInt(), 6);
    EXPECT_EQ(rs["Doc_id_d"].toText(), "20100047218");
  }
}

TEST_F(SpoolRegistro, TheFileNumberContinuesFromAnyProgramsHighestName) {
  // The report printer's summary, with its document fields as they stand in its command line.
  goBaseDatos->Execute(
      "INSERT INTO SPOOL (CodRep, Secuencia, Archivo, Fecha, Usuario, TIP_DOC_D, Doc_id_d) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {Value("RPJ039"), Value("000007"), Value("00000041.PRN"), Value(vb::Date{2010, 1, 2}), Value("otro"), Value(6),
       Value("20100047218    ")});
  // The highest name, 41, gives 42 although that row has another code, user and date; RPJ038 has
  // no row yet, so its sequence starts at 000001.
  EXPECT_EQ(RegistraSpool("RPJ038", 6, "20100047218"), "00000042.PRN");
  EXPECT_EQ(goBaseDatos->Lookup("SELECT Secuencia FROM SPOOL WHERE Archivo = '00000042.PRN'").toText(), "000001");
  // RPJ039 continues from the inserted 000007, while the file number moves on from the 42 just
  // registered.
  EXPECT_EQ(RegistraSpool("RPJ039", 6, "20100047218"), "00000043.PRN");
  EXPECT_EQ(goBaseDatos->Lookup("SELECT Secuencia FROM SPOOL WHERE Archivo = '00000043.PRN'").toText(), "000008");
}

TEST_F(SpoolRegistro, AFailureIsShownAddsNothingAndGivesAnEmptyName) {
  // A code that does not fit its column: the insert fails after both maxima were read.
  host_.Expect("Error Número : 3163\n");
  EXPECT_EQ(RegistraSpool("RPJ0380", 6, "20100047218"), "");
  EXPECT_EQ(host_.shown().back().title, "Error al Registrar el Reporte");
  EXPECT_EQ(host_.shown().back().icon(), ui::vbCritical);
  EXPECT_EQ(Filas(), 0);
  // The failed call used up no number, so the first good one still gets 1.
  EXPECT_EQ(RegistraSpool("RPJ038", 6, "20100047218"), "00000001.PRN");

  // Each later failure removes more of what the call needs, first the table and then the
  // connection, so these steps must stay last.
  goBaseDatos->DropTable("SPOOL");
  host_.Expect("Error Número : 3078\n");
  EXPECT_EQ(RegistraSpool("RPJ038", 6, "20100047218"), "");

  goBaseDatos.reset();
  host_.Expect("Error Número : 91\n");
  EXPECT_EQ(RegistraSpool("RPJ038", 6, "20100047218"), "");
}

// Several programs registering into one database at the same time each get their own names.
TEST_F(SpoolRegistro, ConcurrentProgramsNeverShareAName) {
  constexpr int kProgramas = 4;
  constexpr int kRegistros = 40;
  goBaseDatos.reset();  // no connection crosses a fork
  std::vector<pid_t> hijos;
  for (int p = 0; p < kProgramas; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int fallidos = 0;
      // An exception must not leave this block, or the child would carry on inside the test
      // framework as a second copy of the runner.
      try {
        goBaseDatos = family_.Open();
        for (int i = 0; i < kRegistros; ++i) {
          // Odd values of i take RPJ038 and even ones RPJ040, so each child registers 20 of each.
          if (RegistraSpool(i % 2 ? "RPJ038" : "RPJ040", 6, "20100047218").empty()) ++fallidos;
        }
      } catch (...) {
        fallidos = 1;
      }
      // _exit skips destructors; a normal unwinding would let the child's family_ delete the
      // directory its siblings and the parent still use.
      _exit(fallidos == 0 ? 0 : 1);
    }
    hijos.push_back(pid);
  }
  for (const pid_t pid : hijos) {
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "program " << pid << " failed to register";
  }
  goBaseDatos = family_.Open();
  EXPECT_EQ(Filas(), kProgramas * kRegistros);
  EXPECT_EQ(goBaseDatos->Lookup("SELECT count(DISTINCT Archivo) FROM SPOOL").toInt(), kProgramas * kRegistros);
  // With 160 distinct names, a highest of 00000160.PRN also shows that no number was skipped.
  EXPECT_EQ(goBaseDatos->Lookup("SELECT max(Archivo) FROM SPOOL").toText(),
            vb::Format(kProgramas * kRegistros, "00000000") + ".PRN");
  for (const char* codigo : {"RPJ038", "RPJ040"}) {
    EXPECT_EQ(goBaseDatos->Lookup("SELECT count(DISTINCT Secuencia) FROM SPOOL WHERE CodRep = ?", {Value(codigo)}).toInt(),
              kProgramas * kRegistros / 2)
        << codigo;
  }
}

}  // namespace
