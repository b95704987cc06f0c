// Byte-string helpers: ASCII-only case folding, case-insensitive comparison, trimming,
// number conversion. No locale is consulted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolmar {

enum class CompareResult : std::uint8_t { less = 0, equal = 1, greater = 2 };

constexpr std::int32_t BadNumber = -2147483647;

// The longest string the program keeps.
constexpr std::size_t MaxStringLength = 255;

// Inline: every word of a run is folded a character at a time.
constexpr char LowCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
constexpr char UpCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
void UpperCase(std::string& s);
void LowerCase(std::string& s);
std::string UpperCased(std::string_view s);
std::string LowerCased(std::string_view s);
// Lower case, then upper case for the first character and every character after '_'.
void CapWord(std::string& s);

// Compares ignoring ASCII case; a shorter string is padded with blanks.
CompareResult CompareText(std::string_view a, std::string_view b);
// Equal lengths and CompareText equal.
bool SameText(std::string_view a, std::string_view b);

// Remove blanks (32) only; tabs stay.
std::string Trim(std::string_view s);
// What Trim keeps, as a view into s (no copy: for tests such as "only blanks").
std::string_view TrimmedView(std::string_view s);
std::string TrimRight(std::string_view s);
// What TrimRight keeps, as a view into s.
std::string_view TrimmedRightView(std::string_view s);
void TrimRightInPlace(std::string& s);

std::string StringOfChar(char c, int n);
// 1-based position of the first character of s (ignoring case) not in allowed; 0 if none.
int FirstNotIn(std::string_view s, std::string_view allowed);

std::string NumberToText(std::int32_t n);
// Pascal integer syntax (sign, decimal or $hex) after Trim; BadNumber on any error.
std::int32_t TextToNumber(std::string_view s);

// Cuts s to at most n characters.
inline std::string Cut(std::string_view s, std::size_t n) {
  return std::string(s.substr(0, n));
}

}  // namespace tolmar
