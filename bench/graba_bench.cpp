// Saving a full declaration (220 boxes, the box table, 64 monthly rows, 2,000 detail rows in the
// working tables), and one of 50,000 annex rows, with the save command; beside each, bare
// SQLite running the statements one save ran (the working rows copied by one INSERT ... SELECT
// per table, its control code computed by the same registered function), each text prepared
// once, every value bound as the database layer binds it.
//
// The same declaration saved again and again: a save after a save, whose stored tables but the
// trial balance's are known to hold the rows it would write already (and left alone). The
// "Changed" cases change the last row of every working table before each save (outside the
// timing): the save then knows that only the working rows may have changed since the last save,
// compares each table's working rows with its stored rows, pair by pair in the engine, and
// writes the one row that differs, its control code computed for it alone; the "AllChanged"
// cases change every row of them, each of which the save writes again. Their bare side replays
// a save made after such a change, the change made again before each replay (outside the
// timing). The save after a save is also timed in pairs with its replay.
//
// A save whose commit fills the write-ahead log leaves the log's fold into the file to later, as
// the program leaves it to its event loop: every benchmark here runs such a fold outside its
// timing, before the next save or replay, and one times the fold that follows a save of every
// row.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "anexos_bench.h"
#include "clave_declaracion.h"
#include "esquema.h"
#include "familia_bench.h"
#include "filas_declaracion.h"
#include "grabacion.h"
#include "respuestas.h"
#include "modal_host.h"
#include "sentencias_bench.h"
#include "shared_state.h"
#include "veces.h"

namespace {

constexpr const char* kRuc = "20100066603";
const esquema::ClaveDeclaracion kClave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");

// The working detail tables that hold rows, with how many.
struct Tabla {
  const char* nombre;
  int filas;
};
constexpr Tabla kTrabajo[] = {{"TMPF917BALANCE", 1000}, {"TMPF909SOCIOS", 500}, {"TMPF909VEHIC", 500}};

// Answers every message; keeps the last one, which a save that was refused names.
class Acepta final : public ui::ModalHost {
 public:
  int messageBox(const ui::MessageRequest& r) override {
    ultimo = r.text;
    return ui::vbOK;
  }
  std::string ultimo;
};

struct Base : FamiliaBench {
  std::unique_ptr<jet::Database> db = jet::Database::Open(FamiliaBench::Base());
  Acepta acepta;
  declaracion::Modelo m;
  declaracion::ServiciosGrabacion s;
  long filas = 0;  // the annex rows saved

  // `anexos` 0: the full declaration of 2,000 rows above; otherwise that many annex rows spread
  // over the working tables the save copies when neither mining nor hydrocarbons are answered,
  // and a trial balance of 1,000 accounts.
  explicit Base(long anexos) {
    ui::SetModalHost(&acepta);
    // As the program does, the log's fold after a commit that filled it is left for later: here,
    // for the benchmark to run outside its timing, where the program's event loop runs it.
    db->FoldLogLater([this](std::function<void()> pliegue) { pliegues.push_back(std::move(pliegue)); });
    jet::Transaction t(*db);
    if (anexos == 0) {
      for (const Tabla& tabla : kTrabajo) testutils::InsertaFilas(*db, tabla.nombre, kClave, 1, tabla.filas);
      filas = 2000;
    } else {
      std::vector<const esquema::Familia*> familias;
      using G = esquema::CuandoSeGuarda;
      for (const esquema::Familia& f : esquema::Familias())
        if (!f.trabajo.empty() && (f.guardado == G::Siempre || f.guardado == G::Renta || f.guardado == G::Donaciones))
          familias.push_back(&f);
      const long n = static_cast<long>(familias.size());
      for (long k = 0; k < n; ++k) {
        const jet::TableDef& def = esquema::DefTabla(familias[static_cast<std::size_t>(k)]->trabajo);
        std::string columnas, marcas;
        for (const jet::FieldDef& f : def.fields) {
          columnas += (columnas.empty() ? "" : ", ") + f.name;
          marcas += marcas.empty() ? "?" : ", ?";
        }
        const std::string sql = "INSERT INTO " + def.name + " (" + columnas + ") VALUES (" + marcas + ")";
        const long cuantas = anexos / n + (k < anexos % n ? 1 : 0);
        for (long i = 0; i < cuantas; ++i) {
          jet::Params valores;
          for (const jet::FieldDef& f : def.fields) {
            const std::string c = vb::LCase(f.name);
            valores.push_back(c == "tip_doc_d"    ? jet::Value(6)
                              : c == "doc_id_d"   ? jet::Value(kRuc)
                              : c == "periodo"    ? jet::Value("2009")
                              : c == "formulario" ? jet::Value("0917")
                              // the working mark of the declaration's own rows
                              : jet::SameName(c, esquema::kMarcaTrabajo) ? jet::Value(kClave.MarcaTrabajo())
                              // the foreign income's box 123, stored as a byte
                              : c == "casilla" && def.name == "TMPF909RTAFTEEXT" ? jet::Value("123")
                                                  : anexos_bench::Valor(f, i));
          }
          db->Execute(sql, valores);
        }
      }
      testutils::InsertaFilas(*db, "TMPF917BALANCE", kClave, 1, 1000);
      filas = anexos + 1000;
    }
    for (const char* tipo : {"4", "7", "8", "9"})
      for (int p = 1; p <= 16; ++p) {
        const std::string per = p <= 12 ? "2009" + std::string(p < 10 ? "0" : "") + std::to_string(p)
                                         : "20100" + std::to_string(p - 12);
        db->Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist, saluti, "
                    "pago_iean_r) VALUES (6, ?, '2009', '0917', ?, ?, '100', '25')",
                    {kRuc, per, tipo});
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

  // One text of the last row of every working table that holds rows, set to a text no row holds:
  // a column the copy writes as it is, outside every key and order.
  void CambiaUnaFila() { Cambia(" WHERE rowid = (SELECT max(rowid) FROM "); }
  // The same text of every row of every such table.
  void CambiaTodas() { Cambia(""); }
  void Cambia(const std::string& donde) {
    if (cambiadas.empty()) {
      std::vector<std::string> tablas = {"TMPACTA"};
      for (const esquema::Familia& f : esquema::Familias())
        if (!f.trabajo.empty() && f.guardado != esquema::CuandoSeGuarda::NoSeCopia) tablas.push_back(f.trabajo);
      for (const std::string& tabla : tablas) {
        if (db->Lookup("SELECT EXISTS (SELECT 1 FROM " + tabla + ")").toInt() == 0) continue;
        const jet::TableDef& def = esquema::DefTabla(tabla);
        const esquema::Familia* familia = esquema::BuscaFamilia(tabla);
        const jet::TableDef* almacenada = familia ? esquema::BuscaTabla(familia->almacenada) : nullptr;
        const std::string orden = vb::LCase(familia ? familia->ordenTrabajo : std::string());
        std::string columna;
        for (const jet::FieldDef& f : def.fields) {
          const std::string c = vb::LCase(f.name);
          const bool clave = std::ranges::any_of(def.primaryKey, [&](const std::string& k) { return jet::SameName(k, c); });
          if (f.type != jet::dbText || clave || orden.find(c) != std::string::npos ||
              (almacenada && !almacenada->field(c)))
            continue;
          if (c == "doc_id_d" || c == "periodo" || c == "formulario" || c == "cnumero" || c == "casilla" ||
              c == "id_juzg_paz" || c == "indica" || c == "per_pag" || c == "tipo_asist")
            continue;
          columna = f.name;
        }
        if (columna.empty()) throw std::runtime_error("no column to change in " + tabla);
        cambiadas.emplace_back(tabla, columna, familia ? familia->almacenada : std::string("ACTA"));
      }
    }
    // A text no row of these tables holds now, so that every row the change reaches differs from
    // its stored row whichever change came before (the changed saves' repetitions interleave):
    // the tables hold at most two of the three, the last change of every row's and the last
    // change of a last row's.
    jet::Value valor;
    for (const char* texto : {"X", "Y", "Z"}) {
      valor = jet::Value(texto);
      const bool tenido = std::ranges::any_of(cambiadas, [&](const auto& c) {
        const auto& [tabla, columna, almacenada] = c;
        return db->Lookup("SELECT EXISTS (SELECT 1 FROM " + tabla + " WHERE \"" + columna + "\" = ?)", {valor})
                   .toInt() != 0;
      });
      if (!tenido) break;
    }
    ultimo = valor;
    for (const auto& [tabla, columna, almacenada] : cambiadas)
      db->Execute("UPDATE " + tabla + " SET \"" + columna + "\" = ?" + (donde.empty() ? "" : donde + tabla + ")"),
                  {valor});
  }
  // Whether every stored table holds the last text the change wrote, in `filas` of the
  // declaration's rows at least (but for the trial balance's closing row, which the save writes
  // from the result boxes).
  bool Guardado(long filas) {
    const auto clave = kClave.Donde();
    jet::Params params = clave.params;
    params.push_back(ultimo);
    for (const auto& [tabla, columna, almacenada] : cambiadas)
      if (db->Lookup("SELECT COUNT(*) FROM " + almacenada + " WHERE " + clave.sql + " AND \"" + columna + "\" = ?",
                     params).toInt() <
          std::min(filas, db->Lookup("SELECT COUNT(*) FROM " + tabla).toInt() - (almacenada == "F917BALANCE" ? 1 : 0)))
        return false;
    return true;
  }
  std::vector<std::tuple<std::string, std::string, std::string>> cambiadas;  // working table, column, stored
  jet::Value ultimo;

  // Runs the folds the saves left, as the program's event loop runs them after a save.
  void Pliega() {
    while (!pliegues.empty()) {
      auto pliegue = std::move(pliegues.front());
      pliegues.erase(pliegues.begin());
      pliegue();
    }
  }
  // The same in a benchmark's loop, outside its timing, when a fold waits.
  void Pliega(benchmark::State& state) {
    if (pliegues.empty()) return;
    state.PauseTiming();
    Pliega();
    state.ResumeTiming();
  }
  std::vector<std::function<void()>> pliegues;

  void Graba() {
    if (!declaracion::CmdGrabar_Click(*db, m, s, {"2009", "0917", "1"})) throw std::runtime_error("not saved: " + acepta.ultimo);
  }
};

Base& LaBase(long anexos) {
  static std::map<long, std::unique_ptr<Base>> bases;
  std::unique_ptr<Base>& base = bases[anexos];
  if (!base) base = std::make_unique<Base>(anexos);
  return *base;
}

void BM_SaveADeclaration(benchmark::State& state) {
  Base& base = LaBase(state.range(0));
  base.Graba();
  for (auto _ : state) {
    base.Pliega(state);
    base.Graba();
  }
  base.Pliega();
  AsientaEscrituras(base.db->handle());
  state.counters["filas"] = static_cast<double>(base.filas);
}

// The statements one save ran, replayed on the bare interface, each text prepared once.
void BM_BareStatementsOfTheSave(benchmark::State& state) {
  Base& base = LaBase(state.range(0));
  base.Graba();
  CorreDesnudas(state, *base.db, [&] { base.Graba(); }, [&] { base.Pliega(); }, true);
  base.Pliega();
  AsientaEscrituras(base.db->handle());
}

// A save after a change of the last row of every working table: every table's changed row is
// written (skipped with an error when some changed row was left as it was).
void BM_SaveADeclarationChanged(benchmark::State& state) {
  Base& base = LaBase(state.range(0));
  base.Graba();
  base.CambiaUnaFila();
  const std::uint64_t antes = base.db->WriteVersion();
  base.Graba();
  if (!base.Guardado(1)) {
    state.SkipWithError("a save after a change left some changed row as it was");
    return;
  }
  state.counters["escritas"] = static_cast<double>(base.db->WriteVersion() - antes);
  for (auto _ : state) {
    state.PauseTiming();
    base.Pliega();
    base.CambiaUnaFila();
    state.ResumeTiming();
    base.Graba();
  }
  base.Pliega();
  AsientaEscrituras(base.db->handle());
  state.counters["filas"] = static_cast<double>(base.filas);
}

// A save after a change of every row of every working table (skipped with an error when some
// stored row was left as it was).
void BM_SaveADeclarationAllChanged(benchmark::State& state) {
  Base& base = LaBase(state.range(0));
  base.Graba();
  base.CambiaTodas();
  const std::uint64_t antes = base.db->WriteVersion();
  base.Graba();
  if (!base.Guardado(1L << 30)) {
    state.SkipWithError("a save after a change of every row left some row as it was");
    return;
  }
  state.counters["escritas"] = static_cast<double>(base.db->WriteVersion() - antes);
  for (auto _ : state) {
    state.PauseTiming();
    base.Pliega();
    base.CambiaTodas();
    state.ResumeTiming();
    base.Graba();
  }
  base.Pliega();
  AsientaEscrituras(base.db->handle());
  state.counters["filas"] = static_cast<double>(base.filas);
}

// Its statements, from a save after such a change, replayed, every row changed again before
// each replay.
void BM_BareStatementsOfTheSaveAllChanged(benchmark::State& state) {
  Base& base = LaBase(state.range(0));
  base.Graba();
  CorreDesnudas(state, *base.db, [&] { base.Graba(); },
                [&] {
                  base.Pliega();
                  base.CambiaTodas();
                },
                true);
  base.Pliega();
  AsientaEscrituras(base.db->handle());
}

// The statements of one save after such a change, replayed, the last rows changed again before
// each replay: the comparisons of every pair of rows and the write of the one that differs.
void BM_BareStatementsOfTheSaveChanged(benchmark::State& state) {
  Base& base = LaBase(state.range(0));
  base.Graba();
  CorreDesnudas(state, *base.db, [&] { base.Graba(); },
                [&] {
                  base.Pliega();
                  base.CambiaUnaFila();
                },
                true);
  base.Pliega();
  AsientaEscrituras(base.db->handle());
}

// The save after a save and the replay of its statements, timed in pairs. (Every bare side here
// leaves the connection's knowledge of its tables as the save's own run would: a save follows
// what the connection knows of its tables.)
void BM_SaveADeclarationInPairs(benchmark::State& state) {
  Base& base = LaBase(state.range(0));
  base.Graba();
  CorreEnPares(state, *base.db, [&] { base.Graba(); }, true, [&] { base.Pliega(); });
  base.Pliega();
  AsientaEscrituras(base.db->handle());
}

// The fold of the log that a save of every row leaves to the program's event loop (which runs
// it once the save's message shows): what the machine does after the save, while the user
// reads. Skipped with an error when a save left no fold.
void BM_FoldAfterASaveAllChanged(benchmark::State& state) {
  Base& base = LaBase(state.range(0));
  base.Graba();
  base.Pliega();
  for (auto _ : state) {
    state.PauseTiming();
    base.CambiaTodas();
    base.Graba();
    const bool pendiente = base.db->FoldPending() && !base.pliegues.empty();
    state.ResumeTiming();
    if (!pendiente) {
      state.SkipWithError("a save of every row left no fold");
      break;
    }
    base.Pliega();
  }
  base.Pliega();
  AsientaEscrituras(base.db->handle());
}

BENCHMARK(BM_SaveADeclaration)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond)->Apply(Intercalada)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareStatementsOfTheSave)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond)->Apply(Intercalada)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveADeclarationChanged)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond)->Apply(Intercalada)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareStatementsOfTheSaveChanged)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond)->Apply(Intercalada)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveADeclarationAllChanged)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond)->Apply(Intercalada)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareStatementsOfTheSaveAllChanged)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond)->Apply(Intercalada)->ReportAggregatesOnly(true);
BENCHMARK(BM_FoldAfterASaveAllChanged)->Arg(50000)->Unit(benchmark::kMillisecond)->Apply(Intercalada)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveADeclarationInPairs)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond)->Apply(EnPares);

}  // namespace
