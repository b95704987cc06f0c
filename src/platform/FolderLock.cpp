// The folder lock: an advisory lock on the folder itself, so that no lock file is ever
// left behind; the system releases it when the holder ends, however it ends.
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace tolmar {
namespace {

// The descriptors of the locks this program holds, for its copies to close.
std::vector<int>& HeldDescriptors() {
  static std::vector<int> descriptors;
  return descriptors;
}

}  // namespace

FolderLock::~FolderLock() {
  Release();
}

bool FolderLock::Open(const std::string& folder) {
  Release();
  descriptor_ = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor_ < 0) return false;
  HeldDescriptors().push_back(descriptor_);
  return true;
}

bool FolderLock::TryAcquire(const std::string& folder) {
  if (!Open(folder)) return true;
  int result;
  do {
    result = flock(descriptor_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0 || errno != EWOULDBLOCK) return true;
  Release();
  return false;
}

void FolderLock::Acquire(const std::string& folder) {
  if (!Open(folder)) return;
  while (flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
  }
}

void FolderLock::Release() {
  if (descriptor_ < 0) return;
  std::vector<int>& held = HeldDescriptors();
  held.erase(std::remove(held.begin(), held.end(), descriptor_), held.end());
  close(descriptor_);  // closing the only descriptor releases the lock
  descriptor_ = -1;
}

void CloseInheritedFolderLocks() {
  for (int descriptor : HeldDescriptors()) close(descriptor);
  HeldDescriptors().clear();
}

}  // namespace tolmar
