// Exact columns of a few tables, checked against their column tables, and the positions the
// windows of the mining and hydrocarbon annexes rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "esquema.h"
#include "esquema_util.h"

namespace {

using esquema_util::SinMarca;
using esquema_util::Tabla;

using jet::FieldDef;
using jet::TableDef;

// One column as a column table gives it: name, declared type and position in the key (0 none).
struct Col {
  // Compared letter for letter, so the mix of cases in the catalogue is part of the expectation:
  // HF909NODOMIC must have "Periodo", while TMPACTA must have "periodo".
  std::string nombre;
  // Written as jet::TypeName writes it, so one string comparison covers both the type and the
  // declared size: a column cut from TEXT(15) to TEXT(9) fails here.
  std::string tipo;
  // Counts from 1 in the order of the key, not of the columns. In TMPACTA, per_pag is the fifth
  // column but sixth in the key, because correl, the last column, is fifth there. Rows that leave
  // the number out get 0.
  int clave = 0;
};

// One parameter of the suite. The columns must be listed in the table's own order, since they are
// compared by position.
struct Caso {
  // Also becomes the suffix of the test's name, so each case needs a different table, and the name
  // may hold only letters, digits and underscores.
  std::string tabla;
  std::vector<Col> columnas;
};

// GoogleTest finds this function by the type of its argument when it prints a parameter. Without
// it, a failing case would be shown as a dump of the bytes of Caso.
void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.tabla; }

// Needs no database: the definitions are read straight from the catalogue.
class SchemaColumnas : public ::testing::TestWithParam<Caso> {};

// Rebuilds the Col list from the definition, first names and types, then key positions, and
// compares it with the expected one column by column.
TEST_P(SchemaColumnas, ComoSuTablaDeColumnas) {
  const Caso& caso = GetParam();
  const TableDef& def = Tabla(caso.tabla);
  std::vector<Col> reales;
  // Each column starts outside the key, and the loop below numbers those it finds there.
  for (const auto& f : def.fields) reales.push_back({f.name, jet::TypeName(f), 0});
  for (std::size_t i = 0; i < reales.size(); ++i) {
    // The search compares exact spelling. For a column outside the key std::find returns the end,
    // so pos equals the key's size and clave stays 0. For TMPACTA's correl it returns index 4,
    // which is stored as 5.
    const std::size_t pos = static_cast<std::size_t>(
        std::find(def.primaryKey.begin(), def.primaryKey.end(), reales[i].nombre) - def.primaryKey.begin());
    if (pos < def.primaryKey.size()) reales[i].clave = static_cast<int>(pos) + 1;
  }
  // Must stop the test on a mismatch: the loop below uses one index for both lists and would read
  // past the end of the shorter one.
  ASSERT_EQ(reales.size(), caso.columnas.size());
  for (std::size_t i = 0; i < reales.size(); ++i) {
    // Counts from 1, so the message can be matched by counting entries in the case's list.
    SCOPED_TRACE("column " + std::to_string(i + 1));
    EXPECT_EQ(reales[i].nombre, caso.columnas[i].nombre);
    EXPECT_EQ(reales[i].tipo, caso.columnas[i].tipo);
    EXPECT_EQ(reales[i].clave, caso.columnas[i].clave);
  }
  // The working mark alone is required and takes "" (its own test checks it).
  for (const auto& f : def.fields)
    if (!esquema_util::DeTrabajo(def) || f.name != esquema::kMarcaTrabajo) {
      // Passes only when both settings are false. The mark is skipped by name and only in working
      // tables, so a column of the same name in another table is still held to the rule.
      EXPECT_FALSE(f.required || f.allowZeroLength) << f.name;
    }
}

// jet::TypeName writes INTEGER, the four-byte whole number, as LONG.
INSTANTIATE_TEST_SUITE_P(
    Tablas, SchemaColumnas,
    ::testing::Values(
        Caso{"TMPACTA",
             {{"tip_doc_d", "BYTE", 1}, {"doc_id_d", "TEXT(15)", 2}, {"periodo", "TEXT(6)", 3},
              {"formulario", "TEXT(4)", 4}, {"per_pag", "TEXT(6)", 6}, {"saluti", "TEXT(15)"}, {"compen", "TEXT(15)"},
              {"otrcre", "TEXT(15)"}, {"pago_r", "TEXT(15)"}, {"pago_iean", "TEXT(15)"}, {"pago_iean_r", "TEXT(15)"},
              {"tipo_asist", "TEXT(1)", 7}, {"factor", "DOUBLE"}, {"correl", "TEXT(3)", 5}}},
        Caso{"EFCONTROLNS",
             {{"tip_doc_d", "BYTE", 1}, {"doc_id_d", "TEXT(15)", 2}, {"periodo", "TEXT(6)", 3},
              {"formulario", "TEXT(4)", 4}, {"semana", "LONG", 5}, {"nomarc", "TEXT(50)", 6},
              {"rutarc", "TEXT(255)"}, {"tamarc", "LONG"}, {"tab_d", "TEXT(50)"}, {"marca", "TEXT(255)"},
              {"cnum", "TEXT(20)"}, {"indice", "BYTE"}, {"num_tuplas", "TEXT(15)"}, {"cnumero", "TEXT(6)"}}},
        Caso{"HF909NODOMIC",
             {{"tip_doc_d", "BYTE", 1}, {"doc_id_d", "TEXT(15)", 2}, {"Periodo", "TEXT(6)", 3},
              {"formulario", "TEXT(4)", 4}, {"Semana", "BYTE", 5}, {"Correl", "TEXT(3)", 6},
              {"tipo_doc", "TEXT(15)", 7}, {"nro_doc", "TEXT(15)", 8}, {"Beneficiario", "TEXT(25)"},
              {"cod_pais", "TEXT(5)"}, {"direccion", "TEXT(30)"}, {"No_retencion", "TEXT(15)"},
              {"retencion", "TEXT(15)"}, {"mto_retenido", "TEXT(15)"}, {"cnumero", "TEXT(6)"}}},
        Caso{"TMPF909CASEF",
             {{"tip_doc_d", "BYTE", 1}, {"doc_id_d", "TEXT(15)", 2}, {"periodo", "TEXT(6)", 3},
              {"formulario", "TEXT(4)", 4}, {"semana", "BYTE", 6}, {"Casilla", "TEXT(3)", 7},
              {"tipo_doc", "BYTE", 8}, {"nro_doc", "TEXT(15)", 9}, {"tipo_des", "TEXT(1)"},
              {"des_nom_razon", "TEXT(60)"}, {"des_apellido_p", "TEXT(20)"}, {"des_apellido_m", "TEXT(20)"},
              {"des_nombres", "TEXT(20)"}, {"des_razon", "TEXT(40)"}, {"saldo", "TEXT(15)"},
              {"cnumero", "TEXT(6)"}, {"correl", "TEXT(3)", 5}}},
        Caso{"TMPF917BALANCE",
             {{"tip_doc_d", "BYTE", 1}, {"doc_id_d", "TEXT(15)", 2}, {"Periodo", "TEXT(6)", 3},
              {"formulario", "TEXT(4)", 4}, {"codigo", "TEXT(6)", 6}, {"descrip", "TEXT(100)"}, {"saldos_ini_d", "TEXT(20)"},
              {"saldos_ini_h", "TEXT(20)"}, {"mov_ejerci_d", "TEXT(20)"}, {"mov_ejerci_h", "TEXT(20)"},
              {"suma_mayor_d", "TEXT(20)"}, {"suma_mayor_h", "TEXT(20)"}, {"saldo_deudor", "TEXT(20)"},
              {"saldo_acreed", "TEXT(20)"}, {"tran_cance_d", "TEXT(20)"}, {"tran_cance_h", "TEXT(20)"},
              {"cuenta_bal_a", "TEXT(20)"}, {"cuenta_bal_p", "TEXT(20)"}, {"result_nat_p", "TEXT(20)"},
              {"result_nat_g", "TEXT(20)"}, {"indica", "TEXT(1)"}, {"cnumero", "TEXT(6)"}, {"correl", "TEXT(3)", 5}}},
        Caso{"F917BALCUEN",
             {{"formulario", "TEXT(4)", 1}, {"plan", "TEXT(1)", 2}, {"codigo", "TEXT(6)", 3},
              {"descrip", "TEXT(100)"}, {"indica", "TEXT(1)"}}},
        Caso{"F909DESMEDROS",
             {{"tip_doc_d", "BYTE", 1}, {"doc_id_d", "TEXT(15)", 2}, {"periodo", "TEXT(6)", 3},
              {"formulario", "TEXT(4)", 4}, {"num_corr_desm", "LONG", 5}, {"ind_destruccion", "BYTE", 6},
              {"tip_documento", "BYTE", 7}, {"num_documento", "TEXT(15)", 8}, {"des_ape_nom", "TEXT(40)"},
              {"id_juzg_paz", "TEXT(20)", 9}, {"fec_com_kobal", "DATE"}, {"fec_destruccion", "DATE"},
              {"mto_desmedro", "TEXT(15)"}, {"cnumero", "TEXT(6)"}}},
        Caso{"HF915OPERFIN",
             {{"tip_doc_d", "BYTE", 1}, {"doc_id_d", "TEXT(15)", 2}, {"periodo", "TEXT(6)", 3},
              {"formulario", "TEXT(4)", 4}, {"correl", "TEXT(3)", 5}, {"ind_tipo_oper", "BYTE", 6},
              {"correl_cont", "LONG", 7}, {"ind_plazo", "TEXT(1)"}, {"tip_documento", "BYTE"},
              {"num_documento", "TEXT(15)"}, {"des_nom_razon", "TEXT(40)"}, {"fec_ini_contrato", "DATE"},
              {"fec_fin_contrato", "DATE"}, {"cnumero", "TEXT(6)"}}},
        Caso{"F915OTRAS",
             {{"tip_doc_d", "BYTE", 1}, {"doc_id_d", "TEXT(15)", 2}, {"periodo", "TEXT(6)", 3},
              {"formulario", "TEXT(4)", 4}, {"nro_anexo", "BYTE", 5}, {"num_conc_lote", "TEXT(15)", 6},
              {"tip_adi_ded", "BYTE", 7}, {"tip_norma", "BYTE", 8}, {"num_norma", "TEXT(15)", 9},
              {"mto_credito", "TEXT(15)"}, {"cnumero", "TEXT(6)"}}},
        Caso{"TMPF913DISLEG",
             {{"tip_doc_d", "BYTE", 1}, {"doc_id_d", "TEXT(15)", 2}, {"periodo", "TEXT(6)", 3},
              {"formulario", "TEXT(4)", 4}, {"nro_anexo", "BYTE", 6}, {"num_conc_lote", "TEXT(15)", 7},
              {"mto_tra", "TEXT(15)"}, {"mto_com", "TEXT(15)"}, {"mto_pat", "TEXT(15)"}, {"mto_inv", "TEXT(15)"},
              {"mto_dis", "TEXT(15)"}, {"mto_tot", "TEXT(15)"}, {"correl", "TEXT(3)", 5}}}),
    [](const auto& info) { return info.param.tabla; });

// The additions and deductions windows fill the fields from the seventh column, one line
// after the other, up to the one before the total.
TEST(SchemaAnexosMineros, LineasDesdeLaSeptimaColumnaHastaElTotal) {
  // What one table's run of numbered amounts looks like: the common start of their names, the
  // column that closes the run, and how many there are.
  struct Lineas {
    std::string tabla, prefijo, total;
    int cuantas;
  };
  for (const Lineas& l : {Lineas{"F915ADMINH", "mto_adicion_", "mto_adicion_tot", 28},
                          Lineas{"HF915ADMINH", "mto_adicion_", "mto_adicion_tot", 28},
                          Lineas{"F915DEMINH", "mto_deduc_", "mto_deduc_tot", 9},
                          Lineas{"TMPF915DEMINH", "mto_deduc_", "mto_deduc_tot", 9}}) {
    SCOPED_TRACE(l.tabla);
    // A working table ends with its mark, which would push the total and the last column one place
    // back. Dropping it lets the same arithmetic serve TMPF915DEMINH and the stored tables.
    const TableDef def = SinMarca(Tabla(l.tabla));
    // A zero-based index. History copies carry correl after formulario, which moves the first line
    // from the seventh column to the eighth.
    const std::size_t primera = def.name.starts_with("H") ? 7 : 6;
    // The 2 stands for the total and the column after it. F915ADMINH gives 6 + 28 + 2 = 36,
    // HF915ADMINH 7 + 28 + 2 = 37 and F915DEMINH 6 + 9 + 2 = 17. The test stops on any other
    // count, because the lines below index by position.
    ASSERT_EQ(def.fields.size(), primera + static_cast<std::size_t>(l.cuantas) + 2);
    for (int i = 0; i < l.cuantas; ++i) {
      // Line numbers start at 1 and have no leading zero: in F915ADMINH index 6 is mto_adicion_1
      // and index 33 is mto_adicion_28.
      EXPECT_EQ(def.fields[primera + static_cast<std::size_t>(i)].name, l.prefijo + std::to_string(i + 1));
      EXPECT_EQ(def.fields[primera + static_cast<std::size_t>(i)].type, jet::dbText);
    }
    // With the count already fixed, this is the column right after the last line: index 34 of 36
    // in F915ADMINH.
    EXPECT_EQ(def.fields[def.fields.size() - 2].name, l.total);
  }
}

// The annex windows fill the fields from the seventh to the third-last; the two dates are the
// eighth and ninth, ind_sistema and cnumero the last two.
TEST(SchemaAnexosMineros, PosicionesDeLasVentanasDeAnexo) {
  // The counts are unsigned, so they compare with size() without mixing signs. Adding a column to
  // either table means changing its count here and checking each fixed index below.
  for (const auto& [tabla, columnas] : {std::pair{"F913MINERIA", 44u}, std::pair{"F913HIDROCAR", 35u}}) {
    SCOPED_TRACE(tabla);
    const TableDef& def = Tabla(tabla);
    // Guards the fixed indexes that follow; a shorter table would be read out of bounds.
    ASSERT_EQ(def.fields.size(), columnas);
    EXPECT_EQ(def.fields[6].name, "des_activ_rel");
    EXPECT_EQ(def.fields[7].type, jet::dbDate);
    EXPECT_EQ(def.fields[8].type, jet::dbDate);
    EXPECT_EQ(def.fields[columnas - 2].name, "ind_sistema");
    // Starts after the two dates and stops before ind_sistema, whose type is left unchecked. That
    // is indexes 9 to 41 in F913MINERIA and 9 to 32 in F913HIDROCAR. The name is printed because
    // the index alone says little in a failure.
    for (std::size_t i = 9; i < columnas - 2; ++i) EXPECT_EQ(def.fields[i].type, jet::dbText) << def.fields[i].name;
  }
  // Pins one column in the middle of the run, the twenty-third. Swapping two text columns would
  // pass the type checks above, but moving this one does not.
  EXPECT_EQ(Tabla("F913HIDROCAR").fields[22].name, "mto_per_ot_cnt");
}

}  // namespace
