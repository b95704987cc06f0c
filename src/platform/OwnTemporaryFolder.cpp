// A process's own folder for its temporary files, inside its targets' folder.
#include "platform/OwnTemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "platform/FileNames.h"
#include "platform/TemporaryNames.h"

namespace tolmar {
namespace {

struct OwnFolder {
  bool tried = false;
  std::string directory;  // the targets' folder, as named to MakeOwnTemporaryFolder
  std::string folder;     // the own folder in it, ending in '/'; empty: none
  dev_t device = 0;       // the targets' folder as the folder it is
  ino_t inode = 0;
  int descriptor = -1;  // the own folder, held open from its making on
  // Names of directories asked about, and whether each is the targets' folder: a target's
  // directory comes as the name given (relative, say) and as its link-free full name.
  std::vector<std::pair<std::string, bool>> named;
};

OwnFolder& ThisProcessFolder() {
  static OwnFolder own;
  return own;
}

// The last own folder removed, still open. The last close of a removed folder gives its
// block back to the file system, and one that discards freed blocks at once waits for the
// device there: held open, that happens as the process exits (or removes its next own
// folder), not inside the end of a worker, which the batch waits for.
int& RemovedFolderHeld() {
  static int descriptor = -1;
  return descriptor;
}

bool IsTheTargetsFolder(OwnFolder& own, const std::string& directory) {
  for (const auto& [name, same] : own.named) {
    if (name == directory) return same;
  }
  struct stat info;
  const bool same = stat(FolderOrCurrent(directory).c_str(), &info) == 0 && info.st_dev == own.device &&
                    info.st_ino == own.inode;
  own.named.emplace_back(directory, same);
  return same;
}

}  // namespace

bool MakeOwnTemporaryFolder(const std::string& directory) {
  OwnFolder& own = ThisProcessFolder();
  if (own.tried) return !own.folder.empty();
  own.tried = true;
  struct stat info;
  if (stat(FolderOrCurrent(directory).c_str(), &info) != 0) return false;
  const std::string folder = directory + OwnTemporaryFolderName(static_cast<int>(getpid()));
  // A name already taken is never used: what is there is not this process's.
  if (mkdir(folder.c_str(), 0700) != 0) return false;
  chmod(folder.c_str(), 0700);  // whatever the file-creation mask
  own.descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  own.directory = directory;
  own.folder = folder + "/";
  own.device = info.st_dev;
  own.inode = info.st_ino;
  own.named.emplace_back(directory, true);
  return true;
}

bool InOwnTemporaryFolder(const std::string& name) {
  const OwnFolder& own = ThisProcessFolder();
  return !own.folder.empty() && name.size() > own.folder.size() &&
         name.compare(0, own.folder.size(), own.folder) == 0 &&
         name.find('/', own.folder.size()) == std::string::npos;
}

std::string TemporaryFolderFor(const std::string& directory) {
  OwnFolder& own = ThisProcessFolder();
  if (own.folder.empty() || !IsTheTargetsFolder(own, directory)) return directory;
  return own.folder;
}

void RemoveOwnTemporaryFolder() {
  OwnFolder& own = ThisProcessFolder();
  if (!own.folder.empty()) {
    const int targets = open(FolderOrCurrent(own.directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (targets >= 0) {
      RemoveOwnTemporaryFolderOf(targets, static_cast<int>(getpid()));
      close(targets);
    }
    if (RemovedFolderHeld() >= 0) close(RemovedFolderHeld());
    RemovedFolderHeld() = own.descriptor;
  }
  own = OwnFolder{};
}

}  // namespace tolmar
