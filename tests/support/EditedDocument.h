// Documents built from lines in memory, for the tests of editing and the designator scan.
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

}  // namespace tolmar::test
