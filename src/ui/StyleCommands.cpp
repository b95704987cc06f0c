// The Control menu's style files: Save Style and Load Style in the program's directory, and
// Reset to Defaults.
#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "platform/FileOperations.h"
#include "platform/PathSearch.h"
#include "style/StyleSettings.h"
#include "ui/FileDialogs.h"
#include "ui/FrameWindow.h"

namespace tolmar {
namespace {

// The program's directory is the current directory while the scope lasts, so that the
// file dialogs start there; the directory before comes back at its end.
class InProgramDirectory {
 public:
  InProgramDirectory() : previous_(CurrentDirectory()) {
    std::string directory = ProgramDirectory();
    if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    ChangeDirectory(directory);
  }
  ~InProgramDirectory() { ChangeDirectory(previous_); }
  InProgramDirectory(const InProgramDirectory&) = delete;
  InProgramDirectory& operator=(const InProgramDirectory&) = delete;

 private:
  std::string previous_;
};

}  // namespace

void FrameWindow::SaveStyle() {
  InProgramDirectory directory;
  std::string name;
  if (!RunSaveFileDialog("*.STY", name)) return;
  std::uint16_t answer = AnswerYes;
  if (FileExists(name)) {
    answer = ShowMessageBox("Replace existing style? -- " + name,
                            KindConfirmation | ButtonYes | ButtonNo, AnswerCancel);
  }
  if (answer == AnswerYes) SaveSettings(name);
}

void FrameWindow::LoadStyle() {
  InProgramDirectory directory;
  std::string name;
  if (!RunOpenFileDialog("*.STY", name)) return;
  LoadSettings(name);
  SaveSettings(PreferenceFileName());
}

void FrameWindow::ResetStyle() {
  ResetSettings();
  SaveSettings(PreferenceFileName());
}

}  // namespace tolmar
