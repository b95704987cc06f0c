// The table of reserved words and directives, and the lookup of a word in it: inline, as the
// scanner looks up every word it reads.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "core/TokenCodes.h"

namespace tolmar {
namespace keywords {

// The longest reserved word or directive ("implementation"; checked where the table is
// built); a longer word is none.
constexpr std::size_t MaxWordLength = 14;
static_assert(MaxWordLength <= 16, "a word's key holds at most 16 characters");

// The reserved words and directives in a hash table where each has a slot of its own, so
// that a word is compared with the one entry of its slot, without a branch on the way: every
// word of a run is looked up, and most of them are identifiers that are no keyword. Symbols
// are found by their characters (SymbolCode).
constexpr std::size_t WordSlots = 256;  // a power of two, well above the 65 words

// A word of 2 to 16 characters as two 64-bit values and its length: the first eight
// characters and the last eight (fewer for a shorter word: the first and last four, or two),
// which overlap and so cover every character, read without touching a byte outside the
// word. Every character has its letter-case bit (0x20) set: that makes 'A'..'Z' equal
// 'a'..'z' and changes no other character into a letter, so a word's key equals a keyword's
// (all letters) exactly when the two are equal ignoring letter case.
struct WordKey {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  std::uint64_t length = 0;  // 0: a free slot of the table
};

// Bytes characters from at, the first in the lowest byte: one load of the processor (a
// little-endian one, as the program's are) at run time, the same value built a character
// at a time where the table is built, as the program is compiled.
template <std::size_t Bytes>
constexpr std::uint64_t LoadBytes(const char* at) {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t value = 0;
  if (std::is_constant_evaluated()) {
    for (std::size_t i = 0; i < Bytes; ++i)
      value |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  } else {
    std::memcpy(&value, at, Bytes);
  }
  return value;
}

constexpr WordKey KeyOf(std::string_view word) {
  constexpr std::uint64_t CaseBits = 0x2020202020202020;
  const char* at = word.data();
  const std::size_t n = word.size();
  WordKey key;
  if (n >= 8) {
    key.head = LoadBytes<8>(at);
    key.tail = LoadBytes<8>(at + n - 8);
  } else if (n >= 4) {
    key.head = LoadBytes<4>(at);
    key.tail = LoadBytes<4>(at + n - 4);
  } else {
    key.head = LoadBytes<2>(at);
    key.tail = LoadBytes<2>(at + n - 2);
  }
  key.head |= CaseBits;
  key.tail |= CaseBits;
  key.length = n;
  return key;
}

// Compared without a branch: whether a word is a keyword is as hard to foresee as it is
// common to ask.
constexpr bool SameKey(const WordKey& a, const WordKey& b) {
  return ((a.head ^ b.head) | (a.tail ^ b.tail) | (a.length ^ b.length)) == 0;
}

// A word's slot: its key mixed by one multiplication, the high byte taken. The factor is
// one for which no two keywords share a slot (checked where the table is built), found by trying
// odd factors upwards from 2^64 divided by the golden ratio.
constexpr std::uint64_t WordHashFactor = 0x9e3779b97f4ac049;
constexpr std::size_t WordSlot(const WordKey& key) {
  const std::uint64_t tail = (key.tail << 29) | (key.tail >> 35);
  return static_cast<std::size_t>(((key.head ^ tail ^ key.length) * WordHashFactor) >> 56) &
         (WordSlots - 1);
}

struct WordEntry {
  WordKey key;
  TokenCode code = tk::Unknown;
};

// Each reserved word and directive in its own slot (built from the vocabulary's texts, in
// TokenVocabulary.cpp); a free slot holds a key no word has.
extern const std::array<WordEntry, WordSlots> WordTable;

}  // namespace keywords

// The code of the reserved word or directive equal to word ignoring case, or tk::Unknown.
inline TokenCode LookupWord(std::string_view word) {
  using namespace keywords;
  if (word.size() < 2 || word.size() > MaxWordLength) return tk::Unknown;
  const WordKey key = KeyOf(word);
  const WordEntry& entry = WordTable[WordSlot(key)];
  return SameKey(entry.key, key) ? entry.code : tk::Unknown;
}

}  // namespace tolmar
