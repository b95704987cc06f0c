// Files written for a later rename are made durable together instead of one fsync each: a
// sync of a whole file system (syncfs) makes durable every file whose text was complete when
// it began, so one sync serves every file written ahead so far, and no such file is renamed
// into place before a sync that covers it has succeeded.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/FileReplacement.h"

namespace tolmar {

// A moment on the machine's monotonic clock in nanoseconds, comparable between processes.
std::int64_t MonotonicMoment();

class DurabilityBarrier {
 public:
  DurabilityBarrier() = default;
  DurabilityBarrier(const DurabilityBarrier&) = delete;
  DurabilityBarrier& operator=(const DurabilityBarrier&) = delete;
  ~DurabilityBarrier();

  // Takes on the file system that holds folder ("" is the current one). It must be taken on
  // before any file that relies on it is written: a sync reports the write failures that
  // happened since then. Nothing is taken on where the system's sync of a file system does
  // not report write failures (Linux before 5.8): files there get their own fsync.
  void Cover(const std::string& folder);
  // True when files on device may leave their durability to this barrier (Cover took on
  // their file system). Also in a worker process made after Cover.
  bool Covers(dev_t device) const;

  // True when prepared may be renamed into place: made durable by its own fsync, by a sync
  // begun after its text was complete, or by a sync run now. False when that sync failed,
  // now or earlier in this barrier's life (the failure may have been any file written
  // before it, so no file there counts as durable again), or when the file system is not
  // covered: then prepared must not be installed.
  bool MakeDurable(PreparedReplacement& prepared);

 private:
  struct FileSystem {
    int folder = -1;                 // a descriptor opened by Cover, for syncfs
    std::string folderName;          // for the fault switch
    std::int64_t coveredBefore = 0;  // texts complete before this moment are durable
    bool failed = false;
  };

  std::map<dev_t, FileSystem> fileSystems_;
};

}  // namespace tolmar
