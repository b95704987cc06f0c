// A place in a text: a column and a line, as signed 16-bit values.
#pragma once

#include <compare>
#include <cstdint>

namespace tolmar {

// Cursor and selection use 0-based columns and lines; token and declaration positions use
// the 1-based column just past the token. Ordered by line, then column.
struct TextPosition {
  std::int16_t Column = 0;
  std::int16_t Line = 0;

  friend bool operator==(const TextPosition&, const TextPosition&) = default;
  // The one order of positions: by line, then by column.
  friend constexpr std::strong_ordering operator<=>(const TextPosition& a, const TextPosition& b) {
    if (const auto byLine = a.Line <=> b.Line; byLine != 0) return byLine;
    return a.Column <=> b.Column;
  }
};

}  // namespace tolmar
