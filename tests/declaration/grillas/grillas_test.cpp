// The form's grid descriptors applied to list grids on the offscreen platform, over the data
// controls the opening binds: captions, hidden key columns, value lists (fixed and from code
// tables), number pictures and footers.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <string>
#include <vector>

#include "aplica_grilla.h"
#include "copias_trabajo.h"
#include "family_fixture.h"
#include "filas.h"
#include "formulario_prueba.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using declaracion::AplicaGrilla;
using declaracion::BuscaGrilla;
using declaracion::Control;
using esquema::ClaveDeclaracion;

constexpr const char* kRuc = "20100066603";
// Document types show the 11 characters of their short name.
constexpr const char* kTipoRuc = "RUC        ";
// Three letters padded with eight spaces; the comparisons are exact, so the padding counts.
constexpr const char* kTipoDni = "DNI        ";

// A test stores rows with Inserta, copies them to the data controls with Abre, applies one grid's
// descriptor with Muestra, and reads the result through Celda and Titulos. The order matters: rows
// inserted after Abre go to the stored tables, not to the copies it has already made.
class GrillasFormularioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    // The code under test reaches the database through this shared variable, so it is set after
    // the reset and before any helper runs.
    goBaseDatos = family_.Open();
  }
  // Runs before the members are destroyed, so the shared state is reset while family_ still
  // exists.
  void TearDown() override { ResetSharedState(); }

  // A row of the declaration in a stored table: its key, then these columns.
  void Inserta(const std::string& tabla, const std::vector<std::pair<std::string, jet::Value>>& columnas) {
    // The names and the marks grow in step, and the key's only bound value, the taxpayer, comes
    // first in valores. For {"correl_cont", 1} the texts end in ", correl_cont" and ", ?" and the
    // values are kRuc, 1.
    std::string nombres = "tip_doc_d, doc_id_d, periodo, formulario", marcas = "6, ?, '2009', '0917'";
    jet::Params valores{kRuc};
    for (const auto& [c, v] : columnas) {
      nombres += ", " + c;
      marcas += ", ?";
      valores.push_back(v);
    }
    goBaseDatos->Execute("INSERT INTO " + tabla + " (" + nombres + ") VALUES (" + marcas + ")", valores);
  }

  void Abre() {
    form_.f.clave = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
    // A failed ASSERT here leaves only this helper; the test that called it goes on, so later
    // failures may be a consequence of this one.
    ASSERT_TRUE(copias_trabajo::CopiaTodas(*goBaseDatos, form_.f, datos_).Correcto());
  }

  // The grid applied by its descriptor to its data control.
  void Muestra(const char* nombre) {
    // The descriptor itself names its data control, so a test needs only the grid's name. The year
    // is passed for captions that show it, such as "Saldos al 31/12/2009".
    const declaracion::DescriptorGrilla& d = BuscaGrilla(nombre);
    AplicaGrilla(grilla_, datos_.Busca(d.datos), d, "2009");
  }

  // Finds the column by field name, not by position, so it also reads hidden columns.
  std::string Celda(int fila, const char* campo) { return grilla_.CellText(fila, grilla_.Columns(campo).ColIndex()); }

  // The captions of the shown columns, left to right.
  std::vector<std::string> Titulos() {
    std::vector<std::string> titulos;
    const QHeaderView* cabecera = grilla_.horizontalHeader();
    // Walks the visual positions and turns each into a logical index, because the hidden flag and
    // the caption are asked for by logical index. Hidden sections are part of count() and have to
    // be skipped.
    for (int v = 0; v < cabecera->count(); ++v) {
      const int i = cabecera->logicalIndex(v);
      if (!grilla_.isColumnHidden(i)) titulos.push_back(grilla_.Columns(i).Caption());
    }
    return titulos;
  }

  testutils::FamilyFixture family_{testutils::Estado::Actualizada};
  testutils::ScriptedModalHost host_;
  prueba::Formulario form_;
  esquema::Avisos avisos_;  // the notices the data controls follow, once told to
  declaracion::DatosFormulario datos_;
  // Declared last and so destroyed first: the grid goes before the data controls it shows, and
  // those go before the notices they follow.
  ui::ListGrid grilla_;
};

TEST_F(GrillasFormularioTest, VehiclesShowTheCategoryAndItsEngineSizeInTheirOrder) {
  Inserta("F909VEHIC", {{"semana", 0}, {"cod_categ", "A3"}, {"des_placa", "AB-123"}, {"des_marca", "TOYOTA"},
                        {"anho_adquisic", "2007"}, {"por_deprec", "40"}, {"cnumero", "123456"}});
  Abre();
  // The vehicles' control is bound again by its own call after the general copy, and before the
  // grid is applied to it.
  copias_trabajo::EnlazaVehiculos(*goBaseDatos, form_.f.clave, datos_.dtaVehiculos);
  Muestra("grdVehiculos");
  ASSERT_EQ(grilla_.RowCount(), 1);
  EXPECT_EQ(Celda(0, "cod_categ"), "A3");
  // No engine size was inserted; the text expected here is the one that goes with category A3.
  EXPECT_EQ(Celda(0, "cilindrada"), "De 1,501 a 2,000 cc.");
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Categoría de Vehículo", "Centímetros Cúbicos (cc)",
                                                 "Placa de Rodaje", "Marca", "Año de Adquisición",
                                                 "Porcentaje de Depreciación Acumulado"}));
  // The row was stored with cnumero 123456, but the grid reads the row made by the opening, which
  // carries 000000.
  EXPECT_EQ(grilla_.CellValue(0, grilla_.Columns("cnumero").ColIndex()), "000000");
}

TEST_F(GrillasFormularioTest, FinancialOperationsOfEachKindInTheirOwnGridWithTheirTerm) {
  // Two operations of kind 1 and one of kind 2 share a table, so the first grid must show two rows
  // and the second grid one.
  Inserta("F915OPERFIN", {{"ind_tipo_oper", 1}, {"correl_cont", 1}, {"ind_plazo", "1"}, {"tip_documento", 6}});
  Inserta("F915OPERFIN", {{"ind_tipo_oper", 1}, {"correl_cont", 2}, {"ind_plazo", "0"}, {"tip_documento", 1}});
  Inserta("F915OPERFIN", {{"ind_tipo_oper", 2}, {"correl_cont", 3}, {"ind_plazo", "0"}, {"des_nom_razon", "TERCERO"}});
  Abre();
  Muestra("grdOperAdministradas");
  ASSERT_EQ(grilla_.RowCount(), 2);
  EXPECT_EQ(Celda(0, "ind_plazo"), "SI");
  EXPECT_EQ(Celda(1, "ind_plazo"), "NO");
  EXPECT_EQ(Celda(0, "tip_documento"), kTipoRuc);
  EXPECT_EQ(Celda(1, "tip_documento"), kTipoDni);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Tipo de Documento del Administrador",
                                                 "Número de Documento del Administrador",
                                                 "Apellidos y Nombres o Razón Social del Administrador",
                                                 "Fecha de Inicio del Contrato", "Plazo de Duración Indefinido",
                                                 "Fecha de Fin del Contrato"}));
  EXPECT_FALSE(grilla_.isColumnHidden(grilla_.Columns("tip_documento").ColIndex()));
  EXPECT_TRUE(grilla_.isColumnHidden(grilla_.Columns("correl_cont").ColIndex()));
  // A hidden column keeps its field name as caption.
  EXPECT_EQ(grilla_.Columns("correl_cont").Caption(), "correl_cont");

  // A second grid over another data control, filled by the same opening, shows the remaining
  // operation.
  ui::ListGrid otra;
  const auto& d = BuscaGrilla("grdAdmistOperaciones");
  AplicaGrilla(otra, datos_.dtaAdministradorOper, d, "2009");
  ASSERT_EQ(otra.RowCount(), 1);
  EXPECT_EQ(otra.CellText(0, otra.Columns("des_nom_razon").ColIndex()), "TERCERO");
  // Captions are compared character by character: the double space here, and the unaccented
  // "Duracion" below, differ from the first grid's texts on purpose of the comparison.
  EXPECT_EQ(otra.Columns("des_nom_razon").Caption(), "Apellidos y Nombres o Razón Social  del Administrado");
  EXPECT_EQ(otra.Columns("ind_plazo").Caption(), "Plazo de Duracion Indefinido");
}

// A list of more rows than the grid reads at once: every row of the grid's kind is counted, the
// rows at the end show when scrolled to, in stored order, and a row changed or added through the
// family's repository shows at once.
TEST_F(GrillasFormularioTest, ALongListCountsItsRowsShowsItsEndAndFollowsItsRepository) {
  {
    // One transaction holds all 1200 inserts, and the block ends it before Abre copies the rows.
    jet::Transaction t(*goBaseDatos);
    for (int i = 0; i < 1200; ++i)
      Inserta("F915OPERFIN", {{"ind_tipo_oper", 1 + i % 2},
                              {"correl_cont", i},
                              {"des_nom_razon", "ADMINISTRADOR " + std::to_string(i)}});
    t.Commit();
  }
  Abre();
  // Connects the data controls to the same notices object that the repository below receives; this
  // link is how its changes reach the grid.
  datos_.Sigue(avisos_);
  Muestra("grdOperAdministradas");
  // Even values of i get kind 1, which leaves 600 of the 1200 rows. Row f therefore holds
  // correl_cont 2 * f, and the last one, row 599, holds 1198.
  ASSERT_EQ(grilla_.RowCount(), 600) << "the operations of the grid's kind only";
  grilla_.scrollToBottom();
  grilla_.SetRow(599);
  EXPECT_EQ(Celda(599, "des_nom_razon"), "ADMINISTRADOR 1198");
  // Takes rows on either side of 256 and of 512 besides the two ends, so a row lost or repeated
  // while reading on would shift the numbers. Row 256 must hold 512.
  for (int fila : {0, 255, 256, 257, 511, 512, 598})
    EXPECT_EQ(Celda(fila, "correl_cont"), std::to_string(2 * fila)) << "row " << fila;

  // Writes to the working table, TMPF915OPERFIN, which is what the grid shows, not to the stored
  // F915OPERFIN filled above.
  esquema::Filas operaciones(*goBaseDatos, "TMPF915OPERFIN", form_.f.clave, esquema::Copia::Trabajo, &avisos_);
  // Key 1198 is the row shown at 599. The grid is not applied again before the cell is read, so
  // the change has to arrive through the notice.
  operaciones.Actualiza({{"correl_cont", jet::Value(1198)}}, {{"des_nom_razon", jet::Value("CAMBIADO")}});
  EXPECT_EQ(Celda(599, "des_nom_razon"), "CAMBIADO");
  operaciones.Inserta(
      {{"ind_tipo_oper", jet::Value(1)}, {"correl_cont", jet::Value(5000)}, {"des_nom_razon", jet::Value("NUEVO")}});
  // The new row has kind 1, so this grid counts it, and its number 5000 is above all the others,
  // so it comes last while row 599 keeps its place.
  ASSERT_EQ(grilla_.RowCount(), 601);
  EXPECT_EQ(Celda(600, "des_nom_razon"), "NUEVO");
  EXPECT_EQ(Celda(599, "des_nom_razon"), "CAMBIADO");
}

TEST_F(GrillasFormularioTest, EachSectionListShowsItsOwnCaptionsAmountsAndAnswersWithTheKeyHidden) {
  Inserta("F909ALQUILER", {{"des_nom_razon", "ARRENDADOR"}, {"tipo_doc", 6}, {"nro_doc", "20100000001"},
                           {"mto_alquiler", 1234567}});
  Inserta("F909MERMAS", {{"tip_documento", 1}, {"mto_merma", 2500}});
  // A zero amount: its cell is expected to be blank, unlike the other lists' amounts.
  Inserta("F909DESMEDROS", {{"num_corr_desm", 1}, {"tip_documento", 6}, {"mto_desmedro", 0}});
  Inserta("F909REGALIAS", {{"tip_documento", 6}, {"num_documento", "20100000002"}, {"mto_regalia", 10}});
  Inserta("F909PEREXTRA", {{"num_corr_perd", 1}, {"ind_perd_cub", "1"}, {"ind_hech_inut", "0"},
                           {"mto_caso_fort", 98765}});
  Abre();
  struct Caso {
    const char* grilla;
    std::vector<std::string> titulos;
    const char* campo;  // a cell of the row, as the list shows it
    const char* texto;
  };
  // Each case pairs the full list of visible captions with one cell that shows a conversion:
  // thousands separators, a document type, a blank zero or a yes/no answer.
  const Caso casos[] = {
      {"grdAlquileres",
       {"Apellidos y nombres, denominación o razón social del que le alquila  o sub-alquila los bienes",
        "Tipo de Documento", "Número de Documento", "Monto  anual del alquiler (S/.)"},
       "mto_alquiler",
       "1,234,567"},
      {"grdMermas",
       {"Informe Técnico Elaborado por ", "Número de Informe Técnico", "Fecha de Informe Técnico", "Tipo de Documento",
        "Número de Documento", "Apellidos y Nombres o Razón Social", "N° Coleg. Profesional",
        "Importe de la Merma en S/. "},
       "tip_documento",
       kTipoDni},
      {"grdDesmedros",
       {"Destrucción efectuada ante", "Tipo Documento", "Número Documento", "Apellidos y nombres",
        "Identificación Juzgado de Paz", "Fecha de comunicación previa a KOBAL ", "Fecha de destrucción",
        "Importe del Desmedro en S/. "},
       "mto_desmedro",
       ""},
      {"grdRegalias",
       {"Fecha de Contrato", "Tipo Doc.", "Número Documento", "Nombre del Beneficiario Domiciliado",
        "Monto Devengado (S/.)"},
       "tip_documento",
       kTipoRuc},
      {"grdPerdidasExtraord",
       {"Fecha de la Pérdida Extraordinaria", "¿La Pérdida está cubierta por indemnizaciones o seguros?",
        "¿Es inútil ejercitar acción judicial por el hecho delictuoso?",
        "¿El hecho delictuoso ha sido probado judicialmente?", "Fecha de Resolución Judicial",
        "Identificación del Juzgado", "Monto Pérdida por Caso Fortuito o Fuerza Mayor",
        "Monto por Delitos Cometidos por Dependientes o Terceros"},
       "ind_perd_cub",
       "SI"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.grilla);
    // One grid serves all five lists, so it is detached from the previous data control before the
    // next descriptor is applied.
    grilla_.SetSource(nullptr);
    Muestra(caso.grilla);
    ASSERT_EQ(grilla_.RowCount(), 1);
    EXPECT_EQ(Titulos(), caso.titulos);
    EXPECT_EQ(Celda(0, caso.campo), caso.texto);
    // The first layout column, by which an empty current row is told, is there though hidden.
    EXPECT_TRUE(grilla_.isColumnHidden(grilla_.Columns("tip_doc_d").ColIndex()));
    // The 6 comes from the fixed key that Inserta writes in every row.
    EXPECT_EQ(Celda(0, "tip_doc_d"), "6");
  }
  Muestra("grdPerdidasExtraord");
  // The loop saw the answer "1" shown as SI; this covers "0", shown as NO, and an amount in the
  // same row.
  EXPECT_EQ(Celda(0, "ind_hech_inut"), "NO");
  EXPECT_EQ(Celda(0, "mto_caso_fort"), "98,765");
}

TEST_F(GrillasFormularioTest, PartnersShowTheTextsOfTheirCodeTables) {
  // The text has 60 characters and the list shows 45, so the country is expected to end at "MUY
  // LAR".
  const std::string pais = "REPUBLICA DE LOS PAISES CON UN NOMBRE MUY LARGO QUE SE CORTA";
  goBaseDatos->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('976', '9589', ?)", {pais});
  Inserta("F909SOCIOS", {{"tipo_socio", "01"}, {"tipo_doc_socio", 6}, {"nro_doc_socio", "1"}, {"cod_pais", "9589"}});
  Inserta("F909SOCIOS", {{"tipo_socio", "01"}, {"tipo_doc_socio", 6}, {"nro_doc_socio", "2"}, {"cod_pais", "0000"}});
  Abre();
  Muestra("grdPricipalesSocios");
  ASSERT_EQ(grilla_.RowCount(), 2);
  EXPECT_EQ(Celda(0, "cod_pais"), pais.substr(0, 45));
  EXPECT_EQ(Celda(1, "cod_pais"), "0000") << "a code the table lacks shows as stored";
  EXPECT_EQ(Celda(0, "tipo_socio"), "Persona Natural Domiciliado");
  EXPECT_EQ(Celda(0, "tipo_doc_socio"), kTipoRuc);

  // Applied again (the next opening), every list holds each item once.
  const int items = grilla_.Columns("cod_pais").ValueItemCount();
  // Applies the descriptor to a grid that already has its value lists; if items were appended
  // without clearing, the count would double.
  Muestra("grdPricipalesSocios");
  EXPECT_EQ(grilla_.Columns("cod_pais").ValueItemCount(), items);
}

TEST_F(GrillasFormularioTest, ACodeTableWithoutRowsLeavesTheValueListEmpty) {
  // Done before the opening and before the grid is applied, so that no step can have read these
  // codes yet.
  goBaseDatos->Execute("DELETE FROM PARAM WHERE Numero = '848'");
  Inserta("F915DESUSO", {{"cod_activo", "02"}, {"num_inf_tecnico", "1"}, {"tip_documento", 6}, {"num_documento", "1"},
                         {"mto_bien", "1500"}});
  Abre();
  Muestra("grdDesuso");
  EXPECT_EQ(grilla_.Columns("cod_activo").ValueItemCount(), 0);
  // With no items to translate it, the code shows as stored. The document type on the next line is
  // still translated, so one empty list does not affect another.
  EXPECT_EQ(Celda(0, "cod_activo"), "02");
  EXPECT_EQ(Celda(0, "tip_documento"), kTipoRuc);
  EXPECT_EQ(Titulos().front(), "Tipo de Activo");
  EXPECT_EQ(Titulos().back(), "Nro. de Colegiatura");
}

TEST_F(GrillasFormularioTest, MiningAndHydrocarbonAmountsShowInTheirPictures) {
  const std::vector<std::pair<std::string, jet::Value>> importes{
      {"nro_anexo", 1},           {"mto_tot_activo", "0"},   {"mto_otros_ingr", "-2500"},
      {"mto_res_utilid", "0"},    {"mto_tot_renta", "0"},     {"mto_imp_renta", "1234567"},
      {"mto_sld_fa_fis", "-700"}, {"des_activ_rel", "MINA"}};
  auto mineria = importes, hidrocarburos = importes;
  mineria.emplace_back("nro_concesion", "C-1");
  hidrocarburos.emplace_back("nro_lote", "L-1");
  // Position 6 is mto_sld_fa_fis. The key was added at the end and moves nothing, but an entry put
  // before it in importes would make this erase the wrong column.
  hidrocarburos.erase(hidrocarburos.begin() + 6);  // no balance columns in a lot
  Inserta("F913MINERIA", mineria);
  Inserta("F913HIDROCAR", hidrocarburos);
  Abre();

  Muestra("grdMineria");
  ASSERT_EQ(grilla_.RowCount(), 1);
  // Two pictures differ on zero: this column shows it blank, while mto_res_utilid and
  // mto_tot_renta show "0". Negatives lose the sign and take parentheses, so -2500 becomes
  // (2,500).
  EXPECT_EQ(Celda(0, "mto_tot_activo"), "");
  EXPECT_EQ(Celda(0, "mto_otros_ingr"), "(2,500)");
  EXPECT_EQ(Celda(0, "mto_res_utilid"), "0");
  EXPECT_EQ(Celda(0, "mto_tot_renta"), "0");
  EXPECT_EQ(Celda(0, "mto_imp_renta"), "1,234,567");
  EXPECT_EQ(Celda(0, "mto_sld_fa_fis"), "(700)");
  const auto mineriaTitulos = Titulos();
  EXPECT_EQ(mineriaTitulos.size(), 35u - 1) << "nro_anexo hidden";
  EXPECT_EQ(mineriaTitulos.front(), "Nro. Código de Concesión o U.E.A.");
  EXPECT_EQ(mineriaTitulos.back(), "Saldo a favor del Contribuyente");
  EXPECT_EQ(grilla_.Columns("mto_tot_renta").Caption(), "Total Renta Imponible ó Pérdida");
  EXPECT_TRUE(grilla_.isColumnHidden(grilla_.Columns("mto_act_saldo").ColIndex()));

  ui::ListGrid lotes;
  AplicaGrilla(lotes, datos_.dtaHidrocarburos, BuscaGrilla("grdHidrocarburos"), "2009");
  ASSERT_EQ(lotes.RowCount(), 1);
  // The same stored "0" shows as "0" in the mining grid, so the picture belongs to each grid's
  // descriptor and not to the field name.
  EXPECT_EQ(lotes.CellText(0, lotes.Columns("mto_tot_renta").ColIndex()), "") << "picture A in the lots' grid";
  EXPECT_EQ(lotes.Columns("mto_tot_renta").Caption(), "Total Renta Imponible");
  EXPECT_EQ(lotes.Columns("des_activ_rel").Caption(), "Descripción de la Actividad Relacionada");
  EXPECT_EQ(lotes.Columns("nro_lote").Caption(), "N°de Lote en Exploración y Explotación");
}

TEST_F(GrillasFormularioTest, TheTrialBalanceShowsItsTotalsInTheFooters) {
  form_.m.SeleccionaOpcion(Control::OptPlan, 1);
  Inserta("F917BALANCE", {{"codigo", "101"}, {"cuenta_bal_a", "1500"}, {"saldos_ini_d", "20"}});
  Inserta("F917BALANCE", {{"codigo", "102"}, {"cuenta_bal_p", "1000"}, {"saldos_ini_d", "0.5"}});
  form_.f.clave = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  // Copied here and not through Abre, which keeps nothing of the result: PiesBalance needs its
  // sumasBalance.
  const copias_trabajo::Resultado r = copias_trabajo::CopiaTodas(*goBaseDatos, form_.f, datos_);
  ASSERT_TRUE(r.Correcto());
  Muestra("grdBalanceAPP");
  declaracion::PiesBalance(grilla_, *r.sumasBalance);
  EXPECT_TRUE(grilla_.ColumnFooters());
  // Only accounts 101 and 102 were stored; the opening supplies the other rows, such as 001,
  // checked below in row 0.
  EXPECT_EQ(grilla_.RowCount(), 312);
  EXPECT_EQ(grilla_.Columns("descrip").FooterText(), "Sub Total Cuentas de Balance");
  // The sum of 20 and 0.5 over both accounts. Footers show plain numbers, 1500 without a
  // separator, and a column with no amounts adds up to 0.
  EXPECT_EQ(grilla_.Columns("saldos_ini_d").FooterText(), "20.5");
  EXPECT_EQ(grilla_.Columns("cuenta_bal_a").FooterText(), "1500");
  EXPECT_EQ(grilla_.Columns("cuenta_bal_p").FooterText(), "1000");
  EXPECT_EQ(grilla_.Columns("result_nat_g").FooterText(), "0");
  // The year is the one Muestra passes, and the run of spaces is part of the caption.
  EXPECT_EQ(grilla_.Columns("saldo_deudor").Caption(), "Saldos al 31/12/2009                Deudor");
  EXPECT_EQ(grilla_.Columns("saldo_acreed").Caption(), "Saldos al 31/12/2009             Acreedor");
  EXPECT_EQ(Titulos().size(), 16u);
  EXPECT_EQ(Celda(0, "codigo"), "001");
}

TEST_F(GrillasFormularioTest, AControlThatHasReadNothingLeavesTheGridEmpty) {
  // Abre is not called, so the data control has no rows to offer and the grid must be left without
  // a source.
  Muestra("grdBalanceAPP");
  EXPECT_EQ(grilla_.Source(), nullptr);
  EXPECT_EQ(grilla_.RowCount(), 0);
}

}  // namespace
