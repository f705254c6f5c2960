// The set-up program started several times at once on a family laid out afresh, whose database
// is not yet in write-ahead logging: the first run to switch it holds the others up, and each
// of them waits as the settings say instead of giving up, and at its end folds the log into
// the file, waiting for the others as well. The runs share one processor, so that one is often
// set aside in the middle of its work for another. Every run ends well and the database is the
// one a single run leaves.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "database.h"
#include "family_fixture.h"
#include "un_procesador.h"
#include "volcado.h"

extern char** environ;

namespace {

// A run that has not ended by then hangs: the alarm ends it (and the test fails).
constexpr unsigned kLimiteSegundos = 300;

using testutils::UnProcesador;

std::string Lee(const std::filesystem::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Starts upd917 on processor `cpu` with this process's environment (the family's settings file
// in DC000_INI), its output going to `salida`; the process id, or -1.
pid_t Lanza(const std::filesystem::path& salida, int cpu) {
  const std::string programa = DC917_UPD917;
  char* const argumentos[] = {const_cast<char*>(programa.c_str()), nullptr};
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only what may run between fork and exec.
    const int fd = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0) ::_exit(126);
    cpu_set_t uno;
    CPU_ZERO(&uno);
    CPU_SET(cpu, &uno);
    ::sched_setaffinity(0, sizeof uno, &uno);
    ::alarm(kLimiteSegundos);  // kept across exec
    ::execve(programa.c_str(), argumentos, environ);
    ::_exit(127);
  }
  return pid;
}

TEST(Upd917Concurrente, FourRunsAtOnceOnANewFamilyAllEndWellAndLeaveOneWholeDatabase) {
  constexpr int kRondas = 20;
  constexpr int kProgramas = 4;
  ASSERT_EQ(::setenv("QT_QPA_PLATFORM", "offscreen", 1), 0);
  const int cpu = UnProcesador();
  std::map<std::string, std::string> esperado;
  {
    const testutils::FamilyFixture actualizada{testutils::Estado::Actualizada};
    esperado = testutils::Volcado(*actualizada.Open());
  }
  for (int ronda = 1; ronda <= kRondas; ++ronda) {
    SCOPED_TRACE("round " + std::to_string(ronda));
    const testutils::FamilyFixture familia;  // as shipped: the file not yet shared
    std::vector<pid_t> programas;
    std::vector<std::filesystem::path> salidas;
    for (int i = 0; i < kProgramas; ++i) {
      salidas.push_back(familia.root() / ("upd917-" + std::to_string(i) + ".txt"));
      programas.push_back(Lanza(salidas.back(), cpu));
    }
    for (int i = 0; i < kProgramas; ++i) {
      ASSERT_GT(programas[i], 0) << "fork";
      int estado = 0;
      ASSERT_EQ(::waitpid(programas[i], &estado, 0), programas[i]);
      EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
          << "run " << i << (WIFSIGNALED(estado) ? " ended by signal " + std::to_string(WTERMSIG(estado)) : "")
          << (WIFEXITED(estado) ? " ended with code " + std::to_string(WEXITSTATUS(estado)) : "") << ":\n"
          << Lee(salidas[i]);
    }
    auto db = jet::Database::Open(familia.databaseFile());
    EXPECT_EQ(db->Lookup("PRAGMA integrity_check").toText(), "ok");
    EXPECT_EQ(db->Lookup("PRAGMA journal_mode").toText(), "wal");
    const auto volcado = testutils::Volcado(*db);
    std::string distintas;
    for (const auto& [tabla, contenido] : esperado)
      if (!volcado.contains(tabla) || volcado.at(tabla) != contenido) distintas += " " + tabla;
    EXPECT_TRUE(distintas.empty() && volcado.size() == esperado.size())
        << "tables unlike a single run's:" << distintas << " (" << volcado.size() << " tables, " << esperado.size()
        << " expected)";
    if (HasFailure()) break;
  }
}

}  // namespace
