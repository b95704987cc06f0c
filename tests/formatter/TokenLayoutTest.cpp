// The layout bits of each token code: what the style's sets and the code's class say of it,
// and rebuilt with the sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatter/StyleTokenSets.h"
#include "formatter/TokenLayout.h"
#include "style/StyleSettings.h"
#include "support/StyleTestFixture.h"

namespace tolmar {
namespace {

using namespace tk;

// Every bit of every code value against the sets and classes it stands for.
void ExpectLayoutOfSets(const TokenLayout& layout, const StyleTokenSets& sets) {
  // Goes through every value a byte can hold, not just the codes that name a token, so that a
  // stray bit on an unused code is noticed as well.
  for (int value = 0; value < 256; ++value) {
    const auto code = static_cast<TokenCode>(value);
    SCOPED_TRACE("code " + std::to_string(value));
    const TokenLayout::Bits bits = layout[code];
    EXPECT_EQ((bits & TokenLayout::SpacedBefore) != 0, sets.SpaceBeforeSet.Contains(code));
    EXPECT_EQ((bits & TokenLayout::SpacedAfter) != 0, sets.SpaceAfterSet.Contains(code));
    EXPECT_EQ((bits & TokenLayout::BreaksBefore) != 0, sets.NewlineBeforeSet.Contains(code));
    EXPECT_EQ((bits & TokenLayout::BreaksAfter) != 0, sets.NewlineAfterSet.Contains(code));
    EXPECT_EQ((bits & TokenLayout::Indents) != 0, sets.IndentSet.Contains(code));
    EXPECT_EQ((bits & TokenLayout::BlankLineBefore) != 0, sets.BlankBeforeSet.Contains(code));
    EXPECT_EQ((bits & TokenLayout::BlankLineAfter) != 0, sets.BlankAfterSet.Contains(code));
    EXPECT_EQ((bits & TokenLayout::WordLike) != 0, IsWordLike(code));
    EXPECT_EQ((bits & TokenLayout::Symbol) != 0, IsSymbol(code));
    // These four codes are fixed: no set and no style option in this test changes which tokens
    // carry the bit.
    const bool aligns = code == LeftParen || code == Colon || code == Equal || code == Assign;
    EXPECT_EQ((bits & TokenLayout::AlignsNext) != 0, aligns);
    // Constructor is left out because it is the longest of the four words, the one the others are
    // padded to. The bit depends on the code alone.
    const bool padded = code == Destructor || code == Procedure || code == Function;
    EXPECT_EQ((bits & TokenLayout::Padded) != 0, padded);
  }
}

// The layout is derived from the same sets it is then checked against, so this test covers the
// step from sets to bits. Whether the sets themselves are right is left to the tests of
// StyleTokenSets.
TEST(TokenLayoutTest, EveryCodeCarriesWhatItsSetsAndClassSay) {
  struct Case {
    std::string Name;
    StyleSettings Settings;
  };
  StyleSettings spaced;  // the sets move both ways from the default
  spaced.SpaceRange = 0;
  spaced.SpaceCompare = 0;
  spaced.SpaceBeforeColon = 1;
  spaced.SpaceAfterAssign = 0;
  spaced.IfRule.ThenNewlineBefore = 1;
  spaced.IfRule.ElseNewlineAfter = 1;
  StyleSettings bare;
  bare.SpaceAfterComma = 0;
  bare.SpaceAfterSemicolon = 0;
  bare.SpaceAfterColon = 0;
  for (BlockRule& row : bare.BlockRules) row = BlockRule{};
  bare.IfRule.IfIndent = 0;
  // Works against the other changes of this record: If enters BlankBeforeSet, which does not hold
  // it by default.
  bare.IfRule.IfBlankBefore = 1;
  const std::vector<Case> cases = {
      {"Default", StyleSettings{}}, {"MoreSpaceAndBreaks", spaced}, {"FewerRules", bare}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const StyleTokenSets sets = DeriveTokenSets(c.Settings);
    ExpectLayoutOfSets(DeriveTokenLayout(sets), sets);
  }
}

class TokenLayoutCurrentTest : public test::StyleTestFixture {};

// No separate call rebuilds the layout: RebuildTokenSets has to renew it along with the sets, or
// the two would describe different styles. Plus starts out spaced because SpaceArith is on by
// default.
TEST_F(TokenLayoutCurrentTest, RebuiltWithTheSets) {
  EXPECT_TRUE(CurrentTokenLayout()[Plus] & TokenLayout::SpacedBefore);
  Style().SpaceArith = 0;
  RebuildTokenSets();
  EXPECT_FALSE(CurrentTokenLayout()[Plus] & TokenLayout::SpacedBefore);
  ExpectLayoutOfSets(CurrentTokenLayout(), CurrentTokenSets());
}

}  // namespace
}  // namespace tolmar
