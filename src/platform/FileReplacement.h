// The replacement of a file whole: the new text goes to a temporary file beside the target
// (or in the process's own folder there, OwnTemporaryFolder) and is renamed over it only
// when complete, so a failure leaves the old file as it was.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace tolmar {

// A replacement in progress: the temporary file beside the target.
struct Replacement {
  std::FILE* file = nullptr;
  std::string target;     // the file that is replaced (a link's destination)
  std::string temporary;  // the temporary file in the target's directory (or its own folder)
  int signalSlot = -1;    // its registration for removal by a stop signal
};

// Starts replacing name: refuses what a direct write would refuse (DosAccessDenied for a
// target the user may not write), then opens a temporary file in the target's directory
// (in this process's own folder there, where it has one).
// The new file keeps the old one's permissions and owner; a symbolic link is followed.
// newFileMode gives the permission bits when name does not exist yet; -1 means the usual
// ones. False, with a pending result, when it cannot start.
bool BeginReplacement(const std::string& name, Replacement& replacement, int newFileMode);

// A replacement whose text is complete in its temporary file, waiting only for the rename
// over its target (which another process may do: the names are whole paths). Its text is
// durable already (its own fsync), or is made durable by a durability barrier before the
// rename.
struct PreparedReplacement {
  std::string target;
  std::string temporary;
  int signalSlot = -1;  // its registration for removal by a stop signal, in this process
  bool durable = false;
  // The temporary file as the file it is (a file made since under its name is another).
  dev_t device = 0;
  ino_t inode = 0;
  std::int64_t completedAt = 0;  // when its text was complete (MonotonicMoment)
};

class DurabilityBarrier;

// Completes a replacement: the text is made durable, then renamed over the target. On any
// failure (also one recorded earlier, failedBefore) the temporary file goes and the target
// stays. False, with a pending result, when the target was not replaced.
bool FinishReplacement(Replacement& replacement, bool failedBefore);

// The first half of FinishReplacement: the text is written out and its file closed; the
// temporary file stays (registered as before) for InstallReplacement. The text is made
// durable by its own fsync, unless barrier covers its file system: then only its writeback
// is started, and the barrier makes it durable before the install. On any failure (also
// failedBefore) the temporary file goes: false, with a pending result.
bool PrepareReplacement(Replacement& replacement, bool failedBefore, PreparedReplacement& prepared,
                        const DurabilityBarrier* barrier = nullptr);

// The second half: the prepared file, durable by now, is renamed over its target. On
// failure (also when its text is not durable) the temporary file goes and the target stays:
// false, with a pending result.
bool InstallReplacement(PreparedReplacement& prepared);

// Removes a prepared file that will not be installed.
void DiscardReplacement(PreparedReplacement& prepared);

// Discards the temporary file; the target stays as it was.
void AbandonReplacement(Replacement& replacement);

}  // namespace tolmar
