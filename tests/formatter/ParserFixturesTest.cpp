// Every formatter fixture reformats, with the default style, to its expected output and
// keeps the source's token stream.
#include <gtest/gtest.h>

#include "support/FormatHelper.h"
#include "support/TokenStream.h"

namespace tolmar::test {
namespace {

class ParserFixturesTest : public ::testing::TestWithParam<std::string> {
 protected:
  FormatHelper helper;
};

TEST_P(ParserFixturesTest, ReformatsToExpectedOutput) {
  const FormatResult result = helper.FormatFixture(GetParam());
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(SameLines(FixtureLines(GetParam() + ".out"), result.Lines));
}

TEST_P(ParserFixturesTest, KeepsEveryToken) {
  const FormatResult result = helper.FormatFixture(GetParam());
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(SameTokens(FixtureLines(GetParam() + ".pas"), result.Lines));
}

// Style options change the layout only: the tokens stay, whatever is switched.
TEST_P(ParserFixturesTest, KeepsEveryTokenUnderOtherStyles) {
  const std::pair<const char*, void (*)(StyleSettings&)> styles[] = {
      {"kept blank lines and tabs",
       [](StyleSettings& s) {
         s.KeepBlankLines = 1;
         s.KeepTabs = 1;
       }},
      {"upper case, joined else if, padding",
       [](StyleSettings& s) {
         s.ReservedWordCase = CaseUpper;
         s.IdentifierCase = CaseUpper;
         s.ReserveDirectives = 0;
         s.JoinElseIf = 1;
         s.PadFunction = 1;
       }},
      {"narrow margins with wrapping",
       [](StyleSettings& s) {
         s.RightMargin = 40;
         s.LeftMargin = 6;
         s.MinLineLength = 20;
         s.IndentSpaces = 4;
         s.BlankAfterWrap = 1;
         s.WrapToPunctuation = 0;
         s.LineWrapIndent = 8;
       }},
      {"interface reformatted, nothing indents, no blank lines",
       [](StyleSettings& s) {
         s.KeepInterface = 0;
         for (BlockRule& row : s.BlockRules) {
           row.Indent = 0;
           row.BlankBefore = 0;
           row.BlankAfter = 0;
         }
         s.IfRule = IfStatementRule{0, 0, 0, 0, 0, 0, 0, 0, 0};
         s.LabelHang = 0;
         s.PrivateHang = 0;
       }},
  };
  for (const auto& [name, change] : styles) {
    SCOPED_TRACE(name);
    FormatHelper styled;
    change(styled.Settings());
    const FormatResult result = styled.FormatFixture(GetParam());
    ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
    EXPECT_TRUE(SameTokens(FixtureLines(GetParam() + ".pas"), result.Lines));
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ParserFixturesTest, ::testing::ValuesIn(FormatterFixtureNames()),
                         [](const auto& caseInfo) { return caseInfo.param; });

}  // namespace
}  // namespace tolmar::test

namespace tolmar::test {
namespace {

// The comparison that guards every fixture notices the faults it exists for.
TEST(TokenStreamComparisonTest, SeesChangedDroppedAndRecasedTokens) {
  FormatHelper helper;  // start-up tables and a program directory of its own
  const std::vector<std::string> source{"x := 'It''s' + y; { note }", "Y := 2"};
  EXPECT_TRUE(SameTokens(source, {"X := 'It''s'", "  + Y;", "{ note } y := 2"}));
  EXPECT_FALSE(SameTokens(source, {"x := 'it''s' + y; { note }", "Y := 2"}));
  EXPECT_FALSE(SameTokens(source, {"x := 'It''s' + y;", "Y := 2"}));
  EXPECT_FALSE(SameTokens(source, {"x := 'It''s' + y; { Note }", "Y := 2"}));
  EXPECT_FALSE(SameTokens(source, {"x : = 'It''s' + y; { note }", "Y := 2"}));
  EXPECT_FALSE(SameTokens(source, {"x := 'It''s' + y; { note }", "Y := 2;"}));
}

TEST(TokenStreamComparisonTest, ReadsTextAsAReformattedFileReadsAgain) {
  FormatHelper helper;
  // A caret literal that a line break moved to the end of its line.
  EXPECT_TRUE(SameTokens({"if C = ^M then X;"}, {"if C = ^M", "then X;"}));
  EXPECT_FALSE(SameTokens({"if C = ^M then X;"}, {"if C = ^J", "then X;"}));
  // Indentation shared with verbatim-copied code, and the trailing blanks of empty lines.
  EXPECT_TRUE(SameTokens({"  asm { first", "      second }", "  end"},
                         {"asm { first", "    second }", " ", "end"}));
  EXPECT_FALSE(SameTokens({"asm { first second }", "end"}, {"asm { first", "second }", "end"}));
}

}  // namespace
}  // namespace tolmar::test
