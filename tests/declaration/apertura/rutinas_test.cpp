// The small routines the save, the validation and the opening share.
#include <gtest/gtest.h>

#include <algorithm>

#include "base_declaracion.h"
#include "esquema.h"
#include "rutinas.h"

namespace {

using declaracion::Grabacion;
using declaracion::Modelo;
using prueba::kRuc;
using prueba::kRucOtro;

// The callback records the order in which boxes are reported, so the test checks both which boxes
// are emptied and in what sequence.
TEST(Rutinas, LimpiaCasillasEmptiesTheFirstNBoxesInOrder) {
  Modelo m;
  std::vector<int> vaciadas;
  m.Change = [&](int n) { vaciadas.push_back(n); };
  for (int n : {101, 103, 105, 106}) m.SetTexto(n, "1");
  // Drops whatever the SetTexto calls reported, so that the list holds only what LimpiaCasillas
  // causes.
  vaciadas.clear();
  declaracion::LimpiaCasillas(m, 0, {101, 103, 105});
  EXPECT_TRUE(vaciadas.empty());
  // The count is 3 for four listed boxes, so 106 keeps its "1". Putting 105 first shows that the
  // boxes are emptied in list order, not numeric order.
  declaracion::LimpiaCasillas(m, 3, {105, 101, 103, 106});
  EXPECT_EQ(vaciadas, (std::vector<int>{105, 101, 103}));
  EXPECT_EQ(m.Texto(106), "1");
}

TEST(Rutinas, BorrarArrayEmptiesEveryCellEvenThoseNoBoxUses) {
  Distribucion d;
  // Fills the whole 11 by 11 grid, 121 cells, so a cell skipped by BorrarArray would still hold
  // "x".
  for (int fila = 476; fila <= 486; ++fila)
    for (int casilla = 430; casilla <= 440; ++casilla) d(fila, casilla) = "x";
  declaracion::BorrarArray(d);
  for (int fila = 476; fila <= 486; ++fila)
    for (int casilla = 430; casilla <= 440; ++casilla) EXPECT_EQ(d(fila, casilla), "") << fila << "," << casilla;
}

class RutinasBase : public prueba::BaseDeclaracion {
 protected:
  // An anexo of 0 makes a concession without an agreement, any other number one under it. The
  // insert leaves correl out, and the counts below treat such a row as part of the working
  // declaration.
  void Mineria(int anexo, const std::string& codigo) {
    db().Execute("INSERT INTO TMPF913MINERIA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, NRO_CONCESION, NRO_ANEXO) "
                 "VALUES (6, ?, '2009', '0917', ?, ?)",
                 {kRuc, codigo, anexo});
  }
  // One row of a stored annex table for a declaration, with only its key.
  void Fila(const std::string& tabla, const std::string& ruc, const std::string& periodo, int n) {
    // The values must stay in the order of the question marks: ruc and periodo fill the first two,
    // then each column added in the loop appends one name, one mark and one value together.
    jet::Params params{ruc, periodo};
    std::string columnas = "TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO", valores = "6, ?, ?, '0917'";
    // The other key columns, filled so that rows differ.
    for (const std::string& c : esquema::Columnas(tabla)) {
      // These four are already in the starting column list; adding them again would name a column
      // twice in the INSERT.
      if (jet::SameName(c, "TIP_DOC_D") || jet::SameName(c, "DOC_ID_D") || jet::SameName(c, "PERIODO") ||
          jet::SameName(c, "FORMULARIO"))
        continue;
      const jet::TableDef* def = esquema::BuscaTabla(tabla);
      const auto& campos = def->fields;
      const auto it = std::find_if(campos.begin(), campos.end(), [&](const jet::FieldDef& f) { return f.name == c; });
      const bool clave = std::any_of(def->primaryKey.begin(), def->primaryKey.end(),
                                     [&](const std::string& k) { return jet::SameName(k, c); });
      // Columns that are neither in the primary key nor required are left out of the INSERT, so
      // the row carries the least the table accepts.
      if (!clave && !it->required) continue;
      columnas += ", " + c;
      valores += ", ?";
      // The value follows the column's type: n = 1 gives "1" as text, 2 January 2009 as a date and
      // 1 as a number. As a day of January, n has to stay between 0 and 30.
      if (it->type == jet::dbText) params.emplace_back(std::to_string(n));
      else if (it->type == jet::dbDate) params.emplace_back(vb::Date{2009, 1, 1 + n});
      else params.emplace_back(n);
    }
    db().Execute("INSERT INTO " + tabla + " (" + columnas + ") VALUES (" + valores + ")", params);
  }
  // Filtering by ruc and periodo is enough here, because Fila writes the same document type and
  // form in every row.
  long long DeLaDeclaracion(const std::string& tabla, const std::string& ruc, const std::string& periodo) {
    return db()
        .Lookup("SELECT count(*) FROM " + tabla + " WHERE DOC_ID_D = ? AND PERIODO = ?", {ruc, periodo})
        .toInt();
  }
};

TEST_F(RutinasBase, CuentaMinerasCountsTheDeclarationsConcessionsWithoutOrUnderAnAgreement) {
  const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  EXPECT_EQ(declaracion::CuentaMineras(db(), clave, "1"), 0);
  Mineria(0, "A");
  Mineria(0, "B");
  Mineria(2, "C");
  EXPECT_EQ(declaracion::CuentaMineras(db(), clave, "1"), 2);
  EXPECT_EQ(declaracion::CuentaMineras(db(), clave, "2"), 1);
  // "x" gives the same count as "2": a value other than "1" need not be "2" to select the
  // concessions under an agreement.
  EXPECT_EQ(declaracion::CuentaMineras(db(), clave, "x"), 1);
  // Another declaration's working concessions, and a sent copy's, are not this one's.
  db().Execute("INSERT INTO TMPF913MINERIA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, NRO_CONCESION, NRO_ANEXO, correl) "
               "VALUES (6, ?, '2009', '0917', 'D', 0, '001')",
               {kRuc});
  EXPECT_EQ(declaracion::CuentaMineras(db(), clave, "1"), 2);
  // The same ruc, period and form yield 1 here and 2 above, so correl alone separates the sent
  // copy from the working one.
  EXPECT_EQ(declaracion::CuentaMineras(db(), esquema::ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001"), "1"), 1);
  EXPECT_EQ(declaracion::CuentaMineras(db(), esquema::ClaveDeclaracion::Trabajo("20999999999", "2009", "0917"), "1"), 0);
}

TEST_F(RutinasBase, BorraAnexosRentaDeletesTheDeclarationsRowsOfItsTablesOnly) {
  // Each table gets one row to delete and two to keep, one differing only in ruc and the other
  // only in period, so a delete that ignored either part of the key would show.
  for (std::string_view tabla : declaracion::AnexosRenta()) {
    Fila(std::string(tabla), kRuc, "2009", 1);
    Fila(std::string(tabla), kRucOtro, "2009", 2);
    Fila(std::string(tabla), kRuc, "2008", 3);
  }
  // These tables hold rows with the very key being deleted, so they survive only if the routine
  // keeps to its own list.
  for (const char* tabla : {"F911DONAC", "F909MERMAS", "F917CREDITOS"}) Fila(tabla, kRuc, "2009", 4);
  declaracion::BorraAnexosRenta(db(), esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"));
  for (std::string_view t : declaracion::AnexosRenta()) {
    const std::string tabla(t);
    EXPECT_EQ(DeLaDeclaracion(tabla, kRuc, "2009"), 0) << tabla;
    EXPECT_EQ(DeLaDeclaracion(tabla, kRucOtro, "2009"), 1) << tabla;
    EXPECT_EQ(DeLaDeclaracion(tabla, kRuc, "2008"), 1) << tabla;
  }
  for (const char* tabla : {"F911DONAC", "F909MERMAS", "F917CREDITOS"})
    EXPECT_EQ(DeLaDeclaracion(tabla, kRuc, "2009"), 1) << tabla;
}

TEST_F(RutinasBase, BorraAnexosRentaDeletesAllOrNothing) {
  Fila("F909VEHIC", kRuc, "2009", 1);
  db().Execute("DROP TABLE F915REOEMP");  // the last table fails
  EXPECT_THROW(declaracion::BorraAnexosRenta(db(), esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917")),
               jet::Error);
  // The row is still there although the call threw: a deletion made before the failing table has
  // to be undone, otherwise this count would be 0.
  EXPECT_EQ(DeLaDeclaracion("F909VEHIC", kRuc, "2009"), 1);
}

TEST_F(RutinasBase, GrabaFechaVersionStoresTheVersionDateInTheBoxItsRowNames) {
  Modelo m;
  EXPECT_EQ(declaracion::GrabaFechaVersion(db(), m, "0917", kRuc, "2009").estado, Grabacion::Grabada);
  EXPECT_EQ(db().Lookup("SELECT I_VALOR FROM DET WHERE DOC_ID_D = ? AND CASILLA = '790'", {kRuc}).toText(),
            "12/05/2010");
}

TEST_F(RutinasBase, GrabaFechaVersionStoresNothingWithoutARowOrAThreeDigitBox) {
  Modelo m;
  // No parameter row exists for form 0999, so there is neither a date nor a box to store.
  EXPECT_EQ(declaracion::GrabaFechaVersion(db(), m, "0999", kRuc, "2009").estado, Grabacion::SinValor);
  // The date is intact but the box has only two digits, so the result must come from the box
  // check.
  db().Execute("UPDATE PARAM SET Funcion = '1.0 12/05/2010     79' WHERE Numero = '856' AND Argumento = '0917'");
  EXPECT_EQ(declaracion::GrabaFechaVersion(db(), m, "0917", kRuc, "2009").estado, Grabacion::SinValor);
  // "79;" is three characters long but not three digits, so checking the length alone would let it
  // through.
  db().Execute("UPDATE PARAM SET Funcion = '1.0 12/05/2010     79;' WHERE Numero = '856' AND Argumento = '0917'");
  EXPECT_EQ(declaracion::GrabaFechaVersion(db(), m, "0917", kRuc, "2009").estado, Grabacion::SinValor);
  // Checked once after the three calls, since none of them may leave a row behind.
  EXPECT_EQ(Cuenta("DET"), 0);
}

}  // namespace
