// Runs the box driver (tools/casillas) as a user would, for the tests of its lines: the
// arguments and input lines given, in a folder of its own that is removed afterwards.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace prueba {

// The driver's status (-1 when it did not exit), output and errors.
struct Corrida {
  int estado = -1;
  std::string salida, errores;
};

inline std::string Lee(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Corrida Corre(const std::string& argumentos, const std::string& lineas) {
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("dc917-casillas-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream(dir / "in") << lineas;
  }
  const std::string orden = std::string("'") + DC917_CASILLAS + "' " + argumentos + " < '" + (dir / "in").string() +
                            "' > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
  const int r = std::system(orden.c_str());
  Corrida c{WIFEXITED(r) ? WEXITSTATUS(r) : -1, Lee(dir / "out"), Lee(dir / "err")};
  std::filesystem::remove_all(dir);
  return c;
}

}  // namespace prueba
