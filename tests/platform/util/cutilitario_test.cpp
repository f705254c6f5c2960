/*
 * Checks the helpers of one shared utility object: check digits, padding and cutting, date ranges,
 * character classes, key filters, a file test and an error message. Most tests are tables of
 * inputs with expected results and can run in any order. Texts are UTF-8, while check sums and key
 * filters work on Windows-1252 codes, so Ñ takes two bytes in a string but counts as one character
 * with code 209. The message test uses a scripted host in place of a real dialog.
 */
#include "cutilitario.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modal_host.h"
#include "scripted_modal_host.h"

namespace {

// Const, so the tests can call only const methods and cannot leave state behind for one another.
const cUtilitario goUtil;

// The first ten digits have the weights 5 4 3 2 7 6 5 4 3 2, and the eleventh must equal 11 minus
// the sum modulo 11, where 10 counts as 0 and 11 as 1. Each valid number stands beside one that
// differs only in its last digit. Blanks are not trimmed: one at either end makes the number
// invalid.
TEST(UtilRuc, ModulusElevenCheckDigit) {
  struct Case {
    std::string ruc;
    bool valid;
  };
  const std::vector<Case> cases = {
      // 2*5 + 0*4 + 1*3 + 0*2 + 0*7 + 0*6 + 6*5 + 6*4 + 6*3 + 0*2 = 85; 85 mod 11 = 8; 11 - 8 = 3
      {"20100066603", true},
      {"20100066604", false},
      // 1*5 = 5; 11 - 5 = 6
      {"10000000006", true},
      {"10000000005", false},
      // 2*5 + 1*2 = 12; 12 mod 11 = 1; 11 - 1 = 10 -> 0
      {"20000000010", true},
      {"20000000011", false},
      // 2*5 + 6*2 = 22; 22 mod 11 = 0; 11 - 0 = 11 -> 1
      {"20060000001", true},
      {"20060000000", false},
      // Length, blanks and other characters.
      {"2010006660", false},
      {"201000666033", false},
      {" 20100066603", false},
      {"20100066603 ", false},
      {"2010006660 3", false},
      {"20100O66603", false},
      {"20100-66603", false},
      {"", false},
  };
  // The quotes in the failure message make blanks at the ends visible.
  for (const Case& c : cases) EXPECT_EQ(goUtil.ValidaRuc(c.ruc), c.valid) << '"' << c.ruc << '"';
}

// Weights run 2 to 7 from the last character backwards and then start again at 2. The sum takes
// character codes, not digit values: "2" counts as 50. The result is the text with its check digit
// appended, and even empty text gets one.
TEST(UtilCheckDigit, AppendsTheCheckOfTheCharacterCodes) {
  struct Case {
    std::string text, expected;
  };
  const std::vector<Case> cases = {
      {"A", "A2"},                // 65*2 = 130; 130 mod 11 = 9; 11 - 9 = 2
      {"12", "126"},              // 50*2 + 49*3 = 247; 247 mod 11 = 5; 11 - 5 = 6
      {"2", "20"},                // 50*2 = 100; 100 mod 11 = 1; 10 -> 0
      {"B", "B1"},                // 66*2 = 132; 132 mod 11 = 0; 11 -> 1
      {"Ñ", "Ñ1"},                // Windows-1252 code 209: 209*2 = 418 = 11*38; 11 -> 1
      {"ñ", "ñ2"},                // 241*2 = 482; 482 mod 11 = 9; 11 - 9 = 2
      {"AAAAAAA", "AAAAAAA7"},    // weights 2+3+4+5+6+7+2 = 29; 65*29 = 1885; mod 11 = 4; 11 - 4 = 7
      {"", "1"},                  // sum 0; 11 -> 1
  };
  for (const Case& c : cases) EXPECT_EQ(goUtil.DigitoChequeo(c.text), c.expected) << c.text;
}

// The last digit of the first part is the check digit, and the digits before it follow the control
// number. So "123" and "43" check 1234 against 3. With "124" the digits are 1244: 4*2 + 4*3 + 2*4
// + 1*5 = 33, which leaves 0 and asks for 1, so 3 is refused.
TEST(UtilOrderNumber, CheckDigitOverControlNumberAndFirstPart) {
  struct Case {
    std::string control, part1, part2;
    // The second part has no share in the sum; it may be empty but otherwise must be digits.
    // Blanks around the control number are ignored, while a blank in either part is refused. A
    // first part of thirteen digits is refused although its 9 matches the sum.
    bool valid;
  };
  const std::vector<Case> cases = {
      // "1234": 4*2 + 3*3 + 2*4 + 1*5 = 30; 30 mod 11 = 8; 11 - 8 = 3
      {"123", "43", "", true},
      {"  123 ", "43", "0007", true},
      {"123", "44", "", false},
      {"124", "43", "", false},
      // "54": 4*2 + 5*3 = 23; 23 mod 11 = 1; 10 -> 0.  "59": 9*2 + 15 = 33; 11 -> 1
      {"5", "40", "", true},
      {"5", "91", "", true},
      {"5", "9", "", false},
      // "1" and eleven zeros: the 1 has weight 7; 11 - 7 = 4. With twelve zeros it has weight 2: 9.
      {"1", "000000000004", "", true},
      {"1", "0000000000009", "", false},
      {"123", "43", "1A", false},
      {"123", "43", " ", false},
      {"123", " 43", "", false},
      {"123", "4-3", "", false},
      {"", "43", "", false},
      {"   ", "43", "", false},
      {"12a", "43", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(goUtil.ValidaNumeroOrden(c.control, c.part1, c.part2), c.valid)
        << '"' << c.control << "\" \"" << c.part1 << "\" \"" << c.part2 << '"';
}

// Widths count characters, not bytes: "ÑAÑA" has four characters in six bytes and still gets two
// blanks at width 6. Text that is too long loses its end in both methods, so aligning "ABCDEF" to
// the right in 3 gives "ABC" and not "DEF". A width of zero or less gives empty text.
TEST(UtilAlign, CutsAndFillsInCharacters) {
  struct Case {
    std::string text;
    int width;
    std::string left, right;
  };
  const std::vector<Case> cases = {
      {"ABC", 5, "ABC  ", "  ABC"},
      {"ABC", 3, "ABC", "ABC"},
      {"ABCDEF", 3, "ABC", "ABC"},
      {"ÑAÑA", 6, "ÑAÑA  ", "  ÑAÑA"},
      {"ÑAÑA", 2, "ÑA", "ÑA"},
      {"", 2, "  ", "  "},
      {"AB", 0, "", ""},
      {"AB", -1, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(goUtil.JustificaIzq(c.text, c.width), c.left) << c.text << " " << c.width;
    EXPECT_EQ(goUtil.JustificaDer(c.text, c.width), c.right) << c.text << " " << c.width;
  }

  struct FillCase {
    std::string text;
    int width;
    std::string fill, expected;
  };
  // Only the first character of the fill is used, so "xy" fills with x, and an empty fill means
  // blanks. The ñ case needs the whole two-byte character repeated, not its first byte.
  const std::vector<FillCase> fills = {
      {"12", 5, "0", "12000"}, {"ABCD", 2, "*", "AB"}, {"ñ", 3, "ñ", "ñññ"},
      {"A", 3, "", "A  "},     {"A", 3, "xy", "Axx"},
  };
  for (const FillCase& c : fills) EXPECT_EQ(goUtil.RellenaTexto(c.text, c.width, c.fill), c.expected) << c.text;
}

// Dates are day first, and all three must exist in the calendar, otherwise the answer is false. As
// text, 10/02/2023 would come after 09/03/2023 and pass; as a date it lies before the lower bound.
// Bounds given in reverse order contain nothing.
TEST(UtilDates, RangeIncludesBothBoundsAndNeedsValidDates) {
  struct Case {
    std::string date, lower, upper;
    bool inside;
  };
  const std::vector<Case> cases = {
      {"15/06/2023", "01/01/2023", "31/12/2023", true},
      {"01/01/2023", "01/01/2023", "31/12/2023", true},
      {"31/12/2023", "01/01/2023", "31/12/2023", true},
      {"31/12/2022", "01/01/2023", "31/12/2023", false},
      {"01/01/2024", "01/01/2023", "31/12/2023", false},
      // Compared as dates, not as texts.
      {"02/01/2023", "31/12/2022", "01/01/2024", true},
      {"10/02/2023", "09/03/2023", "31/12/2023", false},
      {"29/02/2024", "01/01/2024", "31/12/2024", true},
      {"29/02/2023", "01/01/2023", "31/12/2023", false},
      {"31/04/2023", "01/01/2023", "31/12/2023", false},
      {"15/06/2023", "00/01/2023", "31/12/2023", false},
      {"15/06/2023", "01/01/2023", "32/12/2023", false},
      {"15/06/2023", "31/12/2023", "01/01/2023", false},
      {"", "01/01/2023", "31/12/2023", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(goUtil.ValidaFechaRango(c.date, c.lower, c.upper), c.inside)
        << c.date << " in " << c.lower << " .. " << c.upper;
}

TEST(UtilTextChecks, NumericAlphanumericAndNames) {
  struct Case {
    std::string text;
    // Alphanumeric takes plain letters, ñ and digits but no accents, so "ñandu" passes and "Ñandú"
    // does not. A name may have blanks, accents and some punctuation but needs a letter: "0" and
    // "..." fail. Not every accented letter is taken: Ü passes and ë does not.
    bool numeric, alphanumeric, name;
  };
  const std::vector<Case> cases = {
      {"0", true, true, false},
      {"0123456789", true, true, false},
      {"", false, false, false},
      {"   ", false, false, false},
      {" 1", false, false, false},
      {"1.5", false, false, false},
      {"-1", false, false, false},
      {"١", false, false, false},  // a digit of another script
      {"ABC123", false, true, true},
      {"ñandu", false, true, true},
      {"AB C", false, false, true},
      {"A-1", false, false, true},
      {"Ñandú", false, false, true},
      {"  JUAN PÉREZ  ", false, false, true},
      {"Compañía Ñandú S.A.C.", false, false, true},
      {"A & B (Perú) \"X\"/Y-Z, S.A.", false, false, true},
      {"O'Brien", false, false, true},
      {"ÜBER", false, false, true},
      {"...", false, false, false},
      {"Juan@x", false, false, false},
      {"Juan_x", false, false, false},
      {"Juan\tPérez", false, false, false},
      {"Zoë", false, false, false},
      {"Año 2000!", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(goUtil.EsNumerico(c.text, 0, 0, 0), c.numeric) << '"' << c.text << '"';
    EXPECT_EQ(goUtil.EsAlfanumerico(c.text, 0, 0), c.alphanumeric) << '"' << c.text << '"';
    // The flag makes no difference to ValidaNombre, unlike in TeclaLetra, so both values are
    // checked against the same column.
    EXPECT_EQ(goUtil.ValidaNombre(c.text, true), c.name) << '"' << c.text << '"';
    EXPECT_EQ(goUtil.ValidaNombre(c.text, false), c.name) << '"' << c.text << '"';
  }
}

// A filter returns the key's code when it is accepted and 0 when it is refused, which is how a key
// is dropped. Backspace (8) must pass or the user could not correct the text; Return (13) is
// refused.
TEST(UtilKeys, NumericAndCodeFilters) {
  struct Case {
    int key;
    int numeric, numeric_with_decimals, code;
  };
  // The characters just outside the ranges are here to catch bounds that are off by one: / and :
  // around the digits, @ and [ around the capitals, ` and { around the small letters. 256 + '5'
  // has the low byte of a digit and must be refused, so the code may not be cut to a byte.
  const std::vector<Case> cases = {
      {'0', '0', '0', '0'}, {'9', '9', '9', '9'}, {8, 8, 8, 8},       {13, 0, 0, 0},
      {'.', 0, '.', 0},     {',', 0, 0, 0},       {'-', 0, 0, 0},     {' ', 0, 0, 0},
      {'/', 0, 0, 0},       {':', 0, 0, 0},       {'A', 0, 0, 'A'},   {'Z', 0, 0, 'Z'},
      {'a', 0, 0, 'a'},     {'z', 0, 0, 'z'},     {209, 0, 0, 209},   {241, 0, 0, 241},
      {'@', 0, 0, 0},       {'[', 0, 0, 0},       {'`', 0, 0, 0},     {'{', 0, 0, 0},
      {193, 0, 0, 0},       {0, 0, 0, 0},         {256 + '5', 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(goUtil.FiltraNumerico(c.key, false, false, false), c.numeric) << c.key;
    // The second and third flags must change nothing; only the first lets the decimal point
    // through.
    EXPECT_EQ(goUtil.FiltraNumerico(c.key, false, true, true), c.numeric) << c.key;
    EXPECT_EQ(goUtil.FiltraNumerico(c.key, true, false, false), c.numeric_with_decimals) << c.key;
    EXPECT_EQ(goUtil.TeclaAlfanumerica(c.key, false, false), c.code) << c.key;
    EXPECT_EQ(goUtil.TeclaAlfanumerica(c.key, true, true), c.code) << c.key;
  }
}

// Both flags take the characters of company names (digits and . , & - /); only the flag False
// takes ( ) " @ _ as well.
TEST(UtilKeys, NameKeys) {
  struct Case {
    int key;
    bool person, business;
  };
  // Letters with an acute accent or diaeresis pass, such as á (225) and ü (252), while À (192) and
  // è (232) are refused. Backspace passes under both flags and Return under neither.
  const std::vector<Case> cases = {
      {'A', true, true},    {'z', true, true},    {209, true, true},   {241, true, true},
      {225, true, true},    {218, true, true},    {220, true, true},   {252, true, true},
      {' ', true, true},    {'\'', true, true},   {8, true, true},     {'0', true, true},
      {'9', true, true},    {'.', true, true},    {',', true, true},   {'&', true, true},
      {'-', true, true},    {'/', true, true},    {'(', false, true},  {')', false, true},
      {'"', false, true},   {'@', false, true},   {'_', false, true},  {13, false, false},
      {'!', false, false},  {'#', false, false},  {'*', false, false}, {';', false, false},
      {'[', false, false},  {'`', false, false},  {'{', false, false}, {192, false, false},
      {232, false, false},  {0, false, false},    {256 + 'A', false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(goUtil.TeclaLetra(c.key, true), c.person) << c.key;
    EXPECT_EQ(goUtil.TeclaLetra(c.key, false), c.business) << c.key;
  }
}

TEST(UtilKeys, LettersBecomePlainCapitalsAndEnieStays) {
  struct Case {
    int key, expected;
  };
  // Taking 32 from a small letter's code is not enough in the upper half: ÿ (255) would become ß
  // (223) and ÷ (247) would become × (215). The capital of œ lies only 16 below it, 156 to 140.
  // Codes that are no character, such as -1 and 300, come back unchanged.
  const std::vector<Case> cases = {
      {'a', 'A'}, {'z', 'Z'}, {241, 209}, {209, 209},                                  // ñ Ñ
      {225, 'A'}, {193, 'A'}, {233, 'E'}, {201, 'E'}, {237, 'I'}, {205, 'I'},          // á Á é É í Í
      {243, 'O'}, {211, 'O'}, {250, 'U'}, {218, 'U'}, {252, 'U'}, {220, 'U'},          // ó Ó ú Ú ü Ü
      {224, 'A'}, {226, 'A'}, {228, 'A'}, {232, 'E'}, {234, 'E'}, {239, 'I'}, {246, 'O'},  // à â ä è ê ï ö
      {231, 'C'}, {199, 'C'}, {253, 'Y'}, {255, 'Y'}, {159, 'Y'}, {154, 'S'}, {142, 'Z'},  // ç Ç ý ÿ Ÿ š Ž
      {230, 198}, {156, 140},                                                          // æ œ: their capitals
      {'A', 'A'}, {'0', '0'}, {'@', '@'}, {8, 8},     {13, 13},
      {247, 247}, {215, 215}, {223, 223}, {181, 181},  // ÷ × ß µ are no letters with a capital
      {0, 0},     {-1, -1},   {300, 300},
  };
  for (const Case& c : cases) EXPECT_EQ(goUtil.FiltraTecla(c.key), c.expected) << c.key;
}

TEST(UtilFiles, VerificaArchivoFindsFilesOnly) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("util_test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // looked for.
  std::ofstream(dir / "DC917.MDB") << "x";

  EXPECT_TRUE(goUtil.VerificaArchivo((dir / "DC917.MDB").string()));
  EXPECT_FALSE(goUtil.VerificaArchivo((dir / "OTRO.MDB").string()));
  // A directory exists but is not a file, so the answer must be false.
  EXPECT_FALSE(goUtil.VerificaArchivo(dir.string()));
  EXPECT_FALSE(goUtil.VerificaArchivo(""));
  // The checks above do not stop the test when they fail, so the directory is still removed.
  std::filesystem::remove_all(dir);
}

TEST(UtilMessage, ShowsACriticalMessageWithItsTitle) {
  // The host is not passed to goUtil, so it has to exist before the message is raised.
  testutils::ScriptedModalHost host;
  // The critical style is expected although the call passes only zeros after the title: the method
  // chooses it.
  host.ExpectExact("El número de RUC no es válido.", "Datos de la Empresa", ui::vbCritical);
  goUtil.MuestraMensaje("El número de RUC no es válido.", "Datos de la Empresa", 0, 0, 0);
  // Exactly one box, so a message shown twice is caught.
  EXPECT_EQ(host.shown().size(), 1u);
}

}  // namespace
