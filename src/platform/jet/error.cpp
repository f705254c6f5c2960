/*
 * Builds the Spanish text that goes with an engine error number. Error::Of calls Description to
 * fill an Error, which keeps number and text together. The texts are templates in static maps,
 * where '|' marks the place of the object; Description picks one, copies it and fills that place.
 * Numbers without a template of their own borrow the one of kReservedError.
 */
#include "error.h"

#include <map>

namespace jet {

std::string Description(int number, std::string_view object) {
  // Filled once, on the first call. The views point at string literals, so they stay valid for the
  // whole run. kReservedError must keep its entry: the fallback below reads it with at(), which
  // throws when the key is missing.
  static const std::map<int, std::string_view> kTexts = {
      {kReservedError, "Error reservado (|); no hay ningún mensaje para este error."},
      {kTableExists, "La tabla '|' ya existe."},
      {kUpdateWithoutAddNewOrEdit, "Update o CancelUpdate sin AddNew o Edit."},
      {kNoCurrentRecord, "No hay un registro activo."},
      {kDuplicateKey,
       "Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores "
       "duplicados en el índice, clave principal o relación."},
      {kFileNotFound, "No se pudo encontrar el archivo '|'."},
      {kDiskFull, "No hay espacio suficiente en el disco para grabar en el archivo '|'."},
      {kNoPermission, "No tiene permiso para leer o escribir el archivo '|'."},
      {kReadOnly, "No se puede actualizar. La base de datos o el objeto es de sólo lectura."},
      {kWorkgroupMissing,
       "No se puede iniciar la aplicación. Falta el archivo de información del grupo de trabajo o "
       "está abierto en modo exclusivo por otro usuario."},
      {kBadAccount, "No es un nombre de cuenta o una contraseña válidos."},
      {kDiskError, "Error del disco al leer o grabar el archivo '|'."},
      {kDamagedDatabase, "El archivo de base de datos '|' está dañado."},
      {kLockedExclusively,
       "El motor de base de datos no puede abrir el archivo '|'. Está abierto en modo exclusivo por "
       "otro usuario o necesita permiso para ver sus datos."},
      {kTooFewParameters, "Pocos parámetros. Se esperaba |."},
      {kSyntaxError, "Error de sintaxis en la expresión de consulta '|'."},
      {kTableNotFound, "El motor de base de datos no puede encontrar la tabla o consulta de entrada '|'."},
      {kFieldTooSmall,
       "El campo es demasiado pequeño para aceptar la cantidad de datos que intenta agregar. "
       "Intente insertar o pegar menos datos."},
      {kInvalidOperation, "Operación no válida."},
      {kRecordLocked, "No se pudo actualizar; bloqueado actualmente por otro usuario o proceso."},
      {kItemNotFound, "Elemento no encontrado en esta colección."},
      {kCannotDeleteIndex,
       "No se puede eliminar este índice o tabla. Es el índice activo o se usa en una relación."},
      {kPrimaryKeyExists, "La clave principal ya existe."},
      {kRequiredNull,
       "El campo '|' no puede contener un valor Null porque la propiedad Requerido para este campo "
       "está establecida en True."},
      {kZeroLengthString, "El campo '|' no puede ser una cadena de longitud cero."},
      {kUnrecognizedFormat, "Formato de base de datos '|' no reconocido."},
      {kNumericOverflow, "Desbordamiento de campo numérico."},
      {kNoSuchIndex, "No existe el índice '|'."},
      {kIndexExists, "Ya existe un índice llamado '|'."},
      {kTableDoesNotExist, "La tabla '|' no existe."},
      {kNoSuchRelationship, "No existe la relación '|'."},
      {kRelationshipExists, "Ya existe una relación llamada '|'."},
      {kTypeConversion, "Error de conversión de tipo de datos."},
  };
  // Numbers whose text names the object only when there is one to name.
  static const std::map<int, std::string_view> kTextsNaming = {
      {kReadOnly, "No se puede actualizar. La base de datos '|' es de sólo lectura."},
  };
  // kReadOnly with the object "Datos" gives "La base de datos 'Datos' es de sólo lectura.";
  // without an object it drops to the general text in kTexts. The find is unchecked, so a text
  // added to kTextsNaming must hold a '|', or replace throws out_of_range.
  if (const auto naming = kTextsNaming.find(number); naming != kTextsNaming.end() && !object.empty()) {
    std::string text(naming->second);
    text.replace(text.find('|'), 1, std::string(object));
    return text;
  }
  const auto it = kTexts.find(number);
  std::string text(it == kTexts.end() ? kTexts.at(kReservedError) : it->second);
  const auto bar = text.find('|');
  if (bar != std::string::npos) {
    // An unknown number with no object fills the place itself: 9999 gives "Error reservado (9999);
    // ...". A known number takes the object, so 3010 with "Clientes" reads "La tabla 'Clientes' ya
    // existe."
    text.replace(bar, 1, it == kTexts.end() && object.empty() ? std::to_string(number) : std::string(object));
  }
  return text;
}

}  // namespace jet
