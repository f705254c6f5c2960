// main() of the benchmarks that need an application object (windows, message boxes): without
// a display they run on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
#ifdef DC917_BENCH_INTERCALADAS
  // Short benchmarks compared with their bare side: their repetitions interleaved unless the
  // command line says otherwise.
  std::vector<char*> args(argv, argv + argc);
  static char intercala[] = "--benchmark_enable_random_interleaving=true";
  if (std::none_of(args.begin(), args.end(), [](const char* a) {
        return std::string_view(a).starts_with("--benchmark_enable_random_interleaving");
      }))
    args.insert(args.begin() + 1, intercala);
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  argv = args.data();
#endif
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
