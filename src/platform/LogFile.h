// The batch log: the one text file a batch run writes its record to, open from the start of
// the batch to its end.
#pragma once

#include <string>
#include <string_view>

namespace tolmar {

// Creates the log (an existing file is overwritten) and makes it where the abort reports of
// the batch and the exit report go (SetBatchLogSink). Returns 0 on success, else the DOS
// result code of the failure; no result is left pending either way. The old text of an
// existing log is cut away on the releasing thread (TextFile::RewriteEmptiedAside): the
// first flush waits for that.
int CreateLogFile(const std::string& name);

bool LogFileIsOpen();

// Adds text and a line end to the log. Does nothing when the log is not open. The lines
// reach the file together at the next LogFlush (or the close): a batch hands over the
// record of each file in one piece.
void LogWriteLine(std::string_view text = {});

// Hands the lines added since the last flush to the system, so that the log holds them
// even if the program is stopped or killed next. A failing write is not reported and leaves
// no pending result behind: logging never raises a second error. It is remembered, though
// (see LogFileFailure).
void LogFlush();

// LogFlush, and nothing of the log's left in flight on another thread: before the process
// is copied (a worker process starts as a copy of this one, without its threads).
void LogFlushBeforeCopy();

// Flushes and closes the log; nothing happens when it is not open.
void CloseLogFile();

// The result code of the first flush or close of the log that failed since it was
// created; 0 when every one succeeded. A log that lost lines must not pass for a record of
// the run.
int LogFileFailure();

}  // namespace tolmar
