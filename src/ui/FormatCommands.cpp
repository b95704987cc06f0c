// The Format menu's Reformat Source (into the scratch window beside the source) and Align
// with other (the line map from one window to the other).
#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "document/TextDocument.h"
#include "formatter/RunControl.h"
#include "platform/FolderLock.h"
#include "style/StyleSettings.h"
#include "ui/EditorWindow.h"
#include "ui/FrameWindow.h"
#include "ui/MdiHost.h"
#include "ui/OpenEditorWindows.h"
#include "ui/SourceChecks.h"

namespace tolmar {
namespace {

// The checks before a reformat; false when the command must end.
bool MayReformat(TextDocument& document) {
  if (RefuseCutDocument(document)) return false;
  if (document.IsProtected()) {
    ShowMessageBox("File is protected, no changes.", KindWarning | ButtonOK, AnswerOK);
    return false;
  }
  if (IsReformattedFileName(document.FileName)) {
    ShowMessageBox("Cannot process a " + WholeExtension(document.FileName) + " file.",
                   KindError | ButtonOK, AnswerOK);
    return false;
  }
  if (!HasExtension(document.FileName, ".pas")) {
    return ShowMessageBox("Not a .PAS file.  Continue?", KindWarning | ButtonYes | ButtonNo,
                          AnswerYes) == AnswerYes;
  }
  return true;
}

// One reformat run of document into scratchName; false when it aborted (reported) or a
// batch run holds the program folder.
bool RunReformat(TextDocument& document, const std::string& scratchName) {
  // A run reads the program folder's style and dictionary and may write the dictionary: it
  // takes the lock a batch run holds for its whole run, and refuses rather than wait.
  FolderLock programFolder;
  if (!programFolder.TryAcquire(ProgramDirectory())) {
    ShowMessageBox("Another batch run is using " + ProgramDirectory() + ", no changes.",
                   KindWarning | ButtonOK, AnswerOK);
    return false;
  }
  return RunParser(document, ParseMode::Reformat, LoadRunStyle(), scratchName).Completed();
}

}  // namespace

void FrameWindow::ReformatSource() {
  EditorWindow* editor = CurrentEditor();
  if (editor == nullptr) {
    ShowMessageBox("No file selected.", KindError | ButtonOK, AnswerOK);
    return;
  }
  TextDocument& document = editor->Document();
  if (!MayReformat(document)) return;
  const std::string scratchName = ScratchFileNameOf(editor->FileName());
  if (!RunReformat(document, scratchName)) return;
  if (EditorWindow* scratch = FindEditorWindow(scratchName)) {
    scratch->ReloadDocument();
    CurrentMdiHost()->Activate(*scratch);
  } else {
    OpenByName(scratchName);
  }
  CurrentMdiHost()->Tile();
}

void FrameWindow::AlignWithOther() {
  EditorWindow* editor = CurrentEditor();
  if (editor == nullptr) {
    ShowMessageBox("No window selected", KindWarning | ButtonOK, AnswerOK);
    return;
  }
  const bool showsReformatted = IsReformattedFileName(editor->FileName());
  const std::string otherName = showsReformatted ? SiblingFileName(editor->FileName(), ".PAS")
                                                 : ScratchFileNameOf(editor->FileName());
  EditorWindow* other = FindEditorWindow(otherName);
  if (other == nullptr) {
    ShowMessageBox("Need both original and reformatted windows open.", KindWarning | ButtonOK,
                   AnswerOK);
    return;
  }
  const int cell = CharHeight() > 0 ? CharHeight() : 1;  // no font measured: pixels as lines
  const auto otherTop =
      static_cast<std::int16_t>(other->GetScroller().Position(ScrollAxis::Vertical) / cell);
  // The line map belongs to the source: from source lines to output lines when the
  // current window shows the reformatted text, the other way round otherwise.
  const TextDocument& source = showsReformatted ? other->Document() : editor->Document();
  const std::int16_t mapped = source.MapLine(otherTop, showsReformatted);
  editor->GetScroller().ScrollTo(0, mapped * cell);
}

}  // namespace tolmar
