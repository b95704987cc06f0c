// Check mode: every file a pattern matches is reformatted into memory and compared with
// what it holds; nothing is written anywhere, so a CI job can ask whether a batch run
// would change any file.
#pragma once

#include <string>

namespace tolmar {

enum CheckExitCode : int {
  CheckUnchanged = 0,  // no file would change
  CheckChanged = 1,    // a batch run would change at least one file
  CheckFailed = 2,     // a file could not be read or its run aborted (or bad arguments)
};

// Checks every file pattern matches (wildcards allowed, as for a batch run), in name order.
// Standard output gets the name of each file that would change, or with printDiff a
// unified diff of it; standard error gets the abort reports and the notes about files a
// batch leaves alone. Every file is checked, also after an abort. As for a batch, worker
// processes on every processor check files ahead (oneWorker keeps to one); what is printed
// is the same either way, in name order.
int RunCheck(const std::string& pattern, bool printDiff, bool oneWorker);

}  // namespace tolmar
