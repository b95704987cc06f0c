// What token output and the rules consult about a token code for every token and construct:
// whether the style puts a blank, a line break or a blank line before or after it, whether
// it indents, and the code's fixed class, in one entry per code derived once from the
// style's token sets instead of several set tests and range tests each time.
#pragma once

#include <array>
#include <cstdint>

#include "formatter/StyleTokenSets.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar {

class TokenLayout {
 public:
  using Bits = std::uint16_t;
  enum Bit : Bits {
    SpacedBefore = 1,  // in SpaceBeforeSet
    SpacedAfter = 2,   // in SpaceAfterSet
    BreaksBefore = 4,  // in NewlineBeforeSet
    BreaksAfter = 8,   // in NewlineAfterSet
    WordLike = 16,     // IsWordLike: two of them in a row need a blank between them
    Symbol = 32,       // IsSymbol
    AlignsNext = 64,   // '(' ':' '=' ':=': continuation lines may align to what follows
    Padded = 128,      // 'destructor', 'procedure', 'function': may be padded after
    Indents = 256,     // in IndentSet
    BlankLineBefore = 512,   // in BlankBeforeSet
    BlankLineAfter = 1024,   // in BlankAfterSet
  };

  // The bits of code; 0 for codes beyond the token sets' capacity that no class holds.
  Bits operator[](TokenCode code) const { return bits_[code]; }

  friend TokenLayout DeriveTokenLayout(const StyleTokenSets& sets);

// The codes of AlignsNext and Padded, whatever the style.
constexpr bool AlignsNextToken(TokenCode code) {
  return code == tk::LeftParen || code == tk::Colon || code == tk::Equal || code == tk::Assign;
}
constexpr bool PaddedToken(TokenCode code) {
  return code == tk::Destructor || code == tk::Procedure || code == tk::Function;
}

 private:
  // Every value of TokenCode has its entry: a lookup needs no range test.
  std::array<Bits, 256> bits_{};
};

TokenLayout DeriveTokenLayout(const StyleTokenSets& sets);

// The codes of AlignsNext and Padded, whatever the style.
constexpr bool AlignsNextToken(TokenCode code) {
  return code == tk::LeftParen || code == tk::Colon || code == tk::Equal || code == tk::Assign;
}
constexpr bool PaddedToken(TokenCode code) {
  return code == tk::Destructor || code == tk::Procedure || code == tk::Function;
}

// The layout of the current token sets, rebuilt with them (RebuildTokenSets).
const TokenLayout& CurrentTokenLayout();

}  // namespace tolmar
