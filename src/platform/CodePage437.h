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

// The character a byte stands for in a text (the language server's documents): its glyph,
// except for the control bytes 0..31 and 127, which stand for themselves (a tab stays a
// tab, a line end a line end).
char32_t CharacterOfByte(unsigned char byte);

// The byte that stands for character codePoint in a text; false when no byte does (a
// control glyph such as U+263A is no character of a text).
bool ByteOfCharacter(char32_t codePoint, unsigned char& byte);

// The text as UTF-8, one glyph per byte.
std::string BytesToUtf8(std::string_view bytes);
// UTF-8 text back to bytes; a character that no byte shows becomes '?'.
std::string Utf8ToBytes(std::string_view utf8);

}  // namespace tolmar
