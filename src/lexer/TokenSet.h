// A set of token codes 0..111, stored as the 14-byte bit set the style record derives.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "lexer/TokenVocabulary.h"

namespace tolmar {

class TokenSet {
 public:
  static constexpr int Capacity = 112;

  constexpr TokenSet() = default;
  constexpr TokenSet(std::initializer_list<TokenCode> codes) {
    for (TokenCode c : codes) Add(c);
  }

  constexpr bool Contains(TokenCode code) const {
    return code < Capacity && (bits_[code / 8] >> (code % 8)) & 1;
  }
  constexpr void Add(TokenCode code) {
    if (code < Capacity)
      bits_[code / 8] = static_cast<std::uint8_t>(bits_[code / 8] | (1u << (code % 8)));
  }
  constexpr void Remove(TokenCode code) {
    if (code < Capacity)
      bits_[code / 8] = static_cast<std::uint8_t>(bits_[code / 8] & ~(1u << (code % 8)));
  }
  constexpr void AddRange(TokenCode first, TokenCode last) {
    for (int c = first; c <= last; ++c) Add(static_cast<TokenCode>(c));
  }
  constexpr TokenSet& operator+=(const TokenSet& other) {
    for (int i = 0; i < 14; ++i) bits_[i] = static_cast<std::uint8_t>(bits_[i] | other.bits_[i]);
    return *this;
  }
  friend constexpr TokenSet operator+(TokenSet a, const TokenSet& b) { return a += b; }
  friend constexpr bool operator==(const TokenSet&, const TokenSet&) = default;

  const std::array<std::uint8_t, 14>& Bytes() const { return bits_; }

 private:
  std::array<std::uint8_t, 14> bits_{};
};

}  // namespace tolmar
