// Documents built from lines in memory, for the tests of editing and the designator scan.
#include "EditedDocument.h"

#include <algorithm>

namespace tolmar::test {

// Builds documents from lines in memory and copies their lines back out, either as the user sees
// them or as they are stored. The two views can differ on the cursor line, whose text may sit in
// the edit buffer.
std::unique_ptr<TextDocument> DocumentOfLines(const std::vector<std::string>& lines) {
  const auto capacity = static_cast<std::int16_t>(std::max<std::size_t>(100, lines.size()));
  std::unique_ptr<TextDocument> document = CreateDocument(capacity, 50);
  for (const std::string& line : lines) {
    document->InsertLine(document->LineCount(), line);
    // Measured on the stored line rather than the input, because trailing blanks are dropped on
    // insertion and must not count towards LongestLine.
    const auto length =
        static_cast<std::int16_t>(document->StoredLine(document->LineCount() - 1).size());
    document->LongestLine = std::max(document->LongestLine, length);
  }
  document->LoadCurrentLine();
  return document;
}

std::vector<std::string> VisibleLines(const TextDocument& document) {
  std::vector<std::string> lines;
  for (std::int16_t i = 0; i < document.LineCount(); ++i) lines.emplace_back(document.GetLine(i));
  return lines;
}

std::vector<std::string> StoredLines(const TextDocument& document) {
  std::vector<std::string> lines;
  for (std::int16_t i = 0; i < document.LineCount(); ++i)
    lines.emplace_back(document.StoredLine(i));
  return lines;
}

void SetLines(TextDocument& document, const std::vector<std::string>& lines) {
  // Removing from the end keeps the index valid until the document is empty.
  while (document.LineCount() > 0)
    document.RemoveLine(static_cast<std::int16_t>(document.LineCount() - 1));
  for (const std::string& line : lines) document.InsertLine(document.LineCount(), line);
}

}  // namespace tolmar::test
