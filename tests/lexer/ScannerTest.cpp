// The scanner: token sequences, comments, kept tabs and blank lines, the window, peeking
// and repositioning.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/MessageHost.h"
#include "document/TextDocument.h"
#include "formatter/ParserState.h"
#include "lexer/ConditionalCheck.h"
#include "lexer/Scanner.h"
#include "style/StyleSettings.h"
#include "support/ScriptedMessageHost.h"
#include "support/TokenNames.h"

namespace tolmar {
namespace {

using Lines = std::vector<std::string>;

// A token as "Name", "Name:text" or, for comment blocks, "Name{line|line}", with the
// name of its code (test::TokenName).
std::string Describe(const Token& token) {
  std::string text = test::TokenName(token.Code);
  // The block is tested before the text, so a token with a comment is shown by its lines and its
  // Text is left out.
  if (token.Comment) {
    text += "{";
    for (std::size_t i = 0; i < token.Comment->TextLines.size(); ++i) {
      // The bar stands between lines, not after them, so a comment whose last line is blank ends
      // in a bar: the lines "{" and "" give "BComment{{|}".
      if (i > 0) text += "|";
      text += token.Comment->TextLines[i];
    }
    text += "}";
  } else if (!token.Text.empty()) {
    // A token without text is shown by its bare name, which is why symbols appear in the expected
    // strings as "Assign" or "Comma".
    text += ":" + std::string(token.Text);
  }
  return text;
}

// RecordLineFirstRead has no object to write to, so it appends here. The vector outlives a test
// and SetUp does not empty it; a test that reads it must clear it first.
std::vector<std::int16_t> lineFirstReads;
void RecordLineFirstRead(std::int16_t line) {
  lineFirstReads.push_back(line);
}

// The scanner is driven through free functions and keeps its state between calls, so the fixture
// puts that state back around each test. A test sets its options, calls Start or ScanAll, then
// steps the window with NextToken and looks at the current and look-ahead tokens.
class ScannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetInteractiveMode(true);
    // Recording AbortCode::No clears an abort left by an earlier test. IsAborted would otherwise
    // still report it, and loops that run until an abort would stop at once.
    AbortRun(AbortCode::No, "");
    // Tests switch on JoinElseIf, KeepBlankLines or KeepTabs without switching them off again, so
    // the defaults are restored here.
    Style() = StyleSettings{};
    Parser() = ParserState{};
    ClearConditionalCompilationSeen();
    SetLineFirstReadHook(nullptr);
    SetInTypeDefinition(false);
  }
  void TearDown() override {
    SetLineFirstReadHook(nullptr);
    // The scan source holds a plain pointer to the document. It is emptied here because document_
    // is destroyed after TearDown, when the fixture itself goes.
    SetScanSource(ScanSource{});
    SetInTypeDefinition(false);
  }

  // Builds a document from the lines and starts a scan on it. Afterwards the first token is
  // already the look-ahead, while the current token is still the initial one, so a test calls
  // NextToken once before it reads a token of the text. Options that affect the first token must
  // be set before this call.
  void Start(const Lines& lines, ParseMode mode = ParseMode::Reformat) {
    // This destroys the document of the previous Start, to which the scan source still points
    // until it is set again below. Nothing may scan between the two steps.
    document_ = CreateDocument(50, 50);
    // Inserting at LineCount() appends, so line i of the list becomes line i of the document,
    // counted from 0.
    for (const std::string& line : lines) document_->InsertLine(document_->LineCount(), line);
    // The flag is true for a Reformat run and false for a Traversal run, in which comments do not
    // reach the window.
    SetScanSource(ScanSource{document_.get(), mode == ParseMode::Reformat});
    StartScanner();
  }

  // Every token that becomes current, up to and including ".EndFile.".
  std::string ScanAll(const Lines& lines, ParseMode mode = ParseMode::Reformat) {
    Start(lines, mode);
    std::string result;
    // The limit turns a scan that does not reach the end of the text into a failed comparison
    // instead of an endless loop.
    for (int guard = 0; guard < 1000; ++guard) {
      NextToken();
      if (!result.empty()) result += " ";
      result += Describe(CurrentToken());
      // The test comes after the token has been added, so the result ends in "EndFile", and an
      // empty document gives just that.
      if (CurrentToken().Code == tk::EndFile) break;
    }
    return result;
  }

  struct ScanCase {
    const char* name;
    Lines lines;
    const char* tokens;
  };
  // Runs the rows one after another under the options in force at the call. The abort is checked
  // apart from the tokens, because a row can give the right names and still have raised one; rows
  // with odd input such as an unterminated string are thereby shown to be accepted.
  void ExpectScans(const std::vector<ScanCase>& cases) {
    for (const ScanCase& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(ScanAll(c.lines), c.tokens);
      EXPECT_EQ(IsAborted(), AbortCode::No);
    }
  }

  // Owns the text being scanned; the scan source merely points to it. It must stay alive as long
  // as the scanner may read.
  std::unique_ptr<TextDocument> document_;
  test::ScriptedMessageHost host_;
};

// Covers how characters are grouped. A number stops before two periods, so "1..9" gives 1, DotDot
// and 9, yet "1.2.3" and "1e5e5" each stay one number because their form is not checked. Blanks in
// the symbol rows matter: "< >" written without one would be NotEqual.
TEST_F(ScannerTest, WordsNumbersAndSymbols) {
  const std::vector<ScanCase> cases = {
      {"assignment", {"a:=b"}, "Identifier:a Assign Identifier:b EndFile"},
      {"colon and equal apart", {"a: =b"}, "Identifier:a Colon Equal Identifier:b EndFile"},
      {"words keep their spelling",
       {"Begin myVar END"},
       "Begin:Begin Identifier:myVar End:END EndFile"},
      {"identifier characters", {"_a1 b_2"}, "Identifier:_a1 Identifier:b_2 EndFile"},
      {"directive word",
       {"procedure P; Far;"},
       "Procedure:procedure Identifier:P Semicolon Far:Far Semicolon EndFile"},
      {"range of numbers", {"1..9"}, "NumLit:1 DotDot NumLit:9 EndFile"},
      {"real with exponent", {"1.5e-3"}, "NumLit:1.5e-3 EndFile"},
      {"exponent with plus", {"2E+10;"}, "NumLit:2E+10 Semicolon EndFile"},
      {"unvalidated numbers", {"1.2.3 1e5e5"}, "NumLit:1.2.3 NumLit:1e5e5 EndFile"},
      {"number at the end of a line",
       {"x := 12", "y"},
       "Identifier:x Assign NumLit:12 Identifier:y EndFile"},
      {"hexadecimal", {"$FF;"}, "NumLit:$FF Semicolon EndFile"},
      {"a lone dollar", {"$"}, "NumLit:$ EndFile"},
      {"two-character symbols",
       {"<> <= >= := (. .) .."},
       "NotEqual LessEqual GreaterEqual Assign LeftParenDot DotRightParen DotDot EndFile"},
      {"one-character symbols",
       {"( ) [ ] : ; , . * / @ = < >"},
       "LeftParen RightParen LeftBracket RightBracket Colon Semicolon Comma Period Star Slash At "
       "Equal Less Greater EndFile"},
      {"a sign first in the text stays binary", {"-1"}, "Minus NumLit:1 EndFile"},
      {"end with a full stop", {"end."}, "End:end Period EndFile"},
      {"line ends never reach the parser", {"a", "", "  b"}, "Identifier:a Identifier:b EndFile"},
      {"empty document", {}, "EndFile"},
  };
  ExpectScans(cases);
}

// A literal is a run of pieces that touch: quoted text, "#" codes and caret letters, so
// 'It''s'#13#10'ok' is one token. A piece ends at the first character that cannot belong to it:
// "#define" takes the hexadecimal digits d, e and f, stops at i, and leaves "ine" as an
// identifier. An unterminated quote ends with its line, and the next line is read as usual.
TEST_F(ScannerTest, StringLiterals) {
  const std::vector<ScanCase> cases = {
      {"doubled quotes and codes", {"'It''s'#13#10'ok'"}, "StrLit:'It''s'#13#10'ok' EndFile"},
      {"empty string", {"s := '';"}, "Identifier:s Assign StrLit:'' Semicolon EndFile"},
      {"hexadecimal codes", {"#$0D#$0A;"}, "StrLit:#$0D#$0A Semicolon EndFile"},
      {"a character code takes hexadecimal digits only",
       {"#define"},
       "StrLit:#def Identifier:ine EndFile"},
      {"a quoted piece ends before a word", {"'K'index"}, "StrLit:'K' Index:index EndFile"},
      {"caret letter outside a type", {"^M;"}, "StrLit:^M Semicolon EndFile"},
      {"caret pieces joined", {"c := ^M^J;"}, "Identifier:c Assign StrLit:^M^J Semicolon EndFile"},
      {"quote then caret", {"'a'^G;"}, "StrLit:'a'^G Semicolon EndFile"},
      {"a caret with a blank after it ends the literal",
       {"c := ^M^ ;"},
       "Identifier:c Assign StrLit:^M Caret Semicolon EndFile"},
      {"unterminated string ends at the line end",
       {"s := 'abc", "x;"},
       "Identifier:s Assign StrLit:'abc Identifier:x Semicolon EndFile"},
      {"quotes inside braces are comment text",
       {"{ 'a }x"},
       "BComment{{ 'a }} Identifier:x EndFile"},
  };
  ExpectScans(cases);
}

// A caret is either a pointer sign or the start of a character code, and the characters after it
// decide. "^M;" is a literal because a semicolon follows the letter, while "^M" at the end of a
// line is a Caret and an identifier.
TEST_F(ScannerTest, CaretRules) {
  const std::vector<ScanCase> outside = {
      {"pointer then field", {"p^.x"}, "Identifier:p Caret Period Identifier:x EndFile"},
      {"caret before a letter that no follower follows",
       {"p^x"},
       "Identifier:p Caret Identifier:x EndFile"},
      {"caret at the end of a line", {"^M"}, "Caret Identifier:M EndFile"},
      {"sign after a caret is unary", {"p^ - 1"}, "Identifier:p Caret UnaryMinus NumLit:1 EndFile"},
  };
  ExpectScans(outside);

  // Inside a type definition the same "^M;" that is a literal elsewhere is a pointer to M, so the
  // scanner depends on this flag having been set before the text is read.
  SetInTypeDefinition(true);
  EXPECT_EQ(ScanAll({"^M;"}), "Caret Identifier:M Semicolon EndFile");
  // Set anew so that this scan does not depend on what the one before it left in the flag.
  SetInTypeDefinition(true);
  EXPECT_EQ(ScanAll({"T = ^TRec;"}), "Identifier:T Equal Caret Identifier:TRec Semicolon EndFile");
}

// Whether a sign is unary follows from the token before it. It is unary after Assign, LeftParen,
// LeftBracket, Comma and DotDot, and binary after an identifier, a closing parenthesis or bracket,
// and the word "not". In "x := -1..-2" the first sign follows Assign and the second DotDot, so
// both are unary. A line end in between does not count as the token before.
TEST_F(ScannerTest, UnarySigns) {
  const std::vector<ScanCase> cases = {
      {"after an assignment", {"x := -1"}, "Identifier:x Assign UnaryMinus NumLit:1 EndFile"},
      {"after an identifier", {"x - 1"}, "Identifier:x Minus NumLit:1 EndFile"},
      {"after an opening parenthesis",
       {"(-1)"},
       "LeftParen UnaryMinus NumLit:1 RightParen EndFile"},
      {"after a closing parenthesis",
       {"f(x) + 1"},
       "Identifier:f LeftParen Identifier:x RightParen Plus NumLit:1 EndFile"},
      {"after a bracket",
       {"a[-1]"},
       "Identifier:a LeftBracket UnaryMinus NumLit:1 RightBracket EndFile"},
      {"after a comma",
       {"f(a, +b)"},
       "Identifier:f LeftParen Identifier:a Comma UnaryPlus Identifier:b RightParen EndFile"},
      {"after a range",
       {"x := -1..-2"},
       "Identifier:x Assign UnaryMinus NumLit:1 DotDot UnaryMinus NumLit:2 EndFile"},
      {"after a closing bracket",
       {"a[1] - 2"},
       "Identifier:a LeftBracket NumLit:1 RightBracket Minus NumLit:2 EndFile"},
      {"after a reserved word", {"not - 1"}, "Not:not Minus NumLit:1 EndFile"},
      {"after a line end", {"x :=", "-1"}, "Identifier:x Assign UnaryMinus NumLit:1 EndFile"},
  };
  ExpectScans(cases);
}

// The outer braces in the expected strings come from Describe; the inner ones are comment text.
// The star that opens a parenthesis comment cannot also close it, so "(*)" stays open while "(**)"
// is complete. The closing pair must stand on one line. A comment still open at the end of the
// text keeps the lines read so far and raises no abort.
TEST_F(ScannerTest, Comments) {
  const std::vector<ScanCase> cases = {
      {"brace comment over three lines",
       {"x {first", "  middle", "last} y"},
       "Identifier:x BComment{{first|  middle|last}} Identifier:y EndFile"},
      {"parenthesis comment", {"(* a *) b"}, "PComment{(* a *)} Identifier:b EndFile"},
      {"braces do not nest", {"{ a { b } c"}, "BComment{{ a { b }} Identifier:c EndFile"},
      {"empty parenthesis comment", {"(**)x"}, "PComment{(**)} Identifier:x EndFile"},
      {"(*) opens a comment that runs to the next *)",
       {"(*) still a comment *) x"},
       "PComment{(*) still a comment *)} Identifier:x EndFile"},
      {"(*) over two lines", {"(*)", "text *)"}, "PComment{(*)|text *)} EndFile"},
      {"a star and a parenthesis across lines do not close",
       {"(* a *", ") b *) c"},
       "PComment{(* a *|) b *)} Identifier:c EndFile"},
      {"parenthesis without a star", {"( *x)"}, "LeftParen Star Identifier:x RightParen EndFile"},
      {"brace comment open at the end of the text",
       {"a { open", "still"},
       "Identifier:a BComment{{ open|still} EndFile"},
      {"parenthesis comment open at the end", {"(* open"}, "PComment{(* open} EndFile"},
      {"comment open on the last line, ending blank",
       {"a {", ""},
       "Identifier:a BComment{{|} EndFile"},
  };
  ExpectScans(cases);
}

TEST_F(ScannerTest, CommentBlocksKnowWhatStandsBesideThem) {
  struct AloneCase {
    const char* name;
    Lines lines;
    bool aloneBefore;
    bool aloneAfter;
  };
  // For a block over several lines, what stands before is judged on its first line and what stands
  // after on its last: "a { c" and "d } b" give false for both. Blanks around a comment do not
  // count as code, but a tab does.
  const std::vector<AloneCase> cases = {
      {"alone on its line", {"  { c }  ", "x"}, true, true},
      {"code before", {"x; { c }"}, false, true},
      {"code after", {"{ c } x"}, true, false},
      {"multi-line, code on both ends", {"a { c", "d } b"}, false, false},
      {"a tab before is not a blank", {"\t{ c }"}, false, true},
  };
  for (const AloneCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.lines);
    // Starts from the initial token, which has no comment, and stops at the first token with a
    // block. The limit of 10 covers these short texts.
    for (int guard = 0; guard < 10 && !CurrentToken().Comment; ++guard) NextToken();
    // Must be an ASSERT: the lines below dereference the block, so the test has to end here if
    // there is none.
    ASSERT_TRUE(CurrentToken().Comment);
    EXPECT_EQ(CurrentToken().Comment->AloneBefore, c.aloneBefore);
    EXPECT_EQ(CurrentToken().Comment->AloneAfter, c.aloneAfter);
    EXPECT_EQ(CurrentToken().Comment->Kind, CommentBlock::KindComment);
  }
}

TEST_F(ScannerTest, PositionsEndJustPastTheToken) {
  Start({"ab := 1;", "  { one", "two }  x"});
  std::vector<std::pair<int, int>> positions;
  // The loop calls NextToken first because the initial token is not part of the text. Its
  // condition is tested before the body, so EndFile is not recorded.
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken())
    positions.emplace_back(CurrentToken().Position.Column, CurrentToken().Position.Line);
  EXPECT_EQ(positions,
            (std::vector<std::pair<int, int>>{{3, 0}, {6, 0}, {8, 0}, {9, 0}, {6, 2}, {9, 2}}));
}

TEST_F(ScannerTest, TheInitialTokenPrecedesTheFirst) {
  Start({"program P;"});
  EXPECT_EQ(CurrentToken().Code, tk::None);
  EXPECT_EQ(CurrentToken().Position, (TextPosition{-1, -1}));
  EXPECT_EQ(LookAheadToken().Code, tk::Program);
  EXPECT_EQ(ScanLineIndex(), 0);
}

TEST_F(ScannerTest, ParenthesisDepthOfCurrentTokens) {
  Start({"f((a), b)"});
  std::vector<int> depths;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken()) {
    depths.push_back(CurrentToken().ParenDepth);
    // Depth is entered in a token when it becomes current, so a look-ahead shows 0 however deeply
    // it is nested.
    EXPECT_EQ(LookAheadToken().ParenDepth, 0);
  }
  // A parenthesis carries the depth that holds after it. The first "(" has 1, the second 2, the
  // ")" after "a" drops back to 1, and the last one to 0.
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 2, 1, 1, 1, 0}));
  EXPECT_EQ(ParenDepth(), 0);
}

TEST_F(ScannerTest, ElseIfJoinsOnlyWhenAskedAndAdjacent) {
  EXPECT_EQ(ScanAll({"else if x"}), "Else:else If:if Identifier:x EndFile");
  // With the option on, the two words become one token that keeps the spelling of "else"; the "if"
  // gives no token of its own.
  Style().JoinElseIf = 1;
  EXPECT_EQ(ScanAll({"else if x"}), "ElseIf:else Identifier:x EndFile");
  EXPECT_EQ(ScanAll({"Else If x"}), "ElseIf:Else Identifier:x EndFile");
  // A line end between the words is a token of its own when the join is tested.
  EXPECT_EQ(ScanAll({"else", "if x"}), "Else:else If:if Identifier:x EndFile");
  // The line ends after an "else" are passed over all the same, and what follows the joined
  // words is read as after any other token.
  EXPECT_EQ(ScanAll({"else", "", "  x"}), "Else:else Identifier:x EndFile");
  EXPECT_EQ(ScanAll({"else if", "(-1)"}),
            "ElseIf:else LeftParen UnaryMinus NumLit:1 RightParen EndFile");
  // The join is still on here. At the end of the text there is no word to join, so "else" stays as
  // it is.
  EXPECT_EQ(ScanAll({"x else"}), "Identifier:x Else:else EndFile");
}

// The window, the scan position, the depth and the abort, to compare two ways of moving on.
std::string WindowState() {
  // The line comes before the column here, the reverse of the order in the test of positions.
  const auto place = [](const Token& token) {
    return "@" + std::to_string(token.Position.Line) + ":" + std::to_string(token.Position.Column);
  };
  // For the text "a b" after one NextToken the result begins "Identifier:a@0:2/0
  // Identifier:b@0:4". Both tokens, the depth and the scan position go into one string, so a
  // difference in one of them fails the comparison and is shown in the message.
  return Describe(CurrentToken()) + place(CurrentToken()) + "/" +
         std::to_string(CurrentToken().ParenDepth) + " " + Describe(LookAheadToken()) +
         place(LookAheadToken()) + " depth " + std::to_string(ParenDepth()) + " scan " +
         std::to_string(ScanLineIndex()) + ":" + std::to_string(ScanColumn()) + " abort " +
         std::to_string(static_cast<int>(IsAborted()));
}

// NextTokenUntil must be a pure shortcut. Each row is scanned twice, once by single calls and once
// by the shortcut, and the two states are compared whole. The rows end at the wanted token, at the
// end of the text or at an abort.
TEST_F(ScannerTest, NextTokenUntilLeavesTheWindowAsCallsOfNextTokenWould) {
  struct Row {
    const char* name;
    Lines lines;
    bool joinElseIf;
    const char* lookAhead;  // the look-ahead where both stop
  } rows[] = {
      {"before the stop",
       {"unit u; interface", "uses (a), b; { c }", "", "implementation x"},
       false,
       "Implementation:implementation"},
      {"a comment last",
       {"unit u; (* c *)", "implementation"},
       false,
       "Implementation:implementation"},
      {"at the end of the text", {"a (b", "c"}, false, "EndFile"},
      {"joined words and signs on the way",
       {"else if", "+1 -", "implementation"},
       true,
       "Implementation:implementation"},
      {"the look-ahead is the stop", {"implementation"}, false, "Implementation:implementation"},
      {"an unknown character", {"a ! implementation"}, false, "Unknown"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Set in both directions, since a row with the join on would otherwise change the rows after
    // it.
    Style().JoinElseIf = row.joinElseIf ? 1 : 0;
    AbortRun(AbortCode::No, "");
    Start(row.lines);
    // The condition looks at the look-ahead, not the current token, so the stop token is left
    // waiting and has not become current.
    while (IsAborted() == AbortCode::No && LookAheadToken().Code != tk::Implementation &&
           LookAheadToken().Code != tk::EndFile) {
      NextToken();
    }
    const std::string byCalls = WindowState();
    // The first pass may have ended in an abort, as in the row with the unknown character. It must
    // be cleared so that the second pass starts from the same state and raises its own.
    AbortRun(AbortCode::No, "");
    Start(row.lines);
    NextTokenUntil(tk::Implementation);
    EXPECT_EQ(WindowState(), byCalls);
    // The comparison above would also hold if both ways stopped at the same wrong place; this pins
    // down where they stop.
    EXPECT_EQ(Describe(LookAheadToken()), row.lookAhead);
  }
}

TEST_F(ScannerTest, KeptBlankLines) {
  // With the option on, a blank line after a token becomes a PComment whose text is a single
  // blank, whether the line was empty or held three blanks. A blank line at the very start of the
  // text gives NewLine as the first token instead, with the option on or off.
  Style().KeepBlankLines = 1;
  EXPECT_EQ(ScanAll({"", "a", "", "   ", "b"}),
            "NewLine Identifier:a PComment{ } PComment{ } Identifier:b EndFile");
  // The blank line is the last line here, so this also shows that one at the end of the text is
  // kept.
  Start({"a", ""});
  NextToken();
  NextToken();
  ASSERT_EQ(CurrentToken().Code, tk::PComment);
  // Refers to the block held by the current token, so it is used before the window moves on.
  const CommentBlock& block = *CurrentToken().Comment;
  // The token code is the same as for a real "(* *)" comment, so the kind is what tells a kept
  // blank line from one.
  EXPECT_EQ(block.Kind, CommentBlock::KindBlankLine);
  EXPECT_TRUE(block.AloneBefore && block.AloneAfter);

  Style().KeepBlankLines = 0;
  EXPECT_EQ(ScanAll({"", "a", "", "b"}), "NewLine Identifier:a Identifier:b EndFile");
}

// Without the option a tab merely separates words. With it a tab becomes a PComment holding that
// tab, and its flags tell whether code stands on either side of it in the line.
TEST_F(ScannerTest, KeptTabs) {
  EXPECT_EQ(ScanAll({"a\tb"}), "Identifier:a Identifier:b EndFile");
  Style().KeepTabs = 1;
  EXPECT_EQ(
      ScanAll({"a\tb", "\tc\t"}),
      "Identifier:a PComment{\t} Identifier:b PComment{\t} Identifier:c PComment{\t} EndFile");
  struct TabCase {
    const char* name;
    std::string line;
    bool aloneBefore;
    bool aloneAfter;
  };
  // In "a \t " a blank follows the tab, yet AloneAfter is true: blanks do not count as neighbours.
  const std::vector<TabCase> cases = {
      {"between words", "a\tb", false, false},
      {"at the start", "\tb", true, false},
      {"at the end", "a \t ", false, true},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start({c.line});
    NextToken();
    // The tab is the first token when the line starts with it and the second when a word comes
    // first, so a second step is taken just in the latter case.
    if (CurrentToken().Code != tk::PComment) NextToken();
    ASSERT_EQ(CurrentToken().Code, tk::PComment);
    // The block holds the tab alone, even in the row where blanks surround it.
    EXPECT_EQ(CurrentToken().Comment->TextLines, Lines{"\t"});
    EXPECT_EQ(CurrentToken().Comment->AloneBefore, c.aloneBefore);
    EXPECT_EQ(CurrentToken().Comment->AloneAfter, c.aloneAfter);
  }
}

// A break line is a line that holds nothing but "(*", dashes and "*)", perhaps indented. Where a
// new token may begin it is passed over whole, so neither a comment nor a line end shows that it
// was there.
TEST_F(ScannerTest, BreakLinesAreInvisibleWhereATokenMayBegin) {
  const std::string breakLine = "  (*" + std::string(20, '-') + "*)";
  EXPECT_EQ(ScanAll({"a", breakLine, "b"}), "Identifier:a Identifier:b EndFile");
  // Inside a comment every line is text, a break line too.
  EXPECT_EQ(ScanAll({"{ a", breakLine, "b }"}), "BComment{{ a|" + breakLine + "|b }} EndFile");
  // Being text inside the comment, the break line also closes it: its own "*)" ends the comment
  // opened on the line before, and "b" is code again.
  EXPECT_EQ(ScanAll({"(* a", breakLine, "b"}),
            "PComment{(* a|  (*--------------------*)} Identifier:b EndFile");
  EXPECT_EQ(ScanAll({breakLine, "x", breakLine}), "Identifier:x EndFile");
  // One dash is enough to make a break line, but "(**)" has none and stays an ordinary comment.
  EXPECT_EQ(ScanAll({"(*-*)", "(**)"}), "PComment{(**)} EndFile");
  // After "x" on the same line, the same characters are an ordinary comment, because the line
  // holds something else too.
  EXPECT_EQ(ScanAll({"x (*-*)", "(**)"}), "Identifier:x PComment{(*-*)} PComment{(**)} EndFile");
}

TEST_F(ScannerTest, TraversalRunsNeverSeeComments) {
  // Both options are on because kept blank lines and tabs are comment tokens as well; a Traversal
  // run must leave those out along with the written comments.
  Style().KeepBlankLines = 1;
  Style().KeepTabs = 1;
  Start({"{ a } x", "", "(* b *)\ty { c", "d }"}, ParseMode::Traversal);
  std::string tokens;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken()) {
    tokens += Describe(CurrentToken()) + " ";
    // The parser decides by the look-ahead, so it is checked in addition to the current token.
    EXPECT_NE(LookAheadToken().Code, tk::PComment);
    EXPECT_NE(LookAheadToken().Code, tk::BComment);
  }
  EXPECT_EQ(tokens, "Identifier:x Identifier:y ");
}

// The position in the abort text is the column after the character, counted from 1: in "a !" the
// mark stands in column 3, so the text says 4.
TEST_F(ScannerTest, UnknownCharactersAbortWithTheColumnPastThem) {
  struct UnknownCase {
    const char* name;
    std::string line;
    const char* text;
  };
  const std::vector<UnknownCase> cases = {
      {"exclamation mark", "a !", "before character position 4"},
      {"question mark", "?", "before character position 2"},
      {"lone closing brace", "x := }", "before character position 7"},
      {"byte above 126", "ab\xc8", "before character position 4"},
  };
  for (const UnknownCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before has ended in an abort, which would keep the loop below from running.
    AbortRun(AbortCode::No, "");
    Start({c.line});
    while (IsAborted() == AbortCode::No && LookAheadToken().Code != tk::EndFile) NextToken();
    EXPECT_EQ(IsAborted(), AbortCode::Unknown_Token);
    EXPECT_EQ(AbortText(), c.text);
    // The abort is raised when the character is read ahead, so the token is still the look-ahead
    // and has not become current. For "?" this happens within Start.
    EXPECT_EQ(LookAheadToken().Code, tk::Unknown);
  }
}

TEST_F(ScannerTest, TolerateUnknownPassesCodeTwo) {
  Start({"mov ax, !"});
  // Has to follow Start, because starting a scan switches the tolerance off. It is still in time
  // here: Start has read no further than "mov".
  SetTolerateUnknown(true);
  std::string tokens;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken())
    tokens += Describe(CurrentToken()) + " ";
  EXPECT_EQ(tokens, "Identifier:mov Identifier:ax Comma Unknown ");
  EXPECT_EQ(IsAborted(), AbortCode::No);
  SetTolerateUnknown(false);
}

TEST_F(ScannerTest, AStartedScanIsNeverTolerant) {
  SetTolerateUnknown(true);
  Start({"!"});
  // The setting made before Start is gone, and the "!" read during Start aborts as usual.
  EXPECT_FALSE(TolerateUnknown());
  EXPECT_EQ(IsAborted(), AbortCode::Unknown_Token);
}

TEST_F(ScannerTest, PeekSignificantLeavesTheWindowAlone) {
  Start({"a { one } (* two", "three *)", "", "  b c"});
  NextToken();
  ASSERT_EQ(CurrentToken().Code, tk::Identifier);
  const std::string lookAheadBefore = Describe(LookAheadToken());
  const std::int16_t line = ScanLineIndex();
  const std::int16_t column = ScanColumn();
  EXPECT_EQ(PeekSignificant(), tk::Identifier);
  EXPECT_EQ(Describe(LookAheadToken()), lookAheadBefore);
  EXPECT_EQ(ScanLineIndex(), line);
  EXPECT_EQ(ScanColumn(), column);
  std::string rest;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken())
    rest += Describe(CurrentToken()) + " ";
  // The two comments that were peeked over still come out as tokens afterwards, so nothing is lost
  // to the parser.
  EXPECT_EQ(rest, "BComment{{ one }} PComment{(* two|three *)} Identifier:b Identifier:c ");
}

TEST_F(ScannerTest, PeekSignificantKeepsTheParenthesisDepth) {
  Start({"f(a", "  { c } )"});
  NextToken();
  NextToken();
  NextToken();
  ASSERT_EQ(Describe(CurrentToken()), "Identifier:a");
  EXPECT_EQ(ParenDepth(), 1);
  EXPECT_EQ(PeekSignificant(), tk::RightParen);
  // The peek has read the ")" that would lower the depth to 0, so the count must be put back to 1.
  EXPECT_EQ(ParenDepth(), 1);
  EXPECT_EQ(LookAheadToken().Code, tk::BComment);
}

// The way back is taken from the window, not from where the scan stood at the call. The place
// comes from the look-ahead and the depth from the current token, so changes made to either in
// between are undone.
TEST_F(ScannerTest, PeekSignificantGoesBackToTheLookAheadWithTheCurrentDepth) {
  struct PeekCase {
    const char* name;
    bool moveAway;  // the scan moved on after the look-ahead was read
  };
  const std::vector<PeekCase> cases = {{"the scan where the look-ahead left it", false},
                                       {"the scan moved on to another line", true}};
  for (const PeekCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start({"f(a b", "c"});
    for (int i = 0; i < 3; ++i) NextToken();
    ASSERT_EQ(Describe(CurrentToken()), "Identifier:a");
    // A depth that matches neither token, to show below that the 1 of the current "a" replaces it.
    SetParenDepth(5);
    if (c.moveAway) ContinueAtLine(1, 5);
    EXPECT_EQ(PeekSignificant(), tk::Identifier);
    EXPECT_EQ(ParenDepth(), 1);
    EXPECT_EQ(ScanLineIndex(), 0);
    // "b" is the fifth character of "f(a b", so reading goes on at column 6, just past the
    // look-ahead.
    EXPECT_EQ(ScanColumn(), 6);
    EXPECT_EQ(ScanLine(), "f(a b");
    EXPECT_FALSE(AtEndOfText());
    EXPECT_EQ(Describe(LookAheadToken()), "Identifier:b");
    // Two steps lead from "a" over "b" to "c" on the next line, which shows that the restored
    // position can be scanned from.
    NextToken();
    NextToken();
    EXPECT_EQ(Describe(CurrentToken()), "Identifier:c");
  }
}

TEST_F(ScannerTest, RepositionRescansFromARecordedToken) {
  Start({"unit U;", "interface", "  asm mov ax, 1", "end;", "implementation"});
  NextToken();
  NextToken();
  NextToken();
  // A copy, because the window moves on while the place has to be kept.
  const Token remembered = CurrentToken();  // ";" at the end of line 0
  ASSERT_EQ(remembered.Code, tk::Semicolon);
  std::string first;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken())
    first += Describe(CurrentToken()) + " ";
  // Moves the scan position but leaves the window as it is: the look-ahead is still the EndFile
  // read before. A caller has to step past that token before rescanned ones become current.
  Reposition(remembered);
  EXPECT_EQ(ScanLineIndex(), 0);
  EXPECT_FALSE(AtEndOfText());
  NextToken();  // the stale look-ahead becomes current
  std::string again;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken())
    again += Describe(CurrentToken()) + " ";
  EXPECT_EQ(again, first);
}

TEST_F(ScannerTest, RepositionToALookAheadTakesDepthZero) {
  Start({"f(a, b)"});
  NextToken();
  NextToken();  // "(" current, "a" looking ahead
  const Token lookAhead = LookAheadToken();
  NextToken();
  NextToken();
  EXPECT_EQ(ParenDepth(), 1);
  // The depth is taken from the recorded token. This one was copied while it was the look-ahead,
  // so it holds 0 although "a" stands inside a parenthesis; to get the depth back, a token must be
  // recorded once it is current.
  Reposition(lookAhead);
  EXPECT_EQ(ParenDepth(), 0);
}

TEST_F(ScannerTest, RepositionPastTheLastLineEndsTheText) {
  Start({"a"});
  Token beyond;
  beyond.Position = {1, 5};
  Reposition(beyond);
  EXPECT_TRUE(AtEndOfText());
  EXPECT_EQ(ScanLine(), "");
  ReadLookAhead();
  EXPECT_EQ(LookAheadToken().Code, tk::EndFile);
}

TEST_F(ScannerTest, EveryLineIsReportedOnceWhenFirstRead) {
  lineFirstReads.clear();
  SetLineFirstReadHook(&RecordLineFirstRead);
  Start({"a", "{ c", "(*-----*)", "d }", "b", "", "c"});
  NextToken();
  for (int i = 0; i < 3; ++i) {
    PeekSignificant();
    NextToken();
  }
  const Token remembered = CurrentToken();
  while (CurrentToken().Code != tk::EndFile) NextToken();
  Reposition(remembered);
  NextToken();
  while (CurrentToken().Code != tk::EndFile) NextToken();
  EXPECT_EQ(lineFirstReads, (std::vector<std::int16_t>{0, 1, 2, 3, 4, 5, 6}));

  lineFirstReads.clear();
  Start({"x"});
  EXPECT_EQ(lineFirstReads, (std::vector<std::int16_t>{0}));
}

TEST_F(ScannerTest, ReadsPastTheEndKeepMovingOn) {
  Start({"a"});
  NextToken();
  NextToken();
  ASSERT_EQ(CurrentToken().Code, tk::EndFile);
  const std::int16_t index = ScanLineIndex();
  EXPECT_GE(index, 1);
  NextToken();
  EXPECT_EQ(CurrentToken().Code, tk::EndFile);
  // Reading on at the end keeps giving EndFile, but the line index grows by one with each read. It
  // can therefore exceed the number of lines and must not be used as an index without a check.
  EXPECT_EQ(ScanLineIndex(), index + 1);
}

TEST_F(ScannerTest, RegionLinesAreReadAsTheyStandAndTheScanGoesOnPastBreakLines) {
  Start({"a", "(*------*)", "b"});
  EXPECT_EQ(ReadRegionLine(1), 1);
  EXPECT_EQ(ScanLine(), "(*------*)");
  EXPECT_EQ(ScanLineIndex(), 1);
  // The lines are 0 to 2, so index 3 is past the end. The index is returned unchanged, with an
  // empty line and the end of the text set.
  EXPECT_EQ(ReadRegionLine(3), 3);
  EXPECT_TRUE(AtEndOfText());
  EXPECT_EQ(ScanLine(), "");
  ContinueAtLine(1, 0);
  EXPECT_EQ(ScanLineIndex(), 2);
  EXPECT_EQ(ScanLine(), "b");
  EXPECT_FALSE(AtEndOfText());
}

TEST_F(ScannerTest, RepositionToATokenOnABreakLineGoesOnWhereItStood) {
  // The comment ends inside the break line; going back to it must not skip that line.
  Start({"(* a", "(*---*)", "x y"});
  NextToken();
  ASSERT_EQ(CurrentToken().Code, tk::PComment);
  const Token comment = CurrentToken();
  NextToken();
  EXPECT_EQ(Describe(CurrentToken()), "Identifier:x");
  Reposition(comment);
  // ReadLookAhead hands out line ends, which NextToken passes over, so they are skipped by hand
  // here.
  do {
    ReadLookAhead();
  } while (LookAheadToken().Code == tk::NewLine);
  EXPECT_EQ(Describe(LookAheadToken()), "Identifier:x");
}

TEST_F(ScannerTest, CommentsFeedTheConditionalCheck) {
  // None of these counts: the first stands in a string, the second has a blank before the "$", and
  // the third is text within another comment.
  ScanAll({"const S = '{$IFDEF A}';", "{ $ifdef B }", "(* {$IFDEF C} *)"});
  EXPECT_FALSE(ConditionalCompilationSeen());
  // The check also sees comments in a Traversal run, where they do not reach the window.
  ScanAll({"{$IFDEF WIN}", "{$ENDIF}"}, ParseMode::Traversal);
  EXPECT_TRUE(ConditionalCompilationSeen());
  // Cleared so that the result below comes from the next scan alone.
  ClearConditionalCompilationSeen();
  ScanAll({"(*$ifopt N+*)"});
  EXPECT_TRUE(ConditionalCompilationSeen());
}

TEST_F(ScannerTest, ARealRoutine) {
  // Brings the rules together in one text: "^I" is a character code while the caret in "P^.Next"
  // is a pointer sign, the "+" after a literal is binary, and the "-" after a comma is unary.
  const Lines source = {
      "procedure TWin.Paint(DC: HDC; var Info: TPaintStruct); virtual;",
      "var",
      "  S: string[80];",
      "begin",
      "  if Count > 0 then S := 'Lines: '#9 + ^I else S := '';",
      "  P^.Next := nil;",
      "  for I := 1 to 10 do Inc(Total, -I);",
      "end;",
  };
  EXPECT_EQ(ScanAll(source),
            "Procedure:procedure Identifier:TWin Period Identifier:Paint LeftParen Identifier:DC "
            "Colon Identifier:HDC Semicolon Var:var Identifier:Info Colon "
            "Identifier:TPaintStruct RightParen Semicolon Virtual:virtual Semicolon "
            "Var:var "
            "Identifier:S Colon String:string LeftBracket NumLit:80 RightBracket Semicolon "
            "Begin:begin "
            "If:if Identifier:Count Greater NumLit:0 Then:then Identifier:S Assign "
            "StrLit:'Lines: '#9 Plus StrLit:^I Else:else Identifier:S Assign StrLit:'' Semicolon "
            "Identifier:P Caret Period Identifier:Next Assign Nil:nil Semicolon "
            "For:for Identifier:I Assign NumLit:1 To:to NumLit:10 Do:do Identifier:Inc LeftParen "
            "Identifier:Total Comma UnaryMinus Identifier:I RightParen Semicolon "
            "End:end Semicolon EndFile");
}

// A unit loaded from a file and scanned with kept blank lines and joined "else if": one
// token per line of the expected listing, as "Name", "Name:text" or "Name{lines}".
TEST_F(ScannerTest, AUnitFromAFile) {
  const std::string fixtures = std::string(TOLMAR_FIXTURES) + "/scanner/";
  document_ = CreateDocument(100, 50);
  // Zero means that the file was loaded. Without it there is no text to scan, so the test ends
  // here.
  ASSERT_EQ(document_->LoadFromFile(fixtures + "Shapes.pas"), 0);
  Style().KeepBlankLines = 1;
  Style().JoinElseIf = 1;
  // Done by hand instead of through Start, which would replace the loaded document with a new one.
  SetScanSource(ScanSource{document_.get(), true});
  StartScanner();
  std::string listing;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken())
    listing += Describe(CurrentToken()) + "\n";
  EXPECT_EQ(IsAborted(), AbortCode::No);
  // Opened in binary mode so that the bytes are compared as they are; the listing ends its lines
  // in a bare newline.
  std::ifstream in(fixtures + "Shapes.tokens", std::ios::binary);
  // The extra parentheses around the first argument keep this from being parsed as the declaration
  // of a function.
  const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(listing, want);
}

using ScannerDeathTest = ScannerTest;

// Shows every box on stderr (a carriage return as "|"), where a death test can see it.
class StderrMessageHost : public MessageHost {
 public:
  int MessageBox(const std::string& text, const std::string& title, unsigned) override {
    std::string shown = text;
    for (char& c : shown) {
      // The pattern in the death test expects a bar between the two lines of the box.
      if (c == '\r') c = '|';
    }
    std::fprintf(stderr, "box %s: %s\n", title.c_str(), shown.c_str());
    return IdOk;
  }
  void MessageBeep(unsigned) override {}
};

TEST_F(ScannerDeathTest, ReadingOnAfterASeriousAbortStopsTheProgram) {
  // In this style the child process runs the test binary anew and reaches the statement by going
  // through this test again, so the setup lines below are carried out there too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Start({"a b c"});
  NextToken();
  // This code lets the scan go no further: the next NextToken shows the box and exits with code 1.
  // The statement runs in a child process, so the host set there does not affect this one.
  AbortRun(AbortCode::Unexpected_Token, "a");
  EXPECT_EXIT(
      {
        StderrMessageHost stderrHost;
        SetMessageHost(&stderrHost);
        NextToken();
      },
      ::testing::ExitedWithCode(1),
      "box Error: Unrecoverable error -- HALT\\|Please contact Corvane Systems");
}

TEST_F(ScannerTest, MildAbortsLetTheWindowAdvance) {
  Start({"a b"});
  // In contrast to Unexpected_Token above, a Silent abort does not stop the program when NextToken
  // is called, and the window goes on to "b".
  AbortRun(AbortCode::Silent, "");
  NextToken();
  NextToken();
  EXPECT_EQ(Describe(CurrentToken()), "Identifier:b");
}

}  // namespace
}  // namespace tolmar
