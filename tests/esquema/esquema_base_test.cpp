// Every table of the catalogue created in a real database reads back exactly as the
// catalogue defines it, and the sizes and keys act on rows.
#include <gtest/gtest.h>

#include <string>

#include "esquema.h"
#include "jet_fixture.h"

namespace {

using SchemaBase = jet::test::DatabaseTest;

// Everything a definition holds, to show where a read-back differs.
std::string Describe(const jet::TableDef& def) {
  std::string d = def.name + " (";
  for (const auto& f : def.fields)
    d += f.name + " " + jet::TypeName(f) + (f.required ? " required" : "") + (f.allowZeroLength ? " empty-ok" : "") + ", ";
  d += ") " + def.primaryKeyName + " [";
  for (const auto& k : def.primaryKey) d += k + " ";
  return d + "]";
}

TEST_F(SchemaBase, CadaTablaSeCreaYSeLeeIgual) {
  std::vector<const jet::TableDef*> todas;
  for (const auto& t : esquema::TablasCreadas()) todas.push_back(&t.def);
  for (const auto& t : esquema::TablasPrevias()) todas.push_back(&t);
  for (const jet::TableDef* def : todas) {
    SCOPED_TRACE(def->name);
    ASSERT_NO_THROW(db_->CreateTable(*def));
    const auto leida = db_->GetTableDef(def->name);
    ASSERT_TRUE(leida.has_value());
    EXPECT_EQ(Describe(*leida), Describe(*def));
    EXPECT_EQ(*leida, *def);
  }
  EXPECT_EQ(db_->TableNames().size(), todas.size());
}

class SchemaFilas : public jet::test::DatabaseTest {
 protected:
  void Crea(const std::string& nombre) { db_->CreateTable(*esquema::BuscaTabla(nombre)); }
};

// A ten-character amount in deduction line 9 fits the stored table but not the history copy.
TEST_F(SchemaFilas, UltimaDeduccionDeLaHistoria) {
  Crea("F915DEMINH");
  Crea("HF915DEMINH");
  const std::string importe = "1234567890";
  EXPECT_EQ(db_->Execute("INSERT INTO F915DEMINH (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, "
                         "num_conc_lote, mto_deduc_9) VALUES (6, '20100000001', '2009', '0917', 1, 'A', ?)",
                         {jet::Value(importe)}),
            1);
  EXPECT_NE(jet::test::ErrorNumberOf([&] {
              db_->Execute("INSERT INTO HF915DEMINH (tip_doc_d, doc_id_d, periodo, formulario, correl, nro_anexo, "
                           "num_conc_lote, mto_deduc_9) VALUES (6, '20100000001', '2009', '0917', '001', 1, 'A', ?)",
                           {jet::Value(importe)});
            }),
            0);
}

// Without a key, the trial balance's working copy takes the same account twice; the vehicles'
// working copy refuses the same category and plate twice but takes the plate under another category.
TEST_F(SchemaFilas, ClavesSobreFilas) {
  Crea("TMPF917BALANCE");
  for (int i = 0; i < 2; ++i) db_->Execute("INSERT INTO TMPF917BALANCE (codigo, descrip) VALUES ('101', 'Caja')");
  EXPECT_EQ(Count("TMPF917BALANCE"), 2);

  Crea("TMPF909VEHIC");
  const std::string inserta =
      "INSERT INTO TMPF909VEHIC (tip_doc_d, doc_id_d, periodo, formulario, semana, cod_categ, des_placa) "
      "VALUES (6, '20100000001', '2009', '0917', 0, ?, 'AB-123')";
  db_->Execute(inserta, {jet::Value("A2")});
  EXPECT_NE(jet::test::ErrorNumberOf([&] { db_->Execute(inserta, {jet::Value("A2")}); }), 0);
  EXPECT_EQ(db_->Execute(inserta, {jet::Value("A3")}), 1);
}

}  // namespace
