// The token texts by code and the keyword table that maps words and symbols to codes.
#include "lexer/TokenVocabulary.h"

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

// Shell sort with halving gaps, as the table has always been ordered; byte comparison.
void SortKeywords(std::array<KeywordEntry, KeywordCount>& entries) {
  for (int gap = KeywordCount / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < KeywordCount; ++i) {
      for (int j = i - gap; j >= 0; j -= gap) {
        if (!(entries[j + gap].text < entries[j].text)) break;
        std::swap(entries[j], entries[j + gap]);
      }
    }
  }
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
  SortKeywords(state.keywords);
  state.keywordsBuilt = true;
}

TokenCode LookupKeyword(std::string_view text) {
  VocabularyState& state = State();
  if (!state.keywordsBuilt) InitKeywordTable();
  if (text.size() > MaxKeywordLength) return tk::Unknown;
  const std::string key = UpperCased(text);
  int lo = -1;
  int hi = KeywordCount;
  while (hi - 1 > lo) {
    const int mid = (lo + hi) / 2;
    const std::string& entry = state.keywords[mid].text;
    if (entry == key) return state.keywords[mid].code;
    if (entry < key) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return tk::Unknown;
}

}  // namespace tolmar
