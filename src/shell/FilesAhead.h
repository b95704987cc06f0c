// A batch worker's writing ahead: after reformatting a source into memory it also writes
// the source's backup and reformatted text into temporary files (in a folder of the
// worker's own inside the sources' folder, else beside them), so that the writing of a
// batch runs side by side; the batch makes them durable together (one sync of the file
// system for every file written so far) and only renames them into place at the source's
// turn, in name order. What a worker hands over and the batch does not install (a
// batch that ends early, a source the batch leaves alone after all) the worker removes as
// it ends; for a worker that ended by itself (a crash) the batch does, at its end.
#pragma once

#include <string>

#include "platform/DurabilityBarrier.h"
#include "shell/PrefetchedSource.h"

namespace tolmar {

// Writes ahead the files of sourceName whose reformatted text ahead holds: its backup
// under backupName (none when an existing backup is kept, replaceBackups false) and its
// replacement, exactly as the batch would write them, and records them in ahead. Their
// durability is left to barrier where it covers their file system. False when a step
// failed: nothing is left of it, the abort is cleared and what the step wrote to the
// transcript is dropped, so that the batch writes the files itself at the source's turn.
bool WriteFilesAhead(const std::string& sourceName, const std::string& backupName,
                     bool replaceBackups, const DurabilityBarrier& barrier,
                     PrefetchedSource& ahead);

// In a worker, as ahead is handed over: its files are the worker's to
// remove at its end (RemoveFilesLeftAhead) unless the batch has renamed them by then, and
// the files they will replace are held open until they are gone (see ReplacedFilesHeld).
void HandOverFilesAhead(PrefetchedSource& ahead);

// In a worker as it ends: removes every file it handed over that is still where it wrote
// it (a file the batch renamed into place is gone from there; a file since made under the
// same name is another file and stays), then its own folder. The files it held it lets go
// of as it exits: where closing a replaced file frees its blocks, that takes long, and the
// batch need not wait.
void RemoveFilesLeftAhead();

// In the batch: removes the files of a source it does not install.
void DiscardFilesAhead(PrefetchedSource& ahead);

// In the batch, for the encoded result of a worker that ended by itself, which the batch
// never took (that worker does not remove its files): removes each file the result hands
// over that is still where the worker wrote it, as that same file.
void RemoveFilesOfLostResult(const std::string& result);

}  // namespace tolmar
