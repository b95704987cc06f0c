// The batch reformatting run. This build does not hold the run yet: the batch path says so
// and ends as a failure, so that nothing pretends to have reformatted a file.
#include "shell/BatchRun.h"

#include "platform/Console.h"

namespace tolmar {

int RunBatchReformat(const std::string&, bool) {
  ConsoleWriteLine("Batch reformatting is not available in this build.");
  return 1;
}

}  // namespace tolmar
