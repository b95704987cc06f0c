// Replacing a file whole through a temporary file and a rename.
#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/DurabilityBarrier.h"
#include "platform/FileFaults.h"
#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "platform/FolderListings.h"
#include "platform/OwnTemporaryFolder.h"
#include "platform/StopSignals.h"
#include "platform/TemporaryNames.h"

namespace tolmar {
namespace {

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

bool BeginReplacement(const std::string& name, Replacement& replacement, int newFileMode) {
  std::string target = ResolveNameForCreate(name);
  char real[PATH_MAX];
  if (realpath(target.c_str(), real) != nullptr) target = real;  // follows every link
  struct stat info;
  const bool existed = stat(target.c_str(), &info) == 0;
  if (existed) {
    if (S_ISDIR(info.st_mode) || access(target.c_str(), W_OK) != 0) {
      SetIOResult(DosAccessDenied);
      return false;
    }
  } else if (errno != ENOENT) {
    SetIOResult(OpenResult(errno, target));
    return false;
  } else {
    const std::string directory = DirectoryPart(target);
    if (!directory.empty() && !IsDirectoryName(directory)) {
      SetIOResult(DosPathNotFound);
      return false;
    }
  }
  std::string pattern = TemporaryNamePattern(TemporaryFolderFor(DirectoryPart(target)));
  int fd = -1;
  int signalSlot = -1;
  int createError = 0;
  {
    // A stop signal arriving as the file is made (at the return of its system call) would
    // otherwise find it not yet registered and leave it behind.
    const StopSignalsHeld held;
    fd = FileFaultDue(FileOperation::Open, target) ? -1 : mkstemp(pattern.data());
    createError = errno;
    if (fd >= 0) signalSlot = RegisterTemporaryFile(pattern);
  }
  if (fd < 0) {
    SetIOResult(OpenResult(createError, target));
    return false;
  }
  const mode_t fresh =
      newFileMode >= 0 ? static_cast<mode_t>(newFileMode) & 0777 : (0666 & ~CurrentUmask());
  const mode_t mode = existed ? (info.st_mode & 07777) : fresh;
  if (existed) {
    // Keeps the owner where we are allowed to; a plain user keeps their own.
    [[maybe_unused]] int ignored = fchown(fd, info.st_uid, info.st_gid);
  }
  fchmod(fd, mode);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    unlink(pattern.c_str());
    UnregisterTemporaryFile(signalSlot);
    SetIOResult(DosResultFromErrno(error));
    return false;
  }
  replacement.file = file;
  replacement.target = target;
  replacement.temporary = pattern;
  replacement.signalSlot = signalSlot;
  return true;
}

namespace {

// The steps that complete a replacement, each of which may fail on its own (a full disk
// shows at the flush or the close, a failing device at the fsync).
bool Flushed(Replacement& replacement) {
  if (FileFaultDue(FileOperation::Write, replacement.target)) return false;
  return std::fflush(replacement.file) == 0;
}
bool Synced(Replacement& replacement) {
  if (FileFaultDue(FileOperation::Fsync, replacement.target)) return false;
  return fsync(fileno(replacement.file)) == 0;
}
// Where a barrier makes the text durable later, its writeback is only started now, so that
// the barrier's sync has less left to wait for. It stands in for the fsync at the switch.
bool WritebackStarted(Replacement& replacement) {
  if (FileFaultDue(FileOperation::Fsync, replacement.target)) return false;
  return sync_file_range(fileno(replacement.file), 0, 0, SYNC_FILE_RANGE_WRITE) == 0;
}
bool Identified(Replacement& replacement, PreparedReplacement& prepared) {
  struct stat info;
  if (fstat(fileno(replacement.file), &info) != 0) return false;
  prepared.device = info.st_dev;
  prepared.inode = info.st_ino;
  return true;
}
// The text handed to the system, its file known, and made durable (or left to barrier).
bool WrittenOut(Replacement& replacement, PreparedReplacement& prepared,
                const DurabilityBarrier* barrier) {
  if (!Flushed(replacement) || !Identified(replacement, prepared)) return false;
  if (barrier != nullptr && barrier->Covers(prepared.device)) {
    if (!WritebackStarted(replacement)) return false;
    prepared.completedAt = MonotonicMoment();  // after the last write: the barrier's mark
    prepared.durable = false;
    return true;
  }
  prepared.durable = Synced(replacement);
  return prepared.durable;
}
bool Closed(Replacement& replacement) {
  const bool injected = FileFaultDue(FileOperation::Close, replacement.target);
  const int error = errno;
  const bool closed = std::fclose(replacement.file) == 0;
  if (injected) errno = error;
  return closed && !injected;
}
// The rename and forgetting the temporary name go together: a signal between them would
// remove whatever came to bear that name since.
bool Renamed(PreparedReplacement& prepared) {
  if (FileFaultDue(FileOperation::Rename, prepared.target)) return false;
  bool renamed = false;
  int renameError = 0;
  {
    const StopSignalsHeld held;
    renamed = std::rename(prepared.temporary.c_str(), prepared.target.c_str()) == 0;
    renameError = errno;
    if (renamed) {
      UnregisterTemporaryFile(prepared.signalSlot);
      prepared.signalSlot = -1;
    }
  }
  errno = renameError;  // for the result of a failed rename
  return renamed;
}

}  // namespace

bool PrepareReplacement(Replacement& replacement, bool failedBefore, PreparedReplacement& prepared,
                        const DurabilityBarrier* barrier) {
  prepared = PreparedReplacement{replacement.target, replacement.temporary, replacement.signalSlot};
  bool ok = !failedBefore;
  if (ok && !WrittenOut(replacement, prepared, barrier)) {
    SetIOResult(WriteResult(errno));
    ok = false;
  }
  if (!Closed(replacement) && ok) {
    SetIOResult(WriteResult(errno));
    ok = false;
  }
  replacement.file = nullptr;
  replacement.signalSlot = -1;
  if (!ok) DiscardReplacement(prepared);
  return ok;
}

bool InstallReplacement(PreparedReplacement& prepared) {
  // Never a text that may not be durable yet over the target's old one.
  if (!prepared.durable) errno = EIO;
  if (!prepared.durable || !Renamed(prepared)) {
    SetIOResult(WriteResult(errno));
    DiscardReplacement(prepared);
    return false;
  }
  NoteEntryCreated(prepared.target);
  return true;
}

void DiscardReplacement(PreparedReplacement& prepared) {
  if (!prepared.temporary.empty()) unlink(prepared.temporary.c_str());
  UnregisterTemporaryFile(prepared.signalSlot);
  prepared.signalSlot = -1;
}

bool FinishReplacement(Replacement& replacement, bool failedBefore) {
  PreparedReplacement prepared;
  return PrepareReplacement(replacement, failedBefore, prepared) && InstallReplacement(prepared);
}

void AbandonReplacement(Replacement& replacement) {
  if (replacement.file != nullptr) std::fclose(replacement.file);
  replacement.file = nullptr;
  if (!replacement.temporary.empty()) unlink(replacement.temporary.c_str());
  UnregisterTemporaryFile(replacement.signalSlot);
  replacement.signalSlot = -1;
}

}  // namespace tolmar
