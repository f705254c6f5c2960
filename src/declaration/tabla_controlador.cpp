// The controller's whole table: every group's list joined. It sits with the form, above the rooms
// of the groups it joins.
#include <vector>

#include "controlador.h"

namespace declaracion {

std::span<const EnlaceEvento> TablaControlador() {
  static const std::vector<EnlaceEvento> tabla = [] {
    std::vector<EnlaceEvento> t;
    for (std::span<const EnlaceEvento> grupo : {
             EventosIdentificacion(),
             EventosPreguntasIdentificacion(),
             EventosPreguntasRegimen(),
             EventosAnexos(),
             EventosPestanas(),
             EventosMineria(),
             EventosBalance(),
         }) {
      t.insert(t.end(), grupo.begin(), grupo.end());
    }
    return t;
  }();
  return tabla;
}

}  // namespace declaracion
