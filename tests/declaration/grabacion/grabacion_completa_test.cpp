// A whole save of a declaration with rows in every working table, odd texts among them
// (accents, Ñ, quotes, empty, Null, dates with a time, decimals): what the stored tables hold
// afterwards, row for row in the order the save wrote them, every value with its kind, is the
// committed record in datos/grabacion_completa.txt. The same declaration opened again (the
// opening's copies) and saved again stores the same rows.
//
// DC917_ESCRIBE_ESPERADO=1 writes the record afresh instead of comparing with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "copias_trabajo.h"
#include "grabacion.h"
#include "grabacion_prueba.h"
#include "jet_fixture.h"
#include "shared_state.h"
#include "volcado.h"

namespace {

using namespace grabacion_prueba;
using C = declaracion::Control;

const char* const kTextosRaros[] = {"Ñandú", "O'Brien \"Q\"", "", "  Áéíóú ñ  ", "1,234.56", "-12.5", "'", "ÑÑ"};

bool DeLaClave(const std::string& columna) {
  for (const char* c : {"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO", "NRO_ANEXO", "CORREL"})
    if (jet::SameName(columna, c)) return true;
  return false;
}

class GrabacionCompleta : public GrabacionPrueba {
 protected:
  // Three rows in each working table; the second takes odd values, the third Null wherever the
  // table lets it (a value a column refuses is left as it was).
  void LlenaTrabajo() {
    std::vector<std::pair<std::string, std::string>> tablas = {{"TMPACTA", "ACTA"}};
    for (const esquema::Familia& f : esquema::Familias())
      if (!f.trabajo.empty()) tablas.emplace_back(f.trabajo, f.almacenada);
    for (const auto& [tabla, almacenada] : tablas) {
      if (tabla == "TMPACTA") {
        for (const char* tipo : {"4", "7"})
          for (const char* per : {"200901", "200907", "201003"})
            db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist, saluti, "
                         "pago_iean_r) VALUES (6, ?, '2009', '0917', ?, ?, ?, ?)",
                         {kRuc, per, tipo, "1,000", std::string(per).back() == '1' ? "12.5" : "0.5"});
      } else {
        Filas(tabla, 1, 3, {{"IND_DESTRUCCION", 2}});
      }
      const jet::TableDef& def = esquema::DefTabla(tabla);
      const jet::TableDef& guardada = esquema::DefTabla(almacenada);
      const jet::Params rowids = {db().Lookup("SELECT min(rowid) + 1 FROM " + tabla)};
      const jet::Params tercera = {db().Lookup("SELECT min(rowid) + 2 FROM " + tabla)};
      std::size_t k = 0;
      for (const jet::FieldDef& f : def.fields) {
        const bool clave = DeLaClave(f.name) || std::ranges::any_of(def.primaryKey, [&](const std::string& c) {
                             return jet::SameName(c, f.name);
                           });
        if (clave) continue;
        // What the stored column takes too: the save refuses the rest.
        const jet::FieldDef* destino = guardada.field(f.name);
        const bool vacioGuardable = !destino || destino->allowZeroLength;
        const bool nuloGuardable = !destino || !destino->required;
        jet::Value raro;
        switch (f.type) {
          case jet::dbText: {
            std::string texto = kTextosRaros[k++ % std::size(kTextosRaros)];
            if (texto.empty() && !vacioGuardable) texto = kTextosRaros[k++ % std::size(kTextosRaros)];
            raro = vb::Left(texto, static_cast<std::size_t>(std::min(f.size, destino ? destino->size : f.size)));
            break;
          }
          case jet::dbDate: raro = vb::Date{2009, 12, 31, 13, 45, 10}; break;
          case jet::dbDouble:
          case jet::dbSingle: raro = 12.5; break;
          case jet::dbBoolean: raro = true; break;
          default: raro = 7; break;
        }
        const std::string sql = "UPDATE " + tabla + " SET \"" + f.name + "\" = ? WHERE rowid = ?";
        try {
          db().Execute(sql, {raro, rowids[0]});
        } catch (const jet::Error&) {
        }
        if (nuloGuardable) try {
            db().Execute(sql, {jet::Value(), tercera[0]});
          } catch (const jet::Error&) {
          }
      }
    }
    // The mining rule keeps annex 0 and numbers the others; a destruction other than before a
    // justice of the peace; box 123 of the foreign income as a text.
    db().Execute("UPDATE TMPF913MINERIA SET nro_anexo = 0 WHERE rowid = (SELECT min(rowid) + 1 FROM TMPF913MINERIA)");
    db().Execute("UPDATE TMPF909DESMEDROS SET ind_destruccion = 1 WHERE rowid = (SELECT min(rowid) FROM TMPF909DESMEDROS)");
    db().Execute("UPDATE TMPF909RTAFTEEXT SET casilla = '123'");
  }

  void PreparaForma() {
    RestableceForma(m);
    giEstadoValidacion = 0;
    m.sUbigeo = "150101";
    m.iAccion = 1;
    m.sRuc = kRuc;
    m.formapago = "C";
    m.codigobanco = "09";
    m.numerocheque = "0012345";
    m.SetTextoControl(C::txtNumRUC, kRuc);
    for (const declaracion::DefRespuesta& r : declaracion::Respuestas())
      if (r.codificacion == declaracion::Codificacion::Check) m.SetCheck(r.control, r.indice, 1);
      else m.SeleccionaOpcion(r.control, 1);
    m.SeleccionaOpcion(C::OptRectifica, 0);
    m.SeleccionaOpcion(C::OptInafectacion, 0);  // "Si" would clear the foreign income, the credits and two assistants
    m.SeleccionaOpcion(C::OptPlan, 1);
    for (int n : declaracion::Modelo::CasillasTxtValor()) m.SetTexto(n, std::to_string(n * 7 - 2000));
    m.SetTexto(227, "1,500");
    m.SetTexto(291, "45.5");
    m.SetTextoControl(C::txtmail, "contabilidad@empresa-ñandú.com.pe");
    m.SetTextoControl(C::mkeFechaReorganiza, "31/12/2009");
    m.SetTextoControl(C::TxtRazon, "COMPAÑÍA O'HIGGINS \"LA ÚNICA\" S.A.C.");
    for (C c : {C::TxtTelefono, C::TxtUbigeo, C::TxtOfReg, C::TxtFicha, C::TxtFolio, C::TxtAsiento,
                C::TxtActFijAmazonia, C::TxtNombreA, C::TxtNombreN, C::txtApellidoRL, C::txtNombreRL})
      m.SetTextoControl(c, "Peña");
    for (C c : {C::cboBeneficiosTrib, C::cboBaseLegalExonera, C::cboBaseLegalInafecta, C::cboTipoReorganizacion})
      m.SetComboTexto(c, "Código 0001");
    s.validaDeclaracion = [] { return true; };
    s.grabaFechaVersion = [] { return true; };
    s.validaRuc = [](std::string_view) { return true; };
    s.numeroDocValido = [](std::string_view, std::string_view) { return true; };
    s.mensajeError = [](int) { return std::string("Grabada."); };
    s.hoy = [] { return std::string("31/03/2010"); };
  }

  void Graba() {
    host_.Expect("Grabada.");
    ASSERT_TRUE(declaracion::CmdGrabar_Click(db(), m, s, {"2009", "0917", "1"}));
  }

  // The declaration's rows of every stored table the save writes, in the order of their rowids,
  // each value with its kind.
  std::string Guardado() {
    std::vector<std::string> tablas = {"CAB", "DET", "ACTA"};
    for (const esquema::Familia& f : esquema::Familias())
      if (f.guardado != esquema::CuandoSeGuarda::NoSeCopia) tablas.push_back(f.almacenada);
    std::ostringstream out;
    const auto donde = Clave().Donde();
    for (const std::string& tabla : tablas) {
      out << "# " << tabla << "\n";
      auto rs = db().OpenSnapshot("SELECT * FROM " + tabla + " WHERE " + donde.sql + " ORDER BY rowid", donde.params);
      testutils::EscribeFilas(rs, out);
    }
    return out.str();
  }

  // Each table's rows in text order: the opening lists the working rows by their key, so a
  // second save writes them in that order.
  static std::string PorFilas(const std::string& volcado) {
    std::istringstream entrada(volcado);
    std::string linea, salida;
    std::vector<std::string> filas;
    const auto vacia = [&] {
      std::ranges::sort(filas);
      for (const std::string& f : filas) salida += f + "\n";
      filas.clear();
    };
    while (std::getline(entrada, linea)) {
      if (linea.starts_with("# ")) {
        vacia();
        salida += linea + "\n";
      } else {
        filas.push_back(linea);
      }
    }
    vacia();
    return salida;
  }

  declaracion::Modelo m;
  declaracion::ServiciosGrabacion s;
};

TEST_F(GrabacionCompleta, StoresWhatTheRecordHoldsAndTheSameAfterReopening) {
  ResetSharedState();
  LlenaTrabajo();
  PreparaForma();
  Graba();
  const std::string guardado = Guardado();

  const std::string archivo = std::string(DC917_DATOS_PRUEBA) + "/grabacion_completa.txt";
  if (std::getenv("DC917_ESCRIBE_ESPERADO")) {
    std::ofstream(archivo, std::ios::binary) << guardado;
  } else {
    std::ifstream entrada(archivo, std::ios::binary);
    ASSERT_TRUE(entrada) << archivo;
    std::ostringstream esperado;
    esperado << entrada.rdbuf();
    EXPECT_EQ(guardado, esperado.str());
  }

  for (const copias_trabajo::Sentencia& st : copias_trabajo::SentenciasCopia(Clave())) db().Execute(st.sql, st.valores);
  Graba();
  EXPECT_EQ(PorFilas(Guardado()), PorFilas(guardado));
  ResetSharedState();
}

// Saved again at once, the declaration stores the same rows in the same order: the tables whose
// stored rows are already the copy keep them, the others are written as the first save wrote them.
TEST_F(GrabacionCompleta, ASecondSaveStoresTheSameRecord) {
  ResetSharedState();
  LlenaTrabajo();
  PreparaForma();
  Graba();
  const std::string guardado = Guardado();
  Graba();
  EXPECT_EQ(Guardado(), guardado);
  ResetSharedState();
}

}  // namespace
