// Writing tokens with the blanks, line breaks and padding of the style.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "document/TextDocument.h"
#include "formatter/Capitalization.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserState.h"
#include "formatter/TokenOutput.h"
#include "lexer/Scanner.h"
#include "lexer/TokenVocabulary.h"
#include "style/StyleSettings.h"
#include "support/OutputRunStage.h"

namespace tolmar {
namespace {

using test::OutputRunStage;
using Lines = std::vector<std::string>;
using namespace tk;

// The texts are literals: a token views its text.
Token T(TokenCode code, std::string_view text = {}) {
  // The text may stay empty for reserved words and symbols, whose spelling comes from the
  // vocabulary: T(Plus) is written as "+", and T(Begin, "BEGIN") as "begin".
  Token token;
  token.Code = code;
  token.Text = text;
  return token;
}
// Identifiers, like numbers and string literals, have no spelling in the vocabulary, so the text
// given here is what reaches the output, recased if the style asks for it.
Token Id(std::string_view text) {
  return T(Identifier, text);
}
Token Num(std::string_view text) {
  return T(NumLit, text);
}

// Writes the tokens in order, each with the next one as look-ahead and the parenthesis
// depth the scanner keeps, then flushes the line.
void WriteAll(std::vector<Token>& tokens) {
  std::int16_t depth = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // An opening parenthesis is counted before it is written and a closing one is taken off before
    // it is written. For p ( x ) the depths passed on are 0, 1, 1 and 0.
    if (tokens[i].Code == LeftParen) ++depth;
    if (tokens[i].Code == RightParen) --depth;
    // The look-ahead matters because some blanks depend on both neighbours. The last token has
    // none, so it is given an EndFile token.
    const Token next = i + 1 < tokens.size() ? tokens[i + 1] : T(EndFile);
    WriteToken(tokens[i], next, depth);
  }
  // WriteToken only collects the text of a pending line. Without this flush the last line would be
  // missing from the result.
  FlushLine(Parser().IndentLevel);
}

// One run of tokens and the lines it must give, one string for each. InDeclarationList comes last
// with a default, so only the cases that need it have to name it.
struct SpacingCase {
  std::string Name;
  std::vector<Token> Tokens;
  Lines Expected;
  bool InDeclarationList = false;
};

// GoogleTest finds this function by its argument type and uses it to show the parameter. Without
// it, a failure would print the bytes of the struct.
void PrintTo(const SpacingCase& c, std::ostream* os) {
  *os << c.Name;
}

class TokenSpacingTest : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(TokenSpacingTest, WritesTheLine) {
  // A copy, since GetParam returns a const reference and WriteAll takes its tokens by non-const
  // reference.
  SpacingCase c = GetParam();
  OutputRunStage stage;
  Parser().InDeclarationList = c.InDeclarationList;
  WriteAll(c.Tokens);
  EXPECT_EQ(stage.Lines(), c.Expected);
}

// The cases run with the default style. In "Assignment", the blanks around := and + come from
// their place in both spacing sets, while the blank that is due after the semicolon does not show
// at the end of the line. Cases that expect text to stay apart or to join mostly concern what a
// scanner would make of the written line.
const SpacingCase spacingCases[] = {
    {"Assignment", {Id("x"), T(Assign), Id("y"), T(Plus), Num("1"), T(Semicolon)}, {"x := y + 1;"}},
    {"CallHasNoBlanksInsideTheParentheses",
     {Id("writeln"), T(LeftParen), Id("a"), T(Comma), Id("b"), T(RightParen), T(Semicolon)},
     {"writeln(a, b);"}},
    {"WordsNeedABlankBetweenThem",
     {Id("a"), T(Div), Num("2"), T(Mod), T(Not), Id("b")},
     {"a div 2 mod not b"}},
    {"UnarySignsTakeNoBlank",
     {Id("x"), T(Assign), T(UnaryMinus), Num("1"), T(Minus), Id("y")},
     {"x := -1 - y"}},
    {"LiteralsAreWrittenAsInTheSource",
     {Id("s"), T(Assign), T(StrLit, "'It''s'#13#10"), T(Plus), Num("$ff")},
     {"s := 'It''s'#13#10 + $ff"}},
    {"NewLineAfterBeginAndBeforeEnd",
     {T(Begin, "BEGIN"), Id("x"), T(Semicolon), T(End, "End")},
     {"begin", "x;", "end"}},
    {"DeclarationListMakesNoLineBreaks",
     {T(Var, "VAR"), Id("x"), T(Colon), Id("integer"), T(Semicolon)},
     {"var x: integer;"},
     true},
    {"OutsideADeclarationListVarEndsTheLine",
     {T(Var), Id("x"), T(Colon), Id("integer"), T(Semicolon)},
     {"var", "x: integer;"}},
    {"InsideParenthesesNoLineBreak",
     {T(Procedure), Id("p"), T(LeftParen), T(Var), Id("x"), T(Colon), Id("integer"), T(RightParen),
      T(Semicolon)},
     {"procedure p(var x: integer);"}},
    {"DirectiveUsedAsANameIsWrittenFromTheVocabulary",
     {T(Name, "Name"), T(Assign), T(Index, "INDEX")},
     {"name := index"}},
    {"NewLineTokenEndsTheLine", {Id("a"), T(NewLine), Id("b")}, {"a", "b"}},
    // Written together they would read back as one literal with a quote inside.
    {"LiteralsOnSeparateLinesStayApart",
     {Id("s"), T(Assign), T(StrLit, "'00'"), T(StrLit, "'11'"), T(Semicolon)},
     {"s := '00' '11';"}},
    // The open string ran to the end of its source line; the next token must not join it.
    {"UnterminatedLiteralEndsTheLine",
     {Id("writeln"), T(LeftParen), T(StrLit, "'bytes / second"), Id("x"), T(RightParen)},
     {"writeln('bytes / second", "x)"}},
    // The last caret stood alone before its source line's end: a blank after it would end
    // the literal before it, anything else would be read as its character.
    {"LiteralEndingInALoneCaretEndsTheLine",
     {Id("s"), T(Assign), T(StrLit, "^V^^^"), T(Plus), Id("x")},
     {"s := ^V^^^", "+ x"}},
    // Carets that read as pointer symbols (their source lines ended after them) written
    // right before a caret letter and a string piece would read back as one literal.
    {"CaretLetterAndCaretStayApart",
     {T(Caret), T(Caret), T(Caret), Id("erd"), T(Period)},
     {"^^ ^erd."}},
    {"CaretAndCaretLiteralStayApart",
     {Id("x"), T(Assign), T(Caret), T(StrLit, "^^"), T(RightParen)},
     {"x := ^ ^^)"}},
    {"CaretLetterAndQuotedPieceStayApart",
     {T(Caret), Id("M"), T(StrLit, "'a'"), T(Semicolon)},
     {"^M 'a';"}},
    {"CaretLetterAndCharacterCodeStayApart",
     {T(Caret), Id("M"), T(StrLit, "#13"), T(Semicolon)},
     {"^M #13;"}},
    // Joined, ^]^. would read as one literal.
    {"PointerAfterAnIndexStaysApartFromACaret",
     {Id("x"), T(Assign), Id("a"), T(LeftBracket), Id("p"), T(Caret), T(RightBracket), T(Caret),
      T(Period), Id("Next"), T(Semicolon)},
     {"x := a[p^] ^.Next;"}},
    {"PointerOfATypeStaysJoined",
     {Id("p"), T(Equal), T(Caret), Id("T"), T(Semicolon)},
     {"p = ^T;"}},
    {"LiteralAndCaretStayApart",
     {Id("c"), T(Assign), T(StrLit, "^M"), T(Caret), T(Semicolon)},
     {"c := ^M ^;"}},
    {"NumberAndFullStopStayApart", {Num("3"), T(Period)}, {"3 ."}},
    {"CharacterCodeAndNumberStayApart", {T(StrLit, "#1"), Num("2")}, {"#1 2"}},
    {"CharacterCodeAndHexLetterStayApart", {T(StrLit, "#"), Id("D")}, {"# D"}},
    {"CharacterCodeAndWordOfHexLettersStayApart",
     {T(StrLit, "#13"), T(And), Id("x")},
     {"#13 and x"}},
    {"CharacterCodeAndHexNumberStayApart", {T(StrLit, "#1"), Num("$ff")}, {"#1 $ff"}},
    // #def reads back as itself before ine: a foreign directive stays as the source wrote it.
    {"CharacterCodeAndOtherLetterJoin", {T(StrLit, "#def"), Id("ine")}, {"#define"}},
    {"QuotedLiteralAndWordJoin",
     {T(Function), Id("F"), T(Colon), Id("Word"), T(Semicolon), T(External), T(StrLit, "'K'"),
      T(Index), Num("5"), T(Semicolon)},
     {"function F: Word; external'K'index 5;"},
     true},
    {"QuotedLiteralAndIdentifierJoin",
     {T(StrLit, "'Form1'"), Id("Font"), T(Period), Id("Color")},
     {"'Form1'Font.Color"}},
    {"QuotedLiteralAndNumberJoin", {T(StrLit, "'a'"), Num("$ff")}, {"'a'$ff"}},
    // A lone ^X is a literal only before a caret follower; before a letter or digit it
    // would read back as a caret and a longer name, before a symbol as a caret and X.
    {"CaretLiteralAndIdentifierStayApart", {T(StrLit, "^M"), Id("x")}, {"^M x"}},
    {"CaretLiteralAndNumberStayApart", {T(StrLit, "^M"), Num("5")}, {"^M 5"}},
    {"CaretLiteralAndSymbolJoin", {T(StrLit, "^L"), T(Colon)}, {"^L:"}},
    {"CaretLiteralBeforeItsFollowerJoins", {T(StrLit, "^M"), T(RightParen)}, {"^M)"}},
    {"LongerCaretLiteralAndIdentifierJoin", {T(StrLit, "^M^J"), Id("x")}, {"^M^Jx"}},
    {"ClosedLiteralWithDoubledQuotesContinuesTheLine",
     {Id("s"), T(Assign), T(StrLit, "'It''s'"), T(Semicolon)},
     {"s := 'It''s';"}},
    // Only text after the final end can hold such pairs; written together they would read
    // back as other tokens.
    {"SymbolsThatWouldJoinIntoAnotherTokenStayApart",
     {T(Period), T(Period), T(LeftParen), T(Period), T(Period), T(RightParen), T(LeftParen),
      T(Star), T(RightParen)},
     {". .( . . )( * )"}},
    {"PseudoTokensWriteNothing",
     {Id("a"), T(None), T(Unknown, "?"), T(EndFile), T(HTab), Id("b")},
     {"ab"}},
};

// The case names become part of the test names, so each must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Rules, TokenSpacingTest, ::testing::ValuesIn(spacingCases),
                         [](const auto& caseInfo) { return caseInfo.param.Name; });

// Looking at the last character is not enough, because a doubled quote inside a string stands for
// one quote. In 'x''' the middle two form such a pair and the last one closes the string; in 'x''
// the pair uses up the final quotes and the string stays open. For the same reason '' is closed
// and a single ' is open.
TEST(TokenOutputTest, UnterminatedLiteralsAreTold) {
  struct Row {
    const char* text;
    bool unterminated;
  } rows[] = {{"'a'", false},   {"'a", true},     {"'It''s'", false}, {"'It''s", true},
              {"''", false},    {"'", true},      {"'a'#13'b", true}, {"#13#10", false},
              {"^M'x'", false}, {"'x'''", false}, {"'x''", true},     {"'a'^M", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IsUnterminatedLiteral(row.text), row.unterminated);
  }
}

// A literal ends its line if its string is open or if its last caret has no character after it.
// Each caret takes the character that follows, even another caret: ^V^^^ splits into ^V, ^^ and a
// lone ^, so it ends the line, while ^^^^ is two full pairs and does not.
TEST(TokenOutputTest, LiteralsThatEndTheirLineAreTold) {
  struct Row {
    const char* text;
    bool endsLine;
  } rows[] = {{"'a'", false}, {"'a", true},    {"^M", false},     {"^M^", true},
              {"^^", false},  {"^V^^^", true}, {"#13^", true},    {"'a'^", true},
              {"^M^J", false}, {"#1", false},  {"'x'#13'y", true}, {"^^^^", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(LiteralEndsItsLine(row.text), row.endsLine);
  }
}

// The style is set before BeginCapitalization, which recases the vocabulary by it. The spelling in
// the tokens has no influence: "FOR" and "downto" come out as "For" and "Downto".
TEST(TokenOutputTest, ReservedWordsTakeTheRecasedVocabulary) {
  OutputRunStage stage;
  Style().ReservedWordCase = CaseCap;
  Style().JoinElseIf = true;
  BeginCapitalization();
  std::vector<Token> tokens = {T(For, "FOR"),       Id("i"), T(Assign), Num("9"),
                               T(Downto, "downto"), Num("1")};
  WriteAll(tokens);
  EndCapitalization();
  EXPECT_EQ(stage.Lines(), Lines{"For i := 9 Downto 1"});
}

// The recasing must happen on a copy, as the token only views its text and that text is the
// source's own.
TEST(TokenOutputTest, IdentifierIsWrittenRecasedAndTheTokenKeepsItsSourceSpelling) {
  OutputRunStage stage;
  Style().IdentifierCase = CaseUpper;
  BeginCapitalization();
  std::vector<Token> tokens = {Id("myVar")};
  WriteAll(tokens);
  EndCapitalization();
  EXPECT_EQ(tokens[0].Text, "myVar");
  EXPECT_EQ(stage.Lines(), Lines{"MYVAR"});
}

// The two case options are set to opposites, so the result tells which one was used: with
// ReserveDirectives off, a directive follows IdentifierCase.
TEST(TokenOutputTest, UnreservedDirectiveIsRecasedAsAnIdentifierAndStaysSo) {
  OutputRunStage stage;
  Style().ReserveDirectives = false;
  Style().IdentifierCase = CaseUpper;
  Style().ReservedWordCase = CaseLower;
  BeginCapitalization();
  std::vector<Token> tokens = {T(Virtual, "virtual"), T(Semicolon)};
  WriteAll(tokens);
  EndCapitalization();
  EXPECT_EQ(stage.Lines(), Lines{"VIRTUAL;"});
  // The next run does not recase unreserved directives: the table keeps the case.
  BeginCapitalization();
  EXPECT_EQ(TokenText(Virtual), "VIRTUAL");
  EndCapitalization();
}

// With CaseEchoFirst, the spelling in the vocabulary counts as the first one seen. Neither "FAR"
// nor "Far" from the source is echoed; the directive and the identifier of the same name both
// follow the table.
TEST(TokenOutputTest, UnreservedDirectiveEchoesTheVocabularySpelling) {
  OutputRunStage stage;
  Style().ReserveDirectives = false;
  Style().IdentifierCase = CaseEchoFirst;
  BeginCapitalization();
  std::vector<Token> tokens = {T(Far, "FAR"), Id("Far")};
  WriteAll(tokens);
  EndCapitalization();
  EXPECT_EQ(stage.Lines(), Lines{"far far"});
}

// Names line up behind "constructor" and its blank, twelve characters in all: "function" gets four
// blanks, "procedure" three and "destructor" two. Padding needs PadFunction and, besides that,
// either the interface or a declaration list.
TEST(TokenOutputTest, PaddingLinesUpNamesWithConstructor) {
  struct Case {
    std::string Name;
    TokenCode Code;
    bool PadFunction;
    bool InInterface;
    bool InDeclarationList;
    std::string Expected;
  };
  const Case cases[] = {
      {"FunctionInInterface", Function, true, true, false, "function    Foo"},
      {"ProcedureInInterface", Procedure, true, true, false, "procedure   Foo"},
      {"DestructorInObject", Destructor, true, false, true, "destructor  Foo"},
      {"ConstructorIsTheMeasure", Constructor, true, true, false, "constructor Foo"},
      {"OffPadsNothing", Function, false, true, true, "function Foo"},
      {"OutsideInterfaceAndListsPadsNothing", Function, true, false, false, "function Foo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new stage for each case, so that its result holds no lines from the case before.
    OutputRunStage stage;
    Style().PadFunction = c.PadFunction;
    Parser().InInterface = c.InInterface;
    Parser().InDeclarationList = c.InDeclarationList;
    std::vector<Token> tokens = {T(c.Code), Id("Foo")};
    WriteAll(tokens);
    EXPECT_EQ(stage.Lines(), Lines{c.Expected});
  }
}

// Padding goes by the word and not by what follows it: "procedure" gets its three blanks even
// where a parenthesis comes next and there is no name to line up.
TEST(TokenOutputTest, PaddingAppliesToProceduralTypesToo) {
  OutputRunStage stage;
  Style().PadFunction = true;
  Parser().InDeclarationList = true;
  std::vector<Token> tokens = {Id("TProc"), T(Equal),      T(Procedure), T(LeftParen),
                               Id("x"),     T(RightParen), T(Semicolon)};
  WriteAll(tokens);
  EXPECT_EQ(stage.Lines(), Lines{"TProc = procedure   (x);"});
}

// The line is left unflushed, so its text and marks can still be examined. Counted from 0, "and"
// begins at column 2 of "a and b or " and "or" at column 8; the marks belong there and not at the
// blanks before the words.
TEST(TokenOutputTest, AndAndOrMarkAPreferredBreakWhereTheyBegin) {
  OutputRunStage stage;
  Token a = Id("a");
  Token andToken = T(And);
  Token b = Id("b");
  Token orToken = T(Or);
  WriteToken(a, T(And), 0);
  WriteToken(andToken, b, 0);
  WriteToken(b, T(Or), 0);
  WriteToken(orToken, Id("c"), 0);
  EXPECT_EQ(PendingLine(), "a and b or ");
  EXPECT_EQ(AlignMarks(2), AlignPreferred);
  EXPECT_EQ(AlignMarks(8), AlignPreferred);
}

// Written whole, the line would take 39 characters, two of them for the indent, which is more than
// the margin of 30. It is split at the mark of "and"; the rest is 25 long and fits, so the mark of
// "or" causes no second break.
TEST(TokenOutputTest, LongConditionBreaksBeforeAnd) {
  OutputRunStage stage;
  Style().RightMargin = 30;
  Style().MinLineLength = 10;
  Parser().IndentLevel = 1;
  std::vector<Token> tokens = {T(If),      Id("alpha"), T(Greater), Num("10"), T(And),
                               Id("beta"), T(Less),     Num("200"), T(Or),     Id("gamma")};
  WriteAll(tokens);
  EXPECT_EQ(stage.Lines(), (Lines{"  if alpha > 10", "  and beta < 200 or gamma"}));
}

// Two separate conditions silence WriteToken: a parser mode other than Reformat, and an abort. The
// mode is set back to Reformat before AbortRun, so that the second check can only pass because of
// the abort.
TEST(TokenOutputTest, NothingOutsideAReformatRunOrAfterAnAbort) {
  OutputRunStage stage;
  Token x = Id("x");
  Parser().Mode = ParseMode::Traversal;
  WriteToken(x, T(EndFile), 0);
  EXPECT_TRUE(PendingLine().empty());
  Parser().Mode = ParseMode::Reformat;
  AbortRun(AbortCode::Silent, "stopped");
  WriteToken(x, T(EndFile), 0);
  EXPECT_TRUE(PendingLine().empty());
}

// EmitToken over the scanner's window of a real line.
class EmitTokenTest : public ::testing::Test {
 protected:
  // Has to be called first in each test. It leaves the scanner before the first token, which is
  // why the loops in the tests begin with NextToken.
  void Start(const Lines& lines) {
    document_ = CreateDocument(50, 50);
    // Inserting at the current line count appends, so the lines keep their order.
    for (const std::string& line : lines) document_->InsertLine(document_->LineCount(), line);
    SetScanSource(ScanSource{document_.get(), true});
    // As a run starts: capitalization begins before the scan.
    BeginCapitalization();
    StartScanner();
  }
  // Runs before the members are destroyed, so the scanner has let go of the document by the time
  // document_ frees it. EndCapitalization closes what Start began.
  void TearDown() override {
    EndCapitalization();
    SetScanSource(ScanSource{});
  }

  OutputRunStage stage_;
  // Owns the text that the scanner reads through a plain pointer, so it has to live as long as the
  // scan goes on.
  std::unique_ptr<TextDocument> document_;
};

// The second EmitToken finds its token already written and must add nothing; otherwise each token
// of the line would appear twice.
TEST_F(EmitTokenTest, WritesEachCurrentTokenOnce) {
  Start({"x:=y;"});
  for (NextToken(); CurrentToken().Code != EndFile; NextToken()) {
    EmitToken();
    EmitToken();
  }
  FlushLine(0);
  EXPECT_EQ(stage_.Lines(), Lines{"x := y;"});
}

// The loop emits only the tokens of the two statements, yet the comments have to come out between
// them: { why } stays behind its statement and {$R+} keeps a line of its own.
TEST_F(EmitTokenTest, PlacesTheCommentsOfTheWindow) {
  Start({"x := 1; { why }", "{$R+}", "y := 2;"});
  for (NextToken(); CurrentToken().Code != EndFile; NextToken()) EmitToken();
  FlushLine(0);
  EXPECT_EQ(stage_.Lines(), (Lines{"x := 1; { why }", "{$R+}", "y := 2;"}));
}

}  // namespace
}  // namespace tolmar
