// Format > Replace Original File: the reformatted file replaces its source after a chain of
// confirmations, with the source kept as its backup.
#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "document/TextDocument.h"
#include "platform/FileEntry.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "style/StyleSettings.h"
#include "ui/EditorWindow.h"
#include "ui/FrameWindow.h"
#include "ui/MdiHost.h"
#include "ui/OpenEditorWindows.h"
#include "ui/SourceChecks.h"

namespace tolmar {
namespace {

constexpr std::uint16_t YesNoWarning = KindWarning | ButtonYes | ButtonNo;
constexpr std::uint16_t YesNoConfirmation = KindConfirmation | ButtonYes | ButtonNo;

bool Asked(const std::string& text, std::uint16_t flags, std::uint16_t batchAnswer) {
  return ShowMessageBox(text, flags, batchAnswer) == AnswerYes;
}

// The checks of the source window; false when the command must end.
bool MayReplace(const EditorWindow& editor) {
  const std::string& sourceName = editor.FileName();
  if (IsReformattedFileName(sourceName)) {
    ShowMessageBox("Cannot replace " + Style().ScratchExtension.Text() + " file.",
                   KindError | ButtonOK, AnswerOK);
    return false;
  }
  // The reformatted file was made from less than the source holds.
  if (RefuseCutDocument(editor.Document())) return false;
  if (!HasExtension(sourceName, ".PAS") &&
      !Asked(sourceName + "\r" + "Source extension is not '.PAS'.  Continue?", YesNoWarning,
             AnswerYes)) {
    return false;
  }
  // Without an extension of its own the backup would be the source itself, and the
  // source's text would be lost with the copy over it.
  if (SameText(BackupFileName(sourceName), sourceName)) {
    ShowMessageBox(sourceName + " cannot be backed up, no changes.", KindWarning | ButtonOK,
                   AnswerOK);
    return false;
  }
  return true;
}

// Keeps the source's text under its backup name. False when the command must end: the
// user cancelled, or the copy failed (reported).
bool MakeBackup(const std::string& sourceName) {
  const std::string backupName = BackupFileName(sourceName);
  if (FileExists(backupName)) {
    const std::uint16_t answer = ShowMessageBox(
        "Replace " + backupName + "?", KindWarning | ButtonYes | ButtonNo | ButtonCancel, AnswerNo);
    if (answer == AnswerCancel) return false;
    if (answer == AnswerNo) return true;  // the earlier backup stays
  }
  CopyTextFile(sourceName, backupName);
  if (IsAborted() != AbortCode::No) return false;
  ShowMessageBox("Original saved to " + backupName, KindInformation | ButtonOK, AnswerOK);
  return true;
}

}  // namespace

void FrameWindow::ReplaceOriginalFile() {
  EditorWindow* editor = CurrentEditor();
  if (editor == nullptr) {
    ShowMessageBox("No file selected.", KindError | ButtonOK, AnswerOK);
    return;
  }
  if (!MayReplace(*editor)) return;
  const std::string sourceName = editor->FileName();
  const std::string scratchName = ScratchFileNameOf(sourceName);
  EditorWindow* scratch = FindEditorWindow(scratchName);
  if (scratch == nullptr) {
    ShowMessageBox("Replacement file must be in open window.", KindError | ButtonOK, AnswerOK);
    return;
  }
  if (scratch->Document().Modified &&
      !Asked("Replacement modified but not saved.  Continue with saved version?", YesNoWarning,
             AnswerOK)) {
    return;
  }
  // The source window is reloaded from the replaced file below: changes typed into it and
  // not saved are in no file (not even the backup, which copies the file).
  if (editor->Document().Modified &&
      !Asked("Unsaved changes in " + sourceName +
                 " will be replaced by the reformatted file.  Continue?",
             YesNoWarning, AnswerNo)) {
    return;
  }
  if (!Asked("Copy \r" + scratchName + " to " + sourceName + " ?", YesNoConfirmation, AnswerYes)) {
    return;
  }
  // Only the copies below may stop the command: an abort left by an earlier run must not.
  AbortRun(AbortCode::No, "replace");
  if (!MakeBackup(sourceName)) return;
  CopyTextFile(scratchName, sourceName);  // through a temporary file, renamed over it
  if (IsAborted() != AbortCode::No) return;
  editor->ReloadDocument();
  // A scratch window that refuses to close (its own changes, answered Cancel) keeps its file.
  if (Asked("Delete " + scratchName + "?", YesNoConfirmation, AnswerYes) &&
      CurrentMdiHost()->Close(*scratch)) {
    EraseFile(scratchName);
    IOResult();  // the result of the deletion is not examined
  }
}

}  // namespace tolmar
