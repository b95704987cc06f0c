// An exclusive lock on a folder, held by one program run at a time: two batch runs of one
// installation share the folder's log and scratch file, so the second one must not start
// while the first one uses them.
#pragma once

#include <string>

namespace tolmar {

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();  // releases the lock

  // Takes the lock when no other run holds it; false when one does. A folder that cannot
  // be opened cannot be locked: that counts as acquired (the files in it fail on their own).
  bool TryAcquire(const std::string& folder);
  // Waits until the lock is free and takes it.
  void Acquire(const std::string& folder);
  void Release();

 private:
  bool Open(const std::string& folder);
  int descriptor_ = -1;
};

// In a copy of the program made by fork, as a worker process: closes the copy's descriptors
// of every lock the program holds. A copy keeps the lock held for as long as it lives;
// closed, the lock ends with the program that took it, even when it is killed. Closing is
// no unlock: the program's own hold stays.
void CloseInheritedFolderLocks();

}  // namespace tolmar
