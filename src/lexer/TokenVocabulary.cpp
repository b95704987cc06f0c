// The token texts by code and the keyword table that maps words and symbols to codes.
#include "lexer/TokenVocabulary.h"

#include <algorithm>
#include <array>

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

constexpr int KeywordCount = tk::LastSymbol - tk::FirstReserved + 1;  // 92
constexpr std::size_t MaxKeywordLength = 20;

struct KeywordEntry {
  std::string text;  // upper case
  TokenCode code = tk::Unknown;
};

struct VocabularyState {
  std::array<std::string, VocabularySize> texts;
  std::array<KeywordEntry, KeywordCount> keywords;
  bool keywordsBuilt = false;

  VocabularyState() { Reset(); }
  void Reset() {
    for (int i = 0; i < VocabularySize; ++i) texts[i] = OriginalTexts[i];
  }
};

VocabularyState& State() {
  static VocabularyState state;
  return state;
}

// The table is ordered by byte comparison of the texts. No two keywords share a text, so
// every sort gives the one order and every search of it the one answer.
bool TextBefore(const KeywordEntry& a, const KeywordEntry& b) {
  return a.text < b.text;
}

}  // namespace

const std::string& TokenText(TokenCode code) {
  static const std::string empty;
  return code < VocabularySize ? State().texts[code] : empty;
}

std::string& MutableTokenText(TokenCode code) {
  static std::string scratch;
  if (code >= VocabularySize) {
    scratch.clear();
    return scratch;
  }
  return State().texts[code];
}

void ResetVocabulary() {
  State().Reset();
}

void InitKeywordTable() {
  VocabularyState& state = State();
  for (int c = tk::FirstReserved; c <= tk::LastSymbol; ++c) {
    KeywordEntry& entry = state.keywords[c - tk::FirstReserved];
    entry.text = UpperCased(OriginalTexts[c]);
    entry.code = static_cast<TokenCode>(c);
  }
  std::sort(state.keywords.begin(), state.keywords.end(), TextBefore);
  state.keywordsBuilt = true;
}

TokenCode LookupKeyword(std::string_view text) {
  VocabularyState& state = State();
  if (!state.keywordsBuilt) InitKeywordTable();
  if (text.size() > MaxKeywordLength) return tk::Unknown;
  // Upper-cased in a buffer of its own: every word of a run is looked up.
  std::array<char, MaxKeywordLength> upper;
  for (std::size_t i = 0; i < text.size(); ++i) upper[i] = UpCase(text[i]);
  const std::string_view key(upper.data(), text.size());
  const auto found = std::lower_bound(
      state.keywords.begin(), state.keywords.end(), key,
      [](const KeywordEntry& entry, std::string_view wanted) { return entry.text < wanted; });
  return found != state.keywords.end() && found->text == key ? found->code : tk::Unknown;
}

TokenCode SymbolCode(char c) {
  // Symbols are never recased: their original texts are their texts.
  static const std::array<TokenCode, 256> codes = [] {
    std::array<TokenCode, 256> table;
    table.fill(tk::Unknown);
    for (int code = tk::Quote; code >= tk::LeftParen; --code) {  // the first code wins
      const std::string_view text = OriginalTexts[code];
      if (text.size() == 1)
        table[static_cast<unsigned char>(text[0])] = static_cast<TokenCode>(code);
    }
    return table;
  }();
  return codes[static_cast<unsigned char>(c)];
}

TokenCode SymbolCode(char first, char second) {
  for (int code = tk::NotEqual; code <= tk::DotDot; ++code) {
    const char* text = OriginalTexts[code];
    if (text[0] == first && text[1] == second) return static_cast<TokenCode>(code);
  }
  return tk::Unknown;
}

}  // namespace tolmar
