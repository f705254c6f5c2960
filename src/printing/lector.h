// The reader of report page files: a file, or its bytes, become a Documento.
//
// A line is recognised by its command word: the characters up to the first "|" (a command), up
// to and including the first "!>" (an opening tag) or up to "aHoja" (the break), whichever comes
// first, trimmed of blanks and compared exactly. The file comes from outside: a line with an
// unknown word, too few fields, a field without its closing "|", a number that is not a 16-bit
// whole number once rounded (half to even), a negative page, or a tag without its closing tag is
// skipped; nothing in a line makes the reader allocate more than the line itself.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "documento.h"

namespace printing {

// The longest text a line of a report file gives: no real page holds more characters; the
// rest of a longer one is not read.
inline constexpr std::size_t kLargoTexto = 2000;

// What a recognised line is.
enum class Linea : std::uint8_t {
  Ninguna,      // skipped
  Texto,        // "pPos"
  Vertical,     // "pPosVerti"
  Cuadro,       // "pCuadro"
  Salto,        // "pNuevaHoja"
  Fuente,       // "<!font!>"
  Hojas,        // "<!nHojas!>"
  Color,        // "<!Color!>"
  Orientacion,  // "<!Orientacion!>"
};

// The kind of a line by its command word alone (the fields are not looked at).
Linea Reconoce(std::string_view linea);

// Adds the line (UTF-8) to the document; false when it was skipped or carries nothing to draw or
// set (the font and page-count tags).
bool LeeLinea(std::string_view linea, Documento& documento);

// The document of a file's bytes (Windows-1252; CR LF, LF or CR end a line).
Documento LeeBytes(std::string_view bytes);
// The document of a file; nullopt when it does not exist or cannot be read.
std::optional<Documento> LeeArchivo(const std::filesystem::path& ruta);

}  // namespace printing
