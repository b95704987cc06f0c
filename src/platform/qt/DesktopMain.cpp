// Entry of the desktop program (build/tolmar-desktop), which build/tolmar starts for the
// interactive start: the same start-up as tolmar, the Qt hosts, then the MDI window with
// the file named on the command line.
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "formatter/Dictionary.h"
#include "platform/Files.h"
#include "platform/qt/DesktopHosts.h"
#include "platform/qt/QtMdiHost.h"
#include "platform/qt/StatusWidget.h"
#include "shell/CommandLine.h"
#include "shell/StartUp.h"
#include "ui/EditorWindow.h"
#include "ui/OpenEditorWindows.h"
#include "ui/StatusLine.h"

namespace {

// The main window closes only after every editor window has agreed to close.
class DesktopFrame : public QMainWindow {
 public:
  void closeEvent(QCloseEvent* event) override {
    tolmar::MdiHost* host = tolmar::CurrentMdiHost();
    if (host != nullptr && !host->CloseAll())
      event->ignore();
    else
      event->accept();
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tolmar;
  std::string programPath = ProgramFilePath();
  if (programPath.empty() && argc > 0) programPath = argv[0];
  RunModuleInitializations(programPath);
  InstallExitHandler();
  InitDictionary();
  SetCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  // Started directly with /? or /B, this program does what tolmar does.
  if (RunBatch()) EndProgram(RunBatchExitCode());

  QApplication application(argc, argv);
  DesktopHosts hosts;

  DesktopFrame frame;
  frame.setWindowTitle(QStringLiteral("Tolmaris (2.2)"));
  auto* client = new QWidget(&frame);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* area = new QMdiArea(client);
  auto* status = new StatusWidget(client);
  layout->addWidget(area, 1);
  layout->addWidget(status);
  frame.setCentralWidget(client);
  QtMdiHost mdi(*area);
  SetMdiHost(&mdi);
  SetStatusLineWindow(&status->Window());
  InstallEditorWindowServices();
  frame.resize(900, 600);
  frame.show();

  const std::vector<std::string>& arguments = CommandLineArguments();
  if (!arguments.empty() && FileExists(arguments[0])) {
    auto document = CreateDocument(100, 50);
    document->LoadFromFile(arguments[0]);
    if (EditorWindow* window = mdi.CreateEditorWindow(arguments[0], std::move(document)))
      mdi.Activate(*window);
  }
  const int result = application.exec();
  RemoveEditorWindowServices();
  SetStatusLineWindow(nullptr);
  SetMdiHost(nullptr);
  return result;
}
