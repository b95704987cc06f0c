// The batch reformatting run over every file a name with wildcards matches.
#pragma once

#include <string>

namespace tolmar {

// Runs the batch over pattern (the first command-line argument); replaceBackups overwrites
// existing backup files. Called with InteractiveMode already false. Returns the exit code
// the program ends with: 0, or 1 when the batch failed.
int RunBatchReformat(const std::string& pattern, bool replaceBackups);

}  // namespace tolmar
