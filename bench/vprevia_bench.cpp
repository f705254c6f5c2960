// The older preview, the whole layout with the annex sheets: its load (the count, the box query,
// page 5's 2,000 non-domiciled rows and the annex queries, the preview run of about 90 pages) to
// the first page shown, beside its statements replayed on bare SQLite, on a declaration that stores
// every box and pays by cheque; and a print run to PDF (boxes, spool row, report file, paper)
// beside its statements replayed and a bare QPdfWriter drawing the same items.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "clave_declaracion.h"
#include "database.h"
#include "familia_bench.h"
#include "filas_declaracion.h"
#include "modal_host.h"
#include "painter_sink.h"
#include "pdf_desnudo.h"
#include "recordset.h"
#include "renderizador.h"
#include "sentencias_bench.h"
#include "shared_state.h"
#include "v_previa.h"

namespace {

const auto kClave = esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");

// Answers every message with its default button, saying nothing.
class Callado final : public ui::ModalHost {
 public:
  int messageBox(const ui::MessageRequest&) override { return ui::vbOK; }
};

struct Declaracion : FamiliaBench {
  QTemporaryDir rpt;
  Callado callado;
  Declaracion() {
    goBaseDatos = jet::Database::Open(FamiliaBench::Base());
    gsRutaRpt = rpt.path().toStdString();
    gsUsuario = "BENCH";
    ui::SetModalHost(&callado);
    goBaseDatos->Execute("BEGIN");
    for (int n = 1; n <= 899; ++n) {
      char casilla[4];
      std::snprintf(casilla, sizeof casilla, "%03d", n);
      testutils::InsertaFilas(*goBaseDatos, "DET", kClave, n, 1,
                              {{"CASILLA", casilla}, {"I_VALOR", std::to_string(n * 1000 - 450000)}});
    }
    // 2,000 beneficiaries in 20 countries (a country's name is looked up once a run).
    for (int p = 0; p < 20; ++p)
      testutils::InsertaFilas(*goBaseDatos, "F909NODOMIC", kClave, 1 + 100 * p, 100, {{"COD_PAIS", std::to_string(100 + p)}});
    testutils::InsertaFilas(*goBaseDatos, "CAB", kClave, 1, 1, {{"BCOLIBRAD", "09"}, {"NROCHEQUE", "123"}});
    goBaseDatos->Execute("COMMIT");
  }
  ~Declaracion() {
    ui::SetModalHost(nullptr);
    goBaseDatos.reset();
  }
};

Declaracion& Base() {
  static Declaracion d;
  return d;
}

std::unique_ptr<printing::VPrevia> Ventana(printing::VPrevia::Imprime imprime) {
  auto v = std::make_unique<printing::VPrevia>(std::move(imprime));
  v->sRuc = kClave.Ruc();
  v->sPeriodo = "2009";
  v->sFormulario = "0917";
  v->sCodReporte = "RPV917";
  v->bAnexo = true;
  return v;
}

void BM_CargaPrimeraHoja(benchmark::State& state) {
  Base();
  for (auto _ : state) {
    auto v = Ventana({});
    v->Form_Load();
    benchmark::DoNotOptimize(v->Mostrada().elementos);
  }
}
BENCHMARK(BM_CargaPrimeraHoja)->Unit(benchmark::kMillisecond);

// The statements the load ran (recorded from one load), replayed on the raw SQLite connection,
// each text prepared once, every row and column read.
void BM_LecturasDesnudas(benchmark::State& state) {
  Base();
  CorreDesnudas(state, *goBaseDatos, [] {
    auto v = Ventana({});
    v->Form_Load();
  });
}
BENCHMARK(BM_LecturasDesnudas)->Unit(benchmark::kMillisecond);

void BM_ImpresionPdf(benchmark::State& state) {
  Base();
  QTemporaryDir dir;
  auto v = Ventana([&](const printing::Documento& d, const std::string&) {
    auto sink = print::OpenPdf(dir.filePath("r.pdf").toStdString(), 600);
    return printing::Imprime(d, std::nullopt, *sink);
  });
  v->Form_Load();
  for (auto _ : state) v->pImprimir();
}
BENCHMARK(BM_ImpresionPdf)->Unit(benchmark::kMillisecond);

// The statements one print run ran (listed from a run after a first one) replayed on the raw
// connection, each read as far as the print read it, then the same items drawn straight on a
// QPdfWriter.
void BM_PdfDesnudo(benchmark::State& state) {
  Base();
  QTemporaryDir dir;
  printing::Documento impreso;
  auto v = Ventana([&](const printing::Documento& d, const std::string&) {
    impreso = d;
    return print::Result{};
  });
  v->Form_Load();
  v->pImprimir();
  const ListaSentencias programa = SentenciasDe(*goBaseDatos, [&] { v->pImprimir(); });
  SentenciasDesnudas desnudas(goBaseDatos->handle(), programa);
  if (!desnudas.Comprueba(state)) return;
  for (auto _ : state) {
    benchmark::DoNotOptimize(desnudas.Corre());
    PdfDesnudo(impreso, dir.filePath("b.pdf"));
  }
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}
BENCHMARK(BM_PdfDesnudo)->Unit(benchmark::kMillisecond);

}  // namespace
