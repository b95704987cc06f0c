// Check mode: reformat into memory, compare, report; never write.
#include "shell/CheckMode.h"

#include <memory>

#include "core/Abort.h"
#include "core/Console.h"
#include "core/MessageHost.h"
#include "core/ProgramFiles.h"
#include "core/StringHelpers.h"
#include "document/TextDocument.h"
#include "formatter/Dictionary.h"
#include "platform/DirectorySearch.h"
#include "platform/FileResult.h"
#include "platform/TextFile.h"
#include "shell/BatchBackups.h"
#include "shell/BatchSources.h"
#include "shell/MessageRoute.h"
#include "shell/ReformatInMemory.h"
#include "shell/UnifiedDiff.h"

namespace tolmar {
namespace {

// Every message of the check is a diagnostic: standard error, answered as a batch would.
class StandardErrorHost : public MessageHost {
 public:
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    ErrorWriteLine(text);
    return IdOk;
  }
  void MessageBeep(unsigned) override {}
};

enum class Verdict { Unchanged, Changed, Failed };

// What check mode prints for a file whose reformatted text differs from its bytes.
void ReportChange(const std::string& sourceName, const std::string& bytes,
                  const std::string& reformatted, bool printDiff) {
  if (!printDiff) {
    ConsoleWriteLine(sourceName);
    return;
  }
  const std::string diff = UnifiedDiff(SplitTextLines(bytes), SplitTextLines(reformatted),
                                       sourceName + "\t(original)", sourceName + "\t(reformatted)");
  if (diff.empty()) {
    // The lines stay, their ends do not: a batch writes every line end as CR LF.
    ConsoleWriteLine("Only the line ends of " + sourceName + " would change (to CR LF).");
  } else {
    ConsoleWrite(diff);
  }
}

// One matched file, asked what a batch run would do with it.
Verdict CheckOneFile(const std::string& directory, const std::string& listedName,
                     BatchBackups& backups, bool printDiff) {
  const std::string sourceName = directory + listedName;
  SetReportFileName(sourceName);  // a load failure is reported under this file's name
  std::unique_ptr<TextDocument> document = CreateDocument(200, 100);
  if (!LoadBatchSource(*document, sourceName)) return Verdict::Failed;
  LeftAlone reason = ReasonToLeaveAlone(*document);
  const std::string backupName = BatchBackupName(directory, listedName);
  if (reason == LeftAlone::No && (SameText(backupName, sourceName) || !backups.Claim(backupName))) {
    reason = LeftAlone::NoBackupName;
  }
  if (reason != LeftAlone::No) {
    ErrorWriteLine(LeftAloneText(reason, sourceName));
    return Verdict::Unchanged;
  }
  const ReformatResult result = ReformatInMemory(*document);
  for (const std::string& message : result.Messages) ErrorWriteLine(message);
  if (!result.Done) return Verdict::Failed;
  std::string bytes;
  if (!ReadFileBytes(sourceName, bytes)) {
    CheckIOResult("Read " + sourceName);
    return Verdict::Failed;
  }
  if (result.Text == bytes) return Verdict::Unchanged;
  ReportChange(sourceName, bytes, result.Text, printDiff);
  return Verdict::Changed;
}

}  // namespace

int RunCheck(const std::string& pattern, bool printDiff) {
  StandardErrorHost host;
  MessageRoute route(host);  // abort reports reach the host: there is no batch log
  const std::string patternDirectory = WholeDirectory(pattern);
  BatchBackups backups;
  bool changed = false;
  bool failed = false;
  DirectorySearch search;
  for (bool found = search.First(pattern); found; found = search.Next()) {
    switch (CheckOneFile(patternDirectory, search.Current().Name, backups, printDiff)) {
      case Verdict::Changed:
        changed = true;
        break;
      case Verdict::Failed:
        failed = true;
        break;
      case Verdict::Unchanged:
        break;
    }
  }
  IOResult();
  ReleaseDictionary();
  if (failed) return CheckFailed;
  return changed ? CheckChanged : CheckUnchanged;
}

}  // namespace tolmar
