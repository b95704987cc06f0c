// The application object of the desktop program (ViriApp): the Qt application with the
// program's name, every Qt host installed, the main window, the file of the command line
// and the message loop.
#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/DesktopHosts.h"
#include "platform/qt/QtDialogHost.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtFrameWindow.h"
#include "platform/qt/QtHelpViewer.h"
#include "ui/CapitalizePrompt.h"

namespace tolmar {

class ViriApp {
 public:
  // The application named "Tolmaris(2.2)" with the Qt hosts installed.
  ViriApp(int& argc, char** argv);
  // Lets the help viewer go of the help file (HELP_QUIT), then removes the hosts.
  ~ViriApp();
  ViriApp(const ViriApp&) = delete;
  ViriApp& operator=(const ViriApp&) = delete;

  // The per-instance initialization: creates the main window "Tolmaris (2.2)" with its
  // menu and accelerators and shows it.
  void InitInstance();
  // Opens the file the command line names (after the window is shown and laid out).
  void OpenCommandLineFile(const std::vector<std::string>& arguments);
  // The message loop until the main window closes; its exit code.
  int Run();

 private:
  QApplication application_;
  DesktopHosts hosts_;
  QtDialogHost dialogs_;
  QtFileDialogs fileDialogs_;
  QtHelpViewer help_;
  CapitalizePrompt capitalize_;
  std::unique_ptr<QtFrameWindow> mainWindow_;
};

// The desktop program after the start-up: the application, its main window, the command
// line's file and the message loop. Returns the program's exit code.
int RunDesktopProgram(int& argc, char** argv, const std::vector<std::string>& arguments);

}  // namespace tolmar
