// The batch log: one text file, written line by line while a batch runs.
#include "platform/LogFile.h"

#include "core/Abort.h"
#include "core/OutputTranscript.h"
#include "platform/FileResult.h"
#include "platform/TextFile.h"

namespace tolmar {
namespace {

struct LogState {
  TextFile file;
  int failure = 0;
};

LogState& State() {
  static LogState state;
  return state;
}

// Runs a log operation without letting its result reach the next CheckIOResult: a result
// pending from before is kept, the log's own is only remembered as the log's failure.
template <typename Operation>
void WithoutResult(Operation operation) {
  const int pendingBefore = IOResult();
  operation();
  const int result = IOResult();
  if (result != 0 && State().failure == 0) State().failure = result;
  if (pendingBefore != 0) SetIOResult(pendingBefore);
}

}  // namespace

int CreateLogFile(const std::string& name) {
  SetBatchLogSink(BatchLogSink{&LogWriteLine, &CloseLogFile});
  const int pendingBefore = IOResult();
  State().failure = 0;
  State().file.Rewrite(name);
  const int result = IOResult();
  if (pendingBefore != 0) SetIOResult(pendingBefore);
  return result;
}

bool LogFileIsOpen() {
  return State().file.IsOpen();
}

void LogWriteLine(std::string_view text) {
  if (!LogFileIsOpen()) return;
  if (OutputCapture() != nullptr) {
    AppendCaptured(OutputChannel::Log, text);
    return;
  }
  // Each line reaches the system at once: a full disk shows at the line that did not fit,
  // and the record of a run that is stopped ends with its last step.
  WithoutResult([&] {
    State().file.WriteLine(text);
    State().file.Flush();
  });
}

void CloseLogFile() {
  if (!LogFileIsOpen()) return;
  WithoutResult([] { State().file.Close(); });
}

int LogFileFailure() {
  return State().failure;
}

}  // namespace tolmar
