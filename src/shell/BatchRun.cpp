// The batch reformatting run: every file a name with wildcards matches is reformatted in
// place, with a backup beside it, a log file and a console report.
#include "shell/BatchRun.h"

#include <memory>

#include "document/TextDocument.h"
#include "formatter/RunControl.h"
#include "style/StyleSettings.h"
#include "formatter/Dictionary.h"
#include "core/StringHelpers.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "core/MessageHost.h"
#include "core/Abort.h"
#include "shell/CommandLine.h"
#include "platform/LogFile.h"
#include "core/ProgramFiles.h"

namespace tolmar {
namespace {

constexpr const char* ErrorBanner[] = {
    "   ****************************************************",
    "   *                                                  *",
    "   *        Error in processing, see LogFile.         *",
    "   *                                                  *",
    "   ****************************************************",
};

std::string MemoryFigures() {
  return "MemAvail " + std::to_string(MemoryAvailable()) + " MaxAvail " +
         std::to_string(LargestFreeBlock());
}

void ToConsoleIfProgress(const std::string& line) {
  if (ShowProgress()) ConsoleWriteLine(line);
}

void LogAndShow(const std::string& line) {
  ToConsoleIfProgress(line);
  LogWriteLine(line);
}

// Reformats the loaded document into the scratch file. False when the run aborted before
// its end; the scratch file is closed either way.
bool ReformatIntoScratch(TextDocument& document, const std::string& scratchName) {
  ToConsoleIfProgress(document.FileName + " " + std::to_string(document.LineCount()) + " lines");
  StartRun(document, scratchName, ParseMode::Reformat);
  if (IsAborted() != AbortCode::No) return false;  // the start has closed what it opened
  Style().PromptNewWords = 0;  // a batch never asks the user how to spell a word
  ParseToEnd();
  if (ShowProgress()) ConsoleWriteLine();  // ends the line of progress dots
  const bool parsed = IsAborted() == AbortCode::No;
  FinishRun();  // after an abort it only closes the scratch file
  return parsed;
}

// The backup beside the source: its whole name with the backup extension. Long names are
// not cut, so two sources never share one backup.
std::string BackupNameOf(const std::string& sourceName) {
  return SiblingFileName(sourceName, BackupExtension(WholeExtension(sourceName)));
}

// Saves the source's current text under its backup name, unless an earlier backup is kept.
// False when the copy aborted.
bool MakeBackup(const std::string& sourceName, bool replaceBackups) {
  const std::string backupName = BackupNameOf(sourceName);
  if (!replaceBackups && FileExists(backupName)) {
    LogAndShow(backupName + " -- existing backup not replaced ");
    return true;
  }
  CopyTextFile(sourceName, backupName);
  if (IsAborted() != AbortCode::No) return false;
  LogAndShow(sourceName + " saved as " + backupName);
  return true;
}

enum class FileOutcome { Done, Skipped, Stop };

// One matched file, from its log header to its replacement.
FileOutcome ReformatOneFile(const std::string& sourceName, bool replaceBackups) {
  LogWriteLine();
  LogWriteLine("SourceFileName: " + sourceName);
  ConsoleWriteLine(MemoryFigures());
  LogWriteLine(MemoryFigures());

  std::unique_ptr<TextDocument> document = CreateDocument(200, 100);
  if (document->LoadFromFile(sourceName) != 0) {
    LogWriteLine("Cannot open source file.");
    AbortRun(AbortCode::File_Err, "Cannot open input file");
    return FileOutcome::Stop;
  }
  if (document->CutOnLoad) {
    // Reformatting would replace the file with less than it holds.
    const std::string text =
        sourceName + " cannot be reformatted without losing text, no changes.";
    LogWriteLine(text);
    ShowMessageBox(text, KindWarning | ButtonOK, AnswerOK);
    return FileOutcome::Skipped;
  }
  if (document->IsProtected()) {
    LogAndShow(sourceName + " is protected, no changes.");
    return FileOutcome::Skipped;
  }
  if (SameText(BackupNameOf(sourceName), sourceName)) {
    // No extension to turn into a backup one (or the file is a backup itself): a backup
    // would be the source, so the previous text could not be kept.
    LogAndShow(sourceName + " cannot be backed up, no changes.");
    return FileOutcome::Skipped;
  }
  const std::string scratchName = ScratchFileName();
  const bool reformatted = ReformatIntoScratch(*document, scratchName);
  DestroyDocument(document);
  if (!reformatted) return FileOutcome::Stop;
  // A failure while closing the scratch file leaves this source alone; the batch goes on.
  if (IsAborted() != AbortCode::No) return FileOutcome::Skipped;
  if (!MakeBackup(sourceName, replaceBackups)) return FileOutcome::Stop;
  CopyTextFile(scratchName, sourceName);
  if (IsAborted() != AbortCode::No) return FileOutcome::Stop;
  return FileOutcome::Done;
}

void ShowErrorBanner() {
  CurrentMessageHost().MessageBeep(0);
  ConsoleWriteLine();
  for (const char* line : ErrorBanner) ConsoleWriteLine(line);
  ConsoleWriteLine();
  CurrentMessageHost().MessageBeep(0);
}

}  // namespace

int RunBatchReformat(const std::string& pattern, bool replaceBackups) {
  const int logResult = CreateLogFile(LogFileName());
  if (logResult != 0) {
    ConsoleWriteLine("Cannot open Log File, IOResult = " + std::to_string(logResult));
    return 1;
  }
  LogWriteLine("*** " + MemoryFigures());

  // Names are used whole: on this file system a cut path would name another file.
  const std::string patternDirectory = WholeDirectory(pattern);
  DirectorySearch search;
  for (bool found = search.First(pattern); found; found = search.Next()) {
    const std::string sourceName = patternDirectory + search.Current().Name;
    if (ReformatOneFile(sourceName, replaceBackups) == FileOutcome::Stop) break;
  }
  IOResult();

  const bool failed = IsAborted() != AbortCode::No;
  if (failed) ShowErrorBanner();
  ReleaseDictionary();
  LogWriteLine("*** " + MemoryFigures());
  CloseLogFile();
  ConsoleWriteLine("Tolmar -- done");
  ConsoleWriteLine("LogFile -- " + LogFileName());
  return failed ? 1 : 0;
}

}  // namespace tolmar
