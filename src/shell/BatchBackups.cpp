// Backup names of a batch run and the one-source-per-backup rule.
#include "shell/BatchBackups.h"

#include "core/StringHelpers.h"
#include "platform/FileEntry.h"
#include "platform/FileNames.h"
#include "style/StyleSettings.h"

namespace tolmar {

std::string BatchBackupName(const std::string& directory, const std::string& listedName) {
  // The last dot counts: "a.b.c" splits at 3 into "a.b" and ".c". In ".profile" the dot is at 0,
  // so the whole name is passed as the extension.
  const std::size_t dot = listedName.rfind('.');
  if (dot == std::string::npos) return directory + listedName;  // no extension: itself
  return directory + listedName.substr(0, dot) + BackupExtension(listedName.substr(dot));
}

bool BackupKept(const std::string& backupName, bool replaceBackups) {
  // A size of 0 counts as existing, so an empty backup is kept too.
  return !replaceBackups && OrdinaryFileSize(backupName) >= 0;
}

bool BackupIsTheSource(const std::string& directory, const std::string& listedName) {
  return SameText(BatchBackupName(directory, listedName), directory + listedName);
}

bool BatchBackups::Claim(const std::string& backupName) {
  const std::string asGiven = UpperCased(backupName);
  const std::string asOpened = UpperCased(ResolveExistingName(backupName));
  // Both spellings are tested before either is stored, so a refused claim leaves the set
  // unchanged. A second claim of the same name fails, even for the same source.
  if (used_.count(asGiven) != 0 || used_.count(asOpened) != 0) return false;
  used_.insert(asGiven);
  used_.insert(asOpened);
  return true;
}

}  // namespace tolmar
