// A disk that fills up, without a small file system: `accion` runs in a child process that may
// not write any file beyond `limite` bytes (writes past it fail as on a full disk, EFBIG), and
// the parent learns what the child found. The child's text is what went wrong, "" when nothing
// did; it travels through a pipe, as no file may grow in the child.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testutils {

// Runs `accion` so; "" when it answered "" and the child ended normally, else what failed.
inline std::string ConArchivosHasta(rlim_t limite, const std::function<std::string()>& accion) {
  int tubo[2];
  if (::pipe(tubo) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tubo[0]);
    const rlimit nada{0, 0};
    ::setrlimit(RLIMIT_CORE, &nada);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit tope{limite, limite};
    ::setrlimit(RLIMIT_FSIZE, &tope);
    std::string falla;
    try {
      falla = accion();
    } catch (const std::exception& e) {
      falla = std::string("exception: ") + e.what();
    }
    for (std::size_t hecho = 0; hecho < falla.size();) {
      const ssize_t n = ::write(tubo[1], falla.data() + hecho, falla.size() - hecho);
      if (n <= 0) break;
      hecho += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(tubo[1]);
  std::string falla;
  char bloque[4096];
  for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;) falla.append(bloque, static_cast<std::size_t>(n));
  ::close(tubo[0]);
  int estado = 0;
  if (pid < 0 || ::waitpid(pid, &estado, 0) != pid) return "no child";
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return "the child ended abnormally: " + falla;
  return falla;
}

}  // namespace testutils
