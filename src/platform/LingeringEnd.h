// The end of a batch process left to a lingering process: one that shares the program's
// memory, holds the file the batch replaced last (TakeLastHeldFile), and lets both go only
// once the program has exited. Freeing that file waits for the device on a file system that
// discards freed blocks (about 0.3 ms for a source of a few hundred KB on this project's
// machines), and taking down a process's memory takes a few tenths of a millisecond more:
// whoever waits for the program (a shell, a build) need wait for neither.
#pragma once

namespace tolmar {

// Starts the lingering process; nothing else of the program changes. Call it when the
// program's work is done and only its end remains. The lingering process holds no other
// file of the program's (none of its standard streams, no lock) and takes no signal, and it
// ends as soon as the program has. Where none can be started, the program's own exit does
// the same work, as before.
void LeaveTheEndToALingeringProcess();

// Whether this build can start one (not on every processor, not under ThreadSanitizer).
bool LingeringEndPossible();

}  // namespace tolmar
