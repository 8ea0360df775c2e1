/*
 * Checks a Unicode string that takes and returns UTF-8 but counts, indexes and cuts in code
 * points. Most tests run a table of cases and compare both the text and its length with a string
 * built from the expected bytes, so a stored length that no longer fits the text would show. Input
 * is checked when a string is built, and ill-formed bytes become U+FFFD there. Positions outside
 * the text are clamped or answered with a fixed value.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ZelHostStrings.h"

// Readable failures: the texts print as their UTF-8.
static void PrintTo(const ZelUnicodeString& text, std::ostream* os) { *os << '"' << text.ConvertToChar() << '"'; }

namespace {

// "é" is 2 bytes, "漢" 3 and "😀" 4: every length below is in code points.
const char* const kMixed = "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80z";  // "aé漢😀z"

// A byte count would differ for the mixed text: its 5 code points take 1 + 2 + 3 + 4 + 1 = 11
// bytes.
TEST(UnicodeStringTest, LengthCountsCodePoints) {
  struct Case {
    const char* text;
    int length;
  } const cases[] = {
      {"", 0}, {"abc", 3}, {"\xC3\xA9", 1}, {"\xE6\xBC\xA2\xE5\xAD\x97", 2}, {kMixed, 5},
  };
  for (const Case& c : cases) {
    const ZelUnicodeString text(c.text);
    EXPECT_EQ(text.GetLengthInChar(), c.length) << c.text;
    // IsNull tells an empty text, not a null pointer: the case "" has to answer true.
    EXPECT_EQ(text.IsNull() != 0, c.length == 0) << c.text;
    EXPECT_STREQ(text.ConvertToChar(), c.text);
  }
  // The cast picks the constructor from a C string. A null pointer builds an empty text, which
  // still converts to a valid "".
  EXPECT_EQ(ZelUnicodeString(static_cast<const char*>(nullptr)).GetLengthInChar(), 0);
  EXPECT_STREQ(ZelUnicodeString(static_cast<const char*>(nullptr)).ConvertToChar(), "");
}

// The index counts code points: index 3 is the emoji, although its first byte lies at offset 1 + 2
// + 3 = 6.
TEST(UnicodeStringTest, GetCharDecodesEachWidth) {
  const ZelUnicodeString text(kMixed);
  EXPECT_EQ(text.GetChar(0), U'a');
  EXPECT_EQ(text.GetChar(1), U'\u00E9');
  EXPECT_EQ(text.GetChar(2), U'\u6F22');
  EXPECT_EQ(text.GetChar(3), U'\U0001F600');
  EXPECT_EQ(text.GetChar(4), U'z');
  // One past the last character and a negative index both give 0 instead of reading outside the
  // text.
  EXPECT_EQ(text.GetChar(5), 0U);
  EXPECT_EQ(text.GetChar(-1), 0U);
}

TEST(UnicodeStringTest, InvalidBytesBecomeReplacementCharacters) {
  // Each maximal ill-formed subpart gives one U+FFFD.
  struct Case {
    const char* input;
    const char* expected;
  } const cases[] = {
      {"a\x80z", "a\xEF\xBF\xBDz"},  // stray continuation byte
      {"a\xC3", "a\xEF\xBF\xBD"},    // truncated at the end
      {"\xE6\xBC"
       "z",
       "\xEF\xBF\xBDz"},                                                         // truncated 3-byte, one U+FFFD
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong '/'
      {"\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong 3-byte
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // surrogate U+D800
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
      {"\xFF\xC3\xA9", "\xEF\xBF\xBD\xC3\xA9"},                                  // invalid lead, then "é"
      {"\xF0\x9F\x98"
       "\xC3\xA9",
       "\xEF\xBF\xBD\xC3\xA9"},                  // truncated emoji, then "é"
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},          // U+FFFD itself is valid
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF is valid
  };
  for (const Case& c : cases) {
    ZelUnicodeString text;
    text.BuildFromChar(c.input);
    EXPECT_STREQ(text.ConvertToChar(), c.expected) << testing::PrintToString(std::string(c.input));
    // The length is that of the repaired text. For the bytes E6 BC followed by z it is 2: one
    // replacement character and the z.
    EXPECT_EQ(text.GetLengthInChar(), ZelUnicodeString(c.expected).GetLengthInChar());
  }
  // Building from a byte string goes through the same check as building from a C string.
  EXPECT_EQ(ZelUnicodeString(ZelString("a\x80")), ZelUnicodeString("a\xEF\xBF\xBD"));
}

TEST(UnicodeStringTest, BuildFromCharAcceptsItsOwnText) {
  ZelUnicodeString text(kMixed);
  // The source lies in the storage that is being replaced, so it must not be lost before it has
  // been copied. Adding 1 skips the one-byte 'a' and lands on the first byte of "é".
  text.BuildFromChar(text.ConvertToChar() + 1);  // "é漢😀z", from inside the text itself
  EXPECT_EQ(text, ZelUnicodeString(kMixed + 1));
  EXPECT_EQ(text.GetLengthInChar(), 4);
}

TEST(UnicodeStringTest, SubStringIsClampedToTheText) {
  // The result is the part of the range from start to start + length that lies within the text.
  // Start -2 with length 3 covers the indexes -2, -1 and 0, so only "a" is left. A length of 0 or
  // less gives an empty text.
  struct Case {
    int start;
    int length;
    const char* expected;
  } const cases[] = {
      {0, 5, kMixed},
      {1, 2, "\xC3\xA9\xE6\xBC\xA2"},  // "é漢"
      {3, 1, "\xF0\x9F\x98\x80"},      // "😀"
      {3, 100, "\xF0\x9F\x98\x80z"},   // past the end
      {-2, 3, "a"},                    // starts before the text
      {5, 1, ""},
      {9, 1, ""},
      {2, 0, ""},
      {2, -1, ""},
      {0, 2147483647, kMixed},  // no overflow on start + length
  };
  const ZelUnicodeString text(kMixed);
  for (const Case& c : cases) {
    const ZelUnicodeString part = text.SubString(c.start, c.length);
    EXPECT_STREQ(part.ConvertToChar(), c.expected) << c.start << "," << c.length;
    EXPECT_EQ(part.GetLengthInChar(), ZelUnicodeString(c.expected).GetLengthInChar());
  }
}

// The same clamping as for SubString, but the covered part is taken out: start 3 with count 100
// removes the indexes 3 and 4. A range without any character in it leaves the text as it was.
TEST(UnicodeStringTest, RemoveIsClampedToTheText) {
  struct Case {
    int start;
    int count;
    const char* expected;
  } const cases[] = {
      {0, 1, "\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80z"},   // "é漢😀z"
      {1, 2, "a\xF0\x9F\x98\x80z"},                      // "a😀z"
      {3, 100, "a\xC3\xA9\xE6\xBC\xA2"},                 // "aé漢"
      {-1, 2, "\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80z"},  // only "a" lies in the range
      {0, 5, ""},
      {5, 3, kMixed},
      {2, 0, kMixed},
      {2, -3, kMixed},
  };
  for (const Case& c : cases) {
    // Built anew for each case, because Remove changes the text in place.
    ZelUnicodeString text(kMixed);
    text.Remove(c.start, c.count);
    EXPECT_STREQ(text.ConvertToChar(), c.expected) << c.start << "," << c.count;
    EXPECT_EQ(text.GetLengthInChar(), ZelUnicodeString(c.expected).GetLengthInChar());
  }
}

TEST(UnicodeStringTest, SplitAtMaxLengthKeepsEveryCharacter) {
  // The text flag's split: the first n characters, then the rest.
  const ZelUnicodeString text("\xE6\xBC\xA2\xE5\xAD\x97 caf\xC3\xA9 \xF0\x9F\x98\x80!");  // "漢字 café 😀!"
  // The first six code points are the two ideographs, the space and "caf", so the cut falls just
  // before "é". Counted in bytes, 6 would already be used up by the two ideographs at 3 bytes
  // each.
  const int n = 6;
  ZelUnicodeString end(text);
  end.Remove(0, n);
  EXPECT_EQ(text.SubString(0, n), ZelUnicodeString("\xE6\xBC\xA2\xE5\xAD\x97 caf"));
  EXPECT_EQ(end, ZelUnicodeString("\xC3\xA9 \xF0\x9F\x98\x80!"));
  // Both halves use the same n, so joining them must give the text back with nothing lost or
  // doubled.
  EXPECT_EQ(text.SubString(0, n) + end, text);
}

TEST(UnicodeStringTest, SearchSubStringGivesCodePointIndex) {
  const ZelUnicodeString text("\xC3\xA9\xE6\xBC\xA2x\xF0\x9F\x98\x80x\xE6\xBC\xA2");  // "é漢x😀x漢"
  // Forward gives the first match at or after start, Backward the last match that begins at or
  // before it: "x" stands at 2 and 4, so a search from 3 gives 4 or 2. A start of -4 forward acts
  // as 0, and 100 backward as the end, but -1 backward finds nothing. An empty text matches at
  // start itself as long as start is not past the length of 6.
  struct Case {
    const char* sub;
    int start;
    int mode;
    int expected;
  } const cases[] = {
      {"\xE6\xBC\xA2", 0, ZelUnicodeString::Forward, 1},
      {"\xE6\xBC\xA2", 2, ZelUnicodeString::Forward, 5},
      {"x", 0, ZelUnicodeString::Forward, 2},
      {"x", 3, ZelUnicodeString::Forward, 4},
      {"\xF0\x9F\x98\x80", -4, ZelUnicodeString::Forward, 3},
      {"y", 0, ZelUnicodeString::Forward, -1},
      {"\xE6\xBC\xA2", 6, ZelUnicodeString::Forward, -1},
      {"", 2, ZelUnicodeString::Forward, 2},
      {"", 7, ZelUnicodeString::Forward, -1},
      {"\xC3\xA9\xE6\xBC\xA2x\xF0\x9F\x98\x80x\xE6\xBC\xA2!", 0, ZelUnicodeString::Forward, -1},
      {"x", 6, ZelUnicodeString::Backward, 4},
      {"x", 3, ZelUnicodeString::Backward, 2},
      {"\xE6\xBC\xA2", 100, ZelUnicodeString::Backward, 5},
      {"\xE6\xBC\xA2", 4, ZelUnicodeString::Backward, 1},
      {"\xC3\xA9", 0, ZelUnicodeString::Backward, 0},
      {"\xC3\xA9", -1, ZelUnicodeString::Backward, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text.SearchSubString(c.sub, c.start, c.mode), c.expected)
        << c.sub << " from " << c.start << " mode " << c.mode;
  }
}

TEST(UnicodeStringTest, SearchFindsAPrefixAtZero) {
  // The icon folder rule: 0 means "starts with", anything else does not.
  EXPECT_EQ(ZelUnicodeString("normal\\I_Icon").SearchSubString("normal", 0, 1), 0);
  EXPECT_EQ(ZelUnicodeString("\\normal\\I_Icon").SearchSubString("\\normal", 0, 1), 0);
  // A match further in, here at index 2, and no match at all both have to differ from 0. A test
  // for "not negative" would accept the first of them.
  EXPECT_NE(ZelUnicodeString("I_normal").SearchSubString("normal", 0, 1), 0);
  EXPECT_NE(ZelUnicodeString("I_Icon").SearchSubString("normal", 0, 1), 0);
}

TEST(UnicodeStringTest, AppendAndConcatenateCountCodePoints) {
  ZelUnicodeString text("a\xC3\xA9");
  text += "\xE6\xBC\xA2";
  // The argument is the string being extended, so its old content must survive the growth: 3 code
  // points become 6.
  text.Append(text);
  EXPECT_EQ(text, ZelUnicodeString("a\xC3\xA9\xE6\xBC\xA2"
                                   "a\xC3\xA9\xE6\xBC\xA2"));
  EXPECT_EQ(text.GetLengthInChar(), 6);
  // A plain literal may stand on either side of the string.
  const ZelUnicodeString sum = "x" + ZelUnicodeString("\xF0\x9F\x98\x80") + "y";
  EXPECT_STREQ(sum.ConvertToChar(), "x\xF0\x9F\x98\x80y");
  EXPECT_EQ(sum.GetLengthInChar(), 3);
}

// UTF-8 bytes compared as unsigned values sort in code point order. As signed values, the lead
// byte C3 would be negative and "z" would come out greater than "é". UTF-16 units would also
// differ: the emoji begins with D83D there, below FFFF.
TEST(UnicodeStringTest, ComparesInCodePointOrder) {
  struct Case {
    const char* left;
    const char* right;
    int sign;
  } const cases[] = {
      {"abc", "abc", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"", "a", -1},
      {"z", "\xC3\xA9", -1},                     // U+007A < U+00E9
      {"\xEF\xBF\xBF", "\xF0\x9F\x98\x80", -1},  // U+FFFF < U+1F600
      {"\xE6\xBC\xA2", "\xC3\xA9", 1},
  };
  for (const Case& c : cases) {
    const ZelUnicodeString left(c.left);
    const ZelUnicodeString right(c.right);
    const int compared = left.Compare(right);
    // Reduces the result to -1, 0 or 1, since the table fixes the sign only.
    EXPECT_EQ((compared > 0) - (compared < 0), c.sign) << c.left << " vs " << c.right;
    // Swapping the sides must give the exact negative, not just the opposite sign.
    EXPECT_EQ(-right.Compare(left), compared);
    EXPECT_EQ(left == right, c.sign == 0);
    EXPECT_EQ(left != right, c.sign != 0);
    EXPECT_EQ(left < right, c.sign < 0);
    // The operators also take a C string on either side and must agree with the comparison of two
    // built strings.
    EXPECT_EQ(left == c.right, c.sign == 0);
    EXPECT_EQ(c.right == left, c.sign == 0);
    EXPECT_EQ(left != c.right, c.sign != 0);
  }
  EXPECT_TRUE(ZelUnicodeString("a\xEF\xBF\xBD") == "a\x80");  // compared as it would be built
  // A null pointer compares as an empty text.
  EXPECT_TRUE(ZelUnicodeString() == static_cast<const char*>(nullptr));
}

TEST(UnicodeStringTest, BuildFromNumFormatsOneInteger) {
  // Just one integer is passed, so a format is used only if it has exactly one plain integer
  // conversion; otherwise the number comes out as with "%d". For "%3d%%" the 5 is padded to three
  // places and "%%" becomes one percent sign. Where a 9 follows a hex escape, the literal is
  // split, because the escape would take the 9 as a further digit.
  struct Case {
    int value;
    const char* format;
    const char* expected;
  } const cases[] = {
      {42, "%d", "42"},
      {-7, "%d", "-7"},
      {255, "%04X", "00FF"},
      {3, "Level %d", "Level 3"},
      {5, "%3d%%", "  5%"},
      {9, "\xC3\xA9%d",
       "\xC3\xA9"
       "9"},  // literal text may be Unicode
      {9, "\x80%d",
       "\xEF\xBF\xBD"
       "9"},                 // and is checked like any input
      {12, "%s", "12"},      // refused: not an integer conversion
      {12, "%d %d", "12"},   // refused: two conversions
      {12, "%*d", "12"},     // refused: the width would be read from the arguments
      {12, "%ld", "12"},     // refused: length modifiers
      {12, "%9999d", "12"},  // refused: the width is not sane
      {12, "no conversion", "12"},
      {12, nullptr, "12"},
  };
  for (const Case& c : cases) {
    const ZelUnicodeString text = ZelUnicodeString::BuildFromNum(c.value, c.format);
    EXPECT_STREQ(text.ConvertToChar(), c.expected) << (c.format != nullptr ? c.format : "(null)");
    EXPECT_EQ(text.GetLengthInChar(), ZelUnicodeString(c.expected).GetLengthInChar());
  }
  // The smallest int is written as a subtraction because 2147483648 does not fit an int. This call
  // also shows that the format may be left out.
  EXPECT_STREQ(ZelUnicodeString::BuildFromNum(-2147483647 - 1).ConvertToChar(), "-2147483648");
  // Longer than any small buffer.
  EXPECT_EQ(ZelUnicodeString::BuildFromNum(1, "%200d").GetLengthInChar(), 200);
}

TEST(UnicodeStringTest, CopiesAndMovesAreIndependent) {
  ZelUnicodeString original(kMixed);
  ZelUnicodeString copy(original);
  // Takes "a" and "é" out of the copy. The original keeps its 5 characters, so the two share no
  // changes.
  copy.Remove(0, 2);
  EXPECT_EQ(original, ZelUnicodeString(kMixed));
  EXPECT_EQ(original.GetLengthInChar(), 5);

  // The three characters left in the copy go over to the new string.
  ZelUnicodeString moved(std::move(copy));
  EXPECT_EQ(moved.GetLengthInChar(), 3);
  // The moved-from text is empty.
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(copy.GetLengthInChar(), 0);
  EXPECT_STREQ(copy.ConvertToChar(), "");

  ZelString bytes;
  original.ConvertToChar(bytes);
  EXPECT_STREQ(bytes.ConvertToChar(), kMixed);
  // The byte string counts bytes, so the same text has length 11 here and 5 above.
  EXPECT_EQ(bytes.GetLengthInChar(), 11);
}

// Bytes of multi-byte characters lie outside the ASCII range and stay as they are: "é" is not
// raised and "É" is not lowered, so the number of code points can't change.
TEST(UnicodeStringTest, CaseMappingTouchesAsciiOnly) {
  ZelUnicodeString text("Caf\xC3\xA9 \xC3\x89t\xC3\xA9");  // "Café Été"
  text.ToUpper();
  EXPECT_STREQ(text.ConvertToChar(), "CAF\xC3\xA9 \xC3\x89T\xC3\xA9");
  text.ToLower();
  EXPECT_STREQ(text.ConvertToChar(), "caf\xC3\xA9 \xC3\x89t\xC3\xA9");
  EXPECT_EQ(text.GetLengthInChar(), 8);
}

}  // namespace
