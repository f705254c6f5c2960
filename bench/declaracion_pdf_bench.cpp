// The printed declaration with annexes, database to PDF: a working declaration of the second
// chart with 300 donations, asset movements in every class of boxes 380 to 383, payments in
// every month of the four assistants and every sub-box of boxes 103 and 105 (21 pages): its
// context loaded, its first pages and every assistant page written to a report file, the file
// read and printed to PDF; beside a bare QPdfWriter drawing the same items after the same
// statements replayed on bare SQLite.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "clave_declaracion.h"
#include "contexto_declaracion.h"
#include "database.h"
#include "escritor.h"
#include "familia_bench.h"
#include "filas_declaracion.h"
#include "lector.h"
#include "paginas_adic_deduc.h"
#include "paginas_asistente.h"
#include "paginas_declaracion.h"
#include "painter_sink.h"
#include "pdf_desnudo.h"
#include "renderizador.h"
#include "sentencias_bench.h"

namespace {

const esquema::ClaveDeclaracion kClave = esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");
constexpr std::size_t kPaginas = 21;

struct ConAnexos : FamiliaBench {
  std::unique_ptr<jet::Database> db = jet::Database::Open(FamiliaBench::Base());
  ConAnexos() {
    db->Execute("BEGIN");
    for (int n = 1; n <= 899; ++n) {
      char casilla[4];
      std::snprintf(casilla, sizeof casilla, "%03d", n);
      const std::string valor = n == 870 ? "2" : n == 819 ? "1" : std::to_string(n * 1000 - 450000);
      testutils::InsertaFilas(*db, "DET", kClave, n, 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
    }
    testutils::InsertaFilas(*db, "F911DONAC", kClave, 1, 300);
    for (const char* casilla : {"380", "381", "382", "383"})
      for (int clase = 1; clase <= 9; ++clase)
        testutils::InsertaFilas(*db, std::string(casilla) == "383" ? "F909MOVDA_IME" : "F909MOV_IME", kClave, clase, 1,
                                {{"CASILLA", casilla}, {"CLASEACT", std::to_string(clase)}, {"SEMANA", clase}});
    for (const char* tipo : {"4", "7", "8", "9"})
      for (int slot = 1; slot <= 16; ++slot) {
        char mes[7];
        std::snprintf(mes, sizeof mes, "%d%02d", slot > 12 ? 2010 : 2009, (slot - 1) % 12 + 1);
        testutils::InsertaFilas(*db, "ACTA", kClave, slot, 1, {{"PER_PAG", mes}, {"TIPO_ASIST", tipo}, {"FACTOR", 1.25}});
      }
    db->Execute("COMMIT");
  }
  static ConAnexos& Una() {
    static ConAnexos d;
    return d;
  }
};

// The report file: the first pages, then from a fresh page the assistants in their order.
void Genera(const std::filesystem::path& ruta) {
  jet::Database& db = *ConAnexos::Una().db;
  const printing::ContextoDeclaracion c = printing::CargaContexto(db, kClave);
  auto e = printing::Escritor::Abre(ruta);
  e->Fuente("Courier New");
  std::int16_t hoja = printing::EscribeHojasDeclaracion(*e, c);
  e->pImprimePos(0, 0, "pNuevaHoja", false, 8, ++hoja);
  e->Orienta(printing::Orientacion::Vertical);
  hoja = printing::pAsistenteAdicDeduc(*e, db, c, hoja);
  for (const char* casilla : {"380", "381", "382", "383", "126", "128", "131"})
    hoja = printing::pAsistente(*e, db, c, casilla, false, hoja);
  e->Cierra();
}

void BM_AnexosAPdf(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path ruta = dir.filePath("00000001.PRN").toStdString();
  std::size_t paginas = 0;
  for (auto _ : state) {
    Genera(ruta);
    const auto d = printing::LeeArchivo(ruta);
    paginas = d->PorPagina().size();
    auto sink = print::OpenPdf(dir.filePath("r.pdf").toStdString(), 600);
    if (!printing::Imprime(*d, std::nullopt, *sink).ok()) state.SkipWithError("no se imprimió");
  }
  if (paginas != kPaginas) state.SkipWithError("no son 21 páginas");
}
BENCHMARK(BM_AnexosAPdf)->Unit(benchmark::kMillisecond);

// The statements of one generation replayed on the raw connection, then the same items drawn
// straight on a QPdfWriter.
void BM_AnexosDesnudo(benchmark::State& state) {
  QTemporaryDir dir;
  jet::Database& db = *ConAnexos::Una().db;
  const std::filesystem::path ruta = dir.filePath("s.PRN").toStdString();
  const ListaSentencias programa = SentenciasDe(db, [&] { Genera(ruta); });
  SentenciasDesnudas desnudas(db.handle(), programa);
  if (!desnudas.Comprueba(state)) return;
  const printing::Documento d = *printing::LeeArchivo(ruta);
  for (auto _ : state) {
    benchmark::DoNotOptimize(desnudas.Corre());
    PdfDesnudo(d, dir.filePath("b.pdf"));
  }
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}
BENCHMARK(BM_AnexosDesnudo)->Unit(benchmark::kMillisecond);

}  // namespace
