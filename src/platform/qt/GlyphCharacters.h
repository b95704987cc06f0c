// One byte of the program's text as one Qt character and back, through the code page 437
// glyphs (platform/CodePage437.h).
#pragma once

#include <QChar>

#include "platform/CodePage437.h"

namespace tolmar {

// The glyph that shows byte.
inline QChar GlyphCharacter(unsigned char byte) {
  return QChar(static_cast<char16_t>(GlyphOfByte(byte)));
}

// The byte a character typed or pasted from another program stands for: the control
// characters U+0001..U+001F (a tab, for one) are their own codes, any other character the
// byte whose glyph it is, or '?' when no byte has it.
inline unsigned char ByteOfCharacter(QChar c) {
  if (c.unicode() >= 1 && c.unicode() < 32) return static_cast<unsigned char>(c.unicode());
  unsigned char byte = '?';
  return ByteOfGlyph(c.unicode(), byte) ? byte : static_cast<unsigned char>('?');
}

}  // namespace tolmar
