// Replaced files held open until they are gone, so that their release is the holder's.
#include "platform/ReplacedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <utility>

namespace tolmar {
namespace {

// Local file systems on block devices, where a file open after its last name went is only
// an inode: nothing of it shows in a folder.
bool HeldWithoutTrace(int fd) {
  struct statfs system;
  if (fstatfs(fd, &system) != 0) return false;
  switch (static_cast<unsigned long>(system.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0xF2F52010:  // f2fs
      return true;
    default:
      return false;
  }
}

}  // namespace

int HoldReplacedFile(const std::string& name) {
  // Without waiting at the open (a named pipe there) and without following a last link:
  // a replacement renames over the file a link names, which is the name given here.
  const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !HeldWithoutTrace(fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

ReplacedFilesHeld::~ReplacedFilesHeld() {
  ReleaseAll();
}

void ReplacedFilesHeld::Hold(const std::string& name) {
  const int fd = HoldReplacedFile(name);
  if (fd >= 0) held_.push_back(fd);
}

void ReplacedFilesHeld::ReleaseReplaced() {
  std::deque<int> still;
  for (const int fd : held_) {
    struct stat info;
    if (fstat(fd, &info) == 0 && info.st_nlink > 0) {
      still.push_back(fd);
    } else {
      close(fd);
    }
  }
  for (; still.size() > MaxHeld; still.pop_front()) close(still.front());
  held_ = std::move(still);
}

void ReplacedFilesHeld::ReleaseAll() {
  for (const int fd : held_) close(fd);
  held_.clear();
}

}  // namespace tolmar
