// A set of token codes 0..111, as the rules test tokens against them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "lexer/TokenVocabulary.h"

namespace tolmar {

// Codes from Capacity on are never members: adding one does nothing.
class TokenSet {
 public:
  static constexpr int Capacity = 112;

  constexpr TokenSet() = default;
  constexpr TokenSet(std::initializer_list<TokenCode> codes) {
    for (TokenCode c : codes) Add(c);
  }

  // One load and one bit test: the rules test most tokens against a set or two. A bit for
  // every value of a TokenCode needs no test of the range, since the bits from Capacity on
  // are never set.
  constexpr bool Contains(TokenCode code) const { return (words_[code / 64] >> (code % 64)) & 1; }
  constexpr void Add(TokenCode code) {
    if (code < Capacity) words_[code / 64] |= Bit(code);
  }
  constexpr void Remove(TokenCode code) { words_[code / 64] &= ~Bit(code); }
  constexpr void AddRange(TokenCode first, TokenCode last) {
    for (int c = first; c <= last; ++c) Add(static_cast<TokenCode>(c));
  }
  constexpr TokenSet& operator+=(const TokenSet& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
    return *this;
  }
  friend constexpr TokenSet operator+(TokenSet a, const TokenSet& b) { return a += b; }
  friend constexpr bool operator==(const TokenSet&, const TokenSet&) = default;

 private:
  static constexpr std::uint64_t Bit(TokenCode code) { return std::uint64_t{1} << (code % 64); }

  std::array<std::uint64_t, 4> words_{};  // bit c % 64 of word c / 64 for code c
};

}  // namespace tolmar
