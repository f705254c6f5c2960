// A benchmark's fixed count of iterations or repetitions, or one when the benchmarks run as
// tests (DC917_BENCH_UNA_VEZ set), where each only has to run once.
#pragma once

#include <cstdlib>

inline int Veces(int n) { return std::getenv("DC917_BENCH_UNA_VEZ") ? 1 : n; }
