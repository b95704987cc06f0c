// How the C library's heap serves a batch: one short process whose file threads (a backup and
// a replacement written beside each run) come and go while the program's thread reformats.
#pragma once

namespace tolmar {

// Keeps every allocation of the process in the one heap and keeps freed memory there until
// the process ends. A batch is short, and what it frees it soon takes again for the next
// file; memory given back to the system while other threads run costs more than it saves.
// Worker processes started after it keep the setting. Call it before the first thread starts.
void KeepHeapForTheBatch();

}  // namespace tolmar
