// The last processor the calling process may run on, for tests that pin the processes they
// start to one processor, so that those contend as on a loaded machine.
#pragma once

#include <sched.h>

namespace testutils {

inline int UnProcesador() {
  cpu_set_t permitidos;
  CPU_ZERO(&permitidos);
  if (::sched_getaffinity(0, sizeof permitidos, &permitidos) != 0) return 0;
  int cpu = 0;
  for (int i = 0; i < CPU_SETSIZE; ++i)
    if (CPU_ISSET(i, &permitidos)) cpu = i;
  return cpu;
}

}  // namespace testutils
