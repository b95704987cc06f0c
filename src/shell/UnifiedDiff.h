// The unified diff of two texts given as lines, as check mode prints it.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

// "--- oldName", "+++ newName" and hunks with three lines of context ("@@ -a,b +c,d @@",
// then lines marked ' ', '-' and '+'), each line ended by '\n'; empty when the lines are
// equal. The line sequence is a shortest edit (Myers' algorithm, in linear space).
std::string UnifiedDiff(const std::vector<std::string>& oldLines,
                        const std::vector<std::string>& newLines, const std::string& oldName,
                        const std::string& newName);

}  // namespace tolmar
