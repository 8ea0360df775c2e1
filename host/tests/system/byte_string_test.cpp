/*
 * Checks ZelString as a string of bytes: length, null input, appending, comparison, number
 * formatting, copying and moving. The tests share no state, and several run a table of cases
 * through the same expectations. GoogleTest calls PrintTo to show a ZelString when an expectation
 * fails.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "ZelHostStrings.h"

// Readable failures: the strings print as their text.
static void PrintTo(const ZelString& text, std::ostream* os) { *os << '"' << text.ConvertToChar() << '"'; }

namespace {

TEST(ByteStringTest, LengthCountsBytes) {
  struct Case {
    const char* text;
    // Bytes, not characters: the one character "\xC3\xA9" counts 2 and the emoji 4.
    int length;
  } const cases[] = {{"", 0}, {"abc", 3}, {"\xC3\xA9", 2}, {"\xF0\x9F\x98\x80", 4}};
  for (const Case& c : cases) {
    const ZelString text(c.text);
    EXPECT_EQ(text.GetLengthInChar(), c.length) << c.text;
    EXPECT_EQ(text.IsNull() != 0, c.length == 0) << c.text;
    EXPECT_STREQ(text.ConvertToChar(), c.text);
  }
}

TEST(ByteStringTest, NullPointerGivesTheEmptyString) {
  const ZelString built(static_cast<const char*>(nullptr));
  EXPECT_NE(built.IsNull(), 0);
  EXPECT_STREQ(built.ConvertToChar(), "");
  ZelString assigned("x");
  assigned = static_cast<const char*>(nullptr);
  EXPECT_NE(assigned.IsNull(), 0);
  EXPECT_TRUE(assigned == static_cast<const char*>(nullptr));
}

TEST(ByteStringTest, AppendAndConcatenate) {
  ZelString name("Balloon");
  name += ZelString::BuildFromNum(2);
  EXPECT_EQ(name, "Balloon2");
  // The argument is the string itself, so Append must not lose its source while the target grows.
  name.Append(name);
  EXPECT_EQ(name, "Balloon2Balloon2");
  EXPECT_EQ("a" + ZelString("b") + "c", "abc");
  ZelString self("xy");
  self = self.ConvertToChar() + 1;  // assigned from its own bytes
  EXPECT_EQ(self, "y");
}

TEST(ByteStringTest, ComparesBytesAsUnsigned) {
  struct Case {
    const char* left;
    const char* right;
    // Compare has to give exactly -1, 0 or 1, and swapping the sides negates it. For the last case
    // 'z' is 0x7A and the other string starts with 0xC3; read as a signed char that byte would be
    // -61 and sort first.
    int sign;
  } const cases[] = {
      {"abc", "abc", 0}, {"abc", "abd", -1}, {"ab", "abc", -1},
      {"", "a", -1},     {"b", "a", 1},      {"z", "\xC3\xA9", -1},  // a high byte sorts after ASCII
  };
  for (const Case& c : cases) {
    const ZelString left(c.left);
    const ZelString right(c.right);
    EXPECT_EQ(left.Compare(right), c.sign) << c.left << " vs " << c.right;
    EXPECT_EQ(right.Compare(left), -c.sign);
    EXPECT_EQ(left == right, c.sign == 0);
    EXPECT_EQ(left != right, c.sign != 0);
    EXPECT_EQ(left < right, c.sign < 0);
    EXPECT_EQ(left == c.right, c.sign == 0);
    EXPECT_EQ(left != c.right, c.sign != 0);
  }
}

TEST(ByteStringTest, OrdersMapKeys) {
  std::map<ZelString, int> byName{{"b", 2}, {"a", 1}, {"c", 3}};
  EXPECT_EQ(byName.begin()->first, "a");
  EXPECT_EQ(byName.at("c"), 3);
}

TEST(ByteStringTest, BuildFromNumFormatsOneInteger) {
  struct Case {
    int value;
    // One integer conversion is honoured, with flags, width, precision and the text around it:
    // "#%-3d|" turns 4 into "#4  |". A format without one, such as "%s", "%n", a lone "%" or null,
    // gives the plain number instead of reaching for an argument of another type.
    const char* format;
    const char* expected;
  } const cases[] = {
      {0, "%d", "0"},      {-15, "%i", "-15"}, {255, "%x", "ff"},      {8, "%o", "10"},
      {7, "%+03d", "+07"}, {3, "%.2d", "03"},  {4, "#%-3d|", "#4  |"}, {12, "%s", "12"},
      {12, "%n", "12"},    {12, "%", "12"},    {12, nullptr, "12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZelString::BuildFromNum(c.value, c.format), c.expected) << (c.format != nullptr ? c.format : "(null)");
  }
}

TEST(ByteStringTest, CopiesAndMovesAreIndependent) {
  ZelString original("abc");
  ZelString copy(original);
  copy += "d";
  EXPECT_EQ(original, "abc");
  ZelString moved(std::move(copy));
  EXPECT_EQ(moved, "abcd");
  // The moved-from string is empty.
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_NE(copy.IsNull(), 0);
  copy = std::move(moved);
  EXPECT_EQ(copy, "abcd");
  EXPECT_NE(moved.IsNull(), 0);  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move): and so is this one
}

}  // namespace
