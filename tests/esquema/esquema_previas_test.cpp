// The tables present before set-up: the orders that rows are inserted and read by, the
// declaration key and CORREL at the head, cNumero last, and the look-up by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "esquema.h"
#include "esquema_util.h"

namespace {

using esquema_util::Mayus;
using esquema_util::SinMarca;
using esquema_util::Nombres;
using esquema_util::Tabla;

using jet::FieldDef;
using jet::TableDef;

// Keeps the column order and drops only the case, so tables that spell the same column differently
// can be compared as lists.
std::vector<std::string> NombresMayus(const TableDef& def) {
  std::vector<std::string> n;
  for (const auto& f : def.fields) n.push_back(Mayus(f.name));
  return n;
}

// The order and the exact spelling both count, including the mixed case of Reportes and envio_t. A
// table added to the list has to be added here at the same place.
TEST(SchemaPrevias, LasTreceTablas) {
  std::vector<std::string> nombres;
  for (const auto& t : esquema::TablasPrevias()) nombres.push_back(t.name);
  EXPECT_EQ(nombres, (std::vector<std::string>{"CAB", "DET", "HCAB", "HDET", "ACTA", "HACTA", "CONT", "CLAVES",
                                               "PARAM", "ERROR", "SPOOL", "Reportes", "envio_t"}));
}

// As the family ships them: no field required, every text field takes the empty text.
TEST(SchemaPrevias, AjustesDeCampo) {
  for (const auto& t : esquema::TablasPrevias())
    for (const auto& f : t.fields) {
      EXPECT_FALSE(f.required) << t.name << "." << f.name;
      // Works in both directions: a text column that refuses the empty text fails, and so does a
      // number or date column that claims to accept it.
      EXPECT_EQ(f.allowZeroLength, f.type == jet::dbText) << t.name << "." << f.name;
    }
}

TEST(SchemaPrevias, ColumnasInsertadasOLeidasPorPosicion) {
  EXPECT_EQ(Nombres(Tabla("PARAM")), (std::vector<std::string>{"Numero", "Argumento", "Funcion", "Correl_param"}));
  // Only a lower limit, so the column may be widened without touching this test but not cut below
  // 141.
  EXPECT_GE(Tabla("PARAM").field("Funcion")->size, 141);
  EXPECT_EQ(Nombres(Tabla("envio_t")),
            (std::vector<std::string>{"formulario", "tabla_o", "tabla_d", "tabla_ext", "indice", "obliga",
                                      "c_tip_doc_d", "c_doc_id_d", "c_Formulario", "c_periodo", "c_estado",
                                      "c_envio", "c_semana"}));
  for (const char* byte : {"indice", "obliga", "c_tip_doc_d"}) EXPECT_EQ(Tabla("envio_t").field(byte)->type, jet::dbByte);
  const TableDef& reportes = Tabla("Reportes");
  // Stops before the three indexed reads below if the count differs.
  ASSERT_EQ(reportes.fields.size(), 3u);
  EXPECT_EQ(reportes.fields[0].name, "CodRep");
  EXPECT_EQ(reportes.fields[1].name, "DescRep");
  // Only the kind of the third column matters here: any type but text passes, and its name is left
  // open.
  EXPECT_NE(reportes.fields[2].type, jet::dbText);
  const TableDef& cont = Tabla("CONT");
  // Unlike the square brackets, at() throws when the table is too short, so a missing column ends
  // the test instead of reading past the vector.
  EXPECT_EQ(cont.fields.at(1).name, "DOC_ID_D");
  EXPECT_EQ(cont.fields.at(3).name, "NOMBRE");
  EXPECT_EQ(jet::TypeName(*Tabla("ERROR").field("CodError")), "TEXT(4)");
}

// Declaration key first, CORREL right after it in the history tables, cNumero last.
TEST(SchemaPrevias, TablasDeLaDeclaracion) {
  for (const char* nombre : {"CAB", "DET", "ACTA", "HCAB", "HDET", "HACTA"}) {
    const TableDef& def = Tabla(nombre);
    SCOPED_TRACE(nombre);
    // The first letter is enough for these six names: none of the three stored ones starts with H.
    const bool historia = nombre[0] == 'H';
    // The values are name, type, size, required and empty text allowed. A byte column has size 0,
    // and only the text ones accept "".
    std::vector<FieldDef> cabeza{{"TIP_DOC_D", jet::dbByte, 0, false, false},
                                 {"DOC_ID_D", jet::dbText, 15, false, true},
                                 {"PERIODO", jet::dbText, 6, false, true},
                                 {"FORMULARIO", jet::dbText, 4, false, true}};
    if (historia) cabeza.push_back({"CORREL", jet::dbText, 3, false, true});
    // Strictly greater, so that at least one column follows the head and the last column checked
    // below cannot be part of it.
    ASSERT_GT(def.fields.size(), cabeza.size());
    for (std::size_t i = 0; i < cabeza.size(); ++i) {
      // A copy, so its name can be put in capitals without touching the catalogue. Type, size and
      // both settings are still compared as they stand.
      FieldDef f = def.fields[i];
      f.name = Mayus(f.name);
      EXPECT_EQ(f, cabeza[i]);
    }
    const FieldDef& ultima = def.fields.back();
    EXPECT_EQ(Mayus(ultima.name), "CNUMERO");
    EXPECT_EQ(jet::TypeName(ultima), "TEXT(6)");

    // A history table holds its working table's columns, in the same order.
    if (historia) {
      // Skips the leading H of the literal: "HCAB" + 1 is "CAB".
      const auto suyas = NombresMayus(Tabla(nombre + 1));
      auto propias = NombresMayus(def);
      // Removes what only the history table has, such as CORREL. What remains equals the other
      // list only if no column is missing and the order is the same.
      std::erase_if(propias, [&suyas](const std::string& n) { return std::ranges::find(suyas, n) == suyas.end(); });
      EXPECT_EQ(propias, suyas);
    }
  }
  // CORREL is therefore the one column HACTA adds, while HCAB and HDET add more, as the next lines
  // show.
  EXPECT_EQ(NombresMayus(Tabla("HACTA")).size(), NombresMayus(Tabla("ACTA")).size() + 1);
  for (const char* extra : {"NORDEN", "FEC_ENV", "CONTROL"}) EXPECT_NE(Tabla("HCAB").field(extra), nullptr) << extra;
  EXPECT_NE(Tabla("HDET").field("estado"), nullptr);
  // The first column after the four of the declaration key.
  EXPECT_EQ(Tabla("DET").fields.at(4).name, "CASILLA");
}

// ACTA holds TMPACTA's columns, the declaration key first, then cNumero; both have one key.
TEST(SchemaPrevias, ActaGuardaLasColumnasDeTmpActa) {
  const TableDef& acta = Tabla("ACTA");
  // The mark has no counterpart in ACTA, so it is taken out before columns and keys are compared.
  // TMPACTA's 14 columns become 13, and with cNumero ACTA must have 14.
  const TableDef tmp = SinMarca(Tabla("TMPACTA"));
  ASSERT_EQ(acta.fields.size(), tmp.fields.size() + 1);
  for (std::size_t i = 0; i < tmp.fields.size(); ++i) {
    // Name, type and size are compared one by one instead of the whole FieldDef, because the
    // settings differ: ACTA's text columns accept "" and TMPACTA's do not.
    EXPECT_EQ(Mayus(acta.fields[i].name), Mayus(tmp.fields[i].name));
    EXPECT_EQ(acta.fields[i].type, tmp.fields[i].type);
    EXPECT_EQ(acta.fields[i].size, tmp.fields[i].size);
  }
  EXPECT_EQ(Mayus(acta.fields.back().name), "CNUMERO");
  ASSERT_EQ(acta.primaryKey.size(), tmp.primaryKey.size());
  for (std::size_t i = 0; i < tmp.primaryKey.size(); ++i) EXPECT_EQ(Mayus(acta.primaryKey[i]), Mayus(tmp.primaryKey[i]));
}

TEST(SchemaPrevias, ClavesQueElProgramaDeInstalacionRestablece) {
  EXPECT_EQ(Tabla("ACTA").primaryKeyName, "PK_ACTA");
  EXPECT_EQ(Tabla("HACTA").primaryKeyName, "PK_HACTA");
  // Takes the list by value, so the catalogue's own key keeps its spelling.
  auto mayus = [](std::vector<std::string> v) {
    for (auto& s : v) s = Mayus(s);
    return v;
  };
  EXPECT_EQ(mayus(Tabla("ACTA").primaryKey),
            (std::vector<std::string>{"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO", "PER_PAG", "TIPO_ASIST"}));
  EXPECT_EQ(mayus(Tabla("HACTA").primaryKey), (std::vector<std::string>{"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO",
                                                                        "CORREL", "PER_PAG", "TIPO_ASIST"}));
}

TEST(SchemaBuscaTabla, SinDistinguirMayusculas) {
  struct Caso {
    const char* buscado;
    const char* hallado;  // nullptr: unknown
  };
  // The name found must be spelled as in the definition, however it was asked for. F909CASE is the
  // start of a real name and must still be unknown, so matching a prefix is not enough.
  for (const Caso& c : {Caso{"f909casef", "F909CASEF"}, Caso{"TmpActa", "TMPACTA"}, Caso{"param", "PARAM"},
                        Caso{"REPORTES", "Reportes"}, Caso{"hf915desuso", "HF915DESUSO"}, Caso{"F911REDUIT", nullptr},
                        Caso{"F909CASE", nullptr}, Caso{"", nullptr}}) {
    SCOPED_TRACE(c.buscado);
    const TableDef* def = esquema::BuscaTabla(c.buscado);
    if (c.hallado) {
      ASSERT_NE(def, nullptr);
      EXPECT_EQ(def->name, c.hallado);
    } else {
      EXPECT_EQ(def, nullptr);
    }
  }
}

}  // namespace
