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

namespace tolmar {
namespace {

using Lines = std::vector<std::string>;

// A token as "code", "code:text" or, for comment blocks, "code{line|line}".
std::string Describe(const Token& token) {
  std::string text = std::to_string(token.Code);
  if (token.Comment) {
    text += "{";
    for (std::size_t i = 0; i < token.Comment->TextLines.size(); ++i) {
      if (i > 0) text += "|";
      text += token.Comment->TextLines[i];
    }
    text += "}";
  } else if (!token.Text.empty()) {
    text += ":" + token.Text;
  }
  return text;
}

std::vector<std::int16_t> lineFirstReads;
void RecordLineFirstRead(std::int16_t line) {
  lineFirstReads.push_back(line);
}

class ScannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetInteractiveMode(true);
    AbortRun(AbortCode::No, "");
    Style() = StyleSettings{};
    Parser() = ParserState{};
    ClearConditionalCompilationSeen();
    SetLineFirstReadHook(nullptr);
    SetInTypeDefinition(false);
  }
  void TearDown() override {
    SetLineFirstReadHook(nullptr);
    SetScanSource(ScanSource{});
    SetInTypeDefinition(false);
  }

  void Start(const Lines& lines, ParseMode mode = ParseMode::Reformat) {
    document_ = CreateDocument(50, 50);
    for (const std::string& line : lines) document_->InsertLine(document_->LineCount(), line);
    SetScanSource(ScanSource{document_.get(), mode == ParseMode::Reformat});
    StartScanner();
  }

  // Every token that becomes current, up to and including ".EndFile.".
  std::string ScanAll(const Lines& lines, ParseMode mode = ParseMode::Reformat) {
    Start(lines, mode);
    std::string result;
    for (int guard = 0; guard < 1000; ++guard) {
      NextToken();
      if (!result.empty()) result += " ";
      result += Describe(CurrentToken());
      if (CurrentToken().Code == tk::EndFile) break;
    }
    return result;
  }

  struct ScanCase {
    const char* name;
    Lines lines;
    const char* tokens;
  };
  void ExpectScans(const std::vector<ScanCase>& cases) {
    for (const ScanCase& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(ScanAll(c.lines), c.tokens);
      EXPECT_EQ(IsAborted(), AbortCode::No);
    }
  }

  std::unique_ptr<TextDocument> document_;
  test::ScriptedMessageHost host_;
};

TEST_F(ScannerTest, WordsNumbersAndSymbols) {
  const std::vector<ScanCase> cases = {
      {"assignment", {"a:=b"}, "3:a 106 3:b 13"},
      {"colon and equal apart", {"a: =b"}, "3:a 87 99 3:b 13"},
      {"words keep their spelling", {"Begin myVar END"}, "21:Begin 3:myVar 30:END 13"},
      {"identifier characters", {"_a1 b_2"}, "3:_a1 3:b_2 13"},
      {"directive word", {"procedure P; Far;"}, "51:procedure 3:P 88 73:Far 88 13"},
      {"range of numbers", {"1..9"}, "5:1 109 5:9 13"},
      {"real with exponent", {"1.5e-3"}, "5:1.5e-3 13"},
      {"exponent with plus", {"2E+10;"}, "5:2E+10 88 13"},
      {"unvalidated numbers", {"1.2.3 1e5e5"}, "5:1.2.3 5:1e5e5 13"},
      {"number at the end of a line", {"x := 12", "y"}, "3:x 106 5:12 3:y 13"},
      {"hexadecimal", {"$FF;"}, "5:$FF 88 13"},
      {"a lone dollar", {"$"}, "5:$ 13"},
      {"two-character symbols", {"<> <= >= := (. .) .."}, "103 104 105 106 107 108 109 13"},
      {"one-character symbols",
       {"( ) [ ] : ; , . * / @ = < >"},
       "83 84 85 86 87 88 89 90 93 94 96 99 100 101 13"},
      {"a sign first in the text stays binary", {"-1"}, "92 5:1 13"},
      {"end with a full stop", {"end."}, "30:end 90 13"},
      {"line ends never reach the parser", {"a", "", "  b"}, "3:a 3:b 13"},
      {"empty document", {}, "13"},
  };
  ExpectScans(cases);
}

TEST_F(ScannerTest, StringLiterals) {
  const std::vector<ScanCase> cases = {
      {"doubled quotes and codes", {"'It''s'#13#10'ok'"}, "4:'It''s'#13#10'ok' 13"},
      {"empty string", {"s := '';"}, "3:s 106 4:'' 88 13"},
      {"hexadecimal codes", {"#$0D#$0A;"}, "4:#$0D#$0A 88 13"},
      {"a character code takes hexadecimal digits only", {"#define"}, "4:#def 3:ine 13"},
      {"a quoted piece ends before a word", {"'K'index"}, "4:'K' 75:index 13"},
      {"caret letter outside a type", {"^M;"}, "4:^M 88 13"},
      {"caret pieces joined", {"c := ^M^J;"}, "3:c 106 4:^M^J 88 13"},
      {"quote then caret", {"'a'^G;"}, "4:'a'^G 88 13"},
      {"a caret with a blank after it ends the literal", {"c := ^M^ ;"}, "3:c 106 4:^M 95 88 13"},
      {"unterminated string ends at the line end", {"s := 'abc", "x;"}, "3:s 106 4:'abc 3:x 88 13"},
      {"quotes inside braces are comment text", {"{ 'a }x"}, "12{{ 'a }} 3:x 13"},
  };
  ExpectScans(cases);
}

TEST_F(ScannerTest, CaretRules) {
  const std::vector<ScanCase> outside = {
      {"pointer then field", {"p^.x"}, "3:p 95 90 3:x 13"},
      {"caret before a letter that no follower follows", {"p^x"}, "3:p 95 3:x 13"},
      {"caret at the end of a line", {"^M"}, "95 3:M 13"},
      {"sign after a caret is unary", {"p^ - 1"}, "3:p 95 10 5:1 13"},
  };
  ExpectScans(outside);

  SetInTypeDefinition(true);
  EXPECT_EQ(ScanAll({"^M;"}), "95 3:M 88 13");
  SetInTypeDefinition(true);
  EXPECT_EQ(ScanAll({"T = ^TRec;"}), "3:T 99 95 3:TRec 88 13");
}

TEST_F(ScannerTest, UnarySigns) {
  const std::vector<ScanCase> cases = {
      {"after an assignment", {"x := -1"}, "3:x 106 10 5:1 13"},
      {"after an identifier", {"x - 1"}, "3:x 92 5:1 13"},
      {"after an opening parenthesis", {"(-1)"}, "83 10 5:1 84 13"},
      {"after a closing parenthesis", {"f(x) + 1"}, "3:f 83 3:x 84 91 5:1 13"},
      {"after a bracket", {"a[-1]"}, "3:a 85 10 5:1 86 13"},
      {"after a comma", {"f(a, +b)"}, "3:f 83 3:a 89 9 3:b 84 13"},
      {"after a range", {"x := -1..-2"}, "3:x 106 10 5:1 109 10 5:2 13"},
      {"after a closing bracket", {"a[1] - 2"}, "3:a 85 5:1 86 92 5:2 13"},
      {"after a reserved word", {"not - 1"}, "46:not 92 5:1 13"},
      {"after a line end", {"x :=", "-1"}, "3:x 106 10 5:1 13"},
  };
  ExpectScans(cases);
}

TEST_F(ScannerTest, Comments) {
  const std::vector<ScanCase> cases = {
      {"brace comment over three lines",
       {"x {first", "  middle", "last} y"},
       "3:x 12{{first|  middle|last}} 3:y 13"},
      {"parenthesis comment", {"(* a *) b"}, "11{(* a *)} 3:b 13"},
      {"braces do not nest", {"{ a { b } c"}, "12{{ a { b }} 3:c 13"},
      {"empty parenthesis comment", {"(**)x"}, "11{(**)} 3:x 13"},
      {"(*) opens a comment that runs to the next *)",
       {"(*) still a comment *) x"},
       "11{(*) still a comment *)} 3:x 13"},
      {"(*) over two lines", {"(*)", "text *)"}, "11{(*)|text *)} 13"},
      {"a star and a parenthesis across lines do not close",
       {"(* a *", ") b *) c"},
       "11{(* a *|) b *)} 3:c 13"},
      {"parenthesis without a star", {"( *x)"}, "83 93 3:x 84 13"},
      {"brace comment open at the end of the text",
       {"a { open", "still"},
       "3:a 12{{ open|still} 13"},
      {"parenthesis comment open at the end", {"(* open"}, "11{(* open} 13"},
      {"comment open on the last line, ending blank", {"a {", ""}, "3:a 12{{|} 13"},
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
    for (int guard = 0; guard < 10 && !CurrentToken().Comment; ++guard) NextToken();
    ASSERT_TRUE(CurrentToken().Comment);
    EXPECT_EQ(CurrentToken().Comment->AloneBefore, c.aloneBefore);
    EXPECT_EQ(CurrentToken().Comment->AloneAfter, c.aloneAfter);
    EXPECT_EQ(CurrentToken().Comment->Kind, CommentBlock::KindComment);
  }
}

TEST_F(ScannerTest, PositionsEndJustPastTheToken) {
  Start({"ab := 1;", "  { one", "two }  x"});
  std::vector<std::pair<int, int>> positions;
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
    EXPECT_EQ(LookAheadToken().ParenDepth, 0);
  }
  EXPECT_EQ(depths, (std::vector<int>{0, 1, 2, 2, 1, 1, 1, 0}));
  EXPECT_EQ(ParenDepth(), 0);
}

TEST_F(ScannerTest, ElseIfJoinsOnlyWhenAskedAndAdjacent) {
  EXPECT_EQ(ScanAll({"else if x"}), "29:else 36:if 3:x 13");
  Style().JoinElseIf = 1;
  EXPECT_EQ(ScanAll({"else if x"}), "17:else 3:x 13");
  EXPECT_EQ(ScanAll({"Else If x"}), "17:Else 3:x 13");
  // A line end between the words is a token of its own when the join is tested.
  EXPECT_EQ(ScanAll({"else", "if x"}), "29:else 36:if 3:x 13");
}

TEST_F(ScannerTest, KeptBlankLines) {
  Style().KeepBlankLines = 1;
  EXPECT_EQ(ScanAll({"", "a", "", "   ", "b"}), "14 3:a 11{ } 11{ } 3:b 13");
  Start({"a", ""});
  NextToken();
  NextToken();
  ASSERT_EQ(CurrentToken().Code, tk::PComment);
  const CommentBlock& block = *CurrentToken().Comment;
  EXPECT_EQ(block.Kind, CommentBlock::KindBlankLine);
  EXPECT_TRUE(block.AloneBefore && block.AloneAfter);

  Style().KeepBlankLines = 0;
  EXPECT_EQ(ScanAll({"", "a", "", "b"}), "14 3:a 3:b 13");
}

TEST_F(ScannerTest, KeptTabs) {
  EXPECT_EQ(ScanAll({"a\tb"}), "3:a 3:b 13");
  Style().KeepTabs = 1;
  EXPECT_EQ(ScanAll({"a\tb", "\tc\t"}), "3:a 11{\t} 3:b 11{\t} 3:c 11{\t} 13");
  struct TabCase {
    const char* name;
    std::string line;
    bool aloneBefore;
    bool aloneAfter;
  };
  const std::vector<TabCase> cases = {
      {"between words", "a\tb", false, false},
      {"at the start", "\tb", true, false},
      {"at the end", "a \t ", false, true},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start({c.line});
    NextToken();
    if (CurrentToken().Code != tk::PComment) NextToken();
    ASSERT_EQ(CurrentToken().Code, tk::PComment);
    EXPECT_EQ(CurrentToken().Comment->TextLines, Lines{"\t"});
    EXPECT_EQ(CurrentToken().Comment->AloneBefore, c.aloneBefore);
    EXPECT_EQ(CurrentToken().Comment->AloneAfter, c.aloneAfter);
  }
}

TEST_F(ScannerTest, BreakLinesAreInvisibleWhereATokenMayBegin) {
  const std::string breakLine = "  (*" + std::string(20, '-') + "*)";
  EXPECT_EQ(ScanAll({"a", breakLine, "b"}), "3:a 3:b 13");
  // Inside a comment every line is text, a break line too.
  EXPECT_EQ(ScanAll({"{ a", breakLine, "b }"}), "12{{ a|" + breakLine + "|b }} 13");
  EXPECT_EQ(ScanAll({"(* a", breakLine, "b"}), "11{(* a|  (*--------------------*)} 3:b 13");
  EXPECT_EQ(ScanAll({breakLine, "x", breakLine}), "3:x 13");
  EXPECT_EQ(ScanAll({"(*-*)", "(**)"}), "11{(**)} 13");
  EXPECT_EQ(ScanAll({"x (*-*)", "(**)"}), "3:x 11{(*-*)} 11{(**)} 13");
}

TEST_F(ScannerTest, TraversalRunsNeverSeeComments) {
  Style().KeepBlankLines = 1;
  Style().KeepTabs = 1;
  Start({"{ a } x", "", "(* b *)\ty { c", "d }"}, ParseMode::Traversal);
  std::string tokens;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken()) {
    tokens += Describe(CurrentToken()) + " ";
    EXPECT_NE(LookAheadToken().Code, tk::PComment);
    EXPECT_NE(LookAheadToken().Code, tk::BComment);
  }
  EXPECT_EQ(tokens, "3:x 3:y ");
}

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
    AbortRun(AbortCode::No, "");
    Start({c.line});
    while (IsAborted() == AbortCode::No && LookAheadToken().Code != tk::EndFile) NextToken();
    EXPECT_EQ(IsAborted(), AbortCode::Unknown_Token);
    EXPECT_EQ(AbortText(), c.text);
    EXPECT_EQ(LookAheadToken().Code, tk::Unknown);
  }
}

TEST_F(ScannerTest, TolerateUnknownPassesCodeTwo) {
  Start({"mov ax, !"});
  SetTolerateUnknown(true);
  std::string tokens;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken())
    tokens += Describe(CurrentToken()) + " ";
  EXPECT_EQ(tokens, "3:mov 3:ax 89 2 ");
  EXPECT_EQ(IsAborted(), AbortCode::No);
  SetTolerateUnknown(false);
}

TEST_F(ScannerTest, AStartedScanIsNeverTolerant) {
  SetTolerateUnknown(true);
  Start({"!"});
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
  EXPECT_EQ(rest, "12{{ one }} 11{(* two|three *)} 3:b 3:c ");
}

TEST_F(ScannerTest, PeekSignificantKeepsTheParenthesisDepth) {
  Start({"f(a", "  { c } )"});
  NextToken();
  NextToken();
  NextToken();
  ASSERT_EQ(Describe(CurrentToken()), "3:a");
  EXPECT_EQ(ParenDepth(), 1);
  EXPECT_EQ(PeekSignificant(), tk::RightParen);
  EXPECT_EQ(ParenDepth(), 1);
  EXPECT_EQ(LookAheadToken().Code, tk::BComment);
}

TEST_F(ScannerTest, RepositionRescansFromARecordedToken) {
  Start({"unit U;", "interface", "  asm mov ax, 1", "end;", "implementation"});
  NextToken();
  NextToken();
  NextToken();
  const Token remembered = CurrentToken();  // ";" at the end of line 0
  ASSERT_EQ(remembered.Code, tk::Semicolon);
  std::string first;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken())
    first += Describe(CurrentToken()) + " ";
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
  EXPECT_EQ(ScanLineIndex(), index + 1);
}

TEST_F(ScannerTest, RegionLinesAreReadAsTheyStandAndTheScanGoesOnPastBreakLines) {
  Start({"a", "(*------*)", "b"});
  EXPECT_EQ(ReadRegionLine(1), 1);
  EXPECT_EQ(ScanLine(), "(*------*)");
  EXPECT_EQ(ScanLineIndex(), 1);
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
  EXPECT_EQ(Describe(CurrentToken()), "3:x");
  Reposition(comment);
  do {
    ReadLookAhead();
  } while (LookAheadToken().Code == tk::NewLine);
  EXPECT_EQ(Describe(LookAheadToken()), "3:x");
}

TEST_F(ScannerTest, CommentsFeedTheConditionalCheck) {
  ScanAll({"const S = '{$IFDEF A}';", "{ $ifdef B }", "(* {$IFDEF C} *)"});
  EXPECT_FALSE(ConditionalCompilationSeen());
  ScanAll({"{$IFDEF WIN}", "{$ENDIF}"}, ParseMode::Traversal);
  EXPECT_TRUE(ConditionalCompilationSeen());
  ClearConditionalCompilationSeen();
  ScanAll({"(*$ifopt N+*)"});
  EXPECT_TRUE(ConditionalCompilationSeen());
}

TEST_F(ScannerTest, ARealRoutine) {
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
            "51:procedure 3:TWin 90 3:Paint 83 3:DC 87 3:HDC 88 65:var 3:Info 87 "
            "3:TPaintStruct 84 88 82:virtual 88 "
            "65:var "
            "3:S 87 58:string 85 5:80 86 88 "
            "21:begin "
            "36:if 3:Count 101 5:0 59:then 3:S 106 4:'Lines: '#9 91 4:^I 29:else 3:S 106 4:'' 88 "
            "3:P 95 90 3:Next 106 45:nil 88 "
            "33:for 3:I 106 5:1 60:to 5:10 27:do 3:Inc 83 3:Total 89 10 3:I 84 88 "
            "30:end 88 13");
}

// A unit loaded from a file and scanned with kept blank lines and joined "else if": one
// token per line of the expected listing, as "code", "code:text" or "code{lines}".
TEST_F(ScannerTest, AUnitFromAFile) {
  const std::string fixtures = std::string(TOLMAR_FIXTURES) + "/scanner/";
  document_ = CreateDocument(100, 50);
  ASSERT_EQ(document_->LoadFromFile(fixtures + "Shapes.pas"), 0);
  Style().KeepBlankLines = 1;
  Style().JoinElseIf = 1;
  SetScanSource(ScanSource{document_.get(), true});
  StartScanner();
  std::string listing;
  for (NextToken(); CurrentToken().Code != tk::EndFile; NextToken())
    listing += Describe(CurrentToken()) + "\n";
  EXPECT_EQ(IsAborted(), AbortCode::No);
  std::ifstream in(fixtures + "Shapes.tokens", std::ios::binary);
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
      if (c == '\r') c = '|';
    }
    std::fprintf(stderr, "box %s: %s\n", title.c_str(), shown.c_str());
    return IdOk;
  }
  void MessageBeep(unsigned) override {}
};

TEST_F(ScannerDeathTest, ReadingOnAfterASeriousAbortStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Start({"a b c"});
  NextToken();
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
  AbortRun(AbortCode::Silent, "");
  NextToken();
  NextToken();
  EXPECT_EQ(Describe(CurrentToken()), "3:b");
}

}  // namespace
}  // namespace tolmar
