// The parser's core services on their own: position order, the nesting stack, the token
// checks, the look-ahead the rules read and the blank-line rule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TextPositionOrder.h"
#include "document/TextDocument.h"
#include "formatter/NestingStack.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "formatter/StyleTokenSets.h"
#include "lexer/Scanner.h"
#include "style/StyleSettings.h"
#include "support/FormatHelper.h"
#include "support/ProgramState.h"
#include "support/TokenNames.h"

namespace tolmar::test {
namespace {

// Checks free functions that compare positions, push and pop nesting codes, answer set membership
// and read ahead in a token scan. The position and token set tests need no set-up. The nesting
// tests work on the state behind Parser() and on the abort code, which outlive a call, so their
// fixture resets the program state around each test. The look-ahead test installs its own scan
// source, starts the scanner, moves it to a chosen token and takes the source away again.
struct OrderCase {
  const char* name;
  TextPosition p, q;
  bool less, equal;
};

TEST(TextPositionOrderTest, LineFirstThenColumn) {
  const OrderCase cases[] = {
      {"same position", {5, 3}, {5, 3}, false, true},
      {"earlier column", {4, 3}, {5, 3}, true, false},
      {"later column", {6, 3}, {5, 3}, false, false},
      {"later line, smaller column", {1, 4}, {80, 3}, false, false},
      {"earlier line, larger column", {80, 2}, {1, 3}, true, false},
      {"negative values are signed", {-1, -1}, {0, 0}, true, false},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PosLess(c.p, c.q), c.less);
    EXPECT_EQ(PosEqual(c.p, c.q), c.equal);
    EXPECT_EQ(PosLessOrEqual(c.p, c.q), c.less || c.equal);
    // The table has no column for greater; it follows from the other two. {6, 3} against {5, 3} is
    // neither less nor equal, so it must be greater.
    EXPECT_EQ(PosGreater(c.p, c.q), !c.less && !c.equal);
    EXPECT_EQ(PosGreaterOrEqual(c.p, c.q), !c.less);
  }
}

TEST(TextPositionOrderTest, BetweenIncludesBothEnds) {
  const TextPosition a{3, 2}, b{1, 4}, c{9, 4};
  EXPECT_TRUE(PosBetween(a, a, a));
  EXPECT_TRUE(PosBetween(a, b, c));
  EXPECT_TRUE(PosBetween(a, c, c));
  EXPECT_FALSE(PosBetween(b, a, c));
  EXPECT_FALSE(PosBetween(a, TextPosition{10, 4}, c));
}

class NestingStackTest : public ::testing::Test {
 protected:
  // The helper member is built before SetUp and destroyed after TearDown, so both resets run while
  // it exists.
  void SetUp() override { test::ResetProgramState(); }
  void TearDown() override { test::ResetProgramState(); }
  FormatHelper helper;  // start-up tables and a message host for the abort reports
};

TEST_F(NestingStackTest, CodesInTheIndentSetAddALevelWhileOnTheStack) {
  PushNesting(tk::Record);  // in the base IndentSet
  PushNesting(tk::With);    // never in it
  EXPECT_EQ(Parser().IndentLevel, 1);
  EXPECT_TRUE(NestingHas(tk::Record));
  EXPECT_EQ(NestingTop(), tk::With);
  PopNesting();
  // The level goes 0, 1, 1 on the pushes and 1, 0 on the pops: taking With off must not take back
  // the level that Record added.
  EXPECT_EQ(Parser().IndentLevel, 1);
  PopNesting();
  EXPECT_EQ(Parser().IndentLevel, 0);
  EXPECT_FALSE(NestingHas(tk::Record));
  EXPECT_EQ(IsAborted(), AbortCode::No);
}

TEST_F(NestingStackTest, TheHundredAndFirstPushOverflowsWhetherOrNotItIndents) {
  for (TokenCode code : {tk::With, tk::Record}) {
    SCOPED_TRACE(int(code));
    // The first round ends with Nest_Error and a full stack, so the second needs a fresh parser
    // state and a cleared abort code.
    Parser() = ParserState{};
    AbortRun(AbortCode::No, "Startup");
    // Filling with a code that never indents keeps the level at 0, so in the Record round a level
    // added by the refused push would show as 1.
    for (int i = 0; i < 100; ++i) PushNesting(tk::With);
    ASSERT_EQ(IsAborted(), AbortCode::No);
    EXPECT_EQ(Parser().NestingDepth, 100);
    PushNesting(code);
    EXPECT_EQ(IsAborted(), AbortCode::Nest_Error);
    EXPECT_EQ(AbortText(), "Stack overflow");
    EXPECT_EQ(Parser().NestingDepth, 100);
    EXPECT_EQ(Parser().IndentLevel, 0);
  }
}

TEST_F(NestingStackTest, PopOfAnEmptyStackUnderflowsAndChangesNothing) {
  // A level of 3 with nothing on the stack makes a stray decrement visible.
  Parser().IndentLevel = 3;
  PopNesting();
  EXPECT_EQ(IsAborted(), AbortCode::Nest_Error);
  EXPECT_EQ(AbortText(), "Stack underflow");
  EXPECT_EQ(Parser().NestingDepth, 0);
  EXPECT_EQ(Parser().IndentLevel, 3);
}

TEST(TokenSetsOfTheRulesTest, StructureKeywordsAndOperatorTokens) {
  const TokenSet& structure = StructureKeywords();
  for (TokenCode code : {tk::Asm, tk::Begin, tk::Do, tk::Then, tk::Uses, tk::With, tk::Packed})
    EXPECT_TRUE(structure.Contains(code)) << int(code);
  for (TokenCode code : {tk::Var, tk::Const, tk::Record, tk::Of, tk::Identifier, tk::Set})
    EXPECT_FALSE(structure.Contains(code)) << int(code);
  EXPECT_TRUE(OperatorTokens().Contains(tk::LeftParen));
  EXPECT_TRUE(OperatorTokens().Contains(tk::DotDot));
  EXPECT_FALSE(OperatorTokens().Contains(tk::Identifier));
  EXPECT_FALSE(OperatorTokens().Contains(110));
}

// The window and the scan as a text: what SignificantLookAhead must leave exactly as
// PeekSignificant leaves it.
std::string DescribeScan() {
  return test::TokenName(LookAheadToken().Code) + " at " +
         std::to_string(LookAheadToken().Position.Line) + ":" +
         std::to_string(LookAheadToken().Position.Column) + ", scan " +
         std::to_string(ScanLineIndex()) + ":" + std::to_string(ScanColumn()) + " \"" +
         std::string(ScanLine()) + "\" depth " + std::to_string(ParenDepth()) +
         (AtEndOfText() ? " end" : "");
}

TEST(SignificantLookAheadTest, GivesWhatPeekSignificantGivesAndLeavesTheScanAsItWould) {
  struct PeekCase {
    const char* name;
    std::vector<std::string> lines;
    int moves;                    // NextToken calls after the start
    std::function<void()> stage;  // a state some rules leave behind, or nothing
  };
  const std::vector<PeekCase> cases = {
      {"a code token follows", {"a b"}, 1, nullptr},
      {"a label's colon", {"L1: x := 1;"}, 1, nullptr},
      {"a comment follows", {"a { c } b"}, 1, nullptr},
      {"a comment on the next lines", {"a (* c", "d *)", "", "  : b"}, 1, nullptr},
      {"the depth differs from the current token's", {"f(a b"}, 3, [] { SetParenDepth(5); }},
      {"the scan moved on to another line",
       {"f(a b", "c"},
       3,
       [] { ContinueAtLine(1, CurrentToken().ParenDepth); }},
      {"the text ends", {"a"}, 1, nullptr},
  };
  for (const PeekCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string given[2];
    std::string after[2];
    // Both ways start from a new document and a restarted scanner, because the look-ahead itself
    // may move the scan.
    for (int way = 0; way < 2; ++way) {
      std::unique_ptr<TextDocument> document = CreateDocument(50, 50);
      for (const std::string& line : c.lines) document->InsertLine(document->LineCount(), line);
      // The source holds a plain pointer to a document that dies at the end of this pass, hence
      // the empty source set last.
      SetScanSource(ScanSource{document.get(), true});
      StartScanner();
      for (int i = 0; i < c.moves; ++i) NextToken();
      if (c.stage) c.stage();
      const TokenCode code = way == 0 ? SignificantLookAhead() : PeekSignificant();
      given[way] = test::TokenName(code);
      after[way] = DescribeScan();
      // One more token is read so that a difference the first description does not show can still
      // surface in what follows.
      NextToken();
      after[way] += " / then " + test::TokenName(CurrentToken().Code) + " " + DescribeScan();
      SetScanSource(ScanSource{});
    }
    EXPECT_EQ(given[0], given[1]);
    EXPECT_EQ(after[0], after[1]);
  }
}

}  // namespace
}  // namespace tolmar::test
