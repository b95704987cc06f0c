// Check mode: reformat into memory, compare, report; never write.
#include "shell/CheckMode.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Abort.h"
#include "core/ByteRecord.h"
#include "core/Console.h"
#include "core/ProgramFiles.h"
#include "document/TextDocument.h"
#include "formatter/Dictionary.h"
#include "platform/DirectorySearch.h"
#include "platform/FileResult.h"
#include "platform/FolderListings.h"
#include "platform/TextFile.h"
#include "platform/WorkerProcesses.h"
#include "shell/BatchBackups.h"
#include "shell/BatchSources.h"
#include "shell/BatchWorkPlan.h"
#include "shell/MessageRoute.h"
#include "shell/ReformatInMemory.h"
#include "shell/TextLines.h"
#include "shell/UnifiedDiff.h"

namespace tolmar {
namespace {

// What one file's check says, kept until its turn: a worker checks files ahead, and the
// check prints every file's lines in name order, as one process would.
struct FileCheck {
  enum class Verdict { Unchanged, Changed, Failed };
  Verdict Result = Verdict::Unchanged;
  // False when the batch would leave the source alone for its text (the note is in
  // Errors): it then claims no backup name.
  bool ClaimsBackup = false;
  std::string Output;  // for standard output: the name, or the diff
  std::string Errors;  // for standard error: reports and notes, one a line
};

// What check mode prints for a file whose reformatted text differs from its bytes.
std::string ChangeReport(const std::string& sourceName, const std::string& bytes,
                         const std::string& reformatted, bool printDiff) {
  if (!printDiff) return sourceName + "\n";
  // Every line keeps its end, so that patch applies the diff to the file as it is.
  const std::string diff =
      UnifiedDiff(SplitTextLinesWithEnds(bytes), SplitTextLinesWithEnds(reformatted),
                  sourceName + "\t(original)", sourceName + "\t(reformatted)");
  // The lines may stay while their ends do not: a batch writes every line end as CR LF.
  if (diff.empty()) return "Only the line ends of " + sourceName + " would change (to CR LF).\n";
  return diff;
}

// One matched file, asked what a batch run would do with it; nothing is written. With
// backups, the backup name is claimed as the batch claims it; without (a worker checking
// ahead), the caller claims it at the file's turn.
FileCheck CheckFile(const std::string& directory, const std::string& listedName,
                    BatchBackups* backups, bool printDiff) {
  FileCheck check;
  // Every message of the check is a diagnostic for standard error; abort reports reach it
  // too, since there is no batch log.
  CollectingMessageHost host([&](const std::string& text) { check.Errors += text + "\n"; });
  MessageRoute route(host);
  const std::string sourceName = directory + listedName;
  SetReportFileName(sourceName);  // a load failure is reported under this file's name
  std::unique_ptr<TextDocument> document = CreateDocument(200, 100);
  if (!LoadBatchSource(*document, sourceName)) {
    check.Result = FileCheck::Verdict::Failed;
    return check;
  }
  if (const LeftAlone reason = ReasonToLeaveAlone(*document); reason != LeftAlone::No) {
    check.Errors += LeftAloneText(reason, sourceName) + "\n";
    return check;
  }
  check.ClaimsBackup = true;
  const std::string backupName = BatchBackupName(directory, listedName);
  if (BackupIsTheSource(directory, listedName) ||
      (backups != nullptr && !backups->Claim(backupName))) {
    check.Errors += LeftAloneText(LeftAlone::NoBackupName, sourceName) + "\n";
    check.ClaimsBackup = false;
    return check;
  }
  const ReformatResult result = ReformatInMemory(*document);
  for (const std::string& message : result.Messages) check.Errors += message + "\n";
  std::string bytes;
  if (!result.Done) {
    check.Result = FileCheck::Verdict::Failed;
  } else if (!ReadFileBytes(sourceName, bytes)) {
    CheckIOResult("Read " + sourceName);
    check.Result = FileCheck::Verdict::Failed;
  } else if (result.Text != bytes) {
    check.Result = FileCheck::Verdict::Changed;
    check.Output = ChangeReport(sourceName, bytes, result.Text, printDiff);
  }
  return check;
}

// A check as a worker hands it over: verdict, claim, standard output, standard error.
std::string Encoded(const FileCheck& check) {
  ByteRecordWriter out;
  out.Number(static_cast<std::uint64_t>(check.Result));
  out.Number(check.ClaimsBackup ? 1 : 0);
  out.Text(check.Output);
  out.Text(check.Errors);
  return out.Take();
}

std::optional<FileCheck> Decoded(std::string_view bytes) {
  ByteRecordReader in(bytes);
  FileCheck check;
  std::uint64_t verdict = 0;
  std::uint64_t claims = 0;
  if (!in.Number(verdict) || !in.Number(claims) || !in.Text(check.Output) ||
      !in.Text(check.Errors) || !in.AtEnd()) {
    return std::nullopt;
  }
  check.Result = static_cast<FileCheck::Verdict>(verdict);
  check.ClaimsBackup = claims != 0;
  return check;
}

// The check of a file at its turn: the one a worker made ahead, with the backup name
// claimed now, in name order; else the file checked here.
FileCheck CheckAtTurn(const std::string& directory, const std::string& listedName,
                      const std::optional<std::string>& ahead, BatchBackups& backups,
                      bool printDiff) {
  const std::optional<FileCheck> decoded = ahead ? Decoded(*ahead) : std::nullopt;
  if (!decoded) return CheckFile(directory, listedName, &backups, printDiff);
  if (decoded->ClaimsBackup && !backups.Claim(BatchBackupName(directory, listedName))) {
    FileCheck refused;
    refused.Errors = LeftAloneText(LeftAlone::NoBackupName, directory + listedName) + "\n";
    return refused;
  }
  return *decoded;
}

}  // namespace

int RunCheck(const std::string& pattern, bool printDiff, bool oneWorker) {
  // Each folder is listed once for the whole check where a name is looked up ignoring
  // letter case (a backup that does not exist, a missing preference file), as in a batch.
  const FolderListingScope listings;
  DirectorySearch search;
  bool found = search.First(pattern);
  const std::string directory = search.Directory();
  std::vector<std::string> names;
  for (; found; found = search.Next()) names.push_back(search.Current().Name);
  if (names.empty()) {
    // Nothing checked is no answer: a CI step must not pass on a mistyped pattern.
    ErrorWriteLine("No file matches -- " + pattern);
    return CheckFailed;
  }
  // Nothing is written, so no file's check waits for another's: every worker may run ahead.
  const BatchWorkPlan plan = PlanBatchWork(directory, names, oneWorker);
  BatchBackups backups;
  bool changed = false;
  bool failed = false;
  {
    WorkerProcesses workers(
        plan.Workers, names.size(), 4 * static_cast<std::size_t>(plan.Workers),
        [&](std::size_t i) { return Encoded(CheckFile(directory, names[i], nullptr, printDiff)); });
    for (std::size_t i = 0; i < names.size(); ++i) {
      const FileCheck check =
          CheckAtTurn(directory, names[i], workers.TakeResult(i), backups, printDiff);
      ConsoleWrite(check.Output);
      ErrorWrite(check.Errors);
      changed = changed || check.Result == FileCheck::Verdict::Changed;
      failed = failed || check.Result == FileCheck::Verdict::Failed;
    }
  }
  IOResult();
  ReleaseDictionary();
  if (failed) return CheckFailed;
  return changed ? CheckChanged : CheckUnchanged;
}

}  // namespace tolmar
