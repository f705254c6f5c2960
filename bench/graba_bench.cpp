// Saving a full declaration (220 boxes, the box table, 64 monthly rows, 2,000 detail rows in the
// working tables) with the save command, beside bare SQLite replaying the same deletes and
// inserts (the rows the save stored, read back once) in one transaction with prepared
// statements, texts bound in place as zero-terminated text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "clave_declaracion.h"
#include "esquema.h"
#include "familia_bench.h"
#include "filas_declaracion.h"
#include "grabacion.h"
#include "respuestas.h"
#include "modal_host.h"
#include "shared_state.h"

namespace {

constexpr const char* kRuc = "20100066603";
const esquema::ClaveDeclaracion kClave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");

// The working detail tables that hold rows, with how many.
struct Tabla {
  const char* nombre;
  int filas;
};
constexpr Tabla kTrabajo[] = {{"TMPF917BALANCE", 1000}, {"TMPF909SOCIOS", 500}, {"TMPF909VEHIC", 500}};

class Acepta final : public ui::ModalHost {
 public:
  int messageBox(const ui::MessageRequest&) override { return ui::vbOK; }
};

struct Base : FamiliaBench {
  std::unique_ptr<jet::Database> db = jet::Database::Open(FamiliaBench::Base());
  Acepta acepta;
  declaracion::Modelo m;
  declaracion::ServiciosGrabacion s;

  Base() {
    ui::SetModalHost(&acepta);
    jet::Transaction t(*db);
    for (const Tabla& tabla : kTrabajo) testutils::InsertaFilas(*db, tabla.nombre, kClave, 1, tabla.filas);
    for (const char* tipo : {"4", "7", "8", "9"})
      for (int p = 1; p <= 16; ++p) {
        const std::string per = p <= 12 ? "2009" + std::string(p < 10 ? "0" : "") + std::to_string(p)
                                         : "20100" + std::to_string(p - 12);
        db->Execute("INSERT INTO TMPACTA (per_pag, tipo_asist, saluti, pago_iean_r) VALUES (?, ?, '100', '25')",
                    {per, tipo});
      }
    t.Commit();
    m.iAccion = 1;
    m.sRuc = kRuc;
    m.formapago = "E";
    for (int n : declaracion::Modelo::CasillasTxtValor()) m.SetTexto(n, std::to_string(n * 10));
    // Every answer "Si" (the ITAN checks clear), the first chart, and neither a rectification nor
    // a mining or hydrocarbon regime; the texts the save stores filled.
    using C = declaracion::Control;
    for (const declaracion::DefRespuesta& r : declaracion::Respuestas())
      if (r.codificacion == declaracion::Codificacion::Check) m.SetCheck(r.control, r.indice, 0);
      else m.SeleccionaOpcion(r.control, 1);
    for (C c : {C::OptRectifica, C::OptMineria, C::OptHidrocarburos}) m.SeleccionaOpcion(c, 0);
    m.SetTextoControl(C::txtNumRUC, kRuc);
    m.SetTextoControl(C::txtmail, "contabilidad@empresa-de-prueba.com.pe");
    m.SetTextoControl(C::mkeFechaReorganiza, "31/12/2009");
    for (C c : {C::TxtRazon, C::TxtTelefono, C::TxtUbigeo, C::TxtOfReg, C::TxtFicha, C::TxtFolio, C::TxtAsiento,
                C::TxtActFijAmazonia, C::TxtNombreA, C::TxtNombreN, C::txtApellidoRL, C::txtNombreRL})
      m.SetTextoControl(c, "TEXTO");
    for (C c : {C::cboBeneficiosTrib, C::cboBaseLegalExonera, C::cboBaseLegalInafecta, C::cboTipoReorganizacion})
      m.SetComboTexto(c, "TEXTO");
    s.validaDeclaracion = [] { return true; };
    s.validaRuc = [](std::string_view) { return true; };
    s.numeroDocValido = [](std::string_view, std::string_view) { return true; };
    s.mensajeError = [](int) { return std::string("Grabada."); };
  }
  ~Base() { ui::SetModalHost(nullptr); }

  void Graba() {
    if (!declaracion::CmdGrabar_Click(*db, m, s, {"2009", "0917", "1"})) throw std::runtime_error("not saved");
  }
};

Base& LaBase() {
  static Base base;
  return base;
}

// The stored tables the save rewrote, their rows as the save left them.
struct Replay {
  struct Tabla {
    sqlite3_stmt* borra = nullptr;
    sqlite3_stmt* inserta = nullptr;
    std::vector<std::vector<sqlite3_value*>> filas;  // as SQLite holds them
  };
  std::vector<Tabla> tablas;
  sqlite3* db;

  explicit Replay(Base& base) : db(base.db->handle()) {
    for (const char* nombre : {"DET", "ACTA", "F917BALANCE", "F909SOCIOS", "F909VEHIC"}) {
      Tabla t;
      const auto columnas = esquema::Columnas(nombre);
      std::string nombres, marcas;
      for (const auto& c : columnas) {
        nombres += (nombres.empty() ? "" : ", ") + c;
        marcas += marcas.empty() ? "?" : ", ?";
      }
      t.borra = Prepara(std::string("DELETE FROM ") + nombre + " WHERE " + kClave.Donde().sql);
      t.inserta = Prepara(std::string("INSERT INTO ") + nombre + " (" + nombres + ") VALUES (" + marcas + ")");
      sqlite3_stmt* lee = Prepara(std::string("SELECT * FROM ") + nombre + " WHERE " + kClave.Donde().sql);
      int i = 1;
      for (const char* v : {kRuc, "2009", "0917"}) sqlite3_bind_text(lee, i++, v, -1, SQLITE_STATIC);
      while (sqlite3_step(lee) == SQLITE_ROW) {
        std::vector<sqlite3_value*> fila;
        for (int c = 0; c < sqlite3_column_count(lee); ++c) fila.push_back(sqlite3_value_dup(sqlite3_column_value(lee, c)));
        t.filas.push_back(std::move(fila));
      }
      sqlite3_finalize(lee);
      tablas.push_back(std::move(t));
    }
  }
  ~Replay() {
    for (auto& t : tablas) {
      sqlite3_finalize(t.borra);
      sqlite3_finalize(t.inserta);
      for (auto& fila : t.filas)
        for (sqlite3_value* v : fila) sqlite3_value_free(v);
    }
  }

  void Ejecuta() {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto& t : tablas) {
      int i = 1;
      for (const char* v : {kRuc, "2009", "0917"}) sqlite3_bind_text(t.borra, i++, v, -1, SQLITE_STATIC);
      Paso(t.borra);
      for (const auto& fila : t.filas) {
        for (std::size_t c = 0; c < fila.size(); ++c) Enlaza(t.inserta, static_cast<int>(c) + 1, fila[c]);
        Paso(t.inserta);
      }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  sqlite3_stmt* Prepara(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    return stmt;
  }
  // Texts are bound in place and zero-terminated (as the save binds them), the rest as held.
  static void Enlaza(sqlite3_stmt* stmt, int i, sqlite3_value* v) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
      sqlite3_bind_value(stmt, i, v);
      return;
    }
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int largo = sqlite3_value_bytes(v);
    sqlite3_bind_text(stmt, i, texto, std::strlen(texto) == static_cast<std::size_t>(largo) ? -1 : largo, SQLITE_STATIC);
  }
  void Paso(sqlite3_stmt* stmt) {
    if (sqlite3_step(stmt) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(stmt);
  }
};

void BM_SaveAFullDeclaration(benchmark::State& state) {
  Base& base = LaBase();
  base.Graba();
  for (auto _ : state) base.Graba();
}

void BM_BareReplayOfItsDeletesAndInserts(benchmark::State& state) {
  Base& base = LaBase();
  base.Graba();
  Replay replay(base);
  for (auto _ : state) replay.Ejecuta();
}

BENCHMARK(BM_SaveAFullDeclaration)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReplayOfItsDeletesAndInserts)->Unit(benchmark::kMillisecond);

}  // namespace
