// Writing the current token into the pending output line with the blanks, line breaks
// and padding that the style asks for.
#pragma once

#include <cstdint>

#include "lexer/TokenVocabulary.h"

namespace tolmar {

struct Token;

// Writes the scanner's current token once (a second call for the same current token
// does nothing); reformat runs only, nothing once the run is aborted.
void EmitToken();

// Called when a new token becomes current, so that EmitToken writes it.
void ClearWrittenMark();

// Writes token followed by what the style asks for before a token of lookAheadCode,
// with parenDepth the parenthesis depth of the current token. An identifier's text is
// recased in place. Reformat runs only; nothing once the run is aborted.
void WriteToken(Token& token, TokenCode lookAheadCode, std::int16_t parenDepth);

}  // namespace tolmar
