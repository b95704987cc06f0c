// Copying source ranges to the output as they stand.
#include "formatter/VerbatimCopy.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/StringHelpers.h"
#include "document/TextDocument.h"
#include "formatter/OutputAssembler.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "formatter/TokenOutput.h"
#include "lexer/Scanner.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

constexpr std::int16_t kNoWrapMargin = 255;

// Columns first..last (1-based, inclusive) of line, as far as the line reaches.
std::string_view Columns(std::string_view line, int first, int last) {
  first = std::max(first, 1);
  const int size = static_cast<int>(line.size());
  last = std::min(last, size);
  if (first > last) return {};
  return line.substr(static_cast<std::size_t>(first - 1),
                     static_cast<std::size_t>(last - first + 1));
}

// The smallest column of a non-blank character over the lines that are not blank.
int CommonIndentation(const TextDocument& document, int firstLine, int lastLine) {
  int smallest = 0;
  for (int i = firstLine; i <= lastLine; ++i) {
    const std::size_t blanks =
        document.StoredLine(static_cast<std::int16_t>(i)).find_first_not_of(' ');
    if (blanks == std::string::npos) continue;
    const int column = static_cast<int>(blanks) + 1;
    if (smallest == 0 || column < smallest) smallest = column;
  }
  return smallest > 0 ? smallest : 1;
}

void CopyLines(const TextDocument& document, TextPosition from, TextPosition to) {
  const int a = from.Line, b = to.Line, x = from.Column, y = to.Column;
  if (a < 0 || b < a) return;
  if (a == b) {
    AppendText(Columns(document.StoredLine(from.Line), x, y - 1), PlainText);
    return;
  }
  const int m = CommonIndentation(document, a, b);
  // An empty line is copied as blanks up to the common indentation.
  const std::string blankLine(static_cast<std::size_t>(m + 1), ' ');
  for (int i = a; i <= b; ++i) {
    const std::string_view stored = document.StoredLine(static_cast<std::int16_t>(i));
    const std::string_view line = stored.empty() ? std::string_view(blankLine) : stored;
    SetTrimPieces(false);
    if (i == a) {
      AppendText(Columns(line, x, static_cast<int>(line.size())), PlainText);
    } else if (i == b) {
      AppendText(Columns(line, m, y - 1), PlainText);
    } else {
      AppendText(Columns(line, m, static_cast<int>(line.size())), PlainText);
    }
    if (i != b) {
      EndLine();
      if (Aborted()) return;
    }
  }
}

// The text after the marker on the marker's own line.
std::string_view RestOfMarkerLine(const TextDocument& document, const Token& marker) {
  const std::string_view line = document.StoredLine(marker.Position.Line);
  const std::size_t markerEnd =
      std::min(line.size(), static_cast<std::size_t>(std::max(marker.Position.Column - 1, 0)));
  return line.substr(markerEnd);
}

// Text after the marker on the marker's own line belongs to the region (the copy proper
// starts with the next line, and the text would be lost): it is written as a line of its
// own, in the columns where it stands.
void CopyRestOfMarkerLine(const TextDocument& document, const Token& marker) {
  const std::string_view rest = RestOfMarkerLine(document, marker);
  if (TrimmedView(rest).empty()) return;
  std::string line(document.StoredLine(marker.Position.Line).size() - rest.size(), ' ');
  line += rest;
  AppendText(line, PlainText);
  SetTrimPieces(false);
  FlushLine(0);
}

// The comment still open at the end of a region's text, as the scanner reads the region
// when it reads the source as tokens: a quote opens a string up to its closing quote or the
// line's end, and "{" and "(*" a comment up to "}" or "*)". An end marker inside such a
// comment is that comment's text; ending the region there would reformat the comment's
// next lines.
enum class OpenComment : std::uint8_t { None, Brace, Paren };

OpenComment CommentOpenAfter(std::string_view text, OpenComment open) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (open != OpenComment::None) {
      const bool brace = open == OpenComment::Brace;
      const std::size_t end = text.find(brace ? "}" : "*)", i);
      if (end == std::string_view::npos) return open;
      open = OpenComment::None;
      i = end + (brace ? 1 : 2);
    } else if (text[i] == '\'') {
      const std::size_t end = text.find('\'', i + 1);
      if (end == std::string_view::npos) return OpenComment::None;
      i = end + 1;
    } else if (text[i] == '{') {
      open = OpenComment::Brace;
      ++i;
    } else if (text.substr(i, 2) == "(*") {
      open = OpenComment::Paren;  // taken whole: "(*)" does not close itself
      i += 2;
    } else {
      ++i;
    }
  }
  return open;
}

}  // namespace

bool OpensAsIsRegion(const Token& token) {
  if (!token.Comment || token.Comment->TextLines.empty()) return false;
  return SameText(token.Comment->TextLines.front(), Style().AsIsBegin.View());
}

void CopyVerbatim(const Token& fromToken, const Token& toToken) {
  const ParserState& s = Parser();
  if (s.Mode != ParseMode::Reformat || s.Document == nullptr || Aborted()) return;
  HoldRightMargin(kNoWrapMargin);
  CopyLines(*s.Document, fromToken.Position, toToken.Position);
  ReleaseRightMargin();
}

void AsIsRegion() {
  const ParserState& s = Parser();
  if (s.Mode != ParseMode::Reformat || s.Document == nullptr || Aborted()) return;
  const Token marker = CurrentToken();
  EmitToken();
  EndLine();
  if (Aborted()) return;
  HoldLeftMargin(0);
  Reposition(marker);
  CopyRestOfMarkerLine(*s.Document, marker);
  const std::string endMarker = Style().AsIsEnd.Text();
  const int lineCount = s.Document->LineCount();
  OpenComment open = CommentOpenAfter(RestOfMarkerLine(*s.Document, marker), OpenComment::None);
  int i = marker.Position.Line + 1;
  while (i < lineCount) {
    i = ReadRegionLine(static_cast<std::int16_t>(i)) + 1;
    const std::string_view line = ScanLine();
    AppendText(line, PlainText);
    SetTrimPieces(false);
    FlushLine(0);
    if (Aborted()) break;
    if (open == OpenComment::None && SameText(TrimmedView(line), endMarker)) break;
    open = CommentOpenAfter(line, open);
  }
  ContinueAtLine(static_cast<std::int16_t>(i), marker.ParenDepth);
  ReleaseLeftMargin();
  if (Aborted()) return;
  // The first of the two steps passes a token read from inside the region before the
  // copy. It is made neutral first: its parenthesis must not count, and an else must not
  // join an if after the region into "else if", which would drop that if.
  LookAheadToken().Code = tk::None;
  NextToken();
  if (Aborted()) return;
  NextToken();
}

}  // namespace tolmar
