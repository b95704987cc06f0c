// Documents built from lines in memory, and their lines as copies, for the tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document/TextDocument.h"

namespace tolmar::test {

// A document holding lines as loading would leave them (LongestLine set, trailing blanks
// removed), with the cursor on line 0 and the edit buffer loaded.
std::unique_ptr<TextDocument> DocumentOfLines(const std::vector<std::string>& lines);

// Every line as the user sees it (GetLine: the edit buffer for the cursor line).
std::vector<std::string> VisibleLines(const TextDocument& document);
// Every line as the document stores it (StoredLine).
std::vector<std::string> StoredLines(const TextDocument& document);
// Makes lines the document's text (each stored as InsertLine stores it); nothing else of the
// document changes.
void SetLines(TextDocument& document, const std::vector<std::string>& lines);

}  // namespace tolmar::test
