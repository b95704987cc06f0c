// One sync of a file system for the many files written ahead on it.
#include "platform/DurabilityBarrier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/FileFaults.h"
#include "platform/FileNames.h"

namespace tolmar {
namespace {

// A sync of a file system reports the write failures on it since the descriptor it is
// given was opened only from Linux 5.8 on; before, it could succeed over a file whose
// writeback failed.
bool SyncReportsWriteFailures() {
  utsname system{};
  if (uname(&system) != 0) return false;
  int major = 0;
  int minor = 0;
  if (std::sscanf(system.release, "%d.%d", &major, &minor) != 2) return false;
  return major > 5 || (major == 5 && minor >= 8);
}

}  // namespace

std::int64_t MonotonicMoment() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

DurabilityBarrier::~DurabilityBarrier() {
  for (auto& [device, fileSystem] : fileSystems_) close(fileSystem.folder);
}

void DurabilityBarrier::Cover(const std::string& folder) {
  if (!SyncReportsWriteFailures()) return;
  const std::string name = FolderOrCurrent(folder);
  const int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info;
  if (fstat(fd, &info) != 0 || fileSystems_.count(info.st_dev) != 0) {
    close(fd);
    return;
  }
  FileSystem& fileSystem = fileSystems_[info.st_dev];
  fileSystem.folder = fd;
  fileSystem.folderName = name;
}

bool DurabilityBarrier::Covers(dev_t device) const {
  return fileSystems_.count(device) != 0;
}

bool DurabilityBarrier::MakeDurable(PreparedReplacement& prepared) {
  if (prepared.durable) return true;
  const auto found = fileSystems_.find(prepared.device);
  if (found == fileSystems_.end()) return false;
  FileSystem& fileSystem = found->second;
  if (fileSystem.failed) return false;
  if (prepared.completedAt >= fileSystem.coveredBefore) {
    // The file's text was complete before this moment: its writer took the moment after its
    // last write and before it handed the file over.
    const std::int64_t began = MonotonicMoment();
    const bool synced = !FileFaultDue(FileOperation::SyncFs, fileSystem.folderName) &&
                        syncfs(fileSystem.folder) == 0;
    if (!synced) {
      fileSystem.failed = true;
      return false;
    }
    fileSystem.coveredBefore = began;
  }
  prepared.durable = true;
  return true;
}

}  // namespace tolmar
