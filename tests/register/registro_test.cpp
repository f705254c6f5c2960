// The register's queries and deletes on the family's database.
#include "registro.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "recordset.h"
#include "registro_prueba.h"
#include "vb.h"
#include "volcado.h"

namespace {

using namespace registro_prueba;

// Each row of a list as "RUC|column|column...".
std::vector<std::string> Lista(jet::Database& db, const registro::Consulta& consulta) {
  std::vector<std::string> filas;
  for (auto rs = db.OpenSnapshot(consulta.sql, consulta.params); !rs.Eof(); rs.MoveNext()) {
    std::string fila;
    // The bar goes before each field but the first, and a Null reads as empty text, so the demo
    // taxpayer's row, stored without a state, ends in a bare bar: "...|2009|0917|".
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) fila += (i ? "|" : "") + rs.Fields(i).Value().toText();
    filas.push_back(fila);
  }
  return filas;
}

using RegistroListas = RegistroPrueba;

TEST_F(RegistroListas, WorkingDeclarationsOfTheYearFormAndUserByRuc) {
  // The headers go in as C, A, B, so the ascending RUCs expected below have to come from the query
  // and not from the order of insertion.
  Cabecera(Trabajo(kRucC), 1);
  Cabecera(Trabajo(kRucA), 0);
  Cabecera(Trabajo(kRucB), 9);
  Cabecera(Trabajo(kRucSinCont), 0);         // no taxpayer row
  Cabecera(Trabajo(kRucA, "2008"), 0);       // another year
  Cabecera(Trabajo(kRucC, "2009", "0915"), 0);  // another form
  Cabecera(Trabajo("20100066603"), jet::Value());  // the family's demo taxpayer, of USUARIO1

  // Type "1" sees the taxpayers of its own user, type "0" those of every user. A quote in the
  // user's name is plain text: O'BRIEN finds his taxpayer, and the name with the OR in it matches
  // nobody and gets an empty list.
  const struct {
    const char* tipo;
    const char* usuario;
    std::vector<std::string> filas;
  } casos[] = {
      {"1", "ANA",
       {"20000000001|ALFA S.A.|2009|0917|0", "20000000003|GAMMA E.I.R.L.|2009|0917|1"}},
      {"1", "O'BRIEN", {"20000000002|BETA S.R.L.|2009|0917|9"}},
      {"1", "ANA' OR '1'='1", {}},
      {"0", "JEFE",
       {"20000000001|ALFA S.A.|2009|0917|0", "20000000002|BETA S.R.L.|2009|0917|9",
        "20000000003|GAMMA E.I.R.L.|2009|0917|1", "20100066603|EMPRESA DEMOSTRACION S.A.C.|2009|0917|"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.usuario);
    EXPECT_EQ(Lista(db(), registro::ListaDeclaraciones({"2009", "0917", c.tipo, c.usuario})), c.filas);
  }
}

TEST_F(RegistroListas, SentCopiesByRucTheLatestSentFirstWithTheirCorrelative) {
  // The nine o'clock time makes the date column read "01/03/2010 09:00:00"; the dates stored
  // without a time show the day alone.
  CabeceraEnviada(Enviada(kRucC, "001"), 1234567, {2010, 3, 1, 9, 0, 0}, "C-1");
  CabeceraEnviada(Enviada(kRucA, "001"), 111, {2010, 2, 10}, "A-1");
  // This copy has no order number and is stored after A-1, yet it is expected first for its RUC,
  // with an empty fifth column: April comes before February when the latest leads.
  CabeceraEnviada(Enviada(kRucA, "002"), jet::Value(), {2010, 4, 20}, "A-2");
  CabeceraEnviada(Enviada(kRucB, "001"), 222, {2010, 1, 5}, "B-1");
  CabeceraEnviada(Enviada(kRucSinCont, "001"), 333, {2010, 1, 5}, "X");
  CabeceraEnviada(ClaveDeclaracion::Enviada(kRucA, "2008", "0917", "001"), 444, {2009, 1, 5}, "Y");

  EXPECT_EQ(Lista(db(), registro::ListaEnviadas({"2009", "0917", "1", "ANA"})),
            (std::vector<std::string>{"20000000001|ALFA S.A.|2009|0917||20/04/2010|A-2|002",
                                      "20000000001|ALFA S.A.|2009|0917|111|10/02/2010|A-1|001",
                                      "20000000003|GAMMA E.I.R.L.|2009|0917|1234567|01/03/2010 09:00:00|C-1|001"}));
  // One copy of C, two of A and one of B make four; the taxpayer without a CONT row and the 2008
  // copy stay out.
  EXPECT_EQ(Lista(db(), registro::ListaEnviadas({"2009", "0917", "0", "JEFE"})).size(), 4u);
  EXPECT_TRUE(Lista(db(), registro::ListaEnviadas({"2009", "0917", "2", "NADIE"})).empty());
}

using RegistroElimina = RegistroPrueba;

// The tables a declaration is made of are those the family sends.
TEST_F(RegistroElimina, TheDeclarationsTablesAreTheListOfTablesToSend) {
  std::set<std::string> enviadas, historicas;
  for (auto rs = db().OpenSnapshot("SELECT tabla_o FROM envio_t WHERE formulario = '0917'"); !rs.Eof(); rs.MoveNext()) {
    // std::set compares letter by letter, so both sides are put in capitals before names from the
    // table and names from the code are compared.
    enviadas.insert(vb::UCase(rs["tabla_o"].toText()));
    historicas.insert("H" + vb::UCase(rs["tabla_o"].toText()));
  }
  std::set<std::string> trabajo, historia;
  for (const auto& t : registro::TablasDeclaracion(false)) trabajo.insert(vb::UCase(t));
  for (const auto& t : registro::TablasDeclaracion(true)) historia.insert(vb::UCase(t));
  EXPECT_EQ(trabajo.size(), 30u);
  EXPECT_EQ(trabajo, enviadas);
  EXPECT_EQ(historia, historicas);
}

TEST_F(RegistroElimina, AWorkingDeclarationLeavesEveryTableOtherDeclarationsStay) {
  Declaracion(Trabajo(kRucA));
  Declaracion(Trabajo(kRucB));
  Declaracion(Trabajo(kRucA, "2008"));
  Declaracion(Enviada(kRucA, "001"));

  registro::EliminaDeclaracion(db(), Trabajo(kRucA));
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucA)), Todas(Trabajo(kRucA), 0));
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucB)), Todas(Trabajo(kRucB), 2));
  // Todas looks only at whether the key is of a sent copy, so the 2009 key serves for 2008 too:
  // two rows in each table, one in the header.
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucA, "2008")), Todas(Trabajo(kRucA), 2));
  EXPECT_EQ(FilasPorTabla(Enviada(kRucA, "001")), Todas(Enviada(kRucA, "001"), 2));
}

TEST_F(RegistroElimina, ASentCopyLeavesEveryHistoryTableItsOtherCopiesStay) {
  Declaracion(Enviada(kRucA, "001"));
  // Rows 5 and 6, against 1 and 2 of the first copy, keep the two copies apart by row number as
  // well as by correlative.
  Declaracion(Enviada(kRucA, "002"), 5);
  Declaracion(Trabajo(kRucA));

  registro::EliminaDeclaracion(db(), Enviada(kRucA, "001"));
  EXPECT_EQ(FilasPorTabla(Enviada(kRucA, "001")), Todas(Enviada(kRucA, "001"), 0));
  EXPECT_EQ(FilasPorTabla(Enviada(kRucA, "002")), Todas(Enviada(kRucA, "002"), 2));
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucA)), Todas(Trabajo(kRucA), 2));
}

TEST_F(RegistroElimina, AStatementThatFailsLeavesTheDeclarationWhole) {
  for (bool historica : {false, true}) {
    SCOPED_TRACE(historica);
    const ClaveDeclaracion clave = historica ? Enviada(kRucA, "001") : Trabajo(kRucA);
    Declaracion(clave);
    // A table late in the list refuses its delete, after the header's rows have gone.
    const std::string tabla = registro::TablasDeclaracion(historica).back();
    // RAISE(ABORT) undoes only the statement that fired it, so the rows deleted earlier come back
    // only if all the deletes share one transaction. The trigger fires per row, which is why the
    // declaration is stored first.
    db().Execute("CREATE TRIGGER rehusa BEFORE DELETE ON " + tabla + " BEGIN SELECT RAISE(ABORT, 'rehusada'); END");
    const auto antes = testutils::Volcado(db());
    EXPECT_THROW(registro::EliminaDeclaracion(db(), clave), jet::Error);
    EXPECT_EQ(testutils::Volcado(db()), antes);
    // The next turn creates a trigger of the same name, so this one has to go first.
    db().Execute("DROP TRIGGER rehusa");
  }
}

}  // namespace
