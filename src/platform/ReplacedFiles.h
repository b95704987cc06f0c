// Files that a rename by another process will replace, held open until they are gone. The
// last close of a file that no name names any more gives its blocks back to the file
// system, and a file system that discards freed blocks at once waits for the device there:
// held open, a replaced file's release happens at its holder's close instead of inside the
// rename that replaced it. A batch worker holds the files its prepared files will replace,
// so that the batch, which renames every file in name order, never waits for a device.
#pragma once

#include <deque>
#include <string>

namespace tolmar {

// Opens the file that name stands for now only to hold it, where that helps: an ordinary
// file on a local file system, where a file held open after its replacement shows no trace
// (a network file system would keep it under a hidden name in its folder until the close).
// Its descriptor, or -1 when it is not held.
int HoldReplacedFile(const std::string& name);

class ReplacedFilesHeld {
 public:
  ReplacedFilesHeld() = default;
  ReplacedFilesHeld(const ReplacedFilesHeld&) = delete;
  ReplacedFilesHeld& operator=(const ReplacedFilesHeld&) = delete;
  ~ReplacedFilesHeld();

  // Holds the file that name stands for now, where that helps (HoldReplacedFile).
  void Hold(const std::string& name);
  // Closes every file held that no name names any more, and the oldest ones beyond
  // MaxHeld (a file its rename never came to, or will come to late: the rename releases it
  // then), so that a holder never runs short of descriptors.
  void ReleaseReplaced();
  // Closes every file held.
  void ReleaseAll();

  std::size_t Count() const { return held_.size(); }

  static constexpr std::size_t MaxHeld = 128;

 private:
  std::deque<int> held_;  // descriptors, oldest first
};

}  // namespace tolmar
