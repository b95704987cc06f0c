// Files written ahead by a batch worker, and their removal when they are not installed.
#include "shell/FilesAhead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "core/Abort.h"
#include "core/OutputTranscript.h"
#include "platform/FileNames.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "platform/OwnTemporaryFolder.h"
#include "platform/ReplacedFiles.h"
#include "platform/StopSignals.h"
#include "shell/BatchBackups.h"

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

// The files the handed-over ones will replace: their release (the blocks of a source's old
// text given back) is the worker's, not the batch's at its rename.
ReplacedFilesHeld& FilesToBeReplaced() {
  static ReplacedFilesHeld files;
  return files;
}

// Removes name if it is still the file it was (a file since made under that name stays).
void RemoveIfSameFile(const std::string& name, dev_t device, ino_t inode) {
  struct stat info;
  if (lstat(name.c_str(), &info) == 0 && info.st_dev == device && info.st_ino == inode) {
    unlink(name.c_str());
  }
}

void Forget(PrefetchedSource& ahead) {
  ahead.FilesPrepared = false;
  ahead.BackupKept = false;
  ahead.Backup = PreparedReplacement{};
  ahead.Output = PreparedReplacement{};
}

}  // namespace

bool WriteFilesAhead(const std::string& sourceName, const std::string& backupName,
                     bool replaceBackups, const DurabilityBarrier& barrier,
                     PrefetchedSource& ahead) {
  const std::size_t transcriptBefore = OutputCapture() ? OutputCapture()->size() : 0;
  // The worker's files go to its own folder where it can have one, else beside the sources.
  MakeOwnTemporaryFolder(DirectoryPart(sourceName));
  const bool backupKept = BackupKept(backupName, replaceBackups);
  std::optional<PreparedReplacement> backup;
  if (!backupKept) backup = PrepareCopy(sourceName, backupName, &barrier);
  std::optional<PreparedReplacement> output;
  if (backupKept || backup) output = PrepareText(sourceName, ahead.Text, &barrier);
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
  FilesToBeReplaced().ReleaseReplaced();
  if (!ahead.FilesPrepared) return;
  for (PreparedReplacement* file : {&ahead.Backup, &ahead.Output}) {
    if (file->temporary.empty()) continue;
    HandedFiles().push_back(HandedFile{file->temporary, file->device, file->inode});
    FilesToBeReplaced().Hold(file->target);
    // Workers ignore the stop signals: their files are removed at their end instead.
    UnregisterTemporaryFile(file->signalSlot);
    file->signalSlot = -1;
  }
}

void RemoveFilesLeftAhead() {
  for (const HandedFile& file : HandedFiles()) {
    // Those in the worker's own folder, where no one else makes files, go with it.
    if (!InOwnTemporaryFolder(file.name)) RemoveIfSameFile(file.name, file.device, file.inode);
  }
  HandedFiles().clear();
  RemoveOwnTemporaryFolder();
}

void DiscardFilesAhead(PrefetchedSource& ahead) {
  if (!ahead.FilesPrepared) return;
  DiscardReplacement(ahead.Backup);
  DiscardReplacement(ahead.Output);
  Forget(ahead);
}

void RemoveFilesOfLostResult(const std::string& result) {
  const std::optional<PrefetchedSource> ahead = DecodePrefetched(result);
  if (!ahead || !ahead->FilesPrepared) return;
  for (const PreparedReplacement* file : {&ahead->Backup, &ahead->Output}) {
    if (!file->temporary.empty()) RemoveIfSameFile(file->temporary, file->device, file->inode);
  }
}

}  // namespace tolmar
