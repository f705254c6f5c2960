// A message for the user that a headless part of the trial balance hands to its window: text,
// message-box style (buttons and icon, modal_host.h) and title.
#pragma once

#include <string>

namespace balance {

struct Aviso {
  std::string texto;
  int estilo = 0;
  std::string titulo;
  friend bool operator==(const Aviso&, const Aviso&) = default;
};

}  // namespace balance
