// The seven derived token sets: fixed base contents plus what the style's options add.
#include "formatter/StyleTokenSets.h"

#include "formatter/TokenLayout.h"

namespace tolmar {
namespace {

using namespace tk;

// The seven base sets are the floor of every style: the code below only adds to them, so a token
// listed here keeps its effect whatever the options say. Each token of this set is also in
// BaseSpaceAfter. Not is only there, since it stands in front of its operand and has none before
// it.
constexpr TokenSet BaseSpaceBefore{And, Div, Do,  Downto, Else, In, Mod,
                                   Of,  Or,  Shl, Shr,    Then, To, Xor};

constexpr TokenSet BaseSpaceAfter{And,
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

// CaseAlternative also reads the set built from this one: a case branch that starts with one of
// its tokens, such as Begin, is parsed with Case already pushed, any other branch before Case is
// pushed. A token added here therefore changes the nesting of case branches as well as line
// breaks.
constexpr TokenSet BaseNewlineBefore{
    ElseIf,   Begin,          Case,      Const, Constructor, Destructor, End,  Exports, For,
    Function, Implementation, Interface, Label, Procedure,   Repeat,     Type, Until,   Uses,
    Var,      While,          Private,   Public};

// Then and Else are missing because only the if rule can add them, while Do is fixed: no option
// takes away the line break after it.
constexpr TokenSet BaseNewlineAfter{Begin,     Const, Do,      Exports, Implementation,
                                    Interface, Label, Of,      Repeat,  Type,
                                    Uses,      Var,   Private, Public};

constexpr TokenSet BaseIndent{Asm, Object, Record, LeftParen};
// No row of RowTokens and no if option names Implementation, so its blank lines are the same in
// every style.
constexpr TokenSet BaseBlankBefore{Implementation};
constexpr TokenSet BaseBlankAfter{Implementation};

// The tokens each row of BlockRules governs, in row order.
constexpr TokenSet RowTokens[BlockRowCount] = {
    {For, Repeat, While},
    {Constructor, Destructor, Function, Procedure},
    {Const, Exports, Label, Type, Uses, Var},
    {Case},
    {Begin},
};

// Operators that one option spaces on both sides at once, hence sets for AddBoth instead of single
// codes.
constexpr TokenSet ArithmeticSymbols{Plus, Minus, Star, Slash};
constexpr TokenSet ComparisonSymbols{Equal, Less, Greater, NotEqual, LessEqual, GreaterEqual};

void AddBoth(StyleTokenSets& sets, const TokenSet& tokens) {
  sets.SpaceBeforeSet += tokens;
  sets.SpaceAfterSet += tokens;
}

// A switch that is off leaves the set as it is and removes nothing. With NewlineBefore off for the
// row of For, Repeat and While, all three still start a line, because BaseNewlineBefore holds
// them.
void AddIf(TokenSet& set, StyleSwitch on, TokenCode code) {
  if (on) set.Add(code);
}

void AddIf(TokenSet& set, StyleSwitch on, const TokenSet& tokens) {
  if (on) set += tokens;
}

// Rules and tokens are paired by index alone, so a reordering of RowTokens must be matched in the
// style's BlockRules. Row 3, for example, applies its seven switches to Case only.
void AddBlockRules(StyleTokenSets& sets, const StyleSettings& s) {
  for (int row = 0; row < BlockRowCount; ++row) {
    const BlockRule& rule = s.BlockRules[row];
    const TokenSet& tokens = RowTokens[row];
    AddIf(sets.SpaceBeforeSet, rule.SpaceBefore, tokens);
    AddIf(sets.SpaceAfterSet, rule.SpaceAfter, tokens);
    AddIf(sets.NewlineBeforeSet, rule.NewlineBefore, tokens);
    AddIf(sets.NewlineAfterSet, rule.NewlineAfter, tokens);
    AddIf(sets.BlankBeforeSet, rule.BlankBefore, tokens);
    AddIf(sets.BlankAfterSet, rule.BlankAfter, tokens);
    AddIf(sets.IndentSet, rule.Indent, tokens);
  }
}

void AddIfRule(StyleTokenSets& sets, const IfStatementRule& r) {
  AddIf(sets.BlankBeforeSet, r.IfBlankBefore, If);
  AddIf(sets.BlankAfterSet, r.IfBlankAfter, If);
  AddIf(sets.IndentSet, r.IfIndent, If);
  AddIf(sets.NewlineBeforeSet, r.ThenNewlineBefore, Then);
  AddIf(sets.NewlineAfterSet, r.ThenNewlineAfter, Then);
  AddIf(sets.IndentSet, r.ThenIndent, Then);
  AddIf(sets.NewlineBeforeSet, r.ElseNewlineBefore, Else);
  AddIf(sets.NewlineAfterSet, r.ElseNewlineAfter, Else);
  AddIf(sets.IndentSet, r.ElseIndent, Else);
}

// Must stay above currentLayout, whose initializer reads it: objects of one source file are
// initialized in the order of their definitions. Until the first RebuildTokenSets both reflect a
// default StyleSettings.
StyleTokenSets current = DeriveTokenSets(StyleSettings{});
TokenLayout currentLayout = DeriveTokenLayout(current);

}  // namespace

StyleTokenSets DeriveTokenSets(const StyleSettings& s) {
  // The initializers go by position and all have the same type, so a swapped pair would compile
  // and silently exchange two sets.
  StyleTokenSets sets{BaseSpaceBefore, BaseSpaceAfter,  BaseNewlineBefore, BaseNewlineAfter,
                      BaseIndent,      BaseBlankBefore, BaseBlankAfter};
  if (s.SpaceArith) AddBoth(sets, ArithmeticSymbols);
  if (s.SpaceCompare) AddBoth(sets, ComparisonSymbols);
  // DotDot is wrapped in a set because AddBoth takes no single code.
  if (s.SpaceRange) AddBoth(sets, TokenSet{DotDot});
  AddIf(sets.SpaceBeforeSet, s.SpaceBeforeAssign, Assign);
  AddIf(sets.SpaceBeforeSet, s.SpaceBeforeColon, Colon);
  AddIf(sets.SpaceBeforeSet, s.SpaceBeforeSemicolon, Semicolon);
  AddIf(sets.SpaceBeforeSet, s.SpaceBeforeComma, Comma);
  AddIf(sets.SpaceAfterSet, s.SpaceAfterAssign, Assign);
  AddIf(sets.SpaceAfterSet, s.SpaceAfterColon, Colon);
  AddIf(sets.SpaceAfterSet, s.SpaceAfterSemicolon, Semicolon);
  AddIf(sets.SpaceAfterSet, s.SpaceAfterComma, Comma);
  AddIf(sets.BlankBeforeSet, s.BlankBeforeWith, With);
  // The order of these additions does not matter: each one only joins tokens to a set, and a token
  // added twice is there once.
  AddBlockRules(sets, s);
  AddIfRule(sets, s.IfRule);
  return sets;
}

// Has to run after each change of Style(), as nothing here notices one. The sets come first
// because the layout is derived from them.
void RebuildTokenSets() {
  current = DeriveTokenSets(Style());
  currentLayout = DeriveTokenLayout(current);
}

// This and the getters below return references to objects that RebuildTokenSets overwrites in
// place: a reference kept across a rebuild stays valid but shows the new style.
const StyleTokenSets& CurrentTokenSets() {
  return current;
}
const TokenLayout& CurrentTokenLayout() {
  return currentLayout;
}
const TokenSet& SpaceBeforeSet() {
  return current.SpaceBeforeSet;
}
const TokenSet& SpaceAfterSet() {
  return current.SpaceAfterSet;
}
const TokenSet& NewlineBeforeSet() {
  return current.NewlineBeforeSet;
}
const TokenSet& NewlineAfterSet() {
  return current.NewlineAfterSet;
}
const TokenSet& IndentSet() {
  return current.IndentSet;
}
const TokenSet& BlankBeforeSet() {
  return current.BlankBeforeSet;
}
const TokenSet& BlankAfterSet() {
  return current.BlankAfterSet;
}

}  // namespace tolmar
