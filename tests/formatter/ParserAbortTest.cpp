// Runs that stop: each abort with its code and text, reported once, with nothing written
// after it and the output file closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/Dictionary.h"
#include "formatter/OutputAssembler.h"
#include "formatter/RunControl.h"
#include "support/EditedDocument.h"
#include "support/FormatHelper.h"
#include "support/TokenStream.h"

namespace tolmar::test {
namespace {

// Feeds small Pascal texts to the formatter and compares how each run stops: the abort code, the
// text that goes with it and the number of message boxes. Most tests build a FormatHelper, pass it
// source lines and read the FormatResult, so a case is mainly a row in a table. Helpers build
// texts deep enough to reach the nesting limits. Abort state and output are shared by the whole
// program, which is why some tests ask IsAborted or OutputFileIsOpen directly after a run.
struct AbortCase {
  const char* name;
  std::vector<std::string> source;
  AbortCode code;
  const char* text;
};

// A text in dots, such as ".Identifier.", names the kind of the offending token, while words and
// symbols appear as they are spelled. The character position is counted from 1 and lies one past
// the unknown character: in "  x := y ! z;" the '!' is the tenth, so the report says 11.
const AbortCase kAbortCases[] = {
    {"statement before the first construct", {"while x do;"}, AbortCode::Unexpected_Token, "while"},
    {"dispatcher at the same token twice",
     {"begin", "  repeat x end", "end."},
     AbortCode::ParseFailure,
     "Successive calls did not advance parser"},
    {"statement keyword in a declaration part",
     {"program X;", "if a then b;"},
     AbortCode::Unexpected_Token,
     "if -- In declare"},
    {"declaration keyword in a statement part",
     {"begin", "  var x: integer;", "end."},
     AbortCode::Unexpected_Token,
     "var -- Not in declare"},
    {"end that closes nothing", {"program X;", "end;"}, AbortCode::Nest_Error, "unexpected end"},
    {"end of text inside a statement",
     {"begin", "  x := 1"},
     AbortCode::EOFError,
     "Error in expression"},
    {"end of text inside a constant",
     {"const A = 1 +"},
     AbortCode::EOFError,
     "Error in expression"},
    {"enumeration without comma",
     {"type T = (a, b c);", "begin end."},
     AbortCode::Unexpected_Token,
     ".Identifier."},
    {"label list without comma",
     {"label 1, 2 3;", "begin end."},
     AbortCode::Unexpected_Token,
     ".NumLit."},
    {"ancestor not closed",
     {"type T = object(A; end;", "begin end."},
     AbortCode::Unexpected_Token,
     ";"},
    {"heading without ':' or ';'",
     {"procedure P(a: integer) begin end;"},
     AbortCode::Unexpected_Token,
     "begin"},
    {"structure keyword inside a condition",
     {"begin if a do b; end."},
     AbortCode::Unexpected_Token,
     "do"},
    {"variable list without comma",
     {"var a b: integer;", "begin end."},
     AbortCode::Unexpected_Token,
     ".Identifier."},
    {"unknown character",
     {"begin", "  x := y ! z;", "end."},
     AbortCode::Unknown_Token,
     "before character position 11"},
    {"unknown character right after inline code",
     {"begin", "  inline($90)!", "end."},
     AbortCode::Unknown_Token,
     "before character position 15"},
    {"unknown character right after an asm block",
     {"begin", "  asm nop end?", "end."},
     AbortCode::Unknown_Token,
     "before character position 15"},
};

TEST(ParserAbortTest, AbortsWithCodeAndText) {
  for (const AbortCase& c : kAbortCases) {
    SCOPED_TRACE(c.name);
    // A new helper for each case keeps the message boxes of one run out of the count of the next.
    FormatHelper helper;
    const FormatResult result = helper.Format(c.source);
    EXPECT_EQ(result.Code, c.code);
    EXPECT_EQ(result.AbortText, c.text);
    ASSERT_EQ(result.BoxTexts.size(), 1u) << "an abort is reported once";
  }
}

// Lists without an exit at the end of the text stop there and the rule goes on; what then
// fails aborts once, and a run that does not abort keeps every token.
TEST(ParserAbortTest, TextsThatEndInsideAConstructEndCleanly) {
  // An abort code of No means that running out of text is accepted there; the empty text in such a
  // row is not compared. ".EndFile." is the kind reported when a rule wanted a particular token
  // and met the end instead.
  const AbortCase cases[] = {
      {"enumeration", {"type T = (a, b"}, AbortCode::No, ""},
      {"uses list", {"uses A, B"}, AbortCode::No, ""},
      {"procedural type", {"type P = procedure(a: integer"}, AbortCode::No, ""},
      {"asm block", {"begin asm mov ax, 1"}, AbortCode::No, ""},
      {"inline code", {"procedure P; inline($90"}, AbortCode::No, ""},
      {"parameter list", {"procedure P(a: integer"}, AbortCode::Unexpected_Token, ".EndFile."},
      {"variant part",
       {"type R = record case x: integer of 1: (a: integer"},
       AbortCode::Unexpected_Token,
       ".EndFile."},
      {"structured constant", {"const A: T = (1, 2"}, AbortCode::EOFError, "Error in expression"},
      {"with statement", {"begin with a"}, AbortCode::EOFError, "Error in expression"},
  };
  for (const AbortCase& c : cases) {
    SCOPED_TRACE(c.name);
    FormatHelper helper;
    const FormatResult result = helper.Format(c.source);
    EXPECT_EQ(result.Code, c.code);
    if (c.code == AbortCode::No) {
      // Without an abort nothing may get lost, so the tokens of the output are compared with those
      // of the source. The layout may differ.
      EXPECT_TRUE(SameTokens(c.source, result.Lines));
      EXPECT_TRUE(result.BoxTexts.empty());
    } else {
      EXPECT_EQ(result.AbortText, c.text);
      EXPECT_EQ(result.BoxTexts.size(), 1u);
    }
  }
}

// count copies of word, as lines of at most 25 copies.
std::vector<std::string> RepeatedLines(const std::string& word, int count) {
  std::vector<std::string> lines;
  // Each pass makes one line of up to 25 copies, and the last takes the rest: 98 copies give three
  // full lines and one of 23. A count of zero gives no lines.
  for (int done = 0; done < count; done += 25) {
    std::string line;
    for (int i = done; i < count && i < done + 25; ++i) line += word;
    lines.push_back(line);
  }
  return lines;
}

// The head is taken by value and extended in place, so the caller's list is not changed.
std::vector<std::string> Joined(std::vector<std::string> head, std::vector<std::string> body,
                                std::vector<std::string> tail) {
  head.insert(head.end(), body.begin(), body.end());
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Definitions nested without end are refused once they are deeper than the nesting stack
// would hold, however deep the text goes, instead of exhausting the program's stack.
TEST(ParserAbortTest, EndlesslyNestedDefinitionsAbortAsAFullStackDoes) {
  // The limit is pinned from both sides, with 98 nested types accepted and 99 refused. The rows
  // with 50,000 levels check that the refusal comes early enough, since reading them all by
  // recursion could use up the stack of the test program itself.
  const AbortCase cases[] = {
      {"98 array types in one another are read",
       Joined({"type T ="}, RepeatedLines("array of ", 98), {"Byte;", "begin end."}), AbortCode::No,
       ""},
      {"99 are one too many", Joined({"type T ="}, RepeatedLines("array of ", 99), {"Byte;"}),
       AbortCode::Nest_Error, "Stack overflow"},
      {"50000 array types", Joined({"type T ="}, RepeatedLines("array of ", 50000), {"Byte;"}),
       AbortCode::Nest_Error, "Stack overflow"},
      {"50000 function result types",
       Joined({"type F ="}, RepeatedLines("function: ", 50000), {"Byte;"}), AbortCode::Nest_Error,
       "Stack overflow"},
      {"a constant's value of 50000 colons",
       Joined({"const C ="}, RepeatedLines("a: ", 50000), {"1;"}), AbortCode::Nest_Error,
       "Stack overflow"},
  };
  for (const AbortCase& c : cases) {
    SCOPED_TRACE(c.name);
    FormatHelper helper;
    const FormatResult result = helper.Format(c.source);
    EXPECT_EQ(result.Code, c.code);
    if (c.code != AbortCode::No) {
      EXPECT_EQ(result.AbortText, c.text);
    }
    EXPECT_EQ(result.BoxTexts.size(), c.code == AbortCode::No ? 0u : 1u);
    // The same text is read again in a traversal, which has to reach the same result: the depth
    // check may not depend on output being written.
    helper.Traverse(c.source);
    EXPECT_EQ(IsAborted(), c.code);
  }
}

// Writing a token can abort (a refused new word, a failed write); the run then stops there
// with that report instead of going on to the next token, which would end the program.
TEST(ParserAbortTest, ATokenWhoseWritingAbortsEndsTheRunNotTheProgram) {
  const AbortCase cases[] = {
      {"identifier of a statement",
       {"begin", "  newword := 1;", "end."},
       AbortCode::Memory,
       "16380 max words in dictionary"},
      {"qualified routine name",
       {"procedure TNewObj.Run;", "begin end;"},
       AbortCode::Memory,
       "16380 max words in dictionary"},
  };
  for (const AbortCase& c : cases) {
    SCOPED_TRACE(c.name);
    FormatHelper helper;
    std::string words;
    // Fills the dictionary to its last entry, so that the new word in the source is the one too
    // many. Counting from 100000 keeps every number at six digits, which makes the words distinct
    // and leaves them in ascending order.
    for (int i = 0; i < MaxDictionaryEntries; ++i) words += "a" + std::to_string(100000 + i) + "\n";
    helper.Directory().Write("Tolmar.CAP", words);
    helper.Settings().UseDictionary = 1;
    // Both settings are needed: the first brings the full dictionary into use, the second has new
    // words prompted for.
    helper.Settings().PromptNewWords = 1;
    const FormatResult result = helper.Format(c.source);
    EXPECT_EQ(result.Code, c.code);
    EXPECT_EQ(result.AbortText, c.text);
  }
}

TEST(ParserAbortTest, ReportNamesFileLineCodeAndText) {
  FormatHelper helper;
  const FormatResult result = helper.Format({"program X;", "", "if a then b;"});
  ASSERT_EQ(result.BoxTexts.size(), 1u);
  EXPECT_EQ(result.BoxTexts[0], "TEST.PAS:Abort at line 3. Unexpected_Token -- if -- In declare");
}

// The source says "while" in small letters, yet the report says "WHILE": the word is taken from
// the vocabulary after the case setting has been applied, not from the source line.
TEST(ParserAbortTest, AbortTextsUseTheRecasedVocabulary) {
  FormatHelper helper;
  helper.Settings().ReservedWordCase = CaseUpper;
  const FormatResult result = helper.Format({"while x do;"});
  EXPECT_EQ(result.AbortText, "WHILE");
}

// Opens count blocks and closes them with count - 1 times "end;" and a final "end.", so the text
// is balanced for any count from 1 up. An abort can then only come from the depth.
std::vector<std::string> NestedBlocks(int count) {
  std::vector<std::string> source{"program Deep;"};
  for (int i = 0; i < count; ++i) source.push_back("begin");
  source.push_back("x := 1;");
  for (int i = 1; i < count; ++i) source.push_back("end;");
  source.push_back("end.");
  return source;
}

// Both runs use one helper, so the overflow is also checked right after a run that filled the
// nesting to its limit and emptied it again.
TEST(ParserAbortTest, HundredOpenConstructsFitTheHundredAndFirstOverflows) {
  FormatHelper helper;
  EXPECT_EQ(helper.Format(NestedBlocks(100)).Code, AbortCode::No);
  const FormatResult result = helper.Format(NestedBlocks(101));
  EXPECT_EQ(result.Code, AbortCode::Nest_Error);
  EXPECT_EQ(result.AbortText, "Stack overflow");
}

TEST(ParserAbortTest, NothingIsWrittenAfterTheAbort) {
  FormatHelper helper;
  const FormatResult result =
      helper.Format({"program X;", "begin", "  a := 1;", "  b := c ! d;", "  e := 2;", "end."});
  ASSERT_EQ(result.Code, AbortCode::Unknown_Token);
  // The tokens "b := c" are read before the unknown character, but they are still in the pending
  // line when the run stops, and the abort must not flush them. Whether "a := 1" was written is
  // not checked.
  for (const std::string& line : result.Lines) {
    EXPECT_EQ(line.find("b :="), std::string::npos) << line;
    EXPECT_EQ(line.find("e :="), std::string::npos) << line;
  }
  EXPECT_FALSE(OutputFileIsOpen());
}

TEST(ParserAbortTest, OutputThatCannotBeOpenedEndsTheStart) {
  FormatHelper helper;
  helper.Format({"begin", "", "", "end."});  // a run that ends on a later line
  auto document = CreateDocument(50, 50);
  test::SetLines(*document, {"begin end."});
  document->FileName = "TEST.PAS";
  // The directory "missing" does not exist, so the open fails with result 3, the Pascal code for a
  // path that was not found.
  const std::string name = helper.Directory().File("missing/OUT.TLR");
  StartRun(*document, name, ParseMode::Reformat, LoadRunStyle());
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  EXPECT_EQ(AbortText(), "Open " + name + " -- IOResult = 3");
  EXPECT_FALSE(OutputFileIsOpen());
  ASSERT_FALSE(helper.Messages().Boxes().empty());
  // The last box is compared, since the helper has already been through one run before this one.
  EXPECT_EQ(helper.Messages().Boxes().back().Text,
            "TEST.PAS:Abort at line 0. File_Err -- Open " + name + " -- IOResult = 3");
}

}  // namespace
}  // namespace tolmar::test
