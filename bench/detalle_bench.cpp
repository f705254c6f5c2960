// One keystroke whose cascade reads stored rows, against a database that holds many rows the
// keystroke does not need: box 481 (its cascade totals the monthly rows of two payment
// assistants) beside monthly rows of other periods and taxpayers, and box 461 (its cascade
// totals the addition, deduction and loss detail boxes) beside detail rows of other
// taxpayers. The argument is the number of unrelated rows; a keystroke should cost the same
// for every one. Beside each, the statements the keystroke runs, replayed on bare SQLite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cadena.h"
#include "clave_declaracion.h"
#include "declaracion_bench.h"
#include "familia_bench.h"
#include "sentencias_bench.h"

namespace {

using declaracion::Cadena;

constexpr const char* kRuc = "20100066603";

// The detail boxes the cascade of box 461 reads (additions, deductions, loss compensation).
constexpr std::pair<int, int> kRangosDetalle[] = {{520, 546}, {590, 590}, {547, 554}, {600, 600}, {881, 894}};

enum class Relleno { Mensual, Detalle };

// A set-up family database with the declaration's own rows and `otras` unrelated rows.
struct Base : FamiliaBench {
  std::unique_ptr<jet::Database> db;

  Base(Relleno relleno, long otras) : db(jet::Database::Open(FamiliaBench::Base())) {
    db->BeginTrans();
    // The declaration's own rows: detail boxes and monthly rows of the year.
    for (int casilla : {520, 525, 530, 547, 550, 881, 882, 890})
      db->Execute("INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA, CNUMERO) "
                  "VALUES (?, 6, '2009', '0917', ?, ?, '01', '000000')",
                  {kRuc, std::to_string(casilla), std::to_string(casilla * 10)});
    for (const char* tipo : {"4", "7"})
      for (const char* mes : {"200901", "200904", "200906", "200912", "201002"})
        db->Execute("INSERT INTO TMPACTA (PER_PAG, SALUTI, COMPEN, OTRCRE, PAGO_R, PAGO_IEAN, PAGO_IEAN_R, TIPO_ASIST) "
                    "VALUES (?, '1000', '10', '20', '30', '40', '50', ?)",
                    {mes, tipo});
    if (relleno == Relleno::Mensual) Mensuales(otras);
    else Detalles(otras);
    db->CommitTrans();
  }

  // Monthly rows of periods before and after the ones a declaration of 2009 reads, in the
  // working table, and monthly rows of other taxpayers in the stored one.
  void Mensuales(long otras) {
    const char* tipos[] = {"4", "7", "8", "9"};
    for (long i = 0; i < otras; ++i) {
      const long periodo = (i % 2 == 0 ? 100000 : 300000) + i / 8;
      const char* tipo = tipos[(i / 2) % 4];
      db->Execute("INSERT INTO TMPACTA (PER_PAG, SALUTI, COMPEN, OTRCRE, PAGO_R, PAGO_IEAN, PAGO_IEAN_R, TIPO_ASIST) "
                  "VALUES (?, '7', '7', '7', '7', '7', '7', ?)",
                  {std::to_string(periodo), tipo});
      db->Execute("INSERT INTO ACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, PER_PAG, SALUTI, TIPO_ASIST) "
                  "VALUES (6, ?, '2009', '0917', '200901', '7', ?)",
                  {std::to_string(20500000000 + i), tipo});
    }
  }

  // Rows of the same boxes for other taxpayers.
  void Detalles(long otras) {
    std::vector<int> casillas;
    for (const auto& [desde, hasta] : kRangosDetalle)
      for (int n = desde; n <= hasta; ++n) casillas.push_back(n);
    const long porRuc = static_cast<long>(casillas.size());
    for (long i = 0; i < otras; ++i)
      db->Execute("INSERT INTO DET (DOC_ID_D, TIP_DOC_D, PERIODO, FORMULARIO, CASILLA, I_VALOR, IDCASILLA, CNUMERO) "
                  "VALUES (?, 6, '2009', '0917', ?, '5', '01', '000000')",
                  {std::to_string((i / porRuc) % 2 == 0 ? 20500000000 + i / porRuc : 10000000000 + i / porRuc),
                   std::to_string(casillas[static_cast<std::size_t>(i % porRuc)])});
  }
};

// One database per fill, kept for every run of the benchmark with that argument.
Base& BaseDe(Relleno relleno, long otras) {
  static std::map<std::pair<Relleno, long>, std::unique_ptr<Base>> bases;
  auto& base = bases[{relleno, otras}];
  if (!base) base = std::make_unique<Base>(relleno, otras);
  return *base;
}

// Types one box again and again, alternating two amounts, through the real chain.
void Teclea(benchmark::State& state, Relleno relleno, int casilla, const char* uno, const char* otro) {
  Base& base = BaseDe(relleno, state.range(0));
  FormularioBench form(kRuc, base.db.get());
  Cadena cadena(form.f, declaracion::TablaDespacho());
  LlenaDeclaracion(form.m);
  form.m.SetTexto(481, "1,000");
  bool par = false;
  for (auto _ : state) {
    form.m.SetTexto(casilla, par ? uno : otro);
    par = !par;
  }
}

void BM_Keystroke481(benchmark::State& state) { Teclea(state, Relleno::Mensual, 481, "1,000", "1,001"); }
void BM_Keystroke461(benchmark::State& state) { Teclea(state, Relleno::Detalle, 461, "5,000,000", "5,000,001"); }

// The statements one keystroke runs (recorded from the program on the same form and data),
// replayed on bare SQLite, each text prepared once.
void BareTecleo(benchmark::State& state, Relleno relleno, int casilla, const char* uno, const char* otro) {
  Base& base = BaseDe(relleno, state.range(0));
  FormularioBench form(kRuc, base.db.get());
  Cadena cadena(form.f, declaracion::TablaDespacho());
  LlenaDeclaracion(form.m);
  form.m.SetTexto(481, "1,000");
  form.m.SetTexto(casilla, uno);
  CorreDesnudas(state, *base.db, [&] { form.m.SetTexto(casilla, otro); });
}

void BM_BareKeystroke481Statements(benchmark::State& state) {
  BareTecleo(state, Relleno::Mensual, 481, "1,000", "1,001");
}
void BM_BareKeystroke461Statements(benchmark::State& state) {
  BareTecleo(state, Relleno::Detalle, 461, "5,000,000", "5,000,001");
}

BENCHMARK(BM_Keystroke481)->Arg(0)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareKeystroke481Statements)->Arg(0)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke461)->Arg(0)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareKeystroke461Statements)->Arg(0)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
