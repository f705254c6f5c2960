// A benchmark's fixed count of iterations or repetitions, or one when the benchmarks run as
// tests (DC917_BENCH_UNA_VEZ set), where each only has to run once.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

inline bool UnaVez() { return std::getenv("DC917_BENCH_UNA_VEZ") != nullptr; }
inline int Veces(int n) { return UnaVez() ? 1 : n; }

// A short benchmark compared with its bare side: many short repetitions, which its binary runs
// interleaved with those of the other benchmarks (DC917_BENCH_INTERCALADAS, bench_main.cpp),
// so that both sides meet the machine's slower and faster spells alike; one as a test.
inline void Intercalada(benchmark::internal::Benchmark* b) {
  b->Repetitions(Veces(30));
  if (!UnaVez()) b->MinTime(0.03);
}

// A benchmark of a program's work and its bare side timed in pairs (CorreEnPares): one
// repetition of a second of the program's time, its pairs' median ratio reported; one pair as
// a test.
inline void EnPares(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Repetitions(1);
  if (!UnaVez()) b->MinTime(1.0);
}
