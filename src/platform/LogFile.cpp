// The batch log: one text file, written a piece at a time while a batch runs.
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
  std::string unflushed;  // whole lines, each with its line end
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
  State().unflushed.clear();
  State().file.RewriteEmptiedAside(name);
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
  State().unflushed.append(text);
  State().unflushed.append("\r\n");
}

void LogFlush() {
  if (!LogFileIsOpen() || State().unflushed.empty()) return;
  // One write of whole lines: a full disk shows at the piece that did not fit, and a log
  // cut short by a kill still ends with a whole line.
  WithoutResult([] {
    State().file.Write(State().unflushed);
    State().file.Flush();
  });
  State().unflushed.clear();
}

void LogFlushBeforeCopy() {
  LogFlush();
  if (LogFileIsOpen()) WithoutResult([] { State().file.Flush(); });  // waits for the emptying
}

void CloseLogFile() {
  if (!LogFileIsOpen()) return;
  LogFlush();
  WithoutResult([] { State().file.Close(); });
}

int LogFileFailure() {
  return State().failure;
}

}  // namespace tolmar
