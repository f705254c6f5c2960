// The box driver: its line interpreter on the form's chain, and the program itself run as a
// developer runs it (DC917_CASILLAS), with its settings file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "family_fixture.h"
#include "formulario_prueba.h"
#include "interprete.h"
#include "shared_state.h"
#include "corrida_casillas.h"

using prueba::Corre;
using prueba::Corrida;
using prueba::Lee;

namespace {

using declaracion::Control;

// Drives the interpreter in-process on a form with no window. The member order matters: mensajes
// is built before the host that writes to it, and form and host before the interpreter that is
// built from both.
class CasillasInterprete : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shared state is global to the test binary, so it is reset on both sides of a test: values
    // left by an earlier test must not reach the form's chain, nor this test's values a later one.
    ResetSharedState();
    // Questions raised by the model's chain go to this host, which answers them from the queued
    // replies.
    ui::SetModalHost(&host);
  }
  void TearDown() override {
    // The host is a member and dies after TearDown, so the global pointer has to be cleared here
    // or it would dangle.
    ui::SetModalHost(nullptr);
    ResetSharedState();
  }

  std::ostringstream mensajes;
  casillas::HostConsola host{mensajes};
  prueba::Formulario form;
  casillas::Interprete interprete{form.m, host};
};

TEST_F(CasillasInterprete, EachKindOfLineActsOnTheModelThroughItsChain) {
  // The lines also cover tolerated input: a blank line does nothing, "1,000" is taken with its
  // thousands separator, and the carriage return after 200 is dropped. The queued "no" stays
  // unused until a question is asked.
  for (const char* linea : {"option OptPlan=1", "  ", "461=1,000", "462=200\r", "answer 805=1", "reply no", "load"})
    EXPECT_EQ(interprete.Aplica(linea), std::nullopt) << linea;
  EXPECT_TRUE(form.m.OpcionSel(Control::OptPlan, 1));
  // 1,000 in box 461 less 200 in box 462 gives 800; no line wrote 463 itself.
  EXPECT_EQ(form.m.Texto(463), "800");  // the chain ran
  EXPECT_EQ(form.m.Texto(462), "200");
  EXPECT_EQ(form.m.Respuesta(805), "1");
  EXPECT_TRUE(form.m.bCargando);
  // "load" is a toggle: the first one set bCargando and this one clears it, so the edits below run
  // outside loading.
  EXPECT_EQ(interprete.Aplica("load"), std::nullopt);
  EXPECT_FALSE(form.m.bCargando);

  // The reply answers the next question.
  ASSERT_EQ(interprete.Aplica("353=5"), std::nullopt);
  // Box 353 already holds 5, so filling 352 raises the exclusivity question. The queued "no"
  // leaves 352 empty, yet Aplica still returns nullopt: a declined question is not a refused line.
  ASSERT_EQ(interprete.Aplica("352=7"), std::nullopt);
  EXPECT_EQ(form.m.Texto(352), "");
  EXPECT_EQ(form.m.Texto(353), "5");
  EXPECT_NE(mensajes.str().find(
                "Las casillas 352 y 353 son excluyentes.\n¿Desea registrar información en la casilla 352?. -> No"),
            std::string::npos)
      << mensajes.str();
}

TEST_F(CasillasInterprete, RefusesWhatItCannotApplyAndAppliesNothingOfIt) {
  struct Caso {
    const char* linea;
    const char* motivo;
  };
  // Twenty nines exceed 64 bits and 99999999999 exceeds 32, so both fail as numbers before any
  // lookup of box or index. A sign is refused in a box number but accepted in an index, where -1
  // then fails the array's bounds. OptPlan starts at 1 and OptZona at 0, hence 0 is wrong only for
  // the first.
  for (const Caso& c : std::vector<Caso>{
           {"999=5", "la casilla 999 no existe"},
           {"7=5", "la casilla 7 no existe"},
           {"99999999999999999999=1", "el número 99999999999999999999 está fuera de rango"},
           {"-461=1", "\"-461\" no es un número de casilla"},
           {"abc=1", "\"abc\" no es un número de casilla"},
           {"answer 99999999999999999999=1", "el número 99999999999999999999 está fuera de rango"},
           {"answer 806=1", "la casilla 806 no tiene campo de respuesta"},
           {"answer 8O5=1", "\"8O5\" no es un número de casilla"},
           {"answer 805", "se esperaba answer NNN=valor"},
           {"option OptPlann=1", "el control OptPlann no existe"},
           {"option ChkRenta=1", "ChkRenta no es un arreglo de opciones"},
           {"option OptPlan=0", "OptPlan no tiene la opción 0 (índices 1 a 2)"},
           {"option OptZona=2", "OptZona no tiene la opción 2 (índices 0 a 1)"},
           {"option OptZona=-1", "OptZona no tiene la opción -1 (índices 0 a 1)"},
           {"option OptZona=1.5", "\"1.5\" no es un índice"},
           {"option OptZona=99999999999", "el número 99999999999 está fuera de rango"},
           {"option OptZona", "se esperaba option NOMBRE=índice"},
           {"reply yse", "se esperaba reply yes o reply no"},
           {"reply si", "se esperaba reply yes o reply no"},
           {"lod", "línea no reconocida"},
           {"reply", "línea no reconocida"},
       }) {
    // Comparing with an optional makes an accepted line (nullopt) fail too, not just a wrong
    // reason.
    EXPECT_EQ(interprete.Aplica(c.linea), std::optional<std::string>(c.motivo)) << c.linea;
  }
  // -1 means no option is chosen. Together with the empty reply queue and the unset change flag it
  // shows that no refused line left a partial effect.
  EXPECT_EQ(form.m.Opcion(Control::OptPlan), -1);
  EXPECT_EQ(form.m.Opcion(Control::OptZona), -1);
  EXPECT_TRUE(host.respuestas.empty());
  EXPECT_FALSE(form.m.AlgunCambio);
}

TEST(CasillasAyuda, DocumentsTheOptionsTheLinesAndTheStateLetters) {
  const std::string ayuda = casillas::Ayuda();
  for (const char* parte : {"--ini", "--db ARCHIVO", "--ruc RUC", "--help", "NNN=texto", "answer NNN=valor",
                            "option NOMBRE=i", "reply yes | no", "load", "abrir [CORREL]", "NNN|texto|ELVB",
                            "E habilitada",
                            "L bloqueada", "V visible", "B fondo de botón", "OptPlan (1 a 2)", "OptZona (0 a 1)"})
    EXPECT_NE(ayuda.find(parte), std::string::npos) << parte;
}

// ---- The program ----

class CasillasPrograma : public ::testing::Test {
 protected:
  testutils::FamilyFixture family;
};

TEST_F(CasillasPrograma, WithIniReadsTheSettingsAndNeverWritesThem) {
  // The stand-in's settings do not name the workgroup file: the program records it when it
  // starts, the driver must not.
  const std::string antes = Lee(family.settingsFile());
  // With 462 empty, 461=5 carries 5 into 463, which proves that the line ran with the settings
  // loaded.
  const Corrida c = Corre("--ini --ruc 20100066603", "461=5\n");
  EXPECT_EQ(c.estado, 0) << c.errores;
  EXPECT_NE(c.salida.find("463|5|ELV-\n"), std::string::npos) << c.salida;
  EXPECT_EQ(Lee(family.settingsFile()), antes);
}

TEST_F(CasillasPrograma, AbrirOpensAStoredDeclarationAsTheWindowDoesThenAppliesTheLines) {
  {
    // The inner block releases the database handle before the program opens the same database.
    family.Actualiza();
    auto db = family.Open();
    db->Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CNUMERO) VALUES (6, ?, '2009', '0917', '1')",
                {"20100066603"});
    for (const auto& [casilla, valor] : {std::pair{"303", "-1234"}, std::pair{"871", "10"}, std::pair{"580", "A@B.PE"}})
      db->Execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, I_VALOR) "
                  "VALUES (6, ?, '2009', '0917', ?, ?)",
                  {"20100066603", casilla, valor});
  }
  const Corrida c = Corre("--ini --ruc 20100066603 abrir --razon \"EMPRESA O'HIGGINS\"", "461=5\n");
  EXPECT_EQ(c.estado, 0) << c.errores;
  // The leading newline ties each match to the start of a line, so "303|" cannot match inside a
  // longer number. The stored -1234 is shown as (1,234), and 463 shows that the input line was
  // applied after the opening.
  for (const char* linea : {"BARRA 20100066603|EMPRESA O'HIGGINS|2009|0917\n", "\n303|(1,234)|ELVC\n",
                            "\n463|5|ELV-\n", "\nOptRectifica=1\n", "\nChkRenta=1\n", "\ntxtmail=A@B.PE\n",
                            "\ntxtNumRUC=20100066603\n", "\nTxtRazon=EMPRESA O'HIGGINS\n"})
    EXPECT_NE(c.salida.find(linea), std::string::npos) << linea << c.salida;
  // Without a database there is nothing to open.
  EXPECT_EQ(Corre("abrir", "").estado, 2);
}

TEST_F(CasillasPrograma, WithIniButNoSettingsFileItSaysSoAndFails) {
  const auto falta = family.root() / "no-such" / "DC000.INI";
  // The program finds its settings through this inherited variable. It is put back straight after
  // the run, before any check, so that later tests see the family's file again.
  setenv("DC000_INI", falta.c_str(), 1);
  const Corrida c = Corre("--ini", "461=5\n");
  setenv("DC000_INI", family.settingsFile().c_str(), 1);
  EXPECT_EQ(c.estado, 1);
  EXPECT_EQ(c.errores, "casillas: no existe el archivo de configuración " + falta.string() + "\n");
  EXPECT_EQ(c.salida, "");
  EXPECT_FALSE(std::filesystem::exists(falta));
  // Not even the missing directory may be created on the way to the error.
  EXPECT_FALSE(std::filesystem::exists(falta.parent_path()));
}

TEST_F(CasillasPrograma, OpenMakesTheWorkingCopiesAndPrintsTheirCountsAndTotals) {
  {
    family.Actualiza();
    auto db = family.Open();
    // Adds one ", ?" per value after the fixed key. Two values give "VALUES (6, ?, '2009', '0917',
    // ?, ?)", so the taxpayer's number must come first in the parameters.
    const auto inserta = [&db](const std::string& tabla, const std::string& ruc, const std::string& columnas,
                               const jet::Params& valores) {
      std::string marcas;
      for (std::size_t i = 0; i < valores.size(); ++i) marcas += ", ?";
      jet::Params todos{ruc};
      todos.insert(todos.end(), valores.begin(), valores.end());
      db->Execute("INSERT INTO " + tabla + " (tip_doc_d, doc_id_d, periodo, formulario, " + columnas +
                      ") VALUES (6, ?, '2009', '0917'" + marcas + ")",
                  todos);
    };
    inserta("F909ALQUILER", "20100066603", "tipo_doc, nro_doc", {6, "1"});
    // Another taxpayer's row: the expected count of 1 fails if the copy is not limited to the
    // declaration.
    inserta("F909ALQUILER", "20999999999", "tipo_doc, nro_doc", {6, "1"});
    inserta("F913MINERIA", "20100066603", "nro_anexo, nro_concesion, mto_sld_fa_fis, mto_rei_positi",
            {0, "C1", "1500", "0"});
    inserta("F917BALANCE", "20100066603", "codigo, cuenta_bal_a", {"101", "250"});
    // Two rows in copy 002 against one in the current table, so the count tells which source was
    // read.
    inserta("HF909ALQUILER", "20100066603", "correl, tipo_doc, nro_doc", {"002", 6, "1"});
    inserta("HF909ALQUILER", "20100066603", "correl, tipo_doc, nro_doc", {"002", 6, "2"});
  }
  // The chart is chosen before "abrir" because the trial balance is built from it: all 312
  // accounts of chart 1 appear, though only account 101 has a stored amount. Its 250 goes to S11
  // and, with S12 at 0, to box 241.
  Corrida c = Corre("--ini --ruc 20100066603", "option OptPlan=1\nabrir\n");
  ASSERT_EQ(c.estado, 0) << c.errores;
  for (const char* linea : {"filas TMPACTA=0\n", "filas TMPF909ALQUILER=1\n", "filas TMPF913MINERIA=1\n",
                            "filas TMPF917BALANCE=312\n", "txtSaldoFavorFisco=1,500\n", "txtTotalHidrocar=0\n",
                            "gbReiAnexos=1\n", "S11=250\n", "S12=0\n", "\n240|0|E-V-\n", "\n241|250|E-V-\n"})
    EXPECT_NE(c.salida.find(linea), std::string::npos) << linea << c.salida;

  // A separate process, so the earlier chart choice is gone. The mining row has no counterpart in
  // copy 002 and must not be counted.
  c = Corre("--ini --ruc 20100066603", "abrir 002\n");
  ASSERT_EQ(c.estado, 0) << c.errores;
  EXPECT_NE(c.salida.find("filas TMPF909ALQUILER=2\n"), std::string::npos) << c.salida;
  EXPECT_NE(c.salida.find("filas TMPF913MINERIA=0\n"), std::string::npos) << c.salida;
  EXPECT_EQ(c.salida.find("S1="), std::string::npos) << "no chart chosen: no trial balance";
}

TEST(CasillasProgramaSinBase, OpenNeedsADatabase) {
  // As an input line, "abrir" without a database is a refused line and ends with 3; as a
  // command-line argument it ends with 2.
  const Corrida c = Corre("", "abrir\n");
  EXPECT_EQ(c.estado, 3);
  EXPECT_EQ(c.errores, "casillas: línea 1 rechazada (abrir necesita la base de datos (--ini o --db)): abrir\n");
}

TEST(CasillasProgramaSinBase, ARefusedLineEndsTheRunWithItsNumberAndReason) {
  // The blank line counts, so the refused one is number 3. The first line had already been
  // applied, yet nothing is printed.
  const Corrida c = Corre("", "461=5\n\nanswer 99999999999999999999=1\n462=1\n");
  EXPECT_EQ(c.estado, 3);
  EXPECT_EQ(c.errores,
            "casillas: línea 3 rechazada (el número 99999999999999999999 está fuera de rango): "
            "answer 99999999999999999999=1\n");
  EXPECT_EQ(c.salida, "") << "no state is printed for a refused run";
}

TEST(CasillasProgramaSinBase, ARunPrintsEveryBoxAndTheFormsState) {
  const Corrida c = Corre("", "option OptPlan=1\n303=1234\n");
  EXPECT_EQ(c.estado, 0) << c.errores;
  // A positive 1234 typed in box 303 is shown in parentheses, as a negative amount, and the chain
  // carries it to 330.
  EXPECT_NE(c.salida.find("\n303|(1,234)|ELVC\n"), std::string::npos) << c.salida;
  EXPECT_NE(c.salida.find("\n330|(1,234)|ELV-\n"), std::string::npos) << c.salida;
  EXPECT_NE(c.salida.find("\nAlgunCambio=1\n"), std::string::npos) << c.salida;
  EXPECT_EQ(Corre("--help", "").estado, 0);
  EXPECT_EQ(Corre("--nada", "").estado, 2);
}

}  // namespace
