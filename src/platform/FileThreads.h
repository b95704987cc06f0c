// Threads for work on files that may wait for the device (a text copy's reads and writes, a
// replacement's writes and its fsync), kept from one piece of work to the next. A batch has
// two such pieces of work per source: starting and ending a thread for each cost the
// program's own thread a tenth of a millisecond per source, and the threads of the pool are
// started once, and not by the program's own thread (StartFileThreadsAhead).
#pragma once

#include <functional>

namespace tolmar {

// Runs work on a free thread of the pool, or on a thread started for it now when none is
// free. Where no thread can be had, work is done here and now. A thread of the pool takes
// no stop signal (they are the program's thread's) and is never joined: it waits for work
// until the process ends.
void RunOnFileThread(std::function<void()> work);

// Starts count threads for the pool on the releasing thread, so that the caller neither
// waits for their start nor starts them when its work comes.
void StartFileThreadsAhead(int count);

}  // namespace tolmar
