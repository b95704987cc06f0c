// The offscreen frame for end-to-end tests.
#include "platform/qt/support/FrameFixture.h"

#include <QFile>

#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "platform/FileResult.h"
#include "platform/ProgressDisplay.h"
#include "style/StyleSettings.h"
#include "support/ProgramState.h"
#include "ui/MdiHost.h"

namespace tolmar::test {

void FrameFixture::SetUp() {
  ResetProgramState();
  SetInteractiveMode(true);
  // QFile::copy does not create folders, so bin has to exist before the help file is copied into
  // it.
  dir.MakeDirectory("bin");
  dir.MakeDirectory("src");
  InitProgramFiles(dir.File("bin/tolmar"));
  QFile::copy(TOLMAR_HELP_FILE, QString::fromStdString(dir.File("bin/Tolmar.HLP")));
  LoadSettings(PreferenceFileName());
  IOResult();
  SetWindowSystem(&windowSystem);
  InitEditorWindows(windowSystem.FixedFontCell());
  SetWaitDialogMaker(&waitDialogs);
  SetHelpViewer(&help);
  SetCapitalizeDialogHost(&capitalize);
  frame = std::make_unique<QtFrameWindow>();
  frame->resize(1000, 700);
  frame->show();
  Settle();
}

void FrameFixture::TearDown() {
  // The window goes first, while the hosts registered in SetUp are still in place. Those are
  // members of the fixture, so the pointers to them are cleared before they are destroyed.
  frame.reset();
  help.WinHelp("", HELP_QUIT, 0);
  SetCapitalizeDialogHost(nullptr);
  SetHelpViewer(nullptr);
  SetWaitDialogMaker(nullptr);
  SetWindowSystem(nullptr);
}

void FrameFixture::Settle() {
  // Handling one event can post others, such as a paint after a layout, so one pass may not be
  // enough; the fixed count keeps the loop bounded.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

std::string FrameFixture::WriteSource(const std::string& name,
                                      const std::vector<std::string>& lines) {
  std::string text;
  // The last line gets its CR LF too, so two lines give two line ends, and an empty list gives an
  // empty file.
  for (const std::string& line : lines) text += line + "\r\n";
  return dir.Write("src/" + name, text);
}

EditorWindow* FrameFixture::Open(const std::string& fullName) {
  EditorWindow* window = frame->Frame().OpenByName(fullName);
  Settle();
  return window;
}

void FrameFixture::Command(int command) {
  frame->Frame().Command(command);
  Settle();
}

void FrameFixture::Activate(EditorWindow& window) {
  CurrentMdiHost()->Activate(window);
  Settle();
}

std::vector<std::string> FrameFixture::BoxTexts() const {
  return messages.BoxTexts();
}

std::vector<EditorWindow*> FrameFixture::Windows() const {
  return CurrentMdiHost()->EditorWindows();
}

std::string FrameFixture::WindowText(EditorWindow& window) const {
  std::string text;
  for (std::int16_t i = 0; i < window.Document().LineCount(); ++i) {
    // A single newline follows each line, the last one included, so expected texts use \n and end
    // with it.
    text.append(window.Document().GetLine(i)).append("\n");
  }
  return text;
}

}  // namespace tolmar::test
