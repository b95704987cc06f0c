// The token texts by code and the keyword table that maps words and symbols to codes.
#include "lexer/TokenVocabulary.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/StringHelpers.h"
#include "lexer/KeywordTable.h"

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

}  // namespace

namespace keywords {

static_assert(
    [] {
      std::size_t longest = 0;
      for (int c = tk::FirstReserved; c <= tk::LastDirective; ++c)
        longest = std::max(longest, std::string_view(OriginalTexts[c]).size());
      return longest == MaxWordLength;
    }(),
    "MaxWordLength is the length of the longest reserved word or directive");

// Built as the program is compiled.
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

}  // namespace keywords

namespace {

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
