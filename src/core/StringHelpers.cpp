// Byte-string helpers shared by every module; ASCII letters only.
#include "core/StringHelpers.h"

#include <charconv>
#include <limits>

namespace tolmar {
namespace {

constexpr char Blank = ' ';

unsigned char FoldUpper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? c - 32 : c;
}

// Only for bytes already known to differ: equal ones would come out as less.
CompareResult CompareBytes(unsigned char x, unsigned char y) {
  return x > y ? CompareResult::greater : CompareResult::less;
}

}  // namespace

void UpperCase(std::string& s) {
  for (char& c : s) c = UpCase(c);
}

void LowerCase(std::string& s) {
  for (char& c : s) c = LowCase(c);
}

std::string UpperCased(std::string_view s) {
  std::string result(s);
  UpperCase(result);
  return result;
}

std::string LowerCased(std::string_view s) {
  std::string result(s);
  LowerCase(result);
  return result;
}

void CapWord(std::string& s) {
  // Lowering everything first leaves capitals only where they are set below: "MY_uNIT" becomes
  // "My_Unit".
  LowerCase(s);
  if (s.empty()) return;
  s[0] = UpCase(s[0]);
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] == '_') s[i] = UpCase(s[i]);
  }
}

CompareResult CompareText(std::string_view a, std::string_view b) {
  // Running to the longer length lets the padding count: "ab" equals "ab  ", but is greater than
  // "ab" followed by a tab, since a blank (32) is above a tab (9).
  const std::size_t n = a.size() > b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The bytes are taken as unsigned so that codes from 128 up sort after ASCII even where char
    // is signed.
    const unsigned char x = FoldUpper(i < a.size() ? static_cast<unsigned char>(a[i]) : Blank);
    const unsigned char y = FoldUpper(i < b.size() ? static_cast<unsigned char>(b[i]) : Blank);
    if (x != y) return CompareBytes(x, y);
  }
  return CompareResult::equal;
}

bool SameText(std::string_view a, std::string_view b) {
  // The length test is needed because CompareText pads: it finds "a" and "a " equal, which are not
  // the same text here.
  return a.size() == b.size() && CompareText(a, b) == CompareResult::equal;
}

std::string Trim(std::string_view s) {
  return std::string(TrimmedView(s));
}

std::string_view TrimmedView(std::string_view s) {
  const std::size_t first = s.find_first_not_of(Blank);
  // A string that is empty or all blanks ends here, so the search from the end always finds a
  // character.
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(Blank);
  return s.substr(first, last - first + 1);
}

std::string TrimRight(std::string_view s) {
  return std::string(TrimmedRightView(s));
}

std::string_view TrimmedRightView(std::string_view s) {
  const std::size_t last = s.find_last_not_of(Blank);
  if (last == std::string_view::npos) return {};
  return s.substr(0, last + 1);
}

void TrimRightInPlace(std::string& s) {
  const std::size_t last = s.find_last_not_of(Blank);
  // With no character left to keep, the string becomes empty; otherwise it ends just after its
  // last nonblank.
  s.resize(last == std::string::npos ? 0 : last + 1);
}

std::string StringOfChar(char c, int n) {
  if (n <= 0) return {};
  // A larger count is cut to the limit: 300 gives 255 characters.
  if (n > static_cast<int>(MaxStringLength)) n = static_cast<int>(MaxStringLength);
  return std::string(static_cast<std::size_t>(n), c);
}

int FirstNotIn(std::string_view s, std::string_view allowed) {
  const std::string upperAllowed = UpperCased(allowed);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Both sides are folded, so the case used in allowed does not matter either. The position is
    // 1-based, which leaves 0 free to mean that nothing was found, as for an empty s.
    if (upperAllowed.find(UpCase(s[i])) == std::string::npos) return static_cast<int>(i + 1);
  }
  return 0;
}

std::string NumberToText(std::int32_t n) {
  return std::to_string(n);
}

std::int32_t TextToNumber(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::string_view digits(trimmed);
  const bool negative = digits.starts_with('-');
  // One sign is taken, and it comes before the '$': "-$10" gives -16, while "$-10" is refused.
  if (negative || digits.starts_with('+')) digits.remove_prefix(1);
  const bool hex = digits.starts_with('$');
  if (hex) digits.remove_prefix(1);
  // Digits only from here: an unsigned reading takes no sign of its own.
  std::uint64_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  // The conversion stops at the first character that is no digit, so the end must be checked too:
  // "12x" would otherwise read as 12.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
    return BadNumber;
  }
  // Hexadecimal text may spell the whole 32-bit pattern ($FFFFFFFF is -1).
  if (value > (hex ? 0xFFFFFFFFull : 2147483648ull)) return BadNumber;
  // Decimal 2147483648 gets this far only so that "-2147483648" can be read; without the minus the
  // range test below refuses it. The 64-bit type lets the negation happen without overflow.
  std::int64_t number = hex ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value))
                            : static_cast<std::int64_t>(value);
  if (negative) number = -number;
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max()) {
    return BadNumber;
  }
  return static_cast<std::int32_t>(number);
}

}  // namespace tolmar
