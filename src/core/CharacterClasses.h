// The character classes of the scanner and the characters allowed in file names.
#pragma once

#include <string>

namespace tolmar {

bool IsIdentifierStart(unsigned char c);
bool IsIdentifierChar(unsigned char c);
bool IsDigit(unsigned char c);
bool IsHexDigit(unsigned char c);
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
