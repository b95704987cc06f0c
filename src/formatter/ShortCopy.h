// Copies of the short texts the output side moves for every token and line (a token's text, a
// line's text and its indentation), made inline: most are shorter than 33 bytes, and for those
// the call into the library's copy cost more than the copy itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

namespace tolmar {

// The longest text CopyShort copies.
constexpr std::size_t LongestShortCopy = 32;

// LongestShortCopy blanks, copied from where indentation is written.
inline constexpr std::array<char, LongestShortCopy> ShortBlanks = [] {
  std::array<char, LongestShortCopy> blanks{};
  blanks.fill(' ');
  return blanks;
}();

// Copies n bytes, n at most LongestShortCopy, by at most two moves of one fixed size each:
// the second ends where the text ends and may overlap the first, so neither passes either
// end of the text. The regions must not overlap each other.
inline void CopyShort(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// Copies n bytes: short texts inline, longer ones by the library.
inline void CopyText(char* to, const char* from, std::size_t n) {
  if (n <= LongestShortCopy) {
    CopyShort(to, from, n);
  } else {
    std::memcpy(to, from, n);
  }
}

// Writes n blanks.
inline void FillBlanks(char* to, std::size_t n) {
  if (n <= LongestShortCopy) {
    CopyShort(to, ShortBlanks.data(), n);
  } else {
    std::memset(to, ' ', n);
  }
}

}  // namespace tolmar
