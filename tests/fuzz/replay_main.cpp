// Replays the fuzz target on every file of the folders or files given: the corpus as a test of
// the ordinary builds (under the sanitizers in the sanitizer build).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> archivos;
  for (int i = 1; i < argc; ++i) {
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& e : std::filesystem::directory_iterator(argv[i]))
        if (e.is_regular_file()) archivos.push_back(e.path());
    } else {
      archivos.emplace_back(argv[i]);
    }
  }
  for (const auto& archivo : archivos) {
    std::ifstream in(archivo, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu archivos\n", archivos.size());
  return archivos.empty() ? 1 : 0;
}
