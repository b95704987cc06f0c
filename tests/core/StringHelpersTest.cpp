// Case folding, comparison, trimming and number conversion.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "core/CharacterClasses.h"
#include "core/StringHelpers.h"

namespace tolmar {
namespace {

// Pins down the text helpers on small literal inputs: comparison, case folding, trimming, number
// conversion and character classes. Larger groups run as tables in which SCOPED_TRACE names the
// failing row. CompareText acts as if the shorter text were padded with blanks, so "abc" equals
// "ABC  ", while "ab" is less than "ab!" because '!' (33) sorts above the blank (32). Bytes above
// 127 compare as unsigned, which puts "\xE9" after "e".
TEST(StringHelpersTest, CompareTextPadsWithBlanksAndIgnoresCase) {
  struct Row {
    const char* a;
    const char* b;
    CompareResult expected;
  } rows[] = {
      {"abc", "ABC  ", CompareResult::equal}, {"ab", "ab!", CompareResult::less},
      {"abc", "abd", CompareResult::less},    {"b", "A", CompareResult::greater},
      {"", "", CompareResult::equal},         {"", " ", CompareResult::equal},
      {"a_", "A", CompareResult::greater},    {"\xE9", "e", CompareResult::greater},
      {"ab", "a", CompareResult::greater},    {"Zz", "zZ", CompareResult::equal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    EXPECT_EQ(CompareText(row.a, row.b), row.expected);
  }
}

// No blank padding here, unlike CompareText: five characters never match three.
TEST(StringHelpersTest, SameTextNeedsEqualLengths) {
  EXPECT_FALSE(SameText("abc", "ABC  "));
  EXPECT_TRUE(SameText("abc", "aBc"));
  EXPECT_FALSE(SameText("abc", "abd"));
}

TEST(StringHelpersTest, CaseHelpersFoldAsciiOnly) {
  std::string s = "aZ_\xE4\xC4";
  UpperCase(s);
  EXPECT_EQ(s, "AZ_\xE4\xC4");
  // Starts from the upper-cased string, so the two high bytes have to survive both directions.
  LowerCase(s);
  EXPECT_EQ(s, "az_\xE4\xC4");
  struct Row {
    const char* in;
    // The first letter and each letter after an underscore go up, the others down; leading
    // underscores are stepped over, so "__a" gives "__A".
    const char* out;
  } rows[] = {{"MY_VAR_x", "My_Var_X"}, {"x", "X"}, {"", ""}, {"__a", "__A"}, {"a_", "A_"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.in);
    std::string w = row.in;
    CapWord(w);
    EXPECT_EQ(w, row.out);
  }
}

TEST(StringHelpersTest, TrimRemovesBlanksOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\t"), "\t");
  // Named so that the data() checks below can compare pointers into the same characters.
  const std::string_view source = "  a b  ";
  EXPECT_EQ(TrimmedView(source), "a b");
  EXPECT_EQ(TrimmedView(source).data(), source.data() + 2);  // a view, no copy
  EXPECT_EQ(TrimmedView(" \t "), "\t");
  EXPECT_TRUE(TrimmedView("    ").empty());
  EXPECT_EQ(TrimmedRightView(source), "  a b");
  EXPECT_EQ(TrimmedRightView(source).data(), source.data());
  EXPECT_TRUE(TrimmedRightView("   ").empty());
  EXPECT_EQ(TrimRight("  a  "), "  a");
  EXPECT_EQ(TrimRight("a\t "), "a\t");
  // The in-place form changes its argument; a string of blanks ends up empty.
  std::string s = "x   ";
  TrimRightInPlace(s);
  EXPECT_EQ(s, "x");
  s = "   ";
  TrimRightInPlace(s);
  EXPECT_EQ(s, "");
}

TEST(StringHelpersTest, TextToNumberFollowsIntegerSyntax) {
  struct Row {
    const char* text;
    // Blanks around the number are dropped, then one sign may precede an optional '$'. Decimal
    // values outside 32 bits are refused, but hex digits fill the 32-bit pattern: "$FFFFFFFF" is
    // -1 and with a minus sign 1, while "$100000000" needs a 33rd bit and fails.
    std::int32_t expected;
  } rows[] = {
      {" 42 ", 42},
      {"$1F", 31},
      {"4x", BadNumber},
      {"", BadNumber},
      {"-17", -17},
      {"+8", 8},
      {"$", BadNumber},
      {"-", BadNumber},
      {"2147483647", 2147483647},
      {"2147483648", BadNumber},
      {"-2147483648", INT32_MIN},
      {"$ff", 255},
      {"1 2", BadNumber},
      {"99999999999999999999", BadNumber},
      {"$FFFFFFFF", -1},
      {"\t5", BadNumber},
      {"+-5", BadNumber},
      {"$-1", BadNumber},
      {"-$FF", -255},
      {"-$FFFFFFFF", 1},
      {"$100000000", BadNumber},
      {"00042", 42},
      {"0x1F", BadNumber},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TextToNumber(row.text), row.expected);
  }
  EXPECT_EQ(NumberToText(-2147483647), "-2147483647");
  EXPECT_EQ(NumberToText(0), "0");
}

TEST(StringHelpersTest, FirstNotInAndStringOfChar) {
  // The result is a 1-based position, 0 when no character falls outside the set; letter case is
  // ignored.
  EXPECT_EQ(FirstNotIn("abc1", "ABC"), 4);
  EXPECT_EQ(FirstNotIn("", "x"), 0);
  EXPECT_EQ(FirstNotIn("bak", FileNameChars()), 0);
  EXPECT_EQ(FirstNotIn("b.k", FileNameChars()), 2);
  EXPECT_EQ(StringOfChar('-', 3), "---");
  EXPECT_EQ(StringOfChar('-', 0), "");
  // The length is capped at 255, whatever count is asked for.
  EXPECT_EQ(StringOfChar('-', 300).size(), 255u);
}

TEST(StringHelpersTest, CharacterClasses) {
  InitCharacterClasses();
  EXPECT_EQ(FileNameChars().size(), 26u + 26u + 10u + 14u);
  // The first 26 + 26 + 10 = 62 characters are skipped, leaving the 14 punctuation characters.
  EXPECT_EQ(FileNameChars().substr(62), "$%`-@{}~'!#()&");
  EXPECT_TRUE(IsIdentifierStart('_'));
  EXPECT_FALSE(IsIdentifierStart('1'));
  EXPECT_TRUE(IsIdentifierChar('1'));
  EXPECT_TRUE(IsCharCodeChar('$'));
  EXPECT_FALSE(IsCharCodeChar('g'));
  EXPECT_TRUE(IsCaretLetter('@'));
  EXPECT_TRUE(IsCaretLetter('_'));
  // '`' (96) comes directly after '_' (95) and is already outside, yet the lower-case letters
  // beyond it count.
  EXPECT_FALSE(IsCaretLetter('`'));
  EXPECT_TRUE(IsCaretLetter('z'));
  EXPECT_TRUE(IsCaretFollower(';'));
  EXPECT_FALSE(IsCaretFollower(','));
  EXPECT_TRUE(IsSkippedWhiteSpace('\t', false));
  // The flag decides whether a tab is skipped like other white space or left for the caller.
  EXPECT_FALSE(IsSkippedWhiteSpace('\t', true));
}

}  // namespace
}  // namespace tolmar
