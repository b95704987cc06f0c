// The glyphs of code page 437: every byte shown as the character the old fixed font drew
// for it, control characters included, and the way back from those characters to bytes.
#pragma once

#include <QChar>
#include <QString>
#include <string>
#include <string_view>

namespace tolmar {

// The glyph of one byte (byte 0 shows as a blank).
QChar Cp437Glyph(unsigned char byte);
// One glyph per byte.
QString Cp437ToUnicode(std::string_view bytes);
// The byte whose glyph is c; the control characters U+0001..U+001F give their own code;
// '?' for a character code page 437 does not have.
unsigned char UnicodeToCp437(QChar c);

}  // namespace tolmar
