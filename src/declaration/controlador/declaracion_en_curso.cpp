/*
 * Holds the interface's out-of-line virtual destructor, which does nothing of its own.
 */
#include "declaracion_en_curso.h"

namespace declaracion {

DeclaracionEnCurso::~DeclaracionEnCurso() = default;

}  // namespace declaracion
