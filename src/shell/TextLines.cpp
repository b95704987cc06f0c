// Splitting a text at CR LF, lone CR and lone LF.
#include "shell/TextLines.h"

namespace tolmar {

// Gathers characters in one pass until a CR or LF closes the line; SplitTextLines runs the same
// split and moves out just the texts.
std::vector<TextLine> SplitTextLinesWithEnds(const std::string& text) {
  std::vector<TextLine> lines;
  TextLine line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line.Text += c;
      continue;
    }
    line.End = c;
    // Taking the LF here makes "a\r\nb" two lines, not three.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') line.End += text[++i];
    lines.push_back(std::move(line));
    line = TextLine();
  }
  // "a\n" gives one line, with no empty one after it.
  if (!line.Text.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  for (TextLine& line : SplitTextLinesWithEnds(text)) lines.push_back(std::move(line.Text));
  return lines;
}

}  // namespace tolmar
