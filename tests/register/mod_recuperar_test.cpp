// Bringing a sent copy back as the working declaration, on the family's database.
#include "mod_recuperar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "esquema.h"
#include "recordset.h"
#include "registro_prueba.h"
#include "vb.h"
#include "volcado.h"

namespace {

using namespace registro_prueba;

constexpr const char* kPregunta = "Periodo destino ya tiene una declaración activa. ¿Desea sobreescribirla?";

bool Recupera(const std::string& correl) {
  return ModRecuperar::RecuperaDeclaracion(*goBaseDatos, "0917", std::string(" ") + kRucA + " ", "2009", correl);
}

// The error a recovery that must fail raised.
jet::Error FalloAlRecuperar(const std::string& correl) {
  try {
    Recupera(correl);
  } catch (const jet::Error& e) {
    return e;
  }
  ADD_FAILURE() << "recovered";
  return jet::Error(0, "");
}

class ModRecuperarTest : public RegistroPrueba {
 protected:
  // The declaration's rows in the table of its kind of family `almacenada`, over the columns
  // the working table shares with its history copy (CORREL, and the header's ESTADO, left
  // out), sorted.
  std::vector<std::string> Contenido(const std::string& almacenada, const ClaveDeclaracion& clave) {
    const auto trabajo = db().GetTableDef(almacenada);
    const auto historia = db().GetTableDef("H" + almacenada);
    std::string columnas;
    for (const auto& f : trabajo->fields) {
      if (!historia->field(f.name) || jet::SameName(f.name, "CORREL")) continue;
      if (almacenada == "CAB" && jet::SameName(f.name, "ESTADO")) continue;
      columnas += (columnas.empty() ? "" : " || '|' || ") + std::string("ifnull(\"") + f.name + "\", '~')";
    }
    const auto [donde, params] = clave.Donde();
    std::vector<std::string> filas;
    for (auto rs = db().OpenSnapshot("SELECT " + columnas + " FROM " + clave.Tabla(almacenada) + " WHERE " + donde,
                                     params);
         !rs.Eof(); rs.MoveNext())
      filas.push_back(rs.Fields(0).Value().toText());
    std::ranges::sort(filas);
    return filas;
  }
  // Every working table holds exactly the rows of the sent copy.
  void EsperaCopia(const std::string& correl) {
    for (const std::string& tabla : registro::TablasDeclaracion(false)) {
      SCOPED_TRACE(tabla);
      EXPECT_EQ(Contenido(tabla, Trabajo(kRucA)), Contenido(tabla, Enviada(kRucA, correl)));
    }
    EXPECT_EQ(db().Lookup("SELECT ESTADO FROM CAB WHERE DOC_ID_D = ?", {kRucA}).toInt(), 9);
  }
};

TEST_F(ModRecuperarTest, WithoutAWorkingDeclarationTheCopyComesBackAtOnce) {
  Declaracion(Enviada(kRucA, "001"), 1, 3);
  Declaracion(Enviada(kRucA, "002"), 10, 2);
  Declaracion(Trabajo(kRucB));
  // A name CONTROL in the list is never a table to copy.
  db().Execute("INSERT INTO envio_t (formulario, tabla_o) VALUES ('0917', 'Control')");
  ASSERT_EQ(db().Lookup("SELECT ESTADO FROM HCAB WHERE CORREL = '001'").toInt(), 1);

  EXPECT_TRUE(Recupera("001"));
  EsperaCopia("001");
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucA)), Todas(Trabajo(kRucA), 3));
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucB)), Todas(Trabajo(kRucB), 2));
  EXPECT_EQ(FilasPorTabla(Enviada(kRucA, "001")), Todas(Enviada(kRucA, "001"), 3)) << "the copy stays";
  EXPECT_EQ(FilasPorTabla(Enviada(kRucA, "002")), Todas(Enviada(kRucA, "002"), 2));
}

TEST_F(ModRecuperarTest, AWorkingDeclarationIsReplacedOnlyWhenTheUserSaysYes) {
  Declaracion(Trabajo(kRucA), 50, 4);
  Declaracion(Trabajo(kRucB));
  Declaracion(Enviada(kRucA, "001"), 1, 3);
  // The copy has no row in one table: the working rows there go all the same.
  db().Execute("DELETE FROM HF909SOCIOS WHERE CORREL = '001'");

  host_.ExpectExact(kPregunta, "Recuperar", ui::vbYesNo + ui::vbQuestion, ui::vbNo);
  const auto antes = testutils::Volcado(db());
  EXPECT_FALSE(Recupera("001"));
  EXPECT_EQ(testutils::Volcado(db()), antes);

  host_.ExpectExact(kPregunta, "Recuperar", ui::vbYesNo + ui::vbQuestion, ui::vbYes);
  EXPECT_TRUE(Recupera("001"));
  EsperaCopia("001");
  EXPECT_EQ(Filas("F909SOCIOS", Trabajo(kRucA)), 0);
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucB)), Todas(Trabajo(kRucB), 2));

  // Brought back again, it asks again.
  host_.ExpectExact(kPregunta, "Recuperar", ui::vbYesNo + ui::vbQuestion, ui::vbYes);
  EXPECT_TRUE(Recupera("001"));
  EsperaCopia("001");
}

TEST_F(ModRecuperarTest, ASecondRecoveryReadsNoTableDefinitionAgain) {
  Declaracion(Enviada(kRucA, "001"), 1, 3);
  Declaracion(Enviada(kRucA, "002"), 10, 2);
  EXPECT_TRUE(Recupera("001"));
  std::vector<jet::LoggedStatement> sentencias;
  db().LogStatements(&sentencias);
  host_.ExpectExact(kPregunta, "Recuperar", ui::vbYesNo + ui::vbQuestion, ui::vbYes);
  EXPECT_TRUE(Recupera("002"));
  db().LogStatements(nullptr);
  EsperaCopia("002");
  ASSERT_FALSE(sentencias.empty());
  for (const jet::LoggedStatement& s : sentencias) {
    EXPECT_EQ(s.sql.find("sqlite_master"), std::string::npos) << s.sql;
    EXPECT_EQ(s.sql.find("pragma_table_info"), std::string::npos) << s.sql;
  }
}

// Every table the list names is checked before anything changes; one that is missing or not
// a table of the declaration stops the recovery naming it.
TEST_F(ModRecuperarTest, ATableTheListNamesWronglyChangesNothing) {
  Declaracion(Trabajo(kRucA), 50, 2);
  Declaracion(Enviada(kRucA, "001"), 1, 3);
  const struct {
    const char* enLista;  // a further name in the list, or nullptr
    const char* quitada;  // a table of the declaration dropped from the database, or nullptr
    const char* nombrada;
  } casos[] = {
      {"F909NOEXISTE", nullptr, "F909NOEXISTE"},
      {"PARAM", nullptr, "PARAM"},
      {"TMPACTA", nullptr, "TMPACTA"},
      {"HCAB", nullptr, "HCAB"},
      {"CAB; DROP TABLE DET", nullptr, "CAB; DROP TABLE DET"},
      {nullptr, "HF911DONAC", "HF911DONAC"},
      {nullptr, "F913HIDROCAR", "F913HIDROCAR"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombrada);
    if (c.enLista) db().Execute("INSERT INTO envio_t (formulario, tabla_o) VALUES ('0917', ?)", {c.enLista});
    if (c.quitada) db().DropTable(c.quitada);
    const auto antes = testutils::Volcado(db());
    host_.Expect(kPregunta, ui::vbYes);
    const jet::Error e = FalloAlRecuperar("001");
    EXPECT_EQ(e.number(), jet::kTableNotFound);
    EXPECT_NE(e.description().find(std::string("'") + c.nombrada + "'"), std::string::npos) << e.description();
    EXPECT_EQ(testutils::Volcado(db()), antes);
    if (c.enLista) db().Execute("DELETE FROM envio_t WHERE tabla_o = ?", {c.enLista});
    if (c.quitada) {
      db().CreateTable(*esquema::BuscaTabla(c.quitada));
      testutils::InsertaFilas(db(), c.quitada, c.quitada[0] == 'H' ? Enviada(kRucA, "001") : Trabajo(kRucA), 1, 2);
    }
  }
}

TEST_F(ModRecuperarTest, AValueTheWorkingTableRefusesChangesNothing) {
  Declaracion(Trabajo(kRucA), 50, 2);
  Declaracion(Enviada(kRucA, "001"), 1, 3);
  db().SetRequired("DET", "idcasilla", true);
  db().Execute("UPDATE HDET SET idcasilla = NULL WHERE CORREL = '001' AND CASILLA = '2'");

  const auto antes = testutils::Volcado(db());
  host_.Expect(kPregunta, ui::vbYes);
  EXPECT_EQ(FalloAlRecuperar("001").number(), jet::kRequiredNull);
  EXPECT_EQ(testutils::Volcado(db()), antes);
}

}  // namespace
