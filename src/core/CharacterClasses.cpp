// The character classes the scanner tests and the characters allowed in file names.
#include "core/CharacterClasses.h"

namespace tolmar {
namespace {

// The string is constructed on the first call, so code that runs during static initialization can
// already use it.
std::string& FileNameCharsStore() {
  static std::string chars;
  return chars;
}

bool IsLower(unsigned char c) {
  return c >= 'a' && c <= 'z';
}

}  // namespace

bool IsCharCodeChar(unsigned char c) {
  return c == '#' || c == '$' || IsHexDigit(c);
}
bool IsCaretLetter(unsigned char c) {
  // Lower case needs its own test because code 96, the backquote, lies between the two ranges and
  // is refused.
  return (c >= 64 && c <= 95) || IsLower(c);
}
bool IsCaretFollower(unsigned char c) {
  switch (c) {
    case ' ':
    case '#':
    case '\'':
    case ')':
    case '+':
    case ';':
    case '^':
      return true;
    default:
      return false;
  }
}
bool IsSkippedWhiteSpace(unsigned char c, bool keepTabs) {
  return c == ' ' || (c == '\t' && !keepTabs);
}

void InitCharacterClasses() {
  std::string& chars = FileNameCharsStore();
  // Emptying first lets a repeated call rebuild the same set instead of appending it twice.
  chars.clear();
  for (char c = 'A'; c <= 'Z'; ++c) chars += c;
  for (char c = 'a'; c <= 'z'; ++c) chars += c;
  for (char c = '0'; c <= '9'; ++c) chars += c;
  chars += "$%`-@{}~'!#()&";
}

const std::string& FileNameChars() {
  // The built set is never empty, so an empty store means it has not been built.
  if (FileNameCharsStore().empty()) InitCharacterClasses();
  return FileNameCharsStore();
}

}  // namespace tolmar
