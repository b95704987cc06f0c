// The batch reformatting run over every file a name with wildcards matches.
#pragma once

#include <string>

namespace tolmar {

struct BatchOptions {
  bool ReplaceBackups = false;  // /R: existing backup files are overwritten
  // Another batch run of this installation holds the program folder: wait for it to end
  // (true), or refuse to run (false, /N).
  bool WaitForOtherBatch = true;
  // /1: one worker. Otherwise workers on every processor reformat sources ahead, and the
  // batch writes every file, its log and its console lines exactly as with one.
  bool OneWorker = false;
};

// Runs the batch over pattern (the first command-line argument). Called with
// InteractiveMode already false. Returns the exit code the program ends with: 0, or 1 when
// the batch failed (an abort, a log that could not be written, or a refusal to wait).
int RunBatchReformat(const std::string& pattern, const BatchOptions& options);

}  // namespace tolmar
