// The seven token sets derived from the style: their base contents and what each option
// adds to which set.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "formatter/StyleTokenSets.h"
#include "style/StyleSettings.h"
#include "support/StyleTestFixture.h"

namespace tolmar {
namespace {

using namespace tk;

// A record with every option that feeds the sets switched off.
StyleSettings EverythingOff() {
  // The default record has many of these options on, as DefaultStyleSets shows, so each one that
  // feeds a set is cleared by hand here. An option left on would add its tokens to every derived
  // set that the tests compare with BaseSets.
  StyleSettings s;
  for (StyleSwitch* sw :
       {&s.SpaceArith, &s.SpaceCompare, &s.SpaceRange, &s.SpaceBeforeAssign, &s.SpaceBeforeColon,
        &s.SpaceBeforeSemicolon, &s.SpaceBeforeComma, &s.SpaceAfterAssign, &s.SpaceAfterColon,
        &s.SpaceAfterSemicolon, &s.SpaceAfterComma, &s.BlankBeforeWith}) {
    *sw = 0;
  }
  // An empty BlockRule stands for a row with all its columns off, so no row adds its tokens to a
  // set.
  for (BlockRule& row : s.BlockRules) row = BlockRule{};
  // The nine zeros stand for the nine if, then and else switches that OptionCases turns on one at
  // a time.
  s.IfRule = IfStatementRule{0, 0, 0, 0, 0, 0, 0, 0, 0};
  return s;
}

// The base contents, as the sets hold them with every option off.
StyleTokenSets BaseSets() {
  // Written out by hand and not taken from DeriveTokenSets, so that the comparisons have an
  // independent side. A change to the base contents in the formatter has to be made here as well,
  // or the tests that build on these sets fail.
  StyleTokenSets b;
  b.SpaceBeforeSet = {And, Div, Do, Downto, Else, In, Mod, Of, Or, Shl, Shr, Then, To, Xor};
  // Each token of SpaceBeforeSet is in this set too. The others, such as Begin, If or Var, need a
  // blank only after them.
  b.SpaceAfterSet = {And,
                     Array,
                     Begin,
                     Case,
                     Const,
                     Constructor,
                     Destructor,
                     Div,
                     Do,
                     Downto,
                     Else,
                     Exports,
                     For,
                     Function,
                     Goto,
                     If,
                     Implementation,
                     In,
                     Inherited,
                     Interface,
                     Label,
                     Library,
                     Mod,
                     Not,
                     Object,
                     Of,
                     Or,
                     Packed,
                     Procedure,
                     Program,
                     Record,
                     Shl,
                     Shr,
                     Then,
                     To,
                     Type,
                     Unit,
                     Until,
                     Uses,
                     Var,
                     While,
                     With,
                     Xor};
  // The tokens of all five block rows are in this base set already, so switching on NewlineBefore
  // for a row changes nothing. The cases that OptionCases makes for that column therefore expect
  // the plain base set.
  b.NewlineBeforeSet = {ElseIf, Begin,     Case,    Const,    Constructor,    Destructor,
                        End,    Exports,   For,     Function, Implementation, Interface,
                        Label,  Procedure, Repeat,  Type,     Until,          Uses,
                        Var,    While,     Private, Public};
  // Only part of the block rows is held here: Repeat without For and While, and neither Case nor
  // the subprogram words. NewlineAfter for the loops thus adds For and While, while for the
  // declarations it adds nothing.
  b.NewlineAfterSet = {Begin,  Const, Do,   Exports, Implementation, Interface, Label, Of,
                       Repeat, Type,  Uses, Var,     Private,        Public};
  b.IndentSet = {Asm, Object, Record, LeftParen};
  b.BlankBeforeSet = {Implementation};
  b.BlankAfterSet = {Implementation};
  return b;
}

using SetMember = TokenSet StyleTokenSets::*;

// One option and its whole effect. It is switched on in a record that has everything else off, and
// a set that the case does not list must keep its base contents.
struct OptionCase {
  std::string name;
  std::function<void(StyleSettings&)> switchOn;
  std::vector<std::pair<SetMember, TokenSet>> added;  // exactly what the option adds
};

// Builds the table in two parts: 21 written-out cases for the single switches and the if rule,
// then one case for each pairing of a block row with a column. Five rows and seven columns give 35
// more. A new option needs an entry here, or its effect on the sets goes untested.
std::vector<OptionCase> OptionCases() {
  const SetMember before = &StyleTokenSets::SpaceBeforeSet;
  const SetMember after = &StyleTokenSets::SpaceAfterSet;
  // Only the binary operators belong here. The unary signs have codes of their own, UnaryPlus and
  // UnaryMinus, and stay out of the spacing sets.
  const TokenSet arith{Plus, Minus, Star, Slash};
  const TokenSet compare{Equal, Less, Greater, NotEqual, LessEqual, GreaterEqual};
  std::vector<OptionCase> cases = {
      {"SpaceArith", [](StyleSettings& s) { s.SpaceArith = 1; }, {{before, arith}, {after, arith}}},
      {"SpaceCompare",
       [](StyleSettings& s) { s.SpaceCompare = 1; },
       {{before, compare}, {after, compare}}},
      {"SpaceRange",
       [](StyleSettings& s) { s.SpaceRange = 1; },
       {{before, {DotDot}}, {after, {DotDot}}}},
      {"SpaceBeforeAssign",
       [](StyleSettings& s) { s.SpaceBeforeAssign = 1; },
       {{before, {Assign}}}},
      {"SpaceBeforeColon", [](StyleSettings& s) { s.SpaceBeforeColon = 1; }, {{before, {Colon}}}},
      {"SpaceBeforeSemicolon",
       [](StyleSettings& s) { s.SpaceBeforeSemicolon = 1; },
       {{before, {Semicolon}}}},
      {"SpaceBeforeComma", [](StyleSettings& s) { s.SpaceBeforeComma = 1; }, {{before, {Comma}}}},
      {"SpaceAfterAssign", [](StyleSettings& s) { s.SpaceAfterAssign = 1; }, {{after, {Assign}}}},
      {"SpaceAfterColon", [](StyleSettings& s) { s.SpaceAfterColon = 1; }, {{after, {Colon}}}},
      {"SpaceAfterSemicolon",
       [](StyleSettings& s) { s.SpaceAfterSemicolon = 1; },
       {{after, {Semicolon}}}},
      {"SpaceAfterComma", [](StyleSettings& s) { s.SpaceAfterComma = 1; }, {{after, {Comma}}}},
      {"BlankBeforeWith",
       [](StyleSettings& s) { s.BlankBeforeWith = 1; },
       {{&StyleTokenSets::BlankBeforeSet, {With}}}},
      {"if BlankBefore",
       [](StyleSettings& s) { s.IfRule.IfBlankBefore = 1; },
       {{&StyleTokenSets::BlankBeforeSet, {If}}}},
      {"if BlankAfter",
       [](StyleSettings& s) { s.IfRule.IfBlankAfter = 1; },
       {{&StyleTokenSets::BlankAfterSet, {If}}}},
      {"if Indent",
       [](StyleSettings& s) { s.IfRule.IfIndent = 1; },
       {{&StyleTokenSets::IndentSet, {If}}}},
      {"then NewlineBefore",
       [](StyleSettings& s) { s.IfRule.ThenNewlineBefore = 1; },
       {{&StyleTokenSets::NewlineBeforeSet, {Then}}}},
      {"then NewlineAfter",
       [](StyleSettings& s) { s.IfRule.ThenNewlineAfter = 1; },
       {{&StyleTokenSets::NewlineAfterSet, {Then}}}},
      {"then Indent",
       [](StyleSettings& s) { s.IfRule.ThenIndent = 1; },
       {{&StyleTokenSets::IndentSet, {Then}}}},
      {"else NewlineBefore",
       [](StyleSettings& s) { s.IfRule.ElseNewlineBefore = 1; },
       {{&StyleTokenSets::NewlineBeforeSet, {Else}}}},
      {"else NewlineAfter",
       [](StyleSettings& s) { s.IfRule.ElseNewlineAfter = 1; },
       {{&StyleTokenSets::NewlineAfterSet, {Else}}}},
      {"else Indent",
       [](StyleSettings& s) { s.IfRule.ElseIndent = 1; },
       {{&StyleTokenSets::IndentSet, {Else}}}},
  };

  // The order has to match the rows of StyleSettings::BlockRules, because the loop below uses one
  // index for both. With two entries swapped, a case would switch on one row and expect the tokens
  // of another.
  const std::pair<const char*, TokenSet> rows[] = {
      {"loops", {For, Repeat, While}},
      {"subprograms", {Constructor, Destructor, Function, Procedure}},
      {"declarations", {Const, Exports, Label, Type, Uses, Var}},
      {"case", {Case}},
      {"begin .. end", {Begin}},
  };
  using Column = StyleSwitch BlockRule::*;
  // Pairs each column of a block rule with the set it feeds. For example, "loops SpaceAfter" sets
  // SpaceAfter in row 0 and expects For, Repeat and While to join SpaceAfterSet.
  const std::tuple<const char*, Column, SetMember> columns[] = {
      {"SpaceBefore", &BlockRule::SpaceBefore, &StyleTokenSets::SpaceBeforeSet},
      {"SpaceAfter", &BlockRule::SpaceAfter, &StyleTokenSets::SpaceAfterSet},
      {"NewlineBefore", &BlockRule::NewlineBefore, &StyleTokenSets::NewlineBeforeSet},
      {"NewlineAfter", &BlockRule::NewlineAfter, &StyleTokenSets::NewlineAfterSet},
      {"BlankBefore", &BlockRule::BlankBefore, &StyleTokenSets::BlankBeforeSet},
      {"BlankAfter", &BlockRule::BlankAfter, &StyleTokenSets::BlankAfterSet},
      {"Indent", &BlockRule::Indent, &StyleTokenSets::IndentSet},
  };
  // The bound comes from the style, not from the table above, so the table must have at least
  // BlockRowCount entries.
  for (int row = 0; row < BlockRowCount; ++row) {
    for (const auto& [columnName, column, set] : columns) {
      // Before C++20 a lambda cannot capture a structured binding, hence the plain copy. The
      // lambda holds the row and the member by value because it is called after this function has
      // returned and its tables are gone.
      const Column member = column;
      cases.push_back({std::string(rows[row].first) + " " + columnName,
                       [row, member](StyleSettings& s) { s.BlockRules[row].*member = 1; },
                       {{set, rows[row].second}}});
    }
  }
  return cases;
}

// Lets the tests walk through the sets by name, so that a failure says which one differs. A set
// that is missing here would be compared by neither of the two tests that loop over it.
const std::pair<const char*, SetMember> kAllSets[] = {
    {"SpaceBeforeSet", &StyleTokenSets::SpaceBeforeSet},
    {"SpaceAfterSet", &StyleTokenSets::SpaceAfterSet},
    {"NewlineBeforeSet", &StyleTokenSets::NewlineBeforeSet},
    {"NewlineAfterSet", &StyleTokenSets::NewlineAfterSet},
    {"IndentSet", &StyleTokenSets::IndentSet},
    {"BlankBeforeSet", &StyleTokenSets::BlankBeforeSet},
    {"BlankAfterSet", &StyleTokenSets::BlankAfterSet},
};

// Ties BaseSets to the formatter. The next test adds to those sets, so if this one fails, the
// failures there may come from the base and not from an option.
TEST(StyleTokenSetsTest, WithEveryOptionOffEachSetHoldsItsBaseContent) {
  const StyleTokenSets derived = DeriveTokenSets(EverythingOff());
  const StyleTokenSets base = BaseSets();
  for (const auto& [name, set] : kAllSets) {
    SCOPED_TRACE(name);
    EXPECT_EQ(derived.*set, base.*set);
  }
  // The base tokens of a row stay whatever the row says.
  EXPECT_TRUE(derived.NewlineBeforeSet.Contains(Begin));
  EXPECT_TRUE(derived.NewlineBeforeSet.Contains(Case));
  EXPECT_TRUE(derived.NewlineBeforeSet.Contains(For));
}

// Each case starts from a fresh record, so options do not add up. All seven sets are compared, not
// just the listed ones: SpaceBeforeComma must put Comma into SpaceBeforeSet and leave
// SpaceAfterSet as it was.
TEST(StyleTokenSetsTest, EachOptionAddsExactlyItsTokensToItsSets) {
  const StyleTokenSets base = BaseSets();
  for (const OptionCase& c : OptionCases()) {
    SCOPED_TRACE(c.name);
    StyleSettings s = EverythingOff();
    c.switchOn(s);
    StyleTokenSets expected = base;
    // Adding is a union, so a token that the base already holds makes no difference: "begin .. end
    // NewlineAfter" expects an unchanged NewlineAfterSet.
    for (const auto& [set, tokens] : c.added) expected.*set += tokens;
    const StyleTokenSets derived = DeriveTokenSets(s);
    for (const auto& [name, set] : kAllSets) {
      SCOPED_TRACE(name);
      EXPECT_EQ(derived.*set, expected.*set);
    }
  }
}

// Both values have their lowest bit clear, so a derivation that tested only that bit, or compared
// with 1, would take these switches for off.
TEST(StyleTokenSetsTest, AnyNonZeroSwitchCountsAsOn) {
  StyleSettings s = EverythingOff();
  s.SpaceArith = 0x80;
  s.BlockRules[CaseRow].Indent = 2;
  const StyleTokenSets derived = DeriveTokenSets(s);
  EXPECT_TRUE(derived.SpaceBeforeSet.Contains(Star));
  EXPECT_TRUE(derived.IndentSet.Contains(Case));
}

// Starts from the default record and not from the empty one, so the options that are on by default
// are covered as well.
TEST(StyleTokenSetsTest, UnarySignsAreNeverSpaced) {
  StyleSettings s;
  s.SpaceArith = 1;
  const StyleTokenSets derived = DeriveTokenSets(s);
  for (TokenCode sign : {UnaryPlus, UnaryMinus}) {
    EXPECT_FALSE(derived.SpaceBeforeSet.Contains(sign));
    EXPECT_FALSE(derived.SpaceAfterSet.Contains(sign));
  }
}

// Pins down the default style itself: the tokens added to the base sets show which options a fresh
// record has on. Changing a default means changing the expectation here.
TEST(StyleTokenSetsTest, DefaultStyleSets) {
  const StyleTokenSets d = DeriveTokenSets(StyleSettings{});
  const TokenSet spacedBoth{Plus,    Minus,    Star,      Slash,        Equal, Less,
                            Greater, NotEqual, LessEqual, GreaterEqual, DotDot};
  EXPECT_EQ(d.SpaceBeforeSet, BaseSets().SpaceBeforeSet + spacedBoth + TokenSet{Assign});
  // Colon, Semicolon and Comma get a blank only after them, as in "x: integer;". The parentheses
  // around the braced list keep the preprocessor from taking its commas as separators of macro
  // arguments.
  EXPECT_EQ(d.SpaceAfterSet,
            BaseSets().SpaceAfterSet + spacedBoth + (TokenSet{Assign, Colon, Semicolon, Comma}));
  EXPECT_EQ(d.NewlineBeforeSet, BaseSets().NewlineBeforeSet + (TokenSet{Then, Else}));
  EXPECT_EQ(d.NewlineAfterSet, BaseSets().NewlineAfterSet + (TokenSet{Then, Else}));
  // By default all five block rows indent, and so do if, then and else. Only Asm, Object, Record
  // and LeftParen come from the base.
  EXPECT_EQ(d.IndentSet, (TokenSet{Asm,     Object,      Record,     LeftParen, For,       Repeat,
                                   While,   Constructor, Destructor, Function,  Procedure, Const,
                                   Exports, Label,       Type,       Uses,      Var,       Case,
                                   Begin,   If,          Then,       Else}));
  // The begin .. end row is left out, as Begin gets no blank lines by default. If and With get
  // none either.
  const TokenSet blankRows{For,   Repeat,  While, Constructor, Destructor, Function, Procedure,
                           Const, Exports, Label, Type,        Uses,       Var,      Case};
  EXPECT_EQ(d.BlankBeforeSet, blankRows + TokenSet{Implementation});
  EXPECT_EQ(d.BlankAfterSet, blankRows + TokenSet{Implementation});
}

class StyleCurrentSetsTest : public test::StyleTestFixture {};

// The current sets are derived from Style() by RebuildTokenSets, so the call has to follow the
// changes to the record. The first check relies on the test starting with the default style.
TEST_F(StyleCurrentSetsTest, RebuildTakesTheCurrentRecord) {
  EXPECT_EQ(CurrentTokenSets(), DeriveTokenSets(StyleSettings{}));
  Style() = EverythingOff();
  Style().BlankBeforeWith = 1;
  RebuildTokenSets();
  EXPECT_EQ(CurrentTokenSets(), DeriveTokenSets(Style()));
  EXPECT_TRUE(BlankBeforeSet().Contains(With));
  // Only BlankBeforeSet has grown; the others must be back at their base contents. As those
  // contents all differ, an accessor that returned the wrong set would fail here too.
  EXPECT_EQ(SpaceBeforeSet(), BaseSets().SpaceBeforeSet);
  EXPECT_EQ(SpaceAfterSet(), BaseSets().SpaceAfterSet);
  EXPECT_EQ(NewlineBeforeSet(), BaseSets().NewlineBeforeSet);
  EXPECT_EQ(NewlineAfterSet(), BaseSets().NewlineAfterSet);
  EXPECT_EQ(IndentSet(), BaseSets().IndentSet);
  EXPECT_EQ(BlankAfterSet(), BaseSets().BlankAfterSet);
}

}  // namespace
}  // namespace tolmar
