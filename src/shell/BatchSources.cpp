// Loading a batch source, and the sources a batch run leaves as they are.
#include "shell/BatchSources.h"

#include "core/Abort.h"
#include "platform/LogFile.h"

namespace tolmar {

namespace {

// A source that fails to load has had no run: its report names it, without the line or the
// conditional compilation of the run before it, which belong to another file.
void ReportAsBeforeAnyRunOf(const std::string& sourceName) {
  SetReportFileName(sourceName);
  SetAbortReportSources(AbortReportSources{});
}

}  // namespace

bool LoadBatchSource(TextDocument& document, const std::string& sourceName) {
  const int code = document.LoadFromFile(sourceName);
  if (code != 0) ReportAsBeforeAnyRunOf(sourceName);
  if (code != 0 && document.LastLoadFailure == LoadFailure::Read) {
    // Part of the text could not be read: that is a failure of the file, not of its text.
    AbortRun(AbortCode::File_Err, "Read " + sourceName + " -- IOResult = " + std::to_string(code));
    return false;
  }
  if (code != 0) {
    LogWriteLine("Cannot open source file.");
    AbortRun(AbortCode::File_Err, "Cannot open input file");
    return false;
  }
  return true;
}

LeftAlone ReasonToLeaveAlone(const TextDocument& document) {
  if (document.LastLoadFailure == LoadFailure::TooLarge) return LeftAlone::TooLarge;
  // Reformatting would replace the file with less than it holds.
  if (document.CutOnLoad) return LeftAlone::WouldLoseText;
  if (document.IsProtected()) return LeftAlone::Protected;
  return LeftAlone::No;
}

std::string LeftAloneText(LeftAlone reason, const std::string& sourceName) {
  switch (reason) {
    case LeftAlone::TooLarge:
      return sourceName + " is larger than " + std::to_string(MaxSourceBytes) +
             " bytes, no changes.";
    case LeftAlone::WouldLoseText:
      return sourceName + " cannot be reformatted without losing text, no changes.";
    case LeftAlone::Protected:
      return sourceName + " is protected, no changes.";
    case LeftAlone::NoBackupName:
      return sourceName + " cannot be backed up, no changes.";
    case LeftAlone::No:
      break;
  }
  return std::string();
}

}  // namespace tolmar
