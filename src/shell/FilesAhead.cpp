// Files written ahead by a batch worker, and their removal when they are not installed.
#include "shell/FilesAhead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "core/Abort.h"
#include "core/OutputTranscript.h"
#include "platform/FileEntry.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "platform/StopSignals.h"

namespace tolmar {
namespace {

// A temporary file handed over, known by the file it is, not only by its name.
struct HandedFile {
  std::string name;
  dev_t device = 0;
  ino_t inode = 0;
};

std::vector<HandedFile>& HandedFiles() {
  static std::vector<HandedFile> files;
  return files;
}

void Forget(PrefetchedSource& ahead) {
  ahead.FilesPrepared = false;
  ahead.BackupKept = false;
  ahead.Backup = PreparedReplacement{};
  ahead.Output = PreparedReplacement{};
}

}  // namespace

bool WriteFilesAhead(const std::string& sourceName, const std::string& backupName,
                     bool replaceBackups, PrefetchedSource& ahead) {
  const std::size_t transcriptBefore = OutputCapture() ? OutputCapture()->size() : 0;
  // An existing backup is any ordinary file of that name, readable or not: it is kept.
  const bool backupKept = !replaceBackups && OrdinaryFileSize(backupName) >= 0;
  std::optional<PreparedReplacement> backup;
  if (!backupKept) backup = PrepareCopy(sourceName, backupName);
  std::optional<PreparedReplacement> output;
  if (backupKept || backup) output = PrepareText(sourceName, ahead.Text);
  if (!output) {
    if (backup) DiscardReplacement(*backup);
    IOResult();
    AbortRun(AbortCode::No, "");
    if (OutputCapture() != nullptr) OutputCapture()->resize(transcriptBefore);
    return false;
  }
  ahead.FilesPrepared = true;
  ahead.BackupKept = backupKept;
  if (backup) ahead.Backup = *backup;
  ahead.Output = *output;
  return true;
}

void HandOverFilesAhead(PrefetchedSource& ahead) {
  if (!ahead.FilesPrepared) return;
  for (PreparedReplacement* file : {&ahead.Backup, &ahead.Output}) {
    if (file->temporary.empty()) continue;
    struct stat info;
    if (lstat(file->temporary.c_str(), &info) == 0) {
      HandedFiles().push_back(HandedFile{file->temporary, info.st_dev, info.st_ino});
    }
    // Workers ignore the stop signals: their files are removed at their end instead.
    UnregisterTemporaryFile(file->signalSlot);
    file->signalSlot = -1;
  }
}

void RemoveFilesLeftAhead() {
  for (const HandedFile& file : HandedFiles()) {
    struct stat info;
    if (lstat(file.name.c_str(), &info) == 0 && info.st_dev == file.device &&
        info.st_ino == file.inode) {
      unlink(file.name.c_str());
    }
  }
  HandedFiles().clear();
}

void DiscardFilesAhead(PrefetchedSource& ahead) {
  if (!ahead.FilesPrepared) return;
  DiscardReplacement(ahead.Backup);
  DiscardReplacement(ahead.Output);
  Forget(ahead);
}

}  // namespace tolmar
