// The batch log: the one text file a batch run writes its record to, open from the start of
// the batch to its end.
#pragma once

#include <string>
#include <string_view>

namespace tolmar {

// Creates the log (an existing file is overwritten) and makes it where the abort reports of
// the batch and the exit report go (SetBatchLogSink). Returns 0 on success, else the DOS
// result code of the failure; no result is left pending either way.
int CreateLogFile(const std::string& name);

bool LogFileIsOpen();

// Writes text and a line end. Does nothing when the log is not open. A failing write is
// not reported and leaves no pending result behind: logging never raises a second error.
// It is remembered, though (see LogFileFailure).
void LogWriteLine(std::string_view text = {});

// Closes the log; nothing happens when it is not open.
void CloseLogFile();

// The result code of the first write or close of the log that failed since it was
// created; 0 when every one succeeded. A log that lost lines must not pass for a record of
// the run.
int LogFileFailure();

}  // namespace tolmar
