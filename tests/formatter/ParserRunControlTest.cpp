// A run from start to finish: where it begins, the interface copy, as-is regions, the
// line map, blank lines kept from the source, and traversal runs that write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserState.h"
#include "formatter/RunControl.h"
#include "platform/FileResult.h"
#include "style/StyleSettings.h"
#include "support/EditedDocument.h"
#include "support/FormatHelper.h"
#include "support/LayoutCase.h"
#include "support/OutputRunStage.h"
#include "support/TokenStream.h"

namespace tolmar::test {
namespace {

const std::string kBreakLine = "(*" + std::string(76, '-') + "*)";

class ParserRunControlTest : public ::testing::Test {
 protected:
  FormatHelper helper;
};

TEST_F(ParserRunControlTest, ABlockAtTheStartIsTheFirstConstruct) {
  const FormatResult result = helper.Format({"begin x := 1 end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(SameLines({kBreakLine, "begin", "  x := 1", "end."}, result.Lines));
}

TEST_F(ParserRunControlTest, CommentsBeforeTheFirstConstructAreWritten) {
  const FormatResult result = helper.Format({"{ header }", "program P;", "begin end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(SameLines({"{ header }", "program P;", kBreakLine, "begin", "end."}, result.Lines));
}

TEST_F(ParserRunControlTest, LinePairsComeFromEveryLineEndButTheLast) {
  const FormatResult result = helper.Format({"begin", "  a := 1;", "  b := 2;", "end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  ASSERT_TRUE(SameLines({kBreakLine, "begin", "  a := 1;", "  b := 2;", "end."}, result.Lines));
  // Each pair is the scanner's line and the lines written when a rule ended a line; the
  // flush that finishes the run records none.
  ASSERT_EQ(result.LineMap.size(), 2u);
  EXPECT_EQ(result.LineMap[0].SourceLine, 2);
  EXPECT_EQ(result.LineMap[0].OutputLine, 3);
  EXPECT_EQ(result.LineMap[1].SourceLine, 3);
  EXPECT_EQ(result.LineMap[1].OutputLine, 4);
}

TEST_F(ParserRunControlTest, InterfaceCopyKeepsLinesWholeAndRemovesCommonIndentation) {
  helper.Settings().RightMargin = 40;
  const std::vector<std::string> source{
      "  unit Narrow;",
      "  interface",
      "    procedure AVeryLongProcedureName(const FirstArgument, Second: Integer);",
      "",
      "    var   Spaced  :  Integer;",
      "implementation",
      "end."};
  const FormatResult result = helper.Format(source);
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(
      SameLines({"unit Narrow;", "interface",
                 "  procedure AVeryLongProcedureName(const FirstArgument, Second: Integer);", " ",
                 "  var   Spaced  :  Integer;", "", "(*" + std::string(36, '-') + "*)",
                 "implementation", "", "end."},
                result.Lines));
}

TEST_F(ParserRunControlTest, UnitWithoutImplementationIsCopiedToItsEnd) {
  const FormatResult result = helper.Format({"unit U;", "interface", "  const A = 1;", "end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  // The blank line is the one asked for before implementation.
  EXPECT_TRUE(SameLines({"unit U;", "interface", "  const A = 1;", "end.", ""}, result.Lines));
}

TEST_F(ParserRunControlTest, InterfaceIsReformattedWhenNotKept) {
  helper.Settings().KeepInterface = 0;
  const FormatResult result = helper.Format(
      {"unit U;", "interface", "procedure A;", "function B: Integer;", "implementation", "end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  // Headings of an interface part get neither blank lines nor break lines.
  EXPECT_TRUE(SameLines({"unit U;", "interface", "procedure A;", "function B: Integer;", "",
                         kBreakLine, "implementation", "", "end."},
                        result.Lines));
}

TEST_F(ParserRunControlTest, AsIsRegionMarkersIgnoreCaseAndCopyFromTheLeftEdge) {
  const FormatResult result = helper.Format(
      {"begin", "  a := 1;", "  {+E}", "      keep   this", "  {-e}", "  b := 2;", "end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  // Only the exact marker counts as a directive comment that goes to the left margin; the
  // region starts at any spelling.
  EXPECT_TRUE(SameLines({kBreakLine, "begin", "  a := 1;", "  {+E}", "      keep   this", "  {-e}",
                         "  b := 2;", "end."},
                        result.Lines));
}

TEST_F(ParserRunControlTest, AsIsRegionWithoutEndRunsToTheEndOfTheText) {
  const FormatResult result = helper.Format({"begin", "  a := 1;", "{+e}", "  b  :=  2;", "end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(
      SameLines({kBreakLine, "begin", "  a := 1;", "{+e}", "  b  :=  2;", "end."}, result.Lines));
}

TEST_F(ParserRunControlTest, BreakLinesInsideCommentsAndAsIsRegionsAreKept) {
  // Old break lines between tokens go (the run writes its own); inside a comment or an
  // as-is region a break line is text like any other line.
  const FormatResult result =
      helper.Format({"program P;", "{ a comment", "(*---*)", "  end of it }", kBreakLine, "begin",
                     "{+e}", "  x  :=  1;", "(*---*)", "{-e}", "end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(SameLines({"program P;", "{ a comment", "(*---*)", "  end of it }", kBreakLine,
                         "begin", "{+e}", "  x  :=  1;", "(*---*)", "{-e}", "end."},
                        result.Lines));
}

TEST(AsIsRegionTest, EveryCharacterOfTheRegionIsWritten) {
  CheckLayouts({
      {"text after the marker on its line keeps its columns",
       NoBreakLines,
       {"begin", "  a := 1;", "{+e} b  :=  2;", "  c  :=  3;", "{-e}", "  d := 4;", "end."},
       {"begin", "  a := 1;", "{+e}", "     b  :=  2;", "  c  :=  3;", "{-e}", "  d := 4;",
        "end."}},
      {"an else at the start of the region is not joined with an if after it",
       [](StyleSettings& s) {
         NoBreakLines(s);
         s.JoinElseIf = 1;
       },
       {"begin", "  if A then", "    X := 1", "{+e}", "else", "{-e}", "if B then Y := 2;", "end."},
       // The region hides the else: the then branch runs on over the region.
       {"begin", "  if A", "    then", "      X := 1", "{+e}", "else", "{-e}", "      if B",
        "      then", "      Y := 2;", "end."}},
      // The source read as tokens holds the marker inside the comment; the region ends
      // where the comment has ended.
      {"an end marker inside a comment the region opened is the comment's text",
       NoBreakLines,
       {"begin", "{+e}", "  (* open {", "{-e}", "  x  :=  1; } still *)", "{-e}", "  d := 4;",
        "end."},
       {"begin", "{+e}", "  (* open {", "{-e}", "  x  :=  1; } still *)", "{-e}", "  d := 4;",
        "end."}},
      {"a comment opened after the marker on its line and never closed runs to the end",
       NoBreakLines,
       {"{+e} (* open", "{-e}", "  x  :=  1;"},
       {"{+e}", "     (* open", "{-e}", "  x  :=  1;"}},
      {"an end marker after a quoted brace and a closed comment ends the region",
       NoBreakLines,
       {"begin", "{+e}", "  s  :=  '{'; { done }", "{-e}", "  d  :=  4;", "end."},
       {"begin", "{+e}", "  s  :=  '{'; { done }", "{-e}", "  d := 4;", "end."}},
  });
}

TEST_F(ParserRunControlTest, VerbatimCopiesFollowTheirOwnMargins) {
  helper.Settings().BreakLine = 0;
  helper.Settings().LeftMargin = 4;
  helper.Settings().RightMargin = 40;
  const FormatResult result = helper.Format(
      {"begin", "  A := 1;", "{+e}", "  keep", "{-e}", "  asm",
       "      mov ax, 1 { a comment long enough to pass the right margin }", "  end;", "end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  // Region lines start at the first column whatever the left margin; asm lines are never
  // wrapped whatever the right margin.
  EXPECT_TRUE(SameLines({"    begin", "      A := 1;", "    {+e}", "  keep", "{-e}", "      asm",
                         "          mov ax, 1 { a comment long enough to pass the right margin }",
                         "      end;", "    end."},
                        result.Lines));
}

TEST_F(ParserRunControlTest, ABlankFirstLineWritesNothing) {
  helper.Settings().BreakLine = 0;
  const FormatResult result = helper.Format({"", "begin end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(SameLines({"begin", "end."}, result.Lines));
}

TEST_F(ParserRunControlTest, TraversalReadsThroughAsIsRegions) {
  const auto document = helper.Traverse(
      {"var", "{+e}", "  Hidden: Integer;", "{-e}", "  Shown: Integer;", "begin end."});
  ASSERT_EQ(IsAborted(), AbortCode::No) << AbortText();
  ASSERT_EQ(document->Symbols.Records.Count(), 2);
  EXPECT_EQ(document->Symbols.Records[0].Name, "HIDDEN");
  EXPECT_EQ(document->Symbols.Records[1].Name, "SHOWN");
}

TEST_F(ParserRunControlTest, KeptBlankLinesReplaceEveryRuleBlankLine) {
  helper.Settings().KeepBlankLines = 1;
  const std::vector<std::string> source{
      "program Demo;", "procedure P;", "var",   "  x: integer;", "",    "begin",
      "  x := 1;",     "end;",         "begin", "  P;",          "end."};
  const FormatResult result = helper.Format(source);
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  // The source's blank line is written at the level in force where it stands.
  EXPECT_TRUE(
      SameLines({"program Demo;", kBreakLine, "procedure P;", "  var", "    x: integer;", "    ",
                 "  begin", "    x := 1;", "  end;", kBreakLine, "begin", "  P;", "end."},
                result.Lines));
}

TEST_F(ParserRunControlTest, ARuleBlankLineIsNeverDoubled) {
  // The blank line after the var section is followed by the one before the procedure.
  const FormatResult result =
      helper.Format({"var x: integer;", "procedure P; begin end;", "begin end."});
  ASSERT_EQ(result.Code, AbortCode::No) << result.AbortText;
  EXPECT_TRUE(SameLines({"var", "  x: integer;", "", kBreakLine, "procedure P;", "  begin",
                         "  end;", "", kBreakLine, "begin", "end."},
                        result.Lines));
}

TEST_F(ParserRunControlTest, ReformattingTheOutputAgainChangesNothing) {
  const FormatResult first = helper.FormatFixture("objects");
  ASSERT_EQ(first.Code, AbortCode::No) << first.AbortText;
  const FormatResult second = helper.Format(first.Lines);
  ASSERT_EQ(second.Code, AbortCode::No) << second.AbortText;
  EXPECT_TRUE(SameLines(first.Lines, second.Lines));
}

TEST_F(ParserRunControlTest, AnOutputFileThatCannotTakeItsEndAbortsTheRun) {
  auto document = CreateDocument(50, 50);
  test::SetLines(*document, {"begin", "  x := 1", "end."});
  StartRun(*document, "/dev/full", ParseMode::Reformat, LoadRunStyle());
  ASSERT_EQ(IsAborted(), AbortCode::No) << AbortText();
  ParseToEnd();
  ASSERT_EQ(IsAborted(), AbortCode::No) << "the text is still buffered";
  FinishRun();
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  EXPECT_EQ(AbortText(), "Close -- IOResult = 101");
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(helper.Messages().Boxes().size(), 1u);
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
}

TEST_F(ParserRunControlTest, TraversalWritesNothingAndRecordsNoLineMap) {
  const auto document = helper.Traverse({"var x: integer;", "begin x := 1 end."});
  ASSERT_EQ(IsAborted(), AbortCode::No) << AbortText();
  EXPECT_FALSE(document->LineMap.has_value());
  EXPECT_FALSE(helper.Directory().Exists("TEST.TLR"));
  EXPECT_EQ(document->Symbols.Records.Count(), 1);
}

// One whole run through the single entry point: formatted by the style handed in (not by
// the preference file), and the style keeps its margins although an interface copy and an
// as-is region hold them for a while.
TEST_F(ParserRunControlTest, RunParserFormatsByTheStyleHandedInAndLeavesItAsItWas) {
  // No preference file: the defaults, with two blanks of indentation.
  StyleSettings style = LoadRunStyle();
  style.IndentSpaces = 5;
  style.KeepInterface = 1;
  auto document = CreateDocument(50, 50);
  test::SetLines(*document, {"unit U;", "interface", "implementation", "{+e}", "  kept", "{-e}",
                             "begin", "x := 1", "end."});
  document->FileName = "TEST.PAS";
  const std::string output = helper.Directory().File("TEST.TLR");
  const ParserRunResult result = RunParser(*document, ParseMode::Reformat, style, output);
  ASSERT_TRUE(result.Completed()) << AbortText();
  EXPECT_TRUE(result.Started);
  const std::vector<std::string> lines = SplitCrLf(helper.Directory().Read("TEST.TLR"));
  EXPECT_EQ(result.LinesWritten, static_cast<std::int16_t>(lines.size()));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "     x := 1"), lines.end())
      << "five blanks: the style handed in, not the file's two";
  EXPECT_EQ(Style(), style) << "no margin or other field was changed by the run";
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
}

TEST_F(ParserRunControlTest, RunParserAfterAStartThatAbortsParsesNothing) {
  auto document = CreateDocument(50, 50);
  test::SetLines(*document, {"begin end."});
  document->FileName = "TEST.PAS";
  const std::string output = helper.Directory().File("missing/OUT.TLR");
  const ParserRunResult result = RunParser(*document, ParseMode::Reformat, LoadRunStyle(), output);
  EXPECT_FALSE(result.Started);
  EXPECT_EQ(result.Code, AbortCode::File_Err);
  EXPECT_EQ(result.LinesWritten, 0);
  EXPECT_FALSE(OutputFileIsOpen());
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
}

}  // namespace
}  // namespace tolmar::test
