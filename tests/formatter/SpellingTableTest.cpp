// The first spellings of a run: found again whatever the letter case, kept in any number.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/StringHelpers.h"
#include "formatter/SpellingTable.h"

namespace tolmar {
namespace {

TEST(SpellingTableTest, AWordTakesTheSpellingOfItsFirstMeeting) {
  struct Case {
    std::string Name;
    std::vector<std::string> Met;  // in order; the last one is looked at
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {"TheFirstIsStored", {"myVar"}, "myVar"},
      {"OtherCaseGivesTheFirst", {"myVar", "MYVAR"}, "myVar"},
      {"DigitsAndUnderscores", {"Count_12", "COUNT_12"}, "Count_12"},
      {"APrefixIsAnotherWord", {"Count", "COUNTER"}, "COUNTER"},
      {"AnotherLetterIsAnotherWord", {"Count1", "count2"}, "count2"},
      // Only ASCII letters have a case: bytes above 127 are compared as they are.
      {"BytesAbove127AreNotFolded", {"\xC4x", "\xE4x"}, "\xE4x"},
      {"BytesAbove127Match", {"\xC4x", "\xC4X"}, "\xC4x"},
      // CompareText does not tell trailing blanks from the end of the text.
      {"TrailingBlanksAreTheSameWord", {"Name ", "NAME"}, "Name "},
      {"OddLengthLastLetterFolded", {"abC", "ABc"}, "abC"},
      // '@' and '`' differ by the letter-case bit alone, yet they are no letters.
      {"CaseBitOfNoLetterTellsApart", {"a@", "a`"}, "a`"},
      {"CaseBitOfNoLetterAtOddLength", {"x@y", "X`Y"}, "X`Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SpellingTable spellings;
    std::string last;
    for (const std::string& word : c.Met) last = spellings.Enter(word);
    EXPECT_EQ(last, c.Expected);
  }
}

TEST(SpellingTableTest, ThousandsOfWordsAreFoundAgainAndSorted) {
  SpellingTable spellings;
  std::vector<std::string> words;
  for (int i = 0; i < 5000; ++i) words.push_back("Word" + std::to_string((i * 7919) % 5000));
  for (const std::string& word : words) EXPECT_EQ(spellings.Enter(word), word);
  for (const std::string& word : words) EXPECT_EQ(spellings.Enter(UpperCased(word)), word);
  const std::vector<std::string> sorted = spellings.Sorted();
  ASSERT_EQ(sorted.size(), words.size());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    EXPECT_EQ(CompareText(sorted[i - 1], sorted[i]), CompareResult::less) << i;
  }
}

TEST(SpellingTableTest, FindStoresNothing) {
  SpellingTable spellings;
  EXPECT_EQ(spellings.Find("Alpha"), std::nullopt);
  spellings.Enter("Alpha");
  ASSERT_NE(spellings.Find("ALPHA"), std::nullopt);
  EXPECT_EQ(*spellings.Find("ALPHA"), "Alpha");
  EXPECT_EQ(spellings.Find("Beta"), std::nullopt);
  EXPECT_EQ(spellings.Sorted(), std::vector<std::string>{"Alpha"});
}

TEST(SpellingTableTest, ClearForgetsEverySpelling) {
  SpellingTable spellings;
  spellings.Enter("Alpha");
  spellings.Clear();
  EXPECT_TRUE(spellings.Sorted().empty());
  EXPECT_EQ(spellings.Enter("ALPHA"), "ALPHA");
}

}  // namespace
}  // namespace tolmar
