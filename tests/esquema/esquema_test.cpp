// The catalogue's structure: creation order and guards, families, keys, the declaration key,
// the row control column, and how every copy departs from its stored table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "esquema.h"
#include "esquema_util.h"

namespace {

using esquema_util::DeTrabajo;
using esquema_util::Mayus;
using esquema_util::SinMarca;
using esquema_util::Tabla;

using jet::FieldDef;
using jet::TableDef;

// Expects capitals, as the created tables are named. "TMPF909CASEF" gives "TMP", "HF909CASEF"
// gives "H", and a name such as "F913HIDROCAR" gives "" because only the start counts.
std::string Prefijo(const std::string& nombre) {
  if (nombre.starts_with("TMP")) return "TMP";
  if (nombre.starts_with("H")) return "H";
  return "";
}

// "F909CASEF" for TMPF909CASEF, HF909CASEF and F909CASEF.
std::string Almacenada(const std::string& nombre) { return nombre.substr(Prefijo(nombre).size()); }

// The working tables of a single editor, with no stored or history copy.
const std::set<std::string> kSoloTrabajo{"TMPF909FIDEICO", "TMPF909INVEXT"};

// Meaningful only for names from TablasCreadas(): it answers true for whatever is not one of the
// five exceptions, so PARAM would count as family too.
bool EsDeFamilia(const std::string& nombre) {
  return nombre != "TMPACTA" && nombre != "EFCONTROLNS" && nombre != "F917BALCUEN" && !kSoloTrabajo.contains(nombre);
}

// Stems without the F909 in front, as Almacenada(name).substr(4) yields them. EFCONTROLNS also has
// a semana, but it belongs to no family and types it differently, so it is not listed.
const std::set<std::string> kConSemana{"NODOMIC", "MOV_IME", "MOVDA_IME", "CASEF", "GNDOMRRTA", "VEHIC"};

TEST(SchemaCreacion, TablasEnElOrdenDeCreacion) {
  const std::vector<std::string> esperado{
      "F909NODOMIC",      "HF909NODOMIC",    "F909MOV_IME",      "F909MOVDA_IME",    "HF909MOV_IME",
      "HF909MOVDA_IME",   "F909CASEF",       "TMPF909CASEF",     "HF909CASEF",       "F909ALQUILER",
      "TMPF909ALQUILER",  "HF909ALQUILER",   "F909GNDOMRRTA",    "TMPF909GNDOMRRTA", "HF909GNDOMRRTA",
      "F917BALANCE",      "HF917BALANCE",    "TMPF917BALANCE",   "F917ADICDEDUC",    "HF917ADICDEDUC",
      "TMPF917ADICDEDUC", "F917BALCUEN",     "F909VEHIC",        "TMPF909VEHIC",     "HF909VEHIC",
      "F909DETVAR",       "TMPF909DETVAR",   "HF909DETVAR",      "F913MINERIA",      "TMPF913MINERIA",
      "HF913MINERIA",     "F913HIDROCAR",    "TMPF913HIDROCAR",  "HF913HIDROCAR",    "F915ADMINH",
      "TMPF915ADMINH",    "HF915ADMINH",     "F915DEMINH",       "TMPF915DEMINH",    "HF915DEMINH",
      "F909RTAFTEEXT",    "TMPF909RTAFTEEXT", "HF909RTAFTEEXT",  "F917CREDITOS",     "TMPF917CREDITOS",
      "HF917CREDITOS",    "F909SOCIOS",      "TMPF909SOCIOS",    "HF909SOCIOS",      "F909MERMAS",
      "TMPF909MERMAS",    "HF909MERMAS",     "F909DESMEDROS",    "TMPF909DESMEDROS", "HF909DESMEDROS",
      "F909REGALIAS",     "TMPF909REGALIAS", "HF909REGALIAS",    "F909PEREXTRA",     "TMPF909PEREXTRA",
      "HF909PEREXTRA",    "F915OPERFIN",     "TMPF915OPERFIN",   "HF915OPERFIN",     "F911DONAC",
      "TMPF911DONAC",     "HF911DONAC",      "TMPACTA",          "F913DISLEG",       "HF913DISLEG",
      "TMPF913DISLEG",    "EFCONTROLNS",     "F915OTRAS",        "TMPF915OTRAS",     "HF915OTRAS",
      "F915DESUSO",       "TMPF915DESUSO",   "HF915DESUSO",      "F915REOEMP",       "TMPF915REOEMP",
      "HF915REOEMP",      "TMPF909FIDEICO",  "TMPF909INVEXT"};
  std::vector<std::string> nombres;
  // Compared as a whole list, so a table added, dropped or moved fails. The 83 names are the 78
  // tables of the families (27 stored, 24 working, 27 history) and five loose ones: TMPACTA,
  // EFCONTROLNS, F917BALCUEN, TMPF909FIDEICO and TMPF909INVEXT.
  for (const auto& t : esquema::TablasCreadas()) nombres.push_back(t.def.name);
  EXPECT_EQ(nombres, esperado);
}

// Stored tables test for themselves; so do the tables created one by one; every other copy is
// created with its stem when the stored table is missing; TMPACTA is always re-created.
TEST(SchemaCreacion, CadaTablaTieneSuPrueba) {
  // Copies that name themselves as their test although their prefix would point to the stored
  // table. A copy moved to a test of its own has to be added here.
  const std::set<std::string> probadasUnaAUna{"HF909NODOMIC",  "HF909MOV_IME",  "HF909MOVDA_IME",
                                              "HF913DISLEG",   "TMPF913DISLEG", "TMPF915REOEMP",
                                              "HF915REOEMP",   "EFCONTROLNS",   "TMPF909FIDEICO",
                                              "TMPF909INVEXT"};
  for (const auto& t : esquema::TablasCreadas()) {
    const std::string& nombre = t.def.name;
    SCOPED_TRACE(nombre);
    // TMPACTA has to be handled first: its prefix would otherwise lead to "ACTA" as its test. For
    // the rest, TMPF909CASEF and HF909CASEF must both name F909CASEF, while F909CASEF and
    // HF909NODOMIC name themselves.
    if (nombre == "TMPACTA") { EXPECT_EQ(t.prueba, ""); } else if (Prefijo(nombre).empty() || probadasUnaAUna.contains(nombre)) { EXPECT_EQ(t.prueba, nombre); } else { EXPECT_EQ(t.prueba, Almacenada(nombre)); }
  }
}

// The tables one test guards are created together, one after the other, after the test table
// when it is one of them.
TEST(SchemaCreacion, LasTablasDeUnaPruebaVanJuntas) {
  const auto& creadas = esquema::TablasCreadas();
  std::map<std::string, std::vector<std::size_t>> lugares;
  // Positions are added in rising order, so front() is the first place of each test and back() the
  // last.
  for (std::size_t i = 0; i < creadas.size(); ++i) lugares[creadas[i].prueba].push_back(i);
  for (const auto& [prueba, indices] : lugares) {
    SCOPED_TRACE(prueba);
    // The span equals the count only when nothing stands in between. F909CASEF guards positions 6,
    // 7 and 8, and 8 - 6 + 1 = 3; a foreign table among them would make the span 4.
    EXPECT_EQ(indices.back() - indices.front() + 1, indices.size());
    // The empty test belongs to TMPACTA and names no table, so it has no first table to compare.
    if (!prueba.empty()) { EXPECT_EQ(creadas[indices.front()].def.name, prueba); }
  }
}

TEST(SchemaFamilias, TablasDeCadaFamilia) {
  const auto& familias = esquema::Familias();
  EXPECT_EQ(familias.size(), 27u);
  int almacenadas = 0, trabajo = 0, historia = 0;
  std::set<std::string> raices;
  for (const auto& f : familias) {
    SCOPED_TRACE(f.raiz);
    // insert() reports false for a stem already seen, so two families cannot share one.
    EXPECT_TRUE(raices.insert(f.raiz).second);
    // A stored name is F, three digits and the stem: "F909CASEF" has 9 characters, 5 + 4. The test
    // stops on another length because the next lines read the first four characters.
    ASSERT_EQ(f.almacenada.size(), f.raiz.size() + 4);
    EXPECT_EQ(f.almacenada[0], 'F');
    EXPECT_TRUE(std::all_of(f.almacenada.begin() + 1, f.almacenada.begin() + 4, ::isdigit));
    EXPECT_TRUE(f.almacenada.ends_with(f.raiz));
    EXPECT_EQ(f.historia, "H" + f.almacenada);
    // Exactly these three stems may lack a working copy, which is why 24 working tables are
    // expected below against 27 stored ones.
    if (f.trabajo.empty()) { EXPECT_TRUE(f.raiz == "NODOMIC" || f.raiz == "MOV_IME" || f.raiz == "MOVDA_IME"); } else { EXPECT_EQ(f.trabajo, "TMP" + f.almacenada); }
    // Pointers let one loop visit the three names without copying them. An empty name means the
    // family has no such copy and is skipped.
    for (const std::string* t : {&f.almacenada, &f.trabajo, &f.historia}) {
      if (t->empty()) continue;
      const auto& creadas = esquema::TablasCreadas();
      EXPECT_TRUE(std::ranges::any_of(creadas, [t](const auto& c) { return c.def.name == *t; })) << *t;
    }
    // Each comparison adds 1 when true and 0 when false.
    almacenadas += !f.almacenada.empty();
    trabajo += !f.trabajo.empty();
    historia += !f.historia.empty();
  }
  EXPECT_EQ(almacenadas, 27);
  EXPECT_EQ(trabajo, 24);
  EXPECT_EQ(historia, 27);
  // F917BALCUEN has the shape of a stored family table but is a single table without copies.
  EXPECT_FALSE(raices.contains("BALCUEN"));
}

TEST(SchemaFamilias, CadaTablaCreadaEsDeUnaFamiliaOEsSuelta) {
  // How many times the families mention each table; a name listed twice, in one family or in two,
  // shows up as 2.
  std::map<std::string, int> veces;
  for (const auto& f : esquema::Familias())
    for (const std::string* t : {&f.almacenada, &f.trabajo, &f.historia})
      if (!t->empty()) ++veces[*t];
  std::set<std::string> raices;
  for (const auto& t : esquema::TablasCreadas()) {
    const std::string& nombre = t.def.name;
    // These four tables have no family and must not add a stem to the count below. F917BALCUEN is
    // deliberately let through: it must be mentioned 0 times, and its stem makes 28 out of 27.
    if (nombre == "TMPACTA" || nombre == "EFCONTROLNS" || kSoloTrabajo.contains(nombre)) continue;
    raices.insert(Almacenada(nombre).substr(4));
    // Looking up an unknown name in the map creates it with 0, so a table no family mentions
    // compares as 0 instead of failing the look-up.
    EXPECT_EQ(veces[nombre], EsDeFamilia(nombre) ? 1 : 0) << nombre;
  }
  EXPECT_EQ(raices.size(), 28u);  // the 27 families and the chart of accounts
}

// The declaration's own tables present before set-up: each copy is a table of the catalogue and
// the history copy is the stored one with CORREL after the declaration key.
TEST(SchemaFamilias, FamiliasPrevias) {
  // Each family is flattened into its four names so that one comparison covers them all and a
  // failure prints them.
  std::vector<std::vector<std::string>> nombres;
  for (const auto& f : esquema::FamiliasPrevias()) nombres.push_back({f.raiz, f.almacenada, f.trabajo, f.historia});
  EXPECT_EQ(nombres, (std::vector<std::vector<std::string>>{
                         {"CAB", "CAB", "", "HCAB"}, {"DET", "DET", "", "HDET"}, {"ACTA", "ACTA", "TMPACTA", "HACTA"}}));
  for (const auto& f : esquema::FamiliasPrevias()) {
    SCOPED_TRACE(f.raiz);
    for (const std::string* t : {&f.almacenada, &f.trabajo, &f.historia})
      if (!t->empty()) { EXPECT_NE(esquema::BuscaTabla(*t), nullptr) << *t; }
    std::vector<std::string> sinCorrel = esquema::Columnas(f.historia);
    // Needed before index 4 is read and erased. The declaration key takes indexes 0 to 3.
    ASSERT_GT(sinCorrel.size(), 4u);
    EXPECT_EQ(Mayus(sinCorrel[4]), "CORREL");
    sinCorrel.erase(sinCorrel.begin() + 4);
    std::vector<std::string> almacenada = esquema::Columnas(f.almacenada);
    // Inserted before the last column, because cNumero closes the history copy as well.
    if (f.raiz == "DET") almacenada.insert(almacenada.end() - 1, "estado");  // the send state of each box
    if (f.raiz == "CAB") {  // the order number, send date and control number of the sent copy
      // Every insertion goes right before cNumero, so the three end up in the order written here.
      // The position is worked out anew each time, since inserting can invalidate earlier
      // iterators.
      for (const char* c : {"NORDEN", "FEC_ENV", "CONTROL"}) almacenada.insert(almacenada.end() - 1, c);
    }
    // The two copies may spell a column in different cases; only the names and their order have to
    // agree.
    for (auto* v : {&sinCorrel, &almacenada})
      for (auto& c : *v) c = Mayus(c);
    EXPECT_EQ(sinCorrel, almacenada);
  }
}

TEST(SchemaFamilias, FamiliaPorRaizOPorCualquieraDeSusTablas) {
  struct Caso {
    const char* nombre;
    const char* almacenada;  // nullptr: no family
  };
  // A family is found by its stem or by any of its tables, in either case. TMPACTA leads to ACTA,
  // which lacks the usual F and digits. F917BALCUEN and PARAM are tables without a family, and a
  // bare prefix, "TMP" or "H", must not match anything.
  for (const Caso& c : {Caso{"CASEF", "F909CASEF"}, Caso{"casef", "F909CASEF"}, Caso{"F909CASEF", "F909CASEF"},
                        Caso{"tmpf909casef", "F909CASEF"}, Caso{"HF909CASEF", "F909CASEF"},
                        Caso{"MOV_IME", "F909MOV_IME"}, Caso{"HF909MOV_IME", "F909MOV_IME"},
                        Caso{"MOVDA_IME", "F909MOVDA_IME"}, Caso{"DET", "DET"}, Caso{"hdet", "DET"},
                        Caso{"TMPACTA", "ACTA"}, Caso{"HCAB", "CAB"}, Caso{"F917BALCUEN", nullptr},
                        Caso{"PARAM", nullptr}, Caso{"TMP", nullptr}, Caso{"H", nullptr}, Caso{"", nullptr}}) {
    SCOPED_TRACE(c.nombre);
    const esquema::Familia* f = esquema::BuscaFamilia(c.nombre);
    if (!c.almacenada) {
      EXPECT_EQ(f, nullptr);
      // Goes on with the next case, because the assertion below would end the whole test on a null
      // family.
      continue;
    }
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->almacenada, c.almacenada);
  }
}

// A row's key within its declaration is what the stored table's key adds to the declaration's;
// only families with a working copy are copied back by the save.
TEST(SchemaFamilias, ClaveDeFilaYCopiaAlGrabar) {
  struct Caso {
    const char* familia;
    // Empty when the stored key adds nothing to the declaration's, as in CAB. In NODOMIC the week
    // is part of it, since the declaration's share is only the first four columns.
    std::vector<std::string> claveFila;
    bool seCopia;
  };
  // ACTA shows that having a working copy is not enough: TMPACTA exists, yet the save does not
  // copy it back. ALQUILER is the one case here that is copied.
  for (const Caso& c : {Caso{"DET", {"CASILLA"}, false}, Caso{"ACTA", {"per_pag", "tipo_asist"}, false},
                        Caso{"CAB", {}, false}, Caso{"NODOMIC", {"Semana", "Tipo_doc", "nro_doc"}, false},
                        Caso{"ALQUILER", {"Tipo_doc", "nro_doc"}, true}}) {
    SCOPED_TRACE(c.familia);
    const esquema::Familia* f = esquema::BuscaFamilia(c.familia);
    ASSERT_NE(f, nullptr);
    std::vector<std::string> clave;
    for (const auto& col : f->claveFila) clave.push_back(Mayus(col));
    std::vector<std::string> esperada;
    for (const auto& col : c.claveFila) esperada.push_back(Mayus(col));
    EXPECT_EQ(clave, esperada);
    // Only tells copied from not copied. Which of the other values of CuandoSeGuarda a family has
    // is not checked.
    EXPECT_EQ(f->guardado != esquema::CuandoSeGuarda::NoSeCopia, c.seCopia);
  }
  for (const auto& f : esquema::Familias())
    if (f.guardado != esquema::CuandoSeGuarda::NoSeCopia) {
      // Copying back needs a table to copy from, so a family marked for it must name its working
      // copy.
      EXPECT_FALSE(f.trabajo.empty()) << f.almacenada;
      EXPECT_GT(f.columnasCodigo, 0) << f.almacenada;
    }
}

// The column list of a table is its definition's, in order; an unknown table is refused.
TEST(SchemaColumnasLista, ComoLaDefinicion) {
  // The pointers are used after the loops that collect them, so both lists must outlive those
  // loops: the two functions have to return lasting containers, not temporaries.
  std::vector<const TableDef*> todas;
  for (const auto& t : esquema::TablasCreadas()) todas.push_back(&t.def);
  for (const auto& t : esquema::TablasPrevias()) todas.push_back(&t);
  for (const TableDef* def : todas) {
    std::vector<std::string> nombres;
    for (const auto& f : def->fields) nombres.push_back(f.name);
    // Asking in capitals also tests that case is ignored, which shows for Reportes and envio_t,
    // while the columns returned must keep the definition's spelling.
    EXPECT_EQ(esquema::Columnas(Mayus(def->name)), nombres) << def->name;
  }
  // Index 9 is the tenth column, the one this working copy has beyond its stored table.
  EXPECT_EQ(esquema::Columnas("TMPF909CASEF").at(9), "des_nom_razon");
  // An unknown name is an error here, whereas BuscaTabla answers the same name with nullptr.
  EXPECT_THROW(esquema::Columnas("F911REDUIT"), std::invalid_argument);
}

TEST(SchemaClaves, NombreYColumnasDeLaClave) {
  std::vector<const TableDef*> todas;
  for (const auto& t : esquema::TablasCreadas()) todas.push_back(&t.def);
  for (const auto& t : esquema::TablasPrevias()) todas.push_back(&t);
  for (const TableDef* def : todas) {
    SCOPED_TRACE(def->name);
    std::set<std::string> columnas;
    // Compared in capitals, because Jet does not tell column names apart by case: "Periodo" and
    // "periodo" in one table would clash.
    for (const auto& f : def->fields) EXPECT_TRUE(columnas.insert(Mayus(f.name)).second) << f.name;
    std::set<std::string> enClave;
    for (const auto& k : def->primaryKey) {
      // Stops at a key column the table does not have, since the next line reads through the
      // pointer.
      ASSERT_NE(def->field(k), nullptr) << k;
      EXPECT_EQ(def->field(k)->name, k);  // spelled as the column is
      EXPECT_TRUE(enClave.insert(Mayus(k)).second) << k;
    }
    // A key and its name come together: either both are there or both are missing. Tables present
    // before set-up may have none, but the loop below demands one of every created table.
    EXPECT_EQ(def->primaryKey.empty(), def->primaryKeyName.empty());
  }
  for (const auto& t : esquema::TablasCreadas()) {
    SCOPED_TRACE(t.def.name);
    EXPECT_EQ(t.def.primaryKeyName, "PK_" + t.def.name);
    EXPECT_FALSE(t.def.primaryKey.empty());
  }
}

// Every working table ends with the mark of its declaration's working copy ("" for the working
// declaration, a sent copy's correlative for its copy), which follows formulario in its key.
TEST(SchemaClaves, CadaTablaDeTrabajoLlevaLaMarcaDeSuDeclaracion) {
  // Required and accepting "" at once, unlike the other columns of the created tables checked by
  // SchemaColumnas, so the mark can be empty but not null.
  FieldDef marca{std::string(esquema::kMarcaTrabajo), jet::dbText, 3, true, true};
  marca.defaultText = "";
  // Counts the working tables seen, so the test cannot pass by skipping them all.
  int vistas = 0;
  for (const auto& t : esquema::TablasCreadas()) {
    if (!DeTrabajo(t.def)) continue;
    SCOPED_TRACE(t.def.name);
    ++vistas;
    ASSERT_FALSE(t.def.fields.empty());
    EXPECT_EQ(t.def.fields.back(), marca);
    // Found in any spelling. The key is searched instead of using a fixed place, so the rule stays
    // "right after formulario".
    const auto formulario = std::ranges::find_if(t.def.primaryKey, [](const std::string& k) { return Mayus(k) == "FORMULARIO"; });
    ASSERT_NE(formulario, t.def.primaryKey.end());
    // formulario could be the last column of the key, and the next line would then read past its
    // end.
    ASSERT_NE(formulario + 1, t.def.primaryKey.end());
    EXPECT_EQ(*(formulario + 1), esquema::kMarcaTrabajo);
  }
  EXPECT_GT(vistas, 0);
}

TEST(SchemaCnumero, UltimaColumnaSalvoDondeNoLaHay) {
  // The tables without the column; any other created table, loose ones included, must have it. A
  // table that gains or loses cnumero has to be moved in or out of this list.
  const std::set<std::string> sinCNumero{"F917BALCUEN", "TMPACTA", "TMPF913DISLEG", "TMPF915OTRAS"};
  for (const auto& t : esquema::TablasCreadas()) {
    SCOPED_TRACE(t.def.name);
    // Working tables end with their mark, so cnumero is the last column only once the mark is
    // gone.
    const TableDef def = SinMarca(t.def);
    if (sinCNumero.contains(def.name)) {
      EXPECT_EQ(def.field("cnumero"), nullptr);
    } else {
      ASSERT_FALSE(def.fields.empty());
      // Unlike the text columns of the tables present before set-up, this one does not accept "".
      EXPECT_EQ(def.fields.back(), (FieldDef{"cnumero", jet::dbText, 6, false, false}));
      EXPECT_EQ(def.fieldIndex("cnumero"), static_cast<int>(def.fields.size()) - 1);
    }
  }
}

// tip_doc_d, doc_id_d, periodo, formulario, semana where the stem has it, correl in the
// history copies; the key starts the same way.
TEST(SchemaClaveDeclaracion, EncabezaCadaTablaDeFamilia) {
  for (const auto& t : esquema::TablasCreadas()) {
    // The mark stands right after formulario in a working table's key. In TMPF909CASEF it is fifth
    // and semana sixth; without it semana is fifth, as the comparison below expects.
    const TableDef def = SinMarca(t.def);
    if (!EsDeFamilia(def.name)) continue;
    SCOPED_TRACE(def.name);
    // Takes off the prefix and then F and three digits: HF909CASEF becomes F909CASEF and then
    // CASEF.
    const std::string raiz = Almacenada(def.name).substr(4);
    std::vector<FieldDef> esperado{{"TIP_DOC_D", jet::dbByte, 0, false, false},
                                   {"DOC_ID_D", jet::dbText, 15, false, false},
                                   {"PERIODO", jet::dbText, 6, false, false},
                                   {"FORMULARIO", jet::dbText, 4, false, false}};
    // semana has to be added before correl, because that is their order in the tables.
    // HF909NODOMIC expects six columns at its head, HF915OPERFIN five and F915OTRAS four.
    if (kConSemana.contains(raiz)) esperado.push_back({"SEMANA", jet::dbByte, 0, false, false});
    if (Prefijo(def.name) == "H") esperado.push_back({"CORREL", jet::dbText, 3, false, false});
    // At least one column must follow the head, and the loop may then index every expected
    // position.
    ASSERT_GT(def.fields.size(), esperado.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) {
      FieldDef f = def.fields[i];
      f.name = Mayus(f.name);
      EXPECT_EQ(f, esperado[i]) << "column " << i + 1;
      // HF915DESUSO is left out because its key has correl in third place; its columns still
      // follow the rule. at() throws if the key is shorter than the head.
      if (def.name != "HF915DESUSO") { EXPECT_EQ(Mayus(def.primaryKey.at(i)), esperado[i].name); }
    }
    // Looks at the whole table, not just its head, so a semana elsewhere in a stem that should
    // have none is caught too. The next line does the same for correl, which only history copies
    // may keep once the mark is dropped.
    EXPECT_EQ(def.field("semana") != nullptr, kConSemana.contains(raiz));
    EXPECT_EQ(def.field("correl") != nullptr, Prefijo(def.name) == "H");
  }
}

// ---- Copies against their stored table ----

std::string Tipo(const FieldDef& f) { return jet::TypeName(f); }

// How `copia` departs from `almacenada`: "-column" for a column it lacks, "+column TYPE @i" for
// one it adds at position i, "~column TYPE" for one it types differently. The columns both
// have must keep their relative order.
std::vector<std::string> Diferencias(const TableDef& almacenada, const TableDef& copia) {
  // Filled in a fixed order: missing and retyped columns as the stored table has them, then added
  // ones as the copy has them, then "order". Expected lists must follow it.
  std::vector<std::string> d;
  // The shared columns, once in the stored table's order and once in the copy's. They are equal
  // only if the copy keeps the order.
  std::vector<std::string> comunes, comunesEnCopia;
  for (const auto& f : almacenada.fields) {
    // The look-up ignores case, so a column spelled differently is not reported as missing.
    const FieldDef* c = copia.field(f.name);
    if (!c) {
      d.push_back("-" + f.name);
      continue;
    }
    comunes.push_back(f.name);
    // A change of spelling alone also counts as "~", which is why the name is compared again.
    // Being required or accepting "" is not compared.
    if (c->type != f.type || c->size != f.size || c->name != f.name) d.push_back("~" + c->name + " " + Tipo(*c));
  }
  for (std::size_t i = 0; i < copia.fields.size(); ++i) {
    const FieldDef& c = copia.fields[i];
    // The stored table's spelling is used, so a difference of case is reported once as "~" and not
    // again as "order".
    if (almacenada.field(c.name)) comunesEnCopia.push_back(almacenada.field(c.name)->name);
    else d.push_back("+" + c.name + " " + Tipo(c) + " @" + std::to_string(i));
  }
  // Added only once, whatever the number of columns out of place.
  if (comunes != comunesEnCopia) d.push_back("order");
  return d;
}

// Works on its own copy of the definition and removes the column from the key too, so that what is
// left can be compared with the stored table, key included. Meant for history copies; working ones
// go through SinMarca.
TableDef SinCorrel(TableDef h) {
  std::erase_if(h.fields, [](const FieldDef& f) { return Mayus(f.name) == "CORREL"; });
  std::erase_if(h.primaryKey, [](const std::string& k) { return Mayus(k) == "CORREL"; });
  return h;
}

TEST(SchemaCopias, SiguenALaAlmacenadaSalvoLasExcepciones) {
  // Every copy not listed must match its stored table exactly. Positions count from 0 and are
  // taken after correl or the mark is removed: "@9" puts des_nom_razon tenth in TMPF909CASEF.
  const std::map<std::string, std::vector<std::string>> excepciones{
      {"TMPF909CASEF", {"+des_nom_razon TEXT(60) @9"}},
      {"TMPF917BALANCE", {"+descrip TEXT(100) @5"}},
      {"TMPF913DISLEG", {"-cnumero"}},
      {"TMPF915OTRAS", {"-cnumero"}},
      {"TMPF909RTAFTEEXT", {"~casilla TEXT(3)"}},
      {"HF909RTAFTEEXT", {"~casilla TEXT(3)"}},
      {"HF915DEMINH", {"~mto_deduc_9 TEXT(9)"}},
  };
  // Counts the exceptions met. One whose table is misspelled or no longer belongs to a family
  // would never be looked up, and the final count would come out short of the map's size.
  int vistas = 0;
  for (const auto& f : esquema::Familias()) {
    const TableDef& almacenada = Tabla(f.almacenada);
    for (const std::string* nombre : {&f.trabajo, &f.historia}) {
      if (nombre->empty()) continue;
      SCOPED_TRACE(*nombre);
      // Each kind of copy has a column of its own to lose before the comparison: correl in the
      // history copy, the mark in the working one.
      const TableDef copia = *nombre == f.historia ? SinCorrel(Tabla(*nombre)) : SinMarca(Tabla(*nombre));
      const auto it = excepciones.find(*nombre);
      vistas += it != excepciones.end();
      EXPECT_EQ(Diferencias(almacenada, copia), it == excepciones.end() ? std::vector<std::string>{} : it->second);
      // The same columns in the same order and spelling. HF915DESUSO is exempt here, and its key
      // is written out in full in the next test.
      if (*nombre != "HF915DESUSO") { EXPECT_EQ(copia.primaryKey, almacenada.primaryKey); }
    }
  }
  EXPECT_EQ(vistas, static_cast<int>(excepciones.size()));
}

// correl follows semana, or formulario where the stem has no semana, in the columns and at the
// same place in the key; HF915DESUSO alone has it third in its key.
TEST(SchemaCopias, LugarDeCorrelEnLaHistoria) {
  for (const auto& f : esquema::Familias()) {
    const TableDef& h = Tabla(f.historia);
    SCOPED_TRACE(h.name);
    const int enColumnas = h.fieldIndex("correl");
    // Counts from 0. HF909NODOMIC has semana at 4 and correl at 5; HF915OPERFIN has no semana, and
    // correl is at 4.
    ASSERT_EQ(enColumnas, kConSemana.contains(f.raiz) ? 5 : 4);
    const auto enClave = std::ranges::find_if(h.primaryKey, [](const auto& k) { return Mayus(k) == "CORREL"; });
    ASSERT_NE(enClave, h.primaryKey.end());
    // Distance from the start of the key, so 2 is the third place. In every other family correl
    // has the same index in the key as in the columns.
    EXPECT_EQ(enClave - h.primaryKey.begin(), f.raiz == "DESUSO" ? 2 : enColumnas);
  }
  // The whole key is fixed, since the comparison with the stored table's key passes over this
  // copy.
  EXPECT_EQ(Tabla("HF915DESUSO").primaryKey,
            (std::vector<std::string>{"tip_doc_d", "doc_id_d", "correl", "periodo", "formulario", "cod_activo",
                                      "num_inf_tecnico", "tip_documento", "num_documento"}));
}

// The document type of a foreign beneficiary is free text; every other one is a code.
TEST(SchemaExcepciones, TipoDeDocumento) {
  for (const auto& t : esquema::TablasCreadas()) {
    // Only columns with this very name are checked; tables that call theirs tip_documento, such as
    // F909DESMEDROS, are passed over.
    const FieldDef* f = t.def.field("tipo_doc");
    if (!f) continue;
    SCOPED_TRACE(t.def.name);
    const std::string raiz = Almacenada(t.def.name).substr(4);
    if (raiz == "NODOMIC" || raiz == "GNDOMRRTA") { EXPECT_EQ(Tipo(*f), "TEXT(15)"); } else { EXPECT_EQ(f->type, jet::dbByte); }
  }
}

// The stored table has a number where both copies have text of up to three characters, so the type
// changes whenever a row moves between them. These are the same two "~casilla" entries listed in
// the exceptions.
TEST(SchemaExcepciones, CasillaDeImpuestoPagadoEnElExterior) {
  EXPECT_EQ(Tabla("F909RTAFTEEXT").field("casilla")->type, jet::dbByte);
  for (const char* copia : {"TMPF909RTAFTEEXT", "HF909RTAFTEEXT"}) EXPECT_EQ(Tipo(*Tabla(copia).field("casilla")), "TEXT(3)");
}

// Ties the difference to actual sizes: an amount of ten characters fits the 15 of the stored and
// working tables but not the 9 of the history copy. Widening the history column also means
// dropping its entry from the exceptions.
TEST(SchemaExcepciones, UltimaDeduccionMasCortaEnLaHistoria) {
  EXPECT_EQ(Tabla("F915DEMINH").field("mto_deduc_9")->size, 15);
  EXPECT_EQ(Tabla("TMPF915DEMINH").field("mto_deduc_9")->size, 15);
  EXPECT_EQ(Tabla("HF915DEMINH").field("mto_deduc_9")->size, 9);
}

// The week is a byte in the family tables that have one, but a four-byte number here, so code
// shared between them cannot assume a single type.
TEST(SchemaExcepciones, SemanaDeEfControlNsEsEntera) {
  const FieldDef* semana = Tabla("EFCONTROLNS").field("semana");
  ASSERT_NE(semana, nullptr);
  EXPECT_EQ(semana->type, jet::dbLong);
}

}  // namespace
