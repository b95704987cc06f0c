// The desktop program's application object and its run.
#include "platform/qt/DesktopApplication.h"

#include "core/ProgramFiles.h"
#include "platform/qt/ProgramIcon.h"
#include "ui/FrameWindow.h"
#include "ui/InteractiveStart.h"

namespace tolmar {

// Ties the Qt hosts to the life of one object: the constructor registers the addresses of its own
// members and the destructor clears them again. RunDesktopProgram must create the window before
// opening the file, since OpenCommandLineFile does nothing without one.
ViriApp::ViriApp(int& argc, char** argv) : application_(argc, argv) {
  QApplication::setApplicationName(FrameWindow::ApplicationName);
  QApplication::setWindowIcon(ProgramIcon());
  // The hosts of hosts_ are already installed here: members are built before this body, after
  // application_.
  SetDialogHost(&dialogs_);
  SetFileDialogHost(&fileDialogs_);
  SetHelpViewer(&help_);
  SetCapitalizeDialogHost(&capitalize_);
}

ViriApp::~ViriApp() {
  // Left to member destruction, the window would outlast the host registrations cleared below.
  mainWindow_.reset();
  help_.WinHelp("", HELP_QUIT, 0);
  SetCapitalizeDialogHost(nullptr);
  SetHelpViewer(nullptr);
  SetFileDialogHost(nullptr);
  SetDialogHost(nullptr);
}

void ViriApp::InitInstance() {
  mainWindow_ = std::make_unique<QtFrameWindow>();
  mainWindow_->show();
}

void ViriApp::OpenCommandLineFile(const std::vector<std::string>& arguments) {
  if (mainWindow_ == nullptr) return;
  // The window has its size before a cursor position is scrolled into view.
  QApplication::processEvents();
  OpenStartFile(mainWindow_->Frame(), arguments);
}

int ViriApp::Run() {
  return QApplication::exec();
}

int RunDesktopProgram(int& argc, char** argv, const std::vector<std::string>& arguments) {
  // Destroyed on return, so window and hosts are gone before main calls ReleaseDictionary.
  ViriApp application(argc, argv);
  application.InitInstance();
  application.OpenCommandLineFile(arguments);
  application.Run();
  return 0;
}

}  // namespace tolmar
