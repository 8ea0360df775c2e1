// Text from the input as messages and pictures show it: escaped, shortened,
// cut into whole characters; the tiles that tell items apart; the name a
// flag looks its icon up by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZelSandboxIcons.h"
#include "ZelSandboxSnapshot.h"
#include "ZelSandboxText.h"

namespace {

TEST(SandboxTextTest, PrintableEscapesControlCharactersAndBytesThatAreNotUtf8) {
  struct Case {
    const char* what;
    // std::string rather than const char*, so that the NUL case can give its length, 4, and keep
    // what follows the NUL. The C1 literal is split in two because a hex escape would otherwise
    // take the following b as one more digit.
    std::string text, shown;
  } cases[] = {
      {"plain", "Bolt M6 #2", "Bolt M6 #2"},
      {"UTF-8 passes", "\xC3\x89t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x99\x82",
       "\xC3\x89t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x99\x82"},
      {"line breaks and tabs", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"a terminal's command", "\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {"NUL and DEL", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
      {"a C1 control",
       "a\xC2\x85"
       "b\xC2\x9B",
       "a\\u0085b\\u009B"},
      {"a stray byte", "B\xFF", "B\\xFF"},
      {"a stray continuation byte", "\x80x", "\\x80x"},
      {"a cut character", "\xE6\x97", "\\xE6\\x97"},
      {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZelSandboxPrintable(c.text), c.shown) << c.what;
}

// The limit of 200 counts characters, not bytes: 150 two-byte characters are 300 bytes and stay
// whole. Past the limit the first 100 characters remain, followed by the full count.
TEST(SandboxTextTest, LongTextsAreShortenedByCharactersWithTheirLength) {
  const std::string e = "\xC3\xA9";  // two bytes, one character
  std::string e150, e300;
  for (int i = 0; i < 150; ++i) e150 += e;
  e300 = e150 + e150;
  std::string e100;
  for (int i = 0; i < 100; ++i) e100 += e;
  struct Case {
    const char* what;
    std::string text, shown;
  } cases[] = {
      {"at the limit", std::string(200, 'a'), std::string(200, 'a')},
      {"one past it", std::string(201, 'a'), std::string(100, 'a') + "... (201 characters)"},
      {"300 bytes, 150 characters", e150, e150},
      {"300 characters", e300, e100 + "... (300 characters)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZelSandboxShortened(c.text), c.shown) << c.what;
  EXPECT_EQ(ZelSandboxQuoted("Fixx"), "\"Fixx\"");
}

// Joined again, the pieces give back the input: a bad byte is kept raw as a piece of its own, not
// dropped or escaped.
TEST(SandboxTextTest, CharactersAreWholeUtf8CodePointsOrSingleBadBytes) {
  EXPECT_EQ(ZelSandboxCharacters("a\xC3\xA9\xE6\x97\xA5\xFF\xF0\x9F\x99\x82"),
            (std::vector<std::string>{"a", "\xC3\xA9", "\xE6\x97\xA5", "\xFF", "\xF0\x9F\x99\x82"}));
  EXPECT_EQ(ZelSandboxCharacters("\xE6\x97"), (std::vector<std::string>{"\xE6", "\x97"}));
}

// Names that share their first two characters are settled as a group. If three characters tell the
// whole group apart, each takes three; if not, all are numbered after the shared two. So Loose
// becomes Lo3 beside Lock and Locked, though Loo alone would be unique.
TEST(SandboxTileGlyphsTest, TilesTellTheItemsApartAndNeverCutACharacter) {
  struct Case {
    const char* what;
    std::vector<std::string> names, glyphs;
  } cases[] = {
      {"two letters each", {"Fix", "Hide", "Mode"}, {"Fi", "Hi", "Mo"}},
      {"three where two are shared", {"Lock", "Loose", "Fix"}, {"Loc", "Loo", "Fi"}},
      {"a name of two letters among them", {"Lo", "Lock"}, {"Lo", "Loc"}},
      {"numbered where three are shared", {"Lock", "Locked", "Loose"}, {"Lo1", "Lo2", "Lo3"}},
      {"one text twice", {"ZelHostSceneObject", "ZelHostSceneObject"}, {"Ze1", "Ze2"}},
      {"multi-byte characters", {"\xC3\x89t\xC3\xA9", "\xC3\x89tage"}, {"\xC3\x89t\xC3\xA9", "\xC3\x89ta"}},
      {"characters of three bytes", {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"}, {"\xE6\x97\xA5\xE6\x9C\xAC"}},
      {"one letter, none", {"A", ""}, {"A", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(ZelSandboxTileGlyphs(c.names), c.glyphs) << c.what;
}

// The flags' rule: a name that begins with "normal", or with a backslash
// followed by "normal", stays; any other goes into the "normal" folder.
TEST(SandboxIconsTest, FlagIconNameByTheFlagsRule) {
  // The prefix is compared by letters and case alone: normalmap stays without a backslash after
  // normal, while Normal\x goes into the folder.
  struct Case {
    const char* icon;
    const char* flagName;
  } cases[] = {
      {"I_Bolt", "normal\\I_Bolt"},
      {"normal\\I_Bolt", "normal\\I_Bolt"},
      {"\\normal\\I_Bolt", "\\normal\\I_Bolt"},
      {"normalmap", "normalmap"},
      {"normal", "normal"},
      {"\\normal", "\\normal"},
      {"Normal\\x", "normal\\Normal\\x"},
      {"", "normal\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZelSandboxFlagIconName(c.icon), c.flagName) << c.icon;
}

}  // namespace
