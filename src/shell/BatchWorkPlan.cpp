// The choice of workers and of the sources that wait for the ones before them.
#include "shell/BatchWorkPlan.h"

#include <sys/stat.h>

#include <set>
#include <utility>

#include "core/ProgramFiles.h"
#include "core/StringHelpers.h"
#include "platform/FileNames.h"
#include "platform/WorkerProcesses.h"
#include "shell/BatchBackups.h"
#include "style/StyleSettings.h"

namespace tolmar {
namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

// The file a name stands for (links followed, letter case as every open finds it).
bool IdentityOf(const std::string& name, FileIdentity& identity) {
  struct stat info;
  if (stat(ResolveExistingName(name).c_str(), &info) != 0) return false;
  identity = {info.st_dev, info.st_ino};
  return true;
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
bool AnyProgramFile(const std::string& directory, const std::vector<std::string>& names) {
  std::set<FileIdentity> programFiles;
  for (const std::string& name : {PreferenceFileName(), DictionaryFileName(), LogFileName(),
                                  ScratchFileName(), HelpFileName()}) {
    FileIdentity identity;
    if (IdentityOf(name, identity)) programFiles.insert(identity);
  }
  for (const std::string& name : names) {
    FileIdentity identity;
    if (IdentityOf(directory + name, identity) && programFiles.count(identity) != 0) return true;
  }
  return false;
}

}  // namespace

BatchWorkPlan PlanBatchWork(const std::string& directory, const std::vector<std::string>& names,
                            bool oneWorker) {
  BatchWorkPlan plan;
  if (oneWorker || names.size() < 2 || SpellingCarriesAcrossRuns() ||
      AnyProgramFile(directory, names)) {
    return plan;
  }
  plan.Workers = std::max(AvailableProcessors(), 2);
  // What the batch writes before a source's turn: the earlier sources (through a link or a
  // second name the same file) and their backups (letter case ignored, as an open finds it).
  std::set<FileIdentity> earlierFiles;
  std::set<std::string> earlierBackups;
  std::set<std::string> earlierNames;  // the sources' and the backups' names
  plan.FilesPrepared.assign(names.size(), false);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string source = directory + names[i];
    FileIdentity identity;
    const bool known = IdentityOf(source, identity);
    const bool waits = (known && earlierFiles.count(identity) != 0) ||
                       earlierBackups.count(UpperCased(source)) != 0;
    if (waits) plan.WaitPoints.push_back(i);
    if (known) earlierFiles.insert(identity);
    const std::string backup = BatchBackupName(directory, names[i]);
    FileIdentity backupIdentity;
    const bool backupExists = IdentityOf(backup, backupIdentity);
    const bool backupIsEarlier = earlierNames.count(UpperCased(backup)) != 0 ||
                                 (backupExists && earlierFiles.count(backupIdentity) != 0);
    plan.FilesPrepared[i] = !waits && !backupIsEarlier;
    earlierBackups.insert(UpperCased(backup));
    earlierNames.insert(UpperCased(source));
    earlierNames.insert(UpperCased(backup));
    if (backupExists) earlierFiles.insert(backupIdentity);
  }
  return plan;
}

}  // namespace tolmar
