// The text of a document as the protocol carries it (UTF-8 in JSON, positions counted in
// UTF-16 code units) and as the program holds it (code page 437 bytes, one per character).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolmar {

struct DocumentBytes {
  std::string Bytes;           // one byte per character of the text
  std::size_t Unmappable = 0;  // characters code page 437 lacks, held as '?'
};

// The code page 437 bytes of protocol text (valid UTF-8); a tab stays a tab.
DocumentBytes BytesFromProtocolText(std::string_view utf8);
// The protocol text (UTF-8) of code page 437 bytes.
std::string ProtocolTextFromBytes(std::string_view bytes);

// Where the lines of a protocol text begin (line ends: CR LF, a lone CR, a lone LF; a text
// ending with a line end has an empty last line). Always holds at least one line.
std::vector<std::size_t> LineStarts(std::string_view text);

// The line of text that begins at starts[line], without its line end.
std::string_view LineOfText(std::string_view text, const std::vector<std::size_t>& starts,
                            std::size_t line);

// The character index (= byte column of the document) at UTF-16 offset utf16 of a UTF-8
// line; an offset past the end gives the line's length, one inside a character gives that
// character.
std::size_t ColumnFromUtf16(std::string_view utf8Line, std::size_t utf16);
// The UTF-16 offset of character index column of a UTF-8 line; past the end, the length.
std::size_t Utf16FromColumn(std::string_view utf8Line, std::size_t column);
// The number of characters of a UTF-8 line.
std::size_t CharacterCount(std::string_view utf8Line);

// The line end a text uses first (CR LF, CR or LF); LF for a text without one.
std::string_view FirstLineEnd(std::string_view text);

}  // namespace tolmar
