// The trial balance's windows and export, registered with the shell's openers
// (ModObjetos::RegistraBalance) when the program starts, so that the declaration form reaches
// them without knowing this library.
#pragma once

namespace balance {

void RegistraBalance();

}  // namespace balance
