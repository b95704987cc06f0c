// UTF-8, UTF-16 offsets and code page 437 bytes of a document's text.
#include "shell/LspText.h"

#include "core/Utf8.h"
#include "platform/CodePage437.h"

namespace tolmar {
namespace {

// Converts text between UTF-8 and one-byte characters, and positions between UTF-16 offsets and
// character columns. LineStarts builds the table that LineOfText needs to cut out a line, and the
// column functions walk such a line from the front by code point. A character from U+10000 up
// counts as two units, others as one.
std::size_t Utf16Units(char32_t c) {
  return c >= 0x10000 ? 2 : 1;
}

}  // namespace

DocumentBytes BytesFromProtocolText(std::string_view utf8) {
  DocumentBytes result;
  result.Bytes.reserve(utf8.size());
  // NextCodePoint moves at past the character it returns, so the loop has no step of its own.
  for (std::size_t at = 0; at < utf8.size();) {
    unsigned char byte = '?';
    if (!ByteOfCharacter(NextCodePoint(utf8, at), byte)) ++result.Unmappable;
    result.Bytes += static_cast<char>(byte);
  }
  return result;
}

std::string ProtocolTextFromBytes(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    AppendUtf8(text, CharacterOfByte(static_cast<unsigned char>(byte)));
  }
  return text;
}

std::vector<std::size_t> LineStarts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Steps onto the LF of a CR LF so that the pair counts as one line end: "a\r\nb" gives the
    // starts 0 and 3.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

std::string_view LineOfText(std::string_view text, const std::vector<std::size_t>& starts,
                            std::size_t line) {
  if (line >= starts.size()) return {};
  const std::size_t begin = starts[line];
  std::string_view rest =
      text.substr(begin, (line + 1 < starts.size() ? starts[line + 1] : text.size()) - begin);
  if (rest.ends_with("\r\n")) {
    rest.remove_suffix(2);
  } else if (rest.ends_with('\r') || rest.ends_with('\n')) {
    rest.remove_suffix(1);
  }
  return rest;
}

std::size_t ColumnFromUtf16(std::string_view utf8Line, std::size_t utf16) {
  std::size_t units = 0;
  std::size_t column = 0;
  for (std::size_t at = 0; at < utf8Line.size(); ++column) {
    units += Utf16Units(NextCodePoint(utf8Line, at));
    // For a two-unit character followed by x, offset 1 falls inside the first and gives column 0;
    // offset 2 gives column 1.
    if (units > utf16) return column;
  }
  return column;
}

std::size_t Utf16FromColumn(std::string_view utf8Line, std::size_t column) {
  std::size_t units = 0;
  for (std::size_t at = 0, i = 0; at < utf8Line.size() && i < column; ++i) {
    units += Utf16Units(NextCodePoint(utf8Line, at));
  }
  return units;
}

std::size_t CharacterCount(std::string_view utf8Line) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < utf8Line.size(); ++count) NextCodePoint(utf8Line, at);
  return count;
}

std::string_view FirstLineEnd(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  // When an LF is found first, no CR precedes it, so it stands alone.
  if (at == std::string_view::npos || text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace tolmar
