// A batch worker's writing ahead: after reformatting a source into memory it also writes
// the source's backup and reformatted text into temporary files beside them, made durable,
// so that the many fsyncs of a batch run side by side; the batch only renames them into
// place at the source's turn, in name order. What a worker hands over and the batch does
// not install (a batch that ends early, a source the batch leaves alone after all) the
// worker removes as it ends.
#pragma once

#include <string>

#include "shell/PrefetchedSource.h"

namespace tolmar {

// Writes ahead the files of sourceName whose reformatted text ahead holds: its backup
// under backupName (none when an existing backup is kept, replaceBackups false) and its
// replacement, exactly as the batch would write them, and records them in ahead. False when
// a step failed: nothing is left of it, the abort is cleared and what the step wrote to
// the transcript is dropped, so that the batch writes the files itself at the source's turn.
bool WriteFilesAhead(const std::string& sourceName, const std::string& backupName,
                     bool replaceBackups, PrefetchedSource& ahead);

// In a worker, once ahead was encoded for handing over: its files are the worker's to
// remove at its end (RemoveFilesLeftAhead) unless the batch has renamed them by then.
void HandOverFilesAhead(PrefetchedSource& ahead);

// In a worker as it ends: removes every file it handed over that is still where it wrote
// it (a file the batch renamed into place is gone from there; a file since made under the
// same name is another file and stays).
void RemoveFilesLeftAhead();

// In the batch: removes the files of a source it does not install.
void DiscardFilesAhead(PrefetchedSource& ahead);

}  // namespace tolmar
