// The loads of the set-up run: the list of tables to send, the chart of accounts, the PARAM
// rows, and the statement filter that reports a failed statement and goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "codigos.h"
#include "family_fixture.h"
#include "jet_fixture.h"
#include "modal_host.h"
#include "module1.h"
#include "plan.h"
#include "recordset.h"
#include "scripted_modal_host.h"

namespace {

// Both the table name and the where text go into the SQL as they are, so values that contain
// quotes have to be doubled there or passed in params. The default where, 1, is true for each row
// and counts the whole table.
long long Cuenta(jet::Database& db, const std::string& tabla, const std::string& where = "1",
                 const jet::Params& params = {}) {
  return db.Lookup("SELECT count(*) FROM \"" + tabla + "\" WHERE " + where, params).toInt();
}

// Characters of a UTF-8 text.
std::size_t Caracteres(std::string_view s) {
  std::size_t n = 0;
  // In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so counting the
  // others counts characters. The word "línea" takes 6 bytes, one of them a continuation byte, and
  // gives 5.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Replaces the whole file. Each line, the last one included, ends in CR LF, and an empty string
// becomes a line holding nothing else; binary mode keeps those two bytes as written on any
// platform.
void Escribe(const std::filesystem::path& archivo, const std::vector<std::string>& lineas) {
  std::ofstream out(archivo, std::ios::binary | std::ios::trunc);
  for (const auto& l : lineas) out << l << "\r\n";
}

// Gives each test a family installation of its own, an open connection to its database and the
// path of a list file that does not exist until Escribe creates it. Tests that call Module1::Main
// close db_ first, because the run opens the database itself.
class Module1Carga : public ::testing::Test {
 protected:
  Module1Carga() : db_(family_.Open()), archivo_(family_.root() / "lista.txt") {}

  // The envio_t row of form 0917 for a table, as "tabla_d|tabla_ext|indice|...|c_semana".
  std::string Fila(const std::string& tabla) {
    auto rs = db_->OpenSnapshot("SELECT * FROM envio_t WHERE formulario = '0917' AND tabla_o = ?", {tabla});
    if (rs.Eof()) return "(none)";
    std::string fila = rs.Fields("tabla_o").Value().toText();
    // Fields 0 and 1 are formulario and tabla_o. The first is fixed by the query and the second
    // already opens the text, so the loop starts at 2; the 13 columns become 12 parts, as in
    // CAB|HCAB||1|1|1|2|4|3|5|0|0.
    for (std::size_t i = 2; i < rs.FieldCount(); ++i) fila += "|" + rs.Fields(i).Value().toText();
    return fila;
  }

  // Has to stay ahead of db_ and archivo_, which are initialised from it. Members are destroyed in
  // reverse order, so the connection also closes before the installation goes away.
  testutils::FamilyFixture family_;
  testutils::ScriptedModalHost host_;
  std::unique_ptr<jet::Database> db_;
  std::filesystem::path archivo_;
};

// ---- List of tables to send -------------------------------------------------------------------

struct Lista {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique within its suite.
  std::string caso;
  std::vector<std::string> lineas;
  std::vector<std::string> filas;  // every envio_t row of form 0917 afterwards, by Fila()
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const Lista& l, std::ostream* os) { *os << l.caso; }

class Module1Envio : public Module1Carga, public ::testing::WithParamInterface<Lista> {};

TEST_P(Module1Envio, LoadsTheLinesUpToTheFirstBlankOne) {
  Escribe(archivo_, GetParam().lineas);
  EXPECT_TRUE(Module1::CargaEnvio(*db_, archivo_));
  std::vector<std::string> filas;
  // Expected rows must be listed in tabla_o order, whatever the order of the lines in the file.
  for (auto rs = db_->OpenSnapshot("SELECT tabla_o FROM envio_t WHERE formulario = '0917' ORDER BY tabla_o");
       !rs.Eof(); rs.MoveNext()) {
    filas.push_back(Fila(rs.Fields(0).Value().text()));
  }
  EXPECT_EQ(filas, GetParam().filas);
}

// The leading number of a line is not stored. A line of blanks ends the list just as an empty one
// does, so "roto" after it is not an error. Blanks around the origin table and the extension are
// trimmed but those around the destination are kept, and an empty destination is stored as one
// space. Text after the thirteenth separator is ignored. When a table appears twice the later line
// wins: CAB ends with HCAB2, not HCAB.
INSTANTIATE_TEST_SUITE_P(
    Module1, Module1Envio,
    ::testing::Values(
        Lista{"TercerLineaVacia",
              {"1|CAB|HCAB||1|1|1|2|4|3|5|0|0|", "2|DET|HDET||2|1|1|2|4|3|0|0|0|", "",
               "3|ACTA|HACTA||3|0|1|2|4|3|0|0|0|", "roto"},
              {"CAB|HCAB||1|1|1|2|4|3|5|0|0", "DET|HDET||2|1|1|2|4|3|0|0|0"}},
        Lista{"LineaDeBlancos",
              {"1|CAB|HCAB||1|1|1|2|4|3|5|0|0|", "    ", "2|DET|HDET||2|1|1|2|4|3|0|0|0|"},
              {"CAB|HCAB||1|1|1|2|4|3|5|0|0"}},
        Lista{"DestinoVacioYBlancos",
              {"1|  CAB  | HCAB | ext |1|1|1|2|4|3|5|0|0|", "2|DET|||2|1|1|2|4|3|0|0|0|"},
              {"CAB| HCAB |ext|1|1|1|2|4|3|5|0|0", "DET| ||2|1|1|2|4|3|0|0|0"}},
        Lista{"TextoTrasElDecimotercerSeparador",
              {"1|CAB|HCAB||1|1|1|2|4|3|5|0|0|sobra|7|x||"},
              {"CAB|HCAB||1|1|1|2|4|3|5|0|0"}},
        Lista{"DosLineasDeUnaTabla",
              {"1|CAB|HCAB||1|1|1|2|4|3|5|0|0|", "2|DET|HDET||2|1|1|2|4|3|0|0|0|",
               "9|CAB|HCAB2|E|9|0|2|7|8|6|1|1|1|"},
              {"CAB|HCAB2|E|9|0|2|7|8|6|1|1|1", "DET|HDET||2|1|1|2|4|3|0|0|0"}}),
    [](const auto& info) { return info.param.caso; });

// A damaged file loads none of its lines; what an earlier load wrote stays.
struct ListaDanada {
  std::string caso;
  std::vector<std::string> lineas;  // none: the file is missing
  std::string linea;                // what the message names besides the file
};

void PrintTo(const ListaDanada& l, std::ostream* os) { *os << l.caso; }

class Module1EnvioDanado : public Module1Carga, public ::testing::WithParamInterface<ListaDanada> {};

TEST_P(Module1EnvioDanado, ShowsTheFileAndLineAndLoadsNothing) {
  // VIEJO marks the row of the earlier load. Several damaged lists begin with a valid CAB line, so
  // a load that wrote lines as it read them would turn it into HCAB.
  Escribe(archivo_, {"1|CAB|VIEJO||1|1|1|2|4|3|5|0|0|"});
  ASSERT_TRUE(Module1::CargaEnvio(*db_, archivo_));
  // Removed so that a case without lines really runs against a missing file.
  std::filesystem::remove(archivo_);
  if (!GetParam().lineas.empty()) Escribe(archivo_, GetParam().lineas);

  host_.Expect(archivo_.string());
  EXPECT_FALSE(Module1::CargaEnvio(*db_, archivo_));
  // Stops the test here if there is no message, since back() on an empty list is undefined.
  ASSERT_EQ(host_.shown().size(), 1u);
  EXPECT_EQ(host_.shown().back().title, "Mensaje");
  EXPECT_NE(host_.shown().back().text.find(GetParam().linea), std::string::npos) << host_.shown().back().text;
  EXPECT_EQ(Cuenta(*db_, "envio_t"), 1);
  EXPECT_EQ(Fila("CAB"), "CAB|VIEJO||1|1|1|2|4|3|5|0|0");
}

// Each list breaks one rule: a line with 12 separators because the closing one is absent, a letter
// where a number belongs, 256 in a column that ends at 255, an empty number, and a table the
// database does not have. The line named is counted from 1, and valid lines before or after it do
// not help.
INSTANTIATE_TEST_SUITE_P(
    Module1, Module1EnvioDanado,
    ::testing::Values(
        ListaDanada{"ArchivoFaltante", {}, ""},
        ListaDanada{"DoceSeparadores",
                    {"1|CAB|HCAB||1|1|1|2|4|3|5|0|0|", "2|DET|HDET||2|1|1|2|4|3|0|0|0",
                     "3|ACTA|HACTA||3|0|1|2|4|3|0|0|0|"},
                    "línea 2"},
        ListaDanada{"NumeroInvalido",
                    {"1|CAB|HCAB||1|1|1|2|4|3|5|0|0|", "2|DET|HDET||2|1|1|2|4|3|0|0|0|",
                     "3|ACTA|HACTA||x|0|1|2|4|3|0|0|0|"},
                    "línea 3"},
        ListaDanada{"ByteFueraDeRango", {"1|CAB|HCAB||1|256|1|2|4|3|5|0|0|"}, "línea 1"},
        ListaDanada{"NumeroVacio", {"1|CAB|HCAB||1|1|1|2|4|3||0|0|"}, "línea 1"},
        ListaDanada{"TablaDesconocida", {"1|CAB|HCAB||1|1|1|2|4|3|5|0|0|", "2|NOEXISTE|HNOEXISTE||2|1|1|2|4|3|0|0|0|"},
                    "línea 2"}),
    [](const auto& info) { return info.param.caso; });

TEST_F(Module1Carga, ATableTakenOutOfTheListKeepsItsRowAndOtherFormsAreUntouched) {
  db_->Execute("INSERT INTO envio_t VALUES ('0915', 'CAB', 'OTRO', '', 9, 9, 9, 9, 9, 9, 9, 9, 9)");
  Escribe(archivo_, {"1|CAB|HCAB||1|1|1|2|4|3|5|0|0|", "2|DET|HDET||2|1|1|2|4|3|0|0|0|"});
  ASSERT_TRUE(Module1::CargaEnvio(*db_, archivo_));
  Escribe(archivo_, {"1|CAB|HCAB3||4|1|1|2|4|3|5|0|0|"});
  ASSERT_TRUE(Module1::CargaEnvio(*db_, archivo_));
  EXPECT_EQ(Fila("CAB"), "CAB|HCAB3||4|1|1|2|4|3|5|0|0");
  EXPECT_EQ(Fila("DET"), "DET|HDET||2|1|1|2|4|3|0|0|0");
  EXPECT_EQ(Cuenta(*db_, "envio_t", "formulario = '0915' AND tabla_d = 'OTRO' AND indice = 9"), 1);
  // The three rows are CAB of form 0915, and CAB and DET of form 0917; the second load updated CAB
  // in place and did not remove DET.
  EXPECT_EQ(Cuenta(*db_, "envio_t"), 3);
}

// A damaged list stops the run with a non-zero result; the earlier steps are done.
TEST_F(Module1Carga, ADamagedListEndsTheRunAfterTheOtherSteps) {
  db_.reset();
  const auto lista = Module1::RutaEnvio(family_.systemFolder().string() + "/");
  EXPECT_EQ(lista, family_.systemFolder() / "TMP" / "env917.txt");
  // The second pass works on the database the first failed run left, so the counts below also show
  // that repeating the run adds no rows.
  for (const bool falta : {true, false}) {
    SCOPED_TRACE(falta ? "missing" : "damaged");
    std::filesystem::remove(lista);
    // The DET line has one field too few, with 12 separators. The valid CAB line before it must
    // not be stored either, hence the count of 0 below.
    if (!falta) Escribe(lista, {"1|CAB|HCAB||1|1|1|2|4|3|5|0|0|", "2|DET|HDET||2|1|1|2|4|3|0|0|"});
    host_.Expect(lista.string());
    EXPECT_NE(Module1::Main(), 0);
    EXPECT_EQ(host_.shown().back().title, "Mensaje");
    auto db = family_.Open();
    EXPECT_EQ(Cuenta(*db, "envio_t"), 0);
    EXPECT_EQ(Cuenta(*db, "Reportes"), 5);
    EXPECT_EQ(Cuenta(*db, "F917BALCUEN"), 1369);
    EXPECT_EQ(Cuenta(*db, "PARAM", "Numero = '001' AND Argumento = '170204'"), 1);
  }
}

// ---- Chart of accounts ------------------------------------------------------------------------

TEST_F(Module1Carga, TheChartOfTheFormIsWrittenAnewAndOtherFormsKeepTheirRows) {
  db_.reset();
  ASSERT_EQ(Module1::Main(), 0);
  {
    auto db = family_.Open();
    // Three differences for the next run to settle: a surplus row of the form, which must go, a
    // row of another form, which must stay, and a changed row, which must get its catalogue values
    // back.
    db->Execute("INSERT INTO F917BALCUEN VALUES ('0917', '1', '99999', 'SOBRANTE', '1')");
    db->Execute("INSERT INTO F917BALCUEN VALUES ('0915', '1', '101', 'OTRO FORMULARIO', '2')");
    db->Execute("UPDATE F917BALCUEN SET descrip = 'CAMBIADA', Indica = '2' WHERE plan = '2' AND codigo = '763'");
  }
  ASSERT_EQ(Module1::Main(), 0);
  auto db = family_.Open();
  EXPECT_EQ(Cuenta(*db, "F917BALCUEN", "codigo = '99999'"), 0);
  EXPECT_EQ(Cuenta(*db, "F917BALCUEN", "formulario = '0915' AND codigo = '101' AND descrip = 'OTRO FORMULARIO'"), 1);
  // 1369 is 313 accounts of plan 1 plus 1056 of plan 2.
  EXPECT_EQ(Cuenta(*db, "F917BALCUEN", "formulario = '0917'"), 1369);

  const setup::Cuenta* cuenta = nullptr;
  for (const auto& c : setup::PlanDeCuentas())
    if (c.plan == "2" && c.codigo == "763") cuenta = &c;
  ASSERT_NE(cuenta, nullptr);
  // Pins the sample to a long description, so that the comparison below would notice a text cut
  // short on its way into the table.
  ASSERT_EQ(Caracteres(cuenta->descrip), 93u);
  const jet::Value descrip =
      db->Lookup("SELECT descrip FROM F917BALCUEN WHERE formulario = '0917' AND plan = '2' AND codigo = '763'");
  EXPECT_EQ(descrip, jet::Value(cuenta->descrip));
  EXPECT_EQ(db->Lookup("SELECT Indica FROM F917BALCUEN WHERE plan = '2' AND codigo = '763'"),
            jet::Value(std::string(1, cuenta->indica)));
}

// ---- PARAM rows and the statement filter --------------------------------------------------------

TEST_F(Module1Carga, ParamValuesAreStoredAsGivenAndAnUpdateNeverCreatesARow) {
  const std::string comillas = "DICE \"HOLA\" Y 'CHAU'";
  Module1::GrabaParam(*db_, "044", "97", comillas, "");
  EXPECT_EQ(db_->Lookup("SELECT Funcion FROM PARAM WHERE Numero = '044' AND Argumento = '97'"), jet::Value(comillas));
  EXPECT_EQ(db_->Lookup("SELECT Correl_param FROM PARAM WHERE Numero = '044' AND Argumento = '97'"), jet::Value(""));

  Module1::ActualizaParam(*db_, "044", "97", "NUEVA", "'1'");
  // There is no row 044/98, and the update must leave it so.
  Module1::ActualizaParam(*db_, "044", "98", "NUEVA", "000");
  Module1::GrabaParam(*db_, "976", "PE", "PERU'S", "x\"");
  EXPECT_EQ(db_->Lookup("SELECT Funcion || '/' || Correl_param FROM PARAM WHERE Numero = '044' AND Argumento = '97'"),
            jet::Value("NUEVA/'1'"));
  EXPECT_FALSE(Module1::ExisteParam(*db_, "044", "98"));
  // The key is found whatever its case: the row was stored as PE.
  EXPECT_TRUE(Module1::ExisteParam(*db_, "976", "pe"));
  EXPECT_EQ(Cuenta(*db_, "PARAM", "Numero = '976' AND Funcion = 'PERU''S' AND Correl_param = 'x\"'"), 1);
  // PE was already among the rows of 976, so GrabaParam replaced that row and did not add another.
  EXPECT_EQ(Cuenta(*db_, "PARAM", "Numero = '976'"), 7);

  Module1::GrabaReporte(*db_, "RPJ999", "L'ÚLTIMO \"REPORTE\"");
  Module1::GrabaReporte(*db_, "RPJ999", "OTRO");
  EXPECT_EQ(Cuenta(*db_, "Reportes", "CodRep = 'RPJ999' AND DescRep = 'OTRO' AND Activo = 1"), 1);
}

TEST_F(Module1Carga, OnlyTheSilentErrorsPassWithoutAMessage) {
  for (const int numero : {jet::kTableExists, jet::kCannotDeleteIndex, jet::kPrimaryKeyExists, jet::kNoSuchIndex,
                           jet::kIndexExists, jet::kNoSuchRelationship, jet::kRelationshipExists}) {
    // Ejecuta returns false for these errors as well; being silent only means that no message
    // appears.
    EXPECT_FALSE(Module1::Ejecuta([&] { throw jet::Error::Of(numero); })) << numero;
  }
  EXPECT_TRUE(host_.shown().empty());
  for (const int numero : {jet::kDuplicateKey, jet::kTableDoesNotExist, jet::kFieldTooSmall}) {
    host_.ExpectExact("Error Número : " + std::to_string(numero) + "\n" + jet::Description(numero, "X"),
                      "Error al Ejecutar Sentencia SQL", ui::vbCritical);
    EXPECT_FALSE(Module1::Ejecuta([&] { throw jet::Error::Of(numero, "X"); })) << numero;
  }
  EXPECT_TRUE(Module1::Ejecuta([] {}));

  // A statement the engine refuses, through the statement routine.
  host_.ExpectExact("Error Número : " + std::to_string(jet::kDuplicateKey) + "\n" +
                        jet::Description(jet::kDuplicateKey),
                    "Error al Ejecutar Sentencia SQL", ui::vbCritical);
  // The row 976/PE is already there, so the engine refuses the insert as a duplicate key.
  EXPECT_FALSE(Module1::EjecutaSQL(*db_, "INSERT INTO PARAM VALUES ('976', 'PE', 'X', '')"));
  EXPECT_TRUE(Module1::EjecutaSQL(*db_, "DELETE FROM PARAM WHERE Numero = ?", {"976"}));
  EXPECT_EQ(Cuenta(*db_, "PARAM", "Numero = '976'"), 0);
}

// PARAM rebuilt with a narrower Funcion: each row that does not fit is one message, and the
// load goes on with the others.
TEST_F(Module1Carga, ARefusedParamRowIsReportedAndTheLoadGoesOn) {
  db_.reset();
  ASSERT_EQ(Module1::Main(), 0);
  constexpr std::size_t kAncho = 110;
  {
    auto db = family_.Open();
    // A copy of the definition, so it can still be altered and used once the table is dropped.
    jet::TableDef param = *db->GetTableDef("PARAM");
    param.fields[static_cast<std::size_t>(param.fieldIndex("Funcion"))].size = kAncho;
    // Dropping the table also discards the rows of the first run, so the next one has to write
    // them all again under the narrower limit.
    db->DropTable("PARAM");
    db->CreateTable(param);
  }
  std::vector<setup::PasoParam> largos, cortos;
  for (const auto tramo : {setup::PasosParamInicio(), setup::PasosParamMedio(), setup::PasosParamFinal()}) {
    for (const auto& p : tramo) {
      // Only these steps create a row. The short ones are later compared with their own text,
      // which holds as long as no later step updates or deletes the same key.
      if (p.op != setup::Operacion::Graba) continue;
      (Caracteres(p.funcion) > kAncho ? largos : cortos).push_back(p);
    }
  }
  // With a single long row, a run that stopped at the first refusal would show the same number of
  // messages as one that went on.
  ASSERT_GE(largos.size(), 2u);
  ASSERT_LE(largos.size(), 30u);
  for (std::size_t i = 0; i < largos.size(); ++i)
    host_.Expect("Error Número : " + std::to_string(jet::kFieldTooSmall));
  EXPECT_EQ(Module1::Main(), 1);  // the load went on, and the run still says that it failed
  for (const auto& m : host_.shown()) {
    EXPECT_EQ(m.title, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(m.style, ui::vbCritical);
  }
  auto db = family_.Open();
  for (const auto& p : largos)
    EXPECT_FALSE(Module1::ExisteParam(*db, p.numero, p.argumento)) << p.numero << " " << p.argumento;
  for (const auto& p : cortos) {
    EXPECT_EQ(db->Lookup("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?", {p.numero, p.argumento}),
              jet::Value(p.funcion))
        << p.numero << " " << p.argumento;
  }
  // The list of tables to send is loaded in full, one row for each of its 30 lines, despite the
  // refused PARAM rows.
  EXPECT_EQ(Cuenta(*db, "envio_t"), 30);
}

}  // namespace
