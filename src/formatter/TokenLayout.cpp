// The per-code layout bits of token output, derived from the style's token sets.
#include "formatter/TokenLayout.h"

namespace tolmar {

// Visits each code once and folds its set memberships and fixed classes into one entry. The result
// is a snapshot: sets changed afterwards need a new derivation.
TokenLayout DeriveTokenLayout(const StyleTokenSets& sets) {
  TokenLayout layout;
  // An int counter can reach 256, one past the last code, which ends the loop.
  for (int value = 0; value < static_cast<int>(layout.bits_.size()); ++value) {
    const auto code = static_cast<TokenCode>(value);
    TokenLayout::Bits bits = 0;
    // Bits accumulate: a code in SpaceBeforeSet and NewlineAfterSet alone has 1 | 8 = 9 so far.
    if (sets.SpaceBeforeSet.Contains(code)) bits |= TokenLayout::SpacedBefore;
    if (sets.SpaceAfterSet.Contains(code)) bits |= TokenLayout::SpacedAfter;
    if (sets.NewlineBeforeSet.Contains(code)) bits |= TokenLayout::BreaksBefore;
    if (sets.NewlineAfterSet.Contains(code)) bits |= TokenLayout::BreaksAfter;
    if (sets.IndentSet.Contains(code)) bits |= TokenLayout::Indents;
    if (sets.BlankBeforeSet.Contains(code)) bits |= TokenLayout::BlankLineBefore;
    if (sets.BlankAfterSet.Contains(code)) bits |= TokenLayout::BlankLineAfter;
    // From here on the bits depend on the code alone, whatever the sets hold.
    if (IsWordLike(code)) bits |= TokenLayout::WordLike;
    if (IsSymbol(code)) bits |= TokenLayout::Symbol;
    if (AlignsNextToken(code)) bits |= TokenLayout::AlignsNext;
    if (PaddedToken(code)) bits |= TokenLayout::Padded;
    layout.bits_[static_cast<std::size_t>(value)] = bits;
  }
  return layout;
}

}  // namespace tolmar
