// UTF-8, one code point at a time: how the program's text meets the window system's and the
// language server's clients'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolmar {

// Appends the UTF-8 sequence of code point c.
void AppendUtf8(std::string& out, char32_t c);

// The code point that starts at utf8[at] (at < utf8.size()), advancing at past it; a
// malformed sequence gives U+FFFD and at moves on by at least one byte.
char32_t NextCodePoint(std::string_view utf8, std::size_t& at);

}  // namespace tolmar
