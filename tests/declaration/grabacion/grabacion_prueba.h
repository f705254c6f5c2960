// The family's database brought up to date by the set-up program, with the key of one working
// declaration and helpers to fill its working tables and read its stored rows.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "clave_declaracion.h"
#include "database.h"
#include "esquema.h"
#include "family_fixture.h"
#include "grabacion_casillas.h"
#include "modelo.h"
#include "respuestas.h"
#include "filas_declaracion.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "vb.h"

namespace grabacion_prueba {

inline constexpr const char* kRuc = "20000000010";
inline constexpr const char* kOtroRuc = "20000000029";

// Puts back what a save reads of the form besides its boxes, as a form just built has it: no
// answer chosen, no check ticked, every tab and frame shown and enabled, no text.
inline void RestableceForma(declaracion::Modelo& m) {
  using C = declaracion::Control;
  for (const declaracion::DefRespuesta& r : declaracion::Respuestas())
    if (r.codificacion == declaracion::Codificacion::Check) m.SetCheck(r.control, r.indice, 0);
    else m.QuitaOpcion(r.control);
  for (C c : {C::ChkRenta, C::ChkITF}) m.SetCheck(c, 0);
  for (int tab : {2, 3}) m.SetEnabled(C::SSTab1, tab, true);
  m.SetTabVisible(C::SSTab2, 3, true);
  m.SetFrameVisible(C::FrameArrastre2005, true);
  m.SetEnabled(C::OptHidrocarburos, 1, true);
  for (C c : {C::CmbRuc, C::cboTipDocRepLegal}) m.SetComboTexto(c, "");
  m.SetTextoControl(C::txtNumRUC, "");
  for (int i : {0, 1}) m.SetTextoControl(C::TxtNumOrdenE, i, "");
  m.SetTab(C::SSTab1, 0);
}

class GrabacionPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = fx_.Open();
  }

  jet::Database& db() { return *db_; }
  static esquema::ClaveDeclaracion Clave(const std::string& ruc = kRuc) {
    return esquema::ClaveDeclaracion::Trabajo(ruc, "2009", "0917");
  }

  // Rows of `tabla` made from its definition (testutils::InsertaFilas).
  void Filas(const std::string& tabla, int desde, int cuantas, const std::map<std::string, jet::Value>& valores = {},
             const std::string& ruc = kRuc) {
    testutils::InsertaFilas(db(), tabla, Clave(ruc), desde, cuantas, valores);
  }

  // The declaration's rows of a table (every column as text, "|" between), ordered by all
  // columns; `ruc` picks the declaration. A working table's rows are read without the working
  // mark, their last column: as the stored copy has them.
  std::vector<std::string> Guardadas(const std::string& tabla, const std::string& ruc = kRuc) {
    std::vector<std::string> filas;
    auto rs = db().OpenSnapshot("SELECT * FROM \"" + tabla + "\"" + Filtro(tabla) + " ORDER BY 1,2,3,4,5,6,7", Params(tabla, ruc));
    const bool deTrabajo = vb::UCase(tabla).starts_with("TMP");
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string fila;
      for (std::size_t i = 0; i < rs.FieldCount(); ++i) {
        if (deTrabajo && i + 1 == rs.FieldCount() && jet::SameName(rs.Fields(i).Name(), esquema::kMarcaTrabajo)) break;
        fila += (i ? "|" : "") + rs.Fields(i).Value().toText();
      }
      filas.push_back(fila);
    }
    return filas;
  }
  long Cuantas(const std::string& tabla, const std::string& ruc = kRuc) {
    return db().Lookup("SELECT COUNT(*) FROM \"" + tabla + "\"" + Filtro(tabla), Params(tabla, ruc)).toInt();
  }
  // Every table of a family carries the declaration's key.
  static std::string Filtro(const std::string&) { return " WHERE DOC_ID_D = ?"; }
  static jet::Params Params(const std::string&, const std::string& ruc) { return jet::Params{ruc}; }
  // One column of the declaration's rows, ordered by `orden`.
  std::vector<std::string> Columna(const std::string& tabla, const std::string& columna, const std::string& orden) {
    std::vector<std::string> valores;
    auto rs = db().OpenSnapshot("SELECT \"" + columna + "\" FROM \"" + tabla + "\" WHERE DOC_ID_D = ? ORDER BY " +
                                    orden,
                                {std::string(kRuc)});
    for (; !rs.Eof(); rs.MoveNext()) valores.push_back(rs.Fields(0).Value().toText());
    return valores;
  }

  testutils::ScriptedModalHost host_;
  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
  std::unique_ptr<jet::Database> db_;
};

}  // namespace grabacion_prueba
