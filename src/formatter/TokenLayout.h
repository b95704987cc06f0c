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

 private:
  // Every value of TokenCode has its entry: a lookup needs no range test.
  std::array<Bits, 256> bits_{};
};

TokenLayout DeriveTokenLayout(const StyleTokenSets& sets);

// What decides the space between a token of bits a and the next of bits b, in one number:
// SpacedAfter when a is spaced after or b before, BreaksAfter when a breaks after or b
// before, WordLike and Symbol when both are. Each "before" bit is one below its "after" bit,
// so the next's "before" bits shifted up meet the token's "after" bits.
constexpr TokenLayout::Bits BitsBetween(TokenLayout::Bits a, TokenLayout::Bits b) {
  static_assert(TokenLayout::SpacedAfter == TokenLayout::SpacedBefore << 1 &&
                TokenLayout::BreaksAfter == TokenLayout::BreaksBefore << 1);
  constexpr TokenLayout::Bits Facing = TokenLayout::SpacedAfter | TokenLayout::BreaksAfter;
  constexpr TokenLayout::Bits Both = TokenLayout::WordLike | TokenLayout::Symbol;
  return static_cast<TokenLayout::Bits>(((a | b << 1) & Facing) | (a & b & Both));
}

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
