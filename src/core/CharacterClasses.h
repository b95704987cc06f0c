// The character classes of the scanner and the characters allowed in file names.
#pragma once

#include <array>
#include <string>

namespace tolmar {

// Inline: the scanner tests every character of a source with these.
constexpr bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsIdentifierStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
// Every character of every word is tested: one look into a table.
inline constexpr std::array<bool, 256> IdentifierChars = [] {
  std::array<bool, 256> chars{};
  for (int c = 0; c < 256; ++c)
    chars[c] =
        IsIdentifierStart(static_cast<unsigned char>(c)) || IsDigit(static_cast<unsigned char>(c));
  return chars;
}();
constexpr bool IsIdentifierChar(unsigned char c) {
  return IdentifierChars[c];
}
constexpr bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// After '#': '#', '$' and the hexadecimal digits.
bool IsCharCodeChar(unsigned char c);
// The character after '^' in a caret literal: codes 64..95 and 'a'..'z'.
bool IsCaretLetter(unsigned char c);
// The character after a caret literal's letter: blank, '#', ''', ')', '+', ';', '^'.
bool IsCaretFollower(unsigned char c);
// Blanks, and tabs unless tabs are kept.
bool IsSkippedWhiteSpace(unsigned char c, bool keepTabs);

// The letters, digits and "$%`-@{}~'!#()&", built at start-up.
const std::string& FileNameChars();
void InitCharacterClasses();

}  // namespace tolmar
