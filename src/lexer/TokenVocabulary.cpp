// The token texts by code and the keyword table that maps words and symbols to codes.
#include "lexer/TokenVocabulary.h"

#include <array>
#include <cstdint>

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

constexpr std::size_t MaxKeywordLength = 20;

// The keywords (reserved words, directives, symbols) in an open-addressed hash table, so
// that a word is compared with the one or two entries its slot leads to instead of being
// searched for through the whole vocabulary: every word of a run is looked up, and most of
// them are identifiers that are no keyword. The hash ignores letter case, and so does the
// comparison; no two keywords share a text, so a lookup has one answer however the
// entries collide.
constexpr std::size_t KeywordSlots = 256;  // a power of two, well above the 92 keywords

struct KeywordEntry {
  std::uint8_t length = 0;  // 0: a free slot
  TokenCode code = tk::Unknown;
  std::array<char, MaxKeywordLength> upper{};  // the text in upper case
};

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

// Filled once by InitKeywordTable; plain data at namespace scope, so that a lookup reaches
// it without the guard of a function's static.
std::array<KeywordEntry, KeywordSlots> keywordTable;
bool keywordTableBuilt = false;

// The first slot to try for a word: from its length and its first and last letters, case
// ignored. The factors spread the 92 keywords so that none is more than one slot past its
// first; any collision only costs a probe.
std::size_t KeywordSlot(std::string_view text) {
  const auto first = static_cast<unsigned char>(UpCase(text.front()));
  const auto last = static_cast<unsigned char>(UpCase(text.back()));
  return (text.size() * 13 + first * 14 + last * 5) & (KeywordSlots - 1);
}

bool SameUpperText(const KeywordEntry& entry, std::string_view text) {
  if (entry.length != text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (UpCase(text[i]) != entry.upper[i]) return false;
  return true;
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

void InitKeywordTable() {
  keywordTable.fill(KeywordEntry{});
  for (int c = tk::FirstReserved; c <= tk::LastSymbol; ++c) {
    const std::string_view text = OriginalTexts[c];
    std::size_t slot = KeywordSlot(text);
    while (keywordTable[slot].length != 0) slot = (slot + 1) & (KeywordSlots - 1);
    KeywordEntry& entry = keywordTable[slot];
    entry.length = static_cast<std::uint8_t>(text.size());
    entry.code = static_cast<TokenCode>(c);
    for (std::size_t i = 0; i < text.size(); ++i) entry.upper[i] = UpCase(text[i]);
  }
  keywordTableBuilt = true;
}

TokenCode LookupKeyword(std::string_view text) {
  if (!keywordTableBuilt) InitKeywordTable();
  if (text.empty() || text.size() > MaxKeywordLength) return tk::Unknown;
  // The probe ends at the first free slot: the table is never full.
  for (std::size_t slot = KeywordSlot(text); keywordTable[slot].length != 0;
       slot = (slot + 1) & (KeywordSlots - 1)) {
    if (SameUpperText(keywordTable[slot], text)) return keywordTable[slot].code;
  }
  return tk::Unknown;
}

namespace {

// The code of each one-character symbol by its character (symbols are never recased: their
// original texts are their texts), and whether a character begins a two-character symbol.
constexpr std::array<TokenCode, 256> OneCharacterSymbols = [] {
  std::array<TokenCode, 256> table{};
  table.fill(tk::Unknown);
  for (int code = tk::Quote; code >= tk::LeftParen; --code) {  // the first code wins
    const std::string_view text = OriginalTexts[code];
    if (text.size() == 1) table[static_cast<unsigned char>(text[0])] = static_cast<TokenCode>(code);
  }
  return table;
}();
constexpr std::array<bool, 256> PairStarts = [] {
  std::array<bool, 256> starts{};
  for (int code = tk::NotEqual; code <= tk::DotDot; ++code)
    starts[static_cast<unsigned char>(OriginalTexts[code][0])] = true;
  return starts;
}();

}  // namespace

TokenCode SymbolCode(char c) {
  return OneCharacterSymbols[static_cast<unsigned char>(c)];
}

TokenCode SymbolCode(char first, char second) {
  // Most symbols begin no pair: they need no search.
  if (!PairStarts[static_cast<unsigned char>(first)]) return tk::Unknown;
  for (int code = tk::NotEqual; code <= tk::DotDot; ++code) {
    const char* text = OriginalTexts[code];
    if (text[0] == first && text[1] == second) return static_cast<TokenCode>(code);
  }
  return tk::Unknown;
}

}  // namespace tolmar
