// What the assistants' and imports' tests share: a family database with the program's tables,
// the shared state a declaration form leaves when it opens a working declaration, a folder of
// its own for the compressed files, and the rows of TMPACTA read back whole.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cutilitario.h"
#include "esquema.h"
#include "filas.h"
#include "family_fixture.h"
#include "hoja_casillas.h"
#include "jet_fixture.h"
#include "module1.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace anexos::prueba {

inline constexpr const char* kRuc = "20100070970";
// Another taxpayer, whose working rows another program of the family may hold at the same time.
inline constexpr const char* kOtroRuc = "20100066603";

// A TMPACTA row: the period, the six amounts in table order (Null as "<null>") and factor.
struct FilaActa {
  std::string per_pag, saluti, compen, otrcre, pago_r, pago_iean, pago_iean_r, factor;
  friend bool operator==(const FilaActa&, const FilaActa&) = default;
  friend std::ostream& operator<<(std::ostream& os, const FilaActa& f) {
    return os << "{" << f.per_pag << " | " << f.saluti << " | " << f.compen << " | " << f.otrcre << " | " << f.pago_r
              << " | " << f.pago_iean << " | " << f.pago_iean_r << " | " << f.factor << "}";
  }
};
inline const std::string kNulo = "<null>";

class BaseAnexos : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSharedState();
    goBaseDatos = family_.Open();
    Module1::CreaTablas(*goBaseDatos);
    goUtil = std::make_unique<cUtilitario>();
    gsPeriodo = "2009";
    gsFormulario = "0917";
  }
  void TearDown() override { ResetSharedState(); }

  static jet::Database& Db() { return *goBaseDatos; }

  // Adds a row of the working declaration of `ruc` with saluti and, when given, the other five
  // amounts in table order.
  static void Acta(const std::string& tipo, const std::string& periodo, const jet::Value& saluti,
                   const std::vector<jet::Value>& otros = {jet::Value(), jet::Value(), jet::Value(), jet::Value(),
                                                           jet::Value()},
                   const std::string& ruc = kRuc) {
    jet::Params p{ruc, periodo, saluti};
    p.insert(p.end(), otros.begin(), otros.end());
    p.resize(8);  // amounts not given stay empty
    p.emplace_back(tipo);
    Db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, saluti, compen, otrcre, "
                 "pago_r, pago_iean, pago_iean_r, tipo_asist) VALUES (6, ?, '2009', '0917', ?, ?, ?, ?, ?, ?, ?, ?)",
                 p);
  }

  // The rows of one assistant code of the working declaration of `ruc`, by period.
  static std::vector<FilaActa> Filas(const std::string& tipo, const std::string& ruc = kRuc) {
    std::vector<FilaActa> filas;
    jet::Recordset rs = Db().OpenSnapshot(
        "SELECT * FROM TMPACTA WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2009' AND formulario = '0917' "
        "AND tipo_asist = ? ORDER BY per_pag",
        {ruc, tipo});
    const auto t = [&](const char* c) {
      const jet::Value& v = rs[c];
      return v.isNull() ? kNulo : v.toText();
    };
    for (; !rs.Eof(); rs.MoveNext())
      filas.push_back({t("per_pag"), t("saluti"), t("compen"), t("otrcre"), t("pago_r"), t("pago_iean"),
                       t("pago_iean_r"), t("factor")});
    return filas;
  }

  // Every row of TMPACTA by code, to see what a write left alone.
  static std::map<std::string, std::vector<FilaActa>> TodasLasFilas() {
    std::map<std::string, std::vector<FilaActa>> todas;
    for (const char* tipo : {"4", "7", "8", "9"}) todas[tipo] = Filas(tipo);
    return todas;
  }

  // Rows of every other code, which a write of `tipo` must leave as they are, and a row of every
  // code of another declaration (kOtroRuc), which no write of this one touches.
  static void OtrasFilas() {
    Acta("4", "200905", "40");
    Acta("7", "200905", "70");
    Acta("8", "200905", "80");
    Acta("9", "200905", "90");
    for (const char* tipo : {"4", "7", "8", "9"}) Acta(tipo, "200906", "1", {}, kOtroRuc);
  }
  // Whether the other declaration's rows OtrasFilas added are all there, as added.
  static bool OtraDeclaracionIntacta() {
    for (const char* tipo : {"4", "7", "8", "9"})
      if (Filas(tipo, kOtroRuc) != std::vector<FilaActa>{{"200906", "1", kNulo, kNulo, kNulo, kNulo, kNulo, kNulo}})
        return false;
    return true;
  }

  // The working rows of the working declaration of kRuc in `tabla` copied as those of its sent
  // copy `correl` (under its mark), as opening that sent copy leaves them.
  static void CopiaEnviada(const std::string& tabla, const std::string& correl) {
    std::string columnas, valores;
    for (const std::string& c : esquema::Columnas(tabla)) {
      const bool marca = c == esquema::kMarcaTrabajo;
      columnas += (columnas.empty() ? "" : ", ") + c;
      valores += (valores.empty() ? "" : ", ") + (marca ? std::string("?") : c);
    }
    Db().Execute("INSERT INTO " + tabla + " (" + columnas + ") SELECT " + valores + " FROM " + tabla +
                     " WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = '2009' AND formulario = '0917' AND " +
                     std::string(esquema::kMarcaTrabajo) + " = ''",
                 {correl, kRuc});
  }

  // The CAB rows of the form: taxpayer number and cNumero.
  static std::vector<std::pair<std::string, std::string>> Cabeceras() {
    std::vector<std::pair<std::string, std::string>> filas;
    jet::Recordset rs = Db().OpenSnapshot("SELECT DOC_ID_D, cNumero FROM CAB ORDER BY DOC_ID_D");
    for (; !rs.Eof(); rs.MoveNext()) filas.emplace_back(rs["DOC_ID_D"].toText(), rs["cNumero"].toText());
    return filas;
  }

  // A box row of the working declaration (its control code a placeholder).
  static void Det(const std::string& casilla, const std::string& valor) {
    Db().Execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, i_valor, idcasilla, cNumero) "
                 "VALUES (6, ?, '2009', '0917', ?, ?, '01', 'x')",
                 {kRuc, casilla, valor});
  }

  // The declaration's box rows whose numbers lie in the range, box -> i_valor.
  static std::map<std::string, std::string> Det(int desde, int hasta) {
    std::map<std::string, std::string> filas;
    jet::Recordset rs = Db().OpenSnapshot(
        "SELECT CASILLA, i_valor FROM DET WHERE CAST(CASILLA AS INTEGER) BETWEEN ? AND ?", {desde, hasta});
    for (; !rs.Eof(); rs.MoveNext()) filas[rs["CASILLA"].toText()] = rs["i_valor"].toText();
    return filas;
  }

  // A box row of the sent copy `correl`.
  static void Hdet(const std::string& correl, const std::string& casilla, const std::string& valor) {
    Db().Execute("INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, i_valor, idcasilla, "
                 "cNumero) VALUES (6, ?, '2009', '0917', ?, ?, ?, '01', 'x')",
                 {kRuc, correl, casilla, valor});
  }

  // A worksheet of the working declaration (or of the sent copy 001), its members set, loaded.
  static HojaCasillas Abre(const DescriptorHoja& d, std::map<std::string, Miembro> miembros = {},
                           bool historico = false) {
    HojaCasillas h(d);
    h.SetMiembro("sRuc", std::string(kRuc));
    h.SetMiembro("iAccion", std::int16_t{1});
    h.SetMiembro("bHistorico", historico);
    h.SetMiembro("sCorrel", std::string("001"));
    for (auto& [nombre, valor] : miembros) h.SetMiembro(nombre, valor);
    h.Carga(Db(), "2009", "0917");
    return h;
  }

  // Makes every insert of March 2009 into TMPACTA fail, as a full disk or a lock would.
  static void FallaMarzo() {
    Db().Execute("CREATE TRIGGER falla_acta BEFORE INSERT ON TMPACTA WHEN NEW.per_pag = '200903' "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  }

  // The database as the set-up run leaves it, with the code tables that lists are filled from
  // and checks read (document types, norm types, tax units, messages).
  void TablasDeCodigos() {
    goBaseDatos.reset();
    family_.Actualiza();
    goBaseDatos = family_.Open();
  }

  testutils::FamilyFixture family_;
  testutils::ScriptedModalHost host_;
  jet::test::TempFolder temporal_;
  const std::filesystem::path carpeta_ = temporal_.path();  // where the user keeps the compressed files
};

// The committed changes told to `avisos` while it lives: the table each notice names, in order,
// and how many sendings brought them.
class Avisados {
 public:
  explicit Avisados(esquema::Avisos& avisos) : avisos_(avisos) {
    oyente_ = avisos.Escucha([this](std::span<const esquema::Aviso> lote) {
      ++envios;
      for (const esquema::Aviso& a : lote) {
        const esquema::Familia* f = esquema::BuscaFamilia(a.familia);
        tablas.push_back(!f ? a.familia : a.copia == esquema::Copia::Trabajo ? f->trabajo : a.clave.Tabla(f->raiz));
      }
    });
  }
  ~Avisados() { avisos_.Deja(oyente_); }
  Avisados(const Avisados&) = delete;
  Avisados& operator=(const Avisados&) = delete;

  std::vector<std::string> tablas;
  int envios = 0;

 private:
  esquema::Avisos& avisos_;
  int oyente_ = 0;
};

}  // namespace anexos::prueba
