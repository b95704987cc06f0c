// The choice of workers and of the sources that wait for the ones before them.
#include "shell/BatchWorkPlan.h"

#include <sys/stat.h>

#include <optional>
#include <set>
#include <utility>

#include "core/ProgramFiles.h"
#include "core/StringHelpers.h"
#include "platform/FileNames.h"
#include "platform/FolderListings.h"
#include "platform/WorkerProcesses.h"
#include "shell/BatchBackups.h"
#include "style/StyleSettings.h"

namespace tolmar {
namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

// The file a name stands for (links followed, letter case as every open finds it).
std::optional<FileIdentity> IdentityOf(const std::string& name) {
  struct stat info;
  // Most names exist as given; the lookup ignoring letter case only for the others.
  if (stat(name.c_str(), &info) != 0) {
    const std::string actual = ResolveMissingName(name);
    if (actual == name || stat(actual.c_str(), &info) != 0) return std::nullopt;
  }
  return FileIdentity{info.st_dev, info.st_ino};
}

// The file a source's backup name stands for. Most backups do not exist yet: a name that
// the folder's listing does not hold, not even ignoring letter case, is missing, and is not
// asked about (the first lookup of a name the system has not seen searches the folder on
// disk, one at a time before any worker starts).
std::optional<FileIdentity> BackupIdentityOf(const std::string& directory,
                                             const std::string& backup) {
  if (FindEntryIgnoringCase(directory, backup.substr(directory.size())).empty()) {
    return std::nullopt;
  }
  return IdentityOf(backup);
}

// Echo-first spelling of identifiers recases the directive words of the vocabulary in
// place when directives are not reserved words, and that spelling stays for the next run:
// each run's output then depends on the runs before it in the same program.
bool SpellingCarriesAcrossRuns() {
  PrepareStyle();  // the style every run of this batch starts with
  return Style().IdentifierCase == CaseEchoFirst && Style().ReserveDirectives == 0;
}

// A source that is one of the program's own files (the preference file, the dictionary,
// the log, the scratch file) changes what every later run reads or writes.
bool AnyProgramFile(const std::vector<std::optional<FileIdentity>>& sources) {
  std::set<FileIdentity> programFiles;
  for (const std::string& name : {PreferenceFileName(), DictionaryFileName(), LogFileName(),
                                  ScratchFileName(), HelpFileName()}) {
    if (const std::optional<FileIdentity> identity = IdentityOf(name))
      programFiles.insert(*identity);
  }
  for (const std::optional<FileIdentity>& source : sources) {
    if (source && programFiles.count(*source) != 0) return true;
  }
  return false;
}

}  // namespace

BatchWorkPlan PlanBatchWork(const std::string& directory, const std::vector<std::string>& names,
                            bool oneWorker, const std::vector<SearchRecord>* matches) {
  BatchWorkPlan plan;
  if (oneWorker || names.size() < 2 || SpellingCarriesAcrossRuns()) return plan;
  // The sources' folder listed once for the plan (and on, for the caller's scope).
  const FolderListingScope listings;
  std::vector<std::optional<FileIdentity>> sources;  // the file each source is
  sources.reserve(names.size());
  const bool matched = matches != nullptr && matches->size() == names.size();
  for (std::size_t i = 0; i < names.size(); ++i) {
    sources.push_back(matched ? FileIdentity{(*matches)[i].Device, (*matches)[i].Inode}
                              : IdentityOf(directory + names[i]));
  }
  if (AnyProgramFile(sources)) return plan;
  plan.Workers = std::max(AvailableProcessors(), 2);
  // What the batch writes before a source's turn: the earlier sources (through a link or a
  // second name the same file) and their backups (letter case ignored, as an open finds it).
  std::set<FileIdentity> earlierFiles;
  std::set<std::string> earlierBackups;
  std::set<std::string> earlierNames;  // the sources' and the backups' names
  plan.FilesPrepared.assign(names.size(), false);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string source = directory + names[i];
    const std::optional<FileIdentity>& identity = sources[i];
    const bool waits = (identity && earlierFiles.count(*identity) != 0) ||
                       earlierBackups.count(UpperCased(source)) != 0;
    if (waits) plan.WaitPoints.push_back(i);
    if (identity) earlierFiles.insert(*identity);
    const std::string backup = BatchBackupName(directory, names[i]);
    const std::optional<FileIdentity> backupIdentity = BackupIdentityOf(directory, backup);
    const bool backupIsEarlier = earlierNames.count(UpperCased(backup)) != 0 ||
                                 (backupIdentity && earlierFiles.count(*backupIdentity) != 0);
    plan.FilesPrepared[i] = !waits && !backupIsEarlier;
    earlierBackups.insert(UpperCased(backup));
    earlierNames.insert(UpperCased(source));
    earlierNames.insert(UpperCased(backup));
    if (backupIdentity) earlierFiles.insert(*backupIdentity);
  }
  return plan;
}

}  // namespace tolmar
