/*
 * Pins the Windows-1252 conversions of vb: single codes through Chr and Asc, whole texts through
 * ToCp1252 and FromCp1252. Text on the program's side is UTF-8, so a code from 0x80 up yields
 * several bytes that Len still counts as one character. A character with no place in the page
 * gives -1 from Asc and a question mark from ToCp1252.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vb.h"

namespace {

struct CodeCase {
  int code;
  std::string utf8;
};

TEST(VbCp1252, AscAndChrAgreeOnKnownCharacters) {
  // Code 0 needs the string built with a length: a plain "\0" literal would convert to an empty
  // string.
  const std::vector<CodeCase> cases = {
      {65, "A"},      {0xD1, "Ñ"},    {0xF1, "ñ"},    {0xE1, "á"},    {0xA0, "\u00A0"},
      {0x80, "€"},    {0x82, "‚"},    {0x83, "ƒ"},    {0x85, "…"},    {0x8A, "Š"},
      {0x8C, "Œ"},    {0x8E, "Ž"},    {0x91, "‘"},    {0x92, "’"},    {0x93, "“"},
      {0x94, "”"},    {0x96, "–"},    {0x97, "—"},    {0x99, "™"},    {0x9F, "Ÿ"},
      {0xFF, "ÿ"},    {0, std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::Chr(c.code), c.utf8) << c.code;
    EXPECT_EQ(vb::Asc(c.utf8), c.code) << c.utf8;
  }
}

TEST(VbCp1252, EveryAssignedCodeRoundTripsThroughChrAndAsc) {
  for (int code = 0; code < 256; ++code) {
    // Chr gives an empty string for these five codes, so they have nothing to hand back to Asc.
    const bool unassigned = code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
    const std::string c = vb::Chr(code);
    if (unassigned) {
      EXPECT_EQ(c, "") << code;
    } else {
      EXPECT_EQ(vb::Asc(c), code) << code;
      EXPECT_EQ(vb::Len(c), 1u) << code;
    }
  }
  EXPECT_EQ(vb::Chr(-1), "");
  EXPECT_EQ(vb::Chr(256), "");
}

TEST(VbCp1252, AscOfWhatThePageLacks) {
  EXPECT_EQ(vb::Asc(""), -1);
  EXPECT_EQ(vb::Asc("→"), -1);
  EXPECT_EQ(vb::Asc("\u0081"), -1);  // C1 control of an unassigned code
  EXPECT_EQ(vb::Asc("\xFF"), -1);    // not UTF-8
  EXPECT_EQ(vb::Asc("Ñandú"), 0xD1);
}

TEST(VbCp1252, ConvertsWholeTextsBothWays) {
  EXPECT_EQ(vb::ToCp1252("Año – 5 €"), "A\xF1o \x96 5 \x80");
  EXPECT_EQ(vb::FromCp1252("A\xF1o \x96 5 \x80"), "Año – 5 €");
  EXPECT_EQ(vb::ToCp1252(""), "");
  EXPECT_EQ(vb::FromCp1252(""), "");
}

TEST(VbCp1252, CharactersOutsideThePageBecomeQuestionMarks) {
  EXPECT_EQ(vb::ToCp1252("a→b"), "a?b");
  // One mark a character, not a byte: these two characters take seven bytes.
  EXPECT_EQ(vb::ToCp1252("中\xF0\x9F\x98\x80"), "??");
  EXPECT_EQ(vb::ToCp1252("a\xC3z"), "a?z");       // cut sequence
  EXPECT_EQ(vb::ToCp1252("\xC0\xAF"), "??");      // overlong form of '/'
  EXPECT_EQ(vb::ToCp1252("\xED\xA0\x80"), "???");  // surrogate
}

TEST(VbCp1252, AnyByteSequenceSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The five unassigned bytes are in here too, so FromCp1252 must give each a character that
  // ToCp1252 turns back, where Chr gives none.
  const std::string utf8 = vb::FromCp1252(all);
  EXPECT_EQ(vb::Len(utf8), 256u);
  EXPECT_EQ(vb::ToCp1252(utf8), all);
}

}  // namespace
