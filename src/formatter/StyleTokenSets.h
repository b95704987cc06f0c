// The seven token sets derived from the style, which token output, the blank-line rule and
// the nesting stack consult while formatting.
#pragma once

#include "lexer/TokenSet.h"
#include "style/StyleSettings.h"

namespace tolmar {

struct StyleTokenSets {
  TokenSet SpaceBeforeSet;    // a blank is written before these tokens
  TokenSet SpaceAfterSet;     // a blank is written after these tokens
  TokenSet NewlineBeforeSet;  // a new line starts before these tokens
  TokenSet NewlineAfterSet;   // a new line starts after these tokens
  TokenSet IndentSet;         // a nesting entry of these codes adds one level
  TokenSet BlankBeforeSet;    // a blank line before these tokens
  TokenSet BlankAfterSet;     // a blank line after these tokens

  friend bool operator==(const StyleTokenSets&, const StyleTokenSets&) = default;
};

// The sets for a record: each set's fixed base content plus what the options add. Options
// only add; an option that is off never removes a base token.
StyleTokenSets DeriveTokenSets(const StyleSettings& settings);

// Rebuilds the current sets from the current settings (PrepareStyle does this after
// loading; a caller that set fields in memory can call it directly).
void RebuildTokenSets();

// The current sets, as last rebuilt.
const StyleTokenSets& CurrentTokenSets();
const TokenSet& SpaceBeforeSet();
const TokenSet& SpaceAfterSet();
const TokenSet& NewlineBeforeSet();
const TokenSet& NewlineAfterSet();
const TokenSet& IndentSet();
const TokenSet& BlankBeforeSet();
const TokenSet& BlankAfterSet();

}  // namespace tolmar
