// Making and recognising break-line comments from the style's Filler and line width.
#include "style/StyleBreakLine.h"

#include <algorithm>

#include "core/StringHelpers.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

// Filler, unless a text file cannot keep it inside a line as written (a line end, the
// end-of-text mark, or NUL, which reads back as a blank): then the default filler, since
// a break line of such characters would read back as something else or end the text.
char BreakLineFiller() {
  const char filler = Style().Filler;
  if (filler == '\0' || filler == '\r' || filler == '\n' || filler == '\x1A') {
    return StyleSettings{}.Filler;
  }
  return filler;
}

}  // namespace

std::string BreakLineText(int width) {
  if (width < 5) width = LineWidth();
  // The comment is a string of the program: never longer than 255. It keeps one filler
  // however narrow the line: a bare "(**)" is no break line to the scanner, so every
  // reformat of the output would keep it as a comment and add another.
  const int fill = std::clamp(width - 4, 1, static_cast<int>(MaxStringLength) - 4);
  std::string text;
  text.reserve(static_cast<std::size_t>(fill) + 4);
  text.append("(*").append(static_cast<std::size_t>(fill), BreakLineFiller()).append("*)");
  return text;
}

bool IsBreakLine(std::string_view text) {
  // Most lines are no break line: their first character after the blanks tells.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos || text[first] != '(') return false;
  const std::string_view t = TrimmedView(text);
  if (t.size() < 5 || !t.starts_with("(*") || !t.ends_with("*)")) {
    return false;
  }
  const char filler = BreakLineFiller();
  return std::all_of(t.begin() + 2, t.end() - 2, [filler](char c) { return c == filler; });
}

}  // namespace tolmar
