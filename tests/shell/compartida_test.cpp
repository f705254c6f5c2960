// The family's programs share one database on a loaded machine. The test loads the machine
// itself: every process it starts (busy loops of its own and the programs) runs on one and the
// same processor, so that a program holding the write lock is often set aside for the others.
// Set-up runs, report registrations and program starts go on at once, and none may meet a lock
// error: the log lets readers and the writer work together, a writer takes its lock at its
// start and waits for it, and the wait outlasts any write the programs make.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "family_fixture.h"
#include "mod_funciones_generales.h"
#include "module1.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "un_procesador.h"
#include "spool.h"

namespace {

// A bound on every process of the test, far beyond what the work takes even on this loaded
// processor; a process that reaches it is killed and counts as failed.
constexpr unsigned kLimiteSegundos = 300;

class Procesos {
 public:
  explicit Procesos(int cpu) : cpu_(cpu) {}
  ~Procesos() { Termina(ocupados_); }

  // Starts `trabajo` in a process of its own on the test's processor; its result (the number
  // of failures, 0 when all went well) is the process's exit code.
  pid_t Inicia(const std::function<int()>& trabajo) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      cpu_set_t uno;
      CPU_ZERO(&uno);
      CPU_SET(cpu_, &uno);
      ::sched_setaffinity(0, sizeof uno, &uno);
      ::alarm(kLimiteSegundos);
      int fallas = 1;
      try {
        fallas = trabajo();
      } catch (...) {
      }
      ::_exit(fallas > 255 ? 255 : fallas);
    }
    EXPECT_GT(pid, 0);
    return pid;
  }
  // A loop that only keeps the processor busy until it is ended.
  void Ocupa() {
    ocupados_.push_back(Inicia([]() -> int {
      volatile unsigned long vueltas = 0;
      for (;;) vueltas = vueltas + 1;
    }));
  }
  // Waits for a process; its failures, or a text saying how it ended otherwise.
  static std::string Espera(pid_t pid) {
    int estado = 0;
    if (::waitpid(pid, &estado, 0) != pid) return "lost";
    if (WIFSIGNALED(estado)) return "killed by signal " + std::to_string(WTERMSIG(estado));
    return WEXITSTATUS(estado) == 0 ? "" : std::to_string(WEXITSTATUS(estado)) + " failures";
  }
  void TerminaOcupados() { Termina(ocupados_); }

 private:
  static void Termina(std::vector<pid_t>& pids) {
    for (const pid_t pid : pids) ::kill(pid, SIGKILL);
    for (const pid_t pid : pids) ::waitpid(pid, nullptr, 0);
    pids.clear();
  }
  int cpu_;
  std::vector<pid_t> ocupados_;
};

using testutils::UnProcesador;

TEST(BaseCompartida, ProgramsWritingAndOpeningAtOnceOnALoadedMachineMeetNoLock) {
  constexpr int kOcupados = 6;
  constexpr int kRegistradores = 4, kRegistros = 25;
  constexpr int kArranques = 2, kVecesArranque = 8;
  constexpr int kActualizaciones = 2;

  testutils::FamilyFixture family;
  testutils::ScriptedModalHost host;  // in every process: any message counts as a failure
  ASSERT_EQ(Module1::Main(), 0);      // the installed state: set-up has run once

  Procesos procesos(UnProcesador());
  for (int i = 0; i < kOcupados; ++i) procesos.Ocupa();

  // What a program does in its own process; every message it shows counts as a failure.
  const auto Programa = [&host](const std::function<int()>& trabajo) {
    return [&host, trabajo] { return trabajo() + static_cast<int>(host.shown().size()); };
  };
  std::vector<std::pair<std::string, pid_t>> programas;
  for (int p = 0; p < kActualizaciones; ++p) {
    programas.emplace_back("upd917 " + std::to_string(p), procesos.Inicia(Programa([] { return Module1::Main(); })));
  }
  for (int p = 0; p < kRegistradores; ++p) {
    programas.emplace_back("registro " + std::to_string(p), procesos.Inicia(Programa([] {
      // The main program's start, then one report after another.
      ModFuncionesGenerales::LeeIni();
      if (!ModFuncionesGenerales::AbreBaseDatos()) return 1;
      int fallas = 0;
      for (int i = 0; i < kRegistros; ++i)
        fallas += spool::RegistraSpool(i % 2 ? "RPJ038" : "RPJ040", 6, "20100066603").empty();
      return fallas;
    })));
  }
  for (int p = 0; p < kArranques; ++p) {
    programas.emplace_back("arranque " + std::to_string(p), procesos.Inicia(Programa([] {
      // Starts of the main program, each reading its version and registering one report.
      int fallas = 0;
      for (int i = 0; i < kVecesArranque; ++i) {
        ModFuncionesGenerales::LeeIni();
        if (!ModFuncionesGenerales::AbreBaseDatos()) return fallas + 1;
        fallas += goBaseDatos->OpenSnapshot("SELECT Funcion FROM PARAM WHERE Numero = ?", {"856"}).Eof();
        fallas += spool::RegistraSpool("RPJ041", 6, "20100066603").empty();
        goBaseDatos.reset();
      }
      return fallas;
    })));
  }
  for (const auto& [nombre, pid] : programas) EXPECT_EQ(Procesos::Espera(pid), "") << nombre;
  procesos.TerminaOcupados();

  // Every registration is there once, with its own file name.
  auto db = family.Open();
  constexpr int kFilas = kRegistradores * kRegistros + kArranques * kVecesArranque;
  EXPECT_EQ(db->Lookup("SELECT count(*) FROM SPOOL").toInt(), kFilas);
  EXPECT_EQ(db->Lookup("SELECT count(DISTINCT Archivo) FROM SPOOL").toInt(), kFilas);
  EXPECT_EQ(db->Lookup("PRAGMA journal_mode").toText(), "wal");
}

}  // namespace
