// One running copy of a program per user: a lock file in the user's runtime folder
// ($XDG_RUNTIME_DIR, else /tmp/dc917-<uid>, private to the user), held with flock for as long
// as the holder lives. The system lets go of it when the process ends, however it ends.
#pragma once

#include <string_view>

namespace desktop {

class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when no other holder (another process of this user, or another object) holds `name`;
  // this object then holds it until it is destroyed. A lock this object held before is given
  // up first. When the runtime folder or the lock file cannot be used, nothing can be held and
  // the answer is True: the check never stops the program on its own account. `name` becomes a
  // file name: it must not be empty nor hold '/' or NUL (std::invalid_argument).
  bool Acquire(std::string_view name);

 private:
  void Release();

  int fd_ = -1;
};

}  // namespace desktop
