// What token output consults about a token code for every token it writes: whether the
// style puts a blank or a line break before or after it, and the code's fixed class, in one
// byte per code derived once from the style's token sets instead of several set tests and
// range tests per token.
#pragma once

#include <array>
#include <cstdint>

#include "formatter/StyleTokenSets.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar {

class TokenLayout {
 public:
  enum Bit : std::uint8_t {
    SpacedBefore = 1,  // in SpaceBeforeSet
    SpacedAfter = 2,   // in SpaceAfterSet
    BreaksBefore = 4,  // in NewlineBeforeSet
    BreaksAfter = 8,   // in NewlineAfterSet
    WordLike = 16,     // IsWordLike: two of them in a row need a blank between them
    Symbol = 32,       // IsSymbol
    AlignsNext = 64,   // '(' ':' '=' ':=': continuation lines may align to what follows
    Padded = 128,      // 'destructor', 'procedure', 'function': may be padded after
  };

  // The bits of code; 0 for codes beyond the token sets' capacity that no class holds.
  std::uint8_t operator[](TokenCode code) const { return bits_[code]; }

  friend TokenLayout DeriveTokenLayout(const StyleTokenSets& sets);

 private:
  // Every value of TokenCode has its entry: a lookup needs no range test.
  std::array<std::uint8_t, 256> bits_{};
};

TokenLayout DeriveTokenLayout(const StyleTokenSets& sets);

// The layout of the current token sets, rebuilt with them (RebuildTokenSets).
const TokenLayout& CurrentTokenLayout();

}  // namespace tolmar
