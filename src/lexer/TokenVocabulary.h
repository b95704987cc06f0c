// The texts of the fixed token codes, and the keyword table with its lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/TokenCodes.h"

namespace tolmar {

constexpr int VocabularySize = 118;

// The current text of a code. Entries 16..82 are recased in place during runs.
const std::string& TokenText(TokenCode code);
std::string& MutableTokenText(TokenCode code);
// Restores every entry to its original lower-case text.
void ResetVocabulary();

// The code of the reserved word, directive or symbol equal to text ignoring case, or
// tk::Unknown.
TokenCode LookupKeyword(std::string_view text);

// The code of the one-character symbol c (codes "(" to "'"), or of the two-character symbol
// (codes "<>" to ".."), or tk::Unknown.
TokenCode SymbolCode(char c);
TokenCode SymbolCode(char first, char second);

}  // namespace tolmar
