// Placing comments, kept tabs and kept blank lines in the output.
#pragma once

#include <string_view>

#include "lexer/Token.h"

namespace tolmar {

// Places a comment block: alone before starts a line; a one-line directive comment (and
// the as-is markers) goes to the left margin with whatever is pending; alone after ends
// the line; the lines of a multi-line comment start at the left margin with their own
// leading blanks.
void WriteComment(const CommentBlock& block);

// True when text begins with "{$" or "(*$", or equals AsIsBegin or AsIsEnd exactly.
bool IsDirectiveComment(std::string_view text);

}  // namespace tolmar
