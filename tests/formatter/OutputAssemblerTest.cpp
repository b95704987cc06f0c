// The pending line with its marks, and the flush that indents and wraps it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserState.h"
#include "platform/FileResult.h"
#include "platform/OutputCopy.h"
#include "style/StyleSettings.h"
#include "support/OutputRunStage.h"

namespace tolmar {
namespace {

using test::OutputRunStage;

// One appended text; preferred marks the preferred break before it, as 'and' and 'or'
// are marked.
struct Piece {
  std::string Text;
  // The kind, not the spelling, decides which align mark a text can leave: "(" appended as
  // tk::LeftParen marks a column, while the same "(" appended as tk::Unknown marks none.
  TokenCode Kind = tk::Identifier;
  bool Preferred = false;
};

// Gives the text the identifier kind, which by itself leaves no align mark, so these pieces
// contribute only their length and the places where a line may be broken.
Piece W(std::string text) {
  return {std::move(text), tk::Identifier};
}
Piece S(std::string text, TokenCode kind) {
  return {std::move(text), kind};
}
// A blank is a piece of its own, so it gets a break mark of its own. A wrapped piece can therefore
// begin with that blank, which is trimmed when the piece is written.
Piece Blank() {
  return {" ", tk::Unknown};
}
// The kind is tk::And for any text, including 'or'; what Append acts on is the flag, which makes
// it set the mark before the text goes in.
Piece Preferred(std::string text) {
  return {std::move(text), tk::And, true};
}

void Append(const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) {
    // The mark is set at the current end of the pending line, so it has to come before the append;
    // afterwards it would sit behind the word and not in front of it.
    if (piece.Preferred) MarkPreferredBreak();
    AppendText(piece.Text, piece.Kind);
  }
}

// Describes the style of one case, with defaults narrow enough that short texts already wrap: 20
// columns, two blanks a level. Designated initializers must name the fields in the order declared
// here, so moving a field breaks the cases that set several.
struct Layout {
  int RightMargin = 20;
  int LeftMargin = 0;
  int IndentSpaces = 2;
  int MinLineLength = 10;
  bool WrapToPunctuation = false;
  int LineWrapIndent = 0;
  bool BlankAfterWrap = false;
};

// Overwrites each of these settings in the shared style, also those a case leaves at their
// default, so a test that needs another value must set it after this call. The casts narrow to the
// 16-bit fields, so case values have to fit them.
void Apply(const Layout& layout) {
  StyleSettings& style = Style();
  style.RightMargin = static_cast<std::int16_t>(layout.RightMargin);
  style.LeftMargin = static_cast<std::int16_t>(layout.LeftMargin);
  style.IndentSpaces = static_cast<std::int16_t>(layout.IndentSpaces);
  style.MinLineLength = static_cast<std::int16_t>(layout.MinLineLength);
  style.WrapToPunctuation = layout.WrapToPunctuation;
  style.LineWrapIndent = static_cast<std::int16_t>(layout.LineWrapIndent);
  style.BlankAfterWrap = layout.BlankAfterWrap;
}

// The length counts both quotes, so Literal(30) holds 28 letters. It must be at least 2, because a
// negative count would turn into a huge size.
std::string Literal(int length) {
  return "'" + std::string(length - 2, 'z') + "'";
}

// x := f(aaaa, bbbb, cccc, dddd) as the token output appends it.
std::vector<Piece> AssignCall() {
  return {W("x"),
          Blank(),
          S(":=", tk::Assign),
          Blank(),
          W("f"),
          S("(", tk::LeftParen),
          W("aaaa"),
          S(",", tk::Comma),
          Blank(),
          W("bbbb"),
          S(",", tk::Comma),
          Blank(),
          W("cccc"),
          S(",", tk::Comma),
          Blank(),
          W("dddd"),
          S(")", tk::RightParen)};
}

// The name takes 23 columns and " := " four more, which puts the first align mark at column 27.
// The cases use that to place the column on either side of the limit that MinLineLength sets.
std::vector<Piece> LongAssignCall() {
  return {W("some_long_variable_name"),
          Blank(),
          S(":=", tk::Assign),
          Blank(),
          W("f"),
          S("(", tk::LeftParen),
          W("aaaa"),
          S(",", tk::Comma),
          Blank(),
          W("bbbb"),
          S(",", tk::Comma),
          Blank(),
          W("cccc"),
          S(")", tk::RightParen)};
}

// One run of the pending line through a single flush: the style, the level passed to FlushLine,
// the texts to append and the lines that must come out, indentation included.
struct WrapCase {
  std::string Name;
  Layout Style;
  int Level = 0;
  std::vector<Piece> Pieces;
  std::vector<std::string> Expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of WrapCase. With it a failing case is reported by name and not as a dump of the struct.
void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.Name;
}

class WrappingTest : public ::testing::TestWithParam<WrapCase> {};

// Drives each case the way a run does: style first, then the appends, then one flush. The order
// matters because the appends already place align marks that depend on the style, while the flush
// reads the margins.
TEST_P(WrappingTest, WritesThePieces) {
  const WrapCase& c = GetParam();
  OutputRunStage stage;
  Apply(c.Style);
  stage.StyleChanged();
  Append(c.Pieces);
  FlushLine(c.Level);
  EXPECT_EQ(IsAborted(), AbortCode::No);
  EXPECT_EQ(stage.Lines(), c.Expected);
  // The counter takes in every line that came out, including the blank one BlankAfterWrap adds, so
  // it must equal the number of expected lines and not the number of wrapped pieces.
  EXPECT_EQ(LinesWritten(), static_cast<std::int16_t>(c.Expected.size()));
  // A flush consumes the line; text left behind would be written again in front of the next one.
  EXPECT_TRUE(PendingLine().empty());
}

// Room is the right margin less the indentation: at level 1 with 20 columns, 18 letters still fit.
// Indentation is capped so that MinLineLength columns remain: level 10 asks for 20 blanks, but 30
// - 15 allows 15. With WrapToPunctuation a continuation starts under the first align mark: "x := "
// gives 5, and level 1 adds 2 to make 7. Column 27 is refused when the limit is 40 - 30 = 10 and
// used when it is 40 - 10 = 30.
const WrapCase wrapCases[] = {
    {"LineThatFitsIsOnePieceAtItsLevel",
     {},
     1,
     {W("x"), Blank(), S(":=", tk::Assign), Blank(), W("1"), S(";", tk::Semicolon)},
     {"  x := 1;"}},
    {"LineOfExactlyTheRoomIsNotWrapped",
     {},
     1,
     {W("aaaaaaaaaaaaaaaaaa")},
     {"  aaaaaaaaaaaaaaaaaa"}},
    {"PreferredBreakBeforeAnd",
     {},
     0,
     {W("if"), Blank(), W("a"), Blank(), S(">", tk::Greater), Blank(), W("b"), Blank(),
      Preferred("and"), Blank(), W("c"), Blank(), S(">", tk::Greater), Blank(), W("d"), Blank(),
      W("then")},
     {"if a > b", "and c > d then"}},
    {"PreferredBreakWinsOverALaterComma",
     {},
     0,
     {W("f"), S("(", tk::LeftParen), W("a"), Blank(), Preferred("or"), Blank(), W("b"),
      S(",", tk::Comma), Blank(), W("cccccc"), S(",", tk::Comma), Blank(), W("dddd"),
      S(")", tk::RightParen)},
     {"f(a", "or b, cccccc, dddd)"}},
    {"PreferredBreakOutsideTheRoomIsNotTaken",
     {},
     0,
     {W("aaaa"), S(",", tk::Comma), Blank(), W("bbbbbbbbbbbbbb"), Blank(), Preferred("or"), Blank(),
      W("c")},
     {"aaaa,", "bbbbbbbbbbbbbb or c"}},
    {"BreakAfterTheLastCommaThatFits",
     {},
     0,
     {W("f"), S("(", tk::LeftParen), W("aaaa"), S(",", tk::Comma), Blank(), W("bbbb"),
      S(",", tk::Comma), Blank(), W("cccc"), S(",", tk::Comma), Blank(), W("dddd"),
      S(")", tk::RightParen)},
     {"f(aaaa, bbbb, cccc,", "dddd)"}},
    {"SemicolonStaysOnTheLine",
     {},
     0,
     {W("aaaaaaaa"), S(";", tk::Semicolon), Blank(), W("bbbbbbbb"), S(";", tk::Semicolon), Blank(),
      W("cccc")},
     {"aaaaaaaa; bbbbbbbb;", "cccc"}},
    {"BreakBeforeTheLastTokenThatFits",
     {},
     0,
     {W("aaaa"), Blank(), S("+", tk::Plus), Blank(), W("bbbb"), Blank(), S("+", tk::Plus), Blank(),
      W("cccc"), Blank(), S("+", tk::Plus), Blank(), W("dddd")},
     {"aaaa + bbbb + cccc +", "dddd"}},
    {"NoBreakBeforeClosingBracketOrAfterPeriod",
     {},
     0,
     {W("aaaaaaaaaaaaaaaa"), S(".", tk::Period), W("bb"), S(")", tk::RightParen),
      S(";", tk::Semicolon), Blank(), W("c")},
     {"aaaaaaaaaaaaaaaa", ".bb); c"}},
    {"NoBreakAfterCaretOrAt",
     {},
     0,
     {W("aaaaaaaaaaaaaaa"), S("@", tk::At), W("b"), S("^", tk::Caret), W("ccccc")},
     {"aaaaaaaaaaaaaaa", "@b^ccccc"}},
    {"ForcedBreakWritesALongTokenAtTheLeftMargin",
     {},
     1,
     {W("x"), Blank(), S(":=", tk::Assign), Blank(), S(Literal(30), tk::StrLit),
      S(";", tk::Semicolon)},
     {"  x :=", Literal(30), "  ;"}},
    {"OverLongTokenStartsAtTheLeftMarginNotColumnZero",
     {.RightMargin = 23, .LeftMargin = 3},
     1,
     {W("x"), Blank(), S(":=", tk::Assign), Blank(), S(Literal(30), tk::StrLit)},
     {"     x :=", "   " + Literal(30)}},
    {"LeftMarginShiftsEveryPiece",
     {.RightMargin = 24, .LeftMargin = 4},
     0,
     {W("aaaa"), Blank(), S("+", tk::Plus), Blank(), W("bbbb"), Blank(), S("+", tk::Plus), Blank(),
      W("cccc"), Blank(), S("+", tk::Plus), Blank(), W("dddd")},
     {"    aaaa + bbbb + cccc +", "    dddd"}},
    {"ContinuationUnderTheTokenAfterTheFirstAssign",
     {.RightMargin = 24, .WrapToPunctuation = true},
     0,
     AssignCall(),
     {"x := f(aaaa, bbbb, cccc,", "     dddd)"}},
    {"ContinuationUnderTheTokenAfterTheFirstParenthesis",
     {.RightMargin = 24, .WrapToPunctuation = true},
     0,
     {W("writeln"), S("(", tk::LeftParen), W("aaaa"), S(",", tk::Comma), Blank(), W("bbbb"),
      S(",", tk::Comma), Blank(), W("cccc"), S(",", tk::Comma), Blank(), W("dddd"),
      S(")", tk::RightParen)},
     {"writeln(aaaa, bbbb,", "        cccc, dddd)"}},
    {"ContinuationUnderTheTokenAfterAColon",
     {.RightMargin = 24, .WrapToPunctuation = true},
     1,
     {W("a"), S(":", tk::Colon), Blank(), W("array"), Blank(), W("of"), Blank(), W("bbbb"),
      S(",", tk::Comma), Blank(), W("cccccc"), S(",", tk::Comma), Blank(), W("ddd")},
     {"  a: array of bbbb,", "     cccccc, ddd"}},
    {"ContinuationUnderTheTokenAfterAnEqualSign",
     {.RightMargin = 24, .WrapToPunctuation = true},
     0,
     {W("big"), Blank(), S("=", tk::Equal), Blank(), S("(", tk::LeftParen), W("aaaa"),
      S(",", tk::Comma), Blank(), W("bbbb"), S(",", tk::Comma), Blank(), W("cccc"),
      S(",", tk::Comma), Blank(), W("dddd"), S(")", tk::RightParen)},
     {"big = (aaaa, bbbb, cccc,", "      dddd)"}},
    {"ContinuationIndentIsAddedToTheLevel",
     {.RightMargin = 26, .WrapToPunctuation = true},
     1,
     AssignCall(),
     {"  x := f(aaaa, bbbb, cccc,", "       dddd)"}},
    {"AlignmentColumnTooFarRightFallsBackToLineWrapIndent",
     {.RightMargin = 40, .MinLineLength = 30, .WrapToPunctuation = true, .LineWrapIndent = 4},
     0,
     LongAssignCall(),
     {"some_long_variable_name := f(aaaa, bbbb,", "    cccc)"}},
    {"AlignmentColumnWithinTheLimitIsUsed",
     {.RightMargin = 40, .MinLineLength = 10, .WrapToPunctuation = true, .LineWrapIndent = 4},
     0,
     LongAssignCall(),
     {"some_long_variable_name := f(aaaa, bbbb,", "                           cccc)"}},
    {"WithoutWrapToPunctuationContinuationUsesLineWrapIndent",
     {.RightMargin = 24, .LineWrapIndent = 3},
     0,
     AssignCall(),
     {"x := f(aaaa, bbbb, cccc,", "   dddd)"}},
    {"DeepLevelKeepsTheMinimumRoom",
     {.RightMargin = 30, .MinLineLength = 15},
     10,
     {W("aaaaaaaaaaaa")},
     {std::string(15, ' ') + "aaaaaaaaaaaa"}},
    {"BlankAfterWrapFollowsAWrappedLine",
     {.BlankAfterWrap = true},
     0,
     {W("aaaa"), Blank(), S("+", tk::Plus), Blank(), W("bbbb"), Blank(), S("+", tk::Plus), Blank(),
      W("cccc"), Blank(), S("+", tk::Plus), Blank(), W("dddd")},
     {"aaaa + bbbb + cccc +", "dddd", " "}},
    {"BlankAfterWrapNotAfterALineThatFits",
     {.BlankAfterWrap = true},
     1,
     {W("x"), Blank(), S(":=", tk::Assign), Blank(), W("1")},
     {"  x := 1"}},
    {"TrailingBlanksAreNotWritten", {}, 1, {W("x"), Blank(), Blank(), Blank()}, {"  x"}},
    {"LineOfOneBlankIsAnIndentedEmptyLine", {}, 2, {Blank(), Blank()}, {"    "}},
};

// The case name becomes part of the test name, so it must be unique in the table and consist of
// letters and digits without blanks.
INSTANTIATE_TEST_SUITE_P(Rules, WrappingTest, ::testing::ValuesIn(wrapCases),
                         [](const auto& caseInfo) { return caseInfo.param.Name; });

// A marker is planted as the last written line, because an unchanged counter alone would not show
// that an empty flush leaves that text untouched as well.
TEST(FlushLineTest, EmptyLineWritesNothing) {
  OutputRunStage stage;
  SetLastWrittenLine("previous");
  FlushLine(1);
  EXPECT_EQ(LinesWritten(), 0);
  EXPECT_EQ(LastWrittenLine(), "previous");
  EXPECT_TRUE(stage.Lines().empty());
}

TEST(FlushLineTest, NegativeLevelCountsAsZero) {
  OutputRunStage stage;
  AppendText("x", tk::Identifier);
  FlushLine(-3);
  EXPECT_EQ(stage.Lines(), std::vector<std::string>{"x"});
}

// The second piece starts at the break mark of the blank before "dddd", so the remembered text is
// " dddd" while the output holds "dddd". Code that compares with the last written line has to
// expect that leading blank.
TEST(FlushLineTest, LastWrittenLineIsTheLastPieceBeforeTrimming) {
  OutputRunStage stage;
  Apply({});
  Append({W("aaaa"), Blank(), S("+", tk::Plus), Blank(), W("bbbb"), Blank(), S("+", tk::Plus),
          Blank(), W("cccc"), Blank(), S("+", tk::Plus), Blank(), W("dddd")});
  FlushLine(0);
  EXPECT_EQ(LastWrittenLine(), " dddd");
  EXPECT_EQ(stage.Lines(), (std::vector<std::string>{"aaaa + bbbb + cccc +", "dddd"}));
}

// The text is 25 columns wide against 20, so it makes two pieces, and the blank line brings the
// count to 3. That blank line replaces the second piece as the last written line.
TEST(FlushLineTest, BlankAfterWrapLineIsTheLastWrittenLine) {
  OutputRunStage stage;
  Apply({.BlankAfterWrap = true});
  Append({W("aaaaaaaaaaaa"), Blank(), W("bbbbbbbbbbbb")});
  FlushLine(0);
  EXPECT_EQ(LastWrittenLine(), " ");
  EXPECT_EQ(LinesWritten(), 3);
}

// The last written line is read from the written text where it was stored: it must stay
// what was written when that text is taken away or written over by the next output.
TEST(FlushLineTest, LastWrittenLineOutlivesTheTextItWasStoredIn) {
  // ThenOutput disturbs the output after "last" has been flushed, and Expected is what must still
  // be read back. The callbacks capture nothing, which is what lets them convert to plain function
  // pointers.
  struct Case {
    const char* Name;
    void (*ThenOutput)(const std::string& otherFile);
    const char* Expected;
  };
  const Case cases[] = {
      {"output opened anew and indented",
       [](const std::string& otherFile) {
         CloseOutputFile();
         OpenOutputFile(otherFile);
         // Writes 40 blanks at the start of the new output, over the place where the earlier line
         // could have been stored. An indentation alone does not count as a written line, so
         // "last" stays the answer.
         WriteIndent(40);
       },
       "last"},
      {"output in memory taken",
       [](const std::string&) {
         CloseOutputFile();
         OpenOutputInMemory();
         AppendText("inmemory", tk::Identifier);
         FlushLine(0);
         CloseOutputFile();
         (void)TakeOutputText();
       },
       "inmemory"},
      {"written text grown after it",
       [](const std::string&) {
         // Adds 80,000 blanks behind the stored line, enough growth to show up any reference into
         // text that has since moved.
         for (int i = 0; i < 800; ++i) WriteIndent(100);
       },
       "last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OutputRunStage stage;
    test::TempDirectory other;
    AppendText("first", tk::Identifier);
    FlushLine(0);
    AppendText("last", tk::Identifier);
    // Flushed at level 2, yet the expected text is "last" without four blanks in front:
    // indentation is not part of the last written line.
    FlushLine(2);
    c.ThenOutput(other.File("other.tlr"));
    EXPECT_EQ(LastWrittenLine(), std::string_view(c.Expected));
    EXPECT_FALSE(LastWrittenLineIsBlank());
  }
}

// With trimming off, the three blanks of the text stay and the level's two come on top, five in
// all. The flush switches trimming back on, so the setting covers a single line and has to be made
// again for each further one.
TEST(FlushLineTest, UntrimmedPieceKeepsItsLeadingBlanksOnce) {
  OutputRunStage stage;
  SetTrimPieces(false);
  AppendText("   kept", PlainText);
  FlushLine(1);
  EXPECT_TRUE(TrimPieces());
  AppendText("   trimmed", PlainText);
  FlushLine(1);
  EXPECT_EQ(stage.Lines(), (std::vector<std::string>{"     kept", "  trimmed"}));
}

// The same 18 columns are appended twice under a margin of 10, but the first flush happens under
// 255 and gives one line. The second flush finds 10 again and gives three, so the appends do not
// fix the width.
TEST(FlushLineTest, WidthFollowsTheMarginsAsTheyStandAtTheFlush) {
  OutputRunStage stage;
  const std::vector<Piece> line = {W("aaaa"),        Blank(),   S("+", tk::Plus),
                                   Blank(),          W("bbbb"), Blank(),
                                   S("+", tk::Plus), Blank(),   W("cccc")};
  Style().RightMargin = 10;
  Style().MinLineLength = 5;
  Append(line);
  Style().RightMargin = 255;  // a verbatim copy is never wrapped
  FlushLine(0);
  Style().RightMargin = 10;
  Append(line);
  FlushLine(0);
  EXPECT_EQ(stage.Lines(),
            (std::vector<std::string>{"aaaa + bbbb + cccc", "aaaa +", "bbbb +", "cccc"}));
}

// Indentation gives way once a line would pass 255 characters. A 250-character literal keeps 5 of
// its 100 blanks; a 240-character copy at margin 50 and level 2 keeps 15 of 54. The single "x"
// stays far below the limit and keeps all 102.
TEST(FlushLineTest, MarginAndIndentationNeverMakeALineLongerThan255) {
  struct Case {
    const char* name;
    int leftMargin, rightMargin, level;
    std::string text;
    std::vector<std::string> expected;
  };
  const std::string literal = Literal(250);
  const std::string copied(240, 'c');
  const Case cases[] = {
      {"an over-long piece at a wide left margin",
       100,
       127,
       0,
       literal,
       {std::string(5, ' ') + literal}},
      {"a copied line at a wide left margin", 50, 255, 2, copied, {std::string(15, ' ') + copied}},
      {"a piece that fits keeps its indentation", 100, 127, 1, "x", {std::string(102, ' ') + "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutputRunStage stage;
    Apply({.RightMargin = c.rightMargin, .LeftMargin = c.leftMargin, .MinLineLength = 20});
    // Trimming is switched off so that the text goes out as given; this must be repeated for each
    // case since a flush restores trimming.
    SetTrimPieces(false);
    AppendText(c.text, PlainText);
    FlushLine(c.level);
    EXPECT_EQ(stage.Lines(), c.expected);
  }
}

// Appending, flushing and break lines all have to check the mode. A "y" is put in under Reformat
// so that the later flush has something it could write; with an empty line the test would pass for
// the wrong reason.
TEST(FlushLineTest, NothingOutsideAReformatRun) {
  for (ParseMode mode : {ParseMode::Traversal, ParseMode::SelectBlock}) {
    SCOPED_TRACE(static_cast<int>(mode));
    OutputRunStage stage;
    Parser().Mode = mode;
    AppendText("x", tk::Identifier);
    EXPECT_TRUE(PendingLine().empty());
    Parser().Mode = ParseMode::Reformat;
    AppendText("y", tk::Identifier);
    Parser().Mode = mode;
    FlushLine(0);
    InsertBreakLine();
    EXPECT_EQ(PendingLine(), "y");
    EXPECT_EQ(LinesWritten(), 0);
    EXPECT_TRUE(stage.Lines().empty());
  }
}

TEST(AppendTextTest, MarksWhereEachTextBegan) {
  OutputRunStage stage;
  Append({W("abc"), Blank(), W("de")});
  EXPECT_EQ(PendingLine(), "abc de");
  // The text has six characters, and the seventh entry is the end of the line, which stays
  // unmarked until another text begins there.
  const std::vector<int> expected = {1, 0, 0, 1, 1, 0, 0};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(BreakMarks(i), expected[i]);
  }
}

// The expected index is the two columns of "ab", plus the symbol, plus the blank the style will
// put after it: ":=" gives 2 + 2 + 1 = 5, "(" gives 2 + 1 = 3.
TEST(AppendTextTest, AlignMarkFallsWhereTheNextTokenWillStart) {
  struct Case {
    std::string Name;
    std::string Text;
    TokenCode Kind;
    int Mark;  // -1: none
  };
  // The default style puts a blank after ':=' ':' '=' but not after '('.
  const Case cases[] = {
      {"ParenthesisWithoutBlankAfter", "(", tk::LeftParen, 3},
      {"AssignWithBlankAfter", ":=", tk::Assign, 5},
      {"ColonWithBlankAfter", ":", tk::Colon, 4},
      {"EqualWithBlankAfter", "=", tk::Equal, 4},
      {"OtherSymbolsMarkNothing", "[", tk::LeftBracket, -1},
      {"PlainTextMarksNothing", "(", tk::Unknown, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OutputRunStage stage;
    AppendText("ab", tk::Identifier);
    AppendText(c.Text, c.Kind);
    // The scan runs past the end of the appended text on purpose, since the mark lies where the
    // next token is going to start and nothing has been appended there yet.
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(AlignMarks(i), i == c.Mark ? AlignColumn : AlignNone) << "index " << i;
    }
  }
}

// Without the blank the next token starts directly behind "ab:", so the mark moves from 4 to 3.
// The style is changed before the append, because that is when the mark is placed.
TEST(AppendTextTest, ColonWithoutBlankAfterMarksTheNextColumn) {
  OutputRunStage stage;
  Style().SpaceAfterColon = false;
  stage.StyleChanged();
  AppendText("ab", tk::Identifier);
  AppendText(":", tk::Colon);
  EXPECT_EQ(AlignMarks(3), AlignColumn);
  EXPECT_EQ(AlignMarks(4), AlignNone);
}

// The kind overrides the text here: whatever is passed with tk::HTab, a single tab character goes
// into the line.
TEST(AppendTextTest, TabKindAppendsOneTab) {
  OutputRunStage stage;
  AppendText("anything", tk::HTab);
  EXPECT_EQ(PendingLine(), "\t");
}

TEST(AppendTextTest, TextIsCutTo255Characters) {
  OutputRunStage stage;
  AppendText(std::string(300, 'a'), PlainText);
  EXPECT_EQ(PendingLine().size(), 255u);
}

// The mark lands at index 2, the length of "a " at that moment. The append that follows adds its
// break mark at the same index and leaves the preferred mark in place.
TEST(AppendTextTest, PreferredBreakMarksTheCurrentEnd) {
  OutputRunStage stage;
  AppendText("a ", PlainText);
  MarkPreferredBreak();
  AppendText("and", tk::And);
  EXPECT_EQ(AlignMarks(2), AlignPreferred);
  EXPECT_EQ(BreakMarks(2), 1);
}

// Eight texts of 255 make 2040 characters, and seven more fill the line to 2047. The next
// character no longer fits, so the append itself flushes the line, using the parser's IndentLevel
// since no caller passes a level.
TEST(AppendTextTest, LineThatWouldExceed2047IsFlushedFirstAtTheCurrentLevel) {
  OutputRunStage stage;
  Style().RightMargin = 127;
  Parser().IndentLevel = 1;
  const std::string text(255, 'a');
  for (int i = 0; i < 8; ++i) AppendText(text, PlainText);
  EXPECT_EQ(PendingLine().size(), 2040u);
  EXPECT_EQ(LinesWritten(), 0);
  AppendText("bbbbbbb", PlainText);  // 2040 + 7 + 1 = 2048 still fits
  EXPECT_EQ(PendingLine().size(), 2047u);
  AppendText("c", PlainText);
  EXPECT_EQ(PendingLine(), "c");
  // The mark at 0 shows that the text was placed after the flush, at the start of the emptied
  // line, and not at its old position.
  EXPECT_EQ(BreakMarks(0), 1);
  // Each text is longer than the room: one piece per text, at the left margin.
  std::vector<std::string> expected(8, text);
  // This rest is shorter than the room, so unlike the eight long texts it keeps the two blanks of
  // level 1.
  expected.push_back("  bbbbbbb");
  EXPECT_EQ(stage.Lines(), expected);
}

// Marks can lie beyond the end of the text, as the one ":=" leaves for the next token, so the
// whole arrays are checked and not just the part the text covered. A leftover mark would steer the
// wrapping of a later line.
TEST(ResetOutputTest, ClearsTheLineAndEveryMark) {
  OutputRunStage stage;
  AppendText("x", tk::Identifier);
  AppendText(":=", tk::Assign);
  MarkPreferredBreak();
  ResetOutput();
  EXPECT_TRUE(PendingLine().empty());
  for (int i = 0; i < PendingLineSize; ++i) {
    ASSERT_EQ(BreakMarks(i), 0) << i;
    ASSERT_EQ(AlignMarks(i), 0) << i;
  }
}

// The limit is the right margin less MinLineLength less the level's indentation. With 35 and 30 it
// is 5 and reaches the mark; with 34 it is 4 and does not. At level 23 it is 80 - 30 - 46 = 4, so
// LineWrapIndent is used.
TEST(ContinuationIndentTest, FirstAlignColumnWithinTheLimit) {
  struct Case {
    std::string Name;
    int RightMargin;
    int MinLineLength;
    int Level;
    int Expected;
  };
  // "x := f(aaaa" marks columns 5 (after ':=') and 7 (after '(').
  const Case cases[] = {
      {"FirstMarkWins", 80, 30, 0, 5},
      {"LimitReachesTheMarkExactly", 35, 30, 0, 5},
      {"LimitJustShortOfTheMark", 34, 30, 0, 4},
      {"LevelNarrowsTheLimit", 80, 30, 23, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OutputRunStage stage;
    Style().RightMargin = static_cast<std::int16_t>(c.RightMargin);
    Style().MinLineLength = static_cast<std::int16_t>(c.MinLineLength);
    Style().LineWrapIndent = 4;
    Append(
        {W("x"), Blank(), S(":=", tk::Assign), Blank(), W("f"), S("(", tk::LeftParen), W("aaaa")});
    EXPECT_EQ(ContinuationIndent(c.Level), c.Expected);
  }
}

// "x := y" has six columns and the wrap indent is 8. The align mark at 5 exists but is passed
// over, because the line is no longer than the indent.
TEST(ContinuationIndentTest, LineWrapIndentWhenTheLineIsNotLongerThanIt) {
  OutputRunStage stage;
  Style().LineWrapIndent = 8;
  Append({W("x"), Blank(), S(":=", tk::Assign), Blank(), W("y")});
  EXPECT_EQ(ContinuationIndent(0), 8);
}

// The width is 84 - 4 = 80, of which the comment signs take four, leaving 76 fillers. The line
// bypasses the pending text, which remains to be flushed later.
TEST(InsertBreakLineTest, WritesABreakLineOfTheFullWidth) {
  OutputRunStage stage;
  Style().LeftMargin = 4;
  Style().RightMargin = 84;
  AppendText("pending", tk::Identifier);
  InsertBreakLine();
  EXPECT_EQ(PendingLine(), "pending");
  EXPECT_EQ(LinesWritten(), 1);
  EXPECT_EQ(stage.Lines(), std::vector<std::string>{"    (*" + std::string(76, '-') + "*)"});
}

// Two conditions have to hold together: the style switch is on and the nesting depth is not above
// zero. A depth of -1 therefore still gets its line.
TEST(InsertBreakLineTest, OnlyWhenSetAndOutsideEveryConstruct) {
  struct Case {
    std::string Name;
    bool BreakLine;
    int NestingDepth;
    std::size_t Lines;
  };
  const Case cases[] = {
      {"Outermost", true, 0, 1},
      {"NestedIsSkipped", true, 1, 0},
      {"NegativeDepthCountsAsOutermost", true, -1, 1},
      {"SwitchedOff", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OutputRunStage stage;
    Style().BreakLine = c.BreakLine;
    Parser().NestingDepth = static_cast<std::int16_t>(c.NestingDepth);
    InsertBreakLine();
    EXPECT_EQ(stage.Lines().size(), c.Lines);
    EXPECT_EQ(LinesWritten(), static_cast<std::int16_t>(c.Lines));
  }
}

// Each break line is made from the width and the filler as they stand when it is written,
// however many were written before with others.
TEST(InsertBreakLineTest, EachFollowsTheWidthAndFillerOfItsMoment) {
  // Change runs just before its line is written, and its effect stays for the steps after it, so
  // the order of the table matters: "=" remains the filler from OtherFiller until the last step.
  struct Step {
    std::string Name;
    std::function<void()> Change;
    std::string Expected;
  };
  // With no left margin the filler count is the right margin less 4: 20 gives 16, 30 gives 26, a
  // held 40 gives 36. Releasing the hold brings back 30, not 20. A newline as filler would split
  // the line, so '-' is used in its place.
  const std::vector<Step> steps = {
      {"First", [] {}, "(*" + std::string(16, '-') + "*)"},
      {"SameAgain", [] {}, "(*" + std::string(16, '-') + "*)"},
      {"OtherFiller", [] { Style().Filler = '='; }, "(*" + std::string(16, '=') + "*)"},
      {"WiderMargin", [] { Style().RightMargin = 30; }, "(*" + std::string(26, '=') + "*)"},
      {"HeldMargin", [] { HoldRightMargin(40); }, "(*" + std::string(36, '=') + "*)"},
      {"Released", [] { ReleaseRightMargin(); }, "(*" + std::string(26, '=') + "*)"},
      {"FillerALineCannotHold", [] { Style().Filler = '\n'; }, "(*" + std::string(26, '-') + "*)"},
  };
  // One stage serves all steps, unlike the tables above that build one per case, because the point
  // is that a line made earlier must not be reused after a setting has changed.
  OutputRunStage stage;
  Style().LeftMargin = 0;
  Style().RightMargin = 20;
  Style().Filler = '-';
  for (const Step& step : steps) {
    step.Change();
    InsertBreakLine();
  }
  const std::vector<std::string> lines = stage.Lines();
  ASSERT_EQ(lines.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].Name);
    EXPECT_EQ(lines[i], steps[i].Expected);
  }
}

// Output handed to a copy alone reaches it as a file would get it: in pieces that make
// the same text, the last at the close; no file of its own is opened or written.
TEST(OutputToCopyTest, TheCopyAloneGetsWhatTheFileWouldHold) {
  // Keeps each piece as a string of its own, so the number of pieces can be checked as well as the
  // joined text, and nothing depends on the storage behind the view.
  struct Pieces : OutputCopy {
    std::vector<std::string> taken;
    void Take(std::string_view piece) override { taken.emplace_back(piece); }
  };
  const auto writeLines = [] {
    for (int i = 0; i < 12000; ++i) {  // about 130 KB: more than one piece
      AppendText("line" + std::to_string(i), tk::Identifier);
      FlushLine(0);
    }
  };
  std::string fileBytes;
  {
    // The file run is confined to this scope so that its stage is gone before the next one is
    // built; both work on the same output functions.
    OutputRunStage stage;
    writeLines();
    fileBytes = stage.Bytes();
  }
  OutputRunStage copyStage;
  CloseOutputFile();
  // The stage's own file is removed first, so that finding it absent at the end proves the copy
  // run did not create it again.
  std::remove(copyStage.OutputName().c_str());
  Pieces copy;
  OpenOutputToCopy(copy);
  EXPECT_TRUE(OutputFileIsOpen());
  writeLines();
  const std::size_t piecesBeforeClose = copy.taken.size();
  CloseOutputFile();
  EXPECT_FALSE(OutputFileIsOpen());
  EXPECT_EQ(IsAborted(), AbortCode::No);
  EXPECT_GE(piecesBeforeClose, 1u);  // handed over as the text grew, not only at the end
  // Closing hands over exactly one more piece, the rest that had not been passed on while the text
  // grew.
  EXPECT_EQ(copy.taken.size(), piecesBeforeClose + 1);
  std::string joined;
  for (const std::string& piece : copy.taken) joined += piece;
  EXPECT_EQ(joined, fileBytes);
  EXPECT_FALSE(copyStage.Directory().Exists("out.tlr"));
}

// Opening /dev/full succeeds and writing to it fails, so the error arises in the output calls and
// not at the open. After the first report each output call has to do nothing, or a second message
// box would appear.
TEST(WriteFailureTest, AbortsOnceAndWritesNothingMore) {
  OutputRunStage stage;
  CloseOutputFile();
  OpenOutputFile("/dev/full");
  ASSERT_FALSE(CheckIOResult("Open /dev/full"));
  Style().RightMargin = 127;
  int flushes = 0;
  // The failure may show only after many lines, when collected text is really sent to the device.
  // The bound, about 1 MB of text, turns an abort that never comes into a failed assertion instead
  // of an endless loop.
  while (IsAborted() == AbortCode::No && flushes < 10000) {
    AppendText(std::string(100, 'x'), tk::Identifier);
    FlushLine(0);
    ++flushes;
  }
  ASSERT_EQ(IsAborted(), AbortCode::File_Err);
  const std::string text = AbortText();
  // Either call may be the one that meets the full device, so both beginnings are accepted and the
  // number behind them is left open.
  EXPECT_TRUE(text.rfind("Write -- IOResult = ", 0) == 0 ||
              text.rfind("Writeln -- IOResult = ", 0) == 0)
      << text;
  EXPECT_EQ(stage.Messages().Boxes().size(), 1u);
  const std::int16_t written = LinesWritten();
  AppendText("more", tk::Identifier);
  FlushLine(0);
  InsertBreakLine();
  WriteIndent(3);
  EXPECT_EQ(LinesWritten(), written);
  EXPECT_EQ(stage.Messages().Boxes().size(), 1u);
  CloseOutputFile();
}

}  // namespace
}  // namespace tolmar
