// Synthetic Pascal sources for the benchmarks: units with object types, routines, nested
// statements, comments and long expressions, of a chosen size.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tolmar {

class TextDocument;

namespace bench {

// The lines of a unit of about lineCount lines (at least one group of declarations, at most
// the 16,380 lines a document holds). The same count and seed give the same text.
std::vector<std::string> SyntheticUnit(int lineCount, unsigned seed = 1);

// A document holding lines, named fileName, as if loaded from that file.
std::unique_ptr<TextDocument> DocumentOf(const std::vector<std::string>& lines,
                                         const std::string& fileName);

// The bytes of lines with LF line ends.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace bench
}  // namespace tolmar
