// Replaced files let go on a thread of the process's own. A rename over a file that is still
// open only changes the folder: the replaced file's blocks are freed at its last close, and
// on a file system that discards freed blocks that close waits for the device (about 0.2 ms
// for a file of a few hundred KB on this project's machines). A file held through the rename
// and let go here leaves that wait to the releasing thread while the program goes on.
#pragma once

#include <string>

namespace tolmar {

// Opens the file that name names (its last link not followed) only to hold it: -1 when there
// is none. Nothing is read or changed.
int HoldFile(const std::string& name);

// Closes a held file on the releasing thread (-1 is ignored): its last close, and so the
// freeing of a file replaced meanwhile, happens there. Where no thread can be had, the file
// is closed at once.
void ReleaseInBackground(int held);

}  // namespace tolmar
