// How far a string literal reaches as the scan reads it: quoted pieces, #codes and ^letters.
// The scanner reads literals with it, and the token output asks it whether a literal written
// right before another text would still read back as the same literal.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolmar {

// A quote, '#' or '^': a character that begins a piece of a string literal.
constexpr bool IsStringPieceStart(unsigned char c) {
  return c == '\'' || c == '#' || c == '^';
}

// Whether the '^' at the start of text begins a caret literal: a caret letter and a caret
// follower come after it. (The scan asks this outside type definitions only.)
bool BeginsCaretLiteral(std::string_view text);

// The length of the string literal at the start of text: its pieces up to the first other
// character. A caret with a blank after it ends the literal before it, since a literal
// ending in a blank would lose it wherever a line end follows.
std::size_t StringLiteralLength(std::string_view text);

}  // namespace tolmar
