// The lookups over the Shapes unit's declaration table: definitions, counterparts of
// headings, labels, enclosing methods, object members and interface searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/DeclarationRecording.h"
#include "navigator/DeclarationLookups.h"
#include "support/SampleDeclarations.h"

namespace tolmar {
namespace {

namespace s = test::shapes;

class DeclarationLookupsTest : public ::testing::Test {
 protected:
  // The limit is held outside the table and outside the fixture, so a test that relaxes it would
  // change the results of later ones without this reset.
  void SetUp() override { SetSearchDepthLimit(0); }
  void TearDown() override { SetSearchDepthLimit(0); }

  TextPosition At(int line, std::string_view text, int nth = 1) const {
    return test::PositionAfter(lines_, line, text, nth);
  }
  // Turns a record index into its recorded position, for lookups that start on the declaration
  // itself.
  TextPosition Of(int record) const { return table_.Records[record].Position; }

  // At takes its positions from the text of the fixture file, while table_ is built separately. A
  // change to Shapes.pas therefore needs the same change in the sample table and in the index
  // constants.
  std::vector<std::string> lines_ = test::FixtureLines("navigator/Shapes.pas");
  DeclarationTable table_ = test::ShapesTable();
};

TEST_F(DeclarationLookupsTest, SampleTableIsTheOneTheLookupsExpect) {
  // The other tests address records by constant index, so a wrong count ends this test before an
  // index is used.
  ASSERT_EQ(table_.Records.Count(), s::RecordCount);
  EXPECT_EQ(table_.Records[s::CircleMarker].Kind, tk::Method);
  EXPECT_EQ(table_.Records[s::CircleMarker].Name, "TCIRCLE");
  EXPECT_EQ(table_.Records[s::Implementation].Code, tk::Implementation);
  EXPECT_EQ(table_.Records[s::AgainStatement].Kind, tk::Goto);
  EXPECT_EQ(table_.Records[s::ResetN].ScopeEnd, At(40, ";"));
}

TEST_F(DeclarationLookupsTest, FindDefinition) {
  struct Row {
    const char* name;
    const char* sought;
    TextPosition position;
    int expected;
  } rows[] = {
      {"a variable at its own declaration", "count", Of(s::GlobalCount), s::GlobalCount},
      {"a local at its own declaration", "Count", Of(s::LocalCount), s::LocalCount},
      {"a used unit at its own place", "Dos", Of(s::Dos), s::Dos},
      {"used before declared", "Hidden", At(21, "Count"), -1},
      {"the local shadows the global inside the routine", "COUNT", At(37, "Count"), s::LocalCount},
      {"the global after the routine's end", "Count", At(49, "Size"), s::GlobalCount},
      {"the local inside a with", "Count", At(39, "Count"), s::LocalCount},
      {"a parameter inside its routine", "N", At(37, "N"), s::ResetN},
      {"a parameter after its routine", "N", At(44, "Radius"), -1},
      {"an interface heading goes to its implementation", "Reset", Of(s::ResetHeading),
       s::ResetBody},
      {"an implementation heading is a declaration of its own", "Reset", Of(s::ResetBody),
       s::ResetBody},
      {"a method in an object type goes to its implementation", "Draw", Of(s::CircleDraw),
       s::CircleDrawBody},
      {"a method without implementation stays", "draw", Of(s::BaseDraw), s::BaseDraw},
      {"a declared label goes to its statement label", "Again", Of(s::AgainLabel),
       s::AgainStatement},
      {"a statement label is its own declaration", "Again", Of(s::AgainStatement),
       s::AgainStatement},
      {"an object type name", "TCircle", At(44, "Radius"), s::TCircle},
      {"an ancestor record never matches", "TBase", Of(s::CircleAncestor), s::TBase},
      {"a field by its bare name inside a method", "Radius", At(44, "Radius"), s::CircleRadius},
      {"a method of the object inside a method", "Draw", At(44, "Radius"), s::CircleDraw},
      {"a parameter of the method's heading in the object is not taken", "Color", At(44, "Color"),
       s::CircleDrawBodyColor},
      {"an ancestor's field is no member of the object", "X", At(44, "X"), -1},
      {"a field outside any method is not visible", "Radius", At(37, "Count"), -1},
      {"a method implementation name is not a visible declaration", "Draw", At(49, "Size"), -1},
      {"nothing of that name", "Missing", At(37, "Count"), -1},
      {"names compare padded with blanks", "Count  ", At(37, "Count"), s::LocalCount},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FindDefinition(table_, row.sought, row.position), row.expected);
  }
}

TEST_F(DeclarationLookupsTest, RelaxedLimitMakesFieldsCandidates) {
  EXPECT_EQ(FindDefinition(table_, "Radius", At(37, "Count")), -1);
  EXPECT_EQ(FindDefinition(table_, "X", At(44, "X")), -1);
  // With 128 both fields are found from the same two positions, so neither the enclosing method
  // nor the owning object restricts them any more.
  SetSearchDepthLimit(128);
  EXPECT_EQ(FindDefinition(table_, "Radius", At(37, "Count")), s::CircleRadius);
  EXPECT_EQ(FindDefinition(table_, "X", At(44, "X")), s::BaseX);
  EXPECT_EQ(SearchDepthLimit(), 128);
}

TEST_F(DeclarationLookupsTest, FirstRecordQualifiesWithoutTheMarkerTest) {
  // The only record has index 0, so there is no record before it that could be a method marker.
  DeclarationTable table;
  RecordSymbol(table, tk::Identifier, "Only", {5, 0}, tk::Var, 0, 0);
  // Positions compare by line first: {1, 3} comes after {5, 0} although its column is smaller,
  // while {4, 0} is on the same line and comes before it.
  EXPECT_EQ(FindDefinition(table, "only", {1, 3}), 0);
  EXPECT_EQ(FindDefinition(table, "only", {4, 0}), -1);  // before its declaration
  EXPECT_EQ(FindDefinition(DeclarationTable{}, "only", {1, 3}), -1);
}

TEST_F(DeclarationLookupsTest, MatchingRoutineOfAForwardHeadingNeedsRoutineDepthZero) {
  // The records get the indexes 0 to 3 in the order of these calls, and the expectations below
  // refer to them.
  DeclarationTable table;
  RecordSymbol(table, tk::Identifier, "Outer", {16, 0}, tk::Procedure, 0, 0);
  RecordSymbol(table, tk::Identifier, "Later", {16, 1}, tk::Function, 0, 1);  // nested
  RecordSymbol(table, tk::Identifier, "Later", {16, 5}, tk::Procedure, 0, 0);
  RecordSymbol(table, tk::Identifier, "Outer", {16, 9}, tk::Var, 0, 0);  // not a routine
  // Record 1 is a nested function and record 2 a procedure at depth 0, yet they pair up: the name
  // and the depth of the later record count, not whether both are functions or both procedures.
  EXPECT_EQ(FindMatchingRoutine(table, 1), 2);
  EXPECT_EQ(FindMatchingRoutine(table, 0), 0);  // the only later OUTER is a variable
  // Without a later routine of that name the lookup returns the index it was given, not -1.
  EXPECT_EQ(FindMatchingRoutine(table, 2), 2);
}

TEST_F(DeclarationLookupsTest, LabelTargetNeedsTheSameRoutineDepthWithinTheScope) {
  DeclarationTable table;
  RecordSymbol(table, tk::Identifier, "L", {4, 1}, tk::Label, 0, 1);
  RecordSymbol(table, tk::Identifier, "L", {4, 3}, tk::Goto, 0, 2);  // in a nested routine
  RecordSymbol(table, tk::Identifier, "L", {4, 9}, tk::Goto, 0, 1);  // after the scope
  RecordSymbol(table, tk::Identifier, "L", {4, 6}, tk::Goto, 0, 1);
  CloseScopes(table, 0, {5, 8});
  EXPECT_EQ(FindLabelTarget(table, 0), 3);
  // With the last candidate at another depth nothing fits, and the label's own index comes back.
  table.Records[3].RoutineDepth = 3;
  EXPECT_EQ(FindLabelTarget(table, 0), 0);
}

TEST_F(DeclarationLookupsTest, FindEnclosingMethod) {
  // Names are expected in upper case, as the table stores them. Outside a method both names are
  // empty and the index is -1; an object without an ancestor has only the ancestor name empty.
  struct Row {
    const char* name;
    TextPosition position;
    std::string object;
    std::string ancestor;
    int index;
  } rows[] = {
      {"in a method of an object with ancestor", At(44, "Radius"), "TCIRCLE", "TBASE", s::TCircle},
      {"in a method of an object without ancestor", At(49, "Size"), "TPLAIN", "", s::TPlain},
      {"on the method's name in its heading", Of(s::CircleDrawBody), "TCIRCLE", "TBASE",
       s::TCircle},
      {"in a plain routine before any method", At(37, "Count"), "", "", -1},
      {"in the interface part", At(21, "Count"), "", "", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const EnclosingMethod m = FindEnclosingMethod(table_, row.position);
    EXPECT_EQ(m.ObjectName, row.object);
    EXPECT_EQ(m.AncestorName, row.ancestor);
    EXPECT_EQ(m.ObjectIndex, row.index);
  }
}

TEST_F(DeclarationLookupsTest, MethodOfAnObjectTypeDeclaredElsewhere) {
  DeclarationTable table;
  // The marker names the object a method belongs to and has no place in the text, hence {-1, -1}.
  // No type record for TOther is added, so the object's name is known but its index is not.
  RecordSymbol(table, tk::None, "TOther", {-1, -1}, tk::Method, 0, 0);
  RecordSymbol(table, tk::Identifier, "Run", {20, 2}, tk::Procedure, 0, 0);
  // The method's heading and body lines, as a traversal run marks them.
  PrepareLineDepths(table, 6);
  for (int line = 2; line <= 4; ++line) StoreLineDepth(table, line, 1);
  const EnclosingMethod m = FindEnclosingMethod(table, {3, 4});
  EXPECT_EQ(m.ObjectName, "TOTHER");
  EXPECT_EQ(m.AncestorName, "");
  EXPECT_EQ(m.ObjectIndex, -1);
  // Members are looked for under the object's type record, so without that record even Run, which
  // is in the table, is not found.
  EXPECT_EQ(FindInObject(table, "Run", {3, 4}), -1);
}

TEST_F(DeclarationLookupsTest, FindInObjectListsOnlyTheObjectsOwnMembers) {
  EXPECT_EQ(FindInObject(table_, "radius", At(44, "Radius")), s::CircleRadius);
  // Color is a parameter of the Draw heading inside TCircle. It stands within the object type but
  // is not a member of it.
  EXPECT_EQ(FindInObject(table_, "Color", At(44, "Color")), -1);
  EXPECT_EQ(FindInObject(table_, "Size", At(44, "Radius")), -1);
  EXPECT_EQ(FindInObject(table_, "Size", At(49, "Size")), s::PlainSize);
  EXPECT_EQ(FindInObject(table_, "Count", At(37, "Count")), -1);
}

TEST_F(DeclarationLookupsTest, FindInUnitSearchesOnlyOpenInterfaceDeclarations) {
  // Limit is applied before each lookup. Unlike FindDefinition, a routine name gives its interface
  // heading here and not the implementation, and parameters stay hidden even with the limit
  // relaxed.
  struct Row {
    const char* name;
    const char* sought;
    std::uint8_t limit;
    int expected;
  } rows[] = {
      {"a global variable", "count", 0, s::GlobalCount},
      {"an interface heading", "Reset", 0, s::ResetHeading},
      {"a type", "TPlain", 0, s::TPlain},
      {"a parameter of an interface heading", "N", 0, -1},
      {"declared only in the implementation part", "Hidden", 0, -1},
      {"a field, not relaxed", "Radius", 0, -1},
      {"a field, relaxed", "Radius", 128, s::CircleRadius},
      {"a method's parameter, relaxed", "Color", 128, -1},
      {"an ancestor", "TBase", 0, s::TBase},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetSearchDepthLimit(row.limit);
    EXPECT_EQ(FindInUnit(table_, row.sought), row.expected);
  }
}

TEST_F(DeclarationLookupsTest, FindInUnitWithoutImplementationSearchesTheWholeTable) {
  DeclarationTable table;
  RecordSymbol(table, tk::Identifier, "Last", {5, 40}, tk::Const, 0, 0);
  EXPECT_EQ(FindInUnit(table, "last"), 0);
  EXPECT_FALSE(InInterfacePart(table, {1, 1}));
}

TEST_F(DeclarationLookupsTest, InterfacePartEndsAtTheImplementationMarker) {
  // The marker's own position still counts as interface; one column further on the same line does
  // not.
  const TextPosition marker = Of(s::Implementation);
  EXPECT_TRUE(InInterfacePart(table_, At(21, "Count")));
  EXPECT_TRUE(InInterfacePart(table_, marker));
  EXPECT_FALSE(
      InInterfacePart(table_, {static_cast<std::int16_t>(marker.Column + 1), marker.Line}));
  EXPECT_FALSE(InInterfacePart(table_, At(30, "Reset")));
}

TEST_F(DeclarationLookupsTest, ScopesIncludeBothEnds) {
  // The parameter N is in scope from {18, 30} to {5, 40}, both included. {17, 30} and {0, 41} fall
  // outside, while {0, 31} is inside despite its small column, because the line decides first.
  const SymbolRecord& n = table_.Records[s::ResetN];
  EXPECT_TRUE(InScope(table_, s::ResetN, n.Position));
  EXPECT_TRUE(InScope(table_, s::ResetN, n.ScopeEnd));
  EXPECT_FALSE(InScope(table_, s::ResetN,
                       {static_cast<std::int16_t>(n.Position.Column - 1), n.Position.Line}));
  EXPECT_FALSE(InScope(table_, s::ResetN, {0, static_cast<std::int16_t>(n.ScopeEnd.Line + 1)}));
  EXPECT_TRUE(InScope(table_, s::ResetN, {0, static_cast<std::int16_t>(n.Position.Line + 1)}));
}

TEST_F(DeclarationLookupsTest, UnitIndexIgnoresCaseButNeedsTheWholeName) {
  EXPECT_EQ(UnitIndex(table_, "dos"), 1);
  EXPECT_EQ(UnitIndex(table_, "CRT"), 0);
  EXPECT_EQ(UnitIndex(table_, "Cr"), -1);
  // A trailing blank matters here, whereas FindDefinition accepts "Count  " for Count.
  EXPECT_EQ(UnitIndex(table_, "Crt "), -1);
  // The unit name comes back in the spelling of the source, not in upper case.
  EXPECT_EQ(UnitNameAt(table_, 0), "Crt");
}

}  // namespace
}  // namespace tolmar
