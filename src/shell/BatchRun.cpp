// The batch reformatting run: every file a name with wildcards matches is reformatted in
// place, with a backup beside it, a log file and a console report.
#include "shell/BatchRun.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/Abort.h"
#include "core/Console.h"
#include "core/MessageHost.h"
#include "core/OutputTranscript.h"
#include "core/ProgramFiles.h"
#include "document/TextDocument.h"
#include "formatter/Dictionary.h"
#include "formatter/RunControl.h"
#include "lexer/ConditionalCheck.h"
#include "lexer/Scanner.h"
#include "platform/BatchHeap.h"
#include "platform/DirectorySearch.h"
#include "platform/DurabilityBarrier.h"
#include "platform/FileEntry.h"
#include "platform/FileNames.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "platform/FileThreads.h"
#include "platform/FolderListings.h"
#include "platform/FolderLock.h"
#include "platform/LogFile.h"
#include "platform/MemoryFigures.h"
#include "platform/NameCacheWarmUp.h"
#include "platform/StopSignals.h"
#include "platform/WorkerProcesses.h"
#include "platform/WrittenAhead.h"
#include "shell/BatchBackups.h"
#include "shell/BatchSources.h"
#include "shell/BatchWorkPlan.h"
#include "shell/CommandLine.h"
#include "shell/FilesAhead.h"
#include "shell/PrefetchedSource.h"
#include "style/StyleSettings.h"

namespace tolmar {
namespace {

constexpr const char* ErrorBanner[] = {
    "   ****************************************************",
    "   *                                                  *",
    "   *        Error in processing, see LogFile.         *",
    "   *                                                  *",
    "   ****************************************************",
};

std::string MemoryFiguresLine() {
  const FreeMemory figures = CurrentFreeMemory();
  return "MemAvail " + std::to_string(figures.Available) + " MaxAvail " +
         std::to_string(figures.LargestBlock);
}

void ToConsoleIfProgress(const std::string& line) {
  if (ShowProgress()) ConsoleWriteLine(line);
}

void LogAndShow(const std::string& line) {
  ToConsoleIfProgress(line);
  LogWriteLine(line);
}

// Two batch runs of one installation would share its log and scratch file, and each would
// install the other's output over its sources: the program folder is held for the whole
// run. False when another run holds it and the options say not to wait.
bool HoldProgramFolder(FolderLock& lock, const BatchOptions& options) {
  if (lock.TryAcquire(ProgramDirectory())) return true;
  const std::string holder = "Another batch run is using " + ProgramDirectory();
  if (!options.WaitForOtherBatch) {
    ConsoleWriteLine(holder + ", no changes.");
    return false;
  }
  ConsoleWriteLine(holder + ", waiting for it to end.");
  lock.Acquire(ProgramDirectory());
  return true;
}

// Reformats the loaded document into output: the scratch file, the replacement written
// beside the run, or memory in a worker's run. False when the run aborted, also when the
// scratch file failed at its close; the output is closed either way.
bool ReformatLoadedDocument(TextDocument& document, const RunOutput& output) {
  ToConsoleIfProgress(document.FileName + " " + std::to_string(document.LineCount()) + " lines");
  StyleSettings style = LoadRunStyle();
  style.PromptNewWords = 0;  // a batch never asks the user how to spell a word
  const ParserRunResult result = RunParser(document, ParseMode::Reformat, style, output);
  if (!result.Started) return false;       // the start has closed what it opened
  if (ShowProgress()) ConsoleWriteLine();  // ends the line of progress dots
  return result.Completed();
}

// Saves the source's current text under its backup name, unless an earlier backup is kept:
// from the copy written ahead when there is one, else by a copy now. False when the copy
// aborted.
bool MakeBackup(const std::string& sourceName, const std::string& backupName, bool replaceBackups,
                WrittenAhead* copiedAhead = nullptr) {
  if (BackupKept(backupName, replaceBackups)) {
    LogAndShow(backupName + " -- existing backup not replaced ");
    return true;
  }
  if (copiedAhead != nullptr && copiedAhead->Started()) {
    copiedAhead->Install();
  } else {
    CopyTextFile(sourceName, backupName);
  }
  if (IsAborted() != AbortCode::No) return false;
  LogAndShow(sourceName + " saved as " + backupName);
  return true;
}

// Whether a source's backup and replacement may be written while its run goes on: they then
// read and replace what the copies at their turn would, as long as nothing the run writes
// (the scratch file, in the program folder) can be the source or the backup, which a link
// could make them.
bool MayWriteAhead(const std::string& sourceName, const std::string& backupName) {
  return !IsSymbolicLink(sourceName) && !IsSymbolicLink(backupName) &&
         !SameDirectory(DirectoryPart(sourceName), ProgramDirectory());
}

// A source's backup and replacement written beside its run, each on a thread of its own:
// the backup copied from the loaded source (its fsync above all goes on while the run does),
// the replacement from the text as the run hands it over, instead of through the scratch
// file: that is neither written nor read back, as in a worker's run, whose text stays in
// memory. A run that does not complete discards both.
struct FilesBesideTheRun {
  WrittenAhead backup;
  WrittenAhead replacement;
};

enum class FileOutcome { Done, Skipped, Stop };

// Loads the source; Stop when it cannot be read, Skipped when it must not be reformatted.
FileOutcome LoadSource(TextDocument& document, const std::string& sourceName) {
  if (!LoadBatchSource(document, sourceName)) return FileOutcome::Stop;
  const LeftAlone reason = ReasonToLeaveAlone(document);
  if (reason == LeftAlone::No) return FileOutcome::Done;
  const std::string text = LeftAloneText(reason, sourceName);
  if (reason == LeftAlone::Protected) {
    LogAndShow(text);
  } else {
    LogWriteLine(text);
    ShowMessageBox(text, KindWarning | ButtonOK, AnswerOK);
  }
  return FileOutcome::Skipped;
}

void WriteFileHeader(const std::string& sourceName) {
  LogWriteLine();
  LogWriteLine("SourceFileName: " + sourceName);
  const std::string memory = MemoryFiguresLine();  // the same line on the console and in the log
  ConsoleWriteLine(memory);
  LogWriteLine(memory);
}

// The record of a file so far reaches the log before its source is replaced: a batch
// stopped or killed after that leaves a log that says where the source's backup is.
void RecordBeforeReplacing() {
  LogFlush();
}

// Replaces the source with the scratch file's text, after its backup. False when a copy
// aborted.
bool BackUpAndReplace(const std::string& sourceName, const std::string& backupName,
                      bool replaceBackups, FilesBesideTheRun& ahead) {
  if (!MakeBackup(sourceName, backupName, replaceBackups, &ahead.backup)) return false;
  RecordBeforeReplacing();
  if (ahead.replacement.Started()) {
    ahead.replacement.Install();
  } else {
    CopyTextFile(ScratchFileName(), sourceName);
  }
  return IsAborted() == AbortCode::No;
}

// One matched file after its log header, from its load to its replacement.
FileOutcome ReformatSource(const std::string& directory, const std::string& listedName,
                           BatchBackups& backups, bool replaceBackups) {
  const std::string sourceName = directory + listedName;
  std::unique_ptr<TextDocument> document = CreateDocument(200, 100);
  if (const FileOutcome loaded = LoadSource(*document, sourceName); loaded != FileOutcome::Done)
    return loaded;
  const std::string backupName = BatchBackupName(directory, listedName);
  // A backup that another source of this batch has used would not hold this source's
  // previous text either.
  if (BackupIsTheSource(directory, listedName) || !backups.Claim(backupName)) {
    LogAndShow(LeftAloneText(LeftAlone::NoBackupName, sourceName));
    return FileOutcome::Skipped;
  }
  FilesBesideTheRun ahead;
  RunOutput output(ScratchFileName());
  if (MayWriteAhead(sourceName, backupName)) {
    if (!BackupKept(backupName, replaceBackups)) ahead.backup.StartCopy(sourceName, backupName);
    ahead.replacement.StartText(sourceName);
    output = RunOutput::OnlyTo(ahead.replacement);
  }
  const bool reformatted = ReformatLoadedDocument(*document, output);
  // The replacement's fsync goes on while the document is released and the backup put in
  // place.
  if (reformatted) ahead.replacement.Finish();
  DestroyDocument(document);
  if (!reformatted) return FileOutcome::Stop;
  return BackUpAndReplace(sourceName, backupName, replaceBackups, ahead)
             ? FileOutcome::Done
             : FileOutcome::Stop;
}

// A worker's job: the source loaded and reformatted into memory, with what that wrote to
// the console and the log, and, where the plan allows, its backup and replacement written
// ahead (writeFiles). Empty when the source is left alone or its run aborted: the batch
// then takes the source itself at its turn, and says what it has to say.
std::string ReformatAhead(const std::string& directory, const std::string& listedName,
                          bool writeFiles, bool replaceBackups, const DurabilityBarrier& barrier) {
  const std::string sourceName = directory + listedName;
  const std::string backupName = BatchBackupName(directory, listedName);
  PrefetchedSource ahead;
  CaptureOutput(&ahead.Transcript);
  std::unique_ptr<TextDocument> document = CreateDocument(200, 100);
  const bool done = LoadSource(*document, sourceName) == FileOutcome::Done &&
                    !BackupIsTheSource(directory, listedName) &&
                    ReformatLoadedDocument(*document, RunOutput::InMemory());
  if (done) {
    ahead.Text = TakeReformattedText();
    ahead.ReportLineIndex = ScanLineIndex();
    ahead.ConditionalCompilationSeen = ConditionalCompilationSeen();
    // A failure here only leaves the writing to the batch.
    if (writeFiles) WriteFilesAhead(sourceName, backupName, replaceBackups, barrier, ahead);
  }
  CaptureOutput(nullptr);
  if (!done) return {};
  HandOverFilesAhead(ahead);
  return EncodePrefetched(ahead);
}

// What abort reports name after a source reformatted ahead, as after a run of the batch's
// own: that source, the line its scan ended on, its conditional compilation. It stays so
// until the batch's next run of its own starts.
struct AheadReport {
  std::int16_t lineIndex = -1;
  bool conditionalCompilation = false;
};

AheadReport& LastAheadReport() {
  static AheadReport report;
  return report;
}

std::int16_t AheadLineIndex() {
  return LastAheadReport().lineIndex;
}

bool AheadConditionalCompilation() {
  return LastAheadReport().conditionalCompilation;
}

void ReportAsAfterRunOf(const std::string& sourceName, const PrefetchedSource& ahead) {
  LastAheadReport() = AheadReport{ahead.ReportLineIndex, ahead.ConditionalCompilationSeen};
  SetAbortReportSources(AbortReportSources{&AheadLineIndex, &AheadConditionalCompilation});
  SetReportFileName(sourceName);
  AbortRun(AbortCode::No, "Startup");  // as a run start leaves it
}

void Replay(const OutputTranscript& transcript) {
  for (const CapturedOutput& entry : transcript) {
    if (entry.Channel == OutputChannel::Console) {
      ConsoleWrite(entry.Text);
    } else {
      LogWriteLine(entry.Text);
    }
  }
}

// Files a worker wrote ahead, renamed into place in the order and with the lines of the
// batch's own writing (MakeBackup, then the replacement).
FileOutcome InstallFilesAhead(const std::string& sourceName, const std::string& backupName,
                              PrefetchedSource& ahead) {
  std::string backupLine;
  {
    // One hold of the stop signals for both renames and the record between them: a stop
    // finds the source as it was or replaced, with its backup and a log that says so. The
    // console is written after the hold, as it may keep a writer waiting.
    const StopSignalsHeld held;
    if (ahead.BackupKept) {
      backupLine = backupName + " -- existing backup not replaced ";
    } else {
      InstallPrepared(ahead.Backup, backupName);
      if (IsAborted() != AbortCode::No) {
        DiscardReplacement(ahead.Output);
        return FileOutcome::Stop;
      }
      backupLine = sourceName + " saved as " + backupName;
    }
    LogWriteLine(backupLine);
    RecordBeforeReplacing();
    InstallPrepared(ahead.Output, sourceName);
  }
  ToConsoleIfProgress(backupLine);
  return IsAborted() == AbortCode::No ? FileOutcome::Done : FileOutcome::Stop;
}

// Whether both files a worker wrote ahead may be renamed into place: durable, at most one
// sync of their file system for both (and for every file written before them).
bool FilesAheadDurable(PrefetchedSource& ahead, DurabilityBarrier& barrier) {
  return (ahead.BackupKept || barrier.MakeDurable(ahead.Backup)) &&
         barrier.MakeDurable(ahead.Output);
}

// The batch's part of a source reformatted ahead: what the load and the run wrote, then
// what the batch does after a run of its own: the files the worker wrote ahead renamed into
// place, or the source replaced from the text in memory (exactly what the copy of the
// scratch file would write).
FileOutcome InstallAhead(const std::string& directory, const std::string& listedName,
                         PrefetchedSource& ahead, BatchBackups& backups, bool replaceBackups,
                         DurabilityBarrier& barrier) {
  const std::string sourceName = directory + listedName;
  const std::string backupName = BatchBackupName(directory, listedName);
  if (!backups.Claim(backupName)) {
    DiscardFilesAhead(ahead);
    LogAndShow(LeftAloneText(LeftAlone::NoBackupName, sourceName));
    return FileOutcome::Skipped;
  }
  Replay(ahead.Transcript);
  ReportAsAfterRunOf(sourceName, ahead);
  // Files that cannot be made durable are never renamed into place: the batch writes the
  // source's files itself then, each with its own fsync, as when the worker could not.
  if (ahead.FilesPrepared && !FilesAheadDurable(ahead, barrier)) DiscardFilesAhead(ahead);
  if (ahead.FilesPrepared) return InstallFilesAhead(sourceName, backupName, ahead);
  if (!MakeBackup(sourceName, backupName, replaceBackups)) return FileOutcome::Stop;
  RecordBeforeReplacing();
  ReplaceWithText(sourceName, ahead.Text);
  return IsAborted() == AbortCode::No ? FileOutcome::Done : FileOutcome::Stop;
}

// One matched file, from its log header to its replacement: from its worker's result when
// one reformatted it ahead, else by the batch itself.
FileOutcome ReformatOneFile(const std::string& directory, const std::string& listedName,
                            std::optional<std::string> ahead, BatchBackups& backups,
                            bool replaceBackups, DurabilityBarrier& barrier) {
  WriteFileHeader(directory + listedName);
  if (ahead && !ahead->empty()) {
    if (std::optional<PrefetchedSource> decoded = DecodePrefetched(*ahead)) {
      return InstallAhead(directory, listedName, *decoded, backups, replaceBackups, barrier);
    }
  }
  return ReformatSource(directory, listedName, backups, replaceBackups);
}

void ShowErrorBanner() {
  CurrentMessageHost().MessageBeep(0);
  ConsoleWriteLine();
  for (const char* line : ErrorBanner) ConsoleWriteLine(line);
  ConsoleWriteLine();
  CurrentMessageHost().MessageBeep(0);
}

}  // namespace

int RunBatchReformat(const std::string& pattern, const BatchOptions& options) {
  KeepHeapForTheBatch();
  // Each folder is listed once for the whole batch where a name is looked up ignoring
  // letter case (a backup not made yet, a missing preference file), not once per file.
  const FolderListingScope listings;
  FolderLock programFolder;
  if (!HoldProgramFolder(programFolder, options)) return 1;
  const int logResult = CreateLogFile(LogFileName());
  if (logResult != 0) {
    ConsoleWriteLine("Cannot open Log File, IOResult = " + std::to_string(logResult));
    return 1;
  }
  // Each source's backup and replacement are written on two file threads: they are started
  // while the batch finds and loads its first source (after the log is emptied).
  StartFileThreadsAhead(2);
  LogWriteLine("*** " + MemoryFiguresLine());
  // The scratch file holds a source's reformatted text: a stop signal removes it too.
  const int scratchSlot = RegisterTemporaryFile(ScratchFileName());

  BatchBackups backups;
  DirectorySearch search;
  bool found = search.First(pattern);
  // Names are used whole (a cut path would name another file), the matched ones exactly as
  // the directory lists them, after the directory as the search found it.
  const std::string directory = search.Directory();
  std::vector<std::string> names;
  std::vector<SearchRecord> matches;
  for (; found; found = search.Next()) {
    names.push_back(search.Current().Name);
    matches.push_back(search.Current());
  }
  const BatchWorkPlan plan = PlanBatchWork(directory, names, options.OneWorker, &matches);
  {
    // The files the workers write ahead in the sources' folder are made durable together,
    // just before the first of them is renamed into place. What the batch writes itself
    // has its own fsync: nothing else waits to share a sync with it.
    DurabilityBarrier barrier;
    if (plan.Workers > 1) barrier.Cover(directory);
    // Workers reformat sources ahead and write their files ahead where the plan allows;
    // every file is put in place here, in name order.
    const auto job = [&](std::size_t i) {
      const bool writeFiles = i < plan.FilesPrepared.size() && plan.FilesPrepared[i];
      return ReformatAhead(directory, names[i], writeFiles, options.ReplaceBackups, barrier);
    };
    // Results wait up to 32 per worker: one sync of the file system covers every file
    // written ahead before it, so the further the workers run ahead, the fewer syncs. The
    // workers write their files in the sources' folder, or in a folder of their own there:
    // there, what a lost worker was writing is removed.
    std::size_t nextWait = 0;
    if (plan.Workers > 1) LogFlushBeforeCopy();
    const auto startLimit = [&] {
      return nextWait < plan.WaitPoints.size() ? plan.WaitPoints[nextWait] : names.size();
    };
    WorkerProcesses workers(plan.Workers, names.size(), 32 * static_cast<std::size_t>(plan.Workers),
                            job, &RemoveFilesLeftAhead, &RemoveFilesOfLostResult,
                            FolderOrCurrent(directory), startLimit());
    if (workers.Running()) {
      // While the first results come: the workers' lookups of the backup names then leave
      // the sources' folder's lock, which every rename into place takes, alone (see
      // WarmNameCache). The workers are all made by now.
      std::vector<std::string> backupNames;
      backupNames.reserve(names.size());
      for (const std::string& name : names) {
        backupNames.push_back(BatchBackupName(directory, name));
      }
      WarmNameCache(backupNames, plan.Workers);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      // A log that lost lines no longer says where the backups are: no further file.
      if (LogFileFailure() != 0) break;
      const FileOutcome outcome = ReformatOneFile(directory, names[i], workers.TakeResult(i),
                                                  backups, options.ReplaceBackups, barrier);
      LogFlush();  // the whole record of this file
      if (nextWait < plan.WaitPoints.size() && plan.WaitPoints[nextWait] == i) {
        ++nextWait;
        workers.SetStartLimit(startLimit());
      }
      if (outcome == FileOutcome::Stop) break;
    }
  }
  IOResult();
  // The scratch file holds the last source's reformatted text: it does not outlive the run.
  EraseFile(ScratchFileName());
  IOResult();  // there is none when no source was reformatted through it
  UnregisterTemporaryFile(scratchSlot);

  const bool aborted = IsAborted() != AbortCode::No;
  if (aborted) ShowErrorBanner();
  ReleaseDictionary();
  LogWriteLine("*** " + MemoryFiguresLine());
  CloseLogFile();
  const int logFailure = LogFileFailure();
  if (logFailure != 0)
    ConsoleWriteLine("Cannot write Log File, IOResult = " + std::to_string(logFailure));
  ConsoleWriteLine("Tolmar -- done");
  ConsoleWriteLine("LogFile -- " + LogFileName());
  return aborted || logFailure != 0 ? 1 : 0;
}

}  // namespace tolmar
