// The utility component the program calls through its one object goUtil: checks of taxpayer
// and order numbers, dates, names and codes, text alignment, the key filters of the entry
// boxes and the error message box. Texts are UTF-8; key codes and the character codes the
// check digits are computed from are Windows-1252 codes ("Ñ" is 209, "ñ" 241, Backspace 8,
// Enter 13). The flags the original callers pass and that change nothing are kept, unnamed,
// so that every call keeps its arguments.
#pragma once

#include <string>
#include <string_view>

class cUtilitario {
 public:
  // True when `path` names an existing file (a folder is not a file).
  bool VerificaArchivo(std::string_view path) const;

  // True for a taxpayer number (RUC) of exactly 11 digits whose last digit is the modulus-11
  // check of the first ten with weights 5,4,3,2,7,6,5,4,3,2. Blanks make it invalid.
  bool ValidaRuc(std::string_view ruc) const;

  // `text` followed by its check character: the modulus-11 check, weights 2..7 from the
  // right, over the Windows-1252 codes of its characters.
  std::string DigitoChequeo(std::string_view text) const;

  // `text` in `width` characters: left-aligned and blank-filled, right-aligned behind blanks,
  // or left-aligned and filled with the first character of `fill` (a blank when it is empty).
  // A longer text keeps its first `width` characters.
  std::string JustificaIzq(std::string_view text, int width) const;
  std::string JustificaDer(std::string_view text, int width) const;
  std::string RellenaTexto(std::string_view text, int width, std::string_view fill) const;

  // True when the three "dd/mm/yyyy" dates are valid and lower <= date <= upper.
  bool ValidaFechaRango(std::string_view date, std::string_view lower, std::string_view upper) const;

  // True for one or more digits and nothing else.
  bool EsNumerico(std::string_view text, int, int, int) const;
  // True for one or more letters (A-Z, a-z, Ñ, ñ) and digits and nothing else.
  bool EsAlfanumerico(std::string_view text, int, int) const;
  // True for a business name or a person's names: at least one letter, and only letters
  // (accented vowels and Ü included), digits, blanks and . , & - ' / ( ) "
  bool ValidaNombre(std::string_view text, bool) const;

  // True when the order number (`part1`, `part2`) belongs to the control number: its first
  // part has 2 to 12 digits and ends with the modulus-11 check (weights 2..7 from the right)
  // of the trimmed control number's digits followed by the rest of that first part; the
  // second part is empty or digits.
  bool ValidaNumeroOrden(std::string_view control, std::string_view part1, std::string_view part2) const;

  // Key filters of the entry boxes: the key to keep, or 0 to drop it.
  // Numbers: digits and Backspace; "." only when `decimals` is true.
  int FiltraNumerico(int key, bool decimals, bool, bool) const;
  // Codes: letters (Ñ ñ included), digits and Backspace.
  int TeclaAlfanumerica(int key, bool, bool) const;
  // Names: with `person` true, letters, accented vowels, blank, apostrophe, Backspace, digits
  // and the . , & - / of company names; with `person` false (business names, e-mail) also
  // ( ) " @ _
  bool TeclaLetra(int key, bool person) const;
  // The key of a name box normalised: a letter with a diacritic becomes its plain capital
  // ("é" and "É" become "E", "ü" "U", "ç" "C"), "ñ" becomes "Ñ", any other lower-case letter
  // its upper-case letter; every other key is kept. The callers keep only the plain letters,
  // Ñ and their few other characters, so an accented letter typed is kept, not lost.
  int FiltraTecla(int key) const;

  // Shows `message` titled `title` with the critical icon and an OK button.
  void MuestraMensaje(std::string_view message, std::string_view title, int, int, int) const;

  // Whether the program may go on; it always may.
  bool PermiteProceso() const;
};
