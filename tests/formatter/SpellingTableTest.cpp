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
      // A word of up to eight bytes and the same word with blanks after it are hashed apart.
      {"TrailingBlanksAfterEightLetters", {"POSITION", "Position  "}, "POSITION"},
      {"TrailingBlanksAfterNineLetters", {"Positions ", "POSITIONS"}, "Positions "},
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

// A word is known by all of its bytes whatever its length. '@' and '`' differ only in the
// bit that letter case clears, so two words that differ only there hash alike and must be
// told apart by their bytes; two that differ only in a letter's case are the same word.
TEST(SpellingTableTest, EveryByteOfWordsOfEveryLengthTellsThemApart) {
  for (std::size_t length = 1; length <= 17; ++length) {
    for (std::size_t i = 0; i < length; ++i) {
      SCOPED_TRACE("length " + std::to_string(length) + ", byte " + std::to_string(i));
      std::string word;
      for (std::size_t k = 0; k < length; ++k) word += static_cast<char>('a' + k);
      word[i] = '@';
      std::string other = word;
      other[i] = '`';
      SpellingTable spellings;
      ASSERT_EQ(spellings.Enter(word), word);
      EXPECT_EQ(spellings.Find(other), std::nullopt);
      EXPECT_EQ(spellings.Find(word + "a"), std::nullopt);
      EXPECT_EQ(spellings.Find(word.substr(0, length - 1)), std::nullopt);
      std::string recased = UpperCased(word);
      EXPECT_EQ(*spellings.Find(recased), word);
      EXPECT_EQ(spellings.Enter(recased), word);
      EXPECT_EQ(spellings.Enter(other), other);
      EXPECT_EQ(spellings.Sorted().size(), 2u);
    }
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
