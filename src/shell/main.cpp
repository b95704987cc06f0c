// Program entry: start-up, exit handler, command line, then a navigation or batch run, or
// the start of the desktop program.
#include <string>

#include "core/Abort.h"
#include "core/Console.h"
#include "platform/LingeringEnd.h"
#include "shell/CommandLine.h"
#include "shell/DesktopStart.h"
#include "shell/NavigationRun.h"
#include "shell/StartUp.h"
#include "shell/ToolModes.h"

int main(int argc, char* argv[]) {
  using namespace tolmar;
  StartProgram(argc, argv);
  // The exit codes of navigation and of the tool modes are answers, not abnormal ends.
  if (IsNavigationCommandLine(CommandLineArguments())) {
    EndProgramWithAnswer(RunNavigation(CommandLineArguments()));
  }
  if (int exitCode = 0; RunToolMode(exitCode)) EndProgramWithAnswer(exitCode);
  // An argument that begins with "--" is never a file name or a switch.
  if (const std::string* option = UnknownLongOption(CommandLineArguments())) {
    ConsoleWriteLine("Unknown option -- " + *option);
    EndProgramWithAnswer(NavigationUsageError);
  }
  if (RunBatch()) {
    // The batch's files are all in place: the freeing of the one replaced last, and the
    // process's memory, need not hold up whoever waits for the program.
    LeaveTheEndToALingeringProcess();
    EndProgram(RunBatchExitCode());
  }
  // The window program runs in its own executable, so that no batch run loads Qt.
  ConsoleWriteLine(DesktopStartFailureText(StartDesktopProgram(CommandLineArguments())));
  EndProgram(1);
}
