// A text's lines, split at the line ends a source may have.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

// One line of a text and the line end that followed it there: "\r\n", "\r", "\n", or ""
// for a last line without one.
struct TextLine {
  std::string Text;
  std::string End;
};

// text split at its line ends (CR LF, a lone CR or a lone LF), a last line without a line
// end included.
std::vector<TextLine> SplitTextLinesWithEnds(const std::string& text);

// The same lines without their ends.
std::vector<std::string> SplitTextLines(const std::string& text);

}  // namespace tolmar
