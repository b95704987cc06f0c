// Filling the declaration table: records, refused names, list growth, scopes and line depths.
#include <gtest/gtest.h>

#include <string>

#include "core/Abort.h"
#include "document/DeclarationTable.h"
#include "formatter/DeclarationRecording.h"
#include "lexer/TokenVocabulary.h"
#include "support/ScriptedMessageHost.h"

namespace tolmar {
namespace {

// The abort state set by AbortRun is read back without naming a table, so it is shared by all
// tests and outlives each fixture. The table and the message host are new for every test.
class DeclarationTableTest : public ::testing::Test {
 protected:
  // Resets the abort state on both sides of a test, so a refusal provoked here reaches neither the
  // next test nor one from another fixture.
  void SetUp() override { AbortRun(AbortCode::No, "Startup"); }
  void TearDown() override { AbortRun(AbortCode::No, "Startup"); }

  test::ScriptedMessageHost host_;
  DeclarationTable table_;
};

TEST_F(DeclarationTableTest, NewTableIsEmptyWithRoomForTenGrowingByTen) {
  EXPECT_EQ(table_.Records.Count(), 0);
  EXPECT_EQ(table_.Records.Capacity(), 10);
  EXPECT_EQ(table_.Records.GrowthStep(), 10);
  EXPECT_EQ(table_.UsedUnits.Count(), 0);
  EXPECT_EQ(table_.UsedUnits.Capacity(), 10);
  EXPECT_EQ(table_.UsedUnits.GrowthStep(), 10);
  EXPECT_FALSE(table_.HasLineDepths);
  EXPECT_EQ(LineDepthAt(table_, 0), 0);
}

// Each row records one symbol into a cleared table and checks all fields of record 0. The numeric
// label shows that folding leaves digits alone.
TEST_F(DeclarationTableTest, RecordSymbolStoresTheNameInUpperCaseWithTheParserCounters) {
  struct Row {
    const char* name;
    TokenCode code;
    std::string_view text;
    TokenCode kind;
    TextPosition position;
    std::int16_t recordDepth;
    std::int16_t routineDepth;
    std::string expectedName;
    // The depth goes in as 16 bits and is kept as one byte: 0x0111 (273) is stored as 0x11 (17).
    std::uint8_t expectedRoutineDepth;
  } rows[] = {
      {"variable", tk::Identifier, "Count", tk::Var, {8, 3}, 0, 0, "COUNT", 0},
      {"field in a with of a nested routine",
       tk::Identifier,
       "radius_2",
       tk::Var,
       {12, 40},
       2,
       18,
       "RADIUS_2",
       18},
      {"directive word as a name", tk::Name, "name", tk::Parameter, {20, 7}, 0, 1, "NAME", 1},
      {"implementation marker",
       tk::Implementation,
       "Implementation",
       tk::Implementation,
       {15, 25},
       0,
       0,
       "IMPLEMENTATION",
       0},
      {"method marker", tk::None, "TObj", tk::Method, {-1, -1}, 0, 0, "TOBJ", 0},
      {"numeric label", tk::NumLit, "10", tk::Label, {5, 2}, 0, 1, "10", 1},
      {"routine depth keeps its low byte",
       tk::Identifier,
       "deep",
       tk::Var,
       {5, 2},
       0,
       0x0111,
       "DEEP",
       0x11},
      {"letters only are folded", tk::Identifier, "\xE4x", tk::Var, {4, 0}, 0, 0, "\xE4X", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this the records of earlier rows would stay, and Records[0] would still be the first
    // row's symbol.
    ClearSymbols(table_);
    RecordSymbol(table_, row.code, row.text, row.position, row.kind, row.recordDepth,
                 row.routineDepth);
    ASSERT_EQ(IsAborted(), AbortCode::No);
    ASSERT_EQ(table_.Records.Count(), 1);
    const SymbolRecord& r = table_.Records[0];
    // Folding touches only ASCII letters: in "\xE4x" the byte 0xE4 stays and x becomes X.
    EXPECT_EQ(r.Name, row.expectedName);
    EXPECT_EQ(r.Code, row.code);
    EXPECT_EQ(r.Kind, row.kind);
    EXPECT_EQ(r.Position, row.position);
    // A new record has no end yet and carries the largest 16-bit position, which CloseScopes later
    // replaces.
    EXPECT_EQ(r.ScopeEnd, (TextPosition{32767, 32767}));
    EXPECT_EQ(r.RecordDepth, row.recordDepth);
    EXPECT_EQ(r.RoutineDepth, row.expectedRoutineDepth);
    EXPECT_EQ(r.Reserved, -1);
  }
}

TEST_F(DeclarationTableTest, AncestorNameHasItsFirstCharacterInverted) {
  RecordSymbol(table_, tk::Identifier, "TBase", {14, 3}, tk::Inherited, 1, 0);
  ASSERT_EQ(table_.Records.Count(), 1);
  const std::string& name = table_.Records[0].Name;
  ASSERT_EQ(name.size(), 5u);
  // 'T' is 0x54, so its inverse is 0xAB. The ~ works on an int, hence the mask, and both sides are
  // cast because char may be signed.
  EXPECT_EQ(static_cast<unsigned char>(name[0]), static_cast<unsigned char>(~'T' & 0xFF));
  EXPECT_EQ(name.substr(1), "BASE");
}

TEST_F(DeclarationTableTest, ReservedWordsAndPunctuationCannotBeDeclared) {
  const TokenCode refused[] = {tk::And,       tk::If,    tk::In,        tk::Inherited, tk::Xor,
                               tk::LeftParen, tk::Colon, tk::Semicolon, tk::DotDot};
  for (TokenCode code : refused) {
    SCOPED_TRACE(TokenText(code));
    // Clears the code left by the previous token, which would otherwise satisfy the next check of
    // IsAborted by itself.
    AbortRun(AbortCode::No, "Startup");
    RecordSymbol(table_, code, TokenText(code), {5, 1}, tk::Var, 0, 0);
    EXPECT_EQ(IsAborted(), AbortCode::Unexpected_Token);
    EXPECT_EQ(AbortText(), TokenText(code));
    EXPECT_EQ(table_.Records.Count(), 0);
  }
}

TEST_F(DeclarationTableTest, DirectivesAndTheImplementationWordCanBeRecorded) {
  const TokenCode accepted[] = {tk::None,     tk::Identifier, tk::NumLit, tk::Implementation,
                                tk::Absolute, tk::Private,    tk::Virtual};
  // The table is not cleared between codes, so the count must reach 7; a single refusal would
  // lower it and also leave an abort code.
  for (TokenCode code : accepted) RecordSymbol(table_, code, "w", {2, 0}, tk::Var, 0, 0);
  EXPECT_EQ(IsAborted(), AbortCode::No);
  EXPECT_EQ(table_.Records.Count(), 7);
}

TEST_F(DeclarationTableTest, ListsGrowByTheirStepUpToTheListLimit) {
  // Ten records fill the initial room, and the eleventh makes the list grow by one step, from 10
  // to 20.
  for (int i = 0; i < 11; ++i) RecordSymbol(table_, tk::Identifier, "a", {2, 0}, tk::Var, 0, 0);
  EXPECT_EQ(table_.Records.Capacity(), 20);
  // The limit of 16380 is a multiple of the step 10, so the last growth lands exactly on it.
  for (int i = 11; i < MaxListItems; ++i) {
    RecordSymbol(table_, tk::Identifier, "a", {2, 0}, tk::Var, 0, 0);
  }
  ASSERT_EQ(IsAborted(), AbortCode::No);
  EXPECT_EQ(table_.Records.Count(), 16380);
  EXPECT_EQ(table_.Records.Capacity(), 16380);

  // The refusal comes before anything is stored: the count stays at the limit and the abort text
  // names that limit.
  RecordSymbol(table_, tk::Identifier, "one too many", {2, 0}, tk::Var, 0, 0);
  EXPECT_EQ(IsAborted(), AbortCode::Memory);
  EXPECT_EQ(AbortText(), "16380 max declarations");
  EXPECT_EQ(table_.Records.Count(), 16380);
}

TEST_F(DeclarationTableTest, UsedUnitsKeepTheirSpellingAndOrder) {
  AddUsedUnit(table_, "WinCrt");
  AddUsedUnit(table_, "Strings");
  // Names are cut to 255 characters without an abort, so 300 characters leave 255.
  AddUsedUnit(table_, std::string(300, 'u'));
  ASSERT_EQ(table_.UsedUnits.Count(), 3);
  EXPECT_EQ(table_.UsedUnits[0], "WinCrt");
  EXPECT_EQ(table_.UsedUnits[1], "Strings");
  EXPECT_EQ(table_.UsedUnits[2].size(), 255u);

  // Starts at 3 because three units are already in the list; the loop then fills it to the limit
  // exactly.
  for (int i = 3; i < MaxListItems; ++i) AddUsedUnit(table_, "U");
  ASSERT_EQ(IsAborted(), AbortCode::No);
  AddUsedUnit(table_, "Last");
  EXPECT_EQ(IsAborted(), AbortCode::Memory);
  EXPECT_EQ(table_.UsedUnits.Count(), 16380);
}

TEST_F(DeclarationTableTest, CloseScopesEndsOnlyOpenScopesFromTheFirstIndexOn) {
  for (int i = 0; i < 4; ++i) RecordSymbol(table_, tk::Identifier, "a", {2, 0}, tk::Var, 0, 0);
  // Closes one record by hand, to show that CloseScopes leaves an end that is already set.
  table_.Records[2].ScopeEnd = {9, 9};
  // Record 0 lies before the first index and stays open, records 1 and 3 get {4, 20}, and record 2
  // keeps {9, 9}.
  CloseScopes(table_, 1, {4, 20});
  EXPECT_EQ(table_.Records[0].ScopeEnd, OpenScope);
  EXPECT_EQ(table_.Records[1].ScopeEnd, (TextPosition{4, 20}));
  EXPECT_EQ(table_.Records[2].ScopeEnd, (TextPosition{9, 9}));
  EXPECT_EQ(table_.Records[3].ScopeEnd, (TextPosition{4, 20}));
  CloseScopes(table_, 4, {1, 1});  // past the end: nothing
  EXPECT_EQ(table_.Records[3].ScopeEnd, (TextPosition{4, 20}));
}

TEST_F(DeclarationTableTest, LineDepthsHoldOneByteForEachPreparedLine) {
  StoreLineDepth(table_, 0, 1);  // no array yet: ignored
  EXPECT_FALSE(table_.HasLineDepths);

  PrepareLineDepths(table_, 3);
  ASSERT_TRUE(table_.HasLineDepths);
  EXPECT_EQ(table_.LineDepths, (std::vector<std::uint8_t>{0, 0, 0}));
  StoreLineDepth(table_, 0, 1);
  StoreLineDepth(table_, 2, 0x0112);  // the low byte: one with and two routines
  StoreLineDepth(table_, 3, 5);       // outside: ignored
  StoreLineDepth(table_, -1, 5);
  EXPECT_EQ(table_.LineDepths, (std::vector<std::uint8_t>{1, 0, 0x12}));
  EXPECT_EQ(LineDepthAt(table_, 2), 0x12);
  // Reading outside the prepared lines gives 0, which a caller cannot tell from a line whose depth
  // is 0.
  EXPECT_EQ(LineDepthAt(table_, 3), 0);
  EXPECT_EQ(LineDepthAt(table_, -1), 0);

  // Zero prepared lines still count as prepared, so HasLineDepths must not be derived from whether
  // the vector is empty.
  PrepareLineDepths(table_, 0);
  EXPECT_TRUE(table_.HasLineDepths);
  EXPECT_TRUE(table_.LineDepths.empty());
}

TEST_F(DeclarationTableTest, ClearSymbolsRemovesEverythingButKeepsTheRoom) {
  // Twelve records force one growth to 20, so the capacity check at the end can tell kept room
  // from a fresh list's 10.
  for (int i = 0; i < 12; ++i) RecordSymbol(table_, tk::Identifier, "a", {2, 0}, tk::Var, 0, 0);
  AddUsedUnit(table_, "Crt");
  PrepareLineDepths(table_, 5);
  ClearSymbols(table_);
  EXPECT_EQ(table_.Records.Count(), 0);
  EXPECT_EQ(table_.UsedUnits.Count(), 0);
  EXPECT_FALSE(table_.HasLineDepths);
  EXPECT_TRUE(table_.LineDepths.empty());
  EXPECT_EQ(table_.Records.Capacity(), 20);
}

}  // namespace
}  // namespace tolmar
