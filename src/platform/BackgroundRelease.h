// Work on files let go to a thread of the process's own, where it may wait for the device
// while the program goes on. Freeing a file's blocks is such work: on a file system that
// discards freed blocks it waits for the device (about 0.2 ms for a file of a few hundred KB
// on this project's machines), whether a rename replaces the file or a file is emptied.
// A rename over a file that is still open only changes the folder: the replaced file's
// blocks are freed at its last close, which a file held through the rename
// (HoldReplacedFile) and released here leaves to the releasing thread.
#pragma once

#include <functional>
#include <future>
#include <string>

namespace tolmar {

// Runs job on the releasing thread, or here and now where no thread can be had (also in a
// process copied from the program's). The jobs run one at a time, in the order handed over.
void RunInBackground(std::function<void()> job);

// Closes a file on the releasing thread (-1 is ignored): its last close, and so the freeing
// of a held file replaced meanwhile, happens there. Where no thread can be had, the file
// is closed there and then. Files are let go one hand-over late: the newest stays held
// until the next comes (or TakeLastHeldFile takes it), so that the file a batch replaces
// last is never being freed when the process ends, which its exit would have to wait for.
void ReleaseInBackground(int held);

// The file handed over last and not let go yet, or -1: the caller holds it from now on.
int TakeLastHeldFile();

// Empties the open file fd (cuts it to nothing) on the releasing thread, through a
// descriptor of its own: fd may be closed meanwhile. The result is 0, or the errno of the
// failure. Where no thread can be had, the file is emptied at once.
std::future<int> EmptyInBackground(int fd);

}  // namespace tolmar
