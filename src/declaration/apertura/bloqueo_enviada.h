// A sent copy opens read-only. The lock comes in two groups, applied while the form opens:
// the first right after the loading flag is cleared, the second at the very end, after box 120
// is settled. Each group is data: the boxes it locks and the controls it disables, by
// objectName and element. Only a sent copy (bHistorico) is locked; in recover mode (gbRecupera)
// the second group also takes saving and the order number away. Locking stops typing, not
// the program's writes, and nothing lifts it while the form is open.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "modelo.h"

namespace declaracion {

// A control the lock disables: one element, or every element of an array (indice -1; a
// single control too). `fondoBoton` also gives it the button-face background.
struct ControlBloqueado {
  std::string_view nombre;
  int indice = -1;
  bool fondoBoton = false;

  bool operator==(const ControlBloqueado&) const = default;
};

// The boxes of vCasillas that a sent copy leaves open, in the order they are tested.
std::span<const int> CasillasAbiertasEnviada();

// The controls of each group, in the order they are disabled: the group's own, then the annex
// registers' questions and buttons that their table locks with it (registros_anexo.h).
std::span<const ControlBloqueado> BloqueoPrimerGrupo();
std::span<const ControlBloqueado> BloqueoSegundoGrupo();
// Also disabled by the second group in recover mode.
std::span<const ControlBloqueado> BloqueoRecuperacion();

// The first group: every box of vCasillas but the open ones locked with the button-face
// background, the controls of the group disabled, box 278 cyan when it holds a value.
// Nothing when the form does not show a sent copy.
void BloqueaEnviadaPrimero(Modelo& m);
// The second group: box 113 and the e-mail box disabled on the button face, the annex
// answers and buttons disabled; in recover mode saving and the order number too.
void BloqueaEnviadaSegundo(Modelo& m, bool gbRecupera);

}  // namespace declaracion
