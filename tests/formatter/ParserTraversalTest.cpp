// A traversal run fills the document's declaration table: kinds, positions, scope ends,
// depths and line depths as the declaration and statement rules record them, and the
// lookups that read the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/ParserState.h"
#include "formatter/RoutineRules.h"
#include "formatter/RunControl.h"
#include "lexer/Scanner.h"
#include "navigator/DeclarationLookups.h"
#include "support/EditedDocument.h"
#include "support/FormatHelper.h"

namespace tolmar::test {
namespace {

const std::vector<std::string> kUnit{"unit Shapes;",                               // 0
                                     "interface",                                  // 1
                                     "uses Objects, Crt;",                         // 2
                                     "type",                                       // 3
                                     "  PBase = ^TBase;",                          // 4
                                     "  TBase = object(TObject)",                  // 5
                                     "    X: Integer;",                            // 6
                                     "    procedure Move(DX: Integer); virtual;",  // 7
                                     "  end;",                                     // 8
                                     "procedure Reset(var B: TBase);",             // 9
                                     "implementation",                             // 10
                                     "procedure TBase.Move(DX: Integer);",         // 11
                                     "var",                                        // 12
                                     "  Old: Integer;",                            // 13
                                     "begin",                                      // 14
                                     "  Old := X;",                                // 15
                                     "  X := Old + DX;",                           // 16
                                     "end;",                                       // 17
                                     "procedure Reset(var B: TBase);",             // 18
                                     "label 1;",                                   // 19
                                     "begin",                                      // 20
                                     "  with B do",                                // 21
                                     "  begin",                                    // 22
                                     "    X := 0;",                                // 23
                                     "  end;",                                     // 24
                                     "1:",                                         // 25
                                     "end;",                                       // 26
                                     "end."};                                      // 27

// One expected record, compared field by field with a SymbolRecord. Code is the token code of the
// name itself while kind tells what was declared, so a directive word used as a variable name
// differs from other variables in code only. Positions are column first, then line.
struct Expected {
  const char* name;
  TokenCode code, kind;
  TextPosition position, scopeEnd;
  int recordDepth, routineDepth;
};

// Scope end of a record that no routine closes: units, types, fields and routine names carry it,
// while parameters, locals and labels get the position where their routine or heading ends.
constexpr TextPosition kOpen{32767, 32767};

// Each test gets its own traversal of kUnit, so the record indexes written as plain numbers in one
// test are those listed in the source order test.
class ParserTraversalTest : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so no test reads a table left by an
  // aborted run.
  void SetUp() override {
    document = helper.Traverse(kUnit);
    ASSERT_EQ(IsAborted(), AbortCode::No) << AbortText();
  }
  const DeclarationTable& Table() const { return document->Symbols; }
  // Searches by name and kind together because a name alone is ambiguous: "1" is recorded once as
  // a declared label (kind 42, index 17) and once as a statement label (kind 35, index 18). The
  // first match wins, and -1 means there is none.
  int IndexOf(const std::string& name, TokenCode kind) const {
    for (int i = 0; i < Table().Records.Count(); ++i) {
      if (Table().Records[i].Name == name && Table().Records[i].Kind == kind) return i;
    }
    return -1;
  }

  // Declared before the document, so the helper is destroyed after it.
  FormatHelper helper;
  std::unique_ptr<TextDocument> document;
};

// Parameters show how scope ends are set. DX in the object's heading ends at {42, 7}, just past
// the semicolon after virtual, because that heading has no body. DX in the implementation ends at
// {5, 17}, just past the routine's "end;", and the local Old shares that end.
TEST_F(ParserTraversalTest, RecordsEveryDeclarationInSourceOrder) {
  // The ancestor is recorded under its upper-case name with the bits of the first letter inverted,
  // so the entry does not equal a plain "TOBJECT". The string must outlive the array below, which
  // keeps only its character pointer.
  const std::string ancestor = std::string(1, static_cast<char>(~'T')) + "OBJECT";
  const Expected expected[] = {
      {"OBJECTS", 3, 64, {13, 2}, kOpen, 0, 0},
      {"CRT", 3, 64, {18, 2}, kOpen, 0, 0},
      {"PBASE", 3, 61, {8, 4}, kOpen, 0, 0},
      {"TBASE", 3, 61, {8, 5}, kOpen, 0, 0},
      {ancestor.c_str(), 3, 39, {25, 5}, kOpen, 1, 0},
      {"X", 3, 65, {6, 6}, kOpen, 1, 0},
      {"MOVE", 3, 51, {19, 7}, kOpen, 1, 0},
      {"DX", 3, 8, {22, 7}, {42, 7}, 1, 1},
      {"RESET", 3, 51, {16, 9}, kOpen, 0, 0},
      {"B", 3, 8, {22, 9}, {31, 9}, 0, 1},
      {"IMPLEMENTATION", 37, 37, {15, 10}, kOpen, 0, 0},
      {"TBASE", 0, 7, {-1, -1}, kOpen, 0, 0},
      {"MOVE", 3, 51, {21, 11}, kOpen, 0, 0},
      {"DX", 3, 8, {24, 11}, {5, 17}, 0, 1},
      {"OLD", 3, 65, {6, 13}, {5, 17}, 0, 1},
      {"RESET", 3, 51, {16, 18}, kOpen, 0, 0},
      {"B", 3, 8, {22, 18}, {5, 26}, 0, 1},
      {"1", 5, 42, {8, 19}, {5, 26}, 0, 1},
      {"1", 5, 35, {2, 25}, {5, 26}, 0, 1},
  };
  // The loop indexes the records and the expectations side by side, so a differing count has to
  // stop the test before anything is read past the shorter one.
  ASSERT_EQ(Table().Records.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < Table().Records.Count(); ++i) {
    const SymbolRecord& r = Table().Records[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(i));
    EXPECT_EQ(r.Name, e.name);
    EXPECT_EQ(r.Code, e.code);
    EXPECT_EQ(r.Kind, e.kind);
    EXPECT_EQ(r.Position, e.position);
    EXPECT_EQ(r.ScopeEnd, e.scopeEnd);
    EXPECT_EQ(r.RecordDepth, e.recordDepth);
    EXPECT_EQ(r.RoutineDepth, e.routineDepth);
  }
  // Used units are held twice: here in the spelling of the source, and among the records in upper
  // case as OBJECTS and CRT.
  ASSERT_EQ(Table().UsedUnits.Count(), 2);
  EXPECT_EQ(Table().UsedUnits[0], "Objects");
  EXPECT_EQ(Table().UsedUnits[1], "Crt");
}

TEST_F(ParserTraversalTest, LineDepthsCountRoutinesAndWithStatements) {
  ASSERT_TRUE(Table().HasLineDepths);
  // One depth is kept for each source line, including lines that declare nothing.
  ASSERT_EQ(Table().LineDepths.size(), kUnit.size());
  const std::vector<int> expected{0, 0, 0, 0, 0, 0, 0, 1, 0,  1,  1,  1, 1, 1,
                                  1, 1, 1, 1, 1, 1, 1, 1, 17, 17, 17, 1, 1, 0};
  for (std::size_t line = 0; line < expected.size(); ++line) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Table().LineDepths[line], expected[line]);
  }
}

TEST_F(ParserTraversalTest, LookupsFindWhatTheRulesRecorded) {
  SetSearchDepthLimit(0);
  // A local inside the method, at the position of a use.
  EXPECT_EQ(FindDefinition(Table(), "OLD", TextPosition{6, 16}), IndexOf("OLD", 65));
  // The field of the method's object type by its bare name.
  EXPECT_EQ(FindDefinition(Table(), "X", TextPosition{4, 15}), IndexOf("X", 65));
  // The interface heading leads to its implementation.
  EXPECT_EQ(FindDefinition(Table(), "RESET", TextPosition{16, 9}), 15);
  const EnclosingMethod method = FindEnclosingMethod(Table(), TextPosition{3, 16});
  EXPECT_EQ(method.ObjectName, "TBASE");
  EXPECT_EQ(method.AncestorName, "TOBJECT");
  EXPECT_EQ(method.ObjectIndex, 3);
  // The declared label leads to the statement label of the same routine.
  EXPECT_EQ(FindLabelTarget(Table(), 17), 18);
  // The two positions lie on either side of the IMPLEMENTATION record at {15, 10}, which divides
  // the unit.
  EXPECT_TRUE(InInterfacePart(Table(), TextPosition{1, 9}));
  EXPECT_FALSE(InInterfacePart(Table(), TextPosition{1, 11}));
  // The interface part of the unit offers its open declarations, not parameters.
  EXPECT_EQ(FindInUnit(Table(), "RESET"), 8);
  EXPECT_EQ(FindInUnit(Table(), "B"), -1);
}

// Every declaring construct of a program, with what each records and what it passes over.
TEST(ParserTraversalRunTest, RecordsTheNamesOfEveryDeclaringConstruct) {
  // The program has no unit clauses, so the table holds neither used units nor an IMPLEMENTATION
  // record. Each declaration is on a line of its own, which lets an expected position be checked
  // by counting columns in that line.
  const std::vector<std::string> source{
      "program Kinds;",                                         // 0
      "const",                                                  // 1
      "  Max = 10;",                                            // 2
      "  Origin: TPoint = (X: 0; Y: 0);",                       // 3
      "type",                                                   // 4
      "  TColor = (Red, Green);",                               // 5
      "  TRec = record",                                        // 6
      "    case Tag: TColor of",                                // 7
      "      Red: (A, B: Integer);",                            // 8
      "      Green: (C: Byte);",                                // 9
      "  end;",                                                 // 10
      "  TProc = procedure(P: Integer);",                       // 11
      "  TObj = object",                                        // 12
      "    public: Integer;",                                   // 13
      "    procedure Run(var Q; const R: string); virtual 3;",  // 14
      "  end;",                                                 // 15
      "var",                                                    // 16
      "  name: Word;",                                          // 17
      "procedure Later(L: Integer); forward;",                  // 18
      "procedure Ext(E: Integer); far; external 'LIB';",        // 19
      "procedure Nop(N: Integer); inline($90);",                // 20
      "procedure Later(L: Integer);",                           // 21
      "begin",                                                  // 22
      "end;",                                                   // 23
      "begin",                                                  // 24
      "end."};                                                  // 25
  // A heading's last token includes its directives. For Run the parameters Q and R end at {54,
  // 14}, past the semicolon of "virtual 3;", and for Ext the parameter E ends at {48, 19}, past
  // "external 'LIB';". The second Later has a body, so its L reaches {5, 23}.
  const Expected expected[] = {
      // Names inside a constant's value are not declarations.
      {"MAX", 3, 23, {6, 2}, kOpen, 0, 0},
      {"ORIGIN", 3, 23, {9, 3}, kOpen, 0, 0},
      {"TCOLOR", 3, 61, {9, 5}, kOpen, 0, 0},
      {"RED", 3, 6, {16, 5}, kOpen, 0, 0},
      {"GREEN", 3, 6, {23, 5}, kOpen, 0, 0},
      {"TREC", 3, 61, {7, 6}, kOpen, 0, 0},
      // The tag and the variant fields stand one record level deeper than the fields; a
      // variant field is one name, a colon and a type, so B is passed over with the type.
      {"TAG", 3, 65, {13, 7}, kOpen, 2, 0},
      {"A", 3, 65, {14, 8}, kOpen, 2, 0},
      {"C", 3, 65, {16, 9}, kOpen, 2, 0},
      // The parameters of a procedural type are passed over.
      {"TPROC", 3, 61, {8, 11}, kOpen, 0, 0},
      {"TOBJ", 3, 61, {7, 12}, kOpen, 0, 0},
      // A field named public is an identifier.
      {"PUBLIC", 3, 65, {11, 13}, kOpen, 1, 0},
      {"RUN", 3, 51, {18, 14}, kOpen, 1, 0},
      {"Q", 3, 8, {24, 14}, {54, 14}, 1, 1},
      {"R", 3, 8, {33, 14}, {54, 14}, 1, 1},
      // A directive word used as a name keeps its own code.
      {"NAME", 77, 65, {7, 17}, kOpen, 0, 0},
      // Headings without a body close their parameters' scope at their own last token.
      {"LATER", 3, 51, {16, 18}, kOpen, 0, 0},
      {"L", 3, 8, {18, 18}, {38, 18}, 0, 1},
      {"EXT", 3, 51, {14, 19}, kOpen, 0, 0},
      {"E", 3, 8, {16, 19}, {48, 19}, 0, 1},
      {"NOP", 3, 51, {14, 20}, kOpen, 0, 0},
      {"N", 3, 8, {16, 20}, {40, 20}, 0, 1},
      {"LATER", 3, 51, {16, 21}, kOpen, 0, 0},
      {"L", 3, 8, {18, 21}, {5, 23}, 0, 1},
  };
  FormatHelper helper;
  const auto document = helper.Traverse(source);
  ASSERT_EQ(IsAborted(), AbortCode::No) << AbortText();
  const DeclarationTable& table = document->Symbols;
  ASSERT_EQ(table.Records.Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < table.Records.Count(); ++i) {
    const SymbolRecord& r = table.Records[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(i));
    EXPECT_EQ(r.Name, e.name);
    EXPECT_EQ(r.Code, e.code);
    EXPECT_EQ(r.Kind, e.kind);
    EXPECT_EQ(r.Position, e.position);
    EXPECT_EQ(r.ScopeEnd, e.scopeEnd);
    EXPECT_EQ(r.RecordDepth, e.recordDepth);
    EXPECT_EQ(r.RoutineDepth, e.routineDepth);
  }
  // Index 16 is the forward heading of Later and 22 the heading that carries the body; the
  // routines recorded between them are passed over.
  EXPECT_EQ(FindMatchingRoutine(table, 16), 22);
}

// Calls the name rule directly on a run that was only started, instead of traversing the whole
// text, because the prefix is parser state that can be examined right after the rule returns.
TEST(ParserTraversalRunTest, AQualifiedHeadingNameKeepsEveryNameAndDotBeforeTheRoutineName) {
  FormatHelper helper;
  auto document = CreateDocument(50, 50);
  test::SetLines(*document,
                 {"procedure Shapes.TObj.Run(A: Integer);", "begin", "end;", "begin end."});
  document->FileName = "TEST.PAS";
  StartRun(*document, "", ParseMode::Traversal, LoadRunStyle());
  ASSERT_EQ(IsAborted(), AbortCode::No) << AbortText();
  // StartRun has already read the first token, and the rule is entered with the routine keyword as
  // the current token.
  ASSERT_EQ(CurrentToken().Code, tk::Procedure);
  // Afterwards the routine's own name is the current token and the parenthesis is the look-ahead.
  // The prefix keeps its final dot, so prefix and name joined give "Shapes.TObj.Run".
  ReadQualifiedName();
  EXPECT_EQ(Parser().QualifiedPrefix, "Shapes.TObj.");
  EXPECT_EQ(CurrentToken().Text, "Run");
  EXPECT_EQ(LookAheadToken().Code, tk::LeftParen);
  FinishRun();
  // The parser state outlives this test while the document does not, so its pointers are cleared
  // before the document is destroyed.
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
}

// The abort comes before the name is stored, so the table stays empty, and the abort text is the
// offending word as written. Traverse still returns the document after an abort, which is why
// callers check IsAborted themselves.
TEST(ParserTraversalRunTest, AReservedWordWhereANameIsRecordedAbortsTheRun) {
  FormatHelper helper;
  const auto document = helper.Traverse({"var", "  begin: Integer;", "begin end."});
  EXPECT_EQ(IsAborted(), AbortCode::Unexpected_Token);
  EXPECT_EQ(AbortText(), "begin");
  EXPECT_EQ(document->Symbols.Records.Count(), 0);
}

}  // namespace
}  // namespace tolmar::test
