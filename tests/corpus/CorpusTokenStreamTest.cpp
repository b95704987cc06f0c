// The corpus check's token comparison: layout and letter case of words may change, nothing
// else may.
#include <gtest/gtest.h>

#include "corpus/CorpusTokenStream.h"
#include "platform/PathSearch.h"
#include "support/TempDirectory.h"

namespace tolmar::corpus {
namespace {

// Runs pairs of small Pascal texts through the same path as the corpus check: write to a file,
// load, scan, compare. The tokenizer is prepared once for the suite, since its settings and
// console redirection are shared by the whole process; the empty style name selects the default
// settings. Tests then look at the verdict, at the wording of the first difference, or at a single
// stream.
class CorpusTokenStreamTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrepareTokenizer(ProgramFilePath(), ""); }

  StreamDifference Compare(const std::string& source, const std::string& result) {
    const TokenStream a = ReadTokenStream(directory_.Write("source.pas", source));
    const TokenStream b = ReadTokenStream(directory_.Write("result.pas", result));
    // A file that fails to load yields no tokens, and two such streams would compare as the same,
    // so the load results are checked on their own.
    EXPECT_EQ(a.LoadResult, 0);
    EXPECT_EQ(b.LoadResult, 0);
    return CompareTokenStreams(a, b);
  }

  test::TempDirectory directory_;
};

struct ComparisonCase {
  const char* name;
  const char* source;
  const char* result;
  bool same;
};

TEST_F(CorpusTokenStreamTest, AcceptsWhatAReformatMayChangeAndNothingElse) {
  // Two cases traced: in "comment moved as a whole" the later lines share two blanks in the source
  // and one in the result; with those removed both read "two" and "  three }". In "control
  // characters changed" ^M^J is split into ^, M, ^, J, so the last word differs from that of ^M^M.
  // The ^^^: cases depend on the second scan, made as if inside a type definition, which is
  // consulted when the source reads differently there.
  const ComparisonCase cases[] = {
      {"layout and word case", "BEGIN x:=y+1; END.\n", "begin\r\n  X := Y + 1;\r\nend.\r\n", true},
      {"number case is kept", "x := $ff;\n", "x := $FF;\n", false},
      {"literal case is kept", "s := 'abc';\n", "s := 'ABC';\n", false},
      {"literal pieces joined", "s := 'a' #13;\n", "s := 'a'#13;\n", false},
      {"empty comment line dropped", "{ one\n\n  two }\nx;\n", "{ one\n  two }\r\nx;\n", true},
      {"comment moved as a whole", "{ one\n  two\n    three }\n", "{ one\n two\n   three }\n",
       true},
      {"comment line indented", "{ one\n  two\n  three }\n", "{ one\n  two\n    three }\n", false},
      {"comment text changed", "x; { note }\n", "x; { Note }\n", false},
      {"comment lost", "x; { note }\ny;\n", "x;\ny;\n", false},
      {"words run together", "end else x;\n", "endelse x;\n", false},
      {"symbol split", "x := 1;\n", "x : = 1;\n", false},
      {"sign after a parenthesis", "f(-1);\n", "f( - 1);\n", true},
      {"pointer written apart", "type P = ^t;\n", "type P = ^ T;\n", true},
      {"index after a pointer", "x := p^[ i ];\n", "x := p^[i];\n", true},
      {"control character kept", "c := ^[;\n", "c := ^[;\n", true},
      {"control character changed", "c := ^M;\n", "c := ^J;\n", false},
      {"pointers of a type written together", "type e = ^^^ S;\n", "type e = ^^^S;\n", true},
      {"control characters changed", "c := ^M^J;\n", "c := ^M^M;\n", false},
      // Inside a type definition the run reads ^^^: as three pointer symbols and a colon;
      // elsewhere it is one literal.
      {"pointers of a type read as a type does", "type e = ^^^:\n", "type e = ^^ ^:\n", true},
      {"pointers of a type changed", "type e = ^^^:\n", "type e = ^^:\n", false},
      {"control characters taking a name's letter", "c := ^\n^^ erd;\n", "c := ^^^erd;\n",
       false},
      {"break line added", "x;\n", "(*--------*)\r\nx;\n", true},
      {"result ends early", "x; y;\n", "x;\n", false},
      {"result goes on", "x;\n", "x; y;\n", false},
  };
  for (const ComparisonCase& row : cases) {
    SCOPED_TRACE(row.name);
    const StreamDifference difference = Compare(row.source, row.result);
    // The description is empty when the streams match, so a row that wrongly passes as the same is
    // identified by the trace alone.
    EXPECT_EQ(difference.Same, row.same) << difference.Description;
  }
}

TEST_F(CorpusTokenStreamTest, NamesTheFirstDifferenceWithBothLines) {
  const StreamDifference difference =
      Compare("x := 1;\ny := 'a';\n", "x := 1;\r\n\r\ny := 'b';\r\n");
  ASSERT_FALSE(difference.Same);
  // The index is 0-based and the description counts from 1: x, :=, 1, ;, y and := take indexes 0
  // to 5. The added blank line yields no token but still moves the result's line number to 3.
  EXPECT_EQ(difference.Index, 6u);
  EXPECT_EQ(difference.Description,
            "token 7: source line 2 literal `'a'` became result line 3 literal `'b'`");

  EXPECT_EQ(Compare("x; y;\n", "x;\n").Description,
            "token 3: the result ends before source line 1 word `y`");
}

TEST_F(CorpusTokenStreamTest, ReportsASourceThatLoadingWouldCut) {
  // The trailing \x1A is not counted as lost text.
  const TokenStream whole = ReadTokenStream(directory_.Write("whole.pas", "x;\n\x1A\n"));
  EXPECT_FALSE(whole.CutOnLoad);
  const TokenStream cut =
      ReadTokenStream(directory_.Write("cut.pas", "x := '" + std::string(300, 'a') + "';\n"));
  // The line is 6 + 300 + 2 = 308 characters long, more than loading keeps.
  EXPECT_TRUE(cut.CutOnLoad);
  EXPECT_NE(ReadTokenStream(directory_.File("missing.pas")).LoadResult, 0);
}

TEST_F(CorpusTokenStreamTest, TakesUnknownCharactersAsTokens) {
  const TokenStream stream = ReadTokenStream(directory_.Write("asm.pas", "asm mov ax, ! end;\n"));
  // The tokens are asm, mov, ax, the comma, !, end and the semicolon; the assertion stops the test
  // before index 4 is read from a shorter list.
  ASSERT_EQ(stream.Tokens.size(), 7u);
  EXPECT_EQ(DescribeToken(stream.Tokens[4]), "unknown `!`");
  // Unknown tokens carry the character they consumed, so two different ones do not match merely by
  // being unknown.
  EXPECT_FALSE(Compare("a ! b\n", "a ? b\n").Same);
}

}  // namespace
}  // namespace tolmar::corpus
