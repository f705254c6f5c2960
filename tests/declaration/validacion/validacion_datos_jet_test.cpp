// The checks' data port on a set-up database: the counts, sums and look-ups select the open
// declaration's rows only, with every value bound; and the checks running on it end to end.
#include <gtest/gtest.h>

#include <stdexcept>

#include <algorithm>
#include <map>
#include <memory>

#include "family_fixture.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "validacion_datos_jet.h"
#include "validacion_prueba.h"

namespace {

using declaracion::DatosValidacionJet;
using esquema::ClaveDeclaracion;

// In the counts, this number owns the rows a query must find, and the next one owns rows it must
// leave out.
constexpr const char* kRuc = "20100066603";
constexpr const char* kRucOtro = "20512345678";

// Gives each test its own database, a way to add rows without spelling out every column, and
// helpers that build the key columns of a declaration.
class ValidacionDatosJet : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = family_.Open();
  }

  // Adds a row to a table: the values given, and for every other key or required column a value
  // of its type that no other row of the test has.
  void Fila(const std::string& tabla, const std::map<std::string, jet::Value>& valores) {
    // The table's own definition decides which columns need a value, so a test names only the ones
    // it cares about. The loop goes over the columns, so a given name that matches no column is
    // simply not written.
    const auto def = db_->GetTableDef(tabla);
    ASSERT_TRUE(def) << tabla;
    std::string columnas, marcas;
    jet::Params params;
    for (const jet::FieldDef& f : def->fields) {
      jet::Value valor;
      // Names are matched with SameName because the tests write them in lower case whatever the
      // table's spelling is.
      const auto it = std::ranges::find_if(valores, [&](const auto& par) { return jet::SameName(par.first, f.name); });
      if (it != valores.end()) {
        // A value given by the test wins over the default, even when it is null: an empty
        // jet::Value is inserted as an explicit null, which differs from leaving the column out.
        valor = it->second;
      } else if (f.defaultText) {
        continue;  // the column's default
      } else if (f.required || std::ranges::any_of(def->primaryKey, [&](const std::string& k) {
                   return jet::SameName(k, f.name);
                 })) {
        ++unico_;
        // The filler follows the column type. With unico_ at 13, a text column gets "13", a date
        // column 14 February 2009 and a numeric one 13. Days stop at 28, so the date is valid in
        // any month, and numbers stay between 0 and 199.
        if (f.type == jet::dbText) valor = std::to_string(unico_);
        else if (f.type == jet::dbDate) valor = vb::Date{2009, 1 + unico_ % 12, 1 + unico_ % 28};
        else valor = unico_ % 200;
      } else {
        // An optional column outside the key is left out of the statement altogether.
        continue;
      }
      // The column list, the marks and params grow together, so the nth mark always binds the nth
      // named column.
      columnas += (columnas.empty() ? "" : ", ") + f.name;
      marcas += marcas.empty() ? "?" : ", ?";
      params.push_back(valor);
    }
    db_->Execute("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + marcas + ")", params);
  }
  // The four columns that identify a declaration. The correl column is not among them; rows
  // written this way are the ones a Trabajo key finds, and adding a correl makes the row belong to
  // a sent copy.
  std::map<std::string, jet::Value> Clave(const std::string& ruc = kRuc, const std::string& periodo = "2009") {
    return {{"tip_doc_d", 6}, {"doc_id_d", ruc}, {"periodo", periodo}, {"formulario", "0917"}};
  }
  // Merges two sets of values, with b winning where both have a name. The first map is taken by
  // value, so the caller's is not changed.
  std::map<std::string, jet::Value> Con(std::map<std::string, jet::Value> a, const std::map<std::string, jet::Value>& b) {
    for (const auto& [k, v] : b) a[k] = v;
    return a;
  }

  testutils::FamilyFixture family_{testutils::Estado::Actualizada};
  // Declared after family_, so it is destroyed first and the database is closed before its family
  // goes.
  std::unique_ptr<jet::Database> db_;
  int unico_ = 0;
};

TEST_F(ValidacionDatosJet, RegisterCountsAreThoseOfTheDataControlsSelections) {
  DatosValidacionJet datos(*db_);
  for (int i = 0; i < 3; ++i) Fila("TMPF909MERMAS", Clave());
  Fila("TMPF909VEHIC", Clave());
  // One table feeds two lists, told apart by ind_tipo_oper: the single row of type 1 is counted
  // for dtaOperAdministradas and the two of type 2 for dtaAdministradorOper.
  Fila("TMPF915OPERFIN", Con(Clave(), {{"ind_tipo_oper", 1}}));
  Fila("TMPF915OPERFIN", Con(Clave(), {{"ind_tipo_oper", 2}}));
  Fila("TMPF915OPERFIN", Con(Clave(), {{"ind_tipo_oper", 2}}));
  // Another declaration's working rows, open in another program, are not this one's.
  Fila("TMPF909MERMAS", Clave(kRucOtro));
  Fila("TMPF915OPERFIN", Con(Clave(kRucOtro), {{"ind_tipo_oper", 2}}));
  const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  EXPECT_EQ(datos.Registros("dtaMermas", clave), 3);
  EXPECT_EQ(datos.Registros("dtaVehiculos", clave), 1);
  EXPECT_EQ(datos.Registros("dtaOperAdministradas", clave), 1);
  EXPECT_EQ(datos.Registros("dtaAdministradorOper", clave), 2);
  EXPECT_EQ(datos.Registros("dtaSocios", clave), 0);
  EXPECT_EQ(datos.Registros("dtaHidrocarburos", clave), 0);
  // A sent copy's working rows are kept under its own mark, apart from the working declaration's.
  const auto enviada = esquema::ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001");
  EXPECT_EQ(datos.Registros("dtaMermas", enviada), 0);
  Fila("TMPF909MERMAS", Con(Clave(), {{"correl", "001"}}));
  EXPECT_EQ(datos.Registros("dtaMermas", enviada), 1);
  EXPECT_EQ(datos.Registros("dtaMermas", clave), 3);
  EXPECT_THROW(datos.Registros("dtaNoDomiciliados", clave), std::out_of_range) << "a list the checks never count";

  // The three rows differ only in nro_anexo, apart from filler values. The answers 1 and 2 show
  // that the second argument selects among them instead of counting all three.
  Fila("TMPF913MINERIA", Con(Clave(), {{"nro_anexo", 0}}));
  Fila("TMPF913MINERIA", Con(Clave(), {{"nro_anexo", 1}}));
  Fila("TMPF913MINERIA", Con(Clave(), {{"nro_anexo", 2}}));
  EXPECT_EQ(datos.CuentaMineras(clave, "1"), 1);
  EXPECT_EQ(datos.CuentaMineras(clave, "2"), 2);
}

TEST_F(ValidacionDatosJet, DeclarationRowsAreSelectedByBoundValues) {
  DatosValidacionJet datos(*db_);
  // This text holds a quote and a condition that is true for every row. Spliced into a statement
  // it would break the literal or change the selection; bound, it is an ordinary value that
  // matches its one row.
  const std::string rucRaro = "20'1 OR 1=1";
  for (int i = 0; i < 2; ++i) Fila("TMPF911DONAC", Clave());
  Fila("TMPF911DONAC", Clave("20999999999"));
  Fila("TMPF911DONAC", Clave(kRuc, "2008"));
  Fila("TMPF911DONAC", Clave(rucRaro));
  EXPECT_EQ(datos.Donaciones(ClaveDeclaracion::Trabajo(kRuc, "2009", "0917")), 2);
  EXPECT_EQ(datos.Donaciones(ClaveDeclaracion::Trabajo(rucRaro, "2009", "0917")), 1);

  Fila("TMPF909SOCIOS", Con(Clave(rucRaro), {{"porcentaje", "100"}}));
  // With no partner rows of its own, the declaration gets nullopt and not 0, although another one
  // already has a row with 100. The partner check relies on that difference.
  EXPECT_EQ(datos.SumaPorcentajes(ClaveDeclaracion::Trabajo(kRuc, "2009", "0917")), std::nullopt);
  // The three shares add up to 100. The null and the "abc" rows that follow add nothing and raise
  // no error. The sum is floating point, hence the tolerance in the comparison.
  for (const char* p : {"33.333", "33.333", "33.334"}) Fila("TMPF909SOCIOS", Con(Clave(), {{"porcentaje", p}}));
  Fila("TMPF909SOCIOS", Con(Clave(), {{"porcentaje", jet::Value()}}));
  Fila("TMPF909SOCIOS", Con(Clave(), {{"porcentaje", "abc"}}));
  const auto suma = datos.SumaPorcentajes(ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"));
  ASSERT_TRUE(suma);
  EXPECT_NEAR(*suma, 100, 1e-9);
  EXPECT_EQ(datos.SumaPorcentajes(ClaveDeclaracion::Trabajo(rucRaro, "2009", "0917")), 100);
}

TEST_F(ValidacionDatosJet, CounterpartiesLeaveOutTheConsolidatedRowAndOtherBoxes) {
  DatosValidacionJet datos(*db_);
  // Of the five rows only the first two qualify. The third has document type 99, the consolidated
  // row, the fourth is of box 302, which was not asked for, and the last belongs to another
  // taxpayer. The null balance comes back as nullopt and is not dropped.
  Fila("TMPF909CASEF", Con(Clave(), {{"casilla", "301"}, {"tipo_doc", 6}, {"saldo", "5000"}}));
  Fila("TMPF909CASEF", Con(Clave(), {{"casilla", "303"}, {"tipo_doc", 6}, {"saldo", jet::Value()}}));
  Fila("TMPF909CASEF", Con(Clave(), {{"casilla", "303"}, {"tipo_doc", 99}, {"saldo", "100"}}));
  Fila("TMPF909CASEF", Con(Clave(), {{"casilla", "302"}, {"tipo_doc", 6}, {"saldo", "1"}}));
  Fila("TMPF909CASEF", Con(Clave("20999999999"), {{"casilla", "301"}, {"tipo_doc", 6}, {"saldo", "2"}}));
  auto saldos = datos.SaldosContrapartes(ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"),
                                         {"301", "303", "304", "335", "337"});
  // The query's order is not part of what is tested. After sorting, nullopt comes before any text.
  std::ranges::sort(saldos);
  EXPECT_EQ(saldos, (std::vector<std::optional<std::string>>{std::nullopt, "5000"}));
}

TEST_F(ValidacionDatosJet, TheTaxUnitOfTheCodeTable) {
  DatosValidacionJet datos(*db_);
  // The unit is returned as text. The year 2030 gets the same 3550 as 2009, while 2003 gets an
  // empty string and no error, so a caller has to be ready for a year without a unit.
  EXPECT_EQ(datos.Uit("2009"), "3550");
  EXPECT_EQ(datos.Uit("2008"), "3500");
  EXPECT_EQ(datos.Uit("2030"), "3550");
  EXPECT_EQ(datos.Uit("2003"), "");
}

TEST_F(ValidacionDatosJet, TheTrialBalanceTotalsAreExact) {
  DatosValidacionJet datos(*db_);
  const auto clave = esquema::ClaveDeclaracion::Trabajo("20100070970", "2009", "0917");
  // A row of the declaration's working trial balance.
  const auto cuenta = [&](std::map<std::string, jet::Value> valores) {
    // emplace does not replace a name already present, so the values passed in win over these key
    // columns. The empty correl is given explicitly, which keeps the row in the working
    // declaration.
    for (const auto& [k, v] : std::map<std::string, jet::Value>{
             {"tip_doc_d", 6}, {"doc_id_d", "20100070970"}, {"periodo", "2009"}, {"formulario", "0917"}, {"correl", ""}})
      valores.emplace(k, v);
    Fila("TMPF917BALANCE", valores);
  };
  // Without rows there is no data, and the sums are all zero instead of an error.
  EXPECT_FALSE(datos.BalanceConDatos(clave));
  EXPECT_EQ(datos.SumaBalance(clave), declaracion::SumasBalance{});
  cuenta({{"codigo", "10"}, {"saldo_deudor", "5"}, {"mov_ejerci_h", jet::Value()}});
  EXPECT_FALSE(datos.BalanceConDatos(clave)) << "only the opening, movement and transfer columns count";
  // A zero counts as data: what matters is that one of the counted columns holds a value, not how
  // large it is.
  cuenta({{"codigo", "12"}, {"tran_cance_h", "0"}});
  EXPECT_TRUE(datos.BalanceConDatos(clave));
  // Another declaration's working trial balance is not this one's.
  Fila("TMPF917BALANCE", {{"codigo", "13"}, {"tran_cance_h", "7"}, {"saldos_ini_d", "7"}});
  EXPECT_FALSE(datos.BalanceConDatos(esquema::ClaveDeclaracion::Enviada("20100070970", "2009", "0917", "001")));

  // A thousand rows of 0.1 and -1.05 must give exactly 100 and -1050, where adding binary
  // floating-point values would drift. The 5 in position 6 comes from the saldo_deudor of account
  // 10, and a leak of the other declaration's 7 would turn the 100 into 107.
  for (int i = 0; i < 1000; ++i)
    cuenta({{"codigo", "2" + std::to_string(i)}, {"saldos_ini_d", "0.1"}, {"result_nat_g", "-1.05"}});
  const declaracion::SumasBalance sumas = datos.SumaBalance(clave);
  EXPECT_EQ(sumas[0].Texto(), "100");
  EXPECT_EQ(sumas[6].Texto(), "5");
  EXPECT_EQ(sumas[13].Texto(), "-1050");
  EXPECT_EQ(sumas[1].Texto(), "0");
  // An amount past what the sums hold is an overflow, as the check reports it.
  cuenta({{"codigo", "3"}, {"saldos_ini_h", "1e40"}});
  EXPECT_THROW(datos.SumaBalance(clave), std::overflow_error);
}

// The check on the database: the accountant's number against the code table of document types
// and its check digit.
TEST_F(ValidacionDatosJet, TheAccountantsNumberIsCheckedAfterTheList) {
  prueba::Declaracion d;
  // The two shares make 100, so the partner checks add no line to the list. The rows go in before
  // db_ is moved.
  for (const char* p : {"50", "50.00"}) Fila("TMPF909SOCIOS", Con(Clave(), {{"porcentaje", p}}));
  // From here on db_ is empty and the global owns the database, so Fila can no longer be called in
  // this test. The data port is built on the same database through the global.
  goBaseDatos = std::move(db_);
  goUtil = std::make_unique<cUtilitario>();
  DatosValidacionJet datos(*goBaseDatos);
  declaracion::Validador v{d.f, d.vista, datos, prueba::kTitulo};
  d.Pon({{208, "20100066603"}});
  testutils::ScriptedModalHost host;
  // The number in box 208 is accepted, so no dialog appears. Filling that box without a zone or a
  // registration number still lists two lines, which do not make the result false.
  EXPECT_TRUE(declaracion::ValidaDeclaracion(v, "0").valida);
  EXPECT_EQ(textfile::ReadLines(d.carpeta / "Mens.txt"),
            (std::vector<std::string>{
                "Información Complementaria : Debe ingresar el código de la zona de colegiatura del contador",
                "Información Complementaria : Debe Ingresar el Nro. C.P.C. o el Nro. C.M.A. del contador"}));

  // Only the last digit differs from the accepted number. The listing run now ends in a message
  // box, returns false and leaves the focus on box 208 under tab 5.
  d.Pon({{208, "20100066604"}});
  host.ExpectExact("El RUC del Contador no es Válido.", prueba::kTitulo, ui::vbCritical);
  EXPECT_FALSE(declaracion::ValidaDeclaracion(v, "0").valida);
  EXPECT_EQ(d.m.focoCasilla, 208);
  EXPECT_EQ(d.m.Tab(declaracion::Control::SSTab1), 5);

  // Box 208 is emptied so that the accountant's check does not stop the run first. Box 226 then
  // holds ten digits under the RUC document type and fails with its own message.
  d.Pon({{208, ""}, {226, "2010006660"}});
  d.m.SetComboTexto(declaracion::Control::cboTipDocRepLegal, "06 - RUC");
  host.ExpectExact("El RUC no es Válido.", prueba::kTitulo, ui::vbCritical);
  EXPECT_FALSE(declaracion::ValidaDeclaracion(v, "0").valida);
  EXPECT_EQ(d.m.focoCasilla, 226);
}

}  // namespace
