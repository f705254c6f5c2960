/*
 * Turns box texts into column values and stores them by trying an update first, inserting only
 * when no row matched.
 */
#include "fila_de_trabajo.h"

#include <string>

#include "vb.h"

namespace anexos {

jet::Value ColumnaDeTexto(std::string_view texto, std::string_view picture) {
  const std::string valor = picture.empty() ? std::string(texto) : vb::Format(texto, picture);
  return valor.empty() ? jet::Value() : jet::Value(valor);
}

void ActualizaOAnade(esquema::Filas& filas, const esquema::Igualdades& donde, const esquema::Igualdades& valores,
                     const esquema::Igualdades& alAnadir) {
  // The count of updated rows decides; `alAnadir` reaches only a row being added, so an update
  // leaves those columns alone.
  if (filas.Actualiza(donde, valores) != 0) return;
  esquema::Igualdades fila = donde;
  fila.insert(fila.end(), alAnadir.begin(), alAnadir.end());
  fila.insert(fila.end(), valores.begin(), valores.end());
  filas.Inserta(fila);
}

}  // namespace anexos
