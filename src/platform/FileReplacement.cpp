// Replacing a file whole through a temporary file and a rename.
#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "platform/FolderListings.h"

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
  const std::string directory = DirectoryPart(target);
  const std::string base = target.substr(directory.size());
  std::string pattern = directory + "." + base + ".XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    SetIOResult(DosResultFromErrno(errno));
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
    SetIOResult(DosResultFromErrno(error));
    return false;
  }
  replacement.file = file;
  replacement.target = target;
  replacement.temporary = pattern;
  return true;
}

bool FinishReplacement(Replacement& replacement, bool failedBefore) {
  bool ok = !failedBefore;
  if (std::fflush(replacement.file) != 0) {
    if (ok) SetIOResult(WriteResult(errno));
    ok = false;
  }
  if (ok && fsync(fileno(replacement.file)) != 0) {
    SetIOResult(WriteResult(errno));
    ok = false;
  }
  if (std::fclose(replacement.file) != 0 && ok) {
    SetIOResult(WriteResult(errno));
    ok = false;
  }
  replacement.file = nullptr;
  if (ok && std::rename(replacement.temporary.c_str(), replacement.target.c_str()) != 0) {
    SetIOResult(WriteResult(errno));
    ok = false;
  }
  if (!ok) unlink(replacement.temporary.c_str());
  if (ok) NoteEntryCreated(replacement.target);
  return ok;
}

void AbandonReplacement(Replacement& replacement) {
  if (replacement.file != nullptr) std::fclose(replacement.file);
  replacement.file = nullptr;
  if (!replacement.temporary.empty()) unlink(replacement.temporary.c_str());
}

}  // namespace tolmar
