// The backups of one batch run: each source's backup name beside it, and the rule that a
// backup file serves one source only, so that no source's previous text is ever given up
// for another's.
#pragma once

#include <set>
#include <string>

namespace tolmar {

// The backup of the file listedName in directory (the directory as searched, ending with
// its separator): the name up to its last dot, then the backup extension of its own
// extension. The listed name is taken exactly as the directory lists it: a '\' in it is
// an ordinary character.
std::string BatchBackupName(const std::string& directory, const std::string& listedName);

// True when that backup would be the file itself (a name without an extension, or a file
// that is a backup already): it would not hold the file's previous text, so the batch
// leaves such a file alone.
bool BackupIsTheSource(const std::string& directory, const std::string& listedName);

// True when an existing backup is kept (replaceBackups is off and an ordinary file of that
// name is there, readable or not): the source is then replaced without a new backup.
bool BackupKept(const std::string& backupName, bool replaceBackups);

class BatchBackups {
 public:
  // True when no other source of this batch has used backupName, then it counts as used.
  // Names are compared ignoring letter case, both as given and as the existing file they
  // open (an open falls back to a match ignoring case): two sources whose backups would be
  // one file never share it, whatever the file system makes of letter case.
  bool Claim(const std::string& backupName);

 private:
  std::set<std::string> used_;
};

}  // namespace tolmar
