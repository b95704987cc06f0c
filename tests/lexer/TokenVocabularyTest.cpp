// The fixed token codes and the keyword lookup.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/StringHelpers.h"
#include "lexer/TokenVocabulary.h"
#include "support/TokenNames.h"

namespace tolmar {
namespace {

// Checks that codes, texts and lookup agree with each other. The texts can be changed in place and
// are shared by the tests, so the fixture resets them before each one; a test that changes a text
// then leaves nothing behind for the next.
class TokenVocabularyTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetVocabulary(); }
};

// The codes are written as plain numbers so that a shift in the numbering is noticed. Codes 110
// and 117 lie past the last symbol, 109, and have an empty text.
TEST_F(TokenVocabularyTest, CodesHoldTheirFixedTexts) {
  struct Row {
    TokenCode code;
    const char* text;
  } rows[] = {
      {0, ""},      {1, " "},         {2, ".Unknown."}, {3, ".Identifier."}, {13, ".EndFile."},
      {16, "end."}, {17, "else if"},  {18, "and"},      {21, "begin"},       {35, "goto"},
      {68, "xor"},  {69, "absolute"}, {82, "virtual"},  {83, "("},           {102, "'"},
      {103, "<>"},  {106, ":="},      {109, ".."},      {110, ""},           {117, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(TokenText(row.code), row.text);
  }
}

TEST_F(TokenVocabularyTest, EveryWordAndSymbolLooksUpToItsOwnCode) {
  // An int counts here and is cast where a TokenCode is needed. Each text must lead back to its
  // own code, which also shows that no two of them are equal when case is ignored.
  for (int code = tk::FirstReserved; code <= tk::LastSymbol; ++code) {
    SCOPED_TRACE(TokenText(static_cast<TokenCode>(code)));
    EXPECT_EQ(LookupKeyword(TokenText(static_cast<TokenCode>(code))), code);
    EXPECT_EQ(LookupKeyword(UpperCased(TokenText(static_cast<TokenCode>(code)))), code);
  }
}

// Text that is no keyword gives 2, the code whose text is ".Unknown.". Many rows are near misses,
// to catch a lookup that compares too little: "begun" shares its length and its outer letters with
// "begin". Case may be ignored for letters alone: "[" is 0x5B and "{" is 0x7B, one bit apart like
// a letter and its capital, yet "{" is no symbol.
TEST_F(TokenVocabularyTest, LookupIgnoresCaseAndRejectsNonKeywords) {
  struct Row {
    const char* text;
    TokenCode expected;
  } rows[] = {
      {"BEGIN", 21},
      {"Begin", 21},
      {"begin", 21},
      {"beginx", 2},
      {"virtual", 82},
      {":=", 106},
      {"", 2},
      {"x", 2},
      {"(.", 107},
      {"..", 109},
      {"$", 97},
      {"constructorxyzabcdefghij", 2},
      {"IMPLEMENTATION", 37},
      // Same length and first and last letters as a keyword, or a keyword's prefix.
      {"begun", 2},
      {"BEGIN_", 2},
      {"ends", 2},
      {"e", 2},
      {"ShL", 56},
      {"shi", 2},
      {"e\xC9nd", 2},
      {"\xC5nd", 2},
      {"::", 2},
      {"(*", 2},
      {"abcdefghijklmnopqrst", 2},
      // Symbols and characters that differ from them only in the letter-case bit (0x20).
      {"[", 85},
      {"{", 2},
      {"@", 96},
      {"`", 2},
      {"^", 95},
      {"~", 2},
      {"<>", 103},
      {"<\x1e", 2},
      // The same characters, one more or one fewer, and words of a keyword's characters
      // with digits or an underscore in them.
      {"ana", 2},
      {"an", 2},
      {"an_d", 2},
      {"d0", 2},
      {"do0", 2},
      {"implementatio", 2},
      {"implementations", 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(LookupKeyword(row.text), row.expected);
  }
}

TEST_F(TokenVocabularyTest, LookupDoesNotDependOnRecasedTexts) {
  // Recasing changes what TokenText returns but must not affect what LookupKeyword finds; the
  // reset then brings the old spelling back.
  MutableTokenText(tk::Begin) = "BEGIN";
  EXPECT_EQ(LookupKeyword("begin"), tk::Begin);
  ResetVocabulary();
  EXPECT_EQ(TokenText(tk::Begin), "begin");
}

// Tests the borders between neighbouring ranges: reserved words run from 18 to 68, directives from
// 69 to 82 and symbols from 83 to 109. Xor at 68 is therefore reserved, Absolute at 69 is not, and
// 110 is no symbol.
TEST_F(TokenVocabularyTest, RangesClassifyCodes) {
  EXPECT_TRUE(IsReservedWord(tk::And));
  EXPECT_TRUE(IsReservedWord(tk::Xor));
  EXPECT_FALSE(IsReservedWord(tk::Absolute));
  EXPECT_TRUE(IsDirective(tk::Virtual));
  EXPECT_TRUE(IsSymbol(tk::DotDot));
  EXPECT_FALSE(IsSymbol(110));
  EXPECT_TRUE(IsWordLike(tk::Identifier));
  EXPECT_TRUE(IsWordLike(tk::NumLit));
  EXPECT_TRUE(IsWordLike(tk::ElseIf));
  EXPECT_FALSE(IsWordLike(tk::StrLit));
  EXPECT_FALSE(IsWordLike(tk::LeftParen));
}

// The names expected token streams are written with (test support) follow the codes.
TEST_F(TokenVocabularyTest, TestNamesOfTheCodesFollowTheirCodes) {
  // A code without a name is written as its number, as the row for 110 shows.
  const std::vector<std::pair<TokenCode, std::string>> names = {
      {tk::None, "None"},
      {tk::Identifier, "Identifier"},
      {tk::ElseIf, "ElseIf"},
      {tk::And, "And"},
      {tk::Xor, "Xor"},
      {tk::Absolute, "Absolute"},
      {tk::Virtual, "Virtual"},
      {tk::LeftParen, "LeftParen"},
      {tk::Caret, "Caret"},
      {tk::DotDot, "DotDot"},
      {110, "110"},
  };
  for (const auto& [code, name] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(test::TokenName(code), name);
  }
}

}  // namespace
}  // namespace tolmar
