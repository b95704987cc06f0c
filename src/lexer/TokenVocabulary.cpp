// The token texts by code and the keyword table that maps words and symbols to codes.
#include "lexer/TokenVocabulary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/StringHelpers.h"

namespace tolmar {
namespace {

constexpr std::array<const char*, VocabularySize> OriginalTexts = {
    "", " ", ".Unknown.", ".Identifier.", ".StrLit.", ".NumLit.", "Enumerated", "Method",
    "Parameter", "+", "-", ".PComment.", ".BComment.", ".EndFile.", ".NewLine.", ".hTab.", "end.",
    "else if",
    // reserved words
    "and", "asm", "array", "begin", "case", "const", "constructor", "destructor", "div", "do",
    "downto", "else", "end", "exports", "file", "for", "function", "goto", "if", "implementation",
    "in", "inherited", "inline", "interface", "label", "library", "mod", "nil", "not", "object",
    "of", "or", "packed", "procedure", "program", "record", "repeat", "set", "shl", "shr", "string",
    "then", "to", "type", "unit", "until", "uses", "var", "while", "with", "xor",
    // directives
    "absolute", "assembler", "export", "external", "far", "forward", "index", "interrupt", "name",
    "near", "private", "public", "resident", "virtual",
    // symbols
    "(", ")", "[", "]", ":", ";", ",", ".", "+", "-", "*", "/", "^", "@", "$", "#", "=", "<", ">",
    "'", "<>", "<=", ">=", ":=", "(.", ".)", "..",
    // unused
    "", "", "", "", "", "", "", ""};

// The longest reserved word or directive ("implementation"); a longer word is none.
constexpr std::size_t MaxWordLength = [] {
  std::size_t longest = 0;
  for (int c = tk::FirstReserved; c <= tk::LastDirective; ++c)
    longest = std::max(longest, std::string_view(OriginalTexts[c]).size());
  return longest;
}();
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
// one for which no two keywords share a slot (checked below), found by trying odd factors
// upwards from 2^64 divided by the golden ratio.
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

// Each reserved word and directive in its own slot; a free slot holds a key no word has.
constexpr std::array<WordEntry, WordSlots> WordTable = [] {
  std::array<WordEntry, WordSlots> table{};
  for (int c = tk::FirstReserved; c <= tk::LastDirective; ++c) {
    const WordKey key = KeyOf(OriginalTexts[c]);
    table[WordSlot(key)] = WordEntry{key, static_cast<TokenCode>(c)};
  }
  return table;
}();
static_assert(
    [] {
      for (int c = tk::FirstReserved; c <= tk::LastDirective; ++c)
        if (WordTable[WordSlot(KeyOf(OriginalTexts[c]))].code != c) return false;
      return true;
    }(),
    "every keyword has a slot of its own");

struct VocabularyState {
  std::array<std::string, VocabularySize> texts;

  VocabularyState() { Reset(); }
  void Reset() {
    for (int i = 0; i < VocabularySize; ++i) texts[i] = OriginalTexts[i];
  }
};

// At namespace scope, so that the many lookups of a text during a run reach it without the
// guard of a function's static; nothing reads it before the program starts.
VocabularyState vocabulary;
const std::string emptyText;

bool IsLetter(char c) {
  return UpCase(c) >= 'A' && UpCase(c) <= 'Z';
}

// The code of a text of one or two characters that is a symbol; symbols are compared as
// they are (none holds a letter).
TokenCode LookupSymbol(std::string_view text) {
  if (text.size() == 1) return SymbolCode(text[0]);
  return SymbolCode(text[0], text[1]);
}

TokenCode LookupWord(std::string_view word) {
  if (word.size() < 2 || word.size() > MaxWordLength) return tk::Unknown;
  const WordKey key = KeyOf(word);
  const WordEntry& entry = WordTable[WordSlot(key)];
  return SameKey(entry.key, key) ? entry.code : tk::Unknown;
}

}  // namespace

const std::string& TokenText(TokenCode code) {
  return code < VocabularySize ? vocabulary.texts[code] : emptyText;
}

std::string& MutableTokenText(TokenCode code) {
  static std::string scratch;
  if (code >= VocabularySize) {
    scratch.clear();
    return scratch;
  }
  return vocabulary.texts[code];
}

void ResetVocabulary() {
  vocabulary.Reset();
}

TokenCode LookupKeyword(std::string_view text) {
  if (text.empty()) return tk::Unknown;
  // No symbol holds a letter and no word is shorter than two characters.
  if (text.size() <= 2 && !IsLetter(text[0])) return LookupSymbol(text);
  return LookupWord(text);
}

namespace {

// The code of each one-character symbol by its character (symbols are never recased: their
// original texts are their texts).
constexpr std::array<TokenCode, 256> OneCharacterSymbols = [] {
  std::array<TokenCode, 256> table{};
  table.fill(tk::Unknown);
  for (int code = tk::Quote; code >= tk::LeftParen; --code) {  // the first code wins
    const std::string_view text = OriginalTexts[code];
    if (text.size() == 1) table[static_cast<unsigned char>(text[0])] = static_cast<TokenCode>(code);
  }
  return table;
}();
// The two-character symbols by their characters: a row per character that begins one (row 0
// for every other character), the codes along it by the second character. One look instead of
// a search, for every symbol of a source.
constexpr std::array<std::uint8_t, 256> PairRows = [] {
  std::array<std::uint8_t, 256> rows{};
  std::uint8_t next = 1;
  for (int code = tk::NotEqual; code <= tk::DotDot; ++code) {
    const auto first = static_cast<unsigned char>(OriginalTexts[code][0]);
    if (rows[first] == 0) rows[first] = next++;
  }
  return rows;
}();
constexpr std::size_t PairRowCount = 6;  // row 0 and one per first character of a pair
constexpr std::array<std::array<TokenCode, 256>, PairRowCount> PairCodes = [] {
  std::array<std::array<TokenCode, 256>, PairRowCount> codes{};
  for (auto& row : codes) row.fill(tk::Unknown);
  for (int code = tk::NotEqual; code <= tk::DotDot; ++code) {
    const char* text = OriginalTexts[code];
    codes[PairRows[static_cast<unsigned char>(text[0])]][static_cast<unsigned char>(text[1])] =
        static_cast<TokenCode>(code);
  }
  return codes;
}();
static_assert(
    [] {
      std::uint8_t rows = 0;
      for (const std::uint8_t row : PairRows) rows = std::max(rows, row);
      return rows + 1u == PairRowCount;
    }(),
    "one row per first character of a two-character symbol");

}  // namespace

TokenCode SymbolCode(char c) {
  return OneCharacterSymbols[static_cast<unsigned char>(c)];
}

TokenCode SymbolCode(char first, char second) {
  return PairCodes[PairRows[static_cast<unsigned char>(first)]][static_cast<unsigned char>(second)];
}

}  // namespace tolmar
