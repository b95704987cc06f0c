// The glyphs of code page 437: how the program's single-byte text reads on a screen and
// in another program's clipboard. Every byte has its own glyph, control characters
// included, so that a conversion there and back returns every byte.
#pragma once

#include <string>
#include <string_view>

namespace tolmar {

// The Unicode code point of a byte's glyph.
char32_t GlyphOfByte(unsigned char byte);

// The byte whose glyph is codePoint; false when no byte has it.
bool ByteOfGlyph(char32_t codePoint, unsigned char& byte);

// The text as UTF-8, one glyph per byte.
std::string BytesToUtf8(std::string_view bytes);
// UTF-8 text back to bytes; a character that no byte shows becomes '?'.
std::string Utf8ToBytes(std::string_view utf8);

}  // namespace tolmar
