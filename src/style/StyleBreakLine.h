// Break-line comments: the highly visible comment lines the formatter inserts at fixed
// points, and their recognition so that reformatting does not multiply them.
#pragma once

#include <string>
#include <string_view>

namespace tolmar {

// "(*" + (width - 4) copies of Filler + "*)", exactly width characters long. A width below
// 5 means LineWidth; the result never exceeds 255 characters and always holds at least one
// Filler, so that IsBreakLine recognises it. A Filler that a text line cannot hold as
// written (NUL, CR, LF, Ctrl-Z) counts as the default '-', here and in IsBreakLine.
std::string BreakLineText(int width);

// True when text, trimmed of blanks, is at least 5 characters of "(*", then only the
// current Filler, then "*)".
bool IsBreakLine(std::string_view text);

}  // namespace tolmar
