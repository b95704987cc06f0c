// How far a string literal reaches as the scan reads it.
#include "lexer/StringLiteral.h"

#include "core/CharacterClasses.h"

namespace tolmar {

namespace {

unsigned char At(std::string_view text, std::size_t i) {
  return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

// The end of the quoted piece whose opening quote stands before i: past its closing quote
// (a doubled quote stands for one quote inside), or the end of the text when it is open.
std::size_t QuotedPieceEnd(std::string_view text, std::size_t i) {
  while (i < text.size()) {
    const unsigned char q = At(text, i++);
    if (q != '\'') continue;
    if (At(text, i) != '\'') break;
    ++i;
  }
  return i;
}

}  // namespace

bool BeginsCaretLiteral(std::string_view text) {
  return text.size() >= 3 && At(text, 0) == '^' && IsCaretLetter(At(text, 1)) &&
         IsCaretFollower(At(text, 2));
}

std::size_t StringLiteralLength(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsStringPieceStart(At(text, i))) {
    const unsigned char c = At(text, i);
    if (c == '^' && At(text, i + 1) == ' ') break;
    ++i;
    if (c == '\'') {
      i = QuotedPieceEnd(text, i);
    } else if (c == '#') {
      while (i < text.size() && IsCharCodeChar(At(text, i))) ++i;
    } else if (i < text.size()) {
      ++i;  // the character a caret stands for
    }
  }
  return i;
}

}  // namespace tolmar
