// The declaration table a traversal run records for a unit with object types, methods,
// parameters, locals, a label and a with statement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/TextDocument.h"
#include "formatter/RunControl.h"
#include "navigator/DeclarationLookups.h"
#include "support/SampleDeclarations.h"
#include "support/StyleTestFixture.h"

namespace tolmar {
namespace {

class DeclarationTableTraversalTest : public test::StyleTestFixture {
 protected:
  // A traversal run over a fixture, as the navigator starts one.
  std::unique_ptr<TextDocument> Traverse(const std::string& fixture) {
    auto document = CreateDocument(50, 50);
    // A fatal ASSERT needs a function that returns void, so this helper uses EXPECT and the test
    // goes on after a failed load.
    EXPECT_EQ(document->LoadFromFile(std::string(TOLMAR_FIXTURES) + "/" + fixture), 0);
    RunParser(*document, ParseMode::Traversal, LoadRunStyle(), "");
    return document;
  }
};

TEST_F(DeclarationTableTraversalTest, UnitWithObjectsMethodsLabelsAndWith) {
  auto document = Traverse("navigator/Shapes.pas");
  // An aborted run leaves a partial table, so the abort is reported with its text before any
  // record is compared.
  ASSERT_EQ(IsAborted(), AbortCode::No) << AbortText();
  const DeclarationTable& table = document->Symbols;

  // The largest 16-bit column and line. No position lies behind it, so a record that keeps this
  // end stays in scope to the end of the text.
  constexpr TextPosition Open{32767, 32767};
  // One row for each record, in recording order. Record depth is 1 inside an object type. Routine
  // depth is 1 for parameters and locals, while the routine's own name keeps 0. A parameter of a
  // bare heading ends with that heading, as N from {18, 23} to {29, 23}; in an implementation it
  // lasts to the routine's end at {5, 40}.
  struct Row {
    const char* name;
    TokenCode code;
    TokenCode kind;
    TextPosition position;
    TextPosition scopeEnd;
    std::int16_t recordDepth;
    std::uint8_t routineDepth;
  } rows[] = {
      {"CRT", tk::Identifier, tk::Uses, {9, 4}, Open, 0, 0},
      {"DOS", tk::Identifier, tk::Uses, {14, 4}, Open, 0, 0},
      {"TBASE", tk::Identifier, tk::Type, {8, 7}, Open, 0, 0},
      {"X", tk::Identifier, tk::Var, {6, 8}, Open, 1, 0},
      {"DRAW", tk::Identifier, tk::Procedure, {19, 9}, Open, 1, 0},
      {"COLOR", tk::Identifier, tk::Parameter, {25, 9}, {45, 9}, 1, 1},
      {"TCIRCLE", tk::Identifier, tk::Type, {10, 11}, Open, 0, 0},
      {"(ancestor) TBASE", tk::Identifier, tk::Inherited, {25, 11}, Open, 1, 0},
      {"RADIUS", tk::Identifier, tk::Var, {11, 12}, Open, 1, 0},
      {"DRAW", tk::Identifier, tk::Procedure, {19, 13}, Open, 1, 0},
      {"COLOR", tk::Identifier, tk::Parameter, {25, 13}, {45, 13}, 1, 1},
      {"TPLAIN", tk::Identifier, tk::Type, {9, 15}, Open, 0, 0},
      {"SIZE", tk::Identifier, tk::Var, {9, 16}, Open, 1, 0},
      {"SHOW", tk::Identifier, tk::Procedure, {19, 17}, Open, 1, 0},
      {"COUNT", tk::Identifier, tk::Var, {8, 21}, Open, 0, 0},
      {"RESET", tk::Identifier, tk::Procedure, {16, 23}, Open, 0, 0},
      {"N", tk::Identifier, tk::Parameter, {18, 23}, {29, 23}, 0, 1},
      {"IMPLEMENTATION", tk::Implementation, tk::Implementation, {15, 25}, Open, 0, 0},
      {"HIDDEN", tk::Identifier, tk::Var, {9, 28}, Open, 0, 0},
      {"RESET", tk::Identifier, tk::Procedure, {16, 30}, Open, 0, 0},
      {"N", tk::Identifier, tk::Parameter, {18, 30}, {5, 40}, 0, 1},
      {"AGAIN", tk::Identifier, tk::Label, {8, 32}, {5, 40}, 0, 1},
      {"COUNT", tk::Identifier, tk::Var, {8, 34}, {5, 40}, 0, 1},
      {"AGAIN", tk::Identifier, tk::Goto, {8, 36}, {5, 40}, 0, 1},
      {"TCIRCLE", tk::None, tk::Method, {-1, -1}, Open, 0, 0},
      {"DRAW", tk::Identifier, tk::Procedure, {23, 42}, Open, 0, 0},
      {"COLOR", tk::Identifier, tk::Parameter, {29, 42}, {5, 45}, 0, 1},
      {"TPLAIN", tk::None, tk::Method, {-1, -1}, Open, 0, 0},
      {"SHOW", tk::Identifier, tk::Procedure, {22, 47}, Open, 0, 0},
  };
  // The loop below takes a row for each record, so the counts must agree before it starts.
  ASSERT_EQ(table.Records.Count(), static_cast<int>(std::size(rows)));
  for (int i = 0; i < table.Records.Count(); ++i) {
    const Row& row = rows[i];
    const SymbolRecord& r = table.Records[i];
    SCOPED_TRACE(std::to_string(i) + " " + row.name);
    // An ancestor is stored with the bits of its first letter inverted: 'T' is 84 and becomes 171.
    // The name then equals no identifier, which is why a search for TBASE passes this record by.
    // The casts keep the comparison independent of whether char is signed.
    if (row.kind == tk::Inherited) {
      EXPECT_EQ(static_cast<unsigned char>(r.Name[0]), static_cast<unsigned char>(~'T' & 0xFF));
      EXPECT_EQ(r.Name.substr(1), "BASE");
    } else {
      EXPECT_EQ(r.Name, row.name);
    }
    EXPECT_EQ(r.Code, row.code);
    EXPECT_EQ(r.Kind, row.kind);
    EXPECT_EQ(r.Position, row.position);
    EXPECT_EQ(r.ScopeEnd, row.scopeEnd);
    EXPECT_EQ(r.RecordDepth, row.recordDepth);
    EXPECT_EQ(r.RoutineDepth, row.routineDepth);
    EXPECT_EQ(r.Reserved, -1);
  }

  // Used units are kept twice: as upper-case records for the lookups, and here in the spelling of
  // the source.
  ASSERT_EQ(table.UsedUnits.Count(), 2);
  EXPECT_EQ(table.UsedUnits[0], "Crt");
  EXPECT_EQ(table.UsedUnits[1], "Dos");

  // The lines whose depth is not 0, as "line:depth".
  const auto nonZero = [](const std::vector<std::uint8_t>& depths) {
    std::string text;
    for (std::size_t line = 0; line < depths.size(); ++line) {
      if (depths[line] != 0)
        text += std::to_string(line) + ":" + std::to_string(depths[line]) + " ";
    }
    return text;
  };
  // One entry for each line from 0 to 52, all at depth 0 until set below.
  std::vector<std::uint8_t> depths(53, 0);
  for (int line : {9, 13, 17, 23, 24, 25, 26}) depths[line] = 1;
  for (int line = 30; line <= 51; ++line) depths[line] = 1;
  // Set after the loop, which would otherwise put 1 back on this line, the one that holds the with
  // statement.
  depths[39] = 17;
  // The depths mean something only when this flag is set, so it is checked before the vector is
  // read.
  ASSERT_TRUE(table.HasLineDepths);
  EXPECT_EQ(table.LineDepths.size(), 53u);
  EXPECT_EQ(nonZero(table.LineDepths), nonZero(depths));

  // The hand-recorded table the lookup tests use is this one.
  EXPECT_TRUE(table == test::ShapesTable());
}

TEST_F(DeclarationTableTraversalTest, ReservedWordAsANameAbortsWithTheTableLeftPartial) {
  // The error comes after the comma, when A has already been read but its type has not.
  const std::string source = directory.Write(
      "BAD.PAS", "program Bad;\r\nvar\r\n  A, begin: Integer;\r\nbegin\r\nend.\r\n");
  auto document = CreateDocument(50, 50);
  ASSERT_EQ(document->LoadFromFile(source), 0);
  const ParserRunResult result = RunParser(*document, ParseMode::Traversal, LoadRunStyle(), "");
  // Started and Code are separate answers: the run did begin and then ended with an abort.
  ASSERT_TRUE(result.Started);
  EXPECT_EQ(result.Code, AbortCode::Unexpected_Token);
  EXPECT_EQ(AbortText(), "begin");
  // A was recorded as soon as it was read and stays in the table after the abort. The program's
  // name Bad gets no record, so the count is 1.
  ASSERT_EQ(document->Symbols.Records.Count(), 1);
  EXPECT_EQ(document->Symbols.Records[0].Name, "A");
  // The user is told once, in a box that carries both the code's name and the offending word.
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_NE(host.Boxes()[0].Text.find("Unexpected_Token -- begin"), std::string::npos);
}

TEST_F(DeclarationTableTraversalTest, LookupsOverATraversedProgram) {
  // The numbers on the right are the 0-based lines used in the positions below. A recorded column
  // lies two past the last letter of the name: V stands at column 2 and is recorded at 4, Later
  // ends at column 14 and is recorded at 16.
  const std::string source = directory.Write("P.PAS",
                                             "program P;\r\n"                    // 0
                                             "var\r\n"                           // 1
                                             "  V: Integer;\r\n"                 // 2
                                             "procedure Later; forward;\r\n"     // 3
                                             "procedure Inner(A: Integer);\r\n"  // 4
                                             "var\r\n"                           // 5
                                             "  V: Integer;\r\n"                 // 6
                                             "begin\r\n"                         // 7
                                             "  V := A + W;\r\n"                 // 8
                                             "end;\r\n"                          // 9
                                             "var\r\n"                           // 10
                                             "  W: Integer;\r\n"                 // 11
                                             "procedure Later;\r\n"              // 12
                                             "begin\r\n"                         // 13
                                             "  V := W;\r\n"                     // 14
                                             "end;\r\n"                          // 15
                                             "begin\r\n"                         // 16
                                             "end.\r\n");                        // 17
  auto document = CreateDocument(50, 50);
  ASSERT_EQ(document->LoadFromFile(source), 0);
  // The lookups need a full table, so the test stops here unless the run completed.
  ASSERT_TRUE(RunParser(*document, ParseMode::Traversal, LoadRunStyle(), "").Completed())
      << AbortText();
  const DeclarationTable& table = document->Symbols;
  // The limit may have been left relaxed by earlier code, and the expected results hold for 0.
  SetSearchDepthLimit(0);
  const auto at = [](int column, int line) {
    return TextPosition{static_cast<std::int16_t>(column), static_cast<std::int16_t>(line)};
  };
  // Each V is looked up at its own declaration, which yields its index without assuming where it
  // sits in the table.
  const int globalV = FindDefinition(table, "V", at(4, 2));
  const int localV = FindDefinition(table, "V", at(4, 6));
  ASSERT_GE(globalV, 0);
  ASSERT_GT(localV, globalV);
  EXPECT_EQ(FindDefinition(table, "v", at(4, 8)), localV);    // shadowed inside Inner
  EXPECT_EQ(FindDefinition(table, "v", at(4, 14)), globalV);  // the global after Inner's end
  EXPECT_EQ(FindDefinition(table, "W", at(14, 8)), -1);       // used before its declaration
  EXPECT_EQ(table.Records[FindDefinition(table, "W", at(9, 14))].Position, at(4, 11));
  const int forward = FindDefinition(table, "Later", at(16, 3));
  ASSERT_GE(forward, 0);
  EXPECT_EQ(table.Records[forward].Position, at(16, 12));  // the forward heading's body
  EXPECT_EQ(FindDefinition(table, "A", at(12, 8)), FindDefinition(table, "A", at(18, 4)));
  EXPECT_EQ(FindDefinition(table, "A", at(4, 14)), -1);  // a parameter after its routine
}

}  // namespace
}  // namespace tolmar
