// Another program of the family for the marks' tests: opens the database file it is given,
// takes the mark of the declaration named after it, writes "y" (taken) or "n" (refused) on its
// output and then holds the mark until its input ends or it is killed.
// toma_marca FILE RUC PERIOD FORM [CORREL]
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "marcas_apertura.h"

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  try {
    auto db = jet::Database::Open(argv[1]);
    const auto clave = argc > 5 ? esquema::ClaveDeclaracion::Enviada(argv[2], argv[3], argv[4], argv[5])
                                : esquema::ClaveDeclaracion::Trabajo(argv[2], argv[3], argv[4]);
    esquema::MarcaApertura marca(db.get());
    const bool tomada = marca.Toma(clave);
    std::fputs(tomada ? "y" : "n", stdout);
    std::fflush(stdout);
    char c;
    while (read(STDIN_FILENO, &c, 1) > 0) {
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
