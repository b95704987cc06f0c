// Placement of comments, kept tabs and kept blank lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/CommentWriter.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserState.h"
#include "style/StyleSettings.h"
#include "support/OutputRunStage.h"

namespace tolmar {
namespace {

using test::OutputRunStage;
using Lines = std::vector<std::string>;

// The lines are taken by value and moved into the block, so no further copy is made. Kind keeps
// its default, which KeptBlankLine replaces.
CommentBlock Block(std::vector<std::string> lines, bool aloneBefore, bool aloneAfter) {
  CommentBlock block;
  block.TextLines = std::move(lines);
  block.AloneBefore = aloneBefore;
  block.AloneAfter = aloneAfter;
  return block;
}

// A blank line kept from the source travels as a comment block holding a single blank, alone on
// both sides; Kind tells it from a real comment.
CommentBlock KeptBlankLine() {
  CommentBlock block = Block({" "}, true, true);
  block.Kind = CommentBlock::KindBlankLine;
  return block;
}

// Pending code "x := 1;" at the level, then the comment, then the code "y" and a flush.
struct PlacementCase {
  // Becomes part of the test's name through the generator below, so it must be unique and hold
  // only letters, digits and underscores.
  std::string Name;
  // The level for the pending code, the comment and the last flush. The expected lines show two
  // blanks for each level.
  int Level;
  bool CodeBefore;
  CommentBlock Comment;
  Lines Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase. Failures then show the case's name and not its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.Name;
}

class CommentPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(CommentPlacementTest, PlacesTheComment) {
  const PlacementCase& c = GetParam();
  OutputRunStage stage;
  // WriteComment is given no level, so the one for the lines it ends is set in the parser state
  // beforehand.
  Parser().IndentLevel = static_cast<std::int16_t>(c.Level);
  if (c.CodeBefore) AppendText("x := 1; ", PlainText);
  WriteComment(c.Comment);
  // The y shows where the comment left the output: on the comment's line if that is still open, on
  // a new one if it was ended.
  AppendText("y", tk::Identifier);
  FlushLine(c.Level);
  EXPECT_EQ(stage.Lines(), c.Expected);
}

// AloneBefore ends the pending line and AloneAfter ends the comment's own. A directive that joins
// pending code pulls that code to the left margin with it, while the y after it is back at its
// level. A comment of several lines gets lines of its own even with both flags off.
const PlacementCase placementCases[] = {
    {"AloneBeforeAndAfterStandsOnItsOwnLine",
     1,
     true,
     Block({"{ note }"}, true, true),
     {"  x := 1;", "  { note }", "  y"}},
    {"AloneBeforeOnlyStartsALineAndTheCodeFollows",
     1,
     true,
     Block({"{ note }"}, true, false),
     {"  x := 1;", "  { note }y"}},
    {"NotAloneJoinsThePendingCode",
     1,
     true,
     Block({"{ note }"}, false, false),
     {"  x := 1; { note }y"}},
    {"AloneAfterEndsTheLine",
     1,
     true,
     Block({"{ note }"}, false, true),
     {"  x := 1; { note }", "  y"}},
    {"BraceDirectiveGoesToTheLeftMargin",
     2,
     false,
     Block({"{$R+}"}, true, true),
     {"{$R+}", "    y"}},
    {"ParenthesisDirectiveGoesToTheLeftMargin",
     2,
     false,
     Block({"(*$I-*)"}, true, true),
     {"(*$I-*)", "    y"}},
    {"DirectiveTakesThePendingCodeToTheLeftMargin",
     2,
     true,
     Block({"{$I-}"}, false, false),
     {"x := 1; {$I-}", "    y"}},
    {"AsIsMarkersAreDirectives", 2, false, Block({"{+e}"}, true, false), {"{+e}", "    y"}},
    {"AsIsMarkerTestIsExact", 2, false, Block({"{+E}"}, true, false), {"    {+E}y"}},
    {"BlankBeforeTheDollarIsNoDirective",
     2,
     false,
     Block({"{ $R+}"}, true, true),
     {"    { $R+}", "    y"}},
    {"MultiLineCommentLinesStartAtTheLeftMarginWithTheirOwnBlanks",
     2,
     true,
     Block({"{ first", "      second", "  last }"}, false, false),
     {"    x := 1;", "{ first", "      second", "  last }", "    y"}},
    {"EmptyLinesInsideAMultiLineCommentAreNotWritten",
     1,
     false,
     Block({"(* first", "", "   last *)"}, true, true),
     {"(* first", "   last *)", "  y"}},
    {"KeptBlankLineIsTheIndentationOfTheLevel",
     2,
     true,
     KeptBlankLine(),
     {"    x := 1;", "    ", "    y"}},
    {"KeptTabJoinsTheCode", 1, true, Block({"\t"}, false, false), {"  x := 1; \ty"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, CommentPlacementTest, ::testing::ValuesIn(placementCases),
                         [](const auto& caseInfo) { return caseInfo.param.Name; });

// The margin is added to the blanks each line already has: three for the margin and three of its
// own put the b six blanks in.
TEST(CommentWriterTest, MultiLineCommentLinesFollowTheLeftMargin) {
  OutputRunStage stage;
  Style().LeftMargin = 3;
  Style().RightMargin = 83;
  WriteComment(Block({"{ a", "   b }"}, true, true));
  EXPECT_EQ(stage.Lines(), (Lines{"   { a", "      b }"}));
}

// The line has 64 characters against a right margin of 40 and stays whole. It also loses the
// indentation of level 1 and starts at the left margin.
TEST(CommentWriterTest, LongCommentLineIsNeverSplit) {
  OutputRunStage stage;
  Style().RightMargin = 40;
  const std::string line = "{ " + std::string(60, 'c') + " }";
  Parser().IndentLevel = 1;
  WriteComment(Block({line}, true, true));
  EXPECT_EQ(stage.Lines(), Lines{line});
}

// The last written line holds one blank rather than nothing, and it counts as a written line.
TEST(CommentWriterTest, KeptBlankLineIsABlankLastWrittenLine) {
  OutputRunStage stage;
  WriteComment(KeptBlankLine());
  EXPECT_EQ(LastWrittenLine(), " ");
  EXPECT_EQ(LinesWritten(), 1);
}

// Trimming is state shared with the code written next. The comment's lines keep their leading
// blanks, so the setting must be on again when WriteComment returns.
TEST(CommentWriterTest, MultiLineCommentLeavesTrimmingOnForTheCodeAfterIt) {
  OutputRunStage stage;
  WriteComment(Block({"{ a", "   b }"}, true, true));
  EXPECT_TRUE(TrimPieces());
}

TEST(IsDirectiveCommentTest, Cases) {
  OutputRunStage stage;
  struct Case {
    std::string Text;
    bool Expected;
  };
  // The dollar must follow the opening sign directly, and "{$" alone is enough. The as-is markers
  // are compared whole and by exact case, so a capital E or a trailing blank makes them plain
  // comments. The rows "{" and "" are shorter than any opening with a dollar and must simply give
  // false.
  const Case cases[] = {
      {"{$R+}", true}, {"(*$I-*)", true}, {"{+e}", true},   {"{-e}", true},
      {"{+E}", false}, {"{ $R+}", false}, {"{+e} ", false}, {"(* $ *)", false},
      {"{", false},    {"", false},       {"{$", true},     {"{+c}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(IsDirectiveComment(c.Text), c.Expected);
  }
  // The marker is taken from the style at the time of the call. Replacing it makes {begin} a
  // directive at once, and {+e} stops being one.
  Style().AsIsBegin = "{begin}";
  EXPECT_TRUE(IsDirectiveComment("{begin}"));
  EXPECT_FALSE(IsDirectiveComment("{+e}"));
}

}  // namespace
}  // namespace tolmar
