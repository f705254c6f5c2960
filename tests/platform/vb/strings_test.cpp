/*
 * Pins the string functions of vb on UTF-8 text. Lengths and positions count characters, a byte
 * that is not valid UTF-8 counting as one; trimming takes blanks only, and a count past the end
 * yields what there is.
 */
#include <gtest/gtest.h>

#include "vb.h"

namespace {

TEST(VbStrings, TrimRemovesBlanksOnly) {
  EXPECT_EQ(vb::Trim("  a b  "), "a b");
  EXPECT_EQ(vb::LTrim("  a  "), "a  ");
  EXPECT_EQ(vb::RTrim("  a  "), "  a");
  EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(vb::Trim(" \n "), "\n");
  EXPECT_EQ(vb::Trim("    "), "");
  EXPECT_EQ(vb::LTrim("   "), "");
  EXPECT_EQ(vb::RTrim("   "), "");
}

TEST(VbStrings, LengthCountsCharactersNotBytes) {
  EXPECT_EQ(vb::Len(""), 0u);
  EXPECT_EQ(vb::Len("abc"), 3u);
  EXPECT_EQ(vb::Len("AÑO–€"), 5u);
  EXPECT_EQ(vb::Len("a\xF0\x9F\x98\x80z"), 3u);  // a 4-byte character
  EXPECT_EQ(vb::Len("a\xFFz"), 3u);              // a stray byte is one character
  EXPECT_EQ(vb::Len("\xC3"), 1u);                // a sequence cut short
}

TEST(VbStrings, MidLeftRightCutOnCharacters) {
  // Eight characters in fourteen bytes, so a cut made on bytes would show. Positions start at 1,
  // which makes 9 the first one past the end.
  const std::string s = "Ñandú–€x";
  EXPECT_EQ(vb::Mid(s, 1), s);
  EXPECT_EQ(vb::Mid(s, 5), "ú–€x");
  EXPECT_EQ(vb::Mid(s, 5, 2), "ú–");
  EXPECT_EQ(vb::Mid(s, 2, 100), "andú–€x");
  EXPECT_EQ(vb::Mid(s, 9), "");
  EXPECT_EQ(vb::Mid(s, 50, 3), "");
  EXPECT_EQ(vb::Mid(s, 3, 0), "");
  EXPECT_EQ(vb::Left(s, 1), "Ñ");
  EXPECT_EQ(vb::Left(s, 6), "Ñandú–");
  EXPECT_EQ(vb::Left(s, 99), s);
  EXPECT_EQ(vb::Left(s, 0), "");
  EXPECT_EQ(vb::Right(s, 3), "–€x");
  EXPECT_EQ(vb::Right(s, 8), s);
  EXPECT_EQ(vb::Right(s, 99), s);
  EXPECT_EQ(vb::Right(s, 0), "");
}

TEST(VbStrings, CaseCoversWindows1252Letters) {
  // The last group breaks the usual distance of 32 between small and capital letters: ÿ is 0xFF in
  // the page, Ÿ 0x9F.
  EXPECT_EQ(vb::UCase("año ñandú çà øþ šœžÿ"), "AÑO ÑANDÚ ÇÀ ØÞ ŠŒŽŸ");
  EXPECT_EQ(vb::LCase("AÑO ÑANDÚ ÇÀ ØÞ ŠŒŽŸ"), "año ñandú çà øþ šœžÿ");
  // Signs that sit among the letters stay, and so does what has no case pair in the page.
  EXPECT_EQ(vb::UCase("×÷ßµ1-€"), "×÷ßµ1-€");
  EXPECT_EQ(vb::LCase("×÷ßµ1-€"), "×÷ßµ1-€");
  // The stray byte passes through unchanged while its neighbours are converted.
  EXPECT_EQ(vb::UCase("a\xFFz"), "A\xFFZ");
}

TEST(VbStrings, SpaceRepeatsBlanks) {
  EXPECT_EQ(vb::Space(0), "");
  EXPECT_EQ(vb::Space(3), "   ");
}

}  // namespace
