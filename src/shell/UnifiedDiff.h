// The unified diff of two texts given as lines, as check mode prints it.
#pragma once

#include <string>
#include <vector>

#include "shell/TextLines.h"

namespace tolmar {

// "--- oldName", "+++ newName" and hunks with three lines of context ("@@ -a,b +c,d @@",
// then lines marked ' ', '-' and '+'), each line ended by '\n'; empty when the lines are
// equal. The line sequence is a shortest edit (Myers' algorithm, in linear space).
std::string UnifiedDiff(const std::vector<std::string>& oldLines,
                        const std::vector<std::string>& newLines, const std::string& oldName,
                        const std::string& newName);

// The same for lines that keep their line ends: lines are compared by their text alone, and
// each marked line ends as it did in its text (context and removed lines as in the old
// text, added lines as in the new), so that patch applies the diff to the old bytes. A CR
// LF stays CR LF (patch compares the CR too); any other end is written as '\n', and a last
// line without one is followed by "\ No newline at end of file". The headers and "@@" lines
// end with '\n' alone.
std::string UnifiedDiff(const std::vector<TextLine>& oldLines,
                        const std::vector<TextLine>& newLines, const std::string& oldName,
                        const std::string& newName);

}  // namespace tolmar
