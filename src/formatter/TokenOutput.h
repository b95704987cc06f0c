// Writing the current token into the pending output line with the blanks, line breaks
// and padding that the style asks for.
#pragma once

#include <cstdint>
#include <string_view>

#include "lexer/Token.h"
#include "lexer/TokenVocabulary.h"

namespace tolmar {

// Writes the scanner's current token once (a second call for the same current token
// does nothing, until NextToken makes another current); reformat runs only, nothing
// once the run is aborted.
void EmitToken();

// Writes token followed by what the style asks for before the token lookAhead, with
// parenDepth the parenthesis depth of the current token. An identifier is written recased
// (the token keeps its source spelling). Reformat runs only; nothing once the run is aborted.
void WriteToken(const Token& token, const Token& lookAhead, std::int16_t parenDepth);

// True when the literal text ends inside a quoted piece: the source left the string open
// and it ran to the end of its line.
bool IsUnterminatedLiteral(std::string_view text);

// True when nothing may follow the literal on its output line without changing how it reads
// back: it is unterminated, or it ends in a caret whose character was the line's end.
bool LiteralEndsItsLine(std::string_view text);

}  // namespace tolmar
